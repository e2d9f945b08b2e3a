// What a click costs on the real main window, shown and repainted: a complete
// entry (a player button, then "FGM"), its take-back, and Reset Stats on a
// full sheet. Each is timed beside its floor, measured in the same run: the
// same texts written with setText straight into the same line edits (and,
// for the entry, the seventeen stat buttons enabled and disabled as well).
// Then the memory after 100,000 entries, and how many times one "FGM" click
// refreshes the main window's state controls.
//
// Run from a Release build, on the offscreen platform:
//     BUILD_DIR=build-rel BUILD_TYPE=Release scripts/build.sh
//     QT_QPA_PLATFORM=offscreen build-rel/bench/bench_entry [entries] [memory entries]
#include "app/ProgramStart.h"
#include "app/Session.h"
#include "app/StatLayout.h"
#include "app/StatWindow.h"
#include "forms/FormWindow.h"
#include "support/FakePlatform.h"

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
        fake.install();
        // The automatic behaviours off: the chart stays hidden, the entry
        // is the main window's work.
        fake.settings.set(u"HoopLedger"_s, u"Settings"_s, u"Automatic PlayMinder"_s, u"0"_s);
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

void settle()
{
    QCoreApplication::processEvents();
}

double median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : double(v[v.size() / 2]);
}

long residentKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// One text written into one line edit, as an operation wrote it.
struct Write {
    QLineEdit *edit;
    QString before, after;
    bool onMain;
};

// The line edits an operation writes, recorded from the sheet's announcements.
std::vector<Write> recordWrites(Program &p, const std::function<void()> &operation)
{
    std::vector<Write> writes;
    QHash<sheet::CellId, QList<QPair<QLineEdit *, bool>>> edits;
    for (forms::FormWindow *w : p.windows())
        for (const forms::Placed &placed : w->placed())
            if (auto *e = qobject_cast<QLineEdit *>(placed.widget);
                e && placed.cell != sheet::NoCell)
                edits[placed.cell].append({e, w == p.stat});
    QHash<sheet::CellId, QString> last;
    for (sheet::CellId id = 0; id < p.sheet().cellCount(); ++id)
        last.insert(id, p.sheet().text(id));
    QMetaObject::Connection c =
        QObject::connect(&p.sheet(), &sheet::GameSheet::cellChanged, [&](sheet::CellId id) {
            for (const auto &[e, main] : edits.value(id))
                writes.push_back({e, last.value(id), p.sheet().text(id), main});
            last[id] = p.sheet().text(id);
        });
    operation();
    QObject::disconnect(c);
    return writes;
}

// Writes the recorded texts, or the texts before them, into the edits.
void replay(const std::vector<Write> &writes, bool forward, bool mainOnly)
{
    for (const Write &w : writes)
        if (!mainOnly || w.onMain)
            w.edit->setText(forward ? w.after : w.before);
}

// The medians of the recorded writes replayed on the main window's edits
// only and on every window's edits.
std::pair<double, double> floors(const std::vector<Write> &writes, int runs)
{
    std::vector<qint64> floorMain, floorAll;
    Clock clock;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        replay(writes, i % 2 == 0, true);
        settle();
        floorMain.push_back(clock.nsecsElapsed());
        clock.start();
        replay(writes, i % 2 == 1, false);
        settle();
        floorAll.push_back(clock.nsecsElapsed());
    }
    return {median(floorMain), median(floorAll)};
}

struct Figures {
    const char *name;
    double real, floorMain, floorAll, floorButtons;
};

void print(const Figures &f)
{
    std::printf("%-34s %9.1f us | floor, main window's edits %7.1f us (x%.2f)"
                " | all windows' edits %7.1f us (x%.2f)",
                f.name, f.real / 1000, f.floorMain / 1000, f.real / f.floorMain, f.floorAll / 1000,
                f.real / f.floorAll);
    if (f.floorButtons > 0)
        std::printf(" | main edits + 17 buttons %7.1f us (x%.2f)", f.floorButtons / 1000,
                    f.real / f.floorButtons);
    std::printf("\n");
}

std::vector<QPushButton *> statButtons(Program &p)
{
    std::vector<QPushButton *> buttons;
    for (const QString &name : app::statButtonNames())
        buttons.push_back(p.button(name));
    return buttons;
}

