#include "app/Session.h"

#include "app/AboutWindow.h"
#include "app/Clearing.h"
#include "app/ExitAndHelp.h"
#include "app/PlayMinder.h"
#include "app/PlayMinderWindow.h"
#include "app/PlayerSelection.h"
#include "app/StatWindow.h"
#include "app/WorkbookWindows.h"
#include "clock/ClockCommands.h"
#include "clock/MinutesPlayedWindow.h"
#include "entry/StatEntry.h"
#include "files/FileCommands.h"
#include "opponent/OpponentWindow.h"
#include "platform/Platform.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "reports/ReportWindows.h"
#include "shotchart/ChartWindow.h"
#include "shotchart/NumbersWindow.h"
#include "takeback/Takeback.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace app {

Session::Session(QObject *parent)
    : QObject(parent), m_clearing(std::make_unique<GameClearing>(m_sheet, m_own, m_opponent))
{
    defineWindows();
    bindHandlers();
    registerCommands();
}

Session::~Session() = default;

void Session::defineWindows()
{
    // The start list. The main window comes first: its load writes the
    // initial game, which every other window then shows as it is made. The
    // rest follow the order of the start: shot chart, automatic behaviours,
    // opponent, More Stats, the workbook graph, About, the workbook, Game
    // Information, minutes played, player numbers. A window that joins the
    // program is one more line here, in its place.
    forms::WindowRegistry *w = &m_windows;
    w->define<StatWindow>([this] { return std::make_unique<StatWindow>(*this); });
    w->define<shotchart::ChartWindow>(
        [this, w] { return std::make_unique<shotchart::ChartWindow>(m_chart, w); });
    w->define<PlayMinderWindow>(
        [this, w] { return std::make_unique<PlayMinderWindow>(&m_sheet, w); });
    w->define<opponent::OpponentWindow>([this] {
        return std::make_unique<opponent::OpponentWindow>(&m_sheet, m_opponent, surroundings());
    });
    w->define<reports::MoreStatsWindow>(
        [this, w] { return std::make_unique<reports::MoreStatsWindow>(&m_sheet, w); });
    w->define<PlayersGraphWindow>([w] { return std::make_unique<PlayersGraphWindow>(w); });
    w->define<AboutWindow>([w] { return std::make_unique<AboutWindow>(w); });
    w->define<ExcelWindow>([w] { return std::make_unique<ExcelWindow>(w); });
    w->define<reports::GameInfoWindow>(
        [this, w] { return std::make_unique<reports::GameInfoWindow>(&m_sheet, w); });
    w->define<gameclock::MinutesPlayedWindow>(
        [this, w] { return std::make_unique<gameclock::MinutesPlayedWindow>(m_clock, w); });
    w->define<shotchart::NumbersWindow>(
        [this, w] { return std::make_unique<shotchart::NumbersWindow>(m_chart, w); });
}

void Session::bindHandlers()
{
    watchPlayMinderBoxes(m_sheet, this);
    entry::watchUserStatNames(m_sheet, this);
    watchFieldGoalsMade(m_sheet, this);
    opponent::watchOpponentNumbers(m_sheet, m_opponent, this);
}

void Session::registerCommands()
{
    // The main window's own subsystem: clearing, Reset Stats, the automatic
    // behaviours' window.
    auto stat = m_commands.window(sheet::Form::Stat);
    stat.add(u"mnuclear"_s, [this] { m_clearing->clearGameData(); });
    stat.add(u"mnusetalltozero"_s, [this] { resetStats(m_sheet, m_own, m_opponent, m_clock); });
    stat.add(u"mnushowplayminder"_s, [this] { showPlayMinder(m_windows); });
    // The ways out, help, About and the workbook's screens.
    app::registerCommands(m_commands, m_windows, [this] { endProgram(); });
    // The other subsystems register their own.
    takeback::registerCommands(m_commands, m_sheet, m_own);
    reports::registerCommands(m_commands, m_windows);
    gameclock::registerCommands(m_commands, m_clock, m_windows);
    shotchart::registerCommands(m_commands, m_windows);
    // An import clears the game as "Clear Roster &Data" does, by the same
    // clearing.
    files::registerCommands(m_commands, m_sheet, m_clock, m_filename, m_windows, *m_clearing);
    opponent::registerCommands(m_commands, m_windows);
}

void Session::endProgram()
{
    platform::endProgram();
}

void Session::startUp()
{
    m_windows.createAll();
}

StatWindow *Session::stat() const
{
    return m_windows.get<StatWindow>();
}

} // namespace app
