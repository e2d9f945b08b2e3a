// The shot chart's files and print-out, through the menus of the chart and
// of the main window: the data file and the picture written and read back,
// the dialogs' cancels, the boxes a save needs, the scene names that cannot
// name a file, what a failed save leaves, the question before a save replaces
// a picture its data file does not name, and the landscape page.
#include "../files/NameSwap.h"
#include "ChartFixture.h"

#include "platform/PrintCommand.h"
#include "shotchart/ChartFiles.h"
#include "support/FailOnce.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace charttest;

namespace {

const QString MissingFromChart =
    u"Please supply unique file name on the shot chart screen before saving the shot chart. "
    "Please select a file name wihtout special characters or symbols and type it in the box "
    "next to the label asking for a unique file name.You may use this same name when you "
    "select File|Save Shot Chart."_s;
const QString MissingFromMain =
    u"Please supply unique file name on the shot chart screen before saving the shot chart. "
    "Please select a file name wihtout special characters or symbols and type it in the box "
    "next to the label asking for a unique file name. You may use this same name when you "
    "select File|Save Shot Chart."_s;
const QString NotSaved = u"Your file was not saved due to selecting 'cancel' or error."_s;
const QString PrintFailed = u"There was an error tyring to print or the printing was cancelled."_s;

// A dialog's answer in a table: a path, "" for an empty name, or a cancel.
const QString Cancel = u"<cancel>"_s;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// A court-sized picture of one colour.
QImage solid(QColor colour, QSize size = QSize(CourtWidth, CourtHeight))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void putLittleEndian(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> (8 * i)));
}

// A BMP file written out field by field: the file header, the 40-byte
// information header with these values, a palette (by default the one colour
// (0, 0, 200)) and the pixel bytes. The pixels are said to start after the
// palette unless `pixelsAt` says otherwise.
QByteArray handMadeBmp(qint32 width, qint32 height, quint16 bitsPerPixel, quint32 compression,
                       quint32 imageSize, const QByteArray &pixels,
                       const QByteArray &palette = QByteArray("\xC8\x00\x00\x00", 4),
                       std::optional<quint32> pixelsAt = std::nullopt)
{
    const quint32 afterPalette = 14 + 40 + quint32(palette.size());
    QByteArray bmp("BM");
    putLittleEndian(bmp, afterPalette + quint32(pixels.size()), 4); // file size
    putLittleEndian(bmp, 0, 4);                                     // reserved
    putLittleEndian(bmp, pixelsAt.value_or(afterPalette), 4);
    putLittleEndian(bmp, 40, 4);
    putLittleEndian(bmp, quint32(width), 4);
    putLittleEndian(bmp, quint32(height), 4);
    putLittleEndian(bmp, 1, 2); // planes
    putLittleEndian(bmp, bitsPerPixel, 2);
    putLittleEndian(bmp, compression, 4);
    putLittleEndian(bmp, imageSize, 4);
    putLittleEndian(bmp, 2835, 4); // pixels a metre, twice
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, quint32(palette.size() / 4), 4); // colours in the palette
    putLittleEndian(bmp, 0, 4);
    return bmp + palette + pixels; // each colour blue, green, red, unused
}

// A court-sized picture of palette colour 0, coded RLE8: in each row three
// runs of 255 pixels and one of 10, then an end of line; at the end, the
// end of the bitmap.
QByteArray courtInRle8()
{
    QByteArray coded;
    for (int row = 0; row < CourtHeight; ++row)
        coded.append("\xFF\x00\xFF\x00\xFF\x00\x0A\x00\x00\x00", 10);
    return coded.append("\x00\x01", 2);
}

// The pictures of the import table that are written byte by byte.
QByteArray handMadePicture(const QString &name)
{
    const QByteArray rle8 = handMadeBmp(CourtWidth, CourtHeight, 8, 1, 0, courtInRle8());
    const qint32 intMax = std::numeric_limits<qint32>::max();
    const QHash<QString, QByteArray> pictures{
        // An image size of 0 is allowed in a run-length coded BMP.
        {u"rle8.bmp"_s, rle8},
        {u"rle8 cut.bmp"_s,
         handMadeBmp(CourtWidth, CourtHeight, 8, 1, 4, courtInRle8()).left(rle8.size() / 2)},
        // Its pixels' size overflows 64 bits.
        {u"huge.bmp"_s, handMadeBmp(intMax, intMax, 0xFFFF, 0, 4, QByteArray(8, 0))},
        // Rows of 775 bytes padded to 776, the first row at the top.
        {u"top down.bmp"_s,
         handMadeBmp(CourtWidth, -CourtHeight, 8, 0, 0, QByteArray(776 * CourtHeight, 0))},
        // 4 by 2 pictures whose first row in the file is an absolute run of
        // 6: the reader stops at the row's end and takes the surplus 00 01 as
        // the end of the bitmap, so the top row is never set.
        {u"rle8 overrun.bmp"_s,
         handMadeBmp(4, 2, 8, 1, 0, QByteArray("\0\6\0\0\0\0\0\1\0\0\4\0\0\1", 14))},
        {u"rle4 overrun.bmp"_s,
         handMadeBmp(4, 2, 4, 2, 0, QByteArray("\0\6\0\0\0\1\0\0\4\0\0\1", 12))},
        // The coding of its one row stands in the palette, where the file
        // header says the pixels start; the reader starts after the palette
        // and finds the end of the bitmap.
        {u"offset into the palette.bmp"_s,
         handMadeBmp(4, 1, 8, 1, 0, QByteArray("\0\1", 2), QByteArray("\4\0\0\1", 4), 54)},
        // One row of two, the start said to be at the palette (8-bit) or at
        // the file's first byte (24-bit, no palette): the reader starts after
        // the headers and the palette all the same and finds a row missing.
        // It fills a 4-bit picture with zeros first, so that one's missing
        // row is no unset pixel, only a cut picture.
        {u"8-bit cut short.bmp"_s,
         handMadeBmp(4, 2, 8, 0, 0, QByteArray(4, 0), QByteArray("\xC8\0\0\0", 4), 54)},
        {u"4-bit cut short.bmp"_s,
         handMadeBmp(4, 2, 4, 0, 0, QByteArray(4, 0), QByteArray("\xC8\0\0\0", 4), 54)},
        {u"24-bit cut short.bmp"_s, handMadeBmp(2, 2, 24, 0, 0, QByteArray(8, 0), {}, 0)},
        // The second pixel is colour 1 of a palette of one.
        {u"8-bit past the palette.bmp"_s, handMadeBmp(4, 1, 8, 0, 0, QByteArray("\0\1\0\0", 4))},
        {u"1-bit past the palette.bmp"_s, handMadeBmp(4, 1, 1, 0, 0, QByteArray("\x40\0\0\0", 4))},
    };
    return pictures.value(name);
}

