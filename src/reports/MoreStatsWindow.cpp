/*
 * Builds the "More Stats" window: a static table of control rows, then the window that creates its
 * controls from that table, draws a backdrop behind part of the player table, and wires two
 * buttons to other windows. layout() builds, from top to bottom, a banner with buttons, a block of
 * fouls and points for each period, a block of running scores, a player table and a period table
 * with game totals. Cell names are made from fixed prefixes plus sheet::periodTag or column names,
 * so other code that writes the sheet finds the cells by name. The constructor adds artwork before
 * the layout and sizes the client area before the backdrop is drawn. The window itself holds no
 * state beyond its controls.
 */
#include "reports/MoreStatsWindow.h"

#include "forms/Twips.h"
#include "forms/WindowRegistry.h"
#include "reports/ReportWindows.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace reports {

using namespace forms;
using sheet::Period;

namespace {

using namespace forms::palette;

// Font and colour presets shared by the helpers below; each is combined into a row with the |
// operator.
const FontSpec HeadingFont{u"Arial Narrow"_s, 8.25, true};
const FontSpec BoldSans{u"MS Sans Serif"_s, 8.25, true};
const FontSpec ButtonFont{u"MS Serif"_s, 9.75, true};
const FontSpec PictureFont{u"MS Sans Serif"_s, 8.25, true};

const Colours GreyWhite{Grey, White};
const Colours WhiteBlack{White, Black};
const Colours RedWhite{Red, White};

// Cells hold numbers: centred, as the print-out prints them.
ControlRow cell(const QString &name, int index, int left, int top, int width = 375)
{
    // Width 375 is the default for the narrow number cells. Wider cells, such as totals at 495 or
    // 855, pass their own width.
    return textBox(name, index, left, top, width) | Align{Qt::AlignCenter};
}

ControlRow heading(const QString &name, int index, int left, int top, int width,
                   const char *caption)
{
    // Height is fixed at 255, the height of one table row. The caption is Latin-1 because all
    // callers pass narrow literals.
    return label(name, index, left, top, width, 255, QString::fromLatin1(caption)) | GreyWhite
        | HeadingFont;
}

ControlRow pictureHeading(const QString &name, int left, int top, int width, int height,
                          const char *text)
{
    // Index -1 marks a control that is not part of a control array, as for every picture here.
    return picture(name, -1, left, top, width, height, QString::fromLatin1(text)) | GreyWhite
        | PictureFont;
}

// The period table's columns: the cell suffix, the first-quarter cell's
// left, the heading's caption, left and width.
struct PeriodColumn {
    sheet::StatColumn column;
    int cellLeft;
    const char *heading;
    int headingLeft, headingWidth;
};
// Cell and heading lefts differ only for the three rebound columns. There the heading starts
// further left and is wider than the cell below it, so the longer caption has room. Order matters:
// heading indices are given in this order, starting from FirstPeriodHeading.
const PeriodColumn PeriodColumns[] = {
    {sheet::StatColumn::Fgm, 1800, "FGM", 1800, 495},
    {sheet::StatColumn::Fga, 2280, "FGA", 2280, 495},
    {sheet::StatColumn::FgPer, 2760, "FG%", 2760, 495},
    {sheet::StatColumn::Ftm, 3240, "FTM", 3240, 495},
    {sheet::StatColumn::Fta, 3720, "FTA", 3720, 495},
    {sheet::StatColumn::FtPer, 4200, "FT%", 4200, 615},
    {sheet::StatColumn::Tpm, 4800, "3PTM", 4800, 495},
    {sheet::StatColumn::Tpa, 5280, "3PTA", 5280, 495},
    {sheet::StatColumn::TpPer, 5760, "3PT%", 5760, 615},
    {sheet::StatColumn::Ast, 6360, "AST", 6360, 615},
    {sheet::StatColumn::To, 6960, "  TO", 6960, 735},
    {sheet::StatColumn::Stl, 7680, "  STL", 7680, 495},
    {sheet::StatColumn::DReb, 8520, "     DEF-REB", 8160, 855},
    {sheet::StatColumn::OReb, 9240, "   OFFREB", 9000, 735},
    {sheet::StatColumn::TotReb, 9840, "   TOTREB", 9720, 975},
    {sheet::StatColumn::Blk, 10680, "BLK", 10680, 495},
};
// The period table's headings continue the heading array of the player
// table after its last element.
constexpr int FirstPeriodHeading = 20;

// For a period tag T and a column whose period name is N, the result is "txt" + T + N. Total
// rebounds are the exception: they use "txtTotReb" + T whatever the column's period name is.
QString periodCellName(Period q, sheet::StatColumn column)
{
    const QString tag = sheet::periodTag(q);
    if (column == sheet::StatColumn::TotReb)
        return u"txtTotReb"_s + tag;
    return u"txt"_s + tag + QString::fromLatin1(sheet::statColumnNames(column).period);
}

} // namespace

