#include "forms/CaptionButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// Relative luminance as the WCAG define it.
double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The caption colour nearest to `text` that reads on the face: `text` itself
// where it does, else the first step from it towards black or white that
// does (one of the two always does: each reads at 4.58:1 at the least on
// the face it suits).
QColor readableCaption(const QColor &face, const QColor &text)
{
    if (contrastRatio(text, face) >= LeastCaptionContrast)
        return text;
    constexpr int Steps = 32;
    for (int step = 1; step <= Steps; ++step) {
        for (const int end : {0, 255}) {
            const auto towards = [&](int from) { return from + (end - from) * step / Steps; };
            const QColor c(towards(text.red()), towards(text.green()), towards(text.blue()));
            if (contrastRatio(c, face) >= LeastCaptionContrast)
                return c;
        }
    }
    return luminance(face) > 0.18 ? Qt::black : Qt::white;
}

// A disabled caption: the grey furthest from the enabled text that still
// reads on the face at a quarter more than the least: the smoothing of the
// thin strokes of a regular face at 8 points leaves no pixel of a stem at
// the full grey, and takes up to an eighth of its contrast. Where no grey
// reads so (red), the text colour itself: the etching tells it apart.
QColor disabledCaption(const QColor &face, const QColor &text)
{
    const bool darkText = luminance(text) < luminance(face);
    for (int step = 0; step <= 40; ++step) {
        const int level = darkText ? 160 - 4 * step : 96 + 4 * step;
        const QColor grey(level, level, level);
        if (contrastRatio(grey, face) >= 1.25 * LeastCaptionContrast)
            return grey;
    }
    return text;
}

// Where a button's caption is drawn: inside its edges.
QRect captionArea(const QRect &button)
{
    return button.adjusted(3, 2, -3, -2);
}

// The edges of a raised button as Windows drew them, whatever the face: white
// at the top left; grey, then a black outer line at the bottom right. Pressed,
// the other way round: black, then grey at the top left, white at the bottom
// right.
void drawEdges(QPainter &p, const QRect &r, bool sunken)
{
    const QColor light = Qt::white, dark(0x80, 0x80, 0x80), shadow = Qt::black;
    const int w = r.width(), h = r.height();
    if (w < 4 || h < 4)
        return;
    const QColor &topLeft = sunken ? shadow : light;
    const QColor &bottomRight = sunken ? light : shadow;
    p.fillRect(0, 0, w - 1, 1, topLeft);
    p.fillRect(0, 1, 1, h - 2, topLeft);
    p.fillRect(0, h - 1, w, 1, bottomRight);
    p.fillRect(w - 1, 0, 1, h - 1, bottomRight);
    if (sunken) {
        p.fillRect(1, 1, w - 3, 1, dark);
        p.fillRect(1, 2, 1, h - 4, dark);
    } else {
        p.fillRect(1, h - 2, w - 2, 1, dark);
        p.fillRect(w - 2, 1, 1, h - 3, dark);
    }
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

CaptionButton::CaptionButton(QWidget *parent) : CaptionButton(QString(), parent) { }

CaptionButton::CaptionButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // The face and its edges cover every pixel: nothing under it is painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionButton::setFace(const QColor &face)
{
    if (m_face == face)
        return;
    m_face = face;
    update();
}

QColor CaptionButton::face() const
{
    return m_face.isValid() ? m_face : palette().color(QPalette::Active, QPalette::Button);
}

void CaptionButton::layOut()
{
    const qreal ratio = devicePixelRatioF();
    if (m_layout.ratio == ratio && m_layout.size == size() && m_layout.caption == text()
        && m_layout.font == font())
        return;
    m_pictures.clear();
    m_layout = Layout();
    m_layout.caption = text();
    m_layout.font = font();
    m_layout.size = size();
    m_layout.ratio = ratio;
    const QRect area = captionArea(rect());
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    QFont drawn = font();
    if (QFontMetrics(drawn).horizontalAdvance(m_layout.caption) > area.width()) {
        flags |= Qt::TextWordWrap;
        // A caption too long even for its lines is drawn a little smaller.
        while (drawn.pointSizeF() > 6.5
               && QFontMetrics(drawn).boundingRect(area, flags, m_layout.caption).height()
                   > area.height())
            drawn.setPointSizeF(drawn.pointSizeF() - 0.5);
    }
    m_layout.drawnFont = drawn;
    m_layout.flags = flags;
}

QFont CaptionButton::captionFont()
{
    layOut();
    return m_layout.drawnFont;
}

const QPixmap &CaptionButton::picture(bool enabled, const QColor &text, const QColor &face)
{
    layOut();
    const auto same = [&](const Picture &p) {
        return p.enabled == enabled && p.text == text.rgba() && p.face == face.rgba();
    };
    if (const auto it = std::find_if(m_pictures.begin(), m_pictures.end(), same);
        it != m_pictures.end())
        return it->pixmap;
    // A few looks at most: enabled and disabled, and a player button's white
    // and red. Beyond that the oldest goes.
    constexpr size_t Kept = 4;
    if (m_pictures.size() == Kept)
        m_pictures.erase(m_pictures.begin());
    Picture &drawn = m_pictures.emplace_back(Picture{enabled, text.rgba(), face.rgba(), {}});
    drawn.pixmap = QPixmap(size() * m_layout.ratio);
    drawn.pixmap.setDevicePixelRatio(m_layout.ratio);
    drawn.pixmap.fill(face);
    QPainter p(&drawn.pixmap);
    p.setFont(m_layout.drawnFont);
    const QRect area = captionArea(rect());
    const QColor caption = readableCaption(face, text);
    if (!enabled) {
        // Etched, as disabled captions were drawn on Windows: on a face
        // where only a near-black grey reads (red), the etching is what
        // tells a disabled caption from an enabled one.
        const bool darkText = luminance(caption) < luminance(face);
        p.setPen(darkText ? Qt::white : Qt::black);
        p.drawText(area.translated(1, 1), m_layout.flags, m_layout.caption);
    }
    p.setPen(enabled ? caption : disabledCaption(face, caption));
    p.drawText(area, m_layout.flags, m_layout.caption);
    return drawn.pixmap;
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    const QColor faceColour = face();
    const QColor text = palette().color(QPalette::Active, QPalette::ButtonText);
    const bool sunken = isDown() || isChecked();
    QPainter p(this);
    // Pressed, the face and its caption move down and right by a pixel.
    p.drawPixmap(sunken ? QPoint(1, 1) : QPoint(0, 0), picture(isEnabled(), text, faceColour));
    drawEdges(p, rect(), sunken);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        p.setPen(QPen(readableCaption(faceColour, text), 0, Qt::DotLine));
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace forms
