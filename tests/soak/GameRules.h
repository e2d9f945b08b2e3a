#pragma once
// The rules a game sheet keeps whatever was clicked to fill it, as long as
// nobody typed into its figures: every count a plain whole number, none below
// zero, each team total the sum of the fifteen players and of the five
// periods, made never above attempted, each percentage its made over its
// attempted in the program's format, the opponent's points and fouls of the
// periods adding up to its totals, and the copies on the other windows equal
// to what they copy. gameRuleBreaks() lists every rule broken.

#include "sheet/GameSheet.h"

#include <QStringList>
#include <cmath>

namespace soak {

using namespace Qt::StringLiterals;
using namespace sheet;

// A count: a whole number of zero or more, written as the program writes
// numbers. Empty when it is one, else what is wrong with it.
inline QString countProblem(const GameSheet &sheet, CellId id, const QString &where)
{
    const QString &text = sheet.text(id);
    const double n = sheet.number(id);
    if (n < 0)
        return where + u" is below 0: "_s + text;
    if (text != numberText(std::floor(n)))
        return where + u" holds no plain whole number: \""_s + text + u'"';
    return QString();
}

class GameRules {
public:
    explicit GameRules(const GameSheet &sheet) : s(sheet) { }

    QStringList breaks()
    {
        ownTeam();
        opponent();
        return m_breaks;
    }

    static bool isCount(StatColumn c)
    {
        return c != StatColumn::Qtrs && c != StatColumn::FgPer && c != StatColumn::FtPer
            && c != StatColumn::TpPer;
    }
    static bool isCount(OppColumn c)
    {
        return c != OppColumn::FgPer && c != OppColumn::FtPer && c != OppColumn::TpPer;
    }

private:
    template <class Column> struct Shot {
        Column made, attempts, percent;
    };

    void broken(const QString &what) { m_breaks << what; }
    void count(CellId id, const QString &where)
    {
        if (const QString problem = countProblem(s, id, where); !problem.isEmpty())
            broken(problem);
    }

    // Made never above attempted; nothing attempted shows "0" (the clearing's
    // and some take-backs' text) or "0.00%".
    void percentage(CellId made, CellId attempts, CellId percent, const QString &where)
    {
        const double m = s.number(made), a = s.number(attempts);
        if (m > a)
            broken(u"%1: %2 made of %3 attempted"_s.arg(where).arg(m).arg(a));
        const QString &shown = s.text(percent);
        if (a > 0 ? shown != percentText(m / a) : shown != u"0"_s && shown != u"0.00%"_s)
            broken(u"%1: %2 of %3 shows \"%4\""_s.arg(where).arg(m).arg(a).arg(shown));
    }
    void sum(double total, double parts, const QString &what)
    {
        if (total != parts)
            broken(
                u"%1: the total is %2, the parts add up to %3"_s.arg(what).arg(total).arg(parts));
    }

    void ownTeam()
    {
        for (int c = 0; c < StatColumnCount; ++c) {
            const StatColumn column = StatColumn(c);
            if (!isCount(column))
                continue;
            const QString name = QString::fromLatin1(statColumnNames(column).team);
            double players = 0, periods = 0;
            for (int p = 1; p <= PlayerCount; ++p) {
                count(s.playerCell(p, column), u"%1 of player %2"_s.arg(name).arg(p));
                players += s.number(s.playerCell(p, column));
            }
            for (Period q : AllPeriods) {
                count(s.periodCell(q, column), name + u" in "_s + periodTag(q));
                periods += s.number(s.periodCell(q, column));
            }
            count(s.teamCell(column), name);
            sum(s.number(s.teamCell(column)), players, name + u" of the players"_s);
            sum(s.number(s.teamCell(column)), periods, name + u" of the periods"_s);
        }
        static constexpr Shot<StatColumn> shots[] = {
            {StatColumn::Fgm, StatColumn::Fga, StatColumn::FgPer},
            {StatColumn::Ftm, StatColumn::Fta, StatColumn::FtPer},
            {StatColumn::Tpm, StatColumn::Tpa, StatColumn::TpPer}};
        for (const Shot<StatColumn> &shot : shots) {
            const QString name = QString::fromLatin1(statColumnNames(shot.percent).team);
            for (int p = 1; p <= PlayerCount; ++p)
                percentage(s.playerCell(p, shot.made), s.playerCell(p, shot.attempts),
                           s.playerCell(p, shot.percent), u"%1 of player %2"_s.arg(name).arg(p));
            for (Period q : AllPeriods)
                percentage(s.periodCell(q, shot.made), s.periodCell(q, shot.attempts),
                           s.periodCell(q, shot.percent), name + u" in "_s + periodTag(q));
            percentage(s.teamCell(shot.made), s.teamCell(shot.attempts), s.teamCell(shot.percent),
                       name);
        }
        sum(s.number(s.team().hiddenPoints), s.number(s.teamCell(StatColumn::Points)),
            u"More Stats' points"_s);
        sum(s.number(s.team().hiddenFouls), s.number(s.teamCell(StatColumn::PFl)),
            u"More Stats' fouls"_s);
    }

    void opponent()
    {
        const OpponentLine &o = s.opponent();
        for (int c = 0; c < OppColumnCount; ++c) {
            const QString name = QString::fromLatin1(oppColumnName(OppColumn(c)));
            if (isCount(OppColumn(c)))
                count(o.cell[size_t(c)], name);
            const CellId copy = o.mainCopy[size_t(c)];
            if (copy != NoCell && s.text(copy) != s.text(o.cell[size_t(c)]))
                broken(u"the main window shows %1 as \"%2\", the opponent window as \"%3\""_s.arg(
                    name, s.text(copy), s.text(o.cell[size_t(c)])));
        }
        static constexpr Shot<OppColumn> shots[] = {
            {OppColumn::Fgm, OppColumn::Fga, OppColumn::FgPer},
            {OppColumn::Ftm, OppColumn::Fta, OppColumn::FtPer},
            {OppColumn::Tpm, OppColumn::Tpa, OppColumn::TpPer}};
        for (const Shot<OppColumn> &shot : shots)
            percentage(s.oppCell(shot.made), s.oppCell(shot.attempts), s.oppCell(shot.percent),
                       QString::fromLatin1(oppColumnName(shot.percent)));
        double points = 0, fouls = 0;
        for (Period q : AllPeriods) {
            count(s.period(q).oppPoints, u"opponent's points in "_s + periodTag(q));
            count(s.period(q).oppFouls, u"opponent's fouls in "_s + periodTag(q));
            points += s.number(s.period(q).oppPoints);
            fouls += s.number(s.period(q).oppFouls);
        }
        const double totalPoints = s.number(s.oppCell(OppColumn::Points));
        sum(totalPoints, points, u"opponent's points of the periods"_s);
        sum(s.number(o.totalPoints), totalPoints, u"More Stats' opponent points"_s);
        const double totalFouls = s.number(s.oppCell(OppColumn::PFl));
        sum(totalFouls, fouls, u"opponent's fouls of the periods"_s);
        sum(s.number(o.totalFouls), totalFouls, u"More Stats' opponent fouls"_s);
    }

    const GameSheet &s;
    QStringList m_breaks;
};

} // namespace soak
