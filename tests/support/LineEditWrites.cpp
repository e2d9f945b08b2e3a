/*
 * Counts each textChanged of every QLineEdit found under the given windows while this object
 * lives. total() sums the counts, and writtenMoreThanOnce() reports the edits counted above one.
 * The connections use m_context as their context, so they end when this object is destroyed.
 */
#include "support/LineEditWrites.h"

using namespace Qt::StringLiterals;

namespace testing {

LineEditWrites::LineEditWrites(const std::vector<forms::FormWindow *> &windows)
{
    // Only line edits that exist now are watched; edits created later are never counted.
    for (const forms::FormWindow *w : windows)
        for (const QLineEdit *edit : w->findChildren<QLineEdit *>())
            QObject::connect(edit, &QLineEdit::textChanged, &m_context,
                             [this, edit] { ++m_writes[edit]; });
}

int LineEditWrites::total() const
{
    int n = 0;
    for (const int writes : m_writes)
        n += writes;
    return n;
}

QStringList LineEditWrites::writtenMoreThanOnce() const
{
    QStringList twice;
    for (auto it = m_writes.cbegin(); it != m_writes.cend(); ++it)
        if (it.value() > 1)
            twice << u"%1/%2 x%3"_s.arg(it.key()->window()->objectName(), it.key()->objectName())
                         .arg(it.value());
    // Sorted so that the list does not depend on the order in which QHash iterates.
    twice.sort();
    return twice;
}

} // namespace testing
