#include "clock/ClockCommands.h"

#include "clock/GameClock.h"
#include "clock/SetCounterDialog.h"
#include "forms/Commands.h"
#include "forms/FormWindow.h"
#include "forms/Modal.h"
#include "forms/WindowRegistry.h"

using namespace Qt::StringLiterals;

namespace gameclock {

void openSetCounter(GameClock &clock, forms::WindowRegistry &windows)
{
    SetCounterDialog dialog(clock, windows.find(sheet::Form::Stat));
    forms::runModal(dialog);
}

void registerCommands(forms::CommandRegistry &commands, GameClock &clock,
                      forms::WindowRegistry &windows)
{
    commands.add(u"cmdNewClockStartStop"_s, [&clock] { clock.startOrStop(); });
    commands.add(u"cmdNewClockReset"_s, [&clock] { resetAskingForNextQuarter(clock); });
    commands.add(u"cmdNewSetCounter"_s, [&clock, &windows] { openSetCounter(clock, windows); });
    // "Reset Minutes Played" runs the old clock's "Reset Clock".
    const auto resetMinutes = [&clock] { clock.resetMinutesPlayed(); };
    commands.add(u"cmdResetMinutesPlayed"_s, resetMinutes);
    commands.add(u"Command1"_s, resetMinutes);
}

} // namespace gameclock
