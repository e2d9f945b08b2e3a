#pragma once
// Choosing the player the next stat entry is for.

#include "sheet/GameSheet.h"

namespace app {

// `cmdp<N>_Click`: slot N's button turns red and every other white, the
// seventeen stat buttons are enabled and slot N becomes the selected player.
// Nothing else changes: not "Takeback", not the take-back state; any slot may
// be chosen, named or not, on the court or not. A slot outside 1..15 changes
// nothing.
void selectPlayer(sheet::GameSheet &sheet, int slot);

} // namespace app
