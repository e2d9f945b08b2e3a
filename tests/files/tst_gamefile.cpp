// File > "Save" and File > "Import Game File": a game file written by hand
// from the record table imported into exactly the cells it names, a played
// game saved, imported and saved again byte for byte, the overtime question,
// the ways a save ends, and the files an import refuses with the game left
// as it was.
#include "../app/AppFixture.h"
#include "FileChecks.h"
#include "HandWrittenGame.h"
#include "PlayedGame.h"
#include "clock/MinutesPlayedWindow.h"
#include "entry/StatEntry.h"
#include "files/GameFile.h"
#include "forms/FormWindow.h"
#include "reports/MoreStatsWindow.h"
#include "support/SheetSnapshot.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace apptest;

namespace {

QString token(int record, int field)
{
    return u"r%1f%2"_s.arg(record).arg(field);
}

const QStringList FixtureNames = {u"4 Smith"_s,
                                  u"5 Lee, Jr."_s,
                                  u"10 Dwayne \"Rock\" J"_s,
                                  u"11 Longer Than Thirteen"_s,
                                  u"12 M\u00FCller"_s,
                                  u"14 Ray"_s,
                                  u"20 Young"_s,
                                  u"21 Prince"_s,
                                  u"22 Norton"_s,
                                  u"23 Jones"_s,
                                  u"24 Grim"_s,
                                  u"30 Jordan"_s,
                                  u"31 Lane"_s,
                                  u"32 March"_s,
                                  QString()};
const QStringList FixtureMinutes = {u"01:02:03"_s, u"00:06:14"_s, u"00:09:21"_s, u"00:12:28"_s,
                                    u"00:15:35"_s, u"00:18:42"_s, u"00:21:49"_s, u"00:24:56"_s,
                                    u"00:27:03"_s, u"00:30:10"_s, u"00:33:17"_s, u"00:36:24"_s,
                                    u"00:39:31"_s, u"00:42:38"_s, u"00:45:45"_s};
// The ticked marks of each slot: 1st to 4th quarter, overtime.
const QStringList FixtureMarks = {u"11111"_s, u"00000"_s, u"10000"_s, u"11010"_s, u"00100"_s,
                                  u"01010"_s, u"00011"_s, u"00000"_s, u"00000"_s, u"00000"_s,
                                  u"00000"_s, u"00000"_s, u"00000"_s, u"00000"_s, u"00000"_s};

// Where the hand-written game goes, cell by cell, as the import's routing
// table names the cells.
QHash<QString, QString> handWrittenCells()
{
    QHash<QString, QString> e;
    // The user stat names, five characters, and what their boxes' Change
    // writes: the button's first seven, More Stats' heading's first five.
    const QString statNames[] = {u"Charg"_s, u"Dk..."_s, u"....."_s};
    for (int k = 1; k <= 3; ++k) {
        e[u"stat/Text%1"_s.arg(k)] = statNames[k - 1];
        e[u"stat/cmdUdef%1"_s.arg(k)] = statNames[k - 1];
        e[u"frmHiddenStats/Text%1"_s.arg(k)] = statNames[k - 1];
    }

    const char *const playerCells[] = {"stat/txtQTRS",
                                       "stat/txtfgm",
                                       "stat/txtfga",
                                       "stat/txtfgper",
                                       "stat/txtftm",
                                       "stat/txtfta",
                                       "stat/txtftper",
                                       "stat/txt3ptm",
                                       "stat/txt3pta",
                                       "stat/txt3ptper",
                                       "stat/txtast",
                                       "stat/txtto",
                                       "stat/txtstl",
                                       "stat/txtreb",
                                       "stat/txttf",
                                       "stat/txtTotReb",
                                       "stat/txtpnts",
                                       "frmHiddenStats/txtudef1",
                                       "frmHiddenStats/txtudef2",
                                       "frmHiddenStats/txtudef3",
                                       "frmHiddenStats/txtblk",
                                       "stat/txtpf",
                                       "frmHiddenStats/txtTfls"};
    for (int p = 1; p <= PlayerCount; ++p) {
        for (int f = 2; f <= 24; ++f)
            e[u"%1(%2)"_s.arg(QLatin1StringView(playerCells[f - 2])).arg(p - 1)] = token(p + 1, f);
        e[u"stat/cmdp%1"_s.arg(p)] = FixtureNames[p - 1];
        e[u"frmHiddenStats/lblp%1"_s.arg(p)] = FixtureNames[p - 1];
        // The minutes lines: the quarters played replace the player line's.
        e[u"stat/txtQTRS(%1)"_s.arg(p - 1)] = QString::number(p % 6);
        const QString minutes = FixtureMinutes[p - 1];
        e[u"stat/lblclock%1"_s.arg(p)] = minutes;
        e[u"frmminplyd/lblclock%1"_s.arg(p)] = minutes;
        e[u"frmminplyd/ptime%1"_s.arg(p)] =
            QString::number(minutes.left(2).toInt() * 3600 + minutes.mid(3, 2).toInt() * 60
                            + minutes.right(2).toInt());
        const char *const marks[] = {"qtr1", "qtr2", "qtr3", "qtr4", "qtrot1"};
        for (int m = 0; m < 5; ++m)
            e[u"frmminplyd/chkp%1%2"_s.arg(p).arg(QLatin1StringView(marks[m]))] =
                FixtureMarks[p - 1].mid(m, 1);
    }

    const char *const periodCells[] = {
        "txt#fgm",   "txt#fga",  "txt#fgper",  "txt#ftm", "txt#fta",   "txt#ftper",
        "txt#3ptm",  "txt#3pta", "txt#3ptper", "txt#ast", "txt#to",    "txt#stl",
        "txt#reb",   "txt#tf",   "txtTotReb#", "txt#pts", "txt#udef1", "txt#udef2",
        "txt#udef3", "txt#blk",  "txt#pf",     "txt#tfls"};
    const QString tags[] = {u"1st"_s, u"2nd"_s, u"3rd"_s, u"4th"_s, u"ot"_s};
    for (int q = 0; q < 5; ++q) {
        for (int f = 3; f <= 24; ++f)
            e[u"frmHiddenStats/"_s
              + QString::fromLatin1(periodCells[f - 3]).replace(u'#', tags[q])] = token(17 + q, f);
        // The personal fouls by period come again, and last, from R42.
        e[u"frmHiddenStats/txt%1pf"_s.arg(tags[q])] = token(42, q + 1);
        e[u"frmHiddenStats/txtopp%1pf"_s.arg(tags[q])] = token(45, q + 1);
        e[u"frmHiddenStats/txtopp%1pts"_s.arg(tags[q])] = token(46, q + 1);
    }

    const char *const totalCells[] = {"stat/txttotfgm",
                                      "stat/txtfgatot",
                                      "stat/txtfgpertm",
                                      "stat/txtftmtot",
                                      "stat/txtftatot",
                                      "stat/txtftpertm",
                                      "stat/txt3ptmtot",
                                      "stat/txt3ptatot",
                                      "stat/txt3ptpertm",
                                      "stat/txtasttot",
                                      "stat/txttotot",
                                      "stat/txtstltot",
                                      "stat/txtrebtot",
                                      "stat/txttftot",
                                      "stat/txtTotRebTot",
                                      "stat/txttmptstot",
                                      "frmHiddenStats/txttotudef1",
                                      "frmHiddenStats/txttotudef2",
                                      "frmHiddenStats/txttotudef3",
                                      "frmHiddenStats/txtblktot",
                                      "stat/txtpftot",
                                      "frmHiddenStats/txttftot"};
    for (int f = 3; f <= 24; ++f)
        e[QString::fromLatin1(totalCells[f - 3])] = token(22, f);
    e[u"frmHiddenStats/txttotpfs"_s] = token(22, 23);

    e[u"frmOpponentsStats/txtoppteamname"_s] = token(24, 1);
    e[u"frmOpponentsStats/txtopplocation"_s] = token(24, 2);
    e[u"frmOpponentsStats/txtoppdate"_s] = token(24, 3);
    const char *const oppCells[] = {"txtoppfgm",    "txtoppfga",   "txtoppfgper",  "txtoppftm",
                                    "txtoppfta",    "txtoppftper", "txtopp3ptm",   "txtopp3pta",
                                    "txtopp3ptper", "txtoppast",   "txtoppto",     "txtoppstl",
                                    "txtoppdreb",   "txtopporeb",  "txtopptotreb", "txtopppoints",
                                    "txtoppblk",    "txtopppf",    "txtopptf"};
    for (int f = 5; f <= 23; ++f) {
        const QString name = QString::fromLatin1(oppCells[f - 5]);
        e[u"frmOpponentsStats/"_s + name] = token(24, f);
        if (name != u"txtoppblk" && name != u"txtopptf")
            e[u"stat/"_s + name] = token(24, f);
    }
    e[u"frmGameInfo/Text12"_s] = token(24, 20);
    e[u"frmHiddenStats/txtopptotscore"_s] = token(24, 20);
    e[u"frmHiddenStats/txtopptotpf"_s] = token(24, 22);

    const char *const ownRunning[] = {"txt1", "txt12", "Txt123", "txt1234", "txt1234ot"};
    const char *const oppRunning[] = {"txtopp1", "txtopp12", "txtopp123", "txtopp1234",
                                      "txtopp1234ot"};
    for (int f = 1; f <= 5; ++f) {
        e[u"frmHiddenStats/"_s + QString::fromLatin1(ownRunning[f - 1])] = token(41, f);
        e[u"frmGameInfo/Text%1"_s.arg(f)] = token(41, f);
        e[u"frmHiddenStats/"_s + QString::fromLatin1(oppRunning[f - 1])] = token(44, f);
        e[u"frmGameInfo/Text%1"_s.arg(f + 6)] = token(44, f);
    }
    e[u"frmHiddenStats/txthiddentotpoints"_s] = token(41, 6);
    e[u"frmGameInfo/Text6"_s] = token(41, 6);

    const char *const infoCells[] = {"txthometeam",         "txtvisitingteam", "txtgameinfodate",
                                     "txtgameinfolocation", "txtofficial1",    "txtofficial2",
                                     "txtofficial3",        "txtattendance"};
    for (int f = 1; f <= 8; ++f)
        e[u"frmGameInfo/"_s + QString::fromLatin1(infoCells[f - 1])] = token(47, f);
    return e;
}

QList<QByteArray> lines(const QByteArray &file)
{
    QList<QByteArray> all = file.split('\n');
    for (QByteArray &line : all)
        line.chop(line.endsWith('\r') ? 1 : 0);
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

} // namespace

class GameFileTest : public MainWindowTest {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString &name) const { return dir->filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return filetest::writeFile(path(name), bytes);
    }
    // File > Save, the dialog answering `name` in the temporary folder.
    void save(const QString &name)
    {
        desk->fake.files.savePaths = {path(name)};
        command(u"mnufilesave"_s);
    }
    // File > Import Game File, the dialog answering `file`.
    void import(const QString &file)
    {
        desk->fake.files.openPaths = {file};
        command(u"mnuFileOpen"_s);
    }
    // The game sheet with what the game file does not hold.
    struct Moment {
        testing::SheetSnapshot cells;
        std::optional<Period> period;
        QString otQuestion, homeQtrs;
        int oppQtrs;
    };
    Moment now()
    {
        return {testing::SheetSnapshot(sheet()), sheet().selectedPeriod(), sheet().otQuestion(),
                sheet().homeQtrs(), sheet().oppQtrs()};
    }
    void verifyUnchangedSince(const Moment &before)
    {
        QCOMPARE(before.cells.changedCells(testing::SheetSnapshot(sheet())), QStringList());
        QCOMPARE(sheet().selectedPeriod(), before.period);
        QCOMPARE(sheet().otQuestion(), before.otQuestion);
        QCOMPARE(sheet().homeQtrs(), before.homeQtrs);
        QCOMPARE(sheet().oppQtrs(), before.oppQtrs);
    }
    static const QString &reminder()
    {
        static const QString text = u"Make sure to save your shot chart in a separate file from "
                                    u"the menu File|Save Shot Chart before exiting HoopLedger."_s;
        return text;
    }
    // The hand-written game with a name the format carries as it stands
    // (the quotes of slot 3's would change), so that it comes back whole.
    static QByteArray gameThatComesBack()
    {
        return gametest::handWrittenGame().replace("\"10 Dwayne \"Rock\" J\"", "\"10 Dwayne J\"");
    }
    // The sheet as a save of it comes back from the import, with a cell
    // that comes back otherwise: Game Information's score table shows the
    // running scores, as an import fills it.
    std::vector<QString> sheetAsImportedBack(CellId changed = NoCell, const QString &comesBack = {})
    {
        std::vector<QString> expected;
        for (CellId c = 0; c < sheet().cellCount(); ++c)
            expected.push_back(c == changed ? comesBack : sheet().text(c));
        const auto copy = [&expected](CellId to, CellId from) {
            expected[size_t(to)] = expected[size_t(from)];
        };
        for (Period q : AllPeriods) {
            copy(sheet().period(q).scoreOwn, sheet().period(q).ownRunning);
            copy(sheet().period(q).scoreOpp, sheet().period(q).oppRunning);
        }
        copy(sheet().team().scoreTotal, sheet().team().hiddenPoints);
        copy(sheet().opponent().scoreTotal, sheet().oppCell(OppColumn::Points));
        return expected;
    }
    QString caption(const QString &file) const
    {
        return u"HoopLedger     "_s + (file.isEmpty() ? QString() : QDir::toNativeSeparators(file));
    }

private Q_SLOTS:
    void init()
    {
        start();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        stop();
        dir.reset();
    }

