#pragma once
// The one table of the game's cells: every cell's window, control name and
// array index, its design text (what the control holds when its window is
// created), and typed views that reach the same cells by column, period and
// slot. Windows, the clearing, the game file and the reports all map names
// to cells here.

#include "sheet/SheetTypes.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace sheet {

struct CellName {
    Form form = Form::Stat;
    QString name;
    int index = -1; // the element of a control array; -1 for a plain control
    // "stat/txtfgm(3)", "frmHiddenStats/txt2nd3pta"
    QString key() const;
};

// The cells of one player slot.
struct PlayerLine {
    CellId name = NoCell; // caption of `stat` cmdp<p>; `frmminplyd` txtp<p> shows the same cell
    std::array<CellId, StatColumnCount> stat{}; // by StatColumn
    CellId pointsCopy = NoCell;  // `frmHiddenStats` txtpoints(i), the print copy of the points
    CellId nameLabel = NoCell;   // `frmHiddenStats` lblp<p>
    CellId onCourt = NoCell;     // `stat` chkp<p>; `frmminplyd` Check<p> is the same cell
    CellId mainMinutes = NoCell; // `stat` lblclock<p>, the main window's minutes column
    CellId minutes = NoCell;     // `frmminplyd` lblclock<p>, "hh:mm:ss"
    CellId seconds = NoCell;     // `frmminplyd` ptime<p>, minutes played in whole seconds
    std::array<CellId, PeriodCount> periodMarks{}; // `frmminplyd` chkp<p>qtr1..qtr4, qtrot1
};

// The cells of one period.
struct PeriodLine {
    std::array<CellId, StatColumnCount> stat{}; // `frmHiddenStats` txt<q><col>; NoCell for Qtrs
    CellId pointsCopy = NoCell;                 // txtpoints<q>
    CellId ownRunning = NoCell;                 // txt1, txt12, Txt123, txt1234, txt1234ot
    CellId oppRunning = NoCell;                 // txtopp1 .. txtopp1234ot
    CellId oppPoints = NoCell;                  // txtopp<q>pts
    CellId oppFouls = NoCell;                   // txtopp<q>pf
    CellId oppHiddenBox = NoCell;               // `frmOpponentsStats` Text1..Text5
    CellId scoreOwn = NoCell;                   // `frmGameInfo` Text1..Text5
    CellId scoreOpp = NoCell;                   // `frmGameInfo` Text7..Text11
};

// The own team's totals by StatColumn: the main window's totals row, with
// the columns it lacks on More Stats (user stats, blocks, technical fouls);
// Qtrs is the periods of the game, `stat` txtgameqtrs.
struct TeamCells {
    std::array<CellId, StatColumnCount> stat{};
    CellId hiddenPoints = NoCell; // `frmHiddenStats` txthiddentotpoints
    CellId hiddenFouls = NoCell;  // `frmHiddenStats` txttotpfs
    CellId pointsCopy = NoCell;   // `frmHiddenStats` txtpointstot
    CellId hiddenTotal = NoCell;  // `frmHiddenStats` txtutotalscore (written by nothing)
    CellId scoreTotal = NoCell;   // `frmGameInfo` Text6
    CellId udefName[3]{NoCell, NoCell, NoCell}; // `stat` Text1..Text3, the user-defined stat names
    CellId udefButton[3]{NoCell, NoCell, NoCell};  // captions of `stat` cmdUdef1..3
    CellId udefHeading[3]{NoCell, NoCell, NoCell}; // `frmHiddenStats` Text1..Text3
};

struct OpponentLine {
    CellId teamName = NoCell, location = NoCell, date = NoCell;
    std::array<CellId, OppColumnCount> cell{};     // `frmOpponentsStats`
    std::array<CellId, OppColumnCount> mainCopy{}; // `stat`; NoCell for Blk and TFl
    CellId gameQtrs = NoCell;                      // `stat` txtoppgameqtrs
    CellId totalPoints = NoCell;                   // `frmHiddenStats` txtopptotscore
    CellId totalFouls = NoCell;                    // `frmHiddenStats` txtopptotpf
    CellId hiddenTotal = NoCell; // `frmHiddenStats` txtopptotalscore (written by nothing)
    CellId scoreTotal = NoCell;  // `frmGameInfo` Text12
    CellId tbLetterBox = NoCell; // `frmOpponentsStats` txttbletter
    std::array<CellId, ShooterCount> shooter{}; // captions of `frmOpponentsStats` cmdp1..cmdp10
};

