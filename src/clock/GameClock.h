#pragma once
// The game clock: the countdown of the period shown in the main window's
// `lblNewClock`, the counter it counts down from, Start and Stop, the
// one-second tick, the running time since the last reset of the minutes
// played, and the minutes timer that counts every on-court player's minutes
// played. Both timers run exactly while the clock runs. Everything is kept in
// whole seconds and shown as "hh:mm:ss"; the minutes are cells of the game
// (`ptime<p>` and `lblclock<p>` of the minutes window). It works on the game
// sheet only and needs no window.

#include "sheet/GameSheet.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QTimer>
#include <optional>

namespace gameclock {

// The seconds box of a newly made "Set Counter" dialog: a single blank,
// which reads 0.
inline constexpr QStringView BlankSeconds = u" ";

class GameClock : public QObject {
    Q_OBJECT
public:
    explicit GameClock(sheet::GameSheet &sheet, QObject *parent = nullptr);

    sheet::GameSheet &sheet() const { return m_sheet; }

    // `countermin`: the minutes the clock counts down from, always 0 to 60.
    // 0 at program start; a reset that finds it 0 with no seconds makes it
    // 60, and so does Start or Stop.
    int countermin() const { return m_countermin; }
    void setCountermin(int minutes);

    // `clockremain`: the time left on the clock, in whole seconds.
    qint64 clockremain() const { return m_clockremain; }

    // `timeouttimesk`: the clock's running time since the last reset of the
    // minutes played, in whole seconds; shown only in the hidden `lblclock`.
    qint64 timeouttimesk() const { return m_timeouttimesk; }
    void setTimeouttimesk(qint64 seconds) { m_timeouttimesk = seconds; }

    // `nonstartup`: while 0, a reset asks nothing about the next period.
    // Start and Stop make it 1.
    int nonstartup() const { return m_nonstartup; }
    void setNonstartup(int value) { m_nonstartup = value; }

    // `StopCountingNow`: raised by the tick that finds the time run out,
    // lowered by the next Start or minutes tick.
    bool stopCountingNow() const { return m_stopCountingNow; }

    // The clock runs: its button reads "Stop".
    bool isRunning() const;
    // The display reads "00:00:00".
    bool hasRunOut() const;

    // The clock's Start/Stop button. Both make `nonstartup` 1 and a counter
    // of 0 minutes 60. Stop refreshes the minutes and quarters columns and
    // switches both timers off. Start marks the selected period for every
    // player on court, lowers `StopCountingNow` and switches both timers on;
    // on a run-out clock it only makes `nonstartup` 1 (Reset comes first).
    void startOrStop();

    // `ResetClock`: `nonstartup` := 0, then the countdown's reset. The
    // "Set Counter" dialog's OK passes its seconds box; every other caller
    // reads the blank box of a dialog made anew.
    void resetClock(QStringView seconds = BlankSeconds);

    // The countdown's reset: the time left becomes the counter minutes (60
    // when the counter and the seconds box are both 0) plus the seconds box
    // when it holds a whole number from 1 to 59, and the display shows it.
    // It starts and stops nothing. (The reset button first asks about the
    // next quarter: resetAskingForNextQuarter.)
    void resetCountdown(QStringView seconds = BlankSeconds);
    // Its two halves, between which the reset button asks its question:
    // the time left reloaded with the counter minutes (60 when the counter
    // and the seconds box are both 0), then the box's seconds added to it
    // and the display written.
    void reloadMinutes(QStringView seconds = BlankSeconds);
    void addSecondsAndShow(QStringView seconds = BlankSeconds);

    // The step to the next quarter: the current period's option disabled
    // and the next one selected. In overtime there is no next period: false,
    // and nothing changes.
    bool advanceToNextPeriod();

    // The reset of the minutes played ("Reset Clock" of the hidden old
    // clock, "Reset Minutes Played", Reset Stats): the running time and the
    // hidden `lblclock` to zero, the minutes window's labels to "00:00:00"
    // and its counters to 0, then refreshTimeColumns(). The countdown, the
    // timers and the quarter marks stay.
    void resetMinutesPlayed();

    // `RefreshTime`: copies the minutes window's labels into the main
    // window's minutes column, then writes into each `txtQTRS` cell the
    // number of that slot's ticked period marks.
    void refreshTimeColumns();

    // The game clock's one-second timer (`tmrtimeouttimesk` of the main
    // window) and the minutes timer (`tmrtimeouttime` of the minutes
    // window). Both are off until the clock is started, and they are
    // switched on and off together.
    QTimer *tmrtimeouttimesk() { return &m_tmrtimeouttimesk; }
    QTimer *tmrtimeouttime() { return &m_tmrtimeouttime; }

    // The tick of the game clock: one second off the time left and onto the
    // running time, the display and the columns refreshed. The tick that
    // finds no time left shows "00:00:00", stops the clock and both timers
    // and raises `StopCountingNow`. It never lets other events run.
    void tmrtimeouttimesk_Timer();

    // The tick of the minutes timer: with `StopCountingNow` raised it only
    // stops the clock and lowers the flag; otherwise, unless the display
    // reads "00:00:00", one second for every player on court.
    void tmrtimeouttime_Timer();

    // `AddOneSecond`: one second more on the minutes of every player on
    // court; the players off court keep theirs.
    void addOneSecond();

    // Stops the game clock and the minutes timer as a foul does: both timers
    // off, the clock's button reads "Start" and the old clock's "&Start".
    // The time left, the display and the minutes stay as they are.
    void stopClocks();

    // The "Set Counter" dialog between its making and its close. It is made,
    // hidden, the first time a reset reads its seconds box or "Set Counter"
    // opens it, and its load takes the counter minutes of that moment; it
    // shows them unchanged until OK, Cancel or its close box ends it. So
    // the first opening after the start shows the counter of the start, 0.
    // Returns those minutes, making the dialog when it does not exist.
    int counterDialogMinutes();
    bool hasCounterDialog() const { return m_counterDialog.has_value(); }
    // The dialog closed: the next reset or opening makes it anew.
    void counterDialogClosed() { m_counterDialog.reset(); }

private:
    void runTimers(bool on);
    void markSelectedPeriodForPlayersOnCourt();

    sheet::GameSheet &m_sheet;
    int m_countermin = 0;
    qint64 m_clockremain = 0;
    qint64 m_timeouttimesk = 0;
    int m_nonstartup = 0;
    bool m_stopCountingNow = false;
    std::optional<int> m_counterDialog;
    QTimer m_tmrtimeouttimesk;
    QTimer m_tmrtimeouttime;
};

// The clock's reset button (`cmdNewClockReset_Click`): while `nonstartup`
// is 1 it asks whether to advance to the next quarter (in overtime it says
// that the save will ask for the number of overtime periods), then resets
// the countdown.
void resetAskingForNextQuarter(GameClock &clock);

} // namespace gameclock
