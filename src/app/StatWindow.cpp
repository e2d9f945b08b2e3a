#include "app/StatWindow.h"

#include "app/StatLayout.h"
#include "forms/Menus.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

namespace app {

using sheet::Period;

namespace {
const char *const OptionNames[sheet::PeriodCount] = {"opt1stqtr", "opt2ndqtr", "opt3rdqtr",
                                                     "opt4thqtr", "optot"};
const QColor White = forms::rgb(0xFFFFFF), Red = forms::rgb(0xFF0000);
} // namespace

QString StatWindow::versionText()
{
    return QStringLiteral("%1.%2.%3")
        .arg(HOOPLEDGER_VERSION_MAJOR)
        .arg(HOOPLEDGER_VERSION_MINOR)
        .arg(HOOPLEDGER_VERSION_PATCH);
}

QString StatWindow::designCaption()
{
    return QStringLiteral("HoopLedger VERSION") + QString(11, u' ')
           + QStringLiteral("Courtside Game Sheet");
}

StatWindow::StatWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::Stat, sheet, windows)
{
    setWindowTitle(designCaption());
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    QPalette pal = client()->palette();
    pal.setColor(QPalette::Window, White);
    client()->setPalette(pal);

    buildMenus();
    build(statLayout());
    setClientSize(StatClientWidth, StatClientHeight);
    setHidesOnClose(false);

    m_tmrtimeouttimesk = new QTimer(this);
    m_tmrtimeouttimesk->setObjectName(QStringLiteral("tmrtimeouttimesk"));
    m_tmrtimeouttimesk->setInterval(1000);
    // The idle refresh timer has no handler; it is kept named but not run.
    m_tmrRefresh = new QTimer(this);
    m_tmrRefresh->setObjectName(QStringLiteral("tmrRefresh"));
    m_tmrRefresh->setInterval(500);

    for (int q = 0; q < sheet::PeriodCount; ++q) {
        QRadioButton *opt = periodOption(Period(q));
        connect(opt, &QRadioButton::toggled, this, [this, q](bool on) {
            if (on)
                this->sheet()->selectPeriod(Period(q));
        });
    }
    connect(sheet, &sheet::GameSheet::stateChanged, this, &StatWindow::showState);
    showState();
}

void StatWindow::load()
{
    // The caption carries the program's version.
    setWindowTitle(windowTitle().replace(QStringLiteral("VERSION"), versionText()));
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
    statButton(QStringLiteral("cmdtakeback"))->setEnabled(s.takebackEnabled());
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        QPushButton *b = statButton(QStringLiteral("cmdp") + QString::number(p));
        setColours(b, p == s.redSlot() ? Red : White, std::nullopt);
    }
    for (int q = 0; q < sheet::PeriodCount; ++q) {
        QRadioButton *opt = periodOption(Period(q));
        opt->setEnabled(s.isPeriodEnabled(Period(q)));
        const bool on = s.selectedPeriod() == Period(q);
        if (opt->isChecked() != on) {
            // An exclusive group cannot uncheck its checked button directly.
            opt->setAutoExclusive(false);
            opt->setChecked(on);
            opt->setAutoExclusive(true);
        }
    }
}

