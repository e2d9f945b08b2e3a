#include "forms/Commands.h"

#include <QAbstractButton>
#include <QAction>

namespace forms {

namespace {

template <typename Item, typename Signal>
void route(Item *item, Signal chosen, const CommandRegistry &commands)
{
    const QString name = item->objectName();
    item->setProperty(RoutedCommandProperty, name);
    QObject::connect(item, chosen, item, [&commands, name] { commands.run(name); });
}

} // namespace

void routeToCommand(QAction *item, const CommandRegistry &commands)
{
    route(item, &QAction::triggered, commands);
}

void routeToCommand(QAbstractButton *button, const CommandRegistry &commands)
{
    route(button, &QAbstractButton::clicked, commands);
}

} // namespace forms
