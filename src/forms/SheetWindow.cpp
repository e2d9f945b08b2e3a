/*
 * Makes the windows that show a form of the sheet, and draws the ball and logo pictures they
 * share. The constructor gives each window its fixed chrome. addArtwork places a picture behind
 * the other controls that is drawn only on first show. ballPicture and logoPicture go through a
 * pixmap cache keyed by picture and size, so windows asking for the same size share one drawing.
 */
#include "forms/SheetWindow.h"

#include "forms/Twips.h"
#include "forms/WindowRegistry.h"

#include <QLabel>
#include <QPainter>
#include <QPixmapCache>

using namespace Qt::StringLiterals;

namespace forms {

SheetWindow::SheetWindow(const QString &name, sheet::Form form, sheet::GameSheet *sheet,
                         WindowRegistry *windows, const QString &title, const QString &fontFamily,
                         const QColor &background)
    : FormWindow(name, form, sheet, windows)
{
    // Fields in order: title, the family at 8.25, background, fixed border, centred on first show;
    // the minimise button keeps its default.
    applyChrome({title, {fontFamily, 8.25}, background, true, true});
}

QWidget *SheetWindow::addArtwork(const QString &name, int left, int top, int width, int height,
                                 QPixmap (*draw)(int widthPx, int heightPx))
{
    auto *art = new QLabel(client());
    art->setObjectName(name);
    art->setGeometry(forms::pxRect(QRect(left, top, width, height)));
    art->setProperty("twips", QRect(left, top, width, height));
    // The size is captured now, so a later resize of the label does not change the size the
    // picture is drawn at.
    drawWhenShown(art, [draw, size = art->size()] { return draw(size.width(), size.height()); });
    art->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Clicks pass through the picture, and lower() puts it under every sibling control.
    art->lower();
    return art;
}

void SheetWindow::backToMainScreen()
{
    hide();
    if (windows())
        windows()->showWithFocus(sheet::Form::Stat, true);
}

namespace {

// A picture drawn once for each size and then shared: several windows show
// the same ball and logo.
QPixmap drawnOnce(const char *what, int w, int h, QPixmap (*draw)(int, int))
{
    // The size is part of the key, so a 32x32 and a 48x48 ball are cached apart.
    const QString key = u"hoopledger/%1/%2x%3"_s.arg(QLatin1StringView(what)).arg(w).arg(h);
    QPixmap pm;
    // An entry the cache dropped is drawn again.
    if (!QPixmapCache::find(key, &pm)) {
        pm = draw(w, h);
        QPixmapCache::insert(key, pm);
    }
    return pm;
}

QPixmap drawBall(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // For 40x30 this gives d = 26 and a ball at (7, 2), centred with 2 px to spare on the short
    // side.
    const int d = std::min(w, h) - 4;
    const QRectF ball((w - d) / 2.0, (h - d) / 2.0, d, d);
    p.setPen(QPen(QColor(0x40, 0x20, 0x00), 1.5));
    p.setBrush(QColor(0xE0, 0x70, 0x20));
    p.drawEllipse(ball);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(ball.left(), ball.center().y()), QPointF(ball.right(), ball.center().y()));
    p.drawLine(QPointF(ball.center().x(), ball.top()), QPointF(ball.center().x(), ball.bottom()));
    // Each seam is the part of a slightly wider ellipse, shifted about half a ball sideways, that
    // falls inside the ball; angles are in sixteenths of a degree.
    p.drawArc(ball.adjusted(-d * 0.55, 0, -d * 0.45, 0), -60 * 16, 120 * 16);
    p.drawArc(ball.adjusted(d * 0.45, 0, d * 0.55, 0), 120 * 16, 120 * 16);
    return pm;
}

QPixmap drawLogo(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 8), 8, 8);
    // For h = 60 the ball is 38x38 at (10, 8).
    const QPixmap ball = ballPicture(h - 22, h - 22);
    p.drawPixmap(10, 8, ball);
    QFont f(u"Tahoma"_s);
    f.setBold(true);
    const QString name = u"HoopLedger"_s;
    const QRect text(h, 4, w - h - 12, h / 2);
    // Starts at two fifths of the height, never under 10 px, and shrinks one pixel at a time until
    // the name fits, down to 8 px.
    int size = std::max(10, h * 2 / 5);
    f.setPixelSize(size);
    while (size > 8 && QFontMetrics(f).horizontalAdvance(name) > text.width())
        f.setPixelSize(--size);
    p.setFont(f);
    p.setPen(QColor(0x80, 0x00, 0x00));
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, name);
    // The subtitle is half the title size, never under 9 px.
    f.setPixelSize(std::max(9, size / 2));
    p.setFont(f);
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.drawText(QRect(h, h / 2 + 4, w - h - 12, h / 2 - 8), Qt::AlignLeft | Qt::AlignTop,
               u"Basketball Stats"_s);
    return pm;
}

} // namespace

QPixmap ballPicture(int w, int h)
{
    return drawnOnce("ball", w, h, drawBall);
}

QPixmap logoPicture(int w, int h)
{
    return drawnOnce("logo", w, h, drawLogo);
}

} // namespace forms
