// The "Set Counter" dialog and the game clock's buttons on the main window.
// The dialog's modal run is answered by the test: its handlers are called
// directly, with no nested event loop.
#include "app/AppFixture.h"
#include "clock/GameClock.h"
#include "clock/SetCounterDialog.h"
#include "forms/Modal.h"
#include "support/FakePlatform.h"
#include "support/SheetSnapshot.h"

#include <QLineEdit>
#include <QSlider>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace sheet;
using gameclock::GameClock;
using gameclock::SetCounterDialog;

namespace {

// A clock as the start leaves it (the counter at 60, the dialog made with
// the 0 of the start) and the fakes for the quarter question.
struct Counter {
    // The fakes are declared before the sheet and clock, so they are built first and destroyed
    // last, and the constructor installs them before any clock call can reach the platform.
    fakes::FakePlatform fake;
    // The sheet must come before the clock, because members are built in declaration order and the
    // clock is built from this sheet.
    GameSheet sheet;
    GameClock clock{sheet};

    Counter()
    {
        fake.install();
        sheet.selectPeriod(Period::First);
        // The period is chosen first, then resetClock leaves the clock as each test expects to
        // find it, with no dialog yet.
        clock.resetClock();
    }
    // Reads the cell that the sheet's clock names as newClock, formatted as hours:minutes:seconds;
    // for example, 12 minutes and 5 seconds read "00:12:05".
    QString display() const { return sheet.text(sheet.clock().newClock); }
};

// Puts `text` into the box as the user types it, through the key filter.
void type(QLineEdit *box, const QString &text)
{
    // Clearing first means an empty text leaves the box empty, as a user who deleted everything
    // would. keyClicks then sends one key press per character, so the dialog's key filter sees
    // each one, which setText would bypass.
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

// Some tests build their own Counter and dialog with no main window. Others call start() to work
// the main window's buttons, and cleanup's stop() runs after every test and row.
class ClockButtonsTest : public apptest::MainWindowTest {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { stop(); }

    // Each row gives an action, an input, and the box text and slider value expected afterwards.
    // Slide sets the slider, type uses key presses, paste sets the text directly, and leave types
    // and then sends a focus-out.
    void minutesBoxAndSlider_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("slider");
        // The dialog opens at 20 minutes.
        QTest::newRow("slider to 45") << "slide"
                                      << "45"
                                      << "45" << 45;
        // Typing changes only the box: the slider stays at 20 even though 45 is in range.
        QTest::newRow("typed 45 leaves the slider") << "type"
                                                    << "45"
                                                    << "45" << 20;
        // Typing 0 does move the slider to 0, so not every typed value is treated alike.
        QTest::newRow("typed 0 moves the slider") << "type"
                                                  << "0"
                                                  << "0" << 0;
        // 75 is above the top of 60, so the box is rewritten to 60 while the slider stays at 20.
        QTest::newRow("typed 75 becomes 60") << "type"
                                             << "75"
                                             << "60" << 20;
        // The key filter drops the letters, the minus and the point, so only the 4 of "a-4.b"
        // reaches the box.
        QTest::newRow("letters, minus and point dropped") << "type"
                                                          << "a-4.b"
                                                          << "4" << 20;
        // "\b" goes through as a Backspace key, which the filter lets pass: 3, 4, Backspace, 5
        // leaves "35".
        QTest::newRow("backspace passes") << "type"
                                          << "34\b5"
                                          << "35" << 20;
        // setText does not pass through the key filter, so the minus stays in the box.
        QTest::newRow("pasted minus stays in the box") << "paste"
                                                       << "-5"
                                                       << "-5" << 20;
        // Pasted letters are rewritten to "0" and the slider follows to 0, as with a typed 0.
        QTest::newRow("pasted letters read 0") << "paste"
                                               << "abc"
                                               << "0" << 0;
        // An emptied box stays empty while nothing has left it.
        QTest::newRow("emptied box waits") << "type"
                                           << ""
                                           << "" << 20;
        // On leaving, the empty box is filled from the slider's 20.
        QTest::newRow("emptied box takes the slider on leaving") << "leave"
                                                                 << ""
                                                                 << "20" << 20;
    }
    void minutesBoxAndSlider()
    {
        QFETCH(QString, action);
        QFETCH(QString, input);
        QFETCH(QString, box);
        QFETCH(int, slider);
        Counter c;
        // The start's dialog is marked closed before the minutes are set, so the dialog built
        // below opens at 20, as the next two checks confirm.
        c.clock.counterDialogClosed();
        c.clock.setCountermin(20);
        SetCounterDialog dialog(c.clock);
        QCOMPARE(dialog.txtCounter()->text(), u"20"_s);
        QCOMPARE(dialog.minuteSlider()->value(), 20);

        if (action == "slide"_L1) {
            dialog.minuteSlider()->setValue(input.toInt());
        } else if (action == "paste"_L1) {
            dialog.txtCounter()->setText(input);
        } else {
            type(dialog.txtCounter(), input);
            if (action == "leave"_L1) {
                // A bare FocusOut sent straight to the box runs its on-leaving handling without
                // moving the focus anywhere.
                QFocusEvent out(QEvent::FocusOut);
                QCoreApplication::sendEvent(dialog.txtCounter(), &out);
            }
        }
        QCOMPARE(dialog.txtCounter()->text(), box);
        QCOMPARE(dialog.minuteSlider()->value(), slider);
        // Nothing reaches the clock before OK.
        QCOMPARE(c.clock.countermin(), 20);
    }

    // Slider, box and seconds are set independently before OK. Each row gives the resulting
    // countermin, the display just after OK, and the display after the next reset, which ignores
    // the seconds.
    void okSetsTheClock_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("countermin");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("nextReset");
        // 0 minutes with blank or empty seconds becomes a full 60 minutes, shown as 01:00:00.
        QTest::newRow("0 minutes, blank seconds") << 0 << "0"
                                                  << " " << 60 << "01:00:00"
                                                  << "01:00:00";
        QTest::newRow("0 minutes, empty seconds") << 0 << "0"
                                                  << "" << 60 << "01:00:00"
                                                  << "01:00:00";
        // 0 minutes with 30 seconds keeps countermin at 0 and shows 00:00:30. The next reset still
        // shows 01:00:00.
        QTest::newRow("0 minutes, 30 seconds") << 0 << "0"
                                               << "30" << 0 << "00:00:30"
                                               << "01:00:00";
        QTest::newRow("12 minutes, 5 seconds") << 12 << "12"
                                               << "5" << 12 << "00:12:05"
                                               << "00:12:00";
        // 1.5 and 60 seconds both leave 00:12:00, while 5 and 30 seconds are added.
        QTest::newRow("1.5 seconds add nothing") << 12 << "12"
                                                 << "1.5" << 12 << "00:12:00"
                                                 << "00:12:00";
        QTest::newRow("60 seconds add nothing") << 12 << "12"
                                                << "60" << 12 << "00:12:00"
                                                << "00:12:00";
        QTest::newRow("60 minutes") << 60 << "60"
                                    << " " << 60 << "01:00:00"
                                    << "01:00:00";
        // When the box and slider disagree, the box decides: slider 5 with box 45 gives 45
        // minutes.
        QTest::newRow("box typed apart from the slider") << 5 << "45"
                                                         << " " << 45 << "00:45:00"
                                                         << "00:45:00";
        // An empty box, or a pasted negative, falls back to the slider's 25.
        QTest::newRow("empty box takes the slider") << 25 << ""
                                                    << " " << 25 << "00:25:00"
                                                    << "00:25:00";
        QTest::newRow("pasted negative takes the slider") << 25 << "-5"
                                                          << " " << 25 << "00:25:00"
                                                          << "00:25:00";
        // Setting the letters already moved the slider to 0, as the minutes rows show, so OK reads
        // 0 minutes and ends at 60 like the first rows.
        QTest::newRow("pasted letters: the slider went to 0") << 25 << "abc"
                                                              << " " << 60 << "01:00:00"
                                                              << "01:00:00";
    }
    void okSetsTheClock()
    {
        QFETCH(int, slider);
        QFETCH(QString, box);
        QFETCH(QString, seconds);
        QFETCH(int, countermin);
        QFETCH(QString, display);
        QFETCH(QString, nextReset);
        Counter c;
        // nonstartup is set to 1 so that the check after OK shows OK clearing it to 0.
        c.clock.setNonstartup(1);
        SetCounterDialog dialog(c.clock);
        dialog.minuteSlider()->setValue(slider);
        dialog.txtCounter()->setText(box);
        dialog.txtseconds()->setText(seconds);

        // The handler is called directly instead of through a modal run, so the result is read
        // back with no event loop.
        dialog.cmdOK_Click();

        QCOMPARE(c.clock.countermin(), countermin);
        QCOMPARE(c.display(), display);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!c.clock.hasCounterDialog());
        // OK asks nothing, and the seconds count for its own reset only.
        QCOMPARE(c.clock.nonstartup(), 0);
        // This reset runs after OK; the display falls back to countermin with no seconds, and the
        // empty message list below shows it asked nothing.
        gameclock::resetAskingForNextQuarter(c.clock);
        QCOMPARE(c.display(), nextReset);
        QVERIFY(c.fake.messages.shown.isEmpty());
    }

    void enterInAnEmptyBoxTakesTheSlider()
    {
        Counter c;
        SetCounterDialog dialog(c.clock);
        // The dialog is shown so that the key presses below reach a visible dialog.
        dialog.show();
        dialog.minuteSlider()->setValue(35);
        dialog.txtCounter()->setFocus();
        type(dialog.txtCounter(), u""_s);
        // Return in the empty box accepts the dialog with the slider's 35 minutes, just as OK
        // would.
        QTest::keyClick(dialog.txtCounter(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(c.clock.countermin(), 35);
        QCOMPARE(c.display(), u"00:35:00"_s);
    }

    void closingWithoutOkLeavesTheClock_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }
    void closingWithoutOkLeavesTheClock()
    {
        QFETCH(QString, how);
        Counter c;
        c.clock.setCountermin(10);
        // A 10-minute countdown is started and ticked once, so the clock is running with time
        // taken off before the dialog opens.
        c.clock.resetCountdown();
        c.clock.startOrStop();
        c.clock.tmrtimeouttimesk_Timer();
        // The snapshot and the remaining time are taken after the tick, so the checks at the end
        // measure only what the dialog did.
        const testing::SheetSnapshot before(c.sheet);
        const qint64 left = c.clock.clockremain();
        SetCounterDialog dialog(c.clock);
        dialog.show();
        dialog.minuteSlider()->setValue(45);
        type(dialog.txtseconds(), u"30"_s);
        // Editing the slider and the seconds reaches nothing until OK.
        QCOMPARE(c.clock.clockremain(), left);

        if (how == "cancel"_L1)
            dialog.cmdCancel_Click();
        else if (how == "escape"_L1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();

        // Cancel, Escape and the close box all reject the dialog. Cells, remaining time and
        // minutes are unchanged, and the clock keeps running.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!c.clock.hasCounterDialog());
        QCOMPARE(before.changedCells(testing::SheetSnapshot(c.sheet)), QStringList());
        QCOMPARE(c.clock.clockremain(), left);
        QCOMPARE(c.clock.countermin(), 10);
        QVERIFY(c.clock.isRunning());
    }

    // ---- through the main window's buttons

    void setCounterOpensOverTheRunningClock()
    {
        // The clock is started first so the dialog opens over a running clock.
        start();
        click(u"cmdNewClockStartStop"_s);
        QStringList shown;
        bool clockRan = false;
        // Each answer records "box/slider" as the dialog opened, whether the seconds timer was
        // running, then types the minutes and presses OK or Cancel. minutes and ok are copied
        // because the inner lambda runs after answer returns.
        const auto answer = [&](const QString &minutes, bool ok) {
            return forms::ModalAnswer([&, minutes, ok](QDialog &d) {
                auto &dialog = static_cast<SetCounterDialog &>(d);
                // The dialog's parent is the main window.
                QCOMPARE(dialog.parentWidget(), stat);
                shown << dialog.txtCounter()->text() + u'/'
                        + QString::number(dialog.minuteSlider()->value());
                clockRan = session->clock().tmrtimeouttimesk()->isActive();
                dialog.txtCounter()->setText(minutes);
                ok ? dialog.cmdOK_Click() : dialog.cmdCancel_Click();
            });
        };
        {
            // The dialog made by the start's reset still shows the start's 0.
            const forms::ModalAnswer okWith20 = answer(u"20"_s, true);
            // Each ModalAnswer lives only inside its braces, so it answers only the clicks made
            // there.
            click(u"cmdNewSetCounter"_s);
        }
        QCOMPARE(text("stat/lblNewClock"), u"00:20:00"_s);
        QCOMPARE(button(u"cmdNewClockStartStop"_s)->text(), u"Stop"_s);
        {
            const forms::ModalAnswer cancelWith5 = answer(u"5"_s, false);
            click(u"cmdNewSetCounter"_s);
            // Two clicks under one Cancel answer: the same answer serves both runs.
            click(u"cmdNewSetCounter"_s);
        }
        // "0/0" is the start's dialog, then 20 after the OK, and 20 again after the first cancel,
        // which kept the earlier OK's value.
        QCOMPARE(shown, (QStringList{u"0/0"_s, u"20/20"_s, u"20/20"_s}));
        QVERIFY(clockRan);
        QCOMPARE(session->clock().countermin(), 20);
    }

    void resetAsksOnlyAfterStartOrStop()
    {
        start();
        // Two No answers are queued, yet the first Reset uses none, because no Start has been
        // pressed yet.
        desk->fake.messages.answers = {platform::Answer::No, platform::Answer::No};
        click(u"cmdNewClockReset"_s);
        QCOMPARE(boxes().size(), 0);
        click(u"cmdNewClockStartStop"_s);
        click(u"cmdNewClockStartStop"_s);
        click(u"cmdNewClockReset"_s);
        click(u"cmdNewClockReset"_s);
        // After Start and Stop, each of the two resets asks once, and the second asks about the
        // next quarter.
        QCOMPARE(boxes().size(), 2);
        QCOMPARE(boxes().at(1).text, u"Advance to next quarter?"_s);
        {
            const forms::ModalAnswer ok(
                [](QDialog &d) { static_cast<SetCounterDialog &>(d).cmdOK_Click(); });
            // OK in Set Counter clears that state, so the Reset that follows asks nothing and the
            // count stays at 2.
            click(u"cmdNewSetCounter"_s);
        }
        click(u"cmdNewClockReset"_s);
        QCOMPARE(boxes().size(), 2);
    }

    // Reset reloads the time left before it asks about the next quarter, so
    // a running clock counts down from the full minute while the question
    // is open, and one that runs out meanwhile stays run out.
    void resetReloadsBeforeTheQuestion_data()
    {
        // Each row gives the seconds that pass while the question is open, and the display and
        // button caption after No.
        QTest::addColumn<int>("secondsOpen");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("caption");
        // The clock reloads to 1 minute, then 3 seconds pass: 60 - 3 = 57, and it keeps running.
        QTest::newRow("three seconds") << 3 << "00:00:57"
                                       << "Stop";
        // 61 seconds is more than the reloaded 60, so the clock stops at 00:00:00 and the button
        // reads Start.
        QTest::newRow("runs out meanwhile") << 61 << "00:00:00"
                                            << "Start";
    }
    void resetReloadsBeforeTheQuestion()
    {
        QFETCH(int, secondsOpen);
        QFETCH(QString, display);
        QFETCH(QString, caption);
        start();
        GameClock &clock = session->clock();
        {
            const forms::ModalAnswer oneMinute([](QDialog &d) {
                auto &dialog = static_cast<SetCounterDialog &>(d);
                dialog.txtCounter()->setText(u"1"_s);
                dialog.cmdOK_Click();
            });
            click(u"cmdNewSetCounter"_s);
        }
        click(u"cmdNewClockStartStop"_s);
        // Five ticks from 1:00 leave 55 seconds, which the Reset below must not keep.
        for (int i = 0; i < 5; ++i)
            clock.tmrtimeouttimesk_Timer();
        QCOMPARE(text("stat/lblNewClock"), u"00:00:55"_s);

        desk->fake.messages.answers = {platform::Answer::No};
        // Ticks happen only for the next-quarter question, and each timer ticks only while still
        // active, so a clock that runs out stops counting. The count starts from the reloaded 60,
        // not from 55.
        desk->fake.messages.whileOpen = [&clock, secondsOpen](const platform::Message &m) {
            if (m.text != "Advance to next quarter?"_L1)
                return;
            for (int i = 0; i < secondsOpen; ++i) {
                if (clock.tmrtimeouttime()->isActive())
                    clock.tmrtimeouttime_Timer();
                if (clock.tmrtimeouttimesk()->isActive())
                    clock.tmrtimeouttimesk_Timer();
            }
        };
        click(u"cmdNewClockReset"_s);
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(text("stat/lblNewClock"), display);
        QCOMPARE(button(u"cmdNewClockStartStop"_s)->text(), caption);
        // The seconds timer is active exactly when the caption reads Stop.
        QCOMPARE(clock.tmrtimeouttimesk()->isActive(), caption == "Stop"_L1);
    }

    // A counter of 0 minutes and 60 seconds leaves the clock run out with no
    // press of Start yet. Start then runs nothing, but the next Reset asks
    // about the next quarter as after any press of Start.
    void startOnARunOutClockMakesResetAsk()
    {
        start();
        {
            // Blank seconds would turn 0 minutes into a full hour, but 60 seconds leave the
            // display at 00:00:00.
            const forms::ModalAnswer zero([](QDialog &d) {
                auto &dialog = static_cast<SetCounterDialog &>(d);
                dialog.txtCounter()->setText(u"0"_s);
                dialog.txtseconds()->setText(u"60"_s);
                dialog.cmdOK_Click();
            });
            click(u"cmdNewSetCounter"_s);
        }
        QCOMPARE(text("stat/lblNewClock"), u"00:00:00"_s);
        // Start on the run-out clock leaves the caption at Start, starts no timer and asks
        // nothing.
        click(u"cmdNewClockStartStop"_s);
        QCOMPARE(button(u"cmdNewClockStartStop"_s)->text(), u"Start"_s);
        QVERIFY(!session->clock().tmrtimeouttimesk()->isActive());
        QVERIFY(boxes().isEmpty());

        desk->fake.messages.answers = {platform::Answer::No};
        // The next Reset still asks once and reloads 01:00:00.
        click(u"cmdNewClockReset"_s);
        QCOMPARE(desk->fake.messages.texts(), QStringList{u"Advance to next quarter?"_s});
        QCOMPARE(text("stat/lblNewClock"), u"01:00:00"_s);
    }

    void startStopAndResetMinutesPlayed()
    {
        start();
        GameClock &clock = session->clock();
        // Start sets the caption to Stop and runs both timers.
        click(u"cmdNewClockStartStop"_s);
        QCOMPARE(button(u"cmdNewClockStartStop"_s)->text(), u"Stop"_s);
        QVERIFY(clock.tmrtimeouttimesk()->isActive());
        QVERIFY(clock.tmrtimeouttime()->isActive());
        // The load put players 1 to 5 on court, in the first quarter.
        clock.tmrtimeouttime_Timer();
        clock.tmrtimeouttimesk_Timer();
        QCOMPARE(text("stat/lblNewClock"), u"00:59:59"_s);
        QCOMPARE(text("stat/txtQTRS(4)"), u"1"_s);
        QCOMPARE(text("stat/txtQTRS(5)"), u"0"_s);
        QCOMPARE(text("stat/lblclock5"), u"00:00:01"_s);

        // This clears lblclock5 and frmminplyd's ptime5 cell, but txtQTRS(4) keeps its 1.
        click(u"cmdResetMinutesPlayed"_s);
        QCOMPARE(text("stat/lblclock5"), u"00:00:00"_s);
        QCOMPARE(text("frmminplyd/ptime5"), u"0"_s);
        QCOMPARE(text("stat/txtQTRS(4)"), u"1"_s);

        // Stop brings the caption back to Start and halts both timers.
        click(u"cmdNewClockStartStop"_s);
        QCOMPARE(button(u"cmdNewClockStartStop"_s)->text(), u"Start"_s);
        QVERIFY(!clock.tmrtimeouttimesk()->isActive());
        QVERIFY(!clock.tmrtimeouttime()->isActive());
    }
};

// QTEST_MAIN builds the application object that the widgets need, then runs each private slot,
// once per _data row, with cleanup after each.
QTEST_MAIN(ClockButtonsTest)
#include "tst_clockbuttons.moc"
