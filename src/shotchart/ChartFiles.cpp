#include "shotchart/ChartFiles.h"

#include "files/RecordFile.h"
#include "platform/Platform.h"
#include "platform/WholeFile.h"
#include "shotchart/ShotChart.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QtNumeric>

#include <array>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace shotchart {

namespace {

// A chart's data file is a handful of short lines; anything larger is none.
constexpr qint64 MaxDataFileSize = 64 * 1024;

const QString MissingNameChart =
    u"Please supply unique file name on the shot chart screen before saving the shot chart. "
    "Please select a file name wihtout special characters or symbols and type it in the box "
    "next to the label asking for a unique file name.You may use this same name when you "
    "select File|Save Shot Chart."_s;
const QString MissingNameMain =
    u"Please supply unique file name on the shot chart screen before saving the shot chart. "
    "Please select a file name wihtout special characters or symbols and type it in the box "
    "next to the label asking for a unique file name. You may use this same name when you "
    "select File|Save Shot Chart."_s;
const QString UnusableName =
    u"The scene name is also the name of the chart's picture file, so it cannot hold any of "
    "\\ / : * ? \" < > |, a tab or another control character, nor be . or .. alone. Please "
    "type another scene name and save again."_s;
const QString EmptyFileName = u"Empty filename"_s;
const QString SaveFailed = u"Error saving file"_s;
const QString NotSaved = u"Your file was not saved due to selecting 'cancel' or error."_s;
const QString LoadFailed = u"Error loading file"_s;
const QString ReplaceTitle = u"Replace Picture?"_s;

// Asked before a save replaces a picture that its data file does not name.
QString replaceQuestion(const QString &picture)
{
    return u"There is already a picture named %1 in this folder, and the file you chose does not "
           "name it: it may be the picture of another shot chart. Do you want to replace it "
           "with this chart?"_s.arg(picture);
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

QByteArray bmpBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return QByteArray();
    return bytes;
}

// A regular file's bytes, none when it holds more than `limit`.
std::optional<QByteArray> readFileUpTo(const QString &path, qint64 limit)
{
    std::optional<QByteArray> bytes = files::readRegularFile(path, limit);
    if (bytes && bytes->size() > limit)
        return std::nullopt;
    return bytes;
}

// A chart's picture is a few megabytes; a file larger than this is none.
constexpr qint64 MaxPictureFileSize = 256 * 1024 * 1024;

quint32 littleEndian(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | uchar(bytes.at(at + i));
    return value;
}

// Whether a BMP's file can hold the pixels its header promises, so that a
// picture larger than its file is refused before it is decoded. The sizes
// are worked out in checked 64-bit arithmetic, whatever values the header
// holds.
bool fileCanHoldPixels(const QByteArray &bytes)
{
    constexpr qsizetype FileHeader = 14;
    if (bytes.size() < FileHeader + 12)
        return false;
    const qint64 pixelsAt = littleEndian(bytes, 10, 4);
    const quint32 infoSize = littleEndian(bytes, FileHeader, 4);
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) { // the old OS/2 header
        width = littleEndian(bytes, FileHeader + 4, 2);
        height = littleEndian(bytes, FileHeader + 6, 2);
        bitsPerPixel = littleEndian(bytes, FileHeader + 10, 2);
    } else {
        if (bytes.size() < FileHeader + 40)
            return false;
        width = qint32(littleEndian(bytes, FileHeader + 4, 4));
        height = qint32(littleEndian(bytes, FileHeader + 8, 4));
        bitsPerPixel = littleEndian(bytes, FileHeader + 14, 2);
        compression = littleEndian(bytes, FileHeader + 16, 4);
    }
    // A negative height runs top down.
    width = std::abs(width);
    height = std::abs(height);
    if (width == 0 || height == 0 || pixelsAt >= bytes.size())
        return false;
    // A run-length code sets at most 255 pixels for each two of its bytes.
    constexpr qint64 Rle8 = 1, Rle4 = 2;
    if (compression == Rle8 || compression == Rle4)
        return width * height <= (bytes.size() - pixelsAt) * 128;
    // Rows are padded to whole 32-bit words.
    qint64 rowBits = 0, rowBytes = 0, pixelBytes = 0, end = 0;
    if (qMulOverflow(width, bitsPerPixel, &rowBits) || qAddOverflow(rowBits, qint64(31), &rowBits)
        || qMulOverflow(rowBits / 32, qint64(4), &rowBytes)
        || qMulOverflow(rowBytes, height, &pixelBytes) || qAddOverflow(pixelsAt, pixelBytes, &end))
        return false;
    return pixelBytes > 0 && end <= bytes.size();
}

