#pragma once
// Each marker's picture stretched to each stamp size it is stamped at, made
// once: a smooth stretch costs far more than drawing the stamp.

#include "shotchart/Marker.h"

#include <QHash>
#include <QImage>

namespace shotchart {

// `picture` stretched smoothly to `size` pixels square, in the court's format.
QImage stretched(const QImage &picture, int size);

class ScaledMarkers {
public:
    // The marker's `picture` (the one it has now) stretched to `size`; made
    // again when the picture is not the one it was made from.
    const QImage &scaled(const Marker &marker, const QImage &picture, int size);
    // A slot's number changed: its stretched markers of both colours go.
    void forget(int slot);

private:
    struct Scaled {
        qint64 source = 0; // the picture's cacheKey()
        QImage image;
    };
    QHash<quint64, Scaled> m_scaled;
};

} // namespace shotchart
