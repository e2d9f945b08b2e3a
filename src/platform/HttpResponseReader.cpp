/*
 * A state machine over Stage. feed() hands each run of bytes to the current stage: line stages
 * gather through readLine and pass the whole line to statusLine, fieldLine or chunkSizeLine, which
 * pick the next stage, and body stages copy through takeIntoBody into m_body, which takeBody
 * drains. fail() moves to Failed and nothing more is read. finish() must be called once the
 * connection closes, to end a body framed by the close or to refuse a partial one.
 */
#include "platform/HttpResponseReader.h"
#include "platform/Translated.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The characters of a field's name (a token).
bool isTokenChar(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// Visible characters, blanks and the bytes above ASCII; no control character.
bool isTextChar(char c)
{
    // The cast makes bytes 0x80 to 0xFF count as text; refused are 0x00 to 0x1F except tab, and
    // 0x7F.
    const auto u = static_cast<unsigned char>(c);
    return u == '\t' || (u >= 0x20 && u != 0x7f);
}

bool isText(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), isTextChar);
}

QByteArrayView withoutBlanks(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// The elements of a list of values (fields given more than once count as
// one list), each without its blanks.
QList<QByteArrayView> listElements(const QList<QByteArray> &values)
{
    QList<QByteArrayView> elements;
    for (const QByteArray &value : values) {
        qsizetype from = 0;
        for (;;) {
            // Every comma starts a new element, empty ones kept: "a, b" and "c" give a, b, c;
            // "a,,b" gives a, an empty one, b; an empty value gives one empty element.
            const qsizetype comma = value.indexOf(',', from);
            const qsizetype end = comma < 0 ? value.size() : comma;
            elements.append(withoutBlanks(QByteArrayView(value).sliced(from, end - from)));
            if (comma < 0)
                break;
            from = comma + 1;
        }
    }
    return elements;
}

// Plain decimal digits that fit, or -1.
qint64 plainLength(QByteArrayView digits)
{
    if (digits.isEmpty())
        return -1;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        // value > (max - d) / 10 exactly when value * 10 + d would pass the qint64 maximum, so the
        // check comes before the multiply.
        if (value > (std::numeric_limits<qint64>::max() - (c - '0')) / 10)
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

HttpResponseReader::HttpResponseReader(qint64 maxBodyBytes)
    : m_maxBody(qMax<qint64>(0, maxBodyBytes))
{ }

QList<QByteArray> HttpResponseReader::values(QByteArrayView name) const
{
    QList<QByteArray> found;
    for (const Field &field : m_fields) {
        if (name.compare(field.name, Qt::CaseInsensitive) == 0)
            found.append(field.value);
    }
    return found;
}

QByteArray HttpResponseReader::takeBody(qint64 maxBytes)
{
    // n is bounded to the bytes not yet taken; a negative maxBytes gives an empty chunk.
    const qsizetype n = qsizetype(qBound<qint64>(0, maxBytes, bodyAvailable()));
    const QByteArray chunk = m_body.mid(m_taken, n);
    m_taken += n;
    // Drained, the buffer is emptied; otherwise taken bytes leave its front only once more than 64
    // KiB are taken and they are over half of it, e.g. 120 KiB taken of 200 KiB.
    if (m_taken == m_body.size()) {
        m_body.clear();
        m_taken = 0;
    } else if (m_taken > 64 * 1024 && m_taken * 2 > m_body.size()) {
        m_body.remove(0, m_taken);
        m_taken = 0;
    }
    return chunk;
}

void HttpResponseReader::feed(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        switch (m_stage) {
        case Stage::StatusLine:
            // A line cut off by the end of bytes stays in m_line and readLine returns false; the
            // next feed continues it.
            if (readLine(bytes, at, MaxStatusLine,
                         QT_TRANSLATE_NOOP("platform",
                                           "The server sent a status line longer than %1 bytes.")))
                statusLine(m_line);
            break;
        case Stage::Fields:
        case Stage::Trailer:
            if (readLine(bytes, at, MaxFieldLine,
                         QT_TRANSLATE_NOOP("platform",
                                           "The server sent a header line longer than %1 bytes.")))
                fieldLine(m_line, m_stage == Stage::Fields);
            break;
        case Stage::ChunkSize:
            if (readLine(
                    bytes, at, MaxChunkSizeLine,
                    QT_TRANSLATE_NOOP("platform",
                                      "The server sent a chunk size line longer than %1 bytes.")))
                chunkSizeLine(m_line);
            break;
        case Stage::ChunkEnd:
            // Nothing but the line end may follow a chunk's data.
            if (bytes.at(at) == '\n') {
                m_stage = Stage::ChunkSize;
                m_chunkEndCr = false;
            } else if (bytes.at(at) == '\r' && !m_chunkEndCr) {
                m_chunkEndCr = true;
            } else {
                fail(translated("The server sent a chunk longer than its size."));
            }
            ++at;
            break;
        case Stage::LengthBody:
        case Stage::ChunkData:
            takeIntoBody(bytes, at, m_remaining);
            // At zero a length body is whole, and a chunk must be followed by its line end.
            if (m_remaining == 0)
                m_stage = m_stage == Stage::LengthBody ? Stage::Done : Stage::ChunkEnd;
            break;
        case Stage::CloseBody:
            takeIntoBody(bytes, at, bytes.size() - at);
            break;
        case Stage::Done:
        case Stage::Failed:
            return;
        }
    }
}

void HttpResponseReader::finish()
{
    // Only a body framed by the close ends well here; Done and Failed stay as they are. E.g. 40 of
    // 100 announced bytes gives the LengthBody message with 40 and 100.
    switch (m_stage) {
    case Stage::StatusLine:
    case Stage::Fields:
        fail(translated("The server's answer ended without a final status."));
        break;
    case Stage::LengthBody:
        fail(translated("The connection closed after %1 of the %2 bytes announced.")
                 .arg(m_received)
                 .arg(m_announced));
        break;
    case Stage::ChunkSize:
    case Stage::ChunkData:
    case Stage::ChunkEnd:
    case Stage::Trailer:
        fail(translated("The connection closed before the end of the chunked response."));
        break;
    case Stage::CloseBody:
        m_stage = Stage::Done;
        break;
    case Stage::Done:
    case Stage::Failed:
        break;
    }
}

bool HttpResponseReader::readLine(QByteArrayView bytes, qsizetype &at, qsizetype limit,
                                  const char *tooLong)
{
    // The last line is cleared only when the next one starts, so the caller can still read m_line
    // after true.
    if (m_lineDone) {
        m_line.clear();
        m_lineDone = false;
    }
    const qsizetype lf = bytes.indexOf('\n', at);
    const qsizetype end = lf < 0 ? bytes.size() : lf;
    // One byte past the limit tells that the line is too long, whatever
    // pieces it comes in.
    const qsizetype room = limit + 1 - m_line.size();
    // Example: limit 1024 with 1000 bytes held gives room 25, so at most 1025 bytes are ever held,
    // and the 1025th brings the refusal.
    m_line += bytes.sliced(at, qMin(end - at, room));
    at = lf < 0 ? bytes.size() : lf + 1;
    if (m_line.size() > limit) {
        fail(translated(tooLong).arg(limit));
        return false;
    }
    if (lf < 0)
        return false;
    m_lineDone = true;
    // A CR is taken off only as the last byte; a CR left inside could split the line in two ways,
    // and is refused.
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    if (m_line.contains('\r')) {
        fail(translated("The server sent a line with a carriage return inside it."));
        return false;
    }
    // The heads and the trailer are bounded as a whole; the chunk-size lines
    // between them are as many as the body's cap lets chunks be.
    if (m_stage != Stage::ChunkSize) {
        // The + 2 counts the line end as CRLF even when it was a bare LF; interim heads and the
        // final head add to one total, reset only in headEnded.
        m_headBytes += m_line.size() + 2;
        if (m_headBytes > MaxHeadBytes) {
            fail(translated("The server's header is larger than %1 bytes.").arg(MaxHeadBytes));
            return false;
        }
    }
    return true;
}

void HttpResponseReader::statusLine(const QByteArray &line)
{
    // HTTP/1.x SP 3DIGIT [SP reason]
    const bool shaped = line.size() >= 12 && line.startsWith("HTTP/1.") && line.at(7) >= '0'
        && line.at(7) <= '9' && line.at(8) == ' ' && (line.size() == 12 || line.at(12) == ' ')
        && isText(QByteArrayView(line).sliced(12));
    // E.g. "HTTP/1.1 200 OK": bytes 0 to 7 are HTTP/1.1, byte 8 a space, 9 to 11 the digits read
    // here, then the end or a space and text.
    const qint64 status = shaped ? plainLength(QByteArrayView(line).sliced(9, 3)) : -1;
    if (status < 100 || status > 599) {
        fail(translated("The server's answer does not begin with an HTTP status line."));
        return;
    }
    if (status == 101) {
        fail(translated("The server switched to another protocol instead of answering."));
        return;
    }
    m_status = int(status);
    m_fields.clear();
    m_stage = Stage::Fields;
}

void HttpResponseReader::fieldLine(const QByteArray &line, bool head)
{
    if (line.isEmpty()) {
        if (head)
            headEnded();
        else
            m_stage = Stage::Done;
        return;
    }
    // A line starting with a blank would continue the previous field; that folding is refused.
    if (isBlank(line.front())) {
        fail(translated("The server folded a header field over more than one line."));
        return;
    }
    const qsizetype colon = line.indexOf(':');
    // Without a colon the name is empty and the line is refused; a blank is not a token character,
    // so "Host : x" is refused too.
    const QByteArrayView name = QByteArrayView(line).first(qMax<qsizetype>(colon, 0));
    const QByteArrayView value =
        colon < 0 ? QByteArrayView() : withoutBlanks(QByteArrayView(line).sliced(colon + 1));
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenChar) || !isText(value)) {
        fail(translated("The server sent a header field that cannot be read."));
        return;
    }
    // Head fields are counted by m_fields, cleared by each status line; trailer fields by their
    // own counter. The 129th field is refused.
    const int count = head ? int(m_fields.size()) : m_trailerFields;
    if (count == MaxFields) {
        fail(translated("The server sent more than %1 header fields.").arg(MaxFields));
        return;
    }
    // The trailer's fields say nothing this client uses.
    if (head)
        m_fields.append(Field{name.toByteArray(), value.toByteArray()});
    else
        ++m_trailerFields;
}

