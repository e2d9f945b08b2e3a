#pragma once
// One run of the program: the recorded game and the long-lived windows that
// show it. The program has one Session; each window test makes its own.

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
    forms::WindowRegistry &windows() { return m_windows; }

    // The main window; created (and loaded) at the first call.
    StatWindow *stat();

private:
    sheet::GameSheet m_sheet;
    forms::WindowRegistry m_windows;
};

} // namespace app
