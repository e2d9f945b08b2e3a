#include "platform/WholeFile.h"

#include "platform/Platform.h"
#include "platform/Translated.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <utility>
#include <vector>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The error a test makes the call fail with, or 0.
int injectedError(const char *call, const QByteArray &path)
{
    const auto &hook = services().hooks.fileCall;
    return hook ? hook(call, path.constData()) : 0;
}

// Makes a call to the system, or fails it as a test asks: -1 and errno.
template <typename Call> auto systemCall(const char *name, const QByteArray &path, Call call)
{
    if (const int error = injectedError(name, path)) {
        errno = error;
        return decltype(call())(-1);
    }
    return call();
}

// close(2): the descriptor is closed either way, then a test may fail it.
int closeFile(int fd, const QByteArray &path)
{
    const int closed = ::close(fd);
    if (const int error = injectedError("close", path)) {
        errno = error;
        return -1;
    }
    return closed;
}

int unlinkFile(const QByteArray &path)
{
    return systemCall("unlink", path, [&] { return ::unlink(path.constData()); });
}

// rename(2), or what a test puts in its place.
int renameOver(const QByteArray &from, const QByteArray &to)
{
    if (const auto &hook = services().hooks.rename)
        return hook(from.constData(), to.constData());
    return ::rename(from.constData(), to.constData());
}

// Writes all the bytes; empty when done, otherwise why not.
QString writeAll(int fd, const QByteArray &path, const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = systemCall("write", path,
                                     [&] { return ::write(fd, data + done, size_t(size - done)); });
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return qt_error_string(n < 0 ? errno : ENOSPC);
        done += n;
    }
    return QString();
}

// fsync(2) of a file; empty when done, otherwise why not.
QString syncFile(int fd, const QByteArray &path)
{
    if (systemCall("fsync", path, [&] { return ::fsync(fd); }) != 0)
        return qt_error_string(errno);
    return QString();
}

// Whole milliseconds since the epoch, as Qt reads a file's time.
qint64 milliseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

// A path as a message shows it.
QString shown(const QByteArray &path)
{
    return QDir::toNativeSeparators(QFile::decodeName(path));
}

// A name in `folder` of the kind the new files get, not yet taken.
QByteArray nameBeside(const QByteArray &folder)
{
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = folder + "/.hoopledger-";
    for (int i = 0; i < 6; ++i)
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
    return name;
}

} // namespace

