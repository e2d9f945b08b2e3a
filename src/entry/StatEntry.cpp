#include "entry/StatEntry.h"

using namespace Qt::StringLiterals;

namespace entry {

using sheet::CellId;
using sheet::GameSheet;
using sheet::MarkerColour;
using sheet::Period;
using sheet::StatColumn;
using C = StatColumn;

namespace {

const sheet::CellTable &table()
{
    return GameSheet::table();
}

// The cells of a column: in the entry's period (More Stats), in the team
// totals, in the player's line.
CellRef periodOf(StatColumn c)
{
    std::array<CellId, sheet::PeriodCount> ids{};
    for (Period q : sheet::AllPeriods)
        ids[size_t(q)] = table().period(q).stat[size_t(c)];
    return CellRef::byPeriod(ids);
}

CellRef teamOf(StatColumn c)
{
    return CellRef::fixed(table().team().stat[size_t(c)]);
}

CellRef playerOf(StatColumn c)
{
    std::array<CellId, sheet::PlayerCount> ids{};
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        ids[size_t(p - 1)] = table().player(p).stat[size_t(c)];
    return CellRef::bySlot(ids);
}

Booking add(const CellRef &cell, int amount = 1)
{
    return Booking{cell, amount, std::nullopt};
}

EntryDef counting(const char *code, std::initializer_list<StatColumn> columns)
{
    // One added to each column in the period, then in the team totals,
    // then in the player's line.
    EntryDef e;
    e.code = QString::fromLatin1(code);
    for (const auto &of : {periodOf, teamOf, playerOf})
        for (StatColumn c : columns)
            e.bookings.push_back(add(of(c)));
    // The take-back needs the first player cell it raised.
    e.guards.push_back({playerOf(*columns.begin()), std::nullopt, 1});
    return e;
}

// The three percentages of a shot: the period's, the player's, the team's.
std::vector<Ratio> ratiosOf(StatColumn made, StatColumn attempts, StatColumn percent)
{
    return {{periodOf(made), periodOf(attempts), periodOf(percent)},
            {playerOf(made), playerOf(attempts), playerOf(percent)},
            {teamOf(made), teamOf(attempts), teamOf(percent)}};
}

RunningScore ownScore()
{
    std::array<CellId, sheet::PeriodCount> running{}, snapshot{};
    for (Period q : sheet::AllPeriods) {
        running[size_t(q)] = table().period(q).ownRunning;
        snapshot[size_t(q)] = table().period(q).scoreOwn;
    }
    return {periodOf(C::Points), CellRef::byPeriod(running), CellRef::byPeriod(snapshot)};
}

EntryDef madeShot(const char *code, StatColumn made, StatColumn attempts, StatColumn percent,
                  int points, bool attemptsFirstInTeam)
{
    EntryDef e;
    e.code = QString::fromLatin1(code);
    e.bookings = {add(periodOf(made)), add(periodOf(attempts)), add(periodOf(C::Points), points),
                  add(CellRef::fixed(table().team().hiddenPoints), points)};
    if (attemptsFirstInTeam)
        e.bookings.insert(e.bookings.end(), {add(teamOf(attempts)), add(teamOf(made))});
    else
        e.bookings.insert(e.bookings.end(), {add(teamOf(made)), add(teamOf(attempts))});
    e.bookings.insert(e.bookings.end(),
                      {add(teamOf(C::Points), points), add(playerOf(made)),
                       add(playerOf(C::Points), points), add(playerOf(attempts))});
    e.ratios = ratiosOf(made, attempts, percent);
    e.score = ownScore();
    e.guards = {{playerOf(made), std::nullopt, 1}, {playerOf(attempts), std::nullopt, 1}};
    return e;
}

EntryDef missedShot(const char *code, StatColumn made, StatColumn attempts, StatColumn percent)
{
    EntryDef e;
    e.code = QString::fromLatin1(code);
    e.bookings = {add(periodOf(attempts)), add(teamOf(attempts)), add(playerOf(attempts))};
    e.ratios = ratiosOf(made, attempts, percent);
    // More attempts than makes: the miss is still there.
    e.guards = {{playerOf(attempts), playerOf(made), 1}};
    return e;
}

EntryDef withMarker(EntryDef e, MarkerColour colour, ChartDisplay display, NoPlayerEnd noPlayer)
{
    e.marker = colour;
    e.display = display;
    e.noPlayer = noPlayer;
    return e;
}

std::vector<EntryDef> buildEntries()
{
    std::vector<EntryDef> e(StatButtonCount);
    e[0] = counting("k", {C::Blk});
    e[1] = counting("tf", {C::TFl});
    e[1].stopsClock = true;
    e[2] = counting("u", {C::Ast});
    e[3] = counting("n", {C::To});
    // A personal foul counts in the main window's totals and player line
    // first, then in the period and in More Stats' own total.
    e[4].code = u"m"_s;
    e[4].bookings = {add(teamOf(C::PFl)), add(playerOf(C::PFl)), add(periodOf(C::PFl)),
                     add(CellRef::fixed(table().team().hiddenFouls))};
    e[4].guards = {{playerOf(C::PFl), std::nullopt, 1}};
    e[4].stopsClock = true;
    e[5] = withMarker(madeShot("g", C::Fgm, C::Fga, C::FgPer, 2, false), MarkerColour::Green,
                      ChartDisplay::MainMirror, NoPlayerEnd::Stop);
    e[6] = madeShot("d", C::Ftm, C::Fta, C::FtPer, 1, true);
    e[7] = withMarker(madeShot("e", C::Tpm, C::Tpa, C::TpPer, 3, false), MarkerColour::Green,
                      ChartDisplay::MainMirror, NoPlayerEnd::Stop);
    // Its take-back leaves the second quarter's percentage at the plain "0"
    // when no attempts are left there, and forgets the selection.
    e[7].ratios[0].plainZeroOnTakeback = 1u << unsigned(Period::Second);
    e[7].clearsSelection = true;
    e[8] = withMarker(missedShot("v", C::Fgm, C::Fga, C::FgPer), MarkerColour::Yellow,
                      ChartDisplay::MainMirror, NoPlayerEnd::DisplayThenEnd);
    e[9] = missedShot("f", C::Ftm, C::Fta, C::FtPer);
    e[10] = withMarker(missedShot("r", C::Tpm, C::Tpa, C::TpPer), MarkerColour::Yellow,
                       ChartDisplay::PlayMinderBox, NoPlayerEnd::EndThenDisplay);
    // Its take-back that leaves no attempts writes the plain "0" into the
    // first quarter's percentage and, in every period, into the player's and
    // the team's; the other quarters' show 0.00%.
    constexpr std::uint8_t everyPeriod = (1u << sheet::PeriodCount) - 1;
    e[10].ratios[0].plainZeroOnTakeback = 1u << unsigned(Period::First);
    e[10].ratios[1].plainZeroOnTakeback = everyPeriod;
    e[10].ratios[2].plainZeroOnTakeback = everyPeriod;
    e[10].clearsSelection = true;
    e[11] = counting("h", {C::DReb, C::TotReb});
    e[12] = counting("t", {C::OReb, C::TotReb});
    e[13] = counting("o", {C::Stl});
    // The user-defined stats cannot be taken back: no code.
    e[14] = counting("", {C::Udef1});
    e[15] = counting("", {C::Udef2});
    e[16] = counting("", {C::Udef3});
    return e;
}

// The frame's end: the selection is cleared, the stat buttons disabled and
// "Takeback" enabled.
void frameEnd(TeamState &team, bool enableTakeback)
{
    team.setSelected(0);
    team.setStatButtonsEnabled(false);
    if (enableTakeback)
        team.setTakebackEnabled(true);
}

bool displayOn(const GameSheet &sheet, ChartDisplay display)
{
    switch (display) {
    case ChartDisplay::None:
        return false;
    case ChartDisplay::MainMirror:
        return sheet.isChecked(sheet.automatic().statDisplayShotChart);
    case ChartDisplay::PlayMinderBox:
        return sheet.isChecked(sheet.automatic().displayShotChart);
    }
    return false;
}

} // namespace

const EntryDef &entryDef(StatButton button)
{
    static const std::vector<EntryDef> entries = buildEntries();
    return entries[size_t(button)];
}

sheet::Marker markerFor(const GameSheet &sheet, MarkerColour colour, int slot)
{
    const int k = slot - 5;
    if (k >= 1 && k <= sheet::ShooterCount
        && sheet.isChecked(sheet.numbers().opponentNumber[size_t(k - 1)]))
        return {colour, 0};
    return {colour, slot};
}

EntryOutcome enter(GameSheet &sheet, TeamState &team, StatButton button)
{
    const EntryDef &def = entryDef(button);
    EntryOutcome out;
    const int slot = team.selected();
    const Period period = sheet.currentPeriod();

    // The frame's head: the player buttons white.
    team.setRedSlot(0);

    if (slot < 1 || slot > sheet::PlayerCount) {
        // Nothing is booked, so the pending take-back and "Takeback" stay
        // as they were: the entry before can still be taken back.
        out.noPlayerMessage = true;
        switch (def.noPlayer) {
        case NoPlayerEnd::Stop:
            break;
        case NoPlayerEnd::FrameEnd:
            out.stopClock = def.stopsClock && sheet.isChecked(sheet.automatic().statStopClock);
            frameEnd(team, false);
            break;
        case NoPlayerEnd::DisplayThenEnd:
        case NoPlayerEnd::EndThenDisplay:
            out.showChart = displayOn(sheet, def.display);
            frameEnd(team, false);
            break;
        }
        return out;
    }

    if (def.canBeTakenBack())
        team.setPending({&def, slot, period});
    if (def.marker)
        out.marker = markerFor(sheet, *def.marker, slot);
    book(sheet, def, slot, period);
    out.showChart = displayOn(sheet, def.display);
    out.stopClock = def.stopsClock && sheet.isChecked(sheet.automatic().statStopClock);
    frameEnd(team, def.canBeTakenBack());
    return out;
}

namespace {
void nameChanged(GameSheet &sheet, int k)
{
    const QString name = sheet.text(sheet.team().udefName[k]);
    sheet.setText(sheet.team().udefButton[k], name.left(7));
    sheet.setText(sheet.team().udefHeading[k], name.left(5));
}
} // namespace

void Text1_Change(GameSheet &sheet)
{
    nameChanged(sheet, 0);
}
void Text2_Change(GameSheet &sheet)
{
    nameChanged(sheet, 1);
}
void Text3_Change(GameSheet &sheet)
{
    nameChanged(sheet, 2);
}

void watchUserStatNames(GameSheet &sheet, QObject *context)
{
    static constexpr void (*Handlers[])(GameSheet &) = {Text1_Change, Text2_Change, Text3_Change};
    const sheet::TeamCells &t = sheet.team();
    GameSheet *s = &sheet;
    sheet.watch({t.udefName[0], t.udefName[1], t.udefName[2]}, context, [s](CellId id) {
        for (int k = 0; k < 3; ++k)
            if (s->team().udefName[k] == id)
                Handlers[k](*s);
    });
}

} // namespace entry