void HttpResponseReader::headEnded()
{
    // An interim answer has no body; the response follows it.
    if (m_status < 200) {
        m_stage = Stage::StatusLine;
        return;
    }
    const QList<QByteArray> codings = values("Transfer-Encoding");
    const QList<QByteArray> lengths = values("Content-Length");
    if (!codings.isEmpty() && !lengths.isEmpty()) {
        fail(translated("The server announced both a length and a transfer coding."));
        return;
    }
    if (!codings.isEmpty()) {
        QList<QByteArrayView> named = listElements(codings);
        // Empty elements are dropped, so "chunked," still names one coding, while "gzip, chunked"
        // is refused.
        named.removeAll(QByteArrayView());
        if (named.size() != 1 || named.front().compare("chunked", Qt::CaseInsensitive) != 0) {
            fail(translated("The server used a transfer coding other than chunked."));
            return;
        }
    }
    // A length given more than once must say the same each time.
    for (const QByteArrayView length : listElements(lengths)) {
        // "10, 10" gives 10, "10, 12" is refused, and an empty Content-Length gives one empty
        // element, which plainLength refuses.
        const qint64 value = plainLength(length);
        if (value < 0) {
            fail(translated("The server announced a length that is not a number."));
            return;
        }
        if (m_announced >= 0 && value != m_announced) {
            fail(translated("The server announced two different lengths."));
            return;
        }
        m_announced = value;
    }
    // hasHead is set before the cap check below, so the status and fields stay readable when that
    // check refuses the body; m_headBytes restarts for the trailer.
    m_hasHead = true;
    m_headBytes = 0;
    if (m_status == 204 || m_status == 304) {
        // Never a body, whatever the fields say.
        m_announced = -1;
        m_stage = Stage::Done;
    } else if (!codings.isEmpty()) {
        m_stage = Stage::ChunkSize;
    } else if (m_announced > m_maxBody) {
        // The head stays readable: a redirect's body is never read.
        fail(translated("The response is larger than %1 bytes.").arg(m_maxBody));
    } else if (m_announced >= 0) {
        m_remaining = m_announced;
        m_stage = m_announced == 0 ? Stage::Done : Stage::LengthBody;
    } else {
        m_stage = Stage::CloseBody;
    }
}