    // ------------------------------------------------------------ import

    void importHandWrittenGame()
    {
        gametest::playGame(*session);
        QVERIFY(!sheet().isPeriodEnabled(Period::First));
        const QString file = writeFile(u"game.txt"_s, gametest::handWrittenGame());
        session->filename() = path(u"earlier.txt"_s);
        std::vector<QString> expected;
        for (CellId id = 0; id < sheet().cellCount(); ++id)
            expected.push_back(sheet().text(id));
        const QHash<CellId, QString> cleared = clearedCells();
        for (auto it = cleared.cbegin(); it != cleared.cend(); ++it)
            expected[size_t(it.key())] = it.value();
        const QHash<QString, QString> routed = handWrittenCells();
        for (auto it = routed.cbegin(); it != routed.cend(); ++it) {
            const CellId id = GameSheet::table().find(it.key());
            QVERIFY2(id != NoCell, qPrintable(it.key()));
            expected[size_t(id)] = it.value();
        }
        const QString homeQtrs = sheet().homeQtrs();

        import(file);

        QString difference;
        QVERIFY2(sheetEquals(sheet(), expected, &difference), qPrintable(difference));
        // The overtime count and the opponent's periods come from the file;
        // the own periods wait for the next save.
        QCOMPARE(sheet().otQuestion(), u"2"_s);
        QCOMPARE(sheet().oppQtrs(), 6);
        QCOMPARE(sheet().homeQtrs(), homeQtrs);
        // The first period, though its option stays disabled.
        QCOMPARE(sheet().selectedPeriod(), std::optional<Period>(Period::First));
        QVERIFY(!sheet().isPeriodEnabled(Period::First));
        QCOMPARE(own().selected(), 0);
        QCOMPARE(desk->fake.files.openRequests.size(), 1);
        filetest::verifyFileDialog(desk->fake.files.openRequests.first(),
                                   u"Select the source file"_s, path(u"earlier.txt"_s));
        QCOMPARE(session->filename(), QString());
        QVERIFY(boxes().isEmpty());
        // The windows show it, and the minutes window counts on from the file.
        QCOMPARE(stat->playerButton(3)->text(), FixtureNames[2]);
        QCOMPARE(button(u"cmdUdef2"_s)->text(), u"Dk..."_s);
        sheet().setChecked(sheet().player(1).onCourt, true);
        session->clock().addOneSecond();
        QCOMPARE(text("frmminplyd/lblclock1"), u"01:02:04"_s);
    }