// Decodes a BMP given with one byte more than its file into `image`, which
// Qt's reader reuses when its size and format are the picture's. A reader
// that reads that byte ran past the file's end, where its reads fail and it
// takes what it did not get (a run's colour, a delta's step) as read: false.
bool decodeBmp(const QByteArray &fileAndOneByte, QImage &image)
{
    QBuffer buffer;
    buffer.setData(fileAndOneByte);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read(&image) && buffer.pos() < fileAndOneByte.size();
}

// Whether two images of one size and format hold the same pixels; the bytes
// that pad each row out hold none.
bool samePixels(const QImage &a, const QImage &b)
{
    const qsizetype bits = qsizetype(a.width()) * a.depth();
    const qsizetype whole = bits / 8;
    const int left = int(bits % 8); // the first pixels of a last byte, high bits first
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        if (std::memcmp(p, q, size_t(whole)) != 0
            || (left > 0 && ((p[whole] ^ q[whole]) >> (8 - left)) != 0))
            return false;
    }
    return true;
}

// Whether every pixel of a picture with a palette names one of its colours:
// the file gives an index past the palette no colour, and drawing one reads
// past it.
bool everyIndexInPalette(const QImage &image)
{
    if (image.depth() > 8 || image.colorCount() >= 1 << image.depth())
        return true;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelIndex(x, y) >= image.colorCount())
                return false;
        }
    }
    return true;
}

// The picture, read as BMP whatever its name or content says, and only when
// it decodes whole.
std::optional<QImage> readBmp(const QString &path)
{
    std::optional<QByteArray> bytes = readFileUpTo(path, MaxPictureFileSize);
    if (!bytes)
        return std::nullopt;
    return readWholeBmp(*bytes);
}

// Where a file not there yet would be made: its real folder and its name.
QString placeOf(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

// Whether two paths name one file: where both exist, the same file on the
// same device, whatever links lead there (hard ones too); where neither does,
// the same name in the same folder. Names that differ in case only are two
// files on this system.
bool isSameFile(const QString &a, const QString &b)
{
    struct stat aFile { };
    struct stat bFile { };
    const bool hasA = ::stat(QFile::encodeName(a).constData(), &aFile) == 0;
    const bool hasB = ::stat(QFile::encodeName(b).constData(), &bFile) == 0;
    if (hasA || hasB)
        return hasA && hasB && aFile.st_dev == bFile.st_dev && aFile.st_ino == bFile.st_ino;
    return placeOf(a) == placeOf(b);
}

// A file of the data file's folder, as the chart's files name it.
QString besideDataFile(const QString &dataPath, const QString &name)
{
    return QFileInfo(dataPath).dir().filePath(name);
}

void tell(const QString &text)
{
    platform::message(text);
}

} // namespace

std::optional<QImage> readWholeBmp(const QByteArray &bytes)
{
    // Qt's reader leaves unset whatever the file does not give it and says
    // nothing, so the picture is decoded over two canvases, one of all-zero
    // and one of all-one bytes: a pixel left unset keeps its canvas and so
    // differs. The canvases take the size and format of a first decoding,
    // and each must be the image the reader filled in.
    if (!fileCanHoldPixels(bytes))
        return std::nullopt;
    const QByteArray fileAndOneByte = bytes + '\0';
    QImage shape;
    if (!decodeBmp(fileAndOneByte, shape))
        return std::nullopt;
    std::array<QImage, 2> canvases;
    for (size_t i = 0; i < canvases.size(); ++i) {
        QImage &canvas = canvases[i];
        canvas = QImage(shape.size(), shape.format());
        if (canvas.isNull())
            return std::nullopt;
        std::memset(canvas.bits(), i == 0 ? 0x00 : 0xFF, size_t(canvas.sizeInBytes()));
        const uchar *const filled = canvas.constBits();
        if (!decodeBmp(fileAndOneByte, canvas) || canvas.constBits() != filled)
            return std::nullopt;
    }
    if (!samePixels(canvases[0], canvases[1]) || !everyIndexInPalette(canvases[0]))
        return std::nullopt;
    return canvases[0];
}