QStringList entries(const QString &folder)
{
    // Hidden ones too: a save's temporary files start with a dot.
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class ChartFilesTest : public ChartTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }
    fakes::FakeFileDialogs &dialogs() { return desk->fake.files; }
    fakes::RecordingPrinter &printer() { return desk->fake.printer; }

    QList<sheet::CellId> boxes()
    {
        const sheet::ChartCells &c = model().cells();
        return {c.sceneName, c.date, c.score, c.leftTeam, c.rightTeam};
    }
    // Scene name, date, score, left team, right team.
    void setBoxes(const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            sheet().setText(boxes()[i], texts[i]);
    }
    QStringList boxTexts()
    {
        QStringList texts;
        for (sheet::CellId id : boxes())
            texts << sheet().text(id);
        return texts;
    }
    // A menu item of the chart ("mnusave") or of the main window.
    void run(const QString &item)
    {
        if (item.startsWith(u"mnusaveshot"_s) || item.startsWith(u"mnuprintshot"_s))
            command(item);
        else
            chartMenu(qPrintable(item));
    }
    void answer(QList<std::optional<QString>> &answers, const QString &given)
    {
        answers = {given == Cancel ? std::nullopt : std::optional<QString>(given)};
    }
    void stampTwice()
    {
        pick(MarkerColour::Green, 1);
        clickCourt(QPoint(100, 100));
        pick(MarkerColour::Yellow, 2);
        clickCourt(QPoint(300, 200));
    }
    // Two stamps saved from the chart's own menu as chart1.txt, with
    // Game1.bmp beside it; the boxes the save showed.
    QStringList saveFirstChart()
    {
        stampTwice();
        setBoxes({u"Game1"_s, u"12/01"_s, u"54-50"_s, u"Hawks"_s, u"Lions"_s});
        dialogs().savePaths = {path(u"chart1.txt"_s)};
        chartMenu("mnusave");
        return desk->fake.messages.texts();
    }
    bool mainMaximised() { return stat->windowState().testFlag(Qt::WindowMaximized); }

