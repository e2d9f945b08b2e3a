/*
 * Builds the opponent window from a table of control rows placed in twips, then connects each
 * control to a handler that passes the click to the opponent entry code. A stat button runs
 * enter() on the shared game sheet and team state and hands the returned outcome to outcome::act
 * with the window's surroundings. Take-back, shooter selection and the navigation buttons go to
 * takeBack(), the team state or the window registry. The shooter buttons' enabled states follow
 * the team state's changed signal. Two free functions show the window and register the main
 * window's command that opens it.
 */
#include "opponent/OpponentWindow.h"

#include "forms/Commands.h"
#include "forms/Twips.h"
#include "forms/WindowRegistry.h"
#include "platform/Platform.h"
#include "reports/ReportWindows.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace opponent {

using namespace forms;
using sheet::OppColumn;

namespace {

using namespace forms::palette;

const FontSpec ButtonFont{u"Tahoma"_s, 9.75, true};
const FontSpec HeadingFont{u"Tahoma"_s, 8.25, true};

// The totals row, left to right, with the heading shown above each cell.
struct TotalColumn {
    OppColumn column;
    const char *heading;
    int width;
};
// A column's heading and its cell share the left edge and width. The row starts at TotalsLeft
// 1320, so FGA begins at 1320 + 615 = 1935 and FTM at 1935 + 615 + 795 = 3345. The 19 widths add
// up to 12585, which ends the row at 13905 twips, about 927 pixels.
const TotalColumn TotalColumns[] = {
    {OppColumn::Fgm, "FGM", 615},       {OppColumn::Fga, "FGA", 615},
    {OppColumn::FgPer, "FG%", 795},     {OppColumn::Ftm, "FTM", 615},
    {OppColumn::Fta, "FTA", 615},       {OppColumn::FtPer, "FT%", 795},
    {OppColumn::Tpm, "3PTM", 615},      {OppColumn::Tpa, "3PTA", 615},
    {OppColumn::TpPer, "3PT%", 795},    {OppColumn::Ast, "ASTS", 615},
    {OppColumn::To, "TO", 615},         {OppColumn::Stl, "STLS", 615},
    {OppColumn::DReb, "D-REB", 675},    {OppColumn::OReb, "O-REB", 675},
    {OppColumn::TotReb, "TotREB", 735}, {OppColumn::PFl, "P-Fls", 615},
    {OppColumn::TFl, "T-Fl", 615},      {OppColumn::Blk, "BLKS", 615},
    {OppColumn::Points, "Points", 735},
};
// The headings are 255 twips high at 1560, so the totals at 1815 start right below them.
constexpr int TotalsLeft = 1320, HeadingTop = 1560, TotalsTop = 1815;

// The stat buttons stand in three columns of six rows.
constexpr int ButtonLefts[3] = {240, 2055, 3870};
// The column lefts step by 1815 twips, a 1695 button plus a 120 gap. The rows step by 720, which
// leaves 105 twips between buttons, so row 5 starts at 2880 + 5 × 720 = 6480.
constexpr int ButtonTop = 2880, ButtonStep = 720, ButtonWidth = 1695, ButtonHeight = 615;

struct StatButtonRow {
    OppButton button;
    const char *name;
    const char *caption;
    int column, row;
    QColor colour;
};
// Each OppButton value appears once. The third column holds only rows 4 and 5 here, because
// layout() puts the game info, More Stats and take-back buttons in its rows 0 to 2, and its row 3
// stays empty.
const StatButtonRow StatButtons[OppButtonCount] = {
    {OppButton::Fgm, "cmdOppFGM", "FGM", 0, 5, Green},
    {OppButton::Tpm, "cmdOpp3PTM", "3 PTM", 0, 3, Green},
    {OppButton::Ftm, "cmdOppFTM", "FTM", 0, 4, Green},
    {OppButton::FgMiss, "cmdoppfga", "FGA", 1, 5, Yellow},
    {OppButton::TpMiss, "cmdOpp3pa", "3 PTA", 1, 3, Yellow},
    {OppButton::FtMiss, "cmdoppfta", "FTA", 1, 4, Yellow},
    {OppButton::Ast, "cmdOppAst", "ASSIST", 1, 1, Green},
    {OppButton::Stl, "cmdOppStl", "STEAL", 0, 1, Peach},
    {OppButton::To, "cmdOppTo", "Turn Over", 1, 2, Peach},
    {OppButton::DReb, "cmdoppDreb", "DEF-REB", 2, 4, Green},
    {OppButton::OReb, "cmdOppOReb", "OFF-REB", 2, 5, Silver},
    {OppButton::Blk, "cmdOppBs", "BLOCKED SHOT", 0, 0, White},
    {OppButton::PFoul, "cmdopppf", "P-FOUL", 0, 2, Red},
    {OppButton::TFoul, "cmdopptf", "T-FOUL", 1, 0, Red},
};

// The stat buttons' handlers, in the order of OppButton.
constexpr void (OpponentWindow::*EntryHandlers[OppButtonCount])() = {
    &OpponentWindow::cmdOppFGM_Click,  &OpponentWindow::cmdOpp3PTM_Click,
    &OpponentWindow::cmdOppFTM_Click,  &OpponentWindow::cmdoppfga_Click,
    &OpponentWindow::cmdOpp3pa_Click,  &OpponentWindow::cmdoppfta_Click,
    &OpponentWindow::cmdOppAst_Click,  &OpponentWindow::cmdOppStl_Click,
    &OpponentWindow::cmdOppTo_Click,   &OpponentWindow::cmdoppDreb_Click,
    &OpponentWindow::cmdOppOReb_Click, &OpponentWindow::cmdOppBs_Click,
    &OpponentWindow::cmdopppf_Click,   &OpponentWindow::cmdopptf_Click,
};

// The shooter buttons: two columns of five, shooter 1 to 5 on the left.
constexpr int ShooterLefts[2] = {6600, 8280};
// Shooter k goes to column (k − 1) / 5 and row (k − 1) % 5, so shooter 7 sits at left 8280, top
// 3720 + 540 = 4260.
constexpr int ShooterTop = 3720, ShooterStep = 540, ShooterWidth = 1095, ShooterHeight = 435;

ControlRow totalCell(const QString &name, int left, int width)
{
    return textBox(name, -1, left, TotalsTop, width) | Open{} | Align{Qt::AlignCenter}
    | Colours{White, Black};
}

// Right-aligned, so each caption ends against the field to its right: "Game Total" spans 120 to
// 1215 and the totals start at 1320.
ControlRow caption(const QString &name, int left, int top, int width, const QString &text)
{
    return label(name, -1, left, top, width, 285, text) | HeadingFont
        | Align{Qt::AlignRight | Qt::AlignVCenter};
}

} // namespace

