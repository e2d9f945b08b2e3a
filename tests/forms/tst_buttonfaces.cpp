// The buttons' faces as drawn: the solid colour the design gives each one,
// with the raised edges of a Windows button, sunken while pressed.
#include "app/Session.h"
#include "app/StatWindow.h"
#include "forms/CaptionButton.h"
#include "forms/Fonts.h"
#include "support/FakePlatform.h"

#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The colour of every pixel of an area, or "mixed" where they differ.
QString uniformColour(const QImage &image, const QRect &area)
{
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first)
                return u"mixed (%1 at %2,%3 and %4 at %5,%6)"_s.arg(QColor(first).name())
                    .arg(area.left())
                    .arg(area.top())
                    .arg(QColor(image.pixel(x, y)).name())
                    .arg(x)
                    .arg(y);
    return QColor(first).name();
}

// The face and edges of a button as drawn: each a colour name, or "mixed".
struct Drawn {
    QString face, outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

Drawn drawnButton(QWidget *button)
{
    const QImage image = button->grab().toImage();
    const int w = image.width(), h = image.height();
    const auto colour = [&](const QRect &area) { return uniformColour(image, area); };
    const auto joined = [](const QString &a, const QString &b) {
        return a == b ? a : a + u" / "_s + b;
    };
    Drawn d;
    // The face beside the caption, left and right of it, from top to bottom
    // (raised or sunken): solid, not a gradient.
    d.face = joined(colour(QRect(2, 2, 1, h - 4)), colour(QRect(w - 3, 2, 1, h - 4)));
    d.outerTopLeft = joined(colour(QRect(0, 0, w - 1, 1)), colour(QRect(0, 0, 1, h - 1)));
    d.outerBottomRight =
        joined(colour(QRect(1, h - 1, w - 1, 1)), colour(QRect(w - 1, 1, 1, h - 1)));
    d.innerTopLeft = joined(colour(QRect(1, 1, w - 3, 1)), colour(QRect(1, 1, 1, h - 3)));
    d.innerBottomRight =
        joined(colour(QRect(2, h - 2, w - 3, 1)), colour(QRect(w - 2, 2, 1, h - 3)));
    return d;
}

} // namespace

class ButtonFacesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<fakes::FakePlatform> fake;
    std::unique_ptr<app::Session> session;

private Q_SLOTS:
    void initTestCase() { forms::installLayoutFonts(); }
    void init()
    {
        fake = std::make_unique<fakes::FakePlatform>();
        fake->install();
        session = std::make_unique<app::Session>();
        session->startUp();
        session->stat()->show();
        // A player chosen: his button red, the stat buttons enabled.
        session->stat()->playerButton(1)->setText(u"4 Jones"_s);
        session->stat()->playerButton(1)->click();
    }
    void cleanup()
    {
        session.reset();
        fake.reset();
    }

    void facesAndEdges_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("face");
        const auto row = [](const char *window, const char *button, const char *face) {
            QTest::addRow("%s %s", window, button)
                << QString::fromLatin1(window) << QString::fromLatin1(button)
                << QString::fromLatin1(face);
        };
        row("stat", "cmdp1", "#ff0000"); // the selected player
        row("stat", "cmdp2", "#ffffff");
        row("stat", "cmdblk", "#ffffff");
        row("stat", "cmdTechFLS", "#ff0000");
        row("stat", "cmdstl", "#ffe0c0");
        row("stat", "cmdast", "#00ff00");
        row("stat", "cmd3pmiss", "#ffff00");
        row("stat", "cmdtf", "#e0e0e0");
        row("stat", "cmdtakeback", "#ffff00");
        row("stat", "Command3", "#ffff00");
        row("frmOpponentsStats", "cmdopppf", "#ff0000");
        row("frmOpponentsStats", "cmdOppFGM", "#00ff00");
        row("frmOpponentsStats", "cmdoppfga", "#ffff00");
        row("frmOpponentsStats", "cmdOppTo", "#ffe0c0");
        row("frmOpponentsStats", "cmdOppOReb", "#c0c0c0");
    }
    void facesAndEdges()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, face);
        forms::FormWindow *w = session->windows().find(window);
        QVERIFY2(w, qPrintable(window));
        w->show();
        auto *b = w->findChild<forms::CaptionButton *>(button);
        QVERIFY2(b && b->isVisible(), qPrintable(button));

        // Raised: white at the top left, grey then black at the bottom right.
        Drawn d = drawnButton(b);
        QCOMPARE(d.face, face);
        QCOMPARE(d.outerTopLeft, u"#ffffff"_s);
        QCOMPARE(d.innerTopLeft, face);
        QCOMPARE(d.innerBottomRight, u"#808080"_s);
        QCOMPARE(d.outerBottomRight, u"#000000"_s);

        // Pressed: sunken, black then grey at the top left, white at the
        // bottom right, the face as it was.
        b->setDown(true);
        d = drawnButton(b);
        b->setDown(false);
        QCOMPARE(d.face, face);
        QCOMPARE(d.outerTopLeft, u"#000000"_s);
        QCOMPARE(d.innerTopLeft, u"#808080"_s);
        QCOMPARE(d.innerBottomRight, face);
        QCOMPARE(d.outerBottomRight, u"#ffffff"_s);
    }
};

QTEST_MAIN(ButtonFacesTest)
#include "tst_buttonfaces.moc"
