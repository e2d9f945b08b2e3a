// The reader of HTTP responses on its own, fed whole and byte by byte: the
// framings it reads (a length, chunks, the end of the connection, no body),
// interim answers passed over, and everything it refuses because it could be
// read in more than one way or is larger than it may be.

#include "platform/HttpResponseReader.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using platform::HttpResponseReader;

namespace {

// Holds what the reader reported after one run, so that a whole feed and a byte-by-byte feed can
// be compared. Fields are flattened to "Name: value" strings, so a single list comparison checks
// their order, their case and any repeats at once.
struct Outcome {
    int status = 0;
    QByteArrayList fields; // "Name: value"
    QByteArray body;
    bool atEnd = false;
    bool failed = false;
    QString error;
};

// Feeds answer in pieces of piece bytes, taking the body as it comes, and
// tells the reader the connection closed when close is set.
Outcome read(const QByteArray &answer, bool close, qint64 cap, qsizetype piece)
{
    // The cap is the largest body the reader may accept. Framing rows pass Roomy, so no cap is
    // ever met; the cap rows pass 100.
    HttpResponseReader reader(cap);
    Outcome outcome;
    // Drains whatever body is ready, in pieces of at most 7 bytes, looping until takeBody hands
    // back an empty array. Here an empty array means nothing more is ready yet, not the end of the
    // body. Seven does not divide the bodies evenly, so part-filled pieces are exercised too.
    const auto take = [&] {
        for (QByteArray chunk = reader.takeBody(7); !chunk.isEmpty(); chunk = reader.takeBody(7))
            outcome.body += chunk;
    };
    // Steps through the answer piece bytes at a time, and qMin cuts the last slice short: 10 bytes
    // in pieces of 4 are fed as 4, 4 and 2. When piece equals the size the loop runs once, and an
    // empty answer is never fed at all.
    for (qsizetype at = 0; at < answer.size(); at += piece) {
        reader.feed(QByteArrayView(answer).sliced(at, qMin(piece, answer.size() - at)));
        // The body is taken after every feed, as a caller would take it, so reading is checked
        // while body bytes are handed out before the rest has arrived.
        take();
    }
    // finish() tells the reader the connection closed. Rows whose body runs until the close, or
    // that cut an answer short, set close.
    if (close)
        reader.finish();
    // A last take after finish collects body that became ready only then. It still runs when
    // nothing was fed.
    take();
    outcome.status = reader.status();
    // Only the final answer's head is reported here. The framing rows expect the fields of interim
    // answers and of a chunked trailer to be absent.
    for (const HttpResponseReader::Field &field : reader.fields())
        outcome.fields.append(field.name + ": " + field.value);
    outcome.atEnd = reader.atEnd();
    outcome.failed = reader.failed();
    outcome.error = reader.error();
    return outcome;
}

// Builds count lines, each "X-", then i, ": ", valueSize letters 'v' and CRLF. A line is 6 bytes
// plus the digits of i plus valueSize, so 9 lines of 8000 make 9 × 8007 = 72063 bytes. That passes
// the 65536-byte head limit while each line stays under 16384. 129 lines of 1 pass the 128-field
// limit.
QByteArray manyFields(int count, qsizetype valueSize)
{
    QByteArray fields;
    for (int i = 0; i < count; ++i)
        fields += "X-" + QByteArray::number(i) + ": " + QByteArray(valueSize, 'v') + "\r\n";
    return fields;
}

// 1 << 20 is 1048576 bytes, far above every body here, so rows that use it never reach the cap.
constexpr qint64 Roomy = 1 << 20;

} // namespace

