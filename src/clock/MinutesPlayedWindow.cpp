/*
 * Builds the minutes-played window from one static table of twip-placed controls. The table holds
 * a header, a fixed grid and, for each slot, an on-court box, a name box, a minutes label and five
 * period marks. The constructor adds a Print and Help menu bar and keeps each name box equal to
 * its player's caption. The minutes timer and its tick belong to the game clock; the window's
 * slots only pass them on. `showMinutesPlayed` finds the window through the registry and shows it.
 */
#include "clock/MinutesPlayedWindow.h"

#include "clock/GameClock.h"
#include "forms/Twips.h"
#include "forms/WindowRegistry.h"
#include "platform/PrintCommand.h"

#include <QLineEdit>
#include <QMenuBar>

using namespace Qt::StringLiterals;

namespace gameclock {

using namespace forms;

namespace {

using namespace forms::palette;

const FontSpec ButtonFont{u"Tahoma"_s, 9.75, true};
const FontSpec HeadingFont{u"Tahoma"_s, 9, true};
const FontSpec RowFont{u"Tahoma"_s, 8.25, true};

// The table: the heading row, then one row per slot, each row a band of
// RowHeight twips between two grid lines.
constexpr int TableLeft = 120, TableRight = 8400;
// With fifteen slots, TableBottom is 1440 + 15 × 360 = 6840, which fits inside the 6990 client
// height.
constexpr int HeadingTop = 1035, TableTop = 1440, RowHeight = 360;
constexpr int TableBottom = TableTop + sheet::PlayerCount * RowHeight;
// The column bounds: name (with the on-court box), minutes, the five periods.
constexpr int MinutesLeft = 3360, MarksLeft = 4800, MarkWidth = 720;

// Slots count from 1: slot 1 starts at 1440 and slot 15 at 1440 + 14 × 360 = 6480.
constexpr int rowTop(int slot)
{
    return TableTop + (slot - 1) * RowHeight;
}

ControlRow heading(const QString &name, int left, int top, int width, int height,
                   const QString &text)
{
    return picture(name, -1, left, top, width, height, text) | Colours{Navy, White} | HeadingFont;
}

// The period marks' names after the slot's `chkp<p>`, first to fourth
// period, then overtime.
const char *const MarkSuffix[sheet::PeriodCount] = {"qtr1", "qtr2", "qtr3", "qtr4", "qtrot1"};
// Indexed the same way as `MarkSuffix`, so heading `picQtr<q+1>` stands above the marks named with
// `MarkSuffix[q]`. For example, `chkp3qtr2` is slot 3's second-period mark.
const char *const MarkHeading[sheet::PeriodCount] = {"QTR1", "QTR2", "QTR3", "QTR4", "OT"};

} // namespace

std::vector<ControlRow> MinutesPlayedWindow::layout()
{
    std::vector<ControlRow> t;
    t.reserve(8 + 2 * sheet::PeriodCount + sheet::PlayerCount * 8 + 2 * 8 + sheet::PlayerCount);

    t.push_back(button(u"Command1"_s, -1, 120, 120, 1815, 495, u"Back to Main Screen"_s, Yellow)
                | ButtonFont);
    t.push_back(picture(u"picTitle"_s, -1, 2160, 120, 6240, 495, u"Minutes Played"_s)
                | Colours{std::nullopt, Navy} | FontSpec{u"Tahoma"_s, 15.75, true});

    // ---- headings
    t.push_back(heading(u"picQuartersPlayed"_s, MarksLeft, 720, TableRight - MarksLeft, 315,
                        u"Quarters Played"_s));
    t.push_back(heading(u"picPlayerName"_s, TableLeft, HeadingTop, MinutesLeft - TableLeft,
                        TableTop - HeadingTop, u"Player Name"_s));
    t.push_back(heading(u"picMinutes"_s, MinutesLeft, HeadingTop, MarksLeft - MinutesLeft,
                        TableTop - HeadingTop, u"Minutes"_s));
    // The five period columns are each 720 wide and start at 4800, so they end at 4800 + 5 × 720 =
    // 8400, exactly TableRight.
    for (int q = 0; q < sheet::PeriodCount; ++q)
        t.push_back(heading(u"picQtr"_s + QString::number(q + 1), MarksLeft + q * MarkWidth,
                            HeadingTop, MarkWidth, TableTop - HeadingTop,
                            QString::fromLatin1(MarkHeading[q])));

    // ---- the fifteen rows, in slot order
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        const QString num = QString::number(p);
        const int top = rowTop(p);
        t.push_back(checkBox(u"Check"_s + num, -1, 240, top + 45, 255, 270));
        // The width 3360 − 600 − 120 = 2640 stops the name box 120 short of the minutes column.
        t.push_back(textBox(u"txtp"_s + num, -1, 600, top + 38, MinutesLeft - 600 - 120, 285)
                    | RowFont);
        // The label is inset 120 from each side of the minutes column, so it is 4800 − 3360 − 240
        // = 1200 wide.
        t.push_back(label(u"lblclock"_s + num, -1, MinutesLeft + 120, top + 38,
                          MarksLeft - MinutesLeft - 240, 285, QString())
                    | Colours{White, Black} | RowFont | Align{Qt::AlignCenter});
        // Each 255-wide box is centred in its column: 4800 + q × 720 + (720 − 255) / 2, which is
        // an offset of 232 after integer division.
        for (int q = 0; q < sheet::PeriodCount; ++q)
            t.push_back(checkBox(u"chkp"_s + num + QString::fromLatin1(MarkSuffix[q]), -1,
                                 MarksLeft + q * MarkWidth + (MarkWidth - 255) / 2, top + 45, 255,
                                 270));
    }

