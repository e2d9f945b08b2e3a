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

// Builders that keep the layout tables short.
inline ControlRow label(const QString &name, int index, int l, int t, int w, int h,
                        const QString &caption)
{
    ControlRow s;
    s.name = name;
    s.index = index;
    s.kind = Kind::Label;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.caption = caption;
    return s;
}

inline ControlRow textBox(const QString &name, int index, int l, int t, int w, int h = 285,
                          bool locked = true)
{
    ControlRow s;
    s.name = name;
    s.index = index;
    s.kind = Kind::TextBox;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.locked = locked;
    s.back = rgb(0xFFFFFF);
    s.fore = rgb(0x000000);
    return s;
}

inline ControlRow button(const QString &name, int index, int l, int t, int w, int h,
                         const QString &caption, std::optional<QColor> back = std::nullopt)
{
    ControlRow s;
    s.name = name;
    s.index = index;
    s.kind = Kind::Button;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.caption = caption;
    s.back = back;
    s.align = Qt::AlignCenter;
    return s;
}

inline ControlRow checkBox(const QString &name, int index, int l, int t, int w, int h,
                           const QString &caption = QString())
{
    ControlRow s;
    s.name = name;
    s.index = index;
    s.kind = Kind::CheckBox;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.caption = caption;
    return s;
}

inline ControlRow option(const QString &name, int l, int t, int w, int h,
                         const QString &caption = QString())
{
    ControlRow s;
    s.name = name;
    s.kind = Kind::Option;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.caption = caption;
    return s;
}

inline ControlRow frame(const QString &name, int l, int t, int w, int h, const QString &caption)
{
    ControlRow s;
    s.name = name;
    s.kind = Kind::Frame;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.caption = caption;
    return s;
}

inline ControlRow picture(const QString &name, int index, int l, int t, int w, int h,
                          const QString &text)
{
    ControlRow s;
    s.name = name;
    s.index = index;
    s.kind = Kind::Picture;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    s.caption = text;
    s.align = Qt::AlignCenter;
    return s;
}

inline ControlRow comboBox(const QString &name, int index, int l, int t, int w, int h,
                           const QString &text)
{
    ControlRow s = label(name, index, l, t, w, h, text);
    s.kind = Kind::ComboBox;
    return s;
}

inline ControlRow line(const QString &name, int x1, int y1, int x2, int y2)
{
    ControlRow s;
    s.name = name;
    s.kind = Kind::Line;
    s.left = x1;
    s.top = y1;
    s.width = x2 - x1;
    s.height = y2 - y1;
    return s;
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
