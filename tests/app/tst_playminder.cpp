// The automatic behaviours' window: its boxes and the hidden mirrors they
// keep, the toggle that stores the start-up setting, and its way back.
#include "../files/FileChecks.h"
#include "AppFixture.h"

#include "app/PlayMinder.h"
#include "app/PlayMinderWindow.h"
#include "forms/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

using namespace sheet;

namespace {

// The mirrors, named as the rows below name them.
CellId mirror(const GameSheet &s, const QString &name)
{
    const AutoCells &a = s.automatic();
    const QHash<QString, CellId> mirrors{
        {"stat stop clock", a.statStopClock},
        {"opponent stop clock", a.oppStopClock},
        {"stat return", a.statReturn},
        {"stat display chart", a.statDisplayShotChart},
        {"stat return chart", a.statReturnShotChart},
        {"chart return", a.chartReturn},
    };
    return mirrors.value(name, NoCell);
}

} // namespace

class PlayMinderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<apptest::Desk> desk;
    std::unique_ptr<app::Session> session;

    app::PlayMinderWindow *playMinder() { return session->windows().get<app::PlayMinderWindow>(); }
    QCheckBox *box(const QString &name) { return playMinder()->control<QCheckBox>(name); }
    void start(const QString &setting)
    {
        desk->setSetting(setting);
        session = std::make_unique<app::Session>();
        session->startUp();
    }

