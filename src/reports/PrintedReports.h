#pragma once
// The three text reports of File > Print. Each prints one window's controls
// as they stand, on one landscape page of the default printer, and shows its
// own message when anything fails (see platform/PrintCommand.h for where the
// page goes and what a failure does). None brings its window up to date
// first. Each returns whether the page came out.

namespace forms {
class WindowRegistry;
}

namespace reports {

// "Print Your Stats w/ Opp. Stat Totals": the main window's player table
// with the totals rows, and its line under the last player row.
bool printYourStats(forms::WindowRegistry &windows);

// "Print Hidden Stats": More Stats, with "|" written first into its hidden
// points cells (they keep it) so that a column of bars prints between the
// blocked shots and the user-defined stats, and a 15-row grid over the
// player table's picture.
bool printHiddenStats(forms::WindowRegistry &windows);

// "Print Game Info": Game Information moved up 1500 twips, so that the
// strip of logo and buttons falls off the top of the page.
bool printGameInfo(forms::WindowRegistry &windows);

} // namespace reports
