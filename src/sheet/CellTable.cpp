/*
 * Builds, once per run, the table of every sheet cell. Each cell gets a numeric id in the order it
 * is added, its window, control name and array element, and the text it holds as designed. A key
 * of the form window/name or window/name(index) finds an id, and an alias gives a control on
 * another window the id of an existing cell, so both controls are one cell. The constructor fills
 * the player, team, period, opponent, game information, automatic behaviour, chart, clock and
 * number groups in turn, keeping most ids in the matching line structs. The name tables at the top
 * supply the control names, and formName, periodTag, statColumnNames and oppColumnName read them
 * by enum value.
 */
#include "sheet/CellTable.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace sheet {

namespace {

// formName indexes this table with int(Form), so its order must follow the Form enumeration; each
// name starts every key of its window.
const char *const FormNames[FormCount] = {
    "stat",       "frmHiddenStats", "frmOpponentsStats", "frmGameInfo",
    "frmminplyd", "frmChart",       "frmplayminder",     "frmNumbers",
};

// One row per StatColumn, in the enumeration's order. Each row gives the window and array name of
// the player cells, the window and name of the team total, and the suffix of the period cells,
// which is null only in the first row, txtQTRS.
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

// Indexed by OppColumn. The same names serve the opponent window's cells and, for every column but
// Blk and TFl, their copies on the main window.
const char *const OppNames[OppColumnCount] = {
    "txtoppfgm",    "txtoppfga",  "txtoppfgper", "txtoppftm",    "txtoppfta",
    "txtoppftper",  "txtopp3ptm", "txtopp3pta",  "txtopp3ptper", "txtoppast",
    "txtoppto",     "txtoppstl",  "txtoppdreb",  "txtopporeb",   "txtopptotreb",
    "txtopppoints", "txtoppblk",  "txtopppf",    "txtopptf",
};

// The running score boxes of each period, first to overtime, which become the periods' ownRunning
// and oppRunning cells.
const char *const OwnRunning[PeriodCount] = {"txt1", "txt12", "Txt123", "txt1234", "txt1234ot"};
const char *const OppRunning[PeriodCount] = {"txtopp1", "txtopp12", "txtopp123", "txtopp1234",
                                             "txtopp1234ot"};
// Appended to chkp and the player number: player 2's third-period mark is chkp2qtr3.
const char *const MarkSuffix[PeriodCount] = {"qtr1", "qtr2", "qtr3", "qtr4", "qtrot1"};

// Joins the window name, a slash, the control name, and the element in brackets only when index is
// 0 or more. The form named frmHiddenStats with txtpoints and 3 gives frmHiddenStats/txtpoints(3),
// and with index -1 gives frmHiddenStats/txtpoints.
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
const QString Blank = u" "_s;
const QString Empty;
// The design text of every check box here and of the ptime seconds cells.
const QString Zero = u"0"_s;

} // namespace

QString formName(Form form)
{
    // The enum value indexes the table without a check, so form must lie below FormCount.
    return QString::fromLatin1(FormNames[int(form)]);
}

QString periodTag(Period period)
{
    // The tags build the period cell names, such as txt1stfgm or txtTotRebot.
    static const char *const Tags[PeriodCount] = {"1st", "2nd", "3rd", "4th", "ot"};
    return QString::fromLatin1(Tags[int(period)]);
}

const StatColumnNames &statColumnNames(StatColumn column)
{
    // Indexes by enum value without a check, as oppColumnName does.
    return ColumnNames[int(column)];
}

const char *oppColumnName(OppColumn column)
{
    return OppNames[int(column)];
}

QString CellName::key() const
{
    // Uses the same key format as add, so a stored name's key finds its own id; alias keys are not
    // held in any CellName.
    return keyOf(form, name, index);
}

const CellTable &CellTable::instance()
{
    // A function-local static: the table is built on the first call, only once, and is read-only
    // after that.
    static const CellTable table;
    return table;
}

