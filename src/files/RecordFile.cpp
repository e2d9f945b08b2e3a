#include "files/RecordFile.h"

#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace files {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five bytes the code page leaves
// undefined stand for the control characters of the same number.
constexpr std::array<char16_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> windows1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (size_t i = 0; i < HighBytes.size(); ++i) {
        if (HighBytes[i] == c)
            return char(0x80 + i);
    }
    return std::nullopt;
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// What a quoted text cannot hold: a double quote or a line break.
bool cannotStandQuoted(QChar c)
{
    // Line ends lie below the quote: one comparison for most characters.
    return c <= u'"' && (c == u'"' || isLineEnd(c));
}

const QByteArray Utf8Bom("\xEF\xBB\xBF");

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The text of valid UTF-8 bytes; nullopt when they are not valid UTF-8.
std::optional<QString> fromUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// rename(2), or what a test puts in its place.
int renameOver(const QByteArray &from, const QByteArray &to)
{
    if (const auto &hook = platform::services().hooks.rename)
        return hook(from.constData(), to.constData());
    return ::rename(from.constData(), to.constData());
}

// A file written out beside its target under a name of its own, synced, and
// then renamed over the target. Whatever it leaves unfinished (its file, the
// earlier file kept aside) goes with it.
class PendingFile {
public:
    explicit PendingFile(const QString &path)
    {
        // Refused by prepare(); the system would read the name only up to it.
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
          m_hadEarlier(other.m_hadEarlier),
          m_earlierMode(other.m_earlierMode),
          m_replaced(other.m_replaced)
    { }
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    PendingFile &operator=(PendingFile &&) = delete;
    ~PendingFile()
    {
        if (!m_temp.isEmpty())
            ::unlink(m_temp.constData());
        if (!m_earlier.isEmpty())
            ::unlink(m_earlier.constData());
    }

    // Checks that the target's name can be written, then writes and syncs
    // the bytes beside it. Empty when done, otherwise why not.
    QString prepare(const QByteArray &bytes)
    {
        if (QString why = checkName(); !why.isEmpty())
            return why;
        int fd = -1;
        if (QString why = makeBeside(m_temp, fd); !why.isEmpty())
            return why;
        // The new file gets the earlier one's permissions, or the usual ones.
        ::fchmod(fd, m_hadEarlier ? m_earlierMode : 0666 & ~currentUmask());
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const QString why = qt_error_string(n < 0 ? errno : ENOSPC);
                ::close(fd);
                return why;
            }
            done += n;
        }
        struct stat written { };
        const bool whole =
            ::fsync(fd) == 0 && ::fstat(fd, &written) == 0 && written.st_size == bytes.size();
        const int error = errno;
        if (::close(fd) != 0 || !whole)
            return qt_error_string(whole ? errno : error);
        return QString();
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
        ::unlink(m_earlier.constData());
        if (::link(m_target.constData(), m_earlier.constData()) == 0)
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
            ::unlink(m_target.constData());
        } else if (renameOver(m_earlier, m_target) == 0) {
            m_earlier.clear();
        }
        m_replaced = false;
    }

    // The renames themselves reach the disk.
    void syncFolder() const
    {
        const int fd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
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
    bool m_hadEarlier = false;
    mode_t m_earlierMode = 0;
    bool m_replaced = false;
};

} // namespace

// ------------------------------------------------------------------ writing

QString oneLine(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), isLineEnd))
        return text;
    QString line = text;
    line.replace(u"\r\n"_s, u" "_s);
    for (QChar &c : line) {
        if (isLineEnd(c))
            c = u' ';
    }
    return line;
}

void RecordWriter::quoted(QStringView text)
{
    // Rare: such a text is mended on a copy of its own.
    if (std::any_of(text.begin(), text.end(), cannotStandQuoted)) {
        QString safe = oneLine(text.toString());
        safe.replace(u'"', u'\'');
        quoted(safe);
        return;
    }
    startField();
    m_text += u'"';
    append(text);
    m_text += u'"';
}

void RecordWriter::number(qint64 value)
{
    startField();
    char digits[24];
    char *const end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    m_text.append(digits, end);
}

void RecordWriter::field(const Field &field)
{
    switch (field.kind) {
    case Field::Kind::Quoted:
        quoted(field.text);
        break;
    case Field::Kind::Bare:
        startField();
        append(field.text);
        break;
    case Field::Kind::Empty:
        empty();
        break;
    }
}

void RecordWriter::endRecord()
{
    m_text += u"\r\n";
    m_inRecord = false;
}

QByteArray RecordWriter::bytes() const
{
    return encodeRecordText(m_text);
}

QString recordLine(const Record &record)
{
    RecordWriter writer;
    for (const Field &field : record)
        writer.field(field);
    return writer.text().toString();
}

QByteArray recordFile(const QList<Record> &records)
{
    RecordWriter writer;
    for (const Record &record : records) {
        for (const Field &field : record)
            writer.field(field);
        writer.endRecord();
    }
    return writer.bytes();
}

QString writeWholeFile(const QString &path, const QByteArray &bytes)
{
    return writeWholeFiles({{path, bytes}});
}

QString writeWholeFiles(const QList<WholeFile> &files)
{
    // Every name is checked and every file written out and synced beside
    // its target before the first replaces anything.
    std::vector<PendingFile> pending;
    pending.reserve(size_t(files.size()));
    for (const WholeFile &whole : files) {
        pending.emplace_back(whole.path);
        if (QString why = pending.back().prepare(whole.bytes); !why.isEmpty())
            return why;
    }
    // The earlier files but the last are kept aside until all are in place,
    // so that a failed rename can put them back.
    for (size_t i = 0; i + 1 < pending.size(); ++i) {
        if (QString why = pending[i].keepEarlier(); !why.isEmpty())
            return why;
    }
    // Then the renames, back to back.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (QString why = pending[i].replace(); !why.isEmpty()) {
            for (size_t j = 0; j < i; ++j)
                pending[j].restoreEarlier();
            return why;
        }
    }
    for (PendingFile &file : pending)
        file.syncFolder();
    return QString();
}

