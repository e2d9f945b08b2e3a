#pragma once
// The whole game sheet at one moment, to compare cell by cell.

#include "sheet/GameSheet.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace testing {

class SheetSnapshot {
public:
    explicit SheetSnapshot(const sheet::GameSheet &sheet);

    const QString &text(sheet::CellId id) const { return m_text[size_t(id)]; }

    // The cells whose text differs: key -> "old -> new".
    QMap<QString, QString> changesTo(const SheetSnapshot &later) const;
    // The cells whose text changed, as "key=new text", sorted.
    QStringList changedCells(const SheetSnapshot &later) const;
    // The cells that differ when read as numbers: "key: old -> new".
    QStringList numberDifferences(const SheetSnapshot &later) const;

private:
    std::vector<QString> m_text;
};

} // namespace testing