std::vector<ControlRow> OpponentWindow::layout()
{
    std::vector<ControlRow> t;
    // The table holds 81 rows plus one hidden period box per period, so the reserve of 90 avoids
    // reallocation while there are at most nine periods.
    t.reserve(90);

    // ---- top strip
    t.push_back(button(u"Command15"_s, -1, 840, 120, 1575, 495, u"Main Screen"_s, Yellow)
                | ButtonFont);
    t.push_back(button(u"Command3"_s, -1, 2535, 120, 1575, 495, u"View Shot Chart"_s) | ButtonFont);

    // ---- the totals: headings over the row "Game Total"
    int left = TotalsLeft;
    int index = 0;
    for (const TotalColumn &c : TotalColumns) {
        // All the headings share the name lblheader and are told apart by indices 0 to 18; each
        // total cell below takes its name from its column instead.
        t.push_back(label(u"lblheader"_s, index++, left, HeadingTop, c.width, 255,
                          QString::fromLatin1(c.heading))
                    | HeadingFont | Colours{Navy, White} | Align{Qt::AlignCenter});
        left += c.width;
    }
    t.push_back(caption(u"lblgametotal"_s, 120, TotalsTop, 1095, u"Game Total"_s));
    left = TotalsLeft;
    for (const TotalColumn &c : TotalColumns) {
        t.push_back(totalCell(QString::fromLatin1(sheet::oppColumnName(c.column)), left, c.width));
        left += c.width;
    }

    // ---- the opponent's team name, location and date
    t.push_back(caption(u"lblteamname"_s, 0, 2280, 1260, u"Team Name:"_s));
    // Each field starts just right of its caption, for example "Location:" ends at 4680 + 975 =
    // 5655 and its field starts at 5760.
    t.push_back(textBox(u"txtoppteamname"_s, -1, 1320, 2280, 3135) | Open{});
    t.push_back(caption(u"lbllocation"_s, 4680, 2280, 975, u"Location:"_s));
    t.push_back(textBox(u"txtopplocation"_s, -1, 5760, 2280, 3015) | Open{});
    t.push_back(caption(u"lbldate"_s, 9000, 2280, 615, u"Date:"_s));
    t.push_back(textBox(u"txtoppdate"_s, -1, 9720, 2280, 1455) | Open{});

    // ---- the stat buttons and the three in the upper part of the third column
    for (const StatButtonRow &b : StatButtons)
        t.push_back(button(QString::fromLatin1(b.name), -1, ButtonLefts[b.column],
                           ButtonTop + ButtonStep * b.row, ButtonWidth, ButtonHeight,
                           QString::fromLatin1(b.caption), b.colour)
                    | ButtonFont);
    // These fill rows 0 to 2 of the third column: game info at 2880, More Stats at 2880 + 720 =
    // 3600 and take-back at 4320.
    t.push_back(button(u"cmdGameInfo"_s, -1, ButtonLefts[2], ButtonTop, ButtonWidth, ButtonHeight,
                       u"View / Enter Game Info"_s)
                | ButtonFont);
    t.push_back(button(u"Command1"_s, -1, ButtonLefts[2], ButtonTop + ButtonStep, ButtonWidth,
                       ButtonHeight, u"View More Stats"_s, Yellow)
                | ButtonFont);
    t.push_back(button(u"cmdopptakeback"_s, -1, ButtonLefts[2], ButtonTop + 2 * ButtonStep,
                       ButtonWidth, ButtonHeight, u"TAKEBACK LAST"_s, Yellow)
                | ButtonFont);

    // ---- the shooter buttons between their two notes
    t.push_back(label(u"lblshooters"_s, -1, 5760, 2760, 4800, 900,
                      u"Select opponent's player #'s on the shot chart screen. Enter only those "
                      u"#'s who will have shot's tracked. (up to ten opponent's players may be "
                      u"selected.) 15 players total."_s)
                | Align{Qt::AlignLeft | Qt::AlignTop});
    // The buttons are named cmdp1 onward so the constructor can find them by name; each starts
    // with the caption "00".
    for (int k = 1; k <= sheet::ShooterCount; ++k)
        t.push_back(button(u"cmdp"_s + QString::number(k), -1, ShooterLefts[(k - 1) / 5],
                           ShooterTop + ShooterStep * ((k - 1) % 5), ShooterWidth, ShooterHeight,
                           u"00"_s)
                    | ButtonFont);
    t.push_back(label(u"lblshooterhint"_s, -1, 5760, 6360, 4800, 1440,
                      u"You only need to click the above player #'s for FG's and 3PT's shots. "
                      u"This is for the shot chart. Click player number before clicking FGM, "
                      u"FGA, 3PTM, or 3PTA if you want to track the opponent's player numbers "
                      u"on the shot chart. Otherwise just click on the FGM,STEAL, etc. stat "
                      u"button."_s)
                | Align{Qt::AlignLeft | Qt::AlignTop});

    // ---- never shown
    for (int q = 0; q < sheet::PeriodCount; ++q)
        t.push_back(textBox(u"Text"_s + QString::number(q + 1), -1, 10800 + 600 * q, 7200, 495)
                    | Hidden{} | Disabled{});
    // The take-back letter box, which enter() (for FGM) and takeBack() write an entry's code into,
    // is kept out of sight.
    t.push_back(textBox(u"txttbletter"_s, -1, 13800, 7200, 495) | Hidden{} | Disabled{});
    t.push_back(
        checkBox(u"chkautostopclock"_s, -1, 10800, 6600, 2415, 255, u"Auto-Stop Clock on Foul"_s)
        | Hidden{});
    t.push_back(checkBox(u"chkautodisplayshotchart"_s, -1, 10800, 6900, 2415, 255,
                         u"Auto-Display Shot Chart"_s)
                | Hidden{});
    // The test buttons are hidden and disabled, yet the constructor still connects them to the
    // test rounds below.
    t.push_back(button(u"cmdopptest"_s, -1, 10800, 6000, 1455, 495, u"Test1 Add stats"_s) | Hidden{}
                | Disabled{});
    t.push_back(button(u"cmdtest2takeback"_s, -1, 12360, 6000, 1455, 495, u"Test 2 Takeback"_s)
                | Hidden{} | Disabled{});
    return t;
}

