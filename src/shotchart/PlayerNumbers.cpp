#include "shotchart/PlayerNumbers.h"

#include "sheet/Numbers.h"

using namespace Qt::StringLiterals;

namespace shotchart {

QString numberTooLargeMessage()
{
    return u"Please Enter Player Numbers between 1 to 99 only"_s;
}

PlayerNumber playerNumber(const QString &typed)
{
    // The box is read as the number it begins with, so "150 " and "100.5"
    // are refused as too large.
    const double value = sheet::readNumber(typed);
    if (value > 99)
        return {QString(), true};
    const QString trimmed = typed.trimmed();
    bool whole = !trimmed.isEmpty();
    for (QChar c : trimmed)
        whole = whole && c >= u'0' && c <= u'9';
    if (!whole || value < 1)
        return {};
    // "0" in front, then the last two characters.
    return {(u'0' + trimmed).right(2)};
}

void watchOpponentNumbers(sheet::GameSheet &sheet, entry::TeamState &opponent, QObject *context)
{
    const sheet::NumbersCells &boxes = sheet.numbers();
    for (int k = 1; k <= sheet::ShooterCount; ++k) {
        const sheet::CellId box = boxes.opponentNumber[size_t(k - 1)];
        sheet.watch({box}, context, [&sheet, &opponent, k, box](sheet::CellId) {
            opponent.setPlayerEnabled(k, sheet.isChecked(box));
        });
    }
}

} // namespace shotchart
