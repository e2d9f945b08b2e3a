/*
 * Drives the update window's transfers: loading the window fetches the update description into the
 * download folder, and a free update started by the offer is fetched, checked against its SHA-256
 * and run. Every request goes through startRequest. The client's state signals reach
 * responseReceived, which refuses 401, 403 and 404 and opens the body file; progress signals pull
 * chunks through takeBody; and responseCompleted saves the body and acts on its extension. Whether
 * m_sha256 is empty tells the description from an update and decides how failures end. A
 * one-second timer derives the rate that UpdateProgress shows.
 */
#include "update/UpdateWindow.h"

#include "forms/Twips.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "update/UpdatePaths.h"
#include "update/UpdateText.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace update {

using namespace forms;

namespace {

// The progress bar is not part of this layout; the constructor places it at ProgressBarTwips,
// under lblProgress and to the left of cmdCancel.
std::vector<ControlRow> updateLayout()
{
    const FontSpec font{u"Tahoma"_s, 8.25, false};
    const FontSpec bold{u"Tahoma"_s, 8.25, true};
    return {
        label(u"lblTitle"_s, -1, 120, 120, 4575, 255, u"Checking for Updates..."_s) | bold,
        label(u"lblCaption"_s, -1, 120, 360, 4455, 375,
              u"HoopLedger is now checking for free or purchasable updates. Please wait..."_s)
            | font,
        label(u"lblProgress"_s, -1, 120, 840, 4455, 255, QString()) | font,
        button(u"cmdCancel"_s, -1, 3600, 1200, 975, 255, u"Cancel"_s) | font,
        label(u"lblPercent"_s, -1, 120, 1560, 4455, 255, u"0 / 0 KB (0% completed)"_s) | font,
    };
}

// The progress bar's place: 120, 1200; 3375 x 255 twips.
const QRect ProgressBarTwips(120, 1200, 3375, 255);

} // namespace

// received counts only the bytes kept. written stays true only while the file opened and every
// write so far succeeded, and QSaveFile replaces the target only on commit.
struct UpdateWindow::BodyFile {
    explicit BodyFile(const QString &path) : file(path) { }
    QSaveFile file;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 received = 0;
    bool written = false;
};

UpdateWindow::UpdateWindow(QWidget *parent)
    : FormWindow(QString::fromLatin1(Name), std::nullopt, nullptr, nullptr, parent)
{
    setWindowTitle(u"Check for Updates"_s);
    // A fixed single border with the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setHidesOnClose(false);

    build(updateLayout());
    label("lblCaption")->setWordWrap(true);
    m_progress = new QProgressBar(client());
    m_progress->setObjectName(u"pbProgress"_s);
    m_progress->setGeometry(pxRect(ProgressBarTwips));
    m_progress->setProperty("twips", ProgressBarTwips);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    setClientSize(ClientWidth, ClientHeight);

    m_timer.setObjectName(u"timBPS"_s);
    // One second between ticks makes the byte difference taken by timBPS_Timer a rate in bytes per
    // second.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &UpdateWindow::timBPS_Timer);
    onClick(u"cmdCancel"_s, &UpdateWindow::cmdCancel_Click);
}

UpdateWindow::~UpdateWindow() = default;

QString UpdateWindow::downloadFolder()
{
    if (!platform::services().hooks.downloadFolder.isEmpty())
        return platform::services().hooks.downloadFolder;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(u"updates"_s);
}

QLabel *UpdateWindow::label(const char *name) const
{
    return control<QLabel>(QString::fromLatin1(name));
}

// ------------------------------------------------------------ life of the window

void UpdateWindow::showEvent(QShowEvent *event)
{
    FormWindow::showEvent(event);
    if (!m_loaded)
        Form_Load();
}

void UpdateWindow::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    FormWindow::closeEvent(event);
}

