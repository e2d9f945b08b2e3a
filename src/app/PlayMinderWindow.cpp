#include "app/PlayMinderWindow.h"

#include "app/PlayMinder.h"
#include "forms/WindowRegistry.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace app {

using namespace forms;

namespace {

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

std::vector<ControlRow> playMinderLayout()
{
    const QColor Peach = rgb(0xFFE0C0), Navy = rgb(0x000080), Tan = rgb(0xEDCFA7);
    const FontSpec boxFont{s("MS Sans Serif"), 12, true};
    const FontSpec bold{s("Tahoma"), 8.25, true};
    std::vector<ControlRow> t;
    t.push_back(button(s("Command1"), -1, 720, 120, 1455, 495, s("Back to Main Screen"), Tan)
                | bold);
    t.push_back(picture(s("Picture1"), -1, 2760, 840, 6975, 735, s("PlayMinder"))
                | FontSpec{s("Tahoma"), 24, true} | Colours{std::nullopt, Navy});
    t.push_back(picture(s("Picture2"), -1, 2760, 1680, 6975, 1335,
                        s("Tick the jobs HoopLedger should do for you during the game: stop "
                          "the clock on a foul, come back from the opponent's entries and "
                          "from the shot chart, and show the shot chart after a made shot."))
                | FontSpec{s("Tahoma"), 10, false} | Align{Qt::AlignLeft | Qt::AlignVCenter});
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
    for (const auto &b : boxes)
        t.push_back(checkBox(s(b.name), -1, 2760, b.top, 6975, 375, s(b.caption)) | boxFont
                    | Colours{Peach, std::nullopt});
    t.push_back(label(s("lblPlayMinderAuto"), -1, 2640, 6240, 3975, 615,
                      s("PlayMinder can automatically be turned on when you start HoopLedger. "
                        "Use the button to the right to enable or disable this feature."))
                | bold);
    t.push_back(
        button(s("cmdToggleAutoPlayMinder"), -1, 6600, 6360, 1575, 375, s(ToggleWaitCaption)) | bold
        | Disabled{});
    return t;
}

} // namespace

PlayMinderWindow::PlayMinderWindow(sheet::GameSheet *sheet, forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), sheet::Form::PlayMinder, sheet, windows)
{
    setWindowTitle(QStringLiteral("PlayMinder Features"));
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QPalette pal = client()->palette();
    pal.setColor(QPalette::Window, rgb(0xE0E0E0));
    client()->setPalette(pal);

    build(playMinderLayout());
    setClientSize(ClientWidth, ClientHeight);
    control<QLabel>(QStringLiteral("lblPlayMinderAuto"))->setWordWrap(true);
    // A check box fills its background with the button colour; these boxes
    // stand on their own peach background.
    for (QCheckBox *box : client()->findChildren<QCheckBox *>())
        box->setBackgroundRole(QPalette::Window);

    onClick(QStringLiteral("cmdToggleAutoPlayMinder"),
            &PlayMinderWindow::cmdToggleAutoPlayMinder_Click);
    onClick(QStringLiteral("Command1"), &PlayMinderWindow::Command1_Click);
    watchPlayMinderBoxes(*sheet, this);
}

QPushButton *PlayMinderWindow::toggleButton() const
{
    return control<QPushButton>(QStringLiteral("cmdToggleAutoPlayMinder"));
}

void PlayMinderWindow::enableToggle(bool settingOn)
{
    toggleButton()->setEnabled(true);
    toggleButton()->setText(toggleCaption(settingOn));
}

void PlayMinderWindow::cmdToggleAutoPlayMinder_Click()
{
    QPushButton *toggle = toggleButton();
    toggle->setText(toggleAutoPlayMinder(toggle->text()));
}

void PlayMinderWindow::Command1_Click()
{
    hideMinimised();
    const QString stat = QStringLiteral("stat");
    FormWindow *main = windows() && windows()->exists(stat) ? windows()->window(stat) : nullptr;
    if (main && main->isVisible()) {
        main->raise();
        main->activateWindow();
    }
}

void PlayMinderWindow::showEvent(QShowEvent *event)
{
    if (!m_centred) {
        m_centred = true;
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    FormWindow::showEvent(event);
}

} // namespace app
