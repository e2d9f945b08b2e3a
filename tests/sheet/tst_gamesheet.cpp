// The game sheet: its name table, typed access and change announcements.
#include "sheet/GameSheet.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace sheet;

// Each test makes its own GameSheet or reads only the shared GameSheet::table(), so no slot
// depends on the writes of another.
class GameSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Keys are "form/name" with a bracketed index for array controls; the index counts from 0
    // while player slots count from 1, so "txtfgm(3)" reaches slot 4 and "txtpnts(14)" slot 15.
    // The expected ids come from a sheet's typed views, so a sheet's ids must match the table's.
    void namesReachTypedCells_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        const GameSheet s;
        QTest::newRow("player FGM slot 4") << "stat/txtfgm(3)" << s.playerCell(4, StatColumn::Fgm);
        QTest::newRow("player points slot 15")
            << "stat/txtpnts(14)" << s.playerCell(15, StatColumn::Points);
        QTest::newRow("player quarters") << "stat/txtQTRS(0)" << s.playerCell(1, StatColumn::Qtrs);
        QTest::newRow("player technicals")
            << "frmHiddenStats/txtTfls(6)" << s.playerCell(7, StatColumn::TFl);
        QTest::newRow("player user stat")
            << "frmHiddenStats/txtudef2(1)" << s.playerCell(2, StatColumn::Udef2);
        // This name and the minutes form's copy on the next row both reach player(9).name, so one
        // cell can answer to several keys.
        QTest::newRow("player name") << "stat/cmdp9" << s.player(9).name;
        QTest::newRow("name copy on minutes") << "frmminplyd/txtp9" << s.player(9).name;
        QTest::newRow("on court, main") << "stat/chkp4" << s.player(4).onCourt;
        QTest::newRow("on court, minutes") << "frmminplyd/Check4" << s.player(4).onCourt;
        // "qtr3" lands in periodMarks[2] and "qtrot1" in periodMarks[4]: marks count from 0 by
        // period, with overtime after the fourth.
        QTest::newRow("period mark") << "frmminplyd/chkp7qtr3" << s.player(7).periodMarks[2];
        QTest::newRow("overtime mark") << "frmminplyd/chkp15qtrot1" << s.player(15).periodMarks[4];
        QTest::newRow("minutes label") << "frmminplyd/lblclock10" << s.player(10).minutes;
        QTest::newRow("main minutes column") << "stat/lblclock10" << s.player(10).mainMinutes;
        QTest::newRow("period 3PTA 2nd")
            << "frmHiddenStats/txt2nd3pta" << s.periodCell(Period::Second, StatColumn::Tpa);
        QTest::newRow("period udef1 ot")
            << "frmHiddenStats/txtotudef1" << s.periodCell(Period::Ot, StatColumn::Udef1);
        QTest::newRow("period total rebounds")
            << "frmHiddenStats/txtTotReb4th" << s.periodCell(Period::Fourth, StatColumn::TotReb);
        // The name does not spell the column: "txt1streb" is the defensive rebounds and "txt3rdtf"
        // the offensive ones, so only the table decides.
        QTest::newRow("period def rebounds")
            << "frmHiddenStats/txt1streb" << s.periodCell(Period::First, StatColumn::DReb);
        QTest::newRow("period off rebounds")
            << "frmHiddenStats/txt3rdtf" << s.periodCell(Period::Third, StatColumn::OReb);
        QTest::newRow("running score 3rd")
            << "frmHiddenStats/Txt123" << s.period(Period::Third).ownRunning;
        QTest::newRow("opp running ot")
            << "frmHiddenStats/txtopp1234ot" << s.period(Period::Ot).oppRunning;
        QTest::newRow("opp period points")
            << "frmHiddenStats/txtopp2ndpts" << s.period(Period::Second).oppPoints;
        QTest::newRow("opp hidden box")
            << "frmOpponentsStats/Text5" << s.period(Period::Ot).oppHiddenBox;
        // The same name "txttftot" reaches offensive rebounds on stat and technicals on
        // frmHiddenStats, so the form part of a key is needed to tell them apart.
        QTest::newRow("team offensive rebounds") << "stat/txttftot" << s.teamCell(StatColumn::OReb);
        QTest::newRow("team technicals")
            << "frmHiddenStats/txttftot" << s.teamCell(StatColumn::TFl);
        QTest::newRow("team periods") << "stat/txtgameqtrs" << s.teamCell(StatColumn::Qtrs);
        QTest::newRow("user stat name") << "stat/Text2" << s.team().udefName[1];
        QTest::newRow("opp FGM") << "frmOpponentsStats/txtoppfgm" << s.oppCell(OppColumn::Fgm);
        QTest::newRow("opp FGM copy") << "stat/txtoppfgm" << s.opponent().mainCopy[0];
        QTest::newRow("opp shooter") << "frmOpponentsStats/cmdp3" << s.opponent().shooter[2];
        QTest::newRow("score table") << "frmGameInfo/Text9" << s.gameInfo().score[8];
        QTest::newRow("score total") << "frmGameInfo/Text12" << s.opponent().scoreTotal;
        QTest::newRow("official") << "frmGameInfo/txtofficial3" << s.gameInfo().officials[2];
        QTest::newRow("automatic stop")
            << "frmplayminder/chkautostopclock" << s.automatic().stopClock;
        QTest::newRow("chart mirror") << "frmChart/chkautoreturn" << s.automatic().chartReturn;
    }
    // A cell reached by several keys may list the extra ones in keysOf, so the test accepts either
    // that list or the cell's own key.
    void namesReachTypedCells()
    {
        QFETCH(QString, key);
        QFETCH(int, expected);
        // find also answers NoCell for a miss, so a typed view that gave NoCell would make the
        // comparison below pass for a name that is missing.
        QVERIFY(expected != NoCell);
        QCOMPARE(GameSheet::table().find(key), expected);
        const CellName &n = GameSheet::table().name(expected);
        QVERIFY(GameSheet::table().keysOf(expected).contains(key) || n.key() == key);
    }

    // Each miss answers NoCell rather than a nearby cell: a name on the wrong form, an index past
    // the array, an array name without its index, or an unknown form.
    void missingNamesAreNoCell()
    {
        const CellTable &t = GameSheet::table();
        QCOMPARE(t.find(Form::Stat, u"txtoppblk"), NoCell);  // not copied to the main window
        QCOMPARE(t.find(Form::Stat, u"txtfgm", 15), NoCell); // slots end at index 14
        QCOMPARE(t.find(Form::Stat, u"txtfgm"), NoCell);     // an array needs its index
        QCOMPARE(t.find(u"nowhere/txtfgm(0)"), NoCell);
    }

    // Every id from 0 up to size() must own a key that no other cell has and that find maps back
    // to it; a duplicate would make find answer one id for two cells.
    void everyCellHasOneOwnName()
    {
        const CellTable &t = GameSheet::table();
        QSet<QString> keys;
        for (CellId id = 0; id < t.size(); ++id) {
            const QString key = t.name(id).key();
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            QCOMPARE(t.find(key), id);
        }
        // Every typed view points at a cell.
        for (int p = 1; p <= PlayerCount; ++p)
            for (CellId id : t.player(p).stat)
                QVERIFY(id >= 0 && id < t.size());
        // Column 0 is left out here, and period cells are checked only for being non-negative, not
        // for being below size().
        for (Period q : AllPeriods)
            for (int c = 1; c < StatColumnCount; ++c)
                QVERIFY(t.period(q).stat[size_t(c)] >= 0);
    }

    // setText announces only a change, so writing "2" twice gives one signal carrying the cell id.
    // add reads the text as a number, adds and writes the sum back: "2" + 1 gives 3.0 and the text
    // "3".
    void writesAreAnnouncedOnce()
    {
        GameSheet s;
        QSignalSpy spy(&s, &GameSheet::cellChanged);
        const CellId fgm = s.playerCell(4, StatColumn::Fgm);
        s.setText(fgm, u"2"_s);
        s.setText(fgm, u"2"_s); // unchanged: no announcement
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), fgm);
        QCOMPARE(s.add(fgm, 1), 3.0);
        QCOMPARE(s.text(fgm), u"3"_s);
    }

    // setPercentage writes the cell twice and each write is announced: first the plain fraction,
    // then the formatted percentage. For 1/32 that is 0.03125, then 3.125% rounded half up to
    // "3.13%"; with no attempts the text is "0.00%".
    void percentageCellGetsPlainThenFormatted()
    {
        GameSheet s;
        const CellId per = s.teamCell(StatColumn::FgPer);
        QStringList seen;
        connect(&s, &GameSheet::cellChanged, this, [&](CellId id) {
            if (id == per)
                seen << s.text(id);
        });
        s.setPercentage(per, 1, 32);
        QCOMPARE(seen, (QStringList{"0.03125", "3.13%"}));
        s.setPercentage(per, 0, 0);
        QCOMPARE(s.text(per), u"0.00%"_s);
    }

    // A watcher runs only for the cells it names: the write to udefName[1] between the other two
    // reaches no handler.
    void watchersRunOnlyForTheirCells()
    {
        GameSheet s;
        QObject context;
        QList<CellId> seen;
        const CellId a = s.team().udefName[0], b = s.team().udefName[2];
        s.watch({a, b}, &context, [&](CellId id) { seen << id; });
        s.setText(a, u"Charges"_s);
        s.setText(s.team().udefName[1], u"Deflections"_s);
        s.setText(b, u"Loose"_s);
        QCOMPARE(seen, (QList<CellId>{a, b}));
    }

    // Writes made together: the cells that end different are announced once
    // each, after all the writes, in the order first written, with their
    // handlers; a cell written back to its old text is not announced.
    void writesTogether_data()
    {
        // Cell a starts as "Old", so the row "a=X", "a=Old" leaves it unchanged.
        QTest::addColumn<QStringList>("writes");    // "cell=text": a = udefName[0], b = udefName[1]
        QTest::addColumn<QStringList>("announced"); // "cell=text as read then"
        QTest::newRow("one write") << QStringList{u"a=Tips"_s} << QStringList{u"a=Tips"_s};
        QTest::newRow("written twice, the last text")
            << QStringList{u"a=X"_s, u"a=Tips"_s} << QStringList{u"a=Tips"_s};
        QTest::newRow("written back to its text")
            << QStringList{u"a=X"_s, u"a=Old"_s} << QStringList{};
        // b is announced before a because it was written first, yet with "C", since the text is
        // read when the announcement runs, not when the write was made.
        QTest::newRow("in the order first written")
            << QStringList{u"b=B"_s, u"a=A"_s, u"b=C"_s} << QStringList{u"b=C"_s, u"a=A"_s};
        // The inner writeTogether announces nothing when it ends; b waits for the outer call and
        // comes after a.
        QTest::newRow("nested: the outer call announces")
            << QStringList{u"a=A"_s, u"nested"_s} << QStringList{u"a=A"_s, u"b=B"_s};
        QTest::newRow("nothing written") << QStringList{} << QStringList{};
    }
    void writesTogether()
    {
        QFETCH(QStringList, writes);
        QFETCH(QStringList, announced);
        GameSheet s;
        const CellId a = s.team().udefName[0], b = s.team().udefName[1];
        s.setText(a, u"Old"_s);
        const auto cell = [&](const QString &w) { return w.startsWith(u'a') ? a : b; };
        QStringList seen, handled;
        // The signal and the watcher each record the text as read at call time, so both lists must
        // show the final texts, in the same order.
        connect(&s, &GameSheet::cellChanged, this,
                [&](CellId id) { seen << (id == a ? u"a="_s : u"b="_s) + s.text(id); });
        QObject context;
        s.watch({a, b}, &context,
                [&](CellId id) { handled << (id == a ? u"a="_s : u"b="_s) + s.text(id); });
        s.writeTogether([&] {
            for (const QString &w : writes) {
                if (w == "nested"_L1) {
                    s.writeTogether([&] { s.setText(b, u"B"_s); });
                    QCOMPARE(seen, QStringList());
                    continue;
                }
                s.setText(cell(w), w.mid(2));
                // Read meanwhile, a cell gives its newest text.
                QCOMPARE(s.text(cell(w)), w.mid(2));
            }
            QCOMPARE(seen, QStringList());
        });
        QCOMPARE(seen, announced);
        QCOMPARE(handled, announced);
        // Afterwards a write is announced at once again.
        s.setText(a, u"After"_s);
        QCOMPARE(seen.last(), u"a=After"_s);
    }

    // With nothing selected yet, currentPeriod reads as First. selectPeriod returns false when the
    // period is already chosen. In each step here the option just before the chosen one becomes
    // disabled, and choosing overtime sets otQuestion to "1".
    void periodOptionRules()
    {
        GameSheet s;
        QVERIFY(!s.selectedPeriod().has_value());
        QCOMPARE(s.currentPeriod(), Period::First);
        QVERIFY(s.selectPeriod(Period::First));
        QVERIFY(!s.selectPeriod(Period::First)); // already selected: nothing runs
        QVERIFY(s.selectPeriod(Period::Third));  // disables only the second
        QVERIFY(s.isPeriodEnabled(Period::First));
        QVERIFY(!s.isPeriodEnabled(Period::Second));
        QVERIFY(s.otQuestion().isEmpty());
        QVERIFY(s.selectPeriod(Period::Ot));
        QVERIFY(!s.isPeriodEnabled(Period::Fourth));
        QCOMPARE(s.otQuestion(), u"1"_s);
        // A disabled option can still be selected in code.
        QVERIFY(s.selectPeriod(Period::Second));
        QCOMPARE(s.currentPeriod(), Period::Second);
        QVERIFY(!s.isPeriodEnabled(Period::First));
    }

    // A new sheet holds the design texts of its controls: a placeholder for the stat name, "Text4"
    // in the team's quarters cell, "00" for a shooter and a zero clock, with every box unchecked.
    void designTexts()
    {
        const GameSheet s;
        QCOMPARE(s.text(s.team().udefName[0]), u"type stat name"_s);
        QCOMPARE(s.text(s.teamCell(StatColumn::Qtrs)), u"Text4"_s);
        QCOMPARE(s.text(s.opponent().shooter[9]), u"00"_s);
        QCOMPARE(s.text(s.player(3).minutes), u"00:00:00"_s);
        QCOMPARE(s.text(s.player(15).nameLabel), u"Player #15"_s);
        QVERIFY(!s.isChecked(s.player(1).onCourt));
    }
};

QTEST_APPLESS_MAIN(GameSheetTest)
#include "tst_gamesheet.moc"
