#pragma once
// The HTTP seam: one asynchronous GET at a time, reported as the numbered
// states of the classic transfer control (the update window shows their
// texts), with the response's status and headers, the body read in chunks,
// and cancel. The program runs with QtHttp (QtHttp.h); tests install a
// client that only talks to servers on this machine.
//
// Every request, and every redirect it follows, keeps to one transport rule:
// HTTPS, or plain HTTP to this machine only (isPermittedUrl).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace platform {

class HttpClient : public QObject {
    Q_OBJECT
public:
    // The states, numbered as the update window's texts count them.
    enum State : int {
        NoState = 0,
        Resolving = 1,
        Resolved = 2,
        Connecting = 3,
        Connected = 4,
        Requesting = 5,
        RequestSent = 6,
        ReceivingResponse = 7,
        ResponseReceived = 8, // the status line and the headers are in; the body follows
        Disconnecting = 9,
        Disconnected = 10,
        Error = 11,            // the transfer failed; errorText() says why
        ResponseCompleted = 12 // the whole body has arrived; what is left is read with getChunk()
    };

    using QObject::QObject;

    // Starts a GET of url and returns at once; the progress arrives as
    // stateChanged(). A running request is cancelled first. A body that is
    // announced or grows beyond maxBodyBytes ends the transfer in Error as
    // soon as it does, whatever its framing. Responses of every status
    // complete (ResponseCompleted): the status decides what they mean.
    virtual void execute(const QUrl &url, qint64 maxBodyBytes) = 0;
    // Ends the running request, if any; no state follows.
    virtual void cancel() = 0;
    virtual bool stillExecuting() const = 0;

    // Of the current response, from ResponseReceived on: the status code
    // (0 before any) and a header by name (empty when the response has none;
    // a header given more than once, its values joined by ", "; of Location,
    // the last).
    virtual int statusCode() const = 0;
    virtual QString header(const QByteArray &name) const = 0;
    // From ResponseReceived on: the next bytes of the body that have
    // arrived, at most maxBytes; empty when none is waiting. Each progress()
    // tells that more arrived; after ResponseCompleted an empty chunk means
    // the body has been read. The client holds only a little of the body
    // unread and waits for its reader beyond that, so a large body is read
    // as it arrives, never kept whole in memory.
    virtual QByteArray getChunk(qint64 maxBytes) = 0;
    // Why the last request ended in Error.
    virtual QString errorText() const = 0;

Q_SIGNALS:
    void stateChanged(int state);
    // Body bytes received so far; total is -1 when no length was announced.
    void progress(qint64 received, qint64 total);
};

// Makes the clients; each window that transfers owns its own.
class Http {
public:
    virtual ~Http() = default;
    virtual std::unique_ptr<HttpClient> newClient() = 0;
};

// 127.0.0.1 (and the rest of 127/8), ::1 and "localhost".
bool isLoopbackHost(const QString &host);
// https with a host, or http to a loopback host.
bool isPermittedUrl(const QUrl &url);
// A redirect keeps the rule and never goes from https down to http.
bool isPermittedRedirect(const QUrl &from, const QUrl &to);

// The body length a response announces, from its status and its
// Content-Length as header() gives it: one value, or the same value
// repeated, is that length; values that differ, or none, give -1. A 204 or
// 304 has no body (0), whatever length it announces.
qint64 announcedLength(int status, const QString &contentLength);

} // namespace platform
