/*
 * Runs and shapes the program's modal dialogs. setUpDialog gives a dialog its shared name, title,
 * font and fixed size; runModal hands the dialog to the platform's runModal hook when one is set,
 * or to exec() otherwise; ModalAnswer swaps that hook for its lifetime; centreOnScreen places a
 * window in its screen's free area.
 */
#include "forms/Modal.h"

#include "forms/Twips.h"
#include "platform/Platform.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace forms {

void setUpDialog(QDialog &dialog, const char *name, const QString &title, int widthTwips,
                 int heightTwips)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(title);
    QFont face(u"Tahoma"_s);
    face.setPointSizeF(8.25);
    dialog.setFont(face);
    dialog.setFixedSize(px(widthTwips), px(heightTwips));
}

void runModal(QDialog &dialog)
{
    // An empty hook converts to false, so the dialog then runs its own event loop.
    if (const ModalRunner &runner = platform::services().hooks.runModal)
        runner(dialog);
    else
        dialog.exec();
}

// std::exchange installs the runner and keeps the one before in one step, so nested answers put
// back their hooks in reverse order.
ModalAnswer::ModalAnswer(ModalRunner runner)
    : m_previous(std::exchange(platform::services().hooks.runModal, std::move(runner)))
{ }

ModalAnswer::~ModalAnswer()
{
    platform::services().hooks.runModal = std::move(m_previous);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // Clamping to the area's left and top keeps the title bar of a window larger than the area on
    // screen.
    window->move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

} // namespace forms
