#include "forms/WindowRegistry.h"

#include "forms/FormWindow.h"

#include <QtGlobal>

namespace forms {

WindowRegistry::WindowRegistry(QObject *parent) : QObject(parent) { }

WindowRegistry::~WindowRegistry()
{
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        delete *it;
}

void WindowRegistry::define(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

FormWindow *WindowRegistry::window(const QString &name)
{
    if (FormWindow *w = m_windows.value(name, nullptr))
        return w;
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.cend()) {
        qWarning("No window named %s is defined", qPrintable(name));
        return nullptr;
    }
    FormWindow *w = (*factory)();
    m_windows.insert(name, w);
    m_order.push_back(w);
    w->load();
    Q_EMIT windowCreated(name);
    return w;
}

} // namespace forms
