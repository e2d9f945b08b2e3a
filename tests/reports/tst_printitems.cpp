// The print items: what the collectors copy from the three printed windows
// (kinds, texts, fonts, alignment, boxes), which controls of the main window
// belong to its table, and the lists' capacities.
#include "../app/AppFixture.h"
#include "forms/FormWindow.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "reports/PrintItems.h"
#include "reports/ScoreTable.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace sheet;
using reports::PrintItem;
using reports::PrintItemList;
using reports::PrintItems;
using reports::TextAlign;

namespace {

// Scans the list front to back and returns the first item whose name and index both match, or null
// when none does. The default index of -1 matches controls that are not array elements.
const PrintItem *findItem(const PrintItemList &list, const QString &name, int index = -1)
{
    for (const PrintItem &item : list)
        if (item.name == name && item.index == index)
            return &item;
    return nullptr;
}

// A window made from a layout table, for the cases the program's windows
// do not show.
std::unique_ptr<forms::FormWindow> windowOf(const QString &name,
                                            const std::vector<forms::ControlRow> &table)
{
    // Builds the controls from the table, then gives the window a fixed client size of 15240 x
    // 10395 twips. Each call returns a new window that the caller owns.
    auto window = std::make_unique<forms::FormWindow>(name, std::nullopt, nullptr, nullptr);
    window->build(table);
    window->setClientSize(15240, 10395);
    return window;
}

} // namespace

// Each test slot runs against the application's main-window session from the fixture and reads the
// printed windows through the session's registry. The window() lookup returns null for a name the
// registry does not know.
class PrintItemsTest : public apptest::MainWindowTest {
    Q_OBJECT

    forms::FormWindow *window(const QString &name) { return session->windows().find(name); }

private Q_SLOTS:
    // Qt Test calls init before each test slot and cleanup after it. Each start/stop pair gives a
    // slot its own session, so text set in one slot does not reach the next.
    void init() { start(); }
    void cleanup() { stop(); }

