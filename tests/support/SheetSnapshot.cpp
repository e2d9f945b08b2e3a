/*
 * Copies every cell's text of a GameSheet, indexed by CellId. It then compares two snapshots cell
 * by cell and names each cell by its key in the sheet's table. Each comparison walks this
 * snapshot's size and reads later at the same index, so both must come from sheets of the same
 * table.
 */
#include "support/SheetSnapshot.h"

#include "sheet/Numbers.h"

using namespace Qt::StringLiterals;

namespace testing {

SheetSnapshot::SheetSnapshot(const sheet::GameSheet &sheet)
{
    m_text.reserve(size_t(sheet.cellCount()));
    for (sheet::CellId id = 0; id < sheet.cellCount(); ++id)
        m_text.push_back(sheet.text(id));
}

QMap<QString, QString> SheetSnapshot::changesTo(const SheetSnapshot &later) const
{
    QMap<QString, QString> changes;
    const sheet::CellTable &t = sheet::GameSheet::table();
    for (size_t i = 0; i < m_text.size(); ++i)
        if (m_text[i] != later.m_text[i])
            changes.insert(t.name(sheet::CellId(i)).key(), m_text[i] + u" -> "_s + later.m_text[i]);
    return changes;
}

QStringList SheetSnapshot::changedCells(const SheetSnapshot &later) const
{
    QStringList cells;
    const sheet::CellTable &t = sheet::GameSheet::table();
    for (size_t i = 0; i < m_text.size(); ++i)
        if (m_text[i] != later.m_text[i])
            cells << t.name(sheet::CellId(i)).key() + u'=' + later.m_text[i];
    // Sorted by the "key=new text" string; numberDifferences keeps the cells' index order instead.
    cells.sort();
    return cells;
}

QStringList SheetSnapshot::numberDifferences(const SheetSnapshot &later) const
{
    QStringList diffs;
    const sheet::CellTable &t = sheet::GameSheet::table();
    for (size_t i = 0; i < m_text.size(); ++i)
        if (sheet::readNumber(m_text[i]) != sheet::readNumber(later.m_text[i]))
            diffs << t.name(sheet::CellId(i)).key() + u": "_s + m_text[i] + u" -> "_s
                    + later.m_text[i];
    return diffs;
}

} // namespace testing
