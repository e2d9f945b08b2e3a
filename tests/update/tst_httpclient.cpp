// The HTTP client of the platform seam against servers of the test's own on
// 127.0.0.1 (plain, and TLS with a certificate kept for the tests): its
// states, the response's status and headers, the body in chunks as it
// arrives whatever its framing, cancel, the size cap and the transport rule
// on redirects.

#include "platform/QtHttp.h"
#include "support/LoopbackServer.h"
#include "update/BuildVersion.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::HttpClient;

namespace {

// The states a client went through, in order.
QList<int> states(const QSignalSpy &spy)
{
    QList<int> seen;
    for (const QList<QVariant> &arguments : spy)
        seen.append(arguments.at(0).toInt());
    return seen;
}

bool ended(const QSignalSpy &spy)
{
    const QList<int> seen = states(spy);
    return seen.contains(HttpClient::ResponseCompleted) || seen.contains(HttpClient::Error);
}

QByteArray readBody(HttpClient &client, QList<qsizetype> *chunkSizes = nullptr)
{
    QByteArray body;
    for (QByteArray chunk = client.getChunk(512); !chunk.isEmpty(); chunk = client.getChunk(512)) {
        if (chunkSizes)
            chunkSizes->append(chunk.size());
        body += chunk;
    }
    return body;
}

QByteArray readTestData(const QString &name)
{
    QFile file(QFINDTESTDATA(u"data/"_s + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a client may hold of a body unread. While the body arrives: its read
// buffer. As the body ends Qt hands over at once what its network thread
// still held: up to that buffer again, and over TLS what its socket held.
constexpr qint64 WhileArriving = platform::QtHttpClient::ReadBufferBytes;
constexpr qint64 AsItEnds = 3 * platform::QtHttpClient::ReadBufferBytes;
// Plain http, on this machine only, a body without a length brings at its
// end what the system's socket buffer held.
constexpr qint64 FewMegabytes = 8 * 1024 * 1024;

// Tens of megabytes that no two offsets repeat in step with a chunk.
QByteArray largeBody()
{
    static const QByteArray body = [] {
        QByteArray bytes(40 * 1024 * 1024, Qt::Uninitialized);
        quint32 x = 2463534242u;
        for (char &c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        return bytes;
    }();
    return body;
}

// Reads the body as the window does, as it arrives and after the end, into
// a checksum, holding no more than a chunk of it.
struct StreamingReader {
    explicit StreamingReader(HttpClient &client) : client(client)
    {
        QObject::connect(&client, &HttpClient::progress, &client, [this] { take(); });
        QObject::connect(&client, &HttpClient::stateChanged, &client, [this](int state) {
            if (state == HttpClient::ResponseCompleted)
                take();
        });
    }
    void take()
    {
        for (QByteArray chunk = client.getChunk(64 * 1024); !chunk.isEmpty();
             chunk = client.getChunk(64 * 1024)) {
            hash.addData(chunk);
            read += chunk.size();
        }
    }
    HttpClient &client;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 read = 0;
};

} // namespace

class HttpClientTest : public QObject {
    Q_OBJECT
    fakes::LoopbackServer server;
    std::unique_ptr<fakes::LoopbackServer> tlsServer;
    // Agrees HTTP/2 with a client that offers it, and then speaks none.
    std::unique_ptr<fakes::LoopbackServer> http2Server;

private Q_SLOTS:
    // The TLS server shows the tests' certificate, which only this test's
    // clients are told to trust.
    void initTestCase()
    {
        const QSslCertificate certificate(readTestData(u"loopback-cert.pem"_s), QSsl::Pem);
        const QSslKey key(readTestData(u"loopback-key.pem"_s), QSsl::Rsa, QSsl::Pem);
        QVERIFY(!certificate.isNull());
        QVERIFY(!key.isNull());
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        tlsServer = std::make_unique<fakes::LoopbackServer>(certificate, key);
        http2Server = std::make_unique<fakes::LoopbackServer>(certificate, key,
                                                              QList<QByteArray>{"h2", "http/1.1"});
    }

    void completedResponseInChunks()
    {
        QByteArray body(1300, 'x');
        body[1299] = '\0';
        server.serve(u"/file.bin"_s,
                     fakes::LoopbackServer::response(
                         200, body, true,
                         "X-Test: yes\r\nX-Twice: a\r\nLocation: /one\r\nx-twice: b, c\r\n"
                         "Location: /two\r\n"));
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(server.url(u"/file.bin"_s)), 1 << 20);
        QVERIFY(client.stillExecuting());
        QTRY_VERIFY(ended(spy));

        const QList<int> seen = states(spy);
        QCOMPARE(seen.first(), int(HttpClient::Resolving));
        QCOMPARE(seen.last(), int(HttpClient::ResponseCompleted));
        QCOMPARE(seen.count(HttpClient::ResponseReceived), 1);
        QVERIFY(seen.indexOf(HttpClient::ResponseReceived)
                < seen.indexOf(HttpClient::ResponseCompleted));
        QVERIFY(!client.stillExecuting());
        QCOMPARE(client.statusCode(), 200);
        QCOMPARE(client.header("Content-Length"), u"1300"_s);
        QCOMPARE(client.header("x-test"), u"yes"_s);
        QCOMPARE(client.header("X-Missing"), QString());
        // A header given more than once is one list; of Location, Qt keeps the last.
        QCOMPARE(client.header("X-TWICE"), u"a, b, c"_s);
        QCOMPARE(client.header("Location"), u"/two"_s);
        QList<qsizetype> sizes;
        QCOMPARE(readBody(client, &sizes), body);
        QCOMPARE(sizes, (QList<qsizetype>{512, 512, 276}));
    }

    // An error status is a whole response too: its status tells.
    void errorStatusCompletes()
    {
        server.serve(u"/gone"_s, fakes::LoopbackServer::response(500, "broken"));
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(server.url(u"/gone"_s)), 1 << 20);
        QTRY_VERIFY(ended(spy));
        QCOMPARE(states(spy).last(), int(HttpClient::ResponseCompleted));
        QCOMPARE(client.statusCode(), 500);
        QCOMPARE(readBody(client), QByteArray("broken"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<QString>("why"); // a part of errorText()

        QTest::newRow("body shorter than announced")
            << u"/short"_s
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n") + QByteArray(700, 'a')
            << qint64(1 << 20) << QString();
        QTest::newRow("announced length over the cap")
            << u"/big"_s << fakes::LoopbackServer::response(200, QByteArray(2048, 'b'))
            << qint64(1024) << u"larger than 1024 bytes"_s;
        QTest::newRow("unannounced body over the cap")
            << u"/stream"_s << fakes::LoopbackServer::response(200, QByteArray(4096, 'c'), false)
            << qint64(1024) << u"larger than 1024 bytes"_s;
        QTest::newRow("redirect to plain http elsewhere")
            << u"/moved"_s
            << fakes::LoopbackServer::response(302, "", true,
                                               "Location: http://updates.example.org/x.xml\r\n")
            << qint64(1 << 20) << u"not secure"_s;
        QTest::newRow("redirect to two places in one Location")
            << u"/moved"_s
            << fakes::LoopbackServer::response(302, "", true, "Location: /first, /second\r\n")
            << qint64(1 << 20) << u"more than one address: /first, /second"_s;
        QTest::newRow("two Location lines, the last to plain http elsewhere")
            << u"/moved"_s
            << fakes::LoopbackServer::response(
                   302, "", true, "Location: /first\r\nLocation: http://updates.example.org/x\r\n")
            << qint64(1 << 20) << u"not secure: http://updates.example.org/x"_s;
    }
    void failures()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, answer);
        QFETCH(qint64, cap);
        QFETCH(QString, why);
        server.serve(target, answer);
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(server.url(target)), cap);
        QTRY_VERIFY(ended(spy));
        QCOMPARE(states(spy).last(), int(HttpClient::Error));
        QVERIFY(!states(spy).contains(HttpClient::ResponseCompleted));
        QVERIFY(!client.errorText().isEmpty());
        QVERIFY2(client.errorText().contains(why), qPrintable(client.errorText()));
        QVERIFY(!client.stillExecuting());
    }

    // A comma in an address is no second address; the body of a redirect
    // is never read, so its length is no reason to refuse it; of two
    // Location lines the last is followed.
    void redirectOnThisMachineIsFollowed_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("length"); // of the redirect's body, as announced
        QTest::addColumn<QByteArray>("before"); // header lines before the Location
        QTest::newRow("a path") << u"/new"_s << QByteArray("0") << QByteArray();
        QTest::newRow("a comma in the query")
            << u"/new?ids=1,2"_s << QByteArray("0") << QByteArray();
        QTest::newRow("a body announced over the cap")
            << u"/new"_s << QByteArray("2000000") << QByteArray();
        QTest::newRow("two Location lines")
            << u"/new"_s << QByteArray("0")
            << QByteArray("Location: http://updates.example.org/x\r\n");
    }
    void redirectOnThisMachineIsFollowed()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, length);
        QFETCH(QByteArray, before);
        server.serve(u"/old"_s,
                     fakes::LoopbackServer::response(301, "", false,
                                                     before + "Location: " + target.toLatin1()
                                                         + "\r\nContent-Length: " + length
                                                         + "\r\n"));
        server.serve(target, fakes::LoopbackServer::response(200, "moved here"));
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(server.url(u"/old"_s)), 1 << 20);
        QTRY_VERIFY(ended(spy));
        QCOMPARE(states(spy).last(), int(HttpClient::ResponseCompleted));
        QCOMPARE(client.statusCode(), 200);
        QCOMPARE(readBody(client), QByteArray("moved here"));
    }

    // Each hop is judged from the address it leaves, so a chain that once
    // went up to https may not come down to http again.
    void redirectsBetweenHttpAndHttps_data()
    {
        QTest::addColumn<bool>("startSecure");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body"); // empty: refused
        QTest::newRow("https to https") << true << u"/to-secure"_s << QByteArray("secure");
        QTest::newRow("http on this machine up to https")
            << false << u"/to-secure"_s << QByteArray("secure");
        QTest::newRow("https down to http on this machine")
            << true << u"/to-plain"_s << QByteArray();
        QTest::newRow("http up to https, then down to http")
            << false << u"/up-and-down"_s << QByteArray();
    }
    void redirectsBetweenHttpAndHttps()
    {
        QFETCH(bool, startSecure);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        using fakes::LoopbackServer;
        const auto redirect = [](const QString &to) {
            return LoopbackServer::response(302, "", true, "Location: " + to.toLatin1() + "\r\n");
        };
        for (LoopbackServer *s : {&server, tlsServer.get()}) {
            s->requests.clear();
            s->serve(u"/to-secure"_s, redirect(tlsServer->url(u"/secure"_s)));
            s->serve(u"/to-plain"_s, redirect(server.url(u"/plain"_s)));
        }
        server.serve(u"/up-and-down"_s, redirect(tlsServer->url(u"/to-plain"_s)));
        tlsServer->serve(u"/secure"_s, LoopbackServer::response(200, "secure"));
        server.serve(u"/plain"_s, LoopbackServer::response(200, "plain"));

        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl((startSecure ? tlsServer.get() : &server)->url(target)), 1 << 20);
        QTRY_VERIFY(ended(spy));
        if (body.isEmpty()) {
            QCOMPARE(states(spy).last(), int(HttpClient::Error));
            QVERIFY2(client.errorText().contains(u"not secure"_s), qPrintable(client.errorText()));
            QVERIFY(client.errorText().contains(server.url(u"/plain"_s)));
            QVERIFY(!server.requests.contains(u"/plain"_s));
        } else {
            QCOMPARE(states(spy).last(), int(HttpClient::ResponseCompleted));
            QCOMPARE(readBody(client), body);
        }
    }

    // An interim answer before the response is never taken for it. Qt 6.4
    // passes over a 100 itself but ends the reply at any other 1xx, so the
    // response after it cannot be read and the transfer fails.
    void interimAnswer_data()
    {
        QTest::addColumn<QByteArray>("interim");
        QTest::addColumn<QString>("why"); // a part of errorText(); empty: the response is read
        QTest::newRow("100 Continue") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << QString();
        QTest::newRow("103 Early Hints")
            << QByteArray("HTTP/1.1 103 Early Hints\r\nLink: </style.css>; rel=preload\r\n\r\n")
            << u"without a final status"_s;
        QTest::newRow("101 Switching Protocols")
            << QByteArray("HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\n\r\n")
            << u"without a final status"_s;
    }
    void interimAnswer()
    {
        QFETCH(QByteArray, interim);
        QFETCH(QString, why);
        server.serve(u"/interim"_s,
                     interim
                         + fakes::LoopbackServer::response(200, "final", true, "X-Test: yes\r\n"));
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(server.url(u"/interim"_s)), 1 << 20);
        QTRY_VERIFY(ended(spy));
        if (!why.isEmpty()) {
            QCOMPARE(states(spy).last(), int(HttpClient::Error));
            QVERIFY(!states(spy).contains(HttpClient::ResponseReceived));
            QVERIFY2(client.errorText().contains(why), qPrintable(client.errorText()));
            QCOMPARE(client.statusCode(), 0);
            return;
        }
        QCOMPARE(states(spy).last(), int(HttpClient::ResponseCompleted));
        QCOMPARE(states(spy).count(HttpClient::ResponseReceived), 1);
        QCOMPARE(client.statusCode(), 200);
        QCOMPARE(client.header("X-Test"), u"yes"_s);
        QCOMPARE(readBody(client), QByteArray("final"));
    }

    // A chain of two hops ends in the last address's response, and each
    // address of it is asked once.
    void redirectChains_data()
    {
        QTest::addColumn<QStringList>("schemes"); // of the first address, then each hop's
        QTest::newRow("https, https, https") << QStringList{u"https"_s, u"https"_s, u"https"_s};
        QTest::newRow("http, https, https") << QStringList{u"http"_s, u"https"_s, u"https"_s};
        QTest::newRow("http, http, http") << QStringList{u"http"_s, u"http"_s, u"http"_s};
    }
    void redirectChains()
    {
        QFETCH(QStringList, schemes);
        using fakes::LoopbackServer;
        const auto at = [&](int hop) {
            return schemes.at(hop) == u"https"_s ? tlsServer.get() : &server;
        };
        const QStringList targets{u"/chain-0"_s, u"/chain-1"_s, u"/chain-2"_s};
        for (int hop = 0; hop < 2; ++hop) {
            at(hop)->serve(
                targets.at(hop),
                LoopbackServer::response(
                    302, "", true,
                    "Location: " + at(hop + 1)->url(targets.at(hop + 1)).toLatin1() + "\r\n"));
        }
        at(2)->serve(targets.at(2), LoopbackServer::response(200, "two hops on"));
        server.requests.clear();
        tlsServer->requests.clear();

        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(at(0)->url(targets.at(0))), 1 << 20);
        QTRY_VERIFY(ended(spy));
        QVERIFY2(!states(spy).contains(HttpClient::Error), qPrintable(client.errorText()));
        QCOMPARE(states(spy).last(), int(HttpClient::ResponseCompleted));
        QCOMPARE(states(spy).count(HttpClient::ResponseReceived), 1);
        QCOMPARE(client.statusCode(), 200);
        QCOMPARE(readBody(client), QByteArray("two hops on"));
        // Give a second request of the last address the time to arrive.
        QTest::qWait(200);
        QStringList asked = server.requests + tlsServer->requests;
        asked.sort();
        QCOMPARE(asked, targets);
    }

    // A loop is followed as far as the client follows redirects, then ends
    // in an error that says so.
    void redirectLoopEndsInError_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::newRow("https") << true;
        QTest::newRow("http") << false;
    }
    void redirectLoopEndsInError()
    {
        QFETCH(bool, secure);
        fakes::LoopbackServer &s = secure ? *tlsServer : server;
        s.serve(u"/loop"_s, fakes::LoopbackServer::response(302, "", true, "Location: /loop\r\n"));
        s.requests.clear();
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(s.url(u"/loop"_s)), 1 << 20);
        QTRY_VERIFY(ended(spy));
        QCOMPARE(states(spy).last(), int(HttpClient::Error));
        QVERIFY(!states(spy).contains(HttpClient::ResponseReceived));
        QVERIFY2(client.errorText().contains(u"redirect"_s, Qt::CaseInsensitive),
                 qPrintable(client.errorText()));
        QCOMPARE(client.statusCode(), 0);
        QCOMPARE(s.requests, QStringList(platform::QtHttpClient::MaxRedirects + 1, u"/loop"_s));
    }

    // A body of tens of megabytes flows through a reader that takes it as
    // it arrives, while the client holds little of it; one without a length
    // is refused as it crosses the cap.
    void largeBodyIsReadAsItArrives_data()
    {
        using fakes::LoopbackServer;
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<qint64>("held"); // the most the client may hold unread
        const QByteArray body = largeBody();
        const QByteArray announced = LoopbackServer::response(200, body);
        const QByteArray chunked = LoopbackServer::chunkedResponse(body, 100000);
        const QByteArray closing = LoopbackServer::response(200, body, false);
        const qint64 roomy = 64 * 1024 * 1024;
        const qint64 tight = 2 * FewMegabytes;
        QTest::newRow("announced length") << false << announced << roomy << false << AsItEnds;
        QTest::newRow("chunked") << false << chunked << roomy << false << FewMegabytes;
        QTest::newRow("ended by closing") << false << closing << roomy << false << FewMegabytes;
        QTest::newRow("chunked over the cap") << false << chunked << tight << true << WhileArriving;
        QTest::newRow("ended by closing over the cap")
            << false << closing << tight << true << WhileArriving;
        QTest::newRow("TLS, announced length") << true << announced << roomy << false << AsItEnds;
        QTest::newRow("TLS, chunked") << true << chunked << roomy << false << AsItEnds;
        QTest::newRow("TLS, ended by closing") << true << closing << roomy << false << AsItEnds;
    }
    void largeBodyIsReadAsItArrives()
    {
        QFETCH(bool, secure);
        QFETCH(QByteArray, answer);
        QFETCH(qint64, cap);
        QFETCH(bool, refused);
        QFETCH(qint64, held);
        fakes::LoopbackServer &s = secure ? *tlsServer : server;
        s.serve(u"/large"_s, answer);
        platform::QtHttpClient client;
        StreamingReader reader(client);
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(s.url(u"/large"_s)), cap);
        QTRY_VERIFY_WITH_TIMEOUT(ended(spy), 60000);

        QVERIFY2(client.peakUnreadBytes() <= held,
                 qPrintable(QString::number(client.peakUnreadBytes())));
        if (refused) {
            QCOMPARE(states(spy).last(), int(HttpClient::Error));
            QVERIFY(client.errorText().contains(u"larger than %1 bytes"_s.arg(cap)));
            QVERIFY(reader.read <= cap);
        } else {
            QCOMPARE(states(spy).last(), int(HttpClient::ResponseCompleted));
            QCOMPARE(reader.read, largeBody().size());
            QCOMPARE(reader.hash.result(),
                     QCryptographicHash::hash(largeBody(), QCryptographicHash::Sha256));
        }
    }

    // The request as the server received it: its target, the host with its
    // port, the program, the body asked for as it is and one request to the
    // connection. A server that would agree HTTP/2 is asked in HTTP/1.1, the
    // protocol whose flow the client's read buffer holds back.
    void requestAsSent_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::newRow("http") << false;
        QTest::newRow("https to a server that prefers HTTP/2") << true;
    }
    void requestAsSent()
    {
        QFETCH(bool, secure);
        fakes::LoopbackServer &s = secure ? *http2Server : server;
        s.requestHeads.clear();
        s.serve(u"/dl/file.xml?v=1,2"_s, fakes::LoopbackServer::response(200, "ok"));
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(s.url(u"/dl/file.xml?v=1,2#part"_s)), 1 << 20);
        QTRY_VERIFY(ended(spy));
        QCOMPARE(s.requestHeads.size(), 1);
        const QList<QByteArray> lines = s.requestHeads.at(0).trimmed().split('\n');
        QCOMPARE(lines.at(0).trimmed(), QByteArray("GET /dl/file.xml?v=1,2 HTTP/1.1"));
        QCOMPARE(states(spy).last(), int(HttpClient::ResponseCompleted));
        QMap<QByteArray, QByteArray> fields;
        for (const QByteArray &line : lines.mid(1))
            fields.insert(line.left(line.indexOf(':')).toLower(),
                          line.mid(line.indexOf(':') + 1).trimmed());
        const QMap<QByteArray, QByteArray> expected{
            {"host", s.host().toLatin1()},
            {"user-agent", "HoopLedger/" + updatetests::runningVersion()},
            {"accept-encoding", "identity"},
            {"connection", "close"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(fields.value(it.key()), it.value());
    }

    // The system's proxy settings apply: an https address elsewhere is asked
    // for through the proxy the environment names, here the test's own
    // server, which answers the tunnel's request with a 404.
    void systemProxyIsUsed()
    {
        qputenv("https_proxy", server.url(QString()).toLatin1());
        const auto unset = qScopeGuard([] { qunsetenv("https_proxy"); });
        server.requests.clear();
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(u"https://updates.example.org/hoopledger-evaluation.xml"_s), 1024);
        QTRY_VERIFY(ended(spy));
        QCOMPARE(server.requests, QStringList{u"updates.example.org:443"_s});
        QCOMPARE(states(spy).last(), int(HttpClient::Error));
    }

    // The stall limit counts silence, not the whole transfer: one that
    // moves no byte for it is given up then, and not before; one whose bytes
    // keep trickling in for longer than it completes.
    void stallLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("trickle"); // after bytes, one every 100 ms
        QTest::addColumn<QString>("why");        // a part of errorText(); empty: completes
        QTest::newRow("silent in the middle of the body")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n") + QByteArray(10, 's')
            << QByteArray() << u"sent nothing for 2 seconds"_s;
        QTest::newRow("trickling for longer than the limit")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 30\r\n\r\n")
            << QByteArray("thirty bytes, one at a time...") << QString();
    }
    void stallLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, trickle);
        QFETCH(QString, why);
        server.serve(
            u"/slow"_s,
            fakes::LoopbackServer::Answer{.bytes = bytes, .holdOpen = true, .trickle = trickle});
        platform::QtHttpClient client;
        // The program waits thirty seconds; the rule is the same at two.
        client.setStallTimeout(2);
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        QElapsedTimer clock;
        clock.start();
        client.execute(QUrl(server.url(u"/slow"_s)), 1 << 20);
        QTRY_VERIFY_WITH_TIMEOUT(ended(spy), 12000);
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        if (!why.isEmpty()) {
            QCOMPARE(states(spy).last(), int(HttpClient::Error));
            QVERIFY2(client.errorText().contains(why), qPrintable(client.errorText()));
            return;
        }
        QVERIFY2(states(spy).last() == HttpClient::ResponseCompleted,
                 qPrintable(client.errorText()));
        QCOMPARE(readBody(client), trickle);
    }

    // Plain http elsewhere is refused before any connection is made.
    void plainHttpElsewhereIsRefused()
    {
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        client.execute(QUrl(u"http://updates.example.org/hoopledger-evaluation.xml"_s), 1024);
        QVERIFY(!client.stillExecuting());
        QVERIFY(spy.isEmpty()); // the state comes as an event
        QTRY_COMPARE(states(spy), QList<int>{HttpClient::Error});
        QVERIFY(client.errorText().contains(u"updates.example.org"_s));
    }

    void cancelEndsTheTransferSilently()
    {
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
        server.serve(u"/slow"_s, fakes::LoopbackServer::Answer{head + QByteArray(1000, 's'), true});
        platform::QtHttpClient client;
        QSignalSpy spy(&client, &HttpClient::stateChanged);
        QSignalSpy progress(&client, &HttpClient::progress);
        client.execute(QUrl(server.url(u"/slow"_s)), 1 << 20);
        QTRY_VERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(1).toLongLong(), 100000);
        QVERIFY(states(spy).contains(HttpClient::ReceivingResponse));
        QVERIFY(client.stillExecuting());

        const qsizetype before = spy.size();
        client.cancel();
        QVERIFY(!client.stillExecuting());
        QTRY_COMPARE(server.openConnections(), 0);
        QCOMPARE(spy.size(), before);
        QVERIFY(client.getChunk(512).isEmpty());
    }

    void permittedAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("permitted");
        QTest::newRow("https elsewhere") << u"https://updates.example.org/a"_s << true;
        QTest::newRow("http elsewhere") << u"http://updates.example.org/a"_s << false;
        QTest::newRow("http 127.0.0.1") << u"http://127.0.0.1:8080/a"_s << true;
        QTest::newRow("http 127.0.0.2") << u"http://127.0.0.2/a"_s << true;
        QTest::newRow("http localhost") << u"http://LOCALHOST/a"_s << true;
        QTest::newRow("http ::1") << u"http://[::1]:99/a"_s << true;
        QTest::newRow("loopback look-alike") << u"http://127.0.0.1.example.org/a"_s << false;
        QTest::newRow("user info before the host") << u"http://127.0.0.1@example.org/a"_s << false;
        QTest::newRow("ftp") << u"ftp://127.0.0.1/a"_s << false;
        QTest::newRow("no host") << u"https:///a"_s << false;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
    }
    void permittedAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, permitted);
        QCOMPARE(platform::isPermittedUrl(QUrl(url)), permitted);
    }

    void permittedRedirects_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("permitted");
        QTest::newRow("https to https")
            << u"https://a.example/x"_s << u"https://b.example/y"_s << true;
        QTest::newRow("https down to http on this machine")
            << u"https://a.example/x"_s << u"http://127.0.0.1/y"_s << false;
        QTest::newRow("http on this machine up to https")
            << u"http://127.0.0.1/x"_s << u"https://b.example/y"_s << true;
        QTest::newRow("http on this machine to http elsewhere")
            << u"http://127.0.0.1/x"_s << u"http://b.example/y"_s << false;
    }
    void permittedRedirects()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, permitted);
        QCOMPARE(platform::isPermittedRedirect(QUrl(from), QUrl(to)), permitted);
    }
};

QTEST_GUILESS_MAIN(HttpClientTest)
#include "tst_httpclient.moc"