std::vector<ControlRow> MoreStatsWindow::layout()
{
    std::vector<ControlRow> t;
    // 330 is a reservation only. A longer table still grows normally.
    t.reserve(330);

    // ---- buttons and banner
    t.push_back(button(u"Command1"_s, -1, 600, 0, 1815, 615, u"Back to Main Screen"_s, Yellow)
                | ButtonFont);
    // This button is placed to the right of the foul and point block, level with the line that
    // separates the fouls from the points.
    t.push_back(
        button(u"cmdGameInfo"_s, -1, 9240, 1320, 1335, 615, u"View/Enter Game Info"_s, Silver)
        | ButtonFont);
    t.push_back(picture(u"Picture2"_s, -1, 11280, 1560, 3500, 290, u"HoopLedger Basketball Stats"_s)
                | Colours{White, Navy} | PictureFont);

    // ---- per-period block: fouls and points of both teams by period
    static const int PeriodLefts[sheet::PeriodCount] = {5520, 6120, 6720, 7320, 7920};
    // Each period column is 600 twips to the right of the one before it. The total starts 600
    // twips after the overtime column at 7920. Each picture heading is 120 twips left of its
    // cells, for example QTR1 at 5400 above cells at 5520.
    constexpr int TotalLeft = 8520;
    t.push_back(pictureHeading(u"Picture3"_s, 5400, 240, 615, 255, "QTR1"));
    t.push_back(pictureHeading(u"Picture4"_s, 6000, 240, 615, 255, "QTR2"));
    t.push_back(pictureHeading(u"Picture5"_s, 6600, 240, 615, 255, "QTR3"));
    t.push_back(pictureHeading(u"Picture6"_s, 7200, 240, 615, 255, "QTR4"));
    t.push_back(pictureHeading(u"Picture7"_s, 7800, 240, 495, 255, "O.T."));
    t.push_back(pictureHeading(u"Picture15"_s, 8280, 240, 855, 255, "TOTAL"));
    // The period columns alternate: first, third and overtime grey, second
    // and fourth white in bold; the totals white in bold.
    const auto periodStyle = [](ControlRow c, int q) {
        // For example, q = 0 (first quarter) is grey with white text, q = 1 is white with black
        // bold text, and q = 4 (overtime) is grey again.
        return q % 2 == 0 ? c | GreyWhite : c | WhiteBlack | BoldSans;
    };
    struct BlockRow {
        int top;
        const char *label;
        const char *labelText;
        int labelLeft, labelWidth;
        const char *prefix, *suffix; // the period cells: prefix + tag + suffix
        const char *total;
        int totalWidth;
        bool cellsLocked, totalLocked;
    };
    // Cells can be locked or open separately from the total. The foul cells are open and their
    // totals locked. The own points have locked cells and an open total. The opponent's points
    // have cells and total both locked.
    const BlockRow rows[] = {
        {480, "Label28", "Your Team P-Fouls", 3720, 1695, "txt", "pf", "txttotpfs", 375, false,
         true},
        {960, "Label9", "Opponent P-Fouls", 3720, 1695, "txtopp", "pf", "txtopptotpf", 375, false,
         true},
        {1440, "Label6", "-----Your Points Scored---", 3240, 2175, "txt", "pts",
         "txthiddentotpoints", 495, true, false},
        {1800, "Label5", "--Opponet'sPointsScored-", 3240, 2175, "txtopp", "pts", "txtopptotscore",
         495, true, true},
    };
    for (const BlockRow &r : rows) {
        t.push_back(label(QString::fromLatin1(r.label), -1, r.labelLeft, r.top, r.labelWidth, 255,
                          QString::fromLatin1(r.labelText))
                    | GreyWhite | BoldSans);
        for (int q = 0; q < sheet::PeriodCount; ++q) {
            // For example, the first row builds "txt" + tag + "pf" for each period, and the
            // opponent rows build "txtopp" + tag + "pf".
            ControlRow c = cell(QString::fromLatin1(r.prefix) + sheet::periodTag(Period(q))
                                    + QString::fromLatin1(r.suffix),
                                -1, PeriodLefts[q], r.top);
            if (!r.cellsLocked)
                c = c | Open{};
            t.push_back(periodStyle(c, q));
        }
        ControlRow total = cell(QString::fromLatin1(r.total), -1, TotalLeft, r.top, r.totalWidth)
            | WhiteBlack | BoldSans;
        if (!r.totalLocked)
            total = total | Open{};
        t.push_back(total);
    }
    // The horizontal rule at y = 1320 lies between the foul rows (480 and 960) and the point rows
    // (1440 and 1800).
    t.push_back(line(u"Line1"_s, 3360, 1320, 9000, 1320));

    // ---- score-by-period block: the running scores at the end of each period
    static const int ScoreLefts[sheet::PeriodCount] = {120, 720, 1320, 1800, 2280};
    // The heading of the running-score block. The QTR headings below it are numbered Picture9 to
    // Picture13 in period order (9 + q).
    t.push_back(picture(u"Picture8"_s, -1, 120, 720, 2655, 333, u"Team Score by QTR"_s)
                | Colours{Navy, White} | FontSpec{u"MS Sans Serif"_s, 9.75, true});
    static const char *const ScoreHeadings[] = {"QTR1", "QTR2", "QTR3", "QTR4", "O.T."};
    for (int q = 0; q < sheet::PeriodCount; ++q)
        t.push_back(pictureHeading(u"Picture"_s + QString::number(9 + q), ScoreLefts[q], 1080, 495,
                                   375, ScoreHeadings[q]));
    // Each name lists the quarters it adds up. For example, "txt12" holds the own score after the
    // second quarter and "txt1234ot" the score after overtime. Names are used exactly as written
    // here, including the capital T in "Txt123".
    static const char *const OwnRunning[] = {"txt1", "txt12", "Txt123", "txt1234", "txt1234ot"};
    static const char *const OppRunning[] = {"txtopp1", "txtopp12", "txtopp123", "txtopp1234",
                                             "txtopp1234ot"};
    for (int q = 0; q < sheet::PeriodCount; ++q)
        t.push_back(cell(QString::fromLatin1(OwnRunning[q]), -1, ScoreLefts[q], 1440) | Open{});
    // These two hidden totals sit after the overtime column, at 2760, in the same rows as the
    // running scores.
    t.push_back(cell(u"txtutotalscore"_s, -1, 2760, 1440, 495) | Open{} | Hidden{});
    for (int q = 0; q < sheet::PeriodCount; ++q)
        t.push_back(cell(QString::fromLatin1(OppRunning[q]), -1, ScoreLefts[q], 1800) | Open{});
    t.push_back(cell(u"txtopptotalscore"_s, -1, 2760, 1800, 495) | Open{} | Hidden{});

    // ---- player table: names, blocked shots, technical fouls, user stats
    constexpr int PlayerHeaderTop = 2160;
    // The player-name heading is element 19 of the Label11 array. collectMainScreenItems looks
    // this element up to find where printing of the main window starts.
    t.push_back(heading(u"Label11"_s, 19, 0, PlayerHeaderTop, 1695, "----------Player Name------"));
    struct Head {
        int index;
        const char *caption;
        int left, width;
    };
    // Indices do not follow left order: TOTREB at 9600 is element 15, while BLK further right at
    // 10560 is element 14. Element 16 follows as a hidden blank, and 18 is used in the period
    // table.
    const Head heads[] = {
        {0, "FGM", 1680, 495},        {1, "FGA", 2160, 495},      {2, "FG%", 2640, 495},
        {3, "FTM", 3120, 495},        {4, "FTA", 3600, 495},      {5, "FT%", 4080, 615},
        {6, "3PTM", 4680, 495},       {7, "3PTA", 5160, 495},     {8, "3PT%", 5640, 615},
        {9, "   AST", 6240, 615},     {10, "   TO", 6840, 735},   {11, "STL", 7560, 615},
        {12, "  DEF-REB", 8160, 855}, {13, "OFF-REB", 9000, 615}, {15, "   TOTREB", 9600, 975},
        {14, "    BLK", 10560, 495},
    };
    // Every heading shares the name "Label11" and is told apart only by its array index.
    for (const Head &h : heads)
        t.push_back(heading(u"Label11"_s, h.index, h.left, PlayerHeaderTop, h.width, h.caption));
    t.push_back(heading(u"Label11"_s, 16, 11040, PlayerHeaderTop, 855, " ") | Hidden{});
    // Text1 to Text3 are open text boxes in heading style, lined up above the three user-defined
    // stat columns.
    t.push_back(textBox(u"Text1"_s, -1, 11880, PlayerHeaderTop, 855) | Open{} | GreyWhite | BoldSans
                | Align{Qt::AlignCenter});
    t.push_back(textBox(u"Text2"_s, -1, 12720, PlayerHeaderTop, 975) | Open{} | GreyWhite | BoldSans
                | Align{Qt::AlignCenter});
    t.push_back(textBox(u"Text3"_s, -1, 13680, PlayerHeaderTop, 855) | Open{} | GreyWhite | BoldSans
                | Align{Qt::AlignCenter});
    t.push_back(label(u"Label22"_s, -1, 14520, PlayerHeaderTop, 495, 255, u"T-FLS"_s) | GreyWhite
                | BoldSans);
    // The picture covers the player table from 1680 to 10455 across and from 2520 to 7935 down.
    // Its backdrop is painted by drawPlayerTablePicture once the window has its size.
    t.push_back(picture(u"Picture1"_s, -1, 1680, 2520, 8775, 5415,
                        u"SEE MAIN SCREEN FOR THESE STATS NOT LISTED HERE"_s)
                | Colours{White, Navy} | FontSpec{u"MS Sans Serif"_s, 8.25, true}
                | Align{Qt::AlignLeft | Qt::AlignTop});
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        // Rows are 360 twips apart: player 1 at 2520, player 2 at 2880, player 3 at 3240.
        const int top = 2520 + 360 * (p - 1);
        const int i = p - 1;
        // Odd slots white, even slots grey with white text.
        const Colours band = p % 2 == 1 ? WhiteBlack : GreyWhite;
        // lblp is named per player (lblp1, lblp2, and so on). The stat cells instead share one
        // name and use i = p - 1 as the array index.
        t.push_back(label(u"lblp"_s + QString::number(p), -1, 120, top, 1575, 255,
                          u"Player #"_s + QString::number(p))
                    | band);
        t.push_back(cell(u"txtblk"_s, i, 10680, top) | band);
        // Points per player are kept in a hidden red cell. It lies under the overtime area, at
        // 11280, between the blocks column and the user-defined columns.
        t.push_back(cell(u"txtpoints"_s, i, 11280, top) | RedWhite | Hidden{});
        t.push_back(cell(u"txtudef1"_s, i, 12000, top) | band | Open{});
        t.push_back(cell(u"txtudef2"_s, i, 13080, top) | band | Open{});
        t.push_back(cell(u"txtudef3"_s, i, 14040, top) | band | Open{});
        t.push_back(cell(u"txtTfls"_s, i, 14640, top) | band);
    }

    // ---- period table: the own figures of each period and the game totals
    constexpr int PeriodHeaderTop = 7920;
    // The period table starts at 7920, just below the bottom of the player picture at 7935 minus
    // its border.
    t.push_back(label(u"Label10"_s, -1, 120, PeriodHeaderTop, 1575, 255, u"TOTALS"_s) | RedWhite
                | FontSpec{u"MS Sans Serif"_s, 12, true});
    // Headings receive indices 20 to 35, one for each of the 16 PeriodColumns, in table order.
    int index = FirstPeriodHeading;
    for (const PeriodColumn &c : PeriodColumns)
        t.push_back(heading(u"Label11"_s, index++, c.headingLeft, PeriodHeaderTop, c.headingWidth,
                            c.heading));
    t.push_back(heading(u"Label11"_s, 18, 11160, PeriodHeaderTop, 615, " ") | Hidden{});
    static const int UserHeadingLefts[3] = {11880, 12960, 13920};
    for (int k = 0; k < 3; ++k)
        t.push_back(textBox(u"Text"_s + QString::number(4 + k), -1, UserHeadingLefts[k],
                            PeriodHeaderTop, 615)
                    | Open{} | GreyWhite | BoldSans | Align{Qt::AlignCenter});
    t.push_back(label(u"Label12"_s, -1, 14640, PeriodHeaderTop, 495, 255, u"T-FLS"_s) | GreyWhite
                | BoldSans);
    // Label26 has the same box and caption as Label12, so both are drawn in one place.
    t.push_back(label(u"Label26"_s, -1, 14640, PeriodHeaderTop, 495, 255, u"T-FLS"_s) | GreyWhite
                | BoldSans);

    static const char *const RowLabels[sheet::PeriodCount] = {"Label2", "Label3", "Label1",
                                                              "Label4", "Label7"};
    static const char *const RowTexts[sheet::PeriodCount] = {"First quarter  ", "Second Quarter  ",
                                                             "Third Quarter ", "Fourth Quarter  ",
                                                             "Overtime Totals"};
    for (int q = 0; q < sheet::PeriodCount; ++q) {
        const Period period = Period(q);
        // The period rows are 360 twips apart: the first quarter at 8160 and overtime (q = 4) at
        // 9600. The game totals row at 9960 is the next slot below.
        const int top = 8160 + 360 * q;
        // First, third and overtime white; second and fourth grey.
        const Colours band = q % 2 == 0 ? WhiteBlack : GreyWhite;
        t.push_back(label(QString::fromLatin1(RowLabels[q]), -1, 120, top, 1575, 255,
                          QString::fromLatin1(RowTexts[q]))
                    | band | BoldSans);
        for (const PeriodColumn &c : PeriodColumns) {
            // The total-rebounds column stays white in every row, so it stands out from the
            // banding.
            const Colours colours = c.column == sheet::StatColumn::TotReb ? WhiteBlack : band;
            t.push_back(cell(periodCellName(period, c.column), -1, c.cellLeft, top) | colours);
        }
        // The hidden per-period points cell uses the tag directly: "txtpoints" + tag.
        t.push_back(cell(u"txtpoints"_s + sheet::periodTag(period), -1, 11280, top) | RedWhite
                    | Hidden{});
        t.push_back(cell(periodCellName(period, sheet::StatColumn::Udef1), -1, 12000, top) | band
                    | Open{});
        t.push_back(cell(periodCellName(period, sheet::StatColumn::Udef2), -1, 13080, top) | band
                    | Open{});
        t.push_back(cell(periodCellName(period, sheet::StatColumn::Udef3), -1, 14040, top) | band
                    | Open{});
        t.push_back(cell(periodCellName(period, sheet::StatColumn::TFl), -1, 14640, top) | band
                    | Open{});
    }

    // The game totals row lines up under the period table's last columns: blocks at 10680, hidden
    // points at 11280, the user-defined columns and technical fouls.
    constexpr int GameTotalsTop = 9960;
    t.push_back(label(u"Label27"_s, -1, 120, GameTotalsTop, 1575, 255, u"Game Totals"_s) | GreyWhite
                | BoldSans);
    // Text35 spans all the shooting and rebounding columns, from 1800 to 10455, as one centred
    // box. It is not locked.
    t.push_back(textBox(u"Text35"_s, -1, 1800, GameTotalsTop, 8655) | GreyWhite
                | Align{Qt::AlignCenter});
    t.push_back(cell(u"txtblktot"_s, -1, 10680, GameTotalsTop) | GreyWhite);
    t.push_back(cell(u"txtpointstot"_s, -1, 11280, GameTotalsTop) | RedWhite | Hidden{});
    t.push_back(cell(u"txttotudef1"_s, -1, 12000, GameTotalsTop) | GreyWhite | Open{});
    t.push_back(cell(u"txttotudef2"_s, -1, 13080, GameTotalsTop) | GreyWhite | Open{});
    t.push_back(cell(u"txttotudef3"_s, -1, 14040, GameTotalsTop) | GreyWhite | Open{});
    t.push_back(cell(u"txttftot"_s, -1, 14640, GameTotalsTop) | GreyWhite | Open{});
    return t;
}

