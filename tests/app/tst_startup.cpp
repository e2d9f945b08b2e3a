// The start behind the splash: the windows made in the order of the start
// list while the bar takes its fourteen values, the percentage and status
// lines, the pause that ends in the main window, the close request that only
// hides the splash, and the fade where windows can be translucent.
#include "AppFixture.h"

#include "app/Pictures.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>

using namespace Qt::StringLiterals;

class StartupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<apptest::Desk> desk;
    std::unique_ptr<app::Session> session;
    std::unique_ptr<app::SplashWindow> splash;

    forms::WindowRegistry &windows() { return session->windows(); }
    void run() { app::Main(windows(), *splash); }

private Q_SLOTS:
    void init()
    {
        desk = std::make_unique<apptest::Desk>();
        session = std::make_unique<app::Session>();
        splash = std::make_unique<app::SplashWindow>(&session->windows());
    }
    void cleanup()
    {
        splash.reset();
        session.reset();
        desk.reset();
    }

    void splashAsDrawn()
    {
        QVERIFY(!splash->isVisible());
        QCOMPARE(splash->objectName(), u"frmCopyright"_s);
        QCOMPARE(splash->lblStatus()->text(), u"Loading (0%)..."_s);
        QCOMPARE(splash->lblLoadStatus()->text(), u"Intializing..."_s);
        QCOMPARE(splash->pbLoad()->minimum(), 0);
        QCOMPARE(splash->pbLoad()->maximum(), 100);
        QCOMPARE(splash->pbLoad()->value(), 0);
        QVERIFY(!splash->tmrFakePause()->isActive());
        QCOMPARE(splash->tmrFakePause()->interval(), 3000);
        QCOMPARE(splash->tmrFakePause()->timerType(), Qt::PreciseTimer);
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash->client()->size(), QSize(1016, 696));
    }

    // Each window as it is made, with the bar and the two lines at that
    // moment; then the bar's values in order and the lines at the end.
    void windowsAndBarInStartOrder()
    {
        struct Seen {
            QString window;
            int bar;
            QString percent, status;
            bool splashShown;
            bool operator==(const Seen &) const = default;
        };
        QList<Seen> seen;
        connect(&windows(), &forms::WindowRegistry::windowCreated, this, [&](const QString &name) {
            seen.append({name, splash->pbLoad()->value(), splash->lblStatus()->text(),
                         splash->lblLoadStatus()->text(), splash->isVisible()});
        });
        QList<int> bar;
        connect(splash->pbLoad(), &QProgressBar::valueChanged, this, [&](int v) { bar << v; });

        run();

        const QString init = u"Intializing..."_s, chart = u"Loading shot chart..."_s,
                      minder = u"Loading PlayMinder\u2122..."_s,
                      program = u"Loading HoopLedger\u2122..."_s;
        const auto percent = [](int n) { return u"Loading (%1%)..."_s.arg(n); };
        const QList<Seen> expected{
            {u"stat"_s, 0, percent(0), init, true},
            {u"frmChart"_s, 0, percent(0), init, true},
            {u"frmplayminder"_s, 21, percent(21), minder, true},
            {u"frmOpponentsStats"_s, 29, percent(29), minder, true},
            {u"frmHiddenStats"_s, 36, percent(36), minder, true},
            {u"frm15playersgraph"_s, 43, percent(43), program, true},
            {u"frmAbout"_s, 50, percent(50), program, true},
            {u"frmExcel"_s, 57, percent(57), program, true},
            {u"frmGameInfo"_s, 64, percent(64), program, true},
            {u"frmminplyd"_s, 71, percent(71), program, true},
            {u"frmNumbers"_s, 79, percent(79), program, true},
        };
        for (qsizetype i = 0; i < std::min(seen.size(), expected.size()); ++i) {
            const Seen &s = seen[i], &e = expected[i];
            QVERIFY2(s == e,
                     qPrintable(u"%1: %2 %3 \"%4\" \"%5\""_s.arg(s.window).arg(s.bar).arg(
                         s.percent, s.status, s.splashShown ? u"shown"_s : u"hidden"_s)));
        }
        QCOMPARE(seen.size(), expected.size());

        // The start list is the order of the start, in full.
        QStringList made;
        for (const Seen &s : seen)
            made << s.window;
        QCOMPARE(windows().startList(), made);

        QCOMPARE(bar, (QList<int>{7, 14, 21, 29, 36, 43, 50, 57, 64, 71, 79, 86, 93, 100}));
        for (int n = 1; n <= app::StartBarCount; ++n)
            QCOMPARE(app::startBarValue(n), bar[n - 1]);
        QCOMPARE(splash->lblStatus()->text(), u"Loading (100%)..."_s);
        QCOMPARE(splash->lblLoadStatus()->text(), program);

        // Every window hidden, the splash up, its pause begun.
        for (const forms::FormWindow *w : windows().created())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(splash->isVisible());
        QVERIFY(splash->tmrFakePause()->isActive());

        // The main window's load wrote the initial game, once.
        QString difference;
        QVERIFY2(apptest::sheetEquals(session->sheet(), apptest::initialSheet(true), &difference),
                 qPrintable(difference));
    }

    void setPBar_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("7") << 7 << true;
        QTest::newRow("100") << 100 << true;
        QTest::newRow("150") << 150 << false;
        QTest::newRow("101") << 101 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void setPBar()
    {
        QFETCH(int, value);
        QFETCH(bool, accepted);
        QVERIFY(splash->SetPBar(43));
        QCOMPARE(splash->SetPBar(value), accepted);
        const int shown = accepted ? value : 43;
        QCOMPARE(splash->pbLoad()->value(), shown);
        QCOMPARE(splash->lblStatus()->text(), u"Loading (%1%)..."_s.arg(shown));
        // The bar is drawn up to its value: its blocks end within a block of
        // that share of the groove.
        const QImage bar = splash->pbLoad()->grab().toImage();
        const QColor block = splash->pbLoad()->palette().color(QPalette::Highlight);
        int end = 0;
        for (int x = 0; x < bar.width(); ++x)
            if (bar.pixelColor(x, bar.height() / 2) == block)
                end = x + 1;
        const int groove = bar.width() - 6;
        QVERIFY2(std::abs(end - (3 + groove * shown / 100)) <= bar.height(),
                 qPrintable(u"blocks end at %1 of %2"_s.arg(end).arg(bar.width())));
        QCOMPARE(end == 0, shown == 0);
    }

    // The main window shows when the pause ends, and not before; the timer
    // fires once.
    void mainWindowOnlyWhenThePauseEnds()
    {
        run();
        app::StatWindow *stat = session->stat();
        QVERIFY(!stat->isVisible());
        QVERIFY(splash->isVisible());

        splash->tmrFakePause_Timer();
        QVERIFY(!splash->isVisible());
        QVERIFY(stat->isVisible());
        QVERIFY(!splash->tmrFakePause()->isActive());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(stat));
        // Nothing else came up, and nothing was asked.
        for (const forms::FormWindow *w : windows().created())
            QCOMPARE(w->isVisible(), w == stat);
        QVERIFY(boxes().isEmpty());
    }

    // When the pause ends the splash lets go of its window and the window's
    // buffer; shown again, it looks as it did.
    void splashShownAgainLooksTheSame()
    {
        run();
        const QImage look = splash->grab().toImage();
        // The picture is there: the floor's shading, not the window's ground.
        QVERIFY(look.pixelColor(20, 20) != splash->palette().color(QPalette::Window));

        splash->tmrFakePause_Timer();
        QVERIFY(!splash->testAttribute(Qt::WA_WState_Created));
        splash->show();
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->grab().toImage(), look);
    }

    // The bar's steps repaint the splash in small parts, each painting only
    // what lies in it: painted part by part, the picture is the picture
    // painted whole, whatever the parts.
    void splashPaintedInPartsIsWhole()
    {
        const QSize size = splash->control<QLabel>(u"Picture1"_s)->size();
        const QString version = u"3.1.5"_s;
        const auto painted = [&](const QList<QRect> &parts) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::magenta);
            QPainter p(&image);
            for (const QRect &part : parts) {
                p.save();
                p.setClipRect(part);
                app::paintSplash(p, size, version, part);
                p.restore();
            }
            return image;
        };
        const auto grid = [&](int w, int h) {
            QList<QRect> parts;
            for (int y = 0; y < size.height(); y += h)
                for (int x = 0; x < size.width(); x += w)
                    parts.append(QRect(x, y, w, h));
            return parts;
        };
        const QImage whole = painted({QRect(QPoint(0, 0), size)});
        for (const QSize &part :
             {QSize(128, 96), QSize(37, 53), QSize(size.width(), 7), QSize(5, size.height())})
            QVERIFY2(painted(grid(part.width(), part.height())) == whole,
                     qPrintable(u"parts of %1x%2"_s.arg(part.width()).arg(part.height())));
    }

    // A close request while the bar advances only hides the splash; the
    // start goes on and the pause still ends in the main window.
    void closeRequestHidesTheSplash()
    {
        bool accepted = true;
        connect(&windows(), &forms::WindowRegistry::windowCreated, this, [&](const QString &name) {
            if (name == u"frmHiddenStats"_s)
                accepted = splash->close();
        });
        run();
        QVERIFY(!accepted);
        QVERIFY(!splash->isVisible());
        QCOMPARE(windows().created().size(), size_t(windows().startList().size()));
        QCOMPARE(splash->pbLoad()->value(), 100);
        QVERIFY(splash->tmrFakePause()->isActive());

        splash->tmrFakePause_Timer();
        QVERIFY(session->stat()->isVisible());
        QVERIFY(!splash->isVisible());
    }

    // Where windows can be translucent the splash fades in as it loads and
    // out when the pause ends; elsewhere its opacity never changes.
    void fadeOnlyWhereWindowsCanBeTranslucent_data()
    {
        QTest::addColumn<bool>("translucent");
        QTest::newRow("translucent windows") << true;
        QTest::newRow("no translucent windows") << false;
    }
    void fadeOnlyWhereWindowsCanBeTranslucent()
    {
        QFETCH(bool, translucent);
        desk->fake.system.osFacts.translucentWindows = translucent;
        // An opacity the fade would change.
        splash->setWindowOpacity(0.5);
        const qreal untouched = splash->windowOpacity();
        run();
        QCOMPARE(splash->windowOpacity(), translucent ? 1.0 : untouched);
        QVERIFY(splash->isVisible());
        splash->tmrFakePause_Timer();
        QCOMPARE(splash->windowOpacity(), translucent ? 0.0 : untouched);
        QVERIFY(!splash->isVisible());
        QVERIFY(session->stat()->isVisible());
    }

private:
    const QList<platform::Message> &boxes() { return desk->fake.messages.shown; }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
