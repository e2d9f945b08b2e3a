#pragma once
// The main window `stat`: the game sheet the scorekeeper works on all game.

#include "forms/FormWindow.h"

#include <QTimer>

class QPushButton;
class QRadioButton;

namespace gameclock {
class GameClock;
}

namespace app {

class StatWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "stat";
    // The caption as the window is drawn; the load puts the version in.
    static QString designCaption();
    static QString versionText();

    StatWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows,
               gameclock::GameClock *clock);

    // `Form_Load`: the caption with the version, the automatic behaviours
    // from the setting, the stat buttons and "Takeback" disabled, players 1
    // to 5 on court, the user-defined stat buttons named, the first quarter
    // and possession "You" selected, the opponent's shooter buttons disabled,
    // the clearing, the own team's zeros, and the clock reset to the counter.
    void load() override;

    gameclock::GameClock *clock() const { return m_clock; }

    QPushButton *statButton(const QString &name) const;
    QRadioButton *periodOption(sheet::Period period) const;

    // The game clock's one-second timer and the idle refresh timer.
    QTimer *tmrtimeouttimesk() const;
    QTimer *tmrRefresh() const { return m_tmrRefresh; }

public Q_SLOTS:
    // File
    void mnuFileOpen_Click();
    void mnuprintyourstats_Click();
    void mnuprinthiddenstats_Click();
    void mnuprintgameinfo_Click();
    void mnuprintshotchart_Click();
    void mnusaveshotchart_Click();
    void mnufilesave_Click();
    void mnuFileExit_Click();
    // Roster
    void mnuRosterEdit_Click();
    void mnuloadroster_Click();
    void mnusaveroster_Click();
    void mnuclearroster_Click();
    void mnuclear_Click();
    // View
    void mnushowgame_Click();
    void mnushotchart2_Click();
    void mnushowhidden_Click();
    void mnuViewMinsPlayed_Click();
    void mnusetalltozero_Click();
    // Tools
    void mnushowplayminder_Click();
    // Purchase Excel Workbook
    void mnuexcelworkbook_Click();
    void mnuexcelgraphone_Click();
    void mnupurchaseworkbook4_Click();
    // Help and About
    void mnuHelpContents_Click();
    void mnumaininstructions_Click();
    void mnutimerinstructions_Click();
    void mnushotchartinstructions_Click();
    void mnuAbout_Click();

    // The seventeen stat buttons and "Takeback".
    void cmdblk_Click();
    void cmdTechFLS_Click();
    void cmdast_Click();
    void cmdto_Click();
    void cmdpf_Click();
    void cmdfgm_Click();
    void cmdftm_Click();
    void cmd3pm_Click();
    void cmdfgmiss_Click();
    void cmdftmiss_Click();
    void cmd3pmiss_Click();
    void cmdreb_Click();
    void cmdtf_Click();
    void cmdstl_Click();
    void cmdUdef1_Click();
    void cmdUdef2_Click();
    void cmdUdef3_Click();
    void cmdtakeback_Click();
    // "View Shot Chart"
    void cmdshotchart_Click();

    // The player buttons.
    void cmdp_Click(int slot);
    void cmdp1_Click() { cmdp_Click(1); }
    void cmdp2_Click() { cmdp_Click(2); }
    void cmdp3_Click() { cmdp_Click(3); }
    void cmdp4_Click() { cmdp_Click(4); }
    void cmdp5_Click() { cmdp_Click(5); }
    void cmdp6_Click() { cmdp_Click(6); }
    void cmdp7_Click() { cmdp_Click(7); }
    void cmdp8_Click() { cmdp_Click(8); }
    void cmdp9_Click() { cmdp_Click(9); }
    void cmdp10_Click() { cmdp_Click(10); }
    void cmdp11_Click() { cmdp_Click(11); }
    void cmdp12_Click() { cmdp_Click(12); }
    void cmdp13_Click() { cmdp_Click(13); }
    void cmdp14_Click() { cmdp_Click(14); }
    void cmdp15_Click() { cmdp_Click(15); }

    // Runs whenever one of the fifteen `txtfgm` cells changes; it does nothing.
    void txtfgm_Change(int index);

public:
    // ---- procedures that no control, menu or other procedure runs
    // Every period option enabled, the first quarter selected, no player
    // selected, the clearing, and the caption put back to the program's.
    void resetgame();
    // The same as the Tools menu's "PlayMinder Settings".
    void showplayminder();
    // `playernum` := n (the old keyboard shortcuts for slots 1 to 12).
    void setplayernum(int n);
    // Copies the points into More Stats' print copies, then shows More Stats.
    void showmorestats();
    // Shows Game Information in its normal state.
    void showgameinfo();
    // Books the fourteen entries with a take-back code for every slot.
    void testallstats();
    void clearfnamepart2() { m_fnamepart2.clear(); }
    // The old save name came from a control that no longer exists: it
    // becomes empty.
    void setsavefilename() { m_savefilename.clear(); }
    // These showed windows that no longer exist; they do nothing.
    void showempty1() { }
    void showempty2() { }
    void showempty3() { }
    // `timeouttime` (days) := itself + 0.00001.
    void addtimeouttime() { m_timeouttime += 0.00001; }
    QString fnamepart2() const { return m_fnamepart2; }
    QString savefilename() const { return m_savefilename; }
    double timeouttime() const { return m_timeouttime; }

    // The main window's background colour.
    void colorblack();
    void colorlightblue();
    void colornavy();
    void colordarkgreen();
    void colorbrown();
    void colorpurple();
    void colordarkred();
    void coloryellow();
    void colorgreen();
    void colororange();
    void colormagenta();
    void colorred();
    void colorwhite();
    void coloryellow2();
    QColor backgroundColour() const;

private:
    // One click on a stat button: the entry on the sheet, then what it asks
    // of the windows around it (the no-player message, the marker in the
    // chart's hand, the chart shown, the clocks stopped).
    void runEntry(int button);

    void setBackgroundColour(unsigned rgbValue);

    void buildMenus();
    // Shows the state values of the sheet: the stat buttons and "Takeback"
    // enabled or not, the red player button, the period options.
    void showState();

    QTimer *m_tmrRefresh = nullptr;
    gameclock::GameClock *m_clock = nullptr;
    int m_shownRedSlot = -1;
    QString m_fnamepart2;
    QString m_savefilename;
    double m_timeouttime = 0;
};

} // namespace app
