#include "platform/Platform.h"
#include "platform/Translated.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace platform {

Services &services()
{
    static Services current;
    return current;
}

void install(const Services &newServices)
{
    services() = newServices;
}

namespace {

// What a box "answers" when no message service is installed (a program
// started without its desktop, a tool run from a script): the choice that
// changes nothing.
Answer unattendedAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

} // namespace

Answer message(const QString &text, Buttons buttons, Icon icon, std::optional<QString> title,
               std::optional<Answer> defaultButton)
{
    MessageBoxes *boxes = services().messages;
    if (!boxes) {
        qWarning("HoopLedger: no message service for \"%s\"", qPrintable(text));
        return unattendedAnswer(buttons);
    }
    Message box;
    box.text = text;
    box.buttons = buttons;
    box.icon = icon;
    box.title = std::move(title);
    box.defaultButton = defaultButton;
    return boxes->show(box);
}

void endProgram()
{
    if (services().hooks.endProgram)
        services().hooks.endProgram();
    else
        QCoreApplication::exit(0);
}

QString applicationTitle()
{
    return QStringLiteral("HoopLedger");
}

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool isFolderOtherThanRoot(const QString &path)
{
    return QDir::isAbsolutePath(path) && !QDir(path).isRoot();
}

// Makes the absolute `folder` and what is missing above it, a part at a
// time, so that a failure can name the part in the way and why; empty when
// the folder is there.
QString makeFolder(const QString &folder)
{
    // One look-up when it is there, as it mostly is.
    if (QFileInfo(folder).isDir())
        return QString();
    QString path;
    for (const QString &part : QDir::cleanPath(folder).split(u'/', Qt::SkipEmptyParts)) {
        const QString parent = path.isEmpty() ? QDir::rootPath() : path;
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isDir())
            continue;
        if (info.exists())
            return translated("%1 is a file, not a folder.").arg(shown(path));
        if (info.isSymLink())
            return translated("%1 is a link to %2, which is not there.")
                .arg(shown(path), shown(info.symLinkTarget()));
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) {
            const int error = errno;
            if (error == EEXIST && QFileInfo(path).isDir())
                continue;
            if (error == EACCES || error == EPERM)
                return translated("there is no permission to make a folder in %1.")
                    .arg(shown(parent));
            return translated("%1 could not be made (%2).")
                .arg(shown(path), qt_error_string(error));
        }
    }
    return QString();
}

} // namespace

QString documentsFolder(QString *why)
{
    QString folder = services().hooks.documentsFolder;
    QString problem;
    if (folder.isEmpty()) {
        // Qt builds the documents location on the home folder, which is the
        // root where HOME is not set: its "/Documents" is no one's.
        const QString home = QDir::homePath();
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty())
            documents = home;
        folder = QDir::cleanPath(documents + u'/' + applicationTitle());
        if (!isFolderOtherThanRoot(home))
            problem = translated("no home folder is set.");
        else if (!QDir::isAbsolutePath(documents))
            problem = translated("the documents folder is not an absolute path.");
        else if (!isFolderOtherThanRoot(documents))
            problem = translated("the documents folder is the root of the file system.");
    }
    if (problem.isEmpty())
        problem = makeFolder(folder);
    if (problem.isEmpty())
        return folder;
    if (why)
        *why = translated("The folder %1 cannot be used: %2").arg(shown(folder), problem);
    return QString();
}

QString dialogFolder()
{
    const QString documents = documentsFolder();
    if (!documents.isEmpty())
        return documents;
    // A home that names no absolute folder would be looked for from the
    // working folder.
    const QString home = QDir::homePath();
    return QDir::isAbsolutePath(home) ? home : QDir::rootPath();
}

} // namespace platform
