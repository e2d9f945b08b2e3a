// The player numbers: what OK makes of each typed number, the markers it
// draws, the message for numbers above 99, and the "Opponent number?" boxes
// that hand slots 6 to 15 to the opponent's shooters.
#include "ChartFixture.h"

#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace charttest;

namespace {

// A palette marker carrying a two-digit number, composed from the number
// sheet: the blank marker with the number's tile laid over it by AND.
QImage numberedMarker(MarkerColour colour, const QString &number)
{
    QImage marker = blankPaletteMarker(colour);
    const QImage tile =
        numberSheet()
            .copy(tileOf(number[0].digitValue(), number[1].digitValue()))
            .scaled(PaletteEdge, PaletteEdge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    QPainter p(&marker);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(0, 0, tile);
    return marker;
}

} // namespace

class PlayerNumbersTest : public ChartTest {
    Q_OBJECT

    QPushButton *ok() { return numbers()->control<QPushButton>(u"Command1"_s); }
    QCheckBox *opponentBox(int k) { return numbers()->control<QCheckBox>(u"Check1"_s, k); }
    QString shooterCaption(int k)
    {
        return sheet().text(sheet().opponent().shooter[size_t(k - 1)]);
    }

    // Both markers of a slot show `number` ("" for blank).
    void verifyMarkers(int slot, const QString &number)
    {
        for (MarkerColour colour : {MarkerColour::Yellow, MarkerColour::Green}) {
            const QImage expected =
                number.isEmpty() ? blankPaletteMarker(colour) : numberedMarker(colour, number);
            const QString box = colour == MarkerColour::Green ? u"gpic"_s : u"ypic"_s;
            QVERIFY2(shown(box, slot) == expected,
                     qPrintable(u"%1(%2) does not show \"%3\""_s.arg(box).arg(slot).arg(number)));
        }
    }

private Q_SLOTS:
    void init() { startWithChart(); }
    void cleanup() { stop(); }

    void numberSheetHoldsAHundredTiles()
    {
        const QImage &sheet = numberSheet();
        QCOMPARE(sheet.size(), QSize(320, 320));
        QSet<QByteArray> tiles;
        for (int tens = 0; tens < 10; ++tens) {
            for (int units = 0; units < 10; ++units) {
                const QImage tile = sheet.copy(tileOf(tens, units));
                QCOMPARE(tile.pixel(0, 0), 0xFF000000u); // the frame
                QCOMPARE(tile.pixel(31, 16), 0xFF000000u);
                QCOMPARE(tile.pixel(2, 2), 0xFFFFFFFFu); // white inside
                tiles.insert(QByteArray(reinterpret_cast<const char *>(tile.constBits()),
                                        tile.sizeInBytes()));
            }
        }
        QCOMPARE(tiles.size(), 100);
        // The hidden sheet box holds no copy of the sheet until it shows.
        forms::PictureBox *box = chart()->box(u"sourcepic"_s);
        QVERIFY(!box->isVisible());
        QVERIFY(box->pixmap().isNull());
        box->show();
        QCOMPARE(shown(u"sourcepic"_s), sheet);
    }

    // Right after the start the boxes read "01" to "15" and the palette is
    // blank; the first OK draws the numbers and hides the window.
    void startThenOk()
    {
        QVERIFY(!numbers()->isVisible());
        for (int k = 1; k <= SlotCount; ++k) {
            QCOMPARE(numbers()->numberBox(k)->text(), QString::number(k).rightJustified(2, u'0'));
            verifyMarkers(k, QString());
        }
        for (int k = 1; k <= sheet::ShooterCount; ++k) {
            QVERIFY(!opponentBox(k)->isChecked());
            QVERIFY(!session->opponent().playerEnabled(k));
        }
        chartMenu("mnusetplaynumbers");
        QVERIFY(numbers()->isVisible());
        ok()->click();
        QVERIFY(!numbers()->isVisible());
        for (int k = 1; k <= SlotCount; ++k)
            verifyMarkers(k, QString::number(k).rightJustified(2, u'0'));
        QVERIFY(boxes().isEmpty());
    }

