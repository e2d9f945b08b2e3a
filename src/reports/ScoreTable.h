#pragma once
// The Game Information window's score table is a snapshot of the running
// scores that the More Stats window keeps: it is filled only by the commands
// that show the window (and once when the window loads), never by the
// entries themselves.

#include "sheet/GameSheet.h"

namespace reports {

// Copies the ten running scores and the two totals into the score table,
// each text as it stands (an empty text stays empty), in the order own
// first to overtime, own total, opponent first to overtime, opponent total.
//
// With `overtimeStep` (the More Stats window's "View/Enter Game Info") and
// the overtime period selected, the opponent's overtime running score is
// set to the opponent's total, read as a number, both in the table and on
// More Stats, before the opponent total is copied.
void scoreCopy(sheet::GameSheet &sheet, bool overtimeStep);

} // namespace reports
