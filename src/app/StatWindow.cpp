#include "app/StatWindow.h"

#include "app/Clearing.h"
#include "app/PlayMinder.h"
#include "app/PlayMinderWindow.h"
#include "app/PlayerSelection.h"
#include "app/StatLayout.h"
#include "clock/GameClock.h"
#include "entry/StatEntry.h"
#include "forms/Menus.h"
#include "forms/WindowRegistry.h"
#include "platform/Platform.h"
#include "reports/ReportWindows.h"
#include "shotchart/ChartWindow.h"
#include "takeback/Takeback.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace app {

using sheet::Period;

namespace {
const char *const OptionNames[sheet::PeriodCount] = {"opt1stqtr", "opt2ndqtr", "opt3rdqtr",
                                                     "opt4thqtr", "optot"};
const QColor White = forms::rgb(0xFFFFFF), Red = forms::rgb(0xFF0000);
} // namespace

QString StatWindow::versionText()
{
    return u"%1.%2.%3"_s.arg(HOOPLEDGER_VERSION_MAJOR)
        .arg(HOOPLEDGER_VERSION_MINOR)
        .arg(HOOPLEDGER_VERSION_PATCH);
}

QString StatWindow::designCaption()
{
    return u"HoopLedger VERSION"_s + QString(11, u' ') + u"Courtside Game Sheet"_s;
}

StatWindow::StatWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows,
                       gameclock::GameClock *clock)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::Stat, sheet, windows), m_clock(clock)
{
    setWindowTitle(designCaption());
    QFont f(u"Tahoma"_s);
    f.setPointSizeF(8.25);
    setFont(f);
    QPalette pal = client()->palette();
    pal.setColor(QPalette::Window, White);
    client()->setPalette(pal);

    buildMenus();
    build(statLayout());
    setClientSize(StatClientWidth, StatClientHeight);
    fitCellTexts(600);
    setHidesOnClose(false);

    // The idle refresh timer has no handler; it is kept named but not run.
    m_tmrRefresh = new QTimer(this);
    m_tmrRefresh->setObjectName(u"tmrRefresh"_s);
    m_tmrRefresh->setInterval(500);

    for (int q = 0; q < sheet::PeriodCount; ++q) {
        QRadioButton *opt = periodOption(Period(q));
        connect(opt, &QRadioButton::toggled, this, [this, q](bool on) {
            if (on)
                this->sheet()->selectPeriod(Period(q));
        });
    }
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        connect(statButton(u"cmdp"_s + QString::number(p)), &QPushButton::clicked, this,
                [this, p] { cmdp_Click(p); });

    std::vector<sheet::CellId> fgm;
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        fgm.push_back(sheet->playerCell(p, sheet::StatColumn::Fgm));
    sheet->watch(fgm, this, [this](sheet::CellId id) {
        txtfgm_Change(sheet::GameSheet::table().name(id).index);
    });

    const std::pair<const char *, void (StatWindow::*)()> handlers[] = {
        {"cmdblk", &StatWindow::cmdblk_Click},
        {"cmdTechFLS", &StatWindow::cmdTechFLS_Click},
        {"cmdast", &StatWindow::cmdast_Click},
        {"cmdto", &StatWindow::cmdto_Click},
        {"cmdpf", &StatWindow::cmdpf_Click},
        {"cmdfgm", &StatWindow::cmdfgm_Click},
        {"cmdftm", &StatWindow::cmdftm_Click},
        {"cmd3pm", &StatWindow::cmd3pm_Click},
        {"cmdfgmiss", &StatWindow::cmdfgmiss_Click},
        {"cmdftmiss", &StatWindow::cmdftmiss_Click},
        {"cmd3pmiss", &StatWindow::cmd3pmiss_Click},
        {"cmdreb", &StatWindow::cmdreb_Click},
        {"cmdtf", &StatWindow::cmdtf_Click},
        {"cmdstl", &StatWindow::cmdstl_Click},
        {"cmdUdef1", &StatWindow::cmdUdef1_Click},
        {"cmdUdef2", &StatWindow::cmdUdef2_Click},
        {"cmdUdef3", &StatWindow::cmdUdef3_Click},
        {"cmdtakeback", &StatWindow::cmdtakeback_Click},
        {"cmdshotchart", &StatWindow::cmdshotchart_Click},
    };
    for (const auto &[name, handler] : handlers)
        onClick(QString::fromLatin1(name), handler);

    connect(sheet, &sheet::GameSheet::stateChanged, this, &StatWindow::showState);
    showState();
}

