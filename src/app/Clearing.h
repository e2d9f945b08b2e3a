#pragma once
// Clearing the recorded game ("Clear Roster &Data", also run by the main
// window's load, by Reset Stats and before an import) and Reset Stats. Both
// work on the game sheet alone.

#include "entry/TeamState.h"
#include "files/GameDataClearing.h"
#include "sheet/GameSheet.h"

#include <QString>
#include <vector>

namespace gameclock {
class GameClock;
}

namespace app {

// The clearing's phases in the order it runs them. Between the opponent
// window and the copies of its totals the opponent's periods are set to 4.
enum class ClearingPhase : unsigned char {
    QuarterMarks,        // the minutes window's quarter marks, slot by slot
    RunningScores,       // the running scores, the opponent's first
    OpponentPeriodBoxes, // the opponent window's hidden period boxes
    GameInformation,     // Game Information
    OwnStatistics,       // the own team's statistics on the main window and More Stats
    OpponentWindow,      // the opponent window's totals, name, location and date
    OpponentCopies,      // the main window's copies of the opponent totals
};

// One row of the clearing's value table: a family of cells and the text the
// clearing writes into each of them, in the phase that writes it (the
// families are listed in that order).
struct ClearedFamily {
    ClearingPhase phase;
    const char *name;
    std::vector<sheet::CellId> cells;
    QString value;
};

// Every family of cells the clearing writes, in the order it writes them.
const std::vector<ClearedFamily> &clearedFamilies();

// `mnuclear_Click`: returns the game to one not yet begun. Selects the first
// quarter (whether or not its option is enabled), forgets the selected
// player, writes the value table, and sets the opponent's periods to 4. It
// forgets the pending take-back and disables "Takeback", whose entry is gone,
// and empties the opponent's log of entries to take back (its last code and
// its selected shooter stay).
// It leaves the player names, the user-defined stat names, the players on court,
// the clock and the minutes counted, the enabled period
// options, the colour of the player buttons, the enabled stat buttons, the
// overtime count and the automatic behaviours as they were.
void clearGameData(sheet::GameSheet &sheet, entry::TeamState &own, entry::TeamState &opponent);

// The clearing of one sheet and its two teams as an import runs it: the
// session makes one, runs it as "mnuclear" and hands it to the file commands.
class GameClearing final : public files::GameDataClearing {
public:
    GameClearing(sheet::GameSheet &sheet, entry::TeamState &own, entry::TeamState &opponent)
        : m_sheet(sheet), m_own(own), m_opponent(opponent)
    { }
    void clearGameData() const override;

private:
    sheet::GameSheet &m_sheet;
    entry::TeamState &m_own;
    entry::TeamState &m_opponent;
};

// `mnusetalltozero_Click`, Reset Stats: the clearing, then the reset of the
// minutes played, then every period option enabled again.
void resetStats(sheet::GameSheet &sheet, entry::TeamState &own, entry::TeamState &opponent,
                gameclock::GameClock &clock);

// The own-team cells the main window's load writes "0" into right after its
// clearing, in the order it writes them.
const std::vector<sheet::CellId> &ownTeamZeroCells();
void writeOwnTeamZeros(sheet::GameSheet &sheet);

// What the main window's load writes into the game, in its order: the
// automatic behaviours as the per-user setting says (each box that changes
// runs its handler) and the toggle's caption, the stat buttons and
// "Takeback" disabled, players 1 to 5 on court, the user-defined stat
// buttons named, the first quarter, the opponent's shooter buttons
// disabled, the clearing, the own team's zeros, and the game clock reset to
// the counter. Possession "You" and the caption are the window's own.
void writeInitialSheet(sheet::GameSheet &sheet, entry::TeamState &own, entry::TeamState &opponent,
                       gameclock::GameClock &clock);

} // namespace app
