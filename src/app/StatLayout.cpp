/*
 * Builds, as rows, the controls the main window has when it is created. Each row names a control
 * and gives an index into a control array (or -1 for none), its left, top, width and height, and
 * often a caption. Rows are then decorated with `|`, which adds font, colours, alignment, the
 * frame the control sits in, or hiding. `playerColumns` supplies the player table, and
 * `statLayout` uses it three times: for the header labels, for each player's row of cells, and for
 * the two totals rows. The two name tables are function-local statics built on first use, while
 * `statLayout` builds a fresh vector on every call.
 */
#include "app/StatLayout.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace app {

using namespace forms;

namespace {

using namespace forms::palette;

// Bold-less Arial used for every `Label11` header of the player table.
const FontSpec HeaderFont{u"Arial"_s, 8.25};
// The bold Tahoma used by the small caption pictures and labels, such as the time-out headings and
// "No Takeback".
const FontSpec PictureFont{u"Tahoma"_s, 8.25, true};

} // namespace

// The eighteen columns in left-to-right order. Header and cell usually share a left, but TOTREB,
// PFLS and POINTS put their cells 120 to the right of their headers (for example 9600 against
// 9720). The `Label11` indexes are not in list order: TOTREB takes 15 and PFLS 14. Indexes 0 to 17
// are used here, and `statLayout` adds 18 and 19.
const std::vector<PlayerColumn> &playerColumns()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::vector<PlayerColumn> columns = {
        {"txtfgm", 0, "FGM", 1680, 495, 1680, 375},
        {"txtfga", 1, "FGA", 2160, 495, 2160, 375},
        {"txtfgper", 2, "FG%", 2640, 495, 2640, 375},
        {"txtftm", 3, "FTM", 3120, 495, 3120, 375},
        {"txtfta", 4, "FTA", 3600, 495, 3600, 375},
        {"txtftper", 5, "FT%", 4080, 615, 4080, 495},
        {"txt3ptm", 6, "3PTM", 4680, 495, 4680, 375},
        {"txt3pta", 7, "3PTA", 5160, 495, 5160, 375},
        {"txt3ptper", 8, "3PT%", 5640, 615, 5640, 495},
        {"txtast", 9, "AST", 6240, 615, 6240, 375},
        {"txtto", 10, "   TO", 6840, 735, 6840, 375},
        {"txtstl", 11, "STL", 7560, 855, 7560, 375},
        {"txtreb", 12, "DEFREB", 8400, 735, 8400, 375},
        {"txttf", 13, "OREB", 9120, 495, 9120, 375},
        {"txtTotReb", 15, "TOTREB", 9600, 855, 9720, 375},
        {"txtpf", 14, "   PFLS", 10440, 735, 10560, 375},
        {"txtpnts", 16, "POINTS", 11160, 735, 11280, 375},
        {"txtQTRS", 17, "QTRS", 11880, 615, 11880, 375},
    };
    return columns;
}

// The seventeen names in a fixed order, which is not the order the buttons are laid out in
// `statLayout` (there `cmdstl` is third, here fourteenth). Code that indexes these names gets a
// button by this order.
const std::vector<QString> &statButtonNames()
{
    static const std::vector<QString> names = {
        u"cmdblk"_s, u"cmdTechFLS"_s, u"cmdast"_s,    u"cmdto"_s,     u"cmdpf"_s,     u"cmdfgm"_s,
        u"cmdftm"_s, u"cmd3pm"_s,     u"cmdfgmiss"_s, u"cmdftmiss"_s, u"cmd3pmiss"_s, u"cmdreb"_s,
        u"cmdtf"_s,  u"cmdstl"_s,     u"cmdUdef1"_s,  u"cmdUdef2"_s,  u"cmdUdef3"_s,
    };
    return names;
}

