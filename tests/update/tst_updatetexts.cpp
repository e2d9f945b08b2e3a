// The update window's pure helpers as tables: the kilobyte line, the rate,
// the state texts, the path and address helpers, the local file name rule
// and the texts of its messages.

#include "update/BuildVersion.h"
#include "update/UpdatePaths.h"
#include "update/UpdateText.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace update;

namespace {

// Runs the rest of a test with the default locale set to name.
class LocaleGuard {
public:
    // Sets the process-wide default locale, which the helpers under test format with: the "de_DE"
    // rows turn 5.5 into "5,5" and 12345 into "12.345". Each row's guard lives until its test
    // function returns.
    explicit LocaleGuard(const QString &name) { QLocale::setDefault(QLocale(name)); }
    // Restores C rather than the earlier locale, so this matches initTestCase. A QCOMPARE that
    // fails returns early but still runs this destructor, so the next row starts in C.
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

// Marks an empty optional in a single QString column, so one table row can expect either a text or
// no result at all.
const QString None = u"<none>"_s;

QString orNone(const std::optional<QString> &text)
{
    // Only an empty optional becomes the marker. A present but empty string stays empty, so the
    // "nothing after the host" row (empty path) and the "no ://" row (no path) are told apart.
    return text.value_or(None);
}

} // namespace

// Each helper gets a _data table and a function that fetches one row and compares it. No window or
// network is involved.
class UpdateTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows that don't set a locale then always see '.' as the decimal sign and no digit grouping,
    // whatever the machine's own locale is.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void progressLine_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<QString>("line"); // None: nothing to show
        QTest::addColumn<qint64>("percent");
        // 51200 + 51200 = 102400 bytes, which is 100KB, with 50KB received and 50%. The rate 5632
        // / 1024 = 5.5 is added after the percent.
        QTest::newRow("half way with a rate")
            << qint64(51200) << qint64(51200) << qint64(5632)
            << u"50 / 100KB (50% completed, 5.5KB/sec)"_s << qint64(50);
        // 1536 / 1024 = 1.5 and 2560 / 1024 = 2.5 both round to the even 2, so halves round to
        // even. 1536 / 2560 gives the 60%.
        QTest::newRow("1.5 and 2.5 KB both show 2") << qint64(1536) << qint64(1024) << qint64(0)
                                                    << u"2 / 2KB (60% completed)"_s << qint64(60);
        // 512 / 1024 = 0.5 rounds to the even 0, while the total of 1024 bytes shows 1.
        QTest::newRow("half a kilobyte shows 0") << qint64(512) << qint64(512) << qint64(0)
                                                 << u"0 / 1KB (50% completed)"_s << qint64(50);
        // 1 of 8 bytes is 12.5%, and the half rounds down to the even 12.
        QTest::newRow("12.5 percent shows 12")
            << qint64(1) << qint64(7) << qint64(0) << u"0 / 0KB (12% completed)"_s << qint64(12);
        // 3 of 8 bytes is 37.5%, and the half rounds up to the even 38, the same rule as for the
        // kilobytes.
        QTest::newRow("37.5 percent shows 38")
            << qint64(3) << qint64(5) << qint64(0) << u"0 / 0KB (38% completed)"_s << qint64(38);
        // 1000 / 1024 = 0.977, so the received and total amounts round to 1KB and the rate shows
        // two decimals, 0.98.
        QTest::newRow("a rate of 1000 bytes")
            << qint64(1000) << qint64(0) << qint64(1000)
            << u"1 / 1KB (100% completed, 0.98KB/sec)"_s << qint64(100);
        // A rate at or below zero leaves out the ", x KB/sec" part. The "1.5 and 2.5" row shows
        // the same for a rate of 0.
        QTest::newRow("a negative rate shows none")
            << qint64(0) << qint64(2048) << qint64(-5) << u"0 / 2KB (0% completed)"_s << qint64(0);
        // A total of zero gives no display at all, even with a positive rate.
        QTest::newRow("nothing at all")
            << qint64(0) << qint64(0) << qint64(100) << None << qint64(0);
        // 5 + -5 = 0 is again no positive total, so no display, even though received alone is
        // above zero.
        QTest::newRow("no positive total")
            << qint64(5) << qint64(-5) << qint64(0) << None << qint64(0);
    }
    void progressLine()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, remaining);
        QFETCH(qint64, rate);
        QFETCH(QString, line);
        QFETCH(qint64, percent);
        const std::optional<ProgressDisplay> display = progressDisplay(received, remaining, rate);
        // When there is no display, the marker is compared with the expected column, so the
        // "nothing" rows need no separate branch.
        QCOMPARE(display ? display->kilobytes : None, line);
        // Percent and total are only checked when a display exists. The total is always the plain
        // sum of received and remaining.
        if (display) {
            QCOMPARE(display->percent, percent);
            QCOMPARE(display->total, received + remaining);
        }
    }

    void rate_data()
    {
        QTest::addColumn<qint64>("bytesPerSecond");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // 5632 / 1024 = 5.5 shows one decimal, because trailing zeros of the two-decimal value are
        // dropped.
        QTest::newRow("5632") << qint64(5632) << u"C"_s << u"5.5KB"_s;
        // Exactly 1 KB shows "1KB" with no decimal point.
        QTest::newRow("1024") << qint64(1024) << u"C"_s << u"1KB"_s;
        QTest::newRow("1000") << qint64(1000) << u"C"_s << u"0.98KB"_s;
        QTest::newRow("0") << qint64(0) << u"C"_s << u"0KB"_s;
        // 10 / 1024 = 0.0098 rounds up to 0.01.
        QTest::newRow("a hundredth") << qint64(10) << u"C"_s << u"0.01KB"_s;
        // 5 / 1024 = 0.0049 is below half a hundredth, so it rounds to 0 and shows as "0KB".
        QTest::newRow("under half a hundredth") << qint64(5) << u"C"_s << u"0KB"_s;
        // 128 / 1024 = 0.125 exactly, and the half goes to the even 0.12.
        QTest::newRow("12.5 hundredths to the even 12") << qint64(128) << u"C"_s << u"0.12KB"_s;
        // 384 / 1024 = 0.375 exactly, and the half goes to the even 0.38.
        QTest::newRow("37.5 hundredths to the even 38") << qint64(384) << u"C"_s << u"0.38KB"_s;
        // 10240000 / 1024 = 10000. A locale that groups digits still shows no separator in the
        // rate, unlike the unknown-state number further down.
        QTest::newRow("no digit grouping") << qint64(10240000) << u"en_US"_s << u"10000KB"_s;
        QTest::newRow("the locale's decimal comma") << qint64(5632) << u"de_DE"_s << u"5,5KB"_s;
    }
    void rate()
    {
        QFETCH(qint64, bytesPerSecond);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        const LocaleGuard guard(locale);
        QCOMPARE(FormatRate(bytesPerSecond), text);
    }

    void stateTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // Indexed by state number: entry s is the text for state s, so the order of this table is
        // part of what is tested.
        const char *texts[] = {
            "No state information is available.",
            "Looking up remote server...",
            "Found remote server!",
            "Connecting...",
            "Connected.",
            "Requesting information from the remote server.",
            "Sending request...",
            "Receiving response...",
            "Response received.",
            "Disconnecting...",
            "Disconnected.",
            "An error occured while communicating.",
            "Downloading...",
        };
        // Builds one row per known state, named by its number. Only 0 to 12 are known.
        for (int s = 0; s <= 12; ++s)
            QTest::addRow("%d", s) << s << u"C"_s << QString::fromLatin1(texts[s]);
        // Both the first number past the table and a negative one fall back to "Unknown state: "
        // followed by the number.
        QTest::newRow("13") << 13 << u"C"_s << u"Unknown state: 13"_s;
        QTest::newRow("-1") << -1 << u"C"_s << u"Unknown state: -1"_s;
        // Here the number does take the locale's grouping: 12345 shows as "12.345" in de_DE, while
        // the rate above never groups.
        QTest::newRow("grouped digits") << 12345 << u"de_DE"_s << u"Unknown state: 12.345"_s;
    }
    void stateTexts()
    {
        QFETCH(int, state);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        const LocaleGuard guard(locale);
        QCOMPARE(GetStateText(state), text);
    }

    void paths_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("result");
        // GetFilename keeps what follows the last '/'. A bare name has no '/' and comes back
        // whole.
        QTest::newRow("file name of a path")
            << u"GetFilename"_s << u"/dl/setup.exe"_s << u"setup.exe"_s;
        QTest::newRow("file name of a name")
            << u"GetFilename"_s << u"setup.exe"_s << u"setup.exe"_s;
        // A path ending in '/' has nothing after it, so the name is empty. QCOMPARE treats a null
        // and an empty QString as equal.
        QTest::newRow("file name of a folder") << u"GetFilename"_s << u"/dl/"_s << QString();
        // NormalizeLocalLoc appends a '/' only when one is missing.
        QTest::newRow("local folder") << u"NormalizeLocalLoc"_s << u"/tmp/up"_s << u"/tmp/up/"_s;
        QTest::newRow("local folder with its slash")
            << u"NormalizeLocalLoc"_s << u"/tmp/up/"_s << u"/tmp/up/"_s;
        // An empty local folder becomes "/", the same result as an empty remote path.
        QTest::newRow("local empty") << u"NormalizeLocalLoc"_s << QString() << u"/"_s;
        // NormalizeRemoteLoc puts a '/' in front only when the path lacks one.
        QTest::newRow("remote name") << u"NormalizeRemoteLoc"_s << u"a.xml"_s << u"/a.xml"_s;
        QTest::newRow("remote path") << u"NormalizeRemoteLoc"_s << u"/a.xml"_s << u"/a.xml"_s;
        QTest::newRow("remote empty") << u"NormalizeRemoteLoc"_s << QString() << u"/"_s;
    }
    void paths()
    {
        QFETCH(QString, function);
        QFETCH(QString, argument);
        QFETCH(QString, result);
        // Lets one table cover three helpers of the same signature. The function column of every
        // row has to be one of these keys.
        const QHash<QString, QString (*)(const QString &)> functions{
            {u"GetFilename"_s, GetFilename},
            {u"NormalizeLocalLoc"_s, NormalizeLocalLoc},
            {u"NormalizeRemoteLoc"_s, NormalizeRemoteLoc},
        };
        QCOMPARE(functions.value(function)(argument), result);
    }

    void webAddresses_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        // The host is the text after "://" up to the next '/'. The path runs from that '/' to the
        // end.
        QTest::newRow("file") << u"http://host/dl/setup.exe"_s << u"host"_s << u"/dl/setup.exe"_s;
        // The port stays in the host, and the query stays in the path, including any '/' inside
        // it.
        QTest::newRow("port and query")
            << u"https://host:8443/a?b=c/d"_s << u"host:8443"_s << u"/a?b=c/d"_s;
        // With no '/' after the host, the path is present but empty, so it does not become the
        // marker.
        QTest::newRow("nothing after the host") << u"http://host"_s << u"host"_s << QString();
        // Only the first "://" ends the scheme. The second one starts the path, giving host "b"
        // and path "://c/d".
        QTest::newRow("a second ://") << u"a://b://c/d"_s << u"b"_s << u"://c/d"_s;
        // Without any "://", neither a host nor a path is found.
        QTest::newRow("no ://") << u"host/dl/setup.exe"_s << None << None;
        QTest::newRow("empty") << QString() << None << None;
    }
    void webAddresses()
    {
        QFETCH(QString, uri);
        QFETCH(QString, host);
        QFETCH(QString, path);
        QCOMPARE(orNone(HostnameFromURI(uri)), host);
        QCOMPARE(orNone(PathFromURI(uri)), path);
    }

    void localNames_data()
    {
        QTest::addColumn<QString>("remotePath");
        QTest::addColumn<QString>("name");
        // Letters, digits, '-', '.' and '_' make an acceptable name, and the whole last segment is
        // kept.
        QTest::newRow("plain") << u"/dl/setup-3.1_6.exe"_s << u"setup-3.1_6.exe"_s;
        // Only the last segment is used, so the ".." parts before it are dropped and "evil.exe" is
        // kept.
        QTest::newRow("parent folders") << u"/dl/../../evil.exe"_s << u"evil.exe"_s;
        // The query is cut off before the last segment is taken, so the "../../x.exe" inside it
        // never counts.
        QTest::newRow("query with a path") << u"/dl/setup.exe?f=../../x.exe"_s << u"setup.exe"_s;
        QTest::newRow("query with slashes only") << u"/dl/setup.exe?f=a/b"_s << u"setup.exe"_s;
        // A fragment is cut off in the same way, even when it holds "/../".
        QTest::newRow("fragment") << u"/dl/setup.exe#/../x"_s << u"setup.exe"_s;
        QTest::newRow("a folder") << u"/dl/"_s << None;
        QTest::newRow("nothing") << QString() << None;
        // A last segment of ".." is refused, not resolved.
        QTest::newRow("parent") << u"/dl/.."_s << None;
        // A name starting with '.' is refused.
        QTest::newRow("hidden") << u"/dl/.profile"_s << None;
        // %2F is not decoded, so the whole "..%2F..%2Fevil.exe" stays one segment, and that
        // segment is refused.
        QTest::newRow("escaped slash") << u"/dl/..%2F..%2Fevil.exe"_s << None;
        // A backslash inside the last segment is refused rather than treated as a separator.
        QTest::newRow("backslash") << u"/dl/..\\evil.exe"_s << None;
        // A ':' in the name is refused, so a drive-relative name like "C:evil.exe" gets no file.
        QTest::newRow("drive") << u"/C:evil.exe"_s << None;
        QTest::newRow("blank") << u"/dl/set up.exe"_s << None;
        // A character outside ASCII (é here) makes the name unusable.
        QTest::newRow("not ASCII") << u"/dl/s\u00e9tup.exe"_s << None;
        // The names of the program's own executable and help file are refused, so a download
        // cannot be saved under them.
        QTest::newRow("the program") << u"/dl/HoopLedger.EXE"_s << None;
        QTest::newRow("the help file") << u"/dl/hoopledger.chm"_s << None;
        // "/dl/" followed by 256 'a's leaves a 256-character name, which is one too long.
        QTest::newRow("too long") << u"/dl/"_s + QString(256, u'a') << None;
        // 255 characters is the longest name kept, and it is returned whole.
        QTest::newRow("just long enough") << u"/"_s + QString(255, u'a') << QString(255, u'a');
    }
    void localNames()
    {
        QFETCH(QString, remotePath);
        QFETCH(QString, name);
        QCOMPARE(orNone(plainLocalName(remotePath)), name);
    }

    void hostAddresses_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("url");
        // A host that is not loopback is asked over https.
        QTest::newRow("the maker's host")
            << u"updates.example.org"_s << u"https://updates.example.org/x.xml"_s;
        // The loopback address, with its port, is asked over plain http. The tests' own server
        // relies on this.
        QTest::newRow("this machine") << u"127.0.0.1:8080"_s << u"http://127.0.0.1:8080/x.xml"_s;
        QTest::newRow("localhost") << u"localhost"_s << u"http://localhost/x.xml"_s;
        // The bracketed IPv6 loopback with a port counts as loopback too.
        QTest::newRow("IPv6 loopback") << u"[::1]:99"_s << u"http://[::1]:99/x.xml"_s;
        QTest::newRow("loopback look-alike")
            << u"127.0.0.1.example.org"_s << u"https://127.0.0.1.example.org/x.xml"_s;
    }
    void hostAddresses()
    {
        QFETCH(QString, host);
        QFETCH(QString, url);
        // The URL is built as scheme, host and the given path, with the path used as it is.
        QCOMPARE(hostFileUrl(host, u"/x.xml"_s).toString(), url);
    }

    // The messages as they read, typed here in their pieces.
    void messageTexts()
    {
        // Every message below ends with or contains this address exactly as it is passed in.
        const QString support = u"https://support.example/"_s;
        QCOMPARE(notFoundMessage(support),
                 u"It appears as if the update we attempted to download does not exist on our "
                 "server. This could be a problem with a firewall, virus scanner, or "_s
                     + u"Internet privacy software you have installed. It is also possible that "
                       "we are in the process of releasing an update. If this problem persists, "
                       "it may be an unkown problem "_s
                     + u"on our end. If you suspect this, please contact HoopLedger Support at "_s
                     + support);
        QCOMPARE(forbiddenMessage(support),
                 u"We cannot access files on our update server. Our server may be experiencing "
                 "issues, or it could be a problem with a firewall, virus scanner, or "_s
                     + u"Internet privacy software you may have installed. If you are behind a "
                       "proxy, your proxy may not allow HoopLedger to access its update servers. "
                       "Please check "_s
                     + u"these issues. If the problem persists, contact HoopLedger Support at "_s
                     + support);
        // Unlike the two messages above, this one puts the address mid-sentence, followed by a
        // single space and a closing clause.
        QCOMPARE(unauthorizedMessage(support),
                 u"It appears as if we are unauthorized to access our update server. You may "
                 "need to log in to a proxy, if you have one. We could be experiencing issues, "_s
                     + u"or it could be a firewall, virus scanner, or Internet security software "
                       "you may have installed. If this problem persists, please check "_s
                     + support + u" "_s + u"for information or to contact support."_s);
        // Each question is made of three parts separated by a blank line written as "\r\n\r\n".
        // The version follows the product name after one space.
        QCOMPARE(freeUpdateQuestion(u"3.2.0"_s),
                 u"There is a free update to HoopLedger available."_s + u"\r\n\r\n"_s
                     + u"Version: HoopLedger 3.2.0"_s + u"\r\n\r\n"_s
                     + u"Do you wish to download this update now? HoopLedger will automatically "
                       "be closed for the update, so please save your work."_s);
        // An empty version still leaves the product name with its trailing space on the version
        // line.
        QCOMPARE(paidUpdateQuestion(QString()),
                 u"There is a purchasable update to HoopLedger available."_s + u"\r\n\r\n"_s
                     + u"Version: HoopLedger "_s + u"\r\n\r\n"_s
                     + u"Do you wish to go to our website to view information on how you can "
                       "obtain this update?"_s);
        // Must be the same text as the build version the test support library reports, read as
        // Latin-1.
        QCOMPARE(runningVersionText(), QString::fromLatin1(updatetests::runningVersion()));
    }
};

// The helpers need no widgets, so the tests run under a core application.
QTEST_GUILESS_MAIN(UpdateTextsTest)
#include "tst_updatetexts.moc"
