/*
 * Builds the splash from a picture and two labels, adds a hand-drawn progress bar and a pause
 * timer, and paints the picture through an event filter. The start calls load for the fade-in,
 * then SetPBar as each window is made, then starts the timer. The timer's slot fades the splash
 * out, hides it, drops its native window and shows the main window through the registry. Whether
 * to fade is asked of the platform's system info on each call.
 */
#include "app/SplashWindow.h"

#include "app/OsInfo.h"
#include "app/Pictures.h"
#include "app/StatWindow.h"
#include "forms/Twips.h"
#include "forms/WindowRegistry.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>

using namespace Qt::StringLiterals;

namespace app {

using namespace forms;

namespace {

// The bar and its two lines, on the picture.
constexpr int LineLeft = 240, LineWidth = 7455, LineHeight = 255;

// The opacities of the fade, 0 to 240 by 20.
constexpr int FadeStep = 20, FadeLast = 240;

// The start's bar, drawn as the classic bar of blocks in solid fills. The
// style's own bar draws animated stripes with wide antialiased pens, which
// at each of the start's steps cost more than making a window.
class StartBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    // A grey fill overlaid by white one pixel in gives a grey top and left edge. For a width of
    // 100 at value 50 of 0 to 100, the groove is 98 wide and the inner area 94, so 47 are filled.
    // With an inner height of 12, the blocks are 8 wide with gaps of 2, at x = 0, 10, 20, 30 and
    // 40, the last clipped to 7.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, QColor(0x80, 0x80, 0x80));
        p.fillRect(r.adjusted(1, 1, 0, 0), Qt::white);
        const QRect groove = r.adjusted(1, 1, -1, -1);
        p.fillRect(groove, palette().color(QPalette::Base));
        const int span = maximum() - minimum();
        // A zero span would divide by zero, and a groove of 4 or less leaves no inner width.
        if (span <= 0 || groove.width() <= 4)
            return;
        const QRect inner = groove.adjusted(2, 2, -2, -2);
        // The product is taken in 64 bits so that a wide bar times a large value cannot overflow
        // int.
        const int filled = int(qint64(inner.width()) * (value() - minimum()) / span);
        const int block = std::max(2, inner.height() * 2 / 3), gap = 2;
        const QColor colour = palette().color(QPalette::Highlight);
        for (int x = 0; x < filled; x += block + gap)
            p.fillRect(
                QRect(inner.left() + x, inner.top(), std::min(block, filled - x), inner.height()),
                colour);
    }
};

std::vector<ControlRow> splashLayout()
{
    std::vector<ControlRow> t;
    t.push_back(picture(u"Picture1"_s, -1, 0, 0, 15255, 10455, QString()));
    t.push_back(
        label(u"lblStatus"_s, -1, LineLeft, 8160, LineWidth, LineHeight, u"Loading (0%)..."_s));
    t.push_back(
        label(u"lblLoadStatus"_s, -1, LineLeft, 8760, LineWidth, LineHeight, u"Intializing..."_s));
    return t;
}

} // namespace

void processPendingEvents(int times)
{
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents();
}

SplashWindow::SplashWindow(forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), std::nullopt, nullptr, windows)
{
    applyChrome({u"HoopLedger"_s, {u"Tahoma"_s, 8.25}, std::nullopt, false, true});
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    build(splashLayout());
    setClientSize(ClientWidth, ClientHeight);

    // The picture is painted onto its box, never held: see eventFilter.
    m_picture = control<PictureBox>(u"Picture1"_s);
    // The picture is drawn by eventFilter on each paint, so no pixmap is kept.
    m_picture->installEventFilter(this);
    m_version = StatWindow::versionText();
    m_pbLoad = new StartBar(client());
    m_pbLoad->setObjectName(u"pbLoad"_s);
    m_pbLoad->setGeometry(pxRect(QRect(LineLeft, 8400, LineWidth, LineHeight)));
    m_pbLoad->setRange(0, 100);
    m_pbLoad->setValue(0);
    m_pbLoad->setTextVisible(false);
    m_tmrFakePause.setObjectName(u"tmrFakePause"_s);
    // The timer repeats by default; tmrFakePause_Timer stops it after its first timeout.
    m_tmrFakePause.setInterval(PauseMilliseconds);
    // Never early: a coarse timer may fire a twentieth sooner.
    m_tmrFakePause.setTimerType(Qt::PreciseTimer);
    connect(&m_tmrFakePause, &QTimer::timeout, this, &SplashWindow::tmrFakePause_Timer);
}

QLabel *SplashWindow::lblStatus() const
{
    return control<QLabel>(u"lblStatus"_s);
}

QLabel *SplashWindow::lblLoadStatus() const
{
    return control<QLabel>(u"lblLoadStatus"_s);
}

bool SplashWindow::fades() const
{
    const platform::SystemInfo *system = platform::services().system;
    // Without system info, the default OsFacts decide.
    return splashFades(system ? system->facts() : platform::OsFacts(), clsOS());
}

void SplashWindow::load()
{
    // Without fading, load does not show the splash; Main shows it right after.
    if (!fades())
        return;
    // Opacity 0 before the show, so the splash does not first appear opaque. The loop then steps
    // 0, 20 … 240 (13 steps, the last about 0.94), and the final call makes it fully opaque.
    setWindowOpacity(0);
    show();
    processPendingEvents();
    for (int alpha = 0; alpha <= FadeLast; alpha += FadeStep) {
        processPendingEvents();
        setWindowOpacity(alpha / 255.0);
    }
    setWindowOpacity(1);
}

bool SplashWindow::SetPBar(int ToValue)
{
    // The range is checked against the bar itself, so nothing changes on a refusal.
    if (ToValue < m_pbLoad->minimum() || ToValue > m_pbLoad->maximum())
        return false;
    m_pbLoad->setValue(ToValue);
    lblStatus()->setText(u"Loading ("_s + QString::number(m_pbLoad->value()) + u"%)..."_s);
    return true;
}

bool SplashWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::Paint) {
        QPainter p(m_picture);
        // Paints only the event's rectangle; returning true keeps the label's own painting from
        // running over it.
        paintSplash(p, m_picture->size(), m_version, static_cast<QPaintEvent *>(event)->rect());
        return true;
    }
    return FormWindow::eventFilter(watched, event);
}

void SplashWindow::releaseBuffers()
{
    // The window's buffer goes with its native window; a show makes both anew.
    if (!isVisible())
        destroy();
}

void SplashWindow::tmrFakePause_Timer()
{
    if (fades()) {
        setWindowOpacity(1);
        processPendingEvents();
        // Steps 240 down to 0 by 20, letting events run before and after each step so that every
        // opacity is shown.
        for (int alpha = FadeLast; alpha >= 0; alpha -= FadeStep) {
            processPendingEvents();
            setWindowOpacity(alpha / 255.0);
            processPendingEvents();
        }
    }
    hide();
    releaseBuffers();
    // The registry is optional, so a splash made without one only hides.
    if (windows())
        windows()->showWithFocus(sheet::Form::Stat, false);
    m_tmrFakePause.stop();
}

} // namespace app
