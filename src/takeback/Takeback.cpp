/*
 * Reverses the team's pending entry when its slot lies within the team's players and the sheet
 * still holds the entry. Whatever happened, it then disables the stat buttons and "Takeback". A
 * wrapper tells the user the outcome, and the Stat form's "cmdtakeback" command runs that wrapper.
 */
#include "takeback/Takeback.h"

#include "forms/Commands.h"
#include "platform/Platform.h"

using namespace Qt::StringLiterals;

namespace takeback {

TakebackOutcome takeBack(sheet::GameSheet &sheet, entry::TeamState &team)
{
    TakebackOutcome out;
    const entry::Pending pending = team.pending();
    // The check and the reversal both use the pending slot and period, so the entry is undone
    // exactly where it was booked.
    if (pending.entry && pending.slot >= 1 && pending.slot <= team.players()
        && entry::stillHolds(sheet, *pending.entry, pending.slot, pending.period)) {
        entry::reverse(sheet, *pending.entry, pending.slot, pending.period);
        if (pending.entry->clearsSelection)
            team.setSelected(0);
        out.reversed = true;
    }

    // The common end.
    team.setStatButtonsEnabled(false);
    team.setTakebackEnabled(false);
    return out;
}

void takeBackAndTell(sheet::GameSheet &sheet, entry::TeamState &team)
{
    if (takeBack(sheet, team).reversed)
        platform::message(QString::fromLatin1(SuccessText), platform::Buttons::Ok,
                          platform::Icon::Exclamation, QString::fromLatin1(SuccessTitle));
    else
        platform::message(QString::fromLatin1(NothingText));
}

void registerCommands(forms::CommandRegistry &commands, sheet::GameSheet &sheet,
                      entry::TeamState &own)
{
    // The lambda keeps references to sheet and own, so both must outlive the registered command.
    commands.window(sheet::Form::Stat).add(u"cmdtakeback"_s, [&sheet, &own] {
        takeBackAndTell(sheet, own);
    });
}

} // namespace takeback
