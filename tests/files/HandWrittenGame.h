#pragma once
// A game data file written by hand from the record table, for the tests that
// read game files: data/handwritten-game.txt. Its texts name the record and
// field they stand in ("r5f3"), so that every cell shows where it came from;
// the user stat names, the player names, the minutes, the quarters and the
// marks are as a scorekeeper's game has them.

#include <QByteArray>
#include <QFile>
#include <QtTest>

namespace gametest {

inline QByteArray handWrittenGame()
{
    QFile file(QFINDTESTDATA("data/handwritten-game.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the hand-written game file is missing");
    // CR LF line ends, whatever a checkout made of them.
    return file.readAll().replace("\r\n", "\n").replace("\n", "\r\n");
}

} // namespace gametest
