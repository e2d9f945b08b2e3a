#pragma once
// `Main`, the program's start: the splash, then every long-lived window of
// the start list created and hidden in the list's order while the splash's
// bar advances, then the splash's timer armed. The main window shows when
// that timer fires.

#include <QString>

namespace forms {
class WindowRegistry;
}

namespace app {

class SplashWindow;

// The n-th of the fourteen values of the bar (n from 1): n * 100 / 14 to
// the nearest whole number, ending at 100.
int startBarValue(int n);
inline constexpr int StartBarCount = 14;

// Runs the start on the windows of `windows` with `splash`. Returns when the
// windows exist, all hidden, and the splash's timer runs.
void Main(forms::WindowRegistry &windows, SplashWindow &splash);

} // namespace app
