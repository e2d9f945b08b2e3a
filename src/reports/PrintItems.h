#pragma once
// The print items of the text reports. A report does not print a picture of
// a window: it copies, for each control whose text goes on paper, the text,
// its font, its alignment and the control's box in the window's twips, and
// page printing (PagePrinting.h) then writes each text into its box.

#include "platform/Platform.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace forms {
class FormWindow;
}

namespace reports {

// Where a text sits across its box; the values are the ones the item records.
enum class TextAlign : qint16 { Left = 0, Right = 1, Centre = 2 };

struct PrintItem {
    QString name;
    // The element of a control array; -1 for a control outside one.
    qint16 index = -1;
    // The text that prints: a label's caption, a text box's text, a button's
    // caption, or a picture box's stand-in text.
    QString caption;
    TextAlign alignment = TextAlign::Left;
    std::optional<platform::PrintFont> font;
    // The control's box in twips, in the window's coordinates.
    qint16 left = 0, top = 0, width = 0, height = 0;
    // Recorded only: text prints in the printer's colour, nothing is filled.
    QColor foreColor = Qt::black, backColor = Qt::black;
};

// A list of fixed capacity: storing beyond it fails and writes nothing.
class PrintItemList {
public:
    explicit PrintItemList(qsizetype capacity) : m_capacity(capacity) { }

    qsizetype capacity() const { return m_capacity; }
    qsizetype count() const { return m_items.size(); }
    const PrintItem &at(qsizetype i) const { return m_items.at(i); }
    QList<PrintItem>::const_iterator begin() const { return m_items.cbegin(); }
    QList<PrintItem>::const_iterator end() const { return m_items.cend(); }

    // Stores the item after the others; false, storing nothing, when full.
    bool append(const PrintItem &item);
    void clear() { m_items.clear(); }

private:
    qsizetype m_capacity;
    QList<PrintItem> m_items;
};

// The four lists of one collection, printed in this order.
struct PrintItems {
    PrintItemList pictures{21};
    PrintItemList labels{101};
    PrintItemList texts{351};
    PrintItemList buttons{21};

    void clear();
};

// Clears `items`, then collects every label, text box and picture box of a
// window (More Stats or Game Information), hidden ones included, in the
// order of its controls. A text box narrower than 2000 twips is centred
// whatever its own alignment. A picture box has no text of its own: it gets
// the stand-in text of its window's table in "Lucida Sans" bold.
//
// False when a list is full or a box does not fit in 16 bits; the items
// stored before stay.
bool collectFormItems(PrintItems &items, const forms::FormWindow &window);

// Clears `items`, then collects the labels, text boxes (centred) and buttons
// of the main window's player table: every one whose own top is at most 50
// twips above the top of the table's name heading `Label11(19)`, hidden ones
// included. Controls inside a frame compare their place in the frame.
//
// False when a list is full, a box does not fit in 16 bits or the window
// has no name heading; the items stored before stay.
bool collectMainScreenItems(PrintItems &items, const forms::FormWindow &stat);

// The stand-in texts of the picture boxes, by window: text, size and
// alignment. A name not in the table gets an empty text, centred, at the
// table's default size.
void gameInfoPictureText(PrintItem &item);
void hiddenStatsPictureText(PrintItem &item);

} // namespace reports
