// The context of every entry: the selected player, the players on court and
// the current period, through the main window's own controls.
#include "AppFixture.h"

#include "app/StatLayout.h"
#include "support/SheetSnapshot.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

using namespace sheet;

// Each test runs against a main window that init() starts and cleanup() stops, using the fixture's
// stat window, own() team state and sheet() accessors.
class SelectionTest : public apptest::MainWindowTest {
    Q_OBJECT

    QPushButton *playerButton(int slot) const
    {
        // Player buttons are found by name, "cmdp" followed by the slot number, so slot 14 is
        // "cmdp14".
        return stat->statButton(u"cmdp"_s + QString::number(slot));
    }
    // Walks AllPeriods in order and collects the index of each period whose radio option is
    // checked; a consistent window yields exactly one entry.
    QList<int> checkedOptions() const
    {
        QList<int> checked;
        for (Period q : AllPeriods)
            if (stat->periodOption(q)->isChecked())
                checked << int(q);
        return checked;
    }
    static void clickOption(QRadioButton *option)
    {
        // Presses at the widget's centre, so an option 20 by 16 pixels wide is clicked at (10, 8).
        QTest::mouseClick(option, Qt::LeftButton, {},
                          QPoint(option->width() / 2, option->height() / 2));
    }
    // Scans slots 1 to PlayerCount and keeps those whose face is pure red, so the result is in
    // ascending slot order.
    QList<int> redButtons() const
    {
        QList<int> red;
        for (int p = 1; p <= PlayerCount; ++p)
            if (stat->playerButton(p)->face() == QColor(0xFF, 0, 0))
                red << p;
        return red;
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { stop(); }

    // ---- players
    void selectingAPlayer()
    {
        // A pending entry for slot 2 in the first period is set first, so the end of the test can
        // show that choosing players leaves it as it was.
        own().setPending({&entry::entryDef(entry::StatButton::FgMiss), 2, Period::First});
        QVERIFY(!own().takebackEnabled());
        // Never two red buttons, not even for a moment.
        int mostRed = 0;
        // Records the largest count of red buttons seen at any changed signal, which catches a
        // moment when the old button is still red and the new one already is.
        connect(&own(), &entry::TeamState::changed, this,
                [&] { mostRed = std::max(mostRed, int(redButtons().size())); });

        QTest::mouseClick(playerButton(14), Qt::LeftButton);
        QCOMPARE(redButtons(), QList<int>{14});
        QCOMPARE(own().selected(), 14);
        // After a selection every button that app::statButtonNames lists must be enabled; a
        // failure names the button.
        for (const QString &name : app::statButtonNames())
            QVERIFY2(stat->statButton(name)->isEnabled(), qPrintable(name));

        QTest::mouseClick(playerButton(5), Qt::LeftButton);
        QCOMPARE(redButtons(), QList<int>{5});
        QCOMPARE(own().selected(), 5);
        // A maximum of 1 shows that the switch from slot 14 to slot 5 never painted both red.
        QCOMPARE(mostRed, 1);

        // A slot without a name and off the court is chosen like any other;
        // the take-back is left alone.
        QTest::mouseClick(playerButton(11), Qt::LeftButton);
        QCOMPARE(own().selected(), 11);
        QVERIFY(!own().takebackEnabled());
        QVERIFY(!stat->statButton(u"cmdtakeback"_s)->isEnabled());
        // The pending entry keeps its code and its slot 2 even though slot 11 is now selected.
        QCOMPARE(own().pending().code(), u"v"_s);
        QCOMPARE(own().pending().slot, 2);
    }

    void selectingTheSelectedPlayerAgainChangesNothing()
    {
        GameSheet &s = sheet();
        QTest::mouseClick(playerButton(9), Qt::LeftButton);
        // The spies are made after the first click, so they count only what the repeated click
        // does.
        QSignalSpy states(&own(), &entry::TeamState::changed);
        QSignalSpy cells(&s, &GameSheet::cellChanged);
        QTest::mouseClick(playerButton(9), Qt::LeftButton);
        QCOMPARE(states.count(), 0);
        QCOMPARE(cells.count(), 0);
        QCOMPARE(own().selected(), 9);
        QCOMPARE(redButtons(), QList<int>{9});
    }

    // ---- on court
    void onCourtBoxesAgreeBothWays_data()
    {
        // The via column holds either the name of a cell to set in code, or "click" to press the
        // main window's box with the mouse.
        QTest::addColumn<QString>("via");
        QTest::addColumn<int>("slot");
        QTest::newRow("main window's box in code") << "stat/chkp8" << 8;
        QTest::newRow("minutes window's box in code") << "frmminplyd/Check8" << 8;
        QTest::newRow("click on the main window's box") << "click" << 12;
        QTest::newRow("slot 1, ticked by the load") << "frmminplyd/Check1" << 1;
    }
    void onCourtBoxesAgreeBothWays()
    {
        QFETCH(QString, via);
        QFETCH(int, slot);
        GameSheet &s = sheet();
        // Both cells are looked up by name in the sheet's table, so each row checks the pair of
        // boxes that belong to one slot.
        const CellId main = GameSheet::table().find(u"stat/chkp%1"_s.arg(slot));
        const CellId minutes = GameSheet::table().find(u"frmminplyd/Check%1"_s.arg(slot));
        auto *box = stat->findChild<QCheckBox *>(u"chkp%1"_s.arg(slot));
        QSignalSpy cells(&s, &GameSheet::cellChanged);

        const bool start = s.isChecked(main);
        // Flips the state and then flips it back, so the row ends as it began: a box that starts
        // off goes on and then off again.
        for (bool on : {!start, start}) {
            cells.clear();
            // A click toggles the box, which matches on because the loop alternates; the point (4,
            // mid-height) lies near the box's left edge.
            if (via == "click"_L1)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            else
                s.setChecked(GameSheet::table().find(via), on);
            QCOMPARE(s.isChecked(main), on);
            QCOMPARE(s.isChecked(minutes), on);
            QCOMPARE(box->isChecked(), on);
            // Announced once: no echo between the two windows' boxes.
            QCOMPARE(cells.count(), 1);
            // The one announcement carries the main window's cell id even when the minutes
            // window's cell was set.
            QCOMPARE(cells.at(0).at(0).toInt(), main);
        }
    }

    void anyNumberOfPlayersOnCourt()
    {
        GameSheet &s = sheet();
        // All slots are put on court through their onCourt cells; nothing limits how many may be
        // on at once.
        for (int p = 1; p <= PlayerCount; ++p)
            s.setChecked(s.player(p).onCourt, true);
        for (int p = 1; p <= PlayerCount; ++p)
            QVERIFY(stat->findChild<QCheckBox *>(u"chkp%1"_s.arg(p))->isChecked());
        for (int p = 1; p <= PlayerCount; ++p)
            s.setChecked(s.player(p).onCourt, false);
        for (int p = 1; p <= PlayerCount; ++p)
            QVERIFY(!s.isChecked(GameSheet::table().find(u"frmminplyd/Check%1"_s.arg(p))));
    }

    // ---- periods
    void periodOptions_data()
    {
        // Periods are given as indices into AllPeriods; enabled holds one flag per index and
        // otQuestion is the text the sheet should hold afterwards.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<QString>("otQuestion");
        // Jumping from index 0 to index 2 disables only index 1, so the first period stays enabled
        // and can be clicked again.
        QTest::newRow("third from the first")
            << QList<int>{2} << 2 << QList<bool>{true, false, true, true, true} << "";
        QTest::newRow("back to the first")
            << QList<int>{2, 0} << 0 << QList<bool>{true, false, true, true, true} << "";
        QTest::newRow("step by step to the fourth")
            << QList<int>{1, 2, 3} << 3 << QList<bool>{false, false, false, true, true} << "";
        QTest::newRow("on to overtime")
            << QList<int>{1, 2, 3, 4} << 4 << QList<bool>{false, false, false, false, true} << "1";
        // Going straight to overtime disables only index 3 and sets the question to "1".
        QTest::newRow("overtime straight away")
            << QList<int>{4} << 4 << QList<bool>{true, true, true, false, true} << "1";
        // The last click lands on index 1, which is already disabled, so index 2 stays current.
        QTest::newRow("a disabled option cannot be clicked")
            << QList<int>{1, 2, 1} << 2 << QList<bool>{false, false, true, true, true} << "";
    }
    void periodOptions()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, current);
        QFETCH(QList<bool>, enabled);
        QFETCH(QString, otQuestion);
        for (int q : clicks) {
            QRadioButton *option = stat->periodOption(Period(q));
            QTest::mouseClick(option, Qt::LeftButton, {},
                              QPoint(option->width() / 2, option->height() / 2));
        }
        GameSheet &s = sheet();
        QCOMPARE(int(s.currentPeriod()), current);
        for (Period q : AllPeriods) {
            QCOMPARE(stat->periodOption(q)->isEnabled(), enabled.at(int(q)));
            QCOMPARE(stat->periodOption(q)->isChecked(), int(q) == current);
        }
        // The question stays empty in every row that never reaches overtime.
        QCOMPARE(s.otQuestion(), otQuestion);
    }

    // Clicking the option that is already selected leaves it selected and
    // runs nothing, whichever option it is.
    void choosingTheSelectedPeriodAgainChangesNothing_data()
    {
        QTest::addColumn<int>("period");
        // Adds one row per period, named by periodTag.
        for (Period q : AllPeriods)
            QTest::newRow(qPrintable(periodTag(q))) << int(q);
    }
    void choosingTheSelectedPeriodAgainChangesNothing()
    {
        QFETCH(int, period);
        GameSheet &s = sheet();
        QRadioButton *option = stat->periodOption(Period(period));
        // The first click makes this period current, so the second click and setChecked meet an
        // option that is already selected.
        clickOption(option);
        QVERIFY(option->isChecked());
        const testing::SheetSnapshot before(s);
        QSignalSpy states(&s, &GameSheet::periodsChanged);
        clickOption(option);
        // Setting the check in code as well covers the path that involves no mouse; neither path
        // may emit periodsChanged.
        option->setChecked(true);
        QCOMPARE(states.count(), 0);
        QCOMPARE(before.changedCells(testing::SheetSnapshot(s)), QStringList());
        QCOMPARE(checkedOptions(), QList<int>{period});
    }

    // A long run of random clicks on the options, with clearings and Reset
    // Stats between them: exactly the current period shows as selected.
    void exactlyOnePeriodShowsAtAnyTime()
    {
        GameSheet &s = sheet();
        // The fixed seed 9 makes the 500 steps the same on every run.
        QRandomGenerator random(9);
        for (int i = 0; i < 500; ++i) {
            // bounded(12) yields 0 to 11: 10 clears, 11 resets stats, and values below 10 are
            // folded onto a period with % PeriodCount.
            const int pick = int(random.bounded(12));
            if (pick == 10)
                stat->findChild<QAction *>(u"mnuclear"_s)->trigger();
            else if (pick == 11)
                stat->findChild<QAction *>(u"mnusetalltozero"_s)->trigger();
            else
                clickOption(stat->periodOption(Period(pick % PeriodCount)));
            QCOMPARE(checkedOptions(), QList<int>{int(s.currentPeriod())});
        }
    }

    // The save replaces otquestion with a count; choosing overtime again
    // (after a clearing made the first quarter current) asks again.
    void overtimeChosenAgainMarksTheQuestion()
    {
        GameSheet &s = sheet();
        stat->periodOption(Period::Ot)->click();
        s.setOtQuestion(u"2"_s);
        QSignalSpy states(&s, &GameSheet::periodsChanged);
        stat->periodOption(Period::Ot)->click(); // already current: nothing
        QCOMPARE(states.count(), 0);
        QCOMPARE(s.otQuestion(), u"2"_s);
        // After the clearing the stored "2" is still there; only choosing overtime anew replaces
        // it with "1".
        command(u"mnuclear"_s);
        QCOMPARE(s.otQuestion(), u"2"_s);
        stat->periodOption(Period::Ot)->click();
        QCOMPARE(s.otQuestion(), u"1"_s);
    }
};

// QTEST_MAIN supplies main(), which runs every private slot as a test.
QTEST_MAIN(SelectionTest)
#include "tst_selection.moc"
