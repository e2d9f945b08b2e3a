#include "shotchart/ChartWindow.h"

#include "forms/Commands.h"
#include "forms/Twips.h"
#include "forms/WindowRegistry.h"
#include "shotchart/ShotChart.h"

#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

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
    std::vector<ControlRow> t;
    t.push_back(picture(u"pic1"_s, -1, 0, 240, 11710, 5895, QString())
                | Colours{rgb(0xFFFFFF), {}});
    t.push_back(
        label(
            u"Label1"_s, -1, 120, 6120, 3375, 375,
            u"Scene Name Must be different than file name without 3 letter extension---------->"_s)
        | FontSpec{QString(), 8.25, true});
    t.push_back(textBox(u"txteamname"_s, -1, 3480, 6120, 2055, 375) | Open{});
    t.push_back(picture(u"picmonitor"_s, -1, 5640, 6120, 735, 735, QString())
                | Colours{rgb(0xFFFFFF), {}} | Align{Qt::AlignLeft | Qt::AlignTop});
    t.push_back(label(u"Label2"_s, -1, 6600, 6120, 1455, 375, u"Point Score"_s)
                | FontSpec{QString(), 12, true});
    t.push_back(textBox(u"txscore"_s, -1, 8280, 6120, 975, 375) | Open{});
    t.push_back(label(u"Label3"_s, -1, 9600, 6120, 735, 375, u"Date"_s)
                | FontSpec{QString(), 12, true});
    t.push_back(textBox(u"txdate"_s, -1, 10440, 6120, 1335, 375) | Open{});
    t.push_back(button(u"Command2"_s, -1, 120, 6600, 975, 375, u"UNDO"_s));
    t.push_back(label(u"Label4"_s, -1, 6600, 6600, 495, 255, u"Count"_s));
    t.push_back(label(u"lblpiccount"_s, -1, 7200, 6600, 375, 255, u"0"_s));
    t.push_back(button(u"Command1"_s, -1, 10800, 6600, 975, 375, u"UNDO"_s));
    for (int k = 1; k <= 15; ++k) {
        t.push_back(picture(u"ypic"_s, k, PaletteLefts[k - 1], 7080, 735, 735, QString())
                    | Align{Qt::AlignLeft | Qt::AlignTop});
        t.push_back(picture(u"gpic"_s, k, PaletteLefts[k - 1], 7800, 735, 735, QString())
                    | Align{Qt::AlignLeft | Qt::AlignTop});
    }
    t.push_back(label(u"Label5"_s, -1, 240, 8640, 3015, 375,
                      u"Team name for the left end of the court:"_s));
    t.push_back(textBox(u"txtleftteamname"_s, -1, 3360, 8640, 2175, 375) | Open{});
    t.push_back(label(u"Label6"_s, -1, 5760, 8640, 3135, 375,
                      u"Team name for the right end of the court:"_s));
    t.push_back(textBox(u"txtrightteamname"_s, -1, 9000, 8640, 2655, 375) | Open{});
    t.push_back(picture(u"greenpic"_s, -1, 11760, 240, 480, 480, QString()) | Hidden{});
    t.push_back(picture(u"yellowpic"_s, -1, 12360, 240, 480, 480, QString()) | Hidden{});
    t.push_back(checkBox(u"chkautoreturn"_s, -1, 11760, 960, 2415, 255,
                         u"Auto-Return after clicking on court"_s)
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

ChartWindow::ChartWindow(ShotChart &chart, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::Chart, &chart.sheet(), windows),
      m_chart(chart)
{
    applyChrome({u"Shot Chart"_s});
    build(chartLayout());
    setClientSize(11880, 9240);
    box(u"pic1"_s)->setPixmap(drawCourt().scaled(px(11710), px(5895)));
    box(u"greenpic"_s)->setPixmap(blankMarker(MarkerColour::Green));
    box(u"yellowpic"_s)->setPixmap(blankMarker(MarkerColour::Yellow));
    for (int k = 1; k <= 15; ++k) {
        for (MarkerColour c : {MarkerColour::Yellow, MarkerColour::Green}) {
            QPixmap m(48, 48);
            m.fill(colourOf(c));
            box(c == MarkerColour::Green ? u"gpic"_s : u"ypic"_s, k)->setPixmap(m);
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
        return box(marker.colour == MarkerColour::Green ? u"greenpic"_s : u"yellowpic"_s)->pixmap();
    return box(marker.colour == MarkerColour::Green ? u"gpic"_s : u"ypic"_s, marker.slot)->pixmap();
}

void ChartWindow::showMarkerInHand()
{
    if (const std::optional<Marker> marker = m_chart.markerInHand())
        box(u"picmonitor"_s)->setPixmap(markerPicture(*marker));
}

void showChart(forms::WindowRegistry &windows)
{
    if (forms::FormWindow *chart = windows.find(sheet::Form::Chart))
        chart->showNormalState();
}

void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows)
{
    const auto show = [&windows] { showChart(windows); };
    commands.add(u"cmdshotchart"_s, show);
    commands.add(u"mnushotchart2"_s, show);
}

} // namespace shotchart
