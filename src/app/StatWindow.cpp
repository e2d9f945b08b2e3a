/*
 * Builds the main window from the layout rows and the menu table. It keeps pointers to the
 * controls it drives itself (stat buttons, player buttons, period options, take-back) and routes
 * every other button and every menu item to the command registered under its object name. After
 * construction it mirrors the session's own-team state, redrawing only the part that changed, and
 * mirrors the sheet's periods. A stat button click runs the entry on the sheet and hands its
 * result to `outcome::act` with the session's surroundings. Closing asks the exit questions and
 * ends the program only when they allow it.
 */
#include "app/StatWindow.h"

#include "app/Clearing.h"
#include "app/ExitAndHelp.h"
#include "app/PlayMinderWindow.h"
#include "app/PlayerSelection.h"
#include "app/Session.h"
#include "app/StatLayout.h"
#include "clock/GameClock.h"
#include "forms/Commands.h"
#include "forms/Menus.h"
#include "forms/WindowRegistry.h"
#include "outcome/Outcome.h"
#include "reports/ReportWindows.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace app {

using entry::StatButton;
using entry::TeamState;
using sheet::Period;

namespace {
// Indexed by `Period` value: `m_options[q]` and `Period(q)` rely on this order matching the period
// enum, and on these names matching the options built in the layout.
const char *const OptionNames[sheet::PeriodCount] = {"opt1stqtr", "opt2ndqtr", "opt3rdqtr",
                                                     "opt4thqtr", "optot"};
using forms::palette::Red;
using forms::palette::White;

// The menu bar as the window is drawn: menus, their items and separators by
// name and caption. An item runs the command registered under its name.
struct MenuItem {
    const char *name;
    const char *caption;
    // A `Submenu` row opens a submenu, and the following items go into it until an `EndSubmenu`
    // row. The `EndSubmenu` rows carry an empty name and caption.
    enum Kind { Item, Separator, Submenu, EndSubmenu } kind = Item;
};
struct Menu {
    const char *name;
    const char *caption;
    std::vector<MenuItem> items;
};

// Built once on first call. Items keep the names that `routeToCommand` looks their commands up by.
const std::vector<Menu> &menuBarTable()
{
    using K = MenuItem::Kind;
    static const std::vector<Menu> menus = {
        {"mnufile",
         "&File",
         {{"mnuFileOpen", "Import Game File"},
          {"mnuprint", "Print", K::Submenu},
          {"mnuprintyourstats", "Print Your Stats w/ Opp. Stat Totals"},
          {"mnuprinthiddenstats", "Print Hidden Stats"},
          {"mnuprintgameinfo", "Print Game Info"},
          {"mnuprintshotchart", "Print Shot Chart"},
          {"", "", K::EndSubmenu},
          {"mnusep2", "", K::Separator},
          {"mnusaveshotchart", "Save Shot Chart"},
          {"mnufilesave", "Save"},
          {"mnubar", "", K::Separator},
          {"mnuFileExit", "E&xit"}}},
        {"mnuRoster",
         "Roster",
         {{"mnuRosterEdit", "&Edit Roster"},
          {"mnuloadroster", "&Load Roster"},
          {"mnusaveroster", "&Save Roster"},
          {"mnuclearroster", "&Clear Roster"},
          {"mnuseparator(1)", "", K::Separator},
          {"mnuclear", "Clear Roster &Data"}}},
        {"mnuView",
         "&View",
         {{"mnushowgame", "&Game Information"},
          {"mnushotchart2", "&Shot Chart"},
          {"mnushowhidden", "&More Stats"},
          {"mnuViewMinsPlayed", "M&inutes Played"},
          {"mnuSeperator2", "", K::Separator},
          {"mnusetalltozero", "&Reset Stats"}}},
        {"mnuTools", "&Tools", {{"mnushowplayminder", "&PlayMinder Settings"}}},
        {"mnuexcel",
         "&Purchase Excel Workbook",
         {{"mnuexcelworkbook", "Excel &Basketball Workbook Screen Shot"},
          {"mnuexcelgraphone", "Excel &Graph Screen Shot"},
          {"mnuseparator5(0)", "", K::Separator},
          {"mnupurchaseworkbook4", "&Purchase Excel 2000 Basketball Workbook"}}},
        {"mnuHelp",
         "He&lp",
         {{"mnuHelpContents", "&Contents"},
          {"mnuinstructions", "&Topics", K::Submenu},
          {"mnumaininstructions", "&Using HoopLedger During a Game"},
          {"mnutimerinstructions", "Using &Minutes Played Timer"},
          {"mnushotchartinstructions", "Using the &Shot Chart"},
          {"", "", K::EndSubmenu}}},
    };
    return menus;
}

} // namespace

