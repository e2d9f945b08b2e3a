/*
 * Checks hosts, URLs, redirects and announced lengths from their text alone, with no request made.
 */
#include "platform/Http.h"

#include <QHostAddress>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

bool isLoopbackHost(const QString &host)
{
    if (host.compare("localhost"_L1, Qt::CaseInsensitive) == 0)
        return true;
    // Names other than localhost give a null QHostAddress and are refused, so no name lookup is
    // made.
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
    // Refused also when it steps down from https to http, even to a loopback host.
    return !(from.scheme() == "https"_L1 && to.scheme() == "http"_L1);
}

qint64 announcedLength(int status, const QString &contentLength)
{
    if (status == 204 || status == 304)
        return 0;
    qint64 length = -1;
    // Each comma-separated value must be plain digits equal to the others: "5, 5" gives 5, "5, 6"
    // and "+5" give -1, and an empty header splits into one empty value, so -1.
    for (const QStringView value : QStringView(contentLength).split(u',')) {
        // Plain digits only: no sign, no blank inside.
        const QStringView digits = value.trimmed();
        const bool plain = !digits.isEmpty()
            && std::all_of(digits.begin(), digits.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
        bool whole = false;
        const qint64 n = plain ? digits.toLongLong(&whole) : -1;
        // whole is also false for a value too large for qint64.
        if (!whole || (length >= 0 && n != length))
            return -1;
        length = n;
    }
    return length;
}

} // namespace platform
