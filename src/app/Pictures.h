#pragma once
// The pictures of the splash, the About window and the two workbook screens,
// drawn in code at the size they show at. The splash is painted straight onto
// its window; the others are drawn when their window first shows
// (forms::drawWhenShown), so a start draws no picture that no one sees. The
// workbook screens show illustrations of the companion workbook, and say so:
// the program has no screenshot of it.

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace app {

// The splash: the program's name and version on a hardwood floor, with a
// light band at the bottom where the progress bar and its two lines sit.
// Painted straight onto the splash, of `size`, and only what lies in `area`:
// the bar's steps repaint small parts of it, which then cost a fill.
void paintSplash(QPainter &p, const QSize &size, const QString &version, const QRect &area);

// The About window's background: a purple ground with a line of text above
// the two address labels.
QPixmap aboutBackground(const QSize &size, const QString &version);

// A spreadsheet laid out as the workbook's game sheet, with empty cells.
QPixmap workbookIllustration(const QSize &size);

// A bar graph of points by player, as the workbook draws one.
QPixmap playersGraphIllustration(const QSize &size);

} // namespace app