QString StatWindow::versionText()
{
    // Joins the three version macros with dots; major 2, minor 1 and patch 0 give "2.1.0".
    return u"%1.%2.%3"_s.arg(HOOPLEDGER_VERSION_MAJOR)
        .arg(HOOPLEDGER_VERSION_MINOR)
        .arg(HOOPLEDGER_VERSION_PATCH);
}

QString StatWindow::designCaption()
{
    // The word VERSION is the placeholder that `load` and `resetgame` replace with
    // `versionText()`.
    return u"HoopLedger VERSION"_s + QString(11, u' ') + u"Courtside Game Sheet"_s;
}

StatWindow::StatWindow(Session &session)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::Stat, &session.sheet(),
                 &session.windows()),
      m_session(session)
{
    applyChrome({designCaption(), {u"Tahoma"_s, 8.25}, White});
    buildMenus();
    // The layout is built after the menus and before the client size is set. The control lookups
    // below need these rows to exist.
    build(statLayout());
    setClientSize(StatClientWidth, StatClientHeight);
    fitCellTexts(600);
    setHidesOnClose(false);

    // The idle refresh timer has no handler; it is kept named but not run.
    auto *refresh = new QTimer(this);
    refresh->setObjectName(u"tmrRefresh"_s);
    refresh->setInterval(500);

    // Its own controls: the stat buttons, each with its entry (the names are
    // in the order of entry::StatButton), the player buttons, the periods.
    const std::vector<QString> &names = statButtonNames();
    // Button b is connected with `StatButton(b)`, so `statButtonNames()[b]` must be the control
    // for that enum value.
    for (int b = 0; b < entry::StatButtonCount; ++b) {
        m_statButtons[size_t(b)] = control<QPushButton>(names[size_t(b)]);
        connect(m_statButtons[size_t(b)], &QPushButton::clicked, this,
                [this, button = StatButton(b)] { statButton_Click(button); });
    }
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        auto *b = control<forms::CaptionButton>(u"cmdp"_s + QString::number(p));
        m_playerButtons[size_t(p - 1)] = b;
        // The slot is captured by value, 1 to 15, matching `cmdp1` to `cmdp15`.
        connect(b, &QPushButton::clicked, this, [this, p] { cmdp_Click(p); });
    }
    for (int q = 0; q < sheet::PeriodCount; ++q) {
        m_options[size_t(q)] = control<QRadioButton>(QString::fromLatin1(OptionNames[q]));
        connect(m_options[size_t(q)], &QRadioButton::toggled, this, [this, q](bool on) {
            // Only the option being checked selects its period. The `toggled(false)` of the option
            // losing its check is ignored.
            if (on)
                this->sheet()->selectPeriod(Period(q));
        });
    }
    m_takeback = control<QPushButton>(u"cmdtakeback"_s);

    // Every other button runs the command of its subsystem, but for the
    // hidden old clock's Start: its frame is never shown and it runs nothing.
    for (QPushButton *b : client()->findChildren<QPushButton *>()) {
        // This must run after the three arrays are filled. Otherwise the stat and player buttons
        // would also be routed to commands and run twice. The take-back button is routed even
        // though the window keeps a pointer to it for enabling.
        const bool unrouted = b != m_takeback
            && (std::find(m_statButtons.begin(), m_statButtons.end(), b) != m_statButtons.end()
                || std::find(m_playerButtons.begin(), m_playerButtons.end(), b)
                    != m_playerButtons.end()
                || b->objectName() == "cmdclock_stopstart"_L1);
        if (!unrouted)
            forms::routeToCommand(b, *this, m_session.commands());
    }

    connect(&session.own(), &TeamState::changed, this, &StatWindow::showPart);
    connect(&session.sheet(), &sheet::GameSheet::periodsChanged, this, &StatWindow::showPeriods);
    // Signals only report later changes, so each part is drawn once here from the current state.
    showStatButtons();
    showTakeback();
    showRedButton();
    showPeriods();
}

void StatWindow::load()
{
    // The clock's counter needs nothing here: a new game clock starts at 0.
    setWindowTitle(windowTitle().replace(u"VERSION"_s, versionText()));
    // Possession "You" is the window's own; nothing reads it.
    control<QRadioButton>(u"optyouposs"_s)->setChecked(true);
    // Everything else the load does is on the game.
    writeInitialSheet(m_session.sheet(), m_session.own(), m_session.opponent(), m_session.clock());
}

