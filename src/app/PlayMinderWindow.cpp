/*
 * Builds the PlayMinder window from a table of control rows, wires its two buttons and ties the
 * toggle button's enabled state to the sheet's toggle cell. The five check boxes are only laid out
 * here; their change handlers are bound to the sheet by watchPlayMinderBoxes, so they run with or
 * without this window. The toggle is made disabled with the wait caption. The cellChanged
 * connection and the constructor's first call to showToggleState keep it disabled until the cell
 * holds another text.
 */
#include "app/PlayMinderWindow.h"

#include "app/PlayMinder.h"
#include "forms/WindowRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace app {

using namespace forms;

namespace {

// The five boxes share one font and colour, and one left edge and width, which are also those of
// the two pictures; only their names, tops and captions differ.
std::vector<ControlRow> playMinderLayout()
{
    using namespace forms::palette;
    const FontSpec boxFont{u"MS Sans Serif"_s, 12, true};
    const FontSpec bold{u"Tahoma"_s, 8.25, true};
    std::vector<ControlRow> t;
    // Command1 is "Back to Main Screen", wired to Command1_Click in the constructor.
    t.push_back(button(u"Command1"_s, -1, 720, 120, 1455, 495, u"Back to Main Screen"_s, Tan)
                | bold);
    t.push_back(picture(u"Picture1"_s, -1, 2760, 840, 6975, 735, u"PlayMinder"_s)
                | FontSpec{u"Tahoma"_s, 24, true} | Colours{std::nullopt, Navy});
    t.push_back(picture(u"Picture2"_s, -1, 2760, 1680, 6975, 1335,
                        QString::fromLatin1(
                            "Tick the jobs HoopLedger should do for you during the game: stop "
                            "the clock on a foul, come back from the opponent's entries and "
                            "from the shot chart, and show the shot chart after a made shot."))
                | FontSpec{u"Tahoma"_s, 10, false} | Align{Qt::AlignLeft | Qt::AlignVCenter});
    // The box names match those of the handlers in PlayMinder.h (chkautostopclock_Click and so
    // on).
    const struct {
        const char *name;
        int top;
        const char *caption;
    } boxes[] = {
        {"chkautostopclock", 3600, "Auto-Stop Clock on Foul"},
        {"chkautoreturnopp", 4080, "Auto-Return from Opponent Data Entry"},
        {"chkautodisplayshotchart", 4680, "Auto-Display Shot Chart after your made shot"},
        {"chkautodisplayoppschart", 5160, "Auto-Display Shot Chart after opp. made shot"},
        {"chkautoreturnshotchart", 5640, "Auto-Return after clicking on shot chart"},
    };
    // The tops step down the window (3600, 4080, 4680, 5160, 5640), each box 375 high.
    for (const auto &b : boxes)
        t.push_back(checkBox(QString::fromLatin1(b.name), -1, 2760, b.top, 6975, 375,
                             QString::fromLatin1(b.caption))
                    | boxFont | Colours{Peach, std::nullopt});
    t.push_back(label(u"lblPlayMinderAuto"_s, -1, 2640, 6240, 3975, 615,
                      QString::fromLatin1(
                          "PlayMinder can automatically be turned on when you start HoopLedger. "
                          "Use the button to the right to enable or disable this feature."))
                | bold);
    // Disabled at creation so the toggle cannot be pressed while its caption still says to wait.
    t.push_back(button(u"cmdToggleAutoPlayMinder"_s, -1, 6600, 6360, 1575, 375,
                       QString::fromLatin1(ToggleWaitCaption))
                | bold | Disabled{});
    return t;
}

} // namespace

PlayMinderWindow::PlayMinderWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::PlayMinder, sheet, windows)
{
    applyChrome({u"PlayMinder Features"_s, {}, rgb(0xE0E0E0), true, true});
    build(playMinderLayout());
    setClientSize(ClientWidth, ClientHeight);
    // The label's two sentences do not fit on one line in its width.
    control<QLabel>(u"lblPlayMinderAuto"_s)->setWordWrap(true);
    // A check box fills its background with the button colour; these boxes
    // stand on their own peach background.
    for (QCheckBox *box : client()->findChildren<QCheckBox *>())
        box->setBackgroundRole(QPalette::Window);

    onClick(u"cmdToggleAutoPlayMinder"_s, &PlayMinderWindow::cmdToggleAutoPlayMinder_Click);
    onClick(u"Command1"_s, &PlayMinderWindow::Command1_Click);
    // Taken once and captured by value, so the lambda compares each changed cell against this id.
    const sheet::CellId toggle = sheet->automatic().toggle;
    // With this window as context, the connection goes when the window does.
    connect(sheet, &sheet::GameSheet::cellChanged, this, [this, toggle](sheet::CellId id) {
        if (id == toggle)
            showToggleState();
    });
    // Needed because the main window is created before this one and may already have written the
    // toggle's caption, and then no later change would enable the button.
    showToggleState();
}

QPushButton *PlayMinderWindow::toggleButton() const
{
    return control<QPushButton>(u"cmdToggleAutoPlayMinder"_s);
}

// Enabled exactly when the cell's text differs from "(Please Wait)"; any other text, including an
// empty one, enables it.
void PlayMinderWindow::showToggleState()
{
    toggleButton()->setEnabled(sheet()->text(sheet()->automatic().toggle)
                               != QLatin1StringView(ToggleWaitCaption));
}

// The button's enabled state follows through the cellChanged connection, not from here.
void PlayMinderWindow::cmdToggleAutoPlayMinder_Click()
{
    toggleAutoPlayMinder(*sheet());
}

void PlayMinderWindow::Command1_Click()
{
    hideMinimisedAndShowMain();
}

void showPlayMinder(forms::WindowRegistry &windows)
{
    // When the registry yields no such window (null), nothing is shown.
    if (PlayMinderWindow *w = windows.get<PlayMinderWindow>())
        w->showNormalAndFocus();
}

} // namespace app
