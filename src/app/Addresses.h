#pragma once
// The addresses the About window shows and the workbook's order page. Each
// is a setting (application "HoopLedger", section "Settings"); until the
// maker sets them they are placeholders under `.example`.

#include "platform/Platform.h"

#include <QString>

namespace app {

inline constexpr const char *ContactKey = "Contact E-mail";
inline constexpr const char *WebKey = "Web Address";
inline constexpr const char *OrderPageKey = "Workbook Order Page";
inline constexpr const char *DefaultContact = "help@hoopledger.example";
inline constexpr const char *DefaultWeb = "https://www.hoopledger.example/";
inline constexpr const char *DefaultOrderPage = "https://www.hoopledger.example/workbook/";

inline QString address(const char *key, const char *placeholder)
{
    return platform::setting(QString::fromLatin1(key), QString::fromLatin1(placeholder));
}

} // namespace app