// The QtTest runner calls each private slot as a test. A slot named x_data supplies the rows that
// x reads with QFETCH.
class HttpResponseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every row must be read without error and reach its end. fields lists only the final head's
    // fields, and body is everything takeBody yields.
    void framings_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("close"); // the connection closes after the answer
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArrayList>("fields");
        QTest::addColumn<QByteArray>("body");

        // The five bytes after the head are the whole body. The rest follows the answer, is never
        // handed out, and does not fail the read.
        QTest::newRow("a length, bytes beyond it unread")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello, and more") << false
            << 200 << QByteArrayList{"Content-Length: 5"} << QByteArray("hello");
        QTest::newRow("a length of 0")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << false << 200
            << QByteArrayList{"Content-Length: 0"} << QByteArray();
        // Equal lengths count as one length of 3, even when repeated inside one field as "3, 3".
        // Both field lines still appear in fields().
        QTest::newRow("the same length twice")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 3, 3\r\n\r\nabc")
            << false << 200 << QByteArrayList{"Content-Length: 3", "Content-Length: 3, 3"}
            << QByteArray("abc");
        // The sizes 5, 0007 (with leading zeros and a blank before the line end) and hex A give 5
        // + 7 + 10 = 22 body bytes. The extension is skipped, the trailer field X-Checksum is not
        // in fields(), and "unread" after the last blank line is left alone.
        QTest::newRow("chunks with an extension and a trailer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "5;name=value\r\nhello\r\n0007 \r\n, world\r\n"
                          "A\r\n0123456789\r\n0\r\nX-Checksum: 1\r\n\r\nunread")
            << false << 200 << QByteArrayList{"Transfer-Encoding: chunked"}
            << QByteArray("hello, world0123456789");
        // Coding names match regardless of case, and empty list elements are skipped, so ",
        // Chunked" names chunked and nothing else.
        QTest::newRow("chunked in other letters, among empty list elements")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: , Chunked\r\n\r\n"
                          "3\r\nabc\r\n0\r\n\r\n")
            << false << 200 << QByteArrayList{"Transfer-Encoding: , Chunked"} << QByteArray("abc");
        // With neither a length nor a coding, the body runs until the close, its last CRLF
        // included. An HTTP/1.0 status line without a reason phrase is read as well.
        QTest::newRow("ended by closing")
            << QByteArray("HTTP/1.0 200\r\nServer: x\r\n\r\nall of it\r\n") << true << 200
            << QByteArrayList{"Server: x"} << QByteArray("all of it\r\n");
        // The 100 and 103 heads are passed over together with their fields. Neither Link nor
        // status 103 shows; only the 200 answer is reported.
        QTest::newRow("interim answers passed over")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\n"
                          "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n"
                          "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
            << false << 200 << QByteArrayList{"Content-Length: 2"} << QByteArray("ok");
        // A 204 has no body whatever Content-Length says, so the reader ends after the head
        // instead of waiting for 10 bytes.
        QTest::newRow("no body after 204, whatever the fields say")
            << QByteArray("HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n") << false << 204
            << QByteArrayList{"Content-Length: 10"} << QByteArray();
        // What follows a 304 head is neither a body nor a second answer: the status stays 304 and
        // nothing is taken.
        QTest::newRow("no body after 304")
            << QByteArray("HTTP/1.1 304 Not Modified\r\n\r\nHTTP/1.1 200 OK\r\n\r\n") << false
            << 304 << QByteArrayList{} << QByteArray();
        // Blanks and tabs around values are dropped and names keep their case. An empty value
        // gives "X-Empty: ", and the two Location fields stay separate and in order.
        QTest::newRow("fields in order, repeated ones kept, blanks around values dropped")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation:  /first \r\nX-Empty:\r\n"
                          "location:\t/second\r\nContent-Length: 1\r\n\r\n!")
            << false << 302
            << QByteArrayList{"Location: /first", "X-Empty: ", "location: /second",
                              "Content-Length: 1"}
            << QByteArray("!");
        // A lone LF ends head lines, chunk size lines and chunk data alike.
        QTest::newRow("lines ended by LF alone")
            << QByteArray("HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n2\nab\n0\n\n") << false
            << 200 << QByteArrayList{"Transfer-Encoding: chunked"} << QByteArray("ab");
    }
    // Each row is read twice, first in one piece and then one byte at a time. Both runs must give
    // the expected result, which shows the reader keeps its place across any split of the input.
    void framings()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, close);
        QFETCH(int, status);
        QFETCH(QByteArrayList, fields);
        QFETCH(QByteArray, body);
        for (const qsizetype piece : {answer.size(), qsizetype(1)}) {
            const Outcome outcome = read(answer, close, Roomy, piece);
            QVERIFY2(!outcome.failed, qPrintable(outcome.error));
            QVERIFY(outcome.atEnd);
            QCOMPARE(outcome.status, status);
            QCOMPARE(outcome.fields, fields);
            QCOMPARE(outcome.body, body);
        }
    }

    // A body that runs until the connection closes has not ended before.
    void closeEndsTheBody()
    {
        HttpResponseReader reader(Roomy);
        reader.feed("HTTP/1.1 200 OK\r\n\r\nsome");
        // hasHead is true once the blank line has been read, while the body is still open.
        QVERIFY(reader.hasHead());
        QVERIFY(!reader.atEnd());
        // -1 stands for no announced length, since neither Content-Length nor chunked framing is
        // present.
        QCOMPARE(reader.announcedLength(), -1);
        reader.feed(" more");
        // takeBody(100) returns the nine bytes of both feeds together, fewer than were asked for.
        QCOMPARE(reader.takeBody(100), QByteArray("some more"));
        // Taking body bytes does not end a body framed by the close; only finish() does.
        QVERIFY(!reader.atEnd());
        reader.finish();
        QVERIFY(reader.atEnd());
        QVERIFY(!reader.failed());
    }

    // Each row must fail, and why is matched as a part of error(), not as the whole text.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("close");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<QString>("why"); // a part of error()

        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
        const auto row = [](const char *name, const QByteArray &answer, const QString &why,
                            bool close = false, qint64 cap = Roomy) {
            QTest::newRow(name) << answer << close << cap << why;
        };
        row("not HTTP", "<html>hello</html>\r\n", u"does not begin with an HTTP status line"_s);
        row("a status of two digits", "HTTP/1.1 20 OK\r\n\r\n",
            u"does not begin with an HTTP status line"_s);
        // Only HTTP/1.x status lines are read, so HTTP/2 is refused as not being a status line.
        row("HTTP/2 in a status line", "HTTP/2 200 OK\r\n\r\n",
            u"does not begin with an HTTP status line"_s);
        // Unlike other 1xx answers, 101 is refused rather than passed over, because what follows
        // it is another protocol.
        row("a switch of protocols",
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\n\r\nHTTP/1.1 200 OK\r\n\r\n",
            u"switched to another protocol"_s);
        row("lengths that disagree, on two lines",
            ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!",
            u"two different lengths"_s);
        // "5, 6" in a single field disagrees just as two separate lines would.
        row("lengths that disagree, in one field", ok + "Content-Length: 5, 6\r\n\r\nhello!",
            u"two different lengths"_s);
        row("a length with a sign", ok + "Content-Length: +5\r\n\r\nhello",
            u"a length that is not a number"_s);
        row("a length in hex", ok + "Content-Length: 0x5\r\n\r\nhello",
            u"a length that is not a number"_s);
        row("an empty length", ok + "Content-Length:\r\n\r\nhello",
            u"a length that is not a number"_s);
        // Twenty nines exceed the largest qint64, about 9.22 × 10^18, so the overflow is reported
        // as not a number.
        row("a length past 64 bits", ok + "Content-Length: 99999999999999999999\r\n\r\n",
            u"a length that is not a number"_s);
        row("a coding other than chunked", ok + "Transfer-Encoding: gzip\r\n\r\n",
            u"transfer coding other than chunked"_s);
        // chunked must be the last coding and appear only once. These rows refuse it when followed
        // by another coding, preceded by one on another line, or repeated.
        row("chunked not last", ok + "Transfer-Encoding: chunked, gzip\r\n\r\n",
            u"transfer coding other than chunked"_s);
        row("chunked after another coding, on two lines",
            ok + "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n",
            u"transfer coding other than chunked"_s);
        row("chunked twice", ok + "Transfer-Encoding: chunked, chunked\r\n\r\n",
            u"transfer coding other than chunked"_s);
        // A length beside a transfer coding is refused, not settled in favour of either.
        row("both a coding and a length",
            ok + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
            u"both a length and a transfer coding"_s);
        // A line that starts with a blank continues the one before it. Such folding is refused
        // both in the head and in a trailer.
        row("a folded field", ok + "X-Long: one\r\n two\r\nContent-Length: 0\r\n\r\n",
            u"folded a header field"_s);
        row("a folded trailer field", chunked + "0\r\nX-Sum: 1\r\n\t2\r\n\r\n",
            u"folded a header field"_s);
        row("a bare CR in a field", ok + "X-Test: a\rb\r\nContent-Length: 0\r\n\r\n",
            u"carriage return inside"_s);
        row("a bare CR in the status line", "HTTP/1.1 200 O\rK\r\n\r\n",
            u"carriage return inside"_s);
        row("a blank before the colon", ok + "Content-Length : 5\r\n\r\nhello",
            u"header field that cannot be read"_s);
        row("a field without a colon", ok + "Content-Length 5\r\n\r\nhello",
            u"header field that cannot be read"_s);
        // The size 15 is passed so that the zero byte stays inside the array instead of ending the
        // literal.
        row("a zero byte in a value", ok + QByteArray("X-Test: a\0b\r\n\r\n", 15),
            u"header field that cannot be read"_s);
        // Hex 8000000000000000 is 2^63, one past the largest qint64.
        row("a chunk size that overflows", chunked + "8000000000000000\r\n",
            u"chunk size too large"_s);
        // Leading zeros are not counted, and the digits after them still pass 64 bits.
        row("a chunk size of leading zeros that overflows",
            chunked + "0000000000000000010000000000000000\r\n", u"chunk size too large"_s);
        row("a chunk size that is no number", chunked + "zz\r\n", u"chunk size that cannot"_s);
        row("a chunk size with a sign", chunked + "+5\r\nhello\r\n0\r\n\r\n",
            u"chunk size that cannot"_s);
        // After the 3 bytes of data the line must end, so 'd' is refused.
        row("a chunk longer than its size", chunked + "3\r\nabcd\r\n0\r\n\r\n",
            u"chunk longer than its size"_s);
        // A length-framed body cut off by the close fails, and the error names how many bytes
        // came.
        row("a body shorter than its length", ok + "Content-Length: 5\r\n\r\nabc",
            u"closed after 3 of the 5 bytes"_s, true);
        // A chunked body cut before the last chunk, or inside the trailer, fails when finish() is
        // called.
        row("chunks cut before the last", chunked + "3\r\nabc\r\n", u"end of the chunked"_s, true);
        row("chunks cut in the trailer", chunked + "0\r\nX-Sum: 1\r\n", u"end of the chunked"_s,
            true);
        // A close before any final status fails, whether only a 100 came, nothing at all came, or
        // a head arrived without its blank line.
        row("only an interim answer", "HTTP/1.1 100 Continue\r\n\r\n",
            u"ended without a final status"_s, true);
        row("nothing at all", "", u"ended without a final status"_s, true);
        row("a head cut short", ok + "Content-Length: 5\r\n", u"ended without a final status"_s,
            true);
        // With a cap of 100, an announced length of 101 is refused at the head, before any body.
        row("a length over the cap", ok + "Content-Length: 101\r\n\r\n", u"larger than 100 bytes"_s,
            false, 100);
        // Hex 60 is 96 bytes, which is accepted. The next size line of 5 would bring the body to
        // 101, over the cap of 100, so it is refused.
        row("a chunk over the cap", chunked + "60\r\n" + QByteArray(96, 'a') + "\r\n5\r\n",
            u"larger than 100 bytes"_s, false, 100);
        // A body framed by the close is refused during feeding, once it passes 100 bytes, with no
        // finish() needed.
        row("a body ended by closing over the cap", ok + "\r\n" + QByteArray(101, 'a'),
            u"larger than 100 bytes"_s, false, 100);
        // "HTTP/1.1 200 " is 13 bytes, so with 1012 more and the CR the line is 1026 bytes, past
        // 1024.
        row("a status line too long", "HTTP/1.1 200 " + QByteArray(1012, 'a') + "\r\n\r\n",
            u"status line longer than 1024 bytes"_s);
        // "X-Long: " is 8 bytes, so with 16380 more and the CR the line is 16389 bytes, past
        // 16384.
        row("a field line too long", ok + "X-Long: " + QByteArray(16380, 'a') + "\r\n\r\n",
            u"header line longer than 16384 bytes"_s);
        row("a head too large", ok + manyFields(9, 8000) + "\r\n",
            u"header is larger than 65536 bytes"_s);
        // Each interim answer is 25 bytes, so 3000 of them make 75000 bytes. Interim heads count
        // toward the head limit, so endless 1xx answers are not read forever.
        row("interim answers without end",
            QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(3000),
            u"header is larger than 65536 bytes"_s);
        row("too many fields", ok + manyFields(129, 1) + "\r\n", u"more than 128 header fields"_s);
        // "1;" plus 1100 bytes of extension plus the CR is 1103 bytes, past 1024.
        row("a chunk size line too long", chunked + "1;" + QByteArray(1100, 'e') + "\r\n",
            u"chunk size line longer than 1024 bytes"_s);
    }
    void refusals()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, close);
        QFETCH(qint64, cap);
        QFETCH(QString, why);
        // The whole answer is fed first, and its outcome is the reference for the byte-by-byte
        // run.
        const Outcome whole = read(answer, close, cap, answer.size());
        // On failure the body taken so far is printed, showing how far the reader got.
        QVERIFY2(whole.failed, qPrintable(QString::fromLatin1(whole.body)));
        QVERIFY2(whole.error.contains(why), qPrintable(whole.error));
        QVERIFY(!whole.atEnd);
        // No more body than the cap is ever handed out, even from an answer refused for its size.
        QVERIFY(whole.body.size() <= cap);
        // Fed one byte at a time, the reader must stop at the same place, with the same error, the
        // same body so far and the same status.
        const Outcome split = read(answer, close, cap, 1);
        QCOMPARE(split.error, whole.error);
        QCOMPARE(split.body, whole.body);
        QCOMPARE(split.status, whole.status);
    }

    // A line exactly at its limit is read; the limit counts its CR, not its LF.
    void linesAtTheirLimits()
    {
        // The 13-byte prefix, MaxStatusLine − 14 letters and the CR make exactly MaxStatusLine
        // bytes; the LF is not counted.
        const QByteArray statusLine =
            "HTTP/1.1 200 " + QByteArray(HttpResponseReader::MaxStatusLine - 14, 'a') + "\r\n";
        // "X: " is 3 bytes, so 3 + (MaxFieldLine − 4) + CR is exactly MaxFieldLine.
        const QByteArray field =
            "X: " + QByteArray(HttpResponseReader::MaxFieldLine - 4, 'b') + "\r\n";
        // "1;" is 2 bytes, so the chunk size line with its CR is exactly MaxChunkSizeLine bytes
        // long; its one byte of data is '!'.
        const QByteArray answer = statusLine + field + "Transfer-Encoding: chunked\r\n\r\n1;"
            + QByteArray(HttpResponseReader::MaxChunkSizeLine - 3, 'c') + "\r\n!\r\n0\r\n\r\n";
        for (const qsizetype piece : {answer.size(), qsizetype(1)}) {
            const Outcome outcome = read(answer, false, Roomy, piece);
            QVERIFY2(outcome.atEnd, qPrintable(outcome.error));
            QCOMPARE(outcome.body, QByteArray("!"));
        }
    }
};

// Runs the tests under a QCoreApplication, since the reader needs no widgets.
QTEST_GUILESS_MAIN(HttpResponseTest)
#include "tst_httpresponse.moc"
