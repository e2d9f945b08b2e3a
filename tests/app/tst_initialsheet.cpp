// The main window's load: the game sheet every game begins with, and the
// automatic behaviours as the per-user setting says.
#include "AppFixture.h"

#include "app/PlayMinderWindow.h"
#include "app/StatLayout.h"
#include "clock/GameClock.h"
#include "support/SheetSnapshot.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

using namespace sheet;

class InitialSheetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<apptest::Desk> desk;

private Q_SLOTS:
    // A fresh desk for each test, so one test's setting and recorded messages cannot reach the
    // next.
    void init() { desk = std::make_unique<apptest::Desk>(); }
    void cleanup() { desk.reset(); }

    void initialSheet_data()
    {
        QTest::addColumn<std::optional<QString>>("setting");
        QTest::addColumn<bool>("automatic");
        // Only the exact text "1" turns the behaviours on, and a missing setting counts as on:
        // surrounding blanks or a leading zero turn them off, so the value is neither trimmed nor
        // read as a number.
        QTest::newRow("missing counts as 1") << std::optional<QString>() << true;
        QTest::newRow("1") << std::optional<QString>(u"1"_s) << true;
        QTest::newRow("0") << std::optional<QString>(u"0"_s) << false;
        QTest::newRow("leading blank") << std::optional<QString>(u" 1"_s) << false;
        QTest::newRow("trailing blank") << std::optional<QString>(u"1 "_s) << false;
        QTest::newRow("leading zero") << std::optional<QString>(u"01"_s) << false;
    }
    void initialSheet()
    {
        QFETCH(std::optional<QString>, setting);
        QFETCH(bool, automatic);
        // The setting is stored before the session exists, because the load reads it while it
        // builds the sheet.
        desk->setSetting(setting);

        app::Session session;
        session.startUp();
        app::StatWindow *stat = session.stat();
        const GameSheet &s = session.sheet();

        // Every cell of the game, whichever window it belongs to.
        QString difference;
        // Every cell is compared with the fixture's starting sheet for this setting; on a
        // mismatch, difference holds the text that is printed.
        QVERIFY2(apptest::sheetEquals(s, apptest::initialSheet(automatic), &difference),
                 qPrintable(difference));

        // The state values of the main window.
        QCOMPARE(session.own().selected(), 0);
        QCOMPARE(session.own().redSlot(), 0);
        QVERIFY(!session.own().statButtonsEnabled());
        QVERIFY(!session.own().takebackEnabled());
        // An empty optional would mean no quarter is chosen; the load must choose the first.
        QCOMPARE(s.selectedPeriod(), std::optional<Period>(Period::First));
        for (Period q : AllPeriods)
            QVERIFY(s.isPeriodEnabled(q));
        QCOMPARE(s.oppQtrs(), 4);
        QCOMPARE(s.otQuestion(), QString());
        QCOMPARE(s.homeQtrs(), QString());
        QCOMPARE(session.own().pending().code(), QString());
        QCOMPARE(session.own().pending().slot, 0);
        for (int k = 1; k <= ShooterCount; ++k)
            QVERIFY(!session.opponent().playerEnabled(k));

        // The clock stands at sixty minutes.
        QCOMPARE(session.clock().countermin(), 60);
        // 3600 seconds is the sixty minutes of countermin times sixty.
        QCOMPARE(session.clock().clockremain(), qint64(3600));
        QCOMPARE(session.clock().timeouttimesk(), qint64(0));
        QCOMPARE(session.clock().nonstartup(), 0);
        QVERIFY(!stat->tmrtimeouttimesk()->isActive());

        // What the main window shows of it.
        for (const QString &name : app::statButtonNames())
            QVERIFY2(!stat->statButton(name)->isEnabled(), qPrintable(name));
        QVERIFY(!stat->statButton(u"cmdtakeback"_s)->isEnabled());
        QCOMPARE(stat->statButton(u"cmdUdef2"_s)->text(), u"udef2"_s);
        QVERIFY(stat->periodOption(Period::First)->isChecked());
        QVERIFY(stat->findChild<QRadioButton *>(u"optyouposs"_s)->isChecked());
        QVERIFY(!stat->findChild<QRadioButton *>(u"Option1"_s)->isChecked());
        QVERIFY(stat->findChild<QCheckBox *>(u"chkp5"_s)->isChecked());
        QVERIFY(!stat->findChild<QCheckBox *>(u"chkp6"_s)->isChecked());
        QCOMPARE(stat->findChild<QCheckBox *>(u"chkautostopclock"_s)->isChecked(), automatic);
        QCOMPARE(stat->windowTitle(), apptest::versionedCaption());
        QVERIFY(!stat->isVisible());

        // The automatic behaviours' window exists, hidden, with its toggle
        // ready and its boxes as the setting says.
        QVERIFY(session.windows().exists<app::PlayMinderWindow>());
        auto *playMinder = session.windows().get<app::PlayMinderWindow>();
        QVERIFY(!playMinder->isVisible());
        QVERIFY(playMinder->toggleButton()->isEnabled());
        // The toggle's caption offers the opposite of the current state: "&Disable" when the
        // behaviours are on.
        QCOMPARE(playMinder->toggleButton()->text(), automatic ? u"&Disable"_s : u"&Enable"_s);
        for (QCheckBox *box : playMinder->findChildren<QCheckBox *>())
            QVERIFY2(box->isChecked() == automatic, qPrintable(box->objectName()));

        // The load only reads the setting.
        QCOMPARE(desk->storedSetting(), setting);
        QVERIFY(desk->fake.messages.shown.isEmpty());
    }

    // With the behaviours on, each box's handler runs as the box is set, in
    // the order the load sets them; the shot chart's return mirror is ticked
    // only by the return-after-chart box, since the opponent-chart box runs
    // before that one is ticked.
    void handlersRunAsTheBoxesAreSet()
    {
        // With the behaviours on, the load ticks the boxes, which is what fires the handlers whose
        // order is recorded.
        desk->setSetting(u"1"_s);
        app::Session session;
        GameSheet &s = session.sheet();
        const AutoCells &a = s.automatic();
        const QSet<CellId> automaticCells{
            a.stopClock,           a.returnOpp,     a.displayShotChart, a.displayOppsChart,
            a.returnShotChart,     a.statStopClock, a.statReturn,       a.statDisplayShotChart,
            a.statReturnShotChart, a.statOppsChart, a.oppStopClock,     a.oppDisplayShotChart,
            a.chartReturn};
        QList<CellId> order;
        // Connected before startUp so that changes made during the load are seen; changes to cells
        // outside the watched set are ignored.
        connect(&s, &GameSheet::cellChanged, this, [&](CellId id) {
            if (automaticCells.contains(id))
                order << id;
        });
        session.startUp();
        // statOppsChart and oppDisplayShotChart are watched but absent here, so the load must not
        // change them; each cell that does change must change once, in this order.
        const QList<CellId> expected{
            a.displayOppsChart, a.displayShotChart, a.statDisplayShotChart, a.returnOpp,
            a.statReturn,       a.returnShotChart,  a.statReturnShotChart,  a.chartReturn,
            a.stopClock,        a.statStopClock,    a.oppStopClock};
        QCOMPARE(order, expected);
    }

    // The start makes every window of the start list, in the list's order,
    // main window first, each hidden and loaded once.
    void startCreatesEveryWindowHiddenInOrder()
    {
        app::Session session;
        QStringList made;
        QList<bool> shown;
        connect(&session.windows(), &forms::WindowRegistry::windowCreated, this,
                [&](const QString &name) {
                    made << name;
                    shown << session.windows().find(name)->isVisible();
                });
        // Constructing a session makes no window; only startUp does.
        QVERIFY(session.windows().created().empty());
        session.startUp();
        const QStringList order{
            u"stat"_s,           u"frmChart"_s,          u"frmplayminder"_s, u"frmOpponentsStats"_s,
            u"frmHiddenStats"_s, u"frm15playersgraph"_s, u"frmAbout"_s,      u"frmExcel"_s,
            u"frmGameInfo"_s,    u"frmminplyd"_s,        u"frmNumbers"_s};
        // Visibility is taken as each windowCreated signal arrives, so a window must be hidden
        // already when it is announced, not just once the start has finished.
        QCOMPARE(session.windows().startList(), order);
        QCOMPARE(made, order);
        QCOMPARE(shown, QList<bool>(order.size(), false));
        QStringList created;
        for (const forms::FormWindow *w : session.windows().created()) {
            created << w->objectName();
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        }
        QCOMPARE(created, order);
        // A second start makes nothing again and loads nothing again.
        const testing::SheetSnapshot before(session.sheet());
        session.startUp();
        QCOMPARE(made, order);
        QCOMPARE(before.changedCells(testing::SheetSnapshot(session.sheet())), QStringList());
    }

    // Each automatic behaviour keeps its mirrors in a session without any
    // window, as it does with them.
    void behavioursWorkBeforeTheirWindowExists_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("mirrors"); // ticked with the box, in a fresh game
        QTest::newRow("stop clock")
            << "chkautostopclock"
            << QStringList{"stat/chkautostopclock", "frmOpponentsStats/chkautostopclock"};
        QTest::newRow("return from opponent")
            << "chkautoreturnopp" << QStringList{"stat/chkautoreturn"};
        QTest::newRow("display after your shot")
            << "chkautodisplayshotchart" << QStringList{"stat/chkautodisplayshotchart"};
        QTest::newRow("display after opponent's shot")
            << "chkautodisplayoppschart" << QStringList{};
        QTest::newRow("return after the chart")
            << "chkautoreturnshotchart"
            << QStringList{"stat/chkautoreturnshotchart", "frmChart/chkautoreturn"};
    }
    void behavioursWorkBeforeTheirWindowExists()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, mirrors);
        app::Session session;
        GameSheet &s = session.sheet();
        const testing::SheetSnapshot before(s);
        // The box is ticked on the sheet of a session that never started, so its mirrors can only
        // be kept by the sheet itself.
        s.setChecked(s.find(Form::PlayMinder, box), true);
        QVERIFY(session.windows().created().empty());
        QStringList expected{u"frmplayminder/"_s + box + u"=1"_s};
        for (const QString &m : mirrors)
            expected << m + u"=1"_s;
        // Expected entries take the form "window/name=1" and are sorted, because the comparison
        // with changedCells depends on order.
        expected.sort();
        QCOMPARE(before.changedCells(testing::SheetSnapshot(s)), expected);

        // The same in a session with its windows, shown on the boxes.
        app::Session withWindows;
        withWindows.startUp();
        GameSheet &w = withWindows.sheet();
        // The box is unticked first, so ticking it is a real change whatever the load set.
        w.setChecked(w.find(Form::PlayMinder, box), false);
        const testing::SheetSnapshot started(w);
        w.setChecked(w.find(Form::PlayMinder, box), true);
        QStringList shownChanges = started.changedCells(testing::SheetSnapshot(w));
        // contains rather than equality, since with windows present more cells may change than the
        // box and its mirrors.
        QVERIFY2(shownChanges.contains(u"frmplayminder/"_s + box + u"=1"_s),
                 qPrintable(shownChanges.join(u", "_s)));
        QVERIFY(withWindows.windows()
                    .get<app::PlayMinderWindow>()
                    ->control<QCheckBox>(box)
                    ->isChecked());
    }

    void proceduresWithoutACaller()
    {
        app::Session session;
        session.startUp();
        app::StatWindow *stat = session.stat();
        // Each entry pairs a parameterless StatWindow member with the background colour, written
        // as 0xRRGGBB, that it must leave.
        const struct {
            void (app::StatWindow::*procedure)();
            unsigned rgb;
        } colours[] = {
            {&app::StatWindow::colorblack, 0x000000},
            {&app::StatWindow::colorlightblue, 0x8080FF},
            {&app::StatWindow::colornavy, 0x000080},
            {&app::StatWindow::colordarkgreen, 0x008000},
            {&app::StatWindow::colorbrown, 0xC04000},
            {&app::StatWindow::colorpurple, 0x800080},
            {&app::StatWindow::colordarkred, 0xC00000},
            {&app::StatWindow::coloryellow, 0xFFFF00},
            {&app::StatWindow::colorgreen, 0x00FF00},
            {&app::StatWindow::colororange, 0xFF8000},
            {&app::StatWindow::colormagenta, 0xFF00FF},
            {&app::StatWindow::colorred, 0xFF0000},
            {&app::StatWindow::colorwhite, 0xFFFFFF},
            {&app::StatWindow::coloryellow2, 0xFFFF00},
        };
        for (const auto &c : colours) {
            (stat->*c.procedure)();
            // Example: colorlightblue's 0x8080FF is red 128, green 128, blue 255; coloryellow and
            // coloryellow2 must give the same colour.
            QCOMPARE(stat->backgroundColour(), QColor(QRgb(c.rgb)));
        }

        stat->addtimeouttime();
        stat->addtimeouttime();
        // Two calls from a fresh session give 0.00002, so each call adds 0.00001.
        QCOMPARE(stat->timeouttime(), 0.00002);
        // The procedures left without an object of their own change nothing
        // of the game and show no window.
        const testing::SheetSnapshot untouched(session.sheet());
        stat->setsavefilename();
        stat->clearfnamepart2();
        stat->showempty1();
        stat->showempty2();
        stat->showempty3();
        QCOMPARE(untouched.changedCells(testing::SheetSnapshot(session.sheet())), QStringList());
        for (const forms::FormWindow *w : session.windows().created())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));

        // resetgame: every option enabled again, the first quarter, no
        // player, the clearing, the program's caption.
        GameSheet &s = session.sheet();
        // Moving through the second quarter to overtime leaves earlier options disabled, which
        // resetgame must undo.
        s.selectPeriod(Period::Second);
        s.selectPeriod(Period::Ot);
        stat->setplayernum(12);
        QCOMPARE(session.own().selected(), 12);
        // A stat cell set to "4" must read "0" afterwards, showing that resetgame runs the
        // clearing.
        s.setText(s.playerCell(3, StatColumn::Fgm), u"4"_s);
        stat->resetgame();
        for (Period q : AllPeriods)
            QVERIFY(s.isPeriodEnabled(q));
        QCOMPARE(s.currentPeriod(), Period::First);
        QCOMPARE(session.own().selected(), 0);
        QCOMPARE(s.text(s.playerCell(3, StatColumn::Fgm)), u"0"_s);
        // The caption goes back to the program's versioned caption, the same one the load sets.
        QCOMPARE(stat->windowTitle(), apptest::versionedCaption());
    }
};

QTEST_MAIN(InitialSheetTest)
#include "tst_initialsheet.moc"