// The order of steps matters. build() must create the controls before control<>() and onClick()
// can find them by name, and m_shooters must be filled before the first showShooterButtons(),
// which dereferences every slot.
OpponentWindow::OpponentWindow(sheet::GameSheet *sheet, entry::TeamState &team,
                               outcome::Surroundings around)
    : SheetWindow(QString::fromLatin1(Name), sheet::Form::OpponentsStats, sheet, around.windows,
                  u"Opponent's Stats "_s, u"Tahoma"_s, White),
      m_team(team),
      m_around(around)
{
    // At 15 twips a pixel, Image1's box of 585 × 650 twips comes to about 39 × 43 pixels.
    addArtwork(u"Image1"_s, 120, 120, 585, 650, forms::ballPicture);
    addArtwork(u"Image2"_s, 10200, 60, 4230, 1380, forms::logoPicture);
    addArtwork(u"Image3"_s, 5880, 4560, 600, 600, forms::ballPicture);
    addArtwork(u"Image4"_s, 9480, 4560, 600, 600, forms::ballPicture);
    build(layout());
    setClientSize(ClientWidth, ClientHeight);
    fitCellTexts(900);
    // Word wrap can only be set once build() has made the labels; it lets the two long notes break
    // inside their 4800-twip boxes.
    for (const char *note : {"lblshooters", "lblshooterhint"})
        control<QLabel>(QString::fromLatin1(note))->setWordWrap(true);

    // EntryHandlers is indexed by the row's OppButton, so that table has to keep the enum's order.
    for (const StatButtonRow &b : StatButtons)
        onClick(QString::fromLatin1(b.name), EntryHandlers[size_t(b.button)]);
    for (int k = 1; k <= sheet::ShooterCount; ++k) {
        QPushButton *b = control<QPushButton>(u"cmdp"_s + QString::number(k));
        m_shooters[size_t(k - 1)] = b;
        // k is captured by value, so each button selects its own shooter.
        connect(b, &QPushButton::clicked, this, [this, k] { cmdp_Click(k); });
    }
    onClick(u"cmdopptakeback"_s, &OpponentWindow::cmdopptakeback_Click);
    onClick(u"Command15"_s, &OpponentWindow::Command15_Click);
    onClick(u"Command1"_s, &OpponentWindow::Command1_Click);
    onClick(u"Command3"_s, &OpponentWindow::Command3_Click);
    onClick(u"cmdGameInfo"_s, &OpponentWindow::cmdGameInfo_Click);
    onClick(u"cmdopptest"_s, &OpponentWindow::cmdopptest_Click);
    onClick(u"cmdtest2takeback"_s, &OpponentWindow::cmdtest2takeback_Click);

    // Only changes to PlayerButtons touch the buttons; changes to other parts of the team state
    // are ignored here.
    connect(&m_team, &entry::TeamState::changed, this, [this](entry::TeamState::Part part) {
        if (part == entry::TeamState::Part::PlayerButtons)
            showShooterButtons();
    });
    // Brings the buttons in line with whatever the team state held before this window was made.
    showShooterButtons();
}

