#include "forms/FormWindow.h"

#include "forms/Modal.h"
#include "forms/Twips.h"
#include "forms/WindowRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace forms {

namespace {

// A line shape: drawn across its bounding box from one end point to the other.
class LineShape : public QWidget {
public:
    LineShape(const QPoint &from, const QPoint &to, QWidget *parent)
        : QWidget(parent), m_from(from), m_to(to)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.drawLine(m_from, m_to);
    }

private:
    QPoint m_from, m_to;
};

} // namespace

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    Q_EMIT mouseDown(event->position().toPoint(), event->button());
    QLabel::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton && m_leftDown
        && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}

FormWindow::FormWindow(const QString &name, std::optional<sheet::Form> form,
                       sheet::GameSheet *sheet, WindowRegistry *windows, QWidget *parent)
    : QMainWindow(parent), m_name(name), m_form(form), m_sheet(sheet), m_windows(windows)
{
    setObjectName(name);
    m_client = new QWidget(this);
    m_client->setObjectName(u"client"_s);
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    if (m_sheet && m_form) {
        connect(m_sheet, &sheet::GameSheet::cellChanged, this, &FormWindow::showCell);
    }
}

FormWindow::~FormWindow()
{
    // ~QWidget hides the window and deletes its controls only after the
    // members of this window and of its subclass are gone, and the hiding
    // takes the focus from a cell, which then ends its editing. The controls'
    // handlers reach those members (a narrow cell refits its text from
    // m_cellFits), so from here on no control of the window signals anyone.
    for (QObject *child : findChildren<QObject *>())
        child->blockSignals(true);
}

void FormWindow::applyChrome(const Chrome &chrome)
{
    setWindowTitle(chrome.title);
    if (!chrome.font.family.isEmpty() || chrome.font.pointSize > 0) {
        QFont f = font();
        if (!chrome.font.family.isEmpty())
            f.setFamily(chrome.font.family);
        if (chrome.font.pointSize > 0)
            f.setPointSizeF(chrome.font.pointSize);
        setFont(f);
    }
    if (chrome.background) {
        QPalette pal = m_client->palette();
        pal.setColor(QPalette::Window, *chrome.background);
        m_client->setPalette(pal);
    }
    if (chrome.fixedBorder) {
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (chrome.minimiseButton)
            flags |= Qt::WindowMinimizeButtonHint;
        setWindowFlags(flags);
    }
    m_centreOnShow = chrome.centredOnFirstShow;
}

void FormWindow::finishLooks() const
{
    for (const QPointer<QWidget> &control : std::exchange(m_captionsToFit, {}))
        if (control)
            fitCaption(control);
    for (const std::function<void()> &draw : std::exchange(m_drawings, {}))
        draw();
}

void FormWindow::showEvent(QShowEvent *event)
{
    finishLooks();
    if (m_centreOnShow && !event->spontaneous()) {
        m_centreOnShow = false;
        centreOnScreen(this);
    }
    QMainWindow::showEvent(event);
}

