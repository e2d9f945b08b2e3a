#pragma once
// The splash `frmCopyright`: a borderless picture with a progress bar and
// two lines of text, shown while the start creates the windows. Three
// seconds after the bar is full its timer hides it and shows the main
// window. Where windows can be translucent it fades in and out. A close
// request only hides it; it lives until the program ends.

#include "forms/FormWindow.h"

#include <QTimer>

class QLabel;
class QProgressBar;

namespace app {

class SplashWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmCopyright";
    static constexpr int ClientWidth = 15240;
    static constexpr int ClientHeight = 10440;
    static constexpr int PauseMilliseconds = 3000;

    // `windows` holds the main window that the timer shows.
    explicit SplashWindow(forms::WindowRegistry *windows);

    // `Form_Load`: the fade-in, where the splash fades; it shows the splash.
    void load() override;

    // Sets the bar and then the percentage line "Loading (N%)...". A value
    // outside the bar's range 0 to 100 is refused: false, nothing changes.
    bool SetPBar(int ToValue);

    QLabel *lblStatus() const;
    QLabel *lblLoadStatus() const;
    QProgressBar *pbLoad() const { return m_pbLoad; }
    QTimer *tmrFakePause() { return &m_tmrFakePause; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    // The fade-out where the splash fades, then the splash hides, the main
    // window shows and the timer stops: it fires once.
    void tmrFakePause_Timer();

private:
    // Asks afresh each time, as the two routines each did.
    bool fades() const;
    // Once hidden, the splash gives back its window's buffer (some 3 MB)
    // before the main window makes its own, so that the start's peak holds
    // one window's; shown again, it paints anew.
    void releaseBuffers();

    QProgressBar *m_pbLoad = nullptr;
    QLabel *m_picture = nullptr;
    QString m_version;
    QTimer m_tmrFakePause;
};

// Lets the pending window events run (the splash repaints, a close request
// reaches it), `times` passes.
void processPendingEvents(int times = 1);

} // namespace app