CellId CellTable::add(Form form, const QString &name, int index, const QString &design)
{
    // The id is the next index into m_names and m_design, so ids follow the order of the add calls
    // below, and id n's name and design text sit at position n.
    const CellId id = CellId(m_names.size());
    m_names.push_back(CellName{form, name, index});
    m_design.push_back(design);
    // A key already present is replaced, so a later add or alias under it takes the key over and
    // the earlier id stays only in m_names.
    m_byKey.insert(keyOf(form, name, index), id);
    return id;
}

void CellTable::alias(Form form, const QString &name, int index, CellId id)
{
    // Adds a key only, with no name or design entry, so both controls read and write the one cell;
    // keysOf lists both keys.
    m_byKey.insert(keyOf(form, name, index), id);
}

CellId CellTable::find(Form form, QStringView name, int index) const
{
    // NoCell when the key is unknown, including a name stored under another window or another
    // index.
    return m_byKey.value(keyOf(form, name, index), NoCell);
}

CellId CellTable::find(QStringView key) const
{
    // Takes a finished key in window/name(index) form, as CellName::key builds it.
    return m_byKey.value(key.toString(), NoCell);
}

QStringList CellTable::keysOf(CellId id) const
{
    QStringList keys;
    // A full scan of every key, in time linear in the key count; the sort gives the same order
    // whatever order the map holds them in.
    for (auto it = m_byKey.cbegin(); it != m_byKey.cend(); ++it) {
        if (it.value() == id)
            keys.append(it.key());
    }
    keys.sort();
    return keys;
}

