// The More Stats window as it is built and used: every control where the
// print-out expects it, its cells bound to the game sheet, typing kept, and
// the commands that show and hide it.
#include "app/Session.h"
#include "app/StatWindow.h"
#include "forms/Twips.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "reports/ReportWindows.h"
#include "support/BindingGaps.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace sheet;
using reports::GameInfoWindow;
using reports::MoreStatsWindow;

// Test fixture for the More Stats window. init() and cleanup() run around every test slot, so each
// test starts from a freshly started session. Values typed or booked in one test never reach the
// next.
class MoreStatsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<fakes::FakePlatform> fake;
    // Session owning the sheet and the windows. It is reset before the fake platform in cleanup().
    std::unique_ptr<app::Session> session;
    // Non-owning pointer into the session's window set. It dangles once cleanup() resets the
    // session, and init() fetches it again for the next test.
    MoreStatsWindow *more = nullptr;

    // Valid only between init() and cleanup(), since it dereferences the session.
    GameSheet &sheet() { return session->sheet(); }
    // findChild searches all descendants, not only direct children. It returns the first widget
    // with that object name, or null when none has it.
    QWidget *find(const QString &name) const { return more->findChild<QWidget *>(name); }
    // Yields null both when the name is absent and when the control is not a QLineEdit.
    QLineEdit *edit(const QString &name) const { return qobject_cast<QLineEdit *>(find(name)); }
    // Maps a control name to the sheet cell it is bound to, using the window's placement list
    // rather than the widget.
    CellId cellOf(const QString &name) const
    {
        const forms::Placed *p = nullptr;
        // The loop does not stop at a match, so if two placed rows shared a name the last one
        // would win.
        for (const forms::Placed &c : more->placed())
            if (c.row.objectName() == name)
                p = &c;
        // NoCell means no placed row carries that name. Callers treat it as a failed binding.
        return p ? p->cell : NoCell;
    }

