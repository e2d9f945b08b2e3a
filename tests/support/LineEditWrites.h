#pragma once
// How often each line edit of the program's windows gets a new text while
// one of these lives: a control written twice lays out and repaints its
// text twice, though the user sees only the last one.

#include "forms/FormWindow.h"

#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <vector>

namespace testing {

class LineEditWrites {
public:
    explicit LineEditWrites(const std::vector<forms::FormWindow *> &windows);

    // Every text a line edit got.
    int total() const;
    // The line edits written more than once, as "window/control xN".
    QStringList writtenMoreThanOnce() const;

private:
    QObject m_context;
    QHash<const QLineEdit *, int> m_writes;
};

} // namespace testing