void StatWindow::load()
{
    sheet::GameSheet &s = *sheet();
    // 1. The clock's running time.
    if (m_clock)
        m_clock->setTimeouttimesk(0);

    // 2. The caption carries the program's version.
    setWindowTitle(windowTitle().replace(u"VERSION"_s, versionText()));

    // 3. The automatic behaviours as the per-user setting says; each box that
    // changes runs its handler, which writes its mirrors.
    const bool automatic = automaticPlayMinderSetting();
    auto *playMinder = windows() ? windows()->get<PlayMinderWindow>() : nullptr;
    setPlayMinderBoxes(s, automatic);
    if (playMinder)
        playMinder->enableToggle(automatic);

    // 4. No entry before a player is chosen.
    s.setStatButtonsEnabled(false);
    s.setTakebackEnabled(false);

    // 5. Players 1 to 5 on the court (the minutes window's boxes are the
    // same cells).
    for (int p = 1; p <= 5; ++p)
        s.setChecked(s.player(p).onCourt, true);

    // 6. The user-defined stat buttons.
    for (int k = 0; k < 3; ++k)
        s.setText(s.team().udefButton[k], u"udef"_s + QString::number(k + 1));

    // 7. Possession "You" and the first quarter.
    control<QRadioButton>(u"optyouposs"_s)->setChecked(true);
    s.selectPeriod(Period::First);

    // 8. The opponent's shooter buttons wait for their numbers.
    for (int k = 1; k <= sheet::ShooterCount; ++k)
        s.setShooterEnabled(k, false);

    // 9. The clearing.
    mnuclear_Click();

    // 10. The own team's cells.
    writeOwnTeamZeros(s);

    // 11, 12. The game clock stands at the counter's time.
    if (m_clock) {
        m_clock->setNonstartup(0);
        m_clock->ResetClock();
    }
}

void StatWindow::cmdp_Click(int slot)
{
    selectPlayer(*sheet(), slot);
}

void StatWindow::txtfgm_Change(int index)
{
    Q_UNUSED(index);
}

void StatWindow::resetgame()
{
    sheet::GameSheet &s = *sheet();
    s.setPeriodEnabled(Period::First, true);
    s.selectPeriod(Period::First);
    for (Period q : {Period::Second, Period::Third, Period::Fourth, Period::Ot})
        s.setPeriodEnabled(q, true);
    s.setPlayerNum(0);
    mnuclear_Click();
    setWindowTitle(QString(designCaption()).replace(u"VERSION"_s, versionText()));
}

void StatWindow::showplayminder()
{
    mnushowplayminder_Click();
}

void StatWindow::setplayernum(int n)
{
    sheet()->setPlayerNum(n);
}

