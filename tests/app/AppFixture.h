#pragma once
// What the main-window tests share: the desktop fakes with the real settings
// store kept in a temporary folder, a fresh session per test, and what the
// game sheet should hold after a clearing and after the main window's load,
// written out family by family.

#include "app/Session.h"
#include "app/StatWindow.h"
#include "platform/QtPlatform.h"
#include "sheet/GameSheet.h"
#include "support/FakePlatform.h"

#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace apptest {

using namespace Qt::StringLiterals;

using namespace sheet;

// The fakes answer the boxes; the settings go to an INI file in a temporary
// folder through the program's own store.
struct Desk {
    QTemporaryDir dir;
    platform::QtSettingsStore store;
    fakes::FakePlatform fake;

    Desk()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        fake.install();
        platform::services().settings = &store;
    }

    QString settingsFile() const { return dir.filePath(u"HoopLedger/settings.ini"_s); }

    // The "Automatic PlayMinder" setting as a user's store holds it; nullopt
    // removes it.
    void setSetting(const std::optional<QString> &value)
    {
        QFile::remove(settingsFile());
        if (value)
            QVERIFY(store.write(u"HoopLedger"_s, u"Settings"_s, u"Automatic PlayMinder"_s, *value));
    }

    std::optional<QString> storedSetting()
    {
        const QString missing = u"<missing>"_s;
        platform::QtSettingsStore fresh;
        const QString v =
            fresh.read(u"HoopLedger"_s, u"Settings"_s, u"Automatic PlayMinder"_s, missing);
        return v == missing ? std::nullopt : std::optional<QString>(v);
    }
};

// The cells the clearing writes, with the text it writes.
inline QHash<CellId, QString> clearedCells()
{
    const GameSheet s;
    QHash<CellId, QString> e;
    const QString zero = u"0"_s, empty, noTime = u"00:00:00"_s;
    for (int p = 1; p <= PlayerCount; ++p) {
        const PlayerLine &line = s.player(p);
        for (CellId id : line.stat)
            e[id] = zero;
        e[line.pointsCopy] = zero;
        e[line.mainMinutes] = noTime;
        for (CellId id : line.periodMarks)
            e[id] = zero;
    }
    for (int c = 0; c < StatColumnCount; ++c)
        if (StatColumn(c) != StatColumn::Qtrs)
            e[s.teamCell(StatColumn(c))] = zero;
    e[s.team().hiddenPoints] = zero;
    e[s.team().hiddenFouls] = zero;
    e[s.team().pointsCopy] = zero;
    for (Period q : AllPeriods) {
        const PeriodLine &pl = s.period(q);
        for (CellId id : pl.stat)
            if (id != NoCell)
                e[id] = zero;
        e[pl.pointsCopy] = zero;
        e[pl.ownRunning] = empty;
        e[pl.oppRunning] = empty;
        e[pl.oppPoints] = zero;
        e[pl.oppFouls] = zero;
        e[pl.oppHiddenBox] = zero;
    }
    const GameInfoFields &g = s.gameInfo();
    for (CellId id : {g.homeTeam, g.visitingTeam, g.date, g.location, g.attendance})
        e[id] = empty;
    for (CellId id : g.officials)
        e[id] = empty;
    for (CellId id : g.score)
        e[id] = empty;
    const OpponentLine &o = s.opponent();
    for (CellId id : o.cell)
        e[id] = zero;
    for (CellId id : o.mainCopy)
        if (id != NoCell)
            e[id] = zero;
    for (CellId id : {o.teamName, o.location, o.date, o.totalPoints, o.totalFouls})
        e[id] = zero;
    return e;
}

