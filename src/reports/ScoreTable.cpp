/*
 * Copies the sheet's running scores and totals into the Game Information score table.
 */
#include "reports/ScoreTable.h"

namespace reports {

using sheet::Period;

void scoreCopy(sheet::GameSheet &sheet, bool overtimeStep)
{
    const sheet::GameInfoFields &table = sheet.gameInfo();
    for (int q = 0; q < sheet::PeriodCount; ++q)
        sheet.setText(table.score[size_t(q)], sheet.text(sheet.period(Period(q)).ownRunning));
    // Entry 5, between the two runs of period scores, takes the own total from the team's
    // hiddenPoints cell.
    sheet.setText(table.score[5], sheet.text(sheet.team().hiddenPoints));
    for (int q = 0; q < sheet::PeriodCount; ++q)
        sheet.setText(table.score[size_t(6 + q)], sheet.text(sheet.period(Period(q)).oppRunning));

    // Entry 10 is the opponent's overtime score, so in this step it equals the game total.
    if (overtimeStep && sheet.selectedPeriod() == Period::Ot) {
        const QString total = sheet::numberText(sheet.number(sheet.opponent().totalPoints));
        sheet.setText(table.score[10], total);
        sheet.setText(sheet.period(Period::Ot).oppRunning, total);
    }

    sheet.setText(table.score[11], sheet.text(sheet.opponent().totalPoints));
}

} // namespace reports
