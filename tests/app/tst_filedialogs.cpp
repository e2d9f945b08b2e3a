// Where the file dialogs open. Started from the project folder, every
// dialog once opened among the sources, and a game saved under a plain name
// landed there. Now each file command's dialog opens in the user's
// documents folder (HoopLedger there, made when missing) whatever the
// working folder is, until a file has been chosen in it; a command that
// remembers the chosen file offers it again, so its dialog then opens beside
// that file. Where the documents folder cannot be had, the home folder.
#include "../files/FileChecks.h"
#include "../shotchart/ChartFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class FileDialogsTest : public charttest::ChartTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> working;
    std::unique_ptr<QTemporaryDir> elsewhere;
    QString startedIn;

    // A menu item of the main window, or of the chart ("chart/mnusave").
    void run(const QString &item)
    {
        if (item.startsWith(u"chart/"_s))
            chartMenu(qPrintable(item.mid(6)));
        else
            command(item);
    }

private Q_SLOTS:
    void init()
    {
        startedIn = QDir::currentPath();
        working = std::make_unique<QTemporaryDir>();
        elsewhere = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(working->path()));
        startWithChart();
        // What the chart's saves need in their boxes.
        const sheet::ChartCells &c = model().cells();
        sheet().setText(c.sceneName, u"Game1"_s);
        sheet().setText(c.date, u"12/01"_s);
        sheet().setText(c.score, u"54-50"_s);
    }
    void cleanup()
    {
        stop();
        QDir::setCurrent(startedIn);
        working.reset();
        elsewhere.reset();
    }

    void opensInDocuments_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("save");
        // Whether the command offers the file chosen in it again.
        QTest::addColumn<bool>("remembers");
        QTest::newRow("Save") << "mnufilesave" << true << false;
        QTest::newRow("Import Game File") << "mnuFileOpen" << false << true;
        QTest::newRow("Load Roster") << "mnuloadroster" << false << true;
        QTest::newRow("Save Roster") << "mnusaveroster" << true << false;
        QTest::newRow("Save Shot Chart") << "mnusaveshotchart" << true << true;
        QTest::newRow("chart's Save Shot Chart") << "chart/mnusave" << true << true;
        QTest::newRow("chart's Import Shot Chart") << "chart/mnuopen" << false << true;
    }
    void opensInDocuments()
    {
        QFETCH(QString, item);
        QFETCH(bool, save);
        QFETCH(bool, remembers);
        fakes::FakeFileDialogs &dialogs = desk->fake.files;
        const QList<platform::FileDialogRequest> &asked =
            save ? dialogs.saveRequests : dialogs.openRequests;
        QList<std::optional<QString>> &answers = save ? dialogs.savePaths : dialogs.openPaths;
        const QString documents = desk->fake.documentsFolder();
        QVERIFY(!QFileInfo::exists(documents));
        QVERIFY(QDir::currentPath() != QDir(documents).absolutePath());

        // The first dialog: cancelled.
        run(item);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].initialDirectory, documents);
        QCOMPARE(asked[0].initialName, QString());
        QVERIFY(QFileInfo(documents).isDir());

        // A file chosen in another folder; the next dialog, cancelled.
        const QString chosen = elsewhere->filePath(u"chosen.txt"_s);
        answers = {chosen};
        run(item);
        run(item);
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked[2].initialDirectory, documents);
        QCOMPARE(asked[2].initialName, remembers ? chosen : QString());
        QCOMPARE(QDir(working->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Where the documents folder cannot be made (a file stands in its
    // place), the dialog opened in the working folder without a word.
    void opensInHomeWithoutDocuments_data() { opensInDocuments_data(); }
    void opensInHomeWithoutDocuments()
    {
        QFETCH(QString, item);
        QFETCH(bool, save);
        const QString documents = desk->fake.documentsFolder();
        filetest::writeFile(documents, QByteArray());

        run(item);
        const fakes::FakeFileDialogs &dialogs = desk->fake.files;
        const QList<platform::FileDialogRequest> &asked =
            save ? dialogs.saveRequests : dialogs.openRequests;
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].initialDirectory, QDir::homePath());
        QVERIFY(QFileInfo(documents).isFile());
        QCOMPARE(QDir(working->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_MAIN(FileDialogsTest)
#include "tst_filedialogs.moc"