    // An import leaves the game exactly as clearing it and then writing the
    // file would, but each cell that ends up different is announced once
    // (so each control is written once) and a cell that ends as it was is
    // not announced at all; every control shows its cell afterwards.
    void importAnnouncesEachChangedCellOnce_data()
    {
        QTest::addColumn<QString>("onto");
        QTest::newRow("a played game") << u"played"_s;
        QTest::newRow("an empty game") << u"empty"_s;
        QTest::newRow("the same game") << u"same"_s;
    }
    void importAnnouncesEachChangedCellOnce()
    {
        QFETCH(QString, onto);
        QByteArray game = gametest::handWrittenGame();
        if (onto != "played"_L1) {
            gametest::playGame(*session);
            desk->fake.messages.inputs = {u"2"_s};
            save(u"played.txt"_s);
            game = filetest::contents(path(u"played.txt"_s));
            // The same game: what the file cannot carry (the quotes in a
            // name) is imported once before.
            if (onto == "same"_L1) {
                import(path(u"played.txt"_s));
            } else {
                stop();
                start();
            }
        } else {
            gametest::playGame(*session);
        }
        const QString file = writeFile(u"game.txt"_s, game);
        const files::GameFileReading reading = files::readGameFile(game);
        QVERIFY(reading.isGameFile());

        // The clearing, then every field written, on a sheet of its own.
        GameSheet expected;
        QObject context;
        entry::watchUserStatNames(expected, &context);
        for (CellId id = 0; id < sheet().cellCount(); ++id)
            expected.setText(id, sheet().text(id));
        const QHash<CellId, QString> cleared = clearedCells();
        for (auto it = cleared.cbegin(); it != cleared.cend(); ++it)
            expected.setText(it.key(), it.value());
        // The clearing is the cells written above.
        files::importGame(expected, reading.records, filetest::NoClearing());

        const testing::SheetSnapshot before(sheet());
        QHash<CellId, int> announced;
        connect(&sheet(), &GameSheet::cellChanged, &context,
                [&announced](CellId id) { ++announced[id]; });
        import(file);

        std::vector<QString> texts;
        for (CellId id = 0; id < expected.cellCount(); ++id)
            texts.push_back(expected.text(id));
        QString difference;
        QVERIFY2(sheetEquals(sheet(), texts, &difference), qPrintable(difference));
        const testing::SheetSnapshot after(sheet());
        int differing = 0;
        for (CellId id = 0; id < sheet().cellCount(); ++id) {
            const bool differs = before.text(id) != after.text(id);
            differing += differs;
            QVERIFY2(announced.value(id) == (differs ? 1 : 0),
                     qPrintable(u"%1 announced %2 times"_s.arg(GameSheet::table().name(id).key())
                                    .arg(announced.value(id))));
        }
        QCOMPARE(announced.size(), differing);
        if (onto == "same"_L1)
            QCOMPARE(differing, 0);

        // The clearing's other work is done.
        QCOMPARE(sheet().selectedPeriod(), std::optional<Period>(Period::First));
        QCOMPARE(sheet().oppQtrs(), expected.oppQtrs());
        QCOMPARE(sheet().otQuestion(), expected.otQuestion());
        QCOMPARE(own().selected(), 0);
        QVERIFY(!own().takebackEnabled());
        QVERIFY(!button(u"cmdtakeback"_s)->isEnabled());
        // Every control shows its cell.
        for (forms::FormWindow *w : session->windows().created())
            for (const forms::Placed &placed : w->placed()) {
                if (placed.cell == NoCell)
                    continue;
                const QString &text = sheet().text(placed.cell);
                QString shown = text;
                if (auto *e = qobject_cast<QLineEdit *>(placed.widget))
                    shown = e->text();
                else if (auto *l = qobject_cast<QLabel *>(placed.widget))
                    shown = l->text();
                else if (qobject_cast<QCheckBox *>(placed.widget)
                         || qobject_cast<QRadioButton *>(placed.widget))
                    QCOMPARE(static_cast<QAbstractButton *>(placed.widget)->isChecked(),
                             sheet().isChecked(placed.cell));
                else if (auto *b = qobject_cast<QAbstractButton *>(placed.widget))
                    shown = b->text();
                QVERIFY2(shown == text, qPrintable(GameSheet::table().name(placed.cell).key()));
            }
    }

