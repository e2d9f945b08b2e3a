#pragma once
// The version this build carries, as an update description's "for" names it,
// so that the update tests hold whatever the project's version is.

#include <QByteArray>

namespace updatetests {

// "3.1.5" for a build of 3.1.5.
inline QByteArray runningVersion()
{
    return QByteArray::number(HOOPLEDGER_VERSION_MAJOR) + '.'
        + QByteArray::number(HOOPLEDGER_VERSION_MINOR) + '.'
        + QByteArray::number(HOOPLEDGER_VERSION_PATCH);
}

// A version next to it that this build is not.
inline QByteArray otherVersion()
{
    return QByteArray::number(HOOPLEDGER_VERSION_MAJOR) + '.'
        + QByteArray::number(HOOPLEDGER_VERSION_MINOR) + '.'
        + QByteArray::number(HOOPLEDGER_VERSION_PATCH + 1);
}

} // namespace updatetests
