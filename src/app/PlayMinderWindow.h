#pragma once
// The window `frmplayminder`, "PlayMinder Features": one check box per
// automatic behaviour, the button that decides whether they are switched on
// at the next start, and "Back to Main Screen".

#include "forms/FormWindow.h"

class QPushButton;

namespace app {

class PlayMinderWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmplayminder";
    static constexpr int ClientWidth = 10650;
    static constexpr int ClientHeight = 7020;

    PlayMinderWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows);

    QPushButton *toggleButton() const;

public Q_SLOTS:
    void cmdToggleAutoPlayMinder_Click();
    // "Back to Main Screen": hides the window, minimised, and gives the
    // focus to the main window.
    void Command1_Click();

private:
    // The toggle waits, disabled, until the main window's load gives it a
    // caption of its own.
    void showToggleState();
};

// Tools > "PlayMinder Settings": the window, in its normal state, with the
// focus.
void showPlayMinder(forms::WindowRegistry &windows);

} // namespace app