void HttpResponseReader::chunkSizeLine(const QByteArray &line)
{
    // 1*HEXDIG [BWS ";" extensions]
    qint64 size = 0;
    qsizetype at = 0;
    for (int digit; at < line.size() && (digit = hexDigit(line.at(at))) >= 0; ++at) {
        if (size > (std::numeric_limits<qint64>::max() - digit) / 16) {
            fail(translated("The server sent a chunk size too large to read."));
            return;
        }
        size = size * 16 + digit;
    }
    const QByteArrayView rest = withoutBlanks(QByteArrayView(line).sliced(at));
    // at == 0 means no hex digit; what follows may only be an extension after ';'. "1a;x=y" gives
    // 26, "1a x" is refused.
    if (at == 0 || !(rest.isEmpty() || rest.startsWith(';')) || !isText(rest)) {
        fail(translated("The server sent a chunk size that cannot be read."));
        return;
    }
    if (size == 0) {
        m_stage = Stage::Trailer;
    } else if (size > m_maxBody - m_received) {
        // Refused before any of its data: with cap 100 and 90 received, size "10" (16) is over the
        // 10 left.
        fail(translated("The response is larger than %1 bytes.").arg(m_maxBody));
    } else {
        m_remaining = size;
        m_stage = Stage::ChunkData;
    }
}

void HttpResponseReader::takeIntoBody(QByteArrayView bytes, qsizetype &at, qint64 n)
{
    const qint64 wanted = qMin<qint64>(n, bytes.size() - at);
    // A body without a length stops at the cap: what is beyond it is refused.
    const qint64 taken = qMin(wanted, m_maxBody - m_received);
    m_body += bytes.sliced(at, qsizetype(taken));
    at += qsizetype(taken);
    m_received += taken;
    if (m_stage != Stage::CloseBody)
        m_remaining -= taken;
    // Length and chunk sizes were checked against the cap before, so only a close-framed body is
    // cut here: cap 100, 95 received, 10 arriving takes 5 and refuses.
    if (taken < wanted)
        fail(translated("The response is larger than %1 bytes.").arg(m_maxBody));
}

void HttpResponseReader::fail(const QString &why)
{
    // Failed is final: feed returns at once and finish leaves it, so this first reason is the one
    // kept.
    m_stage = Stage::Failed;
    m_error = why;
}

} // namespace platform
