#pragma once
// "More Stats" (`frmHiddenStats`): the second sheet of the game. The own
// team's figures of each period, the fouls and points of both teams by
// period, the running score at the end of each period, and per player the
// blocked shots, technical fouls and the three user-defined stats. Every
// cell is written by the entries, the take-backs, the clearing and the game
// file as the game goes; the window itself computes nothing.

#include "forms/SheetWindow.h"

#include <vector>

namespace reports {

class MoreStatsWindow : public forms::SheetWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmHiddenStats";
    static constexpr int ClientWidth = 15240;
    static constexpr int ClientHeight = 10425;

    // Every control of the window as it is created, hidden ones included,
    // in the order of the window's controls (the print-out relies on it).
    static std::vector<forms::ControlRow> layout();

    MoreStatsWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows);

    // Form_Load does nothing: the main window's load writes the sheet.
    void load() override { }

public Q_SLOTS:
    // "Back to Main Screen": hides this window and focuses the main window.
    void Command1_Click();
    // "View/Enter Game Info": shows Game Information and fills its score
    // table with the overtime step; this window stays shown.
    void cmdGameInfo_Click();

private:
    void drawPlayerTablePicture();
};

} // namespace reports
