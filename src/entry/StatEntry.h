#pragma once
// The own team's stat entries: the seventeen stat buttons of the main window.
// Every entry runs one frame around its bookings: it whitens the player
// buttons, refuses the entry without a selected player (booking nothing and
// leaving the pending take-back as it was), leaves the pending take-back
// (the entry, its slot and period), books its cells in the current period,
// the team totals and the player's line, rebuilds the percentages and the
// running score, clears the selection, disables the stat buttons and
// enables "Takeback". The bookings are the table of Bookings.h.

#include "entry/Bookings.h"
#include "entry/TeamState.h"

#include <QObject>
#include <optional>
#include <vector>

namespace entry {

// The seventeen stat buttons in the order they are enabled and disabled.
enum class StatButton : unsigned char {
    Blk,
    TechFoul,
    Ast,
    To,
    PFoul,
    Fgm,
    Ftm,
    Tpm,
    FgMiss,
    FtMiss,
    TpMiss,
    DReb,
    OReb,
    Stl,
    Udef1,
    Udef2,
    Udef3,
};
inline constexpr int StatButtonCount = 17;

const EntryDef &entryDef(StatButton button);

// Where the user is taken after an opponent entry.
enum class Return : unsigned char {
    Stay,          // nowhere
    FocusMain,     // the main window gets the focus; the opponent window stays
    LeaveOpponent, // the opponent window hidden and minimised, the main window focused
};

// What an entry asks of the windows around the sheet (outcome/Outcome.h does it).
struct EntryOutcome {
    bool noPlayerMessage = false;        // "Please select player first."
    std::optional<sheet::Marker> marker; // put in the chart's hand
    bool showChart = false;              // the automatic display
    bool stopClock = false;              // the game clock and the minutes stopped
    Return goTo = Return::Stay;          // the automatic return
};

// Books one click on a stat button, as the current period and the team's
// selected player stand.
EntryOutcome enter(sheet::GameSheet &sheet, TeamState &team, StatButton button);

// The marker an entry puts in hand for a slot: the slot's own numbered
// marker, or the plain one when the player-numbers window gives the slot's
// number to an opponent shooter (box k marks chart slot k + 5).
sheet::Marker markerFor(const sheet::GameSheet &sheet, sheet::MarkerColour colour, int slot);

// The names of the user-defined stats: a change of the name box sets the
// button's caption (first 7 characters) and the More Stats heading (first 5).
void Text1_Change(sheet::GameSheet &sheet);
void Text2_Change(sheet::GameSheet &sheet);
void Text3_Change(sheet::GameSheet &sheet);
// Runs the box's change handler whenever a name box changes, while context
// lives.
void watchUserStatNames(sheet::GameSheet &sheet, QObject *context);

} // namespace entry