void FormWindow::setClientSize(int widthTwips, int heightTwips)
{
    m_client->setFixedSize(px(widthTwips), px(heightTwips));
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FormWindow::setColours(QWidget *widget, std::optional<QColor> back, std::optional<QColor> fore)
{
    if (!back && !fore)
        return;
    QPalette pal = widget->palette();
    const bool editable = qobject_cast<QLineEdit *>(widget) != nullptr;
    const bool isButton = qobject_cast<QPushButton *>(widget) != nullptr;
    if (back) {
        if (editable) {
            pal.setColor(QPalette::Base, *back);
        } else if (isButton) {
            pal.setColor(QPalette::Button, *back);
        } else {
            pal.setColor(QPalette::Window, *back);
            widget->setAutoFillBackground(true);
        }
    }
    if (fore) {
        const QPalette::ColorRole role = editable ? QPalette::Text
            : isButton                            ? QPalette::ButtonText
                                                  : QPalette::WindowText;
        pal.setColor(role, *fore);
        // Read-only and disabled cells keep their colours.
        pal.setColor(QPalette::Disabled, role, *fore);
    }
    if (editable && back)
        pal.setColor(QPalette::Disabled, QPalette::Base, *back);
    widget->setPalette(pal);
}

QWidget *FormWindow::make(const ControlRow &row, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (row.kind) {
    case Kind::Label: {
        auto *l = new QLabel(row.caption, parent);
        l->setAlignment(row.align);
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
    }
    case Kind::Picture: {
        auto *l = new PictureBox(row.caption, parent);
        l->setAlignment(row.align);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        w = l;
        break;
    }
    case Kind::TextBox: {
        auto *e = new QLineEdit(row.caption, parent);
        e->setReadOnly(row.locked);
        e->setAlignment(row.align);
        e->setTextMargins(1, 0, 1, 0);
        w = e;
        break;
    }
    case Kind::Button: {
        auto *b = new CaptionButton(row.caption, parent);
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case Kind::CheckBox:
        w = new QCheckBox(row.caption, parent);
        break;
    case Kind::Option:
        w = new QRadioButton(row.caption, parent);
        break;
    case Kind::Frame:
        w = new QGroupBox(row.caption, parent);
        break;
    case Kind::ComboBox: {
        auto *c = new QComboBox(parent);
        c->setPlaceholderText(row.caption);
        w = c;
        break;
    }
    case Kind::Line: {
        const int x1 = px(row.left), y1 = px(row.top);
        const int x2 = px(row.left + row.width), y2 = px(row.top + row.height);
        const QRect box = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                                QPoint(std::max(x1, x2), std::max(y1, y2)));
        w = new LineShape(QPoint(x1, y1) - box.topLeft(), QPoint(x2, y2) - box.topLeft(), parent);
        w->setGeometry(box.adjusted(0, 0, 1, 1));
        break;
    }
    }
    w->setObjectName(row.objectName());
    if (row.kind != Kind::Line)
        w->setGeometry(pxRect(QRect(row.left, row.top, row.width, row.height)));
    w->setProperty("twips", QRect(row.left, row.top, row.width, row.height));
    if (!row.font.family.isEmpty() || row.font.pointSize > 0 || row.font.bold) {
        QFont f = w->font();
        if (!row.font.family.isEmpty())
            f.setFamily(row.font.family);
        if (row.font.pointSize > 0)
            f.setPointSizeF(row.font.pointSize);
        f.setBold(row.font.bold);
        w->setFont(f);
    }
    setColours(w, row.back, row.fore);
    w->setEnabled(row.enabled);
    if (!row.visible)
        w->setVisible(false);
    return w;
}

void FormWindow::build(std::span<const ControlRow> table)
{
    m_placed.reserve(m_placed.size() + table.size());
    for (const ControlRow &row : table) {
        QWidget *parent = m_client;
        if (!row.parent.isEmpty()) {
            parent = m_byName.value(row.parent, nullptr);
            Q_ASSERT_X(parent, "FormWindow::build", qPrintable(row.parent));
            if (!parent)
                parent = m_client;
        }
        QWidget *w = make(row, parent);
        if (row.kind == Kind::Option)
            joinOptionGroup(static_cast<QRadioButton *>(w), parent);
        sheet::CellId cell = sheet::NoCell;
        if (m_sheet && m_form)
            cell = m_sheet->find(*m_form, row.name, row.index);
        if (cell != sheet::NoCell)
            bind(w, row, cell);
        else
            m_captionsToFit.emplace_back(w);
        m_byName.insert(row.objectName(), w);
        m_placed.push_back(Placed{row, w, cell});
    }
}

void FormWindow::joinOptionGroup(QRadioButton *option, QWidget *parent)
{
    // Options are exclusive among the options of their parent only. Left to
    // themselves, auto-exclusive buttons count every checked option below
    // the parent, frames included, and then let a click untick the selected
    // one.
    QButtonGroup *&group = m_optionGroups[parent];
    if (!group) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
    }
    group->addButton(option);
}

void FormWindow::bind(QWidget *widget, const ControlRow &row, sheet::CellId cell)
{
    m_byCell.insert(cell, widget);
    showCell(cell);
    sheet::GameSheet *model = m_sheet;
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (!row.locked) {
            connect(edit, &QLineEdit::textEdited, this,
                    [model, cell](const QString &text) { model->setText(cell, text); });
        }
    } else if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        connect(box, &QCheckBox::toggled, this,
                [model, cell](bool on) { model->setChecked(cell, on); });
    } else if (auto *opt = qobject_cast<QRadioButton *>(widget)) {
        connect(opt, &QRadioButton::toggled, this,
                [model, cell](bool on) { model->setChecked(cell, on); });
    }
}

