#pragma once
// Menu items named as the program names them, so that code and tests find
// them by objectName (`mnuclear`, `mnuseparator(1)`).

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace forms {

inline QMenu *addMenu(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

inline QMenu *addSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

template <class Receiver, class Slot>
QAction *addItem(QMenu *menu, const QString &name, const QString &caption, Receiver *receiver,
                 Slot slot)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, receiver,
                     [receiver, slot] { (receiver->*slot)(); });
    return action;
}

inline QAction *addSeparator(QMenu *menu, const QString &name)
{
    QAction *action = menu->addSeparator();
    action->setObjectName(name);
    return action;
}

} // namespace forms
