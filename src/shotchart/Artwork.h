#pragma once
// The chart's pictures, drawn in code: the court, the two blank markers and
// the number sheet from which the numbers on the palette markers are cut.

#include "shotchart/Marker.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace shotchart {

inline constexpr int CourtWidth = 775, CourtHeight = 392;
// A blank marker, and a tile of the number sheet, are this many pixels square.
inline constexpr int TileEdge = 32;
// The number sheet holds ten rows of ten tiles, "00" to "99".
inline constexpr int SheetEdge = 10 * TileEdge;

// Pure yellow for a missed shot, pure green for a made one.
QColor markerColour(MarkerColour colour);

// A full court seen from above, black lines on white, one basket at each end.
QImage drawCourt();

// A solid square of the marker's colour, TileEdge pixels.
QImage blankMarker(MarkerColour colour);

// Tile (row r, column c) shows the number 10 r + c as two black digits on
// white inside a black frame. Made once.
const QImage &numberSheet();

// Where the number sheet holds a two-digit number ("07": row 0, column 7).
QRect tileOf(int tens, int units);

} // namespace shotchart
