#pragma once
// The More Stats and Game Information windows as the rest of the program
// reaches them: the commands that show them, and the reports subsystem's
// commands on the main window.

namespace forms {
class CommandRegistry;
class WindowRegistry;
} // namespace forms

namespace reports {

// View > "&More Stats", and "View More Stats" of the other windows once
// they have hidden themselves: shows More Stats, restored from minimised,
// with the focus.
void showMoreStats(forms::WindowRegistry &windows);

// View > "&Game Information" (no overtime step), the opponent window's
// "View / Enter Game Info" (no overtime step) and More Stats' "View/Enter
// Game Info" (with it): shows Game Information restored from minimised and
// in front, then fills its score table.
void showGameInformation(forms::WindowRegistry &windows, bool overtimeStep);

// On the main window: View > "&Game Information" and View > "&More Stats",
// and File > Print's three text reports (PrintedReports.h).
void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows);

} // namespace reports