    // One row per printed window, with the expected size of each list. More Stats, for example,
    // gives 14 + 64 + 244 + 0 = 322 items.
    void countsPerKind_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<int>>("counts"); // pictures, labels, text boxes, buttons
        QTest::newRow("More Stats") << "frmHiddenStats" << QList<int>{14, 64, 244, 0};
        QTest::newRow("Game Information") << "frmGameInfo" << QList<int>{18, 0, 20, 0};
        QTest::newRow("main window's table") << "stat" << QList<int>{0, 39, 306, 15};
    }
    // The main window goes through the table-region collector and the other two windows through
    // the whole-form collector. That is why the main row has no pictures.
    void countsPerKind()
    {
        QFETCH(QString, window);
        QFETCH(QList<int>, counts);
        PrintItems items;
        forms::FormWindow *w = this->window(window);
        QVERIFY(w);
        const bool collected = window == "stat"_L1 ? reports::collectMainScreenItems(items, *w)
                                                   : reports::collectFormItems(items, *w);
        QVERIFY(collected);
        // The four counts are compared as one list, so a failure shows every kind at once.
        QCOMPARE((QList<int>{int(items.pictures.count()), int(items.labels.count()),
                             int(items.texts.count()), int(items.buttons.count())}),
                 counts);
    }

    // What each kind of control gives its item, on the program's windows.
    void itemsAsTheWindowsHaveThem_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("alignment");
        // The same string is built in the test from the item's font: family, point size, then
        // "bold" if set.
        QTest::addColumn<QString>("font"); // family size [bold]
        QTest::addColumn<QRect>("box");

        // Picture boxes: their window's stand-in text in Lucida Sans bold.
        QTest::newRow("Game Info column heading")
            << "frmGameInfo"
            << "Picture8" << -1 << "TOTALS" << 2 << "Lucida Sans 10 bold"
            << QRect(8280, 2640, 1095, 375);
        // The caption keeps its trailing spaces, and the comparison is exact.
        QTest::newRow("Game Info field heading")
            << "frmGameInfo"
            << "Picture13" << -1 << "Date of Game:       " << 1 << "Lucida Sans 12 bold"
            << QRect(960, 6000, 2415, 495);
        // A picture with no text still carries its alignment and its bold font.
        QTest::newRow("Game Info logo: no text")
            << "frmGameInfo"
            << "Picture2" << -1 << "" << 2 << "Lucida Sans 12 bold" << QRect(0, 0, 585, 650);
        QTest::newRow("More Stats score heading")
            << "frmHiddenStats"
            << "Picture13" << -1 << "O.T." << 2 << "Lucida Sans 6 bold"
            << QRect(2280, 1080, 495, 375);
        // This box is the player table's area: 1680 + 8775 = 10455 across and 2520 + 5415 = 7935
        // down.
        QTest::newRow("More Stats table picture: no text")
            << "frmHiddenStats"
            << "Picture1" << -1 << "" << 2 << "Lucida Sans 8 bold" << QRect(1680, 2520, 8775, 5415);
        // Labels and text boxes: their own text, font and alignment.
        QTest::newRow("More Stats heading in an array")
            << "frmHiddenStats"
            << "Label11" << 12 << "  DEF-REB" << 0 << "Arial Narrow 8.25 bold"
            << QRect(8160, 2160, 855, 255);
        QTest::newRow("More Stats name label, window's font")
            << "frmHiddenStats"
            << "lblp3" << -1 << "Player #3" << 0 << "MS Sans Serif 8.25"
            << QRect(120, 3240, 1575, 255);
        // At 8655 twips wide, this box is past the 2000-twip limit, so the alignment seen is its
        // own.
        QTest::newRow("More Stats wide text box keeps its alignment")
            << "frmHiddenStats"
            << "Text35" << -1 << "SEE THESE GAME TOTALS STATS ON THE MAIN SCREEN" << 2
            << "MS Sans Serif 8.25" << QRect(1800, 9960, 8655, 285);
        // At 1215 twips wide, this box is under 2000, so it would print centred whatever its own
        // alignment.
        QTest::newRow("Game Info score cell")
            << "frmGameInfo"
            << "Text6" << -1 << "0" << 2 << "Tahoma 14.25 bold" << QRect(8160, 3000, 1215, 495);
        // At 2295 twips wide, the box keeps its own left alignment. Its caption is empty because
        // nothing was typed.
        QTest::newRow("Game Info typed field prints left")
            << "frmGameInfo"
            << "txtgameinfodate" << -1 << "" << 0 << "Tahoma 14.25 bold"
            << QRect(3360, 6000, 2295, 495);
        // The main window: text boxes and buttons centred, labels as they are.
        QTest::newRow("main heading")
            << "stat"
            << "Label11" << -1 << "POINTS" << 0 << "Arial 8.25" << QRect(11160, 4080, 735, 255);
        // Player rows are 360 twips apart from 4320, so player 7's cell has its top at 4320 + 6 ×
        // 360 = 6480. That is the same top as the cmdp7 button below.
        QTest::newRow("main cell") << "stat"
                                   << "txtpnts" << -1 << "0" << 2 << "Tahoma 8.25"
                                   << QRect(11280, 4320 + 360 * 6, 375, 285);
        QTest::newRow("main minutes") << "stat"
                                      << "lblclock15" << -1 << "00:00:00" << 2 << "Tahoma 8.25"
                                      << QRect(12600, 9360, 795, 255);
        // The caption comes from the text set on the sheet before collecting, not from the design.
        QTest::newRow("main player button")
            << "stat"
            << "cmdp7" << -1 << "7 Ada" << 2 << "Tahoma 8.25 bold" << QRect(240, 6480, 1335, 375);
    }
    void itemsAsTheWindowsHaveThem()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(int, alignment);
        QFETCH(QString, font);
        QFETCH(QRect, box);

        // This runs before the collectors, so the button's item carries the new text.
        sheet().setText(cell("stat/cmdp7"), u"7 Ada"_s);
        // The score table as View > Game Information fills it.
        reports::scoreCopy(sheet(), false);
        PrintItems items;
        forms::FormWindow *w = this->window(window);
        QVERIFY(window == "stat"_L1 ? reports::collectMainScreenItems(items, *w)
                                    : reports::collectFormItems(items, *w));
        // The search checks every list and does not note which one held the match. A row therefore
        // checks the item's fields but not its kind. Where several candidates match, the last one
        // wins.
        const PrintItem *item = nullptr;
        for (const PrintItemList *list :
             {&items.pictures, &items.labels, &items.texts, &items.buttons}) {
            // The main collector leaves array indexes out: find the element by its box.
            for (const PrintItem &candidate : *list)
                if (candidate.name == name && candidate.index == index
                    && QRect(candidate.left, candidate.top, candidate.width, candidate.height)
                        == box)
                    item = &candidate;
        }
        // The control's name is printed when no item matches.
        QVERIFY2(item, qPrintable(name));
        QCOMPARE(item->caption, caption);
        QCOMPARE(int(item->alignment), alignment);
        QVERIFY(item->font);
        // QString::number drops a zero fraction and keeps other fractions: a size of 10 gives "10"
        // and 14.25 gives "14.25".
        QString f = item->font->family + u' ' + QString::number(item->font->pointSize);
        if (item->font->bold)
            f += u" bold"_s;
        QCOMPARE(f, font);
        // No row expects italic or underline, so both are checked once for every row.
        QVERIFY(!item->font->italic && !item->font->underline);
    }

    // Below 2000 twips a text box is centred whatever its own alignment;
    // from 2000 on it keeps its own.
    void narrowTextBoxesCentred()
    {
        using namespace forms;
        // Every box shares one place and differs only in width and alignment, so width alone
        // decides the result.
        const auto box = [](const char *name, int width, Qt::Alignment align) {
            return textBox(QString::fromLatin1(name), -1, 120, 600, width) | Align{align};
        };
        // Two widths on either side of the limit, each with a left and a right alignment.
        auto w =
            windowOf(u"frmHiddenStats"_s,
                     {box("left1999", 1999, Qt::AlignLeft), box("right1999", 1999, Qt::AlignRight),
                      box("left2000", 2000, Qt::AlignLeft),
                      box("right2000", 2000, Qt::AlignRight | Qt::AlignVCenter)});
        PrintItems items;
        QVERIFY(reports::collectFormItems(items, *w));
        QCOMPARE(findItem(items.texts, u"left1999"_s)->alignment, TextAlign::Centre);
        QCOMPARE(findItem(items.texts, u"right1999"_s)->alignment, TextAlign::Centre);
        QCOMPARE(findItem(items.texts, u"left2000"_s)->alignment, TextAlign::Left);
        // The vertical flag on this box does not change the horizontal alignment it keeps.
        QCOMPARE(findItem(items.texts, u"right2000"_s)->alignment, TextAlign::Right);
    }

    // Hidden controls are collected like visible ones, with their texts.
    void hiddenControlsCollected()
    {
        // Both texts are set before collecting, so the hidden array cell and the main window's
        // hidden field show them in their captions.
        sheet().setText(cell("frmHiddenStats/txtpoints(3)"), u"12"_s);
        sheet().setText(cell("stat/txtgameqtrs"), u"4"_s);
        PrintItems items;
        QVERIFY(reports::collectFormItems(items, *window(u"frmHiddenStats"_s)));
        const PrintItem *points = findItem(items.texts, u"txtpoints"_s, 3);
        QVERIFY(points);
        QCOMPARE(points->caption, u"12"_s);
        // Element 16 of the label array is present, with its index kept by the form collector.
        QVERIFY(findItem(items.labels, u"Label11"_s, 16));
        QVERIFY(findItem(items.texts, u"txtutotalscore"_s));

        // The same PrintItems is filled a second time, from the main window.
        QVERIFY(reports::collectMainScreenItems(items, *window(u"stat"_s)));
        QCOMPARE(findItem(items.texts, u"txtgameqtrs"_s)->caption, u"4"_s);
        // This label's caption is its design text as it stands.
        QCOMPARE(findItem(items.labels, u"Label2"_s)->caption, u"txtoppgameqtrs.text"_s);
        // Collecting again leaves only the second window's items.
        QVERIFY(!findItem(items.texts, u"txtpoints"_s, 3));
        // The pictures list is emptied as well, even though the main collector adds none.
        QCOMPARE(items.pictures.count(), 0);
    }

    // The main window's table starts 50 twips above the name heading's top:
    // a control 50 above is in, one 51 above is out; a control inside a
    // frame compares its place in the frame. Buttons record a black text.
    void mainWindowRegionStartsFiftyAbove()
    {
        using namespace forms;
        // The heading's top is 4080, so the region starts at 4030. in50 sits exactly there, out51
        // one twip higher. The frame's button has a top of 240 inside the frame, which is above
        // 4030. Picture9 lies inside the region but is still not collected.
        auto w = windowOf(
            u"stat"_s,
            {label(u"Label11"_s, 19, 0, 4080, 1695, 255, u"Name"_s),
             label(u"in50"_s, -1, 0, 4030, 100, 255, u"in"_s),
             label(u"out51"_s, -1, 0, 4029, 100, 255, u"out"_s),
             textBox(u"hiddenBelow"_s, -1, 0, 9000, 375) | Hidden{} | Align{Qt::AlignRight},
             forms::button(u"cmdp1"_s, -1, 240, 4320, 1335, 375, u"1 Ada"_s, rgb(0xFFFFFF))
                 | Colours{std::nullopt, rgb(0xFF0000)},
             frame(u"Frame2"_s, 13440, 6120, 1695, 1335, u"Old"_s) | Hidden{},
             forms::button(u"inFrame"_s, -1, 120, 240, 735, 375, u"Start"_s) | In{u"Frame2"_s},
             picture(u"Picture9"_s, -1, 0, 5000, 100, 100, u"picture"_s)});
        PrintItems items;
        QVERIFY(reports::collectMainScreenItems(items, *w));
        QVERIFY(findItem(items.labels, u"in50"_s));
        QVERIFY(!findItem(items.labels, u"out51"_s));
        // The box is right-aligned and hidden, yet it is collected and centred.
        QCOMPARE(findItem(items.texts, u"hiddenBelow"_s)->alignment, TextAlign::Centre);
        QVERIFY(!findItem(items.buttons, u"inFrame"_s));
        const PrintItem *player = findItem(items.buttons, u"cmdp1"_s);
        QVERIFY(player);
        QCOMPARE(player->caption, u"1 Ada"_s);
        QCOMPARE(player->foreColor, QColor(Qt::black));
        QCOMPARE(player->backColor, QColor(Qt::white));
        QCOMPARE(items.pictures.count(), 0);
        // The two labels are the heading and in50.
        QCOMPARE(items.labels.count(), 2);
    }

    // Each list refuses the entry beyond its capacity and keeps the rest.
    void fullListFailsKeepingWhatCameBefore()
    {
        // Twenty-two pictures is one more than the list's capacity of 21.
        std::vector<forms::ControlRow> table;
        for (int k = 1; k <= 22; ++k)
            table.push_back(forms::picture(u"Picture%1"_s.arg(k), -1, 0, 0, 100, 100, {}));
        auto w = windowOf(u"frmGameInfo"_s, table);
        PrintItems items;
        // The collector fails on the 22nd picture and keeps the first 21. Picture21 is the last
        // one kept.
        QVERIFY(!reports::collectFormItems(items, *w));
        QCOMPARE(items.pictures.count(), 21);
        QCOMPARE(items.pictures.at(20).name, u"Picture21"_s);

        // A list made directly with capacity 351 accepts exactly 351 appends. The next append
        // returns false and leaves the count unchanged.
        PrintItemList texts(351);
        for (int k = 0; k < 351; ++k)
            QVERIFY(texts.append(PrintItem()));
        QVERIFY(!texts.append(PrintItem()));
        QCOMPARE(texts.count(), 351);
        // The capacities are 101 labels, 351 text boxes and 21 buttons.
        QCOMPARE((QList<qsizetype>{items.labels.capacity(), items.texts.capacity(),
                                   items.buttons.capacity()}),
                 (QList<qsizetype>{101, 351, 21}));
    }

    // A box that does not fit 16 bits ends the collection.
    void boxBeyondSixteenBitsFails()
    {
        // A left edge of 40000 is beyond the signed 16-bit maximum of 32767. "near" comes first in
        // the table, so it is collected before the failure.
        auto w = windowOf(u"frmHiddenStats"_s,
                          {forms::label(u"near"_s, -1, 0, 0, 100, 255, u"a"_s),
                           forms::label(u"far"_s, -1, 40000, 0, 100, 255, u"b"_s)});
        PrintItems items;
        QVERIFY(!reports::collectFormItems(items, *w));
        // Only the item before the failing box remains.
        QCOMPARE(items.labels.count(), 1);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot as a
// test.
QTEST_MAIN(PrintItemsTest)
#include "tst_printitems.moc"
