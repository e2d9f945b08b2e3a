#pragma once
// The program's push buttons, drawn as Windows drew them: a solid face in the
// button's own colour, a light top-left edge, a dark bottom-right edge with a
// black outer line, sunken while pressed; the caption wraps where it does not
// fit on one line.

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <vector>

namespace forms {

// The contrast ratio of two colours as the WCAG define it (1 to 21).
double contrastRatio(const QColor &a, const QColor &b);

// The least contrast a caption keeps on its face, enabled or disabled.
inline constexpr double LeastCaptionContrast = 4.5;

// A button whose caption wraps onto a second line where it does not fit, as
// the program's wide captions ("Enter Opponent's Stat") need, and is drawn a
// little smaller where even its lines do not hold it. Its face is the colour
// given with setFace, else its palette's button colour; the face and the
// edges are solid fills and lines, so a click's repaint is cheap, and a face
// changes without a palette change (which would reach every child and give
// the style's picture cache a new key each time). A caption colour that does
// not read on its face gives way to the nearest one that does; a disabled
// caption is greyed only as far as it stays readable.
class CaptionButton : public QPushButton {
    Q_OBJECT
public:
    explicit CaptionButton(QWidget *parent = nullptr);
    explicit CaptionButton(const QString &text, QWidget *parent = nullptr);

    // The face colour; an invalid colour gives the face back to the palette.
    void setFace(const QColor &face);
    // The face colour as drawn.
    QColor face() const;
    // The font the caption is drawn in: the button's, or smaller where the
    // caption's lines do not hold it.
    QFont captionFont();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The face with its caption, drawn once for each look it is shown in
    // (enabled or not, caption and face colour), as an entry repaints some
    // forty buttons and a player button goes between white and red.
    struct Picture {
        bool enabled = true;
        QRgb text = 0, face = 0;
        QPixmap pixmap;
    };
    // The caption as laid out for one text, font and size.
    struct Layout {
        QString caption;
        QFont font;
        QSize size;
        qreal ratio = 0;
        QFont drawnFont;
        int flags = 0;
    };
    void layOut();
    const QPixmap &picture(bool enabled, const QColor &text, const QColor &face);

    QColor m_face;
    Layout m_layout;
    std::vector<Picture> m_pictures;
};

} // namespace forms
