#pragma once
// The HTTP seam over QNetworkAccessManager, which brings the system's proxy
// settings and TLS with the system's trust. Redirects are followed here, a
// request for each hop, so that every hop is held to the transport rule.

#include "platform/Http.h"

#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class QtHttpClient : public HttpClient {
    Q_OBJECT
public:
    // Seconds a response's head may take to come, and its body then without
    // a byte moving, before a request is given up; a body that keeps moving
    // has no limit.
    static constexpr int StallTimeoutSeconds = 30;
    // Redirects followed for one request; a further one ends it in Error.
    static constexpr int MaxRedirects = 5;
    // The reply's read buffer: while the body arrives, the most of it held
    // for the reader; beyond it the network waits. As the body ends Qt hands
    // over at once what its network thread still held, so the reply may then
    // hold up to about twice this (over plain http, which reaches only this
    // machine, a body without a length brings what the system's socket held).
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

    // Seconds of silence after which a request is given up: the program
    // keeps StallTimeoutSeconds, a test a shorter wait.
    void setStallTimeout(int seconds) { m_stallSeconds = seconds; }

    // The most body bytes this request held unread at once: what a
    // transfer costs in memory beyond its reader's own.
    qint64 peakUnreadBytes() const { return m_peakUnread; }

private:
    // Sends the GET of m_url.
    void send();
    // Goes on to a redirect's target, or ends in Error when the redirect
    // names more than one target, the target breaks the transport rule or
    // the chain is too long.
    void follow(const QByteArray &location);
    void onMetaData();
    void onProgress();
    void onFinished();
    // The length the current response announces (announcedLength).
    qint64 announced() const;
    // Ends the transfer in Error with why as the error text.
    void fail(const QString &why);
    void dropReply();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    // The address being fetched, moved on by each redirect followed.
    QUrl m_url;
    int m_redirects = 0;   // followed for this request
    quint64 m_request = 0; // counts requests and cancels, so a late event can tell it is stale
    qint64 m_maxBody = 0;
    qint64 m_taken = 0; // body bytes handed out by getChunk()
    qint64 m_peakUnread = 0;
    int m_status = 0;
    int m_stallSeconds = StallTimeoutSeconds;
    bool m_headersAnnounced = false;
    bool m_bodyAnnounced = false;
    bool m_done = false;
    QString m_error;
};

class QtHttp : public Http {
public:
    std::unique_ptr<HttpClient> newClient() override;
};

} // namespace platform
