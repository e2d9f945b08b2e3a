#include "platform/Http.h"

#include <QHostAddress>

using namespace Qt::StringLiterals;

namespace platform {

bool isLoopbackHost(const QString &host)
{
    if (host.compare("localhost"_L1, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isPermittedUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    if (scheme == "https"_L1)
        return true;
    return scheme == "http"_L1 && isLoopbackHost(url.host());
}

bool isPermittedRedirect(const QUrl &from, const QUrl &to)
{
    if (!isPermittedUrl(to))
        return false;
    return !(from.scheme() == "https"_L1 && to.scheme() == "http"_L1);
}

} // namespace platform
