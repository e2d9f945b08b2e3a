// The game clock on the game sheet alone: its reset, Start and Stop, the
// ticks of both timers (called directly, no waiting), the reset of the
// minutes played and the refresh of the minutes and quarters columns.
#include "clock/GameClock.h"
#include "support/FakePlatform.h"
#include "support/SheetSnapshot.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace sheet;
using gameclock::GameClock;

namespace {

// A game sheet with its clock, reset to `seconds` and stood still.
struct Clock {
    GameSheet sheet;
    // The sheet is declared before the clock, so it is built first and already exists when the
    // clock is constructed with it.
    GameClock clock{sheet};

    // Stands the clock on the first quarter with `minutes` in the counter and `seconds` in the
    // box. The blank default keeps the counter, so Clock(10) shows 00:10:00 and Clock(0, "30")
    // shows 00:00:30.
    explicit Clock(int minutes = 10, const QString &seconds = u" "_s)
    {
        sheet.selectPeriod(Period::First);
        clock.setCountermin(minutes);
        clock.resetClock(seconds);
    }
    // Ticks or clears the on-court box of each slot given; passing false takes those players off
    // court.
    void onCourt(std::initializer_list<int> slots, bool on = true)
    {
        for (int p : slots)
            sheet.setChecked(sheet.player(p).onCourt, on);
    }
    // One second of the game as the timers run it: the minutes timer's
    // tick, then the clock's.
    void second()
    {
        // Each tick runs only while its own timer is active. A timer switched off by the earlier
        // tick in the same second is therefore skipped, as it would be with real timers.
        if (clock.tmrtimeouttime()->isActive())
            clock.tmrtimeouttime_Timer();
        if (clock.tmrtimeouttimesk()->isActive())
            clock.tmrtimeouttimesk_Timer();
    }
    void seconds(int n)
    {
        for (int i = 0; i < n; ++i)
            second();
    }
    QString display() const { return sheet.text(sheet.clock().newClock); }
    QString caption() const { return sheet.text(sheet.clock().startStop); }
    QString minutes(int slot) const { return sheet.text(sheet.player(slot).minutes); }
    // "on" or "off" when both timers agree, else which one runs alone.
    QString timers()
    {
        // Read from the clock's two timers only, so a test can see one timer left running without
        // the other.
        const bool game = clock.tmrtimeouttimesk()->isActive();
        const bool minutes = clock.tmrtimeouttime()->isActive();
        if (game == minutes)
            return game ? u"on"_s : u"off"_s;
        return game ? u"game clock alone"_s : u"minutes alone"_s;
    }
};

} // namespace

class GameClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Worked cases: with a counter of 0, a blank, empty or non-numeric box sets the counter to 60
    // and shows 01:00:00, while "30" leaves the counter at 0 and shows 00:00:30. Seconds that are
    // fractional, 60 or negative add nothing to the minutes.
    void resetClock_data()
    {
        QTest::addColumn<int>("countermin");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("countermin_after");
        QTest::addColumn<QString>("display");
        QTest::newRow("start-up: blank box, no counter") << 0 << " " << 60 << "01:00:00";
        QTest::newRow("empty box") << 0 << "" << 60 << "01:00:00";
        QTest::newRow("letters read as 0") << 0 << "abc" << 60 << "01:00:00";
        QTest::newRow("thirty seconds only") << 0 << "30" << 0 << "00:00:30";
        QTest::newRow("minutes and seconds") << 12 << "5" << 12 << "00:12:05";
        QTest::newRow("fraction adds nothing") << 12 << "1.5" << 12 << "00:12:00";
        QTest::newRow("sixty adds nothing") << 12 << "60" << 12 << "00:12:00";
        QTest::newRow("negative adds nothing") << 12 << "-5" << 12 << "00:12:00";
        QTest::newRow("counter kept") << 20 << " " << 20 << "00:20:00";
    }
    void resetClock()
    {
        QFETCH(int, countermin);
        QFETCH(QString, seconds);
        QFETCH(int, countermin_after);
        QFETCH(QString, display);
        fakes::FakePlatform fake;
        fake.install();
        GameSheet sheet;
        GameClock clock(sheet);
        clock.setCountermin(countermin);
        // Raised before the reset so the test can check that resetClock lowers it again without
        // showing any box.
        clock.setNonstartup(1);
        clock.resetClock(seconds);
        QCOMPARE(clock.countermin(), countermin_after);
        QCOMPARE(sheet.text(sheet.clock().newClock), display);
        // The remaining seconds the clock keeps must format to the same text the display cell
        // shows.
        QCOMPARE(clockText(clock.clockremain()), display);
        // resetClock never asks about the next quarter.
        QCOMPARE(clock.nonstartup(), 0);
        QVERIFY(fake.messages.shown.isEmpty());
    }

    // Period is the index into Period, with 4 being overtime. A Yes answer moves on one period and
    // disables the old period's option. In overtime the period stays at 4, its option stays
    // enabled, and a second box about further overtime quarters follows.
    void resetAsksForTheNextQuarter_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("periodAfter");
        QTest::addColumn<bool>("optionStillEnabled");
        QTest::addColumn<int>("boxes");
        QTest::newRow("first, yes") << 0 << true << 1 << false << 1;
        QTest::newRow("first, no") << 0 << false << 0 << true << 1;
        QTest::newRow("fourth, yes") << 3 << true << 4 << false << 1;
        QTest::newRow("overtime, yes") << 4 << true << 4 << true << 2;
    }
    void resetAsksForTheNextQuarter()
    {
        QFETCH(int, period);
        QFETCH(bool, yes);
        QFETCH(int, periodAfter);
        QFETCH(bool, optionStillEnabled);
        QFETCH(int, boxes);
        fakes::FakePlatform fake;
        fake.install();
        // The fake platform answers the queued buttons in order, one per box shown.
        fake.messages.answers = {yes ? platform::Answer::Yes : platform::Answer::No};
        GameSheet sheet;
        sheet.selectPeriod(Period(period));
        GameClock clock(sheet);
        clock.setCountermin(8);
        clock.setNonstartup(1);
        gameclock::resetAskingForNextQuarter(clock);

        QCOMPARE(fake.messages.shown.size(), boxes);
        QCOMPARE(fake.messages.shown.at(0).text, u"Advance to next quarter?"_s);
        QCOMPARE(fake.messages.shown.at(0).title, std::optional<QString>(u"Go to next Quarter?"_s));
        QCOMPARE(fake.messages.shown.at(0).buttons, platform::Buttons::YesNo);
        if (boxes == 2)
            QCOMPARE(fake.messages.shown.at(1).text,
                     QStringLiteral("You will be prompted upon saving game data if you had more "
                                    "than one overtime quarter."));
        QCOMPARE(int(sheet.currentPeriod()), periodAfter);
        QCOMPARE(sheet.isPeriodEnabled(Period(period)), optionStillEnabled);
        QCOMPARE(sheet.text(sheet.clock().newClock), u"00:08:00"_s);
        // Only a move from the fourth quarter into overtime sets the overtime question cell to
        // "1".
        if (periodAfter == int(Period::Ot) && period != int(Period::Ot))
            QCOMPARE(sheet.otQuestion(), u"1"_s);
    }

    void minutesReset()
    {
        GameSheet sheet;
        GameClock clock(sheet);
        clock.resetClock();
        for (int p = 1; p <= PlayerCount; ++p) {
            // The padding gives a two-digit seconds field for each player, e.g. player 7 gets
            // "00:03:07" and 187 seconds.
            sheet.setText(sheet.player(p).minutes, u"00:03:%1"_s.arg(p, 2, 10, QLatin1Char('0')));
            sheet.setNumber(sheet.player(p).seconds, 180 + p);
        }
        sheet.setChecked(sheet.player(6).periodMarks[0], true);
        sheet.setChecked(sheet.player(6).periodMarks[3], true);
        // A nonzero count of elapsed clock seconds, so the reset can be seen clearing it to 0.
        clock.setTimeouttimesk(500);
        sheet.setText(sheet.clock().oldClock, u"00:08:20"_s);

        clock.resetMinutesPlayed();

        QCOMPARE(clock.timeouttimesk(), qint64(0));
        QCOMPARE(sheet.text(sheet.clock().oldClock), u"00:00:00"_s);
        for (int p = 1; p <= PlayerCount; ++p) {
            QCOMPARE(sheet.text(sheet.player(p).minutes), u"00:00:00"_s);
            QCOMPARE(sheet.text(sheet.player(p).mainMinutes), u"00:00:00"_s);
            QCOMPARE(sheet.text(sheet.player(p).seconds), u"0"_s);
        }
        // The quarter marks and the countdown stay; the column counts them.
        QCOMPARE(sheet.text(sheet.playerCell(6, StatColumn::Qtrs)), u"2"_s);
        QCOMPARE(sheet.text(sheet.playerCell(5, StatColumn::Qtrs)), u"0"_s);
        // The countdown is left alone: the counter-0 reset at the start gave 60 minutes, i.e. 3600
        // seconds.
        QCOMPARE(sheet.text(sheet.clock().newClock), u"01:00:00"_s);
        QCOMPARE(clock.clockremain(), qint64(3600));
    }

    // A refresh copies each player's minutes into the main column and rewrites the quarters column
    // from the ticked marks. Player 9, with every mark ticked, gets 5, and player 2's hand-written
    // 4 becomes the count of his marks, 0.
    void refreshTimeCopiesAndCounts()
    {
        GameSheet sheet;
        GameClock clock(sheet);
        const PlayerLine &p9 = sheet.player(9);
        sheet.setText(p9.minutes, u"00:21:07"_s);
        for (CellId mark : p9.periodMarks)
            sheet.setChecked(mark, true);
        sheet.setText(sheet.playerCell(2, StatColumn::Qtrs), u"4"_s);
        clock.refreshTimeColumns();
        QCOMPARE(sheet.text(p9.mainMinutes), u"00:21:07"_s);
        QCOMPARE(sheet.text(sheet.playerCell(9, StatColumn::Qtrs)), u"5"_s);
        // What was written into the column directly is replaced.
        QCOMPARE(sheet.text(sheet.playerCell(2, StatColumn::Qtrs)), u"0"_s);
        QCOMPARE(sheet.text(sheet.player(2).mainMinutes), u"00:00:00"_s);
    }

    // Each expected mark is written as "form/control=value". Period 1 is the second quarter, so it
    // ticks the qtr2 boxes; period 4 ticks the first overtime box.
    void startMarksThePeriodOfThePlayersOnCourt_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QList<int>>("onCourt");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("players 1, 2 and 7 in the second quarter")
            << 1 << QList<int>{1, 2, 7}
            << QStringList{"frmminplyd/chkp1qtr2=1", "frmminplyd/chkp2qtr2=1",
                           "frmminplyd/chkp7qtr2=1"};
        QTest::newRow("nobody on court") << 0 << QList<int>{} << QStringList{};
        QTest::newRow("overtime") << 4 << QList<int>{15}
                                  << QStringList{"frmminplyd/chkp15qtrot1=1"};
    }
    void startMarksThePeriodOfThePlayersOnCourt()
    {
        QFETCH(int, period);
        QFETCH(QList<int>, onCourt);
        QFETCH(QStringList, marks);
        Clock c(0, u"30"_s);
        c.sheet.selectPeriod(Period(period));
        for (int p : onCourt)
            c.onCourt({p});
        // Takes a picture of every cell so that changedCells can list exactly what the Start
        // wrote.
        const testing::SheetSnapshot before(c.sheet);

        c.clock.startOrStop();

        // Appending to marks also yields the combined list. Start changes only the marks of the
        // players on court and the button caption.
        QStringList expected = marks << u"stat/cmdNewClockStartStop=Stop"_s;
        expected.sort();
        QCOMPARE(before.changedCells(testing::SheetSnapshot(c.sheet)), expected);
        QCOMPARE(c.timers(), u"on"_s);
        QCOMPARE(c.clock.nonstartup(), 1);
        // The counter becomes 60, but the clock runs the 30 seconds it shows.
        QCOMPARE(c.clock.countermin(), 60);
        c.second();
        QCOMPARE(c.display(), u"00:00:29"_s);
    }

    void runDownToAStop()
    {
        fakes::FakePlatform fake;
        fake.install();
        // The later reset asks about the next quarter; this No keeps the period where the test
        // puts it.
        fake.messages.answers = {platform::Answer::No};
        Clock c(0, u"2"_s);
        c.onCourt({3});
        c.clock.startOrStop();
        struct Step {
            const char *display, *caption, *timers, *minutes;
        };
        // Both seconds count for the player; the clock then shows zero for
        // one more tick, which counts nothing and stops both timers.
        for (const Step &step : {Step{"00:00:01", "Stop", "on", "00:00:01"},
                                 Step{"00:00:00", "Stop", "on", "00:00:02"},
                                 Step{"00:00:00", "Start", "off", "00:00:02"}}) {
            c.second();
            QCOMPARE(c.display(), QString::fromLatin1(step.display));
            QCOMPARE(c.caption(), QString::fromLatin1(step.caption));
            QCOMPARE(c.timers(), QString::fromLatin1(step.timers));
            QCOMPARE(c.minutes(3), QString::fromLatin1(step.minutes));
        }
        // The run-out leaves the stop flag raised after both timers are already off.
        QVERIFY(c.clock.stopCountingNow());

        // Start on the run-out clock changes nothing.
        c.sheet.selectPeriod(Period::Second);
        const testing::SheetSnapshot runOut(c.sheet);
        c.clock.startOrStop();
        QCOMPARE(runOut.changedCells(testing::SheetSnapshot(c.sheet)), QStringList());
        QCOMPARE(c.timers(), u"off"_s);
        QCOMPARE(c.clock.clockremain(), qint64(0));

        // Reset asks about the next quarter, and the next Start runs: the
        // flag left from the run-out stops nothing.
        gameclock::resetAskingForNextQuarter(c.clock);
        QCOMPARE(fake.messages.texts(), QStringList{u"Advance to next quarter?"_s});
        // The counter stays at the 60 that the first Start gave it, so the reset shows an hour.
        QCOMPARE(c.display(), u"01:00:00"_s);
        c.clock.startOrStop();
        QVERIFY(!c.clock.stopCountingNow());
        c.seconds(2);
        QCOMPARE(c.display(), u"00:59:58"_s);
        // Four seconds in total: the two counted before the run-out plus the two after the new
        // Start.
        QCOMPARE(c.minutes(3), u"00:00:04"_s);
        QCOMPARE(c.timers(), u"on"_s);
    }

    void foulStopThenStartResumes()
    {
        Clock c(10);
        c.onCourt({4, 5});
        c.clock.startOrStop();
        c.seconds(3);
        QCOMPARE(c.display(), u"00:09:57"_s);

        // Stopping sets both captions back to Start, the old button keeping its access-key
        // ampersand, and leaves the display where it stood.
        c.clock.stopClocks();
        QCOMPARE(c.timers(), u"off"_s);
        QCOMPARE(c.caption(), u"Start"_s);
        QCOMPARE(c.sheet.text(c.sheet.clock().oldStartStop), u"&Start"_s);
        QCOMPARE(c.display(), u"00:09:57"_s);
        // Player 5 leaves the court while the clock stands.
        c.onCourt({5}, false);

        c.clock.startOrStop();
        c.second();
        QCOMPARE(c.display(), u"00:09:56"_s);
        // Player 4 has 3 + 1 seconds. Player 5 keeps his 3, because the tick counts only the
        // players on court.
        QCOMPARE(c.minutes(4), u"00:00:04"_s);
        QCOMPARE(c.minutes(5), u"00:00:03"_s);

        // A reset while running goes on from the new time without a pause.
        c.clock.resetCountdown();
        QCOMPARE(c.display(), u"00:10:00"_s);
        QCOMPARE(c.caption(), u"Stop"_s);
        c.second();
        QCOMPARE(c.display(), u"00:09:59"_s);
        QCOMPARE(c.timers(), u"on"_s);
    }

    void stopRefreshesTheColumns()
    {
        Clock c(10);
        c.onCourt({2});
        c.clock.startOrStop();
        c.seconds(2);
        // A mark ticked by hand counts from the next refresh on.
        c.sheet.setChecked(c.sheet.player(6).periodMarks[2], true);
        // Ticking the box alone does not update the column; the stop below rewrites it.
        QCOMPARE(c.sheet.text(c.sheet.playerCell(6, StatColumn::Qtrs)), u"0"_s);

        // The second Start/Stop press stops the clock, and stopping refreshes both columns.
        c.clock.startOrStop();

        QCOMPARE(c.caption(), u"Start"_s);
        QCOMPARE(c.timers(), u"off"_s);
        QCOMPARE(c.sheet.text(c.sheet.playerCell(6, StatColumn::Qtrs)), u"1"_s);
        QCOMPARE(c.sheet.text(c.sheet.playerCell(2, StatColumn::Qtrs)), u"1"_s);
        QCOMPARE(c.sheet.text(c.sheet.player(2).mainMinutes), u"00:00:02"_s);
        QCOMPARE(c.display(), u"00:09:58"_s);
    }

    void resetMinutesPlayedWhileRunning()
    {
        Clock c(10);
        c.onCourt({1});
        c.clock.startOrStop();
        c.seconds(5);
        QCOMPARE(c.minutes(1), u"00:00:05"_s);

        // Only the played time is zeroed; the countdown and the timers carry on.
        c.clock.resetMinutesPlayed();

        QCOMPARE(c.minutes(1), u"00:00:00"_s);
        QCOMPARE(c.sheet.text(c.sheet.player(1).mainMinutes), u"00:00:00"_s);
        QCOMPARE(c.sheet.text(c.sheet.clock().oldClock), u"00:00:00"_s);
        QCOMPARE(c.timers(), u"on"_s);
        c.second();
        QCOMPARE(c.minutes(1), u"00:00:01"_s);
        QCOMPARE(c.sheet.text(c.sheet.clock().oldClock), u"00:00:01"_s);
        // Six ticks in all have run since the start from 10:00, so 00:09:54.
        QCOMPARE(c.display(), u"00:09:54"_s);
    }

    // An hour of single-second ticks must end exactly on zero. Both the clock's elapsed count and
    // every player's minutes must reach exactly 3600 seconds.
    void wholeSecondsDoNotDrift()
    {
        Clock c(60);
        c.onCourt({1, 2, 3, 4, 5});
        c.clock.startOrStop();
        c.seconds(3600);
        QCOMPARE(c.display(), u"00:00:00"_s);
        QCOMPARE(c.clock.timeouttimesk(), qint64(3600));
        QCOMPARE(c.sheet.text(c.sheet.clock().oldClock), u"01:00:00"_s);
        QCOMPARE(c.minutes(5), u"01:00:00"_s);
        QCOMPARE(c.sheet.text(c.sheet.player(5).seconds), u"3600"_s);
        QCOMPARE(c.sheet.text(c.sheet.player(5).mainMinutes), u"01:00:00"_s);
    }

    void ticksLeaveOtherEventsWaiting()
    {
        Clock c(10);
        c.onCourt({1});
        c.clock.startOrStop();
        bool ran = false;
        // The queued call can run only when the event loop is entered.
        QMetaObject::invokeMethod(
            &c.clock, [&ran] { ran = true; }, Qt::QueuedConnection);
        c.second();
        // A tick must not process pending events itself.
        QVERIFY(!ran);
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }
};

// The tests use no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(GameClockTest)
#include "tst_gameclock.moc"
