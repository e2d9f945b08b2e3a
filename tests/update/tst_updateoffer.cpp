// Reading the update description and offering its update, without the
// window: which entry is chosen, what the user is asked and told, what is
// opened or downloaded, and the report on a description that cannot be used.

#include "support/FakePlatform.h"
#include "update/BuildVersion.h"
#include "update/UpdateOffer.h"
#include "update/UpdateText.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace update;
using platform::Answer;

// Registering Answer as a meta type lets the QList<Answer> column in offers_data hold it and lets
// QFETCH read it back.
Q_DECLARE_METATYPE(platform::Answer)

namespace {

// The update window as the offer sees it.
struct RecordingWindow : OfferHost {
    // Each text passed to UpdateProgress, in call order; the byte counts are dropped, so rows
    // compare only these texts.
    QStringList progressTexts;
    // Each download handed over by the offer is kept whole, so freeDownloadAsStarted can check its
    // url, paths and checksum.
    QList<UpdateDownload> downloads;
    // How many times the offer asked the window to close; rows expect 0 or 1.
    int closes = 0;

    void UpdateProgress(qint64, qint64, const QString &MessageText) override
    {
        progressTexts.append(MessageText);
    }
    void startDownload(const UpdateDownload &download) override { downloads.append(download); }
    void closeWindow() override { ++closes; }
};

// Entries written for this version are the ones the offer treats as matching the running build.
const QByteArray Running = updatetests::runningVersion();

const QByteArray Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The lowercase hex SHA-256 of the bytes "update" has 64 characters; rows use it as a well-formed
// checksum, or trim it to 63 to make it one short.
const QString Hash =
    QString::fromLatin1(QCryptographicHash::hash("update", QCryptographicHash::Sha256).toHex());

QByteArray entry(const QByteArray &forVersion, const QByteArray &children)
{
    // The for attribute is the only attribute written, and children are pasted in unescaped, so
    // callers can put raw entities or extra elements in them.
    return "<update for=\"" + forVersion + "\">" + children + "</update>";
}

QByteArray document(const QByteArray &entries)
{
    return Declaration + "<updates>" + entries + "</updates>\n";
}

// Every paid entry carries version 4.0 and defaults to an https shop page; rows change only the
// for value or the uri.
QByteArray payEntry(const QByteArray &forVersion,
                    const QByteArray &uri = "https://shop.example/buy")
{
    return entry(forVersion, "<type>pay</type><uri>" + uri + "</uri><version>4.0</version>");
}

QByteArray freeEntry(const QByteArray &uri, const QByteArray &sha256)
{
    // Free entries always target the running version. A null sha256 leaves out the whole sha256
    // element, while a non-null empty one would still write an empty element.
    return entry(Running,
                 "<type>free</type><uri>" + uri + "</uri><version>3.1.6</version>"
                     + (sha256.isNull() ? QByteArray() : "<sha256>" + sha256 + "</sha256>"));
}

const QString NoUpdates = u"There are no updates available for this product."_s;
const QString ReportStart = u"There was an error parsing the update information file."_s;

} // namespace

class UpdateOfferTest : public QObject {
    Q_OBJECT
    std::unique_ptr<fakes::FakePlatform> fake;
    QTemporaryDir dir;

    // Writes xml as a description file and offers what it holds.
    RecordingWindow offer(const QByteArray &xml)
    {
        // The same name is written for every call and QFile's WriteOnly truncates it, so no
        // earlier description lingers; reportOnAMalformedDescription rebuilds this path to check
        // the reported URL.
        const QString path = dir.filePath(u"hoopledger-evaluation.xml"_s);
        QFile file(path);
        // A short write would make the test run on a different document than the row describes, so
        // it stops the run instead.
        if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
            qFatal("cannot write %s", qPrintable(path));
        file.close();
        RecordingWindow window;
        // ProcessUpdateInfo drives both the fake platform (message boxes, opened pages) and the
        // window; the window is returned by value so each test reads only its own record.
        ProcessUpdateInfo(path, window);
        return window;
    }

private Q_SLOTS:
    void init()
    {
        // QtTest calls init before every test function and every data row, so queued answers,
        // shown boxes and opened URLs never carry over from one row to the next.
        fake = std::make_unique<fakes::FakePlatform>();
        fake->install();
    }
    void cleanup() { fake.reset(); }

