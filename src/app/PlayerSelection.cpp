/*
 * Selects the player slot for the next stat entry, and binds the field-goal cells to a change
 * handler that does nothing.
 */
#include "app/PlayerSelection.h"

namespace app {

void selectPlayer(entry::TeamState &own, int slot)
{
    if (slot < 1 || slot > sheet::PlayerCount)
        return;
    own.setRedSlot(slot);
    own.setStatButtonsEnabled(true);
    own.setSelected(slot);
}

void txtfgm_Change(int index)
{
    Q_UNUSED(index);
}

void watchFieldGoalsMade(sheet::GameSheet &sheet, QObject *context)
{
    std::vector<sheet::CellId> cells;
    // One Fgm cell per slot 1 to PlayerCount; the lambda turns a changed cell back into its name's
    // index.
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        cells.push_back(sheet.playerCell(p, sheet::StatColumn::Fgm));
    sheet.watch(cells, context,
                [](sheet::CellId id) { txtfgm_Change(sheet::GameSheet::table().name(id).index); });
}

} // namespace app
