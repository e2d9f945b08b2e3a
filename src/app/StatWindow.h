#pragma once
// The main window `stat`: the game sheet the scorekeeper works on all game.
// It owns its own controls (the player buttons, the seventeen stat buttons,
// the period options); its menu items and the other buttons run the commands
// that their subsystems register under their names (forms/Commands.h).

#include "entry/StatEntry.h"
#include "forms/FormWindow.h"

#include <QTimer>
#include <array>

class QPushButton;
class QRadioButton;

namespace app {

class Session;

class StatWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "stat";
    // The caption as the window is drawn; the load puts the version in.
    static QString designCaption();
    static QString versionText();

    explicit StatWindow(Session &session);

    // `Form_Load`: the caption with the version, possession "You", and what
    // the load writes into the game (writeInitialSheet in Clearing.h).
    void load() override;

    QPushButton *statButton(const QString &name) const;
    // Player button 1..15.
    forms::CaptionButton *playerButton(int slot) const;
    QRadioButton *periodOption(sheet::Period period) const;

    // The game clock's one-second timer.
    QTimer *tmrtimeouttimesk() const;

public Q_SLOTS:
    // The click of any of the seventeen stat buttons (`cmdfgm_Click`,
    // `cmdblk_Click`, ...): the button's entry, then what it asks of the
    // windows around it. Each button is connected with its row of the entry
    // table.
    void statButton_Click(entry::StatButton button);
    // The player buttons `cmdp1` to `cmdp15`.
    void cmdp_Click(int slot);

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
    // The same as the workbook menu's "Purchase Excel 2000 Basketball
    // Workbook".
    void openworkbookstore();
    // These showed windows that no longer exist; they do nothing.
    void showempty1() { }
    void showempty2() { }
    void showempty3() { }
    // `timeouttime` (days) := itself + 0.00001.
    void addtimeouttime() { m_timeouttime += 0.00001; }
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

protected:
    // `Form_Unload`: the exit questions; the program ends on Yes, and the
    // window stays open, with everything as it was, on No and No.
    void closeEvent(QCloseEvent *event) override;

private:
    void setBackgroundColour(unsigned rgbValue);
    void buildMenus();
    // The controls that show the team's screen state, each refreshed only
    // when its own part changes.
    void showPart(entry::TeamState::Part part);
    void showStatButtons();
    void showTakeback();
    void showRedButton();
    void showPeriods();

    Session &m_session;
    std::array<QPushButton *, entry::StatButtonCount> m_statButtons{};
    std::array<forms::CaptionButton *, sheet::PlayerCount> m_playerButtons{};
    QPushButton *m_takeback = nullptr;
    std::array<QRadioButton *, sheet::PeriodCount> m_options{};
    int m_shownRedSlot = 0;
    // Variables of the design that its procedures above clear and nothing
    // reads.
    QString m_fnamepart2;
    QString m_savefilename;
    double m_timeouttime = 0;
};

} // namespace app
