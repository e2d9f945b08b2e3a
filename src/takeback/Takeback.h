#pragma once
// The one-level take-back of the last own-team entry. It reverses exactly
// what the entry booked, read from the entry's own definition, for the slot
// and in the period in which the entry was booked, and only while the cells
// still hold the entry (the entry's guards).

#include "entry/TeamState.h"

namespace forms {
class CommandRegistry;
}

namespace takeback {

inline const char *const SuccessText = "Takeback was successful.";
inline const char *const SuccessTitle = "Takeback";
inline const char *const NothingText =
    "Nothing was taken back: the last entry is no longer on the game sheet.";

struct TakebackOutcome {
    bool reversed = false; // cells were changed
};

// The reversal of the team's pending entry and the common end (the stat
// buttons and "Takeback" disabled). The caller shows the message.
TakebackOutcome takeBack(sheet::GameSheet &sheet, entry::TeamState &team);

// `cmdtakeback_Click`: the take-back, then its message.
void takeBackAndTell(sheet::GameSheet &sheet, entry::TeamState &team);

// "Takeback" on the main window.
void registerCommands(forms::CommandRegistry &commands, sheet::GameSheet &sheet,
                      entry::TeamState &own);

} // namespace takeback
