#pragma once
// The game data file: the whole recorded game as 62 records of fixed length
// (737 fields), written by File > "Save" and read back by File > "Import Game
// File". Which cell each field holds, and where an import puts it, is one
// table, gameFileLayout(), that both commands read.
//
// The file has no signature: it is a game data file because its fields stand
// in this order. So an import reads and checks the whole file before it
// touches the game: the 737 fields must be there, and every field that holds
// a number, a time or a period mark must hold one, and every count one within
// the largest number a cell holds. Only then does it clear
// the game and write the file's game in its place. A file that fails shows a
// plain message and the game on screen stays as it was.

#include "files/FileCommands.h"
#include "files/RecordFile.h"
#include "sheet/GameSheet.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace files {

// What a field of the game data file holds, how Save writes it and what
// Import does with it.
enum class GameFieldKind : unsigned char {
    Label,         // a fixed text, quoted; read and not used
    Text,          // a cell's text, quoted; imported as it stands into `into`
    PlayerName,    // a slot's name, quoted; imported last, into its three copies
    StatName,      // a user-defined stat's name, quoted; imported cut or padded
                   // with full stops to five characters
    Minutes,       // a slot's minutes played, "hh:mm:ss", quoted; imported into
                   // both minutes columns and the minutes window's seconds
    Count,         // the number a cell's text begins with, bare; imported as
                   // its text into `into`
    GamePeriods,   // the periods of the game, quoted; checked, not imported
    OppPeriods,    // the opponent's periods, quoted; imported into `oqtrs`
    OvertimeCount, // `otquestion`, quoted, or empty while it is unset;
                   // imported back into it
    Mark,          // a quarter mark: bare 1 when ticked, else empty
    OvertimeMark,  // the overtime mark: bare 1 when ticked, else 0
};

struct GameField {
    GameFieldKind kind = GameFieldKind::Label;
    // The cell Save writes (the mark, the name, the minutes label).
    sheet::CellId cell = sheet::NoCell;
    // A label's fixed text.
    QString label;
    // The cells Import writes a Text or Count field into: its own cell and
    // the copies that other windows show.
    std::vector<sheet::CellId> into;
    // The player slot of a name, its minutes or its marks; 0 for the others.
    int slot = 0;
    // A Text field that holds a count: Save writes its number held within
    // sheet::LargestNumber, and Import takes no number beyond it.
    bool count = false;
};
using GameRecordLayout = std::vector<GameField>;

inline constexpr int GameRecordCount = 62;
inline constexpr int GameFieldCount = 737;
// A game data file is a few dozen kilobytes; a file larger than this is none.
inline constexpr qint64 MaxGameFileSize = 4 * 1024 * 1024;

// The 62 records in file order, each with its fields.
const std::vector<GameRecordLayout> &gameFileLayout();

// ------------------------------------------------------------------ saving
// `hqtrs` and `oqtrs` as Save sets them: 4 plus the number of overtime
// periods, shown in `txtgameqtrs` and `txtoppgameqtrs`.
void setPeriodCounts(sheet::GameSheet &sheet);
// The game data file of the game as the sheet holds it.
QByteArray gameFile(const sheet::GameSheet &sheet);

// ----------------------------------------------------------------- reading
// A file read and checked: its 62 records, or why it is no game data file.
struct GameFileReading {
    std::vector<Record> records;
    // Empty when the file is a game data file; otherwise why not, as the
    // end of a sentence ("it holds 15 of the 737 fields of a game data file").
    QString problem;

    bool isGameFile() const { return problem.isEmpty(); }
};
GameFileReading readGameFile(const QByteArray &bytes);

// Import once the file is read and checked: the first period selected (its
// option may stay disabled), the clearing, every field into its cells in
// file order, `otquestion` and `oqtrs` from the file, then the player names
// into the buttons and their copies. The cells are written together
// (GameSheet::writeTogether): each cell whose text ends up different is
// announced once, at the end.
void importGame(sheet::GameSheet &sheet, const std::vector<Record> &records,
                const GameDataClearing &clearing);

// Reads, checks and imports the bytes of a file. Empty when imported;
// otherwise why not, and nothing has changed.
QString importGameFile(sheet::GameSheet &sheet, const QByteArray &bytes,
                       const GameDataClearing &clearing);

// ---------------------------------------------------------------- commands
// File > "Save": the reminder of the shot chart; the overtime question while
// `otquestion` is 1 (a whole number from 0 to 99, asked again until it is
// one; a cancel ends the save with nothing changed); the minutes refreshed;
// the file dialog; the path in the main window's caption; then the file,
// written whole or not at all, and a message that says which.
void saveGameCommand(const CommandContext &context);
// File > "Import Game File": asks for a file (offering `filename`, which
// keeps the chosen path until the import succeeds and then empties), then
// imports it. A file that cannot be read or is no game data file changes
// nothing and a plain message says why; a successful import says nothing.
void importGameCommand(const CommandContext &context);

// The overtime question of Save, asked while `otquestion` is 1: the answer
// goes into `otquestion`. False, with nothing changed, when cancelled.
bool askOvertimePeriods(sheet::GameSheet &sheet);

} // namespace files
