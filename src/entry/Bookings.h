#pragma once
// The booking engine of both teams. An entry is data: the cells it adds to,
// the ratios and the running score it rebuilds afterwards, and what its
// take-back needs. Every cell is named by its dense id in the game sheet,
// fixed or chosen by the entry's period or slot, so the own team's seventeen
// buttons and the opponent's fourteen are tables of the same form, booked,
// checked and reversed by the same functions.

#include "sheet/GameSheet.h"
#include "sheet/Marker.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace entry {

// Where a booking lands: one fixed cell, or the cell of the entry's period,
// or the cell of the entry's slot.
struct CellRef {
    enum class By : unsigned char { Fixed, Period, Slot };
    By by = By::Fixed;
    std::array<sheet::CellId, sheet::PlayerCount> cells{};

    static CellRef fixed(sheet::CellId id);
    static CellRef byPeriod(const std::array<sheet::CellId, sheet::PeriodCount> &ids);
    template <size_t N> static CellRef bySlot(const std::array<sheet::CellId, N> &ids)
    {
        CellRef r;
        r.by = By::Slot;
        r.cells.fill(sheet::NoCell);
        for (size_t i = 0; i < N && i < r.cells.size(); ++i)
            r.cells[i] = ids[i];
        return r;
    }
    // NoCell for a slot outside the table.
    sheet::CellId resolve(int slot, sheet::Period period) const;
};

struct Booking {
    CellRef cell;
    int amount = 1;
    // A take-back lowers the cell only while this one, read before anything
    // is lowered, holds at least 1 (the opponent's period fouls and their
    // total go down together).
    std::optional<CellRef> reversedWhile;
};

// A percentage rebuilt from its made and attempts cells after the counts
// change. `plainZeroOnTakeback` holds one bit per period (1 << period): a
// take-back in such a period that leaves no attempts writes the plain "0"
// rather than "0.00%".
struct Ratio {
    CellRef made, attempts, percent;
    std::uint8_t plainZeroOnTakeback = 0;
};

// The running score of a scoring entry: the sum of the period points up to
// the entry's period, rebuilt in that period's cell. The first period's
// score is the text of its points cell. `snapshot` is the Game Information
// cell of the period, which a take-back brings along when it was filled.
// `fromFirstRunning` holds one bit per period (1 << period) whose sum starts
// from the first period's running score rather than its points (the
// opponent's fourth quarter).
struct RunningScore {
    CellRef points, running, snapshot;
    std::uint8_t fromFirstRunning = 0;
};

// A cell's text written into another after the entry or its take-back: the
// opponent's totals into the main window's copies.
struct Copy {
    CellRef from, to;
};

// What must still stand in the cells for a take-back to reverse the entry:
// the cell (less `less`, where given) reads at least `atLeast`.
struct Guard {
    CellRef cell;
    std::optional<CellRef> less;
    double atLeast = 1;
};

// What the entry does when no player is selected, after the message.
enum class NoPlayerEnd : unsigned char {
    FrameEnd,       // clear the selection, disable the stat buttons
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
    QString code; // the take-back code shown; empty: the entry cannot be taken back
    std::vector<Booking> bookings;     // in booking order
    std::vector<Ratio> ratios;         // rebuilt after the bookings, in order
    std::optional<RunningScore> score; // rebuilt right after the first ratio
    std::vector<Copy> copies;          // written last, in order
    std::optional<sheet::MarkerColour> marker;
    ChartDisplay display = ChartDisplay::None;
    NoPlayerEnd noPlayer = NoPlayerEnd::FrameEnd;
    bool stopsClock = false;       // the fouls: the automatic clock stop
    bool alwaysStopsClock = false; // whatever the automatic stop says

    // The take-back.
    std::vector<Guard> guards;    // all must hold
    bool clearsSelection = false; // the selection is forgotten as well

    bool canBeTakenBack() const { return !code.isEmpty(); }
};

// Adds the entry's bookings for slot and period, then rebuilds its ratios
// and its running score and writes its copies.
void book(sheet::GameSheet &sheet, const EntryDef &def, int slot, sheet::Period period);

// Whether the cells still hold the entry booked for slot (its guards).
bool stillHolds(const sheet::GameSheet &sheet, const EntryDef &def, int slot, sheet::Period period);

// Takes every booking off again (no cell below zero), rebuilds the ratios
// and the running score, brings a filled score snapshot along and writes
// the copies, all held together (GameSheet::writeTogether): each cell that
// ends different is announced once.
void reverse(sheet::GameSheet &sheet, const EntryDef &def, int slot, sheet::Period period);

} // namespace entry
