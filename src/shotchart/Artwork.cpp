#include "shotchart/Artwork.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace Qt::StringLiterals;

namespace shotchart {

namespace {

// The court's lines, in feet: a full court of 94 by 50 with the marks of the
// professional game.
constexpr double Length = 94, Width = 50, Mid = Width / 2;
constexpr double LaneDepth = 19, LaneHalf = 8, CircleRadius = 6;
constexpr double Backboard = 4, Rim = 5.25, RimRadius = 0.75, RestrictedRadius = 4;
constexpr double ThreeRadius = 23.75, ThreeCorner = 3;
constexpr int Margin = 6;

// Feet on the court to pixels of the picture; x counts from the left end.
class CourtPen {
public:
    explicit CourtPen(QPainter &p)
        : m_p(p),
          m_sx((CourtWidth - 1 - 2 * Margin) / Length),
          m_sy((CourtHeight - 1 - 2 * Margin) / Width)
    { }

    QPointF at(double x, double y) const { return {Margin + x * m_sx, Margin + y * m_sy}; }
    QRectF ellipse(double cx, double cy, double r) const
    {
        return QRectF(at(cx - r, cy - r), at(cx + r, cy + r));
    }
    void line(double x1, double y1, double x2, double y2) { m_p.drawLine(at(x1, y1), at(x2, y2)); }
    // An arc of a circle in feet, angles in degrees counter-clockwise from
    // the right.
    void arc(double cx, double cy, double r, double from, double span)
    {
        m_p.drawArc(ellipse(cx, cy, r), qRound(from * 16), qRound(span * 16));
    }

    // One end of the court: `x(feet from its baseline)` gives the court's x,
    // and `facing` is the angle that looks from the baseline up the court.
    void end(bool right)
    {
        const auto x = [right](double feet) { return right ? Length - feet : feet; };
        const double facing = right ? 180 : 0;
        // The lane with its marks, the free-throw circle (the half inside the
        // lane dashed).
        m_p.drawRect(
            QRectF(at(x(0), Mid - LaneHalf), at(x(LaneDepth), Mid + LaneHalf)).normalized());
        for (double mark : {7.0, 8.0, 11.0, 14.0})
            for (double side : {-1.0, 1.0})
                line(x(mark), Mid + side * LaneHalf, x(mark), Mid + side * (LaneHalf + 0.7));
        arc(x(LaneDepth), Mid, CircleRadius, facing - 90, 180);
        QPen dashed = m_p.pen();
        dashed.setStyle(Qt::DashLine);
        const QPen solid = m_p.pen();
        m_p.setPen(dashed);
        arc(x(LaneDepth), Mid, CircleRadius, facing + 90, 180);
        m_p.setPen(solid);
        // The backboard, the rim and the restricted area.
        line(x(Backboard), Mid - 3, x(Backboard), Mid + 3);
        line(x(Backboard), Mid, x(Rim - RimRadius), Mid);
        m_p.drawEllipse(ellipse(x(Rim), Mid, RimRadius));
        arc(x(Rim), Mid, RestrictedRadius, facing - 90, 180);
        // The three-point line: straight in the corners, then the arc.
        const double reach = std::asin((Mid - ThreeCorner) / ThreeRadius) * 180 / M_PI;
        const double cornerEnd = Rim + ThreeRadius * std::cos(reach * M_PI / 180);
        line(x(0), ThreeCorner, x(cornerEnd), ThreeCorner);
        line(x(0), Width - ThreeCorner, x(cornerEnd), Width - ThreeCorner);
        arc(x(Rim), Mid, ThreeRadius, facing - reach, 2 * reach);
    }

private:
    QPainter &m_p;
    double m_sx, m_sy;
};

} // namespace

QColor markerColour(MarkerColour colour)
{
    return colour == MarkerColour::Green ? QColor(0, 255, 0) : QColor(255, 255, 0);
}

QImage drawCourt()
{
    QImage court(CourtWidth, CourtHeight, QImage::Format_RGB32);
    court.fill(Qt::white);
    QPainter p(&court);
    // Two colours only: no softened edges, so a stamp combined with the
    // court keeps the lines black.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    CourtPen pen(p);
    p.drawRect(QRectF(pen.at(0, 0), pen.at(Length, Width)));
    pen.line(Length / 2, 0, Length / 2, Width);
    p.drawEllipse(pen.ellipse(Length / 2, Mid, CircleRadius));
    p.drawEllipse(pen.ellipse(Length / 2, Mid, 2));
    pen.end(false);
    pen.end(true);
    return court;
}

QImage blankMarker(MarkerColour colour)
{
    QImage m(TileEdge, TileEdge, QImage::Format_RGB32);
    m.fill(markerColour(colour));
    return m;
}

QRect tileOf(int tens, int units)
{
    return QRect(units * TileEdge, tens * TileEdge, TileEdge, TileEdge);
}

const QImage &numberSheet()
{
    static const QImage sheet = [] {
        QImage s(SheetEdge, SheetEdge, QImage::Format_RGB32);
        s.fill(Qt::white);
        QPainter p(&s);
        p.setPen(Qt::black);
        // Tall, narrow, heavy digits: two of them still read when a marker
        // is stamped small.
        QFont font(u"Liberation Sans Narrow"_s);
        font.setBold(true);
        int pixels = 27;
        font.setPixelSize(pixels);
        while (pixels > 12 && QFontMetrics(font).horizontalAdvance(u"00"_s) > TileEdge - 6)
            font.setPixelSize(--pixels);
        p.setFont(font);
        for (int tens = 0; tens < 10; ++tens) {
            for (int units = 0; units < 10; ++units) {
                const QRect tile = tileOf(tens, units);
                p.drawRect(tile.adjusted(0, 0, -1, -1));
                p.drawText(tile, Qt::AlignCenter, QString::number(tens) + QString::number(units));
            }
        }
        return s;
    }();
    return sheet;
}

} // namespace shotchart
