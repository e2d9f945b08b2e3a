#pragma once
// The number rules of the game sheet. Every cell holds text; these functions
// are the one place where a cell's text becomes a number and back.

#include <QString>
#include <QStringView>

namespace sheet {

// The number a cell's text begins with: leading blanks are skipped, a sign
// and a fraction are read ("-1.5"), anything after the number is ignored
// ("50.00%" reads 50). Empty, blank or non-numeric text reads 0.
double readNumber(QStringView text);

// A number as a cell shows it: the shortest decimal text with at most 15
// significant digits, whole numbers without a decimal point ("6", "0.5",
// "0.666666666666667", "-1").
QString numberText(double value);

// The "Percent" format: ratio x 100 with two decimals and a percent sign,
// halves rounded away from zero (0.03125 gives "3.13%").
QString percentText(double ratio);

// The two texts a percentage cell receives, in order: first the plain ratio,
// then the percent text. With attempts not above zero: "0", then "0.00%".
struct PercentageTexts {
    QString plain;
    QString formatted;
};
PercentageTexts percentageTexts(double made, double attempts);

// Whole seconds as "hh:mm:ss". The hours go on past a day: a player on court
// for 25 hours and a second shows "25:00:01", never a wrap to the time of day.
QString clockText(qint64 seconds);

} // namespace sheet
