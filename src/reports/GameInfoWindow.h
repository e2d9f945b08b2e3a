#pragma once
// "Game Information" (`frmGameInfo`): eight facts about the game that the
// user types in, and the score table, a snapshot of the running scores by
// period that the commands showing the window fill (see ScoreTable.h).

#include "forms/SheetWindow.h"

#include <vector>

namespace reports {

class GameInfoWindow : public forms::SheetWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmGameInfo";
    static constexpr int ClientWidth = 10095;
    static constexpr int ClientHeight = 9105;

    // Every control of the window as it is created, hidden ones included.
    static std::vector<forms::ControlRow> layout();

    GameInfoWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows);

    // Its load fills the score table from the running scores as they stand
    // (the score copy, without the overtime step) and clears nothing; later
    // the table is filled by the commands that show the window.

public Q_SLOTS:
    // " Main Screen": hides this window and focuses the main window.
    void Command2_Click();
    // "View More Stats": hides this window and shows More Stats.
    void Command4_Click();
    // "Opponent's Stat Screen": hides this window and shows the opponent
    // window restored from minimised, with the focus.
    void Command5_Click();
};

} // namespace reports
