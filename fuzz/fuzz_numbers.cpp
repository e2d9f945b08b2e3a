// A cell's text, whatever was typed or read from a file, reads as a number
// and writes back as a cell shows it, without a crash.

#include "sheet/Numbers.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = sheet::readNumber(text);
    if (std::isfinite(value)) {
        const QString shown = sheet::numberText(value);
        (void)sheet::readNumber(shown);
        (void)sheet::percentageTexts(value, 3);
        (void)sheet::clockText(qint64(std::fmod(value, 1e9)));
    }
    return 0;
}
