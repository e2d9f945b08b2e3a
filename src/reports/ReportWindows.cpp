#include "reports/ReportWindows.h"

#include "forms/WindowRegistry.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "reports/ScoreTable.h"

using namespace Qt::StringLiterals;

namespace reports {

void defineReportWindows(forms::WindowRegistry &windows, sheet::GameSheet &sheet)
{
    forms::WindowRegistry *registry = &windows;
    sheet::GameSheet *model = &sheet;
    windows.define(QString::fromLatin1(MoreStatsWindow::Name),
                   [model, registry] { return new MoreStatsWindow(model, registry); });
    windows.define(QString::fromLatin1(GameInfoWindow::Name),
                   [model, registry] { return new GameInfoWindow(model, registry); });
}

void showMoreStats(forms::WindowRegistry &windows)
{
    if (MoreStatsWindow *w = windows.get<MoreStatsWindow>())
        w->showNormalAndFocus();
}

void showGameInformation(forms::WindowRegistry &windows, bool overtimeStep)
{
    GameInfoWindow *w = windows.get<GameInfoWindow>();
    if (!w)
        return;
    w->showNormalState();
    scoreCopy(*w->sheet(), overtimeStep);
}

void showOpponentWindow(forms::WindowRegistry &windows)
{
    // The opponent window joins the registry with its own subsystem.
    const QString name = u"frmOpponentsStats"_s;
    if (!windows.isDefined(name))
        return;
    forms::FormWindow *w = windows.window(name);
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace reports
