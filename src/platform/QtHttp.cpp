#include "platform/QtHttp.h"
#include "platform/Translated.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// The errors QNetworkReply gives for a whole response with an error status
// (404, 500, ...): the response came and its status tells what it means.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied
            && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError
            && error <= QNetworkReply::UnknownServerError);
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A Location that lists addresses as HTTP joins a field given more than once
// (", "). No address holds a blank, so one with a comma ("?ids=1,2") is no list.
// Of two Location lines Qt's reply keeps the last, which is then held to
// every rule of a redirect.
bool namesMoreThanOnePlace(const QByteArray &location)
{
    return location.contains(", ") || location.contains(",\t");
}

QNetworkRequest getRequest(const QUrl &url, int stallSeconds)
{
    QNetworkRequest get(url);
    // Each hop of a redirect is a request of this client's own, judged by
    // the transport rule before it is made.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);
    // HTTP/1.1 only: over HTTP/2 Qt grants the server credit as data
    // arrives, not as it is read, and the read buffer would no longer hold
    // the network back.
    get.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    get.setTransferTimeout(stallSeconds * 1000);
    get.setHeader(QNetworkRequest::UserAgentHeader,
                  u"HoopLedger/%1.%2.%3"_s.arg(HOOPLEDGER_VERSION_MAJOR)
                      .arg(HOOPLEDGER_VERSION_MINOR)
                      .arg(HOOPLEDGER_VERSION_PATCH));
    // The announced length must be the length of the body as read.
    get.setRawHeader("Accept-Encoding", "identity");
    // One request to the connection.
    get.setRawHeader("Connection", "close");
    return get;
}

} // namespace

QtHttpClient::QtHttpClient(QObject *parent)
    : HttpClient(parent), m_network(new QNetworkAccessManager(this))
{ }

QtHttpClient::~QtHttpClient()
{
    cancel();
}

void QtHttpClient::execute(const QUrl &url, qint64 maxBodyBytes)
{
    cancel();
    const quint64 request = ++m_request;
    m_maxBody = maxBodyBytes;
    m_taken = 0;
    m_peakUnread = 0;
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

    send();
    // Even the first state comes as an event, after execute() has returned.
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            if (m_request == request && !m_done)
                Q_EMIT stateChanged(Resolving);
        },
        Qt::QueuedConnection);
}

void QtHttpClient::send()
{
    QNetworkReply *reply = m_network->get(getRequest(m_url, m_stallSeconds));
    // While the body arrives the reply holds no more than this unread and
    // the network waits; ReadBufferBytes says what the body's end adds.
    reply->setReadBufferSize(ReadBufferBytes);
    m_reply = reply;
    m_done = false;
    connect(reply, &QNetworkReply::socketStartedConnecting, this,
            [this] { Q_EMIT stateChanged(Connecting); });
    connect(reply, &QNetworkReply::encrypted, this, [this] { Q_EMIT stateChanged(Connected); });
    connect(reply, &QNetworkReply::requestSent, this, [this] { Q_EMIT stateChanged(RequestSent); });
    connect(reply, &QNetworkReply::metaDataChanged, this, &QtHttpClient::onMetaData);
    // readyRead, not downloadProgress: Qt holds the latter back for a while
    // after the headers, and the body would stay unread in the reply.
    connect(reply, &QNetworkReply::readyRead, this, &QtHttpClient::onProgress);
    connect(reply, &QNetworkReply::finished, this, &QtHttpClient::onFinished);
}

void QtHttpClient::cancel()
{
    ++m_request;
    dropReply();
}

void QtHttpClient::dropReply()
{
    m_done = true;
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Nothing of it is reported any more; it may be the sender of the
    // signal being handled, so it goes later.
    disconnect(reply, nullptr, this, nullptr);
    // Deleting it ends its request; abort() would too, but Qt 6.4 then
    // warns when the request's own error arrives after.
    reply->deleteLater();
}

