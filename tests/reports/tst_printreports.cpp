// Page printing and the three text reports, on the recording printer: the
// page in the window's coordinates, texts aligned in their boxes, the grid,
// what each report prints and what it says when printing fails.
#include "../app/AppFixture.h"
#include "forms/FormWindow.h"
#include "platform/PrintCommand.h"
#include "reports/PagePrinting.h"
#include "reports/PrintedReports.h"
#include "support/SheetSnapshot.h"

#include <QAction>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace sheet;
using fakes::RecordingPrinter;
using platform::PrintFont;
using reports::TextAlign;
using reports::WindowPage;

namespace {

PrintFont fontOf(const QString &family, double size, bool bold = false)
{
    PrintFont f;
    f.family = family;
    f.pointSize = size;
    f.bold = bold;
    return f;
}

// The recording printer measures a character as size * 10 twips wide and a
// line as size * 20 high; these give the same on the window's side when the
// page is the window's size.
double widthOf(const QString &text, double size)
{
    return text.size() * size * 10;
}

// Where a text centred in a box prints when the page is the window's size,
// moved up by `offset`.
QPointF centredAt(const QRectF &box, const QString &text, double size, double offset = 0)
{
    return QPointF(box.center().x() - widthOf(text, size) / 2,
                   box.center().y() - size * 10 - offset);
}

using Report = bool (*)(forms::WindowRegistry &);

} // namespace

Q_DECLARE_METATYPE(Report)

class PrintReportsTest : public apptest::MainWindowTest {
    Q_OBJECT

    forms::WindowRegistry &windows() { return session->windows(); }
    RecordingPrinter &printer() { return desk->fake.printer; }
    static CellId cell(const QString &key) { return GameSheet::table().find(key); }
    // Pages the size of the window's client area, so that page twips are
    // the window's twips.
    void pageOfWindow(const QString &name)
    {
        printer().pageSize = reports::clientTwips(*windows().find(name));
    }
    QList<RecordingPrinter::DrawnText> drawn(const QString &text) const
    {
        QList<RecordingPrinter::DrawnText> found;
        for (const RecordingPrinter::DrawnText &t : desk->fake.printer.drawnTexts)
            if (t.text == text)
                found.append(t);
        return found;
    }

private Q_SLOTS:
    void init()
    {
        start();
        // The three printed windows, loaded as at start-up.
        for (const char *name : {"stat", "frmHiddenStats", "frmGameInfo"})
            QVERIFY(windows().find(QString::fromLatin1(name)));
    }
    void cleanup() { stop(); }

    // ---------------------------------------------------------- page printing

