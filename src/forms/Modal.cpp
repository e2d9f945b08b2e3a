#include "forms/Modal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace forms {

namespace {
ModalRunner &runner()
{
    static ModalRunner installed;
    return installed;
}
} // namespace

void runModal(QDialog &dialog)
{
    if (runner())
        runner()(dialog);
    else
        dialog.exec();
}

ModalAnswer::ModalAnswer(ModalRunner runner)
    : m_previous(std::exchange(forms::runner(), runner)) { }

ModalAnswer::~ModalAnswer()
{
    runner() = std::move(m_previous);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

} // namespace forms
