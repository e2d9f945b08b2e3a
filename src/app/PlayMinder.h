#pragma once
// PlayMinder, the five automatic behaviours: stopping the clock on a foul,
// returning from the opponent window, showing the shot chart after a made
// shot of either team and returning from the shot chart. Each behaviour is a
// check box of the `frmplayminder` window; the entry code reads some of them
// from the box itself and some from a hidden mirror on the main window, the
// opponent window or the shot chart, which the box's change handler writes.
// One per-user setting decides whether they are all switched on at start.

#include "sheet/GameSheet.h"

#include <QObject>
#include <QString>

namespace app {

// Whether the behaviours are switched on at start: the setting reads exactly
// "1" ("0", " 1" or "01" are off); a missing setting counts as "1".
bool automaticPlayMinderSetting();

// The change handlers of the five boxes. Each runs whenever its box's cell
// changes, by a click or in code.
//
// Ticking "Auto-Stop Clock on Foul" ticks the mirrors on the main window and
// on the opponent window, unticking it unticks both. Likewise "Auto-Display
// Shot Chart after your made shot" and the main window's mirror, and
// "Auto-Return from Opponent Data Entry" and the main window's
// `chkautoreturn`. The shot chart's hidden `chkautoreturn` is ticked by
// "Auto-Return after clicking on shot chart" and set by "Auto-Display Shot
// Chart after opp. made shot" to whether both of these boxes are ticked.
void chkautostopclock_Click(sheet::GameSheet &sheet);
void chkautoreturnopp_Click(sheet::GameSheet &sheet);
void chkautodisplayshotchart_Click(sheet::GameSheet &sheet);
void chkautodisplayoppschart_Click(sheet::GameSheet &sheet);
void chkautoreturnshotchart_Click(sheet::GameSheet &sheet);

// Binds the five handlers to their boxes for as long as `context` lives.
void watchPlayMinderBoxes(sheet::GameSheet &sheet, QObject *context);

// Ticks (or unticks) the five boxes in the order the main window's load sets
// them; each box that changes runs its handler as it is set.
void setPlayMinderBoxes(sheet::GameSheet &sheet, bool on);

// What the main window's load does with the setting: the five boxes as it
// says, then the toggle's caption to match (which enables the toggle).
void applyPlayMinderSetting(sheet::GameSheet &sheet);

// The captions of the toggle button: what its next press does.
QString toggleCaption(bool settingOn);
inline constexpr const char *ToggleWaitCaption = "(Please Wait)";

// `cmdToggleAutoPlayMinder_Click`: on a caption of exactly "&Enable" it
// stores "1", on anything else "0", and the caption tells the opposite.
// When the settings store refuses the write, the user is told and the
// caption stays as it was. The boxes never change.
void toggleAutoPlayMinder(sheet::GameSheet &sheet);

} // namespace app
