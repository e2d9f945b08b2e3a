#pragma once
// The main window's controls as they stand when the window is created.

#include "forms/ControlRow.h"

#include <vector>

namespace app {

// The column of the player table: its header label and its cells.
struct PlayerColumn {
    const char *cell; // the control array of the cells (index = slot - 1)
    int headerIndex;  // `Label11` index
    const char *header;
    int headerLeft, headerWidth;
    int cellLeft, cellWidth;
};
const std::vector<PlayerColumn> &playerColumns();

inline constexpr int HeaderTop = 4080;
inline constexpr int FirstRowTop = 4320;
inline constexpr int RowPitch = 360;
inline constexpr int TeamTotalsTop = 9840;
inline constexpr int OppTotalsTop = 10080;
inline constexpr int StatClientWidth = 15240;
inline constexpr int StatClientHeight = 10395;

// The seventeen stat buttons in the order the program enables and disables them.
const std::vector<QString> &statButtonNames();

std::vector<forms::ControlRow> statLayout();

} // namespace app
