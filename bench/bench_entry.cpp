// What a click costs on the real main window, shown and repainted: a complete
// entry (a player button, then "FGM"), its take-back, and Reset Stats on a
// full sheet, with a new user's settings (the automatic behaviours on). Each
// is timed in one loop with its floor: the same screen changes (texts,
// enabled states, the red player button's move, the hidden cells, every
// window's controls) written into plain Qt copies of the windows
// (PlainCopy.h), the two taking turns so that a loaded machine slows both
// alike. Then the memory after 100,000 entries, and how many times one
// "FGM" click refreshes the main window's state controls.
//
// Run from a Release build, on the offscreen platform:
//     BUILD_DIR=build-rel BUILD_TYPE=Release scripts/build.sh
//     QT_QPA_PLATFORM=offscreen build-rel/bench/bench_entry [entries] [memory entries]
#include "PlainCopy.h"
#include "app/ProgramStart.h"
#include "app/Session.h"
#include "app/StatLayout.h"
#include "app/StatWindow.h"
#include "forms/FormWindow.h"
#include "support/FakePlatform.h"
#include "support/LineEditWrites.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Clock = QElapsedTimer;

// ---- what the benchmark needs of the program
struct Program {
    fakes::FakePlatform fake;
    app::Session session;
    app::StatWindow *stat = nullptr;

    Program()
    {
        // A new user's settings: none stored, the automatic behaviours on.
        fake.install();
        session.startUp();
        stat = session.stat();
    }
    sheet::GameSheet &sheet() { return session.sheet(); }
    std::vector<forms::FormWindow *> windows() { return session.windows().created(); }
    QPushButton *button(const QString &name) const { return stat->statButton(name); }
    void resetStats() { stat->findChild<QAction *>(u"mnusetalltozero"_s)->trigger(); }
    // How many times the main window refreshes state controls while
    // `click` runs: each refresh covers the controls of one part (the red
    // button, the stat buttons, "Takeback", the period options).
    int refreshes(const std::function<void()> &click)
    {
        int n = 0;
        using Part = entry::TeamState::Part;
        QObject counter;
        QObject::connect(&session.own(), &entry::TeamState::changed, &counter, [&n](Part part) {
            n += part == Part::RedButton || part == Part::StatButtons || part == Part::Takeback;
        });
        QObject::connect(&sheet(), &sheet::GameSheet::periodsChanged, &counter, [&n] { ++n; });
        click();
        return n;
    }
};

using bench::PlainCopy;
using bench::settle;

long residentKiB()
{
    return bench::statusKiB("VmRSS:");
}

// One text written into one line edit, as an operation wrote it.
struct Write {
    QLineEdit *edit;
    QString before, after;
};

// The line edits an operation writes, recorded from the sheet's
// announcements: the memory figure of texts alone replays them.
std::vector<Write> recordWrites(Program &p, const std::function<void()> &operation)
{
    std::vector<Write> writes;
    QHash<sheet::CellId, QList<QLineEdit *>> edits;
    for (forms::FormWindow *w : p.windows())
        for (const forms::Placed &placed : w->placed())
            if (auto *e = qobject_cast<QLineEdit *>(placed.widget);
                e && placed.cell != sheet::NoCell)
                edits[placed.cell].append(e);
    QHash<sheet::CellId, QString> last;
    for (sheet::CellId id = 0; id < p.sheet().cellCount(); ++id)
        last.insert(id, p.sheet().text(id));
    QMetaObject::Connection c =
        QObject::connect(&p.sheet(), &sheet::GameSheet::cellChanged, [&](sheet::CellId id) {
            for (QLineEdit *e : edits.value(id))
                writes.push_back({e, last.value(id), p.sheet().text(id)});
            last[id] = p.sheet().text(id);
        });
    operation();
    QObject::disconnect(c);
    return writes;
}

void replay(const std::vector<Write> &writes, bool forward)
{
    for (const Write &w : writes)
        w.edit->setText(forward ? w.after : w.before);
}

