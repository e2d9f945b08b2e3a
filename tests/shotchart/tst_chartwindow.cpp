// The shot chart window, clicked as the scorekeeper clicks it: stamps on the
// court, the palette, the stamp sizes, undo and reset, the automatic return
// and the ways in and out of the window.
#include "ChartFixture.h"

#include <QPainter>
#include <QPushButton>
#include <random>

using namespace Qt::StringLiterals;
using namespace charttest;

namespace {

// The court as the clean court would look with `square` combined with
// `colour` by AND, and everything else untouched.
QStringList differencesFromSquare(const QImage &court, const QImage &clean, const QRect &square,
                                  QRgb colour)
{
    QStringList wrong;
    for (int y = 0; y < clean.height() && wrong.size() < 5; ++y) {
        for (int x = 0; x < clean.width() && wrong.size() < 5; ++x) {
            const QRgb before = clean.pixel(x, y);
            const QRgb expected = square.contains(x, y) ? (before & colour) | 0xFF000000 : before;
            if (court.pixel(x, y) != expected)
                wrong << u"(%1, %2) is %3, expected %4"_s.arg(x)
                             .arg(y)
                             .arg(court.pixel(x, y), 0, 16)
                             .arg(expected, 0, 16);
        }
    }
    return wrong;
}

// A stamp drawn as a click always drew it: the picture stretched smoothly to
// the stamp's size, combined with the court by AND, the click a third of the
// way into the square.
void drawStamp(QImage &court, const QImage &picture, const Stamp &stamp)
{
    QPainter p(&court);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(
        QPoint(qRound(stamp.at.x() - stamp.size / 3.0), qRound(stamp.at.y() - stamp.size / 3.0)),
        picture.scaled(stamp.size, stamp.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32));
}

// The court drawn from scratch: the court the stamps lie on (the clean
// court, or the picture an import showed) with every stamp drawn by the
// palette's picture of its marker now.
QImage redrawn(const QImage &base, const ShotChart &chart)
{
    QImage court = base;
    for (const Stamp &s : chart.stamps())
        drawStamp(court, chart.markerPicture(s.marker), s);
    return court;
}

// A script of clicks on the chart, one step a line: "hand g7" (green 7 in
// hand; y for yellow, 0 for the plain marker), "size 10", "stamp 100 200",
// "undo", "reset", "number 7 42" ("-": blank), "erase" (every number),
// "import" (a picture shown as the court), and "stamps N" / "undos N" for N
// stamps with changing markers, or N undos, in a row.
QStringList randomScript(unsigned seed, int steps, bool resets)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const QStringList numbers{u"-"_s, u"07"_s, u"42"_s, u"99"_s, u"x"_s};
    QStringList script;
    for (int i = 0; i < steps; ++i) {
        const int r = pick(100);
        if (r < 35)
            script << u"stamp %1 %2"_s.arg(pick(815) - 20).arg(pick(432) - 20);
        else if (r < 60)
            script << u"undo"_s;
        else if (r < 75)
            script << u"hand %1%2"_s.arg(pick(2) ? u'g' : u'y').arg(pick(SlotCount + 1));
        else if (r < 85)
            script << u"size %1"_s.arg(QList<int>{10, 16, 22, 28, 32, 7, 45}[pick(7)]);
        else if (r < 93)
            script << u"number %1 %2"_s.arg(1 + pick(SlotCount)).arg(numbers[pick(5)]);
        else if (r < 96)
            script << u"import"_s;
        else if (r < 97)
            script << u"erase"_s;
        else if (resets && r < 98)
            script << u"reset"_s;
        else
            script << u"stamps %1"_s.arg(pick(40));
    }
    return script;
}

} // namespace