private Q_SLOTS:
    void init()
    {
        startWithChart();
        dir = std::make_unique<QTemporaryDir>();
        setNumbers({u"1"_s, u"2"_s});
    }
    void cleanup()
    {
        platform::services().hooks.rename = {};
        dir.reset();
        stop();
    }

    // Saved from either window, the folder holds the six lines and the
    // picture; importing them shows the saved boxes and court, and keeps
    // the count. A reset goes back to the clean court.
    void saveThenImport_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("file");
        const QStringList game1{u"Game1"_s, u"12/01"_s, u"54-50"_s, u"Hawks"_s, u"Lions"_s};
        const QByteArray game1File("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\nGame1.bmp\r\n");
        QTest::newRow("chart window") << "mnusave" << game1 << game1File;
        QTest::newRow("main window") << "mnusaveshotchart" << game1 << game1File;
        QTest::newRow("commas, blanks and leading zeros")
            << "mnusave" << QStringList{u"Game 2"_s, u""_s, u""_s, u" Red, White"_s, u"007"_s}
            << QByteArray("Game 2\r\n\r\n\r\n Red, White\r\n007\r\nGame 2.bmp\r\n");
        QTest::newRow("the team boxes' start blanks")
            << "mnusaveshotchart" << QStringList{u"G3"_s, u"1/2"_s, u"0-0"_s, u" "_s, u" "_s}
            << QByteArray("G3\r\n1/2\r\n0-0\r\n \r\n \r\nG3.bmp\r\n");
        QTest::newRow("code page")
            << "mnusave" << QStringList{u"Café"_s, u"3/4"_s, u"1-0"_s, u"Zürich"_s, u"Bern"_s}
            << QByteArray("Caf\xE9\r\n3/4\r\n1-0\r\nZ\xFCrich\r\nBern\r\n"
                          "Caf\xE9.bmp\r\n");
        QTest::newRow("beyond the code page")
            << "mnusave" << QStringList{u"Łódź"_s, u"5/6"_s, u"2-1"_s, u"Kraków"_s, u"Gdańsk"_s}
            << QByteArray("\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n5/6\r\n2-1\r\nKrak\xC3\xB3w\r\n"
                          "Gda\xC5\x84sk\r\n\xC5\x81\xC3\xB3\x64\xC5\xBA.bmp\r\n");
    }
    void saveThenImport()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, file);
        stampTwice();
        const QImage saved = court();
        setBoxes(typed);
        dialogs().savePaths = {path(u"chart1"_s)};
        run(item);
        QCOMPARE(desk->fake.messages.texts(), QStringList());
        QCOMPARE(dialogs().saveRequests.size(), 1);
        QCOMPARE(dialogs().saveRequests[0].defaultExtension, u"txt"_s);
        const QString picture = typed[0] + u".bmp"_s;
        QStringList written{picture, u"chart1.txt"_s};
        written.sort();
        QCOMPARE(entries(dir->path()), written);
        QCOMPARE(fileBytes(path(u"chart1.txt"_s)), file);
        QCOMPARE(rgb(QImage(path(picture), "BMP")), saved);

        // Another chart in the window: one stamp and other boxes.
        chartMenu("mnuresetchart");
        pick(MarkerColour::Green, 2);
        clickCourt(QPoint(500, 300));
        setBoxes({u"x"_s, u"y"_s, u"z"_s, u"l"_s, u"r"_s});
        dialogs().openPaths = {path(u"chart1.txt"_s)};
        chartMenu("mnuopen");
        QCOMPARE(desk->fake.messages.texts(), QStringList());
        QCOMPARE(dialogs().openRequests.size(), 1);
        QCOMPARE(dialogs().openRequests[0].filter, u"*.txt|*.txt"_s);
        QCOMPARE(boxTexts(), typed);
        QCOMPARE(chart()->control<QLineEdit>(u"txteamname"_s)->text(), typed[0]);
        QCOMPARE(court(), saved);
        QCOMPARE(model().court(), saved);
        QCOMPARE(count(), u"1"_s);

        // The file dialog offers the chart's file again.
        dialogs().openPaths = {std::nullopt};
        chartMenu("mnuopen");
        QCOMPARE(dialogs().openRequests[1].initialName, path(u"chart1.txt"_s));

        chartMenu("mnuresetchart");
        QCOMPARE(court(), model().cleanCourt());
        QCOMPARE(count(), u"0"_s);
        QCOMPARE(boxTexts(), typed);
    }

    // The scorekeeper who imports the first half's chart and carries on:
    // an undo takes away only what was stamped since, one stamp at a time,
    // and never the imported picture; with nothing stamped since it does
    // nothing. Only a reset clears the court.
    void undoAfterAnImportKeepsTheImportedChart_data()
    {
        QTest::addColumn<int>("stampsBefore");
        QTest::newRow("into a clean chart") << 0;
        QTest::newRow("over stamps of the window's own") << 3;
    }
    void undoAfterAnImportKeepsTheImportedChart()
    {
        QFETCH(int, stampsBefore);
        QCOMPARE(saveFirstChart(), QStringList());
        const QImage saved = court();
        chartMenu("mnuresetchart");
        pick(MarkerColour::Yellow, 2);
        pickSize(0);
        for (int i = 0; i < stampsBefore; ++i)
            clickCourt(QPoint(100 + 40 * i, 300));
        dialogs().openPaths = {path(u"chart1.txt"_s)};
        chartMenu("mnuopen");
        QCOMPARE(court(), saved);
        const QString counted = QString::number(stampsBefore);
        QCOMPARE(count(), counted);

        pick(MarkerColour::Green, 1);
        pickSize(4);
        clickCourt(QPoint(400, 200));
        clickCourt(QPoint(600, 250));
        chartMenu("mnuundo");
        QCOMPARE(count(), QString::number(stampsBefore + 1));
        QVERIFY(court() != saved);
        setAutoReturn(true);
        for (int undo = 0; undo < 2; ++undo) {
            chartMenu("mnuundo");
            QCOMPARE(court(), saved);
            QCOMPARE(model().court(), saved);
            QCOMPARE(count(), counted);
            // Nothing is stamped again: the chart stays, and so do the
            // marker in hand and the size.
            QVERIFY(chart()->isVisible());
            QCOMPARE(model().markerInHand(), std::optional<Marker>({MarkerColour::Green, 1}));
            QCOMPARE(model().stampSize(), 32);
        }

        // Saved again over its own file, the picture keeps the imported
        // markers.
        dialogs().savePaths = {path(u"chart1.txt"_s)};
        chartMenu("mnusave");
        QCOMPARE(desk->fake.messages.texts(), QStringList());
        QCOMPARE(rgb(QImage(path(u"Game1.bmp"_s), "BMP")), saved);

        chartMenu("mnuresetchart");
        QCOMPARE(court(), model().cleanCourt());
        QCOMPARE(count(), u"0"_s);
        chartMenu("mnuundo");
        QCOMPARE(court(), model().cleanCourt());
        QCOMPARE(count(), u"0"_s);
    }

    // Data files written by hand: read line by line as they stand; the
    // picture only by its file name, beside the data file, and only as BMP.
    void importReadsTheFileAsWritten_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Pictures in the data file's folder, and elsewhere (relative to
        // the folder above it; "abs/" is also named by its absolute path).
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<QStringList>("elsewhere");
        // The boxes imported (scene, date, score, left, right), or none when
        // the import must fail.
        QTest::addColumn<QStringList>("imported");
        const QStringList none;
        const QStringList x{u"x.bmp"_s};
        const QStringList g1{u"Game1"_s, u"12/01"_s, u"54-50"_s, u"Hawks"_s, u"Lions"_s};

        QTest::newRow("LF line ends, no number read as a number")
            << QByteArray("  Game1\n12/01\n54-50\n007\n Red, White\nx.bmp\n") << x << none
            << QStringList{u"  Game1"_s, u"12/01"_s, u"54-50"_s, u"007"_s, u" Red, White"_s};
        QTest::newRow("no line end after the sixth line")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\nx.bmp") << x << none << g1;
        QTest::newRow("CR line ends and a seventh line")
            << QByteArray("Game1\r12/01\r54-50\rHawks\rLions\rx.bmp\rmore\r") << x << none << g1;
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n\r\n\r\n\r\nx.bmp\r\n") << x << none
                                     << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s};
        QTest::newRow("three lines")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\n") << x << none << none;
        QTest::newRow("five lines")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n") << x << none << none;
        QTest::newRow("empty file") << QByteArray() << x << none << none;
        QTest::newRow("no picture name")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n\r\n") << x << none << none;
        QTest::newRow("picture missing")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\ny.bmp\r\n") << x << none
            << none;
        QTest::newRow("../x.bmp: the one beside")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n../x.bmp\r\n") << x << x
            << g1;
        QTest::newRow("../x.bmp: only the one above")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n../x.bmp\r\n") << none << x
            << none;
        QTest::newRow("absolute path: the one beside")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n<abs>/x.bmp\r\n") << x
            << QStringList{u"abs/x.bmp"_s} << g1;
        QTest::newRow("absolute path: only the one there")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n<abs>/x.bmp\r\n") << none
            << QStringList{u"abs/x.bmp"_s} << none;
        QTest::newRow("Windows path")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\nC:\\charts\\x.bmp\r\n") << x
            << none << g1;
        QTest::newRow("drive without a folder")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\nC:x.bmp\r\n") << x << none
            << g1;
        QTest::newRow("the folder above")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n..\r\n") << x << none
            << none;
        QTest::newRow("a folder only")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\npics/\r\n") << x << none
            << none;
        QTest::newRow("not a BMP")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\nx.png.bmp\r\n")
            << QStringList{u"x.png.bmp"_s} << none << none;
        // A cut picture once imported with half the court black.
        QTest::newRow("a BMP cut short")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\ncut.bmp\r\n")
            << QStringList{u"cut.bmp"_s} << none << none;
        QTest::newRow("a BMP without its last byte")
            << QByteArray("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\ncut1.bmp\r\n")
            << QStringList{u"cut1.bmp"_s} << none << none;
        // Written byte by byte (handMadePicture).
        const QByteArray lines("Game1\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n");
        QTest::newRow("a whole RLE8 BMP, image size 0") << lines + "rle8.bmp\r\n"
                                                        << QStringList{u"rle8.bmp"_s} << none << g1;
        QTest::newRow("an RLE8 BMP cut in half, image size 4")
            << lines + "rle8 cut.bmp\r\n"
            << QStringList{u"rle8 cut.bmp"_s} << none << none;
        QTest::newRow("a header whose pixels overflow 64 bits")
            << lines + "huge.bmp\r\n"
            << QStringList{u"huge.bmp"_s} << none << none;
        QTest::newRow("a top-down BMP") << lines + "top down.bmp\r\n"
                                        << QStringList{u"top down.bmp"_s} << none << g1;
        for (const char *refused :
             {"rle8 overrun.bmp", "rle4 overrun.bmp", "offset into the palette.bmp",
              "8-bit cut short.bmp", "4-bit cut short.bmp", "24-bit cut short.bmp",
              "8-bit past the palette.bmp", "1-bit past the palette.bmp"})
            QTest::newRow(refused) << lines + refused + "\r\n"
                                   << QStringList{QString::fromLatin1(refused)} << none << none;
    }
    void importReadsTheFileAsWritten()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, beside);
        QFETCH(QStringList, elsewhere);
        QFETCH(QStringList, imported);
        const QColor besideColour(0, 0, 200), elsewhereColour(200, 0, 0);
        QVERIFY(QDir(dir->path()).mkpath(u"data"_s));
        QVERIFY(QDir(dir->path()).mkpath(u"abs"_s));
        for (const QString &name : beside) {
            if (const QByteArray made = handMadePicture(name); !made.isEmpty()) {
                writeBytes(path(u"data/"_s + name), made);
                continue;
            }
            // "x.png.bmp" holds a PNG, whatever its name says.
            const char *format = name.contains(u".png"_s) ? "PNG" : "BMP";
            QVERIFY(solid(besideColour).save(path(u"data/"_s + name), format));
            // "cut.bmp" lost its second half, "cut1.bmp" its last byte.
            QFile picture(path(u"data/"_s + name));
            if (name.startsWith(u"cut"_s))
                QVERIFY(
                    picture.resize(name == u"cut.bmp"_s ? picture.size() / 2 : picture.size() - 1));
        }
        for (const QString &name : elsewhere)
            QVERIFY(solid(elsewhereColour).save(path(name), "BMP"));
        const QString dataFile = path(u"data/chart.txt"_s);
        writeBytes(dataFile, QByteArray(file).replace("<abs>", path(u"abs"_s).toUtf8()));

        stampTwice();
        setBoxes({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s});
        const testing::SheetSnapshot before(sheet());
        const QImage courtBefore = court();
        dialogs().openPaths = {dataFile};
        chartMenu("mnuopen");
        if (imported.isEmpty()) {
            QCOMPARE(desk->fake.messages.texts(), QStringList{u"Error loading file"_s});
            QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), QStringList());
            QCOMPARE(court(), courtBefore);
            // A good file imports after a bad one.
            writeBytes(dataFile, "g\r\nd\r\ns\r\nl\r\nr\r\ngood.bmp\r\n");
            QVERIFY(solid(Qt::cyan).save(path(u"data/good.bmp"_s), "BMP"));
            dialogs().openPaths = {dataFile};
            chartMenu("mnuopen");
            QCOMPARE(boxTexts(), QStringList({u"g"_s, u"d"_s, u"s"_s, u"l"_s, u"r"_s}));
            QCOMPARE(court(), solid(Qt::cyan));
        } else {
            QCOMPARE(desk->fake.messages.texts(), QStringList());
            QCOMPARE(boxTexts(), imported);
            QCOMPARE(court(), solid(besideColour));
        }
        QCOMPARE(count(), u"2"_s);
    }

    // A run-length coded picture is whole when its coding sets every pixel
    // before the bytes end: rows filled before their ends of line, no pixel
    // passed by a delta, the last row ended by its end of line or by the end
    // of the bitmap. Absolute runs are padded to 16 bits.
    void runLengthCoding_data()
    {
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("coded");
        QTest::addColumn<bool>("whole");
        const auto rle8 = [](const char *name, const char *coded, int size, bool whole) {
            QTest::newRow(name) << 8 << 4 << 2 << QByteArray(coded, size) << whole;
        };
        rle8("RLE8: runs, ends of line, end of bitmap", "\4\1\0\0\4\2\0\0\0\1", 10, true);
        rle8("RLE8: the last row's end of line, no end of bitmap", "\4\1\0\0\4\2\0\0", 8, true);
        rle8("RLE8: the end of bitmap ends the last row", "\4\1\0\0\4\2\0\1", 8, true);
        rle8("RLE8: two runs in a row", "\1\1\3\2\0\0\4\2\0\1", 10, true);
        rle8("RLE8: a run past the row's end", "\6\1\0\0\4\2\0\1", 8, true);
        rle8("RLE8: an absolute run and its pad byte", "\0\3\1\2\3\0\1\1\0\0\4\2\0\1", 14, true);
        rle8("RLE8: an absolute run without its pad byte", "\0\3\1\2\3\1\1\0\0\4\2\0\1", 13, false);
        rle8("RLE8: no bytes", "", 0, false);
        rle8("RLE8: cut after the first row", "\4\1\0\0", 4, false);
        rle8("RLE8: cut inside a pair", "\4\1\0\0\4", 5, false);
        rle8("RLE8: cut inside an absolute run", "\4\1\0\0\0\4\1\2", 8, false);
        rle8("RLE8: the end of bitmap before the last row", "\4\1\0\1", 4, false);
        rle8("RLE8: the end of bitmap inside the last row", "\4\1\0\0\2\2\0\1", 8, false);
        rle8("RLE8: a row short of the width", "\3\1\0\0\4\2\0\1", 8, false);
        rle8("RLE8: a delta down a row", "\4\1\0\2\0\1\0\1", 8, false);
        rle8("RLE8: a delta along the row", "\2\1\0\2\2\0\0\0\4\2\0\1", 12, false);
        // Two pixels a byte: an absolute run of 5 takes 3 bytes and a pad,
        // one of 3 takes 2 bytes and none.
        QTest::newRow("RLE4: an absolute run of 5 and its pad byte")
            << 4 << 5 << 2 << QByteArray("\0\5\x12\x34\x50\0\0\0\5\x12\0\1", 12) << true;
        QTest::newRow("RLE4: an absolute run of 3, no pad byte")
            << 4 << 5 << 2 << QByteArray("\0\3\x12\x30\2\x45\0\0\5\x12\0\1", 12) << true;
        QTest::newRow("RLE4: cut inside an absolute run")
            << 4 << 5 << 2 << QByteArray("\0\5\x12\x34", 4) << false;
        QTest::newRow("RLE8 reading RLE4's absolute run of 3")
            << 8 << 5 << 2 << QByteArray("\0\3\x12\x30\2\x45\0\0\5\x12\0\1", 12) << false;
    }
    void runLengthCoding()
    {
        QFETCH(int, bitsPerPixel);
        QFETCH(int, width);
        QFETCH(int, rows);
        QFETCH(QByteArray, coded);
        QFETCH(bool, whole);
        // A whole palette, so that every index the codings set names a colour.
        const QByteArray palette((1 << bitsPerPixel) * 4, '\0');
        const QByteArray bmp = handMadeBmp(width, rows, quint16(bitsPerPixel),
                                           bitsPerPixel == 8 ? 1 : 2, 0, coded, palette);
        QCOMPARE(readWholeBmp(bmp).has_value(), whole);
    }

    // A picture of another size sits at the court's top left, on white.
    void importedPictureOfAnotherSize()
    {
        QVERIFY(solid(Qt::red, QSize(100, 50)).save(path(u"small.bmp"_s), "BMP"));
        QVERIFY(solid(Qt::blue, QSize(900, 500)).save(path(u"large.bmp"_s), "BMP"));
        writeBytes(path(u"small.txt"_s), "s\r\n\r\n\r\n\r\n\r\nsmall.bmp\r\n");
        writeBytes(path(u"large.txt"_s), "l\r\n\r\n\r\n\r\n\r\nlarge.bmp\r\n");
        dialogs().openPaths = {path(u"small.txt"_s)};
        chartMenu("mnuopen");
        QImage expected = solid(Qt::white);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x)
                expected.setPixel(x, y, qRgb(255, 0, 0));
        QCOMPARE(court(), expected);
        dialogs().openPaths = {path(u"large.txt"_s)};
        chartMenu("mnuopen");
        QCOMPARE(court(), solid(Qt::blue));
        QCOMPARE(desk->fake.messages.texts(), QStringList());
    }

    // The data file or the picture turns into a FIFO now and then while
    // charts are imported: each import shows the chart or says it could not
    // load it; none waits on a FIFO.
    void importNeverWaitsOnAFifo_data()
    {
        QTest::addColumn<QString>("swapped");
        QTest::newRow("the data file") << "swap.txt";
        QTest::newRow("the picture") << "swap.bmp";
    }
    void importNeverWaitsOnAFifo()
    {
        QFETCH(QString, swapped);
        QByteArray picture;
        QBuffer buffer(&picture);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // A small picture: each run that reads it stays quick.
        QVERIFY(solid(Qt::red, QSize(8, 8)).save(&buffer, "BMP"));
        const QHash<QString, QByteArray> files{
            {u"swap.txt"_s, "Swapped\r\n\r\n\r\n\r\n\r\nswap.bmp\r\n"}, {u"swap.bmp"_s, picture}};
        for (auto file = files.begin(); file != files.end(); ++file) {
            if (file.key() != swapped)
                writeBytes(path(file.key()), file.value());
        }
        const QString data = path(u"swap.txt"_s);
        const filetest::NameSwap swap({{path(swapped), files.value(swapped)}});
        int imported = 0;
        int refused = 0;
        filetest::readWhileSwapped(swap, 1000, [&] {
            desk->fake.messages.shown.clear();
            setBoxes({u"Before"_s});
            dialogs().openPaths = {data};
            chartMenu("mnuopen");
            if (desk->fake.messages.texts().isEmpty()) {
                QCOMPARE(boxTexts().first(), u"Swapped"_s);
                QCOMPARE(model().court().pixel(7, 7), qRgb(255, 0, 0));
                ++imported;
                return;
            }
            QCOMPARE(desk->fake.messages.texts(), QStringList{u"Error loading file"_s});
            QCOMPARE(boxTexts().first(), u"Before"_s);
            ++refused;
        });
        if (QTest::currentTestFailed())
            return;
        // A refused import is quicker than one that reads, so most runs meet
        // the FIFO; what counts is that some did.
        QVERIFY2(refused > 0, qPrintable(u"all %1 imported"_s.arg(imported)));
    }

    // A cancelled dialog writes and changes nothing; only the main window's
    // save says so, and brings the main window up maximised. An empty file
    // name is told by the saves.
    void cancelAndEmptyName_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("chart save cancelled") << "mnusave" << Cancel << QStringList() << false;
        QTest::newRow("chart save, empty name") << "mnusave"
                                                << "" << QStringList{u"Empty filename"_s} << false;
        QTest::newRow("main save cancelled")
            << "mnusaveshotchart" << Cancel << QStringList{NotSaved} << true;
        QTest::newRow("main save, empty name") << "mnusaveshotchart"
                                               << "" << QStringList{u"Empty filename"_s} << false;
        QTest::newRow("import cancelled") << "mnuopen" << Cancel << QStringList() << false;
        QTest::newRow("import, empty name") << "mnuopen"
                                            << "" << QStringList() << false;
    }
    void cancelAndEmptyName()
    {
        QFETCH(QString, item);
        QFETCH(QString, given);
        QFETCH(QStringList, messages);
        QFETCH(bool, maximised);
        stampTwice();
        setBoxes({u"Game1"_s, u"12/01"_s, u"54-50"_s, u"Hawks"_s, u"Lions"_s});
        const testing::SheetSnapshot before(sheet());
        const QImage courtBefore = court();
        answer(dialogs().savePaths, given);
        answer(dialogs().openPaths, given);
        run(item);
        QCOMPARE(dialogs().saveRequests.size() + dialogs().openRequests.size(), 1);
        QCOMPARE(desk->fake.messages.texts(), messages);
        QCOMPARE(mainMaximised(), maximised);
        QCOMPARE(entries(dir->path()), QStringList());
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), QStringList());
        QCOMPARE(court(), courtBefore);
    }

    // The main window's save needs the scene name, the date and the score
    // and brings the chart up when one is empty; the chart's own save needs
    // only the scene name.
    void boxesASaveNeeds_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message"); // none: saved
        QTest::newRow("main, date empty")
            << "mnusaveshotchart" << QStringList{u"Game1"_s, u""_s, u"54-50"_s} << MissingFromMain;
        QTest::newRow("main, score empty")
            << "mnusaveshotchart" << QStringList{u"Game1"_s, u"12/01"_s, u""_s} << MissingFromMain;
        QTest::newRow("main, scene name empty")
            << "mnusaveshotchart" << QStringList{u""_s, u"12/01"_s, u"54-50"_s} << MissingFromMain;
        QTest::newRow("chart, scene name empty")
            << "mnusave" << QStringList{u""_s, u"12/01"_s, u"54-50"_s} << MissingFromChart;
        QTest::newRow("chart, date and score empty")
            << "mnusave" << QStringList{u"Game1"_s, u""_s, u""_s} << QString();
    }
    void boxesASaveNeeds()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        setBoxes(typed);
        chart()->hideMinimised();
        dialogs().savePaths = {path(u"chart1.txt"_s)};
        run(item);
        if (message.isEmpty()) {
            QCOMPARE(desk->fake.messages.texts(), QStringList());
            QCOMPARE(entries(dir->path()), QStringList({u"Game1.bmp"_s, u"chart1.txt"_s}));
            return;
        }
        QCOMPARE(desk->fake.messages.texts(), QStringList{message});
        QCOMPARE(desk->fake.messages.shown[0].icon, platform::Icon::None);
        QVERIFY(!desk->fake.messages.shown[0].title);
        QCOMPARE(dialogs().saveRequests.size(), 0);
        QCOMPARE(entries(dir->path()), QStringList());
        // The main window's save brings up the chart, where the boxes are.
        QCOMPARE(chart()->isVisible() && !chart()->isMinimized(), item == u"mnusaveshotchart"_s);
    }

    // A scene name that would name a file elsewhere, or no file, is refused
    // before the dialog, and nothing is written.
    void sceneNamesThatCannotNameAFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a/b") << "mnusave"
                             << "a/b" << true;
        QTest::newRow("a/b from the main window") << "mnusaveshotchart"
                                                  << "a/b" << true;
        QTest::newRow("..") << "mnusave"
                            << ".." << true;
        QTest::newRow(".. from the main window") << "mnusaveshotchart"
                                                 << ".." << true;
        QTest::newRow(".") << "mnusave"
                           << "." << true;
        QTest::newRow("backslash") << "mnusave"
                                   << "..\\b" << true;
        QTest::newRow("drive") << "mnusave"
                               << "C:b" << true;
        QTest::newRow("wildcards") << "mnusave"
                                   << "a*?" << true;
        QTest::newRow("quote") << "mnusave"
                               << "say \"hi\"" << true;
        QTest::newRow("angle brackets") << "mnusaveshotchart"
                                        << "<a>" << true;
        QTest::newRow("bar") << "mnusave"
                             << "a|b" << true;
        QTest::newRow("tab") << "mnusave"
                             << "a\tb" << true;
        QTest::newRow("line break") << "mnusave"
                                    << "a\nb" << true;
        QTest::newRow("blanks, dots and brackets") << "mnusaveshotchart"
                                                   << "Game 1 (home).v2" << false;
    }
    void sceneNamesThatCannotNameAFile()
    {
        QFETCH(QString, item);
        QFETCH(QString, scene);
        QFETCH(bool, refused);
        setBoxes({scene, u"12/01"_s, u"54-50"_s});
        chart()->hideMinimised();
        dialogs().savePaths = {path(u"chart1.txt"_s)};
        run(item);
        if (!refused) {
            QCOMPARE(desk->fake.messages.texts(), QStringList());
            QCOMPARE(entries(dir->path()), QStringList({scene + u".bmp"_s, u"chart1.txt"_s}));
            return;
        }
        QCOMPARE(desk->fake.messages.shown.size(), 1);
        QVERIFY(desk->fake.messages.shown[0].text.contains(u"scene name"_s));
        QCOMPARE(desk->fake.messages.shown[0].icon, platform::Icon::None);
        QCOMPARE(dialogs().saveRequests.size(), 0);
        QCOMPARE(entries(dir->path()), QStringList());
        // The main window's save brings up the chart, where the name is typed.
        QCOMPARE(chart()->isVisible(), item == u"mnusaveshotchart"_s);
    }

    // A save that fails leaves the files of an earlier save as they were,
    // writes no half pair, leaves no temporary file behind, and does not
    // keep the next save from working. Where the data file cannot take its
    // place after the picture has taken its own, the picture's earlier
    // version is put back, or the new picture removed where there was none.
    void failedSaveLeavesTheEarlierFiles_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("blocked"); // a folder in this file's place
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("renameRefused"); // the rename into the target fails
        // The save asks first, as it would replace Game1.bmp, which the data
        // file does not name; the answer is Yes.
        QTest::addColumn<bool>("asked");
        QTest::newRow("picture cannot be written") << "mnusave"
                                                   << "Game2"
                                                   << "Game2.bmp"
                                                   << "chart1.txt" << false << false;
        QTest::newRow("data file cannot be written, picture replaced first")
            << "mnusave"
            << "Game1"
            << "chart2.txt"
            << "chart2.txt" << false << true;
        QTest::newRow("main window: data file cannot be written") << "mnusaveshotchart"
                                                                  << "Game1"
                                                                  << "chart2.txt"
                                                                  << "chart2.txt" << false << true;
        QTest::newRow("data file in the picture's place") << "mnusave"
                                                          << "Game1"
                                                          << ""
                                                          << "Game1.bmp" << false << false;
        QTest::newRow("main window: folder missing") << "mnusaveshotchart"
                                                     << "Game1"
                                                     << ""
                                                     << "none/chart1.txt" << false << false;
        // The picture was once replaced before the data file's name failed.
        QTest::newRow("a data-file name too long for the file system")
            << "mnusave"
            << "Game1"
            << "" << QString(300, u'c') + u".txt"_s << false << true;
        QTest::newRow("data file's rename refused, both files had one")
            << "mnusave"
            << "Game1"
            << ""
            << "chart1.txt" << true << false;
        QTest::newRow("main window: data file's rename refused") << "mnusaveshotchart"
                                                                 << "Game1"
                                                                 << ""
                                                                 << "chart1.txt" << true << false;
        QTest::newRow("data file's rename refused, only the picture had one")
            << "mnusave"
            << "Game1"
            << ""
            << "chart2.txt" << true << true;
        QTest::newRow("data file's rename refused, both files new")
            << "mnusave"
            << "Game2"
            << ""
            << "chart2.txt" << true << false;
    }
    void failedSaveLeavesTheEarlierFiles()
    {
        QFETCH(QString, item);
        QFETCH(QString, scene);
        QFETCH(QString, blocked);
        QFETCH(QString, target);
        QFETCH(bool, renameRefused);
        QFETCH(bool, asked);
        QCOMPARE(saveFirstChart(), QStringList());
        const QByteArray earlierData = fileBytes(path(u"chart1.txt"_s));
        const QByteArray earlierPicture = fileBytes(path(u"Game1.bmp"_s));
        if (!blocked.isEmpty())
            QVERIFY(QDir(dir->path()).mkdir(blocked));
        const QStringList filesBefore = entries(dir->path());

        QStringList renamedOver;
        if (renameRefused) {
            platform::services().hooks.rename = [&](const char *from, const char *to) {
                const QString name = QFileInfo(QFile::decodeName(to)).fileName();
                renamedOver << name;
                if (name == target) {
                    errno = EIO;
                    return -1;
                }
                return std::rename(from, to);
            };
        }
        clickCourt(QPoint(600, 300));
        setBoxes({scene, u"1/1"_s, u"9-9"_s});
        dialogs().savePaths = {path(target)};
        run(item);
        platform::services().hooks.rename = {};
        // The picture was in place when the data file's rename failed.
        if (renameRefused)
            QCOMPARE(renamedOver.mid(0, 2), QStringList({scene + u".bmp"_s, target}));
        const bool main = item == u"mnusaveshotchart"_s;
        if (asked)
            QCOMPARE(desk->fake.messages.shown.takeFirst().buttons, platform::Buttons::YesNo);
        QCOMPARE(desk->fake.messages.texts(),
                 QStringList{main ? NotSaved : u"Error saving file"_s});
        QCOMPARE(mainMaximised(), main);
        QCOMPARE(entries(dir->path()), filesBefore);
        QCOMPARE(fileBytes(path(u"chart1.txt"_s)), earlierData);
        QCOMPARE(fileBytes(path(u"Game1.bmp"_s)), earlierPicture);

        desk->fake.messages.shown.clear();
        setBoxes({u"Game3"_s});
        dialogs().savePaths = {path(u"chart3.txt"_s)};
        run(item);
        QCOMPARE(desk->fake.messages.texts(), QStringList());
        QCOMPARE(fileBytes(path(u"chart3.txt"_s)).left(7), QByteArray("Game3\r\n"));
        QCOMPARE(rgb(QImage(path(u"Game3.bmp"_s), "BMP")), court());
    }

    // The earlier picture, kept aside while the data file takes its name, is
    // never taken away unless the new one stands: when the data file's
    // rename and the one that would put the earlier picture back both fail,
    // or when a save that stands cannot take the kept copy away, it stays
    // under the name it was kept as, and a message gives that name.
    void earlierPictureThatStaysIsNamed_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("both renames fail") << false;
        QTest::newRow("the kept copy cannot be taken away") << true;
    }
    void earlierPictureThatStaysIsNamed()
    {
        QFETCH(bool, saved);
        QCOMPARE(saveFirstChart(), QStringList());
        const QByteArray earlierPicture = fileBytes(path(u"Game1.bmp"_s));
        const QByteArray earlierData = fileBytes(path(u"chart1.txt"_s));
        int toPicture = 0;
        platform::services().hooks.rename = [&](const char *from, const char *to) {
            const QString name = QFileInfo(QFile::decodeName(to)).fileName();
            if (!saved
                && (name == u"chart1.txt"_s || (name == u"Game1.bmp"_s && ++toPicture == 2))) {
                errno = EIO;
                return -1;
            }
            return std::rename(from, to);
        };
        clickCourt(QPoint(600, 300));
        setBoxes({u"Game1"_s, u"1/1"_s, u"9-9"_s});
        dialogs().savePaths = {path(u"chart1.txt"_s)};
        {
            const fakes::FailOnce fail(saved ? u"unlink"_s : QString(), false, EIO);
            chartMenu("mnusave");
        }
        platform::services().hooks.rename = {};

        QStringList kept = entries(dir->path());
        kept.removeAll(u"Game1.bmp"_s);
        kept.removeAll(u"chart1.txt"_s);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fileBytes(path(kept.first())), earlierPicture);
        QCOMPARE(fileBytes(path(u"chart1.txt"_s)) == earlierData, !saved);
        const QString picture = QDir::toNativeSeparators(path(u"Game1.bmp"_s));
        const QString keptAs = QDir::toNativeSeparators(path(kept.first()));
        QCOMPARE(desk->fake.messages.texts(),
                 QStringList{saved ? u"A copy of the earlier file \"%1\" is left as \"%2\"."_s.arg(
                                 picture, keptAs)
                                   : u"Error saving file\nThe earlier file \"%1\" could not be put "
                                     u"back: it is kept as \"%2\"."_s.arg(picture, keptAs)});
    }

    // A data file that would be the picture under another name is refused
    // as one under the picture's own name is, and every file stays as it
    // was: a link to the picture, or the picture a link to the data file. A
    // name that differs from the picture's in case only is another file here.
    void dataFileThatIsThePicture_data()
    {
        QTest::addColumn<QString>("link"); // made after a first save, if any
        QTest::addColumn<QString>("linkTo");
        QTest::addColumn<bool>("hard");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a symbolic link to the picture")
            << "link.txt"
            << "Game1.bmp" << false << "link.txt" << true;
        QTest::newRow("a hard link to the picture") << "link.txt"
                                                    << "Game1.bmp" << true << "link.txt" << true;
        QTest::newRow("the picture a symbolic link to the data file")
            << "Game1.bmp"
            << "chart1.txt" << false << "chart1.txt" << true;
        QTest::newRow("the picture's name in capitals") << ""
                                                        << "" << false << "GAME1.BMP" << false;
    }
    void dataFileThatIsThePicture()
    {
        QFETCH(QString, link);
        QFETCH(QString, linkTo);
        QFETCH(bool, hard);
        QFETCH(QString, target);
        QFETCH(bool, refused);
        QCOMPARE(saveFirstChart(), QStringList());
        if (!link.isEmpty()) {
            QFile::remove(path(link));
            if (hard)
                QCOMPARE(::link(QFile::encodeName(path(linkTo)).constData(),
                                QFile::encodeName(path(link)).constData()),
                         0);
            else
                QVERIFY(QFile::link(linkTo, path(link)));
        }
        QMap<QString, QByteArray> before;
        for (const QString &name : entries(dir->path()))
            before.insert(name, fileBytes(path(name)));

        clickCourt(QPoint(600, 300));
        setBoxes({u"Game1"_s, u"1/1"_s, u"9-9"_s});
        dialogs().savePaths = {path(target)};
        chartMenu("mnusave");
        if (refused) {
            QCOMPARE(desk->fake.messages.texts(), QStringList{u"Error saving file"_s});
            QCOMPARE(entries(dir->path()), before.keys());
            for (auto file = before.cbegin(); file != before.cend(); ++file)
                QCOMPARE(fileBytes(path(file.key())), file.value());
            QCOMPARE(QFileInfo(path(link)).isSymLink(), !hard);
        } else {
            // GAME1.BMP is a new data file, so the save asks before it
            // replaces Game1.bmp; the answer is Yes.
            QCOMPARE(desk->fake.messages.shown.size(), 1);
            QCOMPARE(desk->fake.messages.shown[0].buttons, platform::Buttons::YesNo);
            QCOMPARE(entries(dir->path()),
                     QStringList({u"GAME1.BMP"_s, u"Game1.bmp"_s, u"chart1.txt"_s}));
            QCOMPARE(fileBytes(path(target)).left(7), QByteArray("Game1\r\n"));
            QCOMPARE(rgb(QImage(path(u"Game1.bmp"_s), "BMP")), court());
        }
    }

    // A save asks before it replaces a picture that the chosen data file
    // does not name already (a new data file names none): it may be another
    // chart's. No, the default, writes nothing, says nothing more and leaves
    // the windows and the dialog's name as they were. Yes, and a re-save over the data file that
    // names the picture (by its name beside the data file, as an import
    // reads it), save as ever; so does a save whose picture is new.
    void replacingAnotherChartsPicture_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("answer"); // "Yes", "No", or none: not asked
        const char *const rows[][5] = {
            {"new data file, No", "mnusave", "Game1", "chart3.txt", "No"},
            {"new data file, Yes", "mnusave", "Game1", "chart3.txt", "Yes"},
            {"main window: new data file, No", "mnusaveshotchart", "Game1", "chart3.txt", "No"},
            {"main window: new data file, Yes", "mnusaveshotchart", "Game1", "chart3.txt", "Yes"},
            {"data file of another picture, No", "mnusave", "Game1", "chart2.txt", "No"},
            {"data file naming it in capitals, another file here, No", "mnusaveshotchart", "Game1",
             "capitals.txt", "No"},
            {"a file not a chart's data file, No", "mnusave", "Game1", "notes.txt", "No"},
            {"re-save of the chart", "mnusave", "Game1", "chart1.txt", ""},
            {"main window: re-save of the chart", "mnusaveshotchart", "Game1", "chart1.txt", ""},
            {"re-save of a data file naming it behind a folder", "mnusave", "Game1",
             "elsewhere.txt", ""},
            {"new data file, new picture", "mnusave", "Game3", "chart3.txt", ""},
            {"main window: new data file, new picture", "mnusaveshotchart", "Game3", "chart3.txt",
             ""}};
        for (const auto &[name, item, scene, target, answer] : rows)
            QTest::newRow(name) << QString::fromLatin1(item) << QString::fromLatin1(scene)
                                << QString::fromLatin1(target) << QString::fromLatin1(answer);
    }
    void replacingAnotherChartsPicture()
    {
        QFETCH(QString, item);
        QFETCH(QString, scene);
        QFETCH(QString, target);
        QFETCH(QString, answer);
        const auto dataFile = [](const QByteArray &scene, const QByteArray &picture) {
            return scene + "\r\n12/01\r\n54-50\r\nHawks\r\nLions\r\n" + picture + "\r\n";
        };
        const QMap<QString, QByteArray> before{
            {u"Game1.bmp"_s, handMadeBmp(2, 1, 8, 0, 0, QByteArray(4, 0))},
            {u"chart1.txt"_s, dataFile("Game1", "Game1.bmp")},
            {u"chart2.txt"_s, dataFile("Game2", "Game2.bmp")},
            {u"capitals.txt"_s, dataFile("Game1", "GAME1.BMP")},
            {u"elsewhere.txt"_s, dataFile("Game1", "C:\\charts\\Game1.bmp")},
            {u"notes.txt"_s, "Game1.bmp\r\n"},
        };
        for (auto file = before.cbegin(); file != before.cend(); ++file)
            writeBytes(path(file.key()), file.value());
        stampTwice();
        setBoxes({scene, u"1/1"_s, u"9-9"_s, u"Hawks"_s, u"Lions"_s});
        const testing::SheetSnapshot sheetBefore(sheet());
        const QImage courtBefore = court();
        dialogs().savePaths = {path(target)};
        if (!answer.isEmpty())
            desk->fake.messages.answers = {answer == u"Yes"_s ? platform::Answer::Yes
                                                              : platform::Answer::No};
        run(item);

        const QString picture = scene + u".bmp"_s;
        QCOMPARE(desk->fake.messages.shown.size(), answer.isEmpty() ? 0 : 1);
        if (!answer.isEmpty()) {
            const platform::Message &question = desk->fake.messages.shown[0];
            QVERIFY2(question.text.contains(picture), qPrintable(question.text));
            QCOMPARE(question.buttons, platform::Buttons::YesNo);
            QCOMPARE(question.defaultButton, platform::Answer::No);
            QCOMPARE(question.icon, platform::Icon::None);
        }
        QVERIFY(!mainMaximised());
        QVERIFY(chart()->isVisible());
        if (answer == u"No"_s) {
            QCOMPARE(entries(dir->path()), before.keys());
            for (auto file = before.cbegin(); file != before.cend(); ++file)
                QCOMPARE(fileBytes(path(file.key())), file.value());
            QCOMPARE(sheetBefore.changedCells(testing::SheetSnapshot(sheet())), QStringList());
            QCOMPARE(court(), courtBefore);
            // Nor does the dialog keep the name declined.
            run(item);
            QCOMPARE(dialogs().saveRequests.value(1).initialName, QString());
            return;
        }
        QCOMPARE(fileBytes(path(target)),
                 scene.toLatin1() + "\r\n1/1\r\n9-9\r\nHawks\r\nLions\r\n" + picture.toLatin1()
                     + "\r\n");
        QCOMPARE(rgb(QImage(path(picture), "BMP")), court());
        for (auto file = before.cbegin(); file != before.cend(); ++file)
            if (file.key() != target && file.key() != picture)
                QCOMPARE(fileBytes(path(file.key())), file.value());
    }

    // The chart prints as the picture of its window on one landscape page:
    // from its own menu after the printer selection, from the main window at
    // once. A printer that fails is told either way (a cancelled selection
    // is not a failure). The next job is as it asks, portrait by default.
    void printing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("printerChosen");
        QTest::addColumn<int>("failure"); // 0 none, 1 at the start, 2 at the end
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("messages");
        const QStringList printed{u"begin landscape Shot Chart"_s,
                                  u"image 0 0 11880 9240 792x616"_s, u"finish"_s};
        const QStringList aborted = printed + QStringList{u"abort"_s};
        QTest::newRow("chart window") << "mnuprint" << true << 0 << printed << QStringList();
        QTest::newRow("main window")
            << "mnuprintshotchart" << true << 0 << printed << QStringList();
        QTest::newRow("chart window, printer selection cancelled")
            << "mnuprint" << false << 0 << QStringList() << QStringList();
        // What kept the job from starting is told under the message.
        const QString notStarted = PrintFailed + u"\n\n"_s + fakes::RecordingPrinter().failText;
        QTest::newRow("chart window, printer fails at the start")
            << "mnuprint" << true << 1 << QStringList() << QStringList{notStarted};
        QTest::newRow("chart window, printer fails at the end")
            << "mnuprint" << true << 2 << aborted << QStringList{PrintFailed};
        QTest::newRow("main window, printer fails at the start")
            << "mnuprintshotchart" << true << 1 << QStringList() << QStringList{notStarted};
        QTest::newRow("main window, printer fails at the end")
            << "mnuprintshotchart" << true << 2 << aborted << QStringList{PrintFailed};
    }
    void printing()
    {
        QFETCH(QString, item);
        QFETCH(bool, printerChosen);
        QFETCH(int, failure);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, messages);
        const bool main = item == u"mnuprintshotchart"_s;
        stampTwice();
        setBoxes({u"Game1"_s, u"12/01"_s, u"54-50"_s, u"Hawks"_s, u"Lions"_s});
        if (main)
            chart()->hideMinimised();
        dialogs().printerChoices = {printerChosen};
        printer().fail = failure == 1;
        printer().failFinish = failure == 2;
        run(item);
        QCOMPARE(printer().calls, calls);
        QCOMPARE(desk->fake.messages.texts(), messages);
        // The dialog knows the job, for the PDF it offers in place of a printer.
        QCOMPARE(dialogs().printerRequests.size(), main ? 0 : 1);
        for (const platform::PrintOptions &job : dialogs().printerRequests) {
            QCOMPARE(job.documentName, u"Shot Chart"_s);
            QVERIFY(job.landscape);
        }
        // The main window's print leaves the chart where it was.
        QCOMPARE(chart()->isVisible(), !main);
        if (!calls.isEmpty() && !failure) {
            QCOMPARE(printer().pageCount(), 1);
            const QImage page = rgb(printer().images[0]);
            QCOMPARE(page, rgb(chart()->windowImage()));
            // The court with its stamps, where the window shows it.
            const QWidget *courtBox = chart()->box(u"pic1"_s);
            QCOMPARE(page.copy(QRect(courtBox->pos(), model().court().size())), model().court());
        }

        printer().fail = printer().failFinish = false;
        printer().clear();
        platform::runPrintJob({}, QString(), [](platform::PrintJob &) { return true; });
        QCOMPARE(printer().calls.value(0), u"begin portrait HoopLedger"_s);
    }

    // A chart never shown prints whole from the main window.
    void printingAChartNeverShown()
    {
        stop();
        start();
        setBoxes({u"Game1"_s, u"12/01"_s, u"54-50"_s, u"Hawks"_s, u"Lions"_s});
        model().putInHand({MarkerColour::Green, 0});
        model().stamp(QPoint(200, 200));
        QVERIFY(!chart()->isVisible());
        command(u"mnuprintshotchart"_s);
        QCOMPARE(printer().images.size(), 1);
        const QImage page = rgb(printer().images[0]);
        QCOMPARE(page.size(), QSize(792, 616));
        QCOMPARE(page.copy(QRect(chart()->box(u"pic1"_s)->pos(), model().court().size())),
                 model().court());
        QVERIFY(!chart()->isVisible());
    }
};

QTEST_MAIN(ChartFilesTest)
#include "tst_chartfiles.moc"
