#include "clock/ClockCommands.h"

#include "clock/GameClock.h"
#include "clock/MinutesPlayedWindow.h"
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
    auto stat = commands.window(sheet::Form::Stat);
    stat.add(u"cmdNewClockStartStop"_s, [&clock] { clock.startOrStop(); });
    stat.add(u"cmdNewClockReset"_s, [&clock] { resetAskingForNextQuarter(clock); });
    stat.add(u"cmdNewSetCounter"_s, [&clock, &windows] { openSetCounter(clock, windows); });
    // "Reset Minutes Played" runs the hidden old clock's "Reset Clock".
    const auto resetMinutes = [&clock] { clock.resetMinutesPlayed(); };
    stat.add(u"cmdResetMinutesPlayed"_s, resetMinutes);
    stat.add(u"Command1"_s, resetMinutes);
    // The minutes window: the button shows it, the View menu's item also
    // gives it the focus.
    stat.add(u"cmdminplyd"_s, [&windows] { showMinutesPlayed(windows, false); });
    stat.add(u"mnuViewMinsPlayed"_s, [&windows] { showMinutesPlayed(windows, true); });
}

} // namespace gameclock