// What each step of an operation changes on the screen, read from the
// program's controls after the step and its repaint.
using Steps = std::vector<std::vector<PlainCopy::Change>>;
Steps screenChanges(PlainCopy &copy, const std::vector<std::function<void()>> &steps)
{
    Steps changes;
    std::vector<PlainCopy::Look> before = copy.looks();
    for (const std::function<void()> &step : steps) {
        step();
        settle();
        std::vector<PlainCopy::Look> after = copy.looks();
        changes.push_back(PlainCopy::changes(before, after));
        before = std::move(after);
    }
    return changes;
}

// The steps replayed on the copy, each followed by its repaint: forward in
// order, back in the reverse order.
[[gnu::noinline]] void replaySteps(PlainCopy &copy, const Steps &steps, bool forward)
{
    for (size_t k = 0; k < steps.size(); ++k) {
        copy.replay(steps[forward ? k : steps.size() - 1 - k], forward);
        settle();
    }
}

// The ratios of the figures to their floors, printed last.
std::vector<std::pair<const char *, double>> m_ratios;

// The operation on the program and its repaint. It, the floor's replaySteps
// and each figure's function are never inlined, so that callgrind can weigh
// each figure against its floor (--collect-atstart=no, --toggle-collect for
// runOperation and replaySteps, --separate-callers=3).
[[gnu::noinline]] void runOperation(const std::function<void(int)> &operation, int i)
{
    operation(i);
    settle();
}

// Times `prepare` (untimed) and `operation` on the program, then the
// recorded screen changes on the plain copy, turn about, `runs` times.
void interleaved(const char *name, const char *figure, int runs, PlainCopy &copy,
                 const Steps &changes, const std::function<void(int)> &prepare,
                 const std::function<void(int)> &operation)
{
    std::vector<double> real, floor;
    Clock clock;
    for (int i = 0; i < runs; ++i) {
        prepare(i);
        settle();
        clock.start();
        runOperation(operation, i);
        real.push_back(double(clock.nsecsElapsed()));
        clock.start();
        replaySteps(copy, changes, i % 2 == 0);
        floor.push_back(double(clock.nsecsElapsed()));
    }
    // The copy ends as it began.
    if (runs % 2 == 1)
        replaySteps(copy, changes, false);
    bench::printBeside(name, real, floor);
    m_ratios.push_back({figure, bench::median(real) / bench::median(floor)});
}

void describe(const PlainCopy &copy, const char *what, const Steps &steps)
{
    size_t n = 0;
    for (const auto &step : steps)
        n += step.size();
    std::printf("%s changes %zu of the %zu controls in %zu steps\n", what, n, copy.controlCount(),
                steps.size());
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        for (const auto &step : steps)
            copy.describe(step);
}

[[gnu::noinline]] void entryFigures(Program &p, PlainCopy &copy, int runs)
{
    const auto player = [&](int i) {
        p.button(u"cmdp%1"_s.arg(1 + i % sheet::PlayerCount))->click();
    };
    const auto fgm = [&] { p.button(u"cmdfgm"_s)->click(); };
    const auto enter = [&](int i) {
        player(i);
        settle();
        fgm();
    };
    // An entry as the loop makes them: the red button moves on by one.
    enter(0);
    settle();
    copy.followWindows();
    const Steps changes = screenChanges(copy, {[&] { player(1); }, fgm});
    copy.followWindows();
    describe(copy, "an entry", changes);
    interleaved(
        "entry (player + FGM)", "entry", runs, copy, changes, [](int) {}, enter);
}

[[gnu::noinline]] void takebackFigures(Program &p, PlainCopy &copy, int runs)
{
    const auto enter = [&](int i) {
        p.button(u"cmdp%1"_s.arg(1 + i % sheet::PlayerCount))->click();
        settle();
        p.button(u"cmdfgm"_s)->click();
    };
    const auto takeBack = [&](int) { p.button(u"cmdtakeback"_s)->click(); };
    enter(4);
    settle();
    const Steps changes = screenChanges(copy, {[&] { takeBack(0); }});
    describe(copy, "a take-back", changes);
    interleaved("take-back", "takeback", runs, copy, changes, enter, takeBack);
    p.fake.messages.shown.clear();
}

