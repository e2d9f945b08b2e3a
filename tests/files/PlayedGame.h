#pragma once
// A whole game as the game file tests and the benchmark save it: names with a
// comma, a quote, more than 13 characters and letters beyond Windows-1252,
// user stats named with five characters, entries of both teams in the four
// quarters and in overtime, the minutes and quarter marks that the clock
// counts, the opponent's name and the game information. It works on the
// session's game, with or without its windows.

#include "app/PlayerSelection.h"
#include "app/Session.h"
#include "entry/StatEntry.h"
#include "files/Roster.h"
#include "opponent/OpponentEntry.h"

namespace gametest {

using namespace Qt::StringLiterals;

inline QStringList playedNames()
{
    return {u"4 Smith"_s,
            u"5 Lee, Jr."_s,
            u"10 Dwayne \"Rock\" J"_s,
            u"11 Longer Than Thirteen"_s,
            u"12 M\u00FCller"_s,
            u"14 \u0110or\u0111e"_s,
            u"20 Young"_s,
            u"21 Prince"_s,
            u"22 Norton"_s,
            u"23 Ray"_s,
            u"24 Grim"_s,
            u"30 Jordan"_s,
            u"31 Lane"_s,
            u"32 March"_s,
            QString()};
}

// `seconds` of play in the period now selected, with `onCourt` on the court.
inline void playPeriod(app::Session &session, const QList<int> &onCourt, int seconds)
{
    sheet::GameSheet &s = session.sheet();
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        s.setChecked(s.player(p).onCourt, onCourt.contains(p));
    gameclock::GameClock &clock = session.clock();
    clock.resetCountdown();
    clock.startOrStop();
    for (int i = 0; i < seconds; ++i) {
        clock.tmrtimeouttime_Timer();
        clock.tmrtimeouttimesk_Timer();
    }
    clock.startOrStop();
}

inline void playGame(app::Session &session)
{
    sheet::GameSheet &s = session.sheet();
    files::setRosterNames(s, playedNames());
    const QString userStats[] = {u"Chrgs"_s, u"Dflct"_s, u"Tips."_s};
    for (int k = 0; k < 3; ++k)
        s.setText(s.team().udefName[k], userStats[k]);
    const sheet::OpponentLine &opp = s.opponent();
    s.setText(opp.teamName, u"Hillcrest Lions"_s);
    s.setText(opp.location, u"Riverside Gym"_s);
    s.setText(opp.date, u"03/09/2024"_s);

    int step = 0;
    for (sheet::Period q : sheet::AllPeriods) {
        s.selectPeriod(q);
        for (int k = 0; k < 30; ++k, ++step) {
            app::selectPlayer(session.own(), 1 + (step * 3) % 14);
            entry::enter(s, session.own(), entry::StatButton((step * 5) % entry::StatButtonCount));
        }
        for (int k = 0; k < 20; ++k, ++step)
            opponent::enter(s, session.opponent(),
                            opponent::OppButton((step * 3) % opponent::OppButtonCount));
        const int first = 1 + int(q) * 2;
        playPeriod(session, {first, first + 1, first + 2, first + 3, first + 4},
                   q == sheet::Period::Ot ? 240 : 480);
    }

    const sheet::GameInfoFields &g = s.gameInfo();
    s.setText(g.homeTeam, u"Riverside Tigers"_s);
    s.setText(g.visitingTeam, u"Hillcrest Lions"_s);
    s.setText(g.date, u"03/09/2024"_s);
    s.setText(g.location, u"Riverside High School Gym, Court 2"_s);
    s.setText(g.officials[0], u"M. Alvarez"_s);
    s.setText(g.officials[1], u"T. Brooks"_s);
    s.setText(g.officials[2], u"K. Chen"_s);
    s.setText(g.attendance, u"412"_s);
}

} // namespace gametest
