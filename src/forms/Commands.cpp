#include "forms/Commands.h"

#include <QAbstractButton>
#include <QAction>

namespace forms {

void routeToCommand(QAction *item, const CommandRegistry &commands)
{
    const QString name = item->objectName();
    item->setProperty(RoutedCommandProperty, name);
    QObject::connect(item, &QAction::triggered, item, [&commands, name] { commands.run(name); });
}

void routeToCommand(QAbstractButton *button, const CommandRegistry &commands)
{
    const QString name = button->objectName();
    button->setProperty(RoutedCommandProperty, name);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&commands, name] { commands.run(name); });
}

} // namespace forms
