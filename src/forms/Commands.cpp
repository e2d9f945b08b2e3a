#include "forms/Commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QStringList>
#include <QWidget>

namespace forms {

namespace {

// The dynamic property that keeps a routed item's key.
constexpr const char *RoutedCommandProperty = "routedCommand";

bool holds(const QWidget &window, const QObject *item)
{
    for (const QObject *o = item->parent(); o; o = o->parent())
        if (o == &window)
            return true;
    return false;
}

template <typename Item, typename Signal>
void route(Item *item, const QWidget &window, Signal chosen, const CommandRegistry &commands)
{
    // Keyed by the wrong window, the item would run that window's command.
    // The windows are built at the start, before a game is recorded: stop
    // there, in every build, rather than run with a misrouted item.
    if (!holds(window, item))
        qFatal("routeToCommand: %s is no item of the window %s", qPrintable(item->objectName()),
               qPrintable(window.objectName()));
    const CommandKey key{window.objectName(), item->objectName()};
    item->setProperty(RoutedCommandProperty, QStringList{key.window, key.item});
    QObject::connect(item, chosen, item, [&commands, key] { commands.run(key); });
}

} // namespace

void routeToCommand(QAction *item, const QWidget &window, const CommandRegistry &commands)
{
    route(item, window, &QAction::triggered, commands);
}

void routeToCommand(QAbstractButton *button, const QWidget &window, const CommandRegistry &commands)
{
    route(button, window, &QAbstractButton::clicked, commands);
}

std::optional<CommandKey> routedCommand(const QObject *item)
{
    const QStringList key = item->property(RoutedCommandProperty).toStringList();
    if (key.size() != 2)
        return std::nullopt;
    return CommandKey{key.at(0), key.at(1)};
}

} // namespace forms
