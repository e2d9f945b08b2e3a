// The take-back of the last own-team entry, through the real main window:
// it restores the whole sheet as it was before the entry, in the entry's
// own period and for the entry's own player, and only while the cells still
// hold the entry.
#include "../app/AppFixture.h"
#include "support/SheetSnapshot.h"
#include "takeback/Takeback.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

using namespace apptest;

namespace {
struct Code {
    const char *code;
    const char *button;
};
const Code Codes[] = {
    {"u", "cmdast"}, {"k", "cmdblk"},    {"o", "cmdstl"},      {"n", "cmdto"},     {"h", "cmdreb"},
    {"t", "cmdtf"},  {"m", "cmdpf"},     {"tf", "cmdTechFLS"}, {"g", "cmdfgm"},    {"d", "cmdftm"},
    {"e", "cmd3pm"}, {"v", "cmdfgmiss"}, {"f", "cmdftmiss"},   {"r", "cmd3pmiss"},
};
} // namespace

class TakebackTest : public MainWindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        start();
        // The clock stop of a foul is not part of what a take-back restores.
        sheet().setChecked(sheet().automatic().stopClock, false);
    }
    void cleanup() { stop(); }

    void restoresTheWholeSheet_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("switchPeriod");
        QTest::addColumn<int>("slot");
        int n = 0;
        for (const Code &c : Codes)
            for (Period q : AllPeriods)
                for (bool sw : {false, true}) {
                    const int slot = 1 + (n++ * 4) % PlayerCount;
                    QTest::addRow("%s %s%s", c.code, qPrintable(periodTag(q)),
                                  sw ? ", period changed" : "")
                        << QString::fromLatin1(c.code) << QString::fromLatin1(c.button) << int(q)
                        << sw << slot;
                }
    }
    void restoresTheWholeSheet()
    {
        QFETCH(QString, code);
        QFETCH(QString, buttonName);
        QFETCH(int, period);
        QFETCH(bool, switchPeriod);
        QFETCH(int, slot);
        sheet().selectPeriod(Period(period));
        // The same entry once before, so that a take-back that lowers too
        // much or in the wrong place shows.
        entry(slot, buttonName);
        const testing::SheetSnapshot before(sheet());
        entry(slot, buttonName);
        QCOMPARE(own().pending().code(), code);
        QVERIFY(before.numberDifferences(testing::SheetSnapshot(sheet())).size() > 1);
        if (switchPeriod)
            sheet().selectPeriod(Period((period + 1) % PeriodCount));

        click(u"cmdtakeback"_s);
        QCOMPARE(before.numberDifferences(testing::SheetSnapshot(sheet())), QStringList());
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().text, u"Takeback was successful."_s);
        QCOMPARE(boxes().first().icon, platform::Icon::Exclamation);
        QCOMPARE(boxes().first().title, std::optional<QString>(u"Takeback"_s));
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());
        QVERIFY(!button(u"cmdfgm"_s)->isEnabled());
        QVERIFY(!button(u"cmdUdef1"_s)->isEnabled());
    }

    void twoMadeOfThreeBackToOneOfTwo()
    {
        entry(4, "cmdfgm");
        entry(4, "cmdfgmiss");
        entry(4, "cmdfgm");
        QCOMPARE(text("stat/txtfgper(3)"), u"66.67%"_s);
        click("cmdtakeback");
        for (const char *key :
             {"stat/txtfgper(3)", "stat/txtfgpertm", "frmHiddenStats/txt1stfgper"})
            QCOMPARE(text(key), u"50.00%"_s);
        QCOMPARE(text("stat/txtpnts(3)"), u"2"_s);
        QCOMPARE(text("frmHiddenStats/txt1"), u"2"_s);
        QCOMPARE(text("frmHiddenStats/txthiddentotpoints"), u"2"_s);
    }

    void noAttemptsLeft_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("periodKey");
        QTest::addColumn<QString>("periodShows");
        QTest::addColumn<QString>("playerShows");
        QTest::newRow("field goal")
            << "cmdfgm" << int(Period::First) << "frmHiddenStats/txt1stfgper"
            << "0.00%"
            << "0.00%";
        QTest::newRow("three made, 2nd quarter")
            << "cmd3pm" << int(Period::Second) << "frmHiddenStats/txt2nd3ptper"
            << "0"
            << "0.00%";
        QTest::newRow("three made, 3rd quarter")
            << "cmd3pm" << int(Period::Third) << "frmHiddenStats/txt3rd3ptper"
            << "0.00%"
            << "0.00%";
        QTest::newRow("three missed, 1st quarter")
            << "cmd3pmiss" << int(Period::First) << "frmHiddenStats/txt1st3ptper"
            << "0.00%"
            << "0.00%";
        QTest::newRow("three missed, 3rd quarter")
            << "cmd3pmiss" << int(Period::Third) << "frmHiddenStats/txt3rd3ptper"
            << "0.00%"
            << "0.00%";
    }
    void noAttemptsLeft()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, period);
        QFETCH(QString, periodKey);
        QFETCH(QString, periodShows);
        QFETCH(QString, playerShows);
        sheet().selectPeriod(Period(period));
        entry(9, buttonName);
        click("cmdtakeback");
        QCOMPARE(sheet().text(GameSheet::table().find(periodKey)), periodShows);
        const QString player =
            buttonName.startsWith("cmd3"_L1) ? u"stat/txt3ptper(8)"_s : u"stat/txtfgper(8)"_s;
        QCOMPARE(sheet().text(GameSheet::table().find(player)), playerShows);
    }

    void theEntrysPlayerNotTheSelectedOne_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("cellKey");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("assist keeps the selection") << "cmdast"
                                                    << "stat/txtast(2)" << 5;
        QTest::newRow("field goal keeps it") << "cmdfgm"
                                             << "stat/txtfgm(2)" << 5;
        QTest::newRow("three made clears it") << "cmd3pm"
                                              << "stat/txt3ptm(2)" << 0;
        QTest::newRow("three missed clears it") << "cmd3pmiss"
                                                << "stat/txt3pta(2)" << 0;
    }
    void theEntrysPlayerNotTheSelectedOne()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, cellKey);
        QFETCH(int, selectedAfter);
        entry(3, buttonName);
        click("cmdp5");
        click("cmdtakeback");
        QCOMPARE(sheet().text(GameSheet::table().find(cellKey)), u"0"_s);
        QCOMPARE(own().selected(), selectedAfter);
        QVERIFY(!button(u"cmdast"_s)->isEnabled());
    }

    void clearedSheetHasNothingToTakeBack_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Reset Stats") << "mnusetalltozero";
        QTest::newRow("Clear Roster Data") << "mnuclear";
    }
    void clearedSheetHasNothingToTakeBack()
    {
        QFETCH(QString, command);
        entry(7, "cmdto");
        stat->findChild<QAction *>(command)->trigger();
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());
        const testing::SheetSnapshot before(sheet());
        MainWindowTest::command(u"cmdtakeback"_s); // even when forced, nothing is lowered
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), QStringList());
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().text, QString::fromLatin1(takeback::NothingText));
        QVERIFY(!boxes().first().title.has_value());
    }

    void noPlayerEntryLeavesThePendingTakeback()
    {
        entry(3, "cmdstl");
        // The selection is lost (as after an import) with the stat buttons armed.
        click("cmdp6");
        own().setSelected(0);
        click("cmdftm");
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().text, u"Please select player first."_s);
        QCOMPARE(own().pending().code(), u"o"_s);
        QCOMPARE(own().pending().slot, 3);
        QVERIFY(button(u"cmdtakeback"_s)->isEnabled());
        click("cmdtakeback");
        QCOMPARE(text("stat/txtstl(2)"), u"0"_s);
        QCOMPARE(text("stat/txtstltot"), u"0"_s);
    }

    void userStatBetweenDoesNotChangeTheTarget()
    {
        entry(3, "cmdstl");
        entry(5, "cmdUdef1");
        click("cmdtakeback");
        QCOMPARE(text("stat/txtstl(2)"), u"0"_s);
        QCOMPARE(text("frmHiddenStats/txtudef1(4)"), u"1"_s);
    }

    void onlyWhatIsThere_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("editKey");
        QTest::addColumn<QString>("editTo");
        QTest::newRow("made shot whose make is gone") << "cmdfgm"
                                                      << "stat/txtfgm(1)"
                                                      << "0";
        QTest::newRow("miss that is now a make") << "cmdftmiss"
                                                 << "stat/txtftm(1)"
                                                 << "1";
        QTest::newRow("count that is gone") << "cmdreb"
                                            << "stat/txtreb(1)"
                                            << "0";
    }
    void onlyWhatIsThere()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, editKey);
        QFETCH(QString, editTo);
        entry(2, buttonName);
        sheet().setText(GameSheet::table().find(editKey), editTo);
        const testing::SheetSnapshot before(sheet());
        click("cmdtakeback");
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), QStringList());
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().text, QString::fromLatin1(takeback::NothingText));
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());
    }

    void noCellGoesBelowZero()
    {
        entry(2, "cmdpf");
        // A team total edited down under the entry's count.
        sheet().setText(cell("stat/txtpftot"), u"0"_s);
        click("cmdtakeback");
        QCOMPARE(text("stat/txtpftot"), u"0"_s);
        QCOMPARE(text("stat/txtpf(1)"), u"0"_s);
    }

    void runningScoreAndScoreTable()
    {
        entry(2, "cmdfgm");
        entry(2, "cmdfgm");
        command(u"mnushowgame"_s); // the table takes its snapshot: Text1 = 4
        QCOMPARE(text("frmGameInfo/Text1"), u"4"_s);
        QCOMPARE(text("frmGameInfo/Text2"), QString());
        click("cmdtakeback");
        QCOMPARE(text("frmHiddenStats/txt1"), u"2"_s);
        QCOMPARE(text("frmGameInfo/Text1"), u"2"_s);
        QCOMPARE(text("frmGameInfo/Text6"), u"4"_s); // the total snapshot stays

        // A period whose score was never filled keeps its empty cell.
        sheet().selectPeriod(Period::Second);
        entry(2, "cmdftm");
        click("cmdtakeback");
        QCOMPARE(text("frmHiddenStats/txt12"), u"2"_s);
        QCOMPARE(text("frmGameInfo/Text2"), QString());
    }

    void foulTakebackLeavesTheClocksStopped()
    {
        sheet().setChecked(sheet().automatic().stopClock, true);
        session->clock().tmrtimeouttimesk()->start();
        entry(4, "cmdpf");
        QVERIFY(!session->clock().tmrtimeouttimesk()->isActive());
        click("cmdtakeback");
        QVERIFY(!session->clock().tmrtimeouttimesk()->isActive());
        QCOMPARE(text("stat/txtpf(3)"), u"0"_s);
    }

    void oneLevelOnly()
    {
        entry(1, "cmdast");
        QVERIFY(button(u"cmdtakeback"_s)->isEnabled());
        click("cmdtakeback");
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());
        // Selecting a player alone does not arm it again.
        click("cmdp1");
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());
    }
};

QTEST_MAIN(TakebackTest)
#include "tst_takeback.moc"
