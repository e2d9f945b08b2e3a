// An update description, whatever the server sent, is read and offered
// without a crash or a hang, and an offer that starts a download has passed
// every check: a permitted address, a plain local name and a whole SHA-256.

#include "platform/Http.h"
#include "platform/Platform.h"
#include "update/UpdateOffer.h"
#include "update/UpdatePaths.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace {

// Says Yes to every question, so that a free update's checks run.
class YesBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::Message &message) override
    {
        return message.buttons == platform::Buttons::YesNo ? platform::Answer::Yes
                                                           : platform::Answer::Ok;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

class NoDesktop : public platform::Desktop {
public:
    bool openUrl(const QUrl &url) override
    {
        if (url.scheme() != u"http" && url.scheme() != u"https")
            __builtin_trap();
        return true;
    }
    bool startProgram(const QString &, const QStringList &) override { __builtin_trap(); }
    bool showHelp(const QString &, const QString &) override { return false; }
};

class CheckingWindow : public update::OfferHost {
public:
    void UpdateProgress(qint64, qint64, const QString &) override { }
    void startDownload(const update::UpdateDownload &download) override
    {
        if (!platform::isPermittedUrl(download.url) || download.sha256.size() != 32
            || update::plainLocalName(download.remotePath) != download.localName)
            __builtin_trap();
    }
    void closeWindow() override { }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static YesBoxes boxes;
    static NoDesktop desktop;
    static const bool installed = [] {
        platform::Services services;
        services.messages = &boxes;
        services.desktop = &desktop;
        platform::install(services);
        return true;
    }();
    (void)installed;

    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    CheckingWindow window;
    update::offerUpdate(update::readUpdateDescription(xml, QStringLiteral("file:///fuzz.xml")),
                        window);
    return 0;
}
