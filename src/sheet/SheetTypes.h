#pragma once
// The vocabulary of the recorded game: the windows that show its cells, the
// own-team and opponent columns, the periods and the player slots.

#include <QString>
#include <array>

namespace sheet {

// The windows whose controls hold the game's cells. Several windows use the
// same control name for different cells (the main window's `txttftot` holds
// offensive rebounds, More Stats' `txttftot` technical fouls), so a cell is
// always named by window and control.
enum class Form : unsigned char {
    Stat,           // the main window `stat`
    HiddenStats,    // `frmHiddenStats`, "More Stats"
    OpponentsStats, // `frmOpponentsStats`
    GameInfo,       // `frmGameInfo`
    MinPlyd,        // `frmminplyd`, minutes played
    Chart,          // `frmChart`, the shot chart
    PlayMinder,     // `frmplayminder`, the automatic behaviours
    Numbers,        // `frmNumbers`, the player numbers of the shot chart
};
inline constexpr int FormCount = 8;
QString formName(Form form);

// The 23 own-team columns in the order of the game data file.
enum class StatColumn : unsigned char {
    Qtrs,
    Fgm,
    Fga,
    FgPer,
    Ftm,
    Fta,
    FtPer,
    Tpm,
    Tpa,
    TpPer,
    Ast,
    To,
    Stl,
    DReb,
    OReb,
    TotReb,
    Points,
    Udef1,
    Udef2,
    Udef3,
    Blk,
    PFl,
    TFl,
};
inline constexpr int StatColumnCount = 23;

// The 19 opponent columns, in the order of the opponent window's row.
enum class OppColumn : unsigned char {
    Fgm,
    Fga,
    FgPer,
    Ftm,
    Fta,
    FtPer,
    Tpm,
    Tpa,
    TpPer,
    Ast,
    To,
    Stl,
    DReb,
    OReb,
    TotReb,
    Points,
    Blk,
    PFl,
    TFl,
};
inline constexpr int OppColumnCount = 19;

enum class Period : unsigned char { First, Second, Third, Fourth, Ot };
inline constexpr int PeriodCount = 5;
inline constexpr std::array<Period, PeriodCount> AllPeriods{
    Period::First, Period::Second, Period::Third, Period::Fourth, Period::Ot};
// "1st", "2nd", "3rd", "4th", "ot" as the periods stand in cell names.
QString periodTag(Period period);

inline constexpr int PlayerCount = 15;  // player slots 1..15; 0 = none
inline constexpr int ShooterCount = 10; // opponent shooter buttons 1..10

// A cell's place in the sheet. Ids are dense, from 0, and the same for every
// GameSheet of a run.
using CellId = int;
inline constexpr CellId NoCell = -1;

inline constexpr int columnIndex(StatColumn c)
{
    return int(c);
}
inline constexpr int columnIndex(OppColumn c)
{
    return int(c);
}

} // namespace sheet
