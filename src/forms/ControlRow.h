#pragma once
// One row of a window's layout table: a control as it stands when its window
// is created. Positions and sizes are twips from the top left corner of the
// client area (or of the frame that holds the control).

#include <QColor>
#include <QString>
#include <optional>

namespace forms {

// A colour from its RGB hex value, as the layout tables give them.
inline QColor rgb(unsigned value)
{
    return QColor(QRgb(value));
}

enum class Kind {
    Label,    // QLabel
    TextBox,  // QLineEdit; `locked` makes it read-only
    Button,   // QPushButton
    CheckBox, // QCheckBox
    Option,   // QRadioButton, exclusive with the other options of its parent
    Frame,    // QGroupBox whose caption is its title
    Picture,  // a picture box, drawn here as its text
    Line,     // a line from (left, top) to (left + width, top + height)
    ComboBox, // QComboBox, a drop-down list showing its caption until a pick
};

struct FontSpec {
    QString family;       // empty: the window's default font
    double pointSize = 0; // 0: the window's default size
    bool bold = false;
};

struct ControlRow {
    QString name;
    int index = -1; // the element of a control array; -1 for none
    Kind kind = Kind::Label;
    int left = 0, top = 0, width = 0, height = 0;
    QString caption;
    FontSpec font;
    std::optional<QColor> back;
    std::optional<QColor> fore;
    bool visible = true;
    bool enabled = true;
    bool locked = true; // text boxes only: typing refused
    QString parent;     // the frame that holds it, by name
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;

    // "txtfgm(3)" for an array element, the plain name otherwise.
    QString objectName() const
    {
        return index < 0 ? name : name + u'(' + QString::number(index) + u')';
    }
};

// The colours the layouts use, by name.
namespace palette {
inline const QColor White = rgb(0xFFFFFF), Black = rgb(0x000000), Red = rgb(0xFF0000),
                    Green = rgb(0x00FF00), Yellow = rgb(0xFFFF00), Grey = rgb(0x808080),
                    Silver = rgb(0xC0C0C0), LightGrey = rgb(0xE0E0E0), Navy = rgb(0x000080),
                    Peach = rgb(0xFFE0C0), Tan = rgb(0xEDCFA7);
} // namespace palette

// Builders that keep the layout tables short; each is a row of its kind at
// its place, with what sets that kind apart.
inline ControlRow row(Kind kind, const QString &name, int index, int l, int t, int w, int h,
                      const QString &caption = QString())
{
    ControlRow s;
    s.name = name;
    s.index = index;
    s.kind = kind;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.caption = caption;
    return s;
}

inline ControlRow label(const QString &name, int index, int l, int t, int w, int h,
                        const QString &caption)
{
    return row(Kind::Label, name, index, l, t, w, h, caption);
}

inline ControlRow textBox(const QString &name, int index, int l, int t, int w, int h = 285,
                          bool locked = true)
{
    ControlRow s = row(Kind::TextBox, name, index, l, t, w, h);
    s.locked = locked;
    s.back = palette::White;
    s.fore = palette::Black;
    return s;
}

inline ControlRow button(const QString &name, int index, int l, int t, int w, int h,
                         const QString &caption, std::optional<QColor> back = std::nullopt)
{
    ControlRow s = row(Kind::Button, name, index, l, t, w, h, caption);
    s.back = back;
    s.align = Qt::AlignCenter;
    return s;
}

inline ControlRow checkBox(const QString &name, int index, int l, int t, int w, int h,
                           const QString &caption = QString())
{
    return row(Kind::CheckBox, name, index, l, t, w, h, caption);
}

inline ControlRow option(const QString &name, int l, int t, int w, int h,
                         const QString &caption = QString())
{
    return row(Kind::Option, name, -1, l, t, w, h, caption);
}

inline ControlRow frame(const QString &name, int l, int t, int w, int h, const QString &caption)
{
    return row(Kind::Frame, name, -1, l, t, w, h, caption);
}

inline ControlRow picture(const QString &name, int index, int l, int t, int w, int h,
                          const QString &text)
{
    ControlRow s = row(Kind::Picture, name, index, l, t, w, h, text);
    s.align = Qt::AlignCenter;
    return s;
}

inline ControlRow comboBox(const QString &name, int index, int l, int t, int w, int h,
                           const QString &text)
{
    return row(Kind::ComboBox, name, index, l, t, w, h, text);
}

inline ControlRow line(const QString &name, int x1, int y1, int x2, int y2)
{
    return row(Kind::Line, name, -1, x1, y1, x2 - x1, y2 - y1);
}

// Fluent adjustments: `textBox(...) | colours(red, white)`.
struct Colours {
    std::optional<QColor> back, fore;
};
inline ControlRow operator|(ControlRow s, const Colours &c)
{
    if (c.back)
        s.back = c.back;
    if (c.fore)
        s.fore = c.fore;
    return s;
}
inline ControlRow operator|(ControlRow s, const FontSpec &f)
{
    s.font = f;
    return s;
}
struct Hidden { };
inline ControlRow operator|(ControlRow s, Hidden)
{
    s.visible = false;
    return s;
}
struct Disabled { };
inline ControlRow operator|(ControlRow s, Disabled)
{
    s.enabled = false;
    return s;
}
struct Open { }; // a text box that accepts typing
inline ControlRow operator|(ControlRow s, Open)
{
    s.locked = false;
    return s;
}
struct In {
    QString frame;
};
inline ControlRow operator|(ControlRow s, const In &in)
{
    s.parent = in.frame;
    return s;
}
struct Align {
    Qt::Alignment align;
};
inline ControlRow operator|(ControlRow s, Align a)
{
    s.align = a.align;
    return s;
}

} // namespace forms