MoreStatsWindow::MoreStatsWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows)
    : forms::SheetWindow(QString::fromLatin1(Name), sheet::Form::HiddenStats, sheet, windows,
                         u"More Stats"_s, u"MS Sans Serif"_s, Peach)
{
    // The artwork is added before build(), so the ball and logo images come before the layout's
    // controls.
    addArtwork(u"Image1"_s, 0, 0, 540, 600, ballPicture);
    addArtwork(u"Image2"_s, 10920, 120, 4230, 1380, logoPicture);
    // The controls are created in layout order. The header states that printing depends on this
    // order.
    build(layout());
    setClientSize(ClientWidth, ClientHeight);
    // Drawing is deferred because the striped backdrop needs the picture's final size.
    drawWhenFinished([this] { drawPlayerTablePicture(); });
    // Both slots are connected by control name after build(), so the buttons must exist in the
    // layout under these names.
    fitCellTexts(2000);

    onClick(u"Command1"_s, &MoreStatsWindow::Command1_Click);
    onClick(u"cmdGameInfo"_s, &MoreStatsWindow::cmdGameInfo_Click);
}

void MoreStatsWindow::drawPlayerTablePicture()
{
    // The picture over the player table's shooting and rebounding columns:
    // a striped, ruled empty table under its one line of text.
    auto *pic = control<QLabel>(u"Picture1"_s);
    // Without a Picture1 control, nothing is drawn.
    if (!pic)
        return;
    const QSize size = pic->size();
    QPixmap stripes(size);
    stripes.fill(White);
    QPainter p(&stripes);
    // The height is split into 15 equal rows. For example, a picture 361 pixels high gives rows of
    // about 24.07 pixels.
    const double row = size.height() / 15.0;
    // Rows 1, 3, …, 13 are filled light grey, which is seven stripes. Row 0, where the picture's
    // text sits, stays white.
    for (int r = 1; r < 15; r += 2)
        p.fillRect(QRectF(0, r * row, size.width(), row), rgb(0xE8E8E8));
    p.setPen(rgb(0xB0B0B0));
    // Horizontal rules are drawn at the 14 row boundaries inside the picture, not at its edges.
    for (int r = 1; r < 15; ++r)
        p.drawLine(QPointF(0, r * row), QPointF(size.width(), r * row));
    // Column rules under the headings of the columns the table leaves out.
    for (const int x :
         {2160, 2640, 3120, 3600, 4080, 4680, 5160, 5640, 6240, 6840, 7560, 8160, 9000, 9600})
        p.drawLine(QPointF(px(x - 1680), row), QPointF(px(x - 1680), size.height()));
    // Vertical rules start one row down, below the text line. Each x is a player-table heading
    // left shifted by the picture's left of 1680. For example, 2160 becomes 480 twips, and px
    // converts that to pixels.
    p.setPen(rgb(0x808080));
    // The border is drawn 1 pixel inside on the right and bottom, so it fits within the pixmap.
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    p.end();
    QPalette pal = pic->palette();
    // The pixmap becomes the window brush of the label's palette, and auto-fill paints it behind
    // the text. setIndent(4) moves the text 4 pixels away from the edge.
    pal.setBrush(QPalette::Window, QBrush(stripes));
    pic->setPalette(pal);
    pic->setAutoFillBackground(true);
    pic->setIndent(4);
}

void MoreStatsWindow::Command1_Click()
{
    backToMainScreen();
}

void MoreStatsWindow::cmdGameInfo_Click()
{
    // Without a window registry, the click does nothing.
    if (windows())
        showGameInformation(*windows(), true);
}

} // namespace reports
