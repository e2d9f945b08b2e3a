/*
 * Keeps the automatic-behaviour check boxes and their copies on other windows in step, and ties
 * them to the per-user setting. watchPlayMinderBoxes hooks each of the five master boxes so that a
 * change runs its Click function, which copies the master's state to its mirror boxes.
 * setPlayMinderBoxes sets all five masters at once, so with the watches in place the mirrors
 * follow. The toggle reads its own caption to learn the current state, and changes the caption
 * only after the setting is saved.
 */
#include "app/PlayMinder.h"

#include "platform/Platform.h"
#include "platform/Settings.h"

using namespace Qt::StringLiterals;

namespace app {

using sheet::GameSheet;

bool automaticPlayMinderSetting()
{
    return platform::settingOn(platform::Setting::AutomaticPlayMinder);
}

void chkautostopclock_Click(GameSheet &sheet)
{
    const sheet::AutoCells &a = sheet.automatic();
    const bool on = sheet.isChecked(a.stopClock);
    // The stop-clock box has two mirrors, one on the stat window and one on the opponent window.
    sheet.setChecked(a.statStopClock, on);
    sheet.setChecked(a.oppStopClock, on);
}

void chkautoreturnopp_Click(GameSheet &sheet)
{
    const sheet::AutoCells &a = sheet.automatic();
    sheet.setChecked(a.statReturn, sheet.isChecked(a.returnOpp));
}

void chkautodisplayshotchart_Click(GameSheet &sheet)
{
    const sheet::AutoCells &a = sheet.automatic();
    sheet.setChecked(a.statDisplayShotChart, sheet.isChecked(a.displayShotChart));
}

void chkautodisplayoppschart_Click(GameSheet &sheet)
{
    const sheet::AutoCells &a = sheet.automatic();
    // chartReturn is checked only while both boxes are; clearing either one clears it.
    sheet.setChecked(a.chartReturn,
                     sheet.isChecked(a.displayOppsChart) && sheet.isChecked(a.returnShotChart));
}

void chkautoreturnshotchart_Click(GameSheet &sheet)
{
    const sheet::AutoCells &a = sheet.automatic();
    // Clearing the box leaves both mirrors as they were; checking it sets chartReturn even while
    // displayOppsChart is off.
    if (!sheet.isChecked(a.returnShotChart))
        return;
    sheet.setChecked(a.statReturnShotChart, true);
    sheet.setChecked(a.chartReturn, true);
}

void watchPlayMinderBoxes(GameSheet &sheet, QObject *context)
{
    const sheet::AutoCells &a = sheet.automatic();
    // The lambdas hold a raw pointer, so the sheet must outlive the watches tied to context.
    GameSheet *s = &sheet;
    sheet.watch({a.stopClock}, context, [s](sheet::CellId) { chkautostopclock_Click(*s); });
    sheet.watch({a.returnOpp}, context, [s](sheet::CellId) { chkautoreturnopp_Click(*s); });
    sheet.watch({a.displayShotChart}, context,
                [s](sheet::CellId) { chkautodisplayshotchart_Click(*s); });
    sheet.watch({a.displayOppsChart}, context,
                [s](sheet::CellId) { chkautodisplayoppschart_Click(*s); });
    sheet.watch({a.returnShotChart}, context,
                [s](sheet::CellId) { chkautoreturnshotchart_Click(*s); });
}

void setPlayMinderBoxes(GameSheet &sheet, bool on)
{
    const sheet::AutoCells &a = sheet.automatic();
    for (sheet::CellId box :
         {a.displayOppsChart, a.displayShotChart, a.returnOpp, a.returnShotChart, a.stopClock})
        sheet.setChecked(box, on);
}

QString toggleCaption(bool settingOn)
{
    return settingOn ? u"&Disable"_s : u"&Enable"_s;
}

void applyPlayMinderSetting(GameSheet &sheet)
{
    const bool on = automaticPlayMinderSetting();
    setPlayMinderBoxes(sheet, on);
    sheet.setText(sheet.automatic().toggle, toggleCaption(on));
}

void toggleAutoPlayMinder(GameSheet &sheet)
{
    const QString caption = sheet.text(sheet.automatic().toggle);
    // An "&Enable" caption means the setting is off now, so the click turns it on; any other
    // caption turns it off.
    const bool switchOn = caption == "&Enable"_L1;
    // Neither branch touches the boxes: a failed save leaves the caption as it was, and a saved
    // one only changes the caption; the boxes follow the setting at the next
    // applyPlayMinderSetting.
    if (!platform::setSettingOn(platform::Setting::AutomaticPlayMinder, switchOn)) {
        platform::message(QStringLiteral("The PlayMinder start-up setting could not be saved, so "
                                         "HoopLedger will start as it did before."),
                          platform::Buttons::Ok, platform::Icon::Exclamation);
        return;
    }
    sheet.setText(sheet.automatic().toggle, toggleCaption(switchOn));
}

} // namespace app
