#pragma once
// What a team's screen shows besides the cells of the game: the selected
// player, the player button shown red, whether the stat buttons and
// "Takeback" are enabled, which player buttons are enabled, and the entry
// that the take-back would reverse (with the log of entries that a
// repeatable take-back works through). One object per team; every change of
// one of them is announced once, naming the part that changed, so that a
// window refreshes just the controls of that part.

#include "entry/Bookings.h"

#include <QObject>
#include <vector>

namespace entry {

// The entry a take-back would reverse: its definition, its slot and its
// period. The code is only what the screens show of it.
struct Pending {
    const EntryDef *entry = nullptr;
    int slot = 0;
    sheet::Period period = sheet::Period::First;

    QString code() const { return entry ? entry->code : QString(); }
    bool operator==(const Pending &) const = default;
};

class TeamState : public QObject {
    Q_OBJECT
public:
    enum class Part { Selection, RedButton, StatButtons, Takeback, PlayerButtons, PendingEntry };
    Q_ENUM(Part)

    // As the team's window is drawn: no selection, every button white and
    // enabled, nothing to take back.
    explicit TeamState(int players, QObject *parent = nullptr);

    int players() const { return int(m_playerEnabled.size()); }

    // `playernum`: the selected slot, 0 = none.
    int selected() const { return m_selected; }
    void setSelected(int slot);
    // The player button shown red (0 = none). Usually the selected player,
    // but the clearing forgets the selection and leaves the colour.
    int redSlot() const { return m_redSlot; }
    void setRedSlot(int slot);
    // The stat buttons are enabled and disabled together.
    bool statButtonsEnabled() const { return m_statButtons; }
    void setStatButtonsEnabled(bool on);
    bool takebackEnabled() const { return m_takeback; }
    void setTakebackEnabled(bool on);
    // Player button k (1..players()).
    bool playerEnabled(int k) const
    {
        return k >= 1 && k <= players() && m_playerEnabled[size_t(k - 1)];
    }
    void setPlayerEnabled(int k, bool on);

    const Pending &pending() const { return m_pending; }
    void setPending(const Pending &pending);

    // The entries booked since the last clearing and not taken back yet,
    // oldest first, each with its period: what a repeatable take-back (the
    // opponent's) still has to reverse. Nothing shows it.
    const std::vector<Pending> &entryLog() const { return m_log; }
    void logEntry(const Pending &entry) { m_log.push_back(entry); }
    void dropLoggedEntry(size_t index);
    void clearEntryLog() { m_log.clear(); }

Q_SIGNALS:
    void changed(entry::TeamState::Part part);

private:
    // Sets a part and announces it, when it changes.
    template <class T> void update(T &value, const T &to, Part part);

    int m_selected = 0;
    int m_redSlot = 0;
    bool m_statButtons = true;
    bool m_takeback = true;
    std::vector<bool> m_playerEnabled;
    Pending m_pending;
    std::vector<Pending> m_log;
};

} // namespace entry
