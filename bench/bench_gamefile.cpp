// How long a whole game takes to be saved to and imported from a game data
// file, through the program's own windows: File > "Save" and File > "Import
// Game File" as the menu runs them (the desktop's boxes and dialogs answered
// by the fakes), and their parts alone: the file's bytes made from the game,
// the file read and checked, the checked file written into the game (the
// clearing first, then every field: most cells change twice).
//
//     QT_QPA_PLATFORM=offscreen bench/bench_gamefile [rounds]
#include "app/ProgramStart.h"
#include "app/Session.h"
#include "app/StatWindow.h"
#include "files/GameFile.h"
#include "files/PlayedGame.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Runs `step` `rounds` times and prints the median, least and greatest time.
void measure(const char *name, int rounds, const std::function<void()> &step)
{
    std::vector<double> times;
    times.reserve(size_t(rounds));
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-34s median %8.1f us  min %8.1f us  max %8.1f us\n", name,
                times[times.size() / 2], times.front(), times.back());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app::setUpLookAndFeel(application);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"game.txt"_s);

    fakes::FakePlatform fake;
    fake.install();
    app::Session session;
    session.startUp();
    session.stat()->show();
    gametest::playGame(session);
    // The number of overtime periods, asked by the first save only.
    fake.messages.inputs = {u"2"_s};

    forms::CommandRegistry &commands = session.commands();
    measure("Save (the command)", rounds, [&] {
        fake.files.savePaths = {path};
        commands.run(u"mnufilesave"_s);
    });
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the game was not saved\n");
        return 1;
    }
    const QByteArray bytes = file.readAll();
    std::printf("game data file: %lld bytes, %d messages shown\n",
                static_cast<long long>(bytes.size()), int(fake.messages.shown.size()));

    measure("Import Game File (the command)", rounds, [&] {
        fake.files.openPaths = {path};
        commands.run(u"mnuFileOpen"_s);
    });
    if (files::gameFile(session.sheet()) != bytes) {
        std::fprintf(stderr, "the imported game saves differently\n");
        return 1;
    }

    measure("the file's bytes made", rounds, [&] { (void)files::gameFile(session.sheet()); });
    measure("the file read and checked", rounds, [&] { (void)files::readGameFile(bytes); });
    const files::GameFileReading reading = files::readGameFile(bytes);
    measure("the checked file into the game", rounds, [&] {
        files::importGame(session.sheet(), reading.records, [&] { commands.run(u"mnuclear"_s); });
    });
    return 0;
}
