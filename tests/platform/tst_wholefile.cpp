// Files written whole or not at all: what a save makes in its folder before
// its rename, the names it refuses before making anything, and what it tells
// and leaves behind when a call to the system fails.
#include "../files/FileChecks.h"
#include "platform/Platform.h"
#include "platform/WholeFile.h"

#include <QtTest>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/inotify.h>
#include <unistd.h>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

// What is made in a folder while it is watched: "made NAME" for each file
// created there, "moved NAME" for each renamed into it.
class FolderWatch {
public:
    explicit FolderWatch(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd < 0
            || inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                 IN_CREATE | IN_MOVED_TO)
                < 0)
            qFatal("cannot watch %s", qPrintable(folder));
    }
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;
    ~FolderWatch() { ::close(m_fd); }

    QStringList events() const
    {
        QStringList seen;
        alignas(inotify_event) char buffer[16384];
        ssize_t n = 0;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                seen << (event->mask & IN_CREATE ? u"made "_s : u"moved "_s)
                        + QFile::decodeName(event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return seen;
    }

private:
    int m_fd;
};

// Everything in a folder, hidden files and links that name nothing too.
QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class WholeFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A save makes nothing under a new name before the rename that puts the
    // whole file there, so a save killed before it leaves no file under the
    // name, not even an empty one; a refused rename leaves the folder as it
    // was, with no temporary file either.
    void nothingIsMadeUnderANewNameBeforeItsRename_data()
    {
        QTest::addColumn<QStringList>("names"); // one save, in this order
        QTest::addColumn<QString>("refused");   // the rename to this name fails
        QTest::newRow("one file") << QStringList{u"game.txt"_s} << QString();
        QTest::newRow("one file, its rename refused") << QStringList{u"game.txt"_s} << "game.txt";
        QTest::newRow("a pair") << QStringList{u"Game1.bmp"_s, u"chart.txt"_s} << QString();
        QTest::newRow("a pair, the second rename refused")
            << QStringList{u"Game1.bmp"_s, u"chart.txt"_s} << "chart.txt";
    }
    void nothingIsMadeUnderANewNameBeforeItsRename()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        QList<WholeFile> files;
        for (const QString &name : names)
            files.append({dir.filePath(name), name.toUtf8()});
        const FolderWatch watch(dir.path());
        platform::services().hooks.rename = [&](const char *from, const char *to) {
            if (QFileInfo(QFile::decodeName(to)).fileName() == refused) {
                errno = EIO;
                return -1;
            }
            return std::rename(from, to);
        };
        const auto restore = qScopeGuard([] { platform::services().hooks.rename = {}; });

        QCOMPARE(writeWholeFiles(files).saved(), refused.isEmpty());

        const QStringList events = watch.events();
        for (const QString &name : names)
            QVERIFY2(!events.contains(u"made "_s + name), qPrintable(events.join(u", "_s)));
        QStringList left = refused.isEmpty() ? names : QStringList();
        left.sort();
        QCOMPARE(entries(dir.path()), left);
        for (const QString &name : left) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), name.toUtf8());
        }
    }

    // A name that cannot take the file is refused before anything is made
    // in its folder, the temporary file included.
    void namesRefusedBeforeAnythingIsMade_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a name longer than the folder takes") << "long name";
        QTest::newRow("a path longer than the system takes") << "long path";
        QTest::newRow("a NUL in the name") << "nul";
        QTest::newRow("a folder under the name") << "folder";
        QTest::newRow("a link that names no file") << "dangling link";
        QTest::newRow("a folder that does not exist") << "no folder";
    }
    void namesRefusedBeforeAnythingIsMade()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString folder = dir.path();
        QString name = u"game.txt"_s;
        if (kind == u"long name") {
            name = QString(300, u'n');
        } else if (kind == u"long path") {
            // Folders of 200 characters each, down to where the path of a
            // file of a short name would still fit but not one of this name.
            while (folder.size() < PATH_MAX - 250)
                folder += u'/' + QString(200, u'd');
            QVERIFY(QDir().mkpath(folder));
            name = QString(250, u'n');
        } else if (kind == u"nul") {
            name = u"game"_s + QChar(0) + u".txt"_s;
        } else if (kind == u"folder") {
            QVERIFY(QDir(folder).mkdir(name));
        } else if (kind == u"dangling link") {
            QVERIFY(QFile::link(dir.filePath(u"gone.txt"_s), dir.filePath(name)));
        } else if (kind == u"no folder") {
            folder = dir.filePath(u"none"_s);
        }
        const QStringList before = entries(folder);
        const QStringList topBefore = entries(dir.path());
        const FolderWatch watch(dir.path());

        QVERIFY(!writeWholeFile(folder + u'/' + name, "x").saved());

        QCOMPARE(watch.events(), QStringList());
        QCOMPARE(entries(dir.path()), topBefore);
        QCOMPARE(entries(folder), before);
    }

    // Each call of the system that a save makes may fail. Before the renames
    // the earlier files stay as they were; after them (the folder's sync)
    // the failure is told with the new files in place; and nothing the save
    // made stays in the folder unless the result names it.
    void aFailedCallIsTold_data()
    {
        QTest::addColumn<QString>("call"); // fails once
        QTest::addColumn<bool>("onFolder");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("outcome"); // saved, kept (the earlier files), in place
        QTest::addColumn<int>("named");       // files left behind, each named
        QTest::newRow("fchmod") << "fchmod" << false << int(EPERM) << "kept" << 0;
        QTest::newRow("fsync of a file") << "fsync" << false << int(EIO) << "kept" << 0;
        QTest::newRow("close") << "close" << false << int(EIO) << "kept" << 0;
        QTest::newRow("fsync of the folder") << "fsync" << true << int(EIO) << "in place" << 0;
        QTest::newRow("a folder its file system cannot sync")
            << "fsync" << true << int(EINVAL) << "saved" << 0;
        QTest::newRow("no hard links: the earlier picture copied aside")
            << "link" << false << int(EPERM) << "saved" << 0;
        QTest::newRow("unlink of the earlier picture kept aside")
            << "unlink" << false << int(EIO) << "saved" << 1;
    }
    void aFailedCallIsTold()
    {
        QFETCH(QString, call);
        QFETCH(bool, onFolder);
        QFETCH(int, error);
        QFETCH(QString, outcome);
        QFETCH(int, named);
        QTemporaryDir dir;
        const QString picture = dir.filePath(u"Game1.bmp"_s);
        const QString data = dir.filePath(u"chart.txt"_s);
        QCOMPARE(writeWholeFiles({{picture, "earlier picture"}, {data, "earlier data"}}).why,
                 QString());

        SaveResult result;
        {
            const fakes::FailOnce fail(call, onFolder, error);
            result = writeWholeFiles({{picture, "new picture"}, {data, "new data"}});
        }

        QCOMPARE(result.saved(), outcome == u"saved"_s);
        QCOMPARE(result.inPlace, outcome == u"in place"_s);
        const bool kept = outcome == u"kept"_s;
        QCOMPARE(filetest::contents(picture), QByteArray(kept ? "earlier picture" : "new picture"));
        QCOMPARE(filetest::contents(data), QByteArray(kept ? "earlier data" : "new data"));
        QStringList others = entries(dir.path());
        others.removeAll(u"Game1.bmp"_s);
        others.removeAll(u"chart.txt"_s);
        QCOMPARE(others.size(), named);
        QCOMPARE(result.left.size(), named);
        for (const QString &name : others) {
            QVERIFY2(result.leftText().contains(name), qPrintable(result.leftText()));
            // What is left is the earlier picture, never a file of nothing.
            QCOMPARE(filetest::contents(dir.filePath(name)), QByteArray("earlier picture"));
        }
    }
};

QTEST_GUILESS_MAIN(WholeFileTest)
#include "tst_wholefile.moc"
