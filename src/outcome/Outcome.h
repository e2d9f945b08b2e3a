#pragma once
// What the windows around the game sheet do after an entry of either team:
// the no-player message, the marker put in the shot chart's hand, the chart
// shown by the automatic display, the clocks stopped by a foul, the return
// from the opponent window. One place, so that both teams' entries end the
// same way.

#include "entry/StatEntry.h"

namespace forms {
class WindowRegistry;
}
namespace gameclock {
class GameClock;
}
namespace shotchart {
class ShotChart;
}

namespace outcome {

struct Surroundings {
    shotchart::ShotChart *chart = nullptr;
    forms::WindowRegistry *windows = nullptr; // the chart window, when it exists
    gameclock::GameClock *clock = nullptr;
};

// In this order: the marker in hand, the message, the chart shown, the
// clocks stopped, the return.
void act(const entry::EntryOutcome &outcome, const Surroundings &around);

} // namespace outcome
