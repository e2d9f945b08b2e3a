#pragma once
// The handlers of the main window's menu items and of the buttons that other
// subsystems own, by objectName, in the spirit of an action collection: each
// subsystem registers its own commands when the session starts, and the main
// window runs whatever is registered under an item's name when it is chosen.
// An item without a handler does nothing.

#include <QHash>
#include <QString>
#include <functional>

class QAbstractButton;
class QAction;

namespace forms {

class CommandRegistry {
public:
    using Handler = std::function<void()>;

    // Registers (or replaces) the handler of a control or menu item.
    void add(const QString &objectName, Handler handler)
    {
        m_handlers.insert(objectName, std::move(handler));
    }
    bool has(const QString &objectName) const { return m_handlers.contains(objectName); }
    // Runs the handler; false when none is registered.
    bool run(const QString &objectName) const
    {
        const auto it = m_handlers.constFind(objectName);
        if (it == m_handlers.cend())
            return false;
        (*it)();
        return true;
    }
    QStringList names() const { return m_handlers.keys(); }

private:
    QHash<QString, Handler> m_handlers;
};

// The dynamic property that names the command a routed item runs, so that a
// test can find every routed item of every window and check its command
// exists.
inline constexpr const char *RoutedCommandProperty = "routedCommand";

// Makes choosing the item (clicking the button) run the command registered
// under its objectName. The registry must outlive the item.
void routeToCommand(QAction *item, const CommandRegistry &commands);
void routeToCommand(QAbstractButton *button, const CommandRegistry &commands);

} // namespace forms
