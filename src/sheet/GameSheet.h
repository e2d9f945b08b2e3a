#pragma once
// The recorded game. Every cell of the game (the player lines, the team
// totals, the period lines, the opponent line, the game information, the
// minutes and period marks, the automatic behaviours, the chart's boxes) is
// held here as text, together with the current period and the few values the
// game file keeps (`otquestion`, `oqtrs`, `hqtrs`). The windows only show
// these cells and hand typing back; every change is announced through
// cellChanged() so that every window showing a cell follows it. What the
// screens of a team show besides (the selection, the red button, the enabled
// buttons, the pending take-back) is in entry::TeamState.

#include "sheet/CellTable.h"
#include "sheet/Numbers.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace sheet {

class GameSheet : public QObject {
    Q_OBJECT
public:
    explicit GameSheet(QObject *parent = nullptr);

    static const CellTable &table() { return CellTable::instance(); }

    // ---- typed access to the cells
    const PlayerLine &player(int slot) const { return table().player(slot); }
    const PeriodLine &period(Period p) const { return table().period(p); }
    const TeamCells &team() const { return table().team(); }
    const OpponentLine &opponent() const { return table().opponent(); }
    const GameInfoFields &gameInfo() const { return table().gameInfo(); }
    const AutoCells &automatic() const { return table().automatic(); }
    const ClockCells &clock() const { return table().clock(); }
    const NumbersCells &numbers() const { return table().numbers(); }

    CellId playerCell(int slot, StatColumn c) const { return player(slot).stat[size_t(c)]; }
    CellId teamCell(StatColumn c) const { return team().stat[size_t(c)]; }
    CellId periodCell(Period p, StatColumn c) const { return period(p).stat[size_t(c)]; }
    CellId oppCell(OppColumn c) const { return opponent().cell[size_t(c)]; }

    // ---- access by window and control name
    CellId find(Form form, QStringView name, int index = -1) const
    {
        return table().find(form, name, index);
    }
    int cellCount() const { return int(m_text.size()); }

    // ---- reading and writing
    const QString &text(CellId id) const { return m_text[size_t(id)]; }
    void setText(CellId id, const QString &text);
    double number(CellId id) const { return readNumber(text(id)); }
    void setNumber(CellId id, double value) { setText(id, numberText(value)); }
    // Adds to the number the cell holds and writes the sum back; returns it
    // as the cell holds it, within LargestNumber.
    double add(CellId id, double delta);
    // A percentage cell: the plain ratio first, then the percent text.
    void setPercentage(CellId id, double made, double attempts);
    bool isChecked(CellId id) const { return text(id) == QLatin1StringView("1"); }
    void setChecked(CellId id, bool on);

    // Runs `handler(id)` whenever one of `ids` changes, for as long as
    // `context` lives: the change handlers of the cells. A handler runs
    // right after the change is announced through cellChanged(), so every
    // window shows the new text before the handler's own writes follow.
    void watch(std::initializer_list<CellId> ids, QObject *context,
               std::function<void(CellId)> handler);
    void watch(const std::vector<CellId> &ids, QObject *context,
               std::function<void(CellId)> handler);

    // Runs `writes` with the announcements held back: afterwards each cell
    // whose text differs from its text before is announced once, in the
    // order of first writing, and its handlers run then; a cell written
    // back to its old text is not announced. A cell read meanwhile gives
    // its newest text. Nested, the outermost call announces.
    void writeTogether(const std::function<void()> &writes);

    // ---- the game's values besides the cells
    // The period options: which one is selected (none before the main
    // window's load) and which are enabled.
    std::optional<Period> selectedPeriod() const { return m_period; }
    // The current period, read as the entries read it; the first quarter
    // when no option is selected yet.
    Period currentPeriod() const { return m_period.value_or(Period::First); }
    // Selects a period option as a click or code does. When the selection
    // changes, the option's own rule runs: choosing a later period disables
    // the option just before it, and overtime marks that the number of
    // overtime periods is asked at saving. Returns whether it changed.
    bool selectPeriod(Period period);
    bool isPeriodEnabled(Period p) const { return m_periodEnabled[size_t(p)]; }
    void setPeriodEnabled(Period p, bool on);

    // `otquestion`: empty until overtime is chosen, then "1"; the save
    // replaces it with the number of overtime periods.
    QString otQuestion() const { return m_otQuestion; }
    void setOtQuestion(const QString &value);
    // `oqtrs`: the opponent's periods played.
    int oppQtrs() const { return m_oqtrs; }
    void setOppQtrs(int value);
    // `hqtrs`: the own periods, written when saving.
    QString homeQtrs() const { return m_hqtrs; }
    void setHomeQtrs(const QString &value);

Q_SIGNALS:
    void cellChanged(sheet::CellId id);
    // The selected period option or an option's enabled state changed.
    void periodsChanged();
    // `otquestion`, `oqtrs` or `hqtrs` changed.
    void valuesChanged();

private:
    // cellChanged(), then the cell's handlers.
    void announce(CellId id);

    struct Watch {
        QPointer<QObject> context;
        std::function<void(CellId)> handler;
    };
    // The watches of each cell, by cell id (empty for a cell nobody watches).
    std::vector<std::vector<std::shared_ptr<const Watch>>> m_watches;

    std::vector<QString> m_text;
    // While writeTogether() runs: the cells written, each with its text
    // before, and a mark per cell that it is among them.
    int m_holding = 0;
    std::vector<std::pair<CellId, QString>> m_held;
    std::vector<bool> m_isHeld;
    std::optional<Period> m_period;
    std::array<bool, PeriodCount> m_periodEnabled{true, true, true, true, true};
    QString m_otQuestion;
    int m_oqtrs = 0;
    QString m_hqtrs;
};

} // namespace sheet