void UpdateWindow::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Each load starts from an empty transfer and no checksum, so a check made after a close sees
    // none of the last download's length, path or rate.
    m_transfer = Transfer();
    m_sha256.clear();
    // The client is made once and kept across loads, so its signals are connected only once;
    // without an HTTP service m_http stays null and startRequest reports that.
    if (!m_http && platform::services().http) {
        m_http = platform::services().http->newClient();
        connect(m_http.get(), &platform::HttpClient::stateChanged, this,
                &UpdateWindow::inetCtl_StateChanged);
        connect(m_http.get(), &platform::HttpClient::progress, this,
                [this](qint64 received) { onTransferProgress(received); });
    }
    m_transfer.mstrRemoteHost = platform::settingText(platform::Setting::UpdateHost);
    m_timer.start();
    CheckForUpdates();
}

void UpdateWindow::Form_Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_http)
        m_http->cancel();
    // Dropping the body without a commit discards its temporary file, so a partial download never
    // replaces the target.
    m_body.reset();
    UpdateProgress(0, 0, u"Aborting download..."_s);
    m_timer.stop();
    m_sha256.clear();
}

void UpdateWindow::closeWindow()
{
    close();
}

void UpdateWindow::cmdCancel_Click()
{
    if (m_http)
        m_http->cancel();
    control(u"cmdCancel"_s)->setEnabled(false);
    close();
}

// ------------------------------------------------------------------ requests

void UpdateWindow::CheckForUpdates()
{
    label("lblTitle")->setText(u"Checking for Updates..."_s);
    setWindowTitle(u"Checking for Updates... (0%)"_s);
    UpdateProgress(0, 0, u"Please wait..."_s);
    label("lblPercent")->setText(u"0 / 0 KB (0% completed)"_s);
    control(u"cmdCancel"_s)->setEnabled(true);
    m_progress->setValue(0);

    // Always the description, whatever was fetched last.
    m_sha256.clear();
    // The local file is the download folder plus the description's file name, since GetFilename
    // keeps the part after the last "/".
    m_transfer.mstrRemotePath = NormalizeRemoteLoc(QString::fromLatin1(DescriptionPath));
    m_transfer.mstrLocalFile =
        NormalizeLocalLoc(downloadFolder()) + GetFilename(m_transfer.mstrRemotePath);
    startRequest(hostFileUrl(m_transfer.mstrRemoteHost, m_transfer.mstrRemotePath),
                 MaxDescriptionBytes);
}

void UpdateWindow::startDownload(const UpdateDownload &download)
{
    label("lblTitle")->setText(u"Downloading Updates"_s);
    label("lblCaption")
        ->setText(u"HoopLedger is now downloading updates for your product. Please wait..."_s);
    UpdateProgress(0, 0, u"Initializing download..."_s);
    m_transfer.mstrRemotePath = download.remotePath;
    m_transfer.mstrLocalFile = NormalizeLocalLoc(downloadFolder()) + download.localName;
    // A non-empty checksum is what makes downloadingUpdate() true for the rest of this transfer.
    m_sha256 = download.sha256;
    startRequest(download.url, MaxUpdateBytes);
}

void UpdateWindow::startRequest(const QUrl &url, qint64 maxBytes)
{
    // A length or a file left by a cancelled request is not this one's.
    m_transfer.mlngContentLength = 0;
    m_body.reset();
    if (!m_http) {
        // For the description this only shows the error state and leaves the window open; the
        // reason is shown only for an update.
        transferFailed(tr("no HTTP client is installed"));
        return;
    }
    m_http->execute(url, maxBytes);
}

// ------------------------------------------------------------------- states

void UpdateWindow::inetCtl_StateChanged(int state)
{
    // Only completion, response headers and errors are acted on; any other state just shows its
    // text.
    switch (state) {
    case platform::HttpClient::ResponseCompleted:
        responseCompleted();
        break;
    case platform::HttpClient::ResponseReceived:
        responseReceived();
        break;
    case platform::HttpClient::Error:
        transferFailed(m_http ? m_http->errorText() : QString());
        break;
    default:
        UpdateProgress(0, 0, GetStateText(state));
        break;
    }
}

