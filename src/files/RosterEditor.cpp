/*
 * Builds the Roster Editor dialog from a table of control rows measured in twips and edits the
 * fifteen player names in it. The constructor makes every control, keeps the fifteen line edits in
 * m_boxes, wires the buttons and the tab order, and finally fills the boxes from the sheet's name
 * cells. Each edit passes through txtPlayer_Change, which cuts any text longer than
 * RosterNameLimit and beeps. OK writes all fifteen boxes through setRosterNames and accepts;
 * Cancel rejects, and the sheet is never written from the boxes.
 */
#include "files/RosterEditor.h"

#include "files/RecordFile.h"
#include "files/Roster.h"
#include "forms/ControlRow.h"
#include "forms/FormWindow.h"
#include "forms/Modal.h"
#include "forms/Twips.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <vector>

using namespace Qt::StringLiterals;

namespace files {

namespace {

using forms::ControlRow;

// The dialog as it is drawn, in twips; boxes and labels of slots 1 to 8 in
// the left column, 9 to 15 in the right.
std::vector<ControlRow> editorLayout()
{
    std::vector<ControlRow> rows;
    rows.push_back(forms::label(u"lblTitle"_s, -1, 120, 120, 4575, 255, u"Roster Editor"_s)
                   | forms::FontSpec{QString(), 0, true});
    rows.push_back(forms::label(u"lblInstructions"_s, -1, 120, 360, 6015, 735,
                                u"Type your player names into the boxes below and press OK to "
                                u"save the roster. Make sure you include their player number if "
                                u"you want this information in your roster. There is a 13 "
                                u"character limit on player names."_s));
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        const bool left = p <= 8;
        // Each column restarts at 1200 and steps 360 twips: slot 8 stands at 3720, slot 9 at 1200
        // again, and slot 15 at 3360. The right column is shifted 3000 twips.
        const int top = 1200 + 360 * (left ? p - 1 : p - 9);
        const QString n = QString::number(p);
        rows.push_back(forms::label(u"lblPlayer"_s + n, -1, left ? 120 : 3120, top, 735, 255,
                                    u"Player "_s + n + u':'));
        rows.push_back(
            forms::textBox(u"txtPlayer"_s + n, -1, left ? 960 : 3960, top, 2055, 285, false));
    }
    rows.push_back(forms::button(u"cmdCancel"_s, -1, 3840, 4080, 1095, 375, u"&Cancel"_s));
    rows.push_back(forms::button(u"cmdOK"_s, -1, 5040, 4080, 1095, 375, u"&OK"_s)
                   | forms::FontSpec{QString(), 0, true});
    return rows;
}

// A text box becomes a QLineEdit and a button a QPushButton. Any other kind becomes a
// word-wrapping label in plain text. The twips rectangle is kept as a property beside the pixel
// geometry it is turned into.
QWidget *make(const ControlRow &row, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (row.kind) {
    case forms::Kind::TextBox:
        w = new QLineEdit(parent);
        break;
    case forms::Kind::Button:
        w = new QPushButton(row.caption, parent);
        break;
    default: {
        auto *l = new QLabel(row.caption, parent);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = l;
        break;
    }
    }
    w->setObjectName(row.objectName());
    const QRect twips(row.left, row.top, row.width, row.height);
    w->setGeometry(forms::pxRect(twips));
    w->setProperty("twips", twips);
    if (row.font.bold) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    // Called after the bold font is set, so it works with the control's final font.
    forms::fitCaption(w);
    return w;
}

} // namespace

// The platform's beep hook when one is set, the application's beep otherwise.
void beep()
{
    if (platform::services().hooks.beep)
        platform::services().hooks.beep();
    else
        QApplication::beep();
}

RosterEditor::RosterEditor(sheet::GameSheet &sheet, QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_sheet(sheet)
{
    forms::setUpDialog(*this, Name, u"Roster Editor"_s, ClientWidth, ClientHeight);

    for (const ControlRow &row : editorLayout()) {
        QWidget *w = make(row, this);
        // The slot number follows the nine characters of "txtPlayer": "txtPlayer12" gives 12 and
        // index 11.
        if (row.name.startsWith(u"txtPlayer"))
            m_boxes[size_t(row.name.mid(9).toInt() - 1)] = static_cast<QLineEdit *>(w);
    }
    // Found by object name, which make sets from each row, so these names must match the layout's
    // rows.
    m_ok = findChild<QPushButton *>(u"cmdOK"_s);
    m_cancel = findChild<QPushButton *>(u"cmdCancel"_s);
    // Enter in any box presses OK.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &RosterEditor::cmdOK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &RosterEditor::cmdCancel_Click);

    QWidget *previous = nullptr;
    for (int p = 1; p <= sheet::PlayerCount; ++p) {
        QLineEdit *box = txtPlayer(p);
        // The slot is captured by value, so each box reports its own number.
        connect(box, &QLineEdit::textChanged, this, [this, p] { txtPlayer_Change(p); });
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    // Tab goes through boxes 1 to 15, then Cancel, then OK.
    setTabOrder(previous, m_cancel);
    setTabOrder(m_cancel, m_ok);
    txtPlayer(1)->setFocus();

    // Centred on the owner's screen, or on the primary screen when there is no owner.
    if (const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Runs after textChanged is connected, so a stored name longer than RosterNameLimit is cut,
    // with a beep, as it loads.
    Form_Load();
}

void RosterEditor::Form_Load()
{
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        txtPlayer(p)->setText(m_sheet.text(m_sheet.player(p).name));
}

void RosterEditor::txtPlayer_Change(int slot)
{
    QLineEdit *box = txtPlayer(slot);
    // Size counts UTF-16 units. With a limit of 13, a text of 14 is cut to 13; it is cut to 12 if
    // the 13th unit is a high surrogate.
    if (box->text().size() <= RosterNameLimit)
        return;
    // Runs this again, which finds the text short enough.
    box->setText(firstCharacters(box->text(), RosterNameLimit));
    // The cursor goes to the end, where typing stopped.
    box->setCursorPosition(int(box->text().size()));
    beep();
}

void RosterEditor::cmdOK_Click()
{
    QStringList names;
    for (int p = 1; p <= sheet::PlayerCount; ++p)
        names.append(firstCharacters(txtPlayer(p)->text(), RosterNameLimit));
    setRosterNames(m_sheet, names);
    accept();
}

void RosterEditor::cmdCancel_Click()
{
    // The boxes are dropped unwritten, so the names stay as they were.
    reject();
}

} // namespace files
