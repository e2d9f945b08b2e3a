// What the scorer must read at a glance, measured on the windows as drawn at
// the faces the set-up installs: every button's caption on its face, enabled
// and disabled, percentages in narrow cells, and every caption of every
// window whole.
#include "app/Session.h"
#include "app/SplashWindow.h"
#include "app/StatWindow.h"
#include "clock/SetCounterDialog.h"
#include "files/RosterEditor.h"
#include "forms/Fonts.h"
#include "forms/FormWindow.h"
#include "support/FakePlatform.h"
#include "update/UpdateWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most common colour of an area: a button's face, a cell's ground.
QRgb commonColour(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> seen;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++seen[image.pixel(x, y)];
    return std::max_element(seen.begin(), seen.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

// The contrast of the caption against its face: the face is the button's
// commonest colour, the caption its pixel of most contrast with it.
double captionContrast(QWidget *button)
{
    const QImage image = button->grab().toImage();
    const QRect inside = QRect(QPoint(0, 0), button->size()).adjusted(4, 4, -4, -4);
    const QRgb face = commonColour(image, inside);
    double most = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            most = std::max(most, contrast(image.pixel(x, y), face));
    return most;
}

// The box around the pixels of an area that stand out from its ground.
QRect inkBox(const QImage &image, const QRect &area)
{
    const QRgb ground = commonColour(image, area);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (contrast(image.pixel(x, y), ground) > 2.0)
                box |= QRect(x, y, 1, 1);
    return box;
}

QRect cellInk(QLineEdit *cell)
{
    return inkBox(cell->grab().toImage(), cell->rect().adjusted(2, 2, -2, -2));
}

// A text drawn in black on white, free of any box, in a font.
QImage drawnFree(const QString &text, const QFont &font)
{
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(10, 70, text);
    return image;
}

// The ink of a text drawn free of any box, in a font.
QRect freeInk(const QString &text, const QFont &font)
{
    const QImage image = drawnFree(text, font);
    return inkBox(image, image.rect());
}

// How many pixels of a text drawn free of any box are dark.
int inkCount(const QString &text, const QFont &font)
{
    const QImage image = drawnFree(text, font);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

QString withoutMnemonic(QString text)
{
    text.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
    return text;
}

// Where a window cuts a caption: the control's name, its text and why.
QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    const auto report = [&cut, window](QWidget *w, const QString &text, const QString &why) {
        cut << u"%1: %2 \"%3\" %4"_s.arg(window->objectName(), w->objectName(), text, why);
    };
    // What the window shows when it is shown.
    const auto shown = [window](QWidget *w) { return w->isVisibleTo(window); };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!shown(label) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const int m = label->margin();
        const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            report(label, label->text(),
                   u"needs %1x%2 in %3x%4"_s.arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height()));
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QString text = withoutMnemonic(button->text());
        if (!shown(button) || text.trimmed().isEmpty() || qobject_cast<QToolButton *>(button))
            continue;
        if (auto *caption = qobject_cast<forms::CaptionButton *>(button)) {
            // It may wrap and draw smaller, but every line must show whole.
            const QRect room = button->rect().adjusted(2, 2, -2, -2);
            const QRect needed = QFontMetrics(caption->captionFont())
                                     .boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
            if (needed.width() > room.width() || needed.height() > room.height())
                report(button, text,
                       u"needs %1x%2 in %3x%4"_s.arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height()));
            continue;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox *>(button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const int wide = QFontMetrics(button->font()).horizontalAdvance(text);
        if (wide > room.width())
            report(button, text, u"needs %1 in %2"_s.arg(wide).arg(room.width()));
    }
    for (QGroupBox *frame : window->findChildren<QGroupBox *>()) {
        if (!shown(frame) || frame->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        if (!frame->rect().contains(label))
            report(frame, frame->title(), u"runs past its frame"_s);
    }
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->menuWidget()) {
        QMenuBar *bar = main->menuBar();
        for (QAction *item : bar->actions()) {
            const QRect place = bar->actionGeometry(item);
            if (item->isVisible() && (place.isEmpty() || place.right() >= bar->width()))
                report(bar, item->text(), u"is off the menu bar"_s);
        }
        for (auto *more : bar->findChildren<QToolButton *>())
            if (more->isVisible())
                report(bar, more->objectName(), u"the bar hides items"_s);
    }
    return cut;
}

} // namespace

class LegibilityTest : public QObject {
    Q_OBJECT
    std::unique_ptr<fakes::FakePlatform> fake;
    std::unique_ptr<app::Session> session;

