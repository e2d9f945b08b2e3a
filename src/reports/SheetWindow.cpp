/*
 * Gives More Stats and Game Information their shared window behaviour and helpers. The constructor
 * sets a frame with no maximise button, and showEvent centres the window the first time the
 * program shows it. fitCellTexts hooks the narrow line edits so that their text is refitted
 * through fittingFont, which keeps one cache of answers for every window. addArtwork puts a
 * picture label beneath the controls. focusMainWindow brings the main window forward, and
 * ballPicture and logoPicture paint the artwork at any pixel size.
 */
#include "reports/SheetWindow.h"

#include "forms/Twips.h"
#include "forms/WindowRegistry.h"

#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QScreen>
#include <QShowEvent>

namespace reports {

SheetWindow::SheetWindow(const QString &name, sheet::Form form, sheet::GameSheet *sheet,
                         forms::WindowRegistry *windows)
    : FormWindow(name, form, sheet, windows)
{
    // CustomizeWindowHint keeps only the hints listed, so the title bar has the system menu,
    // minimise and close buttons and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

namespace {

// Room for text inside a line edit: its width less the frame, the edit's
// own margin of 2 pixels on each side and the text margins.
int textRoom(const QLineEdit *edit)
{
    const int frame = edit->hasFrame()
                          ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                          : 0;
    const QMargins m = edit->textMargins();
    // Where the style's frame width is 1, a 60-pixel edit with the margins of -2 that fitCellTexts
    // sets has 60 - 2 - 4 + 2 + 2 = 58 pixels of room.
    return edit->width() - 2 * frame - 4 - m.left() - m.right();
}

// The face that fits `text` into `room` pixels: the layout font when it
// fits, else narrower first and then smaller, so the figures stay as tall as
// they can.
QFont fittingFont(const QFont &layoutFont, const QString &text, int room)
{
    QFont font = layoutFont;
    // A room of zero or less, as in an edit narrower than its margins, keeps the layout font
    // unchanged.
    if (room <= 0 || QFontMetrics(font).horizontalAdvance(text) <= room)
        return font;
    // Cells show few distinct texts; remember the answers.
    static QHash<QString, QFont> known;
    // The key joins font, room and text, so the same text in a cell of another width gets its own
    // answer.
    const QString key = layoutFont.key() + u'|' + QString::number(room) + u'|' + text;
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    // Stretches of 90, 80, 70 and 60 are tried in turn while the text is still too wide, and the
    // loop stops at the first that fits.
    font.setFamily(QStringLiteral("Arial Narrow"));
    for (int stretch = 90; stretch >= 60 && QFontMetrics(font).horizontalAdvance(text) > room;
         stretch -= 10)
        font.setStretch(stretch);
    // A font sized in pixels reports -1 points, so shrinking then starts from 8.25. It steps down
    // half a point while the size is above 5.5, so from 8.25 the smallest size is 5.25.
    double size = font.pointSizeF() > 0 ? font.pointSizeF() : 8.25;
    while (size > 5.5 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(size -= 0.5);
    // The cache is a single static shared by every edit in every window; past 1000 entries it is
    // emptied whole.
    if (known.size() > 1000)
        known.clear();
    known.insert(key, font);
    return font;
}

void fitText(QLineEdit *edit, const QFont &layoutFont)
{
    const QFont font = fittingFont(layoutFont, edit->text(), textRoom(edit));
    if (edit->font() != font)
        edit->setFont(font);
    // A text that still overflows shows its beginning.
    edit->setCursorPosition(0);
}

} // namespace

void SheetWindow::fitCellTexts(int maxTwips)
{
    // Only line edits narrower than maxTwips in the layout's twips are hooked; the others keep
    // their font and margins.
    for (const forms::Placed &p : placed()) {
        auto *edit = qobject_cast<QLineEdit *>(p.widget);
        if (!edit || p.spec.width >= maxTwips)
            continue;
        // Every later fit starts from the font the edit has at this moment. Each call connects the
        // handlers again and takes the current font, which after an earlier call may already be a
        // fitted one.
        const QFont layoutFont = edit->font();
        // Narrow cells let their text use the edit's own inner margins too.
        edit->setTextMargins(-2, 0, -2, 0);
        // textChanged also fires when code sets the text; while the edit has the focus, the fit
        // waits for editingFinished.
        connect(edit, &QLineEdit::textChanged, edit, [edit, layoutFont] {
            // Typing keeps the cursor where the user puts it until it ends.
            if (!edit->hasFocus())
                fitText(edit, layoutFont);
        });
        connect(edit, &QLineEdit::editingFinished, edit,
                [edit, layoutFont] { fitText(edit, layoutFont); });
        fitText(edit, layoutFont);
    }
}

void SheetWindow::setBackground(const QColor &colour)
{
    // Only the Window role of the client area's palette changes; the other roles keep their
    // colours.
    QPalette pal = client()->palette();
    pal.setColor(QPalette::Window, colour);
    client()->setPalette(pal);
}

QWidget *SheetWindow::addArtwork(const QString &name, int left, int top, int width, int height,
                                 const QPixmap &picture)
{
    auto *art = new QLabel(client());
    art->setObjectName(name);
    art->setGeometry(forms::pxRect(QRect(left, top, width, height)));
    // The box in twips is kept as a property, beside the pixel geometry that pxRect gives.
    art->setProperty("twips", QRect(left, top, width, height));
    art->setPixmap(picture);
    // Clicks pass through to whatever lies beneath, and lower puts the label under the controls
    // already on the client area.
    art->setAttribute(Qt::WA_TransparentForMouseEvents);
    art->lower();
    return art;
}

void SheetWindow::showEvent(QShowEvent *event)
{
    // Centres only once, on the first show the program asks for. Spontaneous shows, such as a
    // restore by the window system, do not count, and later shows keep the position the user left.
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            QRect frame = frameGeometry();
            frame.moveCenter(area.center());
            // Clamping to the area's top-left keeps the title bar on screen. A frame 1200 pixels
            // tall on a 1040-pixel area would centre at top -80, and it is moved to the area's top
            // instead.
            move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
        }
    }
    FormWindow::showEvent(event);
}

void focusMainWindow(forms::WindowRegistry &windows)
{
    // The name must be defined, and window may still return null; in either case nothing happens.
    const QString stat = QStringLiteral("stat");
    if (!windows.isDefined(stat))
        return;
    forms::FormWindow *main = windows.window(stat);
    if (!main)
        return;
    // A maximised window is only shown, not restored, so it stays maximised.
    if (main->isMinimized())
        main->showNormal();
    else
        main->show();
    main->raise();
    main->activateWindow();
}

QPixmap ballPicture(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // d leaves at least 2 pixels on each side: a 40 by 30 picture gets a 26-pixel ball at (7, 2).
    const int d = std::min(w, h) - 4;
    const QRectF ball((w - d) / 2.0, (h - d) / 2.0, d, d);
    p.setPen(QPen(QColor(0x40, 0x20, 0x00), 1.5));
    p.setBrush(QColor(0xE0, 0x70, 0x20));
    p.drawEllipse(ball);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(ball.left(), ball.center().y()), QPointF(ball.right(), ball.center().y()));
    p.drawLine(QPointF(ball.center().x(), ball.top()), QPointF(ball.center().x(), ball.bottom()));
    // drawArc angles are in sixteenths of a degree. Each arc spans 120 degrees of an ellipse moved
    // about half a diameter sideways, so its curve falls inside the ball as a seam, one on each
    // side.
    p.drawArc(ball.adjusted(-d * 0.55, 0, -d * 0.45, 0), -60 * 16, 120 * 16);
    p.drawArc(ball.adjusted(d * 0.45, 0, d * 0.55, 0), 120 * 16, 120 * 16);
    return pm;
}

QPixmap logoPicture(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    // The frame ends at h - 7, leaving a strip free at the bottom.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 8), 8, 8);
    // For h = 60 the ball is 38 pixels square at (10, 8), and the text column starts at x = 60.
    const QPixmap ball = ballPicture(h - 22, h - 22);
    p.drawPixmap(10, 8, ball);
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    const QString name = QStringLiteral("HoopLedger");
    const QRect text(h, 4, w - h - 12, h / 2);
    // The name's pixel size starts at two fifths of h, and at least 10 (24 for h = 60). It shrinks
    // one pixel at a time, down to 8 at the least, until the name fits the text box's width.
    int size = std::max(10, h * 2 / 5);
    f.setPixelSize(size);
    while (size > 8 && QFontMetrics(f).horizontalAdvance(name) > text.width())
        f.setPixelSize(--size);
    p.setFont(f);
    p.setPen(QColor(0x80, 0x00, 0x00));
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, name);
    // The subtitle is half the name's final size, at least 9, and sits in the lower half of the
    // strip.
    f.setPixelSize(std::max(9, size / 2));
    p.setFont(f);
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.drawText(QRect(h, h / 2 + 4, w - h - 12, h / 2 - 8), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Basketball Stats"));
    return pm;
}

} // namespace reports