    // What OK makes of a number typed into box 3.
    void numberTypedThenOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box"); // after OK; also what the markers show
        QTest::addColumn<bool>("message");
        QTest::newRow("7") << "7"
                           << "07" << false;
        QTest::newRow("007") << "007"
                             << "07" << false;
        QTest::newRow("12") << "12"
                            << "12" << false;
        QTest::newRow("99") << "99"
                            << "99" << false;
        QTest::newRow("blanks around") << " 8 "
                                       << "08" << false;
        QTest::newRow("100") << "100"
                             << "" << true;
        QTest::newRow("150") << "150"
                             << "" << true;
        QTest::newRow("100.5") << "100.5"
                               << "" << true;
        QTest::newRow("0") << "0"
                           << "" << false;
        QTest::newRow("-4") << "-4"
                            << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("7.5") << "7.5"
                             << "" << false;
        QTest::newRow("7a") << "7a"
                            << "" << false;
        QTest::newRow("1e1") << "1e1"
                             << "" << false;
        QTest::newRow("letters") << "ab"
                                 << "" << false;
    }
    void numberTypedThenOk()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(bool, message);
        // The slot carries a number before, so that blanking shows.
        setNumbers({u"1"_s, u"2"_s, u"33"_s});
        verifyMarkers(3, u"33"_s);
        QLineEdit *num = numbers()->numberBox(3);
        num->clear();
        QTest::keyClicks(num, typed);
        ok()->click();
        QCOMPARE(num->text(), box);
        verifyMarkers(3, box);
        verifyMarkers(2, u"02"_s);
        QCOMPARE(boxes().size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(boxes()[0].text, u"Please Enter Player Numbers between 1 to 99 only"_s);
            QCOMPARE(boxes()[0].icon, platform::Icon::None);
            QVERIFY(!boxes()[0].title);
        }
    }

    void oneMessageForEachNumberAbove99()
    {
        numbers()->numberBox(2)->setText(u"150"_s);
        numbers()->numberBox(9)->setText(u"300"_s);
        ok()->click();
        QCOMPARE(boxes().size(), 2);
        QCOMPARE(numbers()->numberBox(2)->text(), QString());
        QCOMPARE(numbers()->numberBox(9)->text(), QString());
        verifyMarkers(2, QString());
        verifyMarkers(9, QString());
        verifyMarkers(8, u"08"_s);
    }

    // The box beside slot 8 gives it to opponent shooter 3: ticking it
    // enables the shooter's button at once, OK gives the button the number.
    void opponentNumberBox()
    {
        opponentBox(3)->click();
        QVERIFY(sheet().isChecked(sheet().numbers().opponentNumber[2]));
        QVERIFY(session->opponent().playerEnabled(3));
        QVERIFY(!session->opponent().playerEnabled(4));
        QCOMPARE(shooterCaption(3), u"00"_s);

        numbers()->numberBox(8)->setText(u"23"_s);
        numbers()->numberBox(9)->setText(u"41"_s);
        ok()->click();
        QCOMPARE(shooterCaption(3), u"23"_s);
        QCOMPARE(shooterCaption(4), u"00"_s); // its box is not ticked
        verifyMarkers(8, u"23"_s);

        // Unticking disables the button at once and leaves its caption.
        opponentBox(3)->click();
        QVERIFY(!session->opponent().playerEnabled(3));
        QCOMPARE(shooterCaption(3), u"23"_s);

        // A tick written by code runs the same handler.
        sheet().setChecked(sheet().numbers().opponentNumber[9], true);
        QVERIFY(opponentBox(10)->isChecked());
        QVERIFY(session->opponent().playerEnabled(10));
    }

    // Clear All empties the boxes; the next OK blanks every marker and
    // gives the ticked shooters an empty caption.
    void clearAllThenOk()
    {
        opponentBox(5)->click();
        ok()->click();
        QCOMPARE(shooterCaption(5), u"10"_s);
        verifyMarkers(10, u"10"_s);
        chartMenu("mnusetplaynumbers");
        numbers()->control<QPushButton>(u"Command2"_s)->click();
        for (int k = 1; k <= SlotCount; ++k) {
            QCOMPARE(numbers()->numberBox(k)->text(), QString());
            verifyMarkers(k, QString::number(k).rightJustified(2, u'0')); // until OK
        }
        ok()->click();
        for (int k = 1; k <= SlotCount; ++k)
            verifyMarkers(k, QString());
        QCOMPARE(shooterCaption(5), QString());
        QCOMPARE(shooterCaption(1), u"00"_s);
        QVERIFY(boxes().isEmpty());
    }

    // Erase Player Numbers blanks the palette and leaves the boxes, the
    // marker in hand and the stamps; the next OK draws the boxes again.
    void eraseThenOk()
    {
        ok()->click();
        pick(MarkerColour::Green, 4);
        clickCourt(QPoint(300, 200));
        const QImage stamped = court();
        chartMenu("mnuerasepnumbers");
        for (int k = 1; k <= SlotCount; ++k) {
            verifyMarkers(k, QString());
            QCOMPARE(numbers()->numberBox(k)->text(), QString::number(k).rightJustified(2, u'0'));
        }
        QCOMPARE(court(), stamped);
        QCOMPARE(shown(u"picmonitor"_s), numberedMarker(MarkerColour::Green, u"04"_s));
        ok()->click();
        for (int k = 1; k <= SlotCount; ++k)
            verifyMarkers(k, QString::number(k).rightJustified(2, u'0'));
    }

    // An undo redraws the remaining stamps with the numbers the palette
    // carries now.
    void undoRedrawsWithTheNewNumbers()
    {
        setNumbers({u"4"_s});
        pick(MarkerColour::Green, 1);
        clickCourt(QPoint(200, 200));
        const QImage with04 = court();
        setNumbers({u"51"_s});
        pick(MarkerColour::Yellow, 2);
        clickCourt(QPoint(400, 200));
        chartMenu("mnuundo");
        const QImage redrawn = court();
        QVERIFY(redrawn != with04);
        QCOMPARE(shown(u"picmonitor"_s), numberedMarker(MarkerColour::Green, u"51"_s));
        // As if green 1 were stamped there now.
        chartMenu("mnuresetchart");
        clickCourt(QPoint(200, 200));
        QCOMPARE(court(), redrawn);
    }
};

QTEST_MAIN(PlayerNumbersTest)
#include "tst_playernumbers.moc"