class ChartWindowTest : public ChartTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { startWithChart(); }
    void cleanup() { stop(); }

    void courtIsTheCleanCourtAtStart()
    {
        QCOMPARE(model().cleanCourt().size(), QSize(CourtWidth, CourtHeight));
        QCOMPARE(court(), model().cleanCourt());
        QCOMPARE(count(), u"0"_s);
        QVERIFY(!model().markerInHand());
        QVERIFY(chart()->box(u"picmonitor"_s)->pixmap().isNull());
        QCOMPARE(model().stampSize(), 24);
        // Two colours: black lines on white.
        const QImage clean = model().cleanCourt();
        for (int y = 0; y < clean.height(); ++y)
            for (int x = 0; x < clean.width(); ++x)
                QVERIFY(clean.pixel(x, y) == 0xFFFFFFFF || clean.pixel(x, y) == 0xFF000000);
    }

    // A start with the chart hidden draws no court; its first use, whatever
    // it is, finds the court the start used to draw.
    void courtIsDrawnOnFirstUse_data()
    {
        QTest::addColumn<QString>("use");
        for (const char *use : {"court", "clean court", "window shown", "stamp", "reset", "import"})
            QTest::newRow(use) << QString::fromLatin1(use);
    }
    void courtIsDrawnOnFirstUse()
    {
        QFETCH(QString, use);
        start();
        QVERIFY(!chart()->isVisible());
        QVERIFY(!model().courtDrawn());

        QImage expected = drawCourt();
        QImage picture(120, 60, QImage::Format_RGB32);
        picture.fill(Qt::cyan);
        if (use == u"court"_s) {
            QCOMPARE(model().court(), expected);
        } else if (use == u"clean court"_s) {
            QCOMPARE(model().cleanCourt(), expected);
        } else if (use == u"window shown"_s) {
            chart()->show();
            QCOMPARE(court(), expected);
        } else if (use == u"stamp"_s) {
            model().putInHand({MarkerColour::Green, 3});
            QVERIFY(model().stamp(QPoint(100, 100)));
            drawStamp(expected, model().pictureInHand(), model().stamps().back());
        } else if (use == u"reset"_s) {
            model().reset();
        } else {
            model().setCourt(picture);
            expected.fill(Qt::white);
            QPainter(&expected).drawImage(QPoint(0, 0), picture);
        }
        QVERIFY(model().courtDrawn());
        QCOMPARE(model().court(), expected);
        QCOMPARE(model().cleanCourt(), drawCourt());
    }

    // The square of the stamp lies a third of its size up and to the left
    // of the click, whatever the button.
    void stampPaintsTheSquareAroundTheClick_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("sizePosition"); // -1: the size of a new chart
        QTest::addColumn<QRect>("square");
        QTest::addColumn<int>("button");
        QTest::newRow("(30, 30), size 24")
            << QPoint(30, 30) << -1 << QRect(22, 22, 24, 24) << int(Qt::LeftButton);
        QTest::newRow("right button")
            << QPoint(30, 30) << -1 << QRect(22, 22, 24, 24) << int(Qt::RightButton);
        QTest::newRow("very small")
            << QPoint(400, 200) << 0 << QRect(397, 197, 10, 10) << int(Qt::LeftButton);
        QTest::newRow("very large in the corner")
            << QPoint(2, 2) << 4 << QRect(-9, -9, 32, 32) << int(Qt::LeftButton);
        QTest::newRow("large at the far edge")
            << QPoint(774, 391) << 3 << QRect(765, 382, 28, 28) << int(Qt::MiddleButton);
    }
    void stampPaintsTheSquareAroundTheClick()
    {
        QFETCH(QPoint, at);
        QFETCH(int, sizePosition);
        QFETCH(QRect, square);
        QFETCH(int, button);
        // The palette is blank until numbers are set: a solid green marker.
        pick(MarkerColour::Green, 1);
        if (sizePosition >= 0)
            pickSize(sizePosition);
        clickCourt(at, Qt::MouseButton(button));
        QCOMPARE(count(), u"1"_s);
        QCOMPARE(court(), model().court());
        const QStringList wrong =
            differencesFromSquare(court(), model().cleanCourt(), square, 0x00FF00);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
    }

    // A numbered marker is stretched whole into the square of its size.
    void numberedMarkerIsStretchedToTheSize()
    {
        setNumbers({u"1"_s, u"2"_s, u"7"_s});
        pick(MarkerColour::Green, 3);
        pickSize(1); // 16
        clickCourt(QPoint(600, 100));
        const QImage now = court(), clean = model().cleanCourt();
        const QRect square(595, 95, 16, 16);
        int green = 0, dark = 0;
        for (int y = 0; y < clean.height(); ++y) {
            for (int x = 0; x < clean.width(); ++x) {
                if (!square.contains(x, y)) {
                    QCOMPARE(now.pixel(x, y), clean.pixel(x, y));
                    continue;
                }
                const QColor c = QColor::fromRgb(now.pixel(x, y));
                green += c == QColor(0, 255, 0);
                dark += c.green() < 128;
            }
        }
        // The marker's colour, and its frame and digits in black.
        QVERIFY2(green > 40 && dark > 40, qPrintable(u"%1 green, %2 dark"_s.arg(green).arg(dark)));
        // Its frame lies along the square's edges.
        QVERIFY(QColor::fromRgb(now.pixel(595, 103)).green() < 128);
        QVERIFY(QColor::fromRgb(now.pixel(610, 103)).green() < 128);
    }

    // Three stamps, green 7 (put in hand by a made field goal) at size 24,
    // yellow 12 at size 10 and green 3 at size 32: each undo takes the last
    // away and leaves the court, the marker in hand and the size of the
    // stamps before it.
    void undoRedrawsTheStampsBefore_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("left UNDO") << "Command2";
        QTest::newRow("right UNDO") << "Command1";
        QTest::newRow("Undo Last Number Placed") << "mnuundo";
    }
    void undoRedrawsTheStampsBefore()
    {
        QFETCH(QString, control);
        const auto undo = [&] {
            if (control.startsWith(u"mnu"_s))
                chartMenu(qPrintable(control));
            else
                chart()->control<QPushButton>(control)->click();
        };
        setNumbers({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s,
                    u"11"_s, u"12"_s});
        entry(7, u"cmdfgm"_s);
        chart()->show();
        clickCourt(QPoint(100, 100));
        const QImage afterOne = court();
        pick(MarkerColour::Yellow, 12);
        pickSize(0);
        clickCourt(QPoint(200, 150));
        const QImage afterTwo = court();
        pick(MarkerColour::Green, 3);
        pickSize(4);
        clickCourt(QPoint(300, 200));
        QCOMPARE(count(), u"3"_s);
        QVERIFY(court() != afterTwo);

        undo();
        QCOMPARE(count(), u"2"_s);
        QCOMPARE(court(), afterTwo);
        const std::vector<Stamp> two{{{MarkerColour::Green, 7}, {100, 100}, 24},
                                     {{MarkerColour::Yellow, 12}, {200, 150}, 10}};
        QVERIFY(model().stamps() == two);
        QCOMPARE(model().markerInHand(), std::optional<Marker>({MarkerColour::Yellow, 12}));
        QCOMPARE(model().stampSize(), 10);
        QCOMPARE(shown(u"picmonitor"_s), shown(u"ypic"_s, 12));

        undo();
        QCOMPARE(count(), u"1"_s);
        QCOMPARE(court(), afterOne);
        QCOMPARE(model().markerInHand(), std::optional<Marker>({MarkerColour::Green, 7}));
        QCOMPARE(model().stampSize(), 24);

        // Taking the only stamp away leaves the marker in hand and the size.
        pick(MarkerColour::Green, 5);
        pickSize(3);
        undo();
        QCOMPARE(count(), u"0"_s);
        QCOMPARE(court(), model().cleanCourt());
        QCOMPARE(model().markerInHand(), std::optional<Marker>({MarkerColour::Green, 5}));
        QCOMPARE(model().stampSize(), 28);

        // Nothing left: undo changes nothing.
        undo();
        QCOMPARE(count(), u"0"_s);
        QCOMPARE(court(), model().cleanCourt());
        QCOMPARE(model().markerInHand(), std::optional<Marker>({MarkerColour::Green, 5}));
    }

    // Whatever the mix of stamps, undos, resets, imports, markers, sizes and
    // numbers, the court is what drawing it from scratch gives (over the
    // picture last imported, if any), the screen shows it, and an undo
    // leaves the last stamp's marker and size.
    void courtFollowsEveryStep_data()
    {
        QTest::addColumn<QStringList>("script");
        const auto lines = [](const char *text) {
            return QString::fromLatin1(text).split(u';', Qt::SkipEmptyParts);
        };
        QTest::newRow("a new number shows on the stamps of its slot after an undo")
            << lines("number 7 07;hand g7;stamp 100 100;stamp 140 100;stamp 300 90;"
                     "number 7 42;undo;undo");
        QTest::newRow("a stamp after a new number stretches the new picture")
            << lines("number 7 07;hand g7;stamp 100 100;number 7 42;hand g7;"
                     "stamp 200 100;hand y7;stamp 400 100;number 7 -;hand g7;"
                     "stamp 210 104;undo;undo");
        QTest::newRow("the marker in hand keeps the picture it was picked with")
            << lines("number 3 03;hand y3;number 3 55;stamp 100 100;stamp 104 102;undo");
        QTest::newRow("undo after an import draws over the imported picture")
            << lines("hand g1;stamp 100 100;stamp 110 100;import;stamp 300 300;undo;"
                     "stamp 110 104;undo;undo;reset;undo");
        QTest::newRow("undos after an import stop at the imported picture")
            << lines("stamps 600;import;stamps 300;undos 100;number 2 22;undo;undos 250;"
                     "stamps 20;import;undo");
        QTest::newRow("plain markers and stamps over the court's edges")
            << lines("size 32;hand g0;stamp 2 2;hand y0;stamp 774 391;stamp -5 200;"
                     "size 45;stamp 400 -20;stamp 2000 2000;undo;undo;undo;undo");
        QTest::newRow("undos back across kept courts")
            << lines("stamps 600;undos 100;undos 250;stamps 30;undo;reset;undo;stamps 300");
        QTest::newRow("a new number on a slot stamped early")
            << lines("stamps 600;number 5 77;undo;undos 40;stamps 20;number 5 -;undo;"
                     "erase;undos 300;stamps 260;undo");
        QTest::newRow("thousands of stamps")
            << lines("stamps 4700;undo;undos 700;stamps 300;number 1 11;undo;undos 2000");
        for (unsigned seed = 1; seed <= 4; ++seed)
            QTest::addRow("random mix %u", seed) << randomScript(seed, 300, true);
        QTest::newRow("random mix after 1,000 stamps")
            << QStringList(u"stamps 1000"_s) + randomScript(5, 300, false);
    }
    void courtFollowsEveryStep()
    {
        QFETCH(QStringList, script);
        QImage expected = model().cleanCourt();
        QImage base = expected;
        QImage imported(120, 60, QImage::Format_RGB32);
        imported.fill(Qt::cyan);
        int made = 0;
        const auto stamp = [&](const QPoint &at) {
            if (model().stamp(at))
                drawStamp(expected, model().pictureInHand(), model().stamps().back());
        };
        for (const QString &line : script) {
            bool undone = false;
            const QStringList word = line.split(u' ');
            const QString &step = word[0];
            const int n = word.size() > 1 ? word[1].toInt() : 0;
            if (step == u"hand"_s)
                model().putInHand({word[1][0] == u'g' ? MarkerColour::Green : MarkerColour::Yellow,
                                   word[1].mid(1).toInt()});
            else if (step == u"size"_s)
                model().setStampSize(n);
            else if (step == u"stamp"_s)
                stamp(QPoint(n, word[2].toInt()));
            else if (step == u"number"_s)
                model().drawNumber(n, word[2]);
            else if (step == u"erase"_s)
                model().eraseNumbers();
            else if (step == u"import"_s)
                model().setCourt(imported);
            else if (step == u"reset"_s)
                model().reset();
            else if (step == u"stamps"_s)
                for (int i = 0; i < n; ++i, ++made) {
                    model().putInHand({made % 2 ? MarkerColour::Green : MarkerColour::Yellow,
                                       made % (SlotCount + 1)});
                    stamp(QPoint(made * 97 % 810 - 15, made * 57 % 420 - 15));
                }
            else if (step == u"undo"_s || step == u"undos"_s)
                for (int i = 0; i < std::max(n, 1); ++i)
                    undone = model().undo() || undone;
            else
                QFAIL(qPrintable(u"no such step: "_s + line));

            if (step == u"reset"_s)
                base = model().cleanCourt();
            else if (step == u"import"_s) {
                base.fill(Qt::white);
                QPainter(&base).drawImage(QPoint(0, 0), imported);
                expected = base;
            }
            if (undone || step == u"reset"_s)
                expected = redrawn(base, model());
            QVERIFY2(model().court() == expected, qPrintable(u"after "_s + line));
            QVERIFY2(onScreen() == expected, qPrintable(u"on the screen after "_s + line));
            if (step.startsWith(u"undo"_s) && !model().stamps().empty()) {
                const Stamp &last = model().stamps().back();
                QCOMPARE(model().markerInHand(), std::optional<Marker>(last.marker));
                QCOMPARE(model().stampSize(), last.size);
                QVERIFY(model().pictureInHand() == model().markerPicture(last.marker));
            }
        }
    }

    // A plain marker is redrawn plain, not as a palette marker.
    void undoRedrawsAPlainMarkerPlain()
    {
        // Slot 9 belongs to opponent shooter 4: a miss of player 9 puts the
        // plain yellow marker in hand.
        numbers()->control<QCheckBox>(u"Check1"_s, 4)->click();
        setNumbers({}); // "01" to "15" drawn
        entry(9, u"cmdfgmiss"_s);
        QCOMPARE(model().markerInHand(), std::optional<Marker>({MarkerColour::Yellow, 0}));
        chart()->show();
        clickCourt(QPoint(150, 150));
        const QImage afterPlain = court();
        pick(MarkerColour::Green, 2);
        clickCourt(QPoint(300, 100));
        chart()->control<QPushButton>(u"Command1"_s)->click();
        QCOMPARE(court(), afterPlain);
        QCOMPARE(model().markerInHand(), std::optional<Marker>({MarkerColour::Yellow, 0}));
        QCOMPARE(shown(u"picmonitor"_s), shown(u"yellowpic"_s));
        const QStringList wrong =
            differencesFromSquare(court(), model().cleanCourt(), QRect(142, 142, 24, 24), 0xFFFF00);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
    }

    // Earlier stamps keep their size when the size changes; each is redrawn
    // at its own.
    void changingTheSizeLeavesEarlierStamps()
    {
        pick(MarkerColour::Yellow, 1);
        pickSize(4);
        clickCourt(QPoint(100, 300));
        const QImage one = court();
        pickSize(0);
        QCOMPARE(court(), one);
        clickCourt(QPoint(500, 300));
        QCOMPARE(model().stamps().front().size, 32);
        QCOMPARE(model().stamps().back().size, 10);
    }

    // A click while no marker is in hand stamps nothing and counts nothing.
    void noMarkerInHandStampsNothing()
    {
        setAutoReturn(true);
        clickCourt(QPoint(200, 200));
        QCOMPARE(count(), u"0"_s);
        QVERIFY(model().stamps().empty());
        QCOMPARE(court(), model().cleanCourt());
        QVERIFY(chart()->isVisible());
    }

    // The list of stamps has no fixed end.
    void moreThanTwoHundredStamps()
    {
        pick(MarkerColour::Green, 4);
        pickSize(0);
        for (int i = 0; i < 201; ++i)
            clickCourt(QPoint(20 + (i % 30) * 25, 20 + (i / 30) * 50));
        QCOMPARE(count(), u"201"_s);
        QCOMPARE(model().stamps().size(), size_t(201));
        QCOMPARE(model().stamps().back().at, QPoint(20 + 20 * 25, 20 + 6 * 50));
        chartMenu("mnuundo");
        QCOMPARE(count(), u"200"_s);
        clickCourt(QPoint(700, 380));
        QCOMPARE(count(), u"201"_s);
    }

    void resetKeepsBoxesPaletteAndMarker()
    {
        setNumbers({u"23"_s, u"5"_s});
        const sheet::ChartCells &c = model().cells();
        const QList<sheet::CellId> cells{c.sceneName, c.score, c.date, c.leftTeam, c.rightTeam};
        const QStringList typed{u"Game1"_s, u"54-50"_s, u"12/01"_s, u"Hawks"_s, u"Lions"_s};
        for (int i = 0; i < cells.size(); ++i) {
            auto *box =
                chart()->findChild<QLineEdit *>(sheet::GameSheet::table().name(cells[i]).name);
            box->selectAll(); // the team boxes hold a blank
            QTest::keyClicks(box, typed[i]);
        }
        pick(MarkerColour::Green, 1);
        clickCourt(QPoint(100, 100));
        pick(MarkerColour::Yellow, 2);
        pickSize(2);
        clickCourt(QPoint(120, 100));
        const QImage palette1 = shown(u"gpic"_s, 1), palette2 = shown(u"ypic"_s, 2);

        chartMenu("mnuresetchart");
        QCOMPARE(court(), model().cleanCourt());
        QCOMPARE(count(), u"0"_s);
        QVERIFY(model().stamps().empty());
        for (int i = 0; i < cells.size(); ++i)
            QCOMPARE(sheet().text(cells[i]), typed[i]);
        QCOMPARE(shown(u"gpic"_s, 1), palette1);
        QCOMPARE(shown(u"ypic"_s, 2), palette2);
        QCOMPARE(model().markerInHand(), std::optional<Marker>({MarkerColour::Yellow, 2}));
        QCOMPARE(model().stampSize(), 22);

        chart()->control<QPushButton>(u"Command2"_s)->click();
        QCOMPARE(count(), u"0"_s);
        QCOMPARE(court(), model().cleanCourt());
    }

    void sizeList()
    {
        auto *list = chart()->control<QComboBox>(u"Combo1"_s);
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->placeholderText(), u"Select Size"_s);
        const QStringList names{u"Very Small"_s, u"Small"_s, u"Medium"_s, u"Large"_s,
                                u"Very Large"_s};
        const int sizes[] = {10, 16, 22, 28, 32};
        QCOMPARE(list->count(), int(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(list->itemText(i), names[i]);
            pickSize(i);
            QCOMPARE(model().stampSize(), sizes[i]);
        }
        // An undo sets the size of the last stamp left; picking the entry
        // the list still shows sets its size again.
        pick(MarkerColour::Green, 1);
        pickSize(0);
        clickCourt(QPoint(100, 100));
        pickSize(4);
        clickCourt(QPoint(200, 100));
        chartMenu("mnuundo");
        QCOMPARE(model().stampSize(), 10);
        QCOMPARE(list->currentIndex(), 4);
        Q_EMIT list->activated(4); // the user picks "Very Large" again
        QCOMPARE(model().stampSize(), 32);
    }

    // With "Auto-Return after clicking on shot chart" ticked the chart steps
    // aside for the main window after a stamp, also after an undo that
    // stamps the remaining ones again.
    void automaticReturn_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("stampsBefore");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("returns");
        QTest::newRow("stamp, on") << true << 0 << false << true;
        QTest::newRow("stamp, off") << false << 0 << false << false;
        QTest::newRow("undo leaving one, on") << true << 2 << true << true;
        QTest::newRow("undo leaving one, off") << false << 2 << true << false;
        QTest::newRow("undo leaving none, on") << true << 1 << true << false;
    }
    void automaticReturn()
    {
        QFETCH(bool, on);
        QFETCH(int, stampsBefore);
        QFETCH(bool, undo);
        QFETCH(bool, returns);
        pick(MarkerColour::Green, 6);
        for (int i = 0; i < stampsBefore; ++i)
            clickCourt(QPoint(100 + 50 * i, 100));
        QVERIFY(!stat->isVisible());
        setAutoReturn(on);
        if (undo)
            chartMenu("mnuundo");
        else
            clickCourt(QPoint(300, 300));
        QCOMPARE(chart()->isVisible(), !returns);
        QCOMPARE(chart()->isMinimized(), returns);
        QCOMPARE(stat->isVisible(), returns);
    }

    // The window's ways in and out: the main window's button and menu show
    // it in its normal state; its close box, Exit and "Main Screen" hide it
    // and keep what it holds.
    void showingAndHiding()
    {
        pick(MarkerColour::Green, 1);
        clickCourt(QPoint(50, 50));
        sheet().setText(model().cells().sceneName, u"Game1"_s);

        chart()->close();
        QVERIFY(!chart()->isVisible());
        click(u"cmdshotchart"_s);
        QVERIFY(chart()->isVisible());
        QVERIFY(!chart()->isMinimized());
        QCOMPARE(count(), u"1"_s);
        QCOMPARE(chart()->findChild<QLineEdit *>(u"txteamname"_s)->text(), u"Game1"_s);

        chartMenu("mnuexit");
        QVERIFY(!chart()->isVisible());
        QVERIFY(chart()->isMinimized());
        QAction *viewChart = stat->findChild<QAction *>(u"mnushotchart2"_s);
        QCOMPARE(viewChart->text(), u"&Shot Chart"_s);
        viewChart->trigger();
        QVERIFY(chart()->isVisible());
        QVERIFY(!chart()->isMinimized());

        chartMenu("mnumainscreen");
        QVERIFY(!chart()->isVisible());
        QVERIFY(chart()->isMinimized());
        QVERIFY(stat->isVisible());
        QCOMPARE(count(), u"1"_s);

        chartMenu("mnusetplaynumbers");
        QVERIFY(numbers()->isVisible());
        numbers()->close();
        QVERIFY(!numbers()->isVisible());
    }

    // The menus as the window draws them; Help opens its topic.
    void menus()
    {
        QStringList bar;
        for (QAction *a : chart()->menuBar()->actions())
            bar << a->objectName() + u'=' + a->text();
        QCOMPARE(bar,
                 (QStringList{u"mnufile=File"_s, u"mnuchart=Chart"_s,
                              u"mnumainscreen=Main Screen"_s, u"mnuinstructions=Help"_s}));
        QStringList items;
        for (const char *menu : {"mnufile", "mnuchart"})
            for (QAction *a : chart()->findChild<QMenu *>(QString::fromLatin1(menu))->actions())
                items << a->objectName() + u'=' + a->text();
        QCOMPARE(items,
                 (QStringList{u"mnuopen=Import Shot Chart"_s, u"mnusave=Save Shot Chart"_s,
                              u"mnuprint=Print Shot Chart"_s, u"mnus1="_s, u"mnuexit=Exit"_s,
                              u"mnuundo=Undo Last Number Placed"_s, u"mnuresetchart=Reset Chart"_s,
                              u"mnusetplaynumbers=Set Player Numbers"_s,
                              u"mnuerasepnumbers=Erase Player Numbers"_s}));

        chartMenu("mnuinstructions");
        QCOMPARE(desk->fake.desktop.helpRequests.size(), 1);
        QCOMPARE(desk->fake.desktop.helpRequests[0].helpFile, u"HoopLedger.chm"_s);
        QCOMPARE(desk->fake.desktop.helpRequests[0].topic, u"shotchart.htm"_s);
    }
};

QTEST_MAIN(ChartWindowTest)
#include "tst_chartwindow.moc"