QPushButton *OpponentWindow::shooterButton(int k) const
{
    // Returns null for 0 or any k past ShooterCount instead of reading outside m_shooters.
    return k >= 1 && k <= sheet::ShooterCount ? m_shooters[size_t(k - 1)] : nullptr;
}

void OpponentWindow::showShooterButtons()
{
    for (int k = 1; k <= sheet::ShooterCount; ++k)
        m_shooters[size_t(k - 1)]->setEnabled(m_team.playerEnabled(k));
}

void OpponentWindow::runEntry(OppButton button)
{
    // enter() books the click on the shared sheet and team state, and act() then carries out the
    // returned outcome with this window's surroundings.
    outcome::act(enter(*sheet(), m_team, button), m_around);
}

void OpponentWindow::cmdOppFGM_Click()
{
    runEntry(OppButton::Fgm);
}
void OpponentWindow::cmdOpp3PTM_Click()
{
    runEntry(OppButton::Tpm);
}
void OpponentWindow::cmdOppFTM_Click()
{
    runEntry(OppButton::Ftm);
}
void OpponentWindow::cmdoppfga_Click()
{
    runEntry(OppButton::FgMiss);
}
void OpponentWindow::cmdOpp3pa_Click()
{
    runEntry(OppButton::TpMiss);
}
void OpponentWindow::cmdoppfta_Click()
{
    runEntry(OppButton::FtMiss);
}
void OpponentWindow::cmdOppAst_Click()
{
    runEntry(OppButton::Ast);
}
void OpponentWindow::cmdOppStl_Click()
{
    runEntry(OppButton::Stl);
}
void OpponentWindow::cmdOppTo_Click()
{
    runEntry(OppButton::To);
}
void OpponentWindow::cmdoppDreb_Click()
{
    runEntry(OppButton::DReb);
}
void OpponentWindow::cmdOppOReb_Click()
{
    runEntry(OppButton::OReb);
}
void OpponentWindow::cmdOppBs_Click()
{
    runEntry(OppButton::Blk);
}
void OpponentWindow::cmdopppf_Click()
{
    runEntry(OppButton::PFoul);
}
void OpponentWindow::cmdopptf_Click()
{
    runEntry(OppButton::TFoul);
}