void FormWindow::showCell(sheet::CellId cell)
{
    auto it = m_byCell.constFind(cell);
    if (it == m_byCell.cend())
        return;
    const QString &text = m_sheet->text(cell);
    for (; it != m_byCell.cend() && it.key() == cell; ++it) {
        QWidget *w = it.value();
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (edit->text() != text)
                edit->setText(text);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text() != text)
                label->setText(text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
                const bool on = m_sheet->isChecked(cell);
                if (button->isChecked() != on)
                    button->setChecked(on);
            } else if (button->text() != text) {
                button->setText(text);
            }
        }
    }
}

QWidget *FormWindow::control(const QString &name, int index) const
{
    return m_byName.value(index < 0 ? name : name + u'(' + QString::number(index) + u')', nullptr);
}

const Placed *FormWindow::placedControl(const QString &name, int index) const
{
    for (const Placed &p : m_placed) {
        if (p.row.name == name && p.row.index == index)
            return &p;
    }
    return nullptr;
}

void FormWindow::showNormalAndFocus()
{
    showNormal();
    raise();
    activateWindow();
}

void FormWindow::showNormalState()
{
    showNormal();
    raise();
}

void FormWindow::hideMinimised()
{
    hide();
    setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

void FormWindow::hideMinimisedAndShowMain()
{
    hideMinimised();
    if (m_windows)
        m_windows->showWithFocus(sheet::Form::Stat, true);
}

void FormWindow::closeEvent(QCloseEvent *event)
{
    if (m_hidesOnClose) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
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
    return edit->width() - 2 * frame - 4 - m.left() - m.right();
}

// How a text lies in a face: whether it fits its room, and how wide it runs.
struct Fit {
    bool holds = false;
    int width = 0;
};

// A one-line text measured against `room` pixels.
std::function<Fit(const QFont &)> lineFit(const QString &text, int room)
{
    return [text, room](const QFont &font) {
        const int width = QFontMetrics(font).horizontalAdvance(text);
        return Fit{width <= room, width};
    };
}

// The face in which the text `measure` measures holds: the given face where
// it does; else the same face narrowed step by step at its full height, down
// to `narrowest`; only where even that does not hold and `shrinks`, smaller,
// down to the size whose figures still read at arm's length from the
// scorer's table (about seven pixels high on a common screen). `room` is the
// width the text has.
QFont narrowedFace(const QFont &face, int narrowest, bool shrinks, int room,
                   const std::function<Fit(const QFont &)> &measure)
{
    constexpr double LeastPointSize = 7.0;
    constexpr int Widest = 98, Step = 2;
    const Fit natural = measure(face);
    if (natural.holds)
        return face;
    // Stretches are tried by index, 0 the widest; a narrower face is never
    // wider. Every stretch tried loads a font engine of its own, which costs
    // more than measuring the text in it, so the search starts where the
    // text should just hold: a stretch narrows it in proportion, near enough.
    const auto stretched = [&](int step) {
        QFont f = face;
        f.setStretch(Widest - Step * step);
        return f;
    };
    const auto holdsAt = [&](int step) { return measure(stretched(step)).holds; };
    const int last = (Widest - narrowest) / Step;
    const int guessed = natural.width > 0 ? 100 * room / natural.width : narrowest;
    const int guess = std::clamp((Widest - guessed + Step - 1) / Step, 0, last);
    // The widest that holds lies above the last index too wide and at or
    // below `holds`; next to the guess, one try usually settles it.
    int holds = -1, tooWide = -1;
    if (holdsAt(guess)) {
        holds = guess;
        if (holds > 0)
            (holdsAt(holds - 1) ? holds : tooWide) = holds - 1;
    } else {
        tooWide = guess;
        if (guess < last && holdsAt(last))
            holds = last;
    }
    if (holds >= 0) {
        while (holds - tooWide > 1) {
            const int middle = (holds + tooWide) / 2;
            (holdsAt(middle) ? holds : tooWide) = middle;
        }
        return stretched(holds);
    }
    QFont font = stretched(last);
    double size = font.pointSizeF() > 0 ? font.pointSizeF() : 8.25;
    while (shrinks && size - 0.5 >= LeastPointSize && !measure(font).holds)
        font.setPointSizeF(size -= 0.5);
    return font;
}

// A cell's text: figures stay readable down to half their width.
QFont fittingFont(const QFont &layoutFont, const QString &text, int room)
{
    if (room <= 0)
        return layoutFont;
    return narrowedFace(layoutFont, QFont::UltraCondensed, true, room, lineFit(text, room));
}

} // namespace

