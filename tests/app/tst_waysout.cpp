// The main window's ways out and its informational commands: the exit
// questions, the Help items and the pages they open, About, the workbook's
// two screens and its order page.
#include "AppFixture.h"

#include "app/AboutWindow.h"
#include "app/Pictures.h"
#include "app/WorkbookWindows.h"
#include "forms/SheetWindow.h"
#include "forms/Twips.h"
#include "platform/QtPlatform.h"
#include "support/SheetSnapshot.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace Qt::StringLiterals;

using platform::Answer;

Q_DECLARE_METATYPE(QList<platform::Answer>)

class WaysOutTest : public apptest::MainWindowTest {
    Q_OBJECT
    int ended = 0;

    QAction *item(const QString &name) { return stat->findChild<QAction *>(name); }
    forms::FormWindow *window(const QString &name) { return session->windows().find(name); }

private Q_SLOTS:
    void init()
    {
        start();
        ended = 0;
        platform::services().hooks.endProgram = [this] { ++ended; };
        stat->show();
    }
    void cleanup() { stop(); }

    // Closing the main window asks whether the game was saved and, on No,
    // whether to leave at all; File > Exit asks the first question only.
    // Ending saves nothing and asks nothing more; staying changes nothing.
    void exitQuestions_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("ends");
        QTest::newRow("close, Yes") << false << QList<Answer>{Answer::Yes} << true;
        QTest::newRow("close, No then No")
            << false << QList<Answer>{Answer::No, Answer::No} << false;
        QTest::newRow("close, No then Yes")
            << false << QList<Answer>{Answer::No, Answer::Yes} << true;
        QTest::newRow("File > Exit, Yes") << true << QList<Answer>{Answer::Yes} << true;
        QTest::newRow("File > Exit, No") << true << QList<Answer>{Answer::No} << false;
    }
    void exitQuestions()
    {
        QFETCH(bool, fromMenu);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, ends);
        entry(4, u"cmdfgm"_s);
        const testing::SheetSnapshot before(sheet());
        desk->fake.messages.answers = answers;

        bool closed = false;
        if (fromMenu)
            item(u"mnuFileExit"_s)->trigger();
        else
            closed = stat->close();

        QCOMPARE(ended, ends ? 1 : 0);
        QCOMPARE(closed, ends && !fromMenu);
        QCOMPARE(stat->isVisible(), !closed);
        // Exactly the questions answered, and nothing else.
        QCOMPARE(boxes().size(), answers.size());
        const platform::Message &first = boxes().at(0);
        QCOMPARE(first.text,
                 u"Did you save the game data and the Shot chart separately or are you ready to "
                 "exit the program?"_s);
        QCOMPARE(first.title, std::optional<QString>(u"Game data & Shot Chart Saved?"_s));
        QCOMPARE(first.buttons, platform::Buttons::YesNo);
        QCOMPARE(first.icon, platform::Icon::None);
        if (answers.size() > 1) {
            const platform::Message &second = boxes().at(1);
            QCOMPARE(second.text, u"Do you want to exit HoopLedger?"_s);
            QCOMPARE(second.title, std::optional<QString>());
            QCOMPARE(second.buttons, platform::Buttons::YesNo);
            QCOMPARE(second.icon, platform::Icon::None);
        }
        QVERIFY(desk->fake.files.saveRequests.isEmpty());
        QVERIFY(desk->fake.desktop.helpRequests.isEmpty());
        QCOMPARE(before.changedCells(testing::SheetSnapshot(sheet())), QStringList());
    }

    // The program ends while a narrow cell has the focus in the active
    // window: the window's teardown takes the focus from the cell, whose
    // text is then fitted again, and nothing that runs may reach what the
    // window has let go already (the ordinary build crashes on it, the
    // sanitizer build names it). The last row is the user's way there: More
    // Stats active, the main window's close box, the question answered Yes.
    void endsWithNarrowCellFocused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("main window") << u"stat"_s << u"txtfgper(0)"_s << false;
        QTest::newRow("opponent") << u"frmOpponentsStats"_s << u"txtoppfgper"_s << false;
        QTest::newRow("More Stats") << u"frmHiddenStats"_s << u"txt1stfgper"_s << false;
        QTest::newRow("More Stats, main window's close box")
            << u"frmHiddenStats"_s << u"txt1stfgper"_s << true;
    }
    void endsWithNarrowCellFocused()
    {
        QFETCH(QString, window);
        QFETCH(QString, cell);
        QFETCH(bool, closeBox);
        forms::FormWindow *w = this->window(window);
        QVERIFY2(w, qPrintable(window));
        auto *edit = w->findChild<QLineEdit *>(cell);
        QVERIFY2(edit, qPrintable(cell));
        w->showNormalAndFocus();
        QApplication::setActiveWindow(w);
        edit->setFocus();
        QCOMPARE(QApplication::activeWindow(), w);
        QCOMPARE(QApplication::focusWidget(), edit);

        if (closeBox) {
            desk->fake.messages.answers = {Answer::Yes};
            QVERIFY(stat->close());
            QCOMPARE(ended, 1);
            QCOMPARE(QApplication::activeWindow(), w);
            QCOMPARE(QApplication::focusWidget(), edit);
        }
        session.reset();
    }

    // Each Help item opens the help at its topic.
    void helpLocations_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("topic");
        QTest::newRow("Contents") << "mnuHelpContents"
                                  << "";
        QTest::newRow("During a game") << "mnumaininstructions"
                                       << "duringgame.htm";
        QTest::newRow("Minutes played") << "mnutimerinstructions"
                                        << "duringgame.htm#minutesplayed";
        QTest::newRow("Shot chart") << "mnushotchartinstructions"
                                    << "shotchart.htm";
    }
    void helpLocations()
    {
        QFETCH(QString, item);
        QFETCH(QString, topic);
        this->item(item)->trigger();
        const auto &asked = desk->fake.desktop.helpRequests;
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].helpFile, u"HoopLedger.chm"_s);
        QCOMPARE(asked[0].topic, topic);
        QVERIFY(boxes().isEmpty());
    }

    // The pages the program ships, as the help seam finds them beside the
    // program: each topic is a page of its own, and the minutes topic is an
    // anchor of the game page.
    void shippedHelpPages_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("anchor");
        QTest::newRow("Contents") << ""
                                  << "index.html"
                                  << "";
        QTest::newRow("During a game") << "duringgame.htm"
                                       << "duringgame.htm"
                                       << "";
        QTest::newRow("Minutes played") << "duringgame.htm#minutesplayed"
                                        << "duringgame.htm"
                                        << "minutesplayed";
        QTest::newRow("Shot chart") << "shotchart.htm"
                                    << "shotchart.htm"
                                    << "";
    }
    void shippedHelpPages()
    {
        QFETCH(QString, topic);
        QFETCH(QString, page);
        QFETCH(QString, anchor);
        const QString folder = QString::fromUtf8(HOOPLEDGER_PROGRAM_DIR);
        const QUrl url = platform::helpUrl(folder, u"HoopLedger.chm"_s, topic);
        QVERIFY2(url.isValid(), qPrintable(topic));
        QCOMPARE(url.toLocalFile(), QDir(folder).filePath(u"help/"_s + page));
        QCOMPARE(url.fragment(), anchor);
        QFile file(url.toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        if (!anchor.isEmpty())
            QVERIFY(html.contains(u"id=\""_s + anchor + u'"'));
        // Every page of the help that a page links to is there.
        static const QRegularExpression link(u"href=\"([^\"#]+)"_s);
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(QFileInfo::exists(QDir(folder).filePath(u"help/"_s + target)),
                     qPrintable(page + u" links to "_s + target));
        }
    }

    // About shows the addresses of the settings, or their placeholders; its
    // close box hides it and "&About" brings it back.
    void aboutWindow()
    {
        auto *about = session->windows().get<app::AboutWindow>();
        QVERIFY(!about->isVisible());
        QCOMPARE(about->windowTitle(), u"HoopLedger Help"_s);
        QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(about->Label1()->text(), u"help@hoopledger.example"_s);
        QCOMPARE(about->Label2()->text(), u"https://www.hoopledger.example/"_s);

        item(u"mnuAbout"_s)->trigger();
        QVERIFY(about->isVisible());
        QVERIFY(!about->close());
        QVERIFY(!about->isVisible());
        QCOMPARE(session->windows().get<app::AboutWindow>(), about);
        item(u"mnuAbout"_s)->trigger();
        QVERIFY(about->isVisible());

        // The maker's addresses, once set, show at the next start.
        QVERIFY(desk->store.write(u"HoopLedger"_s, u"Settings"_s, u"Contact E-mail"_s,
                                  u"coach@example.org"_s));
        QVERIFY(desk->store.write(u"HoopLedger"_s, u"Settings"_s, u"Web Address"_s,
                                  u" https://example.org/hoops "_s));
        app::AboutWindow fresh(nullptr);
        fresh.load();
        QCOMPARE(fresh.Label1()->text(), u"coach@example.org"_s);
        QCOMPARE(fresh.Label2()->text(), u"https://example.org/hoops"_s);

        // Each address stands where its label was laid out, whole.
        for (app::AboutWindow *w : {about, &fresh}) {
            QCOMPARE(w->Label1()->pos(), forms::pxRect(QRect(2610, 2160, 1, 1)).topLeft());
            QCOMPARE(w->Label2()->pos(), forms::pxRect(QRect(2250, 2880, 1, 1)).topLeft());
            for (QLabel *label : {w->Label1(), w->Label2()})
                QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        }
    }

    // The pictures of windows hidden at the start are drawn when the window
    // first shows, and then they are the pictures drawn straight away at
    // the box's size (a workbook screen's on the part of its box that shows).
    void picturesDrawnWhenFirstShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("drawing");
        const auto row = [](const char *tag, const char *name, const char *picture,
                            const char *drawing) {
            QTest::newRow(tag) << QString::fromLatin1(name) << QString::fromLatin1(picture)
                               << QString::fromLatin1(drawing);
        };
        row("About's background", "frmAbout", "picBackground", "background");
        row("About's logo", "frmAbout", "Picture1", "logo");
        row("About's ball", "frmAbout", "Picture2", "ball");
        row("workbook", "frmExcel", "Picture1", "workbook");
        row("players graph", "frm15playersgraph", "picallplayersummary", "graph");
        row("opponent's ball", "frmOpponentsStats", "Image1", "ball");
        row("opponent's logo", "frmOpponentsStats", "Image2", "logo");
        row("opponent's small ball", "frmOpponentsStats", "Image3", "ball");
        row("More Stats' ball", "frmHiddenStats", "Image1", "ball");
        row("More Stats' logo", "frmHiddenStats", "Image2", "logo");
        row("Game Information's logo", "frmGameInfo", "Image1", "logo");
        row("Game Information's ball", "frmGameInfo", "Picture2", "ball");
    }
    void picturesDrawnWhenFirstShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QFETCH(QString, drawing);
        forms::FormWindow *w = window(name);
        // Artwork is not one of the window's controls: found by its name.
        auto *box = w->client()->findChild<QLabel *>(picture);
        QVERIFY(box);
        QVERIFY(box->pixmap().isNull());

        w->show();
        QVERIFY(!box->pixmap().isNull());
        const QImage shown = box->pixmap().toImage();
        const QSize size = box->size();
        QImage expected;
        QRect part(QPoint(0, 0), size);
        if (drawing == "background"_L1) {
            expected = app::aboutBackground(size, app::StatWindow::versionText()).toImage();
        } else if (drawing == "logo"_L1) {
            expected = forms::logoPicture(size.width(), size.height()).toImage();
        } else if (drawing == "ball"_L1) {
            expected = forms::ballPicture(size.width(), size.height()).toImage();
        } else {
            part = part.intersected(QRect(-box->pos(), w->client()->size()));
            expected = (drawing == "workbook"_L1 ? app::workbookIllustration(part.size())
                                                 : app::playersGraphIllustration(part.size()))
                           .toImage();
        }
        QCOMPARE(shown.copy(part), expected);
        // Drawn once: showing again keeps the same picture.
        const qint64 key = box->pixmap().cacheKey();
        w->hide();
        w->show();
        QCOMPARE(box->pixmap().cacheKey(), key);
        w->hide();
    }

    // The workbook's screens: the menu shows them in the normal state, "Back
    // to Main Screen" hides them and gives the main window the focus, the
    // close box only hides them.
    void workbookScreens_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::newRow("workbook") << "mnuexcelworkbook"
                                  << "frmExcel"
                                  << "Picture1";
        QTest::newRow("graph") << "mnuexcelgraphone"
                               << "frm15playersgraph"
                               << "picallplayersummary";
    }
    void workbookScreens()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        forms::FormWindow *w = window(name);
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->windowTitle(), u"HoopLedger Excel Basketball Workbook"_s);
        QVERIFY(w->control<QLabel>(picture));
        auto *back = w->control<QPushButton>(u"Command1"_s);
        QCOMPARE(back->text(), u"Back to Main Screen"_s);

        item(menuItem)->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(!w->control<QLabel>(picture)->pixmap().isNull());
        back->click();
        QVERIFY(!w->isVisible());
        QVERIFY(w->isMinimized());
        QVERIFY(stat->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(stat));

        item(menuItem)->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(!w->isMinimized());

        w->showMinimized();
        QTRY_VERIFY(w->isMinimized());
        item(menuItem)->trigger();
        QVERIFY(!w->isMinimized());

        QVERIFY(!w->close());
        QVERIFY(!w->isVisible());
        QCOMPARE(window(name), w);
        QVERIFY(stat->isVisible());
        QCOMPARE(ended, 0);
        QVERIFY(boxes().isEmpty());
    }

    // The menu's title is a menu only.
    void workbookMenuTitleDoesNothing()
    {
        QVERIFY(!session->commands().has({u"stat"_s, u"mnuexcel"_s}));
        QAction *title = item(u"mnuexcel"_s);
        QCOMPARE(title->menu()->objectName(), u"mnuexcel"_s);
        title->trigger();
        QVERIFY(desk->fake.desktop.openedUrls.isEmpty());
        QVERIFY(boxes().isEmpty());
    }

    // The order page opens in the browser: the placeholder until the maker
    // sets it; an address that is not a web page's, or a browser that does
    // not start, gets a plain message.
    void orderPage_data()
    {
        QTest::addColumn<QString>("setting"); // empty: not set
        QTest::addColumn<bool>("browser");
        QTest::addColumn<QString>("asked"); // of the browser; empty: nothing
        QTest::addColumn<bool>("message");
        const QString placeholder = u"https://www.hoopledger.example/workbook/"_s;
        QTest::newRow("placeholder") << "" << true << placeholder << false;
        QTest::newRow("set") << "https://example.org/buy?item=7" << true
                             << "https://example.org/buy?item=7" << false;
        QTest::newRow("not a web page") << "file:///usr/bin/xterm" << true << "" << true;
        QTest::newRow("no scheme") << "example.org/buy" << true << "" << true;
        QTest::newRow("no browser") << "" << false << placeholder << true;
    }
    void orderPage()
    {
        QFETCH(QString, setting);
        QFETCH(bool, browser);
        QFETCH(QString, asked);
        QFETCH(bool, message);
        if (!setting.isEmpty())
            QVERIFY(desk->store.write(u"HoopLedger"_s, u"Settings"_s, u"Workbook Order Page"_s,
                                      setting));
        desk->fake.desktop.result = browser;
        // The menu item, then the procedure that does the same.
        item(u"mnupurchaseworkbook4"_s)->trigger();
        stat->openworkbookstore();
        QList<QUrl> expected;
        if (!asked.isEmpty())
            expected = {QUrl(asked), QUrl(asked)};
        QCOMPARE(desk->fake.desktop.openedUrls, expected);
        QCOMPARE(boxes().size(), message ? 2 : 0);
        for (const platform::Message &box : boxes()) {
            QVERIFY(box.text.startsWith(u"The workbook's order page "_s));
            QCOMPARE(box.buttons, platform::Buttons::Ok);
            QCOMPARE(box.icon, platform::Icon::None);
            QCOMPARE(box.title, std::optional<QString>());
        }
    }

private:
    const QList<platform::Message> &boxes() { return desk->fake.messages.shown; }
};

QTEST_MAIN(WaysOutTest)
#include "tst_waysout.moc"
