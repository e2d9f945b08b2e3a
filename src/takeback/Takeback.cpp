#include "takeback/Takeback.h"

#include "entry/StatEntry.h"

#include <algorithm>

namespace takeback {

using entry::Booking;
using entry::EntryDef;
using entry::Scope;
using sheet::CellId;
using sheet::GameSheet;
using sheet::Period;

namespace {

bool isMadeShot(const EntryDef &def)
{
    return def.shot && def.scores;
}

// The take-back of a made three-pointer leaves the second quarter's
// percentage at the plain "0" when no attempts are left there; every other
// percentage without attempts shows 0.00%.
entry::PlainZero plainZeroFor(const EntryDef &def, Period period)
{
    entry::PlainZero z;
    z.period = def.button == entry::StatButton::Tpm && period == Period::Second;
    return z;
}

} // namespace

bool cellsHoldEntry(const GameSheet &sheet, const QString &code, int slot)
{
    const EntryDef *def = entry::entryForCode(code);
    if (!def || slot < 1 || slot > sheet::PlayerCount)
        return false;
    if (def->shot) {
        const double made = sheet.number(sheet.playerCell(slot, def->shot->made));
        const double attempts = sheet.number(sheet.playerCell(slot, def->shot->attempts));
        if (isMadeShot(*def))
            return made >= 1 && attempts >= 1;
        return attempts - made >= 1;
    }
    // A counting entry: the first player cell it raised.
    const auto first = std::find_if(def->bookings.begin(), def->bookings.end(),
                                    [](const Booking &b) { return b.scope == Scope::Player; });
    return first != def->bookings.end()
        && sheet.number(sheet.playerCell(slot, first->column)) >= first->amount;
}

TakebackOutcome takeBack(GameSheet &sheet)
{
    TakebackOutcome out;
    const QString code = sheet.tbLetter();
    const int slot = sheet.oldPlayerNum();
    const Period period = sheet.tbPeriod();
    const EntryDef *def = entry::entryForCode(code);

    if (def && cellsHoldEntry(sheet, code, slot)) {
        for (const Booking &b : def->bookings) {
            const CellId cell = entry::bookingCell(sheet, b, slot, period);
            sheet.setNumber(cell, std::max(0.0, sheet.number(cell) - b.amount));
        }
        entry::recomputeShot(sheet, *def, slot, period, plainZeroFor(*def, period));
        if (isMadeShot(*def)) {
            // The Game Information snapshot of this period follows the
            // rebuilt running score, unless it was never filled.
            const CellId snapshot = sheet.period(period).scoreOwn;
            if (!sheet.text(snapshot).isEmpty())
                sheet.setText(snapshot, sheet.text(sheet.period(period).ownRunning));
        }
        if (def->button == entry::StatButton::Tpm || def->button == entry::StatButton::TpMiss)
            sheet.setPlayerNum(0);
        out.reversed = true;
    }

    // The common end.
    sheet.setStatButtonsEnabled(false);
    sheet.setTakebackEnabled(false);
    return out;
}

} // namespace takeback
