/*
 * Builds the Select Numbers tool window, with fifteen number boxes, ten "Opponent number?" check
 * boxes, Clear All and OK. OK reads each box through playerNumber, writes the two-digit text back,
 * reports numbers above 99, and draws each slot's number through the ShotChart. It then copies the
 * box text of opponent slots to the checked shooters, shooter k taking slot k + 5, and hides the
 * window.
 */
#include "shotchart/NumbersWindow.h"

#include "platform/Platform.h"
#include "shotchart/PlayerNumbers.h"
#include "shotchart/ShotChart.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace shotchart {

using namespace forms;

namespace {

// The first slot whose number can be the opponent's.
constexpr int FirstOpponentSlot = 6;

std::vector<ControlRow> numbersLayout()
{
    std::vector<ControlRow> t;
    t.push_back(label(u"Label31"_s, -1, 480, 720, 1335, 375, u"Player 2-digit #'s"_s));
    t.push_back(button(u"Command2"_s, -1, 1800, 1200, 1095, 495, u"Clear All"_s));
    for (int k = 1; k <= SlotCount; ++k) {
        // Slot k's row top: slot 1 at 1200, slot 15 at 1200 + 360 × 14 = 6240.
        const int top = 1200 + 360 * (k - 1);
        t.push_back(
            label(u"Label"_s + QString::number(k), -1, 360, top, 255, 255, QString::number(k)));
        t.push_back(textBox(u"num"_s, k, 720, top, 615, 285) | Open{});
    }
    for (int k = 1; k <= sheet::ShooterCount; ++k) {
        // Lines up with the row of slot k + 5; shooter 1's label at 3000 sits beside slot 6.
        const int top = 1200 + 360 * (k + FirstOpponentSlot - 2);
        t.push_back(label(u"Label"_s + QString::number(32 + k), -1, 1440, top, 1455, 255,
                          u"Opponent number?"_s));
        t.push_back(checkBox(u"Check1"_s, k, 3000, 2880 + 360 * (k - 1), 255, 495));
    }
    t.push_back(button(u"Command1"_s, -1, 1680, 6840, 1095, 495, u"OK"_s));
    return t;
}

} // namespace

NumbersWindow::NumbersWindow(ShotChart &chart, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::Numbers, &chart.sheet(), windows),
      m_chart(chart)
{
    applyChrome({u"Select Numbers"_s, {u"Tahoma"_s, 8.25}, std::nullopt, false, true});
    // A small tool window: no minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    build(numbersLayout());
    setClientSize(3480, 7380);
    onClick(u"Command1"_s, &NumbersWindow::Command1_Click);
    onClick(u"Command2"_s, &NumbersWindow::Command2_Click);
}

void NumbersWindow::load()
{
    // "7" becomes "07"; two-digit slots such as "15" are unchanged.
    for (int k = 1; k <= SlotCount; ++k)
        numberBox(k)->setText(QString::number(k).rightJustified(2, u'0'));
}

QLineEdit *NumbersWindow::numberBox(int slot) const
{
    return control<QLineEdit>(u"num"_s, slot);
}

void NumbersWindow::Command1_Click()
{
    for (int k = 1; k <= SlotCount; ++k) {
        QLineEdit *box = numberBox(k);
        const PlayerNumber number = playerNumber(box->text());
        box->setText(number.text);
        // One message per box that is too large; that box has already been emptied and its markers
        // are drawn blank.
        if (number.tooLarge)
            platform::message(numberTooLargeMessage());
        m_chart.drawNumber(k, number.text);
    }
    sheet::GameSheet &s = *sheet();
    for (int k = 1; k <= sheet::ShooterCount; ++k) {
        // Shooter k takes the already normalised text of slot k + 5 when its check box is ticked;
        // unticked shooters keep their text.
        if (s.isChecked(s.numbers().opponentNumber[size_t(k - 1)]))
            s.setText(s.opponent().shooter[size_t(k - 1)],
                      numberBox(k + FirstOpponentSlot - 1)->text());
    }
    hide();
}

void NumbersWindow::Command2_Click()
{
    // The markers keep their numbers until the next OK draws the emptied boxes blank.
    for (int k = 1; k <= SlotCount; ++k)
        numberBox(k)->clear();
}

} // namespace shotchart
