/*
 * Holds one team's screen state. Each setter emits changed once, naming its part, and only when
 * the value actually differs. The entry log changes without any signal.
 */
#include "entry/TeamState.h"

namespace entry {

TeamState::TeamState(int players, QObject *parent)
    : QObject(parent), m_playerEnabled(size_t(players), true)
{ }

// For Pending, the defaulted equality compares the entry pointer, the slot and the period.
template <class T> void TeamState::update(T &value, const T &to, Part part)
{
    if (value == to)
        return;
    value = to;
    Q_EMIT changed(part);
}

void TeamState::setSelected(int slot)
{
    update(m_selected, slot, Part::Selection);
}

void TeamState::setRedSlot(int slot)
{
    update(m_redSlot, slot, Part::RedButton);
}

void TeamState::setStatButtonsEnabled(bool on)
{
    update(m_statButtons, on, Part::StatButtons);
}

void TeamState::setTakebackEnabled(bool on)
{
    update(m_takeback, on, Part::Takeback);
}

void TeamState::setPlayerEnabled(int k, bool on)
{
    // A k outside 1..players() is ignored and emits nothing.
    if (k < 1 || k > players() || m_playerEnabled[size_t(k - 1)] == on)
        return;
    m_playerEnabled[size_t(k - 1)] = on;
    Q_EMIT changed(Part::PlayerButtons);
}

void TeamState::setPending(const Pending &pending)
{
    update(m_pending, pending, Part::PendingEntry);
}

void TeamState::dropLoggedEntry(size_t index)
{
    // An index past the end is ignored; no signal either way.
    if (index < m_log.size())
        m_log.erase(m_log.begin() + std::ptrdiff_t(index));
}

} // namespace entry
