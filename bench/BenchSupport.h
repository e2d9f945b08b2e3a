#pragma once
// What a benchmark needs besides its figures: waiting for the repaints a
// click asked for, the median of the timings, a figure printed beside its
// floor, the closing ratio lines and the process's memory.

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

// Benchmarks run on the offscreen platform unless told otherwise, so that
// what they time is the program's own work and not a display's.
inline void offscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The count given as argument `i`, at least `least`, else `fallback`.
inline int countArgument(int argc, char *argv[], int i, int fallback, int least)
{
    return argc > i ? std::max(least, atoi(argv[i])) : fallback;
}

inline void settle()
{
    QCoreApplication::processEvents();
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The last line of every benchmark, one per figure.
inline void printRatio(const char *figure, double value)
{
    std::printf("ratio %s %.3f\n", figure, value);
}

// Prints a figure beside its floor (both medians, in microseconds).
inline void printBeside(const char *name, const std::vector<double> &real,
                        const std::vector<double> &floor)
{
    const double r = median(real), f = median(floor);
    std::printf("%-36s %10.1f us | floor %10.1f us | x%.2f\n", name, r / 1000, f / 1000, r / f);
}

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM").
inline long statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace bench