struct GameInfoFields {
    CellId homeTeam = NoCell, visitingTeam = NoCell, date = NoCell, location = NoCell;
    std::array<CellId, 3> officials{};
    CellId attendance = NoCell;
    std::array<CellId, 12> score{}; // Text1..Text12
};

// Check boxes of the automatic behaviours and their hidden mirrors ("0"/"1").
struct AutoCells {
    // `frmplayminder`
    CellId stopClock = NoCell, returnOpp = NoCell, displayShotChart = NoCell,
           displayOppsChart = NoCell, returnShotChart = NoCell;
    // mirrors on `stat`
    CellId statStopClock = NoCell, statReturn = NoCell, statDisplayShotChart = NoCell,
           statReturnShotChart = NoCell, statOppsChart = NoCell;
    // mirrors on `frmOpponentsStats` and `frmChart`
    CellId oppStopClock = NoCell, oppDisplayShotChart = NoCell, chartReturn = NoCell;
    // The caption of `frmplayminder` cmdToggleAutoPlayMinder: what its next
    // press does, "&Enable" or "&Disable"; "(Please Wait)" until the main
    // window's load sets it.
    CellId toggle = NoCell;
};

// The shot chart's typed boxes, kept for the chart's file and print-out.
struct ChartCells {
    CellId sceneName = NoCell; // txteamname
    CellId score = NoCell;     // txscore
    CellId date = NoCell;      // txdate
    CellId leftTeam = NoCell;  // txtleftteamname
    CellId rightTeam = NoCell; // txtrightteamname
};

struct ClockCells {
    CellId newClock = NoCell;     // `stat` lblNewClock
    CellId oldClock = NoCell;     // `stat` lblclock (hidden old clock)
    CellId startStop = NoCell;    // caption of `stat` cmdNewClockStartStop: "Start" or "Stop"
    CellId oldStartStop = NoCell; // caption of `stat` cmdclock_stopstart (hidden old clock)
};

// The player-numbers window's "Opponent number?" boxes ("0"/"1"): box k
// (1..10) says that the number of chart slot k + 5 belongs to opponent
// shooter k.
struct NumbersCells {
    std::array<CellId, ShooterCount> opponentNumber{};
};

class CellTable {
public:
    static const CellTable &instance();

    int size() const { return int(m_names.size()); }
    const CellName &name(CellId id) const { return m_names[size_t(id)]; }
    const QString &designText(CellId id) const { return m_design[size_t(id)]; }

    // NoCell when the window has no such cell.
    CellId find(Form form, QStringView name, int index = -1) const;
    CellId find(QStringView key) const;
    // Every key that reaches the cell (a cell shown by two controls has two).
    QStringList keysOf(CellId id) const;

    const PlayerLine &player(int slot) const { return m_players[size_t(slot - 1)]; }
    const PeriodLine &period(Period p) const { return m_periods[size_t(p)]; }
    const TeamCells &team() const { return m_team; }
    const OpponentLine &opponent() const { return m_opponent; }
    const GameInfoFields &gameInfo() const { return m_gameInfo; }
    const AutoCells &automatic() const { return m_auto; }
    const ClockCells &clock() const { return m_clock; }
    const NumbersCells &numbers() const { return m_numbers; }
    const ChartCells &chart() const { return m_chart; }

private:
    CellTable();
    CellId add(Form form, const QString &name, int index, const QString &design);
    void alias(Form form, const QString &name, int index, CellId id);

    std::vector<CellName> m_names;
    std::vector<QString> m_design;
    QHash<QString, CellId> m_byKey;
    std::array<PlayerLine, PlayerCount> m_players{};
    std::array<PeriodLine, PeriodCount> m_periods{};
    TeamCells m_team;
    OpponentLine m_opponent;
    GameInfoFields m_gameInfo;
    AutoCells m_auto;
    ClockCells m_clock;
    NumbersCells m_numbers;
    ChartCells m_chart;
};

// Control names of the own-team columns on the windows that hold them.
struct StatColumnNames {
    Form playerForm;
    const char *player; // the control array of the player cells
    Form teamForm;
    const char *team;   // the team total
    const char *period; // the period cell's suffix (txt<q><suffix>), null for Qtrs
};
const StatColumnNames &statColumnNames(StatColumn column);
const char *oppColumnName(OppColumn column);

} // namespace sheet
