// How long a whole game takes to be saved to and imported from a game data
// file, through the program's own windows: File > "Save" and File > "Import
// Game File" as the menu runs them (the desktop's boxes and dialogs answered
// by the fakes), each timed by turns with its floor:
// - Save, of the longer game as played: the same text built from the same
//   cells in plain Qt (one QString appended in place, a quote or line break
//   mended as the program's writer mends it, the bytes in the code page it
//   chooses) and written into the same path with the same steps that make
//   the program's save last (a new file beside it, synced, renamed over the
//   path, the folder synced), in plain POSIX;
// - Import: two games imported in turn, each onto the other (a played game,
//   and the same game played on a second time), the floor the same screen changes written into
//   plain Qt copies of the windows (PlainCopy.h), then repainted.
// Then the parts of both alone: the file's bytes made from the game (beside
// the floor's text), the file read and checked (beside a plain reader that
// reads and checks the same fields), the checked file written into the game.
//
//     QT_QPA_PLATFORM=offscreen bench/bench_gamefile [rounds] [folder]
//
// The files go into a new folder inside `folder` (the system's temporary
// folder unless given): /dev/shm shows the program's own work, a disk adds
// the same two flushes to both.
#include "PlainCopy.h"
#include "app/Clearing.h"
#include "app/ProgramStart.h"
#include "app/Session.h"
#include "app/StatWindow.h"
#include "files/GameFile.h"
#include "files/PlayedGame.h"
#include "support/FakePlatform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using bench::settle;

// Runs `step` `rounds` times and prints the median, least and greatest time.
void measure(const char *name, int rounds, const std::function<void()> &step)
{
    std::vector<double> times;
    times.reserve(size_t(rounds));
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-34s median %8.1f us  min %8.1f us  max %8.1f us\n", name,
                times[times.size() / 2], times.front(), times.back());
}

// What a timed step waits for: the repaints it asked for, or nothing (a part
// that touches no window, whose time the event loop's round would blur).
enum class Then { Repaint, Nothing };

// Runs `real(r)` and `floor(r)` by turns, each followed by `then`; prints
// both and returns the ratio of the medians.
double besideFloor(const char *name, int rounds, const std::function<void(int)> &real,
                   const std::function<void(int)> &floor, Then then = Then::Repaint)
{
    std::vector<double> r, f;
    QElapsedTimer timer;
    const auto step = [&](const std::function<void(int)> &run, int i, std::vector<double> &times) {
        timer.start();
        run(i);
        if (then == Then::Repaint)
            settle();
        times.push_back(double(timer.nsecsElapsed()));
    };
    for (int i = 0; i < rounds; ++i) {
        step(real, i, r);
        step(floor, i, f);
    }
    bench::printBeside(name, r, f);
    return bench::median(r) / bench::median(f);
}

