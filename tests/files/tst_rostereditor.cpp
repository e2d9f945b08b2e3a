// The roster editor: the dialog as drawn, the 13-character rule with its
// beep, OK writing the three copies of the names, the three ways out that
// change nothing, and Edit Roster making a new editor each time.
#include "files/Roster.h"
#include "files/RosterEditor.h"

#include "FileChecks.h"
#include "clock/GameClock.h"
#include "forms/Modal.h"
#include "forms/Twips.h"
#include "platform/Platform.h"
#include "sheet/GameSheet.h"
#include "support/SheetSnapshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace sheet;
using namespace Qt::StringLiterals;

// Every test gets a fresh sheet. open() builds an editor over the sheet's current names, and beeps
// counts calls to the platform's beep hook.
class RosterEditorTest : public QObject {
    Q_OBJECT
    std::unique_ptr<GameSheet> sheet;
    std::unique_ptr<files::RosterEditor> editor;
    // Reset to zero in init(), so each test counts only its own beeps.
    int beeps = 0;

    // A new editor over the sheet as it stands, shown as Edit Roster shows it.
    files::RosterEditor *open()
    {
        // A new editor replaces any earlier one, and it reads the names when it is constructed. A
        // window that is never exposed only causes a warning, not a failure.
        editor = std::make_unique<files::RosterEditor>(*sheet);
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor.get()))
            qWarning("the roster editor was not exposed");
        return editor.get();
    }
    // Reads the name from the sheet, not from the editor's box, so it shows what has actually been
    // written.
    QString name(int slot) const { return sheet->text(sheet->player(slot).name); }
    void setName(int slot, const QString &text) { sheet->setText(sheet->player(slot).name, text); }

    void verifyCopiesAgree() { filetest::verifyCopiesAgree(*sheet); }

