#pragma once
// The main window's ways out and its informational commands: the exit
// questions, the Help menu's topics, "&About", the workbook menu's two
// screens and its order page. Nothing here saves: ending the program drops
// whatever File > Save did not keep.

#include <QString>
#include <functional>

namespace forms {
class CommandRegistry;
class WindowRegistry;
} // namespace forms

namespace app {

// The question of File > Exit, and the first of the main window's close:
// true on Yes.
bool firstExitQuestion();
// The main window's close: the first question and, on No, the second. True
// when the program is to end.
bool exitQuestions();

// The help file and the topic of each Help item ("" for the contents).
inline constexpr const char *HelpFile = "HoopLedger.chm";
// Opens the help at a topic; the desktop says so when it cannot.
void showHelpTopic(const QString &topic);

// Opens the workbook's order page in the web browser; an address that is
// not a web page's, or a browser that cannot start, gets a plain message.
void openWorkbookStore();

// `mnuFileExit`, the Help items, `mnuAbout`, the workbook menu's items.
// `endProgram` ends the program at once.
void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows,
                      std::function<void()> endProgram);

} // namespace app
