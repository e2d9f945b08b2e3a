#include "opponent/OpponentEntry.h"

using namespace Qt::StringLiterals;

namespace opponent {

using entry::CellRef;
using entry::EntryDef;
using entry::EntryOutcome;
using sheet::CellId;
using sheet::GameSheet;
using sheet::MarkerColour;
using sheet::OppColumn;
using sheet::Period;
using C = OppColumn;

namespace {

const sheet::OpponentLine &line()
{
    return GameSheet::table().opponent();
}

CellRef total(OppColumn c)
{
    return CellRef::fixed(line().cell[size_t(c)]);
}

// The opponent's cell of each period on More Stats.
CellRef eachPeriod(CellId sheet::PeriodLine::*cell)
{
    std::array<CellId, sheet::PeriodCount> ids{};
    for (Period q : sheet::AllPeriods)
        ids[size_t(q)] = GameSheet::table().period(q).*cell;
    return CellRef::byPeriod(ids);
}

// The window's total, then its copy on the main window where there is one.
void countAndCopy(EntryDef &e, OppColumn c, int amount)
{
    e.bookings.push_back({total(c), amount, std::nullopt});
    if (line().mainCopy[size_t(c)] != sheet::NoCell)
        e.copies.push_back({total(c), CellRef::fixed(line().mainCopy[size_t(c)])});
}

void copyToMain(EntryDef &e, OppColumn c)
{
    e.copies.push_back({total(c), CellRef::fixed(line().mainCopy[size_t(c)])});
}

// A take-back needs the count the entry raised first.
void guardedBy(EntryDef &e, OppColumn c)
{
    e.guards = {{total(c), std::nullopt, 1}};
}

EntryDef counting(const char *code, std::initializer_list<OppColumn> columns)
{
    EntryDef e;
    e.code = QString::fromLatin1(code);
    for (OppColumn c : columns)
        countAndCopy(e, c, 1);
    guardedBy(e, *columns.begin());
    return e;
}

EntryDef missedShot(const char *code, OppColumn made, OppColumn attempts, OppColumn percent)
{
    EntryDef e = counting(code, {attempts});
    e.ratios = {{total(made), total(attempts), total(percent)}};
    copyToMain(e, percent);
    return e;
}

EntryDef madeShot(const char *code, OppColumn made, OppColumn attempts, OppColumn percent,
                  int points)
{
    EntryDef e;
    e.code = QString::fromLatin1(code);
    e.bookings = {{eachPeriod(&sheet::PeriodLine::oppPoints), points, std::nullopt},
                  {CellRef::fixed(line().totalPoints), points, std::nullopt}};
    // The copies follow in this order: made, points, attempts, percentage.
    countAndCopy(e, made, 1);
    countAndCopy(e, C::Points, points);
    countAndCopy(e, attempts, 1);
    e.ratios = {{total(made), total(attempts), total(percent)}};
    copyToMain(e, percent);
    // The fourth quarter's running score is built on the first quarter's
    // running score, the others on the points of the periods.
    e.score = entry::RunningScore{
        eachPeriod(&sheet::PeriodLine::oppPoints), eachPeriod(&sheet::PeriodLine::oppRunning),
        eachPeriod(&sheet::PeriodLine::scoreOpp), std::uint8_t(1u << unsigned(Period::Fourth))};
    guardedBy(e, made);
    return e;
}

EntryDef personalFoul()
{
    EntryDef e;
    e.code = u"P"_s;
    // The period's fouls and their total are taken back together, only while
    // the period still holds a foul.
    const CellRef periodFouls = eachPeriod(&sheet::PeriodLine::oppFouls);
    e.bookings = {{periodFouls, 1, periodFouls},
                  {CellRef::fixed(line().totalFouls), 1, periodFouls}};
    countAndCopy(e, C::PFl, 1);
    guardedBy(e, C::PFl);
    // It stops the game clock, and with it the minutes, whatever the
    // automatic stop says: minutes are never counted while the clock stands.
    e.stopsClock = true;
    e.alwaysStopsClock = true;
    return e;
}

EntryDef withMarker(EntryDef e, MarkerColour colour)
{
    e.marker = colour;
    return e;
}

std::vector<EntryDef> buildEntries()
{
    std::vector<EntryDef> e(OppButtonCount);
    e[size_t(OppButton::Fgm)] =
        withMarker(madeShot("G", C::Fgm, C::Fga, C::FgPer, 2), MarkerColour::Green);
    e[size_t(OppButton::Tpm)] =
        withMarker(madeShot("E", C::Tpm, C::Tpa, C::TpPer, 3), MarkerColour::Green);
    e[size_t(OppButton::Ftm)] = madeShot("D", C::Ftm, C::Fta, C::FtPer, 1);
    e[size_t(OppButton::FgMiss)] =
        withMarker(missedShot("V", C::Fgm, C::Fga, C::FgPer), MarkerColour::Yellow);
    e[size_t(OppButton::TpMiss)] =
        withMarker(missedShot("Y", C::Tpm, C::Tpa, C::TpPer), MarkerColour::Yellow);
    e[size_t(OppButton::FtMiss)] = missedShot("T", C::Ftm, C::Fta, C::FtPer);
    e[size_t(OppButton::Ast)] = counting("U", {C::Ast});
    e[size_t(OppButton::Stl)] = counting("N", {C::Stl});
    e[size_t(OppButton::To)] = counting("M", {C::To});
    e[size_t(OppButton::DReb)] = counting("K", {C::DReb, C::TotReb});
    e[size_t(OppButton::OReb)] = counting("O", {C::OReb, C::TotReb});
    e[size_t(OppButton::Blk)] = counting("H", {C::Blk});
    e[size_t(OppButton::PFoul)] = personalFoul();
    e[size_t(OppButton::TFoul)] = counting("tf", {C::TFl});
    e[size_t(OppButton::TFoul)].stopsClock = true;
    return e;
}

} // namespace

const EntryDef &entryDef(OppButton button)
{
    static const std::vector<EntryDef> entries = buildEntries();
    return entries[size_t(button)];
}

sheet::Marker shooterMarker(const GameSheet &sheet, MarkerColour colour, int shooter,
                            bool needsNumberBox)
{
    if (shooter < 1 || shooter > sheet::ShooterCount)
        return {colour, 0};
    if (needsNumberBox && !sheet.isChecked(sheet.numbers().opponentNumber[size_t(shooter - 1)]))
        return {colour, 0};
    return {colour, shooter + 5};
}

void watchOpponentNumbers(GameSheet &sheet, entry::TeamState &opponent, QObject *context)
{
    const sheet::NumbersCells &boxes = sheet.numbers();
    for (int k = 1; k <= sheet::ShooterCount; ++k) {
        const sheet::CellId box = boxes.opponentNumber[size_t(k - 1)];
        sheet.watch({box}, context, [&sheet, &opponent, k, box](sheet::CellId) {
            opponent.setPlayerEnabled(k, sheet.isChecked(box));
        });
    }
}

EntryOutcome enter(GameSheet &sheet, entry::TeamState &opponent, OppButton button)
{
    const EntryDef &def = entryDef(button);
    const sheet::AutoCells &a = sheet.automatic();
    const bool fieldGoalMade = button == OppButton::Fgm;
    const entry::Pending booked{&def, 0, sheet.currentPeriod()};
    opponent.setPending(booked);
    opponent.logEntry(booked);
    if (fieldGoalMade)
        sheet.setText(sheet.opponent().tbLetterBox, def.code);

    EntryOutcome out;
    if (def.marker)
        out.marker = shooterMarker(sheet, *def.marker, opponent.selected(), fieldGoalMade);
    entry::book(sheet, def, 0, booked.period);
    out.stopClock = def.alwaysStopsClock || (def.stopsClock && sheet.isChecked(a.oppStopClock));

    // The automatic return. After a charted shot the automatic display wins:
    // the chart is shown and the opponent window stays; otherwise the
    // automatic return only gives the main window the focus. Every other
    // entry leaves the opponent window for the main window.
    const bool returns = sheet.isChecked(a.statReturn);
    if (!def.marker) {
        out.goTo = returns ? entry::Return::LeaveOpponent : entry::Return::Stay;
    } else if (sheet.isChecked(a.displayOppsChart)) {
        if (fieldGoalMade && !returns)
            sheet.setChecked(a.chartReturn, false);
        out.showChart = true;
    } else if (returns) {
        out.goTo = entry::Return::FocusMain;
    }
    return out;
}

bool takeBack(GameSheet &sheet, entry::TeamState &opponent)
{
    const entry::Pending last = opponent.pending();
    sheet.setText(sheet.opponent().tbLetterBox, last.code());
    const std::vector<entry::Pending> &log = opponent.entryLog();
    for (size_t i = log.size(); i-- > 0;) {
        if (log[i].entry != last.entry)
            continue;
        const entry::Pending found = log[i];
        if (!entry::stillHolds(sheet, *found.entry, 0, found.period))
            return false;
        entry::reverse(sheet, *found.entry, 0, found.period);
        opponent.dropLoggedEntry(i);
        return true;
    }
    return false;
}

} // namespace opponent