// The whole sheet after the start: the clearing's values, what the main
// window's load itself sets, Game Information's copy of the scores, and the
// design text everywhere else.
inline std::vector<QString> initialSheet(bool automatic)
{
    const GameSheet s;
    std::vector<QString> texts;
    for (CellId id = 0; id < s.cellCount(); ++id)
        texts.push_back(GameSheet::table().designText(id));
    const QHash<CellId, QString> cleared = clearedCells();
    for (auto it = cleared.cbegin(); it != cleared.cend(); ++it)
        texts[size_t(it.key())] = it.value();
    for (int p = 1; p <= 5; ++p)
        texts[size_t(s.player(p).onCourt)] = u"1"_s;
    for (int k = 0; k < 3; ++k)
        texts[size_t(s.team().udefButton[k])] = u"udef%1"_s.arg(k + 1);
    const AutoCells &a = s.automatic();
    const QString on = automatic ? u"1"_s : u"0"_s;
    for (CellId id : {a.stopClock, a.returnOpp, a.displayShotChart, a.displayOppsChart,
                      a.returnShotChart, a.statStopClock, a.statReturn, a.statDisplayShotChart,
                      a.statReturnShotChart, a.oppStopClock, a.chartReturn})
        texts[size_t(id)] = on;
    texts[size_t(a.toggle)] = automatic ? u"&Disable"_s : u"&Enable"_s;
    texts[size_t(s.clock().newClock)] = u"01:00:00"_s;
    // Game Information's load copies the cleared totals into its table.
    texts[size_t(s.gameInfo().score[5])] = u"0"_s;
    texts[size_t(s.gameInfo().score[11])] = u"0"_s;
    return texts;
}

// The main window's caption once the load has put the build's version in.
inline QString versionedCaption()
{
    return u"HoopLedger %1.%2.%3           Courtside Game Sheet"_s.arg(HOOPLEDGER_VERSION_MAJOR)
        .arg(HOOPLEDGER_VERSION_MINOR)
        .arg(HOOPLEDGER_VERSION_PATCH);
}

// Compares the whole sheet, naming the first cells that differ.
inline bool sheetEquals(const GameSheet &sheet, const std::vector<QString> &expected,
                        QString *difference)
{
    QStringList wrong;
    for (CellId id = 0; id < sheet.cellCount(); ++id) {
        if (sheet.text(id) != expected[size_t(id)] && wrong.size() < 8)
            wrong << u"%1 holds \"%2\", expected \"%3\""_s.arg(
                GameSheet::table().name(id).key(), sheet.text(id), expected[size_t(id)]);
    }
    *difference = wrong.join(u"; "_s);
    return wrong.isEmpty();
}

// A fresh program per test: the fakes and the settings in a temporary
// folder, a session and its loaded main window. A test class derives from
// it and calls start() in init() and stop() in cleanup().
class MainWindowTest : public QObject {
protected:
    std::unique_ptr<Desk> desk;
    std::unique_ptr<app::Session> session;
    app::StatWindow *stat = nullptr;

    void start()
    {
        stop();
        desk = std::make_unique<Desk>();
        session = std::make_unique<app::Session>();
        session->startUp();
        stat = session->stat();
    }
    void stop()
    {
        session.reset();
        desk.reset();
        m_rowsOf.clear();
    }
    // For the rows of a long table: the rows of one test function share
    // one started session, cleared between rows by Reset Stats with the
    // boxes shown forgotten, since starting a program costs far more than a
    // row. The rows' entries and the game they compare against lie wholly
    // in the row. The session ends at the next start() or stop().
    void startOnceForTheRows()
    {
        const QByteArray function = QTest::currentTestFunction();
        if (session && m_rowsOf == function) {
            command(u"mnusetalltozero"_s);
            desk->fake.messages.shown.clear();
            desk->fake.messages.answers.clear();
            return;
        }
        start();
        m_rowsOf = function;
    }

    GameSheet &sheet() { return session->sheet(); }
    entry::TeamState &own() { return session->own(); }
    // Runs a main-window command as its menu item or button does.
    void command(const QString &name)
    {
        QVERIFY2(session->commands().run({u"stat"_s, name}), qPrintable(name));
    }
    QPushButton *button(const QString &name) { return stat->findChild<QPushButton *>(name); }
    // Clicks an enabled button of the main window, as the user would.
    void click(const QString &name)
    {
        QPushButton *b = button(name);
        QVERIFY2(b, qPrintable(name));
        QVERIFY2(b->isEnabled(), qPrintable(name + u" is disabled"_s));
        b->click();
    }
    void choosePlayer(int slot) { click(u"cmdp%1"_s.arg(slot)); }
    // A player button, then a stat button.
    void entry(int slot, const QString &buttonName)
    {
        choosePlayer(slot);
        click(buttonName);
    }
    static CellId cell(const char *key)
    {
        return GameSheet::table().find(QString::fromLatin1(key));
    }
    QString text(const char *key) { return sheet().text(cell(key)); }
    const QList<platform::Message> &boxes() { return desk->fake.messages.shown; }

private:
    QByteArray m_rowsOf;
};

} // namespace apptest
