#pragma once
// The handlers of menu items and buttons that other subsystems own, in the
// spirit of an action collection: each subsystem registers its own commands
// when the session starts, and a window runs whatever is registered under an
// item's key when it is chosen. An item without a handler does nothing.
//
// A command is keyed by its window and its item, never by the item's name
// alone: the design reuses names across windows (`Command1` is a button on
// six of them, `Command3` is "Enter Opponent's Stat" on the main window and
// "View Shot Chart" on the opponent window), so a name alone would let one
// window's button run another window's command.

#include "sheet/SheetTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QObject;
class QWidget;

namespace forms {

struct CommandKey {
    QString window; // the objectName of the window that holds the item
    QString item;   // the objectName of the menu item or button

    // "window/item", as messages name it.
    QString toString() const { return window + u'/' + item; }
    friend bool operator==(const CommandKey &, const CommandKey &) = default;
};
inline size_t qHash(const CommandKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.window, key.item);
}

class CommandRegistry {
public:
    using Handler = std::function<void()>;

    // Registers (or replaces) the handler of a window's control or menu item.
    void add(const CommandKey &key, Handler handler) { m_handlers.insert(key, std::move(handler)); }
    bool has(const CommandKey &key) const { return m_handlers.contains(key); }
    // Runs the handler; false when none is registered.
    bool run(const CommandKey &key) const
    {
        const auto it = m_handlers.constFind(key);
        if (it == m_handlers.cend())
            return false;
        (*it)();
        return true;
    }
    QList<CommandKey> keys() const { return m_handlers.keys(); }

    // The commands of one window's items, so that a subsystem registers them
    // in one line each: `stat.add(u"cmdtakeback"_s, ...)`.
    class WindowCommands {
    public:
        void add(const QString &item, Handler handler)
        {
            m_registry.add({m_window, item}, std::move(handler));
        }

    private:
        friend class CommandRegistry;
        WindowCommands(CommandRegistry &registry, const QString &window)
            : m_registry(registry), m_window(window)
        { }
        CommandRegistry &m_registry;
        QString m_window;
    };
    WindowCommands window(const QString &objectName) { return {*this, objectName}; }
    WindowCommands window(sheet::Form form) { return window(sheet::formName(form)); }

private:
    QHash<CommandKey, Handler> m_handlers;
};

// Makes choosing the item (clicking the button) run the command registered
// under the window's objectName and the item's. `window` is the window that
// holds the item; one it does not hold stops the program (qFatal, in every
// build), so route while a window is built. The registry must outlive the
// item.
void routeToCommand(QAction *item, const QWidget &window, const CommandRegistry &commands);
void routeToCommand(QAbstractButton *button, const QWidget &window,
                    const CommandRegistry &commands);

// The key of the command a routed item runs, so that a test can find every
// routed item of every window and check its command; nullopt for an item
// that is not routed.
std::optional<CommandKey> routedCommand(const QObject *item);

} // namespace forms
