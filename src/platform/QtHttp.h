#pragma once
// The HTTP seam over a transport of its own: one connection per request
// (QTcpSocket for http on this machine, QSslSocket with the system's trust
// and full peer verification for https), the request written by hand and
// the response read by HttpResponseReader, so that every header line the
// server sent is seen as it was sent.

#include "platform/Http.h"
#include "platform/HttpResponseReader.h"

#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace platform {

// The bytes of a GET of url: the request line with the path and query,
// Host (with the port when it is not the scheme's own), the program as the
// User-Agent, the body asked for as it is, and the connection closed after.
QByteArray httpGetRequest(const QUrl &url);

class QtHttpClient : public HttpClient {
    Q_OBJECT
public:
    // Seconds without a byte moving after which a request is given up.
    static constexpr int StallTimeoutSeconds = 30;
    // Redirects followed for one request; a further one ends it in Error.
    static constexpr int MaxRedirects = 5;
    // The most body bytes held for the reader while the connection lasts;
    // beyond it the network waits.
    static constexpr qint64 ReadBufferBytes = 256 * 1024;

    explicit QtHttpClient(QObject *parent = nullptr);
    ~QtHttpClient() override;

    void execute(const QUrl &url, qint64 maxBodyBytes) override;
    void cancel() override;
    bool stillExecuting() const override;
    int statusCode() const override;
    QString header(const QByteArray &name) const override;
    QByteArray getChunk(qint64 maxBytes) override;
    QString errorText() const override;

    // The most body bytes this request held unread at once: what a
    // transfer costs in memory beyond its reader's own.
    qint64 peakUnreadBytes() const { return m_peakUnread; }

private:
    // Connects to m_url and sends the GET once connected (encrypted).
    void open();
    void sendRequest(QTcpSocket *socket);
    void onBytesWritten(QTcpSocket *socket);
    void onSocketError(QTcpSocket *socket);
    // Feeds the reader from the socket as far as it has room, then tells
    // what came of it.
    void pump();
    // A pump after getChunk() has made room, once the caller is done.
    void pumpLater();
    void report();
    // Goes on to a redirect's target, or ends in Error when the redirect
    // names more than one target, the target breaks the transport rule or
    // the chain is too long.
    void follow(const QList<QByteArray> &locations);
    // Ends the transfer in Error with why as the error text.
    void fail(const QString &why);
    void dropSocket();

    QPointer<QTcpSocket> m_socket;
    std::unique_ptr<HttpResponseReader> m_reader;
    QTimer m_stall;
    // The address being fetched, moved on by each redirect followed.
    QUrl m_url;
    int m_redirects = 0;   // followed for this request
    quint64 m_request = 0; // counts requests and cancels, so a late event can tell it is stale
    qint64 m_maxBody = 0;
    qint64 m_peakUnread = 0;
    qint64 m_told = 0; // body bytes told by progress()
    int m_status = 0;
    bool m_running = false;
    bool m_requestSent = false;
    bool m_peerClosed = false;
    bool m_pumpQueued = false;
    bool m_headersAnnounced = false;
    bool m_bodyAnnounced = false;
    QString m_error;
};

class QtHttp : public Http {
public:
    std::unique_ptr<HttpClient> newClient() override;
};

} // namespace platform
