#pragma once
// The path and address helpers of the update window. Pure functions: none
// changes its argument or looks at anything else.

#include <QString>
#include <QUrl>
#include <optional>

namespace update {

// The text after the last "/"; the whole text when it holds none.
QString GetFilename(const QString &pstrRemoteFile);
// A folder path that ends in "/" (the separator Qt uses on every system).
QString NormalizeLocalLoc(const QString &strFile);
// A server path that starts with "/".
QString NormalizeRemoteLoc(const QString &strFile);
// The host of a web address, a port written after it included; nullopt when
// the address holds no "://".
std::optional<QString> HostnameFromURI(const QString &URI);
// What follows the scheme, the "://" and the host: the path with its query,
// or the empty text; nullopt when the address holds no "://".
std::optional<QString> PathFromURI(const QString &URI);

// The name a file fetched from remotePath is written under: the last part of
// the path, query and fragment left off, when it is a plain name (ASCII
// letters, digits, '.', '_' and '-', not starting with a dot, at most 255
// characters) and none of the program's own files; nullopt otherwise.
std::optional<QString> plainLocalName(const QString &remotePath);

// The address of a file on the update host ("name" or "name:port"): https,
// or plain http when the host is this machine.
QUrl hostFileUrl(const QString &host, const QString &path);

} // namespace update
