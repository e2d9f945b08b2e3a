// The update window against an update server of the test's own on
// 127.0.0.1: the check, the refusals, the report, a free update downloaded,
// verified and handed to the program starter, and everything that must stop
// it; names from the server, cancel, the progress display and the rate.

#include "forms/Twips.h"
#include "platform/Http.h"
#include "support/FakePlatform.h"
#include "support/LoopbackServer.h"
#include "update/BuildVersion.h"
#include "update/UpdateText.h"
#include "update/UpdateWindow.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using fakes::LoopbackServer;
using update::UpdateWindow;

namespace {

// The path the window asks the update host for. The tests serve the description here and expect it
// saved in the download folder under this same name.
const QString DescriptionTarget = u"/hoopledger-evaluation.xml"_s;
const QString Support = u"https://support.example/help"_s;
// The message shown when the description has no entry for the running version, and also when it
// has no entries at all.
const QString NoUpdates = u"There are no updates available for this product."_s;
// The text of state 11, which the progress label shows when fetching the description fails.
const QString ErrorText = u"An error occured while communicating."_s;

// Lower-case hex of the digest, the same form freeUpdate writes into a description.
QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Wraps entries in the updates element. Empty entries give a description that offers no update.
QByteArray description(const QByteArray &entries)
{
    return "<?xml version=\"1.0\"?>\n<updates>\n" + entries + "</updates>\n";
}

// One free update to 3.1.6 for the running version. A null sha256 leaves the element out entirely,
// which the "no checksum" row needs. sha256Hex never returns null.
QByteArray freeUpdate(const QString &uri, const QByteArray &sha256)
{
    return "<update for=\"" + updatetests::runningVersion()
        + "\"><type>free</type><version>3.1.6</version><uri>" + uri.toUtf8() + "</uri>"
        + (sha256.isNull() ? QByteArray() : "<sha256>" + sha256 + "</sha256>") + "</update>\n";
}

// The update's bytes: 3000 of them, the last one 0.
QByteArray updateBody()
{
    // 3000 bytes cycling A to Z, with the last byte left at zero. Code that stops at or trims a
    // zero byte would therefore fail the byte comparison.
    QByteArray body(3000, '\0');
    for (int i = 0; i < 2999; ++i)
        body[i] = char('A' + i % 26);
    return body;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file reads as "<missing>". It can never equal real content, so the
    // comparison fails with a readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Each test gets a fresh platform, server, temporary folder and window from init. cleanup tears
// them down in the reverse order.
class UpdateWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<fakes::FakePlatform> fake;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<UpdateWindow> window;
    // Counts calls to the endProgram hook. It goes to 1 when the window ends the program after
    // starting an update.
    int ends = 0;

    // The window's download folder, inside a folder of the test's own.
    QString folder() const { return home->filePath(u"updates"_s); }
    // Reads the text of a label looked up by its object name, such as "lblProgress".
    QString text(const char *name) const
    {
        return window->control<QLabel>(QString::fromLatin1(name))->text();
    }
    // Serves the description at DescriptionTarget with status 200 and the given bytes.
    void describe(const QByteArray &xml)
    {
        server->serve(DescriptionTarget, LoopbackServer::response(200, xml));
    }
    // The files written anywhere under the test's folder, by relative path.
    QStringList filesWritten() const
    {
        // Lists files recursively, hidden ones included, relative to the temporary folder, so
        // entries read "updates/...". They are sorted so comparisons don't depend on the order of
        // the directory walk.
        QStringList files;
        QDirIterator it(home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(home->path()).relativeFilePath(it.next()));
        files.sort();
        return files;
    }
    // Shows the window and waits until the check has come to an end: the
    // window closed or the program started.
    void checkUntilClosed()
    {
        // The timeout is QTRY's default. Either end counts, because a started update ends the
        // program without the test caring whether the window is still visible.
        window->show();
        QTRY_VERIFY(!window->isVisible() || ends > 0);
    }

private Q_SLOTS:
    // The platform is installed first. The update host, support address, download folder and
    // end-of-program hook follow. The window is built last, once everything it reads is in place.
    void init()
    {
        fake = std::make_unique<fakes::FakePlatform>();
        fake->install();
        server = std::make_unique<LoopbackServer>();
        home = std::make_unique<QTemporaryDir>();
        fake->settings.set(u"HoopLedger"_s, u"Settings"_s, u"Update Host"_s, server->host());
        fake->settings.set(u"HoopLedger"_s, u"Settings"_s, u"Support Address"_s, Support);
        // The download folder lies inside the temporary folder, so everything the window writes is
        // removed with it and shows up in filesWritten.
        platform::services().hooks.downloadFolder = folder();
        // Reset before the hook is set, so a count left from an earlier test can never satisfy
        // checkUntilClosed.
        ends = 0;
        platform::services().hooks.endProgram = [this] { ++ends; };
        window = std::make_unique<UpdateWindow>();
    }
    // The window goes first, so its client no longer talks to the server or the platform when
    // those are destroyed. The temporary folder goes last, after every writer is gone.
    void cleanup()
    {
        window.reset();
        server.reset();
        fake.reset();
        home.reset();
    }

    void windowAsDrawn()
    {
        QCOMPARE(window->objectName(), u"frmUpdate"_s);
        QCOMPARE(window->windowTitle(), u"Check for Updates"_s);
        // The client area, given in twips, is converted to pixels with forms::px.
        QCOMPARE(window->client()->size(), QSize(forms::px(4680), forms::px(1875)));
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        const struct {
            const char *name;
            QRect twips;
            const char *text;
        } controls[] = {
            {"lblTitle", {120, 120, 4575, 255}, "Checking for Updates..."},
            {"lblCaption",
             {120, 360, 4455, 375},
             "HoopLedger is now checking for free or purchasable updates. Please wait..."},
            {"lblProgress", {120, 840, 4455, 255}, ""},
            {"cmdCancel", {3600, 1200, 975, 255}, "Cancel"},
            {"lblPercent", {120, 1560, 4455, 255}, "0 / 0 KB (0% completed)"},
            {"pbProgress", {120, 1200, 3375, 255}, nullptr},
        };
        // Every control must exist with its twips rectangle. Font and text are checked only for
        // controls with text, which leaves out the progress bar.
        for (const auto &c : controls) {
            auto *w = window->findChild<QWidget *>(QString::fromLatin1(c.name));
            QVERIFY2(w, c.name);
            QCOMPARE(w->property("twips").toRect(), c.twips);
            if (c.text) {
                const auto *label = qobject_cast<QLabel *>(w);
                QCOMPARE(label ? label->text() : qobject_cast<QPushButton *>(w)->text(),
                         QString::fromLatin1(c.text));
                QCOMPARE(w->font().family(), u"Tahoma"_s);
                QCOMPARE(w->font().pointSizeF(), 8.25);
                // Only the title is bold.
                QCOMPARE(w->font().bold(), qstrcmp(c.name, "lblTitle") == 0);
            }
        }
        // A one-second tick, so the bytes counted between two ticks are the bytes per second (see
        // rateTimer).
        QCOMPARE(window->timBPS()->interval(), 1000);
        // Nothing runs before the window loads.
        QVERIFY(!window->timBPS()->isActive());
        QVERIFY(server->requests.isEmpty());
    }

    void noUpdateForThisVersion()
    {
        // The only entry is for another version, so the description offers nothing to this build.
        const QByteArray xml =
            description("<update for=\"" + updatetests::otherVersion()
                        + "\"><type>free</type><uri>https://a.example/x.exe</uri></update>");
        describe(xml);
        // These first checks run straight after show without waiting, so the title, the "Please
        // wait..." text, the running timer and the enabled Cancel are already set up by show
        // itself.
        window->show();
        QCOMPARE(text("lblTitle"), u"Checking for Updates..."_s);
        QCOMPARE(window->windowTitle(), u"Checking for Updates... (0%)"_s);
        QCOMPARE(text("lblProgress"), u"Please wait..."_s);
        QVERIFY(window->timBPS()->isActive());
        QVERIFY(window->control(u"cmdCancel"_s)->isEnabled());

        // The window closes by itself after the single "no updates" box.
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(fake->messages.texts(), QStringList{NoUpdates});
        // fake->http.requests records the URLs the window asked for: one, over http, to the
        // loopback host.
        QCOMPARE(fake->http.requests,
                 QList<QUrl>{QUrl(u"http://%1/hoopledger-evaluation.xml"_s.arg(server->host()))});
        // The description is saved byte for byte in the download folder, and nothing else is
        // written.
        QCOMPARE(filesWritten(), QStringList{u"updates/hoopledger-evaluation.xml"_s});
        QCOMPARE(readFile(folder() + u"/hoopledger-evaluation.xml"_s), xml);
        // After the check ends, the progress label reads "Aborting download..." and the rate timer
        // is stopped.
        QCOMPARE(text("lblProgress"), u"Aborting download..."_s);
        QVERIFY(!window->timBPS()->isActive());
        QVERIFY(fake->desktop.startedPrograms.isEmpty());

        // Shown again, it checks again.
        window->show();
        QTRY_COMPARE(fake->messages.texts(), (QStringList{NoUpdates, NoUpdates}));
        QCOMPARE(server->requests, (QStringList{DescriptionTarget, DescriptionTarget}));
    }

    void freeUpdateIsVerifiedAndStarted()
    {
        const QByteArray body = updateBody();
        // The update's URI is an absolute address on the loopback server, with a matching
        // checksum.
        describe(description(freeUpdate(server->url(u"/dl/setup.exe"_s), sha256Hex(body))));
        server->serve(u"/dl/setup.exe"_s, LoopbackServer::response(200, body));
        checkUntilClosed();

        // A verified update is started once, with no arguments, and the program is ended once.
        QCOMPARE(ends, 1);
        QCOMPARE(server->requests, (QStringList{DescriptionTarget, u"/dl/setup.exe"_s}));
        const QString setup = folder() + u"/setup.exe"_s;
        QCOMPARE(fake->desktop.startedPrograms.size(), 1);
        QCOMPARE(fake->desktop.startedPrograms.at(0).program, setup);
        QVERIFY(fake->desktop.startedPrograms.at(0).arguments.isEmpty());
        // The whole file matches, so the final zero byte is written too.
        QCOMPARE(readFile(setup), body); // its own last 0 byte kept
        // The saved file is made executable before it is started.
        QVERIFY(QFileInfo(setup).isExecutable());
        // Only the question was asked.
        QCOMPARE(fake->messages.shown.size(), 1);
        // The question names the version from the description, 3.1.6. The download went ahead
        // after it without a second box.
        QCOMPARE(fake->messages.shown.at(0).text, update::freeUpdateQuestion(u"3.1.6"_s));
        QCOMPARE(text("lblTitle"), u"Downloading Updates"_s);
        QCOMPARE(text("lblCaption"),
                 u"HoopLedger is now downloading updates for your product. Please wait..."_s);
        // 3000 / 1024 = 2.93, which shows 3 for both amounts at 100%. A rate of 0 adds no rate
        // part.
        QCOMPARE(text("lblPercent"), u"3 / 3KB (100% completed)"_s);
        QCOMPARE(text("lblProgress"), u"Downloading..."_s);
        QCOMPARE(window->windowTitle(), u"Downloading Updates (100%)"_s);
        const auto *bar = window->findChild<QProgressBar *>(u"pbProgress"_s);
        // The bar counts bytes: its maximum is the total and its value is the bytes received.
        QCOMPARE(bar->maximum(), 3000);
        QCOMPARE(bar->value(), 3000);
    }

    // Whatever goes wrong with the update itself: a plain message, nothing
    // saved, nothing started, the program running on.
    void updateThatIsNotStarted_data()
    {
        QTest::addColumn<QByteArray>("sha256");
        // Rows with no checksum never request the update, so the test serves nothing for them.
        QTest::addColumn<QByteArray>("answer"); // to the update's request; empty: none asked
        QTest::addColumn<QString>("message");

        const QByteArray body = updateBody();
        // The file is downloaded in full but is not kept because the digest differs.
        QTest::newRow("wrong checksum")
            << sha256Hex("something else") << LoopbackServer::response(200, body)
            << u"The downloaded update does not match its SHA-256"_s;
        QTest::newRow("no checksum")
            << QByteArray() << QByteArray() << u"This update cannot be checked"_s;
        // The header promises 3000 bytes but only 1000 follow before the answer ends, so only the
        // start of the message is compared.
        QTest::newRow("body cut short")
            << sha256Hex(body)
            << "HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n" + body.left(1000)
            << u"The update could not be downloaded ("_s;
        QTest::newRow("server error") << sha256Hex(body) << LoopbackServer::response(500, body)
                                      << u"The update could not be downloaded (the server answered "
                                         "with status 500)"_s;
        // The third argument false leaves out Content-Length. Without an announced length the
        // update is refused.
        QTest::newRow("no length announced")
            << sha256Hex(body) << LoopbackServer::response(200, body, false)
            << u"The update could not be downloaded (the server did not announce"_s;
        QTest::newRow("not found") << sha256Hex(body) << LoopbackServer::response(404, "")
                                   << update::notFoundMessage(Support);
    }
    void updateThatIsNotStarted()
    {
        QFETCH(QByteArray, sha256);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        describe(description(freeUpdate(server->url(u"/dl/setup.exe"_s), sha256)));
        if (!answer.isEmpty())
            server->serve(u"/dl/setup.exe"_s, answer);
        checkUntilClosed();

        QCOMPARE(ends, 0);
        QVERIFY(fake->desktop.startedPrograms.isEmpty());
        // Two boxes: first the question, then the failure.
        QCOMPARE(fake->messages.shown.size(), 2);
        const platform::Message &box = fake->messages.shown.at(1);
        QVERIFY2(box.text.startsWith(message), qPrintable(box.text));
        // The failure box has only an Ok button and no title.
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        QCOMPARE(box.title, std::nullopt);
        // Only the description remains, so no partial or rejected update file is left in the
        // folder.
        QCOMPARE(filesWritten(), QStringList{u"updates/hoopledger-evaluation.xml"_s});
        // One request when the update was never asked for, two when it was.
        QCOMPARE(server->requests.size(), answer.isEmpty() ? 1 : 2);
    }

    // The update's length is read once, as the client reads it: one value,
    // or the same value repeated, is that length; values that differ are no
    // usable length; a 204 or 304 has no body whatever length it announces.
    void updateLengthIsReadOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("lengths"); // the Content-Length lines
        // 0 means the window took no usable length.
        QTest::addColumn<qint64>("taken");       // by the window, 0: none
        QTest::addColumn<QString>("message");    // the second box; empty: started

        const QString noLength =
            u"The update could not be downloaded (the server did not announce"_s;
        QTest::newRow("one length")
            << 200 << QByteArray("Content-Length: 3000\r\n") << qint64(3000) << QString();
        QTest::newRow("the same length on two lines")
            << 200 << QByteArray("Content-Length: 3000\r\nContent-Length: 3000\r\n") << qint64(3000)
            << QString();
        QTest::newRow("the same length twice on one line")
            << 200 << QByteArray("Content-Length: 3000, 3000\r\n") << qint64(3000) << QString();
        QTest::newRow("lengths that differ on two lines")
            << 200 << QByteArray("Content-Length: 3000\r\nContent-Length: 2999\r\n") << qint64(0)
            << noLength;
        QTest::newRow("lengths that differ on one line")
            << 200 << QByteArray("Content-Length: 3000, 2999\r\n") << qint64(0) << noLength;
        // A 204 has no body, so its announced length is not taken, and it ends in the no-length
        // message.
        QTest::newRow("a 204 with a length")
            << 204 << QByteArray("Content-Length: 3000\r\n") << qint64(0) << noLength;
        // A 304 is not taken either, but it is refused for its status instead.
        QTest::newRow("a 304 with a length")
            << 304 << QByteArray("Content-Length: 3000\r\n") << qint64(0)
            << u"The update could not be downloaded (the server answered with status 304)"_s;
    }
    void updateLengthIsReadOnce()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, lengths);
        QFETCH(qint64, taken);
        QFETCH(QString, message);
        const QByteArray body = updateBody();
        describe(description(freeUpdate(server->url(u"/dl/setup.exe"_s), sha256Hex(body))));
        // Bodiless statuses are sent without a body. false leaves out the helper's own
        // Content-Length, so only the lines from the row are announced.
        const bool bodiless = status == 204 || status == 304;
        server->serve(
            u"/dl/setup.exe"_s,
            LoopbackServer::response(status, bodiless ? QByteArray() : body, false, lengths));
        window->show();
        // The length as the window holds it once the update's headers are in.
        qint64 held = -1;
        connect(window->inetCtl(), &platform::HttpClient::stateChanged, this, [&](int state) {
            if (state == platform::HttpClient::ResponseReceived)
                held = window->transfer().mlngContentLength;
        });
        QTRY_VERIFY(!window->isVisible() || ends > 0);

        // Whatever the length, the update is requested exactly once.
        QCOMPARE(server->requests, (QStringList{DescriptionTarget, u"/dl/setup.exe"_s}));
        QCOMPARE(held, taken);
        if (message.isEmpty()) {
            QCOMPARE(ends, 1);
            QCOMPARE(readFile(folder() + u"/setup.exe"_s), body);
            return;
        }
        QCOMPARE(ends, 0);
        QCOMPARE(fake->messages.shown.size(), 2);
        QVERIFY2(fake->messages.shown.at(1).text.startsWith(message),
                 qPrintable(fake->messages.shown.at(1).text));
        QCOMPARE(filesWritten(), QStringList{u"updates/hoopledger-evaluation.xml"_s});
    }

    // An update of tens of megabytes goes to its file as it arrives: the
    // client never holds much of it, and only a matching one is kept.
    void largeUpdateIsStreamed_data()
    {
        QTest::addColumn<bool>("matching");
        QTest::newRow("matching checksum") << true;
        QTest::newRow("wrong checksum") << false;
    }
    void largeUpdateIsStreamed()
    {
        QFETCH(bool, matching);
        // 32 MiB filled with a repeating arithmetic pattern, four times the 8 MiB allowed below.
        QByteArray body(32 * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < body.size(); ++i)
            body[i] = char((i * 7919) >> 3);
        // The wrong case hashes the body without its last byte. The full download is then refused
        // only at the end.
        const QByteArray sha256 = sha256Hex(matching ? body : body.left(body.size() - 1));
        describe(description(freeUpdate(server->url(u"/dl/setup.exe"_s), sha256)));
        server->serve(u"/dl/setup.exe"_s, LoopbackServer::response(200, body));
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible() || ends > 0, 60000);

        // One client makes both requests, so its peak of unread bytes covers the whole transfer.
        QCOMPARE(fake->http.clients.size(), 1);
        const qint64 held = fake->http.clients.at(0)->peakUnreadBytes();
        // At most 8 MiB may sit unread in the client at any time, a quarter of the body, so the
        // update must be written while it arrives.
        QVERIFY2(held <= 8 * 1024 * 1024, qPrintable(QString::number(held)));
        const QString setup = folder() + u"/setup.exe"_s;
        if (matching) {
            QCOMPARE(ends, 1);
            QCOMPARE(QFileInfo(setup).size(), body.size());
            QCOMPARE(sha256Hex(readFile(setup)), sha256);
        } else {
            QCOMPARE(ends, 0);
            // The second box is the mismatch, and the written file is gone again.
            QVERIFY(fake->messages.texts().value(1).startsWith(
                u"The downloaded update does not match its SHA-256"_s));
            QCOMPARE(filesWritten(), QStringList{u"updates/hoopledger-evaluation.xml"_s});
        }
    }

    // A folder standing where the update would be written.
    void failedWriteIsTold()
    {
        const QByteArray body = updateBody();
        describe(description(freeUpdate(server->url(u"/dl/setup.exe"_s), sha256Hex(body))));
        server->serve(u"/dl/setup.exe"_s, LoopbackServer::response(200, body));
        // A directory stands where setup.exe would go, so the update cannot be written there.
        QVERIFY(QDir().mkpath(folder() + u"/setup.exe"_s));
        checkUntilClosed();
        QCOMPARE(ends, 0);
        QVERIFY(fake->desktop.startedPrograms.isEmpty());
        QCOMPARE(fake->messages.shown.size(), 2);
        QVERIFY2(fake->messages.shown.at(1).text.startsWith(u"The update could not be saved in"_s),
                 qPrintable(fake->messages.shown.at(1).text));
        // The window leaves the folder in place rather than removing it.
        QVERIFY(QFileInfo(folder() + u"/setup.exe"_s).isDir());
    }

    void refusedDescription_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("404") << 404 << update::notFoundMessage(Support);
        QTest::newRow("403") << 403 << update::forbiddenMessage(Support);
        QTest::newRow("401") << 401 << update::unauthorizedMessage(Support);
    }
    void refusedDescription()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        // The body is HTML rather than a description. Only the status decides the message.
        server->serve(DescriptionTarget, LoopbackServer::response(status, "<html>no</html>"));
        checkUntilClosed();
        QCOMPARE(fake->messages.shown.size(), 1);
        QCOMPARE(fake->messages.shown.at(0).text, message);
        QCOMPARE(fake->messages.shown.at(0).title, std::nullopt);
        // Refusal boxes have no title and no icon.
        QCOMPARE(fake->messages.shown.at(0).icon, platform::Icon::None);
        // A refused description is not saved at all.
        QVERIFY(filesWritten().isEmpty());
    }

    // A failed fetch of the description: its state shows, nothing is
    // written, no box, and the window stays until the user closes it.
    void descriptionNotFetched_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("server error") << LoopbackServer::response(500, description(""));
        // Announces 2,000,000 bytes but sends only five.
        QTest::newRow("larger than a description may be")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n<?xml");
        // The chunked body really is that large, so the size is checked on the bytes received as
        // well as on any announced length.
        QTest::newRow("chunked beyond the size a description may have")
            << LoopbackServer::chunkedResponse(description(QByteArray(2000000, ' ')));
        // Content-Length 500 is followed by only 21 bytes before the answer ends.
        QTest::newRow("cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n<?xml version=\"1.0\"?>");
        // A redirect from the loopback server to plain http on another host is not followed.
        QTest::newRow("redirected to plain http elsewhere") << LoopbackServer::response(
            302, "", true, "Location: http://updates.example.org/x.xml\r\n");
        // A redirect to the same target would repeat forever, and it ends in the error state.
        QTest::newRow("redirected in a loop") << LoopbackServer::response(
            302, "", true, "Location: " + DescriptionTarget.toLatin1() + "\r\n");
    }
    void descriptionNotFetched()
    {
        QFETCH(QByteArray, answer);
        server->serve(DescriptionTarget, answer);
        window->show();
        // The window waits for the state text rather than for closing, because on these failures
        // it stays open.
        QTRY_COMPARE(text("lblProgress"), ErrorText);
        QVERIFY(window->isVisible());
        QVERIFY(!window->inetCtl()->stillExecuting());
        QVERIFY(fake->messages.shown.isEmpty());
        QVERIFY(filesWritten().isEmpty());
        // One request from the window, whatever redirects the client met.
        QCOMPARE(fake->http.requests.size(), 1);
    }

    // A description two redirects away is fetched and read, each address
    // asked once.
    void descriptionBehindTwoRedirects()
    {
        // Builds a 302 whose Location is a path on the same server.
        const auto redirect = [](const char *to) {
            return LoopbackServer::response(302, "", true, "Location: "_ba + to + "\r\n");
        };
        server->serve(DescriptionTarget, redirect("/moved/once.xml"));
        server->serve(u"/moved/once.xml"_s, redirect("/moved/twice.xml"));
        const QByteArray xml = description("");
        server->serve(u"/moved/twice.xml"_s, LoopbackServer::response(200, xml));
        checkUntilClosed();
        QCOMPARE(fake->messages.texts(), QStringList{NoUpdates});
        // Saved under the name the window asked for, not under the name of the final redirect.
        QCOMPARE(readFile(folder() + DescriptionTarget), xml);
        // Gives a repeated request time to reach the server before the list is compared.
        QTest::qWait(200); // time for a repeated request to arrive
        QCOMPARE(server->requests,
                 (QStringList{DescriptionTarget, u"/moved/once.xml"_s, u"/moved/twice.xml"_s}));
    }

    // The maker's host is asked over https (the tests' client refuses it
    // without going out).
    void hostElsewhereIsAskedOverHttps()
    {
        // A host that is not loopback, so hostFileUrl picks https.
        fake->settings.set(u"HoopLedger"_s, u"Settings"_s, u"Update Host"_s,
                           u"updates.example.org"_s);
        window->show();
        QTRY_COMPARE(text("lblProgress"), ErrorText);
        QCOMPARE(fake->http.requests,
                 QList<QUrl>{QUrl(u"https://updates.example.org/hoopledger-evaluation.xml"_s)});
    }

    void malformedDescriptionIsReported()
    {
        // Opens updates and update but never closes them, so parsing reaches the end of the text
        // too early.
        describe("<?xml version=\"1.0\"?>\n<updates>\n<update for=\""
                 + updatetests::runningVersion() + "\">\n");
        checkUntilClosed();
        QCOMPARE(fake->messages.shown.size(), 1);
        const QStringList lines = fake->messages.shown.at(0).text.split(u"\r\n"_s);
        QVERIFY(
            lines.at(0).startsWith(u"There was an error parsing the update information file."_s));
        QCOMPARE(lines.at(1), u"XML Error Code           : 4"_s); // premature end
        QCOMPARE(lines.at(3), u"XML Line Number          : 4"_s);
        // The URL points to the saved copy in the download folder, not to the server.
        QCOMPARE(lines.at(7),
                 u"XML Problem URL          : "_s
                     + QUrl::fromLocalFile(folder() + DescriptionTarget).toString());
    }

    // The description is read whole however the server frames it.
    void descriptionInEveryFraming_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("xml");
        const QByteArray xml =
            description("<update for=\"" + updatetests::otherVersion()
                        + "\"><type>free</type><uri>https://a.example/x.exe</uri></update>");
        QTest::newRow("announced length") << LoopbackServer::response(200, xml) << xml;
        // Chunks of 16 bytes, so the description arrives in many pieces.
        QTest::newRow("chunked") << LoopbackServer::chunkedResponse(xml, 16) << xml;
        // No length is announced, and the end of the body is the server closing the connection.
        QTest::newRow("ended by closing") << LoopbackServer::response(200, xml, false) << xml;
    }
    void descriptionInEveryFraming()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, xml);
        server->serve(DescriptionTarget, answer);
        checkUntilClosed();
        QCOMPARE(fake->messages.texts(), QStringList{NoUpdates});
        QCOMPARE(readFile(folder() + DescriptionTarget), xml);
    }

    // Whatever the server's address holds, the file goes into the download
    // folder under the last part of its path.
    void serverNamesStayInside_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");
        QTest::newRow("parent folders") << u"/dl/../../evil.exe"_s << u"evil.exe"_s;
        QTest::newRow("a query") << u"/dl/setup.exe?name=../../evil.exe"_s << u"setup.exe"_s;
    }
    void serverNamesStayInside()
    {
        QFETCH(QString, target);
        QFETCH(QString, file);
        const QByteArray body = updateBody();
        describe(description(freeUpdate(server->url(target), sha256Hex(body))));
        // Served under the target as sent and as a client may tidy it up.
        for (const QString &served :
             {target, QUrl(target).adjusted(QUrl::NormalizePathSegments).toString(),
              u"/evil.exe"_s})
            server->serve(served, LoopbackServer::response(200, body));
        checkUntilClosed();
        QCOMPARE(ends, 1);
        // The update file is named after the last segment, with any query dropped, and sits beside
        // the description inside the download folder.
        QStringList expected{u"updates/"_s + file, u"updates/hoopledger-evaluation.xml"_s};
        expected.sort();
        QCOMPARE(filesWritten(), expected);
        QCOMPARE(fake->desktop.startedPrograms.value(0).program, folder() + u'/' + file);
    }

    void cancelMidDownload()
    {
        const QByteArray body = updateBody();
        describe(description(freeUpdate(server->url(u"/dl/setup.exe"_s), sha256Hex(body))));
        // Half the body, then the server stalls.
        server->serve(u"/dl/setup.exe"_s,
                      LoopbackServer::Answer{"HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n"
                                                 + body.left(1500),
                                             true});
        window->show();
        // 1500 / 1024 = 1.46, which shows 1. 3000 shows 3, and half the bytes is 50%.
        QTRY_COMPARE(window->transfer().mlngBytesReceived, 1500);
        QCOMPARE(text("lblPercent"), u"1 / 3KB (50% completed)"_s);
        QCOMPARE(text("lblProgress"), u"Receiving response..."_s);
        QVERIFY(window->inetCtl()->stillExecuting());

        // The click works synchronously: the window is hidden, Cancel is disabled and the client
        // stops before it returns.
        window->control<QPushButton>(u"cmdCancel"_s)->click();
        QVERIFY(!window->isVisible());
        QVERIFY(!window->control(u"cmdCancel"_s)->isEnabled());
        QVERIFY(!window->inetCtl()->stillExecuting());
        QCOMPARE(text("lblProgress"), u"Aborting download..."_s);
        // The server sees the connection closed once the client lets go of it.
        QTRY_COMPARE(server->openConnections(), 0);
        // The half-received update is not kept.
        QCOMPARE(filesWritten(), QStringList{u"updates/hoopledger-evaluation.xml"_s});
        QVERIFY(fake->desktop.startedPrograms.isEmpty());
        QCOMPARE(fake->messages.shown.size(), 1); // the question only
        QCOMPARE(ends, 0);
    }

    void startThatFailsIsTold()
    {
        const QByteArray body = updateBody();
        describe(description(freeUpdate(server->url(u"/dl/setup.exe"_s), sha256Hex(body))));
        server->serve(u"/dl/setup.exe"_s, LoopbackServer::response(200, body));
        // The platform reports the start as failed.
        fake->desktop.result = false;
        checkUntilClosed();
        QCOMPARE(ends, 0);
        // One start is attempted, and the second box says it failed. The program is not ended.
        QCOMPARE(fake->desktop.startedPrograms.size(), 1);
        QCOMPARE(fake->messages.shown.size(), 2);
        QVERIFY(fake->messages.shown.at(1).text.contains(u"could not be started"_s));
    }

    void progressDisplay()
    {
        auto *bar = window->findChild<QProgressBar *>(u"pbProgress"_s);
        const QString title = window->windowTitle();
        // Called before show: an empty state text keeps the label's current text, which is still
        // empty here.
        window->UpdateProgress(0, 0, QString());
        QCOMPARE(text("lblProgress"), QString());
        // A zero total gives no display, so the label keeps its initial text, with a space before
        // KB, and the title is unchanged.
        QCOMPARE(text("lblPercent"), u"0 / 0 KB (0% completed)"_s);
        window->UpdateProgress(0, 0, u"Connected."_s);
        QCOMPARE(text("lblProgress"), u"Connected."_s);
        QCOMPARE(text("lblPercent"), u"0 / 0 KB (0% completed)"_s);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->transfer().mlngBytesReceived, 0);

        // 1536 received of 2560 gives 2 / 2KB at 60%. The state text stays "Connected." because
        // the new one is empty.
        window->UpdateProgress(1536, 1024, QString());
        QCOMPARE(text("lblPercent"), u"2 / 2KB (60% completed)"_s);
        QCOMPARE(text("lblProgress"), u"Connected."_s);
        // The percent is appended to the base title.
        QCOMPARE(window->windowTitle(), u"Checking for Updates... (60%)"_s);
        // The bar's maximum is received plus remaining, 2560, and its value is the received bytes.
        QCOMPARE(bar->maximum(), 2560);
        QCOMPARE(bar->value(), 1536);
        QCOMPARE(window->transfer().mlngBytesReceived, 1536);
    }

    // The rate timer, tick by tick: the first count only sets the mark.
    void rateTimer()
    {
        // No bytes have arrived yet, so the tick yields no rate.
        window->timBPS_Timer();
        QCOMPARE(window->transfer().mlngBytesPerSec, 0);
        window->UpdateProgress(10000, 92400, QString());
        // 10000 bytes are counted, but this tick only records them as the mark, and the rate stays
        // 0.
        window->timBPS_Timer();
        QCOMPARE(window->transfer().mlngLastBytes, 10000);
        QCOMPARE(window->transfer().mlngBytesPerSec, 0);
        window->UpdateProgress(15632, 86768, QString());
        // 15632 / 1024 = 15.3 shows 15, and 15632 / 102400 gives 15%. A rate of 0 adds nothing.
        QCOMPARE(text("lblPercent"), u"15 / 100KB (15% completed)"_s);
        // 15632 - 10000 = 5632 bytes since the last tick, which makes the rate 5632, and the mark
        // moves to 15632.
        window->timBPS_Timer();
        QCOMPARE(window->transfer().mlngBytesPerSec, 5632);
        QCOMPARE(window->transfer().mlngLastBytes, 15632);
        window->UpdateProgress(51200, 51200, QString());
        // The stored rate, 5632 / 1024 = 5.5, is added to the next progress line.
        QCOMPARE(text("lblPercent"), u"50 / 100KB (50% completed, 5.5KB/sec)"_s);
    }
};

// The window needs widgets, so the tests run under a full application.
QTEST_MAIN(UpdateWindowTest)
#include "tst_updatewindow.moc"
