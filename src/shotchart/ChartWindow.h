#pragma once
// The shot chart `frmChart`: the court on which shots are stamped, the
// palette of numbered markers and the marker in hand.

#include "forms/FormWindow.h"
#include "shotchart/Marker.h"

#include <QPixmap>

class QLabel;

namespace forms {
class CommandRegistry;
class WindowRegistry;
} // namespace forms

namespace shotchart {

class ShotChart;

class ChartWindow : public forms::FormWindow {
    Q_OBJECT
public:
    static constexpr const char *Name = "frmChart";
    static constexpr int CourtWidth = 775, CourtHeight = 392;

    ChartWindow(ShotChart &chart, forms::WindowRegistry *windows);

    // The current picture of a palette marker (slot 1..15) or of a plain
    // marker (slot 0).
    QPixmap markerPicture(const Marker &marker) const;

    // The court as drawn, without stamps.
    static QPixmap drawCourt();
    // A blank marker of a colour, 32 by 32 pixels.
    static QPixmap blankMarker(MarkerColour colour);

private:
    QLabel *box(const QString &name, int index = -1) const;
    // `picmonitor` shows the picture of the marker in hand.
    void showMarkerInHand();

    ShotChart &m_chart;
};

// Shows the chart, restored from minimised and in front, without the focus:
// "View Shot Chart", View > "&Shot Chart" and the automatic display.
void showChart(forms::WindowRegistry &windows);

// The chart's commands on the main window.
void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows);

} // namespace shotchart
