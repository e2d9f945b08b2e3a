#pragma once
// The player numbers of the chart's fifteen slots as the scorekeeper types
// them. What the "Opponent number?" boxes mean to the opponent's shooters is
// the opponent's rule (opponent/OpponentEntry.h).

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

} // namespace shotchart