    // The boxes shown (by the start of their texts), the pages opened, the
    // progress texts, whether a download started and whether the window
    // closed.
    void offers_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("progress");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<bool>("closes");

        const QString freeQuestion = u"There is a free update"_s;
        const QString payQuestion = u"There is a purchasable update"_s;
        // A row given none queues no answers, which fits the rows where no question box is
        // expected.
        const QList<Answer> yes{Answer::Yes}, no{Answer::No}, none;
        const QByteArray https = "https://updates.example/dl/setup.exe";

        // A description whose only entry targets another version ends with the no-updates box and
        // a closed window, not an error report.
        QTest::newRow("only another version")
            << document(payEntry(updatetests::otherVersion())) << none << QStringList{NoUpdates}
            << QStringList{} << QStringList{} << false << true;
        QTest::newRow("a list without updates")
            << document("<other for=\"" + Running + "\"/>text<!-- note -->") << none
            << QStringList{NoUpdates} << QStringList{} << QStringList{} << false << true;
        // A comment or a document type between the declaration and the list is expected to give no
        // updates rather than a report, so the list counts only as the node right after the
        // declaration.
        QTest::newRow("a comment as the second node")
            << Declaration + "<!-- updates -->" + "<updates>" + payEntry(Running) + "</updates>"
            << none << QStringList{NoUpdates} << QStringList{} << QStringList{} << false << true;
        QTest::newRow("a document type as the second node")
            << Declaration + "<!DOCTYPE updates>" + "<updates>" + payEntry(Running) + "</updates>"
            << none << QStringList{NoUpdates} << QStringList{} << QStringList{} << false << true;
        // Update elements nested in another element or carrying a namespace prefix are not
        // matched, even though they name the running version.
        QTest::newRow("an element named update elsewhere")
            << document("<group>" + payEntry(Running)
                        + "</group><x:update xmlns:x=\"u\" "
                          "for=\""
                        + Running + "\"/>")
            << none << QStringList{NoUpdates} << QStringList{} << QStringList{} << false << true;
        // The paid entry comes first and decides the offer; the later free entry is never asked
        // about, and taking the offer opens the shop page with one progress text.
        QTest::newRow("the first of two entries counts")
            << document(payEntry(Running) + freeEntry(https, Hash.toLatin1())) << yes
            << QStringList{payQuestion} << QStringList{u"https://shop.example/buy"_s}
            << QStringList{u"Launching browser..."_s} << false << true;
        // An entry without for after the match is ignored, while the same entry before it (see the
        // row further down) gives a report, so entries are read in order and reading stops at the
        // match.
        QTest::newRow("an entry without for after the match")
            << document(payEntry(Running) + "<update><type>free</type></update>") << no
            << QStringList{payQuestion} << QStringList{} << QStringList{} << false << true;
        // With two type children, the later pay wins over free.
        QTest::newRow("the last child of a name counts")
            << document(entry(Running,
                              "<type>free</type><type>pay</type><uri>https://a.example/"
                              "</uri>"))
            << yes << QStringList{payQuestion} << QStringList{u"https://a.example/"_s}
            << QStringList{u"Launching browser..."_s} << false << true;
        // The type is compared case-sensitively. An unknown or missing type shows no box and
        // leaves the window open.
        QTest::newRow("Free in other letters")
            << document(entry(Running, "<type>Free</type>")) << none << QStringList{}
            << QStringList{} << QStringList{} << false << false;
        QTest::newRow("no type") << document(entry(Running, "<version>4</version>")) << none
                                 << QStringList{} << QStringList{} << QStringList{} << false
                                 << false;
        QTest::newRow("paid, declined")
            << document(payEntry(Running)) << no << QStringList{payQuestion} << QStringList{}
            << QStringList{} << false << true;
        // A file URL is refused with a second box and nothing is opened, yet the progress text has
        // already been sent by then.
        QTest::newRow("paid, not a web page")
            << document(payEntry(Running, "file:///etc/passwd")) << yes
            << QStringList{payQuestion, u"The update's web page"_s} << QStringList{}
            << QStringList{u"Launching browser..."_s} << false << true;
        QTest::newRow("paid, a plain http page")
            << document(payEntry(Running, "http://shop.example/buy")) << yes
            << QStringList{payQuestion} << QStringList{u"http://shop.example/buy"_s}
            << QStringList{u"Launching browser..."_s} << false << true;
        QTest::newRow("free, declined")
            << document(freeEntry(https, Hash.toLatin1())) << no << QStringList{freeQuestion}
            << QStringList{} << QStringList{} << false << true;
        // Taking a free update hands one download to the window and keeps the window open, unlike
        // every refused or declined case.
        QTest::newRow("free, taken")
            << document(freeEntry(https, Hash.toLatin1())) << yes << QStringList{freeQuestion}
            << QStringList{} << QStringList{} << true << false;
        QTest::newRow("free without a checksum")
            << document(freeEntry(https, QByteArray())) << yes
            << QStringList{freeQuestion, u"This update cannot be checked"_s} << QStringList{}
            << QStringList{} << false << true;
        // One hex digit short is refused just like a missing checksum.
        QTest::newRow("free with a short checksum")
            << document(freeEntry(https, Hash.left(63).toLatin1())) << yes
            << QStringList{freeQuestion, u"This update cannot be checked"_s} << QStringList{}
            << QStringList{} << false << true;
        QTest::newRow("free over plain http elsewhere")
            << document(freeEntry("http://updates.example/dl/setup.exe", Hash.toLatin1())) << yes
            << QStringList{freeQuestion,
                           u"The update is offered at an address that is not secure"_s}
            << QStringList{} << QStringList{} << false << true;
        QTest::newRow("free under a folder's address")
            << document(freeEntry("https://updates.example/dl/", Hash.toLatin1())) << yes
            << QStringList{freeQuestion, u"The update's file name in \"/dl/\""_s} << QStringList{}
            << QStringList{} << false << true;
        // The question is still asked first; only after Yes does the address without :// produce
        // the parse report.
        QTest::newRow("free at an address without ://")
            << document(freeEntry("updates.example/dl/setup.exe", Hash.toLatin1())) << yes
            << QStringList{freeQuestion, ReportStart} << QStringList{} << QStringList{} << false
            << true;
        QTest::newRow("an entry without for before the match")
            << document("<update><type>pay</type></update>" + payEntry(Running)) << none
            << QStringList{ReportStart} << QStringList{} << QStringList{} << false << true;
        QTest::newRow("no declaration")
            << QByteArray("<updates>" + payEntry(Running) + "</updates>") << none
            << QStringList{ReportStart} << QStringList{} << QStringList{} << false << true;
        // An empty file gets the same report as a description without a declaration.
        QTest::newRow("zero bytes") << QByteArray() << none << QStringList{ReportStart}
                                    << QStringList{} << QStringList{} << false << true;
        QTest::newRow("an external entity")
            << Declaration + "<!DOCTYPE updates [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"
                + "<updates>" + payEntry(Running, "https://a.example/&e;") + "</updates>"
            << none << QStringList{ReportStart} << QStringList{} << QStringList{} << false << true;
        QTest::newRow("an undeclared entity under an outside document type")
            << "<!DOCTYPE updates SYSTEM \"https://a.example/u.dtd\"><updates>"
                + payEntry(Running, "https://a.example/&e;") + "</updates>"
            << none << QStringList{ReportStart} << QStringList{} << QStringList{} << false << true;
        // Each entity repeats the one before it many times, so expanding &d; would multiply the
        // text at every level; the row expects a report instead.
        QTest::newRow("an entity that grows without end")
            << Declaration + "<!DOCTYPE updates [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                + "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                + "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                + "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>" + "<updates>"
                + payEntry(Running, "https://a.example/&d;") + "</updates>"
            << none << QStringList{ReportStart} << QStringList{} << QStringList{} << false << true;
    }
    void offers()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, progress);
        QFETCH(bool, downloads);
        QFETCH(bool, closes);
        // Answers are consumed in the order the boxes are shown, so each row lists one answer per
        // question it expects.
        fake->messages.answers = answers;

        const RecordingWindow window = offer(xml);

        const QStringList shown = fake->messages.texts();
        QCOMPARE(shown.size(), boxes.size());
        // Only the start of each box text is compared; on failure the full shown text is printed.
        for (qsizetype i = 0; i < boxes.size(); ++i)
            QVERIFY2(shown.at(i).startsWith(boxes.at(i)), qPrintable(shown.at(i)));
        QStringList urls;
        for (const QUrl &url : fake->desktop.openedUrls)
            urls.append(url.toString());
        QCOMPARE(urls, opened);
        QCOMPARE(window.progressTexts, progress);
        QCOMPARE(window.downloads.size(), downloads ? 1 : 0);
        QCOMPARE(window.closes, closes ? 1 : 0);
        // No row may start a program; a free update is only handed to the window as a download.
        QVERIFY(fake->desktop.startedPrograms.isEmpty());
    }

    void questionsAsAsked()
    {
        fake->messages.answers = {Answer::No};
        offer(document(entry(Running, "<type>free</type>")));
        QCOMPARE(fake->messages.shown.size(), 1);
        const platform::Message &box = fake->messages.shown.at(0);
        // The entry has no version element, so the text must equal the question built from an
        // empty version.
        QCOMPARE(box.text, freeUpdateQuestion(QString()));
        // The empty version leaves "HoopLedger " followed directly by the CRLF line break.
        QVERIFY(box.text.contains(u"Version: HoopLedger \r\n"_s));
        QCOMPARE(box.title, std::optional<QString>(u"Update Available"_s));
        QCOMPARE(box.buttons, platform::Buttons::YesNo);
        QCOMPARE(box.icon, platform::Icon::Question);
    }

    void freeDownloadAsStarted()
    {
        // The address has a port and a query with ../ parts, and the checksum is uppercase with a
        // leading space and a trailing newline. The offer must trim it and ignore case, yielding
        // the same 32 raw bytes as the lowercase hash.
        const RecordingWindow window =
            offer(document(freeEntry("https://updates.example:8443/dl/setup.exe?from=../../x",
                                     " " + Hash.toUpper().toLatin1() + "\n")));
        QCOMPARE(window.downloads.size(), 1);
        const UpdateDownload &d = window.downloads.at(0);
        QCOMPARE(d.url, QUrl(u"https://updates.example:8443/dl/setup.exe?from=../../x"_s));
        // The remote path keeps the query as written, while the local name is only the last path
        // segment, without the query.
        QCOMPARE(d.remotePath, u"/dl/setup.exe?from=../../x"_s);
        QCOMPARE(d.localName, u"setup.exe"_s);
        QCOMPARE(d.sha256, QCryptographicHash::hash("update", QCryptographicHash::Sha256));
    }

    // The report: the parser's account of the error and ours, line by line.
    void reportOnAMalformedDescription()
    {
        offer(Declaration + "<updates>\n  <update for=\"" + Running + "\">\n</updates>\n");
        QCOMPARE(fake->messages.shown.size(), 1);
        const platform::Message &box = fake->messages.shown.at(0);
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        QCOMPARE(box.icon, platform::Icon::None);
        QCOMPARE(box.title, std::nullopt);
        // Report lines are joined with CRLF; splitting on it also yields the empty line before the
        // closing advice.
        const QStringList lines = box.text.split(u"\r\n"_s);
        const QString url =
            QUrl::fromLocalFile(dir.filePath(u"hoopledger-evaluation.xml"_s)).toString();
        QCOMPARE(lines,
                 (QStringList{
                     u"There was an error parsing the update information file. This could "
                     "indicate a broken firewall, Internet connection, or a problem on our "
                     "servers. Technical error details follow:"_s,
                     u"XML Error Code           : 3"_s,
                     u"XML File Position        : 82"_s,
                     u"XML Line Number          : 4"_s,
                     u"XML Line Position        : 10"_s,
                     u"XML Error Details        : Opening and ending tag mismatch."_s,
                     u"XML Problem Source       : </updates>"_s,
                     u"XML Problem URL          : "_s + url,
                     u"System Error Number      : 1"_s,
                     u"System Error Description : The update information holds no list of "
                     "updates."_s,
                     u"System Error Source      : HoopLedger"_s,
                     u"System Last DLL Error    : 0"_s,
                     QString(),
                     u"If the problem persists, please uninstall and reinstall the application."_s,
                 }));
    }

    // A well-formed document without a declaration: the parser's values for
    // a good parse.
    void reportWithoutADeclaration()
    {
        // A well-formed list without a declaration still gets a report, but every parser field is
        // left at its zero or empty value.
        offer("<updates/>");
        const QStringList lines = fake->messages.texts().value(0).split(u"\r\n"_s);
        // Index 0 is the opening sentence, so items 1 to 6 are the parser fields up to Problem
        // Source; index 7 is the URL.
        QCOMPARE(lines.mid(1, 6),
                 (QStringList{
                     u"XML Error Code           : 0"_s,
                     u"XML File Position        : 0"_s,
                     u"XML Line Number          : 0"_s,
                     u"XML Line Position        : 0"_s,
                     u"XML Error Details        : "_s,
                     u"XML Problem Source       : "_s,
                 }));
        // The system error number is 1 both here and for the malformed description.
        QCOMPARE(lines.at(8), u"System Error Number      : 1"_s);
    }

    void reportOnAnUnreadableFile()
    {
        RecordingWindow window;
        // A file that does not exist still closes the window once and puts up a report.
        ProcessUpdateInfo(dir.filePath(u"missing.xml"_s), window);
        QCOMPARE(window.closes, 1);
        const QString text = fake->messages.texts().value(0);
        QVERIFY2(text.contains(u"XML Error Details        : The file could not be read"_s),
                 qPrintable(text));
        // The Last DLL Error field carries the numeric QFileDevice::OpenError value of the failed
        // read.
        QVERIFY(text.contains(u"System Last DLL Error    : %1"_s.arg(int(QFileDevice::OpenError))));
    }

    void reportOnAnOversizedFile()
    {
        // Padding of the full limit after a matching description pushes the file past
        // MaxDescriptionBytes whatever the document's own length; the expected text assumes that
        // limit prints as 1048576.
        const QByteArray padding(MaxDescriptionBytes, ' ');
        offer(document(payEntry(Running)) + padding);
        QVERIFY(fake->messages.texts().value(0).contains(
            u"XML Error Details        : The file is larger than 1048576 bytes."_s));
        // The paid entry matches, but the size check comes first, so no page is opened.
        QVERIFY(fake->desktop.openedUrls.isEmpty());
    }

    // The report never shows what an external entity names.
    void externalEntityIsNeverRead()
    {
        // The named file sits in its own temporary directory, away from the description, and holds
        // a marker that must not appear in the report.
        QTemporaryDir secretDir;
        const QString secret = secretDir.filePath(u"secret.txt"_s);
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("TOPSECRET");
        file.close();
        // toEncoded gives the file URL as bytes, so it can be pasted straight into the document
        // type declaration.
        offer(Declaration + "<!DOCTYPE updates [<!ENTITY e SYSTEM \""
              + QUrl::fromLocalFile(secret).toEncoded() + "\">]>\n<updates>"
              + entry(Running, "<type>pay</type><uri>https://a.example/&e;</uri>") + "</updates>");
        const QString text = fake->messages.texts().value(0);
        QVERIFY(text.startsWith(ReportStart));
        QVERIFY(text.contains(u"external entities are never fetched"_s));
        QVERIFY(!text.contains(u"TOPSECRET"_s));
        QVERIFY(fake->desktop.openedUrls.isEmpty());
    }
};

// The test runs without a GUI application; every box goes to the fake platform installed in init.
QTEST_GUILESS_MAIN(UpdateOfferTest)
#include "tst_updateoffer.moc"
