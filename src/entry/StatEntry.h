#pragma once
// The own team's stat entries: the seventeen stat buttons of the main window.
// Every entry runs one frame around its bookings: it whitens the player
// buttons, refuses the entry without a selected player (booking nothing and
// leaving the take-back record as it was), leaves the take-back record (code,
// slot, period), books its cells in the current period, the team totals and
// the player's line, recomputes the percentages and the running score,
// clears the selection, disables the stat buttons and enables "Takeback".
//
// Each button's bookings are data (which cells, which amounts) so that the
// take-back reverses exactly what the entry booked.

#include "sheet/GameSheet.h"
#include "shotchart/Marker.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace entry {

// The seventeen stat buttons in the order they are enabled and disabled.
enum class StatButton : unsigned char {
    Blk,
    TechFoul,
    Ast,
    To,
    PFoul,
    Fgm,
    Ftm,
    Tpm,
    FgMiss,
    FtMiss,
    TpMiss,
    DReb,
    OReb,
    Stl,
    Udef1,
    Udef2,
    Udef3,
};
inline constexpr int StatButtonCount = 17;

// Where a booking lands.
enum class Scope : unsigned char {
    Period,          // the cell of the entry's period on More Stats
    Team,            // the own team's total
    Player,          // the player's cell
    MoreStatsPoints, // More Stats' total points, txthiddentotpoints
    MoreStatsFouls,  // More Stats' total personal fouls, txttotpfs
};

struct Booking {
    Scope scope;
    sheet::StatColumn column;
    int amount;
};

// The made, attempts and percentage columns of a shot.
struct ShotColumns {
    sheet::StatColumn made, attempts, percent;
};

// What the entry does when no player is selected, after the message.
enum class NoPlayerEnd : unsigned char {
    FrameEnd,       // clear the selection, disable the stat buttons, enable "Takeback"
    Stop,           // nothing more: buttons and "Takeback" keep their state
    DisplayThenEnd, // the chart display check, then the frame's end
    EndThenDisplay, // the frame's end, then the chart display check
};

// Which box decides the automatic display of the shot chart.
enum class ChartDisplay : unsigned char {
    None,
    MainMirror,    // the main window's hidden chkautodisplayshotchart
    PlayMinderBox, // the automatic-behaviours window's own box
};

struct EntryDef {
    StatButton button;
    const char *control;           // "cmdfgm"
    const char *caption;           // "FGM"
    const char *code;              // take-back code; empty for the user-defined stats
    std::vector<Booking> bookings; // in booking order
    std::optional<ShotColumns> shot{};
    bool scores = false; // made shot: the period's running score is rebuilt
    std::optional<shotchart::MarkerColour> marker{};
    ChartDisplay display = ChartDisplay::None;
    NoPlayerEnd noPlayer = NoPlayerEnd::FrameEnd;
    bool stopsClock = false; // the fouls: the automatic clock stop
    bool userStat() const { return *code == '\0'; }
};

const EntryDef &entryDef(StatButton button);
// The entry of a take-back code ("g", "tf", ...); null for none.
const EntryDef *entryForCode(const QString &code);
const std::vector<EntryDef> &allEntries();

// The cell a booking names for slot and period.
sheet::CellId bookingCell(const sheet::GameSheet &sheet, const Booking &booking, int slot,
                          sheet::Period period);

// Percentage cells that, with no attempts left, show the plain "0" rather
// than "0.00%" (as some take-backs leave them).
struct PlainZero {
    bool period = false, player = false, team = false;
};

// Recomputes what follows from the counts of a shot entry for slot and
// period: the three percentages, and for a scoring entry the period's
// running score (the sum of the period points up to that period).
void recomputeShot(sheet::GameSheet &sheet, const EntryDef &def, int slot, sheet::Period period,
                   PlainZero plainZero = {});

// What an entry asks of the windows around the sheet.
struct EntryOutcome {
    bool noPlayerMessage = false;            // "Please select player first."
    std::optional<shotchart::Marker> marker; // put in the chart's hand
    bool showChart = false;                  // the automatic display
    bool stopClock = false;                  // the automatic clock stop
};

// Reads whether chart slot k + 5 (k = 1..10) belongs to an opponent shooter
// (the numbers window's "Opponent number?" boxes).
using OpponentSlotTest = std::function<bool(int chartSlot)>;

// Books one click on a stat button on the sheet, as the current period and
// the selected player stand.
EntryOutcome enter(sheet::GameSheet &sheet, StatButton button,
                   const OpponentSlotTest &opponentSlot = {});

// The marker an entry puts in hand for a slot: the slot's own numbered
// marker, or the plain one when the slot's number belongs to an opponent.
shotchart::Marker markerFor(shotchart::MarkerColour colour, int slot,
                            const OpponentSlotTest &opponentSlot);

// The names of the user-defined stats: a change of the name box sets the
// button's caption (first 7 characters) and the More Stats heading (first 5).
void Text1_Change(sheet::GameSheet &sheet);
void Text2_Change(sheet::GameSheet &sheet);
void Text3_Change(sheet::GameSheet &sheet);
// Runs those change handlers whenever a name box changes, while context lives.
void watchUserStatNames(sheet::GameSheet &sheet, QObject *context);

} // namespace entry