// A file written out beside its target under a name of its own, synced, and
// then renamed over the target. What it leaves unfinished goes with it,
// named in the save's result when it cannot (dropTemp(), dropEarlier());
// dropped unfinished it takes away its own file without a word.
class PendingFile {
public:
    explicit PendingFile(const QString &path)
    {
        // Refused by checkName(); the system would read the name only up to it.
        if (path.contains(QChar(0))) {
            m_target = QFile::encodeName(path);
            return;
        }
        setTarget(path);
    }
    PendingFile(PendingFile &&other) noexcept
        : m_target(std::move(other.m_target)),
          m_folder(std::move(other.m_folder)),
          m_temp(std::exchange(other.m_temp, {})),
          m_earlier(std::exchange(other.m_earlier, {})),
          m_fd(std::exchange(other.m_fd, -1)),
          m_writeError(std::exchange(other.m_writeError, {})),
          m_written(other.m_written),
          m_hadEarlier(other.m_hadEarlier),
          m_earlierMode(other.m_earlierMode),
          m_earlierSize(other.m_earlierSize),
          m_earlierTime(other.m_earlierTime),
          m_replaced(other.m_replaced)
    { }
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    PendingFile &operator=(PendingFile &&) = delete;
    ~PendingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        QStringList ignored;
        dropTemp(ignored);
        dropEarlier(ignored);
    }

    // Checks that the target's name can be written, then makes the file
    // beside it with the permissions it is to have. Empty when done,
    // otherwise why not.
    QString open()
    {
        if (QString why = checkName(); !why.isEmpty())
            return why;
        if (QString why = makeBeside(m_temp, m_fd); !why.isEmpty())
            return why;
        // The earlier file's permissions, or the usual ones.
        const mode_t mode = m_hadEarlier ? m_earlierMode : 0666 & ~currentUmask();
        if (systemCall("fchmod", m_temp, [&] { return ::fchmod(m_fd, mode); }) != 0)
            return qt_error_string(errno);
        return QString();
    }

    // Appends bytes to the new file; false once a write failed.
    bool append(const char *data, qint64 size)
    {
        if (m_fd < 0 || !m_writeError.isEmpty())
            return false;
        m_writeError = writeAll(m_fd, m_temp, data, size);
        m_written += size;
        return m_writeError.isEmpty();
    }

    // Syncs the new file, checks it whole and closes it. Empty when done,
    // otherwise why not.
    QString close()
    {
        const int fd = std::exchange(m_fd, -1);
        if (fd < 0)
            return m_temp.isEmpty() ? qt_error_string(EBADF) : m_writeError;
        QString why = m_writeError.isEmpty() ? syncWhole(fd) : m_writeError;
        if (closeFile(fd, m_temp) != 0 && why.isEmpty())
            why = qt_error_string(errno);
        return why;
    }

    // Writes and syncs the whole bytes beside the target.
    QString prepare(const QByteArray &bytes)
    {
        const QString why = open();
        if (why.isEmpty())
            append(bytes.constData(), bytes.size());
        const QString closing = close();
        return why.isEmpty() ? closing : why;
    }

    // Keeps the earlier file aside under a new name (a second link to it,
    // or a copy), to be put back if a later file of the save cannot take
    // its place. Nothing is made under that name unless it is the earlier
    // file.
    QString keepEarlier()
    {
        if (!m_hadEarlier)
            return QString();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = nameBeside(m_folder);
            if (systemCall("link", name,
                           [&] { return ::link(m_target.constData(), name.constData()); })
                == 0) {
                m_earlier = name;
                return QString();
            }
            if (errno != EEXIST)
                return copyEarlier();
        }
        return qt_error_string(EEXIST);
    }

    QString replace()
    {
        if (renameOver(m_temp, m_target) != 0)
            return qt_error_string(errno);
        m_temp.clear();
        m_replaced = true;
        return QString();
    }

    // Puts the earlier file back in place of the new one (or removes the
    // new one where there was none). An earlier file that cannot be put
    // back is the last copy the user has of it: it stays where it was kept
    // aside, and `left` names it.
    void restoreEarlier(QStringList &left)
    {
        if (!std::exchange(m_replaced, false))
            return;
        if (m_earlier.isEmpty()) {
            if (unlinkFile(m_target) != 0)
                left << translated("The new file \"%1\" could not be taken away again.")
                            .arg(shown(m_target));
            return;
        }
        if (renameOver(m_earlier, m_target) != 0)
            left << translated("The earlier file \"%1\" could not be put back: it is kept as "
                               "\"%2\".")
                        .arg(shown(m_target), shown(m_earlier));
        m_earlier.clear();
    }

    // Takes the unfinished new file away, if it is still there.
    void dropTemp(QStringList &left)
    {
        takeAway(m_temp, "An unfinished copy of \"%1\" is left as \"%2\".", left);
    }

    // Takes away the earlier file kept aside, once it is not needed.
    void dropEarlier(QStringList &left)
    {
        takeAway(m_earlier, "A copy of the earlier file \"%1\" is left as \"%2\".", left);
    }

    const QByteArray &folder() const { return m_folder; }

