#include "sheet/GameSheet.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace sheet {

GameSheet::GameSheet(QObject *parent) : QObject(parent)
{
    const CellTable &t = table();
    m_text.reserve(size_t(t.size()));
    for (CellId id = 0; id < t.size(); ++id)
        m_text.push_back(t.designText(id));
}

void GameSheet::setText(CellId id, const QString &text)
{
    QString &cell = m_text[size_t(id)];
    if (cell == text)
        return;
    cell = text;
    Q_EMIT cellChanged(id);
}

void GameSheet::setChecked(CellId id, bool on)
{
    static const QString One = u"1"_s, Zero = u"0"_s;
    setText(id, on ? One : Zero);
}

double GameSheet::add(CellId id, double delta)
{
    const double sum = number(id) + delta;
    setNumber(id, sum);
    return sum;
}

void GameSheet::setPercentage(CellId id, double made, double attempts)
{
    const PercentageTexts texts = percentageTexts(made, attempts);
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
    if (ids.size() == 1) {
        const CellId only = ids.front();
        connect(this, &GameSheet::cellChanged, context, [only, handler](CellId id) {
            if (id == only)
                handler(id);
        });
        return;
    }
    QSet<CellId> set(ids.begin(), ids.end());
    connect(this, &GameSheet::cellChanged, context, [set, handler](CellId id) {
        if (set.contains(id))
            handler(id);
    });
}

void GameSheet::changed()
{
    Q_EMIT stateChanged();
}

void GameSheet::setPlayerNum(int slot)
{
    if (m_playerNum == slot)
        return;
    m_playerNum = slot;
    changed();
}

void GameSheet::setRedSlot(int slot)
{
    if (m_redSlot == slot)
        return;
    m_redSlot = slot;
    changed();
}

void GameSheet::setStatButtonsEnabled(bool on)
{
    if (m_statButtonsEnabled == on)
        return;
    m_statButtonsEnabled = on;
    changed();
}

void GameSheet::setTakebackEnabled(bool on)
{
    if (m_takebackEnabled == on)
        return;
    m_takebackEnabled = on;
    changed();
}

void GameSheet::setTakeback(const QString &letter, int slot, Period period)
{
    m_tbLetter = letter;
    m_oldPlayerNum = slot;
    m_tbPeriod = period;
    changed();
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
        m_periodEnabled[size_t(period) - 1] = false;
        break;
    case Period::Ot:
        m_periodEnabled[size_t(Period::Fourth)] = false;
        m_otQuestion = u"1"_s;
        break;
    }
    changed();
    return true;
}

void GameSheet::setPeriodEnabled(Period p, bool on)
{
    if (m_periodEnabled[size_t(p)] == on)
        return;
    m_periodEnabled[size_t(p)] = on;
    changed();
}

void GameSheet::setOtQuestion(const QString &value)
{
    if (m_otQuestion == value)
        return;
    m_otQuestion = value;
    changed();
}

void GameSheet::setOppQtrs(int value)
{
    if (m_oqtrs == value)
        return;
    m_oqtrs = value;
    changed();
}

void GameSheet::setHomeQtrs(const QString &value)
{
    if (m_hqtrs == value)
        return;
    m_hqtrs = value;
    changed();
}

void GameSheet::setShooterEnabled(int k, bool on)
{
    if (k < 1 || k > ShooterCount || m_shooterEnabled[size_t(k - 1)] == on)
        return;
    m_shooterEnabled[size_t(k - 1)] = on;
    changed();
}

} // namespace sheet
