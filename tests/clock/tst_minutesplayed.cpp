// The minutes window in a started program: its rows and the cells they show,
// the on-court boxes shared with the main window, the name boxes, the minutes
// counted through the window's own timer handlers (called directly), the ways
// to show and hide it, and its Print and Help menus.
#include "app/AppFixture.h"
#include "clock/GameClock.h"
#include "clock/MinutesPlayedWindow.h"
#include "forms/Twips.h"
#include "platform/PrintCommand.h"
#include "support/BindingGaps.h"
#include "support/SheetSnapshot.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace sheet;
using gameclock::MinutesPlayedWindow;

class MinutesPlayedTest : public apptest::MainWindowTest {
    Q_OBJECT

    MinutesPlayedWindow *minutes = nullptr;

    gameclock::GameClock &clock() { return session->clock(); }
    QCheckBox *onCourtBox(int slot) { return minutes->control<QCheckBox>(u"Check%1"_s.arg(slot)); }
    QCheckBox *mainOnCourtBox(int slot) { return stat->control<QCheckBox>(u"chkp%1"_s.arg(slot)); }
    QLineEdit *nameBox(int slot) { return minutes->control<QLineEdit>(u"txtp%1"_s.arg(slot)); }
    // The minutes as the window's label shows them.
    QString shown(int slot) { return minutes->control<QLabel>(u"lblclock%1"_s.arg(slot))->text(); }
    // One second of the game as the two timers run it: the minutes timer's
    // tick through the window, then the clock's.
    void second()
    {
        if (minutes->tmrtimeouttime()->isActive())
            minutes->tmrtimeouttime_Timer();
        if (clock().tmrtimeouttimesk()->isActive())
            clock().tmrtimeouttimesk_Timer();
    }
    void seconds(int n)
    {
        for (int i = 0; i < n; ++i)
            second();
    }
    // The clock set to `remaining` seconds and started.
    void startClock(int remaining)
    {
        clock().setCountermin(remaining / 60);
        clock().resetCountdown(QString::number(remaining % 60));
        command(u"cmdNewClockStartStop"_s);
        QVERIFY(clock().isRunning());
    }
    QString timers()
    {
        const bool game = clock().tmrtimeouttimesk()->isActive();
        const bool count = minutes->tmrtimeouttime()->isActive();
        if (game == count)
            return game ? u"on"_s : u"off"_s;
        return game ? u"game clock alone"_s : u"minutes alone"_s;
    }

private Q_SLOTS:
    void init()
    {
        start();
        minutes = session->windows().get<MinutesPlayedWindow>();
        QVERIFY(minutes);
    }
    void cleanup() { stop(); }

    // Every row shows its slot's cells, the rows lie one under the other
    // between their grid lines, and nothing the window keeps lacks a
    // control but the whole seconds behind each label.
    void rowsShowTheirSlotsCells()
    {
        QCOMPARE(minutes->windowTitle(), u"Minutes Played-- Your Team"_s);
        QVERIFY(!minutes->isVisible());
        for (int p = 1; p <= PlayerCount; ++p) {
            const PlayerLine &line = sheet().player(p);
            const QString num = QString::number(p);
            QCOMPARE(minutes->placedControl(u"Check"_s + num)->cell, line.onCourt);
            QCOMPARE(minutes->placedControl(u"txtp"_s + num)->cell, line.name);
            QCOMPARE(minutes->placedControl(u"lblclock"_s + num)->cell, line.minutes);
            const char *const marks[] = {"qtr1", "qtr2", "qtr3", "qtr4", "qtrot1"};
            for (int q = 0; q < PeriodCount; ++q)
                QCOMPARE(
                    minutes->placedControl(u"chkp"_s + num + QString::fromLatin1(marks[q]))->cell,
                    line.periodMarks[size_t(q)]);

            const int top = minutes->control(u"linRow"_s, p - 1)->geometry().top();
            const int bottom = minutes->control(u"linRow"_s, p)->geometry().top();
            for (const QString &name : {u"Check"_s, u"txtp"_s, u"lblclock"_s, u"chkp%1qtrot1"_s}) {
                const QString control = name.contains(u'%') ? name.arg(p) : name + num;
                const QRect box = minutes->control(control)->geometry();
                QVERIFY2(box.top() > top && box.bottom() < bottom, qPrintable(control));
            }
            QCOMPARE(shown(p), u"00:00:00"_s);
        }
        QStringList seconds;
        for (int p = 1; p <= PlayerCount; ++p)
            seconds << u"no control for frmminplyd/ptime%1"_s.arg(p);
        QCOMPARE(testing::bindingGaps(*minutes), seconds);
        // The main window's load put players 1 to 5 on court, here too.
        for (int p = 1; p <= PlayerCount; ++p)
            QCOMPARE(onCourtBox(p)->isChecked(), p <= 5);
    }