void StatWindow::setBackgroundColour(unsigned rgbValue)
{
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

QRadioButton *StatWindow::periodOption(Period period) const
{
    return control<QRadioButton>(QString::fromLatin1(OptionNames[int(period)]));
}

void StatWindow::showState()
{
    const sheet::GameSheet &s = *sheet();
    for (const QString &name : statButtonNames())
        statButton(name)->setEnabled(s.statButtonsEnabled());
    statButton(u"cmdtakeback"_s)->setEnabled(s.takebackEnabled());
    if (m_shownRedSlot != s.redSlot()) {
        m_shownRedSlot = s.redSlot();
        for (int p = 1; p <= sheet::PlayerCount; ++p) {
            QPushButton *b = statButton(u"cmdp"_s + QString::number(p));
            setColours(b, p == s.redSlot() ? Red : White, std::nullopt);
        }
    }
    for (int q = 0; q < sheet::PeriodCount; ++q) {
        QRadioButton *opt = periodOption(Period(q));
        opt->setEnabled(s.isPeriodEnabled(Period(q)));
        // Checking the selected option unchecks the one before it.
        if (s.selectedPeriod() == Period(q))
            opt->setChecked(true);
    }
}

void StatWindow::buildMenus()
{
    using namespace forms;
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"menuBar"_s);

    QMenu *file = addMenu(bar, u"mnufile"_s, u"&File"_s);
    addItem(file, u"mnuFileOpen"_s, u"Import Game File"_s, this, &StatWindow::mnuFileOpen_Click);
    QMenu *print = addSubmenu(file, u"mnuprint"_s, u"Print"_s);
    addItem(print, u"mnuprintyourstats"_s, u"Print Your Stats w/ Opp. Stat Totals"_s, this,
            &StatWindow::mnuprintyourstats_Click);
    addItem(print, u"mnuprinthiddenstats"_s, u"Print Hidden Stats"_s, this,
            &StatWindow::mnuprinthiddenstats_Click);
    addItem(print, u"mnuprintgameinfo"_s, u"Print Game Info"_s, this,
            &StatWindow::mnuprintgameinfo_Click);
    addItem(print, u"mnuprintshotchart"_s, u"Print Shot Chart"_s, this,
            &StatWindow::mnuprintshotchart_Click);
    addSeparator(file, u"mnusep2"_s);
    addItem(file, u"mnusaveshotchart"_s, u"Save Shot Chart"_s, this,
            &StatWindow::mnusaveshotchart_Click);
    addItem(file, u"mnufilesave"_s, u"Save"_s, this, &StatWindow::mnufilesave_Click);
    addSeparator(file, u"mnubar"_s);
    addItem(file, u"mnuFileExit"_s, u"E&xit"_s, this, &StatWindow::mnuFileExit_Click);

    QMenu *roster = addMenu(bar, u"mnuRoster"_s, u"Roster"_s);
    addItem(roster, u"mnuRosterEdit"_s, u"&Edit Roster"_s, this, &StatWindow::mnuRosterEdit_Click);
    addItem(roster, u"mnuloadroster"_s, u"&Load Roster"_s, this, &StatWindow::mnuloadroster_Click);
    addItem(roster, u"mnusaveroster"_s, u"&Save Roster"_s, this, &StatWindow::mnusaveroster_Click);
    addItem(roster, u"mnuclearroster"_s, u"&Clear Roster"_s, this,
            &StatWindow::mnuclearroster_Click);
    addSeparator(roster, u"mnuseparator(1)"_s);
    addItem(roster, u"mnuclear"_s, u"Clear Roster &Data"_s, this, &StatWindow::mnuclear_Click);

    QMenu *view = addMenu(bar, u"mnuView"_s, u"&View"_s);
    addItem(view, u"mnushowgame"_s, u"&Game Information"_s, this, &StatWindow::mnushowgame_Click);
    addItem(view, u"mnushotchart2"_s, u"&Shot Chart"_s, this, &StatWindow::mnushotchart2_Click);
    addItem(view, u"mnushowhidden"_s, u"&More Stats"_s, this, &StatWindow::mnushowhidden_Click);
    addItem(view, u"mnuViewMinsPlayed"_s, u"M&inutes Played"_s, this,
            &StatWindow::mnuViewMinsPlayed_Click);
    addSeparator(view, u"mnuSeperator2"_s);
    addItem(view, u"mnusetalltozero"_s, u"&Reset Stats"_s, this,
            &StatWindow::mnusetalltozero_Click);

    QMenu *tools = addMenu(bar, u"mnuTools"_s, u"&Tools"_s);
    addItem(tools, u"mnushowplayminder"_s, u"&PlayMinder Settings"_s, this,
            &StatWindow::mnushowplayminder_Click);

    QMenu *excel = addMenu(bar, u"mnuexcel"_s, u"&Purchase Excel Workbook"_s);
    addItem(excel, u"mnuexcelworkbook"_s, u"Excel &Basketball Workbook Screen Shot"_s, this,
            &StatWindow::mnuexcelworkbook_Click);
    addItem(excel, u"mnuexcelgraphone"_s, u"Excel &Graph Screen Shot"_s, this,
            &StatWindow::mnuexcelgraphone_Click);
    addSeparator(excel, u"mnuseparator5(0)"_s);
    addItem(excel, u"mnupurchaseworkbook4"_s, u"&Purchase Excel 2000 Basketball Workbook"_s, this,
            &StatWindow::mnupurchaseworkbook4_Click);

    QMenu *help = addMenu(bar, u"mnuHelp"_s, u"He&lp"_s);
    addItem(help, u"mnuHelpContents"_s, u"&Contents"_s, this, &StatWindow::mnuHelpContents_Click);
    QMenu *topics = addSubmenu(help, u"mnuinstructions"_s, u"&Topics"_s);
    addItem(topics, u"mnumaininstructions"_s, u"&Using HoopLedger During a Game"_s, this,
            &StatWindow::mnumaininstructions_Click);
    addItem(topics, u"mnutimerinstructions"_s, u"Using &Minutes Played Timer"_s, this,
            &StatWindow::mnutimerinstructions_Click);
    addItem(topics, u"mnushotchartinstructions"_s, u"Using the &Shot Chart"_s, this,
            &StatWindow::mnushotchartinstructions_Click);

    QAction *about = bar->addAction(u"&About"_s);
    about->setObjectName(u"mnuAbout"_s);
    connect(about, &QAction::triggered, this, &StatWindow::mnuAbout_Click);
}

