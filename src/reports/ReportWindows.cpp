/*
 * Shows the More Stats and Game Information windows on request, and ties the main window's menu
 * commands to those windows and to the three printed reports.
 */
#include "reports/ReportWindows.h"

#include "forms/Commands.h"
#include "forms/WindowRegistry.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "reports/PrintedReports.h"
#include "reports/ScoreTable.h"

using namespace Qt::StringLiterals;

namespace reports {

void showMoreStats(forms::WindowRegistry &windows)
{
    if (MoreStatsWindow *w = windows.get<MoreStatsWindow>())
        w->showNormalAndFocus();
}

void showGameInformation(forms::WindowRegistry &windows, bool overtimeStep)
{
    // Without a Game Information window nothing is shown and the score table is left as it was.
    GameInfoWindow *w = windows.get<GameInfoWindow>();
    if (!w)
        return;
    w->showNormalState();
    scoreCopy(*w->sheet(), overtimeStep);
}

void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows)
{
    // Each handler captures the registry by reference, so the registry must outlive the commands
    // added here.
    auto stat = commands.window(sheet::Form::Stat);
    stat.add(u"mnushowgame"_s, [&windows] { showGameInformation(windows, false); });
    stat.add(u"mnushowhidden"_s, [&windows] { showMoreStats(windows); });
    stat.add(u"mnuprintyourstats"_s, [&windows] { printYourStats(windows); });
    stat.add(u"mnuprinthiddenstats"_s, [&windows] { printHiddenStats(windows); });
    stat.add(u"mnuprintgameinfo"_s, [&windows] { printGameInfo(windows); });
}

} // namespace reports
