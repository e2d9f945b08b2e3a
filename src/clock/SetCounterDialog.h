#pragma once
// The "Set Counter" dialog `frmSetCounter`: the minutes the game clock counts
// down from, on a slider or in a box of digits, and extra seconds for the
// reset its OK runs. It is made anew for each opening and ends at OK, Cancel
// or its close box; the clock keeps what a dialog made earlier still shows
// (GameClock::counterDialogMinutes). "Set Counter" runs it modal through
// forms::runModal.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace gameclock {

class GameClock;

class SetCounterDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmSetCounter";

    // `owner` is the main window.
    explicit SetCounterDialog(GameClock &clock, QWidget *owner = nullptr);

    QSlider *minuteSlider() const { return m_minuteSlider; }
    QLineEdit *txtCounter() const { return m_txtCounter; }
    QLineEdit *txtseconds() const { return m_txtseconds; }

    // The key filter of the minutes box: backspace, tab, line feed, Enter
    // and the digits pass; every other character is dropped.
    static bool passesKeyFilter(QChar c);

    // The minutes OK stores: the box's when it holds digits from 0 to 60,
    // else (empty, pasted, out of range) the slider's.
    int minutesForOk() const;

public Q_SLOTS:
    // The box follows the slider.
    void minuteSlider_Change();
    // Empty: nothing; above 60: "60"; 0: the slider to 0.
    void txtCounter_Change();
    // An empty box takes the slider's value.
    void txtCounter_LostFocus();
    // The counter minutes stored, the clock reset with the seconds box (no
    // quarter question), the dialog closed.
    void cmdOK_Click();
    // Closed, nothing stored.
    void cmdCancel_Click();

public:
    // Every close (OK, Cancel, Esc, the close box) ends the dialog.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // `Form_Load`: the slider, then the box, take the minutes the dialog was
    // made with.
    void load();

    GameClock &m_clock;
    QLabel *m_label1 = nullptr;
    QSlider *m_minuteSlider = nullptr;
    QLineEdit *m_txtCounter = nullptr;
    QLineEdit *m_txtseconds = nullptr;
    QLabel *m_label2 = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdOK = nullptr;
};

} // namespace gameclock
