#pragma once
// The player numbers of the chart's fifteen slots as the scorekeeper types
// them, and the "Opponent number?" boxes that give slots 6 to 15 to the
// opponent's ten shooters.

#include "entry/TeamState.h"
#include "sheet/GameSheet.h"

#include <QString>

namespace shotchart {

// The message for a number above 99.
QString numberTooLargeMessage();

// What OK makes of a typed number: `text` is what the box then shows and
// what is drawn on the slot's markers, two digits ("7" and "007" give
// "07"), or empty for blank markers. A whole number from 1 to 99 is drawn;
// a number above 99 is refused with the message; anything else (0, below,
// empty, "7.5", "7a", "1e1") leaves the markers blank without a word.
struct PlayerNumber {
    QString text;
    bool tooLarge = false;
};
PlayerNumber playerNumber(const QString &typed);

// `Check1_Click`: opponent shooter k's button is enabled exactly while box
// k is ticked, whether the tick came from a click or from code.
void watchOpponentNumbers(sheet::GameSheet &sheet, entry::TeamState &opponent, QObject *context);

} // namespace shotchart
