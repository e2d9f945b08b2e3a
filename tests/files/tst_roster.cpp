// The Roster menu's Save, Load and Clear: the roster file as written and as
// read, the dialogs and their cancel paths, the three copies of the names,
// and the files that are refused without changing anything.
#include "files/Roster.h"

#include "FileChecks.h"
#include "HandWrittenGame.h"
#include "clock/GameClock.h"
#include "sheet/GameSheet.h"
#include "support/FakePlatform.h"
#include "support/SheetSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace sheet;
using namespace Qt::StringLiterals;

namespace {

// Fifteen names: the given ones, then empty.
QStringList fifteen(QStringList names)
{
    // A list already holding PlayerCount names or more is returned as it came, never cut;
    // fifteen({u"a"_s}) gives "a" followed by fourteen empty strings.
    while (names.size() < PlayerCount)
        names.append(QString());
    return names;
}

// The number appears twice because both %1 markers take the same argument, so slot 3 holds "3
// Player 3"; the names come in slot order starting at 1.
QStringList numbered(int count)
{
    QStringList names;
    for (int p = 1; p <= count; ++p)
        names.append(u"%1 Player %1"_s.arg(p));
    return names;
}

// The records of a roster file, written out by hand.
QByteArray quotedLine(const QStringList &texts)
{
    QByteArray line;
    for (const QString &text : texts)
        line += (line.isEmpty() ? "\"" : ",\"") + text.toLatin1() + '"';
    return line + "\r\n";
}

} // namespace

// Every test gets a fresh fake platform, sheet, clock and temporary folder from init(). The fake
// answers file dialogs from the queued savePaths and openPaths, and it records each dialog request
// and each message box shown.
class RosterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<fakes::FakePlatform> fake;
    std::unique_ptr<GameSheet> sheet;
    std::unique_ptr<gameclock::GameClock> clock;
    std::unique_ptr<QTemporaryDir> dir;
    // This is the path the roster commands read and write through the context. It is cleared in
    // init(), so the first dialog of a test offers no initial name.
    QString filename;
    const filetest::NoClearing noClearing{};

    // The filename is handed over so that a load can replace it, as load() and loadRefused()
    // check. No owner widget is given here.
    files::CommandContext context() { return {*sheet, *clock, filename, nullptr, noClearing}; }
    QString path(const QString &name) const { return dir->filePath(name); }
    // Returns the full path written, so a test can queue it straight into the fake's dialog
    // answers.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return filetest::writeFile(path(name), bytes);
    }

    // A game under way: names, a few statistics, the third period.
    void playSomeGame()
    {
        files::setRosterNames(*sheet, numbered(15));
        sheet->setText(sheet->playerCell(4, StatColumn::Points), u"12"_s);
        sheet->setText(sheet->teamCell(StatColumn::Points), u"30"_s);
        // Stepping to Third leaves a later period selected, so load() can see the selection return
        // to First and the cancel and refusal tests can see it stay on Third.
        sheet->selectPeriod(Period::Second);
        sheet->selectPeriod(Period::Third);
    }

    // Reads the names back from the sheet in slot order.
    QStringList names() const { return files::rosterNames(*sheet); }

    void verifyCopiesAgree() { filetest::verifyCopiesAgree(*sheet); }

    // Only the names and their labels differ between the two moments.
    static void verifyOnlyNamesChanged(const testing::SheetSnapshot &before,
                                       const testing::SheetSnapshot &after)
    {
        // Each changed cell must be one of the name copies, identified by its name prefix. Any
        // other cell fails the test with that cell's name as the message.
        for (const QString &cell : before.changedCells(after)) {
            const bool name = cell.startsWith(u"stat/cmdp"_s)
                || cell.startsWith(u"frmHiddenStats/lblp"_s)
                || cell.startsWith(u"frmminplyd/txtp"_s);
            QVERIFY2(name, qPrintable(cell));
        }
    }

