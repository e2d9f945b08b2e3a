#pragma once
// The roster editor `frmRosterEdit`: a small modal dialog with a box for each
// of the fifteen player names. It opens with the names of the player buttons,
// holds every name to 13 characters (cutting a longer one with a beep), and
// on OK writes the names to the player buttons and their copies. Cancel, Esc
// and the close box change nothing. Edit Roster makes a new one each time.

#include "sheet/GameSheet.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace files {

// The longest name the editor lets the user type.
inline constexpr int RosterNameLimit = 13;

// The system's default beep, or the platform's beep hook where a test set one.
void beep();

class RosterEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmRosterEdit";
    static constexpr int ClientWidth = 6225;
    static constexpr int ClientHeight = 4545;

    // Made and loaded: the boxes hold the names of the player buttons.
    RosterEditor(sheet::GameSheet &sheet, QWidget *owner = nullptr);

    QLineEdit *txtPlayer(int slot) const { return m_boxes[size_t(slot - 1)]; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load();
    // The Change of a name box: a text beyond the limit is cut to its first
    // 13 characters, the caret goes to the end and the beep sounds.
    void txtPlayer_Change(int slot);

    sheet::GameSheet &m_sheet;
    std::array<QLineEdit *, sheet::PlayerCount> m_boxes{};
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace files
