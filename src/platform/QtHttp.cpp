#include "platform/QtHttp.h"
#include "platform/Translated.h"

#include <QSslSocket>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A Location that lists addresses as HTTP joins a field given more than once
// (", "). No address holds a blank, so one with a comma ("?ids=1,2") is no list.
bool namesMoreThanOnePlace(const QList<QByteArray> &locations)
{
    return locations.size() > 1 || locations.front().contains(", ")
        || locations.front().contains(",\t");
}

} // namespace

QByteArray httpGetRequest(const QUrl &url)
{
    QUrl target = url;
    QUrl::FormattingOptions form =
        QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment | QUrl::FullyEncoded;
    if (target.path().isEmpty())
        target.setPath(u"/"_s);
    else
        form |= QUrl::NormalizePathSegments;
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int schemePort = url.scheme() == "https"_L1 ? 443 : 80;
    if (url.port(schemePort) != schemePort)
        host += ':' + QByteArray::number(url.port());
    const QByteArray version = QByteArray::number(HOOPLEDGER_VERSION_MAJOR) + '.'
        + QByteArray::number(HOOPLEDGER_VERSION_MINOR) + '.'
        + QByteArray::number(HOOPLEDGER_VERSION_PATCH);
    return "GET " + target.toEncoded(form) + " HTTP/1.1\r\nHost: " + host
        + "\r\nUser-Agent: HoopLedger/" + version
        + "\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
}

QtHttpClient::QtHttpClient(QObject *parent) : HttpClient(parent)
{
    m_stall.setSingleShot(true);
    m_stall.setInterval(StallTimeoutSeconds * 1000);
    connect(&m_stall, &QTimer::timeout, this, [this] {
        fail(translated("The server sent nothing for %1 seconds.").arg(StallTimeoutSeconds));
    });
}

QtHttpClient::~QtHttpClient()
{
    cancel();
}

void QtHttpClient::execute(const QUrl &url, qint64 maxBodyBytes)
{
    cancel();
    const quint64 request = ++m_request;
    m_maxBody = maxBodyBytes;
    m_peakUnread = 0;
    m_told = 0;
    m_url = url;
    m_redirects = 0;
    m_status = 0;
    m_headersAnnounced = false;
    m_bodyAnnounced = false;
    m_error.clear();

    if (!isPermittedUrl(url)) {
        // Refused without a connection; the state still arrives as an event.
        m_error = translated("Only https addresses, or http on this computer, are fetched: %1")
                      .arg(url.toDisplayString());
        QMetaObject::invokeMethod(
            this,
            [this, request] {
                if (m_request == request)
                    Q_EMIT stateChanged(Error);
            },
            Qt::QueuedConnection);
        return;
    }

    // Even the first state comes as an event, after execute() has returned.
    m_running = true;
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            if (m_request == request)
                open();
        },
        Qt::QueuedConnection);
}

void QtHttpClient::open()
{
    const quint64 request = m_request;
    m_reader = std::make_unique<HttpResponseReader>(m_maxBody);
    m_requestSent = false;
    m_peerClosed = false;
    Q_EMIT stateChanged(Resolving);
    if (m_request != request)
        return;

    QSslSocket *tls = m_url.scheme() == "https"_L1 ? new QSslSocket(this) : nullptr;
    QTcpSocket *socket = tls ? tls : new QTcpSocket(this);
    m_socket = socket;
    // The socket holds no more than the reader does: the network waits.
    socket->setReadBufferSize(ReadBufferBytes);
    connect(socket, &QAbstractSocket::hostFound, this, [this] { Q_EMIT stateChanged(Resolved); });
    connect(socket, &QAbstractSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) {
                if (state == QAbstractSocket::ConnectingState)
                    Q_EMIT stateChanged(Connecting);
            });
    if (tls)
        connect(tls, &QSslSocket::encrypted, this, [this, socket] { sendRequest(socket); });
    else
        connect(socket, &QAbstractSocket::connected, this, [this, socket] { sendRequest(socket); });
    connect(socket, &QAbstractSocket::bytesWritten, this,
            [this, socket] { onBytesWritten(socket); });
    connect(socket, &QIODevice::readyRead, this, &QtHttpClient::pump);
    connect(socket, &QAbstractSocket::disconnected, this, [this] {
        m_peerClosed = true;
        pump();
    });
    connect(socket, &QAbstractSocket::errorOccurred, this,
            [this, socket] { onSocketError(socket); });
    m_stall.start();

    const quint16 port = quint16(m_url.port(tls ? 443 : 80));
    if (tls) {
        tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
        tls->connectToHostEncrypted(m_url.host(), port);
    } else {
        socket->connectToHost(m_url.host(), port);
    }
}

void QtHttpClient::sendRequest(QTcpSocket *socket)
{
    if (socket != m_socket)
        return;
    const quint64 request = m_request;
    m_stall.start();
    Q_EMIT stateChanged(Connected);
    if (m_request != request)
        return;
    Q_EMIT stateChanged(Requesting);
    if (m_request != request)
        return;
    socket->write(httpGetRequest(m_url));
}

void QtHttpClient::onBytesWritten(QTcpSocket *socket)
{
    if (socket != m_socket)
        return;
    m_stall.start();
    if (!m_requestSent && socket->bytesToWrite() == 0) {
        m_requestSent = true;
        Q_EMIT stateChanged(RequestSent);
    }
}

