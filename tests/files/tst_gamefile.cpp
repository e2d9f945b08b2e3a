// File > "Save" and File > "Import Game File": a game file written by hand
// from the record table imported into exactly the cells it names, a played
// game saved, imported and saved again byte for byte, the overtime question,
// the ways a save ends, and the files an import refuses with the game left
// as it was.
#include "../app/AppFixture.h"
#include "PlayedGame.h"
#include "files/GameFile.h"
#include "support/SheetSnapshot.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace apptest;

namespace {

// A whole game written by hand, one line per record. Its texts name the
// record and field they stand in ("r5f3"), so that every cell shows where it
// came from; the user stat names, the player names, the minutes, the
// quarters and the marks are as a scorekeeper's game has them.
const char *const HandWrittenGame =
    R"FILE("Name","QTRS","FGM","FGA","FG%","FTM","FTA","FT%","3PTM","3PTA","3PT%","ASTS","TurnOver's","STLS","D-REB","O-REB","TOTREB","Points","Charges taken","Dk","","BLK","P-Fl","T-Fl"
"4 Smith","r2f2","r2f3","r2f4","r2f5","r2f6","r2f7","r2f8","r2f9","r2f10","r2f11","r2f12","r2f13","r2f14","r2f15","r2f16","r2f17","r2f18","r2f19","r2f20","r2f21","r2f22","r2f23","r2f24"
"5 Lee, Jr.","r3f2","r3f3","r3f4","r3f5","r3f6","r3f7","r3f8","r3f9","r3f10","r3f11","r3f12","r3f13","r3f14","r3f15","r3f16","r3f17","r3f18","r3f19","r3f20","r3f21","r3f22","r3f23","r3f24"
"10 Dwayne "Rock" J","r4f2","r4f3","r4f4","r4f5","r4f6","r4f7","r4f8","r4f9","r4f10","r4f11","r4f12","r4f13","r4f14","r4f15","r4f16","r4f17","r4f18","r4f19","r4f20","r4f21","r4f22","r4f23","r4f24"
"11 Longer Than Thirteen","r5f2","r5f3","r5f4","r5f5","r5f6","r5f7","r5f8","r5f9","r5f10","r5f11","r5f12","r5f13","r5f14","r5f15","r5f16","r5f17","r5f18","r5f19","r5f20","r5f21","r5f22","r5f23","r5f24"
"12 Müller","r6f2","r6f3","r6f4","r6f5","r6f6","r6f7","r6f8","r6f9","r6f10","r6f11","r6f12","r6f13","r6f14","r6f15","r6f16","r6f17","r6f18","r6f19","r6f20","r6f21","r6f22","r6f23","r6f24"
"14 Ray","r7f2","r7f3","r7f4","r7f5","r7f6","r7f7","r7f8","r7f9","r7f10","r7f11","r7f12","r7f13","r7f14","r7f15","r7f16","r7f17","r7f18","r7f19","r7f20","r7f21","r7f22","r7f23","r7f24"
"20 Young","r8f2","r8f3","r8f4","r8f5","r8f6","r8f7","r8f8","r8f9","r8f10","r8f11","r8f12","r8f13","r8f14","r8f15","r8f16","r8f17","r8f18","r8f19","r8f20","r8f21","r8f22","r8f23","r8f24"
"21 Prince","r9f2","r9f3","r9f4","r9f5","r9f6","r9f7","r9f8","r9f9","r9f10","r9f11","r9f12","r9f13","r9f14","r9f15","r9f16","r9f17","r9f18","r9f19","r9f20","r9f21","r9f22","r9f23","r9f24"
"22 Norton","r10f2","r10f3","r10f4","r10f5","r10f6","r10f7","r10f8","r10f9","r10f10","r10f11","r10f12","r10f13","r10f14","r10f15","r10f16","r10f17","r10f18","r10f19","r10f20","r10f21","r10f22","r10f23","r10f24"
"23 Jones","r11f2","r11f3","r11f4","r11f5","r11f6","r11f7","r11f8","r11f9","r11f10","r11f11","r11f12","r11f13","r11f14","r11f15","r11f16","r11f17","r11f18","r11f19","r11f20","r11f21","r11f22","r11f23","r11f24"
"24 Grim","r12f2","r12f3","r12f4","r12f5","r12f6","r12f7","r12f8","r12f9","r12f10","r12f11","r12f12","r12f13","r12f14","r12f15","r12f16","r12f17","r12f18","r12f19","r12f20","r12f21","r12f22","r12f23","r12f24"
"30 Jordan","r13f2","r13f3","r13f4","r13f5","r13f6","r13f7","r13f8","r13f9","r13f10","r13f11","r13f12","r13f13","r13f14","r13f15","r13f16","r13f17","r13f18","r13f19","r13f20","r13f21","r13f22","r13f23","r13f24"
"31 Lane","r14f2","r14f3","r14f4","r14f5","r14f6","r14f7","r14f8","r14f9","r14f10","r14f11","r14f12","r14f13","r14f14","r14f15","r14f16","r14f17","r14f18","r14f19","r14f20","r14f21","r14f22","r14f23","r14f24"
"32 March","r15f2","r15f3","r15f4","r15f5","r15f6","r15f7","r15f8","r15f9","r15f10","r15f11","r15f12","r15f13","r15f14","r15f15","r15f16","r15f17","r15f18","r15f19","r15f20","r15f21","r15f22","r15f23","r15f24"
"","r16f2","r16f3","r16f4","r16f5","r16f6","r16f7","r16f8","r16f9","r16f10","r16f11","r16f12","r16f13","r16f14","r16f15","r16f16","r16f17","r16f18","r16f19","r16f20","r16f21","r16f22","r16f23","r16f24"
"First Quarter","1","r17f3","r17f4","r17f5","r17f6","r17f7","r17f8","r17f9","r17f10","r17f11","r17f12","r17f13","r17f14","r17f15","r17f16","r17f17","r17f18","r17f19","r17f20","r17f21","r17f22","r17f23","r17f24"
"Second Quarter","1","r18f3","r18f4","r18f5","r18f6","r18f7","r18f8","r18f9","r18f10","r18f11","r18f12","r18f13","r18f14","r18f15","r18f16","r18f17","r18f18","r18f19","r18f20","r18f21","r18f22","r18f23","r18f24"
"Third Quarter","1","r19f3","r19f4","r19f5","r19f6","r19f7","r19f8","r19f9","r19f10","r19f11","r19f12","r19f13","r19f14","r19f15","r19f16","r19f17","r19f18","r19f19","r19f20","r19f21","r19f22","r19f23","r19f24"
"Fourth Quarter","1","r20f3","r20f4","r20f5","r20f6","r20f7","r20f8","r20f9","r20f10","r20f11","r20f12","r20f13","r20f14","r20f15","r20f16","r20f17","r20f18","r20f19","r20f20","r20f21","r20f22","r20f23","r20f24"
"Overtime totals","2","r21f3","r21f4","r21f5","r21f6","r21f7","r21f8","r21f9","r21f10","r21f11","r21f12","r21f13","r21f14","r21f15","r21f16","r21f17","r21f18","r21f19","r21f20","r21f21","r21f22","r21f23","r21f24"
"Game totals","6","r22f3","r22f4","r22f5","r22f6","r22f7","r22f8","r22f9","r22f10","r22f11","r22f12","r22f13","r22f14","r22f15","r22f16","r22f17","r22f18","r22f19","r22f20","r22f21","r22f22","r22f23","r22f24"
"Opponent Team Name","Location","DATE","QTRS","FGM","FGA","FG%","FTM","FTA","FT%","3PTM","3PTA","3PT%","AST","TO","STLS","D-REB","O-REB","TotReb","Points","Blks","P-Fls","T-Fls"
"r24f1","r24f2","r24f3","6","r24f5","r24f6","r24f7","r24f8","r24f9","r24f10","r24f11","r24f12","r24f13","r24f14","r24f15","r24f16","r24f17","r24f18","r24f19","r24f20","r24f21","r24f22","r24f23"
"Player Name","Minutes Played","Qtrs Played"
"r26f1","01:02:03",1
"r27f1","00:06:14",2
"r28f1","00:09:21",3
"r29f1","00:12:28",4
"r30f1","00:15:35",5
"r31f1","00:18:42",0
"r32f1","00:21:49",1
"r33f1","00:24:56",2
"r34f1","00:27:03",3
"r35f1","00:30:10",4
"r36f1","00:33:17",5
"r37f1","00:36:24",0
"r38f1","00:39:31",1
"r39f1","00:42:38",2
"r40f1","00:45:45",3
"r41f1","r41f2","r41f3","r41f4","r41f5","r41f6"
"r42f1","r42f2","r42f3","r42f4","r42f5"
"r43f1","r43f2","r43f3","r43f4","r43f5"
"r44f1","r44f2","r44f3","r44f4","r44f5","r44f6"
"r45f1","r45f2","r45f3","r45f4","r45f5"
"r46f1","r46f2","r46f3","r46f4","r46f5"
"r47f1","r47f2","r47f3","r47f4","r47f5","r47f6","r47f7","r47f8"
1,1,1,1,1
,,,,0
1,,,,0
1,1,,1,0
0,,1,,
,1,,1,0
,,,1,1
,,,,0
,,,,0
,,,,0
,,,,0
,,,,0
,,,,0
,,,,0
,,,,0)FILE";

