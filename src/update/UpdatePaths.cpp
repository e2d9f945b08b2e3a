/*
 * Splits server paths and web addresses into the parts the update window uses, and builds the
 * names and addresses it fetches under. plainLocalName builds on GetFilename and two private
 * checks, and PathFromURI builds on HostnameFromURI. Nothing keeps state between calls.
 */
#include "update/UpdatePaths.h"

#include "platform/Http.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace update {

QString GetFilename(const QString &pstrRemoteFile)
{
    // lastIndexOf gives -1 when there is no slash, so mid(0) keeps the whole text; "dir/" gives
    // the empty text.
    return pstrRemoteFile.mid(pstrRemoteFile.lastIndexOf(u'/') + 1);
}

QString NormalizeLocalLoc(const QString &strFile)
{
    return strFile.endsWith(u'/') ? strFile : strFile + u'/';
}

QString NormalizeRemoteLoc(const QString &strFile)
{
    return strFile.startsWith(u'/') ? strFile : u'/' + strFile;
}

std::optional<QString> HostnameFromURI(const QString &URI)
{
    const QStringList pieces = URI.split("://"_L1);
    if (pieces.size() < 2)
        return std::nullopt;
    return pieces.at(1).section(u'/', 0, 0);
}

std::optional<QString> PathFromURI(const QString &URI)
{
    const std::optional<QString> host = HostnameFromURI(URI);
    if (!host)
        return std::nullopt;
    const qsizetype scheme = URI.indexOf("://"_L1);
    return URI.mid(scheme + 3 + host->size());
}

namespace {

bool isPlainCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'.' || c == u'_' || c == u'-';
}

bool isOwnFile(const QString &name)
{
    QStringList own{u"hoopledger"_s, u"hoopledger.exe"_s, u"HoopLedger.chm"_s};
    if (QCoreApplication::instance())
        own.append(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    return own.contains(name, Qt::CaseInsensitive);
}

} // namespace

std::optional<QString> plainLocalName(const QString &remotePath)
{
    qsizetype end = remotePath.size();
    // The earlier of '?' and '#' ends the path: "/d/u.exe?v=2#x" leaves "u.exe" as the name.
    for (const QChar stop : {u'?', u'#'}) {
        const qsizetype at = remotePath.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    const QString name = GetFilename(remotePath.left(end));
    if (name.isEmpty() || name.size() > 255 || name.startsWith(u'.'))
        return std::nullopt;
    for (const QChar c : name) {
        if (!isPlainCharacter(c))
            return std::nullopt;
    }
    if (isOwnFile(name))
        return std::nullopt;
    return name;
}

QUrl hostFileUrl(const QString &host, const QString &path)
{
    QUrl url(u"https://"_s + host + path, QUrl::StrictMode);
    if (url.isValid() && platform::isLoopbackHost(url.host()))
        url.setScheme(u"http"_s);
    return url;
}

} // namespace update