    app::StatWindow *stat() { return session->stat(); }

private Q_SLOTS:
    void initTestCase()
    {
        forms::installLayoutFonts();
        // The windows are measured at the faces the set-up installs.
        for (const char *family : {"Tahoma", "MS Sans Serif", "Arial", "Arial Narrow"}) {
            const QFontInfo shown{QFont(QString::fromLatin1(family))};
            QVERIFY2(shown.family() != u"DejaVu Sans"_s,
                     qPrintable(u"%1 falls back to %2: run scripts/install-deps.sh"_s.arg(
                         QString::fromLatin1(family), shown.family())));
        }
        QCOMPARE(QFontInfo(QFont(u"Tahoma"_s)).family(), u"Tahoma"_s);
    }
    void init()
    {
        fake = std::make_unique<fakes::FakePlatform>();
        fake->install();
        session = std::make_unique<app::Session>();
        session->startUp();
        stat()->show();
    }
    void cleanup()
    {
        session.reset();
        fake.reset();
    }

    void disabledStatButtonsReadOnTheirFace()
    {
        const QStringList names = {u"cmdblk"_s,    u"cmdTechFLS"_s, u"cmdast"_s,    u"cmdto"_s,
                                   u"cmdpf"_s,     u"cmdfgm"_s,     u"cmdftm"_s,    u"cmd3pm"_s,
                                   u"cmdfgmiss"_s, u"cmdftmiss"_s,  u"cmd3pmiss"_s, u"cmdreb"_s,
                                   u"cmdtf"_s,     u"cmdstl"_s,     u"cmdUdef1"_s,  u"cmdUdef2"_s,
                                   u"cmdUdef3"_s};
        std::map<QString, QImage> disabled;
        for (const QString &name : names) {
            auto *b = stat()->findChild<forms::CaptionButton *>(name);
            QVERIFY2(b && !b->isEnabled(), qPrintable(name));
            const double ratio = captionContrast(b);
            QVERIFY2(ratio >= 4.5, qPrintable(u"%1: %2:1"_s.arg(name).arg(ratio)));
            disabled[name] = b->grab().toImage();
        }
        // Chosen a player, each caption looks plainly different: its strokes
        // change from grey to black, or (on red, where only a near-black
        // reads) its etching goes; a third of its ink at the least.
        stat()->findChild<QPushButton *>(u"cmdp1"_s)->click();
        for (const QString &name : names) {
            auto *b = stat()->findChild<forms::CaptionButton *>(name);
            QVERIFY2(b->isEnabled(), qPrintable(name));
            const QImage enabled = b->grab().toImage();
            const QRect inside = b->rect().adjusted(4, 4, -4, -4);
            const QRgb face = commonColour(enabled, inside);
            int ink = 0, changed = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    ink += contrast(enabled.pixel(x, y), face) > 2.0;
                    changed += contrast(enabled.pixel(x, y), disabled[name].pixel(x, y)) > 2.0;
                }
            QVERIFY2(ink > 0 && changed >= ink / 3,
                     qPrintable(u"%1: %2 of %3 pixels change"_s.arg(name).arg(changed).arg(ink)));
        }
    }

    // Every button's caption, enabled and disabled, on the face it is drawn
    // on: the stat buttons' colours, the selected player's red and the
    // other players' white, the yellow and silver buttons of every window.
    void everyButtonCaptionReadsOnItsFace()
    {
        stat()->playerButton(1)->setText(u"4 Jones"_s);
        stat()->playerButton(2)->setText(u"15 Smith"_s);
        stat()->playerButton(1)->click();
        QStringList faint;
        for (forms::FormWindow *window : session->windows().created()) {
            window->show();
            for (auto *b : window->findChildren<forms::CaptionButton *>()) {
                if (!b->isVisibleTo(window) || b->text().trimmed().isEmpty())
                    continue;
                const bool enabled = b->isEnabled();
                for (const bool on : {true, false}) {
                    b->setEnabled(on);
                    const double ratio = captionContrast(b);
                    if (ratio < 4.5)
                        faint << u"%1/%2 %3 on %4: %5:1"_s.arg(
                            window->objectName(), b->objectName(),
                            on ? u"enabled"_s : u"disabled"_s, b->face().name(),
                            QString::number(ratio, 'f', 2));
                }
                b->setEnabled(enabled);
            }
            if (window != stat())
                window->hide();
        }
        QVERIFY2(faint.isEmpty(), qPrintable(u"\n"_s + faint.join(u'\n')));
    }

    // A caption colour that does not read on its face (white on red, 4:1)
    // gives way to one that does.
    void captionColourThatDoesNotReadGivesWay()
    {
        forms::CaptionButton b(u"P Foul"_s);
        QFont font(u"Tahoma"_s);
        font.setPointSizeF(8.25);
        font.setBold(true);
        b.setFont(font);
        b.resize(81, 33);
        QPalette white = b.palette();
        white.setColor(QPalette::ButtonText, Qt::white);
        b.setPalette(white);
        b.setFace(QColor(0xFF, 0, 0));
        for (const bool on : {true, false}) {
            b.setEnabled(on);
            const double ratio = captionContrast(&b);
            QVERIFY2(ratio >= 4.5, qPrintable(u"%1: %2:1"_s.arg(on).arg(ratio)));
        }
    }

    void percentageKeepsItsHeight_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("cell");
        QTest::newRow("player's FG%") << "stat"
                                      << "txtfgper(0)";
        QTest::newRow("player's FT%") << "stat"
                                      << "txtftper(14)";
        QTest::newRow("team's 3PT%") << "stat"
                                     << "txt3ptpertm";
        QTest::newRow("opponent's FG%") << "frmOpponentsStats"
                                        << "txtoppfgper";
        QTest::newRow("More Stats first quarter FG%") << "frmHiddenStats"
                                                      << "txt1stfgper";
    }
    void percentageKeepsItsHeight()
    {
        QFETCH(QString, window);
        QFETCH(QString, cell);
        forms::FormWindow *w = session->windows().find(window);
        QVERIFY2(w, qPrintable(window));
        auto *edit = w->findChild<QLineEdit *>(cell);
        QVERIFY2(edit, qPrintable(cell));
        w->show();
        // The digits' height in the cell's own font, then the percentage.
        edit->setText(u"100"_s);
        const QRect digits = cellInk(edit);
        edit->setText(u"100.00%"_s);
        const QRect percent = cellInk(edit);
        QVERIFY2(
            percent.height() >= digits.height(),
            qPrintable(
                u"%1 px high beside digits of %2 px"_s.arg(percent.height()).arg(digits.height())));
        // Whole: as wide as the same text drawn free in the same font.
        const QRect free = freeInk(edit->text(), edit->font());
        QVERIFY2(percent.width() >= free.width() - 1,
                 qPrintable(u"%1 px shown of %2"_s.arg(percent.width()).arg(free.width())));
    }

    // A caption that fits its box in Tahoma's widths must still show whole
    // where a wider face stands in: the roster editor's "Player 10:" wrapped
    // and lost its number in Liberation Sans.
    void captionsShowWholeInAWiderFace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("roster label") << "label"
                                      << "Player 10:" << 49 << 17 << true;
        QTest::newRow("one-line label") << "label"
                                        << "----------Player Name------" << 113 << 17 << false;

        QTest::newRow("check box") << "check"
                                   << "Auto-Return after clicking on court" << 161 << 17 << false;
        QTest::newRow("option") << "option"
                                << "Overtime period" << 80 << 17 << false;
    }
    void captionsShowWholeInAWiderFace()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, wraps);
        QWidget window;
        window.setObjectName(u"fixture"_s);
        QFont face(u"Liberation Sans"_s);
        face.setPointSizeF(8.25);
        window.setFont(face);
        QWidget *control = nullptr;
        if (kind == u"label"_s) {
            auto *label = new QLabel(text, &window);
            label->setWordWrap(wraps);
            control = label;
        } else if (kind == u"check"_s) {
            control = new QCheckBox(text, &window);
        } else {
            control = new QRadioButton(text, &window);
        }
        control->setObjectName(kind);
        control->setGeometry(0, 0, width, height);
        QVERIFY2(!cutCaptions(&window).isEmpty(), "the fixture fits without help");
        forms::fitCaption(control);
        const QStringList cut = cutCaptions(&window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QCOMPARE(control->font().pointSizeF(), 8.25);
        // The widest face that holds it: a step wider cuts it again.
        QFont wider = control->font();
        wider.setStretch(wider.stretch() + 2);
        control->setFont(wider);
        QVERIFY2(!cutCaptions(&window).isEmpty(), "narrower than it needs");
    }

    // The layouts set captions and titles bold; a stand-in face whose bold
    // is drawn as thin as its regular would lose that.
    void boldFacesDrawBold_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        for (const char *family : {"Tahoma", "MS Sans Serif", "Arial"})
            for (double points : {8.25, 12.0})
                QTest::addRow("%s %.2f", family, points) << QString::fromLatin1(family) << points;
    }
    void boldFacesDrawBold()
    {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFont regular(family);
        regular.setPointSizeF(points);
        QFont bold = regular;
        bold.setBold(true);
        const QString text = u"FGM ASSIST Takeback"_s;
        const int plain = inkCount(text, regular), heavy = inkCount(text, bold);
        QVERIFY2(heavy >= plain * 1.2,
                 qPrintable(u"%1 ink pixels bold, %2 regular"_s.arg(heavy).arg(plain)));
    }

    void everyCaptionIsWhole()
    {
        std::vector<QWidget *> windows(session->windows().created().begin(),
                                       session->windows().created().end());
        app::SplashWindow splash(&session->windows());
        files::RosterEditor roster(session->sheet());
        gameclock::SetCounterDialog counter(session->clock());
        update::UpdateWindow updates;
        windows.insert(windows.end(), {&splash, &roster, &counter, &updates});
        QStringList cut;
        for (QWidget *window : windows) {
            window->show();
            cut << cutCaptions(window);
            window->hide();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(u"\n"_s + cut.join(u'\n')));
    }
};

QTEST_MAIN(LegibilityTest)
#include "tst_legibility.moc"