ChartText chartText(const ShotChart &chart)
{
    const sheet::ChartCells &c = chart.cells();
    const sheet::GameSheet &s = chart.sheet();
    return {s.text(c.sceneName), s.text(c.date), s.text(c.score), s.text(c.leftTeam),
            s.text(c.rightTeam)};
}

bool isUsableSceneName(const QString &sceneName)
{
    if (sceneName.isEmpty() || sceneName == "."_L1 || sceneName == ".."_L1)
        return false;
    for (const QChar c : sceneName) {
        if (c.category() == QChar::Other_Control || u"\\/:*?\"<>|"_s.contains(c))
            return false;
    }
    return true;
}

QString pictureFileName(const QString &sceneName)
{
    return sceneName + u".bmp"_s;
}

QByteArray chartDataFile(const ChartText &text)
{
    QString file;
    for (const QString &value : {text.sceneName, text.date, text.score, text.leftTeam,
                                 text.rightTeam, pictureFileName(text.sceneName)})
        // A line break in a value would move the lines after it.
        file += files::oneLine(value) + u"\r\n"_s;
    return files::encodeRecordText(file);
}

std::optional<ChartDataFile> readChartDataFile(const QByteArray &bytes)
{
    const QString text = files::decodeRecordText(bytes);
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size() && lines.size() < 6) {
        qsizetype end = start;
        while (end < text.size() && !isLineEnd(text.at(end)))
            ++end;
        lines.append(text.mid(start, end - start));
        if (end + 1 < text.size() && text.at(end) == u'\r' && text.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
    if (lines.size() < 6)
        return std::nullopt;
    return ChartDataFile{{lines[0], lines[1], lines[2], lines[3], lines[4]}, lines[5]};
}

QString pictureNameOnly(const QString &pictureLine)
{
    // Both separators and a drive's colon, whatever system wrote the file.
    qsizetype cut = -1;
    for (QChar c : {u'/', u'\\', u':'})
        cut = std::max(cut, pictureLine.lastIndexOf(c));
    const QString name = pictureLine.mid(cut + 1);
    if (name == "."_L1 || name == ".."_L1)
        return QString();
    return name;
}

platform::SaveResult writeChart(const ShotChart &chart, const QString &dataPath)
{
    const ChartText text = chartText(chart);
    if (!isUsableSceneName(text.sceneName))
        return platform::SaveResult::refused(u"The scene name cannot name a file."_s);
    const QString picturePath = besideDataFile(dataPath, pictureFileName(text.sceneName));
    // One file cannot be both, under one name or through a link.
    if (isSameFile(dataPath, picturePath))
        return platform::SaveResult::refused(u"The data file would replace the picture."_s);
    const QByteArray picture = bmpBytes(chart.court());
    if (picture.isEmpty())
        return platform::SaveResult::refused(u"The picture could not be made."_s);
    return platform::writeWholeFiles({{picturePath, picture}, {dataPath, chartDataFile(text)}});
}

bool replacesAnotherPicture(const QString &sceneName, const QString &dataPath)
{
    const QString picturePath = besideDataFile(dataPath, pictureFileName(sceneName));
    // A folder cannot be replaced, and writeChart refuses a data file that
    // is the picture: those saves fail whatever the answer.
    const QFileInfo picture(picturePath);
    if (!picture.exists() || picture.isDir() || isSameFile(dataPath, picturePath))
        return false;
    const std::optional<QByteArray> bytes = readFileUpTo(dataPath, MaxDataFileSize);
    const std::optional<ChartDataFile> file = bytes ? readChartDataFile(*bytes) : std::nullopt;
    if (!file)
        return true;
    const QString named = pictureNameOnly(file->picture);
    return named.isEmpty() || !isSameFile(besideDataFile(dataPath, named), picturePath);
}

bool importChart(ShotChart &chart, const QString &dataPath)
{
    const std::optional<QByteArray> bytes = readFileUpTo(dataPath, MaxDataFileSize);
    if (!bytes)
        return false;
    const std::optional<ChartDataFile> file = readChartDataFile(*bytes);
    if (!file)
        return false;
    const QString name = pictureNameOnly(file->picture);
    if (name.isEmpty())
        return false;
    const std::optional<QImage> picture = readBmp(besideDataFile(dataPath, name));
    if (!picture)
        return false;

    chart.setCourt(*picture);
    sheet::GameSheet &s = chart.sheet();
    const sheet::ChartCells &c = chart.cells();
    s.setText(c.leftTeam, file->text.leftTeam);
    s.setText(c.rightTeam, file->text.rightTeam);
    s.setText(c.sceneName, file->text.sceneName);
    s.setText(c.date, file->text.date);
    s.setText(c.score, file->text.score);
    return true;
}

SaveOutcome saveChartCommand(const ShotChart &chart, SaveFrom from, QString &dialogFile)
{
    const bool fromMain = from == SaveFrom::MainWindow;
    const ChartText text = chartText(chart);
    if (text.sceneName.isEmpty() || (fromMain && (text.date.isEmpty() || text.score.isEmpty()))) {
        tell(fromMain ? MissingNameMain : MissingNameChart);
        return SaveOutcome::BoxMissing;
    }
    if (!isUsableSceneName(text.sceneName)) {
        tell(UnusableName);
        return SaveOutcome::NameRefused;
    }

    platform::FileDialogs *dialogs = platform::services().files;
    platform::FileDialogRequest request;
    request.title = u"Save Shot Chart"_s;
    request.filter = u"Text files (*.txt)|*.txt|All files (*.*)|*.*"_s;
    request.defaultExtension = u"txt"_s;
    request.initialName = dialogFile;
    request.initialDirectory = platform::dialogFolder();
    const std::optional<QString> path = dialogs ? dialogs->saveFile(request) : std::nullopt;
    if (!path) {
        if (fromMain)
            tell(NotSaved);
        return SaveOutcome::Cancelled;
    }
    if (path->isEmpty()) {
        tell(EmptyFileName);
        return SaveOutcome::NoFileName;
    }
    if (replacesAnotherPicture(text.sceneName, *path)
        && platform::message(replaceQuestion(pictureFileName(text.sceneName)),
                             platform::Buttons::YesNo, platform::Icon::None, ReplaceTitle,
                             platform::Answer::No)
            != platform::Answer::Yes)
        return SaveOutcome::Declined;
    dialogFile = *path;

    const platform::SaveResult saved = writeChart(chart, *path);
    if (!saved.saved()) {
        qWarning("HoopLedger: the shot chart was not saved as %s: %s", qPrintable(*path),
                 qPrintable(saved.why));
        tell((fromMain ? NotSaved : SaveFailed) + saved.leftText());
        return SaveOutcome::Failed;
    }
    // Saved, but a file it kept aside could not be taken away: it is named.
    if (!saved.left.isEmpty())
        tell(saved.left.join(u'\n'));
    return SaveOutcome::Saved;
}

void importChartCommand(ShotChart &chart, QString &dialogFile)
{
    platform::FileDialogs *dialogs = platform::services().files;
    platform::FileDialogRequest request;
    request.title = u"Import Shot Chart"_s;
    request.filter = u"*.txt|*.txt"_s;
    request.initialName = dialogFile;
    request.initialDirectory = platform::dialogFolder();
    const std::optional<QString> path = dialogs ? dialogs->openFile(request) : std::nullopt;
    if (!path || path->isEmpty())
        return;
    dialogFile = *path;
    if (!importChart(chart, *path))
        tell(LoadFailed);
}

} // namespace shotchart
