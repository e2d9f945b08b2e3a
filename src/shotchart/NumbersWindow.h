#pragma once
// The window `frmNumbers`, "Select Numbers": the two-digit player numbers of
// the chart's fifteen slots, drawn on their markers by OK, and the
// "Opponent number?" boxes that give slots 6 to 15 to the opponent's
// shooters 1 to 10.

#include "forms/FormWindow.h"

class QLineEdit;

namespace shotchart {

class ShotChart;

class NumbersWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmNumbers";

    NumbersWindow(ShotChart &chart, forms::WindowRegistry *windows);

    // `Form_Load`: the boxes read "01" to "15"; the markers stay blank
    // until the first OK.
    void load() override;

    // The number box of slot 1..15.
    QLineEdit *numberBox(int slot) const;

public Q_SLOTS:
    // OK: each box's number made two digits and drawn on its slot's markers
    // (or the box emptied and the markers blank), the numbers of the
    // opponent's slots given to their shooters' buttons, then the window
    // hides.
    void Command1_Click();
    // "Clear All": empties the fifteen boxes; the next OK blanks the markers.
    void Command2_Click();

private:
    ShotChart &m_chart;
};

} // namespace shotchart
