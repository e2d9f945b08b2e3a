#pragma once
// Reads the HTTP/1.1 response to a GET as its bytes arrive, in pieces of any
// size: the status line, the header fields as the server sent them (in
// order, a field given twice kept twice), the body decoded from its framing
// (a Content-Length, chunks, or the end of the connection) and its end.
// Interim answers (1xx) before the response are passed over. Whatever could
// be read in more than one way is refused with a reason, and every line and
// the head are bounded, so a server can neither smuggle a second meaning in
// nor make the reader hold more than a little. Qt Core only: it is fed bytes
// and knows nothing of sockets.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace platform {

class HttpResponseReader {
public:
    struct Field {
        QByteArray name;
        QByteArray value; // without the blanks around it
        bool operator==(const Field &) const = default;
    };

    // Bytes of a line, its CR included and its LF not.
    static constexpr qsizetype MaxStatusLine = 1024;
    static constexpr qsizetype MaxFieldLine = 16 * 1024;
    static constexpr qsizetype MaxChunkSizeLine = 1024;
    // Bytes of all heads before the body (interim ones included), and of the
    // trailer after the last chunk.
    static constexpr qsizetype MaxHeadBytes = 64 * 1024;
    // Fields in one head, or in the trailer.
    static constexpr int MaxFields = 128;

    // A body larger than maxBodyBytes, announced or as it grows, is refused;
    // no more than that is ever decoded.
    explicit HttpResponseReader(qint64 maxBodyBytes);

    // Reads the next bytes of the connection. Those after the end of the
    // response, or after a refusal, are not looked at.
    void feed(QByteArrayView bytes);
    // The connection has closed: that ends a body that runs until it does;
    // any other response not yet whole is refused.
    void finish();

    // The status line and the fields of the response (not of an interim
    // answer) are in, and its framing is readable (also when the length it
    // announces is refused as over the cap: a redirect is still followed).
    bool hasHead() const { return m_hasHead; }
    int status() const { return m_hasHead ? m_status : 0; }
    const QList<Field> &fields() const { return m_fields; }
    // The values of the fields named name (in any letter case), in order.
    QList<QByteArray> values(QByteArrayView name) const;
    // The Content-Length, or -1 when the body has none.
    qint64 announcedLength() const { return m_announced; }

    // Body bytes decoded so far, and those of them not yet taken.
    qint64 bodyReceived() const { return m_received; }
    qint64 bodyAvailable() const { return m_body.size() - m_taken; }
    // The next decoded bytes, at most maxBytes.
    QByteArray takeBody(qint64 maxBytes);

    // The whole response has been read.
    bool atEnd() const { return m_stage == Stage::Done; }
    bool failed() const { return m_stage == Stage::Failed; }
    // Why the response was refused.
    QString error() const { return m_error; }

private:
    enum class Stage {
        StatusLine,
        Fields,
        LengthBody,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailer,
        CloseBody,
        Done,
        Failed
    };

    // Gathers the line being read; true once its LF has come, with the line
    // (its CR taken off) in m_line. A line longer than limit is refused with
    // tooLong (untranslated, %1 the limit).
    bool readLine(QByteArrayView bytes, qsizetype &at, qsizetype limit, const char *tooLong);
    void statusLine(const QByteArray &line);
    // A line of a head (fields) or of the trailer (!head); an empty one ends it.
    void fieldLine(const QByteArray &line, bool head);
    void headEnded();
    void chunkSizeLine(const QByteArray &line);
    // Takes up to n bytes of bytes from at into the body.
    void takeIntoBody(QByteArrayView bytes, qsizetype &at, qint64 n);
    void fail(const QString &why);

    qint64 m_maxBody;
    Stage m_stage = Stage::StatusLine;
    QByteArray m_line;
    bool m_lineDone = false;
    bool m_chunkEndCr = false; // the CR after a chunk's data has come
    qsizetype m_headBytes = 0; // of the heads, then of the trailer
    int m_status = 0;
    QList<Field> m_fields;
    int m_trailerFields = 0;
    bool m_hasHead = false;
    qint64 m_announced = -1;
    qint64 m_remaining = 0; // of the body or of the chunk being read
    QByteArray m_body;      // decoded, from m_taken on not yet taken
    qsizetype m_taken = 0;
    qint64 m_received = 0;
    QString m_error;
};

} // namespace platform
