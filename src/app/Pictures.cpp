/*
 * Draws the splash, the About background and the two workbook illustrations with QPainter, laying
 * each out from the size it is given. paintSplash paints straight onto the caller's painter and
 * tests each element's box against the repaint area before drawing it. The other three start from
 * canvas, paint a fresh pixmap whole and return it. Shared helpers supply the pixel-sized fonts,
 * the green title band and the italic note that marks an illustration as drawn. Most layout
 * positions are fractions of the width and height, with a few fixed pixel margins.
 */
#include "app/Pictures.h"

#include "forms/SheetWindow.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace app {

namespace {

// The note each workbook illustration ends with, right-aligned in the strip its caller passes.
const QString Honest =
    u"An illustration drawn by HoopLedger, not a picture of the workbook itself."_s;

QFont face(int pixelSize, bool bold = false)
{
    // Sizes are set in pixels, so text keeps its place in the pixel layout drawn around it.
    QFont f(u"Tahoma"_s);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QPixmap canvas(const QSize &size, const QColor &ground)
{
    // expandedTo(1, 1) keeps an empty or negative size from giving a null pixmap, which a QPainter
    // cannot paint on; for example, 0x300 becomes 1x300.
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    pm.fill(ground);
    return pm;
}

// A title band across the top of an illustration, below `top`.
void titleBand(QPainter &p, int width, int top, const QString &title)
{
    // The band is 30 pixels tall from top, and the title is inset 12 pixels on each side.
    p.fillRect(QRect(0, top, width, 30), QColor(0x21, 0x73, 0x46));
    p.setPen(Qt::white);
    p.setFont(face(15, true));
    p.drawText(QRect(12, top, width - 24, 30), Qt::AlignLeft | Qt::AlignVCenter, title);
}

void honestNote(QPainter &p, const QRect &area)
{
    p.setPen(QColor(0x50, 0x50, 0x50));
    QFont f = face(12);
    f.setItalic(true);
    p.setFont(f);
    p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, Honest);
}

} // namespace

void paintSplash(QPainter &p, const QSize &size, const QString &version, const QRect &area)
{
    const int w = size.width(), h = size.height();
    // The floor takes the top three quarters: h 400 gives band 300, leaving rows 300 to 399 for
    // the light band.
    const int band = h * 3 / 4;
    // An element is drawn only when its box meets area; some boxes are grown by the pen's reach
    // first.
    const auto needed = [&area](const QRect &r) { return area.intersects(r); };
    p.setRenderHint(QPainter::Antialiasing);

    // The floor, shaded from light to dark, one solid row at a time: a
    // gradient fill hands its rows to Qt's drawing threads, which cost more
    // than the fill itself.
    const QRect floorRows = area & QRect(0, 0, w, band);
    if (!floorRows.isEmpty()) {
        const QColor top(0xD9, 0x9A, 0x5B), bottom(0xB0, 0x6C, 0x35);
        // Shade taken at the centre of row y. With band 300, red runs from 217 to 176: row 0 gives
        // 217 + (-41 * 1) / 600 = 217, and row 299 gives 217 + (-41 * 599) / 600 = 177, because
        // integer division truncates toward zero.
        const auto mix = [band](int a, int b, int y) {
            return a + (b - a) * (2 * y + 1) / (2 * band);
        };
        // Only the rows of floorRows are filled, each clipped to area's columns.
        for (int y = floorRows.top(); y <= floorRows.bottom(); ++y)
            p.fillRect(QRect(floorRows.left(), y, floorRows.width(), 1),
                       QColor(mix(top.red(), bottom.red(), y), mix(top.green(), bottom.green(), y),
                              mix(top.blue(), bottom.blue(), y)));
        // The boards' lines as the one-pixel rows an antialiased pen draws.
        for (int y = 24; y < band; y += 24)
            if (needed(QRect(0, y - 1, w, 2)))
                p.fillRect(QRectF(0, y - 0.5, w, 1), QColor(0x9A, 0x5C, 0x2C, 90));
    }

    // The lines of midcourt.
    const QPointF centre(w * 3 / 4, band / 2.0);
    // The centre circle is a quarter of the band in radius, around three quarters of the width;
    // band 300 gives radius 75.
    const double radius = band / 4.0;
    p.setPen(QPen(QColor(255, 255, 255, 110), 5));
    p.setBrush(Qt::NoBrush);
    // The test boxes are grown 3 pixels to cover half the 5-pixel pen's width, rounded up.
    if (needed(QRect(w * 3 / 4 - 3, 0, 6, band + 3)))
        p.drawLine(w * 3 / 4, 0, w * 3 / 4, band);
    if (needed(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius)
                   .adjusted(-3, -3, 3, 3)
                   .toAlignedRect()))
        p.drawEllipse(centre, radius, radius);

    // The ball, the name, the line under it and the version.
    const int ball = std::min(h / 4, 150);
    // The ball's bottom edge sits on the floor's middle row; its side is min(h / 4, 150), so h 400
    // gives 100.
    const QPoint ballAt(w / 16, band / 2 - ball);
    if (needed(QRect(ballAt, QSize(ball, ball))))
        p.drawPixmap(ballAt, forms::ballPicture(ball, ball));
    // The text column starts 24 pixels right of the ball.
    const int left = w / 16 + ball + 24;
    const QRect name(left, band / 2 - h / 6, w - left, h / 6);
    // The box is grown 3 pixels right and down for the shadow copy, which is drawn first at +3, +3
    // so the white text lies over it.
    if (needed(name.adjusted(0, 0, 3, 3))) {
        // At most 64 pixels tall: Qt draws larger text as outlines, at ten
        // times the cost of its cached glyphs.
        p.setFont(face(std::clamp(h / 9, 24, 64), true));
        p.setPen(QColor(0x10, 0x10, 0x30));
        p.drawText(name.translated(3, 3), Qt::AlignLeft | Qt::AlignBottom, u"HoopLedger"_s);
        p.setPen(Qt::white);
        p.drawText(name, Qt::AlignLeft | Qt::AlignBottom, u"HoopLedger"_s);
    }
    p.setPen(Qt::white);
    const QRect line(left, band / 2 + 8, w - left - 16, h / 12);
    if (needed(line)) {
        p.setFont(face(std::max(12, h / 30)));
        p.drawText(line, Qt::AlignLeft | Qt::AlignTop,
                   u"The courtside game sheet for a basketball scorekeeper"_s);
    }
    const QRect versionLine(left, band / 2 + 8 + h / 12, w - left - 16, h / 16);
    if (needed(versionLine)) {
        p.setFont(face(std::max(11, h / 40), true));
        p.drawText(versionLine, Qt::AlignLeft | Qt::AlignTop, u"Version "_s + version);
    }

    // The light band for the progress bar and its lines.
    p.fillRect(area & QRect(0, band, w, h - band), QColor(0xF4, 0xF1, 0xEA));
    // The light band's fill just above is clipped to area itself; its top line is tested over a
    // 3-row box around row band.
    if (needed(QRect(0, band - 1, w, 3))) {
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(0, band, w, band);
    }
    const QRect copyright(w / 2, h - 40, w / 2 - 16, 28);
    if (needed(copyright)) {
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setFont(face(std::max(10, h / 58)));
        p.drawText(copyright, Qt::AlignRight | Qt::AlignVCenter,
                   u"Copyright \u00A9 the HoopLedger authors"_s);
    }
}

