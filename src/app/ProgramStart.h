#pragma once

class QApplication;

namespace app {

// Whether a windowing platform can be reached; when not, `why` tells the
// user how to run the program (for example under xvfb-run).
bool displayAvailable(const char **why);

// Fonts and style that make the windows look the same on every desktop.
void setUpLookAndFeel(QApplication &application);

// The program: checks for a display, sets up the desktop seam, starts
// behind the splash (Startup.h) and runs until it is ended.
int runProgram(int argc, char *argv[]);

} // namespace app
