#pragma once
// The game clock: the countdown of the period shown in the main window's
// `lblNewClock`, the counter it counts down from, the running time since the
// last reset of the minutes played, and the operations the rest of the
// program runs on it: the reset that loads the counter time, the reset of the
// minutes played and the refresh of the main window's minutes and quarters
// columns. It works on the game sheet only and needs no window.

#include "sheet/GameSheet.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace gameclock {

class GameClock : public QObject {
    Q_OBJECT
public:
    explicit GameClock(sheet::GameSheet &sheet, QObject *parent = nullptr);

    sheet::GameSheet &sheet() const { return m_sheet; }

    // `countermin`: the minutes the clock counts down from, 0 to 60. 0 at
    // program start; a reset that finds it 0 with no seconds makes it 60.
    int countermin() const { return m_countermin; }
    void setCountermin(int minutes);

    // `clockremain`: the time left on the clock, in whole seconds.
    qint64 clockremain() const { return m_clockremain; }

    // `timeouttimesk`: the clock's running time since the last reset of the
    // minutes played, in whole seconds; shown only in the hidden `lblclock`.
    qint64 timeouttimesk() const { return m_timeouttimesk; }
    void setTimeouttimesk(qint64 seconds) { m_timeouttimesk = seconds; }

    // `nonstartup`: while 0, a reset asks nothing about the next period.
    int nonstartup() const { return m_nonstartup; }
    void setNonstartup(int value) { m_nonstartup = value; }

    // The "Set Counter" dialog's seconds box `txtseconds` as the reset reads
    // it: a single blank in a newly made dialog.
    QString txtseconds() const { return m_txtseconds; }
    void setTxtseconds(const QString &text) { m_txtseconds = text; }

    // `ResetClock`: `nonstartup` := 0, then the countdown's reset.
    void resetClock();

    // The countdown's reset: the time left becomes the counter minutes (60
    // when the counter and the seconds box are both 0) plus the seconds box
    // when it holds a whole number from 1 to 59, and the display shows it.
    // It starts and stops nothing. (The reset button first asks about the
    // next quarter: resetAskingForNextQuarter.)
    void resetCountdown();

    // The step to the next quarter: the current period's option disabled
    // and the next one selected. In overtime there is no next period: false,
    // and nothing changes.
    bool advanceToNextPeriod();

    // The reset of the minutes played ("Reset Clock" of the hidden old
    // clock, "Reset Minutes Played", Reset Stats): the running time and the
    // hidden `lblclock` to zero, the minutes window's labels to "00:00:00"
    // and its counters to 0, then refreshTimeColumns(). The countdown and the
    // quarter marks stay.
    void resetMinutesPlayed();

    // `RefreshTime`: copies the minutes window's labels into the main
    // window's minutes column, then writes into each `txtQTRS` cell the
    // number of that slot's ticked period marks.
    void refreshTimeColumns();

    // The game clock's one-second timer (`tmrtimeouttimesk` of the main
    // window) and the minutes timer (`tmrtimeouttime` of the minutes
    // window). Both are off until the clock is started.
    QTimer *tmrtimeouttimesk() { return &m_tmrtimeouttimesk; }
    QTimer *tmrtimeouttime() { return &m_tmrtimeouttime; }

    // Stops the game clock and the minutes timer as a foul does: both timers
    // off, the clock's button reads "Start" and the old clock's "&Start".
    // The time left, the display and the minutes stay as they are.
    void stopClocks();

private:
    // The number the seconds box holds when it is a whole number from 1 to
    // 59, else 0.
    int extraSeconds() const;

    sheet::GameSheet &m_sheet;
    int m_countermin = 0;
    qint64 m_clockremain = 0;
    qint64 m_timeouttimesk = 0;
    int m_nonstartup = 0;
    QString m_txtseconds{QChar(u' ')};
    QTimer m_tmrtimeouttimesk;
    QTimer m_tmrtimeouttime;
};

// The clock's reset button (`cmdNewClockReset_Click`): while `nonstartup`
// is 1 it asks whether to advance to the next quarter (in overtime it says
// that the save will ask for the number of overtime periods), then resets
// the countdown.
void resetAskingForNextQuarter(GameClock &clock);

} // namespace gameclock
