#pragma once
// Page printing of the text reports: one page whose printable area takes a
// window's own coordinates in twips, stretched across and down apart, with
// every print item's text written into its box. Font sizes stay in points;
// positions are mapped by hand, since a scaled painter would scale the fonts
// too.

#include "platform/Platform.h"
#include "reports/PrintItems.h"

#include <QPointF>
#include <QSizeF>
#include <span>

namespace reports {

// A print job seen in a window's coordinates: the printable area's left edge
// is x = 0, its right edge the width of the window's client area; its top
// edge is y = topOffset, its bottom edge topOffset plus the client area's
// height. Whatever lies above topOffset falls off the page.
class WindowPage {
public:
    WindowPage(platform::PrintJob &job, QSizeF clientTwips, double topOffset);

    platform::PrintJob &job() const { return m_job; }
    QPointF toPage(QPointF windowPoint) const;

    // Measures in window twips, in the job's current font.
    double textWidth(const QString &text) const;
    double lineHeight() const;

    void drawText(QPointF topLeft, const QString &text);
    void drawLine(QPointF from, QPointF to);

private:
    platform::PrintJob &m_job;
    double m_topOffset;
    double m_scaleX, m_scaleY; // page twips per window twip
};

// The client area of a window in twips.
QSizeF clientTwips(const forms::FormWindow &window);

// Prints the items of the four lists in order: pictures, labels, text boxes,
// buttons; later texts print over earlier ones. False when a box's right or
// bottom edge does not fit in 16 bits (what was printed before stays).
bool printFormItems(WindowPage &page, const PrintItems &items);

// Writes a text as one line into the box (left, top)-(right, bottom): across
// by `alignment`, centred down, in `font`, neither wrapped nor clipped; a
// text wider than its box runs out of it. The job's font is as before after.
void printAlignedText(WindowPage &page, const QString &text, TextAlign alignment, double left,
                      double top, double right, double bottom, const platform::PrintFont &font);

// The lines of a table: rows + 1 horizontal lines spread evenly from the top
// edge to the bottom edge, and one vertical line per column width at the
// left edge plus the widths before it (end the list with 0 to close the
// table on the right). False, drawing nothing, for no rows or a sum beyond
// 16 bits.
bool drawGrid(WindowPage &page, qint16 left, qint16 top, qint16 width, qint16 height, qint16 rows,
              std::span<const qint16> columnWidths);

} // namespace reports