private:
    // Whether the target's name can take the new file, found out without
    // making anything under it: a save killed before its rename must leave
    // no file there, not even an empty one. A name the file system refuses
    // (too long, say) fails here, before any file of a save is replaced;
    // the temporary file beside it then shows that the folder takes files.
    QString checkName()
    {
        // The name as the system reads it would end at a NUL.
        if (m_target.contains('\0'))
            return qt_error_string(EINVAL);
        struct stat earlier { };
        m_hadEarlier = ::lstat(m_target.constData(), &earlier) == 0;
        // Through a link to the file it names, as an editor saves. A link
        // that names no file is refused: the rename would put the file in
        // the link's place rather than where it points.
        if (m_hadEarlier && S_ISLNK(earlier.st_mode)) {
            if (::stat(m_target.constData(), &earlier) != 0)
                return qt_error_string(errno == ENOENT ? EEXIST : errno);
            setTarget(QFileInfo(QFile::decodeName(m_target)).canonicalFilePath());
        }
        if (m_hadEarlier) {
            if (S_ISDIR(earlier.st_mode))
                return qt_error_string(EISDIR);
            if (::access(m_target.constData(), W_OK) != 0)
                return qt_error_string(errno);
            m_earlierMode = earlier.st_mode & 07777;
            m_earlierSize = earlier.st_size;
            m_earlierTime = earlier.st_mtim;
            return QString();
        }
        // A name too long, a folder that is a file: the look-up says so.
        if (errno != ENOENT)
            return qt_error_string(errno);
        // Not every file system says that a name is too long before asked
        // to make it.
        const qsizetype nameLength = m_target.size() - m_target.lastIndexOf('/') - 1;
        const long nameMax = ::pathconf(m_folder.constData(), _PC_NAME_MAX);
        if ((nameMax > 0 && nameLength > nameMax) || m_target.size() >= PATH_MAX)
            return qt_error_string(ENAMETOOLONG);
        return QString();
    }

    // The new file on the disk, as long as the bytes written, and newer than
    // the file it replaces.
    QString syncWhole(int fd)
    {
        if (QString why = syncFile(fd, m_temp); !why.isEmpty())
            return why;
        struct stat written { };
        if (::fstat(fd, &written) != 0)
            return qt_error_string(errno);
        if (written.st_size != m_written)
            return qt_error_string(EIO);
        // Qt's settings, for one, read a file again only when its size or
        // its time to the millisecond changed: a file of the same size made
        // within the clock's tick gets the next millisecond.
        if (m_hadEarlier && written.st_size == m_earlierSize
            && milliseconds(written.st_mtim) == milliseconds(m_earlierTime)) {
            timespec times[2] = {{0, UTIME_OMIT}, m_earlierTime};
            times[1].tv_nsec = (times[1].tv_nsec / 1'000'000 + 1) * 1'000'000;
            if (times[1].tv_nsec >= 1'000'000'000) {
                times[1].tv_nsec -= 1'000'000'000;
                ++times[1].tv_sec;
            }
            if (systemCall("futimens", m_temp, [&] { return ::futimens(fd, times); }) != 0)
                return qt_error_string(errno);
        }
        return QString();
    }

    // The earlier file copied aside, where the file system has no hard
    // links; synced, since it may have to take the target's place again.
    QString copyEarlier()
    {
        int to = -1;
        if (QString why = makeBeside(m_earlier, to); !why.isEmpty())
            return why;
        const int from = systemCall(
            "open", m_target, [&] { return ::open(m_target.constData(), O_RDONLY | O_CLOEXEC); });
        QString why = from < 0 ? qt_error_string(errno) : QString();
        std::array<char, 65536> buffer{};
        while (why.isEmpty()) {
            const ssize_t n = systemCall(
                "read", m_target, [&] { return ::read(from, buffer.data(), buffer.size()); });
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n < 0)
                    why = qt_error_string(errno);
                break;
            }
            why = writeAll(to, m_earlier, buffer.data(), n);
        }
        if (from >= 0)
            ::close(from);
        if (why.isEmpty()
            && systemCall("fchmod", m_earlier, [&] { return ::fchmod(to, m_earlierMode); }) != 0)
            why = qt_error_string(errno);
        if (why.isEmpty())
            why = syncFile(to, m_earlier);
        if (closeFile(to, m_earlier) != 0 && why.isEmpty())
            why = qt_error_string(errno);
        return why;
    }

    // Takes a file of the save's own away; where that fails, `left` says
    // where it stays (`sentence`, with the target and the file).
    void takeAway(QByteArray &name, const char *sentence, QStringList &left) const
    {
        if (name.isEmpty())
            return;
        if (unlinkFile(name) != 0)
            left << translated(sentence).arg(shown(m_target), shown(name));
        name.clear();
    }

    // The file at `path` and its folder, as absolute names.
    void setTarget(const QString &path)
    {
        const QFileInfo file(path);
        m_target = QFile::encodeName(file.absoluteFilePath());
        m_folder = QFile::encodeName(file.absolutePath());
    }

    static mode_t currentUmask()
    {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }

    // A new file of a short name of its own in the target's folder.
    QString makeBeside(QByteArray &name, int &fd) const
    {
        name = m_folder + "/.hoopledger-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            const QString why = qt_error_string(errno);
            name.clear();
            return why;
        }
        return QString();
    }

    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temp;    // the new file until it is renamed
    QByteArray m_earlier; // the earlier file kept aside, until done
    int m_fd = -1;        // the new file while it is written
    QString m_writeError; // why a write failed
    qint64 m_written = 0;
    bool m_hadEarlier = false;
    mode_t m_earlierMode = 0;
    off_t m_earlierSize = 0;
    timespec m_earlierTime{};
    bool m_replaced = false;
};

