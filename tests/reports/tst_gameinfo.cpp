// The Game Information window: its controls where the print-out expects
// them, the load, the score table as a snapshot filled by its commands, the
// typed fields kept in the game sheet, and its three buttons.
#include "app/Session.h"
#include "app/StatWindow.h"
#include "forms/Twips.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "reports/ReportWindows.h"
#include "support/BindingGaps.h"
#include "support/FakePlatform.h"
#include "support/SheetSnapshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace sheet;
using reports::GameInfoWindow;
using reports::MoreStatsWindow;

// Tests of the Game Information window; init gives every test its own installed fake platform and
// a started session, and cleanup drops both, so no window or sheet text carries from one test to
// the next.
class GameInfoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<fakes::FakePlatform> fake;
    // Holds the sheet and the window registry that every helper below reaches through; a test that
    // replaces it with newSession must set info again before using edit, button or table.
    std::unique_ptr<app::Session> session;
    // Not owned here: it is the pointer the session's registry hands out, and it must be set again
    // after each newSession.
    GameInfoWindow *info = nullptr;

    GameSheet &sheet() { return session->sheet(); }
    forms::WindowRegistry &windows() { return session->windows(); }
    // Looks a control up by its object name in the window info points at, with names such as Text1
    // or Command4 as the form knows them.
    QLineEdit *edit(const QString &name) const { return info->control<QLineEdit>(name); }
    QPushButton *button(const QString &name) const { return info->control<QPushButton>(name); }

    // A session whose windows are made one by one, as a test asks for them.
    void newSession() { session = std::make_unique<app::Session>(); }
    // Distinct texts in the twelve sources of the score table.
    void setRunningScores(const QStringList &texts)
    {
        // texts is read by position in the table's order: 0 to 5 are the own row (Text1 to Text6),
        // 6 to 11 the opponent row (Text7 to Text12), so it must hold at least twelve entries.
        GameSheet &s = sheet();
        for (int q = 0; q < PeriodCount; ++q) {
            // Period q feeds own box q+1 and opponent box q+7, so for q = 2 texts[2] goes to
            // Text3's source and texts[8] to Text9's.
            s.setText(s.period(Period(q)).ownRunning, texts[q]);
            s.setText(s.period(Period(q)).oppRunning, texts[6 + q]);
        }
        // The two totals come from cells other than the periods: position 5 from the team's hidden
        // points, position 11 from the opponent's total points; the later tests see them in Text6
        // and Text12.
        s.setText(s.team().hiddenPoints, texts[5]);
        s.setText(s.opponent().totalPoints, texts[11]);
    }
    QStringList table() const
    {
        QStringList texts;
        // Reads Text1 to Text12 in that order, so index k-1 of the result lines up with the list
        // setRunningScores takes and can be compared with it whole.
        for (int k = 1; k <= 12; ++k)
            texts << edit(u"Text%1"_s.arg(k))->text();
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        // The fake platform is installed before the session exists, so the session starts up
        // against it.
        fake = std::make_unique<fakes::FakePlatform>();
        fake->install();
        newSession();
        // After the normal start the registry already has a Game Information window for get to
        // return; QVERIFY stops the test if it has none.
        session->startUp();
        info = windows().get<GameInfoWindow>();
        QVERIFY(info);
    }
    void cleanup()
    {
        // Reverse of init: the session goes first, while the fake platform it started under is
        // still installed.
        session.reset();
        fake.reset();
    }

    // The window at its size, and every control the user sees whole inside
    // it: a control placed off the client area would be cut on the screen
    // and on the print-out.
    void shownControlsLieInsideTheWindow()
    {
        info->show();
        // Child geometry is relative to the client widget, so the area is placed at the origin
        // with the client's size.
        const QRect client(QPoint(0, 0), info->client()->size());
        for (const forms::Placed &p : info->placed())
            if (p.widget->isVisible())
                QVERIFY2(client.contains(p.widget->geometry()), qPrintable(p.row.objectName()));
        // 10095 by 9105 twips, converted by forms::px, is the client size the print-out is laid
        // out for.
        QCOMPARE(info->client()->size(), QSize(forms::px(10095), forms::px(9105)));
        QCOMPARE(info->windowTitle(), u"Game Information"_s);
        QCOMPARE(testing::bindingGaps(*info), QStringList());
    }

    void controlsStandWhereThePrintOutExpects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        // For a text box this column holds the key of the sheet cell it is bound to, such as
        // frmGameInfo/Text1, not a caption.
        QTest::addColumn<QString>("caption"); // pictures and buttons; boxes: their cell's key
        QTest::addColumn<bool>("visible");

        QTest::newRow("main screen")
            << "Command2" << QRect(720, 120, 1575, 495) << " Main Screen" << true;
        QTest::newRow("more stats")
            << "Command4" << QRect(8520, 120, 1455, 615) << "View More Stats" << true;
        QTest::newRow("opponent") << "Command5" << QRect(8520, 840, 1455, 615)
                                  << "Opponent's Stat Screen" << true;
        // Buttons that are never shown still keep their twips rectangle, so the layout check
        // covers them too.
        QTest::newRow("refresh, never shown")
            << "Command3" << QRect(720, 720, 1575, 615) << "Refresh QTR's Scores" << false;
        QTest::newRow("print, never shown")
            << "Command1" << QRect(8880, 4200, 1215, 495) << "PRINT" << false;
        QTest::newRow("logo box") << "Picture2" << QRect(0, 0, 585, 650) << "" << true;
        QTest::newRow("QTR1") << "Picture3" << QRect(3120, 2640, 735, 375) << "QTR1" << true;
        QTest::newRow("O.T.") << "Picture7" << QRect(7320, 2640, 735, 375) << "O.T." << true;
        QTest::newRow("TOTALS") << "Picture8" << QRect(8280, 2640, 1095, 375) << "TOTALS" << true;
        QTest::newRow("own row") << "Picture11" << QRect(360, 3000, 2775, 495) << "HoopLedger Team"
                                 << true;
        QTest::newRow("opponent row")
            << "Picture10" << QRect(360, 3600, 2775, 495) << "Opponent's Team" << true;
        QTest::newRow("visiting heading")
            << "Picture12" << QRect(840, 4920, 2775, 615) << "Visiting Team" << true;
        // The trailing spaces are part of the caption and are compared exactly.
        QTest::newRow("date heading")
            << "Picture13" << QRect(960, 6000, 2415, 495) << "Date of Game:       " << true;
        QTest::newRow("attendance heading")
            << "Picture18" << QRect(720, 8400, 2655, 495) << "Attendance:       " << true;
        QTest::newRow("own 1st") << "Text1" << QRect(3120, 3000, 735, 495) << "frmGameInfo/Text1"
                                 << true;
        QTest::newRow("own total")
            << "Text6" << QRect(8160, 3000, 1215, 495) << "frmGameInfo/Text6" << true;
        QTest::newRow("opp 3rd") << "Text9" << QRect(5160, 3600, 735, 495) << "frmGameInfo/Text9"
                                 << true;
        QTest::newRow("opp total")
            << "Text12" << QRect(8160, 3600, 1215, 495) << "frmGameInfo/Text12" << true;
        QTest::newRow("visiting team") << "txtvisitingteam" << QRect(3600, 5040, 5175, 495)
                                       << "frmGameInfo/txtvisitingteam" << true;
        QTest::newRow("official 2")
            << "txtofficial2" << QRect(3360, 7440, 4815, 495) << "frmGameInfo/txtofficial2" << true;
        QTest::newRow("attendance") << "txtattendance" << QRect(3360, 8400, 2655, 495)
                                    << "frmGameInfo/txtattendance" << true;
    }
    void controlsStandWhereThePrintOutExpects()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        info->show();
        // Null for a name the window did not place; QVERIFY2 ends the test, naming the control,
        // before the pointer is used.
        const forms::Placed *p = info->placedControl(name);
        QVERIFY2(p, qPrintable(name));
        // Both the stored twips rectangle and its pixel geometry are checked, so a wrong rectangle
        // and a wrong conversion each fail on their own.
        QCOMPARE(p->widget->property("twips").toRect(), twips);
        QCOMPARE(p->widget->geometry(), forms::pxRect(twips));
        // Which caption applies depends on the control: text boxes by their bound cell, push
        // buttons by their text, anything else by the caption in its form row.
        if (p->row.kind == forms::Kind::TextBox) {
            QVERIFY(p->cell != NoCell);
            QCOMPARE(GameSheet::table().name(p->cell).key(), caption);
        } else if (auto *b = qobject_cast<QPushButton *>(p->widget)) {
            QCOMPARE(b->text(), caption);
        } else {
            QCOMPARE(p->row.caption, caption);
        }
        QCOMPARE(p->widget->isVisible(), visible);
        // The print button is disabled as well as hidden.
        if (name == "Command1"_L1)
            QVERIFY(!p->widget->isEnabled());
    }

    void everyBoxAcceptsTypingInTahoma()
    {
        const QList<QLineEdit *> boxes = info->findChildren<QLineEdit *>();
        // Twenty boxes: the twelve of the score table plus typed fields such as txthometeam,
        // txtvisitingteam, txtofficial2 and txtattendance.
        QCOMPARE(boxes.size(), 20);
        for (QLineEdit *e : boxes) {
            // Every box, the score table included, takes typing; a typed score is kept by the
            // sheet, as typedScoreStaysUntilTheNextFill shows.
            QVERIFY2(!e->isReadOnly(), qPrintable(e->objectName()));
            QCOMPARE(e->font().family(), u"Tahoma"_s);
            QCOMPARE(e->font().pointSizeF(), 14.25);
            QVERIFY(e->font().bold());
            QCOMPARE(e->property("twips").toRect().height(), 495);
        }
        // Only the More Stats button's colour and font are checked: pure yellow, Tahoma at 9.75
        // points.
        QCOMPARE(button("Command4")->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(button("Command4")->font().family(), u"Tahoma"_s);
        QCOMPARE(button("Command4")->font().pointSizeF(), 9.75);
    }

    // After the start the table is the copy of the cleared running scores:
    // the periods empty, the two totals "0".
    void startFillsTheTable()
    {
        // Twelve entries in table order: every box empty except the two totals, Text6 and Text12,
        // which read "0".
        QCOMPARE(table(), (QStringList{"", "", "", "", "", "0", "", "", "", "", "", "0"}));
    }

    // Game Information made first, before any other window: it fetches no
    // other window, clears nothing, and its load copies the running scores
    // as they stand into the table.
    void openingGameInformationFirstClearsNothing()
    {
        // A fresh session without startUp, so the only window made is the one this test creates.
        session.reset();
        newSession();
        GameSheet &s = sheet();
        // Blank entries are included, so the copy has to write empty text too.
        const QStringList scores{"10", "20", "", "40", "", "44", "9", "", "27", "36", "", "40"};
        setRunningScores(scores);
        s.setText(s.gameInfo().homeTeam, u"Central High"_s);
        s.setText(s.gameInfo().score[2], u"7"_s);
        s.setText(s.playerCell(4, StatColumn::Fgm), u"3"_s);
        s.setText(s.opponent().teamName, u"Rivals"_s);
        // Snapshot of the sheet before the window exists; comparing it with one taken after shows
        // every cell the window's load changed.
        const testing::SheetSnapshot typed(s);

        info = windows().create<GameInfoWindow>();
        // Only Game Information has been made: its load fetched no other window.
        QCOMPARE(windows().created(), std::vector<forms::FormWindow *>{info});
        QStringList filled;
        // A score cell counts as changed only where its typed text differs from the running score
        // copied in; score[2] was typed "7" and position 2 is empty, so "frmGameInfo/Text3=" is
        // expected.
        for (int k = 1; k <= 12; ++k)
            if (typed.text(s.gameInfo().score[k - 1]) != scores[k - 1])
                filled << u"frmGameInfo/Text%1=%2"_s.arg(k).arg(scores[k - 1]);
        filled.sort();
        // Any other changed cell, such as a cleared home team, player cell or opponent name, would
        // make this list differ.
        QCOMPARE(typed.changedCells(testing::SheetSnapshot(s)), filled);
        QCOMPARE(table(), scores);
        QCOMPARE(edit("txthometeam")->text(), u"Central High"_s);
        // Creating the window loads it but does not show it.
        QVERIFY(!info->isVisible());
    }

    void fillCopiesTheRunningScoresVerbatim()
    {
        // A leading space and the non-number "33x" must come through unchanged, so the fill copies
        // text and neither trims nor adds.
        const QStringList scores{"12", "", " 30", "41", "", "41", "8", "20", "", "33x", "", "33"};
        setRunningScores(scores);
        reports::showGameInformation(windows(), false);
        QVERIFY(info->isVisible());
        QCOMPARE(table(), scores);
    }

    void tableIsASnapshotUntilTheNextFill()
    {
        GameSheet &s = sheet();
        setRunningScores({"10", "", "", "", "", "10", "7", "", "", "", "", "7"});
        reports::showGameInformation(windows(), false);
        // An entry while the window is open moves More Stats, not the table.
        s.add(s.period(Period::First).ownRunning, 2);
        s.add(s.team().hiddenPoints, 2);
        QCOMPARE(edit("Text1")->text(), u"10"_s);
        QCOMPARE(edit("Text6")->text(), u"10"_s);
        reports::showGameInformation(windows(), false);
        QCOMPARE(edit("Text1")->text(), u"12"_s);
        QCOMPARE(edit("Text6")->text(), u"12"_s);
    }

    void menuFillTakesNoOvertimeStep()
    {
        GameSheet &s = sheet();
        // With overtime selected the fill still only copies: the opponent's overtime box stays
        // empty, and so does the running cell it reads.
        s.selectPeriod(Period::Ot);
        setRunningScores({"10", "20", "30", "40", "", "40", "9", "18", "27", "36", "", "61"});
        reports::showGameInformation(windows(), false);
        QCOMPARE(edit("Text11")->text(), QString());
        QCOMPARE(edit("Text12")->text(), u"61"_s);
        QCOMPARE(s.text(s.period(Period::Ot).oppRunning), QString());
    }

    void typedScoreStaysUntilTheNextFill()
    {
        GameSheet &s = sheet();
        setRunningScores({"10", "20", "", "", "", "20", "", "", "", "", "", ""});
        reports::showGameInformation(windows(), false);
        // Typing into a score box writes to the sheet's game-info score cell at once.
        QLineEdit *third = edit("Text3");
        third->selectAll();
        QTest::keyClicks(third, "99");
        QCOMPARE(s.text(s.gameInfo().score[2]), u"99"_s);
        // A running-score change while the window is open leaves the typed 99 in the box.
        s.add(s.period(Period::Second).ownRunning, 1);
        QCOMPARE(third->text(), u"99"_s);
        // The refill copies position 2 of the running scores, empty here, over the typed 99.
        reports::showGameInformation(windows(), false);
        QCOMPARE(third->text(), QString());
    }

    void typedFieldsSurviveCloseAndReopen()
    {
        GameSheet &s = sheet();
        reports::showGameInformation(windows(), false);
        QLineEdit *home = edit("txthometeam");
        home->selectAll();
        QTest::keyClicks(home, "Central High");
        QLineEdit *crowd = edit("txtattendance");
        crowd->selectAll();
        QTest::keyClicks(crowd, "1250");
        QCOMPARE(s.text(s.gameInfo().homeTeam), u"Central High"_s);
        QCOMPARE(s.text(s.gameInfo().attendance), u"1250"_s);

        // The guard tells whether the window object survives the close.
        QPointer<GameInfoWindow> guard(info);
        // close returns false, refusing to close, yet the window is hidden and the later show
        // brings back the same instance.
        QVERIFY(!info->close());
        QVERIFY(guard);
        QVERIFY(!info->isVisible());
        setRunningScores({"2", "", "", "", "", "2", "", "", "", "", "", ""});

        reports::showGameInformation(windows(), false);
        QVERIFY(info->isVisible());
        QCOMPARE(windows().get<GameInfoWindow>(), info);
        // The line edits taken before the close still show the typed texts, while Text1 takes the
        // new running score.
        QCOMPARE(home->text(), u"Central High"_s);
        QCOMPARE(crowd->text(), u"1250"_s);
        QCOMPARE(edit("Text1")->text(), u"2"_s);
    }

    void showRestoresFromMinimised()
    {
        reports::showGameInformation(windows(), false);
        info->showMinimized();
        QTRY_VERIFY(info->isMinimized());
        // Showing it again while minimised brings it back in its normal state.
        reports::showGameInformation(windows(), false);
        QVERIFY(info->isVisible());
        QVERIFY(!info->isMinimized());
    }

    void mainScreenHidesAndFocusesTheMainWindow()
    {
        reports::showGameInformation(windows(), false);
        // Command2 hides Game Information and activates the stat window; activation can reach the
        // application later from the window system, hence QTRY.
        button("Command2")->click();
        QVERIFY(!info->isVisible());
        QWidget *stat = session->stat();
        QVERIFY(stat->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), stat);
    }

    void viewMoreStatsHidesAndShowsMoreStatsRestored()
    {
        // Made here if not made yet, and minimised before Game Information is shown, so the click
        // has to restore it.
        auto *more = windows().get<MoreStatsWindow>();
        more->showMinimized();
        QTRY_VERIFY(more->isMinimized());
        reports::showGameInformation(windows(), false);
        button("Command4")->click();
        QVERIFY(!info->isVisible());
        QVERIFY(more->isVisible());
        QVERIFY(!more->isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(more));
    }

    // In a session where no opponent window exists, whatever the start list
    // holds: the button only hides Game Information.
    void opponentScreenWithoutTheOpponentWindowOnlyHides()
    {
        // A session without startUp and with no definition for the opponent form.
        session.reset();
        newSession();
        info = windows().create<GameInfoWindow>();
        reports::showGameInformation(windows(), false);
        button("Command5")->click();
        QVERIFY(!info->isVisible());
        // find returns null: the click made no opponent window.
        QCOMPARE(windows().find(Form::OpponentsStats), nullptr);
    }

    void opponentScreenShowsTheOpponentWindowRestored()
    {
        // A stand-in in the opponent window's place of the start list.
        session.reset();
        newSession();
        // Defines the opponent form as a plain FormWindow bound to this session's sheet and
        // registry, then creates it before Game Information so the button has a window to find.
        windows().define(formName(Form::OpponentsStats), [this] {
            return std::make_unique<forms::FormWindow>(formName(Form::OpponentsStats),
                                                       Form::OpponentsStats, &sheet(), &windows());
        });
        forms::FormWindow *opp = windows().create(formName(Form::OpponentsStats));
        info = windows().create<GameInfoWindow>();

        reports::showGameInformation(windows(), false);
        button("Command5")->click();
        QVERIFY(!info->isVisible());
        QVERIFY(opp->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(opp));

        // A minimised one comes back in its normal state, as every other way
        // of showing it brings it.
        opp->showMinimized();
        QTRY_VERIFY(opp->isMinimized());
        reports::showGameInformation(windows(), false);
        button("Command5")->click();
        QVERIFY(opp->isVisible());
        QVERIFY(!opp->isMinimized());
    }
};

// QTEST_MAIN builds a full application, which the widgets, activation and minimising in these
// tests need.
QTEST_MAIN(GameInfoTest)
#include "tst_gameinfo.moc"
