// The opponent window itself: its controls and their cells, how it is shown
// and hidden, where its buttons lead, its shooter buttons, and cells typed
// by hand.
#include "OpponentFixture.h"
#include "forms/Twips.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "shotchart/ChartWindow.h"
#include "support/BindingGaps.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

using namespace opptest;

// Each test starts a new opponent session in init and stops it in cleanup; window() finds a form
// of the given type among the session's windows.
class OppWindowTest : public OpponentTest {
    Q_OBJECT
    template <class T> T *window() { return session->windows().get<T>(); }

private Q_SLOTS:
    void init() { startOpponent(); }
    void cleanup() { stop(); }

    void theWindowAndItsCells()
    {
        QCOMPARE(opp->windowTitle(), u"Opponent's Stats "_s);
        // The client size is given in twips and converted by forms::px, so it is compared in
        // pixels.
        QCOMPARE(opp->client()->size(), QSize(forms::px(14595), forms::px(7845)));
        QCOMPARE(testing::bindingGaps(*opp), QStringList());
        QCOMPARE(opp->client()->palette().color(QPalette::Window), QColor(Qt::white));
        // Every control inside the window.
        const QRect client(0, 0, 14595, 7845);
        for (const forms::Placed &p : opp->placed())
            QVERIFY2(client.contains(QRect(p.row.left, p.row.top, p.row.width, p.row.height)),
                     qPrintable(p.row.objectName()));
        // The totals take typing; each has its heading.
        for (CellId id : sheet().opponent().cell) {
            const QString name = GameSheet::table().name(id).name;
            QVERIFY2(!opp->control<QLineEdit>(name)->isReadOnly(), qPrintable(name));
        }
        // lblheader is a control array; element 18 carries the points heading.
        QCOMPARE(opp->control<QLabel>(u"lblheader"_s, 18)->text(), u"Points"_s);
        QVERIFY(!opp->control<QLineEdit>(u"txtoppteamname"_s)->isReadOnly());
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QColor>("colour"); // invalid: the default face
        const auto row = [](const char *name, const char *caption, QColor colour = QColor()) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption)
                                << colour;
        };
        const QColor white(255, 255, 255), orange(255, 224, 192), red(255, 0, 0), green(0, 255, 0),
            yellow(255, 255, 0), silver(192, 192, 192);
        row("Command15", "Main Screen", yellow);
        row("Command3", "View Shot Chart");
        row("cmdOppBs", "BLOCKED SHOT", white);
        row("cmdOppStl", "STEAL", orange);
        row("cmdopppf", "P-FOUL", red);
        row("cmdOpp3PTM", "3 PTM", green);
        row("cmdOppFTM", "FTM", green);
        row("cmdOppFGM", "FGM", green);
        row("cmdopptf", "T-FOUL", red);
        row("cmdOppAst", "ASSIST", green);
        row("cmdOppTo", "Turn Over", orange);
        row("cmdOpp3pa", "3 PTA", yellow);
        row("cmdoppfta", "FTA", yellow);
        row("cmdoppfga", "FGA", yellow);
        row("cmdGameInfo", "View / Enter Game Info");
        row("Command1", "View More Stats", yellow);
        row("cmdopptakeback", "TAKEBACK LAST", yellow);
        row("cmdoppDreb", "DEF-REB", green);
        row("cmdOppOReb", "OFF-REB", silver);
    }
    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QColor, colour);
        auto *b = opp->control<forms::CaptionButton>(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QVERIFY(b->isEnabled());
        QVERIFY(!b->isHidden());
        if (colour.isValid())
            QCOMPARE(b->face(), colour);
    }

    void neverShownControls()
    {
        // These controls stay hidden. Of them, only Text1, txttbletter and the two test buttons
        // must also be disabled.
        for (const char *name : {"Text1", "Text5", "txttbletter", "chkautostopclock",
                                 "chkautodisplayshotchart", "cmdopptest", "cmdtest2takeback"})
            QVERIFY2(opp->control(QString::fromLatin1(name))->isHidden(), name);
        for (const char *name : {"Text1", "txttbletter", "cmdopptest", "cmdtest2takeback"})
            QVERIFY2(!opp->control(QString::fromLatin1(name))->isEnabled(), name);
        // The window's copy of the automatic stop follows the behaviours' box.
        QVERIFY(opp->control<QCheckBox>(u"chkautostopclock"_s)->isChecked());
        QVERIFY(!opp->control<QCheckBox>(u"chkautodisplayshotchart"_s)->isChecked());
    }

    // Made hidden at the start, its ten shooters disabled and reading "00"
    // until the numbers window gives them numbers.
    void shooterButtons()
    {
        // The window is hidden at start, and every shooter button reads "00" and is disabled.
        QVERIFY(!opp->isVisible());
        for (int k = 1; k <= ShooterCount; ++k) {
            QVERIFY(!opp->shooterButton(k)->isEnabled());
            QCOMPARE(opp->shooterButton(k)->text(), u"00"_s);
        }
        // Enabling player 8 enables shooter button 8, and shooter[7] is that button's number cell,
        // since the array counts from 0.
        team().setPlayerEnabled(8, true);
        QVERIFY(opp->shooterButton(8)->isEnabled());
        sheet().setText(sheet().opponent().shooter[7], u"23"_s);
        QCOMPARE(opp->shooterButton(8)->text(), u"23"_s);

        // The later choice replaces the earlier one, and neither an entry with its take-back nor
        // Clear Roster Data clears the selection.
        chooseShooter(4);
        chooseShooter(2);
        QCOMPARE(team().selected(), 2);
        oppClicks({"cmdoppfga", "cmdopptakeback"});
        command(u"mnuclear"_s);
        QCOMPARE(team().selected(), 2);
    }

    void closingHidesAndKeepsEverything()
    {
        showFromMainWindow();
        chooseShooter(5);
        oppClick(u"cmdOppAst"_s);
        // The automatic return took the window away; back again.
        command(u"Command3"_s);
        // keyClicks appends after the cell's existing "0", which is why the name reads "0Rivals".
        QTest::keyClicks(opp->control<QLineEdit>(u"txtoppteamname"_s), "Rivals");
        // The snapshot is taken after the typing, so closing and reopening must change no cell,
        // and the shooter and pending assist code (U) must survive.
        const testing::SheetSnapshot before(sheet());
        opp->close();
        QVERIFY(!opp->isVisible());
        command(u"Command3"_s);
        QVERIFY(opp->isVisible());
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), QStringList());
        QCOMPARE(text("frmOpponentsStats/txtoppteamname"), u"0Rivals"_s);
        QCOMPARE(team().selected(), 5);
        QCOMPARE(team().pending().code(), u"U"_s);
    }

    // After the automatic return has left it hidden and minimised, each way
    // of showing the window brings it back in its normal state.
    void shownRestoredAfterTheReturn_data()
    {
        QTest::addColumn<bool>("fromGameInformation");
        QTest::newRow("Enter Opponent's Stat") << false;
        QTest::newRow("Opponent's Stat Screen") << true;
    }
    void shownRestoredAfterTheReturn()
    {
        QFETCH(bool, fromGameInformation);
        showFromMainWindow();
        oppClick(u"cmdOppStl"_s);
        // The steal with the automatic return on leaves the window hidden and minimised, and the
        // main window takes the focus.
        QVERIFY(!opp->isVisible());
        QVERIFY(opp->isMinimized());
        QTRY_COMPARE(activeWindowName(), stat->objectName());
        if (fromGameInformation) {
            // The second path shows Game Information from the menu and then uses its Command5
            // button.
            command(u"mnushowgame"_s);
            window<reports::GameInfoWindow>()->control<QPushButton>(u"Command5"_s)->click();
        } else {
            button(u"Command3"_s)->click();
        }
        QVERIFY(opp->isVisible());
        QVERIFY(!opp->isMinimized());
        QTRY_COMPARE(activeWindowName(), opp->objectName());
    }

    void gameInformationBesideThisWindow()
    {
        showFromMainWindow();
        oppClick(u"cmdOppFGM"_s);
        sheet().selectPeriod(Period::Second);
        oppClick(u"cmdOpp3PTM"_s);
        // Command3 brings back the opponent window hidden by the automatic return before Game
        // Information is opened from it.
        command(u"Command3"_s);
        oppClick(u"cmdGameInfo"_s);
        auto *info = window<reports::GameInfoWindow>();
        QVERIFY(info->isVisible());
        QVERIFY(opp->isVisible());
        // The 2 of the first quarter's FGM goes in Text7. Text8 holds the running score through
        // two quarters, 2 + 3 = 5, and the total in Text12 is also 5.
        QCOMPARE(info->control<QLineEdit>(u"Text7"_s)->text(), u"2"_s);
        QCOMPARE(info->control<QLineEdit>(u"Text8"_s)->text(), u"5"_s);
        QCOMPARE(info->control<QLineEdit>(u"Text12"_s)->text(), u"5"_s);
    }

    void buttonsThatLeaveTheWindow_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Main Screen") << "Command15"
                                     << "stat";
        QTest::newRow("View More Stats") << "Command1"
                                         << "frmHiddenStats";
        QTest::newRow("View Shot Chart") << "Command3"
                                         << "frmChart";
    }
    void buttonsThatLeaveTheWindow()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, shown);
        showFromMainWindow();
        forms::FormWindow *target = session->windows().find(shown);
        // Any target other than the main window is minimised first, and the opponent window is
        // shown again, so the button has to restore the target and not just raise it.
        if (target != stat) {
            target->showMinimized();
            QTRY_VERIFY(target->isMinimized());
            command(u"Command3"_s);
        }
        oppClick(buttonName);
        // Each of these buttons hides the opponent window, and the target ends up shown, not
        // minimised, with the focus.
        QVERIFY(!opp->isVisible());
        QVERIFY(target->isVisible());
        QVERIFY(!target->isMinimized());
        QTRY_COMPARE(activeWindowName(), shown);
    }

    // A figure typed into a total is the window's own until an entry of its
    // kind copies it to the main window.
    void typedTotalsReachTheMainWindowWithTheNextEntry()
    {
        auto *assists = opp->control<QLineEdit>(u"txtoppast"_s);
        assists->selectAll();
        // After selectAll the typed 5 replaces the text but stays on this window. The assist then
        // adds 1 to the 5 and copies the 6 to the main window.
        QTest::keyClicks(assists, "5");
        QCOMPARE(text("frmOpponentsStats/txtoppast"), u"5"_s);
        QCOMPARE(text("stat/txtoppast"), u"0"_s);
        oppClick(u"cmdOppAst"_s);
        QCOMPARE(text("frmOpponentsStats/txtoppast"), u"6"_s);
        QCOMPARE(text("stat/txtoppast"), u"6"_s);
        // Typing the team name changes nothing else.
        const testing::SheetSnapshot before(sheet());
        // Only the team name box may change; it reads "0x" because the typing is appended to the
        // existing "0".
        QTest::keyClicks(opp->control<QLineEdit>(u"txtoppteamname"_s), "x");
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())),
                 QStringList{u"frmOpponentsStats/txtoppteamname=0x"_s});
    }
};

QTEST_MAIN(OppWindowTest)
#include "tst_oppwindow.moc"
