/*
 * Starts the program: checks for a display, makes the application with its name, version, style
 * and fonts, and installs the Qt platform services. It then creates the session and the splash,
 * runs the start behind the splash and enters the event loop.
 */
#include "app/ProgramStart.h"

#include "app/Session.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "app/StatWindow.h"
#include "forms/Fonts.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace app {

bool displayAvailable(const char **why)
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const auto set = [](const char *name) {
        const char *v = std::getenv(name);
        // A variable that is set to an empty string counts as unset.
        return v && *v;
    };
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return true;
    *why = "HoopLedger needs a graphical display, and none was found (DISPLAY is not set).\n"
           "Start it from a desktop session, or on a machine without a screen run it under a\n"
           "virtual display, from the project folder:  scripts/run.sh --virtual-display\n";
    return false;
#else
    (void)why;
    return true;
#endif
}

void setUpLookAndFeel(QApplication &application)
{
    application.setStyle(QStyleFactory::create(u"Fusion"_s));
    forms::installLayoutFonts();
}

int runProgram(int argc, char *argv[])
{
    const char *why = nullptr;
    if (!displayAvailable(&why)) {
        std::fputs(why, stderr);
        // Exits with 2 before any QApplication is made.
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"HoopLedger"_s);
    QApplication::setApplicationVersion(StatWindow::versionText());
    setUpLookAndFeel(application);
    platform::installQtPlatform();

    // Main returns once it has started the splash's timer, and the hide and the main window's show
    // happen inside exec(), so both objects must live here until exec returns.
    Session session;
    SplashWindow splash(&session.windows());
    Main(session.windows(), splash);
    return application.exec();
}

} // namespace app
