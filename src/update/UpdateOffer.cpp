/*
 * Turns a parsed update description into a dialogue with the user. offerUpdate picks the entry for
 * the running version, shows a fixed technical report when the description is unusable, and says
 * so when nothing matches. A "free" entry goes to the download path and a "pay" entry to the
 * browser path. Every path except a started download or an unknown type closes the host window.
 * The free path asks the host to start a download only after the address, the checksum and the
 * file name have all passed.
 */
#include "update/UpdateOffer.h"

#include "platform/Http.h"
#include "platform/Platform.h"
#include "update/UpdatePaths.h"
#include "update/UpdateText.h"

#include <QCoreApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace update {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("update", text);
}

QString reportLine(const char *label, const QString &value)
{
    // Pads the label to 25 characters so the colons line up; "XML Line Number" gets ten spaces.
    return QString::fromLatin1(label).leftJustified(25) + ": "_L1 + value;
}

void showReport(const XmlParseError &xml, OfferError error, qint64 lastSystemError,
                OfferHost &window)
{
    platform::message(updateInfoReport(xml, error, lastSystemError));
    window.closeWindow();
}

platform::Answer ask(const QString &question)
{
    return platform::message(question, platform::Buttons::YesNo, platform::Icon::Question,
                             u"Update Available"_s);
}

// Tells why nothing was downloaded and closes the window.
void refuse(const QString &why, OfferHost &window)
{
    platform::message(why);
    window.closeWindow();
}

void offerFreeUpdate(const UpdateEntry &entry, const UpdateDescription &description,
                     OfferHost &window)
{
    // Any answer other than Yes just closes the window.
    if (ask(freeUpdateQuestion(entry.version)) != platform::Answer::Yes) {
        window.closeWindow();
        return;
    }
    // An address that yields no path is reported as AddressWithoutScheme, together with the
    // successful parse record and no system error.
    const std::optional<QString> remotePath = PathFromURI(entry.uri);
    if (!remotePath) {
        showReport(description.parse, OfferError::AddressWithoutScheme, 0, window);
        return;
    }
    // Nothing that cannot be checked is fetched, let alone started.
    UpdateDownload download;
    // The checksum is checked first, so a missing one is refused before the address or the file
    // name is looked at.
    download.sha256 = sha256FromText(entry.sha256);
    if (download.sha256.isEmpty()) {
        refuse(translated("This update cannot be checked: its description gives no SHA-256 "
                          "checksum. Nothing was downloaded."),
               window);
        return;
    }
    download.url = QUrl(entry.uri, QUrl::StrictMode);
    // The strict-mode URL must pass the platform's check; the message calls any address that fails
    // it not secure (https).
    if (!platform::isPermittedUrl(download.url)) {
        refuse(translated("The update is offered at an address that is not secure (https):\r\n%1"
                          "\r\n\r\nNothing was downloaded.")
                   .arg(entry.uri),
               window);
        return;
    }
    const std::optional<QString> localName = plainLocalName(*remotePath);
    if (!localName) {
        refuse(translated("The update's file name in \"%1\" is not a plain file name. Nothing "
                          "was downloaded.")
                   .arg(*remotePath),
               window);
        return;
    }
    download.remotePath = *remotePath;
    download.localName = *localName;
    // The window stays open here, and the host's download takes over.
    window.startDownload(download);
}

void offerPaidUpdate(const UpdateEntry &entry, OfferHost &window)
{
    if (ask(paidUpdateQuestion(entry.version)) == platform::Answer::Yes) {
        // Shows progress 0 of 0 with a status text before the browser opens.
        window.UpdateProgress(0, 0, u"Launching browser..."_s);
        const QUrl page(entry.uri, QUrl::StrictMode);
        // Only an http or https URL with a host is opened. Anything else is named in a message,
        // and with no desktop service nothing is opened and nothing is said.
        const bool web = page.isValid() && !page.host().isEmpty()
            && (page.scheme() == "http"_L1 || page.scheme() == "https"_L1);
        if (!web) {
            platform::message(
                translated("The update's web page \"%1\" is not a web address, so it was not "
                           "opened.")
                    .arg(entry.uri));
        } else if (platform::Desktop *desktop = platform::services().desktop) {
            desktop->openUrl(page);
        }
    }
    // Closes after either answer.
    window.closeWindow();
}

} // namespace

QString updateInfoReport(const XmlParseError &xml, OfferError error, qint64 lastSystemError)
{
    // The "System Error Number" line carries the OfferError's value and "System Last DLL Error"
    // the passed system code; the lines are joined with CRLF.
    QStringList lines{
        u"There was an error parsing the update information file. This could indicate a broken "
        "firewall, Internet connection, or a problem on our servers. Technical error details "
        "follow:"_s,
        reportLine("XML Error Code", QString::number(xml.code)),
        reportLine("XML File Position", QString::number(xml.filePosition)),
        reportLine("XML Line Number", QString::number(xml.line)),
        reportLine("XML Line Position", QString::number(xml.linePosition)),
        reportLine("XML Error Details", QString(xml.reason).remove("\r\n"_L1)),
        reportLine("XML Problem Source", xml.sourceText),
        reportLine("XML Problem URL", xml.url),
        reportLine("System Error Number", QString::number(int(error))),
        reportLine("System Error Description", offerErrorText(error)),
        reportLine("System Error Source", platform::applicationTitle()),
        reportLine("System Last DLL Error", QString::number(lastSystemError)),
        QString(),
        u"If the problem persists, please uninstall and reinstall the application."_s,
    };
    return lines.join("\r\n"_L1);
}

void offerUpdate(const UpdateDescription &description, OfferHost &window)
{
    const Offer offer = findOffer(description, runningVersionText());
    if (offer.error != OfferError::None) {
        // The description's readError is passed as the system code, which is 0 when the file was
        // read.
        showReport(description.parse, offer.error, description.readError, window);
        return;
    }
    if (!offer.entry) {
        platform::message(u"There are no updates available for this product."_s);
        window.closeWindow();
        return;
    }
    // The type comparison is exact and case-sensitive, so "Free" is treated as an unknown type.
    if (offer.entry->type == "free"_L1)
        offerFreeUpdate(*offer.entry, description, window);
    else if (offer.entry->type == "pay"_L1)
        offerPaidUpdate(*offer.entry, window);
    // Any other type: the window stays as it is until the user closes it.
}

void ProcessUpdateInfo(const QString &path, OfferHost &window)
{
    offerUpdate(readUpdateDescriptionFile(path), window);
}

} // namespace update
