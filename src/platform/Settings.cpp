/*
 * Reads and writes the settings through whichever settings store the platform's services hold,
 * under the application title, the section "Settings" and each setting's key from the table. When
 * a value is missing, blank or no store is installed, the table's default is used instead.
 */
#include "platform/Settings.h"

#include "platform/Platform.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// A row for every setting, each at its setting's place.
constexpr bool tableInOrder()
{
    // settingDef() looks a row up by position, so each row must sit at its setting's index, and
    // the count must reach the last enumerator; a setting added after SupportAddress needs that
    // check moved to it.
    for (size_t i = 0; i < std::size(SettingTable); ++i)
        if (size_t(SettingTable[i].setting) != i)
            return false;
    return std::size(SettingTable) == size_t(Setting::SupportAddress) + 1;
}
static_assert(tableInOrder());

const QString Section = u"Settings"_s;
const QString On = u"1"_s;

QString key(Setting setting)
{
    return QString::fromLatin1(settingDef(setting).key);
}

QString defaultValue(Setting setting)
{
    return QString::fromLatin1(settingDef(setting).defaultValue);
}

} // namespace

const SettingDef &settingDef(Setting setting)
{
    return SettingTable[size_t(setting)];
}

QString settingText(Setting setting)
{
    Q_ASSERT(settingDef(setting).kind == SettingKind::Text);
    const QString fallback = defaultValue(setting);
    SettingsStore *store = services().settings;
    if (!store)
        return fallback;
    const QString value =
        store->read(applicationTitle(), Section, key(setting), fallback).trimmed();
    // A value of only spaces trims to empty and so reads as the default.
    return value.isEmpty() ? fallback : value;
}

bool settingOn(Setting setting)
{
    Q_ASSERT(settingDef(setting).kind == SettingKind::Switch);
    const QString fallback = defaultValue(setting);
    SettingsStore *store = services().settings;
    // Only the exact text "1" is on: a stored "true" or " 1" reads off. With no store,
    // AutomaticPlayMinder's default "1" reads on.
    return (store ? store->read(applicationTitle(), Section, key(setting), fallback) : fallback)
        == On;
}

bool setSettingOn(Setting setting, bool on)
{
    Q_ASSERT(settingDef(setting).kind == SettingKind::Switch);
    SettingsStore *store = services().settings;
    // False at once when no store is installed; nothing is written then.
    return store && store->write(applicationTitle(), Section, key(setting), on ? On : u"0"_s);
}

} // namespace platform
