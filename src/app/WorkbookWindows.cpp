/*
 * Builds the two picture screens from one `Design` record each: the constructor sets the window's
 * look, lays out a picture box and a yellow "Back to Main Screen" button from the record's twip
 * rectangles, then sizes the client area. `ExcelWindow` and `PlayersGraphWindow` only pass their
 * own constant record. The illustration is painted once, when the window first shows, and only
 * over the part of the box inside the client area. The button hides the window minimised and shows
 * the main window.
 */
#include "app/WorkbookWindows.h"

#include "app/Pictures.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace app {

using namespace forms;

namespace {

// Fields in order: window name, client width and height, picture box name, picture and button
// rectangles in twips, and the function that paints the illustration.
const WorkbookScreen::Design ExcelDesign{ExcelWindow::Name,
                                         12045,
                                         8205,
                                         "Picture1",
                                         QRect(0, -340, 12375, 7800),
                                         QRect(0, 7440, 1455, 735),
                                         &workbookIllustration};

const WorkbookScreen::Design GraphDesign{PlayersGraphWindow::Name,
                                         12660,
                                         9315,
                                         "picallplayersummary",
                                         QRect(0, -420, 12975, 9735),
                                         QRect(0, 8640, 1335, 615),
                                         &playersGraphIllustration};

} // namespace

WorkbookScreen::WorkbookScreen(const Design &design, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(design.name), std::nullopt, nullptr, windows)
{
    applyChrome({u"HoopLedger Excel Basketball Workbook"_s,
                 {u"Tahoma"_s, 8.25},
                 rgb(0xFFFFFF),
                 true,
                 true});
    const QRect &p = design.picture, &b = design.button;
    const std::vector<ControlRow> layout{
        picture(QString::fromLatin1(design.pictureName), -1, p.x(), p.y(), p.width(), p.height(),
                QString()),
        button(u"Command1"_s, -1, b.x(), b.y(), b.width(), b.height(), u"Back to Main Screen"_s,
               rgb(0xFFFF00))
            | FontSpec{u"Tahoma"_s, 9.75, true},
    };
    build(layout);
    setClientSize(design.clientWidth, design.clientHeight);
    // The picture box reaches past the window's edges: the illustration is
    // drawn on the part of it that shows, when the window first shows.
    auto *box = control<PictureBox>(QString::fromLatin1(design.pictureName));
    // Worked in twips for the Excel screen: the box sits at (0, -340), so its visible part begins
    // 340 down inside it. It is 12045 wide, the client width, and 7460 high, because the box ends
    // at 7460 within a client area 8205 high.
    const QRect shown =
        QRect(QPoint(0, 0), box->size()).intersected(QRect(-box->pos(), client()->size()));
    // The lambda runs later, so it copies the sizes and the draw function instead of reading
    // `design`. Outside the shown part, the pixmap stays white.
    forms::drawWhenShown(box, [size = box->size(), shown, draw = design.draw] {
        QPixmap whole(size);
        whole.fill(Qt::white);
        QPainter(&whole).drawPixmap(shown.topLeft(), draw(shown.size()));
        return whole;
    });
    onClick(u"Command1"_s, &WorkbookScreen::Command1_Click);
}

void WorkbookScreen::Command1_Click()
{
    hideMinimisedAndShowMain();
}

// Passes its fixed design; the graph screen below does the same with its own design.
ExcelWindow::ExcelWindow(forms::WindowRegistry *windows) : WorkbookScreen(ExcelDesign, windows) { }

PlayersGraphWindow::PlayersGraphWindow(forms::WindowRegistry *windows)
    : WorkbookScreen(GraphDesign, windows)
{ }

} // namespace app