private Q_SLOTS:
    void initTestCase()
    {
        // The hook captures this for the whole test case and is emptied in cleanupTestCase(), so
        // no hook remains pointing at the finished test object.
        platform::services().hooks.beep = [this] { ++beeps; };
    }
    void cleanupTestCase() { platform::services().hooks.beep = {}; }
    void init()
    {
        sheet = std::make_unique<GameSheet>();
        beeps = 0;
    }
    // The editor was built over the sheet, so it is destroyed first.
    void cleanup()
    {
        editor.reset();
        sheet.reset();
    }

    void asDrawn()
    {
        files::RosterEditor *w = open();
        QCOMPARE(w->objectName(), u"frmRosterEdit"_s);
        QCOMPARE(w->windowTitle(), u"Roster Editor"_s);
        // Sizes are given in twips and converted by forms::px. Equal minimum and maximum sizes
        // mean the window cannot be resized.
        QCOMPARE(w->size(), QSize(forms::px(6225), forms::px(4545)));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(
            !(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w->font().family(), u"Tahoma"_s);
        QCOMPARE(w->font().pointSizeF(), 8.25);

        // Each control stores its rectangle in twips in a "twips" property, and its geometry must
        // be that rectangle converted. Only the corner boxes are checked: slots 1 to 8 are on the
        // left and 9 to 15 on the right, with rows 360 twips apart, so slot 8 is at 1200 + 7 × 360
        // = 3720 and slot 15 at 1200 + 6 × 360 = 3360.
        const struct {
            const char *name;
            QRect twips;
            const char *caption;
        } controls[] = {
            {"lblTitle", {120, 120, 4575, 255}, "Roster Editor"},
            {"lblInstructions",
             {120, 360, 6015, 735},
             "Type your player names into the boxes below and press OK to save the roster. Make "
             "sure you include their player number if you want this information in your roster. "
             "There is a 13 character limit on player names."},
            {"lblPlayer1", {120, 1200, 735, 255}, "Player 1:"},
            {"txtPlayer1", {960, 1200, 2055, 285}, ""},
            {"lblPlayer8", {120, 3720, 735, 255}, "Player 8:"},
            {"txtPlayer8", {960, 3720, 2055, 285}, ""},
            {"lblPlayer9", {3120, 1200, 735, 255}, "Player 9:"},
            {"txtPlayer9", {3960, 1200, 2055, 285}, ""},
            {"lblPlayer15", {3120, 3360, 735, 255}, "Player 15:"},
            {"txtPlayer15", {3960, 3360, 2055, 285}, ""},
            {"cmdCancel", {3840, 4080, 1095, 375}, "&Cancel"},
            {"cmdOK", {5040, 4080, 1095, 375}, "&OK"},
        };
        for (const auto &c : controls) {
            QWidget *control = w->findChild<QWidget *>(QString::fromLatin1(c.name));
            QVERIFY2(control, c.name);
            QCOMPARE(control->property("twips").toRect(), c.twips);
            QCOMPARE(control->geometry(), forms::pxRect(c.twips));
            QString caption;
            if (auto *l = qobject_cast<QLabel *>(control))
                caption = l->text();
            else if (auto *b = qobject_cast<QPushButton *>(control))
                caption = b->text();
            else
                caption = qobject_cast<QLineEdit *>(control)->text();
            QCOMPARE(caption, QString::fromLatin1(c.caption));
        }
        QVERIFY(w->findChild<QLabel *>(u"lblTitle"_s)->font().bold());
        QVERIFY(w->cmdOK()->font().bold());
        QVERIFY(!w->cmdCancel()->font().bold());
        QVERIFY(w->cmdOK()->isDefault());
        // There are exactly PlayerCount text boxes, one for each slot.
        QCOMPARE(w->findChildren<QLineEdit *>().size(), PlayerCount);

        // Tab: the fifteen boxes, Cancel, OK, and round again.
        QCOMPARE(w->focusWidget(), w->txtPlayer(1));
        QList<QWidget *> chain;
        QWidget *next = w->txtPlayer(1);
        // There are eighteen stops: fifteen boxes, Cancel, OK, and box 1 again to show that the
        // order wraps around. The inner loop skips widgets without tab focus, such as the labels.
        for (int i = 0; i < 18; ++i) {
            chain.append(next);
            do
                next = next->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus));
        }
        QList<QWidget *> expected;
        for (int p = 1; p <= PlayerCount; ++p)
            expected.append(w->txtPlayer(p));
        expected << w->cmdCancel() << w->cmdOK() << w->txtPlayer(1);
        QCOMPARE(chain, expected);
    }

    void opensWithTheCurrentNames()
    {
        setName(1, u"4 Smith"_s);
        setName(7, u"23 Longer Than Thirteen"_s);
        setName(15, u"1234567890123"_s);
        setName(12, u"12 Another Long One"_s);
        const testing::SheetSnapshot before(*sheet);
        files::RosterEditor *w = open();
        QCOMPARE(w->txtPlayer(1)->text(), u"4 Smith"_s);
        // Names longer than thirteen characters are cut when shown, so "23 Longer Than Thirteen"
        // becomes "23 Longer Tha". Slot 15 already holds exactly thirteen characters, so only
        // slots 7 and 12 cause a beep.
        QCOMPARE(w->txtPlayer(7)->text(), u"23 Longer Tha"_s);
        QCOMPARE(w->txtPlayer(12)->text(), u"12 Another Lo"_s);
        QCOMPARE(w->txtPlayer(15)->text(), u"1234567890123"_s);
        QCOMPARE(w->txtPlayer(2)->text(), QString());
        // One beep for each name cut, and nothing written while opening.
        QCOMPARE(beeps, 2);
        QVERIFY(before.changedCells(testing::SheetSnapshot(*sheet)).isEmpty());
    }

    void limit_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeped");
        // Each row gives the starting name, the caret position, whether the input is pasted, the
        // input itself, the text expected in the box and the number of beeps.
        QTest::newRow("typing up to 13") << "12 Smit" << 7 << false << "hson"
                                         << "12 Smithson" << 0;
        QTest::newRow("exactly 13") << "123456789012" << 12 << false << "3"
                                    << "1234567890123" << 0;
        QTest::newRow("a 14th character at the end") << "1234567890123" << 13 << false << "X"
                                                     << "1234567890123" << 1;
        // Inserting J at position 3 makes fourteen characters. The last one, a, is dropped and one
        // beep sounds.
        QTest::newRow("typing into the middle of a full name")
            << "12 Smithsonia" << 3 << false << "J"
            << "12 JSmithsoni" << 1;
        // A fills the thirteenth place, then B and C are each refused with a beep, which makes
        // two.
        QTest::newRow("typing on past the limit") << "123456789012" << 12 << false << "ABC"
                                                  << "123456789012A" << 2;
        QTest::newRow("pasting 20 characters into an empty box")
            << "" << 0 << true << "ABCDEFGHIJKLMNOPQRST"
            << "ABCDEFGHIJKLM" << 1;
        // The paste and the text after the caret together make seventeen characters. Only the
        // first thirteen are kept, so 345 is lost, and the whole paste gives a single beep.
        QTest::newRow("pasting into the middle") << "12345" << 2 << true << "abcdefghijkl"
                                                 << "12abcdefghijk" << 1;
    }
    void limit()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(int, beeped);
        setName(3, start);
        QLineEdit *box = open()->txtPlayer(3);
        box->setFocus();
        box->setCursorPosition(caret);
        if (paste) {
            QApplication::clipboard()->setText(input);
            QTest::keySequence(box, QKeySequence::Paste);
        } else {
            QTest::keyClicks(box, input);
        }
        QCOMPARE(box->text(), text);
        QCOMPARE(beeps, beeped);
        // After any cut the caret is at 13, the end of the box, even when the input went into the
        // middle.
        if (beeped > 0)
            QCOMPARE(box->cursorPosition(), 13);
        // Only OK writes the name.
        QCOMPARE(name(3), start);
    }

    // Slot 5 was longer than the limit, so OK writes it back cut to thirteen characters, because
    // OK writes what the boxes show. Player 2's points must not change, and only the button and
    // label copies may.
    void okWritesEveryCopy()
    {
        setName(2, u"2 Old"_s);
        setName(5, u"23 Longer Than Thirteen"_s);
        setName(9, u"9 Stays"_s);
        sheet->setText(sheet->playerCell(2, StatColumn::Points), u"14"_s);
        const testing::SheetSnapshot before(*sheet);
        files::RosterEditor *w = open();
        w->txtPlayer(1)->setText(u"4 Smith"_s);
        w->txtPlayer(2)->clear();
        QTest::mouseClick(w->cmdOK(), Qt::LeftButton);

        // OK accepts the dialog and hides it.
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(!w->isVisible());
        QCOMPARE(name(1), u"4 Smith"_s);
        QCOMPARE(name(2), QString());
        QCOMPARE(name(5), u"23 Longer Tha"_s);
        QCOMPARE(name(9), u"9 Stays"_s);
        QCOMPARE(name(15), QString());
        verifyCopiesAgree();
        for (const QString &cell : before.changedCells(testing::SheetSnapshot(*sheet)))
            QVERIFY2(cell.startsWith(u"stat/cmdp"_s) || cell.startsWith(u"frmHiddenStats/lblp"_s),
                     qPrintable(cell));
    }

    // Each row is one way to leave the editor without accepting it.
    void waysOutThatChangeNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Esc in a box") << "esc";
        QTest::newRow("the close box") << "close";
    }
    void waysOutThatChangeNothing()
    {
        QFETCH(QString, how);
        setName(4, u"23 Longer Than Thirteen"_s);
        setName(6, u"6 Jones"_s);
        const testing::SheetSnapshot before(*sheet);
        files::RosterEditor *w = open();
        // These edits give the editor unsaved text that must be thrown away.
        QTest::keyClicks(w->txtPlayer(6), u" Jr"_s);
        w->txtPlayer(1)->setText(u"1 New"_s);
        if (how == u"cancel")
            QTest::mouseClick(w->cmdCancel(), Qt::LeftButton);
        else if (how == u"esc")
            QTest::keyClick(w->txtPlayer(6), Qt::Key_Escape);
        else
            QVERIFY(w->close());
        // Every way out rejects the dialog, hides it and writes nothing to the sheet.
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(!w->isVisible());
        QVERIFY(before.changedCells(testing::SheetSnapshot(*sheet)).isEmpty());
    }

    void enterIsOk_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("in the first box") << 1;
        QTest::newRow("in the last box") << 15;
    }
    // Return in any box presses the default OK button. Both the first and the last box are tried.
    void enterIsOk()
    {
        QFETCH(int, slot);
        files::RosterEditor *w = open();
        w->txtPlayer(slot)->setFocus();
        QTest::keyClicks(w->txtPlayer(slot), u"8 Enter"_s);
        QTest::keyClick(w->txtPlayer(slot), Qt::Key_Return);
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(name(slot), u"8 Enter"_s);
        verifyCopiesAgree();
    }

    // ModalAnswer takes the place of the editor's modal run. Its lambda checks that the editor is
    // modal and owned by owner, records the first two boxes, then calls act. act is captured by
    // reference, so each run uses whatever act was assigned last.
    void editRosterMakesANewEditorEachTime()
    {
        gameclock::GameClock clock(*sheet);
        QString filename;
        QWidget owner;
        const filetest::NoClearing noClearing{};
        const files::CommandContext context{*sheet, clock, filename, &owner, noClearing};
        setName(1, u"1 First"_s);

        // What the user does in the editor, in the place of its modal run.
        QPointer<files::RosterEditor> shown;
        QStringList seen;
        std::function<void(files::RosterEditor *)> act;
        const forms::ModalAnswer answer([&](QDialog &dialog) {
            shown = qobject_cast<files::RosterEditor *>(&dialog);
            QVERIFY(shown);
            QVERIFY(shown->isModal());
            QCOMPARE(shown->parentWidget(), &owner);
            seen = {shown->txtPlayer(1)->text(), shown->txtPlayer(2)->text()};
            act(shown);
        });

        act = [](files::RosterEditor *w) {
            w->txtPlayer(2)->setText(u"2 Second"_s);
            w->txtPlayer(1)->setText(u"1 Renamed"_s);
            w->cmdOK()->click();
        };
        files::editRosterCommand(context);
        QCOMPARE(seen, (QStringList{u"1 First"_s, QString()}));
        // Once the command returns, the editor has been deleted.
        QVERIFY(shown.isNull()); // closed for good
        // Accepting the editor counts one nonstartup on the clock.
        QCOMPARE(clock.nonstartup(), 1);
        QCOMPARE(name(1), u"1 Renamed"_s);
        QCOMPARE(name(2), u"2 Second"_s);

        // Texts typed and cancelled never come back: the next editor reads
        // the names afresh.
        act = [](files::RosterEditor *w) {
            w->txtPlayer(1)->setText(u"typed, then cancelled"_s);
            w->cmdCancel()->click();
        };
        files::editRosterCommand(context);
        QCOMPARE(seen, (QStringList{u"1 Renamed"_s, u"2 Second"_s}));
        act = [](files::RosterEditor *w) { w->reject(); };
        files::editRosterCommand(context);
        QCOMPARE(seen, (QStringList{u"1 Renamed"_s, u"2 Second"_s}));
        verifyCopiesAgree();
    }
};

QTEST_MAIN(RosterEditorTest)
#include "tst_rostereditor.moc"