private Q_SLOTS:
    // Each test starts from a newly installed fake, an empty sheet and clock, and an empty
    // temporary folder.
    void init()
    {
        fake = std::make_unique<fakes::FakePlatform>();
        fake->install();
        sheet = std::make_unique<GameSheet>();
        clock = std::make_unique<gameclock::GameClock>(*sheet);
        dir = std::make_unique<QTemporaryDir>();
        filename.clear();
    }
    // The clock was built over the sheet, so it is destroyed before the sheet.
    void cleanup()
    {
        clock.reset();
        sheet.reset();
        fake.reset();
        dir.reset();
    }

    // ------------------------------------------------------------- saving
    void save_data()
    {
        // Each row gives the names set on the sheet and the exact bytes expected in the saved
        // file.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("file");
        // Commas and blanks inside the quotes are kept as typed. A name longer than thirteen
        // characters is written whole, with no cut.
        QTest::newRow("names as typed")
            << fifteen({u"4 Smith"_s, QString(), u"12 Lee, Jr."_s, u" 7 Blank "_s,
                        u"23 Longer Than Thirteen"_s})
            << QByteArray("\"4 Smith\",\"\",\"12 Lee, Jr.\",\" 7 Blank \","
                          "\"23 Longer Than Thirteen\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                          "\"\",\"\"\r\n");
        QTest::newRow("every slot empty")
            << fifteen({})
            << QByteArray("\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                          "\"\",\"\"\r\n");
        // A double quote inside a name is written as a single quote, so the quoting of the record
        // stays intact.
        QTest::newRow("a quote in a name")
            << fifteen({u"Dwayne \"Rock\""_s})
            << QByteArray("\"Dwayne 'Rock'\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                          "\"\",\"\",\"\",\"\"\r\n");
        // A name that fits Windows-1252 is written one byte per character.
        QTest::newRow("Windows-1252")
            << fifteen({u"4 M\u00FCller"_s})
            << QByteArray("\"4 M\xFCller\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                          "\"\",\"\",\"\",\"\"\r\n");
        // The literal is split after \x91 because a hex escape runs on over every hex digit that
        // follows it, so an adjoining "e" would be read as part of the escape.
        QTest::newRow("beyond Windows-1252: UTF-8")
            << fifteen({u"9 \u0110or\u0111e"_s})
            << QByteArray("\"9 \xC4\x90or\xC4\x91"
                          "e\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                          "\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
    }
    void save()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, file);
        files::setRosterNames(*sheet, names);
        // An earlier, longer file of that name is replaced whole.
        writeFile(u"team.txt"_s, QByteArray(400, 'x'));
        const testing::SheetSnapshot before(*sheet);
        // The dialog is answered with a name that has no extension, and the file appears as
        // team.txt, so saving adds the extension.
        fake->files.savePaths = {path(u"team"_s)};

        files::saveRosterCommand(context());

        QCOMPARE(filetest::contents(path(u"team.txt"_s)), file);
        // Only team.txt remains, so saving leaves no temporary or second file behind.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{u"team.txt"_s});
        QVERIFY(fake->messages.shown.isEmpty());
        // Saving reads the names but writes nothing to the sheet.
        QVERIFY(before.changedCells(testing::SheetSnapshot(*sheet)).isEmpty());
        QCOMPARE(fake->files.saveRequests.size(), 1);
        // The initial name is empty because init() cleared the filename.
        filetest::verifyFileDialog(fake->files.saveRequests.first(),
                                   u"Select the destination file"_s, QString());
    }

    // No save path is queued, so the fake answers the dialog as cancelled. Nothing is written, no
    // message appears and the names stay as they were.
    void saveCancelled()
    {
        playSomeGame();
        files::saveRosterCommand(context());
        QCOMPARE(fake->files.saveRequests.size(), 1);
        QVERIFY(QDir(dir->path()).isEmpty());
        QVERIFY(fake->messages.shown.isEmpty());
        QCOMPARE(names(), numbered(15));
    }

    // The folder does not exist, so the save fails. The user sees exactly one plain message with
    // an OK button, no icon and no title, and the message names the file.
    void saveIntoAMissingFolder()
    {
        playSomeGame();
        fake->files.savePaths = {path(u"gone/team.txt"_s)};
        files::saveRosterCommand(context());
        QVERIFY(!QFile::exists(path(u"gone/team.txt"_s)));
        QCOMPARE(fake->messages.shown.size(), 1);
        const platform::Message &box = fake->messages.shown.first();
        QVERIFY2(box.text.startsWith(u"The roster could not be saved to"_s), qPrintable(box.text));
        QVERIFY(box.text.contains(u"team.txt"_s));
        QCOMPARE(box.icon, platform::Icon::None);
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        QVERIFY(!box.title);
    }

    // A failed save is told, and nothing of it stays in the folder: a file
    // that cannot grow, as on a full disk, or permissions that cannot be set
    // leave the earlier file as it was; where only the folder's sync fails
    // after the rename, the new roster stands and the message says so.
    void aFailedWriteIsTold_data()
    {
        // An empty call name selects the row in which the file cannot grow.
        QTest::addColumn<QString>("call"); // fails once; empty: the file cannot grow
        QTest::addColumn<bool>("onFolder");
        QTest::addColumn<QString>("tail"); // the message's last line
        const QString kept = u"An earlier file of that name is left as it was."_s;
        QTest::newRow("the file cannot grow") << "" << false << kept;
        QTest::newRow("its permissions cannot be set") << "fchmod" << false << kept;
        QTest::newRow("its folder's sync fails")
            << "fsync" << true
            << "The file holds the new roster, but it may not outlast a power cut.";
    }
    void aFailedWriteIsTold()
    {
        QFETCH(QString, call);
        QFETCH(bool, onFolder);
        QFETCH(QString, tail);
        // The earlier file holds the numbered roster in the saved form, so afterwards it can be
        // compared byte for byte.
        const QByteArray earlier = quotedLine(numbered(15));
        const QString target = writeFile(u"team.txt"_s, earlier);
        playSomeGame();
        files::setRosterNames(*sheet, fifteen({u"new"_s}));
        fake->files.savePaths = {target};
        filetest::withFailure(call, onFolder, 16, [&] { files::saveRosterCommand(context()); });

        // Only a failed folder sync leaves the new roster in place. Every other failure must leave
        // the earlier bytes untouched.
        QCOMPARE(filetest::contents(target),
                 onFolder ? files::rosterFile(fifteen({u"new"_s})) : earlier);
        // Hidden entries are listed as well, so a leftover temporary file with a leading dot would
        // also fail the test.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"team.txt"_s});
        QCOMPARE(fake->messages.shown.size(), 1);
        // The tail must be the message's last line, that is, the text after its final newline.
        QVERIFY2(fake->messages.texts().first().endsWith(u'\n' + tail),
                 qPrintable(fake->messages.texts().first()));
    }

    // ------------------------------------------------------------ loading
    void load_data()
    {
        // Each row gives the file's bytes and the fifteen names expected on the sheet after the
        // load.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one record") << quotedLine(numbered(15)) << numbered(15);
        QByteArray lines;
        for (const QString &name : numbered(15))
            lines += quotedLine({name});
        // Records after the first go on filling the next slots, so fifteen one-field lines give
        // the same roster as one fifteen-field line.
        QTest::newRow("fifteen names on fifteen lines") << lines << numbered(15);
        // Slots that the file does not reach are emptied rather than kept from the game.
        QTest::newRow("ten fields empty slots 11 to 15")
            << quotedLine(numbered(10)) << fifteen(numbered(10));
        QTest::newRow("every name empty") << quotedLine(fifteen({})) << fifteen({});
        QTest::newRow("long names, commas and blanks")
            << quotedLine({u"23 Longer Than Thirteen"_s, u" 7 Lee, Jr. "_s, QString()})
            << fifteen({u"23 Longer Than Thirteen"_s, u" 7 Lee, Jr. "_s});
        // The inner quotes are kept, and the field still ends at the quote that comes just before
        // the comma.
        QTest::newRow("a quote inside a name")
            << QByteArray("\"Dwayne \"The Rock\" J\",\"5 Lee\"\r\n")
            << fifteen({u"Dwayne \"The Rock\" J"_s, u"5 Lee"_s});
        // Bare LF line endings are accepted, and so is a last record with no line end.
        QTest::newRow("LF line ends, no last line end")
            << QByteArray("\"4 Smith\"\n\"5 Jones\"") << fifteen({u"4 Smith"_s, u"5 Jones"_s});
        // An unquoted field is read as it stands, and two commas together give an empty slot.
        QTest::newRow("bare and empty fields")
            << QByteArray("12,,\"x\"\r\n") << fifteen({u"12"_s, QString(), u"x"_s});
        // The byte that Windows-1252 uses for ü is read back as ü.
        QTest::newRow("Windows-1252")
            << QByteArray("\"4 M\xFCller\"\r\n") << fifteen({u"4 M\u00FCller"_s});
        // Only the first fifteen fields are names; whatever follows is ignored.
        QTest::newRow("sixteen names")
            << quotedLine(numbered(15) + QStringList{u"16 Extra"_s}) << numbered(15);
        // The second record fills slots 13 to 15, and its fourth field would be a sixteenth name,
        // so it is dropped.
        QTest::newRow("a second record")
            << quotedLine(numbered(12)) + quotedLine({u"13 A"_s, u"14 B"_s, u"15 C"_s, u"16 D"_s})
            << numbered(12) + QStringList{u"13 A"_s, u"14 B"_s, u"15 C"_s};
    }
    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        // A game is set up first, so the load has names, statistics and a later period that it
        // could change.
        playSomeGame();
        const QString source = writeFile(u"roster.txt"_s, file);
        const testing::SheetSnapshot before(*sheet);
        fake->files.openPaths = {source};

        files::loadRosterCommand(context());

        // this-> is needed because the local names from QFETCH hides the member function.
        QCOMPARE(this->names(), names);
        verifyCopiesAgree();
        verifyOnlyNamesChanged(before, testing::SheetSnapshot(*sheet));
        // The first period is selected again, though its option stays disabled.
        QCOMPARE(sheet->selectedPeriod(), std::optional<Period>(Period::First));
        QVERIFY(!sheet->isPeriodEnabled(Period::First));
        // A successful load counts one nonstartup on the clock, whereas clear() checks for none.
        QCOMPARE(clock->nonstartup(), 1);
        // After the load, the filename becomes the path that was read.
        QCOMPARE(filename, source);
        QVERIFY(fake->messages.shown.isEmpty());
    }

    // The queued open paths are used in order. The second dialog offers the path chosen the first
    // time, and the roster from the second file ends up on the sheet.
    void loadOffersTheLastPath()
    {
        const QString first = writeFile(u"a.txt"_s, quotedLine({u"A"_s}));
        const QString second = writeFile(u"b.txt"_s, quotedLine({u"B"_s}));
        fake->files.openPaths = {first, second};
        files::loadRosterCommand(context());
        files::loadRosterCommand(context());
        QCOMPARE(names().first(), u"B"_s);
        QCOMPARE(fake->files.openRequests.size(), 2);
        filetest::verifyFileDialog(fake->files.openRequests.at(0), u"Select the source file"_s,
                                   QString());
        filetest::verifyFileDialog(fake->files.openRequests.at(1), u"Select the source file"_s,
                                   first);
        QCOMPARE(filename, second);
    }

    // No open path is queued, so the dialog is cancelled. It was offered the earlier filename, and
    // afterwards nothing on the sheet, the period or the filename has changed.
    void loadCancelled()
    {
        playSomeGame();
        filename = u"earlier.txt"_s;
        const testing::SheetSnapshot before(*sheet);
        files::loadRosterCommand(context());
        QCOMPARE(fake->files.openRequests.size(), 1);
        QCOMPARE(fake->files.openRequests.first().initialName, u"earlier.txt"_s);
        QVERIFY(before.changedCells(testing::SheetSnapshot(*sheet)).isEmpty());
        QCOMPARE(sheet->selectedPeriod(), std::optional<Period>(Period::Third));
        QCOMPARE(filename, u"earlier.txt"_s);
        QCOMPARE(clock->nonstartup(), 1);
        QVERIFY(fake->messages.shown.isEmpty());
    }

    void loadRefused_data()
    {
        // Each kind builds a different roster.txt, and each row gives the phrase the refusal
        // message must contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("no such file") << "missing"
                                      << "could not be read";
        QTest::newRow("a folder") << "folder"
                                  << "could not be read";
        QTest::newRow("an empty file") << "empty"
                                       << "holds no roster";
        QTest::newRow("only line ends") << "line ends"
                                        << "holds no roster";
        QTest::newRow("a picture") << "binary"
                                   << "holds no roster";
        QTest::newRow("larger than any roster") << "huge"
                                                << "holds no roster";
        QTest::newRow("a game data file") << "game"
                                          << "is a game data file, not a roster";
        // A FIFO once blocked the open for ever.
        QTest::newRow("a FIFO") << "fifo"
                                << "it is not a regular file";
    }
    void loadRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        const QString source = path(u"roster.txt"_s);
        // For "missing" nothing is created. The binary bytes are given with an explicit length
        // because they contain NUL bytes, which would end a plain C string. "huge" is one byte
        // over MaxRosterFileSize. The FIFO is created with mode 0600, and the load must refuse it
        // instead of waiting on it.
        if (kind == u"folder")
            QVERIFY(QDir(dir->path()).mkdir(u"roster.txt"_s));
        else if (kind == u"empty")
            writeFile(u"roster.txt"_s, QByteArray());
        else if (kind == u"line ends")
            writeFile(u"roster.txt"_s, "\r\n\r\n  \r\n");
        else if (kind == u"binary")
            writeFile(u"roster.txt"_s, QByteArray("BM\x36\x04\0\0\0\0\0\0\x36\0\0\0\"a\"", 18));
        else if (kind == u"huge")
            writeFile(u"roster.txt"_s, QByteArray(files::MaxRosterFileSize + 1, 'x'));
        else if (kind == u"game")
            writeFile(u"roster.txt"_s, gametest::handWrittenGame());
        else if (kind == u"fifo")
            QCOMPARE(mkfifo(QFile::encodeName(source).constData(), 0600), 0);
        playSomeGame();
        const testing::SheetSnapshot before(*sheet);
        fake->files.openPaths = {source};

        files::loadRosterCommand(context());

        // A refused file changes no cell and does not reset the period.
        QVERIFY(before.changedCells(testing::SheetSnapshot(*sheet)).isEmpty());
        QCOMPARE(sheet->selectedPeriod(), std::optional<Period>(Period::Third));
        QCOMPARE(fake->messages.shown.size(), 1);
        const platform::Message &box = fake->messages.shown.first();
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        // The path is expected in the platform's native separators.
        QVERIFY(box.text.contains(QDir::toNativeSeparators(source)));
        QVERIFY(box.text.contains(u"The player names are unchanged."_s));
        QCOMPARE(box.icon, platform::Icon::None);
        QVERIFY(!box.title);
        // The dialog remembers what was chosen, so the user can correct it.
        QCOMPARE(filename, source);
    }

    // Each row is a roster that must survive a save followed by a load.
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("every name empty") << fifteen({});
        QTest::newRow("full roster") << numbered(15);
        QTest::newRow("gaps, long names, commas and blanks")
            << fifteen({QString(), u"23 Longer Than Thirteen Characters"_s, u"12 Lee, Jr."_s,
                        u"  7 Blanks  "_s, u","_s, u" "_s});
        // Names beyond Windows-1252 are saved as UTF-8, as in save(), and must come back
        // unchanged.
        QTest::newRow("beyond Windows-1252")
            << fifteen({u"9 \u0110or\u0111e"_s, u"4 M\u00FCller"_s, u"11 \u5F20\u4F1F"_s});
    }
    void roundTrip()
    {
        QFETCH(QStringList, names);
        files::setRosterNames(*sheet, names);
        fake->files.savePaths = {path(u"roster.txt"_s)};
        files::saveRosterCommand(context());
        // The names are cleared before loading, so the comparison cannot pass on names that were
        // never read from the file.
        files::clearRosterCommand(context());
        fake->files.openPaths = {path(u"roster.txt"_s)};
        files::loadRosterCommand(context());
        QCOMPARE(this->names(), names);
        verifyCopiesAgree();
        QVERIFY(fake->messages.shown.isEmpty());
    }

    // ----------------------------------------------------------- clearing
    void clear()
    {
        playSomeGame();
        filename = u"earlier.txt"_s;
        const testing::SheetSnapshot before(*sheet);
        files::clearRosterCommand(context());
        QCOMPARE(names(), fifteen({}));
        verifyCopiesAgree();
        verifyOnlyNamesChanged(before, testing::SheetSnapshot(*sheet));
        QCOMPARE(sheet->text(sheet->playerCell(4, StatColumn::Points)), u"12"_s);
        QCOMPARE(sheet->selectedPeriod(), std::optional<Period>(Period::Third));
        QCOMPARE(filename, u"earlier.txt"_s);
        QCOMPARE(clock->nonstartup(), 0);
        QVERIFY(fake->messages.shown.isEmpty());
        QVERIFY(fake->files.openRequests.isEmpty() && fake->files.saveRequests.isEmpty());
    }

    // Only two names are given, and both button cells are reported before any label. Every one of
    // the fifteen labels is reported, while the other buttons, already empty, are not.
    void namesGoToTheButtonsFirst()
    {
        // A window showing a label can rely on its button holding the name.
        QStringList order;
        connect(sheet.get(), &GameSheet::cellChanged, this,
                [&](CellId id) { order.append(GameSheet::table().name(id).name); });
        files::setRosterNames(*sheet, {u"a"_s, u"b"_s});
        QCOMPARE(
            order,
            (QStringList{u"cmdp1"_s, u"cmdp2"_s, u"lblp1"_s, u"lblp2"_s, u"lblp3"_s, u"lblp4"_s,
                         u"lblp5"_s, u"lblp6"_s, u"lblp7"_s, u"lblp8"_s, u"lblp9"_s, u"lblp10"_s,
                         u"lblp11"_s, u"lblp12"_s, u"lblp13"_s, u"lblp14"_s, u"lblp15"_s}));
    }
};

// The fake platform stands in for every dialog and message, so these tests run with a
// QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(RosterTest)
#include "tst_roster.moc"