    void userStatNames_data()
    {
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<QString>("imported");
        QTest::newRow("eight characters") << u"Deflects"_s << u"Defle"_s;
        QTest::newRow("five") << u"Chrgs"_s << u"Chrgs"_s;
        QTest::newRow("two") << u"Dk"_s << u"Dk..."_s;
        QTest::newRow("empty") << QString() << u"....."_s;
        // A letter of two halves is never cut in two.
        QTest::newRow("a letter of two halves at the cut") << u"Dunk\U0001F3C0s"_s << u"Dunk."_s;
    }
    void userStatNames()
    {
        QFETCH(QString, inFile);
        QFETCH(QString, imported);
        QByteArray game = gametest::handWrittenGame();
        game.replace("\"Charges taken\"", '"' + inFile.toUtf8() + '"');
        QCOMPARE(files::importGameFile(sheet(), game, filetest::NoClearing()), QString());
        QCOMPARE(text("stat/Text1"), imported);
        QCOMPARE(text("frmHiddenStats/Text1"), imported);
        // Imported again as saved, it stays the same.
        files::setPeriodCounts(sheet());
        QCOMPARE(files::importGameFile(sheet(), files::gameFile(sheet()), filetest::NoClearing()),
                 QString());
        QCOMPARE(text("stat/Text1"), imported);
    }

    void saveImportSaveGivesTheSameFile()
    {
        gametest::playGame(*session);
        desk->fake.messages.inputs = {u"2"_s};
        save(u"first.txt"_s);
        const QByteArray first = filetest::contents(path(u"first.txt"_s));
        const QList<QByteArray> records = lines(first);
        QCOMPARE(records.size(), 62);
        QVERIFY(first.endsWith("\r\n"));
        QVERIFY(records.at(20).startsWith("\"Overtime totals\",\"2\","));
        QVERIFY(records.at(3).startsWith("\"10 Dwayne 'Rock' J\","));
        const testing::SheetSnapshot saved(sheet());

        import(path(u"first.txt"_s));
        // What the format cannot carry (the quotes in a name) and what the
        // import fills in itself (Game Information's score table) differ.
        for (const QString &cell : saved.changedCells(testing::SheetSnapshot(sheet())))
            QVERIFY2(cell.startsWith(u"stat/cmdp3="_s)
                         || cell.startsWith(u"frmHiddenStats/lblp3="_s)
                         || cell.startsWith(u"frmGameInfo/Text"_s),
                     qPrintable(cell));

        // The program started anew: the overtime count and the minutes come
        // back with the game, so nothing is asked and the file is the same.
        stop();
        start();
        import(path(u"first.txt"_s));
        save(u"second.txt"_s);
        QCOMPARE(lines(filetest::contents(path(u"second.txt"_s))), records);
        QCOMPARE(filetest::contents(path(u"second.txt"_s)), first);
        QVERIFY(desk->fake.messages.inputRequests.isEmpty());
    }