std::vector<ControlRow> statLayout()
{
    std::vector<ControlRow> t;
    // 700 only sizes the buffer ahead; the vector still grows if more rows are pushed.
    t.reserve(700);
    // The grey and white pair shared by the player-table headers, the "Game Totals" label and the
    // team totals boxes.
    const Colours greyWhite{Grey, White};

    // ---- pictures and navigation at the top
    t.push_back(picture(u"Picture1"_s, -1, 0, 0, 2655, 555, u"HoopLedger"_s)
                | FontSpec{u"Tahoma"_s, 18, true} | Colours{White, rgb(0x800000)});
    // The newline makes this picture's caption two lines.
    t.push_back(picture(u"Image1"_s, -1, 10920, 0, 4230, 1380, u"HoopLedger\nBasketball Stats"_s)
                | FontSpec{u"Tahoma"_s, 16, true} | Colours{White, rgb(0x000080)});
    t.push_back(button(u"cmdminplyd"_s, -1, 2760, 240, 1455, 615, u"Minutes Played"_s));
    t.push_back(button(u"cmdshotchart"_s, -1, 4320, 240, 1455, 615, u"View Shot Chart"_s));
    t.push_back(
        button(u"Command3"_s, -1, 2760, 960, 1455, 735, u"Enter Opponent's Stat"_s, Yellow));
    t.push_back(picture(u"Picture3"_s, -1, 6000, 0, 1815, 275, u"Current QTR        OT"_s)
                | PictureFont | Align{Qt::AlignLeft | Qt::AlignVCenter});
    // The five period options sit 360 apart, except `optot`, which is 480 after the fourth
    // quarter. The loop bound of 5 must match both arrays.
    const char *const options[] = {"opt1stqtr", "opt2ndqtr", "opt3rdqtr", "opt4thqtr", "optot"};
    const int optionLefts[] = {6000, 6360, 6720, 7080, 7560};
    for (int i = 0; i < 5; ++i)
        t.push_back(option(QString::fromLatin1(options[i]), optionLefts[i], 240, 255, 255));
    // `Frame1` is pushed before the two options that name it with `In`. Their lefts of 120 and 960
    // are small because the options are placed inside that frame.
    t.push_back(frame(u"Frame1"_s, 7920, 0, 1815, 615, u"Possession"_s));
    t.push_back(option(u"optyouposs"_s, 120, 240, 735, 255, u"You"_s) | In{u"Frame1"_s});
    t.push_back(option(u"Option1"_s, 960, 240, 735, 255, u"Opp"_s) | In{u"Frame1"_s});

    // ---- time-outs used: ticked by hand, read by nothing
    t.push_back(picture(u"Picture4"_s, -1, 7800, 720, 1935, 255, u"20-Second T.O.Used"_s)
                | PictureFont);
    t.push_back(checkBox(u"Check4"_s, -1, 8400, 960, 255, 255));
    t.push_back(checkBox(u"Check5"_s, -1, 9000, 960, 255, 255));
    t.push_back(picture(u"Picture5"_s, -1, 7800, 1200, 1935, 255, u"Full T.O. Used"_s)
                | PictureFont);
    t.push_back(checkBox(u"Check24"_s, -1, 8040, 1440, 255, 255));
    t.push_back(checkBox(u"Check23"_s, -1, 8760, 1440, 255, 255));
    t.push_back(checkBox(u"Check21"_s, -1, 9480, 1440, 255, 255));
    // The opponent's block repeats the own team's: two 20-second boxes and three full time-out
    // boxes, shifted 4320 right and 2160 down (7800 to 12120, 720 to 2880).
    t.push_back(label(u"Label3"_s, -1, 11400, 2280, 3015, 255, u"Opponent's Time Outs Used"_s)
                | PictureFont);
    t.push_back(picture(u"Picture6"_s, -1, 12120, 2880, 1935, 255, u"20-Second T.O.Used"_s)
                | PictureFont);
    t.push_back(checkBox(u"Check1"_s, -1, 12720, 3120, 255, 255));
    t.push_back(checkBox(u"Check2"_s, -1, 13440, 3120, 255, 255));
    t.push_back(picture(u"Picture8"_s, -1, 12120, 3360, 1935, 255, u"Full T.O. Used"_s)
                | PictureFont);
    t.push_back(checkBox(u"Check50"_s, -1, 12360, 3600, 255, 255));
    t.push_back(checkBox(u"Check51"_s, -1, 13080, 3600, 255, 255));
    t.push_back(checkBox(u"Check3"_s, -1, 13800, 3600, 255, 255));
    t.push_back(picture(u"Picture2"_s, -1, 11280, 1440, 3500, 290, u"HoopLedger Basketball Stats"_s)
                | FontSpec{u"Tahoma"_s, 8.25, true} | Colours{White, rgb(0x000080)});

    // ---- stat buttons
    struct Btn {
        const char *name;
        const char *caption;
        int l, t, w, h;
        QColor back;
    };
    // The layout order of the stat buttons; it need not follow `statButtonNames`. The three
    // `cmdUdef` buttons get a single-space caption. The trailing spaces in "3PTM " and "FGA " are
    // kept as they stand.
    const Btn buttons[] = {
        {"cmdblk", "BLOCKED SHOT", 0, 600, 1215, 495, White},
        {"cmdTechFLS", "TechFoul", 1320, 600, 1095, 495, Red},
        {"cmdstl", "STEAL", 0, 1080, 1215, 495, Peach},
        {"cmdast", "ASSIST", 1320, 1080, 1095, 495, Green},
        {"cmdpf", "P Foul", 0, 1560, 1215, 495, Red},
        {"cmdto", "Turn Over", 1320, 1560, 1095, 495, Peach},
        {"cmd3pm", "3PTM ", 0, 2400, 1215, 495, Green},
        {"cmd3pmiss", "3PTA", 1320, 2400, 975, 495, Yellow},
        {"cmdftm", "FTM", 0, 2880, 1215, 495, Green},
        {"cmdftmiss", "FTA", 1320, 2880, 975, 495, Yellow},
        {"cmdfgm", "FGM", 0, 3360, 1215, 495, Green},
        {"cmdfgmiss", "FGA ", 1320, 3360, 975, 495, Yellow},
        {"cmdreb", "DEF Rebound", 2760, 3000, 1455, 375, Green},
        {"cmdtf", "OFF Rebound", 2760, 3480, 1455, 375, LightGrey},
        {"cmdUdef1", " ", 8040, 2520, 1335, 495, Green},
        {"cmdUdef2", " ", 8040, 3000, 1335, 495, Green},
        {"cmdUdef3", " ", 8040, 3480, 1335, 495, Green},
    };
    // Each stat button gets the same bold Tahoma 8.25 font, whatever its colour.
    for (const Btn &b : buttons)
        t.push_back(button(QString::fromLatin1(b.name), -1, b.l, b.t, b.w, b.h,
                           QString::fromLatin1(b.caption), b.back)
                    | FontSpec{u"Tahoma"_s, 8.25, true});

    // ---- game clock
    t.push_back(frame(u"fClock"_s, 4320, 1800, 3615, 1455, u"Game Clock"_s));
    // The clock label and the three buttons below it are placed within `fClock`, so their
    // positions are inside that frame.
    t.push_back(label(u"lblNewClock"_s, -1, 1200, 360, 1335, 495, u"00:00:00"_s) | In{u"fClock"_s}
                | FontSpec{u"Tahoma"_s, 14, true} | Align{Qt::AlignCenter});
    t.push_back(button(u"cmdNewClockStartStop"_s, -1, 120, 960, 975, 375, u"Start"_s)
                | In{u"fClock"_s});
    t.push_back(button(u"cmdNewClockReset"_s, -1, 1200, 960, 975, 375, u"Reset"_s)
                | In{u"fClock"_s});
    t.push_back(button(u"cmdNewSetCounter"_s, -1, 2280, 960, 1215, 375, u"Set Counter"_s)
                | In{u"fClock"_s});
    t.push_back(
        button(u"cmdResetMinutesPlayed"_s, -1, 4440, 3480, 2175, 375, u"Reset Minutes Played"_s));
    t.push_back(button(u"cmdtakeback"_s, -1, 6720, 3480, 1215, 375, u"Takeback"_s, Yellow));
    t.push_back(picture(u"Picture7"_s, -1, 8040, 2280, 1335, 255, u"No Takeback"_s) | PictureFont);
    // k = 1 to 3 gives `Text1` at top 2640, `Text2` at 3120 and `Text3` at 3600: 480 apart, each
    // 120 below the matching `cmdUdef` button (2520, 3000, 3480).
    for (int k = 1; k <= 3; ++k)
        t.push_back(textBox(u"Text"_s + QString::number(k), -1, 9480, 2640 + 480 * (k - 1), 1575)
                    | Open{} | Colours{Peach, Black});

    // ---- player table
    for (const PlayerColumn &c : playerColumns())
        t.push_back(label(u"Label11"_s, c.headerIndex, c.headerLeft, HeaderTop, c.headerWidth, 255,
                          QString::fromLatin1(c.header))
                    | greyWhite | HeaderFont);
    // Index 19 completes the `Label11` array with the player-name header at the far left. Index 18
    // below adds MIN PLAYED, so indexes 0 to 19 are each used once.
    t.push_back(label(u"Label11"_s, 19, 0, HeaderTop, 1695, 255, u"----------Player Name------"_s)
                | greyWhite | HeaderFont);
    t.push_back(label(u"Label11"_s, 18, 12480, HeaderTop, 1095, 255, u"MIN PLAYED"_s) | greyWhite
                | HeaderFont);
    // Fifteen player rows. Row p's top is 4320 + 360 * (p - 1), so row 1 is at 4320 and row 15 at
    // 9360, both above the totals line at 9780.
    for (int p = 1; p <= 15; ++p) {
        const int top = FirstRowTop + RowPitch * (p - 1);
        const QString num = QString::number(p);
        // Each row has a check box `chkp<n>` and a player button `cmdp<n>` with an empty caption
        // and a white face, before its stat cells.
        t.push_back(checkBox(u"chkp"_s + num, -1, 0, top, 255, 255));
        t.push_back(button(u"cmdp"_s + num, -1, 240, top, 1335, 375, QString(), White)
                    | FontSpec{u"Tahoma"_s, 8.25, true});
        for (const PlayerColumn &c : playerColumns()) {
            // The cells of one column form a control array indexed by slot - 1, so player 1's
            // field goals made is `txtfgm` index 0.
            ControlRow cell =
                textBox(QString::fromLatin1(c.cell), p - 1, c.cellLeft, top, c.cellWidth);
            // Only the points cells get the red-and-white colouring; every other cell keeps the
            // default.
            if (QLatin1String(c.cell) == "txtpnts"_L1)
                cell = cell | Colours{Red, White};
            t.push_back(cell);
        }
        // `lblclock1` to `lblclock15` sit at 12600, under the MIN PLAYED header at 12480.
        t.push_back(label(u"lblclock"_s + num, -1, 12600, top, 795, 255, QString())
                    | Colours{Peach, Black} | Align{Qt::AlignCenter});
    }

    // ---- totals rows
    t.push_back(line(u"Line1"_s, 0, 9780, 12600, 9780));
    t.push_back(label(u"Label10"_s, -1, 480, TeamTotalsTop, 1095, 255, u"Game Totals"_s)
                | greyWhite);
    // The seventeen team-total and seventeen opponent-total boxes, in the same order as the first
    // seventeen player columns.
    const char *const teamTotals[] = {
        "txttotfgm",  "txtfgatot",  "txtfgpertm",   "txtftmtot", "txtftatot",   "txtftpertm",
        "txt3ptmtot", "txt3ptatot", "txt3ptpertm",  "txtasttot", "txttotot",    "txtstltot",
        "txtrebtot",  "txttftot",   "txtTotRebTot", "txtpftot",  "txttmptstot",
    };
    const char *const oppTotals[] = {
        "txtoppfgm",  "txtoppfga",  "txtoppfgper",  "txtoppftm", "txtoppfta",    "txtoppftper",
        "txtopp3ptm", "txtopp3pta", "txtopp3ptper", "txtoppast", "txtoppto",     "txtoppstl",
        "txtoppdreb", "txtopporeb", "txtopptotreb", "txtopppf",  "txtopppoints",
    };
    const auto &cols = playerColumns();
    // k runs over the columns 0 to 16 only. QTRS, the eighteenth, gets no totals, and k = 16 is
    // the POINTS column.
    for (int k = 0; k < 17; ++k) {
        // The totals follow the player columns but for quarters; the points
        // total stands at 11160, 495 wide.
        const PlayerColumn &c = cols[size_t(k)];
        const bool points = k == 16;
        const int left = points ? 11160 : c.cellLeft;
        const int width = points ? 495 : c.cellWidth;
        // Team totals are grey and white. The opponent's totals, 240 lower, keep the default
        // colours.
        t.push_back(textBox(QString::fromLatin1(teamTotals[k]), -1, left, TeamTotalsTop, width)
                    | greyWhite);
        t.push_back(textBox(QString::fromLatin1(oppTotals[k]), -1, left, OppTotalsTop, width));
    }
    t.push_back(label(u"Label4"_s, -1, 120, OppTotalsTop, 1455, 255, u"Opponent Totals"_s));

    // ---- hidden controls
    t.push_back(frame(u"Frame2"_s, 13440, 6120, 1695, 1335, u"OLD Game Clock"_s) | Hidden{});
    t.push_back(button(u"cmdclock_stopstart"_s, -1, 120, 240, 735, 375, u"Start"_s)
                | In{u"Frame2"_s});
    t.push_back(button(u"Command1"_s, -1, 120, 720, 1095, 375, u"Reset Clock"_s) | In{u"Frame2"_s});
    t.push_back(label(u"lblclock"_s, -1, 960, 240, 735, 255, u"00:00:00"_s) | In{u"Frame2"_s});
    // `mirrors` and `mirrorCaptions` pair by index; both must keep five entries for the loop.
    const char *const mirrors[] = {"chkautostopclock", "chkautoreturn", "chkautodisplayshotchart",
                                   "chkautoreturnshotchart", "chkautooppshcart"};
    const char *const mirrorCaptions[] = {
        "Auto-Stop Clock on Foul", "Auto-Return from Opponent Data Entry",
        "Auto-Display Shot Chart", "autoreturnshotchart", "Auto-Display opp.shot chrt"};
    // The five hidden boxes sit 480 apart at top 10320: k = 0 is at 12480 and k = 4 at 14400.
    for (int k = 0; k < 5; ++k)
        t.push_back(checkBox(QString::fromLatin1(mirrors[k]), -1, 12480 + 480 * k, 10320, 255, 255,
                             QString::fromLatin1(mirrorCaptions[k]))
                    | Hidden{});
    t.push_back(textBox(u"txtgameqtrs"_s, -1, 13440, 7560, 495) | Hidden{});
    t.push_back(textBox(u"txtoppgameqtrs"_s, -1, 13440, 7920, 495) | Hidden{});
    // These hidden labels carry as captions the names of the text boxes beside them.
    t.push_back(label(u"Label1"_s, -1, 13980, 7560, 1215, 255, u"txtgameqtrs.text"_s) | Hidden{});
    t.push_back(label(u"Label2"_s, -1, 13980, 7920, 1215, 255, u"txtoppgameqtrs.text"_s)
                | Hidden{});
    return t;
}

} // namespace app
