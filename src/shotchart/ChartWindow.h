#pragma once
// The shot chart `frmChart`: the court on which shots are stamped, the
// palette of numbered markers and the marker in hand.

#include "forms/FormWindow.h"
#include "shotchart/Marker.h"

#include <QPixmap>
#include <optional>

class QLabel;

namespace shotchart {

class ChartWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmChart";
    static constexpr int CourtWidth = 775, CourtHeight = 392;

    ChartWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows);

    // Puts a marker in hand: its picture into `picmonitor` and its identity.
    void MarkerToHand(const Marker &marker);
    std::optional<Marker> markerInHand() const { return m_inHand; }

    // The current picture of a palette marker (slot 1..15) or of a plain
    // marker (slot 0).
    QPixmap markerPicture(const Marker &marker) const;

    // The court as drawn, without stamps.
    static QPixmap drawCourt();
    // A blank marker of a colour, 32 by 32 pixels.
    static QPixmap blankMarker(MarkerColour colour);

private:
    QLabel *box(const QString &name, int index = -1) const;
    std::optional<Marker> m_inHand;
};

} // namespace shotchart
