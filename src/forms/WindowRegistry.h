#pragma once
// The program's long-lived windows: an ordered list of window definitions,
// the start list, and the windows made from it. The start creates every
// window of the list in its order, hidden, and runs each window's load
// routine once, right after the window is made; a window's load never
// creates another. The registry owns the windows and destroys them in the
// reverse order of their creation.

#include "sheet/SheetTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace forms {

class FormWindow;

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<FormWindow>()>;

    explicit WindowRegistry(QObject *parent = nullptr);
    ~WindowRegistry() override;

    // Adds a window to the end of the start list. A definition under a name
    // the list holds already replaces that one in its place (a test puts a
    // stand-in where a real window stands).
    void define(const QString &name, Factory factory);
    // Window classes carry their name as `static constexpr const char *Name`.
    // `make` returns a std::unique_ptr<T>.
    template <class T, class Make> void define(Make make)
    {
        define(QString::fromLatin1(T::Name),
               Factory([make] { return std::unique_ptr<FormWindow>(make()); }));
    }
    QStringList startList() const;

    // Creates, in the order of the start list, every window that does not
    // exist yet: hidden, then its load routine.
    void createAll();
    // Creates one window (and loads it) unless it exists; a partial session
    // of a test, or a window that joins later.
    FormWindow *create(const QString &name);
    template <class T> T *create()
    {
        return static_cast<T *>(create(QString::fromLatin1(T::Name)));
    }

    // The window as it exists; null before it is created.
    FormWindow *find(const QString &name) const;
    // The window that shows a window's cells of the game sheet.
    FormWindow *find(sheet::Form form) const;
    template <class T> T *get() const
    {
        return static_cast<T *>(find(QString::fromLatin1(T::Name)));
    }
    template <class T> bool exists() const { return get<T>() != nullptr; }

    // The windows in the order they were created.
    const std::vector<FormWindow *> &created() const { return m_order; }

    // Shows a window with the focus, as the "Back to Main Screen" buttons
    // and the windows' "show" commands do; `restoreMinimised` brings a
    // minimised window back to its normal state (a maximised one stays
    // maximised). Nothing happens while no such window exists.
    void showWithFocus(sheet::Form form, bool restoreMinimised);

Q_SIGNALS:
    void windowCreated(const QString &name);

private:
    struct Entry {
        QString name;
        Factory factory;
        std::unique_ptr<FormWindow> window;
    };
    Entry *entry(const QString &name);
    const Entry *entry(const QString &name) const;
    FormWindow *create(Entry &entry);

    std::vector<Entry> m_entries;
    std::vector<FormWindow *> m_order;
};

} // namespace forms
