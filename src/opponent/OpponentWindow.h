#pragma once
// The opponent window `frmOpponentsStats`: the opponent's team totals (the
// nineteen cells, seventeen of them copied onto the main window by the
// entries), its team name, location and date, the fourteen stat buttons,
// "TAKEBACK LAST", the ten shooter buttons that choose the shot chart's
// marker, and the buttons that lead to the other windows.

#include "entry/TeamState.h"
#include "forms/SheetWindow.h"
#include "opponent/OpponentEntry.h"
#include "outcome/Outcome.h"

#include <array>
#include <vector>

class QPushButton;

namespace forms {
class CommandRegistry;
}

namespace opponent {

class OpponentWindow : public forms::SheetWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmOpponentsStats";
    static constexpr int ClientWidth = 14595;
    static constexpr int ClientHeight = 7845;

    // Every control of the window as it is created, hidden ones included.
    static std::vector<forms::ControlRow> layout();

    // `team` is the opponent's screen state: the shooter buttons enabled,
    // the selected shooter, the last entry and the log of entries.
    OpponentWindow(sheet::GameSheet *sheet, entry::TeamState &team, outcome::Surroundings around);

    // Shooter button k (1..10).
    QPushButton *shooterButton(int k) const;

public Q_SLOTS:
    // The fourteen stat buttons.
    void cmdOppFGM_Click();
    void cmdOpp3PTM_Click();
    void cmdOppFTM_Click();
    void cmdoppfga_Click();
    void cmdOpp3pa_Click();
    void cmdoppfta_Click();
    void cmdOppAst_Click();
    void cmdOppStl_Click();
    void cmdOppTo_Click();
    void cmdoppDreb_Click();
    void cmdOppOReb_Click();
    void cmdOppBs_Click();
    void cmdopppf_Click();
    void cmdopptf_Click();
    // "TAKEBACK LAST": one more entry of the last kind taken back.
    void cmdopptakeback_Click();
    // Shooter buttons `cmdp1` to `cmdp10`: shooter k is selected, nothing else.
    void cmdp_Click(int k);
    // "Main Screen": hides this window and focuses the main window.
    void Command15_Click();
    // "View More Stats" and "View Shot Chart": hide this window and show the
    // other one restored, with the focus.
    void Command1_Click();
    void Command3_Click();
    // "View / Enter Game Info": shows Game Information beside this window and
    // fills its score table.
    void cmdGameInfo_Click();
    // The hidden, disabled test buttons: fifteen rounds of the fourteen
    // entries, without and with a take-back after each.
    void cmdopptest_Click();
    void cmdtest2takeback_Click();

public:
    // A procedure that no control runs: the note on where this data is saved.
    void showSaveNote();

private:
    void runEntry(OppButton button);
    void showShooterButtons();

    entry::TeamState &m_team;
    outcome::Surroundings m_around;
    std::array<QPushButton *, sheet::ShooterCount> m_shooters{};
};

// "Opponent's Stat Screen" and the main window's "Enter Opponent's Stat":
// shows the opponent window restored from minimised, with the focus. Does
// nothing while no opponent window exists.
void showOpponentWindow(forms::WindowRegistry &windows);

// "Enter Opponent's Stat" on the main window: the opponent window shown,
// restored from minimised, with the focus.
void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows);

} // namespace opponent
