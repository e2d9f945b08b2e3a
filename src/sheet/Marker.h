#pragma once
// A shot marker as the entries name it: its colour and either a player slot
// 1..15 (the numbered marker of that chart slot) or 0 for the plain marker.
// Plain data beside the sheet, so the booking engine names a marker without
// knowing the chart that draws it.

namespace sheet {

enum class MarkerColour { Yellow = 1, Green = 2 }; // missed, made

struct Marker {
    MarkerColour colour = MarkerColour::Green;
    int slot = 0; // 1..15, or 0 for the plain marker of the colour

    bool operator==(const Marker &) const = default;
};

} // namespace sheet
