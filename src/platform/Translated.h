#pragma once
// The platform's own texts (its errors and the words of its dialogs), in the
// user's language, all under one translation context.

#include <QCoreApplication>
#include <QString>

namespace platform {

inline QString translated(const char *text)
{
    return QCoreApplication::translate("platform", text);
}

} // namespace platform
