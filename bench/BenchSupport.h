#pragma once
// What the benchmarks share: waiting for the repaints a click asked for, the
// median of the timings, and the process's resident memory.

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <vector>

namespace bench {

inline void settle()
{
    QCoreApplication::processEvents();
}

inline double median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : double(v[v.size() / 2]);
}

// -1 where /proc does not tell it.
inline long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace bench
