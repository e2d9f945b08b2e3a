/*
 * Caches stretched marker pictures by colour, slot and size. scaled stretches once per key and
 * again only when the given picture's cacheKey differs from the one recorded, and forget drops
 * every colour and size of one slot.
 */
#include "shotchart/ScaledMarkers.h"

namespace shotchart {

namespace {

quint64 keyOf(const Marker &marker, int size)
{
    // Colour above bit 40, the slot's low byte in bits 32–39 and the size in the low 32 bits;
    // slotOf reads that byte back.
    return quint64(marker.colour) << 40 | quint64(quint8(marker.slot)) << 32 | quint32(size);
}

int slotOf(quint64 key)
{
    return int((key >> 32) & 0xFF);
}

} // namespace

QImage stretched(const QImage &picture, int size)
{
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

const QImage &ScaledMarkers::scaled(const Marker &marker, const QImage &picture, int size)
{
    Scaled &s = m_scaled[keyOf(marker, size)];
    if (s.image.isNull() || s.source != picture.cacheKey()) {
        s.source = picture.cacheKey();
        s.image = stretched(picture, size);
    }
    return s.image;
}

void ScaledMarkers::forget(int slot)
{
    m_scaled.removeIf(
        [slot](QHash<quint64, Scaled>::iterator entry) { return slotOf(entry.key()) == slot; });
}

} // namespace shotchart
