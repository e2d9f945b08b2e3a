// The Roster menu's items as the main window runs them: each name reaches
// its command, on the session's sheet, clock and remembered file path, with
// the editor owned by the main window.
#include "../app/AppFixture.h"
#include "FileChecks.h"
#include "HandWrittenGame.h"
#include "NameSwap.h"
#include "files/Roster.h"
#include "files/RosterEditor.h"
#include "forms/Modal.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <type_traits>

using namespace Qt::StringLiterals;
using namespace apptest;

namespace {

// What could hold nothing never becomes the clearing an import runs: a
// function that derives from an empty std::function, one whose bool is not
// const, one that converts to a null function pointer, and an empty
// std::function or a null pointer themselves.
struct PrivatelyDerived : private std::function<void()> {
    using std::function<void()>::operator();
};
struct NonConstBool {
    std::function<void()> clear;
    void operator()() const { clear(); }
    explicit operator bool() { return bool(clear); }
};
struct ToNullPointer {
    using Clear = void (*)();
    operator Clear() const { return nullptr; }
};
template <typename F>
constexpr bool refusedAsClearing = !std::is_convertible_v<F, const files::GameDataClearing &>;
static_assert(refusedAsClearing<PrivatelyDerived>);
static_assert(refusedAsClearing<NonConstBool>);
static_assert(refusedAsClearing<ToNullPointer>);
static_assert(refusedAsClearing<std::function<void()>>);
static_assert(refusedAsClearing<std::nullptr_t>);

QStringList roster(const QString &first)
{
    QStringList names{first};
    while (names.size() < PlayerCount)
        names.append(QString());
    return names;
}

} // namespace

class FileCommandsTest : public MainWindowTest {
    Q_OBJECT
    QTemporaryDir dir;

    QStringList names() { return files::rosterNames(sheet()); }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { stop(); }

    void rosterMenu_data()
    {
        // The sheet holds "4 Sheet" and a roster file on disk "9 Disk"; the
        // file dialogs answer with that file, the editor types into box 1
        // and takes OK.
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<QStringList>("fileAfter");
        QTest::addColumn<int>("nonstartup");
        QTest::addColumn<bool>("remembersPath");
        QTest::newRow("Edit Roster") << "mnuRosterEdit" << true << roster(u"1 Edited"_s)
                                     << roster(u"9 Disk"_s) << 1 << false;
        QTest::newRow("Load Roster")
            << "mnuloadroster" << false << roster(u"9 Disk"_s) << roster(u"9 Disk"_s) << 1 << true;
        QTest::newRow("Save Roster") << "mnusaveroster" << false << roster(u"4 Sheet"_s)
                                     << roster(u"4 Sheet"_s) << 0 << false;
        QTest::newRow("Clear Roster")
            << "mnuclearroster" << false << roster(QString()) << roster(u"9 Disk"_s) << 0 << false;
    }
    void rosterMenu()
    {
        QFETCH(QString, item);
        QFETCH(bool, editor);
        QFETCH(QStringList, namesAfter);
        QFETCH(QStringList, fileAfter);
        QFETCH(int, nonstartup);
        QFETCH(bool, remembersPath);
        QVERIFY2(stat->findChild<QAction *>(item), qPrintable(item));
        const QString path = dir.filePath(u"roster.txt"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(files::rosterFile(roster(u"9 Disk"_s))) > 0);
        }
        files::setRosterNames(sheet(), roster(u"4 Sheet"_s));
        desk->fake.files.openPaths = {path};
        desk->fake.files.savePaths = {path};
        QPointer<QWidget> editorOwner;
        {
            // The editor, when the item opens one, answered as the user would.
            const forms::ModalAnswer answer([&editorOwner](QDialog &dialog) {
                auto *w = qobject_cast<files::RosterEditor *>(&dialog);
                if (!w)
                    return;
                editorOwner = w->parentWidget();
                w->txtPlayer(1)->setText(u"1 Edited"_s);
                w->cmdOK()->click();
            });
            command(item);
        }

        QCOMPARE(names(), namesAfter);
        filetest::verifyCopiesAgree(sheet());
        QCOMPARE(stat->playerButton(1)->text(), namesAfter.first());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(files::readRosterFile(file.readAll()), std::optional<QStringList>(fileAfter));
        QCOMPARE(session->clock().nonstartup(), nonstartup);
        QCOMPARE(session->filename(), remembersPath ? path : QString());
        QCOMPARE(editorOwner.data(), editor ? static_cast<QWidget *>(stat) : nullptr);
        QVERIFY(boxes().isEmpty());
    }

    // A name that turns into a FIFO between the check that it is a regular
    // file and the open once kept Import waiting in the open for ever. Each
    // import reads the game or refuses the FIFO; none waits.
    void importNeverWaitsOnAFifo()
    {
        const QString path = dir.filePath(u"game.txt"_s);
        const filetest::NameSwap swap({{path, gametest::handWrittenGame()}});
        int imported = 0;
        int refused = 0;
        filetest::readWhileSwapped(swap, 2000, [&] {
            desk->fake.messages.shown.clear();
            desk->fake.files.openPaths = {path};
            command(u"mnuFileOpen"_s);
            if (boxes().isEmpty()) {
                QCOMPARE(sheet().text(sheet().player(1).stat[size_t(StatColumn::Fgm)]), u"r2f3"_s);
                ++imported;
                return;
            }
            QCOMPARE(boxes().size(), 1);
            QVERIFY2(boxes().first().text.contains(u"it is not a regular file"_s),
                     qPrintable(boxes().first().text));
            ++refused;
        });
        if (QTest::currentTestFailed())
            return;
        // A refused import is quicker than one that reads, so most runs meet
        // the FIFO; what counts is that some did.
        QVERIFY2(refused > 0, qPrintable(u"all %1 imported"_s.arg(imported)));
    }
};

QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
