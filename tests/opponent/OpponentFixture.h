#pragma once
// What the opponent window's tests share: the started program of the
// main-window tests and the opponent window in it, clicked as the user
// clicks it.

#include "../app/AppFixture.h"
#include "opponent/OpponentWindow.h"
#include "support/SheetSnapshot.h"

#include <QApplication>
#include <QPushButton>

namespace opptest {

using namespace Qt::StringLiterals;
using namespace sheet;

class OpponentTest : public apptest::MainWindowTest {
protected:
    opponent::OpponentWindow *opp = nullptr;

    void startOpponent()
    {
        start();
        opp = session->windows().get<opponent::OpponentWindow>();
        QVERIFY(opp);
    }

    entry::TeamState &team() { return session->opponent(); }
    static QString activeWindowName()
    {
        const QWidget *w = QApplication::activeWindow();
        return w ? w->objectName() : QString();
    }
    // The main window shown, and the opponent window over it as the user
    // brings it up from there, with the focus.
    void showFromMainWindow()
    {
        stat->show();
        command(u"Command3"_s);
        QTRY_COMPARE(activeWindowName(), opp->objectName());
    }
    QPushButton *oppButton(const QString &name) { return opp->control<QPushButton>(name); }
    // Clicks an enabled button of the opponent window.
    void oppClick(const QString &name)
    {
        QPushButton *b = oppButton(name);
        QVERIFY2(b, qPrintable(name));
        QVERIFY2(b->isEnabled(), qPrintable(name + u" is disabled"_s));
        b->click();
    }
    void oppClicks(const QStringList &names)
    {
        for (const QString &name : names)
            oppClick(name);
    }
    // Shooter k's button enabled (as the numbers window's box does), then clicked.
    void chooseShooter(int k)
    {
        team().setPlayerEnabled(k, true);
        oppClick(u"cmdp%1"_s.arg(k));
    }
    void setText(const char *key, const QString &text) { sheet().setText(cell(key), text); }
    // The cells that changed since `before`, but the hidden code box.
    QStringList changedSince(const testing::SheetSnapshot &before)
    {
        QStringList changed = before.changedCells(testing::SheetSnapshot(sheet()));
        changed.removeIf(
            [](const QString &c) { return c.startsWith("frmOpponentsStats/txttbletter="_L1); });
        return changed;
    }
};

} // namespace opptest
