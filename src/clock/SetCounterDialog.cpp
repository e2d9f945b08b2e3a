/*
 * Runs the "Set Counter" dialog, which picks the clock's starting minutes (0 to 60) with a slider
 * and a text box kept in step, plus an extra seconds box. The dialog takes its minutes from the
 * clock when it loads. OK clamps and stores the minutes in the clock, then resets the clock with
 * the seconds box. Every way of closing passes through done(), which tells the clock to forget the
 * dialog, so the next opening reloads the current counter.
 */
#include "clock/SetCounterDialog.h"

#include "clock/GameClock.h"
#include "forms/Modal.h"
#include "forms/Twips.h"
#include "sheet/Numbers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace gameclock {

namespace {
constexpr int MaxMinutes = 60;

// Names the widget and places it from a twip rectangle converted to pixels.
template <class W> W *place(W *widget, const QString &name, int l, int t, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(forms::pxRect(QRect(l, t, w, h)));
    return widget;
}

// The whole number a box's text begins with (0 for none).
double wholeValue(const QString &text)
{
    // The number is truncated toward zero: "12.7" gives 12.
    return std::trunc(sheet::readNumber(text));
}
} // namespace

// The dialog has a fixed size and a title bar with only a close box.
SetCounterDialog::SetCounterDialog(GameClock &clock, QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                  | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_clock(clock)
{
    forms::setUpDialog(*this, Name, u"Set Counter"_s, 3885, 2175);

    m_label1 = place(new QLabel(u"Here, you set the amount of time you wish to have on the game "
                                u"clock. It can be any value between one minute and sixty "
                                u"minutes."_s,
                                this),
                     u"Label1"_s, 120, 120, 3735, 615);
    m_label1->setWordWrap(true);
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wider faces than the design's wrap the text onto a fourth line: it may
    // use the free room down to the slider.
    m_label1->resize(m_label1->width(), forms::px(960 - 120));
    // The starting "60" is overwritten by load() below.
    m_txtCounter = place(new QLineEdit(u"60"_s, this), u"txtCounter"_s, 120, 1080, 375, 285);
    m_txtCounter->setAlignment(Qt::AlignCenter);
    m_minuteSlider =
        place(new QSlider(Qt::Horizontal, this), u"minuteSlider"_s, 600, 960, 3255, 495);
    m_minuteSlider->setRange(0, MaxMinutes);
    m_minuteSlider->setSingleStep(1);
    m_minuteSlider->setPageStep(5);
    m_minuteSlider->setTickPosition(QSlider::TicksBelow);
    m_minuteSlider->setTickInterval(5);
    m_txtseconds = place(new QLineEdit(u" "_s, this), u"txtseconds"_s, 120, 1560, 375, 375);
    m_label2 = place(new QLabel(u"Seconds"_s, this), u"Label2"_s, 600, 1680, 855, 255);
    m_cmdCancel = place(new QPushButton(u"&Cancel"_s, this), u"cmdCancel"_s, 1920, 1680, 855, 375);
    m_cmdOK = place(new QPushButton(u"&OK"_s, this), u"cmdOK"_s, 2880, 1680, 855, 375);
    m_cmdOK->setDefault(true);

    connect(m_minuteSlider, &QSlider::valueChanged, this, &SetCounterDialog::minuteSlider_Change);
    connect(m_txtCounter, &QLineEdit::textChanged, this, &SetCounterDialog::txtCounter_Change);
    // The filter drops keys that are not digits and handles focus-out for this box only.
    m_txtCounter->installEventFilter(this);
    connect(m_cmdOK, &QPushButton::clicked, this, &SetCounterDialog::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &SetCounterDialog::cmdCancel_Click);
    // Runs after the connections, so setting the slider also writes its value into the text box
    // through minuteSlider_Change.
    load();
    forms::centreOnScreen(this);
}

void SetCounterDialog::load()
{
    const int minutes = m_clock.counterDialogMinutes();
    m_minuteSlider->setValue(minutes);
    m_txtCounter->setText(QString::number(minutes));
}

bool SetCounterDialog::passesKeyFilter(QChar c)
{
    const char16_t code = c.unicode();
    // Backspace, tab, line feed and carriage return pass; so do the digits below. Only the first
    // character of a key's text is checked.
    if (code == 8 || code == 9 || code == 10 || code == 13)
        return true;
    return code >= u'0' && code <= u'9';
}

bool SetCounterDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtCounter) {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            // Returning true swallows the key. Keys with empty text, such as the arrows, pass
            // through.
            if (!typed.isEmpty() && !passesKeyFilter(typed.front()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            txtCounter_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SetCounterDialog::minuteSlider_Change()
{
    m_txtCounter->setText(QString::number(m_minuteSlider->value()));
}

void SetCounterDialog::txtCounter_Change()
{
    const QString text = m_txtCounter->text();
    if (text.isEmpty())
        return;
    // For example, typing "75" writes "60". That re-enters this handler, where 60 neither exceeds
    // the maximum nor is 0. Typed values from 1 to 60 leave the slider where it was.
    if (wholeValue(text) > MaxMinutes) {
        // Runs these rules once more, which then change nothing.
        m_txtCounter->setText(QString::number(MaxMinutes));
        return;
    }
    if (wholeValue(text) == 0)
        m_minuteSlider->setValue(0);
}

void SetCounterDialog::txtCounter_LostFocus()
{
    // If the box is empty when focus leaves, it is refilled from the slider.
    if (m_txtCounter->text().isEmpty())
        m_txtCounter->setText(QString::number(m_minuteSlider->value()));
}

int SetCounterDialog::minutesForOk() const
{
    const QString text = m_txtCounter->text().trimmed();
    // Plain digits only, after trimming: " 7 " gives 7. An empty box, "75", "075" or a string too
    // long to convert all fall back to the slider's value.
    const bool digits = !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    const qlonglong minutes = digits ? text.toLongLong(&ok) : -1;
    return ok && minutes <= MaxMinutes ? int(minutes) : m_minuteSlider->value();
}

void SetCounterDialog::cmdOK_Click()
{
    // setCountermin clamps the value to 0 to 60 before resetClock reads it. resetClock then clears
    // `nonstartup` and adds the seconds box.
    m_clock.setCountermin(minutesForOk());
    m_clock.resetClock(m_txtseconds->text());
    accept();
}

void SetCounterDialog::cmdCancel_Click()
{
    reject();
}

// accept(), reject() and the close box all end up here, so the clock always learns that the dialog
// closed.
void SetCounterDialog::done(int result)
{
    m_clock.counterDialogClosed();
    QDialog::done(result);
}

} // namespace gameclock