    // The clock shows a player's minutes past a day as whole hours, up to
    // the most seconds a cell holds, where they stay. A game with a player's
    // minutes imported, counted on by a second and saved imports back whole,
    // the minutes window counting from the file's seconds.
    void minutesPastADayComeBack_data()
    {
        QTest::addColumn<QString>("imported"); // slot 3's minutes in the file
        QTest::addColumn<QString>("shown");    // after one more second on court
        const char *const rows[][3] = {
            {"a second short of a day", "23:59:58", "23:59:59"},
            {"a whole day", "23:59:59", "24:00:00"},
            {"past a day", "25:00:00", "25:00:01"},
            {"a hundred hours", "99:59:59", "100:00:00"},
            {"ten digits of hours", "999999999:59:59", "1000000000:00:00"},
            {"up to the largest", "277777777777:46:38", "277777777777:46:39"},
            {"held at the largest", "277777777777:46:39", "277777777777:46:39"}};
        for (const auto &[name, imported, shown] : rows)
            QTest::newRow(name) << imported << shown;
    }
    void minutesPastADayComeBack()
    {
        QFETCH(QString, imported);
        QFETCH(QString, shown);
        import(writeFile(
            u"game.txt"_s,
            gameThatComesBack().replace("\"00:09:21\"", '"' + imported.toLatin1() + '"')));
        QCOMPARE(desk->fake.messages.texts().join(u'\n'), QString());
        const PlayerLine &line = sheet().player(3);
        sheet().setChecked(line.onCourt, true);
        session->clock().addOneSecond();
        QCOMPARE(sheet().text(line.minutes), shown);
        save(u"saved.txt"_s);
        QCOMPARE(boxes().last().text, u"Your game data file has been saved."_s);
        const std::vector<QString> expected = sheetAsImportedBack();
        // The minutes must come from the file.
        command(u"cmdResetMinutesPlayed"_s);
        desk->fake.messages.shown.clear();

        import(path(u"saved.txt"_s));

        QCOMPARE(desk->fake.messages.texts().join(u'\n'), QString());
        QString difference;
        QVERIFY2(sheetEquals(sheet(), expected, &difference), qPrintable(difference));
        QCOMPARE(sheet().text(line.mainMinutes), shown);
    }

