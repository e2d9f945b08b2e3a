// The score copy on the game sheet alone: twelve texts copied as they stand,
// and the overtime step of More Stats' "View/Enter Game Info".
#include "reports/ScoreTable.h"
#include "sheet/GameSheet.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using namespace sheet;

Q_DECLARE_METATYPE(std::optional<sheet::Period>)

class ScoreTableTest : public QObject {
    Q_OBJECT

    // The twelve sources in the order of the table's cells Text1..Text12.
    static std::array<CellId, 12> sources(const GameSheet &s)
    {
        std::array<CellId, 12> ids{};
        for (int q = 0; q < PeriodCount; ++q) {
            ids[size_t(q)] = s.period(Period(q)).ownRunning;
            ids[size_t(6 + q)] = s.period(Period(q)).oppRunning;
        }
        ids[5] = s.team().hiddenPoints;
        ids[11] = s.opponent().totalPoints;
        return ids;
    }

private Q_SLOTS:
    void copiesTheTwelveTextsVerbatim()
    {
        GameSheet s;
        // Texts a reader would take for numbers are copied untouched, empty
        // ones stay empty.
        const QStringList texts{"10", "",    " 21", "0",  "3.0", "104",
                                "9",  "18x", "",    "36", "45 ", ""};
        const auto from = sources(s);
        for (int k = 0; k < 12; ++k) {
            s.setText(from[size_t(k)], texts[k]);
            s.setText(s.gameInfo().score[size_t(k)], u"old"_s);
        }
        // Overtime selected makes no difference without the step.
        s.selectPeriod(Period::Ot);
        reports::scoreCopy(s, false);
        for (int k = 0; k < 12; ++k)
            QCOMPARE(s.text(s.gameInfo().score[size_t(k)]), texts[k]);
        QCOMPARE(s.text(s.period(Period::Ot).oppRunning), u"45 "_s);
    }

    void overtimeStep_data()
    {
        QTest::addColumn<std::optional<Period>>("period");
        QTest::addColumn<QString>("oppTotal");
        QTest::addColumn<QString>("oppOvertime");
        QTest::addColumn<QString>("text11");
        QTest::addColumn<QString>("text12");

        QTest::newRow("overtime with a total") << std::optional(Period::Ot) << "17"
                                               << ""
                                               << "17"
                                               << "17";
        QTest::newRow("overtime, total read as a number") << std::optional(Period::Ot) << " 12 pts"
                                                          << "5"
                                                          << "12"
                                                          << " 12 pts";
        QTest::newRow("overtime, no total yet") << std::optional(Period::Ot) << ""
                                                << "5"
                                                << "0"
                                                << "";
        QTest::newRow("fourth quarter: no step") << std::optional(Period::Fourth) << "17"
                                                 << "15"
                                                 << "15"
                                                 << "17";
        QTest::newRow("no period chosen yet: no step") << std::optional<Period>() << "17"
                                                       << ""
                                                       << ""
                                                       << "17";
    }
    void overtimeStep()
    {
        QFETCH(std::optional<Period>, period);
        QFETCH(QString, oppTotal);
        QFETCH(QString, oppOvertime);
        QFETCH(QString, text11);
        QFETCH(QString, text12);

        GameSheet s;
        if (period)
            s.selectPeriod(*period);
        s.setText(s.opponent().totalPoints, oppTotal);
        s.setText(s.period(Period::Ot).oppRunning, oppOvertime);
        s.setText(s.period(Period::Ot).ownRunning, u"50"_s);

        reports::scoreCopy(s, true);
        QCOMPARE(s.text(s.gameInfo().score[10]), text11);
        QCOMPARE(s.text(s.gameInfo().score[11]), text12);
        // The step writes More Stats' overtime running score too; without
        // it that cell is left alone. The own row has no such step.
        QCOMPARE(s.text(s.period(Period::Ot).oppRunning), text11);
        QCOMPARE(s.text(s.gameInfo().score[4]), u"50"_s);
    }
};

QTEST_GUILESS_MAIN(ScoreTableTest)
#include "tst_scoretable.moc"
