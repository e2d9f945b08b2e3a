// "TAKEBACK LAST" on the real opponent window: each click takes back one
// more entry of the last kind, newest first, each in the period it was
// booked in, restoring the whole sheet as it stood before that entry; no
// cell goes below zero; the clearing leaves nothing to take back.
#include "OpponentFixture.h"
#include "reports/ReportWindows.h"
#include "support/LineEditWrites.h"

using namespace Qt::StringLiterals;

using namespace opptest;

namespace {
const char *const Buttons[] = {
    "cmdOppFGM", "cmdOpp3PTM", "cmdOppFTM",  "cmdoppfga",  "cmdOpp3pa", "cmdoppfta", "cmdOppAst",
    "cmdOppStl", "cmdOppTo",   "cmdoppDreb", "cmdOppOReb", "cmdOppBs",  "cmdopppf",  "cmdopptf",
};
} // namespace

class OppTakebackTest : public OpponentTest {
    Q_OBJECT
    void takeBack() { oppClick(u"cmdopptakeback"_s); }

    // The long table shares one session; every other test starts its own.
    static bool sharesASession()
    {
        return QTest::currentTestFunction() == "restoresTheWholeSheet"_ba;
    }

private Q_SLOTS:
    void init()
    {
        if (!sharesASession()) {
            startOpponent();
            return;
        }
        startOnceForTheRows();
        opp = session->windows().get<opponent::OpponentWindow>();
        QVERIFY(opp);
    }
    void cleanup()
    {
        if (!sharesASession())
            stop();
    }
    void cleanupTestCase() { stop(); }

