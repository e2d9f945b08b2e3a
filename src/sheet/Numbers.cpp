#include "sheet/Numbers.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace sheet {

double readNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = text.mid(start, i - start).toString().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return u"0"_s;
    if (value == 0.0)
        return u"0"_s; // also folds -0
    QString text = QString::number(value, 'g', 15);
    if (text.contains(u'e')) {
        // Large or tiny values: keep the exponent form but in capitals, as
        // the classic number text shows it ("1E+20").
        text = text.toUpper();
    }
    return text;
}

namespace {

// Rounds the decimal text of a non-negative value to two decimals, halves
// away from zero. Working on the 15-digit decimal text rather than on the
// binary value keeps 28.5 from turning into 28.499999... first.
QString roundTwoDecimals(double nonNegative)
{
    const QString fifteen = QString::number(
        nonNegative, 'f', 15 - 1 - int(std::floor(std::log10(std::max(nonNegative, 1.0)))));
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
    if (!std::isfinite(ratio))
        return u"0.00%"_s;
    const double percent = ratio * 100.0;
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