void UpdateWindow::responseReceived()
{
    const int status = m_http->statusCode();
    const QString support = platform::settingText(platform::Setting::SupportAddress);
    QString refusal;
    // Only these three statuses get a message of their own and close the window; any other status
    // outside 2xx is ended in openBody.
    if (status == 404)
        refusal = notFoundMessage(support);
    else if (status == 403)
        refusal = forbiddenMessage(support);
    else if (status == 401)
        refusal = unauthorizedMessage(support);
    if (!refusal.isEmpty()) {
        platform::message(refusal);
        close();
        return;
    }
    // startRequest cleared the length, so only the first ResponseReceived of a request reads it
    // and resets the rate.
    if (m_transfer.mlngContentLength == 0) {
        m_transfer.mlngBytesPerSec = 0;
        // Read as the client reads it; no usable length stays 0.
        m_transfer.mlngContentLength =
            qMax<qint64>(0, platform::announcedLength(status, m_http->header("Content-Length")));
    }
    openBody();
}

void UpdateWindow::openBody()
{
    m_body.reset();
    const int status = m_http->statusCode();
    if (status < 200 || status > 299) {
        // Only a successful response is written.
        abortTransfer(tr("the server answered with status %1").arg(status));
        return;
    }
    // An update must announce its length so that takeBody can cap it and saveBody can detect a
    // short body; the description may come without one.
    if (downloadingUpdate() && m_transfer.mlngContentLength <= 0) {
        abortTransfer(tr("the server did not announce the update's length"));
        return;
    }
    const QString path = m_transfer.mstrLocalFile;
    // An older file of that name goes first, so that a failed write never
    // leaves a stale file to be read as this one.
    QFile::remove(path);
    QDir().mkpath(downloadFolder());
    m_body = std::make_unique<BodyFile>(path);
    m_body->written = m_body->file.open(QIODevice::WriteOnly);
    // A failed open for the description is not reported here: written stays false, saveBody
    // returns true without a commit, and the path removed above goes to ProcessUpdateInfo.
    if (!m_body->written && downloadingUpdate()) {
        m_http->cancel();
        updateNotSaved(path, m_body->file.errorString());
    }
}

void UpdateWindow::takeBody()
{
    const qint64 length = m_transfer.mlngContentLength;
    // The client is drained until getChunk returns nothing, even when there is no body file, so
    // the data of a refused or failed response is thrown away.
    for (QByteArray chunk = m_http->getChunk(ChunkSize); !chunk.isEmpty();
         chunk = m_http->getChunk(ChunkSize)) {
        if (!m_body)
            continue;
        // Bytes beyond the announced length are not the file's.
        const qint64 keep =
            length > 0 ? qMin<qint64>(chunk.size(), length - m_body->received) : chunk.size();
        m_body->hash.addData(QByteArrayView(chunk).first(keep));
        // After the first short write, written stays false and no further write is tried, while
        // hashing and counting go on.
        m_body->written = m_body->written && m_body->file.write(chunk.constData(), keep) == keep;
        m_body->received += keep;
    }
}

void UpdateWindow::responseCompleted()
{
    takeBody();
    // saveBody moves m_body out, so a completed body is saved only once.
    if (m_body && saveBody()) {
        // The last three letters of the local name choose the next step: an update ending in exe
        // is started, a file ending in xml goes to the offer, and any other file leads to nothing
        // further.
        const QString kind = m_transfer.mstrLocalFile.right(3).toLower();
        if (kind == "exe"_L1 && downloadingUpdate())
            startUpdate();
        else if (kind == "xml"_L1)
            ProcessUpdateInfo(m_transfer.mstrLocalFile, *this);
    }
    // Cleared so that the next request's ResponseReceived reads its own length.
    m_transfer.mlngContentLength = 0;
}

bool UpdateWindow::saveBody()
{
    // The body is destroyed on every return, which drops an uncommitted temporary file.
    const std::unique_ptr<BodyFile> body = std::move(m_body);
    const qint64 length = m_transfer.mlngContentLength;
    if (length > 0)
        UpdateProgress(body->received, length - body->received, GetStateText(12));
    // With no announced length this check never fails; with one, any missing byte makes it fail:
    // 999 of 1000 fails.
    if (body->received < length) {
        transferFailed(tr("%1 of %2 bytes arrived").arg(body->received).arg(length));
        return false;
    }
    // Raw digest bytes are compared, so m_sha256 must hold the 32-byte binary SHA-256, not hex
    // text.
    if (downloadingUpdate() && body->hash.result() != m_sha256) {
        failUpdate(tr("The downloaded update does not match its SHA-256 checksum, so it was not "
                      "saved and nothing was started."));
        return false;
    }
    // The commit comes only after the length and checksum checks pass, so a refused update never
    // replaces the file at its path.
    body->written = body->written && body->file.commit();
    if (!body->written && downloadingUpdate()) {
        updateNotSaved(body->file.fileName(), body->file.errorString());
        return false;
    }
    // A description that could not be written is reported as unreadable.
    return true;
}

