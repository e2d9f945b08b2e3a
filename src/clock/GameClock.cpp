#include "clock/GameClock.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace gameclock {

using sheet::Period;

GameClock::GameClock(sheet::GameSheet &sheet, QObject *parent) : QObject(parent), m_sheet(sheet)
{
    m_tmrtimeouttimesk.setObjectName(u"tmrtimeouttimesk"_s);
    m_tmrtimeouttimesk.setInterval(1000);
    m_tmrtimeouttime.setObjectName(u"tmrtimeouttime"_s);
    m_tmrtimeouttime.setInterval(1000);
}

void GameClock::setCountermin(int minutes)
{
    m_countermin = std::clamp(minutes, 0, 60);
}

int GameClock::extraSeconds() const
{
    const double seconds = sheet::readNumber(m_txtseconds);
    if (seconds >= 1 && seconds <= 59 && seconds == std::floor(seconds))
        return int(seconds);
    return 0;
}

void GameClock::resetClock()
{
    m_nonstartup = 0;
    resetCountdown();
}

void GameClock::resetCountdown()
{
    if (sheet::readNumber(m_txtseconds) == 0 && m_countermin == 0)
        m_countermin = 60;
    m_clockremain = qint64(m_countermin) * 60 + extraSeconds();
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
    if (clock.nonstartup() == 1) {
        const platform::Answer answer =
            platform::message(u"Advance to next quarter?"_s, platform::Buttons::YesNo,
                              platform::Icon::None, u"Go to next Quarter?"_s);
        if (answer == platform::Answer::Yes && !clock.advanceToNextPeriod())
            platform::message(u"You will be prompted upon saving game data if you had more "
                              u"than one overtime quarter."_s);
    }
    clock.resetCountdown();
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
    m_tmrtimeouttimesk.stop();
    m_sheet.setText(m_sheet.clock().oldStartStop, u"&Start"_s);
    m_sheet.setText(m_sheet.clock().startStop, u"Start"_s);
    m_tmrtimeouttime.stop();
}

} // namespace gameclock
