// The take-back of the last own-team entry, through the real main window:
// it restores the whole sheet as it was before the entry, in the entry's
// own period and for the entry's own player, and only while the cells still
// hold the entry.
#include "../app/AppFixture.h"
#include "support/LineEditWrites.h"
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

    // The long tables share one session; every other test starts its own.
    static bool sharesASession()
    {
        const QByteArray f = QTest::currentTestFunction();
        return f == "restoresTheWholeSheet" || f == "noAttemptsLeft";
    }

private Q_SLOTS:
    void init()
    {
        if (sharesASession())
            startOnceForTheRows();
        else
            start();
        // The clock stop of a foul is not part of what a take-back restores.
        sheet().setChecked(sheet().automatic().stopClock, false);
    }
    void cleanup()
    {
        if (!sharesASession())
            stop();
    }
    void cleanupTestCase() { stop(); }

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
        QVERIFY(before.changedCells(testing::SheetSnapshot(sheet())).size() > 1);
        if (switchPeriod)
            sheet().selectPeriod(Period((period + 1) % PeriodCount));

        const testing::LineEditWrites writes(session->windows().created());
        click(u"cmdtakeback"_s);
        // Text for text: a "0" where "0.00%" stood is a fault.
        QCOMPARE(before.changesTo(testing::SheetSnapshot(sheet())), (QMap<QString, QString>()));
        // Each box shows its restored text once, not each step towards it.
        QVERIFY(writes.total() > 0);
        const QStringList twice = writes.writtenMoreThanOnce();
        QVERIFY2(twice.isEmpty(), qPrintable(u"written more than once: "_s + twice.join(u", "_s)));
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

    // The only shot of its kind taken back: what the three percentages of
    // the shot then show, by the tables of made and missed shots. They show
    // 0.00% but where a table says the plain "0": a made three in the 2nd
    // quarter (the period's cell), a missed three in the 1st quarter (the
    // period's cell) and a missed three in any period (the player's and the
    // team's).
    void noAttemptsLeft_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("periodShows");
        QTest::addColumn<QString>("playerShows");
        QTest::addColumn<QString>("teamShows");
        struct Shot {
            const char *button, *percent;
            std::optional<Period> plainPeriod;
            bool plainPlayerAndTeam;
        };
        const Shot shots[] = {
            {"cmdfgm", "fgper", {}, false},
            {"cmdftm", "ftper", {}, false},
            {"cmd3pm", "3ptper", Period::Second, false},
            {"cmdfgmiss", "fgper", {}, false},
            {"cmdftmiss", "ftper", {}, false},
            {"cmd3pmiss", "3ptper", Period::First, true},
        };
        const QString percent = u"0.00%"_s, plain = u"0"_s;
        for (const Shot &s : shots)
            for (Period q : AllPeriods)
                QTest::addRow("%s %s", s.button, qPrintable(periodTag(q)))
                    << QString::fromLatin1(s.button) << int(q) << QString::fromLatin1(s.percent)
                    << (s.plainPeriod == q ? plain : percent)
                    << (s.plainPlayerAndTeam ? plain : percent)
                    << (s.plainPlayerAndTeam ? plain : percent);
    }
    void noAttemptsLeft()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, period);
        QFETCH(QString, shot);
        QFETCH(QString, periodShows);
        QFETCH(QString, playerShows);
        QFETCH(QString, teamShows);
        sheet().selectPeriod(Period(period));
        entry(9, buttonName);
        click("cmdtakeback");
        const auto shows = [this](const QString &key) {
            return sheet().text(GameSheet::table().find(key));
        };
        QCOMPARE(shows(u"frmHiddenStats/txt%1%2"_s.arg(periodTag(Period(period)), shot)),
                 periodShows);
        QCOMPARE(shows(u"stat/txt%1(8)"_s.arg(shot)), playerShows);
        QCOMPARE(shows(u"stat/txt%1tm"_s.arg(shot)), teamShows);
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

    // The clearing forgets the selection and the entry to take back but
    // leaves the stat buttons armed. A click then books nothing and arms
    // nothing: the next entry is the one taken back.
    void noPlayerEntryAfterAClearingArmsNothing()
    {
        entry(3, "cmdstl");
        choosePlayer(6);
        command(u"mnuclear"_s);
        click("cmdftm");
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().text, u"Please select player first."_s);
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());

        entry(2, "cmdast");
        click("cmdtakeback");
        QCOMPARE(text("stat/txtast(1)"), u"0"_s);
        QCOMPARE(text("stat/txtftm(5)"), u"0"_s);
        QCOMPARE(boxes().last().text, u"Takeback was successful."_s);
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
