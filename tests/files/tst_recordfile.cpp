// Record files: how a line of fields is written and read back, the fields of
// a damaged line and the code page of the bytes.
#include "files/RecordFile.h"

#include <QtTest>

using namespace files;
using namespace Qt::StringLiterals;

// Registers Field with Qt's meta-type system so that values built from fields can travel through
// the QTest data columns below.
Q_DECLARE_METATYPE(files::Field)

namespace {

// A field as the tables below write it: q:text, b:text or e.
QString describe(const Field &field)
{
    // Empty leaves the switch, so the single return after it also covers any value outside the
    // three kinds.
    switch (field.kind) {
    case Field::Kind::Quoted:
        return u"q:"_s + field.text;
    case Field::Kind::Bare:
        return u"b:"_s + field.text;
    case Field::Kind::Empty:
        break;
    }
    return u"e"_s;
}

} // namespace

namespace files {
// How QCOMPARE shows a field.
char *toString(const Field &field)
{
    // Found through argument-dependent lookup because it sits in namespace files, so QCOMPARE
    // prints a mismatched field in its q:, b: or e form.
    return QTest::toString(describe(field));
}
} // namespace files

namespace {

// Pulls fields until next() returns an empty optional, turning each into its describe() form so a
// row can be compared against a plain string list.
QStringList readAll(const QByteArray &bytes)
{
    QStringList fields;
    RecordReader reader(bytes);
    while (const std::optional<Field> field = reader.next())
        fields.append(describe(*field));
    return fields;
}

} // namespace

class RecordFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("fields");
        const auto row = [](const char *name, const QByteArray &bytes, const QStringList &fields) {
            QTest::newRow(name) << bytes << fields;
        };
        row("quoted texts", "\"Name\",\"QTRS\"\r\n", {"q:Name", "q:QTRS"});
        row("commas and blanks inside quotes", "\" 5 Lee, Jr. \",\"x\"\r\n",
            {"q: 5 Lee, Jr. ", "q:x"});
        // A pair of quotes gives an empty quoted text (q:), while nothing between two commas gives
        // an empty field (e).
        row("empty text and empty field", "\"\",,\"\"\r\n", {"q:", "e", "q:"});
        row("minutes line", "\"7 Center\",\"00:14:05\",3\r\n", {"q:7 Center", "q:00:14:05", "b:3"});
        row("period marks", "1,1,,1,0\r\n", {"b:1", "b:1", "e", "b:1", "b:0"});
        row("no period played", ",,,,0\r\n", {"e", "e", "e", "e", "b:0"});
        row("overtime never chosen", "\"Overtime totals\",,\"0\"\r\n",
            {"q:Overtime totals", "e", "q:0"});
        // The reader yields one flat run of fields: a line end only separates fields, exactly as a
        // comma does.
        row("a line end separates like a comma", "\"a\"\r\n\"b\"\r\n1\r\n", {"q:a", "q:b", "b:1"});
        row("LF line ends", "\"a\",\"b\"\n\"c\"\n", {"q:a", "q:b", "q:c"});
        row("CR line ends", "\"a\"\r\"b\"\r", {"q:a", "q:b"});
        row("last line without a line end", "\"a\",\"b\"", {"q:a", "q:b"});
        row("last bare field without a line end", "\"a\",7", {"q:a", "b:7"});
        // A comma directly before a line end, or before the end of the file, still yields one
        // empty field after it.
        row("a comma before the line end", "\"a\",\r\n\"b\"\r\n", {"q:a", "e", "q:b"});
        row("a comma at the end of the file", "\"a\",", {"q:a", "e"});
        row("empty file", "", {});
        // Lines holding nothing, or only blanks, yield no field at all.
        row("blank lines hold no field", "\r\n\r\n\"a\"\r\n  \r\n\r\n", {"q:a"});
        row("blanks around fields", " 3 , \"b\",4 ", {"b:3", "q:b", "b:4"});
        // A quote closes the text only when a comma or line end follows it directly; here a blank
        // follows, so the rest of the file, quote, blank, comma and 4, stays in the text.
        row("a blank after the closing quote", "\"b\" ,4", {"q:b\" ,4"});
        row("a quote inside a text", "\"Dwayne \"The Rock\" J\",\"x\"\r\n",
            {"q:Dwayne \"The Rock\" J", "q:x"});
        row("a quote right after the opening one", "\"\"a\",\"b\"\r\n", {"q:\"a", "q:b"});
        // The quote before the comma closes the text as say "hi, and the remainder, trimmed to
        // ok", is read as a bare field.
        row("a quote before a comma ends the text", "\"say \"hi\", ok\"\r\n",
            {"q:say \"hi", "b:ok\""});
        // An unclosed quote ends at its own line end, so the next line starts fresh.
        row("an unclosed quote ends with its line", "\"abc\r\n\"d\"\r\n", {"q:abc", "q:d"});
        row("an unclosed quote at the end of the file", "\"abc", {"q:abc"});
        row("a lone quote", "\"", {"q:"});
        // The byte-order mark is dropped and never shows up in the first field.
        row("UTF-8 byte-order mark", "\xEF\xBB\xBF\"a\"\r\n", {"q:a"});
        // These bytes are not valid UTF-8, so they are read as Windows-1252: 0xFC gives ü, 0x80
        // the euro sign and 0x96 an en dash.
        row("Windows-1252", "\"M\xFCller \x80\x96\"\r\n", {u"q:M\u00FCller \u20AC\u2013"_s});
        row("UTF-8", "\"M\xC3\xBCller \xC4\x90or\xC4\x91\"\r\n",
            {u"q:M\u00FCller \u0110or\u0111"_s});
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, fields);
        QCOMPARE(readAll(bytes), fields);
    }

    void takeStopsAtTheEnd()
    {
        // take(n) returns at most n fields: 2, then the single field that remains although 15 were
        // asked for, then nothing.
        RecordReader reader("\"a\",\"b\"\r\n\"c\"\r\n");
        QCOMPARE(reader.take(2).size(), 2);
        const QList<Field> rest = reader.take(15);
        QCOMPARE(rest.size(), 1);
        QCOMPARE(rest.first(), Field::quoted(u"c"_s));
        QVERIFY(reader.take(1).isEmpty());
    }

    void writing_data()
    {
        QTest::addColumn<Record>("record");
        QTest::addColumn<QString>("line");
        const Field e = Field::empty();
        // Builds a quoted field from a UTF-16 literal.
        const auto q = [](const char16_t *text) { return Field::quoted(QString::fromUtf16(text)); };
        QTest::newRow("quoted texts") << Record{q(u"Name"), q(u""), q(u" 5 Lee, Jr. ")}
                                      << u"\"Name\",\"\",\" 5 Lee, Jr. \""_s;
        QTest::newRow("minutes line") << Record{q(u"7 Center"), q(u"00:14:05"), Field::number(3)}
                                      << u"\"7 Center\",\"00:14:05\",3"_s;
        QTest::newRow("period marks")
            << Record{Field::number(1), Field::number(1), e, Field::number(1), Field::number(0)}
            << u"1,1,,1,0"_s;
        QTest::newRow("no period played") << Record{e, e, e, e, Field::number(0)} << u",,,,0"_s;
        QTest::newRow("overtime never chosen")
            << Record{q(u"Overtime totals"), e, q(u"0")} << u"\"Overtime totals\",,\"0\""_s;
        QTest::newRow("a quote becomes an apostrophe")
            << Record{q(u"Dwayne \"The Rock\""), q(u"\"")} << u"\"Dwayne 'The Rock'\",\"'\""_s;
        // A CR LF pair becomes one blank, and a lone LF or CR one blank each, so a\r\nb\nc\rd is
        // written as a b c d.
        QTest::newRow("a line break becomes a blank")
            << Record{q(u"a\r\nb\nc\rd")} << u"\"a b c d\""_s;
        QTest::newRow("quotes and line breaks at either end")
            << Record{q(u"\r\n\"a\"\r"), e, q(u"b\r"), Field::number(2)}
            << u"\" 'a' \",,\"b \",2"_s;
    }
    void writing()
    {
        QFETCH(Record, record);
        QFETCH(QString, line);
        QCOMPARE(recordLine(record), line);
        // What was written reads back as the same fields, apart from the
        // quotes and line breaks that the format cannot carry.
        QByteArray file = recordFile({record, record});
        QVERIFY(file.endsWith("\r\n"));
        // recordFile ends every record with CR LF, the last one included, so two records give
        // exactly two.
        QCOMPARE(file.count("\r\n"), 2);
        QList<Field> expected = record + record;
        for (Field &field : expected) {
            // CR LF has to be replaced before the lone CR and LF, or it would turn into two blanks
            // instead of the writer's one.
            field.text.replace(u"\r\n"_s, u" "_s);
            field.text.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'"', u'\'');
        }
        // Asking for 100 fields returns only as many as the file holds.
        QCOMPARE(RecordReader(file).take(100), expected);
    }

    void codePage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Text that fits Windows-1252 is written in that code page; anything else goes out as
        // UTF-8.
        QTest::newRow("ASCII") << u"\"4 Smith\"\r\n"_s << QByteArray("\"4 Smith\"\r\n");
        QTest::newRow("Windows-1252")
            << u"M\u00FCller \u20AC \u2019 \u0178"_s << QByteArray("M\xFCller \x80 \x92 \x9F");
        QTest::newRow("beyond Windows-1252: UTF-8")
            << u"M\u00FCller \u0110"_s << QByteArray("M\xC3\xBCller \xC4\x90");
        // U+0080 has no Windows-1252 byte of its own, since 0x80 reads back as the euro sign, so
        // the whole text is written as UTF-8.
        QTest::newRow("a C1 control: UTF-8") << u"a\u0080"_s << QByteArray("a\xC2\x80");
        // These letters in Windows-1252 would read back as UTF-8 "\u00E9".
        QTest::newRow("Windows-1252 that looks like UTF-8")
            << u"\u00C3\u00A9"_s << QByteArray("\xC3\x83\xC2\xA9");
        // A text that begins with U+FEFF gets a byte-order mark in front of it, so the reader
        // drops that mark and keeps the character.
        QTest::newRow("the byte-order mark's character first")
            << u"\uFEFFa"_s
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                          "a");
    }
    void codePage()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Each row must hold in both directions.
        QCOMPARE(encodeRecordText(text), bytes);
        QCOMPARE(decodeRecordText(bytes), text);
    }

    void everyWindows1252ByteReadsBack()
    {
        QByteArray all;
        // Starting at 1, the bytes are not valid UTF-8 as a run, so they are read as Windows-1252;
        // every byte, including those the code page leaves unassigned, must give exactly one
        // character and encode back to itself.
        for (int b = 1; b < 256; ++b)
            all.append(char(b));
        const QString text = decodeRecordText(all);
        QCOMPARE(text.size(), all.size());
        QCOMPARE(encodeRecordText(text), all);
    }
};

// Provides main with a non-GUI application object and runs every private slot as a test.
QTEST_GUILESS_MAIN(RecordFileTest)
#include "tst_recordfile.moc"