// The faces for the texts of the cells of one font and one width; cells show
// few distinct texts, and a change of text must cost little where it fits.
struct FormWindow::CellFit {
    QFont layoutFont;
    int room = 0;
    QHash<QString, QFont> answers;

    const QFont &fontFor(const QString &text)
    {
        if (const auto it = answers.constFind(text); it != answers.cend())
            return *it;
        if (answers.size() > 1000)
            answers.clear();
        return *answers.insert(text, fittingFont(layoutFont, text, room));
    }
};

namespace {

void fitText(QLineEdit *edit, FormWindow::CellFit &fit)
{
    const QFont &font = fit.fontFor(edit->text());
    if (edit->font() != font)
        edit->setFont(font);
    // A text that still overflows shows its beginning.
    if (edit->cursorPosition() != 0)
        edit->setCursorPosition(0);
}

} // namespace

void fitCaption(QWidget *control)
{
    // Words stay readable down to Qt's extra-condensed width; a caption keeps
    // the size its layout gives it.
    constexpr int Narrowest = QFont::ExtraCondensed;
    QFont font;
    if (auto *label = qobject_cast<QLabel *>(control)) {
        const QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return;
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        font = narrowedFace(label->font(), Narrowest, false, room.width(), [&](const QFont &f) {
            const QRect needed = QFontMetrics(f).boundingRect(room, flags, text);
            return Fit{needed.width() <= room.width() && needed.height() <= room.height(),
                       needed.width()};
        });
    } else if (auto *box = qobject_cast<QAbstractButton *>(control)) {
        const bool check = qobject_cast<QCheckBox *>(box) != nullptr;
        if (!check && !qobject_cast<QRadioButton *>(box))
            return;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const int room = box->style()
                             ->subElementRect(check ? QStyle::SE_CheckBoxContents
                                                    : QStyle::SE_RadioButtonContents,
                                              &option, box)
                             .width();
        QString text = box->text();
        text.remove(u'&');
        // A box narrower than its caption shows only the box: nothing to fit.
        if (text.isEmpty() || room <= 0)
            return;
        font = narrowedFace(box->font(), Narrowest, false, room, lineFit(text, room));
    } else {
        return;
    }
    if (font != control->font())
        control->setFont(font);
}

namespace {

// Waits on its label for the first show or paint, then draws the picture
// into it and goes.
class PictureOnShow : public QObject {
public:
    PictureOnShow(QLabel *label, std::function<QPixmap()> draw)
        : QObject(label), m_label(label), m_draw(std::move(draw))
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && (event->type() == QEvent::Show || event->type() == QEvent::Paint)
            && m_draw) {
            m_label->removeEventFilter(this);
            // Drawn before the label paints, so the first paint shows it.
            m_label->setPixmap(std::exchange(m_draw, nullptr)());
            deleteLater();
        }
        return false;
    }

private:
    QLabel *m_label;
    std::function<QPixmap()> m_draw;
};

} // namespace

void drawWhenShown(QLabel *label, std::function<QPixmap()> draw)
{
    if (label->isVisible())
        label->setPixmap(draw());
    else
        new PictureOnShow(label, std::move(draw));
}

void FormWindow::fitCellTexts(int maxTwips)
{
    for (const forms::Placed &p : placed()) {
        auto *edit = qobject_cast<QLineEdit *>(p.widget);
        if (!edit || p.row.width >= maxTwips)
            continue;
        // Narrow cells let their text use the edit's own inner margins too.
        edit->setTextMargins(-2, 0, -2, 0);
        const QFont layoutFont = edit->font();
        const int room = textRoom(edit);
        auto shared = std::find_if(m_cellFits.begin(), m_cellFits.end(), [&](const auto &f) {
            return f->room == room && f->layoutFont == layoutFont;
        });
        if (shared == m_cellFits.end())
            shared = m_cellFits.insert(m_cellFits.end(),
                                       std::make_unique<CellFit>(CellFit{layoutFont, room, {}}));
        CellFit *fit = shared->get();
        connect(edit, &QLineEdit::textChanged, edit, [edit, fit] {
            // Typing keeps the cursor where the user puts it until it ends.
            if (!edit->hasFocus())
                fitText(edit, *fit);
        });
        connect(edit, &QLineEdit::editingFinished, edit, [edit, fit] { fitText(edit, *fit); });
        fitText(edit, *fit);
    }
}

} // namespace forms
