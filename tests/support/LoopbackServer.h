#pragma once
// A small HTTP server of the tests' own on 127.0.0.1, plain or over TLS with
// a certificate the test gives it. It answers a GET of a request target
// (path and query, as the client sends it) with the bytes set for it,
// written as given, and a 404 for any other target. Each answer closes its
// connection unless it is held open (a transfer that stalls in the middle of
// its body). An answer may go on with bytes that trickle in one at a time.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

class QSslCertificate;
class QSslKey;

namespace fakes {

class LoopbackServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        QByteArray bytes;
        bool holdOpen = false;
        // Written after bytes, one byte every 100 ms: a transfer that keeps
        // moving, slowly.
        QByteArray trickle = {};
    };

    // Listens at once on a free port of 127.0.0.1.
    LoopbackServer();
    // The same over TLS, as the holder of certificate and key, agreeing the
    // first of protocols (ALPN names, "h2", "http/1.1") that the client offers.
    LoopbackServer(const QSslCertificate &certificate, const QSslKey &key,
                   const QList<QByteArray> &protocols = {});
    ~LoopbackServer() override;

    quint16 port() const { return m_server->serverPort(); }
    // "127.0.0.1:<port>", as the update host setting names it.
    QString host() const;
    // "http://127.0.0.1:<port>" (https over TLS) followed by target.
    QString url(const QString &target) const;

    void serve(const QString &target, const Answer &answer) { m_answers.insert(target, answer); }
    void serve(const QString &target, const QByteArray &bytes) { serve(target, Answer{bytes}); }

    // A whole response: status line, Content-Length (unless announceLength
    // is false), "Connection: close", further header lines, the body.
    static QByteArray response(int status, const QByteArray &body, bool announceLength = true,
                               const QByteArray &headers = QByteArray());
    // A 200 response whose body is sent in chunks of chunkSize bytes
    // ("Transfer-Encoding: chunked").
    static QByteArray chunkedResponse(const QByteArray &body, qsizetype chunkSize = 4096);

    // The request targets received, in order.
    QStringList requests;
    // The whole head of each request (request line, header lines and the
    // blank line), byte for byte, in order.
    QList<QByteArray> requestHeads;
    // Connections still open.
    int openConnections() const;

private:
    void listen();
    void accept();
    void read(QTcpSocket *socket);
    void trickle(QTcpSocket *socket, const Answer &answer);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QPointer<QTcpSocket>> m_sockets;
};

} // namespace fakes
