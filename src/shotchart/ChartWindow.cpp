#include "shotchart/ChartWindow.h"

#include "forms/Twips.h"

#include <QLabel>
#include <QPainter>

namespace shotchart {

using namespace forms;

namespace {

const int PaletteLefts[15] = {360,  1080, 1800, 2520, 3240, 4200,  4920, 5640,
                              6360, 7080, 8040, 8760, 9480, 10200, 10920};

QColor colourOf(MarkerColour c)
{
    return c == MarkerColour::Green ? QColor(0, 255, 0) : QColor(255, 255, 0);
}

std::vector<ControlRow> chartLayout()
{
    const auto s = [](const char *t) { return QString::fromLatin1(t); };
    std::vector<ControlRow> t;
    t.push_back(picture(s("pic1"), -1, 0, 240, 11710, 5895, QString())
                | Colours{rgb(0xFFFFFF), {}});
    t.push_back(
        label(
            s("Label1"), -1, 120, 6120, 3375, 375,
            s("Scene Name Must be different than file name without 3 letter extension---------->"))
        | FontSpec{QString(), 8.25, true});
    t.push_back(textBox(s("txteamname"), -1, 3480, 6120, 2055, 375) | Open{});
    t.push_back(picture(s("picmonitor"), -1, 5640, 6120, 735, 735, QString())
                | Colours{rgb(0xFFFFFF), {}} | Align{Qt::AlignLeft | Qt::AlignTop});
    t.push_back(label(s("Label2"), -1, 6600, 6120, 1455, 375, s("Point Score"))
                | FontSpec{QString(), 12, true});
    t.push_back(textBox(s("txscore"), -1, 8280, 6120, 975, 375) | Open{});
    t.push_back(label(s("Label3"), -1, 9600, 6120, 735, 375, s("Date"))
                | FontSpec{QString(), 12, true});
    t.push_back(textBox(s("txdate"), -1, 10440, 6120, 1335, 375) | Open{});
    t.push_back(button(s("Command2"), -1, 120, 6600, 975, 375, s("UNDO")));
    t.push_back(label(s("Label4"), -1, 6600, 6600, 495, 255, s("Count")));
    t.push_back(label(s("lblpiccount"), -1, 7200, 6600, 375, 255, s("0")));
    t.push_back(button(s("Command1"), -1, 10800, 6600, 975, 375, s("UNDO")));
    for (int k = 1; k <= 15; ++k) {
        t.push_back(picture(s("ypic"), k, PaletteLefts[k - 1], 7080, 735, 735, QString())
                    | Align{Qt::AlignLeft | Qt::AlignTop});
        t.push_back(picture(s("gpic"), k, PaletteLefts[k - 1], 7800, 735, 735, QString())
                    | Align{Qt::AlignLeft | Qt::AlignTop});
    }
    t.push_back(label(s("Label5"), -1, 240, 8640, 3015, 375,
                      s("Team name for the left end of the court:")));
    t.push_back(textBox(s("txtleftteamname"), -1, 3360, 8640, 2175, 375) | Open{});
    t.push_back(label(s("Label6"), -1, 5760, 8640, 3135, 375,
                      s("Team name for the right end of the court:")));
    t.push_back(textBox(s("txtrightteamname"), -1, 9000, 8640, 2655, 375) | Open{});
    t.push_back(picture(s("greenpic"), -1, 11760, 240, 480, 480, QString()) | Hidden{});
    t.push_back(picture(s("yellowpic"), -1, 12360, 240, 480, 480, QString()) | Hidden{});
    t.push_back(checkBox(s("chkautoreturn"), -1, 11760, 960, 2415, 255,
                         s("Auto-Return after clicking on court"))
                | Hidden{});
    return t;
}

} // namespace

QPixmap ChartWindow::blankMarker(MarkerColour colour)
{
    QPixmap p(32, 32);
    p.fill(colourOf(colour));
    return p;
}

QPixmap ChartWindow::drawCourt()
{
    QPixmap court(CourtWidth, CourtHeight);
    court.fill(Qt::white);
    QPainter p(&court);
    p.setPen(QPen(Qt::black, 2));
    const QRect floor(4, 4, CourtWidth - 9, CourtHeight - 9);
    p.drawRect(floor);
    const int midX = floor.center().x(), midY = floor.center().y();
    p.drawLine(midX, floor.top(), midX, floor.bottom());
    p.drawEllipse(QPoint(midX, midY), 45, 45);
    for (int side = 0; side < 2; ++side) {
        const int edge = side == 0 ? floor.left() : floor.right();
        const int dir = side == 0 ? 1 : -1;
        // The key, the free-throw circle, the three-point line and the basket.
        const int keyDepth = 140, keyHalf = 45;
        p.drawRect(
            QRect(QPoint(edge, midY - keyHalf), QPoint(edge + dir * keyDepth, midY + keyHalf))
                .normalized());
        p.drawEllipse(QPoint(edge + dir * keyDepth, midY), keyHalf, keyHalf);
        const QPoint hoop(edge + dir * 40, midY);
        p.drawEllipse(hoop, 7, 7);
        p.drawLine(edge + dir * 30, midY - 22, edge + dir * 30, midY + 22);
        const int r = 175;
        p.drawLine(edge, midY - 165, hoop.x(), midY - 165);
        p.drawLine(edge, midY + 165, hoop.x(), midY + 165);
        const QRect arc(hoop.x() - r, midY - r, 2 * r, 2 * r);
        const double span = 2 * 70.5;
        p.drawArc(arc, int((side == 0 ? -70.5 : 180 - 70.5) * 16), int(span * 16));
    }
    return court;
}

ChartWindow::ChartWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::Chart, sheet, windows)
{
    setWindowTitle(QStringLiteral("Shot Chart"));
    build(chartLayout());
    setClientSize(11880, 9240);
    box(QStringLiteral("pic1"))->setPixmap(drawCourt().scaled(px(11710), px(5895)));
    box(QStringLiteral("greenpic"))->setPixmap(blankMarker(MarkerColour::Green));
    box(QStringLiteral("yellowpic"))->setPixmap(blankMarker(MarkerColour::Yellow));
    for (int k = 1; k <= 15; ++k) {
        for (MarkerColour c : {MarkerColour::Yellow, MarkerColour::Green}) {
            QPixmap m(48, 48);
            m.fill(colourOf(c));
            box(c == MarkerColour::Green ? QStringLiteral("gpic") : QStringLiteral("ypic"), k)
                ->setPixmap(m);
        }
    }
}

QLabel *ChartWindow::box(const QString &name, int index) const
{
    return control<QLabel>(name, index);
}

QPixmap ChartWindow::markerPicture(const Marker &marker) const
{
    if (marker.slot < 1 || marker.slot > 15)
        return box(marker.colour == MarkerColour::Green ? QStringLiteral("greenpic")
                                                        : QStringLiteral("yellowpic"))
            ->pixmap();
    return box(marker.colour == MarkerColour::Green ? QStringLiteral("gpic")
                                                    : QStringLiteral("ypic"),
               marker.slot)
        ->pixmap();
}

void ChartWindow::MarkerToHand(const Marker &marker)
{
    m_inHand = marker;
    box(QStringLiteral("picmonitor"))->setPixmap(markerPicture(marker));
}

} // namespace shotchart
