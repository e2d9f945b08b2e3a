#include "shotchart/ShotChart.h"

#include "shotchart/Artwork.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace shotchart {

namespace {

// A checkpoint of the court is kept every FirstSpacing stamps; when there
// would be more than MaxCheckpoints, every other one goes and the spacing
// doubles. So they never hold more than MaxCheckpoints courts (1.2 MB each),
// and an undo draws again at most one spacing of stamps, only those that
// overlap the square it takes away.
constexpr size_t FirstSpacing = 256;
constexpr size_t MaxCheckpoints = 16;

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

// Combines the `part` of `target` with `picture`, whose top left lies at
// `origin`, by a bitwise AND of the colours (both RGB32): white takes the
// picture's colour, black stays black.
void andDraw(QImage &target, const QRect &part, const QImage &picture, const QPoint &origin)
{
    for (int y = part.top(); y <= part.bottom(); ++y) {
        auto *to = reinterpret_cast<QRgb *>(target.scanLine(y)) + part.left();
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(y - origin.y()))
            + (part.left() - origin.x());
        for (int x = 0; x < part.width(); ++x)
            to[x] &= from[x];
    }
}

// Copies the `part` of `from` onto the same part of `target`.
void copyPart(QImage &target, const QRect &part, const QImage &from)
{
    const size_t bytes = size_t(part.width()) * sizeof(QRgb);
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb *>(target.scanLine(y)) + part.left(),
                    reinterpret_cast<const QRgb *>(from.constScanLine(y)) + part.left(), bytes);
}

// A palette marker: the blank marker stretched to the palette's size, with
// the number's tile of the number sheet stretched over it by AND.
QImage paletteMarker(MarkerColour colour, const QString &number)
{
    QImage marker = blankMarker(colour).scaled(PaletteEdge, PaletteEdge);
    if (isTwoDigits(number)) {
        const QImage tile = numberSheet().copy(
            tileOf(number[0].digitValue(), number[number.size() - 1].digitValue()));
        andDraw(marker, marker.rect(), stretched(tile, PaletteEdge), QPoint(0, 0));
    }
    return marker;
}

// The square a stamp covers: the click lies a third of the way into it.
QRect squareOf(const Stamp &stamp)
{
    return QRect(qRound(stamp.at.x() - stamp.size / 3.0), qRound(stamp.at.y() - stamp.size / 3.0),
                 stamp.size, stamp.size);
}

} // namespace

ShotChart::ShotChart(sheet::GameSheet &sheet, QObject *parent)
    : QObject(parent),
      m_sheet(sheet),
      m_plain{blankMarker(MarkerColour::Yellow), blankMarker(MarkerColour::Green)},
      m_spacing(FirstSpacing)
{
    for (MarkerColour colour : {MarkerColour::Yellow, MarkerColour::Green})
        m_palette[colourIndex(colour)].fill(paletteMarker(colour, QString()));
}

void ShotChart::drawCleanCourt() const
{
    if (m_clean.isNull()) {
        m_clean = drawCourt();
        m_base = m_clean;
        m_court = m_clean;
    }
}

void ShotChart::setInHand(const Marker &marker)
{
    m_inHand = marker;
    m_pictureInHand = picture(marker);
}

void ShotChart::putInHand(const Marker &marker)
{
    setInHand(marker);
    Q_EMIT markerInHandChanged();
}

const QImage &ShotChart::picture(const Marker &marker) const
{
    if (!isSlot(marker.slot))
        return m_plain[colourIndex(marker.colour)];
    return m_palette[colourIndex(marker.colour)][size_t(marker.slot - 1)];
}

