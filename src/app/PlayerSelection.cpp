#include "app/PlayerSelection.h"

namespace app {

void selectPlayer(sheet::GameSheet &sheet, int slot)
{
    if (slot < 1 || slot > sheet::PlayerCount)
        return;
    sheet.setRedSlot(slot);
    sheet.setStatButtonsEnabled(true);
    sheet.setPlayerNum(slot);
}

} // namespace app
