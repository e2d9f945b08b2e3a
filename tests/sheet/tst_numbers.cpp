// The number rules: how a cell's text reads as a number and how numbers,
// percentages and clock times are written back.
#include "sheet/Numbers.h"

#include <QtTest>

#include <limits>

using namespace Qt::StringLiterals;

using namespace sheet;

// Each row traces a text or value through one rule of Numbers.h; the cases below fix the limits as
// ±999999999999999 and the precision as 15 significant digits.
class NumbersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // readNumber takes the leading number and stops at the first character that cannot continue
    // it. Blanks and tabs are skipped anywhere, even between digits, and a text with no digits
    // reads as 0. "1.2.3" stops at the second point and gives 1.2; "00:14:05" stops at the colon
    // and gives 0.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blank") << " " << 0.0;
        QTest::newRow("whole") << "7" << 7.0;
        QTest::newRow("leading blanks") << "   12" << 12.0;
        // The percent sign only ends the number; nothing is divided by 100, so "50.00%" reads as
        // 50.
        QTest::newRow("percent text") << "50.00%" << 50.0;
        QTest::newRow("fraction") << "0.666666666666667" << 0.666666666666667;
        QTest::newRow("negative") << "-1" << -1.0;
        QTest::newRow("plus sign") << "+3" << 3.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing words") << "3 pts" << 3.0;
        QTest::newRow("not a number") << "Opponent" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("point alone") << "." << 0.0;
        QTest::newRow("clock text") << "00:14:05" << 0.0;
        QTest::newRow("two points") << "1.2.3" << 1.2;
        QTest::newRow("blank between digits") << "1 0" << 10.0;
        QTest::newRow("blanks after sign and point") << "- 1 .\t5" << -1.5;
        QTest::newRow("blank before percent") << "50.00 %" << 50.0;
        // The E is not part of a number, so the reading stops after "1".
        QTest::newRow("exponent not read") << "1E+15" << 1.0;
        // Four hundred nines overflow a double; the reading is held at ±LargestNumber instead of
        // giving infinity. A 16-digit text is held in the same way.
        QTest::newRow("beyond a double: held") << QString(400, u'9') << LargestNumber;
        QTest::newRow("beyond a double, negative") << u"-"_s + QString(400, u'9') << -LargestNumber;
        QTest::newRow("beyond the sheet: held") << "1000000000000000" << LargestNumber;
        // A digit far past the point underflows to 0, which is what is read.
        QTest::newRow("too small to tell from 0") << u"0."_s + QString(400, u'0') + u"1"_s << 0.0;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(readNumber(text), value);
    }

    // numberText writes at most 15 significant digits without an exponent and drops trailing
    // zeros. Values beyond the largest, infinity included, are held at ±999999999999999, and NaN
    // and -0 are written as "0".
    void writing_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 6.0 << "6";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("two thirds") << 2.0 / 3.0 << "0.666666666666667";
        QTest::newRow("one third") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("minus one") << -1.0 << "-1";
        QTest::newRow("large whole") << 123456.0 << "123456";
        // 0.1 + 0.2 is 0.30000000000000004 as a double; at 15 digits it rounds to "0.3".
        QTest::newRow("float noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("largest, no exponent") << 999999999999999.0 << "999999999999999";
        QTest::newRow("beyond the largest: held") << 1e15 << "999999999999999";
        QTest::newRow("far beyond, negative") << -1e300 << "-999999999999999";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "999999999999999";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0";
        QTest::newRow("round tail of zeros") << 1.5e14 << "150000000000000";
        QTest::newRow("small fraction") << 0.00001 << "0.00001";
        // 1/3e10 is about 3.3e-11; without an exponent, the 15 digits come after ten leading
        // zeros, so the text grows long.
        QTest::newRow("tiny, fifteen digits") << 1.0 / 3e10 << "0.0000000000333333333333333";
        QTest::newRow("rounded to fifteen digits") << 123456789.123456789 << "123456789.123457";
        QTest::newRow("too tiny to read back") << 4e-320 << "0";
    }
    // Every written text must also read back and be written again unchanged, so the two rules
    // agree on all these values.
    void writing()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(numberText(value), text);
        // What is written reads back as the number it shows.
        QCOMPARE(numberText(readNumber(text)), text);
    }

    // The one range of the cells, Save and Import: a text within the largest
    // either way as it stands keeps its text; one beyond is written as the
    // number it reads as, held, as Save writes such a count.
    void range_data()
    {
        // isWithinLargest asks whether the text read as it stands, before any holding, lies within
        // ±999999999999999. A text with no number reads as 0, and "1E+20" reads as 1, so both are
        // within.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("within");
        QTest::addColumn<QString>("held");
        QTest::newRow("a thousand million") << "1000000000" << true << "1000000000";
        QTest::newRow("the largest") << "999999999999999" << true << "999999999999999";
        QTest::newRow("the least") << "-999999999999999" << true << "-999999999999999";
        QTest::newRow("the largest with blanks and words")
            << " 999 999 999 999 999 pts" << true << " 999 999 999 999 999 pts";
        QTest::newRow("one beyond") << "1000000000000000" << false << "999999999999999";
        QTest::newRow("one below") << "-1000000000000000" << false << "-999999999999999";
        QTest::newRow("half beyond") << "999999999999999.5" << false << "999999999999999";
        QTest::newRow("beyond, with words") << "1000000000000000 pts" << false << "999999999999999";
        QTest::newRow("beyond a double") << QString(400, u'9') << false << "999999999999999";
        QTest::newRow("no number") << "Opponent" << true << "Opponent";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("exponent not read") << "1E+20" << true << "1E+20";
    }
    void range()
    {
        QFETCH(QString, text);
        QFETCH(bool, within);
        QFETCH(QString, held);
        QCOMPARE(isWithinLargest(text), within);
        // A text within keeps its blanks and words as they are; one beyond is replaced by the held
        // number it reads as. The replacement must itself be within and read the same, so nothing
        // is lost on the way.
        const QString written = within ? text : numberText(readNumber(text));
        QCOMPARE(written, held);
        QVERIFY(isWithinLargest(written));
        QCOMPARE(readNumber(written), readNumber(text));
    }

    // Every whole number the sheet holds is written so that it reads back
    // exactly, and a count booked on (+1 to +3) stays exact or is held.
    void wholeNumbersComeBack_data()
    {
        // Each of these whole numbers is below 2^53, so it is exact as a double, and 15 digits
        // write it without loss.
        QTest::addColumn<double>("value");
        for (double v : {1.0, 1e9 - 1, 1e9, 123456789012345.0, 2e14 + 1, LargestNumber - 1,
                         LargestNumber, -1.0, -LargestNumber})
            QTest::addRow("%.0f", v) << v;
    }
    void wholeNumbersComeBack()
    {
        QFETCH(double, value);
        QCOMPARE(readNumber(numberText(value)), value);
        // Booking onto a value near the top is held: LargestNumber - 1 plus 3 is written as
        // 999999999999999, hence the min.
        for (double booked : {1.0, 2.0, 3.0})
            QCOMPARE(readNumber(numberText(readNumber(numberText(value)) + booked)),
                     std::min(value + booked, LargestNumber));
    }

    // percentageTexts writes made/attempts as plain number text, and as a percentage with two
    // decimals and halves rounded up. Attempts of 0 or below give 0. A huge quotient is held at
    // the largest, and the percentage shows that held value, not a hundred times it.
    void percentages_data()
    {
        QTest::addColumn<double>("made");
        QTest::addColumn<double>("attempts");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("one of two") << 1.0 << 2.0 << "0.5"
                                    << "50.00%";
        QTest::newRow("two of three") << 2.0 << 3.0 << "0.666666666666667"
                                      << "66.67%";
        QTest::newRow("one of three") << 1.0 << 3.0 << "0.333333333333333"
                                      << "33.33%";
        // 1/32 is 3.125%, exactly half way, and rounds up to 3.13.
        QTest::newRow("half rounds up: 1/32") << 1.0 << 32.0 << "0.03125"
                                              << "3.13%";
        QTest::newRow("half rounds up: 1/8") << 1.0 << 8.0 << "0.125"
                                             << "12.50%";
        QTest::newRow("decimal half: 57/200") << 57.0 << 200.0 << "0.285"
                                              << "28.50%";
        QTest::newRow("all made") << 5.0 << 5.0 << "1"
                                  << "100.00%";
        QTest::newRow("none made") << 0.0 << 4.0 << "0"
                                   << "0.00%";
        QTest::newRow("no attempts") << 0.0 << 0.0 << "0"
                                     << "0.00%";
        QTest::newRow("negative attempts") << 1.0 << -1.0 << "0"
                                           << "0.00%";
        QTest::newRow("more made than tried") << 3.0 << 2.0 << "1.5"
                                              << "150.00%";
        // A 308-digit count once overflowed the percentage to infinity.
        QTest::newRow("huge made") << 1e307 << 1.0 << "999999999999999"
                                   << "999999999999999.00%";
        QTest::newRow("tiny attempts") << 1.0 << 1e-310 << "999999999999999"
                                       << "999999999999999.00%";
        QTest::newRow("largest over one") << LargestNumber << 1.0 << "999999999999999"
                                          << "999999999999999.00%";
        QTest::newRow("huge negative made") << -1e308 << 0.5 << "-999999999999999"
                                            << "-999999999999999.00%";
    }
    void percentages()
    {
        QFETCH(double, made);
        QFETCH(double, attempts);
        QFETCH(QString, plain);
        QFETCH(QString, formatted);
        const PercentageTexts t = percentageTexts(made, attempts);
        QCOMPARE(t.plain, plain);
        QCOMPARE(t.formatted, formatted);
    }

    // 0.99995 is 99.995% and rounds to 100.00; -3.125% rounds away from zero to -3.13; 0.0001% is
    // below half a hundredth and shows 0.00.
    void percentRoundsHalvesAwayFromZero()
    {
        QCOMPARE(percentText(0.99995), u"100.00%"_s);
        QCOMPARE(percentText(-0.03125), u"-3.13%"_s);
        QCOMPARE(percentText(0.000001), u"0.00%"_s);
    }

    // clockText writes hours, minutes and seconds with at least two digits each. Hours do not wrap
    // at a day and grow past two digits, and negative times are written as zero.
    void clockTexts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00:00";
        QTest::newRow("minutes") << qint64(14 * 60 + 5) << "00:14:05";
        QTest::newRow("an hour") << qint64(3600) << "01:00:00";
        QTest::newRow("a whole day") << qint64(86400) << "24:00:00";
        QTest::newRow("past a day, no wrap") << qint64(90001) << "25:00:01";
        QTest::newRow("three-digit hours") << qint64(360000 + 59) << "100:00:59";
        QTest::newRow("below zero reads zero") << qint64(-5) << "00:00:00";
    }
    void clockTexts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(clockText(seconds), text);
    }
};

QTEST_APPLESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
