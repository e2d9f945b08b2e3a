#include "sheet/Numbers.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace sheet {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number a text begins with as it stands: infinite when too large for
// a double, 0 when there is none.
double unheldNumber(QStringView text)
{
    // The sign, digits and point of the number, the blanks between them
    // left out ("1 0" reads 10).
    QString number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number.append(text[i++]);
    bool digits = false, point = false;
    for (skipBlanks(); i < n; skipBlanks()) {
        if (isDigit(text[i])) {
            digits = true;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        number.append(text[i++]);
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A number too large for a double reads as infinite and not ok; one too
    // small to tell from 0 reads as 0.
    if (std::isinf(value))
        return value;
    return ok ? value : 0.0;
}

} // namespace

// Beyond the largest number the sheet holds, a number is held at it, so that
// no sum, ratio or percentage of numbers read can grow to infinity.
double heldNumber(double value)
{
    return std::clamp(value, -LargestNumber, LargestNumber);
}

double readNumber(QStringView text)
{
    return heldNumber(unheldNumber(text));
}

bool isWithinLargest(QStringView text)
{
    // Fifteen characters hold no number beyond fifteen nines, the largest:
    // only a longer text is read to tell.
    return text.size() <= 15 || std::fabs(unheldNumber(text)) <= LargestNumber;
}

QString numberText(double value)
{
    // Below 1e-300 the digits would come close to the doubles too small to
    // read back; such a number writes as 0 (which also folds -0).
    if (std::isnan(value) || std::fabs(value) < 1e-300)
        return u"0"_s;
    value = heldNumber(value);
    // A whole number, as every count is, is its digits: the text the
    // fifteen digits below give it, without their formatting.
    if (value == std::trunc(value))
        return QString::number(qint64(value));
    // The fifteen significant digits and the power of ten of the first,
    // written out in plain decimals: an exponent would not read back.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e);
    digits.remove(1, 1); // the point after the first digit
    const int exponent = scientific.mid(e + 1).toInt();
    QString whole, fraction;
    if (exponent < 0) {
        whole = u"0"_s;
        fraction = QString(-exponent - 1, u'0') + digits;
    } else if (exponent + 1 >= digits.size()) {
        whole = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        whole = digits.left(exponent + 1);
        fraction = digits.mid(exponent + 1);
    }
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = value < 0 ? u"-"_s : QString();
    text += whole;
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return text;
}

namespace {

// Rounds the decimal text of a non-negative value to two decimals, halves
// away from zero. Working on the 15-digit decimal text rather than on the
// binary value keeps 28.5 from turning into 28.499999... first.
QString roundTwoDecimals(double nonNegative)
{
    const int wholeDigits = 1 + int(std::floor(std::log10(std::max(nonNegative, 1.0))));
    const QString fifteen = QString::number(nonNegative, 'f', std::max(0, 15 - wholeDigits));
    const qsizetype dot = fifteen.indexOf(u'.');
    QString whole = dot < 0 ? fifteen : fifteen.left(dot);
    QString frac = dot < 0 ? QString() : fifteen.mid(dot + 1);
    while (frac.size() < 3)
        frac.append(u'0');
    const bool roundUp = frac[2] >= u'5';
    QString digits = whole + frac.left(2);
    if (roundUp) {
        qsizetype k = digits.size() - 1;
        while (k >= 0) {
            if (digits[k] == u'9') {
                digits[k] = u'0';
                --k;
            } else {
                digits[k] = QChar(digits[k].unicode() + 1);
                break;
            }
        }
        if (k < 0)
            digits.prepend(u'1');
    }
    QString result = digits.left(digits.size() - 2);
    if (result.isEmpty())
        result = u"0"_s;
    return result + u'.' + digits.right(2);
}

} // namespace

QString percentText(double ratio)
{
    if (std::isnan(ratio))
        return u"0.00%"_s;
    const double percent = heldNumber(ratio * 100.0);
    const bool negative = percent < 0;
    QString text = roundTwoDecimals(std::fabs(percent));
    if (negative && text != "0.00"_L1)
        text.prepend(u'-');
    return text + u'%';
}

PercentageTexts percentageTexts(double made, double attempts)
{
    if (!(attempts > 0))
        return {u"0"_s, u"0.00%"_s};
    const double ratio = made / attempts;
    return {numberText(ratio), percentText(ratio)};
}

QString clockText(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    return u"%1:%2:%3"_s.arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace sheet