// Every cell that Reset Stats writes holds a figure.
void fillSheet(Program &p)
{
    sheet::GameSheet &s = p.sheet();
    for (sheet::CellId id = 0; id < s.cellCount(); ++id)
        if (s.text(id) == "0"_L1 || s.text(id).isEmpty() || s.text(id) == "00:00:00"_L1)
            s.setText(id, u"12"_s);
}

[[gnu::noinline]] void resetFigures(Program &p, PlainCopy &copy, int runs)
{
    fillSheet(p);
    settle();
    const Steps changes = screenChanges(copy, {[&] { p.resetStats(); }});
    describe(copy, "Reset Stats", changes);
    interleaved(
        "Reset Stats on a full sheet", "reset", runs, copy, changes, [&](int) { fillSheet(p); },
        [&](int) { p.resetStats(); });
}

int refreshesPerClick(Program &p, const QString &buttonName)
{
    const int n = p.refreshes([&] { p.button(buttonName)->click(); });
    settle();
    return n;
}

// How many texts the line edits of every window get while `operation` runs
// (each one laid out again), and how many of them were written more than once.
void lineEditWrites(Program &p, const char *what, const std::function<void()> &operation)
{
    const testing::LineEditWrites writes(p.windows());
    operation();
    settle();
    std::printf("%s: %d line-edit writes, %lld line edits written more than once\n", what,
                writes.total(), static_cast<long long>(writes.writtenMoreThanOnce().size()));
}

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessSet();
    QApplication application(argc, argv);
    app::setUpLookAndFeel(application);
    const int runs = bench::countArgument(argc, argv, 1, 2000, 10);
    const int memoryEntries = bench::countArgument(argc, argv, 2, 100000, 0);

    auto program = std::make_unique<Program>();
    Program &p = *program;
    p.stat->show();
    settle();

    PlainCopy copy(p.windows());
    settle();
    std::printf("medians over %d runs, offscreen, every click followed by its repaint; the floor "
                "is the same screen work on plain Qt copies of the windows, timed by turns\n",
                runs);
    entryFigures(p, copy, runs);
    takebackFigures(p, copy, runs);
    resetFigures(p, copy, std::max(10, runs / 10));

    settle();
    const int selectRefreshes = refreshesPerClick(p, u"cmdp7"_s);
    const int fgmRefreshes = refreshesPerClick(p, u"cmdfgm"_s);
    std::printf("main-window state refreshes: player click %d, FGM click %d\n", selectRefreshes,
                fgmRefreshes);
    lineEditWrites(p, "an entry (player + FGM)", [&] {
        p.button(u"cmdp8"_s)->click();
        settle();
        p.button(u"cmdfgm"_s)->click();
    });
    lineEditWrites(p, "its take-back", [&] { p.button(u"cmdtakeback"_s)->click(); });
    p.fake.messages.shown.clear();

    if (memoryEntries > 0) {
        // What is repeated: whole entries, or only the player clicks (the
        // red button moving), or only the entry's texts written by setText.
        const QByteArray kind = argc > 3 ? QByteArray(argv[3]) : QByteArray("entries");
        const std::vector<Write> writes = recordWrites(p, [&] {
            p.button(u"cmdp3"_s)->click();
            p.button(u"cmdfgm"_s)->click();
        });
        const long start = residentKiB();
        std::printf("memory (%s): %ld KiB before", kind.constData(), start);
        for (int i = 1; i <= memoryEntries; ++i) {
            if (kind == "texts") {
                replay(writes, i % 2 == 0);
            } else {
                p.button(u"cmdp%1"_s.arg(1 + i % sheet::PlayerCount))->click();
                settle();
                if (kind != "players")
                    p.button(u"cmdfgm"_s)->click();
            }
            settle();
            if (i % (memoryEntries / 4 > 0 ? memoryEntries / 4 : 1) == 0)
                std::printf(", %ld KiB after %d", residentKiB(), i);
        }
        const long end = residentKiB();
        std::printf("\nmemory growth: %.1f bytes per repetition\n",
                    double(end - start) * 1024 / memoryEntries);
    }
    for (const auto &[figure, value] : m_ratios)
        bench::printRatio(figure, value);
    return 0;
}
