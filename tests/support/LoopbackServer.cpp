#include "support/LoopbackServer.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace fakes {

LoopbackServer::LoopbackServer() : m_server(std::make_unique<QTcpServer>())
{
    listen();
}

LoopbackServer::LoopbackServer(const QSslCertificate &certificate, const QSslKey &key,
                               const QList<QByteArray> &protocols)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(key);
    tls.setAllowedNextProtocols(protocols);
    server->setSslConfiguration(tls);
    // m_server must be set before listen(), which connects to it and starts it.
    m_server = std::move(server);
    listen();
}

LoopbackServer::~LoopbackServer() = default;

void LoopbackServer::listen()
{
    // A TLS connection is pending only once its handshake is done.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &LoopbackServer::accept);
    // Port 0 lets the system pick a free port. A failure only warns, and the tests go on.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qWarning("LoopbackServer: cannot listen: %s", qPrintable(m_server->errorString()));
}

QString LoopbackServer::host() const
{
    return u"127.0.0.1:%1"_s.arg(port());
}

QString LoopbackServer::url(const QString &target) const
{
    // The kind of server alone decides the scheme.
    const bool tls = qobject_cast<const QSslServer *>(m_server.get());
    return (tls ? u"https://"_s : u"http://"_s) + host() + target;
}

QByteArray LoopbackServer::response(int status, const QByteArray &body, bool announceLength,
                                    const QByteArray &headers)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    if (announceLength)
        bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // Each line of headers must end in "\r\n"; the next "\r\n" ends the head. Example:
    // response(500, "broken") gives "HTTP/1.1 500 Status\r\nContent-Length: 6\r\nConnection:
    // close\r\n\r\nbroken".
    bytes += "Connection: close\r\n" + headers + "\r\n" + body;
    return bytes;
}

QByteArray LoopbackServer::chunkedResponse(const QByteArray &body, qsizetype chunkSize)
{
    QByteArray bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    // The reservation allows about 16 framing bytes per chunk; chunkSize must be positive.
    bytes.reserve(body.size() + body.size() / chunkSize * 16 + 100);
    for (qsizetype at = 0; at < body.size(); at += chunkSize) {
        const QByteArrayView chunk =
            QByteArrayView(body).sliced(at, qMin(chunkSize, body.size() - at));
        bytes += QByteArray::number(chunk.size(), 16) + "\r\n";
        bytes += chunk;
        bytes += "\r\n";
    }
    // The zero-length chunk ends the body.
    return bytes + "0\r\n\r\n";
}

int LoopbackServer::openConnections() const
{
    int open = 0;
    for (const QPointer<QTcpSocket> &socket : m_sockets) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            ++open;
    }
    return open;
}

void LoopbackServer::accept()
{
    // One signal may stand for several connections, so all of them are drained.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        m_sockets.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackServer::read(QTcpSocket *socket)
{
    // A head may arrive over several readyRead signals, so the bytes are gathered per socket.
    QByteArray &pending = m_pending[socket];
    pending += socket->readAll();
    if (!pending.contains("\r\n\r\n"))
        return;
    requestHeads.append(pending.left(pending.indexOf("\r\n\r\n") + 4));
    // "GET <target> HTTP/1.1"
    const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
    // The buffer is dropped before answering, so any later bytes on this socket start a new head.
    m_pending.remove(socket);
    const QString target =
        requestLine.size() >= 2 ? QString::fromLatin1(requestLine.at(1)) : QString();
    requests.append(target);
    // The target must match a registered one exactly, query included.
    const Answer answer = m_answers.value(target, Answer{response(404, "Not here")});
    socket->write(answer.bytes);
    if (!answer.trickle.isEmpty())
        trickle(socket, answer);
    else if (!answer.holdOpen)
        socket->disconnectFromHost();
}

void LoopbackServer::trickle(QTcpSocket *socket, const Answer &answer)
{
    // The timer is a child of the socket, so it dies with the socket.
    auto *timer = new QTimer(socket);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, socket,
            [socket, timer, bytes = answer.trickle, holdOpen = answer.holdOpen,
             sent = qsizetype(0)]() mutable {
                // sent counts the bytes written so far. For example, 30 trickle bytes take 30
                // ticks, about 3 seconds.
                socket->write(bytes.sliced(sent++, 1));
                if (sent < bytes.size())
                    return;
                timer->stop();
                if (!holdOpen)
                    socket->disconnectFromHost();
            });
    timer->start(100);
}

} // namespace fakes
