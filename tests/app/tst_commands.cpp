// The menu items and buttons that run a subsystem's command by their window
// and name: on every window of a started session each one must find its
// command, and choosing it must run that command and no other. A name that
// no subsystem registered would otherwise leave a dead item in the user's
// hands, and a command keyed by a name that several windows use (`Command1`
// is a button on six of them) would run from another window's button.
#include "AppFixture.h"

#include "forms/Commands.h"
#include "forms/FormWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QProcess>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

struct Routed {
    QString window; // the window the item was found on
    forms::CommandKey key;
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
        for (QObject *o : found)
            if (const std::optional<forms::CommandKey> key = forms::routedCommand(o))
                items.push_back({w->objectName(), *key, o});
    }
    return items;
}

// Set in the child process of a test that shows the program stopping.
constexpr const char *StoppingChild = "HOOPLEDGER_TEST_STOPPING_CHILD";

// Runs the current test function again in a child process of this test
// program, with StoppingChild set, and gives all it printed; false in
// `crashed` when it ended normally.
QString runStoppingChild(bool *crashed)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(StoppingChild), u"1"_s);
    child.setProcessEnvironment(environment);
    // The stop leaves no core file behind.
    child.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {u"-nocrashhandler"_s, QString::fromLatin1(QTest::currentTestFunction())});
    child.waitForFinished(-1);
    *crashed = child.exitStatus() == QProcess::CrashExit;
    return QString::fromLocal8Bit(child.readAll());
}

void choose(QObject *item)
{
    if (auto *a = qobject_cast<QAction *>(item)) {
        a->setEnabled(true);
        a->trigger();
    } else if (auto *b = qobject_cast<QAbstractButton *>(item)) {
        b->setEnabled(true);
        b->click();
    }
}

} // namespace

class CommandsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<apptest::Desk> desk;
    std::unique_ptr<app::Session> session;

    // Every command replaced by one that writes its key into `ran`.
    void recordCommands(QString &ran)
    {
        forms::CommandRegistry &commands = session->commands();
        for (const forms::CommandKey &key : commands.keys())
            commands.add(key, [&ran, key] { ran = key.toString(); });
    }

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
        QStringList keys;
        for (const Routed &r : items)
            keys << r.key.toString();
        for (const QString &expected :
             {u"stat/mnuFileOpen"_s, u"stat/mnuAbout"_s, u"stat/cmdtakeback"_s, u"stat/Command1"_s})
            QVERIFY2(keys.contains(expected), qPrintable(expected));
        QStringList wrong;
        for (const Routed &r : items)
            if (r.key.window != r.window || !session->commands().has(r.key))
                wrong << r.window + u": "_s + r.key.toString();
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(u"no command of its own for: "_s + wrong.join(u", "_s)));
    }

    void choosingAnItemRunsItsOwnCommand()
    {
        // An item routed to a command by the wrong key would run another one.
        QString ran;
        recordCommands(ran);
        for (const Routed &r : routedItems(session->windows())) {
            ran.clear();
            choose(r.item);
            QCOMPARE(ran, r.window + u'/' + r.key.item);
        }
    }

    // An item of one window routed to the registry runs only what is
    // registered for that window: a command of another window under the same
    // name stays out of its reach. Each window gets an item of every name
    // registered for another window (its own `Command1` or `Command3` is such
    // a name), as a plain button so that none of its own handlers runs.
    void anItemNeverRunsAnotherWindowsCommand()
    {
        QString ran;
        recordCommands(ran);
        const QList<forms::CommandKey> keys = session->commands().keys();
        int sameNamed = 0;
        for (forms::FormWindow *w : session->windows().created()) {
            for (const forms::CommandKey &key : keys) {
                if (key.window == w->objectName())
                    continue;
                if (w->findChild<QAbstractButton *>(key.item))
                    ++sameNamed;
                const forms::CommandKey own{w->objectName(), key.item};
                QPushButton item(w);
                item.setObjectName(key.item);
                forms::routeToCommand(&item, *w, session->commands());
                ran.clear();
                item.click();
                QCOMPARE(ran, session->commands().has(own) ? own.toString() : QString());
            }
        }
        // The design's own buttons share the main window's command names.
        QVERIFY(sameNamed > 0);
    }

    // An item routed under a window that does not hold it would run that
    // window's command: it stops the program while the windows are built,
    // in every build. The child run routes the opponent window's "View Shot
    // Chart" under the main window, whose "Command3" is another command.
    void routingAnotherWindowsItemStops()
    {
        QWidget *opponent = session->windows().find(sheet::Form::OpponentsStats);
        QVERIFY(opponent);
        if (qEnvironmentVariableIsSet(StoppingChild)) {
            QPushButton item(opponent);
            item.setObjectName(u"Command3"_s);
            forms::routeToCommand(&item, *session->stat(), session->commands());
            return;
        }
        bool crashed = false;
        const QString printed = runStoppingChild(&crashed);
        QVERIFY2(crashed, qPrintable(u"the child ended normally:\n"_s + printed));
        QVERIFY2(printed.contains(u"routeToCommand: Command3 is no item of the window stat"_s),
                 qPrintable(printed));
    }
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