// ------------------------------------------------------- reading a file

std::optional<QByteArray> readRegularFile(const QString &path, qint64 limit, QString *why)
{
    const auto refuse = [why](const QString &reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.contains('\0'))
        return refuse(qt_error_string(ENOENT));
    // A FIFO opened so does not wait for a writer; what was opened is then
    // checked, so no other file can be put under the name in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(qt_error_string(errno));
    struct stat opened { };
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        return refuse(qt_error_string(error));
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return refuse(NotARegularFile);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    // Room for the file as large as it is now and one more byte to see its
    // end; more should it grow meanwhile, up to the limit.
    const qint64 wanted = limit + 1;
    QByteArray bytes(qsizetype(std::clamp<qint64>(qint64(opened.st_size) + 1, 1, wanted)),
                     Qt::Uninitialized);
    qsizetype have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= wanted)
                break;
            bytes.resize(qsizetype(std::min<qint64>(wanted, qint64(have) * 2)));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return refuse(qt_error_string(error));
        }
        if (n == 0)
            break;
        have += n;
    }
    bytes.truncate(have);
    ::close(fd);
    return bytes;
}

// ------------------------------------------------------------------ reading

RecordReader::RecordReader(const QByteArray &bytes) : m_text(decodeRecordText(bytes)) { }

bool RecordReader::atLineEnd() const
{
    return !atEnd() && isLineEnd(m_text.at(m_pos));
}

void RecordReader::skipBlanks()
{
    while (!atEnd() && isBlank(m_text.at(m_pos)))
        ++m_pos;
}

void RecordReader::skipLineEnd()
{
    if (m_text.at(m_pos) == u'\r' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'\n')
        ++m_pos;
    ++m_pos;
}

void RecordReader::skipSeparator()
{
    if (atEnd())
        return;
    if (m_text.at(m_pos) == u',') {
        ++m_pos;
        m_afterComma = true;
    } else if (atLineEnd()) {
        skipLineEnd();
    }
}

std::optional<Field> RecordReader::next()
{
    // Blank lines hold no field; a comma is always followed by one.
    for (;;) {
        skipBlanks();
        if (atEnd() || atLineEnd()) {
            if (m_afterComma) {
                m_afterComma = false;
                if (!atEnd())
                    skipLineEnd();
                return Field::empty();
            }
            if (atEnd())
                return std::nullopt;
            skipLineEnd();
            continue;
        }
        break;
    }
    m_afterComma = false;
    Field field;
    const QChar c = m_text.at(m_pos);
    if (c == u'"')
        field = quotedText();
    else if (c != u',')
        field = bareText();
    skipSeparator();
    return field;
}

QList<Field> RecordReader::take(qsizetype count)
{
    QList<Field> fields;
    while (fields.size() < count) {
        std::optional<Field> field = next();
        if (!field)
            break;
        fields.append(std::move(*field));
    }
    return fields;
}

Field RecordReader::quotedText()
{
    const qsizetype start = ++m_pos;
    // The text ends at a quote that a separator follows; a line without one
    // ends the text where the line ends.
    while (!atEnd() && !atLineEnd()) {
        if (m_text.at(m_pos) == u'"') {
            const qsizetype after = m_pos + 1;
            if (after == m_text.size() || m_text.at(after) == u',' || isLineEnd(m_text.at(after))) {
                const Field field = Field::quoted(m_text.mid(start, m_pos - start));
                m_pos = after;
                return field;
            }
        }
        ++m_pos;
    }
    return Field::quoted(m_text.mid(start, m_pos - start));
}

Field RecordReader::bareText()
{
    const qsizetype start = m_pos;
    while (!atEnd() && !atLineEnd() && m_text.at(m_pos) != u',')
        ++m_pos;
    qsizetype end = m_pos;
    while (end > start && isBlank(m_text.at(end - 1)))
        --end;
    return Field{Field::Kind::Bare, m_text.mid(start, end - start)};
}

// ----------------------------------------------------------- the code page

QByteArray encodeRecordText(QStringView text)
{
    // Plain ASCII, as nearly every file is, is its own bytes.
    if (isAscii(text))
        return text.toLatin1();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *next = bytes.data();
    for (const QChar c : text) {
        const std::optional<char> byte = windows1252(c.unicode());
        if (!byte) {
            bytes.clear();
            break;
        }
        *next++ = *byte;
    }
    // Bytes that would read back as UTF-8 (a rare run of accented letters)
    // are written as UTF-8, so that every file reads back as it was written.
    if (!bytes.isEmpty() && !bytes.startsWith(Utf8Bom) && !fromUtf8(bytes))
        return bytes;
    // A text that begins with the byte-order mark's character keeps it
    // behind a mark of its own.
    return text.startsWith(QChar(0xFEFF)) ? Utf8Bom + text.toUtf8() : text.toUtf8();
}

QString decodeRecordText(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom)) {
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless
                                | QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(QByteArrayView(bytes).sliced(Utf8Bom.size()));
    }
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (std::optional<QString> text = fromUtf8(bytes))
        return *text;
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? HighBytes[b - 0x80] : char16_t(b));
    }
    return text;
}

// ------------------------------------------------------------------- texts

QString firstCharacters(const QString &text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    qsizetype cut = count;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

} // namespace files
