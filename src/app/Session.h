#pragma once
// One run of the program: the recorded game, its clock and the long-lived
// windows that show them. The program has one Session; each window test
// makes its own.

#include "clock/GameClock.h"
#include "forms/WindowRegistry.h"
#include "sheet/GameSheet.h"

#include <QObject>

namespace app {

class StatWindow;

class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject *parent = nullptr);
    ~Session() override;

    sheet::GameSheet &sheet() { return m_sheet; }
    gameclock::GameClock &clock() { return m_clock; }
    forms::WindowRegistry &windows() { return m_windows; }

    // The main window; created (and loaded) at the first call.
    StatWindow *stat();

private:
    sheet::GameSheet m_sheet;
    gameclock::GameClock m_clock{m_sheet};
    forms::WindowRegistry m_windows;
};

} // namespace app
