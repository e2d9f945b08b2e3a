// The seventeen stat buttons, clicked on the real main window: exactly the
// cells of each entry change, by the right amount, in the period selected.
#include "../app/AppFixture.h"
#include "clock/GameClock.h"
#include "shotchart/ChartWindow.h"
#include "shotchart/ShotChart.h"
#include "support/SheetSnapshot.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

using namespace apptest;
using shotchart::Marker;
using shotchart::MarkerColour;

// Runs each test on a fresh main window: init starts it and cleanup stops it, before and after
// every test function and every data row, so no booking, clock state or chart marker carries over
// between rows.
class StatEntryTest : public MainWindowTest {
    Q_OBJECT
    void choosePeriod(Period q) { sheet().selectPeriod(q); }
    // Looks the shot chart window up in the session's window set on each call rather than keeping
    // a pointer, so each test sees the window of its own session.
    shotchart::ChartWindow *chart() { return session->windows().get<shotchart::ChartWindow>(); }
    // The marker the chart holds for the next placement, or empty when no shot has put one in
    // hand.
    std::optional<Marker> inHand() { return session->chart().markerInHand(); }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { stop(); }

    // Each row names a button, the period to select, the player slot (1-based) and every cell
    // expected to change, as "form/cell=new text"; indexed player cells use slot minus one, so
    // slot 3 books txtast(2).
    void eachButtonBooksExactlyItsCells_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("changes");
        // Sorts the expected list, so a row may list its cells in any order; the comparison in the
        // test then needs changedCells to give the same sorted order.
        const auto row = [](const char *name, const char *b, Period q, int slot, QStringList c) {
            c.sort();
            QTest::newRow(name) << QString::fromLatin1(b) << int(q) << slot << c;
        };
        // Period Second selects the "2nd" period cells; the "tot" cells are the team totals on the
        // stat form.
        row("assist", "cmdast", Period::Second, 3,
            {"frmHiddenStats/txt2ndast=1", "stat/txtasttot=1", "stat/txtast(2)=1"});
        // The overtime period writes the "ot" cells; slot 15 is the last player, index 14.
        row("blocked shot", "cmdblk", Period::Ot, 15,
            {"frmHiddenStats/txtotblk=1", "frmHiddenStats/txtblktot=1",
             "frmHiddenStats/txtblk(14)=1"});
        row("steal", "cmdstl", Period::Third, 1,
            {"frmHiddenStats/txt3rdstl=1", "stat/txtstltot=1", "stat/txtstl(0)=1"});
        row("turnover", "cmdto", Period::Fourth, 2,
            {"frmHiddenStats/txt4thto=1", "stat/txttotot=1", "stat/txtto(1)=1"});
        // A defensive rebound books both its own column and the combined rebound column, in the
        // period, the team total and the player row.
        row("defensive rebound", "cmdreb", Period::Third, 15,
            {"frmHiddenStats/txt3rdreb=1", "frmHiddenStats/txtTotReb3rd=1", "stat/txtrebtot=1",
             "stat/txtTotRebTot=1", "stat/txtreb(14)=1", "stat/txtTotReb(14)=1"});
        // An offensive rebound books the "tf" cells plus the same combined rebound columns that a
        // defensive one adds to.
        row("offensive rebound", "cmdtf", Period::First, 6,
            {"frmHiddenStats/txt1sttf=1", "frmHiddenStats/txtTotReb1st=1", "stat/txttftot=1",
             "stat/txtTotRebTot=1", "stat/txttf(5)=1", "stat/txtTotReb(5)=1"});
        row("personal foul", "cmdpf", Period::Second, 4,
            {"stat/txtpftot=1", "stat/txtpf(3)=1", "frmHiddenStats/txt2ndpf=1",
             "frmHiddenStats/txttotpfs=1"});
        // A technical foul touches only hidden-form cells and nothing on the visible stat form.
        row("technical foul", "cmdTechFLS", Period::First, 9,
            {"frmHiddenStats/txt1sttfls=1", "frmHiddenStats/txttftot=1",
             "frmHiddenStats/txtTfls(8)=1"});
        row("user stat 1", "cmdUdef1", Period::Fourth, 8,
            {"frmHiddenStats/txt4thudef1=1", "frmHiddenStats/txttotudef1=1",
             "frmHiddenStats/txtudef1(7)=1"});
        row("user stat 2 in overtime", "cmdUdef2", Period::Ot, 1,
            {"frmHiddenStats/txtotudef2=1", "frmHiddenStats/txttotudef2=1",
             "frmHiddenStats/txtudef2(0)=1"});
        row("user stat 3", "cmdUdef3", Period::Second, 12,
            {"frmHiddenStats/txt2ndudef3=1", "frmHiddenStats/txttotudef3=1",
             "frmHiddenStats/txtudef3(11)=1"});
        // A made field goal books an attempt, 2 points and 100.00%; in the first period the
        // running score cell txt1 takes the 2 points.
        row("field goal made", "cmdfgm", Period::First, 4,
            {"stat/txtfgm(3)=1", "stat/txtpnts(3)=2", "stat/txtfga(3)=1",
             "stat/txtfgper(3)=100.00%", "stat/txttotfgm=1", "stat/txtfgatot=1",
             "stat/txttmptstot=2", "stat/txtfgpertm=100.00%", "frmHiddenStats/txt1stfgm=1",
             "frmHiddenStats/txt1stfga=1", "frmHiddenStats/txt1stfgper=100.00%",
             "frmHiddenStats/txt1stpts=2", "frmHiddenStats/txt1=2",
             "frmHiddenStats/txthiddentotpoints=2"});
        // A miss books only the attempt and a 0.00% ratio: no points, no running score.
        row("field goal missed", "cmdfgmiss", Period::Second, 5,
            {"stat/txtfga(4)=1", "stat/txtfgper(4)=0.00%", "stat/txtfgatot=1",
             "stat/txtfgpertm=0.00%", "frmHiddenStats/txt2ndfga=1",
             "frmHiddenStats/txt2ndfgper=0.00%"});
        // A made three in overtime books 3 points and writes the running score through overtime,
        // txt1234ot.
        row("three made in overtime", "cmd3pm", Period::Ot, 12,
            {"stat/txt3ptm(11)=1", "stat/txtpnts(11)=3", "stat/txt3pta(11)=1",
             "stat/txt3ptper(11)=100.00%", "stat/txt3ptmtot=1", "stat/txt3ptatot=1",
             "stat/txttmptstot=3", "stat/txt3ptpertm=100.00%", "frmHiddenStats/txtot3ptm=1",
             "frmHiddenStats/txtot3pta=1", "frmHiddenStats/txtot3ptper=100.00%",
             "frmHiddenStats/txtotpts=3", "frmHiddenStats/txt1234ot=3",
             "frmHiddenStats/txthiddentotpoints=3"});
        row("three missed", "cmd3pmiss", Period::Third, 10,
            {"stat/txt3pta(9)=1", "stat/txt3ptper(9)=0.00%", "stat/txt3ptatot=1",
             "stat/txt3ptpertm=0.00%", "frmHiddenStats/txt3rd3pta=1",
             "frmHiddenStats/txt3rd3ptper=0.00%"});
        // A made free throw in the fourth period adds 1 point and writes the running score through
        // the fourth, txt1234.
        row("free throw made", "cmdftm", Period::Fourth, 7,
            {"stat/txtftm(6)=1", "stat/txtpnts(6)=1", "stat/txtfta(6)=1",
             "stat/txtftper(6)=100.00%", "stat/txtftmtot=1", "stat/txtftatot=1",
             "stat/txttmptstot=1", "stat/txtftpertm=100.00%", "frmHiddenStats/txt4thftm=1",
             "frmHiddenStats/txt4thfta=1", "frmHiddenStats/txt4thftper=100.00%",
             "frmHiddenStats/txt4thpts=1", "frmHiddenStats/txt1234=1",
             "frmHiddenStats/txthiddentotpoints=1"});
        row("free throw missed", "cmdftmiss", Period::First, 14,
            {"stat/txtfta(13)=1", "stat/txtftper(13)=0.00%", "stat/txtftatot=1",
             "stat/txtftpertm=0.00%", "frmHiddenStats/txt1stfta=1",
             "frmHiddenStats/txt1stftper=0.00%"});
    }
    // Clicks one button for one player in one period and compares a snapshot taken before with one
    // taken after, so any extra or missing cell fails the row.
    void eachButtonBooksExactlyItsCells()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, period);
        QFETCH(int, slot);
        QFETCH(QStringList, changes);
        // Turning off the automatic stop on stats keeps the foul rows from re-captioning the
        // clock's button, which would add a cell to the change set.
        sheet().setChecked(sheet().automatic().statStopClock, false);
        choosePeriod(Period(period));
        choosePlayer(slot);
        // The chosen player's button must be the red one before the click, so the later check that
        // no button is red shows the click reset it.
        QCOMPARE(own().redSlot(), slot);
        const testing::SheetSnapshot before(sheet());
        click(buttonName);
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), changes);

        // The frame's end: no player, every player button white, the stat
        // buttons disabled, "Takeback" enabled but for the user stats.
        QCOMPARE(own().selected(), 0);
        QCOMPARE(own().redSlot(), 0);
        QVERIFY(!button(u"cmdfgm"_s)->isEnabled());
        QVERIFY(!button(u"cmdUdef3"_s)->isEnabled());
        // Takeback is enabled after every button except the user stats, whose names start with
        // "cmdUdef".
        QCOMPARE(button(u"cmdtakeback"_s)->isEnabled(), !buttonName.startsWith("cmdUdef"_L1));
        // A booked entry shows no message box.
        QVERIFY(desk->fake.messages.shown.isEmpty());
    }

    // Works in the default period, whose cells are the "1st" ones; the player must be chosen again
    // before each click.
    void percentagesAndRunningScores()
    {
        // Player 4: made, then missed: 50.00% on period, team and player.
        choosePlayer(4);
        // Made then missed is 1 of 2 attempts, so each percentage cell reads 50.00% and the
        // running score txt1 holds the 2 points of the make.
        click("cmdfgm");
        choosePlayer(4);
        click("cmdfgmiss");
        for (const char *key :
             {"stat/txtfgper(3)", "stat/txtfgpertm", "frmHiddenStats/txt1stfgper"})
            QCOMPARE(sheet().text(cell(key)), u"50.00%"_s);
        QCOMPARE(sheet().text(cell("frmHiddenStats/txt1")), u"2"_s);

        // Two of three: the plain ratio first, then 66.67%.
        QStringList seen;
        const CellId ftper = cell("stat/txtftper(6)");
        // Records every text the free-throw percentage cell takes, so the intermediate value is
        // seen, not only the last.
        connect(&sheet(), &GameSheet::cellChanged, this, [&](CellId id) {
            if (id == ftper)
                seen << sheet().text(id);
        });
        // Slot 7 makes two and misses one: 3 attempts.
        for (const char *b : {"cmdftm", "cmdftm", "cmdftmiss"}) {
            choosePlayer(7);
            click(b);
        }
        QCOMPARE(sheet().text(ftper), u"66.67%"_s);
        // The last two writes to the cell are the plain ratio 2/3 and then the same ratio
        // formatted as a percentage with two decimals.
        QCOMPARE(seen.mid(seen.size() - 2), (QStringList{"0.666666666666667", "66.67%"}));
    }

    // Preset points of 10 and 8 in the first two periods, then 2 more in the third: 10 + 8 + 2
    // gives 20 in Txt123.
    void runningScoreOfTheSelectedPeriodOnly()
    {
        sheet().setText(cell("frmHiddenStats/txt1stpts"), u"10"_s);
        sheet().setText(cell("frmHiddenStats/txt2ndpts"), u"8"_s);
        choosePeriod(Period::Third);
        choosePlayer(2);
        click("cmdfgm");
        QCOMPARE(sheet().text(cell("frmHiddenStats/txt3rdpts")), u"2"_s);
        // Only the running score cell of the selected period is written; those of other periods
        // stay empty.
        QCOMPARE(sheet().text(cell("frmHiddenStats/Txt123")), u"20"_s);
        for (const char *key : {"frmHiddenStats/txt1", "frmHiddenStats/txt12",
                                "frmHiddenStats/txt1234", "frmHiddenStats/txt1234ot"})
            QCOMPARE(sheet().text(cell(key)), QString());
        // A three in the same period rebuilds from the points as they stand.
        choosePlayer(3);
        // The three adds 3 to the third period's 2, so Txt123 becomes 10 + 8 + 5 = 23.
        click("cmd3pm");
        QCOMPARE(sheet().text(cell("frmHiddenStats/Txt123")), u"23"_s);
    }

    // A blank, empty or non-numeric cell counts as 0, so a click gives 1; a number is incremented,
    // 9 to 10 and -1 to 0.
    void cellsCountFromWhatTheyHold_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("one blank") << " "
                                   << "1";
        QTest::newRow("empty") << ""
                               << "1";
        QTest::newRow("nine") << "9"
                              << "10";
        QTest::newRow("minus one") << "-1"
                                   << "0";
        QTest::newRow("typed words") << "lots"
                                     << "1";
    }
    // Slot 5 writes player index 4.
    void cellsCountFromWhatTheyHold()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        sheet().setText(cell("stat/txtast(4)"), before);
        choosePlayer(5);
        click("cmdast");
        QCOMPARE(sheet().text(cell("stat/txtast(4)")), after);
    }

    // A clearing forgets the selected player and the entry to take back but
    // leaves the stat buttons armed: a stat button then books nothing and
    // asks for a player. "Takeback" stays disabled; FGA and 3PTA still show
    // the shot chart when its automatic display is on.
    void noPlayerSelected_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("buttonsStayEnabled");
        QTest::addColumn<bool>("automaticDisplay");
        QTest::addColumn<bool>("chartShown");
        // buttonsStayEnabled is true only for the made shots, which stop at the message;
        // chartShown is true only for missed field goals and threes with automatic display on.
        QTest::newRow("assist") << "cmdast" << false << true << false;
        QTest::newRow("steal") << "cmdstl" << false << true << false;
        QTest::newRow("personal foul") << "cmdpf" << false << true << false;
        QTest::newRow("technical foul") << "cmdTechFLS" << false << true << false;
        QTest::newRow("user stat") << "cmdUdef2" << false << true << false;
        QTest::newRow("field goal made: stops at the message") << "cmdfgm" << true << true << false;
        QTest::newRow("three made: stops at the message") << "cmd3pm" << true << true << false;
        QTest::newRow("field goal missed") << "cmdfgmiss" << false << true << true;
        QTest::newRow("three missed") << "cmd3pmiss" << false << true << true;
        QTest::newRow("three missed, display off") << "cmd3pmiss" << false << false << false;
        QTest::newRow("free throw made") << "cmdftm" << false << true << false;
        QTest::newRow("free throw missed") << "cmdftmiss" << false << true << false;
    }
    void noPlayerSelected()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, buttonsStayEnabled);
        QFETCH(bool, automaticDisplay);
        QFETCH(bool, chartShown);
        // The automatic behaviours' box, as the user ticks it in their window.
        sheet().setChecked(sheet().automatic().displayShotChart, automaticDisplay);
        // Books an assist for slot 3 first, so there is an entry that the clearing must drop from
        // the takeback.
        entry(3, u"cmdast"_s);
        choosePlayer(6);
        command(u"mnuclear"_s);
        QVERIFY(button(buttonName)->isEnabled());
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());
        // The chart is hidden before the click, so its visibility afterwards shows what this click
        // did.
        chart()->hide();
        const testing::SheetSnapshot before(sheet());
        click(buttonName);
        // Nothing is booked; only a foul's automatic clock stop re-captions
        // the old clock's button.
        QStringList changed = before.changedCells(testing::SheetSnapshot(sheet()));
        // Drops the one change a foul may make, the old clock's caption, so every row expects no
        // booked cell.
        changed.removeAll(u"stat/cmdclock_stopstart=&Start"_s);
        QCOMPARE(changed, QStringList());
        QCOMPARE(desk->fake.messages.shown.size(), 1);
        const platform::Message &m = desk->fake.messages.shown.first();
        QCOMPARE(m.text, u"Please select player first."_s);
        QCOMPARE(m.icon, platform::Icon::Exclamation);
        QCOMPARE(m.title, std::optional<QString>(u"Error!"_s));
        QCOMPARE(m.buttons, platform::Buttons::Ok);
        QCOMPARE(own().redSlot(), 0); // the player buttons are white
        QCOMPARE(button(u"cmdast"_s)->isEnabled(), buttonsStayEnabled);
        QVERIFY(!inHand().has_value());
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());
        QCOMPARE(chart()->isVisible(), chartShown);
    }

    // Made shots put a green marker in hand and missed ones a yellow marker; markerSlot 0 is
    // expected when the shooter's opponent box is ticked.
    void markerInHand_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("opponentBox");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("markerSlot");
        // Colours travel through the data table as ints and are cast back in the test.
        const int green = int(MarkerColour::Green), yellow = int(MarkerColour::Yellow);
        QTest::newRow("FGM slot 4") << "cmdfgm" << 4 << false << green << 4;
        QTest::newRow("FGA slot 4") << "cmdfgmiss" << 4 << false << yellow << 4;
        // Slot 3 has no opponent box, since the boxes start at slot 6, so its marker keeps slot 3
        // whatever is ticked.
        QTest::newRow("slot 3 ignores the boxes") << "cmd3pm" << 3 << true << green << 3;
        QTest::newRow("FGM slot 9, opponent's number") << "cmdfgm" << 9 << true << green << 0;
        QTest::newRow("FGA slot 9, opponent's number") << "cmdfgmiss" << 9 << true << yellow << 0;
        QTest::newRow("FGM slot 9, own number") << "cmdfgm" << 9 << false << green << 9;
        QTest::newRow("3PTA slot 15, opponent's number")
            << "cmd3pmiss" << 15 << true << yellow << 0;
        QTest::newRow("3PTA slot 15, own number") << "cmd3pmiss" << 15 << false << yellow << 15;
        QTest::newRow("3PTM slot 6, opponent's number") << "cmd3pm" << 6 << true << green << 0;
    }
    void markerInHand()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, slot);
        QFETCH(bool, opponentBox);
        QFETCH(int, colour);
        QFETCH(int, markerSlot);
        // Box k marks chart slot k + 5; tick the others to show they are not read.
        for (int k = 1; k <= ShooterCount; ++k)
            sheet().setChecked(sheet().numbers().opponentNumber[size_t(k - 1)],
                               k + 5 == slot ? opponentBox : !opponentBox);
        // Every other box is set to the opposite value, so a marker that read the wrong box would
        // get the wrong slot.
        choosePlayer(slot);
        click(buttonName);
        QCOMPARE(inHand(), std::optional<Marker>(Marker{MarkerColour(colour), markerSlot}));
        // Free throws and counting stats leave the marker alone.
        choosePlayer(slot);
        // A free throw by the same player must not replace or clear the marker that the shot left.
        click("cmdftm");
        QCOMPARE(inHand(), std::optional<Marker>(Marker{MarkerColour(colour), markerSlot}));
    }

    void chartShownWhenAutomaticDisplayIsOn_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("on");
        QTest::newRow("FGM, on") << "cmdfgm" << true;
        QTest::newRow("FGM, off") << "cmdfgm" << false;
        QTest::newRow("FGA, on") << "cmdfgmiss" << true;
        QTest::newRow("3PTM, on") << "cmd3pm" << true;
        QTest::newRow("3PTA, on") << "cmd3pmiss" << true;
        QTest::newRow("3PTA, off") << "cmd3pmiss" << false;
        // The free throw row has display on yet still expects no chart.
        QTest::newRow("FTM never") << "cmdftm" << true;
    }
    void chartShownWhenAutomaticDisplayIsOn()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, on);
        const CellId box = sheet().automatic().displayShotChart;
        // Setting the box to the opposite value first makes the second call a real change, so its
        // handler always runs.
        sheet().setChecked(box, !on);
        sheet().setChecked(box, on); // its handler sets the main window's copy
        // Minimized and then hidden, so a shown chart must also have been restored from the
        // minimized state.
        chart()->showMinimized();
        chart()->hide();
        choosePlayer(2);
        click(buttonName);
        const bool shown = on && buttonName != "cmdftm"_L1;
        QCOMPARE(chart()->isVisible(), shown);
        if (shown)
            QVERIFY(!chart()->isMinimized());
    }

    // The slot 0 row clears the selection, so a foul with no player is still expected to stop the
    // clocks.
    void foulStopsTheClocks_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("automaticStop");
        QTest::addColumn<int>("slot");
        QTest::newRow("personal foul, stop on") << "cmdpf" << true << 4;
        QTest::newRow("personal foul, stop off") << "cmdpf" << false << 4;
        QTest::newRow("technical foul, stop on") << "cmdTechFLS" << true << 8;
        QTest::newRow("technical foul, stop off") << "cmdTechFLS" << false << 8;
        QTest::newRow("personal foul, no player, stop on") << "cmdpf" << true << 0;
        QTest::newRow("assist never stops") << "cmdast" << true << 3;
    }
    void foulStopsTheClocks()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, automaticStop);
        QFETCH(int, slot);
        // Ticking the automatic clock stop also ticks the stop on stats, which the next line
        // checks.
        sheet().setChecked(sheet().automatic().stopClock, automaticStop);
        QCOMPARE(sheet().isChecked(sheet().automatic().statStopClock), automaticStop);
        gameclock::GameClock *clock = &session->clock();
        // Both timers run and both buttons read "Stop", as with a running clock, so a stop shows
        // in the timers and the captions.
        clock->tmrtimeouttimesk()->start();
        clock->tmrtimeouttime()->start();
        sheet().setText(sheet().clock().startStop, u"Stop"_s);
        sheet().setText(sheet().clock().oldStartStop, u"&Stop"_s);
        // The shown time must not change when the clock stops.
        const QString clockShown = sheet().text(sheet().clock().newClock);
        if (slot) {
            choosePlayer(slot);
        } else {
            // Selecting a player and then clearing leaves no player selected, with the stat
            // buttons still enabled.
            choosePlayer(1);
            command(u"mnuclear"_s);
        }
        click(buttonName);
        // Only fouls stop the clocks, and only when the automatic stop is ticked.
        const bool stops = automaticStop && buttonName != "cmdast"_L1;
        QCOMPARE(clock->tmrtimeouttimesk()->isActive(), !stops);
        QCOMPARE(clock->tmrtimeouttime()->isActive(), !stops);
        QCOMPARE(button(u"cmdNewClockStartStop"_s)->text(), stops ? u"Start"_s : u"Stop"_s);
        QCOMPARE(button(u"cmdclock_stopstart"_s)->text(), stops ? u"&Start"_s : u"&Stop"_s);
        QCOMPARE(sheet().text(sheet().clock().newClock), clockShown);
    }

    // The button shows the first seven characters of the name and the heading the first five:
    // "Deflections" gives "Deflect" and "Defle".
    void userStatNames()
    {
        auto *name = stat->findChild<QLineEdit *>(u"Text1"_s);
        name->selectAll();
        QTest::keyClicks(name, "Deflections"); // eleven characters
        QCOMPARE(button(u"cmdUdef1"_s)->text(), u"Deflect"_s);
        QCOMPARE(sheet().text(sheet().team().udefHeading[0]), u"Defle"_s);
        name->selectAll();
        QTest::keyClicks(name, "Charge"); // six: whole on the button, five in the heading
        QCOMPARE(button(u"cmdUdef1"_s)->text(), u"Charge"_s);
        QCOMPARE(sheet().text(sheet().team().udefHeading[0]), u"Charg"_s);
        name->selectAll();
        // Deleting the whole name leaves the button's caption empty.
        QTest::keyClick(name, Qt::Key_Backspace); // deleting the whole name
        QCOMPARE(button(u"cmdUdef1"_s)->text(), QString());
        // Code that writes a name runs the same change.
        sheet().setText(sheet().team().udefName[2], u"Loose balls"_s);
        QCOMPARE(button(u"cmdUdef3"_s)->text(), u"Loose b"_s);
        QCOMPARE(sheet().text(sheet().team().udefHeading[2]), u"Loose"_s);
    }

    // A steal by slot 3 becomes the entry to take back; a user stat by slot 5 afterwards leaves
    // that entry and keeps Takeback enabled.
    void userStatLeavesTheTakebackAlone()
    {
        choosePlayer(3);
        click("cmdstl");
        choosePlayer(5);
        click("cmdUdef1");
        QCOMPARE(own().pending().code(), u"o"_s);
        QCOMPARE(own().pending().slot, 3);
        QVERIFY(button(u"cmdtakeback"_s)->isEnabled());
    }

    // After the assist the stat buttons are disabled until a player is chosen again; choosing the
    // same player re-enables them and the steal books in slot 8's cell, index 7.
    void everyEntryNeedsAFreshSelection()
    {
        choosePlayer(8);
        click("cmdast");
        QVERIFY(!button(u"cmdstl"_s)->isEnabled());
        QCOMPARE(own().pending().code(), u"u"_s);
        QCOMPARE(own().pending().slot, 8);
        choosePlayer(8);
        QVERIFY(button(u"cmdtakeback"_s)->isEnabled());
        click("cmdstl");
        QCOMPARE(sheet().text(cell("stat/txtstl(7)")), u"1"_s);
    }
};

// Creates the application and runs every private slot of the class as a test, with each _data slot
// feeding the rows of its test.
QTEST_MAIN(StatEntryTest)
#include "tst_statentry.moc"
