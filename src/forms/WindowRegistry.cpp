/*
 * Keeps the window definitions as entries of name, factory and window in start-list order, plus a
 * second list of the windows already made, in the order they were made. create() builds a window
 * only once, hides it, records it, runs its load and then emits windowCreated. Lookups by name
 * read the entries and lookups by form read the creation list, so neither finds a window that has
 * not been made yet.
 */
#include "forms/WindowRegistry.h"

#include "forms/FormWindow.h"

#include <QtGlobal>

namespace forms {

WindowRegistry::WindowRegistry(QObject *parent) : QObject(parent) { }

WindowRegistry::~WindowRegistry()
{
    // The later windows may refer to the earlier ones.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        for (Entry &e : m_entries)
            if (e.window.get() == *it)
                e.window.reset();
}

void WindowRegistry::define(const QString &name, Factory factory)
{
    // A repeated name keeps its place in the start list and only swaps the factory; Q_ASSERT_X
    // checks only in debug builds that no window was made from the old one.
    if (Entry *e = entry(name)) {
        Q_ASSERT_X(!e->window, "WindowRegistry::define", "the window exists already");
        e->factory = std::move(factory);
        return;
    }
    m_entries.push_back(Entry{name, std::move(factory), nullptr});
}

QStringList WindowRegistry::startList() const
{
    QStringList names;
    for (const Entry &e : m_entries)
        names << e.name;
    return names;
}

WindowRegistry::Entry *WindowRegistry::entry(const QString &name)
{
    for (Entry &e : m_entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

const WindowRegistry::Entry *WindowRegistry::entry(const QString &name) const
{
    for (const Entry &e : m_entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

void WindowRegistry::createAll()
{
    // The loop indexes and rereads the size on every pass, so entries appended meanwhile are
    // reached too; windows that exist already are returned unchanged by create().
    for (size_t i = 0; i < m_entries.size(); ++i)
        create(m_entries[i]);
}

FormWindow *WindowRegistry::create(const QString &name)
{
    Entry *e = entry(name);
    if (!e) {
        qWarning("No window named %s is defined", qPrintable(name));
        return nullptr;
    }
    return create(*e);
}

FormWindow *WindowRegistry::create(Entry &e)
{
    if (e.window)
        return e.window.get();
    e.window = e.factory();
    FormWindow *w = e.window.get();
    w->hide();
    // The window joins the creation order before load() runs, so find(form) already finds it
    // during its own load.
    m_order.push_back(w);
    w->load();
    Q_EMIT windowCreated(e.name);
    return w;
}

FormWindow *WindowRegistry::find(const QString &name) const
{
    const Entry *e = entry(name);
    return e ? e->window.get() : nullptr;
}

FormWindow *WindowRegistry::find(sheet::Form form) const
{
    for (FormWindow *w : m_order)
        if (w->form() == form)
            return w;
    return nullptr;
}

void WindowRegistry::showWithFocus(sheet::Form form, bool restoreMinimised)
{
    FormWindow *w = find(form);
    if (!w)
        return;
    // showNormal() is used only for a minimised window, so a maximised window that is merely shown
    // keeps its state.
    if (restoreMinimised && w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
}

} // namespace forms
