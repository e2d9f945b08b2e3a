#include "shotchart/ShotChart.h"

namespace shotchart {

ShotChart::ShotChart(sheet::GameSheet &sheet, QObject *parent) : QObject(parent), m_sheet(sheet) { }

void ShotChart::putInHand(const Marker &marker)
{
    m_inHand = marker;
    Q_EMIT markerInHandChanged();
}

} // namespace shotchart
