// The game clock's reset, the reset of the minutes played and the refresh of
// the main window's minutes and quarters columns, on the game sheet alone.
#include "clock/GameClock.h"
#include "support/FakePlatform.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace sheet;
using gameclock::GameClock;

class GameClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resetClock_data()
    {
        QTest::addColumn<int>("countermin");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("countermin_after");
        QTest::addColumn<QString>("display");
        QTest::newRow("start-up: blank box, no counter") << 0 << " " << 60 << "01:00:00";
        QTest::newRow("empty box") << 0 << "" << 60 << "01:00:00";
        QTest::newRow("letters read as 0") << 0 << "abc" << 60 << "01:00:00";
        QTest::newRow("thirty seconds only") << 0 << "30" << 0 << "00:00:30";
        QTest::newRow("minutes and seconds") << 12 << "5" << 12 << "00:12:05";
        QTest::newRow("fraction adds nothing") << 12 << "1.5" << 12 << "00:12:00";
        QTest::newRow("sixty adds nothing") << 12 << "60" << 12 << "00:12:00";
        QTest::newRow("negative adds nothing") << 12 << "-5" << 12 << "00:12:00";
        QTest::newRow("counter kept") << 20 << " " << 20 << "00:20:00";
    }
    void resetClock()
    {
        QFETCH(int, countermin);
        QFETCH(QString, seconds);
        QFETCH(int, countermin_after);
        QFETCH(QString, display);
        fakes::FakePlatform fake;
        fake.install();
        GameSheet sheet;
        GameClock clock(sheet);
        clock.setCountermin(countermin);
        clock.setNonstartup(1);
        clock.resetClock(seconds);
        QCOMPARE(clock.countermin(), countermin_after);
        QCOMPARE(sheet.text(sheet.clock().newClock), display);
        QCOMPARE(clockText(clock.clockremain()), display);
        // resetClock never asks about the next quarter.
        QCOMPARE(clock.nonstartup(), 0);
        QVERIFY(fake.messages.shown.isEmpty());
    }

    void resetAsksForTheNextQuarter_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("periodAfter");
        QTest::addColumn<bool>("optionStillEnabled");
        QTest::addColumn<int>("boxes");
        QTest::newRow("first, yes") << 0 << true << 1 << false << 1;
        QTest::newRow("first, no") << 0 << false << 0 << true << 1;
        QTest::newRow("fourth, yes") << 3 << true << 4 << false << 1;
        QTest::newRow("overtime, yes") << 4 << true << 4 << true << 2;
    }
    void resetAsksForTheNextQuarter()
    {
        QFETCH(int, period);
        QFETCH(bool, yes);
        QFETCH(int, periodAfter);
        QFETCH(bool, optionStillEnabled);
        QFETCH(int, boxes);
        fakes::FakePlatform fake;
        fake.install();
        fake.messages.answers = {yes ? platform::Answer::Yes : platform::Answer::No};
        GameSheet sheet;
        sheet.selectPeriod(Period(period));
        GameClock clock(sheet);
        clock.setCountermin(8);
        clock.setNonstartup(1);
        gameclock::resetAskingForNextQuarter(clock);

        QCOMPARE(fake.messages.shown.size(), boxes);
        QCOMPARE(fake.messages.shown.at(0).text, u"Advance to next quarter?"_s);
        QCOMPARE(fake.messages.shown.at(0).title, std::optional<QString>(u"Go to next Quarter?"_s));
        QCOMPARE(fake.messages.shown.at(0).buttons, platform::Buttons::YesNo);
        if (boxes == 2)
            QCOMPARE(fake.messages.shown.at(1).text,
                     QStringLiteral("You will be prompted upon saving game data if you had more "
                                    "than one overtime quarter."));
        QCOMPARE(int(sheet.currentPeriod()), periodAfter);
        QCOMPARE(sheet.isPeriodEnabled(Period(period)), optionStillEnabled);
        QCOMPARE(sheet.text(sheet.clock().newClock), u"00:08:00"_s);
        if (periodAfter == int(Period::Ot) && period != int(Period::Ot))
            QCOMPARE(sheet.otQuestion(), u"1"_s);
    }

    void minutesReset()
    {
        GameSheet sheet;
        GameClock clock(sheet);
        clock.resetClock();
        for (int p = 1; p <= PlayerCount; ++p) {
            sheet.setText(sheet.player(p).minutes, u"00:03:%1"_s.arg(p, 2, 10, QLatin1Char('0')));
            sheet.setNumber(sheet.player(p).seconds, 180 + p);
        }
        sheet.setChecked(sheet.player(6).periodMarks[0], true);
        sheet.setChecked(sheet.player(6).periodMarks[3], true);
        clock.setTimeouttimesk(500);
        sheet.setText(sheet.clock().oldClock, u"00:08:20"_s);

        clock.resetMinutesPlayed();

        QCOMPARE(clock.timeouttimesk(), qint64(0));
        QCOMPARE(sheet.text(sheet.clock().oldClock), u"00:00:00"_s);
        for (int p = 1; p <= PlayerCount; ++p) {
            QCOMPARE(sheet.text(sheet.player(p).minutes), u"00:00:00"_s);
            QCOMPARE(sheet.text(sheet.player(p).mainMinutes), u"00:00:00"_s);
            QCOMPARE(sheet.text(sheet.player(p).seconds), u"0"_s);
        }
        // The quarter marks and the countdown stay; the column counts them.
        QCOMPARE(sheet.text(sheet.playerCell(6, StatColumn::Qtrs)), u"2"_s);
        QCOMPARE(sheet.text(sheet.playerCell(5, StatColumn::Qtrs)), u"0"_s);
        QCOMPARE(sheet.text(sheet.clock().newClock), u"01:00:00"_s);
        QCOMPARE(clock.clockremain(), qint64(3600));
    }

    void refreshTimeCopiesAndCounts()
    {
        GameSheet sheet;
        GameClock clock(sheet);
        const PlayerLine &p9 = sheet.player(9);
        sheet.setText(p9.minutes, u"00:21:07"_s);
        for (CellId mark : p9.periodMarks)
            sheet.setChecked(mark, true);
        sheet.setText(sheet.playerCell(2, StatColumn::Qtrs), u"4"_s);
        clock.refreshTimeColumns();
        QCOMPARE(sheet.text(p9.mainMinutes), u"00:21:07"_s);
        QCOMPARE(sheet.text(sheet.playerCell(9, StatColumn::Qtrs)), u"5"_s);
        // What was written into the column directly is replaced.
        QCOMPARE(sheet.text(sheet.playerCell(2, StatColumn::Qtrs)), u"0"_s);
        QCOMPARE(sheet.text(sheet.player(2).mainMinutes), u"00:00:00"_s);
    }
};

QTEST_GUILESS_MAIN(GameClockTest)
#include "tst_gameclock.moc"
