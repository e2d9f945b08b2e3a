#include "files/RecordFile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>

#include <cerrno>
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