QByteArray handWrittenGame()
{
    return QByteArray(HandWrittenGame).replace("\n", "\r\n") + "\r\n";
}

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

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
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
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(name));
        return file.fileName();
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
    static void verifyDialog(const platform::FileDialogRequest &asked, const QString &title,
                             const QString &initialName)
    {
        QCOMPARE(asked.title, title);
        QCOMPARE(asked.filter, u"All files (*.*)|*.*|Text files|*.txt"_s);
        QCOMPARE(asked.filterIndex, 2);
        QCOMPARE(asked.defaultExtension, u"txt"_s);
        QCOMPARE(asked.initialName, initialName);
    }
    static const QString &reminder()
    {
        static const QString text = u"Make sure to save your shot chart in a separate file from "
                                    u"the menu File|Save Shot Chart before exiting HoopLedger."_s;
        return text;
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
        const QString file = writeFile(u"game.txt"_s, handWrittenGame());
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
        verifyDialog(desk->fake.files.openRequests.first(), u"Select the source file"_s,
                     path(u"earlier.txt"_s));
        QCOMPARE(session->filename(), QString());
        QVERIFY(boxes().isEmpty());
        // The windows show it, and the minutes window counts on from the file.
        QCOMPARE(stat->playerButton(3)->text(), FixtureNames[2]);
        QCOMPARE(button(u"cmdUdef2"_s)->text(), u"Dk..."_s);
        sheet().setChecked(sheet().player(1).onCourt, true);
        session->clock().addOneSecond();
        QCOMPARE(text("frmminplyd/lblclock1"), u"01:02:04"_s);
    }

    void saveImportSaveGivesTheSameFile()
    {
        gametest::playGame(*session);
        desk->fake.messages.inputs = {u"2"_s};
        save(u"first.txt"_s);
        const QByteArray first = contents(path(u"first.txt"_s));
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
        QCOMPARE(lines(contents(path(u"second.txt"_s))), records);
        QCOMPARE(contents(path(u"second.txt"_s)), first);
        QVERIFY(desk->fake.messages.inputRequests.isEmpty());
    }

    void importRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("says");
        const QByteArray game = handWrittenGame();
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
            << "field 2 of record 21 should hold a number of overtime periods";
        QTest::newRow("a quote before a comma in an official")
            << "file" << replaced("\"r47f5\"", "\"M. \"Ref\", Sr.\"")
            << "field 1 of record 48 should hold a quarter mark";
        QTest::newRow("minutes that are no time")
            << "file" << replaced("\"00:09:21\"", "\"9:21\"")
            << "field 2 of record 28 should hold minutes played as hh:mm:ss";
        QTest::newRow("a count in quotes")
            << "file" << replaced("\"00:09:21\",3", "\"00:09:21\",\"3\"")
            << "field 3 of record 28 should hold a number of quarters played";
        QTest::newRow("more than 99 overtime periods")
            << "file" << replaced("\"Overtime totals\",\"2\"", "\"Overtime totals\",\"100\"")
            << "field 2 of record 21 should hold a number of overtime periods";
        QTest::newRow("a picture")
            << "file" << QByteArray("BM\x36\x04\0\0\0\0\0\0\x36\0\0\0", 14) + game
            << "it is no text file";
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

    void importDialogs()
    {
        gametest::playGame(*session);
        session->filename() = u"earlier.txt"_s;
        const Moment before = now();
        command(u"mnuFileOpen"_s); // cancelled
        verifyUnchangedSince(before);
        QCOMPARE(session->filename(), u"earlier.txt"_s);
        QVERIFY(boxes().isEmpty());

        // Load Roster's file is offered next; after an import, no file.
        const QString roster = writeFile(u"roster.txt"_s, "\"4 Smith\"\r\n");
        desk->fake.files.openPaths = {roster};
        command(u"mnuloadroster"_s);
        import(writeFile(u"game.txt"_s, handWrittenGame()));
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

        const QList<QByteArray> records = lines(contents(path(u"game.txt"_s)));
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
        verifyDialog(desk->fake.files.saveRequests.first(), u"Select Saved Game destination file"_s,
                     QString());
        const QString target = written.isEmpty() ? QString() : path(written);
        QStringList files = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
        files.removeOne(u"earlier.txt"_s);
        if (written.isEmpty() || written == u"earlier.txt") {
            QCOMPARE(files, QStringList());
        } else {
            QCOMPARE(files, QStringList{written});
        }
        if (!target.isEmpty())
            QCOMPARE(lines(contents(target)).size(), 62);
        else
            QCOMPARE(contents(path(u"earlier.txt"_s)), QByteArray(100000, 'x'));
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
        command(u"mnufilesave"_s);
        verifyUnchangedSince(before);
        QCOMPARE(sheet().otQuestion(), u"1"_s);
        QVERIFY(desk->fake.files.saveRequests.isEmpty());
        QCOMPARE(stat->windowTitle(), captionBefore);
        QCOMPARE(desk->fake.messages.texts(), QStringList{reminder()});
    }

    void aFailedWriteKeepsTheEarlierFile()
    {
        // The file system refuses more than a few bytes, as a full disk does.
        gametest::playGame(*session);
        const QString target = writeFile(u"game.txt"_s, handWrittenGame());
        desk->fake.messages.inputs = {u"1"_s};
        desk->fake.files.savePaths = {target};
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit before = limit;
        limit.rlim_cur = 1024;
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        command(u"mnufilesave"_s);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(contents(target), handWrittenGame());
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"game.txt"_s});
        QCOMPARE(boxes().last().text, u"There was an error saving the file."_s);
        QCOMPARE(boxes().last().title, std::optional<QString>(u"Error!"_s));
    }
};

QTEST_MAIN(GameFileTest)
#include "tst_gamefile.moc"
