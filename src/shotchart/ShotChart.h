#pragma once
// The shot chart as part of the game: the marker in hand, which the next
// click on the court stamps, and the chart's typed boxes (scene name, score,
// date and the two team names), which are cells of the game sheet. The
// chart window only shows it; the chart's file and print-out read it here.

#include "sheet/GameSheet.h"
#include "shotchart/Marker.h"

#include <QObject>
#include <optional>

namespace shotchart {

class ShotChart : public QObject {
    Q_OBJECT
public:
    explicit ShotChart(sheet::GameSheet &sheet, QObject *parent = nullptr);

    // None until a marker is first put in hand.
    std::optional<Marker> markerInHand() const { return m_inHand; }
    // `MarkerToHand`: the next stamp is this marker. Nothing else changes.
    void putInHand(const Marker &marker);

    const sheet::ChartCells &cells() const { return m_sheet.table().chart(); }
    sheet::GameSheet &sheet() const { return m_sheet; }

Q_SIGNALS:
    void markerInHandChanged();

private:
    sheet::GameSheet &m_sheet;
    std::optional<Marker> m_inHand;
};

} // namespace shotchart
