#pragma once
// The main window `stat`: the game sheet the scorekeeper works on all game.

#include "forms/FormWindow.h"

#include <QTimer>

class QPushButton;
class QRadioButton;

namespace app {

class StatWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "stat";
    // The caption as the window is drawn; the load puts the version in.
    static QString designCaption();
    static QString versionText();

    StatWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows);

    void load() override;

    QPushButton *statButton(const QString &name) const;
    QRadioButton *periodOption(sheet::Period period) const;

    // The game clock's one-second timer and the idle refresh timer.
    QTimer *tmrtimeouttimesk() const { return m_tmrtimeouttimesk; }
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

private:
    void buildMenus();
    // Shows the state values of the sheet: the stat buttons and "Takeback"
    // enabled or not, the red player button, the period options.
    void showState();

    QTimer *m_tmrtimeouttimesk = nullptr;
    QTimer *m_tmrRefresh = nullptr;
};

} // namespace app
