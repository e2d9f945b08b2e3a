#pragma once
// The platform's own texts (its errors and the messages it shows itself),
// passed through QCoreApplication::translate under the context "platform".
// The program installs no translator, so each comes back as written, in
// English.

#include <QCoreApplication>
#include <QString>

namespace platform {

inline QString translated(const char *text)
{
    return QCoreApplication::translate("platform", text);
}

} // namespace platform
