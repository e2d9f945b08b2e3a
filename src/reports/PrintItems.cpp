/*
 * Collects print items from a window's placed controls into four capped lists: pictures, labels,
 * text boxes and buttons. readControl copies each control's 16-bit box, current text, alignment,
 * font and colours. collectFormItems handles the Game Information and More Stats windows and gives
 * pictures a fixed caption and size from a per-window table. collectMainScreenItems takes only
 * controls at or below the player-name heading and adds buttons. Both collectors clear the lists
 * first. On failure they return false and leave the items gathered so far in place.
 */
#include "reports/PrintItems.h"

#include "forms/FormWindow.h"
#include "reports/GameInfoWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <limits>
#include <span>

using namespace Qt::StringLiterals;

namespace reports {

using forms::ControlRow;
using forms::Kind;

bool PrintItemList::append(const PrintItem &item)
{
    // At capacity the item is rejected with a warning and the list is not changed. Callers then
    // abandon the whole collection.
    if (m_items.size() >= m_capacity) {
        qWarning("HoopLedger: more than %lld print items of one kind (at %s)",
                 static_cast<long long>(m_capacity), qPrintable(item.name));
        return false;
    }
    m_items.append(item);
    return true;
}

void PrintItems::clear()
{
    pictures.clear();
    labels.clear();
    texts.clear();
    buttons.clear();
}

namespace {

// ---- the stand-in texts of the picture boxes

struct PictureText {
    const char *name;
    const char *text;
    double size;
    TextAlign align = TextAlign::Centre;
};

// The entries are matched by control name. A picture not listed here keeps an empty caption at the
// default size.
const PictureText GameInfoPictures[] = {
    {"Picture3", "QTR1", 10},
    {"Picture4", "QTR2", 10},
    {"Picture5", "QTR3", 10},
    {"Picture6", "QTR4", 10},
    {"Picture7", "O.T.", 10},
    {"Picture8", "TOTALS", 10},
    {"Picture9", "Home Team", 12},
    {"Picture10", "Opponent's Team", 12},
    {"Picture11", "HoopLedger Team", 12},
    {"Picture12", "Visiting Team", 12},
    // The field headings end in seven blanks: the text stands clear of its field.
    {"Picture13", "Date of Game:       ", 12, TextAlign::Right},
    {"Picture14", "Game Location:       ", 12, TextAlign::Right},
    {"Picture15", "Official #1:       ", 12, TextAlign::Right},
    {"Picture16", "Official #2:       ", 12, TextAlign::Right},
    {"Picture17", "Official #3:       ", 12, TextAlign::Right},
    {"Picture18", "Attendance:       ", 12, TextAlign::Right},
};

const PictureText HiddenStatsPictures[] = {
    {"Picture3", "QTR1", 8},  {"Picture4", "QTR2", 8},  {"Picture5", "QTR3", 8},
    {"Picture6", "QTR4", 8},  {"Picture7", "O.T.", 8},  {"Picture8", "Team Score by QTR", 10},
    {"Picture9", "QTR1", 6},  {"Picture10", "QTR2", 6}, {"Picture11", "QTR3", 6},
    {"Picture12", "QTR4", 6}, {"Picture13", "O.T.", 6}, {"Picture15", "TOTAL", 8},
};

void applyPictureText(PrintItem &item, std::span<const PictureText> table, double defaultSize)
{
    // Centre alignment and the default size are set first, so a picture that matches no entry
    // still gets them.
    item.alignment = TextAlign::Centre;
    if (!item.font)
        item.font.emplace();
    item.font->pointSize = defaultSize;
    for (const PictureText &entry : table) {
        // The first matching name wins. The loop returns at once, so a later duplicate entry would
        // never be used.
        if (item.name == QLatin1StringView(entry.name)) {
            item.caption = QString::fromLatin1(entry.text);
            item.font->pointSize = entry.size;
            item.alignment = entry.align;
            return;
        }
    }
}

// ---- reading a control

bool fits16(int value)
{
    return value >= std::numeric_limits<qint16>::min()
        && value <= std::numeric_limits<qint16>::max();
}

TextAlign textAlign(Qt::Alignment align)
{
    // Horizontal centring is checked before right alignment, so a value with both flags counts as
    // centred.
    if (align & Qt::AlignHCenter)
        return TextAlign::Centre;
    if (align & Qt::AlignRight)
        return TextAlign::Right;
    return TextAlign::Left;
}

// The font the control was made with: its layout font over the window's.
platform::PrintFont layoutFont(const forms::FormWindow &window, const forms::FontSpec &row)
{
    const QFont base = window.font();
    platform::PrintFont font;
    font.family = base.family();
    font.pointSize = base.pointSizeF();
    font.bold = base.bold();
    font.italic = base.italic();
    font.underline = base.underline();
    // The layout font is applied only when at least one field is set. Bold then always comes from
    // the row: a row that sets only the family makes the font non-bold even if the window font is
    // bold.
    if (!row.family.isEmpty() || row.pointSize > 0 || row.bold) {
        if (!row.family.isEmpty())
            font.family = row.family;
        if (row.pointSize > 0)
            font.pointSize = row.pointSize;
        font.bold = row.bold;
    }
    return font;
}

QString currentText(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return QString();
}

// The fields every collected control shares: name, box, text, alignment,
// font and colours as the control has them. False when the box does not fit
// in 16 bits.
bool readControl(PrintItem &item, const forms::FormWindow &window, const forms::Placed &control)
{
    const ControlRow &row = control.row;
    // All four values are checked separately. Their sums are checked later, when printing.
    if (!fits16(row.left) || !fits16(row.top) || !fits16(row.width) || !fits16(row.height)) {
        qWarning("HoopLedger: the box of %s does not fit a print item",
                 qPrintable(row.objectName()));
        return false;
    }
    item.name = row.name;
    item.left = qint16(row.left);
    item.top = qint16(row.top);
    item.width = qint16(row.width);
    item.height = qint16(row.height);
    item.caption = currentText(control.widget);
    item.alignment = textAlign(row.align);
    item.font = layoutFont(window, row.font);
    const QWidget *w = control.widget;
    // A colour set in the layout wins. Otherwise the widget's palette role is used, and black is
    // used when there is no widget.
    item.foreColor = row.fore.value_or(w ? w->palette().color(w->foregroundRole()) : Qt::black);
    item.backColor = row.back.value_or(w ? w->palette().color(w->backgroundRole()) : Qt::black);
    return true;
}

} // namespace

void gameInfoPictureText(PrintItem &item)
{
    applyPictureText(item, GameInfoPictures, 12);
}

void hiddenStatsPictureText(PrintItem &item)
{
    applyPictureText(item, HiddenStatsPictures, 8);
}

bool collectFormItems(PrintItems &items, const forms::FormWindow &window)
{
    items.clear();
    // The window is identified by object name. Any window not named frmGameInfo gets the More
    // Stats picture texts.
    const bool gameInfo = window.objectName() == QLatin1StringView(GameInfoWindow::Name);
    const QPalette windowColours = window.client()->palette();
    for (const forms::Placed &control : window.placed()) {
        const Kind kind = control.row.kind;
        // Buttons are skipped here, so the buttons list stays empty for these windows.
        if (kind != Kind::Label && kind != Kind::TextBox && kind != Kind::Picture)
            continue;
        PrintItem item;
        if (!readControl(item, window, control))
            return false;
        // The array index is recorded only by this collector. The main-screen items keep their
        // default index.
        item.index = qint16(control.row.index);
        if (kind == Kind::Picture) {
            // A picture shows artwork, not text: it prints its stand-in text.
            item.caption.clear();
            item.foreColor = windowColours.color(QPalette::WindowText);
            item.backColor = windowColours.color(QPalette::Window);
            item.font = platform::PrintFont{u"Lucida Sans"_s, 8, true, false, false};
            if (gameInfo)
                gameInfoPictureText(item);
            else
                hiddenStatsPictureText(item);
            if (!items.pictures.append(item))
                return false;
        } else if (kind == Kind::Label) {
            if (!items.labels.append(item))
                return false;
        } else {
            // Text boxes narrower than 2000 twips print centred, whatever their alignment. Wider
            // boxes, such as the 8655-wide Text35, keep their own alignment.
            if (item.width < 2000)
                item.alignment = TextAlign::Centre;
            if (!items.texts.append(item))
                return false;
        }
    }
    return true;
}

bool collectMainScreenItems(PrintItems &items, const forms::FormWindow &stat)
{
    items.clear();
    // The player-name heading (element 19 of Label11) marks the top of the printed region.
    const forms::Placed *heading = stat.placedControl(u"Label11"_s, 19);
    if (!heading) {
        qWarning("HoopLedger: the main window has no name heading to print from");
        return false;
    }
    // The 50-twip margin keeps controls that start slightly above the heading. For example, a
    // heading at 2160 admits every control with top 2110 or more.
    const int regionTop = heading->row.top - 50;
    for (const forms::Placed &control : stat.placed()) {
        const Kind kind = control.row.kind;
        if (kind != Kind::Label && kind != Kind::TextBox && kind != Kind::Button)
            continue;
        if (control.row.top < regionTop)
            continue;
        PrintItem item;
        if (!readControl(item, stat, control))
            return false;
        if (kind == Kind::Label) {
            if (!items.labels.append(item))
                return false;
            continue;
        }
        // Labels keep their own alignment. Text boxes and buttons always print centred.
        item.alignment = TextAlign::Centre;
        if (kind == Kind::TextBox) {
            if (!items.texts.append(item))
                return false;
        } else {
            // Button text always prints black, whatever the button's palette.
            item.foreColor = Qt::black;
            if (!items.buttons.append(item))
                return false;
        }
    }
    return true;
}

} // namespace reports
