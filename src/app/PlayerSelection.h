#pragma once
// Choosing the player the next stat entry is for, and the main window's
// change handler of the field-goal cells.

#include "entry/TeamState.h"

#include <QObject>

namespace app {

// `cmdp<N>_Click`: slot N's button turns red and every other white, the
// seventeen stat buttons are enabled and slot N becomes the selected player.
// Nothing else changes: not "Takeback", not the pending take-back; any slot
// may be chosen, named or not, on the court or not. A slot outside 1..15
// changes nothing.
void selectPlayer(entry::TeamState &own, int slot);

// `txtfgm_Change`: runs whenever one of the fifteen `txtfgm` cells changes
// (index 0 to 14); it does nothing.
void txtfgm_Change(int index);
// Binds it for as long as `context` lives.
void watchFieldGoalsMade(sheet::GameSheet &sheet, QObject *context);

} // namespace app
