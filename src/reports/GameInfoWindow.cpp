/*
 * Lays out the game-information window as rows of controls: heading pictures, bold text boxes and
 * yellow buttons, placed by left, top, width and height. The constructor builds those rows, sizes
 * the window, paints a ball into the logo picture once shown, and wires three buttons to leave for
 * the main screen, the extra statistics or the opponent's window. It then fills the score boxes
 * from the sheet's running scores.
 */
#include "reports/GameInfoWindow.h"

#include "forms/Twips.h"
#include "forms/WindowRegistry.h"
#include "reports/ReportWindows.h"
#include "reports/ScoreTable.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reports {

using namespace forms;

namespace {

using namespace forms::palette;

const FontSpec BoxFont{u"Tahoma"_s, 14.25, true};
const FontSpec ButtonFont{u"Tahoma"_s, 9.75, true};
const FontSpec ColumnHeadingFont{u"Tahoma"_s, 10, true};
const FontSpec FieldHeadingFont{u"Tahoma"_s, 12, true};

// Every text box is 495 high, white on black in bold Tahoma 14.25, with -1 passed as its index
// like every other row here.
ControlRow box(const QString &name, int left, int top, int width, Qt::Alignment align)
{
    return textBox(name, -1, left, top, width, 495) | Open{} | BoxFont | Colours{White, Black}
    | Align{align};
}

} // namespace

std::vector<ControlRow> GameInfoWindow::layout()
{
    std::vector<ControlRow> t;
    // The rows come to 43: six in the top strip, six column headings, two team rows of a heading
    // and six boxes each, and eight fields of a heading and a box each, plus the PRINT button.
    t.reserve(50);

    // ---- top strip: logo, buttons, banner
    t.push_back(picture(u"Picture2"_s, -1, 0, 0, 585, 650, QString()) | Colours{LightGrey, Navy});
    t.push_back(button(u"Command2"_s, -1, 720, 120, 1575, 495, u" Main Screen"_s, Yellow)
                | ButtonFont);
    // Never shown: kept on the window as it was laid out.
    t.push_back(button(u"Command3"_s, -1, 720, 720, 1575, 615, u"Refresh QTR's Scores"_s, Yellow)
                | ButtonFont | Hidden{});
    t.push_back(button(u"Command4"_s, -1, 8520, 120, 1455, 615, u"View More Stats"_s, Yellow)
                | ButtonFont);
    t.push_back(button(u"Command5"_s, -1, 8520, 840, 1455, 615, u"Opponent's Stat Screen"_s, Yellow)
                | ButtonFont);
    t.push_back(picture(u"Picture1"_s, -1, 4080, 1440, 3500, 290, u"HoopLedger Basketball Stats"_s)
                | Colours{White, Navy} | FontSpec{u"Tahoma"_s, 8.25, true});

    // ---- score table
    struct Column {
        const char *heading;
        const char *text;
        int headingLeft, headingWidth, left, width;
    };
    // Each heading sits above its box, except TOTALS: its box starts 120 further left (8160
    // against 8280) and is 120 wider (1215 against 1095), so both end at 9375.
    const Column columns[] = {
        {"Picture3", "QTR1", 3120, 735, 3120, 735}, {"Picture4", "QTR2", 4200, 735, 4200, 735},
        {"Picture5", "QTR3", 5160, 735, 5160, 735}, {"Picture6", "QTR4", 6240, 735, 6240, 735},
        {"Picture7", "O.T.", 7320, 735, 7320, 735}, {"Picture8", "TOTALS", 8280, 1095, 8160, 1215},
    };
    for (const Column &c : columns)
        t.push_back(picture(QString::fromLatin1(c.heading), -1, c.headingLeft, 2640, c.headingWidth,
                            375, QString::fromLatin1(c.text))
                    | Colours{Navy, White} | ColumnHeadingFont);
    t.push_back(picture(u"Picture11"_s, -1, 360, 3000, 2775, 495, u"HoopLedger Team"_s)
                | Colours{Navy, White} | FieldHeadingFont);
    // k walks the columns, so Text1 to Text5 sit under the quarters and overtime and Text6 under
    // TOTALS. The opponent's row repeats this with Text7 to Text12.
    for (int k = 0; k < 6; ++k)
        t.push_back(box(u"Text"_s + QString::number(1 + k), columns[k].left, 3000, columns[k].width,
                        Qt::AlignCenter));
    t.push_back(picture(u"Picture10"_s, -1, 360, 3600, 2775, 495, u"Opponent's Team"_s)
                | Colours{Navy, White} | FieldHeadingFont);
    for (int k = 0; k < 6; ++k)
        t.push_back(box(u"Text"_s + QString::number(7 + k), columns[k].left, 3600, columns[k].width,
                        Qt::AlignCenter));

    // ---- typed fields, each under its heading picture
    struct Field {
        const char *heading;
        int hl, ht, hw, hh;
        const char *text;
        Qt::Alignment headingAlign;
        const char *box;
        int left, top, width;
    };
    // The right-aligned headings carry trailing spaces, which keep their text clear of the box
    // beside them.
    const Qt::Alignment centred = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    // The headings end at 3375 (the two team headings at 3615), 15 past their box's left edge, so
    // heading and box meet without a gap. Visiting Team's heading is 615 high, and its box starts
    // at 5040 rather than 4920.
    const Field fields[] = {
        {"Picture9", 840, 4440, 2775, 495, "Home Team", centred, "txthometeam", 3600, 4440, 5175},
        {"Picture12", 840, 4920, 2775, 615, "Visiting Team", centred, "txtvisitingteam", 3600, 5040,
         5175},
        {"Picture13", 960, 6000, 2415, 495, "Date of Game:       ", right, "txtgameinfodate", 3360,
         6000, 2295},
        {"Picture14", 840, 6480, 2535, 495, "Game Location:       ", right, "txtgameinfolocation",
         3360, 6480, 5295},
        {"Picture15", 720, 6960, 2655, 495, "Official #1:       ", right, "txtofficial1", 3360,
         6960, 4815},
        {"Picture16", 720, 7440, 2655, 495, "Official #2:       ", right, "txtofficial2", 3360,
         7440, 4815},
        {"Picture17", 720, 7920, 2655, 495, "Official #3:       ", right, "txtofficial3", 3360,
         7920, 4815},
        {"Picture18", 720, 8400, 2655, 495, "Attendance:       ", right, "txtattendance", 3360,
         8400, 2655},
    };
    for (const Field &f : fields) {
        t.push_back(picture(QString::fromLatin1(f.heading), -1, f.hl, f.ht, f.hw, f.hh,
                            QString::fromLatin1(f.text))
                    | Colours{LightGrey, Navy} | FieldHeadingFont | Align{f.headingAlign});
        t.push_back(box(QString::fromLatin1(f.box), f.left, f.top, f.width,
                        Qt::AlignLeft | Qt::AlignVCenter));
    }

    // Never shown, disabled and without a handler.
    t.push_back(button(u"Command1"_s, -1, 8880, 4200, 1215, 495, u"PRINT"_s, Yellow) | ButtonFont
                | Hidden{} | Disabled{});
    return t;
}