    void restoresTheWholeSheet_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("switchPeriod");
        for (const char *b : Buttons)
            for (Period q : AllPeriods)
                for (bool sw : {false, true})
                    QTest::addRow("%s %s%s", b, qPrintable(periodTag(q)),
                                  sw ? ", period changed" : "")
                        << QString::fromLatin1(b) << int(q) << sw;
    }
    void restoresTheWholeSheet()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, period);
        QFETCH(bool, switchPeriod);
        sheet().selectPeriod(Period(period));
        // The same entry once before, so that a take-back that lowers too
        // much or in the wrong place shows.
        oppClick(buttonName);
        const testing::SheetSnapshot before(sheet());
        oppClick(buttonName);
        QVERIFY(!changedSince(before).isEmpty());
        if (switchPeriod)
            sheet().selectPeriod(Period((period + 1) % PeriodCount));
        const testing::LineEditWrites writes(session->windows().created());
        takeBack();
        QCOMPARE(changedSince(before), QStringList());
        // Each box shows its restored text once, not each step towards it.
        QVERIFY(writes.total() > 0);
        const QStringList twice = writes.writtenMoreThanOnce();
        QVERIFY2(twice.isEmpty(), qPrintable(u"written more than once: "_s + twice.join(u", "_s)));
        QCOMPARE(text("frmOpponentsStats/txttbletter"), team().pending().code());
        QCOMPARE(team().entryLog().size(), size_t(1));
        QVERIFY(boxes().isEmpty());
        QVERIFY(oppButton(u"cmdopptakeback"_s)->isEnabled());
    }

    void beforeAnyEntryNothingChanges()
    {
        const testing::SheetSnapshot before(sheet());
        takeBack();
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())),
                 QStringList{u"frmOpponentsStats/txttbletter="_s});
    }

    void twoSecondQuarterFieldGoalsOneByOne()
    {
        oppClick(u"cmdOppFTM"_s); // a first-quarter point
        sheet().selectPeriod(Period::Second);
        const testing::SheetSnapshot none(sheet());
        oppClick(u"cmdOppFGM"_s);
        const testing::SheetSnapshot one(sheet());
        oppClick(u"cmdOppFGM"_s);
        QCOMPARE(text("frmHiddenStats/txtopp12"), u"5"_s);
        takeBack();
        QCOMPARE(changedSince(one), QStringList());
        takeBack();
        // As before the two, but for the second quarter's score, now rebuilt
        // from the first quarter's point, and the percentage of no attempts.
        const QStringList rebuilt{u"frmHiddenStats/txtopp12=1"_s,
                                  u"frmOpponentsStats/txtoppfgper=0.00%"_s,
                                  u"stat/txtoppfgper=0.00%"_s};
        QCOMPARE(changedSince(none), rebuilt);
        // None left: the third click changes nothing, the free throw stays.
        takeBack();
        QCOMPARE(changedSince(none), rebuilt);
        QCOMPARE(team().pending().code(), u"G"_s);
    }

    // Each entry comes off in its own period, whichever is selected, and a
    // filled score table on Game Information follows the rebuilt score.
    void entriesOfEarlierPeriods()
    {
        oppClick(u"cmdOppFGM"_s);
        sheet().selectPeriod(Period::Second);
        oppClick(u"cmdOppFGM"_s);
        oppClick(u"cmdGameInfo"_s);
        QCOMPARE(text("frmGameInfo/Text7"), u"2"_s);
        QCOMPARE(text("frmGameInfo/Text8"), u"4"_s);
        sheet().selectPeriod(Period::Third);
        const testing::SheetSnapshot filled(sheet());

        takeBack();
        const QStringList second{u"frmGameInfo/Text8=2"_s,
                                 u"frmHiddenStats/txtopp12=2"_s,
                                 u"frmHiddenStats/txtopp2ndpts=0"_s,
                                 u"frmHiddenStats/txtopptotscore=2"_s,
                                 u"frmOpponentsStats/txtoppfga=1"_s,
                                 u"frmOpponentsStats/txtoppfgm=1"_s,
                                 u"frmOpponentsStats/txtopppoints=2"_s,
                                 u"stat/txtoppfga=1"_s,
                                 u"stat/txtoppfgm=1"_s,
                                 u"stat/txtopppoints=2"_s};
        QCOMPARE(changedSince(filled), second);

        takeBack();
        QCOMPARE(text("frmHiddenStats/txtopp1stpts"), u"0"_s);
        QCOMPARE(text("frmHiddenStats/txtopp1"), u"0"_s);
        QCOMPARE(text("frmGameInfo/Text7"), u"0"_s);
        QCOMPARE(text("frmGameInfo/Text8"), u"2"_s);    // its period is not touched again
        QCOMPARE(text("frmGameInfo/Text9"), QString()); // never filled, stays empty
        QCOMPARE(text("frmGameInfo/Text12"), u"4"_s);   // the total is never touched
        QCOMPARE(text("frmHiddenStats/txtopp3rdpts"), u"0"_s);
        QCOMPARE(text("stat/txtoppfgm"), u"0"_s);
        QCOMPARE(text("frmHiddenStats/txtopptotscore"), u"0"_s);
    }

    void onlyTheLastKind()
    {
        oppClicks({"cmdOppStl", "cmdOppStl", "cmdOppAst"});
        takeBack();
        QCOMPARE(text("stat/txtoppast"), u"0"_s);
        const testing::SheetSnapshot before(sheet());
        takeBack();
        QCOMPARE(changedSince(before), QStringList());
        QCOMPARE(text("stat/txtoppstl"), u"2"_s);
        // A new steal makes the steals the last kind.
        oppClick(u"cmdOppStl"_s);
        takeBack();
        takeBack();
        QCOMPARE(text("frmOpponentsStats/txtoppstl"), u"1"_s);
    }

    // Cells typed by hand under what the entry booked stop at zero.
    void noCellBelowZero_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("typedKey");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected"); // key=text after the take-back
        QTest::newRow("first-quarter points")
            << "cmdOppFGM" << int(Period::First) << "frmHiddenStats/txtopp1stpts"
            << "1"
            << QStringList{"frmHiddenStats/txtopp1stpts=0", "frmHiddenStats/txtopp1=0",
                           "frmOpponentsStats/txtopppoints=0", "stat/txtopppoints=0"};
        QTest::newRow("attempts") << "cmdOppFGM" << int(Period::Second)
                                  << "frmOpponentsStats/txtoppfga"
                                  << "0"
                                  << QStringList{"frmOpponentsStats/txtoppfga=0",
                                                 "frmOpponentsStats/txtoppfgper=0.00%",
                                                 "stat/txtoppfga=0", "stat/txtoppfgper=0.00%"};
        QTest::newRow("total points")
            << "cmdOpp3PTM" << int(Period::Ot) << "frmHiddenStats/txtopptotscore"
            << "2"
            << QStringList{"frmHiddenStats/txtopptotscore=0", "frmHiddenStats/txtoppotpts=0",
                           "frmHiddenStats/txtopp1234ot=0"};
        // The period's fouls and their total go down together.
        QTest::newRow("period fouls gone")
            << "cmdopppf" << int(Period::Third) << "frmHiddenStats/txtopp3rdpf"
            << "0"
            << QStringList{"frmHiddenStats/txtopp3rdpf=0", "frmHiddenStats/txtopptotpf=1",
                           "frmOpponentsStats/txtopppf=0", "stat/txtopppf=0"};
        QTest::newRow("rebounds total")
            << "cmdoppDreb" << int(Period::First) << "frmOpponentsStats/txtopptotreb"
            << "0"
            << QStringList{"frmOpponentsStats/txtoppdreb=0", "frmOpponentsStats/txtopptotreb=0",
                           "stat/txtopptotreb=0"};
    }
    void noCellBelowZero()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, period);
        QFETCH(QString, typedKey);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        sheet().selectPeriod(Period(period));
        oppClick(buttonName);
        sheet().setText(GameSheet::table().find(typedKey), typed);
        takeBack();
        for (const QString &e : expected)
            QCOMPARE(e.section(u'=', 0, 0) + u'='
                         + sheet().text(GameSheet::table().find(e.section(u'=', 0, 0))),
                     e);
        for (CellId id = 0; id < sheet().cellCount(); ++id)
            QVERIFY2(sheet().number(id) >= 0, qPrintable(GameSheet::table().name(id).key()));
    }

    // What the entry raised first is gone: nothing is taken back.
    void countGoneLeavesEverything()
    {
        oppClick(u"cmdOppFGM"_s);
        setText("frmOpponentsStats/txtoppfgm", u"0"_s);
        const testing::SheetSnapshot before(sheet());
        takeBack();
        QCOMPARE(changedSince(before), QStringList());
    }

    void clearingLeavesNothingToTakeBack_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Clear Roster Data") << "mnuclear";
        QTest::newRow("Reset Stats") << "mnusetalltozero";
    }
    void clearingLeavesNothingToTakeBack()
    {
        QFETCH(QString, command);
        sheet().selectPeriod(Period::Second);
        chooseShooter(2);
        oppClicks({"cmdOppFGM", "cmdOppFGM"});
        MainWindowTest::command(command);
        QVERIFY(team().entryLog().empty());
        // Figures typed in again after the clearing are the user's, not entries.
        sheet().selectPeriod(Period::Second);
        for (const char *key : {"frmOpponentsStats/txtoppfgm", "frmOpponentsStats/txtoppfga",
                                "frmOpponentsStats/txtopppoints", "frmHiddenStats/txtopp2ndpts"})
            setText(key, u"4"_s);
        const testing::SheetSnapshot before(sheet());
        takeBack();
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), QStringList());
        // The last code and the shooter stay as they were.
        QCOMPARE(team().pending().code(), u"G"_s);
        QCOMPARE(team().selected(), 2);
    }

    // The hidden test button: every entry followed at once by its take-back.
    void testButtonTakesEachEntryBack()
    {
        opp->cmdtest2takeback_Click();
        for (CellId id : sheet().opponent().cell)
            QCOMPARE(sheet().number(id), 0.0);
        QCOMPARE(text("frmHiddenStats/txtopptotscore"), u"0"_s);
        QCOMPARE(text("frmHiddenStats/txtopptotpf"), u"0"_s);
        QVERIFY(team().entryLog().empty());
    }
};

QTEST_MAIN(OppTakebackTest)
#include "tst_opptakeback.moc"
