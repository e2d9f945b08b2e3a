#pragma once
// The roster: the fifteen player names. The captions of the main window's
// player buttons `cmdp1`..`cmdp15` are the names; More Stats' labels
// `lblp1`..`lblp15` and the minutes window's boxes `txtp1`..`txtp15` show
// copies (the boxes are the buttons' own cells). The roster file is one
// record of fifteen quoted names.
//
// The Roster menu's commands work on the sheet and the platform's dialogs and
// messages; registerCommands() (FileCommands.h) puts them under their menu
// items' names.

#include "files/FileCommands.h"
#include "sheet/GameSheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace files {

// A roster file is a handful of names; a file larger than this is none.
inline constexpr qint64 MaxRosterFileSize = 1024 * 1024;

// The fifteen names as the player buttons hold them.
QStringList rosterNames(const sheet::GameSheet &sheet);
// Writes the names (missing ones empty) to the player buttons, then to More
// Stats' labels. The minutes window's boxes show the buttons' cells, so they
// follow the buttons without a write of their own.
void setRosterNames(sheet::GameSheet &sheet, const QStringList &names);

// The roster file for the names: one record of fifteen quoted texts.
QByteArray rosterFile(const QStringList &names);
// The fifteen names a roster file holds: its first fifteen fields, the
// missing ones empty, whatever follows ignored. nullopt when the bytes hold
// no roster: no field at all, a NUL byte (no text file) or more than
// MaxRosterFileSize bytes. (Load Roster refuses a game data file before.)
std::optional<QStringList> readRosterFile(const QByteArray &bytes);
// Load Roster once the file is read: the first period selected, then the
// names. False, with nothing changed, when the bytes hold no roster.
bool loadRoster(sheet::GameSheet &sheet, const QByteArray &bytes);

// "&Save Roster": asks for a file and writes the names into it at once and
// whole (an earlier file stays as it was when the write fails, and a plain
// message says why). A cancel writes nothing.
void saveRosterCommand(const CommandContext &context);
// "&Load Roster": `nonstartup` to 1, asks for a file (offering `filename`,
// which keeps the chosen path), then loads it. A file that cannot be read or
// holds no roster (a game data file among them) changes nothing and a plain
// message says why.
void loadRosterCommand(const CommandContext &context);
// "&Clear Roster": every name empty, at once; the statistics stay.
void clearRosterCommand(const CommandContext &context);
// "&Edit Roster": `nonstartup` to 1, then a new roster editor, modal over
// the owner, until it closes.
void editRosterCommand(const CommandContext &context);

} // namespace files
