// "Clear Roster &Data" and "&Reset Stats": what they clear, and everything
// they must leave as it was.
#include "AppFixture.h"

#include "app/Clearing.h"
#include "app/StatLayout.h"
#include "clock/GameClock.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

using namespace sheet;

class ClearingTest : public apptest::MainWindowTest {
    Q_OBJECT

    void menu(const char *name)
    {
        QAction *action = stat->findChild<QAction *>(QString::fromLatin1(name));
        QVERIFY(action);
        action->trigger();
    }

    // A game well under way: every cell of the sheet holds "1" (a number,
    // a ticked box, a name), the third quarter reached step by step, player
    // 7 selected, a take-back waiting, overtime counted, the clock run.
    void playSomeGame()
    {
        GameSheet &s = sheet();
        for (CellId id = 0; id < s.cellCount(); ++id)
            s.setText(id, u"1"_s);
        stat->periodOption(Period::Second)->click();
        stat->periodOption(Period::Third)->click();
        stat->statButton(u"cmdp7"_s)->click();
        own().setPending({&entry::entryDef(entry::StatButton::Fgm), 7, Period::Third});
        own().setTakebackEnabled(true);
        s.setOtQuestion(u"2"_s);
        s.setHomeQtrs(u"5"_s);
        s.setOppQtrs(5);
        // Every "Opponent number?" box ticked has enabled every shooter;
        // shooter 4 is disabled again, so that the clearing is seen to keep
        // both states.
        session->opponent().setPlayerEnabled(3, true);
        session->opponent().setPlayerEnabled(4, false);
        session->clock().setTimeouttimesk(754);
    }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { stop(); }

    void clearingWritesItsFamiliesAndKeepsTheRest()
    {
        playSomeGame();
        GameSheet &s = sheet();
        const qint64 remaining = session->clock().clockremain();
        menu("mnuclear");

        // Every cell: the clearing's value where it clears, "1" elsewhere.
        std::vector<QString> expected(size_t(s.cellCount()), u"1"_s);
        const QHash<CellId, QString> cleared = apptest::clearedCells();
        for (auto it = cleared.cbegin(); it != cleared.cend(); ++it)
            expected[size_t(it.key())] = it.value();
        QString difference;
        QVERIFY2(apptest::sheetEquals(s, expected, &difference), qPrintable(difference));

        // Among what stays: the names, the user stats' names, the players on
        // court, the minutes counted, the clock, the overtime marker.
        QCOMPARE(s.text(s.player(7).name), u"1"_s);
        QCOMPARE(s.text(s.team().udefName[0]), u"1"_s);
        QVERIFY(s.isChecked(s.player(12).onCourt));
        QCOMPARE(s.text(s.player(4).minutes), u"1"_s);
        QCOMPARE(s.text(s.clock().newClock), u"1"_s);

        // The first quarter is current although its option stays disabled;
        // the selection is forgotten but its colour and the armed stat
        // buttons stay.
        QCOMPARE(s.currentPeriod(), Period::First);
        QVERIFY(stat->periodOption(Period::First)->isChecked());
        QVERIFY(!stat->periodOption(Period::First)->isEnabled());
        QVERIFY(!stat->periodOption(Period::Second)->isEnabled());
        QVERIFY(stat->periodOption(Period::Third)->isEnabled());
        QCOMPARE(own().selected(), 0);
        QCOMPARE(own().redSlot(), 7);
        QCOMPARE(stat->playerButton(7)->face(), QColor(0xFF, 0, 0));
        for (const QString &name : app::statButtonNames())
            QVERIFY2(stat->statButton(name)->isEnabled(), qPrintable(name));
        QCOMPARE(s.oppQtrs(), 4);
        QCOMPARE(s.otQuestion(), u"2"_s);
        QCOMPARE(s.homeQtrs(), u"5"_s);
        // The pending take-back is forgotten with the cells it would lower.
        QCOMPARE(own().pending().code(), QString());
        QCOMPARE(own().pending().slot, 0);
        QVERIFY(!own().takebackEnabled());
        QVERIFY(!stat->statButton(u"cmdtakeback"_s)->isEnabled());
        QVERIFY(session->opponent().playerEnabled(3));
        QVERIFY(!session->opponent().playerEnabled(4));
        QCOMPARE(session->clock().timeouttimesk(), qint64(754));
        QCOMPARE(session->clock().clockremain(), remaining);
    }

