#pragma once
// One run of the program: the recorded game, the screen state of both teams,
// the game clock, the shot chart, the path the file dialogs offer, the
// commands of the main window and the long-lived windows that show them. The program has one Session; each test
// makes its own.
//
// Where things are joined:
// - the start list (defineWindows() in Session.cpp): the long-lived windows in
//   the order the program creates them at start, main window first; a new
//   window is one more line there;
// - the change handlers of the cells, bound when the session is made, so
//   that they run the same with or without windows;
// - the commands: each subsystem registers the handlers of its menu items
//   and buttons through its own registerCommands(), each under its window
//   and its name.

#include "clock/GameClock.h"
#include "entry/TeamState.h"
#include "forms/Commands.h"
#include "forms/WindowRegistry.h"
#include "outcome/Outcome.h"
#include "sheet/GameSheet.h"
#include "shotchart/ShotChart.h"

#include <QObject>
#include <functional>
#include <memory>

namespace app {

class GameClearing;
class StatWindow;

class Session : public QObject {
    Q_OBJECT
public:
    // The game as a new program holds it before its windows: the cells at
    // their design texts, the handlers bound, the commands registered.
    explicit Session(QObject *parent = nullptr);
    ~Session() override;

    // Creates every window of the start list, hidden, each loaded once, in
    // the list's order; the main window's load writes the initial game. The
    // program itself starts through `Main` (Startup.h), which does the same
    // behind the splash.
    void startUp();

    sheet::GameSheet &sheet() { return m_sheet; }
    entry::TeamState &own() { return m_own; }
    entry::TeamState &opponent() { return m_opponent; }
    gameclock::GameClock &clock() { return m_clock; }
    shotchart::ShotChart &chart() { return m_chart; }
    // `filename`: the path of the last confirmed Load Roster or Import Game
    // File dialog, which both offer again.
    QString &filename() { return m_filename; }
    forms::CommandRegistry &commands() { return m_commands; }
    forms::WindowRegistry &windows() { return m_windows; }
    // What the windows around do after an entry of either team.
    outcome::Surroundings surroundings() { return {&m_chart, &m_windows, &m_clock}; }

    // The main window; null before the start.
    StatWindow *stat() const;

    // Ends the program at once: every window goes, no close handler runs and
    // nothing is saved. By default the event loop is left; a test counts
    // through the platform's end hook.
    void endProgram();

private:
    void defineWindows();
    void bindHandlers();
    void registerCommands();

    sheet::GameSheet m_sheet;
    entry::TeamState m_own{sheet::PlayerCount};
    entry::TeamState m_opponent{sheet::ShooterCount};
    gameclock::GameClock m_clock{m_sheet};
    shotchart::ShotChart m_chart{m_sheet};
    QString m_filename;
    // The clearing of the game data, run by "mnuclear" and by an import.
    std::unique_ptr<GameClearing> m_clearing;
    forms::CommandRegistry m_commands;
    // Last, so that the windows go before what they show.
    forms::WindowRegistry m_windows;
};

} // namespace app