    // ---- the grid: a line under every row, and the column bounds
    const auto gridLine = [&t](const QString &name, int index, int x1, int y1, int x2, int y2) {
        ControlRow l = line(name, x1, y1, x2, y2) | Colours{std::nullopt, Grey};
        // Every grid line shares one name and differs only by index, which makes `linRow` and
        // `linColumn` indexed control arrays.
        l.index = index;
        t.push_back(l);
    };
    // The loop is inclusive, so it draws PlayerCount + 1 lines: one at TableTop, one under each
    // row, and the last at TableBottom.
    for (int r = 0; r <= sheet::PlayerCount; ++r) {
        const int y = TableTop + r * RowHeight;
        gridLine(u"linRow"_s, r, TableLeft, y, TableRight, y);
    }
    // There are eight vertical bounds, and the last one equals TableRight.
    const int columns[] = {TableLeft,
                           MinutesLeft,
                           MarksLeft + 0 * MarkWidth,
                           MarksLeft + 1 * MarkWidth,
                           MarksLeft + 2 * MarkWidth,
                           MarksLeft + 3 * MarkWidth,
                           MarksLeft + 4 * MarkWidth,
                           MarksLeft + 5 * MarkWidth};
    for (int c = 0; c < int(std::size(columns)); ++c)
        gridLine(u"linColumn"_s, c, columns[c], TableTop, columns[c], TableBottom);
    return t;
}

MinutesPlayedWindow::MinutesPlayedWindow(GameClock &clock, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::MinPlyd, &clock.sheet(), windows),
      m_clock(clock)
{
    applyChrome({u"Minutes Played-- Your Team"_s, {u"Tahoma"_s, 8.25}, LightGrey, true, true});
    buildMenus();
    build(layout());
    setClientSize(ClientWidth, ClientHeight);
    onClick(u"Command1"_s, &MinutesPlayedWindow::Command1_Click);
    // This must come after build(), because it looks up the `txtp<p>` boxes that build() creates;
    // boxes it cannot find are skipped.
    keepNameBoxesOnTheCaptions();
}