// The commands below belong to the subsystems that handle them; each is
// wired here and does nothing until its subsystem is in place.
void StatWindow::mnuFileOpen_Click() { }
void StatWindow::mnuprintyourstats_Click() { }
void StatWindow::mnuprinthiddenstats_Click() { }
void StatWindow::mnuprintgameinfo_Click() { }
void StatWindow::mnuprintshotchart_Click() { }
void StatWindow::mnusaveshotchart_Click() { }
void StatWindow::mnufilesave_Click() { }
void StatWindow::mnuFileExit_Click() { }
void StatWindow::mnuRosterEdit_Click() { }
void StatWindow::mnuloadroster_Click() { }
void StatWindow::mnusaveroster_Click() { }
void StatWindow::mnuclearroster_Click() { }
void StatWindow::mnuclear_Click()
{
    clearGameData(*sheet());
}

void StatWindow::mnushowgame_Click()
{
    reports::showGameInformation(*windows(), false);
}
void StatWindow::mnushotchart2_Click()
{
    cmdshotchart_Click();
}
void StatWindow::mnushowhidden_Click()
{
    reports::showMoreStats(*windows());
}
void StatWindow::mnuViewMinsPlayed_Click() { }
void StatWindow::mnusetalltozero_Click()
{
    if (m_clock)
        resetStats(*sheet(), *m_clock);
}

void StatWindow::mnushowplayminder_Click()
{
    if (auto *playMinder = windows() ? windows()->get<PlayMinderWindow>() : nullptr)
        playMinder->showNormalAndFocus();
}

void StatWindow::mnuexcelworkbook_Click() { }
void StatWindow::mnuexcelgraphone_Click() { }
void StatWindow::mnupurchaseworkbook4_Click() { }
void StatWindow::mnuHelpContents_Click() { }
void StatWindow::mnumaininstructions_Click() { }
void StatWindow::mnutimerinstructions_Click() { }
void StatWindow::mnushotchartinstructions_Click() { }
void StatWindow::mnuAbout_Click() { }

} // namespace app