CellTable::CellTable()
{
    // A capacity hint for the cells added below; more cells only make the vectors grow.
    m_names.reserve(1400);
    m_design.reserve(1400);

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
        // Players are indexed from 0 and the array element is that same index, so player 1's cell
        // in the fgm column is txtfgm(0).
        for (int i = 0; i < PlayerCount; ++i)
            m_players[size_t(i)].stat[size_t(c)] =
                add(n.playerForm, QString::fromLatin1(n.player), i, design);
    }
    for (int i = 0; i < PlayerCount; ++i) {
        PlayerLine &p = m_players[size_t(i)];
        const QString num = QString::number(i + 1);
        // Player names are the buttons cmdp1 upward, with no array index; the alias makes the
        // MinPlyd window's txtp box the same cell.
        p.name = add(Form::Stat, u"cmdp"_s + num, -1, Empty);
        alias(Form::MinPlyd, u"txtp"_s + num, -1, p.name);
        // A control array on More Stats, indexed from 0; printHiddenStats writes a bar into these
        // cells before printing.
        p.pointsCopy = add(Form::HiddenStats, u"txtpoints"_s, i, Empty);
        p.nameLabel = add(Form::HiddenStats, u"lblp"_s + num, -1, u"Player #"_s + num);
        // The on-court check box is shared with the MinPlyd window's Check box through the alias
        // on the next line.
        p.onCourt = add(Form::Stat, u"chkp"_s + num, -1, Zero);
        alias(Form::MinPlyd, u"Check"_s + num, -1, p.onCourt);
        // Two cells named lblclock plus the number: the main window's starts empty and the MinPlyd
        // one at 00:00:00.
        p.mainMinutes = add(Form::Stat, u"lblclock"_s + num, -1, Empty);
        p.minutes = add(Form::MinPlyd, u"lblclock"_s + num, -1, u"00:00:00"_s);
        p.seconds = add(Form::MinPlyd, u"ptime"_s + num, -1, Zero);
        // One mark per period for each player, named with MarkSuffix.
        for (int q = 0; q < PeriodCount; ++q)
            p.periodMarks[size_t(q)] =
                add(Form::MinPlyd, u"chkp"_s + num + QString::fromLatin1(MarkSuffix[q]), -1, Zero);
    }

    // ---- team totals
    for (int c = 0; c < StatColumnCount; ++c) {
        const StatColumnNames &n = ColumnNames[c];
        // Only the three user-defined totals take typing and start as a blank. The quarters total
        // holds the literal design text Text4, and the rest start empty.
        const bool open = StatColumn(c) == StatColumn::Udef1 || StatColumn(c) == StatColumn::Udef2
            || StatColumn(c) == StatColumn::Udef3;
        m_team.stat[size_t(c)] = add(n.teamForm, QString::fromLatin1(n.team), -1,
                                     StatColumn(c) == StatColumn::Qtrs ? u"Text4"_s
                                         : open                        ? Blank
                                                                       : Empty);
    }
    // More Stats' own team cells, apart from the column totals above.
    m_team.hiddenPoints = add(Form::HiddenStats, u"txthiddentotpoints"_s, -1, Blank);
    m_team.hiddenFouls = add(Form::HiddenStats, u"txttotpfs"_s, -1, Empty);
    m_team.pointsCopy = add(Form::HiddenStats, u"txtpointstot"_s, -1, Empty);
    m_team.hiddenTotal = add(Form::HiddenStats, u"txtutotalscore"_s, -1, Blank);
    // For each user-defined stat, the name box and button on the main window and the heading on
    // More Stats are three separate cells.
    for (int k = 0; k < 3; ++k) {
        const QString num = QString::number(k + 1);
        m_team.udefName[k] = add(Form::Stat, u"Text"_s + num, -1, u"type stat name"_s);
        m_team.udefButton[k] = add(Form::Stat, u"cmdUdef"_s + num, -1, Blank);
        m_team.udefHeading[k] = add(Form::HiddenStats, u"Text"_s + num, -1, u"udef"_s + num);
    }

    // ---- periods
    for (int q = 0; q < PeriodCount; ++q) {
        // Two naming schemes: the More Stats cells use the tag, the opponent and Game Information
        // boxes the number.
        PeriodLine &pc = m_periods[size_t(q)];
        const QString tag = periodTag(Period(q));
        const QString num = QString::number(q + 1);
        for (int c = 0; c < StatColumnCount; ++c) {
            const StatColumn col = StatColumn(c);
            const char *suffix = ColumnNames[c].period;
            // A null suffix, found only in the quarters column, gives NoCell in every period.
            if (!suffix) {
                pc.stat[size_t(c)] = NoCell;
                continue;
            }
            // A name is txt, the tag and the suffix, so second-period field goals made are
            // txt2ndfgm; total rebounds put the tag last, as txtTotReb2nd.
            const QString name = col == StatColumn::TotReb
                ? u"txtTotReb"_s + tag
                : u"txt"_s + tag + QString::fromLatin1(suffix);
            // Period cells that take typing start as a blank: the user-defined, TFl and PFl
            // columns.
            const bool open = col == StatColumn::Udef1 || col == StatColumn::Udef2
                || col == StatColumn::Udef3 || col == StatColumn::TFl || col == StatColumn::PFl;
            pc.stat[size_t(c)] = add(Form::HiddenStats, name, -1, open ? Blank : Empty);
        }
        pc.pointsCopy = add(Form::HiddenStats, u"txtpoints"_s + tag, -1, Empty);
        pc.ownRunning = add(Form::HiddenStats, QString::fromLatin1(OwnRunning[q]), -1, Blank);
        pc.oppRunning = add(Form::HiddenStats, QString::fromLatin1(OppRunning[q]), -1, Blank);
        pc.oppPoints = add(Form::HiddenStats, u"txtopp"_s + tag + u"pts"_s, -1, Empty);
        pc.oppFouls = add(Form::HiddenStats, u"txtopp"_s + tag + u"pf"_s, -1, Blank);
        pc.oppHiddenBox = add(Form::OpponentsStats, u"Text"_s + num, -1, Blank);
        // On Game Information, Text1 to Text5 hold the own period scores and Text7 to Text11 the
        // opponent's, which leaves Text6 and Text12 for the totals added below.
        pc.scoreOwn = add(Form::GameInfo, u"Text"_s + num, -1, Blank);
        pc.scoreOpp = add(Form::GameInfo, u"Text"_s + QString::number(q + 7), -1, Blank);
    }
    m_team.scoreTotal = add(Form::GameInfo, u"Text6"_s, -1, Blank);

    // ---- opponent
    m_opponent.teamName =
        add(Form::OpponentsStats, u"txtoppteamname"_s, -1, u"Opponent's Stat Totals"_s);
    m_opponent.location = add(Form::OpponentsStats, u"txtopplocation"_s, -1, Blank);
    m_opponent.date = add(Form::OpponentsStats, u"txtoppdate"_s, -1, Blank);
    for (int c = 0; c < OppColumnCount; ++c) {
        m_opponent.cell[size_t(c)] =
            add(Form::OpponentsStats, QString::fromLatin1(OppNames[c]), -1, Blank);
        // Blk and TFl have no main-window copy, so their mainCopy is NoCell; each other copy keeps
        // the opponent window's control name.
        const bool copied = OppColumn(c) != OppColumn::Blk && OppColumn(c) != OppColumn::TFl;
        m_opponent.mainCopy[size_t(c)] =
            copied ? add(Form::Stat, QString::fromLatin1(OppNames[c]), -1, Empty) : NoCell;
    }
    // The opponent's quarters cell on the main window, holding the same literal design text Text4
    // as the team's.
    m_opponent.gameQtrs = add(Form::Stat, u"txtoppgameqtrs"_s, -1, u"Text4"_s);
    // The opponent total that scoreCopy copies into entry 11 and, in the overtime step, reads as a
    // number.
    m_opponent.totalPoints = add(Form::HiddenStats, u"txtopptotscore"_s, -1, Empty);
    m_opponent.totalFouls = add(Form::HiddenStats, u"txtopptotpf"_s, -1, Empty);
    m_opponent.hiddenTotal = add(Form::HiddenStats, u"txtopptotalscore"_s, -1, Blank);
    m_opponent.scoreTotal = add(Form::GameInfo, u"Text12"_s, -1, Blank);
    m_opponent.tbLetterBox = add(Form::OpponentsStats, u"txttbletter"_s, -1, Blank);
    for (int k = 0; k < ShooterCount; ++k)
        m_opponent.shooter[size_t(k)] =
            add(Form::OpponentsStats, u"cmdp"_s + QString::number(k + 1), -1, u"00"_s);

    // ---- game information
    m_gameInfo.homeTeam = add(Form::GameInfo, u"txthometeam"_s, -1, Blank);
    m_gameInfo.visitingTeam = add(Form::GameInfo, u"txtvisitingteam"_s, -1, Blank);
    m_gameInfo.date = add(Form::GameInfo, u"txtgameinfodate"_s, -1, Blank);
    m_gameInfo.location = add(Form::GameInfo, u"txtgameinfolocation"_s, -1, Blank);
    for (int k = 0; k < 3; ++k)
        m_gameInfo.officials[size_t(k)] =
            add(Form::GameInfo, u"txtofficial"_s + QString::number(k + 1), -1, Blank);
    m_gameInfo.attendance = add(Form::GameInfo, u"txtattendance"_s, -1, Blank);
    // The score table has no cells of its own. Entries 0 to 4 and 6 to 10 are the periods'
    // scoreOwn and scoreOpp ids, and entries 5 and 11 are the totals, the layout that scoreCopy
    // fills.
    for (int q = 0; q < PeriodCount; ++q) {
        m_gameInfo.score[size_t(q)] = m_periods[size_t(q)].scoreOwn;
        m_gameInfo.score[size_t(q + 6)] = m_periods[size_t(q)].scoreOpp;
    }
    m_gameInfo.score[5] = m_team.scoreTotal;
    m_gameInfo.score[11] = m_opponent.scoreTotal;

    // ---- automatic behaviours and their mirrors
    m_auto.stopClock = add(Form::PlayMinder, u"chkautostopclock"_s, -1, Zero);
    m_auto.returnOpp = add(Form::PlayMinder, u"chkautoreturnopp"_s, -1, Zero);
    m_auto.displayShotChart = add(Form::PlayMinder, u"chkautodisplayshotchart"_s, -1, Zero);
    m_auto.displayOppsChart = add(Form::PlayMinder, u"chkautodisplayoppschart"_s, -1, Zero);
    m_auto.returnShotChart = add(Form::PlayMinder, u"chkautoreturnshotchart"_s, -1, Zero);
    // Each of these is a cell separate from its PlayMinder namesake; nothing in this table ties a
    // mirror to its original.
    m_auto.statStopClock = add(Form::Stat, u"chkautostopclock"_s, -1, Zero);
    m_auto.statReturn = add(Form::Stat, u"chkautoreturn"_s, -1, Zero);
    m_auto.statDisplayShotChart = add(Form::Stat, u"chkautodisplayshotchart"_s, -1, Zero);
    m_auto.statReturnShotChart = add(Form::Stat, u"chkautoreturnshotchart"_s, -1, Zero);
    m_auto.statOppsChart = add(Form::Stat, u"chkautooppshcart"_s, -1, Zero);
    m_auto.oppStopClock = add(Form::OpponentsStats, u"chkautostopclock"_s, -1, Zero);
    m_auto.oppDisplayShotChart = add(Form::OpponentsStats, u"chkautodisplayshotchart"_s, -1, Zero);
    m_auto.chartReturn = add(Form::Chart, u"chkautoreturn"_s, -1, Zero);
    m_auto.toggle = add(Form::PlayMinder, u"cmdToggleAutoPlayMinder"_s, -1, u"(Please Wait)"_s);

    // ---- the shot chart's typed boxes
    m_chart.sceneName = add(Form::Chart, u"txteamname"_s, -1, Empty);
    m_chart.score = add(Form::Chart, u"txscore"_s, -1, Empty);
    m_chart.date = add(Form::Chart, u"txdate"_s, -1, Empty);
    m_chart.leftTeam = add(Form::Chart, u"txtleftteamname"_s, -1, Blank);
    m_chart.rightTeam = add(Form::Chart, u"txtrightteamname"_s, -1, Blank);

    // ---- clock
    m_clock.newClock = add(Form::Stat, u"lblNewClock"_s, -1, u"00:00:00"_s);
    // Two clocks on the main window, each starting at 00:00:00 with its button showing Start; each
    // clock and button is a separate cell.
    m_clock.oldClock = add(Form::Stat, u"lblclock"_s, -1, u"00:00:00"_s);
    m_clock.startStop = add(Form::Stat, u"cmdNewClockStartStop"_s, -1, u"Start"_s);
    m_clock.oldStartStop = add(Form::Stat, u"cmdclock_stopstart"_s, -1, u"Start"_s);

    // ---- the shot chart's player numbers
    for (int k = 0; k < ShooterCount; ++k)
        m_numbers.opponentNumber[size_t(k)] = add(Form::Numbers, u"Check1"_s, k + 1, Zero);

    // ---- More Stats' fixed headings (part of the print-out)
    for (int k = 4; k <= 6; ++k)
        add(Form::HiddenStats, u"Text"_s + QString::number(k), -1,
            u"udef"_s + QString::number(k - 3));
    // Like Text4 to Text6 above, whose design texts are udef1 to udef3, this heading's id is kept
    // in no field, so it is reached only through find and its key.
    add(Form::HiddenStats, u"Text35"_s, -1, u"SEE THESE GAME TOTALS STATS ON THE MAIN SCREEN"_s);
}

} // namespace sheet
