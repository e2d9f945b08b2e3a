#pragma once
// Every setting of the program with its default, in one table. They live in
// the per-user settings store under application "HoopLedger", section
// "Settings"; nothing else reads or writes the store by key.

#include <QString>

namespace platform {

enum class Setting : unsigned char {
    AutomaticPlayMinder, // the PlayMinder boxes at start-up
    ContactEmail,        // About's e-mail address
    WebAddress,          // About's web address
    WorkbookOrderPage,   // the page the workbook is ordered from
    UpdateHost,          // where the online update looks
    SupportAddress,      // named in the update's refusals
};

// How a stored value reads: a text is trimmed and a blank one counts as
// missing; a switch is on exactly while it holds "1".
enum class SettingKind : unsigned char { Text, Switch };

struct SettingDef {
    Setting setting;
    const char *key;
    SettingKind kind;
    const char *defaultValue;
};

// The addresses left to the maker are placeholders under `.example` until set.
inline constexpr SettingDef SettingTable[] = {
    {Setting::AutomaticPlayMinder, "Automatic PlayMinder", SettingKind::Switch, "1"},
    {Setting::ContactEmail, "Contact E-mail", SettingKind::Text, "help@hoopledger.example"},
    {Setting::WebAddress, "Web Address", SettingKind::Text, "https://www.hoopledger.example/"},
    {Setting::WorkbookOrderPage, "Workbook Order Page", SettingKind::Text,
     "https://www.hoopledger.example/workbook/"},
    {Setting::UpdateHost, "Update Host", SettingKind::Text, "updates.hoopledger.example"},
    {Setting::SupportAddress, "Support Address", SettingKind::Text,
     "https://support.hoopledger.example/"},
};

const SettingDef &settingDef(Setting setting);

// A text setting as stored, or its default when it is missing or blank or
// when no settings store is installed.
QString settingText(Setting setting);

// A switch: on when the store holds "1", its default when it is missing or
// no store is installed, off for anything else.
bool settingOn(Setting setting);

// Stores a switch as "1" or "0"; false when the store refused the write or
// none is installed.
bool setSettingOn(Setting setting, bool on);

} // namespace platform