    // Across by alignment, centred down; a text wider than its box runs out
    // of it on the side away from its anchor.
    void alignedTextInItsBox_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // The box of 375 x 285 at (11280, 2520): its centre is (11467.5, 2662.5).
        QTest::newRow("centred") << 2 << "10" << 11467.5 - 80 << 2662.5 - 80;
        QTest::newRow("centred, wider than the box") << 2 << "123456" << 11467.5 - 240 << 2582.5;
        QTest::newRow("right: ends on the right edge") << 1 << "10" << 11655.0 - 160 << 2582.5;
        QTest::newRow("right, wider: starts left of the box")
            << 1 << "123456" << 11655.0 - 480 << 2582.5;
        QTest::newRow("left: starts on the left edge") << 0 << "123456" << 11280.0 << 2582.5;
    }
    void alignedTextInItsBox()
    {
        QFETCH(int, alignment);
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        RecordingPrinter printer;
        printer.pageSize = QSizeF(15240, 10425);
        platform::PrintOptions landscape;
        landscape.landscape = true;
        auto job = printer.begin(landscape);
        WindowPage page(*job, QSizeF(15240, 10425), 0);
        reports::printAlignedText(page, text, TextAlign(alignment), 11280, 2520, 11655, 2805,
                                  fontOf(u"Tahoma"_s, 8));
        QCOMPARE(printer.drawnTexts.size(), 1);
        QCOMPARE(printer.drawnTexts[0].at, QPointF(x, y));
        QCOMPARE(printer.drawnTexts[0].text, text);
    }

    // The text prints in the given font; the job's font is as before after.
    void fontPutBackAfterEachText()
    {
        RecordingPrinter printer;
        auto job = printer.begin(platform::PrintOptions());
        const PrintFont before = fontOf(u"Arial"_s, 9);
        job->setFont(before);
        PrintFont given = fontOf(u"Lucida Sans"_s, 14.25, true);
        given.italic = true;
        given.underline = true;
        WindowPage page(*job, printer.pageSize.transposed(), 0);
        reports::printAlignedText(page, u"QTR1"_s, TextAlign::Centre, 0, 0, 100, 100, given);
        QCOMPARE(printer.drawnTexts.at(0).font, given);
        QCOMPARE(job->font(), before);
    }

    // The window's client area fills the printable area, stretched across
    // and down apart, shifted up by the top offset; fonts keep their points.
    void pageTakesTheWindowsCoordinates()
    {
        RecordingPrinter printer;
        printer.pageSize = QSizeF(4000, 1000);
        auto job = printer.begin([] {
            platform::PrintOptions o;
            o.landscape = true;
            return o;
        }());
        WindowPage page(*job, QSizeF(1000, 500), 100); // 4 across, 2 down
        page.drawLine(QPointF(0, 100), QPointF(1000, 600));
        QCOMPARE(printer.lines.at(0), QLineF(0, 0, 4000, 1000));

        // "ab" in 10 points: 200 x 200 page twips, 50 x 100 window twips.
        reports::printAlignedText(page, u"ab"_s, TextAlign::Right, 100, 200, 300, 400,
                                  fontOf(u"Tahoma"_s, 10));
        QCOMPARE(printer.drawnTexts.at(0).at, QPointF((300 - 50) * 4, (300 - 50 - 100) * 2));
        QCOMPARE(printer.drawnTexts.at(0).font.pointSize, 10.0);

        // A box centred on the top offset prints the upper half of its text
        // above the printable area.
        reports::printAlignedText(page, u"ab"_s, TextAlign::Left, 0, 50, 100, 150,
                                  fontOf(u"Tahoma"_s, 10));
        QCOMPARE(printer.drawnTexts.at(1).at.y(), -100.0);
    }

    // One horizontal line more than rows, evenly from top to bottom; one
    // vertical line per width, the last one after the widths before it.
    void gridLines()
    {
        RecordingPrinter printer;
        auto job = printer.begin(platform::PrintOptions());
        WindowPage page(*job, job->pageSize(), 0);
        const qint16 widths[] = {450, 450, 0};
        QVERIFY(reports::drawGrid(page, 1680, 2520, 8775, 5415, 15, widths));
        QCOMPARE(printer.lines.size(), 16 + 3);
        for (int i = 0; i <= 15; ++i)
            QCOMPARE(printer.lines.at(i), QLineF(1680, 2520 + 361 * i, 10455, 2520 + 361 * i));
        QCOMPARE(printer.lines.at(16), QLineF(1680, 2520, 1680, 7935));
        QCOMPARE(printer.lines.at(17).x1(), 2130.0);
        QCOMPARE(printer.lines.at(18).x1(), 2580.0);

        printer.lines.clear();
        QVERIFY(!reports::drawGrid(page, 0, 0, 100, 100, 0, widths));
        const qint16 tooFar[] = {32000, 1000};
        QVERIFY(!reports::drawGrid(page, 1000, 0, 100, 100, 2, tooFar));
        QVERIFY(printer.lines.isEmpty());
    }

    // Pictures, then labels, text boxes and buttons; a box whose far edge
    // passes 16 bits ends the printing.
    void itemsPrintInListOrder()
    {
        reports::PrintItems items;
        const auto item = [](const char *caption, qint16 left, qint16 width) {
            reports::PrintItem i;
            i.caption = QString::fromLatin1(caption);
            i.left = left;
            i.width = width;
            i.height = 100;
            i.font = PrintFont();
            return i;
        };
        items.buttons.append(item("button", 0, 100));
        items.texts.append(item("text", 0, 100));
        items.labels.append(item("label", 0, 100));
        items.pictures.append(item("picture", 0, 100));
        RecordingPrinter printer;
        auto job = printer.begin(platform::PrintOptions());
        WindowPage page(*job, job->pageSize(), 0);
        QVERIFY(reports::printFormItems(page, items));
        QCOMPARE(printer.texts(), (QStringList{"picture", "label", "text", "button"}));

        items.texts.append(item("beyond", 32000, 1000));
        printer.clear();
        QVERIFY(!reports::printFormItems(page, items));
        QCOMPARE(printer.texts(), (QStringList{"picture", "label", "text"}));
    }

    // ---------------------------------------------------------------- reports

    void yourStatsPrintsTheTableRegion()
    {
        sheet().setText(cell(u"stat/cmdp7"_s), u"7 Ada"_s);
        stat->cmdp_Click(7);
        stat->statButton_Click(entry::StatButton::Fgm);
        pageOfWindow(u"stat"_s);
        QVERIFY(reports::printYourStats(windows()));

        QCOMPARE(printer().calls.first(), u"begin landscape Your Stats"_s);
        QCOMPARE(printer().calls.last(), u"finish"_s);
        QVERIFY(desk->fake.messages.shown.isEmpty());
        // Player 7's points, in the middle of its cell.
        const QRectF points(11280, 4320 + 360 * 6, 375, 285);
        bool found = false;
        for (const auto &t : drawn(u"2"_s))
            found = found || t.at == centredAt(points, u"2"_s, 8.25);
        QVERIFY(found);
        QCOMPARE(drawn(u"7 Ada"_s).size(), 1);
        // The hidden labels of the region print; nothing above the table
        // does (stat buttons, the clock in its frame, the period heading).
        QCOMPARE(drawn(u"txtgameqtrs.text"_s).size(), 1);
        for (const char *above : {"BLOCKED SHOT", "Takeback", "Start", "Current QTR        OT"})
            QVERIFY2(drawn(QString::fromLatin1(above)).isEmpty(), above);
        QCOMPARE(drawn(u"00:00:00"_s).size(), 15);
        // The line under the last player row, level.
        QCOMPARE(printer().lines, (QList<QLineF>{QLineF(0, 9780, 12600, 9780)}));
    }

    // "|" goes into the 21 hidden points cells first and prints centred in
    // each of their boxes, never what they held; the cells keep it.
    void hiddenStatsPrintsBarsAndGrid()
    {
        std::vector<CellId> bars;
        for (int p = 1; p <= PlayerCount; ++p)
            bars.push_back(sheet().player(p).pointsCopy);
        for (Period q : AllPeriods)
            bars.push_back(sheet().period(q).pointsCopy);
        bars.push_back(sheet().team().pointsCopy);
        for (CellId id : bars)
            sheet().setText(id, u"37"_s);
        pageOfWindow(u"frmHiddenStats"_s);
        QVERIFY(reports::printHiddenStats(windows()));

        QCOMPARE(printer().calls.first(), u"begin landscape Hidden Stats"_s);
        for (CellId id : bars)
            QCOMPARE(sheet().text(id), u"|"_s);
        QVERIFY(drawn(u"37"_s).isEmpty());
        const auto bar = drawn(u"|"_s);
        QCOMPARE(bar.size(), 21);
        const double barX = 11280 + 375 / 2.0 - widthOf(u"|"_s, 8.25) / 2;
        for (const auto &t : bar)
            QCOMPARE(t.at.x(), barX);
        QCOMPARE(bar.first().at.y(), centredAt(QRectF(11280, 2520, 375, 285), u"|"_s, 8.25).y());
        QCOMPARE(bar.last().at.y(), centredAt(QRectF(11280, 9960, 375, 285), u"|"_s, 8.25).y());

        // The grid over the player table, closed on all four sides.
        const QList<QLineF> &lines = printer().lines;
        QCOMPARE(lines.size(), 32);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(lines.at(i).y1(), 2520 + 361.0 * i);
            QCOMPARE(lines.at(i).y2(), lines.at(i).y1());
            QCOMPARE(lines.at(i).x1(), 1680.0);
            QCOMPARE(lines.at(i).x2(), 10455.0);
        }
        const QList<double> xs{1680, 2130, 2580, 3030, 3480, 3930, 4380, 5130,
                               5580, 6030, 6930, 7280, 8030, 8930, 9580, 10455};
        for (int i = 0; i < 16; ++i)
            QCOMPARE(lines.at(16 + i), QLineF(xs[i], 2520, xs[i], 7935));
        // The headings of the pictures print their stand-in texts.
        QCOMPARE(drawn(u"Team Score by QTR"_s).size(), 1);
        QVERIFY(drawn(u"SEE MAIN SCREEN FOR THESE STATS NOT LISTED HERE"_s).isEmpty());
    }

    // Moved up 1500 twips; printing twice gives the same page, and an edit
    // between changes only that field.
    void gameInfoMovedUp()
    {
        pageOfWindow(u"frmGameInfo"_s);
        sheet().setText(sheet().gameInfo().homeTeam, u"Tigers"_s);
        QVERIFY(reports::printGameInfo(windows()));
        QCOMPARE(printer().calls.first(), u"begin landscape Game Info"_s);
        const auto qtr1 = drawn(u"QTR1"_s);
        QCOMPARE(qtr1.size(), 1);
        QCOMPARE(qtr1[0].at, centredAt(QRectF(3120, 2640, 735, 375), u"QTR1"_s, 10, 1500));
        QCOMPARE(drawn(u"Tigers"_s).at(0).at.x(), 3600.0);
        const QStringList firstCalls = printer().calls;

        printer().clear();
        QVERIFY(reports::printGameInfo(windows()));
        QCOMPARE(printer().calls, firstCalls);

        printer().clear();
        sheet().setText(sheet().gameInfo().homeTeam, u"Lions"_s);
        QVERIFY(reports::printGameInfo(windows()));
        QCOMPARE(printer().calls.size(), firstCalls.size());
        QStringList changed;
        for (int i = 0; i < firstCalls.size(); ++i)
            if (printer().calls[i] != firstCalls[i])
                changed << printer().calls[i];
        QCOMPARE(changed.size(), 1);
        QVERIFY2(changed[0].endsWith(u" Lions"_s), qPrintable(changed[0]));
    }

    // File > Print's items run their reports by name, on the session's
    // windows.
    void printMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("document");
        QTest::newRow("Print Your Stats") << "mnuprintyourstats"
                                          << "Your Stats";
        QTest::newRow("Print Hidden Stats") << "mnuprinthiddenstats"
                                            << "Hidden Stats";
        QTest::newRow("Print Game Info") << "mnuprintgameinfo"
                                         << "Game Info";
    }
    void printMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, document);
        QVERIFY2(stat->findChild<QAction *>(item), qPrintable(item));
        QVERIFY(session->commands().run({u"stat"_s, item}));
        QCOMPARE(printer().jobs.size(), 1);
        QCOMPARE(printer().calls.first(), u"begin landscape "_s + document);
        QCOMPARE(printer().calls.last(), u"finish"_s);
        QVERIFY(!printer().drawnTexts.isEmpty());
        QVERIFY(desk->fake.messages.shown.isEmpty());
    }

    // Where printing fails the command shows its own message and changes
    // nothing but the bar cells; the job is aborted first. Where there is no
    // printer the page goes into a PDF that a message names.
    void outcomes_data()
    {
        QTest::addColumn<Report>("report");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");

        const QString pdf = u"/home/coach/Documents/HoopLedger/report.pdf"_s;
        const QString printing = u"Error printing."_s;
        const QString trying = u"There was an error trying to print."_s;
        const struct {
            const char *name;
            Report report;
            QString failure;
        } reports[] = {
            {"your stats", reports::printYourStats, printing},
            {"hidden stats", reports::printHiddenStats, trying},
            {"game info", reports::printGameInfo, trying},
        };
        for (const auto &r : reports) {
            // What kept the job from starting is told under the message.
            QTest::addRow("%s: no printer can be opened", r.name)
                << r.report << u"begin"_s
                << r.failure + u"\n\n"_s + fakes::RecordingPrinter().failText;
            QTest::addRow("%s: the document cannot be ended", r.name)
                << r.report << u"finish"_s << r.failure;
            QTest::addRow("%s: saved as PDF", r.name)
                << r.report << u"pdf"_s << platform::savedAsPdfMessage(pdf);
        }
    }
    void outcomes()
    {
        QFETCH(Report, report);
        QFETCH(QString, situation);
        QFETCH(QString, message);
        printer().fail = situation == "begin"_L1;
        printer().failFinish = situation == "finish"_L1;
        if (situation == "pdf"_L1)
            printer().pdfFile = u"/home/coach/Documents/HoopLedger/report.pdf"_s;
        const testing::SheetSnapshot before(sheet());

        QCOMPARE(report(windows()), situation == "pdf"_L1);
        QCOMPARE(desk->fake.messages.texts(), QStringList{message});
        const platform::Message &box = desk->fake.messages.shown.at(0);
        QCOMPARE(box.icon, platform::Icon::None);
        QVERIFY(!box.title);
        if (situation == "finish"_L1)
            QCOMPARE(printer().calls.last(), u"abort"_s);
        if (situation == "begin"_L1)
            QVERIFY(printer().calls.isEmpty());
        for (const QString &change : before.changedCells(testing::SheetSnapshot(sheet())))
            QVERIFY2(change.startsWith(u"frmHiddenStats/txtpoints"_s) && change.endsWith(u"=|"_s),
                     qPrintable(change));
    }

    // A window with more picture boxes than the list holds: the message,
    // and the job aborted with nothing on it.
    void tooManyPicturesPrintNoPage()
    {
        forms::WindowRegistry registry;
        registry.define(u"frmGameInfo"_s, [&registry] {
            auto w = std::make_unique<forms::FormWindow>(u"frmGameInfo"_s, std::nullopt, nullptr,
                                                         &registry);
            std::vector<forms::ControlRow> table;
            for (int k = 1; k <= 22; ++k)
                table.push_back(forms::picture(u"Picture%1"_s.arg(k), -1, 0, 0, 100, 100, {}));
            w->build(table);
            w->setClientSize(10095, 9105);
            return w;
        });
        QVERIFY(registry.create(u"frmGameInfo"_s));
        QVERIFY(!reports::printGameInfo(registry));
        QCOMPARE(desk->fake.messages.texts(),
                 QStringList{u"There was an error trying to print."_s});
        QCOMPARE(printer().calls, (QStringList{u"begin landscape Game Info"_s, u"abort"_s}));
    }
};

QTEST_MAIN(PrintReportsTest)
#include "tst_printreports.moc"