Figures entryFigures(Program &p, int runs)
{
    std::vector<qint64> real, floorButtons;
    Clock clock;
    for (int i = 0; i < runs; ++i) {
        const QString player = u"cmdp%1"_s.arg(1 + i % sheet::PlayerCount);
        clock.start();
        p.button(player)->click();
        settle();
        p.button(u"cmdfgm"_s)->click();
        settle();
        real.push_back(clock.nsecsElapsed());
    }
    const std::vector<Write> writes = recordWrites(p, [&] {
        p.button(u"cmdp3"_s)->click();
        p.button(u"cmdfgm"_s)->click();
    });
    settle();
    const std::vector<QPushButton *> buttons = statButtons(p);
    const auto [floorMain, floorAll] = floors(writes, runs);
    for (int i = 0; i < runs; ++i) {
        clock.start();
        for (QPushButton *b : buttons)
            b->setEnabled(true);
        settle();
        replay(writes, i % 2 == 0, true);
        for (QPushButton *b : buttons)
            b->setEnabled(false);
        settle();
        floorButtons.push_back(clock.nsecsElapsed());
    }
    return {"entry (player + FGM)", median(real), floorMain, floorAll, median(floorButtons)};
}

Figures takebackFigures(Program &p, int runs)
{
    std::vector<qint64> real;
    Clock clock;
    const auto enter = [&](int i) {
        p.button(u"cmdp%1"_s.arg(1 + i % sheet::PlayerCount))->click();
        settle();
        p.button(u"cmdfgm"_s)->click();
        settle();
    };
    for (int i = 0; i < runs; ++i) {
        enter(i);
        clock.start();
        p.button(u"cmdtakeback"_s)->click();
        settle();
        real.push_back(clock.nsecsElapsed());
    }
    enter(4);
    const std::vector<Write> writes = recordWrites(p, [&] { p.button(u"cmdtakeback"_s)->click(); });
    settle();
    p.fake.messages.shown.clear();
    const auto [floorMain, floorAll] = floors(writes, runs);
    return {"take-back", median(real), floorMain, floorAll, 0};
}

// Every cell that Reset Stats writes holds a figure.
void fillSheet(Program &p)
{
    sheet::GameSheet &s = p.sheet();
    for (sheet::CellId id = 0; id < s.cellCount(); ++id)
        if (s.text(id) == "0"_L1 || s.text(id).isEmpty() || s.text(id) == "00:00:00"_L1)
            s.setText(id, u"12"_s);
    settle();
}

Figures resetFigures(Program &p, int runs)
{
    std::vector<qint64> real;
    Clock clock;
    for (int i = 0; i < runs; ++i) {
        fillSheet(p);
        clock.start();
        p.resetStats();
        settle();
        real.push_back(clock.nsecsElapsed());
    }
    fillSheet(p);
    const std::vector<Write> writes = recordWrites(p, [&] { p.resetStats(); });
    settle();
    const auto [floorMain, floorAll] = floors(writes, runs);
    return {"Reset Stats on a full sheet", median(real), floorMain, floorAll, 0};
}

int refreshesPerClick(Program &p, const QString &buttonName)
{
    const int n = p.refreshes([&] { p.button(buttonName)->click(); });
    settle();
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::setUpLookAndFeel(application);
    const int runs = argc > 1 ? std::max(10, atoi(argv[1])) : 2000;
    const int memoryEntries = argc > 2 ? std::max(0, atoi(argv[2])) : 100000;

    auto program = std::make_unique<Program>();
    Program &p = *program;
    p.stat->show();
    settle();

    std::printf("medians over %d runs, offscreen, every click followed by its repaint\n", runs);
    print(entryFigures(p, runs));
    print(takebackFigures(p, runs));
    print(resetFigures(p, std::max(10, runs / 10)));

    settle();
    const int selectRefreshes = refreshesPerClick(p, u"cmdp7"_s);
    const int fgmRefreshes = refreshesPerClick(p, u"cmdfgm"_s);
    std::printf("main-window state refreshes: player click %d, FGM click %d\n", selectRefreshes,
                fgmRefreshes);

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
                replay(writes, i % 2 == 0, false);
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
    return 0;
}
