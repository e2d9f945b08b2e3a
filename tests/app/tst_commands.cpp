// The menu items and buttons that run a subsystem's command by their name:
// on every window of a started session each one must find its command, and
// choosing it must run that command and no other. A name that no subsystem
// registered would otherwise leave a dead item in the user's hands.
#include "AppFixture.h"

#include "forms/Commands.h"
#include "forms/FormWindow.h"

#include <QAbstractButton>
#include <QAction>

using namespace Qt::StringLiterals;

namespace {

struct Routed {
    QString window;
    QString name;
    QObject *item;
};

std::vector<Routed> routedItems(const forms::WindowRegistry &windows)
{
    std::vector<Routed> items;
    for (forms::FormWindow *w : windows.created()) {
        QList<QObject *> found;
        for (QAction *a : w->findChildren<QAction *>())
            found.append(a);
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            found.append(b);
        for (QObject *o : found) {
            const QVariant name = o->property(forms::RoutedCommandProperty);
            if (name.isValid())
                items.push_back({w->objectName(), name.toString(), o});
        }
    }
    return items;
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<apptest::Desk> desk;
    std::unique_ptr<app::Session> session;

private Q_SLOTS:
    void init()
    {
        desk = std::make_unique<apptest::Desk>();
        session = std::make_unique<app::Session>();
        session->startUp();
    }
    void cleanup()
    {
        session.reset();
        desk.reset();
    }

    void everyRoutedItemHasItsCommand()
    {
        const std::vector<Routed> items = routedItems(session->windows());
        // The walk finds the main window's menus, its About item and the
        // buttons of other subsystems.
        QStringList names;
        for (const Routed &r : items)
            names << r.name;
        for (const QString &expected : {u"mnuFileOpen"_s, u"mnuAbout"_s, u"cmdtakeback"_s})
            QVERIFY2(names.contains(expected), qPrintable(expected));
        QStringList missing;
        for (const Routed &r : items)
            if (!session->commands().has(r.name))
                missing << r.window + u'/' + r.name;
        QVERIFY2(missing.isEmpty(), qPrintable(u"no command for: "_s + missing.join(u", "_s)));
    }

    void choosingAnItemRunsItsOwnCommand()
    {
        // Every command replaced by one that says who ran; an item routed to a
        // command by the wrong name would run another one.
        QString ran;
        forms::CommandRegistry &commands = session->commands();
        for (const QString &name : commands.names())
            commands.add(name, [&ran, name] { ran = name; });
        for (const Routed &r : routedItems(session->windows())) {
            ran.clear();
            if (auto *a = qobject_cast<QAction *>(r.item)) {
                a->setEnabled(true);
                a->trigger();
            } else if (auto *b = qobject_cast<QAbstractButton *>(r.item)) {
                b->setEnabled(true);
                b->click();
            }
            QCOMPARE(ran, r.name);
        }
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