void StatWindow::cmdp_Click(int slot)
{
    selectPlayer(m_session.own(), slot);
}

void StatWindow::resetgame()
{
    sheet::GameSheet &s = *sheet();
    // The first quarter is enabled and selected before the others are enabled; then the selection
    // and game data are cleared.
    s.setPeriodEnabled(Period::First, true);
    s.selectPeriod(Period::First);
    for (Period q : {Period::Second, Period::Third, Period::Fourth, Period::Ot})
        s.setPeriodEnabled(q, true);
    m_session.own().setSelected(0);
    clearGameData(s, m_session.own(), m_session.opponent());
    // The title is rebuilt from `designCaption`, not from the current title, so it gets the
    // version even after `load` has already replaced the placeholder.
    setWindowTitle(QString(designCaption()).replace(u"VERSION"_s, versionText()));
}

void StatWindow::showplayminder()
{
    showPlayMinder(m_session.windows());
}

void StatWindow::openworkbookstore()
{
    openWorkbookStore();
}

void StatWindow::closeEvent(QCloseEvent *event)
{
    if (!exitQuestions()) {
        // An ignored event leaves the window open and `endProgram` uncalled.
        event->ignore();
        return;
    }
    event->accept();
    m_session.endProgram();
}

void StatWindow::setplayernum(int n)
{
    m_session.own().setSelected(n);
}

void StatWindow::setBackgroundColour(unsigned rgbValue)
{
    // Only the client's Window palette role changes; `backgroundColour` reads that same role back.
    QPalette pal = client()->palette();
    pal.setColor(QPalette::Window, forms::rgb(rgbValue));
    client()->setPalette(pal);
}

QColor StatWindow::backgroundColour() const
{
    return client()->palette().color(QPalette::Window);
}

void StatWindow::colorblack()
{
    setBackgroundColour(0x000000);
}
void StatWindow::colorlightblue()
{
    setBackgroundColour(0x8080FF);
}
void StatWindow::colornavy()
{
    setBackgroundColour(0x000080);
}
void StatWindow::colordarkgreen()
{
    setBackgroundColour(0x008000);
}
void StatWindow::colorbrown()
{
    setBackgroundColour(0xC04000);
}
void StatWindow::colorpurple()
{
    setBackgroundColour(0x800080);
}
void StatWindow::colordarkred()
{
    setBackgroundColour(0xC00000);
}
// `coloryellow2` below passes the same value as this one.
void StatWindow::coloryellow()
{
    setBackgroundColour(0xFFFF00);
}
void StatWindow::colorgreen()
{
    setBackgroundColour(0x00FF00);
}
void StatWindow::colororange()
{
    setBackgroundColour(0xFF8000);
}
void StatWindow::colormagenta()
{
    setBackgroundColour(0xFF00FF);
}
void StatWindow::colorred()
{
    setBackgroundColour(0xFF0000);
}
void StatWindow::colorwhite()
{
    setBackgroundColour(0xFFFFFF);
}
void StatWindow::coloryellow2()
{
    setBackgroundColour(0xFFFF00);
}

QPushButton *StatWindow::statButton(const QString &name) const
{
    return control<QPushButton>(name);
}

forms::CaptionButton *StatWindow::playerButton(int slot) const
{
    // Slots outside 1 to 15, such as 0 or 16, give null.
    return slot >= 1 && slot <= sheet::PlayerCount ? m_playerButtons[size_t(slot - 1)] : nullptr;
}

QRadioButton *StatWindow::periodOption(Period period) const
{
    // There is no range check; the period's value indexes the array directly.
    return m_options[size_t(period)];
}

QTimer *StatWindow::tmrtimeouttimesk() const
{
    return m_session.clock().tmrtimeouttimesk();
}

void StatWindow::showPart(TeamState::Part part)
{
    switch (part) {
    case TeamState::Part::StatButtons:
        showStatButtons();
        break;
    case TeamState::Part::Takeback:
        showTakeback();
        break;
    case TeamState::Part::RedButton:
        showRedButton();
        break;
    // These three parts have no control here to redraw.
    case TeamState::Part::Selection:
    case TeamState::Part::PlayerButtons:
    case TeamState::Part::PendingEntry:
        break;
    }
}

void StatWindow::showStatButtons()
{
    const bool on = m_session.own().statButtonsEnabled();
    for (QPushButton *b : m_statButtons)
        b->setEnabled(on);
}