void QtHttpClient::onSocketError(QTcpSocket *socket)
{
    // The server closing the connection ends a body that runs until it
    // does; disconnected() tells the reader.
    if (socket != m_socket || socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    const quint64 request = m_request;
    const QString why = socket->errorString();
    // What came before the error is read first: it may be the whole response.
    pump();
    if (m_request == request && socket == m_socket && m_running)
        fail(why);
}

void QtHttpClient::cancel()
{
    ++m_request;
    m_running = false;
    m_pumpQueued = false;
    dropSocket();
    m_reader.reset();
}

void QtHttpClient::dropSocket()
{
    m_stall.stop();
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    // Nothing of it is reported any more; it may be the sender of the
    // signal being handled, so it goes later.
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

bool QtHttpClient::stillExecuting() const
{
    return m_running;
}

int QtHttpClient::statusCode() const
{
    return m_status;
}

QString QtHttpClient::header(const QByteArray &name) const
{
    if (!m_reader || !m_headersAnnounced)
        return QString();
    // A field given more than once reads as one list, as HTTP joins it.
    return QString::fromLatin1(m_reader->values(name).join(", "));
}

QByteArray QtHttpClient::getChunk(qint64 maxBytes)
{
    if (!m_reader || !m_headersAnnounced || maxBytes <= 0)
        return QByteArray();
    QByteArray chunk = m_reader->takeBody(maxBytes);
    if (!chunk.isEmpty() && m_socket) {
        m_stall.start();
        pumpLater();
    }
    return chunk;
}

QString QtHttpClient::errorText() const
{
    return m_error;
}

void QtHttpClient::pumpLater()
{
    if (m_pumpQueued)
        return;
    m_pumpQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, request = m_request] {
            if (m_request == request)
                pump();
        },
        Qt::QueuedConnection);
}

void QtHttpClient::pump()
{
    m_pumpQueued = false;
    QTcpSocket *socket = m_socket;
    if (!socket || !m_reader)
        return;
    HttpResponseReader &reader = *m_reader;
    bool moved = false;
    while (!reader.atEnd() && !reader.failed()) {
        const qint64 room = ReadBufferBytes - reader.bodyAvailable();
        const QByteArray bytes = room > 0 ? socket->read(room) : QByteArray();
        if (bytes.isEmpty())
            break;
        reader.feed(bytes);
        moved = true;
    }
    if (moved)
        m_stall.start();
    m_peakUnread = qMax(m_peakUnread, reader.bodyAvailable() + socket->bytesAvailable());
    if (m_peerClosed && socket->bytesAvailable() == 0)
        reader.finish();
    report();
}

void QtHttpClient::report()
{
    const quint64 request = m_request;
    HttpResponseReader &reader = *m_reader;
    if (!m_headersAnnounced && reader.hasHead()) {
        const QList<QByteArray> locations = reader.values("Location");
        const bool located = std::any_of(locations.begin(), locations.end(),
                                         [](const QByteArray &l) { return !l.isEmpty(); });
        if (isRedirectStatus(reader.status()) && located) {
            follow(locations);
            return;
        }
        if (reader.failed()) {
            fail(reader.error());
            return;
        }
        m_headersAnnounced = true;
        m_status = reader.status();
        Q_EMIT stateChanged(ResponseReceived);
        if (m_request != request)
            return;
    }
    if (reader.failed()) {
        fail(reader.error());
        return;
    }
    if (!m_headersAnnounced)
        return;
    if (reader.bodyReceived() > m_told) {
        if (!m_bodyAnnounced) {
            m_bodyAnnounced = true;
            Q_EMIT stateChanged(ReceivingResponse);
            if (m_request != request)
                return;
        }
        m_told = reader.bodyReceived();
        Q_EMIT progress(m_told, reader.announcedLength());
        if (m_request != request)
            return;
    }
    if (reader.atEnd()) {
        m_running = false;
        dropSocket();
        Q_EMIT stateChanged(ResponseCompleted);
    }
}

void QtHttpClient::follow(const QList<QByteArray> &locations)
{
    if (namesMoreThanOnePlace(locations)) {
        fail(translated("The server redirected the request to more than one address: %1")
                 .arg(QString::fromUtf8(locations.join(", "))));
        return;
    }
    const QUrl target = m_url.resolved(QUrl(QString::fromUtf8(locations.front())));
    if (!isPermittedRedirect(m_url, target)) {
        fail(translated("The server redirected the request to an address that is not secure: %1")
                 .arg(target.toDisplayString()));
        return;
    }
    if (m_redirects == MaxRedirects) {
        fail(translated("The server redirected the request more than %1 times.").arg(MaxRedirects));
        return;
    }
    ++m_redirects;
    m_url = target;
    // The redirect's own body is not wanted.
    dropSocket();
    open();
}

void QtHttpClient::fail(const QString &why)
{
    m_error = why;
    m_running = false;
    dropSocket();
    m_reader.reset();
    Q_EMIT stateChanged(Error);
}

std::unique_ptr<HttpClient> QtHttp::newClient()
{
    return std::make_unique<QtHttpClient>();
}

} // namespace platform