namespace {

// The folder's own record of its names (the renames, the links taken
// away) on the disk. A folder that may not be opened for reading, or whose
// file system cannot sync folders, is as synced as it can be.
QString syncFolder(const QByteArray &folder)
{
    const int fd = systemCall("open", folder, [&] {
        return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    if (fd < 0)
        return errno == EACCES ? QString() : qt_error_string(errno);
    QString why;
    if (systemCall("fsync", folder, [&] { return ::fsync(fd); }) != 0 && errno != EINVAL
        && errno != EROFS)
        why = qt_error_string(errno);
    ::close(fd);
    return why;
}

QString syncFolders(const std::vector<PendingFile> &pending)
{
    QList<QByteArray> folders;
    for (const PendingFile &file : pending) {
        if (!folders.contains(file.folder()))
            folders << file.folder();
    }
    QString why;
    for (const QByteArray &folder : folders) {
        if (QString failed = syncFolder(folder); why.isEmpty())
            why = failed;
    }
    return why;
}

// Puts the prepared files in place back to back, unless their preparation
// failed (`why`); a failed rename puts back what was already replaced.
// Then whatever the save made and no longer needs is taken away.
SaveResult putInPlace(std::vector<PendingFile> &pending, QString why)
{
    SaveResult result;
    // The earlier files but the last are kept aside until all are in place,
    // so that a failed rename can put them back.
    for (size_t i = 0; why.isEmpty() && i + 1 < pending.size(); ++i)
        why = pending[i].keepEarlier();
    for (size_t i = 0; why.isEmpty() && i < pending.size(); ++i) {
        why = pending[i].replace();
        if (why.isEmpty())
            continue;
        for (size_t j = 0; j < i; ++j)
            pending[j].restoreEarlier(result.left);
        // The earlier files back on the disk, as far as may be.
        syncFolders(pending);
    }
    for (PendingFile &file : pending) {
        file.dropTemp(result.left);
        file.dropEarlier(result.left);
    }
    if (why.isEmpty()) {
        why = syncFolders(pending);
        result.inPlace = !why.isEmpty();
    }
    result.why = why;
    return result;
}

} // namespace

QString SaveResult::leftText() const
{
    return left.isEmpty() ? QString() : QLatin1Char('\n') + left.join(QLatin1Char('\n'));
}

SaveResult writeWholeFile(const QString &path, const QByteArray &bytes)
{
    return writeWholeFiles({{path, bytes}});
}

SaveResult writeWholeFiles(const QList<WholeFile> &files)
{
    // Every name is checked and every file written out and synced beside
    // its target before the first replaces anything.
    std::vector<PendingFile> pending;
    pending.reserve(size_t(files.size()));
    QString why;
    for (const WholeFile &whole : files) {
        pending.emplace_back(whole.path);
        why = pending.back().prepare(whole.bytes);
        if (!why.isEmpty())
            break;
    }
    return putInPlace(pending, why);
}

WholeFileWriter::WholeFileWriter(const QString &path) : m_file(std::make_unique<PendingFile>(path))
{ }

WholeFileWriter::~WholeFileWriter() = default;

QString WholeFileWriter::open()
{
    return m_file->open();
}

bool WholeFileWriter::write(const char *data, qint64 size)
{
    return m_file->append(data, size);
}

SaveResult WholeFileWriter::commit()
{
    const QString why = m_file->close();
    std::vector<PendingFile> pending;
    pending.push_back(std::move(*m_file));
    return putInPlace(pending, why);
}

} // namespace platform
