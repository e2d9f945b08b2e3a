#pragma once
// The opponent's fourteen stat buttons and their repeatable take-back. The
// opponent has no player lines: an entry books the opponent's totals on the
// opponent window, copies them into the main window's opponent row and, for
// points and personal fouls, books the current period on More Stats. The
// entries are a table of the booking engine (entry/Bookings.h); the
// take-back reverses the same bookings, entry by entry, newest first, each
// in the period it was booked in.

#include "entry/StatEntry.h"
#include "entry/TeamState.h"

namespace opponent {

// The fourteen stat buttons of the opponent window.
enum class OppButton : unsigned char {
    Fgm,    // "FGM", code "G"
    Tpm,    // "3 PTM", "E"
    Ftm,    // "FTM", "D"
    FgMiss, // "FGA", "V"
    TpMiss, // "3 PTA", "Y"
    FtMiss, // "FTA", "T"
    Ast,    // "ASSIST", "U"
    Stl,    // "STEAL", "N"
    To,     // "Turn Over", "M"
    DReb,   // "DEF-REB", "K"
    OReb,   // "OFF-REB", "O"
    Blk,    // "BLOCKED SHOT", "H"
    PFoul,  // "P-FOUL", "P"
    TFoul,  // "T-FOUL", "tf"
};
inline constexpr int OppButtonCount = 14;

const entry::EntryDef &entryDef(OppButton button);

// One click on a stat button, booked in the current period: the entry
// becomes the last one (its code is the take-back code) and joins the log,
// the shot marker of the selected shooter goes in hand, the cells are
// booked, and the outcome says whether the clocks stop and where the
// automatic behaviours take the user. The selected shooter stays.
entry::EntryOutcome enter(sheet::GameSheet &sheet, entry::TeamState &opponent, OppButton button);

// The marker an opponent shot puts in hand: shooter k (1..10) has the
// numbered marker of chart slot k + 5, no shooter the plain marker. With
// `needsNumberBox` (a made field goal) the numbered marker is taken only
// while shooter k's "Opponent number?" box is ticked, else the plain one.
sheet::Marker shooterMarker(const sheet::GameSheet &sheet, sheet::MarkerColour colour, int shooter,
                            bool needsNumberBox);

// `Check1_Click` of the numbers window: shooter k's button is enabled
// exactly while box k is ticked, whether the tick came from a click or from
// code.
void watchOpponentNumbers(sheet::GameSheet &sheet, entry::TeamState &opponent, QObject *context);

// "TAKEBACK LAST": writes the last entry's code into `txttbletter`, then
// reverses the newest logged entry with that code in its own period, as
// long as the cells still hold it, and drops it from the log. Returns
// whether cells were changed; when no such entry is left nothing changes.
bool takeBack(sheet::GameSheet &sheet, entry::TeamState &opponent);

} // namespace opponent