// The floor's save: the bytes into a new file in `folder`, synced, renamed
// over `path`, then the folder synced so that the rename lasts too. False
// when any step failed.
bool plainSave(const QByteArray &path, const QByteArray &folder, const QByteArray &bytes)
{
    QByteArray temp = folder + "/.plain-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool done =
        ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    done = ::close(fd) == 0 && done;
    if (!done || ::rename(temp.constData(), path.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    done = ::fsync(dir) == 0;
    return ::close(dir) == 0 && done;
}

const QByteArray Utf8Mark("\xEF\xBB\xBF");

// The characters of the bytes 0x80 to 0x9F in Windows-1252, as Qt's codec
// reads them; the other bytes are the characters of their own number.
const QString &windows1252High()
{
    static const QString high = [] {
        QByteArray bytes;
        for (int b = 0x80; b < 0xA0; ++b)
            bytes += char(b);
        QStringDecoder windows1252("windows-1252");
        return QString(windows1252.decode(bytes));
    }();
    return high;
}

QByteArray plainUtf8(const QString &text)
{
    return text.startsWith(QChar(0xFEFF)) ? Utf8Mark + text.toUtf8() : text.toUtf8();
}

// The file's bytes in the code page the program's writer chooses: ASCII as
// it stands; Windows-1252 when that holds every character and its bytes do
// not read as UTF-8; UTF-8 otherwise.
[[gnu::always_inline]] inline QByteArray plainBytes(const QString &text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    const QString &high = windows1252High();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *next = bytes.data();
    for (const QChar c : text) {
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)) {
            *next++ = char(c.unicode());
            continue;
        }
        const qsizetype i = high.indexOf(c);
        if (i < 0)
            return plainUtf8(text);
        *next++ = char(0x80 + i);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoded only when made a QString.
    const QString readBack = utf8.decode(bytes);
    return bytes.startsWith(Utf8Mark) || !utf8.hasError() ? plainUtf8(text) : bytes;
}

// The game data file as a plain Qt developer builds it from the program's
// table of its fields: the cells' texts appended to one QString, a quote
// written as ' and a line break (CR LF as one) as a blank, as the format has
// no escape, then its bytes (plainBytes).
[[gnu::always_inline]] inline QByteArray plainText(const sheet::GameSheet &sheet)
{
    using Kind = files::GameFieldKind;
    QString text;
    text.reserve(4096);
    const auto quoted = [&text](const QString &value) {
        text += u'"';
        if (std::any_of(value.begin(), value.end(),
                        [](QChar c) { return c == u'"' || c == u'\r' || c == u'\n'; })) {
            QString mended = value;
            mended.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
            text += mended.replace(u'"', u'\'');
        } else {
            text += value;
        }
        text += u'"';
    };
    for (const files::GameRecordLayout &record : files::gameFileLayout()) {
        for (const files::GameField &field : record) {
            if (&field != &record.front())
                text += u',';
            switch (field.kind) {
            case Kind::Label:
                quoted(field.label);
                break;
            case Kind::Count:
                text += QString::number(sheet.text(field.cell).toInt());
                break;
            case Kind::OvertimeCount:
                if (!sheet.otQuestion().isEmpty())
                    quoted(sheet.otQuestion());
                break;
            case Kind::Mark:
                if (sheet.isChecked(field.cell))
                    text += u'1';
                break;
            case Kind::OvertimeMark:
                text += sheet.isChecked(field.cell) ? u'1' : u'0';
                break;
            default:
                quoted(sheet.text(field.cell));
                break;
            }
        }
        text += u"\r\n"_s;
    }
    return plainBytes(text);
}

// A field as the floor's reader reads it.
struct PlainField {
    enum Shape : char { Quoted, Bare, Empty };
    Shape shape = Empty;
    QString text;
};
using PlainRecord = QList<PlainField>;

// The fields of a record file one after another: a comma or a line end
// between two, a quoted text ended by a quote that a separator follows,
// blanks around a field left out, blank lines passed over.
class PlainFields {
public:
    explicit PlainFields(const QString &text) : m_text(text) { }

    std::optional<PlainField> next()
    {
        for (;;) {
            while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
                ++m_pos;
            if (m_pos < m_text.size() && !isLineEnd(m_text[m_pos]))
                break;
            const bool afterComma = std::exchange(m_afterComma, false);
            if (m_pos == m_text.size())
                return afterComma ? std::optional(PlainField{}) : std::nullopt;
            skipLineEnd();
            if (afterComma)
                return PlainField{};
        }
        m_afterComma = false;
        PlainField field;
        if (m_text[m_pos] == u'"')
            field = quoted();
        else if (m_text[m_pos] != u',')
            field = bare();
        if (m_pos < m_text.size()) {
            if (m_text[m_pos] == u',') {
                ++m_pos;
                m_afterComma = true;
            } else if (isLineEnd(m_text[m_pos])) {
                skipLineEnd();
            }
        }
        return field;
    }

private:
    static bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
    static bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
    bool isSeparator(qsizetype i) const
    {
        return i == m_text.size() || m_text[i] == u',' || isLineEnd(m_text[i]);
    }
    void skipLineEnd() { m_pos += QStringView(m_text).sliced(m_pos).startsWith(u"\r\n") ? 2 : 1; }
    PlainField quoted()
    {
        const qsizetype start = ++m_pos;
        while (m_pos < m_text.size() && !isLineEnd(m_text[m_pos])) {
            if (m_text[m_pos] == u'"' && isSeparator(m_pos + 1)) {
                PlainField field{PlainField::Quoted, m_text.sliced(start, m_pos - start)};
                ++m_pos;
                return field;
            }
            ++m_pos;
        }
        return {PlainField::Quoted, m_text.sliced(start, m_pos - start)};
    }
    PlainField bare()
    {
        const qsizetype start = m_pos;
        while (!isSeparator(m_pos))
            ++m_pos;
        qsizetype end = m_pos;
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        return {PlainField::Bare, m_text.sliced(start, end - start)};
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    bool m_afterComma = false;
};

// A whole number of at most `most` digits, blanks around it allowed.
std::optional<qint64> plainDigits(QStringView text, qsizetype most)
{
    text = text.trimmed();
    if (text.isEmpty() || text.size() > most
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return text.toLongLong();
}

bool isPlainWhole(QStringView text)
{
    return plainDigits(text, 9).has_value();
}

// "hh:mm:ss", the hours two digits or more, within the seconds a cell holds.
bool isPlainTime(QStringView text)
{
    const qsizetype h = text.size() - 6;
    if (h < 2 || text[h] != u':' || text[h + 3] != u':')
        return false;
    const std::optional<qint64> hours = plainDigits(text.first(h), 15);
    const std::optional<qint64> minutes = plainDigits(text.sliced(h + 1, 2), 2);
    const std::optional<qint64> seconds = plainDigits(text.sliced(h + 4, 2), 2);
    return hours && minutes && seconds && *minutes < 60 && *seconds < 60
        && *hours * 3600 + *minutes * 60 + *seconds <= qint64(sheet::LargestNumber);
}

// A count's text within the largest number either way: only a text longer
// than fifteen characters can hold one beyond it. Its number is the sign,
// digits and point it begins with, blanks left out.
bool isPlainCount(QStringView text)
{
    if (text.size() <= 15)
        return true;
    QString number = text.toString();
    number.remove(u' ').remove(u'\t');
    qsizetype end = number.startsWith(u'+') || number.startsWith(u'-') ? 1 : 0;
    bool digits = false, point = false;
    for (; end < number.size(); ++end) {
        if (number[end] >= u'0' && number[end] <= u'9')
            digits = true;
        else if (number[end] == u'.' && !point)
            point = true;
        else
            break;
    }
    return !digits || std::fabs(QStringView(number).first(end).toDouble()) <= sheet::LargestNumber;
}

// Whether a field holds what the program's table says its field must.
bool plainFits(const files::GameField &layout, const PlainField &field)
{
    using Kind = files::GameFieldKind;
    const bool bare = field.shape == PlainField::Bare;
    const bool quoted = field.shape == PlainField::Quoted;
    const bool empty = field.shape == PlainField::Empty;
    switch (layout.kind) {
    case Kind::Minutes:
        return !empty && isPlainTime(field.text);
    case Kind::Count:
        return bare && isPlainWhole(field.text);
    case Kind::GamePeriods:
    case Kind::OppPeriods:
        return quoted && isPlainWhole(field.text);
    case Kind::OvertimeCount:
        return empty || (quoted && plainDigits(field.text, 9).value_or(100) < 100);
    case Kind::Mark:
    case Kind::OvertimeMark:
        return empty || (bare && isPlainWhole(field.text));
    case Kind::Text:
        return !layout.count || isPlainCount(field.text);
    default:
        return true;
    }
}

// The file's text: UTF-8 after its mark or where its bytes are UTF-8,
// Windows-1252 otherwise.
QString plainDecoded(const QByteArray &bytes)
{
    const bool marked = bytes.startsWith(Utf8Mark);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(bytes).sliced(marked ? Utf8Mark.size() : 0));
    if (!marked && utf8.hasError()) {
        QStringDecoder windows1252("windows-1252");
        text = windows1252.decode(bytes);
    }
    return text;
}

// The floor's reader: the file's records, each field checked for what the
// program's table says it must hold as it is read; none when the file is no
// game data file.
[[gnu::always_inline]] inline std::vector<PlainRecord> plainRead(const QByteArray &bytes)
{
    if (bytes.size() > files::MaxGameFileSize || bytes.contains('\0'))
        return {};
    const QString text = plainDecoded(bytes);
    PlainFields fields(text);
    const std::vector<files::GameRecordLayout> &layout = files::gameFileLayout();
    std::vector<PlainRecord> records;
    records.reserve(layout.size());
    for (const files::GameRecordLayout &kinds : layout) {
        PlainRecord record;
        record.reserve(qsizetype(kinds.size()));
        for (const files::GameField &kind : kinds) {
            std::optional<PlainField> field = fields.next();
            if (!field || !plainFits(kind, *field))
                return {};
            record.append(std::move(*field));
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Whether the floor's reader read the program's records.
bool sameRecords(const std::vector<files::Record> &program, const std::vector<PlainRecord> &plain)
{
    const auto sameField = [](const files::Field &a, const PlainField &b) {
        const PlainField::Shape shape = a.kind == files::Field::Kind::Quoted ? PlainField::Quoted
            : a.kind == files::Field::Kind::Bare                             ? PlainField::Bare
                                                                             : PlainField::Empty;
        return shape == b.shape && a.text == b.text;
    };
    return std::equal(program.begin(), program.end(), plain.begin(), plain.end(),
                      [&](const files::Record &a, const PlainRecord &b) {
                          return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameField);
                      });
}

// The two figures of Save, the command and its text alone, each as a pair
// of functions never inlined, program and floor, so that callgrind can
// weigh the two (see the README).
[[gnu::noinline]] QByteArray programText(const sheet::GameSheet &sheet)
{
    return files::gameFile(sheet);
}

[[gnu::noinline]] QByteArray floorText(const sheet::GameSheet &sheet)
{
    return plainText(sheet);
}

// The file read and checked, program and floor, apart for callgrind too.
[[gnu::noinline]] files::GameFileReading programRead(const QByteArray &bytes)
{
    return files::readGameFile(bytes);
}

[[gnu::noinline]] std::vector<PlainRecord> floorRead(const QByteArray &bytes)
{
    return plainRead(bytes);
}

// File > "Save" as the menu runs it, into `path`.
[[gnu::noinline]] void programSave(forms::CommandRegistry &commands, fakes::FakePlatform &fake,
                                   const QString &path)
{
    fake.files.savePaths = {path};
    commands.run({u"stat"_s, u"mnufilesave"_s});
}

// The floor's save: the folder its dialog opens in made sure of (made when
// missing, as the command's dialog makes it), the text built and written
// into `path`, and the main window's caption set as the program sets it.
[[gnu::noinline]] bool floorSave(const sheet::GameSheet &sheet, const QString &dialogFolder,
                                 const QByteArray &path, const QByteArray &folder, QWidget *window)
{
    if (!QFileInfo::exists(dialogFolder))
        QDir().mkpath(dialogFolder);
    const bool saved = plainSave(path, folder, plainText(sheet));
    window->setWindowTitle(window->windowTitle());
    return saved;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app::setUpLookAndFeel(application);
    const int rounds = bench::countArgument(argc, argv, 1, 200, 1);
    const QString base = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    QTemporaryDir folder(base + u"/bench_gamefile-XXXXXX"_s);
    if (!folder.isValid()) {
        std::fprintf(stderr, "no folder could be made in %s\n", qPrintable(base));
        return 1;
    }
    std::printf("files in %s\n", qPrintable(folder.path()));

    fakes::FakePlatform fake;
    fake.install();
    app::Session session;
    session.startUp();
    session.stat()->show();
    // The number of overtime periods, asked by the saves of the two games.
    fake.messages.inputs = {u"2"_s, u"2"_s};
    forms::CommandRegistry &commands = session.commands();

    // Two games with different figures in most cells, each saved as played
    // (a name holds a quote, others letters beyond Windows-1252): the played
    // game, and the same game played on a second time, the widest. The
    // floor's text must be the program's file of each.
    const QString played = folder.filePath(u"played.txt"_s);
    const QString longer = folder.filePath(u"longer.txt"_s);
    QByteArray longerBytes;
    for (const QString &game : {played, longer}) {
        gametest::playGame(session);
        settle();
        fake.files.savePaths = {game};
        commands.run({u"stat"_s, u"mnufilesave"_s});
        const QByteArray bytes = readAll(game);
        if (bytes.isEmpty() || plainText(session.sheet()) != bytes) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(game).fileName()),
                         bytes.isEmpty() ? "the game was not saved"
                                         : "the floor's text differs from the program's file");
            return 1;
        }
        longerBytes = bytes;
    }
    const QByteArray playedBytes = readAll(played);
    // The games' files are UTF-8; the floor's other code pages are held to
    // the program's writer on texts of their own.
    for (const QString &text : {u"4 Smith"_s, u"12 M\u00FCller \u20AC"_s, u"\u00C3\u00A9"_s,
                                u"\uFEFF4 Smith"_s, u"14 \u0110or\u0111e"_s}) {
        if (plainBytes(text) != files::encodeRecordText(text)) {
            std::fprintf(stderr, "the floor writes \"%s\" in another code page\n",
                         qPrintable(text));
            return 1;
        }
    }
    std::printf("game data file: %lld bytes (the longer game %lld), %d messages shown\n",
                static_cast<long long>(playedBytes.size()),
                static_cast<long long>(longerBytes.size()), int(fake.messages.shown.size()));

    // Save of the longer game as played. The program's save and the floor's
    // write the same bytes, each once untimed, so that every timed round of
    // both replaces a file.
    const QString saved = folder.filePath(u"game.txt"_s);
    const QByteArray savedName = QFile::encodeName(saved);
    const QByteArray folderName = QFile::encodeName(folder.path());
    const QString dialogFolder = fake.documentsFolder();
    QWidget *window = session.stat();
    programSave(commands, fake, saved);
    const QByteArray programBytes = readAll(saved);
    if (!floorSave(session.sheet(), dialogFolder, savedName, folderName, window)
        || readAll(saved) != programBytes || programBytes != longerBytes) {
        std::fprintf(stderr, "the floor's save differs from the program's\n");
        return 1;
    }
    bool floorSaved = true;
    const double saveRatio = besideFloor(
        "Save (the command)", rounds, [&](int) { programSave(commands, fake, saved); },
        [&](int) {
            floorSaved = floorSave(session.sheet(), dialogFolder, savedName, folderName, window)
                && floorSaved;
        });
    if (!floorSaved) {
        std::fprintf(stderr, "the floor's save failed\n");
        return 1;
    }
    const double textRatio = besideFloor(
        "the file's bytes made", rounds, [&](int) { (void)programText(session.sheet()); },
        [&](int) { (void)floorText(session.sheet()); }, Then::Nothing);

    const QString games[] = {played, longer};
    const auto import = [&](int i) {
        fake.files.openPaths = {games[i % 2]};
        commands.run({u"stat"_s, u"mnuFileOpen"_s});
    };
    // What one import changes: the cells announced, the controls that differ.
    bench::PlainCopy copy(session.windows().created());
    settle();
    const std::vector<bench::PlainCopy::Look> before = copy.looks();
    int announced = 0;
    {
        QObject counter;
        QObject::connect(&session.sheet(), &sheet::GameSheet::cellChanged, &counter,
                         [&announced] { ++announced; });
        import(0);
    }
    settle();
    const auto changes = bench::PlainCopy::changes(before, copy.looks());
    std::printf("an import announces %d cell changes; %zu of the %zu controls differ\n", announced,
                changes.size(), copy.controlCount());
    if (files::gameFile(session.sheet()) != playedBytes) {
        std::fprintf(stderr, "the imported game saves differently\n");
        return 1;
    }
    // The import of one game onto the other and back, turn about
    // with the same screen changes on the copy.
    const double importRatio = besideFloor(
        "Import Game File (the command)", rounds, [&](int i) { import(i + 1); },
        [&](int i) { copy.replay(changes, i % 2 == 0); });
    fake.messages.shown.clear();

    // The played game's file read and checked, beside a plain reader of the
    // same fields, which must read the program's records from both files.
    for (const QString &game : games) {
        const QByteArray file = readAll(game);
        const files::GameFileReading reading = programRead(file);
        if (!reading.isGameFile() || !sameRecords(reading.records, floorRead(file))) {
            std::fprintf(stderr, "%s: the floor's reader reads other records than the program's\n",
                         qPrintable(QFileInfo(game).fileName()));
            return 1;
        }
    }
    const files::GameFileReading reading = files::readGameFile(playedBytes);
    // ... and refuses the files the program refuses: each field in turn made
    // a quoted count beyond the largest, which only a label, a name or a
    // text that holds no count may hold.
    QList<files::Record> changed(reading.records.begin(), reading.records.end());
    for (files::Record &record : changed) {
        for (files::Field &field : record) {
            const files::Field kept =
                std::exchange(field, files::Field::quoted(u"1000000000000000"_s));
            const QByteArray file = files::recordFile(changed);
            field = kept;
            if (files::readGameFile(file).isGameFile() == plainRead(file).empty()) {
                std::fprintf(stderr,
                             "the floor's reader takes a field the program refuses, "
                             "or the other way round\n");
                return 1;
            }
        }
    }
    const double readRatio = besideFloor(
        "the file read and checked", rounds, [&](int) { (void)programRead(playedBytes); },
        [&](int) { (void)floorRead(playedBytes); }, Then::Nothing);
    const app::GameClearing clearing(session.sheet(), session.own(), session.opponent());
    measure("the checked file into the game", rounds,
            [&] { files::importGame(session.sheet(), reading.records, clearing); });
    bench::printRatio("save", saveRatio);
    bench::printRatio("import", importRatio);
    bench::printRatio("save_text", textRatio);
    bench::printRatio("read", readRatio);
    return 0;
}
