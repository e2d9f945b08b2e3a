#pragma once
// What the roster tests check after every command that writes names.

#include "sheet/GameSheet.h"

#include <QtTest>

namespace rostertest {

// The More Stats labels and the minutes window's boxes show the buttons'
// names, slot for slot.
inline void verifyCopiesAgree(const sheet::GameSheet &sheet)
{
    using namespace Qt::StringLiterals;
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        const QString name = sheet.text(sheet.player(p).name);
        QCOMPARE(sheet.text(sheet.player(p).nameLabel), name);
        QCOMPARE(sheet.text(sheet.find(sheet::Form::MinPlyd, u"txtp%1"_s.arg(p))), name);
    }
}

} // namespace rostertest