void UpdateWindow::updateNotSaved(const QString &path, const QString &why)
{
    failUpdate(tr("The update could not be saved in %1 (%2). Nothing was started.")
                   .arg(QDir::toNativeSeparators(path), why));
}

void UpdateWindow::startUpdate()
{
    const QString path = m_transfer.mstrLocalFile;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    platform::Desktop *desktop = platform::services().desktop;
    // A started update ends the program at once; with no desktop service or a failed start, the
    // program keeps running and only the window closes.
    if (desktop && desktop->startProgram(path, {})) {
        platform::endProgram();
        return;
    }
    platform::message(tr("The update was saved as %1 but could not be started. HoopLedger keeps "
                         "running.")
                          .arg(QDir::toNativeSeparators(path)));
    close();
}

void UpdateWindow::abortTransfer(const QString &why)
{
    // Called only from openBody, after responseReceived has used m_http, so the client exists.
    m_http->cancel();
    transferFailed(why);
}

void UpdateWindow::transferFailed(const QString &why)
{
    // An unfinished file goes with its transfer.
    m_body.reset();
    UpdateProgress(0, 0, GetStateText(platform::HttpClient::Error));
    // A failed description leaves the window open with the error state shown; only an update's
    // failure is reported and closes the window.
    if (downloadingUpdate())
        failUpdate(
            tr("The update could not be downloaded (%1). Nothing was saved or started.").arg(why));
}

void UpdateWindow::failUpdate(const QString &message)
{
    platform::message(message);
    close();
}

// ------------------------------------------------------------------ progress

void UpdateWindow::onTransferProgress(qint64 received)
{
    // Chunks are moved into the file on every progress signal, so the body is written as it
    // arrives.
    takeBody();
    const qint64 length = m_transfer.mlngContentLength;
    if (length <= 0)
        return;
    // Capping at the announced length keeps the display from passing 100% when extra bytes arrive.
    const qint64 shown = qMin(received, length);
    UpdateProgress(shown, length - shown, QString());
}

void UpdateWindow::UpdateProgress(qint64 BytesReceived, qint64 bytesRemaining,
                                  const QString &MessageText)
{
    // With both counts at 0 only the message changes, as for state texts and the start of a
    // request.
    if (BytesReceived != 0 || bytesRemaining != 0) {
        if (const std::optional<ProgressDisplay> display =
                progressDisplay(BytesReceived, bytesRemaining, m_transfer.mlngBytesPerSec)) {
            label("lblPercent")->setText(display->kilobytes);
            // QProgressBar takes int, so the range and value are clamped to INT_MAX.
            m_progress->setRange(0, int(qMin<qint64>(display->total, INT_MAX)));
            m_progress->setValue(int(std::clamp<qint64>(BytesReceived, 0, INT_MAX)));
            m_transfer.mlngBytesReceived = BytesReceived;
            setWindowTitle(label("lblTitle")->text() + " ("_L1 + QString::number(display->percent)
                           + "%)"_L1);
        }
    }
    if (!MessageText.isEmpty())
        label("lblProgress")->setText(MessageText);
}

void UpdateWindow::timBPS_Timer()
{
    if (m_transfer.mlngBytesReceived <= 0)
        return;
    // The first tick with bytes only records a baseline; after that, 10240 then 15872 bytes gives
    // 5632 a second, shown as 5.5KB/sec.
    if (m_transfer.mlngLastBytes > 0)
        m_transfer.mlngBytesPerSec = m_transfer.mlngBytesReceived - m_transfer.mlngLastBytes;
    m_transfer.mlngLastBytes = m_transfer.mlngBytesReceived;
}

} // namespace update
