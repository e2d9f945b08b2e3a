// The chart picture's check on any file: a picture it accepts is the one
// Qt's reader makes of the file whatever the memory it decodes over held and
// whatever the stack held before it ran, pixel for pixel, and the court shows
// the same whichever of them it is given. Each decoding runs over a canvas
// of a pattern of its own, after the stack below has been written with that
// pattern too, so a pixel the reader leaves unset, or sets from a value it
// never read, comes out differently in at least one of them.

#include "GuiApplication.h"
#include "Require.h"
#include "sheet/GameSheet.h"
#include "shotchart/ChartFiles.h"
#include "shotchart/ShotChart.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int Patterns = 4;
// Drawing a court is most of a run's time; the padding of each row differs
// from pattern to pattern all the same.
constexpr int CourtPatterns = 2;

// Byte i of pattern k: it varies from byte to byte, and at each byte the
// patterns differ from each other (they lie 64 apart), so at most one of
// them can match what a pixel happens to hold.
uchar patternByte(size_t i, int k)
{
    return uchar(i * 151 + (i >> 8) * 37 + size_t(k) * 64);
}

// Writes pattern k over the stack that the reader's calls use next.
[[gnu::noinline]] void writeStack(int k)
{
    volatile uchar stack[64 * 1024];
    for (size_t i = 0; i < sizeof stack; ++i)
        stack[i] = patternByte(i, k);
}

// The picture decoded over an image of the accepted one's size and format
// filled with pattern k; null when the reader fails or makes an image of its
// own instead.
QImage decodeOverPattern(const QByteArray &bytes, const QImage &accepted, int k)
{
    QImage canvas(accepted.size(), accepted.format());
    uchar *bits = canvas.bits();
    for (qsizetype i = 0; i < canvas.sizeInBytes(); ++i)
        bits[i] = patternByte(size_t(i), k);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    writeStack(k);
    if (!reader.read(&canvas) || canvas.constBits() != bits)
        return QImage();
    return canvas;
}

// A pixel as stored: its palette index, or its 32 bits.
uint stored(const QImage &image, int x, int y)
{
    if (image.depth() <= 8)
        return uint(image.pixelIndex(x, y));
    return reinterpret_cast<const uint *>(image.constScanLine(y))[x];
}

bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (stored(a, x, y) != stored(b, x, y))
                return false;
        }
    }
    return true;
}

shotchart::ShotChart &chart()
{
    makeGuiApplication("fuzz_chart_picture");
    static sheet::GameSheet sheet;
    static shotchart::ShotChart chart(sheet);
    return chart;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QImage> accepted = shotchart::readWholeBmp(bytes);
    if (!accepted)
        return 0;
    require(!accepted->isNull());
    shotchart::ShotChart &c = chart();
    c.setCourt(*accepted);
    const QImage court = c.court();
    for (int k = 0; k < Patterns; ++k) {
        const QImage decoded = decodeOverPattern(bytes, *accepted, k);
        require(samePixels(decoded, *accepted));
        if (k < CourtPatterns) {
            c.setCourt(decoded);
            require(c.court() == court);
        }
    }
    return 0;
}
