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

} // namespace shotchart