    // One click on either box ticks both, and each box's own change runs
    // once: the second box's change writes back what the cell holds, which
    // changes nothing.
    void onCourtBoxesBothWays_data()
    {
        QTest::addColumn<bool>("onMinutesWindow");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("on");
        QTest::newRow("Check9 puts 9 on court") << true << 9 << true;
        QTest::newRow("Check4 takes 4 off") << true << 4 << false;
        QTest::newRow("chkp12 puts 12 on court") << false << 12 << true;
        QTest::newRow("chkp2 takes 2 off") << false << 2 << false;
    }
    void onCourtBoxesBothWays()
    {
        QFETCH(bool, onMinutesWindow);
        QFETCH(int, slot);
        QFETCH(bool, on);
        minutes->show();
        stat->show();
        QCheckBox *mine = onCourtBox(slot);
        QCheckBox *main = mainOnCourtBox(slot);
        QSignalSpy mineChanged(mine, &QCheckBox::toggled);
        QSignalSpy mainChanged(main, &QCheckBox::toggled);
        int cellChanges = 0;
        const CellId cell = sheet().player(slot).onCourt;
        connect(&sheet(), &GameSheet::cellChanged, this, [&](CellId id) {
            if (id == cell)
                ++cellChanges;
        });

        (onMinutesWindow ? mine : main)->click();

        QCOMPARE(mine->isChecked(), on);
        QCOMPARE(main->isChecked(), on);
        QCOMPARE(sheet().isChecked(cell), on);
        QCOMPARE(mineChanged.count(), 1);
        QCOMPARE(mainChanged.count(), 1);
        QCOMPARE(cellChanges, 1);
    }

    // A name box shows its player button's caption whatever writes it:
    // typed text, or text put into the box by any other way, is replaced at
    // once, and the button and More Stats keep the name.
    void nameBoxFollowsThePlayerButton()
    {
        minutes->show();
        sheet().setText(sheet().player(3).name, u"3 JONES"_s);
        QCOMPARE(nameBox(3)->text(), u"3 JONES"_s);
        QCOMPARE(stat->playerButton(3)->text(), u"3 JONES"_s);

        const testing::SheetSnapshot named(sheet());
        nameBox(3)->setFocus();
        nameBox(3)->selectAll();
        QTest::keyClicks(nameBox(3), u"Smith"_s);
        QCOMPARE(nameBox(3)->text(), u"3 JONES"_s);
        nameBox(3)->setText(u"Smith"_s);
        QCOMPARE(nameBox(3)->text(), u"3 JONES"_s);
        QVERIFY(!nameBox(3)->isReadOnly());
        QCOMPARE(named.changedCells(testing::SheetSnapshot(sheet())), QStringList());
        QCOMPARE(stat->playerButton(3)->text(), u"3 JONES"_s);

        // Cleared captions empty the boxes.
        sheet().setText(sheet().player(3).name, QString());
        QCOMPARE(nameBox(3)->text(), QString());
    }

    // A player taken off the court keeps his minutes and goes on from them
    // when put back; the main window's column follows at each clock tick.
    void minutesKeptWhileOffCourt()
    {
        startClock(600);
        seconds(3);
        onCourtBox(2)->click();
        seconds(2);
        QCOMPARE(shown(1), u"00:00:05"_s);
        QCOMPARE(shown(2), u"00:00:03"_s);
        QCOMPARE(shown(6), u"00:00:00"_s);

        mainOnCourtBox(2)->click();
        second();
        QCOMPARE(shown(2), u"00:00:04"_s);
        QCOMPARE(sheet().text(sheet().player(2).seconds), u"4"_s);
        QCOMPARE(sheet().text(sheet().player(2).mainMinutes), u"00:00:04"_s);
        QCOMPARE(shown(1), u"00:00:06"_s);
    }