void OpponentWindow::cmdopptakeback_Click()
{
    // The result of takeBack() is not used; when no matching entry is left, the click only
    // rewrites the take-back letter.
    takeBack(*sheet(), m_team);
}

void OpponentWindow::cmdp_Click(int k)
{
    // enter() never clears the selection, so later charted shots keep this shooter's marker until
    // another shooter is clicked.
    m_team.setSelected(k);
}

void OpponentWindow::Command15_Click()
{
    backToMainScreen();
}

void OpponentWindow::Command1_Click()
{
    // This window hides first; More Stats opens only when the window has a registry.
    hide();
    if (windows())
        reports::showMoreStats(*windows());
}

void OpponentWindow::Command3_Click()
{
    hide();
    // Nothing opens while the chart window has not been created; a minimised chart window is
    // restored.
    if (windows())
        windows()->showWithFocus(sheet::Form::Chart, true);
}

void OpponentWindow::cmdGameInfo_Click()
{
    // Unlike the other navigation buttons, this one leaves the opponent window shown.
    if (windows())
        reports::showGameInformation(*windows(), false);
}

namespace {
// The order of the test buttons' rounds.
const OppButton TestRound[OppButtonCount] = {
    OppButton::Fgm,    OppButton::Ftm,   OppButton::Tpm,  OppButton::TpMiss, OppButton::FtMiss,
    OppButton::FgMiss, OppButton::PFoul, OppButton::To,   OppButton::Stl,    OppButton::Ast,
    OppButton::Blk,    OppButton::DReb,  OppButton::OReb, OppButton::TFoul,
};
} // namespace

void OpponentWindow::cmdopptest_Click()
{
    // 15 rounds of all 14 entries make 210 entries in TestRound's order, and each outcome is acted
    // on just as for a real click.
    for (int round = 0; round < 15; ++round)
        for (OppButton b : TestRound)
            runEntry(b);
}

void OpponentWindow::cmdtest2takeback_Click()
{
    for (int round = 0; round < 15; ++round)
        for (OppButton b : TestRound) {
            runEntry(b);
            // takeBack() reverses the newest logged entry of the last entry's kind, so each
            // take-back aims at the entry booked just before it, 210 pairs in all.
            cmdopptakeback_Click();
        }
}

void OpponentWindow::showSaveNote()
{
    // The user is told that this window's data is saved only through the main window's File|Save.
    platform::message(
        u"File|Save from Main Screen saves this data together with the main screen data."_s);
}

void showOpponentWindow(forms::WindowRegistry &windows)
{
    // Nothing happens until the registry has created the opponent window; a minimised one is
    // restored.
    windows.showWithFocus(sheet::Form::OpponentsStats, true);
}

void registerCommands(forms::CommandRegistry &commands, forms::WindowRegistry &windows)
{
    // The main window's "Enter Opponent's Stat" (this window's own `Command3`
    // is "View Shot Chart").
    commands.window(sheet::Form::Stat).add(u"Command3"_s, [&windows] {
        // windows is captured by reference, so the registry must outlive the registered command.
        showOpponentWindow(windows);
    });
}

} // namespace opponent
