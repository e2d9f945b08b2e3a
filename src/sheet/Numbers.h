#pragma once
// The number rules of the game sheet. Every cell holds text; these functions
// are the one place where a cell's text becomes a number and back.

#include <QString>
#include <QStringView>

namespace sheet {

// The largest number a cell holds either way: the largest whole number that
// fifteen digits write exactly. A number read or written beyond it is held
// at it, so that nothing the sheet computes is ever infinite. It lies far
// below 2^53, so a count booked on at it (+3 at most) or a sum of the five
// periods is exact before it is held, and held again it stays the largest.
// It is the one range of the cells, of Save and of Import.
inline constexpr double LargestNumber = 999'999'999'999'999.0;

// A number held within LargestNumber either way.
double heldNumber(double value);

// The number a cell's text begins with: blanks anywhere in it are skipped
// ("1 0" reads 10), a sign and a fraction are read ("-1.5"), anything after
// the number is ignored ("50.00%" reads 50, "1e5" reads 1). Empty, blank or
// non-numeric text reads 0.
double readNumber(QStringView text);

// Whether the number a text begins with lies within LargestNumber either
// way as the text stands, before it is held: "999999999999999" does,
// "1000000000000000" does not. Text that reads 0 (empty, no number) does.
bool isWithinLargest(QStringView text);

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
// The minutes cells count seconds within LargestNumber as every cell does, so
// the longest time shown is "277777777777:46:39".
QString clockText(qint64 seconds);

} // namespace sheet