    // The minutes tick reads the clock's display and the stop flag, not the
    // clock's timer: with the display at "00:00:00" it adds nothing, with
    // only the clock's timer off it goes on adding.
    void minutesTickReadsTheDisplay()
    {
        startClock(1);
        second();
        QCOMPARE(sheet().text(sheet().clock().newClock), u"00:00:00"_s);
        QCOMPARE(shown(1), u"00:00:01"_s);
        // The tick between the clock reaching zero and its stop.
        QCOMPARE(timers(), u"on"_s);
        minutes->tmrtimeouttime_Timer();
        QCOMPARE(shown(1), u"00:00:01"_s);
        QVERIFY(!clock().stopCountingNow());

        // Reset while the clock runs; then only the clock's timer stops.
        command(u"cmdNewClockReset"_s);
        QVERIFY(clock().isRunning());
        clock().tmrtimeouttimesk()->stop();
        QCOMPARE(timers(), u"minutes alone"_s);
        minutes->tmrtimeouttime_Timer();
        minutes->tmrtimeouttime_Timer();
        QCOMPARE(shown(1), u"00:00:03"_s);
        QCOMPARE(shown(6), u"00:00:00"_s);
    }

    // A minutes tick that finds the stop flag raised (one already due when
    // the clock ran out) switches both timers off, lowers the flag and
    // counts nothing; the next Start counts again.
    void stopFlagStopsBothTimers()
    {
        startClock(1);
        seconds(2);
        QVERIFY(clock().stopCountingNow());
        QCOMPARE(timers(), u"off"_s);
        clock().tmrtimeouttime()->start();
        clock().tmrtimeouttimesk()->start();

        minutes->tmrtimeouttime_Timer();

        QCOMPARE(timers(), u"off"_s);
        QVERIFY(!clock().stopCountingNow());
        QCOMPARE(shown(1), u"00:00:01"_s);
        QCOMPARE(sheet().text(sheet().clock().startStop), u"Start"_s);

        command(u"cmdNewClockReset"_s);
        command(u"cmdNewClockStartStop"_s);
        second();
        QCOMPARE(shown(1), u"00:00:02"_s);
    }

    // Hidden by "Back to Main Screen" or its close box, the window keeps
    // counting; the button and the View menu bring it back in its normal
    // state with the counts of the moment.
    void countsGrowWhileHidden()
    {
        command(u"cmdminplyd"_s);
        QVERIFY(minutes->isVisible());
        QVERIFY(!minutes->isMinimized());

        minutes->Command1_Click();
        QVERIFY(!minutes->isVisible());
        QVERIFY(minutes->windowState() & Qt::WindowMinimized);
        QVERIFY(stat->isVisible());
        startClock(600);
        seconds(4);
        QCOMPARE(shown(3), u"00:00:04"_s);

        command(u"mnuViewMinsPlayed"_s);
        QVERIFY(minutes->isVisible());
        QVERIFY(!(minutes->windowState() & Qt::WindowMinimized));
        QCOMPARE(shown(3), u"00:00:04"_s);

        sheet().setChecked(sheet().player(3).periodMarks[2], true);
        QVERIFY(!minutes->close());
        QVERIFY(!minutes->isVisible());
        QCOMPARE(session->windows().get<MinutesPlayedWindow>(), minutes);
        seconds(3);
        command(u"cmdminplyd"_s);
        QVERIFY(minutes->isVisible());
        QCOMPARE(shown(3), u"00:00:07"_s);
        QVERIFY(minutes->control<QCheckBox>(u"chkp3qtr3"_s)->isChecked());
        QVERIFY(minutes->control<QCheckBox>(u"chkp3qtr1"_s)->isChecked());
    }

