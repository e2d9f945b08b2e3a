#pragma once
// Names that keep changing between a regular file and a FIFO while a test
// reads them, and a watchdog that lets go of a read waiting on a FIFO, so
// that a reader that checks a name and then opens it fails its test rather
// than hanging it.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filetest {

// Puts a regular file and a FIFO under each name by turns, on a thread of
// its own, until destroyed. Each swap is one rename, so a name always names
// one of the two; both stay reachable under names of their own beside it
// ("<name>.regular", "<name>.fifo"), the FIFO for the watchdog to open.
class NameSwap {
public:
    // Each name with the bytes of its regular file.
    explicit NameSwap(const QList<std::pair<QString, QByteArray>> &files)
    {
        for (const auto &[path, bytes] : files) {
            const QByteArray encoded = QFile::encodeName(path);
            const Name name{encoded, encoded + ".regular", encoded + ".fifo", encoded + ".next"};
            QFile regular(QFile::decodeName(name.regular));
            if (!regular.open(QIODevice::WriteOnly) || regular.write(bytes) != bytes.size())
                qFatal("cannot write %s", name.regular.constData());
            regular.close();
            if (::mkfifo(name.fifo.constData(), 0600) != 0)
                qFatal("cannot make the FIFO %s", name.fifo.constData());
            // The regular file first, so that the name is there from the start.
            if (::link(name.regular.constData(), name.path.constData()) != 0)
                qFatal("cannot name %s", name.path.constData());
            m_names.append(name);
        }
        m_thread = std::thread([this] {
            quint32 jitter = 1;
            for (bool fifo = true; !m_stop; fifo = !fifo) {
                for (const Name &name : std::as_const(m_names)) {
                    ::link((fifo ? name.fifo : name.regular).constData(), name.next.constData());
                    std::rename(name.next.constData(), name.path.constData());
                    ::unlink(name.next.constData()); // left where the name had it already
                }
                // A pause of a varying few cycles, so that the swaps never
                // fall into step with a reader's runs.
                jitter = jitter * 1664525u + 1013904223u;
                for (volatile quint32 spin = jitter >> 22; spin > 0;)
                    spin = spin - 1;
            }
        });
    }
    NameSwap(const NameSwap &) = delete;
    NameSwap &operator=(const NameSwap &) = delete;
    ~NameSwap()
    {
        m_stop = true;
        m_thread.join();
    }

    // Opens each FIFO for writing and closes it again: a reader waiting in
    // its open goes on and reads its end.
    void releaseReaders() const
    {
        for (const Name &name : m_names) {
            const int fd = ::open(name.fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        }
    }

private:
    struct Name {
        QByteArray path, regular, fifo, next;
    };
    QList<Name> m_names;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// Runs `read` `times` times while `swap` goes on. A run that has not
// returned within `limit` is released and fails the test, naming the run.
inline void readWhileSwapped(const NameSwap &swap, int times, const std::function<void()> &read,
                             std::chrono::seconds limit = std::chrono::seconds(5))
{
    std::mutex mutex;
    std::condition_variable changed;
    int run = 0;
    bool done = false;
    std::atomic<int> stuckRun = 0;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        while (!done) {
            const int watched = run;
            if (changed.wait_for(lock, limit, [&] { return done || run != watched; }))
                continue;
            // Stuck: let the run go, over and over until it returns.
            stuckRun = watched + 1;
            while (!done && run == watched) {
                lock.unlock();
                swap.releaseReaders();
                lock.lock();
                changed.wait_for(lock, std::chrono::milliseconds(10));
            }
        }
    });
    const auto finish = qScopeGuard([&] {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        changed.notify_all();
        watchdog.join();
    });
    for (int i = 0; i < times; ++i) {
        read();
        {
            const std::lock_guard lock(mutex);
            ++run;
        }
        changed.notify_all();
        if (stuckRun != 0) {
            const QByteArray why = "read " + QByteArray::number(stuckRun.load()) + " of "
                + QByteArray::number(times) + " did not return within "
                + QByteArray::number(qint64(limit.count())) + " s: it waited on a FIFO";
            QFAIL(why.constData());
        }
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace filetest
