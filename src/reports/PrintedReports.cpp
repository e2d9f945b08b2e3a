#include "reports/PrintedReports.h"

#include "forms/FormWindow.h"
#include "forms/WindowRegistry.h"
#include "platform/PrintCommand.h"
#include "reports/GameInfoWindow.h"
#include "reports/MoreStatsWindow.h"
#include "reports/PagePrinting.h"
#include "reports/PrintItems.h"

#include <array>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

using Collector = bool (*)(PrintItems &, const forms::FormWindow &);

// The printed window as it exists, by its class's name; the printing needs
// no more than its controls, so any window in its place will do.
template <class T> forms::FormWindow *printedWindow(const forms::WindowRegistry &windows)
{
    return windows.find(QString::fromLatin1(T::Name));
}

// One report: the window's items collected and printed on a landscape page
// at `topOffset`, then `extra` for the report's own lines.
bool printWindow(forms::FormWindow *window, const QString &documentName, const QString &failure,
                 Collector collect, double topOffset,
                 const std::function<bool(WindowPage &, const forms::FormWindow &)> &extra = {})
{
    platform::PrintOptions options;
    options.landscape = true;
    options.documentName = documentName;
    return platform::runPrintJob(options, failure, [&](platform::PrintJob &job) {
        if (!window)
            return false;
        PrintItems items;
        if (!collect(items, *window))
            return false;
        WindowPage page(job, clientTwips(*window), topOffset);
        if (!printFormItems(page, items))
            return false;
        return !extra || extra(page, *window);
    });
}

// The hidden points cells of More Stats, in the order they are written.
void writeBars(forms::FormWindow &moreStats)
{
    sheet::GameSheet *sheet = moreStats.sheet();
    if (!sheet)
        return;
    const QString bar = u"|"_s;
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        sheet->setText(sheet->player(p).pointsCopy, bar);
    for (const sheet::Period q : sheet::AllPeriods)
        sheet->setText(sheet->period(q).pointsCopy, bar);
    sheet->setText(sheet->team().pointsCopy, bar);
}

// The More Stats grid: fourteen fixed columns, the rest of the picture's
// width, and 0 so that the last line closes the table on the right.
bool drawMoreStatsGrid(WindowPage &page, const forms::FormWindow &moreStats)
{
    const forms::Placed *picture = moreStats.placedControl(u"Picture1"_s);
    if (!picture)
        return false;
    const forms::ControlRow &box = picture->row;
    std::array<qint16, 16> widths = {450, 450, 450, 450, 450, 450, 750, 450,
                                     450, 900, 350, 750, 900, 650, 0,   0};
    int fixed = 0;
    for (int i = 0; i < 14; ++i)
        fixed += widths[size_t(i)];
    widths[14] = qint16(box.width - fixed);
    return drawGrid(page, qint16(box.left), qint16(box.top), qint16(box.width), qint16(box.height),
                    15, widths);
}

// The main window's line under the last player row, drawn level at its
// first end's height.
bool drawLine1(WindowPage &page, const forms::FormWindow &stat)
{
    const forms::Placed *line = stat.placedControl(u"Line1"_s);
    if (!line)
        return false;
    const forms::ControlRow &r = line->row;
    page.drawLine(QPointF(r.left, r.top), QPointF(r.left + r.width, r.top));
    return true;
}

} // namespace

bool printYourStats(forms::WindowRegistry &windows)
{
    return printWindow(windows.find(sheet::Form::Stat), u"Your Stats"_s, u"Error printing."_s,
                       collectMainScreenItems, 0, drawLine1);
}

bool printHiddenStats(forms::WindowRegistry &windows)
{
    forms::FormWindow *moreStats = printedWindow<MoreStatsWindow>(windows);
    if (moreStats)
        writeBars(*moreStats);
    return printWindow(moreStats, u"Hidden Stats"_s, u"There was an error trying to print."_s,
                       collectFormItems, 0, drawMoreStatsGrid);
}

bool printGameInfo(forms::WindowRegistry &windows)
{
    return printWindow(printedWindow<GameInfoWindow>(windows), u"Game Info"_s,
                       u"There was an error trying to print."_s, collectFormItems, 1500);
}

} // namespace reports