QImage ShotChart::markerPicture(const Marker &marker) const
{
    return picture(marker);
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
    if (number != m_numbers[size_t(slot - 1)]) {
        m_numbers[size_t(slot - 1)] = number;
        for (MarkerColour colour : {MarkerColour::Yellow, MarkerColour::Green})
            m_palette[colourIndex(colour)][size_t(slot - 1)] = paletteMarker(colour, number);
        m_scaled.forget(slot);
        // The stamps of the slot on the court keep their old picture; a
        // redraw shows the new one from the first of them on.
        const auto first = std::find_if(m_stamps.begin(), m_stamps.end(),
                                        [slot](const Stamp &s) { return s.marker.slot == slot; });
        if (first != m_stamps.end()) {
            m_inStep = false;
            dropCheckpointsAfter(size_t(first - m_stamps.begin()));
        }
    }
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

void ShotChart::drawStamp(size_t index, const QImage &picture, const QRect &area)
{
    const QRect &square = m_squares[index];
    const QRect part = square & area;
    if (!part.isEmpty())
        andDraw(m_court, part,
                m_scaled.scaled(m_stamps[index].marker, picture, m_stamps[index].size),
                square.topLeft());
}

void ShotChart::drawStamps(size_t from, size_t to, const QRect &area)
{
    // Most stamps lie away from an undo's square: four comparisons skip them.
    for (size_t i = from; i < to; ++i) {
        const QRect &s = m_squares[i];
        if (s.left() <= area.right() && s.right() >= area.left() && s.top() <= area.bottom()
            && s.bottom() >= area.top())
            drawStamp(i, picture(m_stamps[i].marker), area);
    }
}

bool ShotChart::stamp(const QPoint &at)
{
    if (!m_inHand)
        return false;
    drawCleanCourt();
    m_stamps.push_back(Stamp{*m_inHand, at, m_size});
    m_squares.push_back(squareOf(m_stamps.back()));
    m_inStep = m_inStep && m_pictureInHand == picture(*m_inHand);
    drawStamp(m_stamps.size() - 1, m_pictureInHand, m_court.rect());
    if (m_inStep)
        keepCheckpoint(m_stamps.size());
    Q_EMIT courtChanged(m_squares.back() & m_court.rect());
    return true;
}

void ShotChart::keepCheckpoint(size_t count)
{
    if (count % m_spacing != 0 || (!m_checkpoints.empty() && m_checkpoints.back().count >= count))
        return;
    m_checkpoints.push_back({count, m_court});
    if (m_checkpoints.size() <= MaxCheckpoints)
        return;
    m_spacing *= 2;
    std::erase_if(m_checkpoints, [this](const Checkpoint &c) { return c.count % m_spacing != 0; });
}

void ShotChart::dropCheckpointsAfter(size_t count)
{
    while (!m_checkpoints.empty() && m_checkpoints.back().count > count)
        m_checkpoints.pop_back();
}

// Makes `area` of the court its base with every stamp drawn by the
// palette's pictures of now, from the last checkpoint on. Drawing the whole
// court keeps checkpoints on the way.
void ShotChart::redraw(const QRect &area)
{
    const size_t count = m_stamps.size();
    size_t done = m_checkpoints.empty() ? 0 : m_checkpoints.back().count;
    const QImage &from = m_checkpoints.empty() ? m_base : m_checkpoints.back().court;
    if (area.contains(m_court.rect())) {
        m_court = from;
        while (done < count) {
            const size_t next = std::min(count, (done / m_spacing + 1) * m_spacing);
            drawStamps(done, next, area);
            done = next;
            keepCheckpoint(done);
        }
        return;
    }
    if (area.isEmpty())
        return;
    copyPart(m_court, area, from);
    drawStamps(done, count, area);
}

bool ShotChart::undo()
{
    if (m_stamps.empty())
        return false;
    const QRect square = m_squares.back();
    m_stamps.pop_back();
    m_squares.pop_back();
    dropCheckpointsAfter(m_stamps.size());
    const QRect changed = m_inStep ? square & m_court.rect() : m_court.rect();
    redraw(changed);
    m_inStep = true;
    if (!m_stamps.empty()) {
        setInHand(m_stamps.back().marker);
        m_size = m_stamps.back().size;
    }
    Q_EMIT courtChanged(changed);
    if (!m_stamps.empty())
        Q_EMIT markerInHandChanged();
    return true;
}

void ShotChart::reset()
{
    drawCleanCourt();
    m_covered = 0;
    startFrom(m_clean);
}

void ShotChart::setCourt(const QImage &picture)
{
    drawCleanCourt();
    QImage court(m_clean.size(), QImage::Format_RGB32);
    court.fill(Qt::white);
    QPainter p(&court);
    p.drawImage(QPoint(0, 0), picture);
    p.end();
    m_covered = count();
    startFrom(court);
}

void ShotChart::startFrom(const QImage &base)
{
    m_stamps.clear();
    m_squares.clear();
    m_checkpoints.clear();
    m_spacing = FirstSpacing;
    m_base = base;
    m_court = base;
    m_inStep = true;
    Q_EMIT courtChanged(m_court.rect());
}

} // namespace shotchart