private Q_SLOTS:
    // The fake platform is installed before the Session is built, so start-up runs against it.
    void init()
    {
        fake = std::make_unique<fakes::FakePlatform>();
        fake->install();
        session = std::make_unique<app::Session>();
        session->startUp();
        // Takes the More Stats window made during start-up. The QVERIFY stops the test early if
        // start-up made none.
        more = session->windows().get<MoreStatsWindow>();
        QVERIFY(more);
    }
    // Teardown runs in reverse order of init(): the session and its windows go first, while the
    // fake platform is still installed.
    void cleanup()
    {
        session.reset();
        fake.reset();
    }

    // The window at its size, and every control the user sees whole inside
    // it: a control placed off the client area would be cut on the screen
    // and on the print-out.
    void shownControlsLieInsideTheWindow()
    {
        // isVisible() is true only when the window is shown. Without show() every control would
        // read as hidden, and the loop would check nothing.
        more->show();
        // geometry() is in the parent's coordinates, so the client rectangle is anchored at 0,0 to
        // compare in the same space.
        const QRect client(QPoint(0, 0), more->client()->size());
        for (const forms::Placed &p : more->placed())
            if (p.widget->isVisible())
                QVERIFY2(client.contains(p.widget->geometry()), qPrintable(p.row.objectName()));
        // The expected client size is written in twips (15240 by 10425) and converted with
        // forms::px, the same conversion the layout uses.
        QCOMPARE(more->client()->size(), QSize(forms::px(15240), forms::px(10425)));
        QCOMPARE(more->windowTitle(), u"More Stats"_s);
    }

    // The striped table behind the player picture is drawn at the window's
    // first show, not while the start makes the window hidden.
    void playerTablePictureWaitsForTheFirstShow()
    {
        // Picture1 is the player picture, found by object name like every other control.
        auto *picture = qobject_cast<QLabel *>(find(u"Picture1"_s));
        QVERIFY(picture);
        // Before the first show the Window brush carries no texture at all.
        QVERIFY(picture->palette().brush(QPalette::Window).texture().isNull());
        more->show();
        const QPixmap stripes = picture->palette().brush(QPalette::Window).texture();
        // After show() the stripe pixmap is built at exactly the label's pixel size, not tiled
        // from a smaller image.
        QCOMPARE(stripes.size(), picture->size());
        // White and grey rows under a grey frame, as the window shows them.
        const QImage shown = picture->grab().toImage();
        // The picture is split into 15 equal bands. Sampling at 0.5 and 1.5 bands hits the middle
        // of the first and second band; a 361-pixel label gives a band of about 24.07, so y = 12
        // and y = 36.
        const double row = picture->height() / 15.0;
        // Pixels read from the grabbed image are ARGB with full alpha, hence the 0xFF prefix. The
        // corner pixel reads the frame colour.
        QCOMPARE(shown.pixel(0, 0), 0xFF808080u);
        // x = 2 keeps the sample off the left edge, where the corner pixel read the frame grey.
        QCOMPARE(shown.pixel(2, qRound(row * 0.5)), 0xFFFFFFFFu);
        QCOMPARE(shown.pixel(2, qRound(row * 1.5)), 0xFFE8E8E8u);
    }

    // One row per checked control. The twips column is the rectangle stored on the widget's twips
    // property. The visible column is the state expected after the window is shown.
    void controlsStandWhereThePrintOutExpects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        // A caption starting with frmHiddenStats/ is not shown text. It is the key of the sheet
        // cell the control must be bound to.
        QTest::addColumn<QString>("caption"); // labels, pictures, buttons; cells: their cell's key
        QTest::addColumn<bool>("visible");

        // buttons and pictures
        QTest::newRow("back") << "Command1" << QRect(600, 0, 1815, 615) << "Back to Main Screen"
                              << true;
        // Buttons are checked against their button text.
        QTest::newRow("game info")
            << "cmdGameInfo" << QRect(9240, 1320, 1335, 615) << "View/Enter Game Info" << true;
        // Pictures with a caption are checked through the label branch of the test, so they must
        // be QLabels.
        QTest::newRow("QTR1 block") << "Picture3" << QRect(5400, 240, 615, 255) << "QTR1" << true;
        QTest::newRow("TOTAL block")
            << "Picture15" << QRect(8280, 240, 855, 255) << "TOTAL" << true;
        QTest::newRow("score heading")
            << "Picture8" << QRect(120, 720, 2655, 333) << "Team Score by QTR" << true;
        QTest::newRow("score O.T.") << "Picture13" << QRect(2280, 1080, 495, 375) << "O.T." << true;
        QTest::newRow("player picture")
            << "Picture1" << QRect(1680, 2520, 8775, 5415)
            << "SEE MAIN SCREEN FOR THESE STATS NOT LISTED HERE" << true;
        // The banner rectangle is checked as written, independent of the twips layout of its
        // neighbours.
        QTest::newRow("banner") << "Picture2" << QRect(11280, 1560, 3500, 290)
                                << "HoopLedger Basketball Stats" << true;
        // per-period block
        QTest::newRow("fouls label")
            << "Label28" << QRect(3720, 480, 1695, 255) << "Your Team P-Fouls" << true;
        // Captions are compared exactly, spacing, dashes and spelling included.
        QTest::newRow("opp points label")
            << "Label5" << QRect(3240, 1800, 2175, 255) << "--Opponet'sPointsScored-" << true;
        QTest::newRow("own 1st fouls")
            << "txt1stpf" << QRect(5520, 480, 375, 285) << "frmHiddenStats/txt1stpf" << true;
        QTest::newRow("opp ot points")
            << "txtoppotpts" << QRect(7920, 1800, 375, 285) << "frmHiddenStats/txtoppotpts" << true;
        QTest::newRow("own fouls total")
            << "txttotpfs" << QRect(8520, 480, 375, 285) << "frmHiddenStats/txttotpfs" << true;
        QTest::newRow("own points total") << "txthiddentotpoints" << QRect(8520, 1440, 495, 285)
                                          << "frmHiddenStats/txthiddentotpoints" << true;
        QTest::newRow("opp points total") << "txtopptotscore" << QRect(8520, 1800, 495, 285)
                                          << "frmHiddenStats/txtopptotscore" << true;
        // A zero-height rectangle is the expected twips value for Line1. If Line1 is neither a
        // label, button nor line edit, only its place and visibility are checked.
        QTest::newRow("line") << "Line1" << QRect(3360, 1320, 5640, 0) << "" << true;
        // score by period
        QTest::newRow("own 1st") << "txt1" << QRect(120, 1440, 375, 285) << "frmHiddenStats/txt1"
                                 << true;
        QTest::newRow("own 3rd") << "Txt123" << QRect(1320, 1440, 375, 285)
                                 << "frmHiddenStats/Txt123" << true;
        QTest::newRow("opp ot") << "txtopp1234ot" << QRect(2280, 1800, 375, 285)
                                << "frmHiddenStats/txtopp1234ot" << true;
        // Rows with false are controls that exist and are bound but stay hidden after show().
        QTest::newRow("hidden own total") << "txtutotalscore" << QRect(2760, 1440, 495, 285)
                                          << "frmHiddenStats/txtutotalscore" << false;
        // player table
        QTest::newRow("name heading")
            << "Label11(19)" << QRect(0, 2160, 1695, 255) << "----------Player Name------" << true;
        QTest::newRow("DEF-REB heading")
            << "Label11(12)" << QRect(8160, 2160, 855, 255) << "  DEF-REB" << true;
        QTest::newRow("BLK heading")
            << "Label11(14)" << QRect(10560, 2160, 495, 255) << "    BLK" << true;
        // A single space is the expected label text of this hidden heading, not an empty string.
        QTest::newRow("hidden heading")
            << "Label11(16)" << QRect(11040, 2160, 855, 255) << " " << false;
        QTest::newRow("user heading 2")
            << "Text2" << QRect(12720, 2160, 975, 285) << "frmHiddenStats/Text2" << true;
        QTest::newRow("T-FLS heading")
            << "Label22" << QRect(14520, 2160, 495, 255) << "T-FLS" << true;
        // Control array indices are zero-based while rows count from one. name 15 is lblp15 and
        // blocks 15 is txtblk(14).
        QTest::newRow("name 15") << "lblp15" << QRect(120, 7560, 1575, 255)
                                 << "frmHiddenStats/lblp15" << true;
        QTest::newRow("blocks 15")
            << "txtblk(14)" << QRect(10680, 7560, 375, 285) << "frmHiddenStats/txtblk(14)" << true;
        // The points copies are bound to cells like the others but must stay hidden.
        QTest::newRow("points copy 1") << "txtpoints(0)" << QRect(11280, 2520, 375, 285)
                                       << "frmHiddenStats/txtpoints(0)" << false;
        QTest::newRow("user 2 of slot 8") << "txtudef2(7)" << QRect(13080, 5040, 375, 285)
                                          << "frmHiddenStats/txtudef2(7)" << true;
        QTest::newRow("tech fouls 1")
            << "txtTfls(0)" << QRect(14640, 2520, 375, 285) << "frmHiddenStats/txtTfls(0)" << true;
        // period table
        QTest::newRow("TOTALS") << "Label10" << QRect(120, 7920, 1575, 255) << "TOTALS" << true;
        QTest::newRow("FGM heading")
            << "Label11(20)" << QRect(1800, 7920, 495, 255) << "FGM" << true;
        QTest::newRow("DEF-REB period heading")
            << "Label11(32)" << QRect(8160, 7920, 855, 255) << "     DEF-REB" << true;
        QTest::newRow("BLK period heading")
            << "Label11(35)" << QRect(10680, 7920, 495, 255) << "BLK" << true;
        QTest::newRow("hidden period heading")
            << "Label11(18)" << QRect(11160, 7920, 615, 255) << " " << false;
        QTest::newRow("user heading 6")
            << "Text6" << QRect(13920, 7920, 615, 285) << "frmHiddenStats/Text6" << true;
        QTest::newRow("T-FLS twin") << "Label26" << QRect(14640, 7920, 495, 255) << "T-FLS" << true;
        // Period labels are compared with their exact text, including the trailing space on Third
        // Quarter.
        QTest::newRow("overtime label")
            << "Label7" << QRect(120, 9600, 1575, 255) << "Overtime Totals" << true;
        QTest::newRow("third label")
            << "Label1" << QRect(120, 8880, 1575, 255) << "Third Quarter " << true;
        QTest::newRow("1st FGM") << "txt1stfgm" << QRect(1800, 8160, 375, 285)
                                 << "frmHiddenStats/txt1stfgm" << true;
        QTest::newRow("4th 3PT%") << "txt4th3ptper" << QRect(5760, 9240, 375, 285)
                                  << "frmHiddenStats/txt4th3ptper" << true;
        QTest::newRow("2nd def reb")
            << "txt2ndreb" << QRect(8520, 8520, 375, 285) << "frmHiddenStats/txt2ndreb" << true;
        QTest::newRow("ot total reb")
            << "txtTotRebot" << QRect(9840, 9600, 375, 285) << "frmHiddenStats/txtTotRebot" << true;
        QTest::newRow("ot points copy") << "txtpointsot" << QRect(11280, 9600, 375, 285)
                                        << "frmHiddenStats/txtpointsot" << false;
        QTest::newRow("ot user 3")
            << "txtotudef3" << QRect(14040, 9600, 375, 285) << "frmHiddenStats/txtotudef3" << true;
        QTest::newRow("2nd tech fouls")
            << "txt2ndtfls" << QRect(14640, 8520, 375, 285) << "frmHiddenStats/txt2ndtfls" << true;
        QTest::newRow("game totals")
            << "Label27" << QRect(120, 9960, 1575, 255) << "Game Totals" << true;
        // Text35 is a line edit, so the long notice is checked through its cell binding rather
        // than its text.
        QTest::newRow("see main screen")
            << "Text35" << QRect(1800, 9960, 8655, 285) << "frmHiddenStats/Text35" << true;
        QTest::newRow("blocks total")
            << "txtblktot" << QRect(10680, 9960, 375, 285) << "frmHiddenStats/txtblktot" << true;
        QTest::newRow("points copy total") << "txtpointstot" << QRect(11280, 9960, 375, 285)
                                           << "frmHiddenStats/txtpointstot" << false;
        QTest::newRow("tech fouls total")
            << "txttftot" << QRect(14640, 9960, 375, 285) << "frmHiddenStats/txttftot" << true;
    }
    // Runs once per data row with the window shown.
    void controlsStandWhereThePrintOutExpects()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        more->show();
        QWidget *w = find(name);
        QVERIFY2(w, qPrintable(name));
        // The twips property is stored on each placed widget, so the exact layout rectangle is
        // checked, not pixel geometry.
        QCOMPARE(w->property("twips").toRect(), twips);
        // Line edits, and any control whose caption is a cell key, are checked by cell binding. A
        // control that is neither a label nor a button falls through all branches and is checked
        // only for place and visibility.
        if (qobject_cast<QLineEdit *>(w) || caption.startsWith("frmHiddenStats/"_L1)) {
            const CellId id = cellOf(name);
            QVERIFY2(id != NoCell, qPrintable(name));
            // The cell's key comes from the sheet's static table, so the check covers the binding,
            // not the displayed text.
            QCOMPARE(GameSheet::table().name(id).key(), caption);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            QCOMPARE(label->text(), caption);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            QCOMPARE(button->text(), caption);
        }
        // Compared after show() so that isVisible() reflects the control's own hidden flag.
        QCOMPARE(w->isVisible(), visible);
    }

    // Checks colours and fonts of sample labels, cells and both buttons.
    void fontsAndColours()
    {
        struct Look {
            const char *name;
            // Colours are written as 0xRRGGBB. QColor(QRgb) ignores the alpha byte, so 0x808080
            // compares as opaque grey.
            QRgb back, fore;
            const char *family;
            double size;
            bool bold;
        };
        // Samples cover both label styles: Arial Narrow headings and MS Sans Serif row labels,
        // bold or plain.
        const Look looks[] = {
            {"Label11(0)", 0x808080, 0xFFFFFF, "Arial Narrow", 8.25, true},
            {"Label11(25)", 0x808080, 0xFFFFFF, "Arial Narrow", 8.25, true},
            {"Label10", 0xFF0000, 0xFFFFFF, "MS Sans Serif", 12, true},
            {"Label28", 0x808080, 0xFFFFFF, "MS Sans Serif", 8.25, true},
            {"Label3", 0x808080, 0xFFFFFF, "MS Sans Serif", 8.25, true},
            {"Label2", 0xFFFFFF, 0x000000, "MS Sans Serif", 8.25, true},
            {"lblp2", 0x808080, 0xFFFFFF, "MS Sans Serif", 8.25, false},
            {"lblp3", 0xFFFFFF, 0x000000, "MS Sans Serif", 8.25, false},
        };
        for (const Look &l : looks) {
            QWidget *w = find(QString::fromLatin1(l.name));
            QVERIFY2(w, l.name);
            QCOMPARE(w->palette().color(QPalette::Window), QColor(l.back));
            QCOMPARE(w->palette().color(QPalette::WindowText), QColor(l.fore));
            QCOMPARE(w->font().family(), QString::fromLatin1(l.family));
            // QCOMPARE on doubles is fuzzy, so 8.25 matches a point size stored as 8.25 within
            // rounding.
            QCOMPARE(w->font().pointSizeF(), l.size);
            QCOMPARE(w->font().bold(), l.bold);
        }
        // Line edits paint their field with the Base and Text roles, not Window and WindowText, so
        // cells are checked on those roles.
        struct CellLook {
            const char *name;
            QRgb base, text;
            bool bold;
        };
        const CellLook cells[] = {
            // the per-period block alternates by column
            {"txt1stpf", 0x808080, 0xFFFFFF, false},
            {"txtopp2ndpf", 0xFFFFFF, 0x000000, true},
            {"txtoppotpts", 0x808080, 0xFFFFFF, false},
            {"txthiddentotpoints", 0xFFFFFF, 0x000000, true},
            // the player table by slot, the period table by period
            {"txtudef1(0)", 0xFFFFFF, 0x000000, false},
            {"txtudef1(1)", 0x808080, 0xFFFFFF, false},
            {"txt2ndfgm", 0x808080, 0xFFFFFF, false},
            {"txt3rdfgm", 0xFFFFFF, 0x000000, false},
            {"txtTotReb2nd", 0xFFFFFF, 0x000000, false},
            {"txttotudef2", 0x808080, 0xFFFFFF, false},
            // the hidden points copies
            {"txtpoints(3)", 0xFF0000, 0xFFFFFF, false},
            {"txtpoints2nd", 0xFF0000, 0xFFFFFF, false},
            // headings that are text boxes
            {"Text1", 0x808080, 0xFFFFFF, true},
            {"Text5", 0x808080, 0xFFFFFF, true},
        };
        for (const CellLook &c : cells) {
            QLineEdit *e = edit(QString::fromLatin1(c.name));
            QVERIFY2(e, c.name);
            QCOMPARE(e->palette().color(QPalette::Base), QColor(c.base));
            QCOMPARE(e->palette().color(QPalette::Text), QColor(c.text));
            QCOMPARE(e->font().bold(), c.bold);
        }
        // The back button is yellow with a bold 9.75-point MS Serif face.
        auto *back = qobject_cast<QPushButton *>(find("Command1"));
        QCOMPARE(back->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(back->font().family(), u"MS Serif"_s);
        QCOMPARE(back->font().pointSizeF(), 9.75);
        QVERIFY(back->font().bold());
        // The game info button keeps a plain light grey button colour.
        QCOMPARE(
            qobject_cast<QPushButton *>(find("cmdGameInfo"))->palette().color(QPalette::Button),
            QColor(0xC0, 0xC0, 0xC0));
    }

    // Builds the full list of names that must be editable and compares it with every non-read-only
    // line edit. Both lists are sorted, so order does not matter, but any extra or missing name
    // fails.
    void exactlyTheUnlockedCellsAcceptTyping()
    {
        QStringList expected;
        const auto add = [&](const QString &n) { expected << n; };
        // Each period adds its fouls, three user stats and technical fouls plus the opponent's
        // fouls. With a tag such as 2nd this gives txt2ndpf through txt2ndtfls and txtopp2ndpf.
        for (Period q : AllPeriods) {
            const QString tag = periodTag(q);
            for (const char *suffix : {"pf", "udef1", "udef2", "udef3", "tfls"})
                add(u"txt"_s + tag + QLatin1String(suffix));
            add(u"txtopp"_s + tag + u"pf"_s);
        }
        // Running scores, totals and the six heading text boxes are editable for the whole game,
        // not per period.
        for (const char *n : {"txt1",
                              "txt12",
                              "Txt123",
                              "txt1234",
                              "txt1234ot",
                              "txtopp1",
                              "txtopp12",
                              "txtopp123",
                              "txtopp1234",
                              "txtopp1234ot",
                              "txtutotalscore",
                              "txtopptotalscore",
                              "txthiddentotpoints",
                              "txttotudef1",
                              "txttotudef2",
                              "txttotudef3",
                              "txttftot",
                              "Text1",
                              "Text2",
                              "Text3",
                              "Text4",
                              "Text5",
                              "Text6"})
            add(QString::fromLatin1(n));
        // Each player slot from 0 to PlayerCount - 1 adds its three user stats, for example
        // txtudef2(7).
        for (int i = 0; i < PlayerCount; ++i)
            for (const char *n : {"txtudef1", "txtudef2", "txtudef3"})
                add(u"%1(%2)"_s.arg(QLatin1String(n)).arg(i));
        expected.sort();

        QStringList open;
        // findChildren is recursive, so line edits nested in the client area are counted too.
        for (QLineEdit *e : more->findChildren<QLineEdit *>())
            if (!e->isReadOnly())
                open << e->objectName();
        open.sort();
        QCOMPARE(open, expected);
    }

    // Passes only when the helper reports an empty list for this window.
    void everyCellOfTheWindowHasItsControl()
    {
        QCOMPARE(testing::bindingGaps(*more), QStringList());
    }

    // Checks that renaming a stat on the sheet shows up in the headings bound to it.
    void headingsFollowTheStatNames()
    {
        GameSheet &s = sheet();
        // udefHeading[1] is bound to Text2 in the player table.
        s.setText(s.team().udefHeading[1], u"Charg"_s);
        QCOMPARE(edit("Text2")->text(), u"Charg"_s);
        // The period table's headings keep their own texts.
        QCOMPARE(edit("Text5")->text(), u"udef2"_s);
        QCOMPARE(edit("Text4")->text(), u"udef1"_s);
        // Player numbers on the sheet match the label suffix directly: player 4 shows in lblp4.
        s.setText(s.player(4).nameLabel, u"4 Jones"_s);
        QCOMPARE(qobject_cast<QLabel *>(find("lblp4"))->text(), u"4 Jones"_s);
    }

    // Each row types 7 into a cell, then makes one more entry of the same kind. An empty
    // entryButton books the entry straight on the sheet.
    void typedFigureGetsOneFromTheNextEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entryButton"); // empty: booked on the sheet
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("after");
        QTest::newRow("player's user stat") << "txtudef1(3)"
                                            << "cmdUdef1" << int(Period::First) << "8";
        QTest::newRow("period's technical fouls") << "txt2ndtfls"
                                                  << "cmdTechFLS" << int(Period::Second) << "8";
        // The team total of a user stat is bumped by the same button as the player stat, with the
        // first period selected.
        QTest::newRow("team's user stat") << "txttotudef3"
                                          << "cmdUdef3" << int(Period::First) << "8";
        QTest::newRow("own period fouls") << "txt4thpf"
                                          << "cmdpf" << int(Period::Fourth) << "8";
        // The opponent's foul entry comes with the opponent window.
        QTest::newRow("opponent period fouls") << "txtopp1stpf"
                                               << "" << int(Period::First) << "8";
        // A scoring entry rebuilds the running score from the period points.
        QTest::newRow("running score") << "Txt123"
                                       << "cmdfgm" << int(Period::Third) << "2";
    }
    // Typing must reach the sheet and survive unrelated writes, and the next entry must count from
    // the typed value.
    void typedFigureGetsOneFromTheNextEntry()
    {
        QFETCH(QString, name);
        QFETCH(QString, entryButton);
        QFETCH(int, period);
        QFETCH(QString, after);
        GameSheet &s = sheet();
        app::StatWindow *stat = session->stat();
        // The period is chosen before typing, so a button entry books into the same period as the
        // typed cell.
        s.selectPeriod(Period(period));
        QLineEdit *e = edit(name);
        const CellId id = cellOf(name);
        // selectAll() makes the keystroke replace the cell's text rather than append to it.
        e->selectAll();
        QTest::keyClicks(e, "7");
        // The typed text is written through to the bound cell at once, not only on leaving the
        // field.
        QCOMPARE(s.text(id), u"7"_s);
        // Other writes leave the typed figure alone.
        s.add(s.period(Period::First).stat[size_t(StatColumn::Blk)], 1);
        QCOMPARE(e->text(), u"7"_s);
        // The next entry of its kind books on top of it.
        if (entryButton.isEmpty()) {
            s.add(id, 1);
        } else {
            // cmdp4 is clicked ahead of each entry button. For the player row the result is
            // expected in txtudef1(3).
            stat->findChild<QPushButton *>(u"cmdp4"_s)->click();
            stat->findChild<QPushButton *>(entryButton)->click();
        }
        QCOMPARE(e->text(), after);
    }

    // A long percentage must fit its narrow cell without moving the cell or altering the layout.
    void percentagesShowWholeInTheirNarrowCells()
    {
        GameSheet &s = sheet();
        more->show();
        const CellId id = s.periodCell(Period::Second, StatColumn::FgPer);
        // 2 of 3 is shown as 66.67%, with two decimals and a percent sign.
        s.setPercentage(id, 2, 3);
        QLineEdit *e = edit("txt2ndfgper");
        QCOMPARE(e->text(), u"66.67%"_s);
        // The text's advance in the cell's current font must not exceed the cell width.
        QVERIFY(e->fontMetrics().horizontalAdvance(e->text()) <= e->width());
        // The cell keeps its place and the layout row keeps its font.
        QCOMPARE(e->property("twips").toRect(), QRect(2760, 8520, 375, 285));
        // An empty family on the placed row means any smaller face is applied to the widget only,
        // never written back into the layout.
        QCOMPARE(more->placedControl(u"txt2ndfgper"_s)->row.font.family, QString());
        // A short figure is drawn in the window's own face again.
        s.setText(id, u"0"_s);
        // The whole QFont is compared, size included, so any shrinking for the long figure must be
        // fully undone.
        QCOMPARE(e->font(), more->font());
    }

    void lockedCellsRefuseTyping()
    {
        GameSheet &s = sheet();
        // playerCell(3) is shown by txtblk(2), since player numbers start at 1 and control indices
        // at 0.
        const CellId blocks = s.playerCell(3, StatColumn::Blk);
        s.setText(blocks, u"2"_s);
        QLineEdit *e = edit("txtblk(2)");
        e->selectAll();
        // The keystroke goes to a read-only field, so both the sheet and the field must still hold
        // 2.
        QTest::keyClicks(e, "9");
        QCOMPARE(s.text(blocks), u"2"_s);
        QCOMPARE(e->text(), u"2"_s);
    }

    // Closing hides the window without destroying it, and reopening shows sheet changes made while
    // it was hidden.
    void closeThenReopenKeepsTheEntriesMadeMeanwhile()
    {
        GameSheet &s = sheet();
        reports::showMoreStats(session->windows());
        QVERIFY(more->isVisible());
        // The QPointer turns null if the window is deleted, so it proves close() kept the object
        // alive.
        QPointer<MoreStatsWindow> guard(more);
        // close() returns false because the close is refused, yet the next checks expect the
        // window hidden.
        QVERIFY(!more->close());
        QVERIFY(guard);
        QVERIFY(!more->isVisible());

        // Player 5's second user stat shows in txtudef2(4), by the same one-off index shift.
        s.add(s.playerCell(5, StatColumn::Udef2), 1);
        s.add(s.periodCell(Period::Third, StatColumn::TFl), 1);
        // The second period's running score is shown by txt12.
        s.setText(s.period(Period::Second).ownRunning, u"31"_s);

        reports::showMoreStats(session->windows());
        // The window registry hands back the same object, not a new window.
        QCOMPARE(session->windows().get<MoreStatsWindow>(), more);
        QVERIFY(more->isVisible());
        QCOMPARE(edit("txtudef2(4)")->text(), u"1"_s);
        QCOMPARE(edit("txt3rdtfls")->text(), u"1"_s);
        QCOMPARE(edit("txt12")->text(), u"31"_s);
    }

    void showRestoresFromMinimisedWithTheFocus()
    {
        reports::showMoreStats(session->windows());
        more->showMinimized();
        // Minimising goes through the window system, so QTRY polls until the state arrives.
        QTRY_VERIFY(more->isMinimized());
        reports::showMoreStats(session->windows());
        QVERIFY(more->isVisible());
        QVERIFY(!more->isMinimized());
        // Showing again must un-minimise the window and make it active. The QTRY waits for
        // activation.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(more));
    }

    void backToMainScreen()
    {
        reports::showMoreStats(session->windows());
        // Waiting for More Stats to be active first makes the later activation of the stat window
        // a real change.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(more));
        qobject_cast<QPushButton *>(find("Command1"))->click();
        // The back button hides More Stats rather than closing it.
        QVERIFY(!more->isVisible());
        QWidget *stat = session->stat();
        QVERIFY(stat->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), stat);
    }

    void viewEnterGameInfoTakesTheOvertimeStep_data()
    {
        QTest::addColumn<QString>("oppTotal");
        QTest::addColumn<QString>("overtimeScore");
        // An opponent total of 61 becomes the overtime score 61. An empty total becomes 0 in the
        // overtime cells, while Text12 keeps the empty text.
        QTest::newRow("opponent has points") << "61"
                                             << "61";
        QTest::newRow("opponent has no total") << ""
                                               << "0";
    }
    // The game info button copies opponent figures into the Game Information window. It also
    // writes the overtime score back into More Stats.
    void viewEnterGameInfoTakesTheOvertimeStep()
    {
        QFETCH(QString, oppTotal);
        QFETCH(QString, overtimeScore);
        GameSheet &s = sheet();
        // The Game Information window's load has the main window loaded;
        // have both in place before setting the sheet up.
        session->windows().get<GameInfoWindow>();
        s.selectPeriod(Period::Ot);
        s.setText(s.opponent().totalPoints, oppTotal);
        // The overtime running score is emptied, so any value found afterwards comes from the
        // button.
        s.setText(s.period(Period::Ot).oppRunning, QString());
        // The fourth-period running score of 55 is expected to reach Text10 unchanged.
        s.setText(s.period(Period::Fourth).oppRunning, u"55"_s);

        reports::showMoreStats(session->windows());
        qobject_cast<QPushButton *>(find("cmdGameInfo"))->click();

        auto *info = session->windows().get<GameInfoWindow>();
        QVERIFY(info->isVisible());
        // The Game Information window opens beside More Stats, which stays shown.
        QVERIFY(more->isVisible());
        const auto *text11 = info->control<QLineEdit>(u"Text11"_s);
        QCOMPARE(text11->text(), overtimeScore);
        QCOMPARE(info->control<QLineEdit>(u"Text12"_s)->text(), oppTotal);
        QCOMPARE(info->control<QLineEdit>(u"Text10"_s)->text(), u"55"_s);
        // The same overtime score is written back into the More Stats overtime cell.
        QCOMPARE(edit("txtopp1234ot")->text(), overtimeScore);
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot, wrapping every one in init() and
// cleanup().
QTEST_MAIN(MoreStatsTest)
#include "tst_morestats.moc"
