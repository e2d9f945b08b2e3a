#include "shotchart/ShotChart.h"

#include "shotchart/Artwork.h"

#include <QPainter>

namespace shotchart {

namespace {

size_t colourIndex(MarkerColour colour)
{
    return colour == MarkerColour::Green ? 1 : 0;
}

bool isSlot(int slot)
{
    return slot >= 1 && slot <= SlotCount;
}

bool isTwoDigits(const QString &text)
{
    return text.size() == 2 && text[0] >= u'0' && text[0] <= u'9' && text[1] >= u'0'
        && text[1] <= u'9';
}

// Draws `picture` stretched to `size` onto `target` at `topLeft`, combined
// with what is there by a bitwise AND of the colours: white takes the
// picture's colour, black stays black.
void andDraw(QImage &target, const QPoint &topLeft, const QImage &picture, int size)
{
    const QImage stretched =
        picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    QPainter p(&target);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(topLeft, stretched);
}

// A palette marker: the blank marker stretched to the palette's size, with
// the number's tile of the number sheet laid over it by AND.
QImage paletteMarker(MarkerColour colour, const QString &number)
{
    QImage marker = blankMarker(colour).scaled(PaletteEdge, PaletteEdge);
    if (isTwoDigits(number)) {
        const QImage tile = numberSheet().copy(
            tileOf(number[0].digitValue(), number[number.size() - 1].digitValue()));
        andDraw(marker, QPoint(0, 0), tile, PaletteEdge);
    }
    return marker;
}

} // namespace

ShotChart::ShotChart(sheet::GameSheet &sheet, QObject *parent)
    : QObject(parent), m_sheet(sheet), m_clean(drawCourt()), m_court(m_clean)
{
    for (MarkerColour colour : {MarkerColour::Yellow, MarkerColour::Green})
        m_palette[colourIndex(colour)].fill(paletteMarker(colour, QString()));
}

void ShotChart::setInHand(const Marker &marker)
{
    m_inHand = marker;
    m_pictureInHand = markerPicture(marker);
}

void ShotChart::putInHand(const Marker &marker)
{
    setInHand(marker);
    Q_EMIT markerInHandChanged();
}

QImage ShotChart::markerPicture(const Marker &marker) const
{
    if (!isSlot(marker.slot))
        return blankMarker(marker.colour);
    return m_palette[colourIndex(marker.colour)][size_t(marker.slot - 1)];
}

QString ShotChart::number(int slot) const
{
    return isSlot(slot) ? m_numbers[size_t(slot - 1)] : QString();
}

void ShotChart::drawNumber(int slot, const QString &twoDigits)
{
    if (!isSlot(slot))
        return;
    const QString number = isTwoDigits(twoDigits) ? twoDigits : QString();
    m_numbers[size_t(slot - 1)] = number;
    for (MarkerColour colour : {MarkerColour::Yellow, MarkerColour::Green})
        m_palette[colourIndex(colour)][size_t(slot - 1)] = paletteMarker(colour, number);
    Q_EMIT paletteChanged(slot);
}

void ShotChart::eraseNumbers()
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        drawNumber(slot, QString());
}

void ShotChart::setStampSize(int pixels)
{
    if (pixels > 0)
        m_size = pixels;
}

void ShotChart::paintStamp(const Stamp &stamp)
{
    // The click lies a third of the way into the stamp.
    const QPoint topLeft(qRound(stamp.at.x() - stamp.size / 3.0),
                         qRound(stamp.at.y() - stamp.size / 3.0));
    andDraw(m_court, topLeft, m_pictureInHand, stamp.size);
}

bool ShotChart::stamp(const QPoint &at)
{
    if (!m_inHand)
        return false;
    m_stamps.push_back(Stamp{*m_inHand, at, m_size});
    paintStamp(m_stamps.back());
    Q_EMIT courtChanged();
    return true;
}

bool ShotChart::undo()
{
    if (m_stamps.empty())
        return false;
    m_stamps.pop_back();
    m_court = m_clean;
    for (const Stamp &s : m_stamps) {
        setInHand(s.marker);
        m_size = s.size;
        paintStamp(s);
    }
    Q_EMIT courtChanged();
    if (!m_stamps.empty())
        Q_EMIT markerInHandChanged();
    return true;
}

void ShotChart::reset()
{
    m_stamps.clear();
    m_court = m_clean;
    Q_EMIT courtChanged();
}

void ShotChart::setCourt(const QImage &picture)
{
    QImage court(m_clean.size(), QImage::Format_RGB32);
    court.fill(Qt::white);
    QPainter p(&court);
    p.drawImage(QPoint(0, 0), picture);
    p.end();
    m_court = court;
    Q_EMIT courtChanged();
}

} // namespace shotchart
