#include "entry/TeamState.h"

namespace entry {

TeamState::TeamState(int players, QObject *parent)
    : QObject(parent), m_playerEnabled(size_t(players), true)
{ }

void TeamState::setSelected(int slot)
{
    if (m_selected == slot)
        return;
    m_selected = slot;
    Q_EMIT changed(Part::Selection);
}

void TeamState::setRedSlot(int slot)
{
    if (m_redSlot == slot)
        return;
    m_redSlot = slot;
    Q_EMIT changed(Part::RedButton);
}

void TeamState::setStatButtonsEnabled(bool on)
{
    if (m_statButtons == on)
        return;
    m_statButtons = on;
    Q_EMIT changed(Part::StatButtons);
}

void TeamState::setTakebackEnabled(bool on)
{
    if (m_takeback == on)
        return;
    m_takeback = on;
    Q_EMIT changed(Part::Takeback);
}

void TeamState::setPlayerEnabled(int k, bool on)
{
    if (k < 1 || k > players() || m_playerEnabled[size_t(k - 1)] == on)
        return;
    m_playerEnabled[size_t(k - 1)] = on;
    Q_EMIT changed(Part::PlayerButtons);
}

void TeamState::setPending(const Pending &pending)
{
    if (m_pending == pending)
        return;
    m_pending = pending;
    Q_EMIT changed(Part::PendingEntry);
}

} // namespace entry
