/*
 * Resolves each entry's cell references against the slot and period, then books, checks or
 * reverses the entry by walking its tables in a fixed order. book adds the bookings, rebuilds the
 * ratios (the running score right after the first, or alone when there are none) and writes the
 * copies. reverse lowers the bookings and runs the same rebuild and copies, all inside one
 * writeTogether block. stillHolds only reads the guards.
 */
#include "entry/Bookings.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace entry {

using sheet::CellId;
using sheet::GameSheet;
using sheet::NoCell;
using sheet::Period;

CellRef CellRef::fixed(CellId id)
{
    CellRef r;
    r.cells.fill(NoCell);
    r.cells[0] = id;
    return r;
}

CellRef CellRef::byPeriod(const std::array<CellId, sheet::PeriodCount> &ids)
{
    CellRef r;
    r.by = By::Period;
    // The copy fills the first PeriodCount cells, so it relies on PeriodCount not exceeding
    // PlayerCount; any cells after the periods stay NoCell.
    r.cells.fill(NoCell);
    std::copy(ids.begin(), ids.end(), r.cells.begin());
    return r;
}

// Slots count from 1: slot 1 reads cells[0], and slot 0 or a slot past the array gives NoCell.
// By::Period indexes by the period's enum value without a range check.
CellId CellRef::resolve(int slot, Period period) const
{
    switch (by) {
    case By::Fixed:
        return cells[0];
    case By::Period:
        return cells[size_t(period)];
    case By::Slot:
        return slot >= 1 && slot <= int(cells.size()) ? cells[size_t(slot - 1)] : NoCell;
    }
    return NoCell;
}

namespace {

enum class Direction { Entry, Takeback };

// Does nothing when any of the three cells resolves to NoCell. For example, with the bit 1 <<
// Second set, a take-back in the second period that leaves 0 attempts writes "0". Every other case
// goes through setPercentage.
void rebuildRatio(GameSheet &sheet, const Ratio &r, int slot, Period period, Direction direction)
{
    const CellId made = r.made.resolve(slot, period);
    const CellId attempts = r.attempts.resolve(slot, period);
    const CellId percent = r.percent.resolve(slot, period);
    if (made == NoCell || attempts == NoCell || percent == NoCell)
        return;
    const double a = sheet.number(attempts);
    const bool plain =
        direction == Direction::Takeback && (r.plainZeroOnTakeback & (1u << unsigned(period))) != 0;
    // The negated test also catches a NaN attempts value.
    if (plain && !(a > 0))
        sheet.setText(percent, u"0"_s);
    else
        sheet.setPercentage(percent, sheet.number(made), a);
}

// Sums the terms in AllPeriods order and stops after the entry's period, so the third period gives
// points(First) + points(Second) + points(Third). With the period's fromFirstRunning bit set, the
// First term reads the first running cell instead.
void rebuildScore(GameSheet &sheet, const RunningScore &score, int slot, Period period)
{
    const bool fromRunning = (score.fromFirstRunning & (1u << unsigned(period))) != 0;
    double running = 0;
    for (Period q : sheet::AllPeriods) {
        const CellRef &term = q == Period::First && fromRunning ? score.running : score.points;
        running += sheet.number(term.resolve(slot, q));
        if (q == period)
            break;
    }
    const CellId cell = score.running.resolve(slot, period);
    // The first period copies the points text as it stands rather than writing the sum.
    if (period == Period::First)
        sheet.setText(cell, sheet.text(score.points.resolve(slot, Period::First)));
    else
        sheet.setNumber(cell, running);
}

void rebuild(GameSheet &sheet, const EntryDef &def, int slot, Period period, Direction direction)
{
    for (size_t i = 0; i < def.ratios.size(); ++i) {
        rebuildRatio(sheet, def.ratios[i], slot, period, direction);
        if (i == 0 && def.score)
            rebuildScore(sheet, *def.score, slot, period);
    }
    if (def.ratios.empty() && def.score)
        rebuildScore(sheet, *def.score, slot, period);
}

void writeCopies(GameSheet &sheet, const EntryDef &def, int slot, Period period)
{
    for (const Copy &c : def.copies)
        sheet.setText(c.to.resolve(slot, period), sheet.text(c.from.resolve(slot, period)));
}

} // namespace

// The counts are added before the rebuild, so the ratios and the score read the new values.
void book(GameSheet &sheet, const EntryDef &def, int slot, Period period)
{
    for (const Booking &b : def.bookings)
        sheet.add(b.cell.resolve(slot, period), b.amount);
    rebuild(sheet, def, slot, period, Direction::Entry);
    writeCopies(sheet, def, slot, period);
}

// A guard fails when its cell, or a given `less` cell, resolves to NoCell. For example, attempts 5
// less made 4 gives 1 and holds, while 4 less 4 gives 0 and fails. The negated comparison also
// fails on NaN.
bool stillHolds(const GameSheet &sheet, const EntryDef &def, int slot, Period period)
{
    for (const Guard &g : def.guards) {
        const CellId cell = g.cell.resolve(slot, period);
        const CellId less = g.less ? g.less->resolve(slot, period) : NoCell;
        if (cell == NoCell || (g.less && less == NoCell))
            return false;
        const double value = sheet.number(cell) - (g.less ? sheet.number(less) : 0);
        if (!(value >= g.atLeast))
            return false;
    }
    return true;
}

void reverse(GameSheet &sheet, const EntryDef &def, int slot, Period period)
{
    // The counts, then the ratios and the score rebuilt from them: held
    // together, each cell is shown once with its restored text, and a
    // percentage that ends as it stood is not shown again at all.
    sheet.writeTogether([&] {
        // Which bookings come off is decided before any does.
        std::vector<bool> lowered;
        lowered.reserve(def.bookings.size());
        // A booking without reversedWhile always comes off.
        for (const Booking &b : def.bookings)
            lowered.push_back(!b.reversedWhile
                              || sheet.number(b.reversedWhile->resolve(slot, period)) >= 1);
        for (size_t i = 0; i < def.bookings.size(); ++i) {
            if (!lowered[i])
                continue;
            const CellId cell = def.bookings[i].cell.resolve(slot, period);
            // The result is clamped at zero: a cell at 1 lowered by 2 ends at 0.
            sheet.setNumber(cell, std::max(0.0, sheet.number(cell) - def.bookings[i].amount));
        }
        // Direction::Takeback is what lets the plainZeroOnTakeback bits apply.
        rebuild(sheet, def, slot, period, Direction::Takeback);
        if (def.score) {
            // Game Information's snapshot of the period follows the rebuilt
            // running score, unless it was never filled.
            const CellId snapshot = def.score->snapshot.resolve(slot, period);
            if (snapshot != NoCell && !sheet.text(snapshot).isEmpty())
                sheet.setText(snapshot, sheet.text(def.score->running.resolve(slot, period)));
        }
        // The copies come after the rebuild, so they carry the rebuilt values.
        writeCopies(sheet, def, slot, period);
    });
}

} // namespace entry