void MinutesPlayedWindow::keepNameBoxesOnTheCaptions()
{
    // The boxes take typing, but a box always shows its player button's
    // caption: whatever reaches it otherwise is replaced at once. They are
    // laid out locked, so nothing typed ever reaches the caption itself.
    sheet::GameSheet &model = m_clock.sheet();
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        QLineEdit *box = control<QLineEdit>(u"txtp%1"_s.arg(p));
        if (!box)
            continue;
        // Overrides the locked layout so that the box takes keystrokes. Those keystrokes are then
        // undone by the handler below.
        box->setReadOnly(false);
        const sheet::CellId caption = model.player(p).name;
        // Writing the caption back fires textChanged once more. The text then matches the caption,
        // so the handler stops there and does not loop.
        connect(box, &QLineEdit::textChanged, box, [box, &model, caption](const QString &text) {
            if (text != model.text(caption))
                box->setText(model.text(caption));
        });
    }
}

void MinutesPlayedWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"menuBar"_s);
    QAction *print = bar->addAction(u"Print"_s);
    print->setObjectName(u"mnuprint"_s);
    connect(print, &QAction::triggered, this, &MinutesPlayedWindow::mnuprint_Click);
    QAction *help = bar->addAction(u"Help"_s);
    help->setObjectName(u"mnuInstructions2"_s);
    connect(help, &QAction::triggered, this, &MinutesPlayedWindow::mnuInstructions2_Click);
}

// The window does not own this timer; the game clock does, and it keeps running while the window
// is hidden.
QTimer *MinutesPlayedWindow::tmrtimeouttime() const
{
    return m_clock.tmrtimeouttime();
}

void MinutesPlayedWindow::tmrtimeouttime_Timer()
{
    m_clock.tmrtimeouttime_Timer();
}

void MinutesPlayedWindow::AddOneSecond()
{
    m_clock.addOneSecond();
}

void MinutesPlayedWindow::Command1_Click()
{
    hideMinimisedAndShowMain();
}

QImage MinutesPlayedWindow::screenImage() const
{
    finishLooks();
    // Only the client area is grabbed, so the menu bar and the frame are left out of the printed
    // image.
    return client()->grab().toImage();
}

void MinutesPlayedWindow::mnuprint_Click()
{
    platform::message(u"The screen image will be printed."_s);
    const QImage image = screenImage();
    platform::PrintOptions options;
    options.documentName = u"Minutes Played"_s;
    platform::runPrintJob(
        options, u"There was an error trying to print."_s, [&image](platform::PrintJob &job) {
            // A null image draws nothing and makes the job callback return false.
            if (image.isNull())
                return false;
            // At its size on the screen, smaller only on a smaller page.
            QSizeF size = image.deviceIndependentSize() * TwipsPerPixel;
            const QSizeF page = job.pageSize();
            // The image is only scaled down, keeping its shape. For example, 10000 × 5000 on an
            // 8000 × 10000 page becomes 8000 × 4000. A page whose size reads zero leaves the image
            // at full size.
            if (page.width() > 0 && page.height() > 0
                && (size.width() > page.width() || size.height() > page.height()))
                size.scale(page, Qt::KeepAspectRatio);
            job.drawImage(0, 0, qRound(size.width()), qRound(size.height()), image);
            return true;
        });
}

void MinutesPlayedWindow::mnuInstructions2_Click()
{
    // Help that cannot be shown is reported by the desktop seam.
    if (platform::Desktop *desktop = platform::services().desktop)
        desktop->showHelp(u"HoopLedger.chm"_s, u"duringgame.htm#minutesplayed"_s);
}

void showMinutesPlayed(forms::WindowRegistry &windows, bool focus)
{
    // If the registry returns no window, the command does nothing.
    MinutesPlayedWindow *w = windows.get<MinutesPlayedWindow>();
    if (!w)
        return;
    if (focus)
        w->showNormalAndFocus();
    else
        w->showNormalState();
}

} // namespace gameclock
