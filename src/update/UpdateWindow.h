#pragma once
// The window `frmUpdate`, "Check for Updates": asks the update server for the
// update description, hands it to ProcessUpdateInfo and, when the user takes
// a free update, downloads it, checks its SHA-256 and starts it. Showing the
// window starts the check; nothing in the program opens it.
//
// Files are written only into a download folder of the window's own, under
// plain names, atomically; the transfer runs over HTTPS (plain HTTP only to
// this machine) and never blocks: its states arrive as signals.

#include "forms/FormWindow.h"
#include "update/UpdateOffer.h"

#include <QByteArray>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace platform {
class HttpClient;
}

namespace update {

class UpdateWindow : public forms::FormWindow, public OfferHost {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmUpdate";
    static constexpr int ClientWidth = 4680;
    static constexpr int ClientHeight = 1875;
    // Larger updates are not fetched.
    static constexpr qint64 MaxUpdateBytes = 512LL * 1024 * 1024;
    static constexpr qint64 ChunkSize = 512;
    // Where the update description lives on the server.
    static constexpr const char *DescriptionPath = "/hoopledger-evaluation.xml";

    // The transfer's state, empty when the window loads.
    struct Transfer {
        QString mstrRemoteHost;
        QString mstrRemotePath;
        QString mstrLocalFile;
        qint64 mlngContentLength = 0; // announced length; 0 = none
        qint64 mlngBytesReceived = 0; // as last shown
        qint64 mlngLastBytes = 0;     // as the rate timer saw it a second ago
        qint64 mlngBytesPerSec = 0;   // 0 or less: no rate to show
    };

    explicit UpdateWindow(QWidget *parent = nullptr);
    ~UpdateWindow() override;

    // Where fetched files go: "updates" in the program's local data folder,
    // or the platform's download folder hook where a test set one.
    static QString downloadFolder();

    const Transfer &transfer() const { return m_transfer; }
    platform::HttpClient *inetCtl() const { return m_http.get(); }
    QTimer *timBPS() { return &m_timer; }

    // Starts the request for the update description.
    void CheckForUpdates();
    void UpdateProgress(qint64 BytesReceived, qint64 bytesRemaining,
                        const QString &MessageText) override;

public Q_SLOTS:
    // Reads the settings and starts the check (showing the window runs it).
    void Form_Load();
    // Cancels the transfer (closing the window runs it).
    void Form_Unload();
    void cmdCancel_Click();
    void inetCtl_StateChanged(int state);
    void timBPS_Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startDownload(const UpdateDownload &download) override;
    void closeWindow() override;

    void startRequest(const QUrl &url, qint64 maxBytes);
    void responseReceived();
    void responseCompleted();
    // Opens mstrLocalFile for the body of a response that is to be kept;
    // any other ends the transfer.
    void openBody();
    // Moves what has arrived of the body into the file and its checksum.
    void takeBody();
    // Commits the whole body to mstrLocalFile; false (with the reason told)
    // when it was refused.
    bool saveBody();
    void startUpdate();
    void onTransferProgress(qint64 received);
    // Ends the running transfer as failed.
    void abortTransfer(const QString &why);
    // A transfer that failed: its state shows, its file is dropped, and an
    // update's download says why nothing was saved.
    void transferFailed(const QString &why);
    void failUpdate(const QString &message);
    void updateNotSaved(const QString &path, const QString &why);
    bool downloadingUpdate() const { return !m_sha256.isEmpty(); }

    QLabel *label(const char *name) const;
    QProgressBar *m_progress = nullptr;
    QTimer m_timer;
    std::unique_ptr<platform::HttpClient> m_http;
    // The body being written: into a QSaveFile and the checksum as it
    // arrives, so that no more than a chunk of it is ever held.
    struct BodyFile;
    std::unique_ptr<BodyFile> m_body;
    Transfer m_transfer;
    QByteArray m_sha256; // the running update's checksum; empty for the description
    bool m_loaded = false;
};

} // namespace update
