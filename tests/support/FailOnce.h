#pragma once
// Fails one call that a save makes to the system, through the platform's
// hook (platform::TestHooks::fileCall): the first call of that name made on
// a file, or on a folder, fails with the error given, while the FailOnce
// lives. An empty name fails nothing.

#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace fakes {

class FailOnce {
public:
    FailOnce(const QString &call, bool onFolder, int error)
    {
        platform::services().hooks.fileCall = [=, this](const char *made, const char *path) {
            if (m_failed || call != QLatin1String(made)
                || QFileInfo(QFile::decodeName(path)).isDir() != onFolder)
                return 0;
            m_failed = true;
            return error;
        };
    }
    FailOnce(const FailOnce &) = delete;
    FailOnce &operator=(const FailOnce &) = delete;
    ~FailOnce() { platform::services().hooks.fileCall = {}; }

    // Whether the call was made, and failed.
    bool failed() const { return m_failed; }

private:
    bool m_failed = false;
};

} // namespace fakes
