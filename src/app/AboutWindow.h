#pragma once
// `frmAbout`: the program's name and version, a contact e-mail address and
// a web address on a purple ground. It has no button: its close box hides
// it, and "&About" shows it again.

#include "forms/FormWindow.h"

class QLabel;

namespace app {

class AboutWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmAbout";
    static constexpr int ClientWidth = 8235;
    static constexpr int ClientHeight = 5340;

    explicit AboutWindow(forms::WindowRegistry *windows);

    // Shows the addresses as the settings hold them.
    void load() override;

    QLabel *Label1() const;
    QLabel *Label2() const;
};

} // namespace app