void StatWindow::showTakeback()
{
    m_takeback->setEnabled(m_session.own().takebackEnabled());
}

void StatWindow::showRedButton()
{
    const int red = m_session.own().redSlot();
    // The previous red button is first set back to white, then the new one is set red. If the red
    // slot moves from 3 to 7, button 3 turns white and 7 red, and 7 is remembered. If the red slot
    // becomes 0 or goes out of range, only the white repaint happens, and 0 is remembered so the
    // next call repaints nothing.
    if (m_shownRedSlot >= 1)
        m_playerButtons[size_t(m_shownRedSlot - 1)]->setFace(White);
    if (red >= 1 && red <= sheet::PlayerCount)
        m_playerButtons[size_t(red - 1)]->setFace(Red);
    m_shownRedSlot = red >= 1 && red <= sheet::PlayerCount ? red : 0;
}

void StatWindow::showPeriods()
{
    const sheet::GameSheet &s = *sheet();
    for (int q = 0; q < sheet::PeriodCount; ++q) {
        QRadioButton *opt = m_options[size_t(q)];
        // Each option's enabled state follows the sheet on every call, whether or not it is
        // selected.
        opt->setEnabled(s.isPeriodEnabled(Period(q)));
        // Checking the selected option unchecks the one before it.
        if (s.selectedPeriod() == Period(q))
            opt->setChecked(true);
    }
}

void StatWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"menuBar"_s);
    const forms::CommandRegistry &commands = m_session.commands();
    const auto item = [this, &commands](QMenu *menu, const QString &name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        forms::routeToCommand(action, *this, commands);
    };
    for (const Menu &m : menuBarTable()) {
        QMenu *menu =
            forms::addMenu(bar, QString::fromLatin1(m.name), QString::fromLatin1(m.caption));
        // `into` is where items go. Submenus are added to the top menu itself, so they nest only
        // one level deep.
        QMenu *into = menu;
        for (const MenuItem &i : m.items) {
            const QString name = QString::fromLatin1(i.name);
            switch (i.kind) {
            case MenuItem::Item:
                item(into, name, QString::fromLatin1(i.caption));
                break;
            case MenuItem::Separator:
                forms::addSeparator(into, name);
                break;
            case MenuItem::Submenu:
                into = forms::addSubmenu(menu, name, QString::fromLatin1(i.caption));
                break;
            case MenuItem::EndSubmenu:
                into = menu;
                break;
            }
        }
    }
    // About is an action on the bar itself, after all the menus, routed like the menu items.
    QAction *about = bar->addAction(u"&About"_s);
    about->setObjectName(u"mnuAbout"_s);
    forms::routeToCommand(about, *this, commands);
}

void StatWindow::statButton_Click(StatButton button)
{
    outcome::act(entry::enter(*sheet(), m_session.own(), button), m_session.surroundings());
}

void StatWindow::showmorestats()
{
    sheet::GameSheet &s = *sheet();
    // Copies the shown points of each player, each period and the team into their print copies
    // before More Stats appears.
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        s.setText(s.player(p).pointsCopy, s.text(s.playerCell(p, sheet::StatColumn::Points)));
    for (Period q : sheet::AllPeriods)
        s.setText(s.period(q).pointsCopy, s.text(s.periodCell(q, sheet::StatColumn::Points)));
    s.setText(s.team().pointsCopy, s.text(s.teamCell(sheet::StatColumn::Points)));
    reports::showMoreStats(m_session.windows());
}

void StatWindow::showgameinfo()
{
    // If no Game Information window is registered, nothing is shown.
    if (forms::FormWindow *info = m_session.windows().find(sheet::Form::GameInfo))
        info->showNormalState();
}

void StatWindow::testallstats()
{
    // The fourteen entries are every stat button except the three `cmdUdef` buttons.
    const StatButton entries[] = {
        StatButton::Ftm,    StatButton::Tpm,    StatButton::Fgm,   StatButton::TpMiss,
        StatButton::FtMiss, StatButton::FgMiss, StatButton::PFoul, StatButton::To,
        StatButton::Stl,    StatButton::Ast,    StatButton::Blk,   StatButton::TechFoul,
        StatButton::DReb,   StatButton::OReb,
    };
    for (int slot = 1; slot <= sheet::PlayerCount; ++slot) {
        for (StatButton b : entries) {
            // The slot is selected again before each of the 15 × 14 = 210 clicks, so each entry
            // lands on that slot whatever the previous entry did to the selection.
            m_session.own().setSelected(slot);
            statButton_Click(b);
        }
    }
}

} // namespace app
