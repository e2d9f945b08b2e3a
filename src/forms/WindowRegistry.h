#pragma once
// Creates each long-lived window once, at its first use, and gives the rest
// of the program access to it. A window is created hidden; its load routine
// runs to its end before the access that created it goes on. Asking for a
// window that exists (or is being loaded) returns it as it is.

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace forms {

class FormWindow;

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<FormWindow *()>;

    explicit WindowRegistry(QObject *parent = nullptr);
    ~WindowRegistry() override;

    void define(const QString &name, Factory factory);
    bool isDefined(const QString &name) const { return m_factories.contains(name); }
    bool exists(const QString &name) const { return m_windows.contains(name); }

    FormWindow *window(const QString &name);
    // Window classes carry their name as `static constexpr const char *Name`.
    template <class T> T *get() { return static_cast<T *>(window(QString::fromLatin1(T::Name))); }
    template <class T> bool exists() const { return exists(QString::fromLatin1(T::Name)); }

    // The windows in the order they were created.
    const std::vector<FormWindow *> &created() const { return m_order; }

Q_SIGNALS:
    void windowCreated(const QString &name);

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, FormWindow *> m_windows;
    std::vector<FormWindow *> m_order;
};

} // namespace forms
