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

QStringList roster(const QString &first)
{
    QStringList names{first};
    while (names.size() < PlayerCount)
        names.append(QString());
    return names;
}

// An import can never be handed no clearing: no context is made without
// one, and no clearing from nothing, a null pointer or a function that may be
// empty. A lambda makes both, so the refusals are the type's own.
template <typename... A>
concept ContextFrom = requires(A &&...a)
{
    files::CommandContext{std::forward<A>(a)...};
};
using NoClearing = void (*)();
static_assert(!ContextFrom<GameSheet &, gameclock::GameClock &, QString &, QWidget *>);
static_assert(
    ContextFrom<GameSheet &, gameclock::GameClock &, QString &, QWidget *, decltype([] {})>);
static_assert(!std::is_default_constructible_v<files::Clearing>);
static_assert(!std::is_constructible_v<files::Clearing, std::function<void()>>);
static_assert(!std::is_constructible_v<files::Clearing, std::nullptr_t>);
static_assert(!std::is_constructible_v<files::Clearing, NoClearing>);
static_assert(std::is_constructible_v<files::Clearing, decltype([] {})>);

// Nor from a function of another kind that may be empty, or a wrapper that
// may hold an empty one: each would throw only when an import runs it.
struct DerivedFunction : std::function<void()> {
    using std::function<void()>::function;
};
struct WrappedFunction {
    std::function<void()> clear;
    void operator()() const { clear(); }
    explicit operator bool() const { return bool(clear); }
};
template <typename F>
constexpr bool refusedAsClearing = !std::is_constructible_v<files::Clearing, F>;
static_assert(refusedAsClearing<std::function<int()>>);
static_assert(refusedAsClearing<DerivedFunction>);
static_assert(refusedAsClearing<WrappedFunction>);
static_assert(refusedAsClearing<std::reference_wrapper<std::function<void()>>>);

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

    // A clearing moved into another (a context, a command) still clears:
    // a move copies, so none is left empty.
    void aClearingMovedFromStillClears()
    {
        int cleared = 0;
        files::Clearing first([&cleared] { ++cleared; });
        files::Clearing second(std::move(first));
        files::Clearing third([] {});
        third = std::move(second);
        for (const files::Clearing *c : {&first, &second, &third})
            QVERIFY_THROWS_NO_EXCEPTION((*c)());
        QCOMPARE(cleared, 3);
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