    void importRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("says");
        const QByteArray game = gametest::handWrittenGame();
        const auto replaced = [&](const char *from, const char *to) {
            QByteArray changed = game;
            if (!changed.contains(from))
                qFatal("the hand-written game has no %s", from);
            return changed.replace(from, to);
        };
        QTest::newRow("no such file") << "missing" << QByteArray() << "could not be read from";
        QTest::newRow("a folder") << "folder" << QByteArray() << "could not be read from";
        QTest::newRow("an empty file")
            << "file" << QByteArray() << "it ends after 0 of the 737 fields of a game data file";
        QTest::newRow("a roster file")
            << "file"
            << QByteArray("\"4 Smith\",\"5 Jones\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                          "\"\",\"\",\"\",\"\"\r\n")
            << "it ends after 15 of the 737 fields of a game data file";
        QTest::newRow("cut short in the marks")
            << "file" << game.left(game.lastIndexOf("1,1,,1,0"))
            << "it ends after 677 of the 737 fields of a game data file";
        QTest::newRow("a quote before a comma in a name")
            << "file" << replaced("\"5 Lee, Jr.\"", "\"5 \"Lee\", Jr.\"")
            << "field 2 of record 21 should hold a number of overtime periods from 0 to 99 in "
               "quotes, or nothing";
        QTest::newRow("a quote before a comma in an official")
            << "file" << replaced("\"r47f5\"", "\"M. \"Ref\", Sr.\"")
            << "field 1 of record 48 should hold a quarter mark: a number without quotes, or "
               "nothing";
        QTest::newRow("minutes that are no time")
            << "file" << replaced("\"00:09:21\"", "\"9:21\"")
            << "field 2 of record 28 should hold minutes played as hh:mm:ss";
        QTest::newRow("minutes one second beyond the largest")
            << "file" << replaced("\"00:09:21\"", "\"277777777777:46:40\"")
            << "field 2 of record 28 should hold minutes played as hh:mm:ss, at most "
               "277777777777:46:39";
        QTest::newRow("a count in quotes")
            << "file" << replaced("\"00:09:21\",3", "\"00:09:21\",\"3\"")
            << "field 3 of record 28 should hold a number of quarters played, without quotes";
        QTest::newRow("more than 99 overtime periods")
            << "file" << replaced("\"Overtime totals\",\"2\"", "\"Overtime totals\",\"100\"")
            << "field 2 of record 21 should hold a number of overtime periods from 0 to 99 in "
               "quotes, or nothing";
        QTest::newRow("the game's periods without quotes")
            << "file" << replaced("\"Game totals\",\"6\"", "\"Game totals\",6")
            << "field 2 of record 22 should hold a number of periods in quotes";
        QTest::newRow("an overtime mark in quotes")
            << "file" << replaced("1,1,1,1,1\r\n", "1,1,1,1,\"1\"\r\n")
            << "field 5 of record 48 should hold an overtime mark: a number without quotes";
        QTest::newRow("a picture")
            << "file" << QByteArray("BM\x36\x04\0\0\0\0\0\0\x36\0\0\0", 14) + game
            << "it is no text file";
        // A count beyond the largest number a cell holds.
        const char *const count = "should hold a count from -999999999999999 to 999999999999999";
        QTest::newRow("a count one beyond the largest")
            << "file" << replaced("\"r2f3\"", "\"1000000000000000\"")
            << u"field 3 of record 2 "_s + count;
        QTest::newRow("a count of 308 digits")
            << "file" << replaced("\"r24f5\"", "\"" + QByteArray(308, '9') + "\"")
            << u"field 5 of record 24 "_s + count;
        QTest::newRow("blanks inside a count")
            << "file" << replaced("\"r17f3\"", "\"1 000 000 000 000 000\"")
            << u"field 3 of record 17 "_s + count;
        QTest::newRow("half beyond the largest")
            << "file" << replaced("\"r22f3\"", "\"999999999999999.5\"")
            << u"field 3 of record 22 "_s + count;
        QTest::newRow("a running score below the least")
            << "file" << replaced("\"r41f2\"", "\"-1000000000000000\"")
            << u"field 2 of record 41 "_s + count;
        // A FIFO once blocked the open for ever.
        QTest::newRow("a FIFO") << "fifo" << QByteArray() << "it is not a regular file";
    }
    void importRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, file);
        QFETCH(QString, says);
        const QString source = path(u"game.txt"_s);
        if (kind == u"folder")
            QVERIFY(QDir(dir->path()).mkdir(u"game.txt"_s));
        else if (kind == u"file")
            writeFile(u"game.txt"_s, file);
        else if (kind == u"fifo")
            QCOMPARE(mkfifo(QFile::encodeName(source).constData(), 0600), 0);
        gametest::playGame(*session);
        const Moment before = now();

        import(source);

        verifyUnchangedSince(before);
        QCOMPARE(boxes().size(), 1);
        const platform::Message &box = boxes().first();
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        QVERIFY(box.text.contains(QDir::toNativeSeparators(source)));
        QVERIFY(box.text.endsWith(u"\nThe game on screen is unchanged."_s));
        QCOMPARE(box.icon, platform::Icon::None);
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        QVERIFY(!box.title);
        // The dialog offers the file again, so the user can correct it.
        QCOMPARE(session->filename(), source);
    }

    // Counts an older program may have written, up to the largest either
    // way, import as they stand and read as their numbers.
    void importedCounts_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<double>("value");
        QTest::newRow("minus one") << QByteArray("-1") << -1.0;
        QTest::newRow("999999999") << QByteArray("999999999") << 999999999.0;
        QTest::newRow("a thousand million") << QByteArray("1000000000") << 1e9;
        QTest::newRow("the largest") << QByteArray("999999999999999") << 999999999999999.0;
        QTest::newRow("the least") << QByteArray("-999999999999999") << -999999999999999.0;
        QTest::newRow("blank between digits") << QByteArray("1 0") << 10.0;
    }
    void importedCounts()
    {
        QFETCH(QByteArray, count);
        QFETCH(double, value);
        QByteArray game = gametest::handWrittenGame();
        game.replace("\"r2f3\"", '"' + count + '"');
        QCOMPARE(files::importGameFile(sheet(), game, filetest::NoClearing()), QString());
        const CellId fgm = sheet().player(1).stat[size_t(StatColumn::Fgm)];
        QCOMPARE(sheet().text(fgm), QString::fromLatin1(count));
        QCOMPARE(sheet().number(fgm), value);
    }

    // A cell holds a count up to the largest number either way, whether a
    // click booked it onto an imported count or it was typed into More
    // Stats; Save writes it and the file imports back into the same cells.
    // A typed count beyond the largest reads as the largest and is saved so.
    void countsUpToTheLargestComeBack_data()
    {
        QTest::addColumn<QString>("box");   // empty: player 1's FGM clicked
        QTest::addColumn<QString>("input"); // typed, or player 1's FGM in the file
        QTest::addColumn<QString>("shows"); // the cell before the save
        QTest::addColumn<QString>("comesBack");
        // Player 1's FGM in the file, and after one click; the largest is
        // held.
        const char *const clicked[][2] = {{"999999998", "999999999"},
                                          {"999999999", "1000000000"},
                                          {"999999999999998", "999999999999999"},
                                          {"999999999999999", "999999999999999"},
                                          {"-1000000000", "-999999999"},
                                          {"-1000000001", "-1000000000"},
                                          {"-999999999999999", "-999999999999998"}};
        for (const auto &[from, to] : clicked)
            QTest::addRow("clicked from %s to %s", from, to) << "" << from << to << to;
        // More Stats' box, what is typed into it and what comes back: a
        // count beyond the largest reads as the largest and is saved so.
        const char *const typed[][3] = {{"txthiddentotpoints", "1000000000", "1000000000"},
                                        {"txt1", "1000000000", "1000000000"},
                                        {"txt1234ot", "1000000000", "1000000000"},
                                        {"txthiddentotpoints", "999999999", "999999999"},
                                        {"txt1", "999999999999999", "999999999999999"},
                                        {"txt1234ot", "-999999999", "-999999999"},
                                        {"txthiddentotpoints", "-1000000000", "-1000000000"},
                                        {"txt1", "-999999999999999", "-999999999999999"},
                                        {"txt1", "1000000000000000", "999999999999999"},
                                        {"txt1234ot", "-99999999999999999999", "-999999999999999"}};
        for (const auto &[box, text, back] : typed)
            QTest::addRow("%s typed into %s", text, box) << box << text << text << back;
        // A line break, which only a paste brings into a box, reads as the
        // end of the count, but the file holds it as a blank that the import
        // reads through: the digits after it would join the count, sixteen
        // of them even go beyond the largest. The count is saved as the
        // number the cell reads.
        QTest::newRow("a line break between two digits") << "txt1"
                                                         << "12\n34"
                                                         << "12\n34"
                                                         << "12";
        QTest::newRow("a line break between sixteen digits") << "txt1"
                                                             << "1\n234567890123456"
                                                             << "1\n234567890123456"
                                                             << "1";
        QTest::newRow("a line break before sixteen digits") << "txthiddentotpoints"
                                                            << "\n1234567890123456"
                                                            << "\n1234567890123456"
                                                            << "0";
        QTest::newRow("CR LF between twenty digits") << "txt1234ot"
                                                     << "-12\r\n345678901234567890"
                                                     << "-12\r\n345678901234567890"
                                                     << "-12";
    }
    void countsUpToTheLargestComeBack()
    {
        QFETCH(QString, box);
        QFETCH(QString, input);
        QFETCH(QString, shows);
        QFETCH(QString, comesBack);
        QByteArray game = gameThatComesBack();
        if (box.isEmpty())
            game.replace("\"r2f3\"", '"' + input.toLatin1() + '"');
        import(writeFile(u"game.txt"_s, game));
        QCOMPARE(desk->fake.messages.texts().join(u'\n'), QString());

        CellId id = sheet().player(1).stat[size_t(StatColumn::Fgm)];
        if (box.isEmpty()) {
            entry(1, u"cmdfgm"_s);
        } else {
            auto *more = session->windows().get<reports::MoreStatsWindow>();
            auto *edit = more->control<QLineEdit>(box);
            QVERIFY(edit);
            id = sheet().find(Form::HiddenStats, box);
            // Typed as the user types: into the shown window, the box in focus.
            more->show();
            QVERIFY(QTest::qWaitForWindowActive(more));
            edit->setFocus();
            edit->selectAll();
            if (!input.contains(u'\n'))
                QTest::keyClicks(edit, input);
            else
                edit->insert(input); // as a paste puts it there
            more->hide();
        }
        QCOMPARE(sheet().text(id), shows);
        const double number = sheet().number(id);

        save(u"saved.txt"_s);
        QCOMPARE(boxes().last().text, u"Your game data file has been saved."_s);
        const std::vector<QString> expected = sheetAsImportedBack(id, comesBack);
        desk->fake.messages.shown.clear();

        import(path(u"saved.txt"_s));

        QCOMPARE(desk->fake.messages.texts().join(u'\n'), QString());
        QString difference;
        QVERIFY2(sheetEquals(sheet(), expected, &difference), qPrintable(difference));
        QCOMPARE(sheet().number(id), number);
    }

    void importDialogs()
    {
        gametest::playGame(*session);
        session->filename() = u"earlier.txt"_s;
        const Moment before = now();
        // The menu item, its dialog cancelled.
        QAction *item = stat->findChild<QAction *>(u"mnuFileOpen"_s);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(desk->fake.files.openRequests.size(), 1);
        verifyUnchangedSince(before);
        QCOMPARE(session->filename(), u"earlier.txt"_s);
        QVERIFY(boxes().isEmpty());

        // Load Roster's file is offered next; after an import, no file.
        const QString roster = writeFile(u"roster.txt"_s, "\"4 Smith\"\r\n");
        desk->fake.files.openPaths = {roster};
        command(u"mnuloadroster"_s);
        import(writeFile(u"game.txt"_s, gametest::handWrittenGame()));
        command(u"mnuFileOpen"_s);
        QCOMPARE(desk->fake.files.openRequests.size(), 4);
        QCOMPARE(desk->fake.files.openRequests.at(0).initialName, u"earlier.txt"_s);
        QCOMPARE(desk->fake.files.openRequests.at(2).initialName, roster);
        QCOMPARE(desk->fake.files.openRequests.at(3).initialName, QString());
    }

    // -------------------------------------------------------------- save

    void overtimeQuestion_data()
    {
        // A null answer cancels the input box.
        QTest::addColumn<bool>("overtime");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("otquestion");
        QTest::addColumn<QByteArray>("countField");
        QTest::addColumn<QString>("periods");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("overtime never chosen")
            << false << QStringList() << QString() << QByteArray() << "4" << false;
        QTest::newRow("two overtime periods")
            << true << QStringList{u"2"_s} << "2" << QByteArray("\"2\"") << "6" << false;
        QTest::newRow("the default 1 kept")
            << true << QStringList() << "1" << QByteArray("\"1\"") << "5" << true;
        QTest::newRow("no overtime after all")
            << true << QStringList{u"0"_s} << "0" << QByteArray("\"0\"") << "4" << false;
        QTest::newRow("asked again until a number from 0 to 99")
            << true << QStringList{u"two"_s, u"-1"_s, u"100"_s, u"2.5"_s, QString(u""_s), u" 3 "_s}
            << "3" << QByteArray("\"3\"") << "7" << false;
    }
    void overtimeQuestion()
    {
        QFETCH(bool, overtime);
        QFETCH(QStringList, answers);
        QFETCH(QString, otquestion);
        QFETCH(QByteArray, countField);
        QFETCH(QString, periods);
        QFETCH(bool, askedAgain);
        if (overtime)
            sheet().selectPeriod(Period::Ot);
        for (const QString &answer : answers)
            desk->fake.messages.inputs.append(answer);

        save(u"game.txt"_s);

        const QList<QByteArray> records = lines(filetest::contents(path(u"game.txt"_s)));
        QCOMPARE(records.size(), 62);
        QVERIFY(records.at(20).startsWith("\"Overtime totals\"," + countField + ','));
        QVERIFY(records.at(21).startsWith("\"Game totals\",\"" + periods.toLatin1() + "\","));
        QCOMPARE(records.at(23).split(',').at(3), '"' + periods.toLatin1() + '"');
        QCOMPARE(text("stat/txtgameqtrs"), periods);
        QCOMPARE(text("stat/txtoppgameqtrs"), periods);
        QCOMPARE(sheet().homeQtrs(), periods);
        QCOMPARE(sheet().oppQtrs(), periods.toInt());
        QCOMPARE(sheet().otQuestion(), otquestion);
        const int asked = overtime ? int(qMax(answers.size(), 1)) : 0;
        QCOMPARE(desk->fake.messages.inputRequests.size(), asked);
        for (const auto &request : desk->fake.messages.inputRequests) {
            QCOMPARE(request.prompt, u"How many overtime periods were there?"_s);
            QCOMPARE(request.title, u"Enter number of OT QTRS"_s);
            QCOMPARE(request.defaultText, u"1"_s);
        }
        // The reminder first, a word on each answer that was no number, the
        // confirmation last.
        QCOMPARE(boxes().size(), 1 + qMax(asked - 1, 0) + 1);
        QCOMPARE(boxes().first().text, reminder());
        QCOMPARE(boxes().first().icon, platform::Icon::None);
        QVERIFY(!boxes().first().title);
        for (int i = 1; i < boxes().size() - 1; ++i)
            QVERIFY2(boxes().at(i).text.contains(u"a whole number from 0 to 99"_s),
                     qPrintable(boxes().at(i).text));

        save(u"again.txt"_s);
        QCOMPARE(desk->fake.messages.inputRequests.size(), asked + (askedAgain ? 1 : 0));
    }

    // Save counts the quarters played afresh: period marks ticked by hand
    // since the last count (the clock has not run) reach the file.
    void saveRecountsQuartersPlayed()
    {
        auto *minutes = session->windows().get<gameclock::MinutesPlayedWindow>();
        minutes->show();
        for (const QString &mark : {u"chkp3qtr2"_s, u"chkp3qtr4"_s})
            minutes->control<QCheckBox>(mark)->click();
        QCOMPARE(text("stat/txtQTRS(2)"), u"0"_s);

        save(u"game.txt"_s);

        const QList<QByteArray> records = lines(filetest::contents(path(u"game.txt"_s)));
        QCOMPARE(records.size(), 62);
        QCOMPARE(records.at(3).split(',').at(1), QByteArray("\"2\"")); // slot 3's line
        QCOMPARE(records.at(27).split(',').at(2), QByteArray("2"));    // slot 3's minutes line
        QCOMPARE(text("stat/txtQTRS(2)"), u"2"_s);
    }

    void saveEnds_data()
    {
        // The overtime question is answered "2" first.
        QTest::addColumn<QString>("chosen"); // empty: the dialog cancelled
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("says");
        QTest::newRow("dialog cancelled") << ""
                                          << ""
                                          << "";
        QTest::newRow("\".txt\" added") << "game"
                                        << "game.txt"
                                        << "Your game data file has been saved.";
        QTest::newRow("an earlier file replaced whole") << "earlier.txt"
                                                        << "earlier.txt"
                                                        << "Your game data file has been saved.";
        QTest::newRow("a folder that does not exist") << "gone/game.txt"
                                                      << ""
                                                      << "There was an error saving the file.";
    }
    void saveEnds()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QString, says);
        writeFile(u"earlier.txt"_s, QByteArray(100000, 'x'));
        sheet().selectPeriod(Period::Ot);
        desk->fake.messages.inputs = {u"2"_s};
        if (!chosen.isEmpty())
            desk->fake.files.savePaths = {path(chosen)};

        command(u"mnufilesave"_s);

        QCOMPARE(desk->fake.files.saveRequests.size(), 1);
        filetest::verifyFileDialog(desk->fake.files.saveRequests.first(),
                                   u"Select Saved Game destination file"_s, QString());
        const QString target = written.isEmpty() ? QString() : path(written);
        QStringList files = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
        files.removeOne(u"earlier.txt"_s);
        if (written.isEmpty() || written == u"earlier.txt") {
            QCOMPARE(files, QStringList());
        } else {
            QCOMPARE(files, QStringList{written});
        }
        if (!target.isEmpty())
            QCOMPARE(lines(filetest::contents(target)).size(), 62);
        else
            QCOMPARE(filetest::contents(path(u"earlier.txt"_s)), QByteArray(100000, 'x'));
        // The caption names the path chosen, written or not.
        QCOMPARE(stat->windowTitle(),
                 caption(chosen.isEmpty()
                             ? QString()
                             : path(chosen) + (chosen == u"game" ? u".txt"_s : QString())));
        // The answer stays, whatever became of the file.
        QCOMPARE(sheet().otQuestion(), u"2"_s);
        QCOMPARE(boxes().first().text, reminder());
        if (says.isEmpty()) {
            QCOMPARE(boxes().size(), 1);
            return;
        }
        QCOMPARE(boxes().size(), 2);
        const platform::Message &box = boxes().last();
        QCOMPARE(box.text, says);
        QCOMPARE(box.icon, platform::Icon::Exclamation);
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        QCOMPARE(box.title,
                 std::optional<QString>(target.isEmpty() ? u"Error!"_s
                                                         : QDir::toNativeSeparators(target)));
    }

    void cancelledQuestionChangesNothing()
    {
        gametest::playGame(*session);
        const QString captionBefore = stat->windowTitle();
        desk->fake.messages.inputs = {std::nullopt};
        const Moment before = now();
        QAction *item = stat->findChild<QAction *>(u"mnufilesave"_s);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(desk->fake.messages.inputRequests.size(), 1);
        verifyUnchangedSince(before);
        QCOMPARE(sheet().otQuestion(), u"1"_s);
        QVERIFY(desk->fake.files.saveRequests.isEmpty());
        QCOMPARE(stat->windowTitle(), captionBefore);
        QCOMPARE(desk->fake.messages.texts(), QStringList{reminder()});
    }

    // A failed save says so, and nothing of it stays in the folder: a file
    // that cannot grow, as on a full disk, or permissions that cannot be set
    // leave the earlier file as it was; a folder whose sync fails after the
    // rename is told as well, the new file in place.
    void aFailedWriteIsTold_data()
    {
        QTest::addColumn<QString>("call"); // fails once; empty: the file cannot grow
        QTest::addColumn<bool>("onFolder");
        QTest::newRow("the file cannot grow") << "" << false;
        QTest::newRow("its permissions cannot be set") << "fchmod" << false;
        QTest::newRow("its folder's sync fails") << "fsync" << true;
    }
    void aFailedWriteIsTold()
    {
        QFETCH(QString, call);
        QFETCH(bool, onFolder);
        gametest::playGame(*session);
        const QString target = writeFile(u"game.txt"_s, gametest::handWrittenGame());
        desk->fake.messages.inputs = {u"1"_s};
        desk->fake.files.savePaths = {target};
        filetest::withFailure(call, onFolder, 1024, [&] { command(u"mnufilesave"_s); });

        QCOMPARE(filetest::contents(target) == gametest::handWrittenGame(), !onFolder);
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"game.txt"_s});
        QCOMPARE(boxes().last().text, u"There was an error saving the file."_s);
        QCOMPARE(boxes().last().title, std::optional<QString>(u"Error!"_s));
    }
};

QTEST_MAIN(GameFileTest)
#include "tst_gamefile.moc"
