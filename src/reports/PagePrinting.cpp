/*
 * Maps a window's twip coordinates onto a print job's page and prints form items and table grids
 * there. WindowPage keeps separate X and Y scale factors and a top offset, and applies them to
 * every point passed to drawText and drawLine. It converts the job's text measurements back into
 * window twips, so alignment maths stays in window units. Boxes are 16-bit, so each edge sum goes
 * through sum16, and printing or drawing stops at the first sum that does not fit.
 */
#include "reports/PagePrinting.h"

#include "forms/FormWindow.h"
#include "forms/Twips.h"

#include <limits>
#include <optional>

namespace reports {

namespace {

// A sum of two 16-bit values, as long as it stays one.
std::optional<qint16> sum16(int a, int b)
{
    // The sum is taken in int, so it cannot overflow before the range check. For example, 32000 +
    // 1000 = 33000 is above 32767 and gives nullopt.
    const int sum = a + b;
    if (sum < std::numeric_limits<qint16>::min() || sum > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(sum);
}

} // namespace

WindowPage::WindowPage(platform::PrintJob &job, QSizeF clientTwips, double topOffset)
    : m_job(job), m_topOffset(topOffset)
{
    const QSizeF page = job.pageSize();
    // For example, a page 10800 wide and a client 15240 wide give 10800 / 15240 ≈ 0.709. A client
    // size of zero or less gives a scale of 1, avoiding a division by zero.
    m_scaleX = clientTwips.width() > 0 ? page.width() / clientTwips.width() : 1.0;
    m_scaleY = clientTwips.height() > 0 ? page.height() / clientTwips.height() : 1.0;
}

QPointF WindowPage::toPage(QPointF p) const
{
    // The offset is subtracted before scaling, so y = topOffset maps to the page's top edge and
    // anything smaller maps above it.
    return QPointF(p.x() * m_scaleX, (p.y() - m_topOffset) * m_scaleY);
}

double WindowPage::textWidth(const QString &text) const
{
    // Dividing by the scale turns page units back into window twips, so callers can compare the
    // result with box edges given in window twips.
    return m_job.textWidth(text) / m_scaleX;
}

double WindowPage::lineHeight() const
{
    return m_job.lineHeight() / m_scaleY;
}

void WindowPage::drawText(QPointF topLeft, const QString &text)
{
    const QPointF at = toPage(topLeft);
    m_job.drawText(at.x(), at.y(), text);
}

void WindowPage::drawLine(QPointF from, QPointF to)
{
    const QPointF a = toPage(from), b = toPage(to);
    m_job.drawLine(a.x(), a.y(), b.x(), b.y());
}

QSizeF clientTwips(const forms::FormWindow &window)
{
    const QSize size = window.client()->size();
    return QSizeF(forms::twips(size.width()), forms::twips(size.height()));
}

bool printFormItems(WindowPage &page, const PrintItems &items)
{
    // Items without their own font print in the job's font as it was when the call started.
    const platform::PrintFont current = page.job().font();
    for (const PrintItemList *list :
         {&items.pictures, &items.labels, &items.texts, &items.buttons}) {
        for (const PrintItem &item : *list) {
            // The right and bottom edges are derived here as left + width and top + height. A box
            // that does not fit stops all printing, including later lists.
            const std::optional<qint16> right = sum16(item.left, item.width);
            const std::optional<qint16> bottom = sum16(item.top, item.height);
            if (!right || !bottom) {
                qWarning("HoopLedger: the box of %s lies beyond the page's range",
                         qPrintable(item.name));
                return false;
            }
            printAlignedText(page, item.caption, item.alignment, item.left, item.top, *right,
                             *bottom, item.font.value_or(current));
        }
    }
    return true;
}

void printAlignedText(WindowPage &page, const QString &text, TextAlign alignment, double left,
                      double top, double right, double bottom, const platform::PrintFont &font)
{
    platform::PrintJob &job = page.job();
    const platform::PrintFont before = job.font();
    job.setFont(font);
    const double w = page.textWidth(text);
    double x = left;
    // For example, left 100, right 500 and text width 200 give x = 100 + 200 - 100 = 200. Right
    // alignment puts x at 300.
    if (alignment == TextAlign::Centre)
        x = left + (right - left) / 2 - w / 2;
    else if (alignment == TextAlign::Right)
        x = right - w;
    // The line is centred vertically using the height of the font that was just set. For example,
    // top 0, bottom 300 and line height 100 give y = 100.
    const double y = top + (bottom - top) / 2 - page.lineHeight() / 2;
    page.drawText(QPointF(x, y), text);
    job.setFont(before);
}

bool drawGrid(WindowPage &page, qint16 left, qint16 top, qint16 width, qint16 height, qint16 rows,
              std::span<const qint16> columnWidths)
{
    const std::optional<qint16> right = sum16(left, width);
    const std::optional<qint16> bottom = sum16(top, height);
    if (rows <= 0 || !right || !bottom)
        return false;
    // The vertical lines' places, checked before anything is drawn.
    std::vector<qint16> xs;
    xs.reserve(columnWidths.size());
    qint16 x = left;
    for (const qint16 w : columnWidths) {
        xs.push_back(x);
        // The sum past the last width is checked too, even though no line is drawn at that point.
        // For example, left 50 with widths {100, 200, 0} gives lines at 50, 150 and 350.
        const std::optional<qint16> next = sum16(x, w);
        if (!next)
            return false;
        x = *next;
    }
    // Row height is a fraction, so rows are spread evenly even when height does not divide by
    // rows. For example, 100 over 3 rows gives lines at 0, 33.3, 66.7 and 100.
    const double rowHeight = double(height) / rows;
    for (int i = 0; i <= rows; ++i) {
        const double y = top + i * rowHeight;
        page.drawLine(QPointF(left, y), QPointF(*right, y));
    }
    for (const qint16 lineX : xs)
        page.drawLine(QPointF(lineX, top), QPointF(lineX, *bottom));
    return true;
}

} // namespace reports
