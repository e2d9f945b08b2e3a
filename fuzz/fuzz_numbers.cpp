// A cell's text, whatever was typed or read from a file, reads as a finite
// number within what the sheet holds; the number written back has no
// exponent and reads back as the same number, a whole number exactly; and
// the sums and percentages made from it are never infinite or not a number.

#include "Require.h"
#include "sheet/Numbers.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// A written number: digits, at most one point, a leading minus, nothing else.
bool isPlainNumber(const QString &text)
{
    bool point = false, digits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else if (!(c == u'-' && i == 0))
            return false;
    }
    return digits;
}

// The number comes back from its text, and its text from the number.
double writtenAndRead(double value)
{
    const QString shown = sheet::numberText(value);
    require(isPlainNumber(shown));
    const double back = sheet::readNumber(shown);
    require(std::isfinite(back) && sheet::numberText(back) == shown);
    return back;
}

void requirePercentage(double made, double attempts)
{
    const sheet::PercentageTexts texts = sheet::percentageTexts(made, attempts);
    require(isPlainNumber(texts.plain));
    require(texts.formatted.endsWith(u'%') && isPlainNumber(texts.formatted.chopped(1)));
    (void)writtenAndRead(sheet::readNumber(texts.plain));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = sheet::readNumber(text);
    require(std::isfinite(value) && std::fabs(value) <= sheet::LargestNumber);
    const double back = writtenAndRead(value);
    if (value == std::trunc(value))
        require(back == value);
    // A count booked once more, and taken back.
    (void)writtenAndRead(back + 1);
    (void)writtenAndRead(back - 1);
    requirePercentage(value, 3);
    requirePercentage(3, value);
    requirePercentage(value, value);
    requirePercentage(value, std::fabs(value) * 1e-300);
    (void)sheet::clockText(qint64(std::fmod(value, 1e9)));
    return 0;
}
