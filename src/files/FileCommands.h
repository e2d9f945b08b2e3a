#pragma once
// The game and roster commands of the main window: what they work on, the
// main window's one file dialog as they all set it up, the reading of a
// chosen file, and their registration under the menu items' names:
//     mnuFileOpen     "Import Game File"  importGameCommand   (GameFile.h)
//     mnufilesave     "Save"              saveGameCommand     (GameFile.h)
//     mnuRosterEdit   "&Edit Roster"      editRosterCommand   (Roster.h)
//     mnuloadroster   "&Load Roster"      loadRosterCommand   (Roster.h)
//     mnusaveroster   "&Save Roster"      saveRosterCommand   (Roster.h)
//     mnuclearroster  "&Clear Roster"     clearRosterCommand  (Roster.h)

#include "clock/GameClock.h"
#include "files/GameDataClearing.h"
#include "sheet/GameSheet.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

namespace forms {
class CommandRegistry;
class WindowRegistry;
} // namespace forms

namespace files {

// What the game and roster commands work on.
struct CommandContext {
    sheet::GameSheet &sheet;
    // Its `nonstartup`, which Load Roster and Edit Roster set to 1; its
    // minutes, which Save refreshes on the main window before it writes.
    gameclock::GameClock &clock;
    // The main window's `filename`: the path of the last confirmed Load
    // Roster or Import Game File dialog, offered again by both.
    QString &filename;
    // The main window: it owns the roster editor, and Save writes the path
    // into its caption. Null where the program runs without windows.
    QWidget *owner = nullptr;
    // The clearing of the game data, which an import runs before it writes
    // the file's game.
    const GameDataClearing &clearing;
};

// The main window's file dialog as the game and roster commands show it:
// "All files" and "Text files", the latter chosen, ".txt" added to a name
// without an extension, opening in platform::dialogFolder() unless
// `initialName` has a folder of its own. The chosen path, or nullopt when
// cancelled (or when the program runs without its desktop).
enum class FileDialog { Open, Save };
std::optional<QString> askFile(FileDialog kind, const QString &title, const QString &initialName);

// A path as a message shows it.
QString shownPath(const QString &path);

// A file chosen to be loaded: its path and its bytes.
struct SourceFile {
    QString path;
    QByteArray bytes;
};
// The open dialog "Select the source file", offering `filename`, which then
// keeps the chosen path; then the file's bytes, at most `limit` + 1 of them,
// read by files::readRegularFile (RecordFile.h). nullopt when the dialog is
// cancelled, or when the file cannot be read or is no regular file: a plain
// box then says `cannotRead`, with the path for %1 and the reason for %2.
std::optional<SourceFile> openSourceFile(const CommandContext &context, qint64 limit,
                                         const QString &cannotRead);

// The File menu's game commands and the Roster menu's items on the main
// window. Each run works on the sheet, the clock and `filename` given here,
// with the main window of `windows` (as it exists then) as the owner, and an
// import clears the game with `clearing` (the session's, which it also runs
// as "mnuclear"); the commands keep a reference to it.
void registerCommands(forms::CommandRegistry &commands, sheet::GameSheet &sheet,
                      gameclock::GameClock &clock, QString &filename,
                      const forms::WindowRegistry &windows, const GameDataClearing &clearing);

} // namespace files