// The window's title is "Game Information", its font Tahoma and its background light grey.
GameInfoWindow::GameInfoWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows)
    : forms::SheetWindow(QString::fromLatin1(Name), sheet::Form::GameInfo, sheet, windows,
                         u"Game Information"_s, u"Tahoma"_s, LightGrey)
{
    addArtwork(u"Image1"_s, 3600, 120, 4230, 1380, logoPicture);
    build(layout());
    setClientSize(ClientWidth, ClientHeight);
    // The ball is drawn at the label's own size when it is shown. Without a Picture2 control,
    // nothing is drawn.
    if (auto *logo = control<QLabel>(u"Picture2"_s))
        forms::drawWhenShown(logo, [logo] { return ballPicture(logo->width(), logo->height()); });

    // Only these three buttons get handlers; Command3 and Command1 stay hidden.
    onClick(u"Command2"_s, &GameInfoWindow::Command2_Click);
    onClick(u"Command4"_s, &GameInfoWindow::Command4_Click);
    onClick(u"Command5"_s, &GameInfoWindow::Command5_Click);

    // The table starts as a copy of the running scores of the moment: after
    // the start, the two totals read "0". Nothing is cleared here.
    if (sheet)
        scoreCopy(*sheet, false);
}

void GameInfoWindow::Command2_Click()
{
    backToMainScreen();
}

void GameInfoWindow::Command4_Click()
{
    hide();
    // Without a window registry the window only hides.
    if (windows())
        showMoreStats(*windows());
}

void GameInfoWindow::Command5_Click()
{
    // Hiding first leaves the opponent window as the one in front, with the focus.
    hide();
    // The opponent window is built above this one: reached by its form.
    if (windows())
        windows()->showWithFocus(sheet::Form::OpponentsStats, true);
}

} // namespace reports
