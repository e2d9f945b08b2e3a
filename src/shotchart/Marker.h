#pragma once
// The chart draws the markers the entries name (sheet/Marker.h).

#include "sheet/Marker.h"

namespace shotchart {

using sheet::Marker;
using sheet::MarkerColour;

} // namespace shotchart
