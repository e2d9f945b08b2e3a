#pragma once
// Reading the fetched update description and offering what it holds: a free
// update is downloaded through the update window when the user agrees, the
// web page of one that must be bought opens in the browser, and a description
// that cannot be used gets a report with the parser's details.

#include "update/UpdateDescription.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace update {

// A free update the user agreed to, checked: where it is fetched from, the
// plain name it is written under and the SHA-256 it must have.
struct UpdateDownload {
    QUrl url;
    QString remotePath;
    QString localName;
    QByteArray sha256;
};

// What the offer needs of the update window.
class OfferHost {
public:
    virtual ~OfferHost() = default;
    virtual void UpdateProgress(qint64 BytesReceived, qint64 bytesRemaining,
                                const QString &MessageText) = 0;
    // Shows the download and starts its transfer.
    virtual void startDownload(const UpdateDownload &download) = 0;
    virtual void closeWindow() = 0;
};

// Reads the description at path and offers the update for the running
// version; every end but a started download or an entry of an unknown type
// closes the window.
void ProcessUpdateInfo(const QString &path, OfferHost &window);
// The same for a description already read.
void offerUpdate(const UpdateDescription &description, OfferHost &window);

// The report on a description that could not be used.
QString updateInfoReport(const XmlParseError &xml, OfferError error, qint64 lastSystemError);

} // namespace update