private Q_SLOTS:
    void init() { desk = std::make_unique<apptest::Desk>(); }
    void cleanup()
    {
        session.reset();
        desk.reset();
    }

    void windowAsDrawn()
    {
        // Made before the main window's load: the toggle waits.
        session = std::make_unique<app::Session>();
        app::PlayMinderWindow *w = session->windows().create<app::PlayMinderWindow>();
        QCOMPARE(w->windowTitle(), u"PlayMinder Features"_s);
        QVERIFY(!w->toggleButton()->isEnabled());
        QCOMPARE(w->toggleButton()->text(), u"(Please Wait)"_s);
        QCOMPARE(w->client()->size(), QSize(forms::px(10650), forms::px(7020)));
        const struct {
            const char *name;
            QRect twips;
            const char *caption;
        } controls[] = {
            {"chkautostopclock", {2760, 3600, 6975, 375}, "Auto-Stop Clock on Foul"},
            {"chkautoreturnopp", {2760, 4080, 6975, 375}, "Auto-Return from Opponent Data Entry"},
            {"chkautodisplayshotchart",
             {2760, 4680, 6975, 375},
             "Auto-Display Shot Chart after your made shot"},
            {"chkautodisplayoppschart",
             {2760, 5160, 6975, 375},
             "Auto-Display Shot Chart after opp. made shot"},
            {"chkautoreturnshotchart",
             {2760, 5640, 6975, 375},
             "Auto-Return after clicking on shot chart"},
            {"cmdToggleAutoPlayMinder", {6600, 6360, 1575, 375}, "(Please Wait)"},
            {"Command1", {720, 120, 1455, 495}, "Back to Main Screen"},
        };
        for (const auto &c : controls) {
            auto *b = w->control<QAbstractButton>(QString::fromLatin1(c.name));
            QVERIFY2(b, c.name);
            QCOMPARE(b->property("twips").toRect(), c.twips);
            QCOMPARE(b->text(), QString::fromLatin1(c.caption));
        }
        for (QCheckBox *b : w->findChildren<QCheckBox *>()) {
            QVERIFY(!b->isChecked());
            QCOMPARE(b->font().pointSizeF(), 12.0);
            QVERIFY(b->font().bold());
        }
        QVERIFY(w->control<QLabel>(u"lblPlayMinderAuto"_s)
                    ->text()
                    .startsWith(
                        u"PlayMinder can automatically be turned on when you start HoopLedger."_s));
    }

    // Each press stores the opposite of what the caption says and flips it;
    // the boxes decide this game, the toggle only the next start.
    void toggleStoresTheOppositeEachPress_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("stored"); // after each press
        QTest::newRow("from an on start") << "1" << QStringList{"0", "1", "0"};
        QTest::newRow("from an off start") << "0" << QStringList{"1", "0", "1"};
    }
    void toggleStoresTheOppositeEachPress()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, stored);
        start(setting);
        const auto captionFor = [](const QString &value) {
            return value == QLatin1StringView("1") ? u"&Disable"_s : u"&Enable"_s;
        };
        QPushButton *toggle = playMinder()->toggleButton();
        QCOMPARE(toggle->text(), captionFor(setting));
        for (const QString &value : stored) {
            toggle->click();
            QCOMPARE(desk->storedSetting(), std::optional<QString>(value));
            QCOMPARE(toggle->text(), captionFor(value));
        }
        for (QCheckBox *b : playMinder()->findChildren<QCheckBox *>())
            QCOMPARE(b->isChecked(), setting == QLatin1StringView("1"));
        QVERIFY(desk->fake.messages.shown.isEmpty());
    }

    // A store that refuses the write is told, and the caption keeps telling
    // what the stored setting is.
    void refusedWriteIsReported()
    {
        start(u"1"_s);
        fakes::FakeSettingsStore refusing;
        refusing.refuseWrites = true;
        platform::services().settings = &refusing;
        QPushButton *toggle = playMinder()->toggleButton();
        toggle->click();
        platform::services().settings = &desk->store;
        QCOMPARE(toggle->text(), u"&Disable"_s);
        QCOMPARE(desk->fake.messages.shown.size(), 1);
        QCOMPARE(desk->fake.messages.shown.at(0).icon, platform::Icon::Exclamation);
        QVERIFY(desk->fake.messages.shown.at(0).text.contains(u"could not be saved"_s));
        QCOMPARE(desk->storedSetting(), std::optional<QString>(u"1"_s));
    }

    // A settings file that cannot be written whole keeps every value it
    // held, and the press says so with the caption left as it was: a file
    // that cannot grow (Qt's own save kept a cut file and said nothing, the
    // maker's addresses lost), a failed sync of the file or of its folder, a
    // failed close.
    void failedSettingsWriteKeepsTheFile_data()
    {
        QTest::addColumn<QString>("call"); // fails once; empty: the file cannot grow
        QTest::addColumn<bool>("onFolder");
        QTest::newRow("the file cannot grow") << "" << false;
        QTest::newRow("its sync fails") << "fsync" << false;
        QTest::newRow("its close fails") << "close" << false;
        QTest::newRow("its folder's sync fails") << "fsync" << true;
    }
    void failedSettingsWriteKeepsTheFile()
    {
        QFETCH(QString, call);
        QFETCH(bool, onFolder);
        // The maker's addresses stored, the switch not yet: pressed, the
        // file grows.
        desk->setSetting(std::nullopt);
        for (const auto &[key, value] : {std::pair{"Contact E-mail", "coach@club.example"},
                                         std::pair{"Update Host", "updates.club.example"}})
            QVERIFY(desk->store.write(u"HoopLedger"_s, u"Settings"_s, QString::fromLatin1(key),
                                      QString::fromLatin1(value)));
        session = std::make_unique<app::Session>();
        session->startUp();
        const QByteArray before = filetest::contents(desk->settingsFile());
        // Room for all of the new file but the end of its last line, which
        // Qt's save cuts without a word.
        const rlim_t room = rlim_t(before.size() + qstrlen("Automatic%20PlayMinder=0\n") - 8);
        QPushButton *toggle = playMinder()->toggleButton();
        filetest::withFailure(call, onFolder, room, [&] { toggle->click(); });

        QCOMPARE(toggle->text(), u"&Disable"_s);
        QCOMPARE(desk->fake.messages.texts(),
                 QStringList{u"The PlayMinder start-up setting could not be saved, so HoopLedger "
                             u"will start as it did before."_s});
        QCOMPARE(filetest::contents(desk->settingsFile()), before);
        QCOMPARE(desk->storedSetting(), std::optional<QString>());
        QCOMPARE(QDir(desk->dir.filePath(u"HoopLedger"_s)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"settings.ini"_s});
    }

    // Each box is clicked off and on again after a start with the behaviours
    // on; the mirrors it keeps follow (the two that nothing reads keep their
    // tick once set).
    void untickingABehaviour_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("off");  // mirrors unticked with the box
        QTest::addColumn<QStringList>("kept"); // mirrors that stay ticked
        QTest::newRow("stop clock on foul")
            << "chkautostopclock" << QStringList{"stat stop clock", "opponent stop clock"}
            << QStringList{"stat return", "stat display chart", "chart return"};
        QTest::newRow("display chart after your made shot")
            << "chkautodisplayshotchart" << QStringList{"stat display chart"}
            << QStringList{"stat stop clock", "stat return", "chart return"};
        QTest::newRow("return from opponent")
            << "chkautoreturnopp" << QStringList{"stat return"}
            << QStringList{"stat stop clock", "stat display chart"};
        QTest::newRow("display chart after opp. made shot")
            << "chkautodisplayoppschart" << QStringList{"chart return"}
            << QStringList{"stat return chart", "stat display chart"};
        QTest::newRow("return after the chart") << "chkautoreturnshotchart" << QStringList{}
                                                << QStringList{"stat return chart", "chart return"};
    }
    void untickingABehaviour()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, off);
        QFETCH(QStringList, kept);
        start(u"1"_s);
        GameSheet &s = session->sheet();
        playMinder()->show();
        QCheckBox *b = this->box(box);
        QVERIFY(b);

        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        QVERIFY(!b->isChecked());
        QVERIFY(!s.isChecked(s.find(Form::PlayMinder, box)));
        for (const QString &m : off)
            QVERIFY2(!s.isChecked(mirror(s, m)), qPrintable(m));
        for (const QString &m : kept)
            QVERIFY2(s.isChecked(mirror(s, m)), qPrintable(m));

        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        QVERIFY(b->isChecked());
        for (const QString &m : off + kept)
            QVERIFY2(s.isChecked(mirror(s, m)), qPrintable(m));
    }

    // From an off start: the shot chart's return mirror needs the return
    // box; the opponent-chart box then sets it to whether both are ticked.
    void chartReturnMirrorFromAnOffStart()
    {
        start(u"0"_s);
        GameSheet &s = session->sheet();
        const AutoCells &a = s.automatic();
        box(u"chkautodisplayoppschart"_s)->click();
        QVERIFY(!s.isChecked(a.chartReturn));
        box(u"chkautoreturnshotchart"_s)->click();
        QVERIFY(s.isChecked(a.chartReturn));
        QVERIFY(s.isChecked(a.statReturnShotChart));
        box(u"chkautodisplayoppschart"_s)->click();
        QVERIFY(!s.isChecked(a.chartReturn));
        // Nothing else was switched on.
        for (CellId id : {a.statStopClock, a.oppStopClock, a.statReturn, a.statDisplayShotChart})
            QVERIFY(!s.isChecked(id));
    }

    void backToMainScreenAndShowAgain()
    {
        start(u"1"_s);
        app::StatWindow *stat = session->stat();
        stat->show();
        QAction *item = stat->findChild<QAction *>(u"mnushowplayminder"_s);
        item->trigger();
        app::PlayMinderWindow *w = playMinder();
        QVERIFY(w->isVisible());

        w->control<QPushButton>(u"Command1"_s)->click();
        QVERIFY(!w->isVisible());
        QVERIFY(w->isMinimized());

        item->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(!w->isMinimized());

        // Its close box only hides it; the same window comes back.
        w->close();
        QVERIFY(!w->isVisible());
        stat->showplayminder();
        QCOMPARE(playMinder(), w);
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(PlayMinderTest)
#include "tst_playminder.moc"