    // A player past a day on court shows the whole hours.
    void minutesPastADay()
    {
        sheet().setNumber(sheet().player(1).seconds, 90000);
        minutes->AddOneSecond();
        QCOMPARE(shown(1), u"25:00:01"_s);
        QCOMPARE(sheet().text(sheet().player(1).seconds), u"90001"_s);
        // Players off court are not touched.
        QCOMPARE(shown(6), u"00:00:00"_s);
    }

    // "Print" says what comes, then puts the window's image, as it shows
    // the counts of the moment, on one page at its size.
    void printPutsTheWindowsImageOnAPage()
    {
        startClock(600);
        seconds(2);
        fakes::RecordingPrinter &printer = desk->fake.printer;
        minutes->findChild<QAction *>(u"mnuprint"_s)->trigger();

        QCOMPARE(desk->fake.messages.texts(), QStringList{u"The screen image will be printed."_s});
        QCOMPARE(boxes()[0].buttons, platform::Buttons::Ok);
        QVERIFY(!boxes()[0].title);
        const QImage image = minutes->screenImage();
        QCOMPARE(image.size(),
                 QSize(forms::px(MinutesPlayedWindow::ClientWidth),
                       forms::px(MinutesPlayedWindow::ClientHeight)));
        QCOMPARE(printer.calls,
                 (QStringList{u"begin portrait Minutes Played"_s,
                              u"image 0 0 %1 %2 %3x%4"_s.arg(MinutesPlayedWindow::ClientWidth)
                                  .arg(MinutesPlayedWindow::ClientHeight)
                                  .arg(image.width())
                                  .arg(image.height()),
                              u"finish"_s}));
        QCOMPARE(printer.pageCount(), 1);
        QCOMPARE(printer.images.value(0), image);
    }

    // A page smaller than the window takes the image made smaller, whole.
    void printFitsASmallPage()
    {
        fakes::RecordingPrinter &printer = desk->fake.printer;
        printer.pageSize = QSizeF(3000, 6000); // portrait: 6000 wide, 3000 high
        minutes->mnuprint_Click();
        const double scale = 3000.0 / MinutesPlayedWindow::ClientHeight;
        QCOMPARE(printer.calls.value(1).section(u' ', 0, 4),
                 u"image 0 0 %1 3000"_s.arg(qRound(MinutesPlayedWindow::ClientWidth * scale)));
    }

    // A printer that cannot start or cannot end the document: the job is
    // dropped and the window's own message follows the first, with what
    // kept the job from starting under it.
    void printerFailureSaysSo_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("no printer") << true;
        QTest::newRow("document not sent") << false;
    }
    void printerFailureSaysSo()
    {
        QFETCH(bool, atStart);
        fakes::RecordingPrinter &printer = desk->fake.printer;
        (atStart ? printer.fail : printer.failFinish) = true;
        const testing::SheetSnapshot before(sheet());

        minutes->mnuprint_Click();

        const QString failure = u"There was an error trying to print."_s;
        QCOMPARE(desk->fake.messages.texts(),
                 (QStringList{u"The screen image will be printed."_s,
                              atStart ? failure + u"\n\n"_s + printer.failText : failure}));
        QVERIFY(!boxes()[1].title);
        if (!atStart)
            QCOMPARE(printer.calls.last(), u"abort"_s);
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), QStringList());
    }

    // Where the machine has no printer the pages go into a PDF, and a
    // plain box says where.
    void printWithoutAPrinterNamesThePdf()
    {
        desk->fake.printer.pdfFile = u"/home/coach/Documents/HoopLedger/Minutes Played.pdf"_s;
        minutes->mnuprint_Click();
        QCOMPARE(desk->fake.messages.texts(),
                 (QStringList{u"The screen image will be printed."_s,
                              platform::savedAsPdfMessage(desk->fake.printer.pdfFile)}));
    }

    void helpOpensTheMinutesTopic()
    {
        minutes->findChild<QAction *>(u"mnuInstructions2"_s)->trigger();
        const auto &asked = desk->fake.desktop.helpRequests;
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].helpFile, u"HoopLedger.chm"_s);
        QCOMPARE(asked[0].topic, u"duringgame.htm#minutesplayed"_s);
        QVERIFY(boxes().isEmpty());
    }
};

QTEST_MAIN(MinutesPlayedTest)
#include "tst_minutesplayed.moc"
