#pragma once
// "Minutes Played-- Your Team" (`frmminplyd`): for each of the fifteen
// player slots the on-court box, the player's name, the minutes played and
// the five period marks. Every one of them is a cell of the game: the
// on-court box is the main window's `chkp<p>` and the name its player
// button's caption, so the two windows can never disagree. The game clock
// counts the minutes whether or not this window exists or shows; the window
// only shows them.

#include "forms/FormWindow.h"

#include <QImage>
#include <vector>

class QTimer;

namespace gameclock {

class GameClock;

class MinutesPlayedWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmminplyd";
    static constexpr int ClientWidth = 8520;
    static constexpr int ClientHeight = 6990;

    // Every control of the window as it is created: the button, the
    // headings, the grid and the fifteen rows.
    static std::vector<forms::ControlRow> layout();

    MinutesPlayedWindow(GameClock &clock, forms::WindowRegistry *windows);

    // Its load writes nothing: the minutes and marks are cells of the game,
    // "00:00:00" and unticked from its start, and a window made later must
    // not undo what the clock has counted.

    // The minutes timer, which the game clock owns and switches with its
    // own timer.
    QTimer *tmrtimeouttime() const;

    // The window's image as it prints: the client area, at its size.
    QImage screenImage() const;

public Q_SLOTS:
    // The minutes timer's tick and one second for every player on court:
    // the game clock's own (GameClock::tmrtimeouttime_Timer, addOneSecond).
    void tmrtimeouttime_Timer();
    void AddOneSecond();
    // "Back to Main Screen": hides the window, minimised, and gives the
    // focus to the main window.
    void Command1_Click();
    // "Print": tells that the window's image will be printed, then prints
    // it on a page; a printer that fails says so and ends the command.
    void mnuprint_Click();
    // "Help": the help file at the minutes topic.
    void mnuInstructions2_Click();

private:
    void buildMenus();
    void keepNameBoxesOnTheCaptions();

    GameClock &m_clock;
};

// The main window's "Minutes Played" button (`cmdminplyd`): shows the
// window in its normal state. View > "M&inutes Played"
// (`mnuViewMinsPlayed`) gives it the focus too.
void showMinutesPlayed(forms::WindowRegistry &windows, bool focus);

} // namespace gameclock
