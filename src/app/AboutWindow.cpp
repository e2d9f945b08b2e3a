/*
 * Builds the About window from a fixed layout of three pictures and two labels, then fills it in
 * two steps. The constructor lays the controls out, sizes the client area, and gives each picture
 * box a drawing that runs when the window shows, at the box's size then; the background also
 * carries the version text. load() later puts the contact and web settings into the two labels and
 * widens each to fit.
 */
#include "app/AboutWindow.h"

#include "app/Pictures.h"
#include "app/StatWindow.h"
#include "forms/SheetWindow.h"
#include "platform/Settings.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace app {

using namespace forms;

namespace {

std::vector<ControlRow> aboutLayout()
{
    const FontSpec big{u"Tahoma"_s, 12, true};
    const Colours peach{rgb(0xFFE0C0), rgb(0x000000)};
    std::vector<ControlRow> t;
    // The background spans the whole client area, the same size the constructor passes to
    // setClientSize; the constructor attaches the drawings by these names, so they must match.
    t.push_back(picture(u"picBackground"_s, -1, 0, 0, AboutWindow::ClientWidth,
                        AboutWindow::ClientHeight, QString()));
    t.push_back(picture(u"Picture1"_s, -1, 240, 240, 4230, 1380, QString()));
    t.push_back(picture(u"Picture2"_s, -1, 6600, 240, 1380, 1380, QString()));
    t.push_back(label(u"Label1"_s, -1, 2610, 2160, 3375, 405, QString()) | big | peach
                | Align{Qt::AlignCenter});
    t.push_back(label(u"Label2"_s, -1, 2250, 2880, 4095, 405, QString()) | big | peach
                | Align{Qt::AlignCenter});
    return t;
}

// The picture `draw` makes at the box's size, drawn when the window shows.
void showPicture(FormWindow *w, const QString &name, std::function<QPixmap(const QSize &)> draw)
{
    if (auto *box = w->control<PictureBox>(name))
        forms::drawWhenShown(box, [box, draw = std::move(draw)] { return draw(box->size()); });
}

// A label as wide as its text (with a little room), from where it stands.
void fitAroundText(QLabel *label)
{
    // The 16 is the room: a text 200 pixels wide gives a label 216 wide, its height unchanged.
    // resize keeps the top-left corner, so the label grows to the right.
    const int width = label->fontMetrics().horizontalAdvance(label->text()) + 16;
    label->resize(width, label->height());
}

} // namespace

AboutWindow::AboutWindow(forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), std::nullopt, nullptr, windows)
{
    applyChrome({u"HoopLedger Help"_s, {u"Tahoma"_s, 8.25}, rgb(0xC000C0), true, true, false});
    build(aboutLayout());
    setClientSize(ClientWidth, ClientHeight);
    showPicture(this, u"picBackground"_s,
                [](const QSize &size) { return aboutBackground(size, StatWindow::versionText()); });
    showPicture(this, u"Picture1"_s,
                [](const QSize &size) { return forms::logoPicture(size.width(), size.height()); });
    showPicture(this, u"Picture2"_s,
                [](const QSize &size) { return forms::ballPicture(size.width(), size.height()); });
}

QLabel *AboutWindow::Label1() const
{
    return control<QLabel>(u"Label1"_s);
}

QLabel *AboutWindow::Label2() const
{
    return control<QLabel>(u"Label2"_s);
}

void AboutWindow::load()
{
    Label1()->setText(platform::settingText(platform::Setting::ContactEmail));
    Label2()->setText(platform::settingText(platform::Setting::WebAddress));
    // This runs after both texts are set, because the width is measured from the label's current
    // text.
    for (QLabel *label : {Label1(), Label2()})
        fitAroundText(label);
}

} // namespace app