QPixmap aboutBackground(const QSize &size, const QString &version)
{
    // The canvas colour matches the gradient's top, and the gradient then covers the whole pixmap.
    QPixmap pm = canvas(size, QColor(0xC0, 0x00, 0xC0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = pm.width(), h = pm.height();
    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0, QColor(0xC0, 0x00, 0xC0));
    ground.setColorAt(1, QColor(0x70, 0x00, 0x70));
    p.fillRect(pm.rect(), ground);
    p.setPen(Qt::white);
    p.setFont(face(13, true));
    p.drawText(QRect(16, h * 27 / 100, w - 32, 24), Qt::AlignCenter,
               u"HoopLedger "_s + version + u" \u2013 questions and ideas are welcome:"_s);
    p.setFont(face(11));
    p.drawText(QRect(16, h - 36, w - 32, 24), Qt::AlignCenter,
               u"A game sheet for the scorekeeper of one basketball team."_s);
    return pm;
}

QPixmap workbookIllustration(const QSize &size)
{
    QPixmap pm = canvas(size, Qt::white);
    QPainter p(&pm);
    const int w = pm.width(), h = pm.height();
    const int top = 8;
    titleBand(p, w, top, u"Basketball Workbook \u2013 Game Sheet"_s);

    const QStringList headings{u"Player"_s, u"FGM"_s, u"FGA"_s,  u"FG%"_s,  u"FTM"_s,
                               u"FTA"_s,    u"FT%"_s, u"3PTM"_s, u"3PTA"_s, u"3PT%"_s,
                               u"AST"_s,    u"TO"_s,  u"STL"_s,  u"REB"_s,  u"PTS"_s};
    const int rowHead = 28, colHead = 22, rowHeight = 22;
    const int firstWidth = 120;
    // The 14 stat columns share evenly what the row header and the 120-pixel first column leave: w
    // 800 gives (800 - 28 - 120) / 14 = 46, so the grid ends at columnLeft(15) = 792.
    const int cellWidth = (w - rowHead - firstWidth) / int(headings.size() - 1);
    const int gridTop = top + 38;
    // Rows fill the height left above a 40-pixel strip for the note, with at least 3: h 500 gives
    // (500 - 46 - 40) / 22 = 18.
    const int rows = std::max(3, (h - gridTop - 40) / rowHeight);
    const auto columnLeft = [&](int c) {
        return rowHead + (c == 0 ? 0 : firstWidth + (c - 1) * cellWidth);
    };
    const int gridRight = columnLeft(int(headings.size()));

    // Column letters and row numbers.
    p.fillRect(QRect(0, gridTop, gridRight, colHead), QColor(0xE6, 0xE6, 0xE6));
    p.fillRect(QRect(0, gridTop, rowHead, colHead + rows * rowHeight), QColor(0xE6, 0xE6, 0xE6));
    p.setFont(face(11));
    p.setPen(QColor(0x40, 0x40, 0x40));
    for (int c = 0; c < headings.size(); ++c) {
        const int width = c == 0 ? firstWidth : cellWidth;
        // Column letters run from A, so the 15 columns get A to O.
        p.drawText(QRect(columnLeft(c), gridTop, width, colHead), Qt::AlignCenter,
                   QString(QChar(u'A' + c)));
    }
    for (int r = 0; r < rows; ++r)
        p.drawText(QRect(0, gridTop + colHead + r * rowHeight, rowHead, rowHeight), Qt::AlignCenter,
                   QString::number(r + 1));

    // The grid.
    p.setPen(QColor(0xC8, 0xC8, 0xC8));
    for (int r = 0; r <= rows; ++r) {
        const int y = gridTop + colHead + r * rowHeight;
        p.drawLine(0, y, gridRight, y);
    }
    for (int c = 0; c <= headings.size(); ++c)
        p.drawLine(columnLeft(c), gridTop, columnLeft(c), gridTop + colHead + rows * rowHeight);

    // Headings, the fifteen players and the totals.
    const auto cell = [&](int row, int c, const QString &text, bool bold) {
        const int width = c == 0 ? firstWidth : cellWidth;
        p.setFont(face(12, bold));
        p.setPen(Qt::black);
        p.drawText(
            QRect(columnLeft(c) + 4, gridTop + colHead + row * rowHeight, width - 8, rowHeight),
            (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, text);
    };
    for (int c = 0; c < headings.size(); ++c)
        cell(0, c, headings[c], true);
    // Row 0 holds the headings, and the players stop at rows - 2 so the totals row fits: 18 rows
    // give 15 players with totals in row 16, and 3 rows give 1 player with totals in row 2.
    const int players = std::min(15, rows - 2);
    for (int k = 1; k <= players; ++k)
        cell(k, 0, u"Player "_s + QString::number(k), false);
    cell(players + 1, 0, u"Team totals"_s, true);

    honestNote(p, QRect(8, h - 34, w - 16, 26));
    return pm;
}

QPixmap playersGraphIllustration(const QSize &size)
{
    QPixmap pm = canvas(size, Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = pm.width(), h = pm.height();
    const int top = 8;
    titleBand(p, w, top, u"Basketball Workbook \u2013 Points by Player"_s);

    // The plot area; the bottom left corner stays free for the window's button.
    const QRect plot(70, top + 60, w - 110, h - top - 60 - 110);
    const int maxPoints = 25;
    p.setFont(face(11));
    for (int v = 0; v <= maxPoints; v += 5) {
        // Values 0 to 25 map from the plot's bottom to its top; with a plot height of 250, a value
        // of 5 sits 50 pixels up.
        const int y = plot.bottom() - v * plot.height() / maxPoints;
        p.setPen(QColor(0xDD, 0xDD, 0xDD));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawText(QRect(plot.left() - 40, y - 8, 34, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());

    // Fifteen bars of a made-up game.
    const int points[15] = {18, 12, 9, 21, 7, 4, 11, 0, 6, 2, 8, 0, 3, 5, 1};
    // Each bar is 3/5 of its slot, offset 1/5 from the slot's left: a slot of 40 gives a 24-pixel
    // bar starting 8 pixels in.
    const int slot = plot.width() / 15;
    for (int k = 0; k < 15; ++k) {
        // A value of 0 gives an empty rectangle, so that player's bar draws nothing but its
        // number.
        const int barHeight = points[k] * plot.height() / maxPoints;
        const QRect bar(plot.left() + k * slot + slot / 5, plot.bottom() - barHeight, slot * 3 / 5,
                        barHeight);
        p.fillRect(bar, QColor(0x2E, 0x6D, 0xB4));
        p.setPen(QColor(0x20, 0x20, 0x20));
        p.drawText(QRect(plot.left() + k * slot, plot.bottom() + 4, slot, 16), Qt::AlignCenter,
                   QString::number(k + 1));
    }
    p.setFont(face(12, true));
    p.drawText(QRect(plot.left(), plot.bottom() + 22, plot.width(), 18), Qt::AlignCenter,
               u"Player"_s);
    // save and restore confine the translation and the -90 degree rotation to the Points label,
    // which then reads bottom to top, so the note below draws upright.
    p.save();
    p.translate(18, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-60, -9, 120, 18), Qt::AlignCenter, u"Points"_s);
    p.restore();

    // The note keeps to the right three quarters, away from the button's corner.
    honestNote(p, QRect(w / 4, h - 44, w * 3 / 4 - 12, 26));
    return pm;
}

} // namespace app
