/*
 * Keeps each cell's text in a vector indexed by CellId, starting from the table's design texts,
 * and announces every change through cellChanged() and then the cell's watch handlers. setText()
 * either announces at once or, inside writeTogether(), records each cell's text before its first
 * write, so that the outermost call announces only cells whose text ended up different. The
 * number, check and percentage writers all go through setText(). The period selection, its enabled
 * flags and the three saved values sit beside the cells and have their own signals.
 */
#include "sheet/GameSheet.h"

#include <QSet>

#include <utility>

using namespace Qt::StringLiterals;

namespace sheet {

GameSheet::GameSheet(QObject *parent) : QObject(parent)
{
    const CellTable &t = table();
    m_text.reserve(size_t(t.size()));
    for (CellId id = 0; id < t.size(); ++id)
        m_text.push_back(t.designText(id));
    // Sized to the cell count so that any CellId from the table also indexes the watches and held
    // marks.
    m_watches.resize(m_text.size());
    m_isHeld.resize(m_text.size());
}

void GameSheet::setText(CellId id, const QString &text)
{
    QString &cell = m_text[size_t(id)];
    // An unchanged text is neither announced nor recorded as held.
    if (cell == text)
        return;
    if (m_holding > 0) {
        // Only the first write keeps the text from before, so "2" → "3" → "2" inside
        // writeTogether() ends equal to it and is not announced.
        if (!m_isHeld[size_t(id)]) {
            m_isHeld[size_t(id)] = true;
            m_held.emplace_back(id, cell);
        }
        cell = text;
        return;
    }
    cell = text;
    announce(id);
}

void GameSheet::announce(CellId id)
{
    Q_EMIT cellChanged(id);
    if (m_watches[size_t(id)].empty())
        return;
    // A handler may watch more cells; run the ones there are now.
    const std::vector<std::shared_ptr<const Watch>> watches = m_watches[size_t(id)];
    for (const std::shared_ptr<const Watch> &w : watches)
        if (w->context)
            w->handler(id);
}

void GameSheet::writeTogether(const std::function<void()> &writes)
{
    ++m_holding;
    writes();
    if (--m_holding > 0)
        return;
    // The held list is emptied and the marks cleared before any announcing, so writes made by
    // handlers announce at once.
    const std::vector<std::pair<CellId, QString>> held = std::exchange(m_held, {});
    for (const auto &[id, before] : held)
        m_isHeld[size_t(id)] = false;
    for (const auto &[id, before] : held)
        if (m_text[size_t(id)] != before)
            announce(id);
}

void GameSheet::setChecked(CellId id, bool on)
{
    static const QString One = u"1"_s, Zero = u"0"_s;
    setText(id, on ? One : Zero);
}

double GameSheet::add(CellId id, double delta)
{
    const double sum = heldNumber(number(id) + delta);
    setNumber(id, sum);
    return sum;
}

void GameSheet::setPercentage(CellId id, double made, double attempts)
{
    const PercentageTexts texts = percentageTexts(made, attempts);
    // Outside writeTogether() both texts are announced, e.g. made 1 of 4 gives "0.25" and then
    // "25.00%".
    setText(id, texts.plain);
    setText(id, texts.formatted);
}

void GameSheet::watch(std::initializer_list<CellId> ids, QObject *context,
                      std::function<void(CellId)> handler)
{
    watch(std::vector<CellId>(ids), context, std::move(handler));
}

void GameSheet::watch(const std::vector<CellId> &ids, QObject *context,
                      std::function<void(CellId)> handler)
{
    const auto watch = std::make_shared<const Watch>(Watch{context, std::move(handler)});
    for (CellId id : ids)
        m_watches[size_t(id)].push_back(watch);
}

bool GameSheet::selectPeriod(Period period)
{
    if (m_period == period)
        return false;
    m_period = period;
    switch (period) {
    case Period::First:
        break;
    case Period::Second:
    case Period::Third:
    case Period::Fourth:
        // Second disables First, Third disables Second, and so on; First disables nothing.
        m_periodEnabled[size_t(period) - 1] = false;
        break;
    case Period::Ot:
        m_periodEnabled[size_t(Period::Fourth)] = false;
        // Set directly, so only periodsChanged() is emitted, not valuesChanged().
        m_otQuestion = u"1"_s;
        break;
    }
    Q_EMIT periodsChanged();
    return true;
}

void GameSheet::setPeriodEnabled(Period p, bool on)
{
    if (m_periodEnabled[size_t(p)] == on)
        return;
    m_periodEnabled[size_t(p)] = on;
    Q_EMIT periodsChanged();
}

void GameSheet::setOtQuestion(const QString &value)
{
    if (m_otQuestion == value)
        return;
    m_otQuestion = value;
    Q_EMIT valuesChanged();
}

void GameSheet::setOppQtrs(int value)
{
    if (m_oqtrs == value)
        return;
    m_oqtrs = value;
    Q_EMIT valuesChanged();
}

void GameSheet::setHomeQtrs(const QString &value)
{
    if (m_hqtrs == value)
        return;
    m_hqtrs = value;
    Q_EMIT valuesChanged();
}

} // namespace sheet
