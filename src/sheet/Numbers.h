#pragma once
// The number rules of the game sheet. Every cell holds text; these functions
// are the one place where a cell's text becomes a number and back.

#include <QString>
#include <QStringView>

namespace sheet {

// The largest number a cell holds either way: the largest whole number that
// fifteen digits write exactly. A number read or written beyond it is held
// at it, so that nothing the sheet computes is ever infinite.
inline constexpr double LargestNumber = 999'999'999'999'999.0;
// The largest count a game file may bring in either way: far below
// LargestNumber, so that every count booked from it stays exact.
inline constexpr double LargestImportedCount = 999'999'999.0;

// The number a cell's text begins with: blanks anywhere in it are skipped
// ("1 0" reads 10), a sign and a fraction are read ("-1.5"), anything after
// the number is ignored ("50.00%" reads 50, "1e5" reads 1). Empty, blank or
// non-numeric text reads 0.
double readNumber(QStringView text);

// A number as a cell shows it: the shortest decimal text with at most 15
// significant digits, whole numbers without a decimal point, never with an
// exponent ("6", "0.5", "0.666666666666667", "-1", "1000000000000000" held
// at 999999999999999), so that it reads back as the number it shows.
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
