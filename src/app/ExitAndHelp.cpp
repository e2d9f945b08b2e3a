/*
 * Wires the main window's exit, help, About and workbook commands to their actions. The exit
 * questions ask through platform::message, and help topics go to the desktop service. About and
 * the two workbook screens are shown in their normal state through the window registry. The order
 * page's address comes from a setting and is checked before the browser gets it. The command
 * lambdas capture the window registry by reference, so it must outlive the registered commands.
 */
#include "app/ExitAndHelp.h"

#include "app/AboutWindow.h"
#include "app/WorkbookWindows.h"
#include "forms/Commands.h"
#include "forms/WindowRegistry.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace app {

bool firstExitQuestion()
{
    return platform::message(u"Did you save the game data and the Shot chart separately or are "
                             u"you ready to exit the program?"_s,
                             platform::Buttons::YesNo, platform::Icon::None,
                             u"Game data & Shot Chart Saved?"_s)
        == platform::Answer::Yes;
}

// A Yes to the first question ends at once; a No asks the second, so the program ends on a Yes to
// either.
bool exitQuestions()
{
    if (firstExitQuestion())
        return true;
    return platform::message(u"Do you want to exit HoopLedger?"_s, platform::Buttons::YesNo)
        == platform::Answer::Yes;
}

void showHelpTopic(const QString &topic)
{
    // Without a desktop service the request is dropped, with no message.
    if (platform::Desktop *desktop = platform::services().desktop)
        desktop->showHelp(QString::fromLatin1(HelpFile), topic);
}

void openWorkbookStore()
{
    const QString page = platform::settingText(platform::Setting::WorkbookOrderPage);
    const QUrl url(page, QUrl::StrictMode);
    // Only an absolute http or https address with a host counts, so a bare relative path such as
    // order.htm gets the message and never reaches the browser.
    const bool web = url.isValid() && (url.scheme() == "https"_L1 || url.scheme() == "http"_L1)
        && !url.host().isEmpty();
    platform::Desktop *desktop = platform::services().desktop;
    // The short-circuit means openUrl is tried only on an accepted address; the message also shows
    // when no desktop service exists or openUrl reports failure.
    if (!web || !desktop || !desktop->openUrl(url))
        platform::message(u"The workbook's order page %1 could not be opened."_s.arg(page));
}

namespace {

// A window type the registry does not hold is skipped silently.
template <class W> void showNormal(forms::WindowRegistry &windows)
{
    if (W *w = windows.get<W>())
        w->showNormalState();
}

} // namespace

void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows,
                      std::function<void()> endProgram)
{
    auto stat = commands.window(sheet::Form::Stat);
    // File > Exit asks only the first question, so a No keeps the program running, unlike the
    // close, which then asks the second.
    stat.add(u"mnuFileExit"_s, [endProgram] {
        if (firstExitQuestion())
            endProgram();
    });
    static const struct {
        const char *item;
        const char *topic;
    } topics[] = {
        {"mnuHelpContents", ""},
        {"mnumaininstructions", "duringgame.htm"},
        {"mnutimerinstructions", "duringgame.htm#minutesplayed"},
        {"mnushotchartinstructions", "shotchart.htm"},
    };
    // Each item's lambda holds its own copy of the topic; the contents item passes an empty topic.
    for (const auto &t : topics) {
        const QString topic = QString::fromLatin1(t.topic);
        stat.add(QString::fromLatin1(t.item), [topic] { showHelpTopic(topic); });
    }
    stat.add(u"mnuAbout"_s, [&windows] { showNormal<AboutWindow>(windows); });
    stat.add(u"mnuexcelworkbook"_s, [&windows] { showNormal<ExcelWindow>(windows); });
    stat.add(u"mnuexcelgraphone"_s, [&windows] { showNormal<PlayersGraphWindow>(windows); });
    stat.add(u"mnupurchaseworkbook4"_s, [] { openWorkbookStore(); });
}

} // namespace app
