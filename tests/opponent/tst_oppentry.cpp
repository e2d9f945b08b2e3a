// The opponent's fourteen stat buttons, clicked on the real opponent window:
// exactly the cells of each entry change on the three windows, the running
// scores of the period, the shooter's marker in the chart's hand, the
// automatic return and chart display, and the clocks stopped by the fouls.
#include "OpponentFixture.h"
#include "clock/GameClock.h"
#include "shotchart/ChartWindow.h"
#include "shotchart/ShotChart.h"

using namespace Qt::StringLiterals;

using namespace opptest;
using shotchart::Marker;
using shotchart::MarkerColour;

// Every test function and every data row gets a fresh opponent session from init and loses it in
// cleanup, so no row sees the entries of another.
class OppEntryTest : public OpponentTest {
    Q_OBJECT
    std::optional<Marker> inHand() { return session->chart().markerInHand(); }
    // The chart window is looked up in the session's window list at each call rather than kept,
    // since each row starts a new session.
    shotchart::ChartWindow *chart() { return session->windows().get<shotchart::ChartWindow>(); }

private Q_SLOTS:
    void init() { startOpponent(); }
    void cleanup() { stop(); }

    // From the cleared sheet of a new game, the automatic behaviours on.
    void eachButtonBooksExactlyItsCells_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("changes");
        // The expected cells are sorted here so a row can list them in any order; the QCOMPARE
        // against changedCells depends on order.
        const auto row = [](const char *name, const char *b, Period q, const char *code,
                            QStringList c) {
            c.sort();
            QTest::newRow(name) << QString::fromLatin1(b) << int(q) << QString::fromLatin1(code)
                                << c;
        };
        // Builds key=value strings for the same cell on the opponent window and on the main
        // window, e.g. both({"txtoppast"}, "1") gives "frmOpponentsStats/txtoppast=1" and
        // "stat/txtoppast=1".
        const auto both = [](std::initializer_list<const char *> cells, const char *value) {
            QStringList c;
            for (const char *name : cells)
                for (const char *form : {"frmOpponentsStats/", "stat/"})
                    c << QString::fromLatin1(form) + QString::fromLatin1(name) + u'='
                            + QString::fromLatin1(value);
            return c;
        };
        // A made field goal raises both made and attempts, so 1 of 1 shows 100.00%, and its two
        // points go to the points box, the quarter's points, the quarter's running score and the
        // total. Only this row expects txttbletter to change.
        row("FGM, 1st quarter", "cmdOppFGM", Period::First, "G",
            both({"txtoppfgm", "txtoppfga"}, "1") + both({"txtoppfgper"}, "100.00%")
                + both({"txtopppoints"}, "2")
                + QStringList{"frmHiddenStats/txtopp1stpts=2", "frmHiddenStats/txtopp1=2",
                              "frmHiddenStats/txtopptotscore=2",
                              "frmOpponentsStats/txttbletter=G"});
        // A three counts only in the three-point cells, and its points land in the overtime points
        // and the running score through overtime.
        row("3 PTM, overtime", "cmdOpp3PTM", Period::Ot, "E",
            both({"txtopp3ptm", "txtopp3pta"}, "1") + both({"txtopp3ptper"}, "100.00%")
                + both({"txtopppoints"}, "3")
                + QStringList{"frmHiddenStats/txtoppotpts=3", "frmHiddenStats/txtopp1234ot=3",
                              "frmHiddenStats/txtopptotscore=3"});
        // A free throw made adds one point, which here goes into the fourth quarter's points and
        // the running score through four quarters.
        row("FTM, 4th quarter", "cmdOppFTM", Period::Fourth, "D",
            both({"txtoppftm", "txtoppfta", "txtopppoints"}, "1") + both({"txtoppftper"}, "100.00%")
                + QStringList{"frmHiddenStats/txtopp4thpts=1", "frmHiddenStats/txtopp1234=1",
                              "frmHiddenStats/txtopptotscore=1"});
        // A miss raises only the attempts, so 0 of 1 shows 0.00%, and no score cell moves.
        row("FGA, 2nd quarter", "cmdoppfga", Period::Second, "V",
            both({"txtoppfga"}, "1") + both({"txtoppfgper"}, "0.00%"));
        row("3 PTA, 3rd quarter", "cmdOpp3pa", Period::Third, "Y",
            both({"txtopp3pta"}, "1") + both({"txtopp3ptper"}, "0.00%"));
        row("FTA", "cmdoppfta", Period::First, "T",
            both({"txtoppfta"}, "1") + both({"txtoppftper"}, "0.00%"));
        row("ASSIST", "cmdOppAst", Period::Second, "U", both({"txtoppast"}, "1"));
        row("STEAL", "cmdOppStl", Period::Third, "N", both({"txtoppstl"}, "1"));
        row("Turn Over", "cmdOppTo", Period::Fourth, "M", both({"txtoppto"}, "1"));
        // Either rebound also raises the total rebounds.
        row("DEF-REB", "cmdoppDreb", Period::Ot, "K", both({"txtoppdreb", "txtopptotreb"}, "1"));
        row("OFF-REB", "cmdOppOReb", Period::First, "O", both({"txtopporeb", "txtopptotreb"}, "1"));
        // The expected list is not built with both, so the main window must show no change.
        row("BLOCKED SHOT: nothing on the main window", "cmdOppBs", Period::Second, "H",
            {"frmOpponentsStats/txtoppblk=1"});
        // The personal foul also counts in the quarter's fouls and the total fouls, and the
        // stopped clock turns the main window's clock button to "&Start".
        row("P-FOUL, 3rd quarter", "cmdopppf", Period::Third, "P",
            both({"txtopppf"}, "1")
                + QStringList{"frmHiddenStats/txtopp3rdpf=1", "frmHiddenStats/txtopptotpf=1",
                              "stat/cmdclock_stopstart=&Start"});
        // The technical foul reaches neither the period fouls nor the foul total; only its own box
        // and the clock button change.
        row("T-FOUL: nothing on the main window", "cmdopptf", Period::Fourth, "tf",
            {"frmOpponentsStats/txtopptf=1", "stat/cmdclock_stopstart=&Start"});
    }
    void eachButtonBooksExactlyItsCells()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, period);
        QFETCH(QString, code);
        QFETCH(QStringList, changes);
        // The period and the shooter are set before the snapshot, so choosing them is not counted
        // among the changed cells.
        sheet().selectPeriod(Period(period));
        chooseShooter(4);
        const testing::SheetSnapshot before(sheet());
        oppClick(buttonName);
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), changes);
        // The entry is also kept as pending, with its code and the period it was booked in; the
        // take-back tests rely on that record.
        QCOMPARE(team().pending().code(), code);
        QCOMPARE(team().pending().period, Period(period));
        QCOMPARE(team().selected(), 4); // the shooter stays chosen
        QVERIFY(boxes().isEmpty());
        // The buttons need no selection and stay enabled.
        QVERIFY(oppButton(buttonName)->isEnabled());
        QVERIFY(oppButton(u"cmdopptakeback"_s)->isEnabled());
    }

    void percentagesFollowEveryShot()
    {
        // Each FTM raises both made and attempts and the FTA only attempts, so the count ends at 2
        // of 3, which shows as 66.67% on both windows.
        oppClicks({"cmdOppFTM", "cmdOppFTM", "cmdoppfta"});
        QCOMPARE(text("frmOpponentsStats/txtoppftper"), u"66.67%"_s);
        QCOMPARE(text("stat/txtoppftper"), u"66.67%"_s);
        // A three counts only in the three-point cells.
        oppClicks({"cmdOpp3PTM", "cmdOpp3pa"});
        // One 3 PTM and one 3 PTA make 1 of 2, i.e. 50.00%, while the field goal attempts stay at
        // 0.
        QCOMPARE(text("stat/txtopp3ptper"), u"50.00%"_s);
        QCOMPARE(text("stat/txtoppfga"), u"0"_s);
    }

    // Attempts typed below zero leave nothing to divide by.
    void noAttemptsShowsZeroPercent()
    {
        // The typed -1 plus the one FGA gives 0 attempts, so the percentage must come out as 0.00%
        // and not as a division by zero.
        setText("frmOpponentsStats/txtoppfga", u"-1"_s);
        oppClick(u"cmdoppfga"_s);
        QCOMPARE(text("frmOpponentsStats/txtoppfga"), u"0"_s);
        QCOMPARE(text("frmOpponentsStats/txtoppfgper"), u"0.00%"_s);
        QCOMPARE(text("stat/txtoppfgper"), u"0.00%"_s);
    }

    // Each period's running score is built from the cells as they stand;
    // the fourth quarter's starts from the first quarter's running score.
    void runningScores_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("typed"); // key=text, before the entry
        QTest::addColumn<QStringList>("changes");
        const auto row = [](const char *name, const char *b, Period q, QStringList typed,
                            QStringList c) {
            c.sort();
            QTest::newRow(name) << QString::fromLatin1(b) << int(q) << typed << c;
        };
        // The quarter's points are read from the typed text: 7 + 1 = 8, and the running score
        // follows. The total is built from its own cell, 0 + 1 = 1, not from the typed points.
        row("1st quarter: the text of its points", "cmdOppFTM", Period::First,
            {"frmHiddenStats/txtopp1stpts=7"},
            {"frmHiddenStats/txtopp1stpts=8", "frmHiddenStats/txtopp1=8",
             "frmHiddenStats/txtopptotscore=1"});
        // Running score through two quarters: 10 typed in the first + 2 new = 12.
        row("2nd quarter", "cmdOppFGM", Period::Second, {"frmHiddenStats/txtopp1stpts=10"},
            {"frmHiddenStats/txtopp2ndpts=2", "frmHiddenStats/txtopp12=12",
             "frmHiddenStats/txtopptotscore=2"});
        // 10 + 8 typed + 3 new = 21 through three quarters.
        row("3rd quarter", "cmdOpp3PTM", Period::Third,
            {"frmHiddenStats/txtopp1stpts=10", "frmHiddenStats/txtopp2ndpts=8"},
            {"frmHiddenStats/txtopp3rdpts=3", "frmHiddenStats/txtopp123=21",
             "frmHiddenStats/txtopptotscore=3"});
        // txtopp1 (10) is used, not the first quarter's points (12): 10 + 5 + 4 + 1 = 20. Using
        // the points cell would give 22.
        row("4th quarter from the first quarter's running score", "cmdOppFTM", Period::Fourth,
            {"frmHiddenStats/txtopp1=10", "frmHiddenStats/txtopp1stpts=12",
             "frmHiddenStats/txtopp2ndpts=5", "frmHiddenStats/txtopp3rdpts=4"},
            {"frmHiddenStats/txtopp4thpts=1", "frmHiddenStats/txtopp1234=20",
             "frmHiddenStats/txtopptotscore=1"});
        // 28 through four quarters + 3 in overtime = 31. The typed quarter points also add up to
        // 28, so both sources agree here.
        row("overtime: the five periods", "cmdOpp3PTM", Period::Ot,
            {"frmHiddenStats/txtopp1stpts=10", "frmHiddenStats/txtopp2ndpts=8",
             "frmHiddenStats/txtopp3rdpts=6", "frmHiddenStats/txtopp4thpts=4",
             "frmHiddenStats/txtopp1234=28"},
            {"frmHiddenStats/txtoppotpts=3", "frmHiddenStats/txtopp1234ot=31",
             "frmHiddenStats/txtopptotscore=3"});
    }
    void runningScores()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, period);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, changes);
        sheet().selectPeriod(Period(period));
        for (const QString &t : typed)
            sheet().setText(GameSheet::table().find(t.section(u'=', 0, 0)), t.section(u'=', 1));
        const testing::SheetSnapshot before(sheet());
        oppClick(buttonName);
        QStringList onMoreStats = before.changedCells(testing::SheetSnapshot(sheet()));
        // Only the hidden stats cells are compared; the main and opponent window cells of each
        // button are checked in eachButtonBooksExactlyItsCells.
        onMoreStats.removeIf([](const QString &c) { return !c.startsWith("frmHiddenStats/"_L1); });
        QCOMPARE(onMoreStats, changes);
    }

    // Shooter k's markers are those of chart slot k + 5; a field goal made
    // takes the numbered one only while the shooter's number box is ticked.
    void shooterMarkers_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("shooter");
        QTest::addColumn<bool>("numberBox");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("slot");
        // Green for a made shot, yellow for an attempt. Slot 0 is the marker with no shooter's
        // number; shooter k uses slot k + 5, e.g. shooter 3 gives 8.
        const int green = int(MarkerColour::Green), yellow = int(MarkerColour::Yellow);
        QTest::newRow("FGM, no shooter") << "cmdOppFGM" << 0 << false << green << 0;
        QTest::newRow("FGM, shooter 3 with box") << "cmdOppFGM" << 3 << true << green << 8;
        // Without the ticked box an FGM falls back to slot 0 even with a shooter chosen. The 3 PTM
        // and attempt rows below take the shooter's slot whatever the box says.
        QTest::newRow("FGM, shooter 3 without box") << "cmdOppFGM" << 3 << false << green << 0;
        QTest::newRow("3 PTM, shooter 10 without box")
            << "cmdOpp3PTM" << 10 << false << green << 15;
        // The ticked box alone gives no numbered marker when no shooter is chosen.
        QTest::newRow("3 PTM, no shooter") << "cmdOpp3PTM" << 0 << true << green << 0;
        QTest::newRow("FGA, shooter 1 without box") << "cmdoppfga" << 1 << false << yellow << 6;
        QTest::newRow("FGA, no shooter") << "cmdoppfga" << 0 << false << yellow << 0;
        QTest::newRow("3 PTA, shooter 3 with box") << "cmdOpp3pa" << 3 << true << yellow << 8;
        // No marker: the one in hand stays.
        QTest::newRow("FTM keeps the marker") << "cmdOppFTM" << 3 << true << yellow << 2;
        QTest::newRow("STEAL keeps the marker") << "cmdOppStl" << 3 << true << yellow << 2;
    }
    void shooterMarkers()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, shooter);
        QFETCH(bool, numberBox);
        QFETCH(int, colour);
        QFETCH(int, slot);
        // A yellow marker of slot 2 goes in hand first, so a button that picks no marker is shown
        // by this one staying.
        session->chart().putInHand({MarkerColour::Yellow, 2}); // whatever was there
        // The chosen shooter's box gets the row's value and every other box the opposite, so
        // reading the wrong shooter's box would fail the row. Shooters count from 1, the number
        // array from 0.
        for (int k = 1; k <= ShooterCount; ++k)
            sheet().setChecked(sheet().numbers().opponentNumber[size_t(k - 1)],
                               k == shooter ? numberBox : !numberBox);
        if (shooter)
            chooseShooter(shooter);
        oppClick(buttonName);
        QCOMPARE(inHand(), std::optional<Marker>(Marker{MarkerColour(colour), slot}));
        QCOMPARE(team().selected(), shooter);
    }

    // Where the user is after an entry, by the main window's automatic
    // return (R) and the automatic display of the chart (D).
    void returnAndDisplay_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("autoReturn");
        QTest::addColumn<bool>("autoDisplay");
        QTest::addColumn<bool>("opponentShown");
        QTest::addColumn<bool>("chartShown");
        QTest::addColumn<QString>("focused"); // "" where the test does not look
        QTest::addColumn<bool>("chartReturnAfter");
        const auto row = [](const char *name, const char *b, bool r, bool d, bool oppShown,
                            bool chartShown, const char *focused, bool chartReturnAfter) {
            QTest::newRow(name) << QString::fromLatin1(b) << r << d << oppShown << chartShown
                                << QString::fromLatin1(focused) << chartReturnAfter;
        };
        // A plain entry: the return leaves the opponent window.
        row("STEAL, R", "cmdOppStl", true, false, false, false, "stat", false);
        row("STEAL, R and D", "cmdOppStl", true, true, false, false, "stat", true);
        row("FTM, neither", "cmdOppFTM", false, false, true, false, "frmOpponentsStats", false);
        row("P-FOUL, D only", "cmdopppf", false, true, true, false, "frmOpponentsStats", true);
        // A charted shot: the display wins; the return only moves the focus.
        row("FGA, R", "cmdoppfga", true, false, true, false, "stat", false);
        row("3 PTA, neither", "cmdOpp3pa", false, false, true, false, "frmOpponentsStats", false);
        // With both behaviours on, a made shot leaves the opponent window and the chart shown. An
        // FGM with display only unticks the chart's return, while a 3 PTM with display only keeps
        // it ticked.
        row("FGM, R and D", "cmdOppFGM", true, true, true, true, "", true);
        row("FGM, D only: the chart's return is unticked", "cmdOppFGM", false, true, true, true, "",
            false);
        row("3 PTM, D only: the chart's return stays", "cmdOpp3PTM", false, true, true, true, "",
            true);
        row("3 PTA, D only", "cmdOpp3pa", false, true, true, true, "", true);
    }
    void returnAndDisplay()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, autoReturn);
        QFETCH(bool, autoDisplay);
        QFETCH(bool, opponentShown);
        QFETCH(bool, chartShown);
        QFETCH(QString, focused);
        QFETCH(bool, chartReturnAfter);
        const AutoCells &a = sheet().automatic();
        sheet().setChecked(a.returnOpp, autoReturn);
        sheet().setChecked(a.displayOppsChart, autoDisplay);
        // Ticking the opponent return must tick the main window's return with it; the row's later
        // checks rely on the two matching.
        QCOMPARE(sheet().isChecked(a.statReturn), autoReturn);
        // Showing the window through the main window gives the automatic return a window to go
        // back to.
        showFromMainWindow();
        oppClick(buttonName);
        QCOMPARE(opp->isVisible(), opponentShown);
        // The return leaves the opponent window minimised as well as hidden, so shown and
        // minimised must always disagree.
        QCOMPARE(opp->isMinimized(), !opponentShown);
        QCOMPARE(chart()->isVisible(), chartShown);
        if (chartShown)
            QVERIFY(!chart()->isMinimized());
        if (!focused.isEmpty())
            QTRY_COMPARE(activeWindowName(), focused);
        QCOMPARE(sheet().isChecked(a.chartReturn), chartReturnAfter);
    }

    // The personal foul stops the game clock always and the minutes with it;
    // the technical foul stops both with the automatic stop only.
    void foulsStopTheClocks_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("automaticStop");
        QTest::addColumn<bool>("stops");
        QTest::newRow("P-FOUL, stop on") << "cmdopppf" << true << true;
        QTest::newRow("P-FOUL, stop off") << "cmdopppf" << false << true;
        QTest::newRow("T-FOUL, stop on") << "cmdopptf" << true << true;
        QTest::newRow("T-FOUL, stop off") << "cmdopptf" << false << false;
        QTest::newRow("ASSIST never") << "cmdOppAst" << true << false;
    }
    void foulsStopTheClocks()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, automaticStop);
        QFETCH(bool, stops);
        // Setting the behaviours' automatic stop must set the opponent's stop box the same way, as
        // the next line checks.
        sheet().setChecked(sheet().automatic().stopClock, automaticStop);
        QCOMPARE(sheet().isChecked(sheet().automatic().oppStopClock), automaticStop);
        gameclock::GameClock &clock = session->clock();
        // Both timers run and both captions read Stop beforehand, so a stop is seen as the timers
        // going inactive and the captions turning to Start.
        clock.tmrtimeouttimesk()->start();
        clock.tmrtimeouttime()->start();
        sheet().setText(sheet().clock().startStop, u"Stop"_s);
        sheet().setText(sheet().clock().oldStartStop, u"&Stop"_s);
        const QString shown = sheet().text(sheet().clock().newClock);
        oppClick(buttonName);
        QCOMPARE(clock.tmrtimeouttimesk()->isActive(), !stops);
        QCOMPARE(clock.tmrtimeouttime()->isActive(), !stops);
        QCOMPARE(button(u"cmdNewClockStartStop"_s)->text(), stops ? u"Start"_s : u"Stop"_s);
        QCOMPARE(button(u"cmdclock_stopstart"_s)->text(), stops ? u"&Start"_s : u"&Stop"_s);
        QCOMPARE(sheet().text(sheet().clock().newClock), shown);
    }

    void countsBuildOnWhatTheCellsHold()
    {
        // "lots" is not a number, so the assist count starts from 0 and becomes 1. The 5 becomes 6
        // and is copied to the main window.
        setText("frmOpponentsStats/txtoppast", u"lots"_s);
        setText("frmOpponentsStats/txtoppto", u"5"_s);
        oppClicks({"cmdOppAst", "cmdOppTo"});
        QCOMPARE(text("frmOpponentsStats/txtoppast"), u"1"_s);
        QCOMPARE(text("stat/txtoppto"), u"6"_s);
    }

    // The hidden test button: fifteen rounds of the fourteen entries.
    void testButtonBooksFifteenRounds()
    {
        opp->cmdopptest_Click();
        // Fifteen rounds give 15 FGM, 15 + 15 rebounds = 30, and 15 × (2 + 3 + 1) = 90 points. All
        // of them land in the first quarter's running score. Only the P-FOUL counts toward the 15
        // fouls.
        QCOMPARE(text("frmOpponentsStats/txtoppfgm"), u"15"_s);
        QCOMPARE(text("stat/txtopptotreb"), u"30"_s);
        QCOMPARE(text("stat/txtopppoints"), u"90"_s);
        QCOMPARE(text("frmHiddenStats/txtopp1"), u"90"_s);
        QCOMPARE(text("frmHiddenStats/txtopptotpf"), u"15"_s);
        // The T-FOUL is the last button of a round, so its code is the pending one afterwards. The
        // log holds one entry per button per round.
        QCOMPARE(team().pending().code(), u"tf"_s);
        QCOMPARE(team().entryLog().size(), size_t(15 * opponent::OppButtonCount));
    }
};

QTEST_MAIN(OppEntryTest)
#include "tst_oppentry.moc"
