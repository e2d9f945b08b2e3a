#include "files/GameFile.h"

#include "files/Roster.h"
#include "platform/Platform.h"
#include "platform/WholeFile.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace files {

namespace {

using namespace sheet;
using Kind = GameFieldKind;

// ------------------------------------------------------------- the layout

GameField label(const char *text)
{
    return {Kind::Label, NoCell, QString::fromLatin1(text), {}, 0};
}

// A cell that the import writes back into itself and into `copies`.
GameField cellText(CellId cell, std::initializer_list<CellId> copies = {})
{
    GameField field{Kind::Text, cell, {}, {cell}, 0};
    field.into.insert(field.into.end(), copies.begin(), copies.end());
    return field;
}

// A cell that holds a count, imported as cellText() does.
GameField countText(CellId cell, std::initializer_list<CellId> copies = {})
{
    GameField field = cellText(cell, copies);
    field.count = true;
    return field;
}

// The cells of a stat column, own or opponent: counts, but for the
// percentages.
template <typename Column> GameField statText(Column column, CellId cell)
{
    const bool percent =
        column == Column::FgPer || column == Column::FtPer || column == Column::TpPer;
    return percent ? cellText(cell) : countText(cell);
}

// A cell that the file carries and the import passes over.
GameField savedOnly(CellId cell)
{
    return {Kind::Text, cell, {}, {}, 0};
}

void addLabels(GameRecordLayout &record, std::initializer_list<const char *> texts)
{
    for (const char *text : texts)
        record.push_back(label(text));
}

std::vector<GameRecordLayout> buildLayout()
{
    const CellTable &t = GameSheet::table();
    std::vector<GameRecordLayout> records;
    records.reserve(GameRecordCount);

    // The own columns' header, with the names of the user-defined stats.
    GameRecordLayout header;
    addLabels(header,
              {"Name", "QTRS", "FGM", "FGA", "FG%", "FTM", "FTA", "FT%", "3PTM", "3PTA", "3PT%",
               "ASTS", "TurnOver's", "STLS", "D-REB", "O-REB", "TOTREB", "Points"});
    for (CellId name : t.team().udefName)
        header.push_back({Kind::StatName, name, {}, {}, 0});
    addLabels(header, {"BLK", "P-Fl", "T-Fl"});
    records.push_back(std::move(header));

    // A line per player: the name, then the 23 columns.
    for (int p = 1; p <= PlayerCount; ++p) {
        GameRecordLayout line{{Kind::PlayerName, t.player(p).name, {}, {}, p}};
        for (int c = 0; c < StatColumnCount; ++c)
            line.push_back(statText(StatColumn(c), t.player(p).stat[size_t(c)]));
        records.push_back(std::move(line));
    }

    // A line per period: its title, "1" or the overtime count, the 22
    // columns a period has.
    const char *const PeriodTitles[PeriodCount] = {
        "First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter", "Overtime totals"};
    for (Period q : AllPeriods) {
        GameRecordLayout line{label(PeriodTitles[int(q)])};
        line.push_back(q == Period::Ot ? GameField{Kind::OvertimeCount, NoCell, {}, {}, 0}
                                       : label("1"));
        for (int c = 0; c < StatColumnCount; ++c)
            if (const CellId cell = t.period(q).stat[size_t(c)]; cell != NoCell)
                line.push_back(statText(StatColumn(c), cell));
        records.push_back(std::move(line));
    }

    // The game's totals; More Stats shows the personal fouls too.
    const TeamCells &team = t.team();
    GameRecordLayout totals{label("Game totals"),
                            {Kind::GamePeriods, team.stat[size_t(StatColumn::Qtrs)], {}, {}, 0}};
    for (int c = columnIndex(StatColumn::Fgm); c < StatColumnCount; ++c)
        totals.push_back(StatColumn(c) == StatColumn::PFl
                             ? countText(team.stat[size_t(c)], {team.hiddenFouls})
                             : statText(StatColumn(c), team.stat[size_t(c)]));
    records.push_back(std::move(totals));

    GameRecordLayout oppHeader;
    addLabels(oppHeader,
              {"Opponent Team Name",
               "Location",
               "DATE",
               "QTRS",
               "FGM",
               "FGA",
               "FG%",
               "FTM",
               "FTA",
               "FT%",
               "3PTM",
               "3PTA",
               "3PT%",
               "AST",
               "TO",
               "STLS",
               "D-REB",
               "O-REB",
               "TotReb",
               "Points",
               "Blks",
               "P-Fls",
               "T-Fls"});
    records.push_back(std::move(oppHeader));

    // The opponent: Save takes the first three columns from the main
    // window's copies; Import writes both windows, and the points and fouls
    // into More Stats and Game Information too.
    const OpponentLine &opp = t.opponent();
    GameRecordLayout oppLine{cellText(opp.teamName),
                             cellText(opp.location),
                             cellText(opp.date),
                             {Kind::OppPeriods, opp.gameQtrs, {}, {}, 0}};
    for (int c = 0; c < OppColumnCount; ++c) {
        const OppColumn column = OppColumn(c);
        const CellId own = opp.cell[size_t(c)];
        const CellId copy = opp.mainCopy[size_t(c)];
        GameField field = statText(column, own);
        if (copy != NoCell)
            field.into.push_back(copy);
        if (column == OppColumn::Fgm || column == OppColumn::Fga || column == OppColumn::FgPer)
            field.cell = copy;
        if (column == OppColumn::Points)
            field.into.insert(field.into.end(), {opp.scoreTotal, opp.totalPoints});
        if (column == OppColumn::PFl)
            field.into.push_back(opp.totalFouls);
        oppLine.push_back(std::move(field));
    }
    records.push_back(std::move(oppLine));

    GameRecordLayout minutesHeader;
    addLabels(minutesHeader, {"Player Name", "Minutes Played", "Qtrs Played"});
    records.push_back(std::move(minutesHeader));

    // A minutes line per player: the minutes window's name box (the
    // button's own cell), its minutes, the quarters played.
    for (int p = 1; p <= PlayerCount; ++p) {
        const PlayerLine &line = t.player(p);
        const CellId qtrs = line.stat[size_t(StatColumn::Qtrs)];
        records.push_back({savedOnly(line.name),
                           {Kind::Minutes, line.minutes, {}, {}, p},
                           {Kind::Count, qtrs, {}, {qtrs}, p}});
    }

    // The scores, fouls and points by period of both teams. Game
    // Information's score table gets the running scores and the own total.
    GameRecordLayout ownRunning, ownFouls, ownPoints, oppRunning, oppFouls, oppPoints;
    for (Period q : AllPeriods) {
        const PeriodLine &line = t.period(q);
        ownRunning.push_back(countText(line.ownRunning, {line.scoreOwn}));
        ownFouls.push_back(countText(line.stat[size_t(StatColumn::PFl)]));
        // Import takes the period points from the period lines.
        ownPoints.push_back(savedOnly(line.stat[size_t(StatColumn::Points)]));
        oppRunning.push_back(countText(line.oppRunning, {line.scoreOpp}));
        oppFouls.push_back(countText(line.oppFouls));
        oppPoints.push_back(countText(line.oppPoints));
    }
    ownRunning.push_back(countText(team.hiddenPoints, {team.scoreTotal}));
    // ... and the opponent's total from the opponent line.
    oppRunning.push_back(savedOnly(opp.totalPoints));
    for (GameRecordLayout *record :
         {&ownRunning, &ownFouls, &ownPoints, &oppRunning, &oppFouls, &oppPoints})
        records.push_back(std::move(*record));

    const GameInfoFields &info = t.gameInfo();
    records.push_back({cellText(info.homeTeam), cellText(info.visitingTeam), cellText(info.date),
                       cellText(info.location), cellText(info.officials[0]),
                       cellText(info.officials[1]), cellText(info.officials[2]),
                       cellText(info.attendance)});

    // The quarter marks of each player, overtime last.
    for (int p = 1; p <= PlayerCount; ++p) {
        GameRecordLayout marks;
        for (Period q : AllPeriods)
            marks.push_back({q == Period::Ot ? Kind::OvertimeMark : Kind::Mark,
                             t.player(p).periodMarks[size_t(q)],
                             {},
                             {},
                             p});
        records.push_back(std::move(marks));
    }
    return records;
}

// ------------------------------------------------------------- the values

// A whole number of up to `digits` digits (at most 18), blanks around it
// allowed.
std::optional<qint64> digitsNumber(QStringView text, qsizetype digits)
{
    text = text.trimmed();
    if (text.isEmpty() || text.size() > digits)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A whole number of up to nine digits, blanks around it allowed.
std::optional<int> wholeNumber(QStringView text)
{
    const std::optional<qint64> n = digitsNumber(text, 9);
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

constexpr int MostOvertimePeriods = 99;
// An imported user stat name has five characters.
constexpr qsizetype StatNameLength = 5;

std::optional<int> overtimePeriods(QStringView text)
{
    const std::optional<int> n = wholeNumber(text);
    return n && *n <= MostOvertimePeriods ? n : std::nullopt;
}

// The seconds of a minutes text "hh:mm:ss" as the clock shows it, the hours
// going on past a day ("25:00:01") up to the most seconds a cell holds
// (LargestNumber, "277777777777:46:39"): the range of the minutes cells, so
// that every time Save writes comes back and no other.
std::optional<qint64> clockSeconds(QStringView text)
{
    const qsizetype hours = text.size() - 6;
    if (hours < 2 || text.at(hours) != u':' || text.at(hours + 3) != u':')
        return std::nullopt;
    // Fifteen digits of hours still count their seconds within 64 bits.
    const std::optional<qint64> h = digitsNumber(text.first(hours), 15);
    const std::optional<int> m = wholeNumber(text.sliced(hours + 1, 2));
    const std::optional<int> s = wholeNumber(text.sliced(hours + 4, 2));
    if (!h || !m || !s || *m > 59 || *s > 59)
        return std::nullopt;
    const qint64 seconds = *h * 3600 + *m * 60 + *s;
    if (seconds > qint64(LargestNumber))
        return std::nullopt;
    return seconds;
}

// Whether the field holds what a field of its kind must.
bool fits(const GameField &layout, const Field &field)
{
    const bool bare = field.kind == Field::Kind::Bare;
    const bool quoted = field.kind == Field::Kind::Quoted;
    const bool empty = field.kind == Field::Kind::Empty;
    switch (layout.kind) {
    case Kind::Minutes:
        return !empty && clockSeconds(field.text);
    case Kind::Count:
        return bare && wholeNumber(field.text);
    case Kind::GamePeriods:
    case Kind::OppPeriods:
        return quoted && wholeNumber(field.text);
    case Kind::OvertimeCount:
        return empty || (quoted && overtimePeriods(field.text));
    case Kind::Mark:
    case Kind::OvertimeMark:
        return empty || (bare && wholeNumber(field.text));
    case Kind::Text:
        return !layout.count || isWithinLargest(field.text);
    case Kind::Label:
    case Kind::PlayerName:
    case Kind::StatName:
        break;
    }
    return true;
}

// What a field of its kind must hold, as a message names it. Made only for
// a field that does not fit: every field of a file that imports fits.
QString expectedContent(const GameField &layout)
{
    switch (layout.kind) {
    case Kind::Minutes:
        return u"minutes played as hh:mm:ss, at most %1"_s.arg(clockText(qint64(LargestNumber)));
    case Kind::Count:
        return u"a number of quarters played, without quotes"_s;
    case Kind::GamePeriods:
    case Kind::OppPeriods:
        return u"a number of periods in quotes"_s;
    case Kind::OvertimeCount:
        return u"a number of overtime periods from 0 to 99 in quotes, or nothing"_s;
    case Kind::Mark:
        return u"a quarter mark: a number without quotes, or nothing"_s;
    case Kind::OvertimeMark:
        return u"an overtime mark: a number without quotes"_s;
    case Kind::Text:
        return u"a count from -%1 to %1"_s.arg(numberText(LargestNumber));
    case Kind::Label:
    case Kind::PlayerName:
    case Kind::StatName:
        break;
    }
    return QString();
}

// The number a cell's text begins with, as a whole number.
qint64 wholePart(double value)
{
    return qint64(std::clamp(std::trunc(value), -1e15, 1e15));
}

// A played game's file is under 4,000 characters: room for it from the
// start, so that the text is never moved as it grows.
constexpr qsizetype GameFileRoom = 4096;

// Whether a count cell's text, as the file holds it (its line breaks as
// blanks), imports back as the number the cell reads.
bool countComesBack(const GameSheet &sheet, CellId cell)
{
    const QString text = sheet.text(cell);
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return isWithinLargest(text);
    const QString written = oneLine(text);
    return isWithinLargest(written) && readNumber(written) == sheet.number(cell);
}

// Writes a field as Save writes it.
void writeField(RecordWriter &writer, const GameSheet &sheet, const GameField &field)
{
    switch (field.kind) {
    case Kind::Label:
        writer.quoted(field.label);
        return;
    case Kind::Count:
        writer.number(wholePart(sheet.number(field.cell)));
        return;
    case Kind::OvertimeCount:
        if (sheet.otQuestion().isEmpty())
            writer.empty();
        else
            writer.quoted(sheet.otQuestion());
        return;
    case Kind::Mark:
        if (sheet.isChecked(field.cell))
            writer.number(1);
        else
            writer.empty();
        return;
    case Kind::OvertimeMark:
        writer.number(sheet.isChecked(field.cell) ? 1 : 0);
        return;
    case Kind::Text:
        // A count is checked as the file will hold it, its line breaks
        // blanks that the import reads through ("12\n34" as 1234,
        // "1\n234..." beyond the largest). One that would come back as
        // another number or beyond the largest is saved as the number the
        // cell reads. Every other text is written as it stands, with no copy
        // made.
        if (field.count && !countComesBack(sheet, field.cell)) {
            writer.quoted(numberText(sheet.number(field.cell)));
            return;
        }
        break;
    case Kind::PlayerName:
    case Kind::StatName:
    case Kind::Minutes:
    case Kind::GamePeriods:
    case Kind::OppPeriods:
        break;
    }
    writer.quoted(sheet.text(field.cell));
}

// Writes one checked field where the layout sends it; the player names are
// kept in `names` for the end.
void importField(GameSheet &sheet, const GameField &field, const Field &value, QStringList &names)
{
    switch (field.kind) {
    case Kind::Label:
    case Kind::GamePeriods:
        break;
    case Kind::Text:
    case Kind::Count:
        for (CellId id : field.into)
            sheet.setText(id, value.text);
        break;
    case Kind::PlayerName:
        names[field.slot - 1] = value.text;
        break;
    case Kind::StatName: {
        // Cut to five, then padded with full stops to five. (Cut first, so
        // that a letter of two halves is never split and the same name
        // comes back at the next import.)
        QString name = firstCharacters(value.text, StatNameLength);
        name += QString(StatNameLength - name.size(), u'.');
        sheet.setText(field.cell, name);
        break;
    }
    case Kind::Minutes: {
        // The minutes window keeps its minutes as whole seconds; the main
        // window's column shows the same.
        const PlayerLine &line = sheet.player(field.slot);
        const qint64 seconds = clockSeconds(value.text).value_or(0);
        sheet.setText(line.mainMinutes, clockText(seconds));
        sheet.setNumber(line.seconds, double(seconds));
        sheet.setText(line.minutes, clockText(seconds));
        break;
    }
    case Kind::OppPeriods:
        sheet.setOppQtrs(wholeNumber(value.text).value_or(4));
        break;
    case Kind::OvertimeCount: {
        const std::optional<int> count = overtimePeriods(value.text);
        sheet.setOtQuestion(value.kind == Field::Kind::Empty || !count ? QString()
                                                                       : QString::number(*count));
        break;
    }
    case Kind::Mark:
    case Kind::OvertimeMark:
        // The clearing left every mark clear.
        if (wholeNumber(value.text) == 1)
            sheet.setChecked(field.cell, true);
        break;
    }
}

// A message's title of its own, as the boxes of Save carry them.
void tellExclaiming(const QString &text, const QString &title)
{
    platform::message(text, platform::Buttons::Ok, platform::Icon::Exclamation, title);
}

} // namespace

const std::vector<GameRecordLayout> &gameFileLayout()
{
    static const std::vector<GameRecordLayout> layout = buildLayout();
    return layout;
}

// ------------------------------------------------------------------ saving

void setPeriodCounts(GameSheet &sheet)
{
    const int periods = 4 + overtimePeriods(sheet.otQuestion()).value_or(0);
    sheet.setHomeQtrs(QString::number(periods));
    sheet.setText(sheet.teamCell(StatColumn::Qtrs), sheet.homeQtrs());
    sheet.setOppQtrs(periods);
    sheet.setText(sheet.opponent().gameQtrs, QString::number(sheet.oppQtrs()));
}

QByteArray gameFile(const GameSheet &sheet)
{
    RecordWriter writer(GameFileRoom);
    for (const GameRecordLayout &layout : gameFileLayout()) {
        for (const GameField &field : layout)
            writeField(writer, sheet, field);
        writer.endRecord();
    }
    return writer.bytes();
}

// ----------------------------------------------------------------- reading

GameFileReading readGameFile(const QByteArray &bytes)
{
    const auto refused = [](const QString &problem) { return GameFileReading{{}, problem}; };
    if (bytes.size() > MaxGameFileSize)
        return refused(u"it is larger than any game data file"_s);
    if (bytes.contains('\0'))
        return refused(u"it is no text file"_s);
    RecordReader reader(bytes);
    const std::vector<GameRecordLayout> &layout = gameFileLayout();
    std::vector<Record> records;
    records.reserve(layout.size());
    qsizetype fields = 0;
    for (size_t r = 0; r < layout.size(); ++r) {
        Record record = reader.take(qsizetype(layout[r].size()));
        fields += record.size();
        if (record.size() < qsizetype(layout[r].size()))
            return refused(
                u"it ends after %1 of the %2 fields of a game data file"_s.arg(fields).arg(
                    GameFieldCount));
        for (qsizetype f = 0; f < record.size(); ++f) {
            const GameField &field = layout[r][size_t(f)];
            if (!fits(field, record.at(f)))
                return refused(u"field %1 of record %2 should hold %3"_s.arg(f + 1).arg(r + 1).arg(
                    expectedContent(field)));
        }
        records.push_back(std::move(record));
    }
    return {std::move(records), QString()};
}

void importGame(GameSheet &sheet, const std::vector<Record> &records,
                const GameDataClearing &clearing)
{
    const std::vector<GameRecordLayout> &layout = gameFileLayout();
    Q_ASSERT(records.size() == layout.size());
    // Most cells are cleared and then written again: written together, each
    // cell that ends up different is shown once, and the others not at all.
    sheet.writeTogether([&] {
        sheet.selectPeriod(Period::First);
        clearing.clearGameData();
        QStringList names(PlayerCount);
        for (size_t r = 0; r < layout.size() && r < records.size(); ++r)
            for (size_t f = 0; f < layout[r].size() && f < size_t(records[r].size()); ++f)
                importField(sheet, layout[r][f], records[r].at(qsizetype(f)), names);
        // The names last: the buttons, then the labels that copy them.
        setRosterNames(sheet, names);
    });
}

QString importGameFile(GameSheet &sheet, const QByteArray &bytes, const GameDataClearing &clearing)
{
    const GameFileReading reading = readGameFile(bytes);
    if (reading.isGameFile())
        importGame(sheet, reading.records, clearing);
    return reading.problem;
}

// ---------------------------------------------------------------- commands

bool askOvertimePeriods(GameSheet &sheet)
{
    platform::MessageBoxes *boxes = platform::services().messages;
    for (;;) {
        const std::optional<QString> answer = boxes
            ? boxes->input(u"How many overtime periods were there?"_s, u"Enter number of OT QTRS"_s,
                           u"1"_s)
            : std::nullopt;
        if (!answer)
            return false;
        if (const std::optional<int> count = overtimePeriods(*answer)) {
            sheet.setOtQuestion(QString::number(*count));
            return true;
        }
        platform::message(u"\"%1\" is no number of overtime periods: type a whole number from 0 "
                          u"to 99."_s.arg(*answer));
    }
}

void saveGameCommand(const CommandContext &context)
{
    GameSheet &sheet = context.sheet;
    platform::message(u"Make sure to save your shot chart in a separate file from the menu "
                      u"File|Save Shot Chart before exiting HoopLedger."_s);
    // Asked while the count is 1: after overtime was chosen, and again while
    // the answer was 1.
    if (overtimePeriods(sheet.otQuestion()) == 1 && !askOvertimePeriods(sheet))
        return;
    context.clock.refreshTimeColumns();

    const std::optional<QString> path =
        askFile(FileDialog::Save, u"Select Saved Game destination file"_s, QString());
    if (context.owner)
        context.owner->window()->setWindowTitle(platform::applicationTitle() + u"     "_s
                                                + shownPath(path.value_or(QString())));
    if (!path)
        return;

    setPeriodCounts(sheet);
    const platform::SaveResult saved = platform::writeWholeFile(*path, gameFile(sheet));
    if (!saved.saved()) {
        tellExclaiming(u"There was an error saving the file."_s + saved.leftText(), u"Error!"_s);
        return;
    }
    tellExclaiming(u"Your game data file has been saved."_s, shownPath(*path));
}

void importGameCommand(const CommandContext &context)
{
    const std::optional<SourceFile> file =
        openSourceFile(context, MaxGameFileSize,
                       u"The game could not be read from \"%1\": %2.\nThe game on screen is "
                       u"unchanged."_s);
    if (!file)
        return;
    const QString problem = importGameFile(context.sheet, file->bytes, context.clearing);
    if (!problem.isEmpty()) {
        platform::message(u"\"%1\" is not a game data file, or it is damaged: %2.\nThe game on "
                          u"screen is unchanged."_s.arg(shownPath(file->path), problem));
        return;
    }
    context.filename.clear();
}

} // namespace files