void StatWindow::buildMenus()
{
    using namespace forms;
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    const auto s = [](const char *text) { return QString::fromLatin1(text); };

    QMenu *file = addMenu(bar, s("mnufile"), s("&File"));
    addItem(file, s("mnuFileOpen"), s("Import Game File"), this, &StatWindow::mnuFileOpen_Click);
    QMenu *print = addSubmenu(file, s("mnuprint"), s("Print"));
    addItem(print, s("mnuprintyourstats"), s("Print Your Stats w/ Opp. Stat Totals"), this,
            &StatWindow::mnuprintyourstats_Click);
    addItem(print, s("mnuprinthiddenstats"), s("Print Hidden Stats"), this,
            &StatWindow::mnuprinthiddenstats_Click);
    addItem(print, s("mnuprintgameinfo"), s("Print Game Info"), this,
            &StatWindow::mnuprintgameinfo_Click);
    addItem(print, s("mnuprintshotchart"), s("Print Shot Chart"), this,
            &StatWindow::mnuprintshotchart_Click);
    addSeparator(file, s("mnusep2"));
    addItem(file, s("mnusaveshotchart"), s("Save Shot Chart"), this, &StatWindow::mnusaveshotchart_Click);
    addItem(file, s("mnufilesave"), s("Save"), this, &StatWindow::mnufilesave_Click);
    addSeparator(file, s("mnubar"));
    addItem(file, s("mnuFileExit"), s("E&xit"), this, &StatWindow::mnuFileExit_Click);

    QMenu *roster = addMenu(bar, s("mnuRoster"), s("Roster"));
    addItem(roster, s("mnuRosterEdit"), s("&Edit Roster"), this, &StatWindow::mnuRosterEdit_Click);
    addItem(roster, s("mnuloadroster"), s("&Load Roster"), this, &StatWindow::mnuloadroster_Click);
    addItem(roster, s("mnusaveroster"), s("&Save Roster"), this, &StatWindow::mnusaveroster_Click);
    addItem(roster, s("mnuclearroster"), s("&Clear Roster"), this, &StatWindow::mnuclearroster_Click);
    addSeparator(roster, s("mnuseparator(1)"));
    addItem(roster, s("mnuclear"), s("Clear Roster &Data"), this, &StatWindow::mnuclear_Click);

    QMenu *view = addMenu(bar, s("mnuView"), s("&View"));
    addItem(view, s("mnushowgame"), s("&Game Information"), this, &StatWindow::mnushowgame_Click);
    addItem(view, s("mnushotchart2"), s("&Shot Chart"), this, &StatWindow::mnushotchart2_Click);
    addItem(view, s("mnushowhidden"), s("&More Stats"), this, &StatWindow::mnushowhidden_Click);
    addItem(view, s("mnuViewMinsPlayed"), s("M&inutes Played"), this,
            &StatWindow::mnuViewMinsPlayed_Click);
    addSeparator(view, s("mnuSeperator2"));
    addItem(view, s("mnusetalltozero"), s("&Reset Stats"), this, &StatWindow::mnusetalltozero_Click);

    QMenu *tools = addMenu(bar, s("mnuTools"), s("&Tools"));
    addItem(tools, s("mnushowplayminder"), s("&PlayMinder Settings"), this,
            &StatWindow::mnushowplayminder_Click);

    QMenu *excel = addMenu(bar, s("mnuexcel"), s("&Purchase Excel Workbook"));
    addItem(excel, s("mnuexcelworkbook"), s("Excel &Basketball Workbook Screen Shot"), this,
            &StatWindow::mnuexcelworkbook_Click);
    addItem(excel, s("mnuexcelgraphone"), s("Excel &Graph Screen Shot"), this,
            &StatWindow::mnuexcelgraphone_Click);
    addSeparator(excel, s("mnuseparator5(0)"));
    addItem(excel, s("mnupurchaseworkbook4"), s("&Purchase Excel 2000 Basketball Workbook"), this,
            &StatWindow::mnupurchaseworkbook4_Click);

    QMenu *help = addMenu(bar, s("mnuHelp"), s("He&lp"));
    addItem(help, s("mnuHelpContents"), s("&Contents"), this, &StatWindow::mnuHelpContents_Click);
    QMenu *topics = addSubmenu(help, s("mnuinstructions"), s("&Topics"));
    addItem(topics, s("mnumaininstructions"), s("&Using HoopLedger During a Game"), this,
            &StatWindow::mnumaininstructions_Click);
    addItem(topics, s("mnutimerinstructions"), s("Using &Minutes Played Timer"), this,
            &StatWindow::mnutimerinstructions_Click);
    addItem(topics, s("mnushotchartinstructions"), s("Using the &Shot Chart"), this,
            &StatWindow::mnushotchartinstructions_Click);

    QAction *about = bar->addAction(s("&About"));
    about->setObjectName(s("mnuAbout"));
    connect(about, &QAction::triggered, this, &StatWindow::mnuAbout_Click);
}

// The commands below belong to the subsystems that handle them; each is
// wired here and does nothing until its subsystem is in place.
void StatWindow::mnuFileOpen_Click() {}
void StatWindow::mnuprintyourstats_Click() {}
void StatWindow::mnuprinthiddenstats_Click() {}
void StatWindow::mnuprintgameinfo_Click() {}
void StatWindow::mnuprintshotchart_Click() {}
void StatWindow::mnusaveshotchart_Click() {}
void StatWindow::mnufilesave_Click() {}
void StatWindow::mnuFileExit_Click() {}
void StatWindow::mnuRosterEdit_Click() {}
void StatWindow::mnuloadroster_Click() {}
void StatWindow::mnusaveroster_Click() {}
void StatWindow::mnuclearroster_Click() {}
void StatWindow::mnuclear_Click() {}
void StatWindow::mnushowgame_Click() {}
void StatWindow::mnushotchart2_Click() {}
void StatWindow::mnushowhidden_Click() {}
void StatWindow::mnuViewMinsPlayed_Click() {}
void StatWindow::mnusetalltozero_Click() {}
void StatWindow::mnushowplayminder_Click() {}
void StatWindow::mnuexcelworkbook_Click() {}
void StatWindow::mnuexcelgraphone_Click() {}
void StatWindow::mnupurchaseworkbook4_Click() {}
void StatWindow::mnuHelpContents_Click() {}
void StatWindow::mnumaininstructions_Click() {}
void StatWindow::mnutimerinstructions_Click() {}
void StatWindow::mnushotchartinstructions_Click() {}
void StatWindow::mnuAbout_Click() {}

} // namespace app
