#include "entry/StatEntry.h"

using namespace Qt::StringLiterals;

namespace entry {

using sheet::CellId;
using sheet::GameSheet;
using sheet::Period;
using sheet::StatColumn;
using shotchart::MarkerColour;
using C = StatColumn;
using S = Scope;

namespace {

std::vector<Booking> counting(std::initializer_list<StatColumn> columns)
{
    // A counting entry adds one to each of its columns in the period, then
    // in the team totals, then in the player's line.
    std::vector<Booking> b;
    for (Scope scope : {S::Period, S::Team, S::Player})
        for (StatColumn c : columns)
            b.push_back({scope, c, 1});
    return b;
}

std::vector<Booking> madeShot(StatColumn made, StatColumn attempts, int points,
                              bool attemptsFirstInTeam)
{
    std::vector<Booking> b = {
        {S::Period, made, 1},
        {S::Period, attempts, 1},
        {S::Period, C::Points, points},
        {S::MoreStatsPoints, C::Points, points},
    };
    if (attemptsFirstInTeam)
        b.insert(b.end(), {{S::Team, attempts, 1}, {S::Team, made, 1}});
    else
        b.insert(b.end(), {{S::Team, made, 1}, {S::Team, attempts, 1}});
    b.insert(b.end(),
             {{S::Team, C::Points, points},
              {S::Player, made, 1},
              {S::Player, C::Points, points},
              {S::Player, attempts, 1}});
    return b;
}

std::vector<Booking> missedShot(StatColumn attempts)
{
    return {{S::Period, attempts, 1}, {S::Team, attempts, 1}, {S::Player, attempts, 1}};
}

std::vector<EntryDef> buildEntries()
{
    const ShotColumns fg{C::Fgm, C::Fga, C::FgPer};
    const ShotColumns ft{C::Ftm, C::Fta, C::FtPer};
    const ShotColumns tp{C::Tpm, C::Tpa, C::TpPer};
    const auto green = std::optional<MarkerColour>(MarkerColour::Green);
    const auto yellow = std::optional<MarkerColour>(MarkerColour::Yellow);

    std::vector<EntryDef> e(StatButtonCount);
    e[0] = {StatButton::Blk, "cmdblk", "BLOCKED SHOT", "k", counting({C::Blk})};
    e[1] = {StatButton::TechFoul, "cmdTechFLS", "TechFoul", "tf", counting({C::TFl})};
    e[1].stopsClock = true;
    e[2] = {StatButton::Ast, "cmdast", "ASSIST", "u", counting({C::Ast})};
    e[3] = {StatButton::To, "cmdto", "Turn Over", "n", counting({C::To})};
    // A personal foul counts in the main window's totals and player line
    // first, then in the period and in More Stats' own total.
    e[4] = {StatButton::PFoul,
            "cmdpf",
            "P Foul",
            "m",
            {{S::Team, C::PFl, 1},
             {S::Player, C::PFl, 1},
             {S::Period, C::PFl, 1},
             {S::MoreStatsFouls, C::PFl, 1}}};
    e[4].stopsClock = true;
    e[5] = {StatButton::Fgm,
            "cmdfgm",
            "FGM",
            "g",
            madeShot(C::Fgm, C::Fga, 2, false),
            fg,
            true,
            green,
            ChartDisplay::MainMirror,
            NoPlayerEnd::Stop};
    e[6] = {StatButton::Ftm, "cmdftm", "FTM", "d", madeShot(C::Ftm, C::Fta, 1, true), ft, true};
    e[7] = {StatButton::Tpm,
            "cmd3pm",
            "3PTM ",
            "e",
            madeShot(C::Tpm, C::Tpa, 3, false),
            tp,
            true,
            green,
            ChartDisplay::MainMirror,
            NoPlayerEnd::Stop};
    e[8] = {StatButton::FgMiss,
            "cmdfgmiss",
            "FGA ",
            "v",
            missedShot(C::Fga),
            fg,
            false,
            yellow,
            ChartDisplay::MainMirror,
            NoPlayerEnd::DisplayThenEnd};
    e[9] = {StatButton::FtMiss, "cmdftmiss", "FTA", "f", missedShot(C::Fta), ft};
    e[10] = {StatButton::TpMiss,
             "cmd3pmiss",
             "3PTA",
             "r",
             missedShot(C::Tpa),
             tp,
             false,
             yellow,
             ChartDisplay::PlayMinderBox,
             NoPlayerEnd::EndThenDisplay};
    e[11] = {StatButton::DReb, "cmdreb", "DEF Rebound", "h", counting({C::DReb, C::TotReb})};
    e[12] = {StatButton::OReb, "cmdtf", "OFF Rebound", "t", counting({C::OReb, C::TotReb})};
    e[13] = {StatButton::Stl, "cmdstl", "STEAL", "o", counting({C::Stl})};
    e[14] = {StatButton::Udef1, "cmdUdef1", "", "", counting({C::Udef1})};
    e[15] = {StatButton::Udef2, "cmdUdef2", "", "", counting({C::Udef2})};
    e[16] = {StatButton::Udef3, "cmdUdef3", "", "", counting({C::Udef3})};
    return e;
}

// The frame's end: the selection is cleared, the stat buttons disabled and
// "Takeback" enabled.
void frameEnd(GameSheet &sheet, bool enableTakeback)
{
    sheet.setPlayerNum(0);
    sheet.setStatButtonsEnabled(false);
    if (enableTakeback)
        sheet.setTakebackEnabled(true);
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

const std::vector<EntryDef> &allEntries()
{
    static const std::vector<EntryDef> entries = buildEntries();
    return entries;
}

const EntryDef &entryDef(StatButton button)
{
    return allEntries()[size_t(button)];
}

const EntryDef *entryForCode(const QString &code)
{
    if (code.isEmpty())
        return nullptr;
    for (const EntryDef &def : allEntries())
        if (code == QLatin1String(def.code))
            return &def;
    return nullptr;
}

CellId bookingCell(const GameSheet &sheet, const Booking &booking, int slot, Period period)
{
    switch (booking.scope) {
    case S::Period:
        return sheet.periodCell(period, booking.column);
    case S::Team:
        return sheet.teamCell(booking.column);
    case S::Player:
        return sheet.playerCell(slot, booking.column);
    case S::MoreStatsPoints:
        return sheet.team().hiddenPoints;
    case S::MoreStatsFouls:
        return sheet.team().hiddenFouls;
    }
    return sheet::NoCell;
}

void recomputeShot(GameSheet &sheet, const EntryDef &def, int slot, Period period,
                   PlainZero plainZero)
{
    if (!def.shot)
        return;
    const ShotColumns &c = *def.shot;
    const auto percentage = [&sheet](CellId made, CellId attempts, CellId percent, bool plain) {
        const double a = sheet.number(attempts);
        if (plain && !(a > 0))
            sheet.setText(percent, u"0"_s);
        else
            sheet.setPercentage(percent, sheet.number(made), a);
    };
    percentage(sheet.periodCell(period, c.made), sheet.periodCell(period, c.attempts),
               sheet.periodCell(period, c.percent), plainZero.period);
    if (def.scores) {
        double running = 0;
        for (Period q : sheet::AllPeriods) {
            running += sheet.number(sheet.periodCell(q, C::Points));
            if (q == period)
                break;
        }
        const CellId score = sheet.period(period).ownRunning;
        // The first quarter's score is the text of its points cell.
        if (period == Period::First)
            sheet.setText(score, sheet.text(sheet.periodCell(Period::First, C::Points)));
        else
            sheet.setNumber(score, running);
    }
    if (slot >= 1 && slot <= sheet::PlayerCount)
        percentage(sheet.playerCell(slot, c.made), sheet.playerCell(slot, c.attempts),
                   sheet.playerCell(slot, c.percent), plainZero.player);
    percentage(sheet.teamCell(c.made), sheet.teamCell(c.attempts), sheet.teamCell(c.percent),
               plainZero.team);
}

shotchart::Marker markerFor(MarkerColour colour, int slot, const OpponentSlotTest &opponentSlot)
{
    if (slot >= 6 && opponentSlot && opponentSlot(slot))
        return {colour, 0};
    return {colour, slot};
}

EntryOutcome enter(GameSheet &sheet, StatButton button, const OpponentSlotTest &opponentSlot)
{
    const EntryDef &def = entryDef(button);
    EntryOutcome out;
    const int slot = sheet.playerNum();
    const Period period = sheet.currentPeriod();

    // The frame's head: the player buttons white.
    sheet.setRedSlot(0);

    if (slot < 1 || slot > sheet::PlayerCount) {
        // Nothing is booked, so the take-back record and "Takeback" stay as
        // they were: the entry before can still be taken back.
        out.noPlayerMessage = true;
        switch (def.noPlayer) {
        case NoPlayerEnd::Stop:
            break;
        case NoPlayerEnd::FrameEnd:
            out.stopClock = def.stopsClock && sheet.isChecked(sheet.automatic().statStopClock);
            frameEnd(sheet, false);
            break;
        case NoPlayerEnd::DisplayThenEnd:
        case NoPlayerEnd::EndThenDisplay:
            out.showChart = displayOn(sheet, def.display);
            frameEnd(sheet, false);
            break;
        }
        return out;
    }

    // The take-back record: code, slot and period of this entry (not for
    // the user-defined stats, which cannot be taken back).
    if (!def.userStat())
        sheet.setTakeback(QString::fromLatin1(def.code), slot, period);

    if (def.marker)
        out.marker = markerFor(*def.marker, slot, opponentSlot);
    for (const Booking &b : def.bookings)
        sheet.add(bookingCell(sheet, b, slot, period), b.amount);
    recomputeShot(sheet, def, slot, period);
    out.showChart = displayOn(sheet, def.display);
    out.stopClock = def.stopsClock && sheet.isChecked(sheet.automatic().statStopClock);
    frameEnd(sheet, !def.userStat());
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
    const sheet::TeamCells &t = sheet.team();
    GameSheet *s = &sheet;
    sheet.watch({t.udefName[0], t.udefName[1], t.udefName[2]}, context, [s](CellId id) {
        for (int k = 0; k < 3; ++k)
            if (s->team().udefName[k] == id)
                nameChanged(*s, k);
    });
}

} // namespace entry
