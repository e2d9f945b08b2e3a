#pragma once
// What the file command tests check: the three copies of the names after
// every command that writes names, and the file dialog as the commands set
// it up.

#include "platform/Platform.h"
#include "sheet/GameSheet.h"

#include <QtTest>

namespace filetest {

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

// Every game and roster command sets each setting of the dialog it shows.
inline void verifyFileDialog(const platform::FileDialogRequest &asked, const QString &title,
                             const QString &initialName)
{
    using namespace Qt::StringLiterals;
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.filter, u"All files (*.*)|*.*|Text files|*.txt"_s);
    QCOMPARE(asked.filterIndex, 2);
    QCOMPARE(asked.defaultExtension, u"txt"_s);
    QCOMPARE(asked.initialName, initialName);
}

} // namespace filetest