    void clearingTwiceIsClearingOnce()
    {
        playSomeGame();
        GameSheet &s = sheet();
        app::clearGameData(s, own(), session->opponent());
        std::vector<QString> once;
        for (CellId id = 0; id < s.cellCount(); ++id)
            once.push_back(s.text(id));
        app::clearGameData(s, own(), session->opponent());
        QString difference;
        QVERIFY2(apptest::sheetEquals(s, once, &difference), qPrintable(difference));
    }

    void resetStatsAfterTheThirdQuarter()
    {
        GameSheet &s = sheet();
        stat->periodOption(Period::Second)->click();
        stat->periodOption(Period::Third)->click();
        // Player 3 played twelve and a half minutes in three quarters.
        const PlayerLine &p3 = s.player(3);
        s.setText(p3.minutes, u"00:12:34"_s);
        s.setText(p3.seconds, u"754"_s);
        s.setText(p3.mainMinutes, u"00:12:34"_s);
        for (int q = 0; q < 3; ++q)
            s.setChecked(p3.periodMarks[size_t(q)], true);
        s.setText(s.playerCell(3, StatColumn::Qtrs), u"3"_s);
        s.setText(s.playerCell(3, StatColumn::Points), u"14"_s);
        session->clock().setTimeouttimesk(754);
        s.setText(s.clock().oldClock, u"00:12:34"_s);
        s.setText(s.clock().newClock, u"00:04:10"_s);

        menu("mnusetalltozero");

        for (Period q : AllPeriods)
            QVERIFY2(stat->periodOption(q)->isEnabled(), qPrintable(periodTag(q)));
        QVERIFY(stat->periodOption(Period::First)->isChecked());
        for (int p = 1; p <= PlayerCount; ++p) {
            QCOMPARE(s.text(s.player(p).minutes), u"00:00:00"_s);
            QCOMPARE(s.text(s.player(p).mainMinutes), u"00:00:00"_s);
            QCOMPARE(s.text(s.player(p).seconds), u"0"_s);
            QCOMPARE(s.text(s.playerCell(p, StatColumn::Qtrs)), u"0"_s);
        }
        QCOMPARE(s.text(s.playerCell(3, StatColumn::Points)), u"0"_s);
        QCOMPARE(session->clock().timeouttimesk(), qint64(0));
        QCOMPARE(s.text(s.clock().oldClock), u"00:00:00"_s);
        // The countdown and the players on court are not touched.
        QCOMPARE(s.text(s.clock().newClock), u"00:04:10"_s);
        QVERIFY(s.isChecked(p3.onCourt));
    }

    // The clearing alone leaves the minutes window's minutes: only the main
    // window's column shows zeros until the next refresh.
    void clearingKeepsTheMinutesCounted()
    {
        GameSheet &s = sheet();
        const PlayerLine &p2 = s.player(2);
        s.setText(p2.minutes, u"00:05:00"_s);
        s.setText(p2.seconds, u"300"_s);
        s.setText(p2.mainMinutes, u"00:05:00"_s);
        s.setChecked(p2.periodMarks[0], true);
        menu("mnuclear");
        QCOMPARE(s.text(p2.mainMinutes), u"00:00:00"_s);
        QCOMPARE(s.text(p2.minutes), u"00:05:00"_s);
        QCOMPARE(s.text(p2.seconds), u"300"_s);
        QVERIFY(!s.isChecked(p2.periodMarks[0]));
        session->clock().refreshTimeColumns();
        QCOMPARE(s.text(p2.mainMinutes), u"00:05:00"_s);
        QCOMPARE(s.text(s.playerCell(2, StatColumn::Qtrs)), u"0"_s);
    }
};

QTEST_MAIN(ClearingTest)
#include "tst_clearing.moc"
