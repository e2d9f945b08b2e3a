#include "sheet/CellTable.h"

#include <QStringList>

namespace sheet {

namespace {

const char *const FormNames[FormCount] = {
    "stat",       "frmHiddenStats", "frmOpponentsStats", "frmGameInfo",
    "frmminplyd", "frmChart",       "frmplayminder",     "frmNumbers",
};

const StatColumnNames ColumnNames[StatColumnCount] = {
    {Form::Stat, "txtQTRS", Form::Stat, "txtgameqtrs", nullptr},
    {Form::Stat, "txtfgm", Form::Stat, "txttotfgm", "fgm"},
    {Form::Stat, "txtfga", Form::Stat, "txtfgatot", "fga"},
    {Form::Stat, "txtfgper", Form::Stat, "txtfgpertm", "fgper"},
    {Form::Stat, "txtftm", Form::Stat, "txtftmtot", "ftm"},
    {Form::Stat, "txtfta", Form::Stat, "txtftatot", "fta"},
    {Form::Stat, "txtftper", Form::Stat, "txtftpertm", "ftper"},
    {Form::Stat, "txt3ptm", Form::Stat, "txt3ptmtot", "3ptm"},
    {Form::Stat, "txt3pta", Form::Stat, "txt3ptatot", "3pta"},
    {Form::Stat, "txt3ptper", Form::Stat, "txt3ptpertm", "3ptper"},
    {Form::Stat, "txtast", Form::Stat, "txtasttot", "ast"},
    {Form::Stat, "txtto", Form::Stat, "txttotot", "to"},
    {Form::Stat, "txtstl", Form::Stat, "txtstltot", "stl"},
    {Form::Stat, "txtreb", Form::Stat, "txtrebtot", "reb"},
    {Form::Stat, "txttf", Form::Stat, "txttftot", "tf"},
    {Form::Stat, "txtTotReb", Form::Stat, "txtTotRebTot", "TotReb"},
    {Form::Stat, "txtpnts", Form::Stat, "txttmptstot", "pts"},
    {Form::HiddenStats, "txtudef1", Form::HiddenStats, "txttotudef1", "udef1"},
    {Form::HiddenStats, "txtudef2", Form::HiddenStats, "txttotudef2", "udef2"},
    {Form::HiddenStats, "txtudef3", Form::HiddenStats, "txttotudef3", "udef3"},
    {Form::HiddenStats, "txtblk", Form::HiddenStats, "txtblktot", "blk"},
    {Form::Stat, "txtpf", Form::Stat, "txtpftot", "pf"},
    {Form::HiddenStats, "txtTfls", Form::HiddenStats, "txttftot", "tfls"},
};

const char *const OppNames[OppColumnCount] = {
    "txtoppfgm",    "txtoppfga",  "txtoppfgper", "txtoppftm",    "txtoppfta",
    "txtoppftper",  "txtopp3ptm", "txtopp3pta",  "txtopp3ptper", "txtoppast",
    "txtoppto",     "txtoppstl",  "txtoppdreb",  "txtopporeb",   "txtopptotreb",
    "txtopppoints", "txtoppblk",  "txtopppf",    "txtopptf",
};

const char *const OwnRunning[PeriodCount] = {"txt1", "txt12", "Txt123", "txt1234", "txt1234ot"};
const char *const OppRunning[PeriodCount] = {"txtopp1", "txtopp12", "txtopp123", "txtopp1234",
                                             "txtopp1234ot"};
const char *const MarkSuffix[PeriodCount] = {"qtr1", "qtr2", "qtr3", "qtr4", "qtrot1"};

QString keyOf(Form form, QStringView name, int index)
{
    QString key = formName(form);
    key += u'/';
    key += name;
    if (index >= 0) {
        key += u'(';
        key += QString::number(index);
        key += u')';
    }
    return key;
}

// Cells that are locked against typing hold an empty design text; the
// unlocked cells a single blank, as the windows are drawn.
const QString Blank = QStringLiteral(" ");
const QString Empty;
const QString Zero = QStringLiteral("0");

} // namespace

QString formName(Form form)
{
    return QString::fromLatin1(FormNames[int(form)]);
}

QString periodTag(Period period)
{
    static const char *const Tags[PeriodCount] = {"1st", "2nd", "3rd", "4th", "ot"};
    return QString::fromLatin1(Tags[int(period)]);
}

const StatColumnNames &statColumnNames(StatColumn column)
{
    return ColumnNames[int(column)];
}

const char *oppColumnName(OppColumn column)
{
    return OppNames[int(column)];
}

QString CellName::key() const
{
    return keyOf(form, name, index);
}

const CellTable &CellTable::instance()
{
    static const CellTable table;
    return table;
}

CellId CellTable::add(Form form, const QString &name, int index, const QString &design)
{
    const CellId id = CellId(m_names.size());
    m_names.push_back(CellName{form, name, index});
    m_design.push_back(design);
    m_byKey.insert(keyOf(form, name, index), id);
    return id;
}

void CellTable::alias(Form form, const QString &name, int index, CellId id)
{
    m_byKey.insert(keyOf(form, name, index), id);
}

CellId CellTable::find(Form form, QStringView name, int index) const
{
    return m_byKey.value(keyOf(form, name, index), NoCell);
}

CellId CellTable::find(QStringView key) const
{
    return m_byKey.value(key.toString(), NoCell);
}

QStringList CellTable::keysOf(CellId id) const
{
    QStringList keys;
    for (auto it = m_byKey.cbegin(); it != m_byKey.cend(); ++it) {
        if (it.value() == id)
            keys.append(it.key());
    }
    keys.sort();
    return keys;
}

CellTable::CellTable()
{
    m_names.reserve(1400);
    m_design.reserve(1400);
    const auto s = [](const char *text) { return QString::fromLatin1(text); };

    // ---- players: the main window's and More Stats' arrays, column by column
    for (int c = 0; c < StatColumnCount; ++c) {
        const StatColumnNames &n = ColumnNames[c];
        const StatColumn col = StatColumn(c);
        // The main window's player cells hold one blank when it is created,
        // the total rebounds and quarters nothing; More Stats' locked cells
        // nothing and its open ones a blank.
        QString design = Blank;
        if (col == StatColumn::TotReb || col == StatColumn::Qtrs || col == StatColumn::Blk
            || col == StatColumn::TFl)
            design = Empty;
        for (int i = 0; i < PlayerCount; ++i)
            m_players[size_t(i)].stat[size_t(c)] = add(n.playerForm, s(n.player), i, design);
    }
    for (int i = 0; i < PlayerCount; ++i) {
        PlayerLine &p = m_players[size_t(i)];
        const QString num = QString::number(i + 1);
        p.name = add(Form::Stat, QStringLiteral("cmdp") + num, -1, Empty);
        alias(Form::MinPlyd, QStringLiteral("txtp") + num, -1, p.name);
        p.pointsCopy = add(Form::HiddenStats, QStringLiteral("txtpoints"), i, Empty);
        p.nameLabel = add(Form::HiddenStats, QStringLiteral("lblp") + num, -1,
                          QStringLiteral("Player #") + num);
        p.onCourt = add(Form::Stat, QStringLiteral("chkp") + num, -1, Zero);
        alias(Form::MinPlyd, QStringLiteral("Check") + num, -1, p.onCourt);
        p.mainMinutes = add(Form::Stat, QStringLiteral("lblclock") + num, -1, Empty);
        p.minutes =
            add(Form::MinPlyd, QStringLiteral("lblclock") + num, -1, QStringLiteral("00:00:00"));
        p.seconds = add(Form::MinPlyd, QStringLiteral("ptime") + num, -1, Zero);
        for (int q = 0; q < PeriodCount; ++q)
            p.periodMarks[size_t(q)] =
                add(Form::MinPlyd, QStringLiteral("chkp") + num + s(MarkSuffix[q]), -1, Zero);
    }

    // ---- team totals
    for (int c = 0; c < StatColumnCount; ++c) {
        const StatColumnNames &n = ColumnNames[c];
        const bool open = StatColumn(c) == StatColumn::Udef1 || StatColumn(c) == StatColumn::Udef2
            || StatColumn(c) == StatColumn::Udef3;
        m_team.stat[size_t(c)] = add(n.teamForm, s(n.team), -1,
                                     StatColumn(c) == StatColumn::Qtrs ? s("Text4")
                                         : open                        ? Blank
                                                                       : Empty);
    }
    m_team.hiddenPoints = add(Form::HiddenStats, s("txthiddentotpoints"), -1, Blank);
    m_team.hiddenFouls = add(Form::HiddenStats, s("txttotpfs"), -1, Empty);
    m_team.pointsCopy = add(Form::HiddenStats, s("txtpointstot"), -1, Empty);
    m_team.hiddenTotal = add(Form::HiddenStats, s("txtutotalscore"), -1, Blank);
    for (int k = 0; k < 3; ++k) {
        const QString num = QString::number(k + 1);
        m_team.udefName[k] = add(Form::Stat, QStringLiteral("Text") + num, -1, s("type stat name"));
        m_team.udefButton[k] = add(Form::Stat, QStringLiteral("cmdUdef") + num, -1, Blank);
        m_team.udefHeading[k] =
            add(Form::HiddenStats, QStringLiteral("Text") + num, -1, QStringLiteral("udef") + num);
    }

    // ---- periods
    for (int q = 0; q < PeriodCount; ++q) {
        PeriodLine &pc = m_periods[size_t(q)];
        const QString tag = periodTag(Period(q));
        const QString num = QString::number(q + 1);
        for (int c = 0; c < StatColumnCount; ++c) {
            const StatColumn col = StatColumn(c);
            const char *suffix = ColumnNames[c].period;
            if (!suffix) {
                pc.stat[size_t(c)] = NoCell;
                continue;
            }
            const QString name =
                col == StatColumn::TotReb ? s("txtTotReb") + tag : s("txt") + tag + s(suffix);
            const bool open = col == StatColumn::Udef1 || col == StatColumn::Udef2
                || col == StatColumn::Udef3 || col == StatColumn::TFl || col == StatColumn::PFl;
            pc.stat[size_t(c)] = add(Form::HiddenStats, name, -1, open ? Blank : Empty);
        }
        pc.pointsCopy = add(Form::HiddenStats, s("txtpoints") + tag, -1, Empty);
        pc.ownRunning = add(Form::HiddenStats, s(OwnRunning[q]), -1, Blank);
        pc.oppRunning = add(Form::HiddenStats, s(OppRunning[q]), -1, Blank);
        pc.oppPoints = add(Form::HiddenStats, s("txtopp") + tag + s("pts"), -1, Empty);
        pc.oppFouls = add(Form::HiddenStats, s("txtopp") + tag + s("pf"), -1, Blank);
        pc.oppHiddenBox = add(Form::OpponentsStats, s("Text") + num, -1, Blank);
        pc.scoreOwn = add(Form::GameInfo, s("Text") + num, -1, Blank);
        pc.scoreOpp = add(Form::GameInfo, s("Text") + QString::number(q + 7), -1, Blank);
    }
    m_team.scoreTotal = add(Form::GameInfo, s("Text6"), -1, Blank);

    // ---- opponent
    m_opponent.teamName =
        add(Form::OpponentsStats, s("txtoppteamname"), -1, s("Opponent's Stat Totals"));
    m_opponent.location = add(Form::OpponentsStats, s("txtopplocation"), -1, Blank);
    m_opponent.date = add(Form::OpponentsStats, s("txtoppdate"), -1, Blank);
    for (int c = 0; c < OppColumnCount; ++c) {
        m_opponent.cell[size_t(c)] = add(Form::OpponentsStats, s(OppNames[c]), -1, Blank);
        const bool copied = OppColumn(c) != OppColumn::Blk && OppColumn(c) != OppColumn::TFl;
        m_opponent.mainCopy[size_t(c)] =
            copied ? add(Form::Stat, s(OppNames[c]), -1, Empty) : NoCell;
    }
    m_opponent.gameQtrs = add(Form::Stat, s("txtoppgameqtrs"), -1, s("Text4"));
    m_opponent.totalPoints = add(Form::HiddenStats, s("txtopptotscore"), -1, Empty);
    m_opponent.totalFouls = add(Form::HiddenStats, s("txtopptotpf"), -1, Empty);
    m_opponent.hiddenTotal = add(Form::HiddenStats, s("txtopptotalscore"), -1, Blank);
    m_opponent.scoreTotal = add(Form::GameInfo, s("Text12"), -1, Blank);
    m_opponent.tbLetterBox = add(Form::OpponentsStats, s("txttbletter"), -1, Blank);
    for (int k = 0; k < ShooterCount; ++k)
        m_opponent.shooter[size_t(k)] =
            add(Form::OpponentsStats, s("cmdp") + QString::number(k + 1), -1, s("00"));

    // ---- game information
    m_gameInfo.homeTeam = add(Form::GameInfo, s("txthometeam"), -1, Blank);
    m_gameInfo.visitingTeam = add(Form::GameInfo, s("txtvisitingteam"), -1, Blank);
    m_gameInfo.date = add(Form::GameInfo, s("txtgameinfodate"), -1, Blank);
    m_gameInfo.location = add(Form::GameInfo, s("txtgameinfolocation"), -1, Blank);
    for (int k = 0; k < 3; ++k)
        m_gameInfo.officials[size_t(k)] =
            add(Form::GameInfo, s("txtofficial") + QString::number(k + 1), -1, Blank);
    m_gameInfo.attendance = add(Form::GameInfo, s("txtattendance"), -1, Blank);
    for (int q = 0; q < PeriodCount; ++q) {
        m_gameInfo.score[size_t(q)] = m_periods[size_t(q)].scoreOwn;
        m_gameInfo.score[size_t(q + 6)] = m_periods[size_t(q)].scoreOpp;
    }
    m_gameInfo.score[5] = m_team.scoreTotal;
    m_gameInfo.score[11] = m_opponent.scoreTotal;

    // ---- automatic behaviours and their mirrors
    m_auto.stopClock = add(Form::PlayMinder, s("chkautostopclock"), -1, Zero);
    m_auto.returnOpp = add(Form::PlayMinder, s("chkautoreturnopp"), -1, Zero);
    m_auto.displayShotChart = add(Form::PlayMinder, s("chkautodisplayshotchart"), -1, Zero);
    m_auto.displayOppsChart = add(Form::PlayMinder, s("chkautodisplayoppschart"), -1, Zero);
    m_auto.returnShotChart = add(Form::PlayMinder, s("chkautoreturnshotchart"), -1, Zero);
    m_auto.statStopClock = add(Form::Stat, s("chkautostopclock"), -1, Zero);
    m_auto.statReturn = add(Form::Stat, s("chkautoreturn"), -1, Zero);
    m_auto.statDisplayShotChart = add(Form::Stat, s("chkautodisplayshotchart"), -1, Zero);
    m_auto.statReturnShotChart = add(Form::Stat, s("chkautoreturnshotchart"), -1, Zero);
    m_auto.statOppsChart = add(Form::Stat, s("chkautooppshcart"), -1, Zero);
    m_auto.oppStopClock = add(Form::OpponentsStats, s("chkautostopclock"), -1, Zero);
    m_auto.oppDisplayShotChart = add(Form::OpponentsStats, s("chkautodisplayshotchart"), -1, Zero);
    m_auto.chartReturn = add(Form::Chart, s("chkautoreturn"), -1, Zero);

    // ---- clock
    m_clock.newClock = add(Form::Stat, s("lblNewClock"), -1, s("00:00:00"));
    m_clock.oldClock = add(Form::Stat, s("lblclock"), -1, s("00:00:00"));
    m_clock.startStop = add(Form::Stat, s("cmdNewClockStartStop"), -1, s("Start"));
    m_clock.oldStartStop = add(Form::Stat, s("cmdclock_stopstart"), -1, s("Start"));

    // ---- the shot chart's player numbers
    for (int k = 0; k < ShooterCount; ++k)
        m_numbers.opponentNumber[size_t(k)] = add(Form::Numbers, s("Check1"), k + 1, Zero);

    // ---- More Stats' fixed headings (part of the print-out)
    for (int k = 4; k <= 6; ++k)
        add(Form::HiddenStats, s("Text") + QString::number(k), -1,
            s("udef") + QString::number(k - 3));
    add(Form::HiddenStats, s("Text35"), -1, s("SEE THESE GAME TOTALS STATS ON THE MAIN SCREEN"));
}

} // namespace sheet
