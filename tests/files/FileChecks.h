#pragma once
// What the file command tests share: the fixture files they write and read,
// a file system that refuses to write beyond a size, the three copies of the
// names after every command that writes names, and the file dialog as the
// commands set it up.

#include "files/GameDataClearing.h"
#include "platform/Platform.h"
#include "sheet/GameSheet.h"
#include "support/FailOnce.h"

#include <QFile>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace filetest {

// A clearing that clears nothing, for an import onto a sheet that the test
// cleared itself or that needs no clearing.
struct NoClearing final : files::GameDataClearing {
    void clearGameData() const override { }
};

// Writes a fixture file; returns its path.
inline QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// The bytes of a file, or "<missing>".
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Runs `action` while the file system refuses to write a file beyond `bytes`,
// as a full disk does.
inline void withFilesCutAt(rlim_t bytes, const std::function<void()> &action)
{
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit before = limit;
    limit.rlim_cur = bytes;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    action();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
}

// Runs `action` while the first call named `call` that a save makes on a
// file, or on a folder, fails (fakes::FailOnce); where `call` is empty, while
// no file may grow beyond `bytes`, as on a full disk.
inline void withFailure(const QString &call, bool onFolder, rlim_t bytes,
                        const std::function<void()> &action)
{
    if (call.isEmpty()) {
        withFilesCutAt(bytes, action);
        return;
    }
    const fakes::FailOnce fail(call, onFolder, EIO);
    action();
}

// The More Stats labels and the minutes window's boxes show the buttons'
// names, slot for slot.
inline void verifyCopiesAgree(const sheet::GameSheet &sheet)
{
    using namespace Qt::StringLiterals;
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        const QString name = sheet.text(sheet.player(p).name);
        QCOMPARE(sheet.text(sheet.player(p).nameLabel), name);
        QCOMPARE(sheet.text(sheet.find(sheet::Form::MinPlyd, u"txtp%1"_s.arg(p))), name);
    }
}

// Every game and roster command sets each setting of the dialog it shows.
inline void verifyFileDialog(const platform::FileDialogRequest &asked, const QString &title,
                             const QString &initialName)
{
    using namespace Qt::StringLiterals;
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.filter, u"All files (*.*)|*.*|Text files|*.txt"_s);
    QCOMPARE(asked.filterIndex, 2);
    QCOMPARE(asked.defaultExtension, u"txt"_s);
    QCOMPARE(asked.initialName, initialName);
}

} // namespace filetest
