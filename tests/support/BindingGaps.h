#pragma once
// Where a window and the game sheet do not meet: a text box of the window
// that shows no cell, or a cell the sheet keeps for the window that no
// control shows.

#include "forms/FormWindow.h"

#include <QSet>
#include <QStringList>

namespace testing {

using namespace Qt::StringLiterals;

inline QStringList bindingGaps(const forms::FormWindow &window)
{
    QStringList gaps;
    QSet<sheet::CellId> shown;
    for (const forms::Placed &p : window.placed()) {
        if (p.row.kind == forms::Kind::TextBox && p.cell == sheet::NoCell)
            gaps << u"no cell for "_s + p.row.objectName();
        if (p.cell != sheet::NoCell)
            shown.insert(p.cell);
    }
    const sheet::CellTable &t = sheet::GameSheet::table();
    for (sheet::CellId id = 0; id < t.size(); ++id)
        if (window.form() == t.name(id).form && !shown.contains(id))
            gaps << u"no control for "_s + t.name(id).key();
    return gaps;
}

} // namespace testing
