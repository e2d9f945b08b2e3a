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

void showPicture(FormWindow *w, const QString &name, const QPixmap &picture)
{
    if (auto *box = w->control<PictureBox>(name))
        box->setPixmap(picture);
}

// A label as wide as its text (with a little room), about its own middle.
void fitAroundText(QLabel *label)
{
    const int middle = label->geometry().center().x();
    const int width = label->fontMetrics().horizontalAdvance(label->text()) + 16;
    label->setGeometry(middle - width / 2, label->y(), width, label->height());
}

} // namespace

AboutWindow::AboutWindow(forms::WindowRegistry *windows)
    : FormWindow(QString::fromLatin1(Name), std::nullopt, nullptr, windows)
{
    applyChrome({u"HoopLedger Help"_s, {u"Tahoma"_s, 8.25}, rgb(0xC000C0), true, true, false});
    build(aboutLayout());
    setClientSize(ClientWidth, ClientHeight);
    const QSize all = control(u"picBackground"_s)->size();
    showPicture(this, u"picBackground"_s, aboutBackground(all, StatWindow::versionText()));
    const QSize logo = control(u"Picture1"_s)->size();
    showPicture(this, u"Picture1"_s, forms::logoPicture(logo.width(), logo.height()));
    const QSize ball = control(u"Picture2"_s)->size();
    showPicture(this, u"Picture2"_s, forms::ballPicture(ball.width(), ball.height()));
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
    for (QLabel *label : {Label1(), Label2()})
        fitAroundText(label);
}

} // namespace app