namespace app {

QTimer *StatWindow::tmrtimeouttimesk() const
{
    return m_clock ? m_clock->tmrtimeouttimesk() : nullptr;
}

void StatWindow::runEntry(int button)
{
    sheet::GameSheet &s = *sheet();
    const entry::EntryOutcome out = entry::enter(s, entry::StatButton(button), [&s](int chartSlot) {
        const int k = chartSlot - 5;
        return k >= 1 && k <= sheet::ShooterCount
            && s.isChecked(s.numbers().opponentNumber[size_t(k - 1)]);
    });
    auto *chart = (out.marker || out.showChart) && windows()
        ? windows()->get<shotchart::ChartWindow>()
        : nullptr;
    if (out.marker && chart)
        chart->MarkerToHand(*out.marker);
    if (out.noPlayerMessage)
        platform::message(u"Please select player first."_s, platform::Buttons::Ok,
                          platform::Icon::Exclamation, u"Error!"_s);
    if (out.showChart && chart)
        chart->showNormalState();
    if (out.stopClock && m_clock)
        m_clock->stopClocks();
}

void StatWindow::cmdblk_Click()
{
    runEntry(int(entry::StatButton::Blk));
}
void StatWindow::cmdTechFLS_Click()
{
    runEntry(int(entry::StatButton::TechFoul));
}
void StatWindow::cmdast_Click()
{
    runEntry(int(entry::StatButton::Ast));
}
void StatWindow::cmdto_Click()
{
    runEntry(int(entry::StatButton::To));
}
void StatWindow::cmdpf_Click()
{
    runEntry(int(entry::StatButton::PFoul));
}
void StatWindow::cmdfgm_Click()
{
    runEntry(int(entry::StatButton::Fgm));
}
void StatWindow::cmdftm_Click()
{
    runEntry(int(entry::StatButton::Ftm));
}
void StatWindow::cmd3pm_Click()
{
    runEntry(int(entry::StatButton::Tpm));
}
void StatWindow::cmdfgmiss_Click()
{
    runEntry(int(entry::StatButton::FgMiss));
}
void StatWindow::cmdftmiss_Click()
{
    runEntry(int(entry::StatButton::FtMiss));
}
void StatWindow::cmd3pmiss_Click()
{
    runEntry(int(entry::StatButton::TpMiss));
}
void StatWindow::cmdreb_Click()
{
    runEntry(int(entry::StatButton::DReb));
}
void StatWindow::cmdtf_Click()
{
    runEntry(int(entry::StatButton::OReb));
}
void StatWindow::cmdstl_Click()
{
    runEntry(int(entry::StatButton::Stl));
}
void StatWindow::cmdUdef1_Click()
{
    runEntry(int(entry::StatButton::Udef1));
}
void StatWindow::cmdUdef2_Click()
{
    runEntry(int(entry::StatButton::Udef2));
}
void StatWindow::cmdUdef3_Click()
{
    runEntry(int(entry::StatButton::Udef3));
}

void StatWindow::cmdtakeback_Click()
{
    const takeback::TakebackOutcome out = takeback::takeBack(*sheet());
    if (out.reversed)
        platform::message(QString::fromLatin1(takeback::SuccessText), platform::Buttons::Ok,
                          platform::Icon::Exclamation, QString::fromLatin1(takeback::SuccessTitle));
    else
        platform::message(QString::fromLatin1(takeback::NothingText));
}

void StatWindow::cmdshotchart_Click()
{
    if (auto *chart = windows() ? windows()->get<shotchart::ChartWindow>() : nullptr)
        chart->showNormalState();
}

void StatWindow::showmorestats()
{
    sheet::GameSheet &s = *sheet();
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        s.setText(s.player(p).pointsCopy, s.text(s.playerCell(p, sheet::StatColumn::Points)));
    for (Period q : sheet::AllPeriods)
        s.setText(s.period(q).pointsCopy, s.text(s.periodCell(q, sheet::StatColumn::Points)));
    s.setText(s.team().pointsCopy, s.text(s.teamCell(sheet::StatColumn::Points)));
    reports::showMoreStats(*windows());
}

void StatWindow::showgameinfo()
{
    if (auto *info = windows()->window(u"frmGameInfo"_s))
        info->showNormalState();
}

void StatWindow::testallstats()
{
    const std::vector<void (StatWindow::*)()> entries = {
        &StatWindow::cmdftm_Click,    &StatWindow::cmd3pm_Click,    &StatWindow::cmdfgm_Click,
        &StatWindow::cmd3pmiss_Click, &StatWindow::cmdftmiss_Click, &StatWindow::cmdfgmiss_Click,
        &StatWindow::cmdpf_Click,     &StatWindow::cmdto_Click,     &StatWindow::cmdstl_Click,
        &StatWindow::cmdast_Click,    &StatWindow::cmdblk_Click,    &StatWindow::cmdTechFLS_Click,
        &StatWindow::cmdreb_Click,    &StatWindow::cmdtf_Click,
    };
    for (int slot = 1; slot <= sheet::PlayerCount; ++slot) {
        for (auto handler : entries) {
            sheet()->setPlayerNum(slot);
            (this->*handler)();
        }
    }
}

} // namespace app
