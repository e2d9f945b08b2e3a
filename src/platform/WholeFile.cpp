#include "platform/WholeFile.h"

#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>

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

// rename(2), or what a test puts in its place.
int renameOver(const QByteArray &from, const QByteArray &to)
{
    if (const auto &hook = services().hooks.rename)
        return hook(from.constData(), to.constData());
    return ::rename(from.constData(), to.constData());
}

} // namespace

// A file written out beside its target under a name of its own, synced, and
// then renamed over the target. Whatever it leaves unfinished (its file, the
// earlier file kept aside) goes with it.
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
          m_replaced(other.m_replaced)
    { }
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    PendingFile &operator=(PendingFile &&) = delete;
    ~PendingFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temp.isEmpty())
            systemCall("unlink", m_temp, [&] { return ::unlink(m_temp.constData()); });
        if (!m_earlier.isEmpty())
            systemCall("unlink", m_earlier, [&] { return ::unlink(m_earlier.constData()); });
    }

    // Checks that the target's name can be written, then makes the file
    // beside it. Empty when done, otherwise why not.
    QString open()
    {
        if (QString why = checkName(); !why.isEmpty())
            return why;
        if (QString why = makeBeside(m_temp, m_fd); !why.isEmpty())
            return why;
        // The new file gets the earlier one's permissions, or the usual ones.
        const mode_t mode = m_hadEarlier ? m_earlierMode : 0666 & ~currentUmask();
        systemCall("fchmod", m_temp, [&] { return ::fchmod(m_fd, mode); });
        return QString();
    }

    // Appends bytes to the new file; false once a write failed.
    bool append(const char *data, qint64 size)
    {
        if (!m_writeError.isEmpty())
            return false;
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = systemCall(
                "write", m_temp, [&] { return ::write(m_fd, data + done, size_t(size - done)); });
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_writeError = qt_error_string(n < 0 ? errno : ENOSPC);
                return false;
            }
            done += n;
        }
        m_written += size;
        return true;
    }

    // Syncs the new file, checks it whole and closes it. Empty when done,
    // otherwise why not.
    QString close()
    {
        const int fd = std::exchange(m_fd, -1);
        if (!m_writeError.isEmpty()) {
            ::close(fd);
            return m_writeError;
        }
        struct stat written { };
        const bool whole = systemCall("fsync", m_temp, [&] { return ::fsync(fd); }) == 0
            && ::fstat(fd, &written) == 0 && written.st_size == m_written;
        const int error = errno;
        if (closeFile(fd, m_temp) != 0 || !whole)
            return qt_error_string(whole ? errno : error);
        return QString();
    }

    // Writes and syncs the whole bytes beside the target.
    QString prepare(const QByteArray &bytes)
    {
        if (QString why = open(); !why.isEmpty())
            return why;
        append(bytes.constData(), bytes.size());
        return close();
    }

    // Keeps the earlier file aside (a second link to it, or a copy), to be
    // put back if a later file of the save cannot take its place.
    QString keepEarlier()
    {
        if (!m_hadEarlier)
            return QString();
        int fd = -1;
        if (QString why = makeBeside(m_earlier, fd); !why.isEmpty())
            return why;
        ::close(fd);
        systemCall("unlink", m_earlier, [&] { return ::unlink(m_earlier.constData()); });
        if (systemCall("link", m_earlier,
                       [&] { return ::link(m_target.constData(), m_earlier.constData()); })
            == 0)
            return QString();
        // A file system without hard links.
        QFile target(QFile::decodeName(m_target));
        if (!target.copy(QFile::decodeName(m_earlier))) {
            m_earlier.clear();
            return target.errorString();
        }
        return QString();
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
    // new one where there was none).
    void restoreEarlier()
    {
        if (!m_replaced)
            return;
        if (m_earlier.isEmpty()) {
            systemCall("unlink", m_target, [&] { return ::unlink(m_target.constData()); });
        } else if (renameOver(m_earlier, m_target) == 0) {
            m_earlier.clear();
        }
        m_replaced = false;
    }

    // The renames themselves reach the disk.
    void syncFolder() const
    {
        const int fd = systemCall("open", m_folder, [&] {
            return ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        });
        if (fd >= 0) {
            systemCall("fsync", m_folder, [&] { return ::fsync(fd); });
            closeFile(fd, m_folder);
        }
    }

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
    bool m_replaced = false;
};

namespace {

// Renames the prepared files into place back to back; a failed rename puts
// back what was already replaced.
SaveResult putInPlace(std::vector<PendingFile> &pending)
{
    // The earlier files but the last are kept aside until all are in place,
    // so that a failed rename can put them back.
    for (size_t i = 0; i + 1 < pending.size(); ++i) {
        if (QString why = pending[i].keepEarlier(); !why.isEmpty())
            return {why};
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (QString why = pending[i].replace(); !why.isEmpty()) {
            for (size_t j = 0; j < i; ++j)
                pending[j].restoreEarlier();
            return {why};
        }
    }
    for (PendingFile &file : pending)
        file.syncFolder();
    return {};
}

} // namespace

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
    for (const WholeFile &whole : files) {
        pending.emplace_back(whole.path);
        if (QString why = pending.back().prepare(whole.bytes); !why.isEmpty())
            return {why};
    }
    return putInPlace(pending);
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
    if (QString why = m_file->close(); !why.isEmpty())
        return {why};
    std::vector<PendingFile> pending;
    pending.push_back(std::move(*m_file));
    return putInPlace(pending);
}

} // namespace platform