bool QtHttpClient::stillExecuting() const
{
    return m_reply && !m_done;
}

int QtHttpClient::statusCode() const
{
    return m_status;
}

QString QtHttpClient::header(const QByteArray &name) const
{
    // Qt's reply joins a field given more than once with ", " (of Location
    // it keeps the last).
    if (!m_reply || !m_reply->hasRawHeader(name))
        return QString();
    return QString::fromLatin1(m_reply->rawHeader(name));
}

QByteArray QtHttpClient::getChunk(qint64 maxBytes)
{
    if (!m_reply || !m_headersAnnounced || maxBytes <= 0)
        return QByteArray();
    QByteArray chunk = m_reply->read(maxBytes);
    m_taken += chunk.size();
    return chunk;
}

QString QtHttpClient::errorText() const
{
    return m_error;
}

qint64 QtHttpClient::announced() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return announcedLength(status.toInt(), header("Content-Length"));
}

void QtHttpClient::follow(const QByteArray &location)
{
    if (namesMoreThanOnePlace(location)) {
        fail(translated("The server redirected the request to more than one address: %1")
                 .arg(QString::fromUtf8(location)));
        return;
    }
    const QUrl target = m_url.resolved(QUrl(QString::fromUtf8(location)));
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
    // The redirect's own body is not wanted, whatever length it announces.
    dropReply();
    send();
}

void QtHttpClient::onMetaData()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An interim answer (1xx) comes before the response, never in its place.
    if (m_headersAnnounced || !status.isValid() || status.toInt() < 200)
        return;
    const QByteArray location = m_reply->rawHeader("Location").trimmed();
    if (isRedirectStatus(status.toInt()) && !location.isEmpty()) {
        follow(location);
        return;
    }
    if (announced() > m_maxBody) {
        fail(translated("The response is larger than %1 bytes.").arg(m_maxBody));
        return;
    }
    m_headersAnnounced = true;
    m_status = status.toInt();
    Q_EMIT stateChanged(ResponseReceived);
}

void QtHttpClient::onProgress()
{
    const qint64 unread = m_reply->bytesAvailable();
    m_peakUnread = qMax(m_peakUnread, unread);
    // Counted over the whole body, so a body without a length is refused as
    // it crosses the cap however quickly it is read.
    const qint64 received = m_taken + unread;
    if (received > m_maxBody) {
        fail(translated("The response is larger than %1 bytes.").arg(m_maxBody));
        return;
    }
    if (unread <= 0 || !m_headersAnnounced)
        return;
    const quint64 request = m_request;
    if (!m_bodyAnnounced) {
        m_bodyAnnounced = true;
        Q_EMIT stateChanged(ReceivingResponse);
        if (m_request != request)
            return;
    }
    Q_EMIT progress(received, announced());
}

void QtHttpClient::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    const QNetworkReply::NetworkError error = reply->error();
    const bool responded = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        // Our own cancel is never reported, so Qt gave up on a silent transfer.
        fail(translated("The server sent nothing for %1 seconds.").arg(m_stallSeconds));
        return;
    }
    if (error != QNetworkReply::NoError && !(responded && isStatusError(error))) {
        fail(reply->errorString());
        return;
    }
    m_done = true;
    if (!m_headersAnnounced) {
        // Headers that came with the end are judged as they would have
        // been on their own: a redirect is followed, an oversize refused.
        onMetaData();
        // Followed, failed, or cancelled by the headers' handler (a 404
        // closes the update window).
        if (m_reply != reply)
            return;
        if (!m_headersAnnounced) {
            fail(translated("The server's answer ended without a final status."));
            return;
        }
    }
    Q_EMIT stateChanged(ResponseCompleted);
}

void QtHttpClient::fail(const QString &why)
{
    m_error = why;
    dropReply();
    Q_EMIT stateChanged(Error);
}

std::unique_ptr<HttpClient> QtHttp::newClient()
{
    return std::make_unique<QtHttpClient>();
}

} // namespace platform
