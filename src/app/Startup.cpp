#include "app/Startup.h"

#include "app/SplashWindow.h"
#include "app/StatWindow.h"
#include "forms/FormWindow.h"
#include "forms/WindowRegistry.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace app {

namespace {

// The start after the main window: each step sets the status line (when it
// names one), creates and hides a window (when it names one; a window that
// exists is only hidden), lets pending events run and takes the next values
// of the bar. The windows come in the order of the start list.
struct StartStep {
    const char16_t *status;
    const char *window;
    int eventPasses;
    int barValues;
};

constexpr StartStep Steps[] = {
    {nullptr, "frmChart", 0, 1},
    {u"Loading shot chart...", nullptr, 2, 2},
    {u"Loading PlayMinder\u2122...", "frmplayminder", 1, 1},
    {nullptr, "frmOpponentsStats", 1, 1},
    {nullptr, "frmHiddenStats", 1, 1},
    {u"Loading HoopLedger\u2122...", "frm15playersgraph", 1, 1},
    {nullptr, "frmAbout", 1, 1},
    {nullptr, "frmExcel", 1, 1},
    {nullptr, "frmGameInfo", 1, 1},
    {nullptr, "frmminplyd", 1, 1},
    {nullptr, "frmNumbers", 1, 2},
    // The main window, made first, is hidden last.
    {nullptr, StatWindow::Name, 1, 1},
};

} // namespace

int startBarValue(int n)
{
    return (n * 100 + StartBarCount / 2) / StartBarCount;
}

void Main(forms::WindowRegistry &windows, SplashWindow &splash)
{
    // A step that fails is skipped and the start goes on: the windows are
    // made by their own code, which reports nothing here.
    splash.load();
    splash.show();
    processPendingEvents();

    // The main window first: its load writes the initial game.
    windows.create(QString::fromLatin1(StatWindow::Name));
    processPendingEvents(3);

    int bar = 0;
    for (const StartStep &step : Steps) {
        if (step.status)
            splash.lblLoadStatus()->setText(QString::fromUtf16(step.status));
        if (step.window) {
            if (forms::FormWindow *w = windows.create(QString::fromLatin1(step.window)))
                w->hide();
        }
        processPendingEvents(step.eventPasses);
        for (int i = 0; i < step.barValues; ++i)
            splash.SetPBar(startBarValue(++bar));
    }
    // A window of the start list without a step of its own is made too.
    windows.createAll();
    processPendingEvents();
    splash.tmrFakePause()->start();
}

} // namespace app
