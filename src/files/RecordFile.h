#pragma once
// Record files: the game data file and the roster file. A record is one line
// of comma-separated fields; a field is a quoted text, a bare number or
// empty (nothing between the separators, a value never set). Every line ends
// with CR LF. A reader takes a line end as a field separator like a comma
// and reads the fields one after another, whatever lines they stand on.
//
// The format has no escape. So that a text can never shift the fields after
// it, the writer puts ' for a double quote and a blank for a line break, and
// the reader takes a quote as the end of a text only where a comma, a line
// end or the end of the file follows it.
//
// The files are 8-bit Windows-1252 text, as the program has always written
// them. A file that holds a character that code page lacks is written as
// UTF-8 instead, so that no name is lost; the reader tells the two apart.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <utility>

namespace files {

struct Field {
    enum class Kind : unsigned char {
        Quoted, // "text"
        Bare,   // a number (or any text) without quotes
        Empty,  // nothing at all: a value never set
    };
    Kind kind = Kind::Empty;
    QString text;

    static Field quoted(const QString &text) { return {Kind::Quoted, text}; }
    static Field number(qint64 value) { return {Kind::Bare, QString::number(value)}; }
    static Field empty() { return {}; }

    friend bool operator==(const Field &, const Field &) = default;
};
using Record = QList<Field>;

// ------------------------------------------------------------------ writing
// The text on one line: each line break (CR LF, CR or LF) becomes a blank.
// A text without one is given back as it is, uncopied.
QString oneLine(const QString &text);

// Writes a record file field by field, each appended in place to one text
// reserved beforehand: Save writes its 737 fields so, with no record, field
// or piece of text made on the way.
class RecordWriter {
public:
    // Room for `size` characters from the start.
    explicit RecordWriter(qsizetype size = 0) { m_text.reserve(size_t(size)); }

    // A quoted text, with ' for each double quote and a blank for each line
    // break.
    void quoted(QStringView text);
    // A bare whole number.
    void number(qint64 value);
    // An empty field.
    void empty() { startField(); }
    void field(const Field &field);
    // Ends the record with CR LF; the next field starts the next record.
    void endRecord();

    // The text written so far, until the next write.
    QStringView text() const { return m_text; }
    // The text as the file's bytes (encodeRecordText).
    QByteArray bytes() const;

private:
    // The comma before each field of a record but its first.
    void startField()
    {
        if (std::exchange(m_inRecord, true))
            m_text += u',';
    }

    void append(QStringView text) { m_text.append(text.utf16(), size_t(text.size())); }

    // Plain UTF-16 text: its appends are inline, with no shared data to
    // check.
    std::u16string m_text;
    bool m_inRecord = false;
};

// One record as its line stands in the file, without the line end.
QString recordLine(const Record &record);
// The records as the file's bytes, each line ended by CR LF.
QByteArray recordFile(const QList<Record> &records);
// ------------------------------------------------------- reading a file
// Why readRegularFile refuses anything but a regular file.
inline const QString NotARegularFile = QStringLiteral("it is not a regular file");
// The bytes of the regular file at `path`, at most `limit` + 1 of them (so
// that a file too large for its kind tells itself, also where the size is
// not known beforehand). The file is opened without waiting and checked to
// be a regular file before anything is read: a FIFO or a device, even one
// put under the name at the last moment, is refused and never waited on.
// nullopt when it cannot be read, with the reason in `why` if given.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 limit,
                                          QString *why = nullptr);

// ------------------------------------------------------------------ reading
class RecordReader {
public:
    // The bytes of a whole file.
    explicit RecordReader(const QByteArray &bytes);

    // The next field, or nullopt at the end of the file.
    std::optional<Field> next();
    // Up to `count` further fields (fewer at the end of the file).
    QList<Field> take(qsizetype count);

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atLineEnd() const;
    void skipBlanks();
    void skipLineEnd();
    // After a field: its comma or line end.
    void skipSeparator();
    Field quotedText();
    Field bareText();

    QString m_text;
    qsizetype m_pos = 0;
    // A comma has just been passed: a field follows it, if only an empty one.
    bool m_afterComma = false;
};

// ----------------------------------------------------------- the code page
// The text as the file's bytes: Windows-1252, or UTF-8 when a character has
// no place in that code page or when those bytes would read back as UTF-8.
// No byte-order mark, unless the text itself begins with that character.
QByteArray encodeRecordText(QStringView text);
// The file's bytes as text: UTF-8 when they start with its byte-order mark or
// are valid UTF-8 holding a character beyond ASCII, Windows-1252 otherwise.
QString decodeRecordText(const QByteArray &bytes);

// ------------------------------------------------------------------- texts
// The first `count` characters of a text (the names the program cuts short),
// never half of a surrogate pair.
QString firstCharacters(const QString &text, qsizetype count);

} // namespace files
