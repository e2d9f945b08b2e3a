#include "clock/GameClock.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace gameclock {

using sheet::Period;

namespace {
const QString Stop = u"Stop"_s;
const QString Start = u"Start"_s;

// The seconds of the "Set Counter" dialog's box that a reset adds: the
// number the box begins with when it is a whole number from 1 to 59, else 0.
int extraSeconds(QStringView box)
{
    const double seconds = sheet::readNumber(box);
    if (seconds >= 1 && seconds <= 59 && seconds == std::floor(seconds))
        return int(seconds);
    return 0;
}
} // namespace

GameClock::GameClock(sheet::GameSheet &sheet, QObject *parent) : QObject(parent), m_sheet(sheet)
{
    for (QTimer *timer : {&m_tmrtimeouttimesk, &m_tmrtimeouttime}) {
        timer->setInterval(1000);
        timer->setTimerType(Qt::PreciseTimer);
    }
    m_tmrtimeouttimesk.setObjectName(u"tmrtimeouttimesk"_s);
    m_tmrtimeouttime.setObjectName(u"tmrtimeouttime"_s);
    connect(&m_tmrtimeouttimesk, &QTimer::timeout, this, &GameClock::tmrtimeouttimesk_Timer);
    connect(&m_tmrtimeouttime, &QTimer::timeout, this, &GameClock::tmrtimeouttime_Timer);
}

void GameClock::setCountermin(int minutes)
{
    m_countermin = std::clamp(minutes, 0, 60);
}

bool GameClock::isRunning() const
{
    return m_sheet.text(m_sheet.clock().startStop) == Stop;
}

bool GameClock::hasRunOut() const
{
    return m_sheet.text(m_sheet.clock().newClock) == sheet::clockText(0);
}

void GameClock::runTimers(bool on)
{
    if (on) {
        // The minutes timer first: in every second its tick comes first and
        // reads the time left before the clock's tick takes the second off,
        // so a player on court for a whole period gets the whole period.
        m_tmrtimeouttime.start();
        m_tmrtimeouttimesk.start();
    } else {
        m_tmrtimeouttimesk.stop();
        m_tmrtimeouttime.stop();
    }
}

void GameClock::startOrStop()
{
    // Even a press that starts nothing makes the next Reset ask about the
    // next quarter.
    m_nonstartup = 1;
    const bool running = isRunning();
    // A run-out clock starts only after a reset.
    if (!running && hasRunOut())
        return;
    if (m_countermin == 0)
        m_countermin = 60;
    if (running) {
        refreshTimeColumns();
        runTimers(false);
        m_sheet.setText(m_sheet.clock().startStop, Start);
        return;
    }
    markSelectedPeriodForPlayersOnCourt();
    // A flag left from a run-out must not stop this new run.
    m_stopCountingNow = false;
    runTimers(true);
    m_sheet.setText(m_sheet.clock().startStop, Stop);
}

void GameClock::markSelectedPeriodForPlayersOnCourt()
{
    const std::optional<sheet::Period> period = m_sheet.selectedPeriod();
    if (!period)
        return;
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        const sheet::PlayerLine &line = m_sheet.player(p);
        if (m_sheet.isChecked(line.onCourt))
            m_sheet.setChecked(line.periodMarks[size_t(*period)], true);
    }
}

void GameClock::tmrtimeouttimesk_Timer()
{
    const sheet::ClockCells &cells = m_sheet.clock();
    if (m_clockremain <= 0) {
        m_sheet.setText(cells.newClock, sheet::clockText(0));
        // The minutes stop with the clock, not a tick later.
        runTimers(false);
        m_stopCountingNow = true;
        m_sheet.setText(cells.startStop, Start);
        return;
    }
    --m_clockremain;
    ++m_timeouttimesk;
    m_sheet.setText(cells.oldClock, sheet::clockText(m_timeouttimesk));
    m_sheet.setText(cells.newClock, sheet::clockText(m_clockremain));
    refreshTimeColumns();
}

void GameClock::tmrtimeouttime_Timer()
{
    if (m_stopCountingNow) {
        stopClocks();
        m_stopCountingNow = false;
        return;
    }
    if (!hasRunOut())
        addOneSecond();
}

void GameClock::addOneSecond()
{
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        const sheet::PlayerLine &line = m_sheet.player(p);
        if (!m_sheet.isChecked(line.onCourt))
            continue;
        const double seconds = m_sheet.add(line.seconds, 1);
        m_sheet.setText(line.minutes, sheet::clockText(qint64(seconds)));
    }
}

int GameClock::counterDialogMinutes()
{
    if (!m_counterDialog)
        m_counterDialog = m_countermin;
    return *m_counterDialog;
}

void GameClock::resetClock(QStringView seconds)
{
    m_nonstartup = 0;
    resetCountdown(seconds);
}

void GameClock::resetCountdown(QStringView seconds)
{
    reloadMinutes(seconds);
    addSecondsAndShow(seconds);
}

void GameClock::reloadMinutes(QStringView seconds)
{
    // The reset reads the dialog's seconds box, which makes the dialog.
    counterDialogMinutes();
    if (sheet::readNumber(seconds) == 0 && m_countermin == 0)
        m_countermin = 60;
    m_clockremain = qint64(m_countermin) * 60;
}

void GameClock::addSecondsAndShow(QStringView seconds)
{
    m_clockremain += extraSeconds(seconds);
    m_sheet.setText(m_sheet.clock().newClock, sheet::clockText(m_clockremain));
}

bool GameClock::advanceToNextPeriod()
{
    const Period current = m_sheet.currentPeriod();
    if (current == Period::Ot)
        return false;
    m_sheet.setPeriodEnabled(current, false);
    m_sheet.selectPeriod(Period(int(current) + 1));
    return true;
}

void resetAskingForNextQuarter(GameClock &clock)
{
    // The time left is reloaded before the question: a running clock counts
    // down from the full time while the question waits for its answer.
    clock.reloadMinutes();
    if (clock.nonstartup() == 1) {
        const platform::Answer answer =
            platform::message(u"Advance to next quarter?"_s, platform::Buttons::YesNo,
                              platform::Icon::None, u"Go to next Quarter?"_s);
        if (answer == platform::Answer::Yes && !clock.advanceToNextPeriod())
            platform::message(u"You will be prompted upon saving game data if you had more "
                              u"than one overtime quarter."_s);
    }
    clock.addSecondsAndShow();
}

void GameClock::resetMinutesPlayed()
{
    m_timeouttimesk = 0;
    m_sheet.setText(m_sheet.clock().oldClock, sheet::clockText(m_timeouttimesk));
    const QString zeroTime = sheet::clockText(0);
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        m_sheet.setText(m_sheet.player(p).minutes, zeroTime);
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        m_sheet.setNumber(m_sheet.player(p).seconds, 0);
    refreshTimeColumns();
}

void GameClock::refreshTimeColumns()
{
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        const sheet::PlayerLine &line = m_sheet.player(p);
        m_sheet.setText(line.mainMinutes, m_sheet.text(line.minutes));
    }
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        int marks = 0;
        for (sheet::CellId mark : m_sheet.player(p).periodMarks)
            marks += m_sheet.isChecked(mark) ? 1 : 0;
        m_sheet.setNumber(m_sheet.playerCell(p, sheet::StatColumn::Qtrs), marks);
    }
}

void GameClock::stopClocks()
{
    runTimers(false);
    m_sheet.setText(m_sheet.clock().oldStartStop, u"&Start"_s);
    m_sheet.setText(m_sheet.clock().startStop, Start);
}

} // namespace gameclock
