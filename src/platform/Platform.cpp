#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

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

QString documentsFolder()
{
    QString folder = services().hooks.documentsFolder;
    if (folder.isEmpty()) {
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty())
            documents = QDir::homePath();
        folder = QDir(documents).filePath(applicationTitle());
    }
    // A folder that cannot be made is still named, for the message that
    // says so. One look-up when it is there, as it mostly is.
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    return folder;
}

} // namespace platform
