/*
 * Lists the cells a new game clears and writes them in a fixed order. buildFamilies groups cells
 * into families, each with a phase, a description, its cells and the text they get;
 * clearedFamilies builds that list once for the run, and writeFamilies writes the families whose
 * phase lies in a range. clearGameData is the core that resetStats and writeInitialSheet both
 * call, each adding its own steps around it.
 */
#include "app/Clearing.h"

#include "app/PlayMinder.h"
#include "clock/GameClock.h"

using namespace Qt::StringLiterals;

namespace app {

using namespace sheet;

namespace {

using Phase = ClearingPhase;

// The two texts families write: counts and most boxes get "0", while running scores and game
// information get an empty text.
const QString Zero = u"0"_s;
const QString Empty;

// Order matters twice: a family's phase decides which pass of clearGameData writes it, and within
// one pass families and their cells are written in the order they are pushed here.
std::vector<ClearedFamily> buildFamilies()
{
    const CellTable &t = GameSheet::table();
    std::vector<ClearedFamily> rows;

    std::vector<CellId> marks;
    for (int p = 1; p <= PlayerCount; ++p)
        for (CellId id : t.player(p).periodMarks)
            marks.push_back(id);
    rows.push_back({Phase::QuarterMarks, "quarter marks", marks, Zero});

    // Every period's opponent running score, then the own team's, both cleared to an empty text
    // rather than "0".
    std::vector<CellId> running;
    for (Period q : AllPeriods)
        running.push_back(t.period(q).oppRunning);
    for (Period q : AllPeriods)
        running.push_back(t.period(q).ownRunning);
    rows.push_back({Phase::RunningScores, "running scores", running, Empty});

    std::vector<CellId> oppBoxes;
    for (Period q : AllPeriods)
        oppBoxes.push_back(t.period(q).oppHiddenBox);
    rows.push_back({Phase::OpponentPeriodBoxes, "opponent's hidden period boxes", oppBoxes, Zero});

    const GameInfoFields &g = t.gameInfo();
    std::vector<CellId> info{g.homeTeam, g.visitingTeam};
    info.insert(info.end(), g.score.begin(), g.score.end());
    info.insert(info.end(), g.officials.begin(), g.officials.end());
    info.push_back(g.attendance);
    info.push_back(g.date);
    info.push_back(g.location);
    rows.push_back({Phase::GameInformation, "game information", info, Empty});

    std::vector<CellId> players;
    // Column by column: every player's cell of column 0, then of column 1, and so on across all
    // StatColumnCount columns.
    for (int c = 0; c < StatColumnCount; ++c)
        for (int p = 1; p <= PlayerCount; ++p)
            players.push_back(t.player(p).stat[size_t(c)]);
    rows.push_back({Phase::OwnStatistics, "player stat cells", players, Zero});

    std::vector<CellId> pointsCopies;
    for (int p = 1; p <= PlayerCount; ++p)
        pointsCopies.push_back(t.player(p).pointsCopy);
    rows.push_back({Phase::OwnStatistics, "players' points copies", pointsCopies, Zero});

    const TeamCells &team = t.team();
    std::vector<CellId> totals;
    // The team's Qtrs cell is left out of this family, so clearing leaves whatever text it holds.
    for (int c = 0; c < StatColumnCount; ++c)
        if (StatColumn(c) != StatColumn::Qtrs)
            totals.push_back(team.stat[size_t(c)]);
    totals.push_back(team.hiddenFouls);
    totals.push_back(team.hiddenPoints);
    totals.push_back(team.pointsCopy);
    rows.push_back({Phase::OwnStatistics, "team totals", totals, Zero});

    std::vector<CellId> periods;
    for (Period q : AllPeriods) {
        // A period may have no cell in some columns, marked NoCell; those are skipped rather than
        // written.
        for (CellId id : t.period(q).stat)
            if (id != NoCell)
                periods.push_back(id);
        periods.push_back(t.period(q).pointsCopy);
    }
    rows.push_back({Phase::OwnStatistics, "period cells", periods, Zero});

    std::vector<CellId> oppByPeriod;
    for (Period q : AllPeriods)
        oppByPeriod.push_back(t.period(q).oppPoints);
    oppByPeriod.push_back(t.opponent().totalPoints);
    for (Period q : AllPeriods)
        oppByPeriod.push_back(t.period(q).oppFouls);
    oppByPeriod.push_back(t.opponent().totalFouls);
    rows.push_back(
        {Phase::OwnStatistics, "opponent's points and fouls by period", oppByPeriod, Zero});

    std::vector<CellId> minutesColumn;
    for (int p = 1; p <= PlayerCount; ++p)
        minutesColumn.push_back(t.player(p).mainMinutes);
    // The minutes column gets clockText(0), the text minutes show at zero seconds, rather than
    // "0".
    rows.push_back(
        {Phase::OwnStatistics, "main window's minutes column", minutesColumn, clockText(0)});

    const OpponentLine &opp = t.opponent();
    rows.push_back({Phase::OpponentWindow, "opponent totals",
                    std::vector<CellId>(opp.cell.begin(), opp.cell.end()), Zero});
    rows.push_back({Phase::OpponentWindow,
                    "opponent's team name, location and date",
                    {opp.teamName, opp.location, opp.date},
                    Zero});

    std::vector<CellId> copies;
    for (CellId id : opp.mainCopy)
        if (id != NoCell)
            copies.push_back(id);
    rows.push_back(
        {Phase::OpponentCopies, "main window's copy of the opponent totals", copies, Zero});
    return rows;
}

// Writes each family whose phase lies from first to last, both ends included, comparing by the
// enum's values; the others are passed over.
void writeFamilies(GameSheet &sheet, Phase first, Phase last)
{
    for (const ClearedFamily &family : clearedFamilies()) {
        if (family.phase < first || family.phase > last)
            continue;
        for (CellId id : family.cells)
            sheet.setText(id, family.value);
    }
}

// The cells writeOwnTeamZeros sets to "0", in the order written; the team's TFl cell falls between
// the players' TFl column and their Points column.
std::vector<CellId> buildOwnTeamZeroCells()
{
    const CellTable &t = GameSheet::table();
    std::vector<CellId> cells;
    // More Stats' technical fouls of the five periods.
    for (Period q : AllPeriods)
        cells.push_back(t.period(q).stat[size_t(StatColumn::TFl)]);
    // The main window's team totals.
    for (StatColumn c :
         {StatColumn::Fgm, StatColumn::Fga, StatColumn::FgPer, StatColumn::Ftm, StatColumn::Fta,
          StatColumn::FtPer, StatColumn::Tpm, StatColumn::Tpa, StatColumn::TpPer, StatColumn::DReb,
          StatColumn::Ast, StatColumn::To, StatColumn::Stl, StatColumn::PFl, StatColumn::Points})
        cells.push_back(t.team().stat[size_t(c)]);
    // Nineteen cells of each period.
    for (Period q : AllPeriods)
        for (StatColumn c : {StatColumn::Fgm, StatColumn::Fga, StatColumn::FgPer, StatColumn::Ftm,
                             StatColumn::Fta, StatColumn::FtPer, StatColumn::Tpm, StatColumn::Tpa,
                             StatColumn::TpPer, StatColumn::DReb, StatColumn::Ast, StatColumn::To,
                             StatColumn::Stl, StatColumn::Blk, StatColumn::OReb, StatColumn::Points,
                             StatColumn::Udef1, StatColumn::Udef2, StatColumn::Udef3})
            cells.push_back(t.period(q).stat[size_t(c)]);
    // The player columns, one after the other.
    const auto playerColumn = [&](StatColumn c) {
        for (int p = 1; p <= PlayerCount; ++p)
            cells.push_back(t.player(p).stat[size_t(c)]);
    };
    for (StatColumn c :
         {StatColumn::Fgm, StatColumn::Fga, StatColumn::FgPer, StatColumn::Ftm, StatColumn::Fta,
          StatColumn::FtPer, StatColumn::Tpm, StatColumn::Tpa, StatColumn::TpPer, StatColumn::DReb,
          StatColumn::Ast, StatColumn::To, StatColumn::Stl, StatColumn::PFl, StatColumn::TFl})
        playerColumn(c);
    // More Stats' team technical fouls.
    cells.push_back(t.team().stat[size_t(StatColumn::TFl)]);
    for (StatColumn c :
         {StatColumn::Points, StatColumn::Udef1, StatColumn::Udef2, StatColumn::Udef3})
        playerColumn(c);
    return cells;
}

} // namespace

const std::vector<ClearedFamily> &clearedFamilies()
{
    // A function-local static: built on the first call only and shared by every later call, so the
    // reference returned stays valid for the run.
    static const std::vector<ClearedFamily> families = buildFamilies();
    return families;
}

void clearGameData(GameSheet &sheet, entry::TeamState &own, entry::TeamState &opponent)
{
    // The period goes back to the first and own's selection to 0 before any cell is written.
    sheet.selectPeriod(Period::First);
    own.setSelected(0);
    writeFamilies(sheet, Phase::QuarterMarks, Phase::OpponentWindow);
    // Set between the two passes, so the opponent copies are written only once the opponent's
    // quarter count is 4.
    sheet.setOppQtrs(4);
    writeFamilies(sheet, Phase::OpponentCopies, Phase::OpponentCopies);
    // The cells of the last entry are gone: there is nothing to take back.
    own.setPending({});
    own.setTakebackEnabled(false);
    opponent.clearEntryLog();
}

void GameClearing::clearGameData() const
{
    app::clearGameData(m_sheet, m_own, m_opponent);
}

void resetStats(GameSheet &sheet, entry::TeamState &own, entry::TeamState &opponent,
                gameclock::GameClock &clock)
{
    clearGameData(sheet, own, opponent);
    // On top of clearGameData, which never touches the clock: minutes played go back and every
    // period is enabled again.
    clock.resetMinutesPlayed();
    for (Period q : AllPeriods)
        sheet.setPeriodEnabled(q, true);
}

const std::vector<CellId> &ownTeamZeroCells()
{
    static const std::vector<CellId> cells = buildOwnTeamZeroCells();
    return cells;
}

void writeOwnTeamZeros(GameSheet &sheet)
{
    for (CellId id : ownTeamZeroCells())
        sheet.setText(id, u"0"_s);
}

void writeInitialSheet(GameSheet &sheet, entry::TeamState &own, entry::TeamState &opponent,
                       gameclock::GameClock &clock)
{
    applyPlayMinderSetting(sheet);
    // No entry before a player is chosen.
    own.setStatButtonsEnabled(false);
    own.setTakebackEnabled(false);
    // Players 1 to 5 on the court (the minutes window's boxes are the same
    // cells).
    for (int p = 1; p <= 5; ++p)
        sheet.setChecked(sheet.player(p).onCourt, true);
    for (int k = 0; k < 3; ++k)
        sheet.setText(sheet.team().udefButton[k], u"udef"_s + QString::number(k + 1));
    sheet.selectPeriod(Period::First);
    // The opponent's shooter buttons wait for their numbers.
    for (int k = 1; k <= opponent.players(); ++k)
        opponent.setPlayerEnabled(k, false);
    // clearGameData runs after the setup above and writeOwnTeamZeros after it, so a cell both
    // write ends as "0".
    clearGameData(sheet, own, opponent);
    writeOwnTeamZeros(sheet);
    // The game clock stands at the counter's time.
    clock.setNonstartup(0);
    clock.resetClock();
}

} // namespace app
