/*
 * Carries out an entry's outcome on the windows that exist: each step is skipped when its pointer
 * in Surroundings is null, so a missing chart, registry or clock drops only that step.
 */
#include "outcome/Outcome.h"

#include "clock/GameClock.h"
#include "forms/FormWindow.h"
#include "forms/WindowRegistry.h"
#include "platform/Platform.h"
#include "shotchart/ChartWindow.h"
#include "shotchart/ShotChart.h"

using namespace Qt::StringLiterals;

namespace outcome {

void act(const entry::EntryOutcome &out, const Surroundings &around)
{
    if (out.marker && around.chart)
        around.chart->putInHand(*out.marker);
    if (out.noPlayerMessage)
        platform::message(u"Please select player first."_s, platform::Buttons::Ok,
                          platform::Icon::Exclamation, u"Error!"_s);
    if (out.showChart && around.windows)
        shotchart::showChart(*around.windows);
    if (out.stopClock && around.clock)
        around.clock->stopClocks();
    // Stay, or no window registry, ends here; any other return shows the Stat window with the
    // focus.
    if (out.goTo == entry::Return::Stay || !around.windows)
        return;
    if (out.goTo == entry::Return::LeaveOpponent) {
        if (forms::FormWindow *opponent = around.windows->find(sheet::Form::OpponentsStats))
            opponent->hideMinimised();
    }
    around.windows->showWithFocus(sheet::Form::Stat, true);
}

} // namespace outcome
