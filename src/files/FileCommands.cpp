/*
 * Sets up the main window's file dialog, reads a chosen source file, and registers the game and
 * roster commands on the Stat window. openSourceFile goes through askFile and then
 * readRegularFile, and records the chosen path in the shared filename before the read. Each
 * registered command builds a fresh CommandContext every time it runs. That context holds
 * references to the sheet, clock, filename, window registry and clearing, so these must outlive
 * the registry.
 */
#include "files/FileCommands.h"

#include "files/GameFile.h"
#include "files/RecordFile.h"
#include "files/Roster.h"
#include "forms/Commands.h"
#include "forms/FormWindow.h"
#include "forms/WindowRegistry.h"
#include "platform/Platform.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace files {

std::optional<QString> askFile(FileDialog kind, const QString &title, const QString &initialName)
{
    platform::FileDialogs *dialogs = platform::services().files;
    // Without the desktop's dialogs there is nothing to ask, so this counts as cancelled.
    if (!dialogs)
        return std::nullopt;
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = u"All files (*.*)|*.*|Text files|*.txt"_s;
    // Selects the second filter, Text files.
    request.filterIndex = 2;
    request.defaultExtension = u"txt"_s;
    request.initialName = initialName;
    request.initialDirectory = platform::dialogFolder();
    std::optional<QString> path =
        kind == FileDialog::Open ? dialogs->openFile(request) : dialogs->saveFile(request);
    // An empty path is treated like a cancelled dialog.
    if (path && path->isEmpty())
        return std::nullopt;
    return path;
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

std::optional<SourceFile> openSourceFile(const CommandContext &context, qint64 limit,
                                         const QString &cannotRead)
{
    const std::optional<QString> path =
        askFile(FileDialog::Open, u"Select the source file"_s, context.filename);
    if (!path)
        return std::nullopt;
    // Kept also when the file is refused, so that the dialog offers it again.
    context.filename = *path;

    QString why;
    const std::optional<QByteArray> bytes = readRegularFile(*path, limit, &why);
    if (!bytes) {
        // %1 gets the path with native separators, %2 the reason readRegularFile gave.
        platform::message(cannotRead.arg(shownPath(*path), why));
        return std::nullopt;
    }
    return SourceFile{*path, *bytes};
}

void registerCommands(forms::CommandRegistry &commands, sheet::GameSheet &sheet,
                      gameclock::GameClock &clock, QString &filename,
                      const forms::WindowRegistry &windows, const GameDataClearing &clearing)
{
    auto stat = commands.window(sheet::Form::Stat);
    const auto add = [&](const QString &name, void (*command)(const CommandContext &)) {
        // Only the command pointer is copied into each handler; everything else is held by
        // reference for as long as the handler lives.
        stat.add(name, [&sheet, &clock, &filename, &windows, &clearing, command] {
            // The main window is looked up at each run rather than at registration.
            command({sheet, clock, filename, windows.find(sheet::Form::Stat), clearing});
        });
    };
    add(u"mnuFileOpen"_s, importGameCommand);
    add(u"mnufilesave"_s, saveGameCommand);
    add(u"mnuRosterEdit"_s, editRosterCommand);
    add(u"mnuloadroster"_s, loadRosterCommand);
    add(u"mnusaveroster"_s, saveRosterCommand);
    add(u"mnuclearroster"_s, clearRosterCommand);
}

} // namespace files
