#pragma once
// The one-level take-back of the last own-team entry. It reverses exactly
// what the entry booked, read from the entry's own booking data, for the
// slot and in the period in which the entry was booked, and only while the
// cells still hold the entry.

#include "sheet/GameSheet.h"

#include <QString>

namespace takeback {

inline const char *const SuccessText = "Takeback was successful.";
inline const char *const SuccessTitle = "Takeback";
inline const char *const NothingText =
    "Nothing was taken back: the last entry is no longer on the game sheet.";

struct TakebackOutcome {
    bool reversed = false; // cells were changed
};

// `cmdtakeback_Click` on the sheet: the reversal and the common end (the
// stat buttons and "Takeback" disabled). The caller shows the message.
TakebackOutcome takeBack(sheet::GameSheet &sheet);

// Whether the cells of slot still hold the entry of code: a counting code
// needs its player cell at 1 or more, a made shot its made and attempts at
// 1 or more, a missed shot more attempts than makes.
bool cellsHoldEntry(const sheet::GameSheet &sheet, const QString &code, int slot);

} // namespace takeback
