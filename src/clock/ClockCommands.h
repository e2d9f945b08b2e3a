#pragma once
// The game clock's buttons on the main window: Start/Stop, Reset, Set
// Counter, Reset Minutes Played and the hidden old clock's Reset Clock.

namespace forms {
class CommandRegistry;
class WindowRegistry;
} // namespace forms

namespace gameclock {

class GameClock;

void registerCommands(forms::CommandRegistry &commands, GameClock &clock,
                      forms::WindowRegistry &windows);

// `cmdNewSetCounter_Click`: the "Set Counter" dialog, modal over the main
// window. The clock goes on while it is open.
void openSetCounter(GameClock &clock, forms::WindowRegistry &windows);

} // namespace gameclock
