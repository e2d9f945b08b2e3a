// The main window as it is built: controls at their places, cells bound to
// the game sheet, the menu bar, and the message boxes answered by the fakes.
#include "AppFixture.h"
#include "app/Session.h"
#include "app/StatLayout.h"
#include "app/StatWindow.h"
#include "forms/Twips.h"
#include "platform/Platform.h"
#include "reports/MoreStatsWindow.h"
#include "support/BindingGaps.h"
#include "support/FakePlatform.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

using namespace sheet;

// Each test builds a new Session and starts it up, then works on that session's main window;
// cleanup destroys the session and everything it made.
class StatWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<app::Session> session;
    // Owned by the session and never deleted here; it dangles once cleanup has reset the session.
    app::StatWindow *stat = nullptr;

    QWidget *find(const QString &objectName) const
    {
        // Searches every descendant of the main window by object name and returns nullptr when
        // nothing matches, which callers check with QVERIFY.
        return stat->findChild<QWidget *>(objectName);
    }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<app::Session>();
        // startUp must run before stat() is read, because the main window's controls are tested as
        // they stand after the start.
        session->startUp();
        stat = session->stat();
    }
    void cleanup() { session.reset(); }

    void controlsStandAtTheirTwips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        // A name with "(n)" is element n of a control array, counted from zero, so slot 1 is (0).
        // Rows are 360 twips apart: slot 15 sits at 4320 + 14 × 360 = 9360.
        QTest::newRow("slot 1 FGM") << "txtfgm(0)" << QRect(1680, 4320, 375, 285);
        QTest::newRow("slot 15 FGM") << "txtfgm(14)" << QRect(1680, 9360, 375, 285);
        // Slot 8 lies at 4320 + 7 × 360 = 6840.
        QTest::newRow("slot 8 FT%") << "txtftper(7)" << QRect(4080, 6840, 495, 285);
        QTest::newRow("slot 15 total rebounds") << "txtTotReb(14)" << QRect(9720, 9360, 375, 285);
        QTest::newRow("slot 3 points") << "txtpnts(2)" << QRect(11280, 5040, 375, 285);
        QTest::newRow("slot 5 quarters") << "txtQTRS(4)" << QRect(11880, 5760, 375, 285);
        QTest::newRow("player button 15") << "cmdp15" << QRect(240, 9360, 1335, 375);
        QTest::newRow("on-court box 2") << "chkp2" << QRect(0, 4680, 255, 255);
        QTest::newRow("minutes 1") << "lblclock1" << QRect(12600, 4320, 795, 255);
        QTest::newRow("header FT%") << "Label11(5)" << QRect(4080, 4080, 615, 255);
        QTest::newRow("header player") << "Label11(19)" << QRect(0, 4080, 1695, 255);
        QTest::newRow("team FGM") << "txttotfgm" << QRect(1680, 9840, 375, 285);
        QTest::newRow("team points") << "txttmptstot" << QRect(11160, 9840, 495, 285);
        QTest::newRow("opponent points") << "txtopppoints" << QRect(11160, 10080, 495, 285);
        QTest::newRow("opponent fouls") << "txtopppf" << QRect(10560, 10080, 375, 285);
        QTest::newRow("FGM button") << "cmdfgm" << QRect(0, 3360, 1215, 495);
        QTest::newRow("OFF Rebound") << "cmdtf" << QRect(2760, 3480, 1455, 375);
        QTest::newRow("user stat 3") << "cmdUdef3" << QRect(8040, 3480, 1335, 495);
        QTest::newRow("Takeback") << "cmdtakeback" << QRect(6720, 3480, 1215, 375);
        QTest::newRow("overtime option") << "optot" << QRect(7560, 240, 255, 255);
        QTest::newRow("name box 2") << "Text2" << QRect(9480, 3120, 1575, 285);
        QTest::newRow("opp time-out") << "Check3" << QRect(13800, 3600, 255, 255);
    }
    void controlsStandAtTheirTwips()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QWidget *w = find(name);
        QVERIFY2(w, qPrintable(name));
        // Each control carries its design rectangle in a "twips" property, and its pixel geometry
        // must equal that rectangle run through forms::pxRect.
        QCOMPARE(w->property("twips").toRect(), twips);
        QCOMPARE(w->geometry(), forms::pxRect(twips));
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Captions are compared exactly, so a trailing blank counts as part of the text.
        QTest::newRow("3PTM keeps its blank") << "cmd3pm"
                                              << "3PTM ";
        QTest::newRow("FGA keeps its blank") << "cmdfgmiss"
                                             << "FGA ";
        QTest::newRow("TechFoul") << "cmdTechFLS"
                                  << "TechFoul";
        QTest::newRow("opponent") << "Command3"
                                  << "Enter Opponent's Stat";
        QTest::newRow("reset minutes") << "cmdResetMinutesPlayed"
                                       << "Reset Minutes Played";
        QTest::newRow("old clock") << "cmdclock_stopstart"
                                   << "Start";
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        auto *b = qobject_cast<QPushButton *>(find(name));
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
    }

    void headersAndColours()
    {
        // Index 6 is slot 7: its points box is white on red, its FGA box is black on white, and
        // the team total box is grey.
        auto *points = qobject_cast<QLineEdit *>(find("txtpnts(6)"));
        QCOMPARE(points->palette().color(QPalette::Base), QColor(0xFF, 0, 0));
        QCOMPARE(points->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0xFF));
        auto *fga = qobject_cast<QLineEdit *>(find("txtfga(6)"));
        QCOMPARE(fga->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(fga->palette().color(QPalette::Text), QColor(0, 0, 0));
        auto *total = qobject_cast<QLineEdit *>(find("txtfgatot"));
        QCOMPARE(total->palette().color(QPalette::Base), QColor(0x80, 0x80, 0x80));
        auto *header = qobject_cast<QLabel *>(find("Label11(16)"));
        QCOMPARE(header->text(), u"POINTS"_s);
        QCOMPARE(header->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
        // Every header of the player table in plain Arial.
        for (QLabel *l : stat->findChildren<QLabel *>()) {
            // Only the Label11 array, the player table's headers, is held to plain Arial.
            if (!l->objectName().startsWith("Label11("_L1))
                continue;
            QCOMPARE(l->font().family(), u"Arial"_s);
            QVERIFY2(!l->font().bold(), qPrintable(l->objectName()));
        }
        // The assist button's face is pure green.
        QCOMPARE(qobject_cast<QPushButton *>(find("cmdast"))->palette().color(QPalette::Button),
                 QColor(0, 0xFF, 0));
    }

    void onlyTheNameBoxesAcceptTyping()
    {
        // Collects every line edit that accepts typing; after sorting it must be exactly the three
        // name boxes, so every other box must be read-only.
        QStringList open;
        for (QLineEdit *e : stat->findChildren<QLineEdit *>())
            if (!e->isReadOnly())
                open << e->objectName();
        open.sort();
        QCOMPARE(open, (QStringList{"Text1", "Text2", "Text3"}));
    }

    void hiddenControlsAreHidden()
    {
        // The window is shown first, because any child of a hidden window reports isVisible()
        // false and the check would pass for every control.
        stat->show();
        for (const char *name : {"Frame2", "chkautostopclock", "chkautoreturn", "chkautooppshcart",
                                 "txtgameqtrs", "Label2"})
            QVERIFY2(!find(QString::fromLatin1(name))->isVisible(), name);
        QVERIFY(find("txtfgm(0)")->isVisible());
        // The time-out timer is idle after the start, with an interval of one second.
        QVERIFY(!stat->tmrtimeouttimesk()->isActive());
        QCOMPARE(stat->tmrtimeouttimesk()->interval(), 1000);
    }

    void everyBoundControlShowsItsCell()
    {
        // Every text box of the main window holds a cell of the game, and
        // every cell the game keeps for the main window has its control.
        QCOMPARE(testing::bindingGaps(*stat), QStringList());
    }

    void cellsFollowTheSheetBothWays()
    {
        GameSheet &s = session->sheet();
        // Player slot 4 is shown in array element 3, txtfgm(3).
        s.setText(s.playerCell(4, StatColumn::Fgm), u"5"_s);
        QCOMPARE(qobject_cast<QLineEdit *>(find("txtfgm(3)"))->text(), u"5"_s);
        s.setText(s.player(7).name, u"7 Center"_s);
        QCOMPARE(qobject_cast<QPushButton *>(find("cmdp7"))->text(), u"7 Center"_s);
        s.setChecked(s.player(4).onCourt, true);
        QVERIFY(qobject_cast<QCheckBox *>(find("chkp4"))->isChecked());

        // Typing and ticking go back into the sheet.
        auto *name = qobject_cast<QLineEdit *>(find("Text1"));
        // The box is emptied first so the typed text becomes the whole value; Text1 is bound to
        // the first user-stat name.
        name->clear();
        QTest::keyClicks(name, "Charges");
        QCOMPARE(s.text(s.team().udefName[0]), u"Charges"_s);
        // A click toggles the box, so this relies on slot 9 starting off court after startUp.
        qobject_cast<QCheckBox *>(find("chkp9"))->click();
        QVERIFY(s.isChecked(s.player(9).onCourt));
    }

    void stateShowsOnButtonsAndOptions()
    {
        GameSheet &s = session->sheet();
        // Changing the team state through own() must show up at once on the buttons without any
        // action in the window.
        session->own().setStatButtonsEnabled(false);
        session->own().setTakebackEnabled(false);
        for (const QString &n : app::statButtonNames())
            QVERIFY2(!find(n)->isEnabled(), qPrintable(n));
        QVERIFY(!find("cmdtakeback")->isEnabled());
        // Only the red slot gets the red face; slot 4 next to it stays white.
        session->own().setRedSlot(5);
        QCOMPARE(stat->playerButton(5)->face(), QColor(0xFF, 0, 0));
        QCOMPARE(stat->playerButton(4)->face(), QColor(0xFF, 0xFF, 0xFF));

        // Choosing a period on the sheet checks the matching option in the window.
        s.selectPeriod(Period::First);
        QVERIFY(stat->periodOption(Period::First)->isChecked());
        // A click on an option selects the period and runs its rule.
        stat->periodOption(Period::Second)->click();
        QCOMPARE(s.currentPeriod(), Period::Second);
        // After the move to the second period the first is disabled as well as unchecked.
        QVERIFY(!stat->periodOption(Period::First)->isEnabled());
        QVERIFY(!stat->periodOption(Period::First)->isChecked());
    }

    // The whole menu bar as the user opens it: every menu, item, caption
    // and separator, in order, submenus indented under their item.
    void menuTree()
    {
        QStringList tree;
        // Held in a std::function so the lambda can call itself for submenus; each level indents
        // two spaces, and a separator shows as "-".
        const std::function<void(const QWidget *, int)> walk = [&](const QWidget *menu, int depth) {
            for (QAction *a : menu->actions()) {
                // Every action, separators included, must be visible in the menu.
                QVERIFY2(a->isVisible(), qPrintable(a->objectName()));
                tree << QString(depth * 2, u' ') + a->objectName() + u' '
                        + (a->isSeparator() ? u"-"_s : a->text());
                if (a->menu())
                    walk(a->menu(), depth + 1);
            }
        };
        walk(stat->menuBar(), 0);
        const QStringList expected{
            u"mnufile &File"_s,
            u"  mnuFileOpen Import Game File"_s,
            u"  mnuprint Print"_s,
            u"    mnuprintyourstats Print Your Stats w/ Opp. Stat Totals"_s,
            u"    mnuprinthiddenstats Print Hidden Stats"_s,
            u"    mnuprintgameinfo Print Game Info"_s,
            u"    mnuprintshotchart Print Shot Chart"_s,
            u"  mnusep2 -"_s,
            u"  mnusaveshotchart Save Shot Chart"_s,
            u"  mnufilesave Save"_s,
            u"  mnubar -"_s,
            u"  mnuFileExit E&xit"_s,
            u"mnuRoster Roster"_s,
            u"  mnuRosterEdit &Edit Roster"_s,
            u"  mnuloadroster &Load Roster"_s,
            u"  mnusaveroster &Save Roster"_s,
            u"  mnuclearroster &Clear Roster"_s,
            u"  mnuseparator(1) -"_s,
            u"  mnuclear Clear Roster &Data"_s,
            u"mnuView &View"_s,
            u"  mnushowgame &Game Information"_s,
            u"  mnushotchart2 &Shot Chart"_s,
            u"  mnushowhidden &More Stats"_s,
            u"  mnuViewMinsPlayed M&inutes Played"_s,
            u"  mnuSeperator2 -"_s,
            u"  mnusetalltozero &Reset Stats"_s,
            u"mnuTools &Tools"_s,
            u"  mnushowplayminder &PlayMinder Settings"_s,
            u"mnuexcel &Purchase Excel Workbook"_s,
            u"  mnuexcelworkbook Excel &Basketball Workbook Screen Shot"_s,
            u"  mnuexcelgraphone Excel &Graph Screen Shot"_s,
            u"  mnuseparator5(0) -"_s,
            u"  mnupurchaseworkbook4 &Purchase Excel 2000 Basketball Workbook"_s,
            u"mnuHelp He&lp"_s,
            u"  mnuHelpContents &Contents"_s,
            u"  mnuinstructions &Topics"_s,
            u"    mnumaininstructions &Using HoopLedger During a Game"_s,
            u"    mnutimerinstructions Using &Minutes Played Timer"_s,
            u"    mnushotchartinstructions Using the &Shot Chart"_s,
            u"mnuAbout &About"_s,
        };
        // The comparison is exact, so order, captions, mnemonics and separators all count.
        QCOMPARE(tree, expected);
    }

    void captionCarriesTheVersion()
    {
        QCOMPARE(stat->windowTitle(), apptest::versionedCaption());
        // The literal VERSION token must not be left in the title.
        QVERIFY(!stat->windowTitle().contains(u"VERSION"_s));
    }

    void proceduresWithoutACaller()
    {
        GameSheet &s = session->sheet();
        // Two automatic settings are turned off before testallstats runs, so the run goes on
        // without them.
        s.setChecked(s.automatic().statDisplayShotChart, false);
        s.setChecked(s.automatic().statStopClock, false);
        stat->testallstats();
        // Every slot: 2 + 3 + 2 + 1 points, one foul, one steal.
        for (int p = 1; p <= PlayerCount; ++p) {
            QCOMPARE(s.text(s.playerCell(p, StatColumn::Points)), u"6"_s);
            QCOMPARE(s.text(s.playerCell(p, StatColumn::PFl)), u"1"_s);
            QCOMPARE(s.text(s.playerCell(p, StatColumn::FgPer)), u"50.00%"_s);
        }
        // The team total is the sum over the slots: 15 slots at 6 points each gives 90.
        QCOMPARE(s.text(s.teamCell(StatColumn::Points)), u"90"_s);
        // showmorestats copies the points into the pointsCopy cells of player, period and team,
        // and shows the MoreStatsWindow.
        stat->showmorestats();
        QCOMPARE(s.text(s.player(9).pointsCopy), u"6"_s);
        QCOMPARE(s.text(s.period(Period::First).pointsCopy), u"90"_s);
        QCOMPARE(s.text(s.team().pointsCopy), u"90"_s);
        QVERIFY(session->windows().get<reports::MoreStatsWindow>()->isVisible());
    }

    // The main window asks its questions and tells its results through the
    // desktop seam: a take-back's message reaches the installed boxes.
    void messagesGoThroughTheDesktopSeam()
    {
        // The fake stays installed only while this test runs and records each message box instead
        // of showing it.
        fakes::FakePlatform fake;
        fake.install();
        // Selects slot 2, enters a steal, then takes it back, which produces exactly one message.
        qobject_cast<QPushButton *>(find("cmdp2"))->click();
        qobject_cast<QPushButton *>(find("cmdstl"))->click();
        qobject_cast<QPushButton *>(find("cmdtakeback"))->click();
        QCOMPARE(fake.messages.shown.size(), 1);
        const platform::Message &m = fake.messages.shown.at(0);
        QCOMPARE(m.text, u"Takeback was successful."_s);
        QCOMPARE(m.buttons, platform::Buttons::Ok);
        QCOMPARE(m.icon, platform::Icon::Exclamation);
        // The title is optional in a message; here it must be present and read "Takeback".
        QCOMPARE(m.title, std::optional<QString>(u"Takeback"_s));
        // The take-back has undone the steal, so slot 2's steal count is back to "0".
        QCOMPARE(session->sheet().text(session->sheet().playerCell(2, StatColumn::Stl)), u"0"_s);
    }
};

// QTEST_MAIN supplies main(), which runs every private slot as a test.
QTEST_MAIN(StatWindowTest)
#include "tst_statwindow.moc"
