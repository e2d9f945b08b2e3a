/*
 * Checks the platform layer: the Qt-backed settings store, message, input and file dialogs,
 * desktop calls, system facts and printer, the helpers behind them, and the fakes that stand in
 * for them in other tests. init gives each test a fresh temporary folder and points user-scope INI
 * settings into it, and cleanup deletes that folder. Dialog tests arm whenShown before the
 * blocking call, so that a timer running inside the dialog's event loop can record what is shown
 * and close it. FakePlatform::install swaps the fakes into platform::services() until the fake
 * goes out of scope, and platform::install can then replace single services with real ones such as
 * QtPrinter. Print tests that need the no-printer fallback skip where a default printer exists.
 */
#include "../files/FileChecks.h"
#include "platform/Platform.h"
#include "platform/PrintCommand.h"
#include "platform/QtPlatform.h"
#include "platform/Settings.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// These declarations let the three enums travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(platform::Buttons)
Q_DECLARE_METATYPE(platform::Icon)
Q_DECLARE_METATYPE(platform::Answer)

namespace {

// Waits (from the event loop the dialog runs) until a modal T is showing and
// hands it to act, which must close it. Gives up, closing whatever modal
// window is up, after a few seconds so that a wrong dialog cannot hang the run.
template <typename T> void whenShown(std::function<void(T *)> act)
{
    // The timer is parented to qApp, so it outlives this function. Once it has acted or given up,
    // it removes itself with deleteLater, and it checks every 10 ms.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    // The deadline starts counting when the timer is armed, not when a dialog appears, and is
    // captured by value into the lambda.
    const QDeadlineTimer deadline(5000);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, deadline, act] {
        // qobject_cast yields null for a modal widget of another type. A wrong dialog is therefore
        // never handed to act and is only closed when the deadline passes.
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            // The timer stops before act runs, because act closes the dialog from inside its own
            // event loop and must not be called a second time.
            timer->stop();
            timer->deleteLater();
            act(dialog);
            return;
        }
        // Closing the modal window lets the blocking call return, so the test goes on to fail its
        // checks instead of hanging.
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    // Must be armed before the call that shows the dialog, since that call does not return until
    // the dialog is closed.
    timer->start();
}

// Compares messages, files, settings, printer, desktop and system one by one; hooks is not among
// them.
bool sameServices(const platform::Services &a, const platform::Services &b)
{
    return a.messages == b.messages && a.files == b.files && a.settings == b.settings
        && a.printer == b.printer && a.desktop == b.desktop && a.system == b.system;
}

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // QtSettingsStore
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsKeepApplicationSectionAndKeyApart();
    void settingsReportRefusedWrite();
    void programSetting_data();
    void programSetting();

    // helpers of the Qt dialogs and help
    void nameFilters_data();
    void nameFilters();
    void defaultExtension_data();
    void defaultExtension();
    void helpUrl_data();
    void helpUrl();
    void helpViewerArgument_data();
    void helpViewerArgument();

    // the Qt dialogs, driven as a user would
    void messageBox_data();
    void messageBox();
    void inputBox_data();
    void inputBox();
    void fileDialog_data();
    void fileDialog();

    // desktop and OS facts
    void startProgramPassesArgumentsUnsplit();
    void helpThatCannotBeFoundSaysSo();
    void systemInfo();

    // printing
    void printToPdf_data();
    void printToPdf();
    void printToUnwritablePdf();
    void printJobMeasuresInPoints();
    void pdfFileName_data();
    void pdfFileName();
    void noPrinterSavesNamedPdf();
    void noPrinterAndNoFolderSaysSo();
    void documentsFolderThatCannotBeHad_data();
    void documentsFolderThatCannotBeHad();
    void abortRemovesPartialPdf();
    void fileChosenInPrintDialogServesOnePrint_data();
    void fileChosenInPrintDialogServesOnePrint();
    void pdfOnAFullDiskIsNotSaved_data();
    void pdfOnAFullDiskIsNotSaved();
    void printCommandOutcomes_data();
    void printCommandOutcomes();

    // the fakes
    void fakeMessageBoxesScriptAndRecord();
    void fakeFileDialogsAndSettings();
    void fakePlatformInstallsAndRestores();
    void recordingPrinterRecordsInOrder();

private:
    // Replaced in init and reset in cleanup, so each test starts with an empty folder and leaves
    // nothing behind.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void PlatformTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // User-scope INI settings are written under "config" in the temporary folder, so no test
    // touches the real user's configuration and each one starts with none.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->filePath("config"));
}

void PlatformTest::cleanup()
{
    // Destroying the QTemporaryDir removes the folder with everything the test made in it.
    m_dir.reset();
}

// ------------------------------------------------------------------ settings

void PlatformTest::settingsRoundTrip_data()
{
    // The values target what an INI file might otherwise read back differently. These are
    // surrounding spaces, commas that QSettings reads as lists, a value starting "@Variant(",
    // quotes and backslashes, non-ASCII letters, leading zeros a number conversion would drop, and
    // an empty value.
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("Tigers");
    QTest::newRow("leading space") << QStringLiteral(" 1");
    QTest::newRow("trailing space") << QStringLiteral("1 ");
    QTest::newRow("comma") << QStringLiteral("Smith, J");
    QTest::newRow("semicolon and equals") << QStringLiteral("a;b=c");
    QTest::newRow("looks like a variant") << QStringLiteral("@Variant(1)");
    QTest::newRow("quotes and backslash") << QStringLiteral("\"C:\\games\\final.hlg\"");
    QTest::newRow("accented") << QStringLiteral("Müller – Straße");
    QTest::newRow("number with zeros") << QStringLiteral("007");
    QTest::newRow("empty") << QString(QLatin1String(""));
}

void PlatformTest::settingsRoundTrip()
{
    QFETCH(QString, value);
    {
        platform::QtSettingsStore store;
        // write must report success; the block ends the writer before a second store reads.
        QVERIFY(store.write(QStringLiteral("HoopLedger"), QStringLiteral("Options"),
                            QStringLiteral("Value"), value));
    }
    // A new store reads the file afresh.
    platform::QtSettingsStore store;
    // No row stores "<default>", so getting it back would show the key was not found.
    const QString read = store.read(QStringLiteral("HoopLedger"), QStringLiteral("Options"),
                                    QStringLiteral("Value"), QStringLiteral("<default>"));
    QCOMPARE(read, value);
    // The application name becomes a folder, and settings.ini the file inside it, under the path
    // set in init.
    QVERIFY(QFile::exists(m_dir->filePath("config/HoopLedger/settings.ini")));
}

void PlatformTest::settingsKeepApplicationSectionAndKeyApart()
{
    platform::QtSettingsStore store;
    const QString app = QStringLiteral("HoopLedger");
    // A second application whose name begins with the first and contains a space; its keys must
    // stay separate.
    const QString other = QStringLiteral("HoopLedger Viewer");

    // Before any write the key is absent, and the default comes back exactly as given.
    QCOMPARE(
        store.read(app, QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("-1")),
        QStringLiteral("-1"));

    QVERIFY(
        store.write(app, QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("10")));
    QVERIFY(
        store.write(app, QStringLiteral("Printing"), QStringLiteral("Left"), QStringLiteral("20")));
    QVERIFY(
        store.write(other, QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("30")));
    QVERIFY(
        store.write(app, QStringLiteral("Window"), QStringLiteral("Top"), QStringLiteral("40")));

    // An empty default makes a missing key read as empty rather than as a plausible value.
    QCOMPARE(store.read(app, QStringLiteral("Window"), QStringLiteral("Left"), {}),
             QStringLiteral("10"));
    QCOMPARE(store.read(app, QStringLiteral("Printing"), QStringLiteral("Left"), {}),
             QStringLiteral("20"));
    QCOMPARE(store.read(other, QStringLiteral("Window"), QStringLiteral("Left"), {}),
             QStringLiteral("30"));
    QCOMPARE(store.read(app, QStringLiteral("Window"), QStringLiteral("Top"), {}),
             QStringLiteral("40"));
    // The other application has only Window/Left, so its Window/Top falls back to the default.
    QCOMPARE(
        store.read(other, QStringLiteral("Window"), QStringLiteral("Top"), QStringLiteral("none")),
        QStringLiteral("none"));
    QCOMPARE(
        store.read(app, QStringLiteral("Printing"), QStringLiteral("Top"), QStringLiteral("none")),
        QStringLiteral("none"));

    // Overwriting replaces.
    QVERIFY(
        store.write(app, QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("11")));
    QCOMPARE(store.read(app, QStringLiteral("Window"), QStringLiteral("Left"), {}),
             QStringLiteral("11"));
}

void PlatformTest::settingsReportRefusedWrite()
{
    // The configuration folder cannot be made: a file sits where it should be.
    const QString blocker = m_dir->filePath("blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Settings would need a folder inside blocker, which is a plain file, so nothing can be saved.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, blocker);

    platform::QtSettingsStore store;
    // write returns false when the settings cannot be saved, so callers can tell a refused write
    // from a kept one.
    QVERIFY(!store.write(QStringLiteral("HoopLedger"), QStringLiteral("Options"),
                         QStringLiteral("Value"), QStringLiteral("1")));
    // Even the same store then yields the default, so a refused write is not kept in memory
    // either.
    QCOMPARE(store.read(QStringLiteral("HoopLedger"), QStringLiteral("Options"),
                        QStringLiteral("Value"), QStringLiteral("default")),
             QStringLiteral("default"));
}

// The program's own settings, with their fallbacks.
void PlatformTest::programSetting_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("stored"); // "<none>": not stored
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored") << "Settings"
                            << "https://a.example/"
                            << "https://a.example/";
    // Blanks around a stored value are trimmed; a value of blanks alone counts as not set.
    QTest::newRow("trimmed") << "Settings"
                             << "  https://a.example/ "
                             << "https://a.example/";
    QTest::newRow("blank") << "Settings"
                           << "   "
                           << "<default>";
    QTest::newRow("missing") << "Settings"
                             << "<none>"
                             << "<default>";
    // The setting is only looked for in its own section, so the same key elsewhere is ignored.
    QTest::newRow("another section") << "Options"
                                     << "https://a.example/"
                                     << "<default>";
}

void PlatformTest::programSetting()
{
    QFETCH(QString, section);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // The key and default as the user's store and the maker know them.
    const QString key = QStringLiteral("Web Address");
    const QString fallback = QStringLiteral("https://www.hoopledger.example/");
    // Rows name the fallback by marker, and the test fills in the real fallback text here.
    if (expected == QLatin1String("<default>"))
        expected = fallback;
    const platform::Setting web = platform::Setting::WebAddress;
    QCOMPARE(platform::settingText(web), fallback); // no store installed
    fakes::FakePlatform fake;
    // From here until fake goes out of scope, settingText reads the fake's store.
    fake.install();
    if (stored != QLatin1String("<none>"))
        fake.settings.set(QStringLiteral("HoopLedger"), section, key, stored);
    QCOMPARE(platform::settingText(web), expected);
}

// ------------------------------------------------------------------- helpers

void PlatformTest::nameFilters_data()
{
    // A classic filter alternates a description and its patterns, separated by '|'. Each pair
    // becomes one Qt filter of the form "description (patterns)".
    QTest::addColumn<QString>("classic");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one pair") << QStringLiteral("Text files (*.txt)|*.txt")
                              << QStringList{"Text files (*.txt)"};
    // "*.*" becomes "*", so names without a dot match. A description without its own parentheses
    // gains them: "Text files" becomes "Text files (*.txt)".
    QTest::newRow("all files means every file")
        << QStringLiteral("All files (*.*)|*.*|Text files|*.txt")
        << QStringList{"All files (*)", "Text files (*.txt)"};
    // Patterns separated by ';', with or without a blank after it, are joined by spaces as Qt
    // expects.
    QTest::newRow("pattern list") << QStringLiteral("Pictures (*.bmp;*.dib)|*.bmp;*.dib")
                                  << QStringList{"Pictures (*.bmp *.dib)"};
    QTest::newRow("pattern list not in the description")
        << QStringLiteral("Pictures|*.bmp; *.dib|Games|*.hlg")
        << QStringList{"Pictures (*.bmp *.dib)", "Games (*.hlg)"};
    // The parentheses shown follow the patterns that actually filter, not the ones the description
    // lists.
    QTest::newRow("description shows other patterns than it filters")
        << QStringLiteral("Pictures (*.bmp)|*.bmp;*.dib") << QStringList{"Pictures (*.bmp *.dib)"};
    // Parentheses holding no pattern are kept as part of the description, and the patterns are
    // appended after them.
    QTest::newRow("parentheses that are not patterns")
        << QStringLiteral("Box score (printable)|*.htm")
        << QStringList{"Box score (printable) (*.htm)"};
    // An empty pattern list matches every file.
    QTest::newRow("empty pattern") << QStringLiteral("Anything|") << QStringList{"Anything (*)"};
    // With an odd number of parts, a trailing description without patterns is dropped. A filter
    // that is only a description is kept when it names its own patterns in parentheses.
    QTest::newRow("odd parts: trailing description dropped")
        << QStringLiteral("Text files (*.txt)|*.txt|Orphan") << QStringList{"Text files (*.txt)"};
    QTest::newRow("odd parts: lone description with its own patterns")
        << QStringLiteral("Game files (*.hlg;*.HLG)") << QStringList{"Game files (*.hlg *.HLG)"};
    QTest::newRow("empty") << QString() << QStringList{};
}

void PlatformTest::nameFilters()
{
    QFETCH(QString, classic);
    QFETCH(QStringList, expected);
    QCOMPARE(platform::qtNameFilters(classic), expected);
}

void PlatformTest::defaultExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");

    // The extension is added only when the name has no suffix of its own. A different suffix is
    // kept, and a dot in a folder name does not count as a suffix.
    QTest::newRow("no suffix") << "/games/final"
                               << "hlg"
                               << "/games/final.hlg";
    QTest::newRow("same suffix") << "/games/final.hlg"
                                 << "hlg"
                                 << "/games/final.hlg";
    QTest::newRow("other suffix kept") << "/games/final.txt"
                                       << "hlg"
                                       << "/games/final.txt";
    QTest::newRow("dot in the folder only") << "/games/2024.v2/final"
                                            << "hlg"
                                            << "/games/2024.v2/final.hlg";
    // A leading dot on the extension is not doubled, and a name ending in a dot gains only the
    // extension.
    QTest::newRow("extension given with its dot") << "final"
                                                  << ".hlg"
                                                  << "final.hlg";
    QTest::newRow("name ending in a dot") << "final."
                                          << "hlg"
                                          << "final.hlg";
    // An empty extension or an empty path leaves the path as it is.
    QTest::newRow("no extension to add") << "final"
                                         << ""
                                         << "final";
    QTest::newRow("no path") << ""
                             << "hlg"
                             << "";
}

void PlatformTest::defaultExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QCOMPARE(platform::withDefaultExtension(path, extension), expected);
}

void PlatformTest::helpUrl_data()
{
    // Files are created empty under the program folder before the lookup, so only their existence
    // matters.
    QTest::addColumn<QStringList>("files"); // made under the program folder
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("expected"); // relative to the program folder, "" = none

    const QStringList all{"help/duringgame.htm", "help/index.html", "HoopLedger.chm"};
    // A topic is looked for under help/, and its fragment after '#' is carried into the URL.
    QTest::newRow("page with fragment") << all << "HoopLedger.chm"
                                        << "duringgame.htm#fouls"
                                        << "help/duringgame.htm#fouls";
    QTest::newRow("page") << all << "HoopLedger.chm"
                          << "duringgame.htm"
                          << "help/duringgame.htm";
    // With no topic, help/index.html is opened.
    QTest::newRow("no topic opens the index") << all << "HoopLedger.chm"
                                              << ""
                                              << "help/index.html";
    // A page that is missing under help/ falls back to the help file itself, and its fragment is
    // dropped.
    QTest::newRow("unknown page falls back to the help file") << all << "HoopLedger.chm"
                                                              << "missing.htm#x"
                                                              << "HoopLedger.chm";
    // A help file that is a folder is searched for the topic directly, without a help/ folder.
    QTest::newRow("help file as a folder") << QStringList{"manual/stats.htm"} << "manual"
                                           << "stats.htm"
                                           << "manual/stats.htm";
    // With nothing present, the result is an invalid URL rather than a link to a missing file.
    QTest::newRow("nothing there") << QStringList{} << "HoopLedger.chm"
                                   << "duringgame.htm"
                                   << "";
}

void PlatformTest::helpUrl()
{
    QFETCH(QStringList, files);
    QFETCH(QString, helpFile);
    QFETCH(QString, topic);
    QFETCH(QString, expected);

    const QDir program(m_dir->filePath("program"));
    for (const QString &name : files) {
        // Makes the file's parent folders first; opening for writing then creates the empty file,
        // which is closed when QFile goes out of scope.
        QVERIFY(QDir().mkpath(QFileInfo(program.filePath(name)).path()));
        QFile file(program.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const QUrl url = platform::helpUrl(program.path(), helpFile, topic);
    if (expected.isEmpty()) {
        QVERIFY2(!url.isValid(), qPrintable(url.toString()));
        return;
    }
    // The expected text is split at '#'. "help/duringgame.htm#fouls" gives the local file
    // help/duringgame.htm with the fragment "fouls".
    QUrl wanted = QUrl::fromLocalFile(program.filePath(expected.section(QLatin1Char('#'), 0, 0)));
    if (expected.contains(QLatin1Char('#')))
        wanted.setFragment(expected.section(QLatin1Char('#'), 1));
    QCOMPARE(url, wanted);
}

// --------------------------------------------------------------- Qt dialogs

void PlatformTest::messageBox_data()
{
    QTest::addColumn<platform::Buttons>("buttons");
    QTest::addColumn<platform::Icon>("icon");
    QTest::addColumn<QString>("title"); // empty = the box has no title of its own
    // NoButton is used as a marker for pressing Escape, since no box here offers it as a button.
    QTest::addColumn<int>("press");     // a StandardButton; NoButton = Escape
    QTest::addColumn<int>("asked");     // the Answer asked as the default; -1 none
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("shownIcon");
    // Buttons are compared as an int mask of QMessageBox::StandardButton values; the default is
    // compared as the single value.
    QTest::addColumn<int>("shownButtons");
    QTest::addColumn<int>("shownDefault");
    QTest::addColumn<platform::Answer>("answer");

    using platform::Answer;
    using platform::Buttons;
    using platform::Icon;
    const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel;
    const int yes = QMessageBox::Yes, no = QMessageBox::No, escape = QMessageBox::NoButton;

    // A message without a title shows the program's name. Icon None maps to NoIcon, and an Ok box
    // answers Ok.
    QTest::newRow("Ok without a title")
        << Buttons::Ok << Icon::None << "" << ok << -1 << "HoopLedger" << int(QMessageBox::NoIcon)
        << ok << ok << Answer::Ok;
    QTest::newRow("Exclamation with a title")
        << Buttons::Ok << Icon::Exclamation << "Substitution" << ok << -1 << "Substitution"
        << int(QMessageBox::Warning) << ok << ok << Answer::Ok;
    // With no default asked for, the first button is the default: Ok for OkCancel, Yes for YesNo
    // and YesNoCancel.
    QTest::newRow("Critical OkCancel, Cancel")
        << Buttons::OkCancel << Icon::Critical << "" << cancel << -1 << "HoopLedger"
        << int(QMessageBox::Critical) << (ok | cancel) << ok << Answer::Cancel;
    QTest::newRow("Question YesNo, No")
        << Buttons::YesNo << Icon::Question << "Clock" << no << -1 << "Clock"
        << int(QMessageBox::Question) << (yes | no) << yes << Answer::No;
    QTest::newRow("Information YesNoCancel, Yes")
        << Buttons::YesNoCancel << Icon::Information << "" << yes << -1 << "HoopLedger"
        << int(QMessageBox::Information) << (yes | no | cancel) << yes << Answer::Yes;
    // Escape answers Cancel where the box has a Cancel button, and No on a YesNo box.
    QTest::newRow("Escape on OkCancel")
        << Buttons::OkCancel << Icon::None << "" << escape << -1 << "HoopLedger"
        << int(QMessageBox::NoIcon) << (ok | cancel) << ok << Answer::Cancel;
    QTest::newRow("Escape on YesNo")
        << Buttons::YesNo << Icon::Question << "" << escape << -1 << "HoopLedger"
        << int(QMessageBox::Question) << (yes | no) << yes << Answer::No;
    QTest::newRow("Escape on YesNoCancel")
        << Buttons::YesNoCancel << Icon::Question << "" << escape << -1 << "HoopLedger"
        << int(QMessageBox::Question) << (yes | no | cancel) << yes << Answer::Cancel;
    // A default the box has is Enter's; one it lacks leaves the box's own.
    QTest::newRow("YesNo with No the default")
        << Buttons::YesNo << Icon::None << "Replace?" << yes << int(Answer::No) << "Replace?"
        << int(QMessageBox::NoIcon) << (yes | no) << no << Answer::Yes;
    QTest::newRow("YesNoCancel with Cancel the default, Escape")
        << Buttons::YesNoCancel << Icon::None << "" << escape << int(Answer::Cancel) << "HoopLedger"
        << int(QMessageBox::NoIcon) << (yes | no | cancel) << cancel << Answer::Cancel;
    // Asking for Ok as the default on a YesNo box is ignored, and Yes stays the default.
    QTest::newRow("YesNo given Ok the default")
        << Buttons::YesNo << Icon::None << "" << no << int(Answer::Ok) << "HoopLedger"
        << int(QMessageBox::NoIcon) << (yes | no) << yes << Answer::No;
}

void PlatformTest::messageBox()
{
    QFETCH(platform::Buttons, buttons);
    QFETCH(platform::Icon, icon);
    QFETCH(QString, title);
    QFETCH(int, press);
    QFETCH(int, asked);
    QFETCH(QString, shownTitle);
    QFETCH(int, shownIcon);
    QFETCH(int, shownButtons);
    QFETCH(int, shownDefault);
    QFETCH(platform::Answer, answer);

    struct Seen {
        bool shown = false;
        QString title, text;
        int icon = -1, buttons = 0, defaultButton = 0;
    } seen;
    whenShown<QMessageBox>([&seen, press](QMessageBox *box) {
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = int(box->standardButtons());
        // A box may have no default button; standardButton maps the push button back to its enum
        // value, and 0 stands for none.
        seen.defaultButton =
            box->defaultButton() ? int(box->standardButton(box->defaultButton())) : 0;
        if (press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(press))->click();
    });

    platform::Message message;
    // Angle brackets are included to show the text reaches the box unchanged.
    message.text = QStringLiteral("Player 23 has <5> fouls.");
    message.buttons = buttons;
    message.icon = icon;
    if (!title.isEmpty())
        message.title = title;
    if (asked >= 0)
        message.defaultButton = platform::Answer(asked);

    platform::QtMessageBoxes boxes;
    // show blocks inside the box's event loop, which is where the timer armed above acts.
    const platform::Answer given = boxes.show(message);

    QVERIFY(seen.shown);
    QCOMPARE(seen.title, shownTitle);
    QCOMPARE(seen.text, message.text);
    QCOMPARE(seen.icon, shownIcon);
    QCOMPARE(seen.buttons, shownButtons);
    QCOMPARE(seen.defaultButton, shownDefault);
    QCOMPARE(given, answer);
}

void PlatformTest::inputBox_data()
{
    QTest::addColumn<QString>("title");
    // A null string leaves the dialog's default text, while an empty but non-null one clears it.
    QTest::addColumn<QString>("typed"); // null = leave the default text
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("expected");

    QTest::newRow("default text accepted")
        << "Scorer" << QString() << true << "Scorer" << true << "Smith";
    QTest::newRow("typed text, no title") << ""
                                          << "Jones" << true << "HoopLedger" << true << "Jones";
    // Accepting an emptied field still counts as an answer, and gives an empty string rather than
    // nullopt.
    QTest::newRow("cleared text is an answer") << "Scorer"
                                               << "" << true << "Scorer" << true << "";
    QTest::newRow("cancelled") << "Scorer"
                               << "Jones" << false << "Scorer" << false << "";
}

void PlatformTest::inputBox()
{
    QFETCH(QString, title);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, shownTitle);
    QFETCH(bool, answered);
    QFETCH(QString, expected);

    QString seenTitle, seenLabel, seenText;
    // typed and accept are captured by value, because the lambda runs later from the timer; the
    // seen strings are captured by reference so they can be filled in.
    whenShown<QInputDialog>([&, typed, accept](QInputDialog *dialog) {
        seenTitle = dialog->windowTitle();
        seenLabel = dialog->labelText();
        seenText = dialog->textValue();
        if (!typed.isNull())
            dialog->setTextValue(typed);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });

    platform::QtMessageBoxes boxes;
    const std::optional<QString> result =
        boxes.input(QStringLiteral("Scorer's name:"), title, QStringLiteral("Smith"));

    QCOMPARE(seenTitle, shownTitle);
    QCOMPARE(seenLabel, QStringLiteral("Scorer's name:"));
    // The default text was in the field before anything was typed.
    QCOMPARE(seenText, QStringLiteral("Smith"));
    // A value means the dialog was accepted; nullopt means it was cancelled.
    QCOMPARE(result.has_value(), answered);
    if (answered)
        QCOMPARE(*result, expected);
}

void PlatformTest::fileDialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filter");
    // filterIndex counts from 1, so 2 selects the second filter, and an index past the end selects
    // the first.
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("choose"); // null = cancel
    QTest::addColumn<QString>("selectedFilter");
    QTest::addColumn<QString>("expected"); // in the folder; null = nullopt
    // The initial folder is "games"; a remembered path lies in "earlier",
    // where the dialog then opens.
    QTest::addColumn<bool>("remembered");

    const QString games = QStringLiteral("Text files (*.txt)|*.txt|Game files (*.hlg)|*.hlg");
    // Typing "final" under the Game files filter saves as final.hlg.
    QTest::newRow("save adds the extension") << true << games << 2 << "hlg"
                                             << "final"
                                             << "Game files (*.hlg)"
                                             << "final.hlg" << false;
    QTest::newRow("save keeps a typed suffix") << true << games << 1 << "hlg"
                                               << "notes.txt"
                                               << "Text files (*.txt)"
                                               << "notes.txt" << false;
    QTest::newRow("save cancelled")
        << true << games << 2 << "hlg" << QString() << "Game files (*.hlg)" << QString() << false;
    QTest::newRow("save beside a remembered path") << true << games << 2 << "hlg"
                                                   << "final"
                                                   << "Game files (*.hlg)"
                                                   << "final.hlg" << true;
    // Opening returns the chosen file as it is, with no extension added.
    QTest::newRow("open an existing file")
        << false << "All files (*.*)|*.*|Text files|*.txt" << 2 << ""
        << "existing.txt"
        << "Text files (*.txt)"
        << "existing.txt" << false;
    QTest::newRow("open beside a remembered path")
        << false << "All files (*.*)|*.*|Text files|*.txt" << 2 << ""
        << "existing.txt"
        << "Text files (*.txt)"
        << "existing.txt" << true;
    // A cancelled dialog gives nullopt, and index 7 of two filters leaves "All files (*)"
    // selected.
    QTest::newRow("open, index out of range selects the first")
        << false << "All files (*.*)|*.*|Text files|*.txt" << 7 << "" << QString()
        << "All files (*)" << QString() << false;
}

void PlatformTest::fileDialog()
{
    QFETCH(bool, save);
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QString, extension);
    QFETCH(QString, choose);
    QFETCH(QString, selectedFilter);
    QFETCH(QString, expected);
    QFETCH(bool, remembered);

    const QDir initial(m_dir->filePath("games"));
    const QDir folder(m_dir->filePath(remembered ? "earlier" : "games"));
    // Both folders are made, each with an existing.txt for the open rows to pick, whichever row
    // runs.
    for (const QDir &made : {initial, folder}) {
        QVERIFY(QDir().mkpath(made.path()));
        QFile existing(made.filePath("existing.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }

    platform::FileDialogRequest request;
    request.title = QStringLiteral("Pick a game");
    request.filter = filter;
    request.filterIndex = filterIndex;
    request.defaultExtension = extension;
    request.initialDirectory = initial.path();
    // A remembered name that carries a folder overrides initialDirectory, so the dialog opens in
    // "earlier".
    request.initialName =
        remembered ? folder.filePath(QStringLiteral("final")) : QStringLiteral("final");

    struct Seen {
        bool shown = false;
        QString title, filter, folder;
        QStringList filters;
    } seen;
    whenShown<QFileDialog>([&seen, &folder, choose](QFileDialog *dialog) {
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.filters = dialog->nameFilters();
        seen.filter = dialog->selectedNameFilter();
        // Canonical paths are compared, so links inside the temporary folder's path do not cause a
        // mismatch.
        seen.folder = dialog->directory().canonicalPath();
        if (choose.isNull()) {
            dialog->reject();
            return;
        }
        // Type the name as a user would: selectFile() races with the
        // dialog's own folder loading on a busy machine.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(choose);
        else
            dialog->selectFile(folder.filePath(choose));
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog's own accept() is protected
    });

    platform::QtFileDialogs dialogs;
    const std::optional<QString> chosen =
        save ? dialogs.saveFile(request) : dialogs.openFile(request);

    QVERIFY(seen.shown);
    QCOMPARE(seen.title, request.title);
    // The filters shown must be exactly what qtNameFilters makes of the classic filter.
    QCOMPARE(seen.filters, platform::qtNameFilters(filter));
    QCOMPARE(seen.filter, selectedFilter);
    QCOMPARE(seen.folder, QDir(folder).canonicalPath());
    if (expected.isNull()) {
        QVERIFY(!chosen);
    } else {
        QVERIFY(chosen);
        // Only the file name and the canonical folder are compared, since the returned path may
        // spell the folder differently.
        QCOMPARE(QFileInfo(*chosen).fileName(), expected);
        QCOMPARE(QFileInfo(*chosen).dir().canonicalPath(), folder.canonicalPath());
    }
}

void PlatformTest::helpViewerArgument_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("argument");
    // Forward slashes become backslashes. Without a topic the argument is just the help file's
    // path; with one, the topic follows "::/".
    QTest::newRow("contents") << "C:/Program Files/HoopLedger"
                              << ""
                              << "C:\\Program Files\\HoopLedger\\HoopLedger.chm";
    QTest::newRow("topic") << "C:\\Program Files\\HoopLedger"
                           << "duringgame.htm"
                           << "C:\\Program Files\\HoopLedger\\HoopLedger.chm::/duringgame.htm";
    // A trailing separator on the folder is not doubled, and the fragment after '#' is kept.
    QTest::newRow("anchor, folder with a final separator")
        << "D:\\Stats\\"
        << "duringgame.htm#minutesplayed"
        << "D:\\Stats\\HoopLedger.chm::/duringgame.htm#minutesplayed";
    // Quotes and the ampersand pass through without any quoting, because the result is one
    // argument and not a command line.
    QTest::newRow("quotes and an ampersand stay one argument")
        << "C:/Coach \"A\" & Co"
        << "shotchart.htm"
        << "C:\\Coach \"A\" & Co\\HoopLedger.chm::/shotchart.htm";
}

void PlatformTest::helpViewerArgument()
{
    QFETCH(QString, folder);
    QFETCH(QString, topic);
    QFETCH(QString, argument);
    QCOMPARE(platform::helpViewerArgument(folder, QStringLiteral("HoopLedger.chm"), topic),
             argument);
}

// ---------------------------------------------------------- desktop, OS facts

void PlatformTest::startProgramPassesArgumentsUnsplit()
{
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    // Skipped where no touch program is found on the search path.
    if (touch.isEmpty())
        QSKIP("no touch program to start");

    // Spaces, a semicolon and $() would all be taken apart by a shell.
    const QString target = m_dir->filePath("box score; $(echo x) final");
    platform::QtDesktop desktop;
    // startProgram returns once the program has started, but the file appears later, so
    // QTRY_VERIFY polls for it.
    QVERIFY(desktop.startProgram(touch, {target}));
    QTRY_VERIFY(QFile::exists(target));
    // Exactly one file exists, named with the whole argument, so no shell split it or ran $(echo
    // x).
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});

    // A program that does not exist, or an empty path, makes startProgram return false.
    QVERIFY(!desktop.startProgram(m_dir->filePath("no such program"), {}));
    QVERIFY(!desktop.startProgram(QString(), {}));
}

// No help beside this test program: a plain box says where it was looked
// for, and no browser is started.
void PlatformTest::helpThatCannotBeFoundSaysSo()
{
    const QString folder = QCoreApplication::applicationDirPath();
    // Guards the premise: if help existed beside the test program, showHelp could find it.
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("help"))));
    fakes::FakePlatform fake;
    // The fake takes the box that would otherwise block the test.
    fake.install();
    platform::QtDesktop desktop;
    // showHelp returns false when nothing is found.
    QVERIFY(!desktop.showHelp(QStringLiteral("HoopLedger.chm"),
                              QStringLiteral("duringgame.htm#minutesplayed")));
    QCOMPARE(fake.messages.shown.size(), 1);
    const platform::Message &box = fake.messages.shown.first();
    // The folder is named with the platform's native separators.
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(QDir(folder).filePath("help"))),
             qPrintable(box.text));
    QCOMPARE(box.buttons, platform::Buttons::Ok);
    QCOMPARE(box.icon, platform::Icon::None);
    QCOMPARE(box.title, std::optional<QString>());
}

void PlatformTest::systemInfo()
{
    const platform::OsFacts facts = platform::QtSystemInfo().facts();
    QCOMPARE(facts.programFolder, QCoreApplication::applicationDirPath());
    QVERIFY(facts.majorVersion >= 0);
    QVERIFY(facts.minorVersion >= 0);
    const QString name = QGuiApplication::platformName();
    // The offscreen and minimal platforms used for runs without a display have no translucent
    // windows; any other platform is expected to have them.
    QCOMPARE(facts.translucentWindows, name != "offscreen" && name != "minimal");
#ifdef Q_OS_WIN
    QVERIFY(facts.isWindows);
#else
    QVERIFY(!facts.isWindows);
#endif
}

// ------------------------------------------------------------------ printing

void PlatformTest::printToPdf_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::newRow("portrait") << false;
    QTest::newRow("landscape") << true;
}

void PlatformTest::printToPdf()
{
    QFETCH(bool, landscape);
    const QString pdf = m_dir->filePath("box score.pdf");
    platform::QtPrinter printer;
    // Every job from this printer goes into this file instead of to a printer.
    printer.printEveryJobInto(pdf);
    platform::PrintOptions options;
    options.landscape = landscape;
    options.documentName = QStringLiteral("Box score");
    std::unique_ptr<platform::PrintJob> job = printer.begin(options);
    QVERIFY2(job, qPrintable(printer.errorText()));

    platform::PrintFont font;
    font.family = QStringLiteral("Arial");
    font.pointSize = 10;
    font.bold = true;
    job->setFont(font);
    // Coordinates are in twips, 1440 to the inch, so this text sits one inch in and half an inch
    // down.
    job->drawText(1440, 720, QStringLiteral("Tigers 52"));
    job->drawLine(1440, 1000, 1440 * 6, 1000);
    QImage logo(32, 16, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The 32 × 16 image is scaled into a 2 × 1 inch box.
    job->drawImage(1440, 1440, 2880, 1440, logo);
    job->newPage();
    job->drawText(1440, 720, QStringLiteral("Page two"));
    // finish reports failure through its result, and its reason through errorText.
    QVERIFY2(job->finish(), qPrintable(job->errorText()));
    QVERIFY(job->errorText().isEmpty());

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.startsWith("%PDF"));

    // Counts page objects, while \b(?!s) skips the "/Pages" tree node; one newPage should give two
    // pages.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    QCOMPARE(QString::fromLatin1(content).count(pageObject), 2);

    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox\\s*\\[\\s*([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)"));
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(content));
    QVERIFY(box.hasMatch());
    // A MediaBox is [x0 y0 x1 y1], so width is x1 − x0 and height is y1 − y0; only the first box
    // found is checked.
    const double width = box.captured(3).toDouble() - box.captured(1).toDouble();
    const double height = box.captured(4).toDouble() - box.captured(2).toDouble();
    QCOMPARE(width > height, landscape);
}

void PlatformTest::printToUnwritablePdf()
{
    const QString pdf = m_dir->filePath("no such folder/box score.pdf");
    platform::QtPrinter printer;
    printer.printEveryJobInto(pdf);
    // begin returns no job when the file's folder is missing, and errorText names the file.
    QVERIFY(!printer.begin(platform::PrintOptions()));
    QVERIFY2(printer.errorText().contains(QStringLiteral("box score.pdf")),
             qPrintable(printer.errorText()));
}

void PlatformTest::printJobMeasuresInPoints()
{
    platform::QtPrinter printer;
    printer.printEveryJobInto(m_dir->filePath("measure.pdf"));
    platform::PrintOptions options;
    options.landscape = true;
    std::unique_ptr<platform::PrintJob> job = printer.begin(options);
    QVERIFY2(job, qPrintable(printer.errorText()));

    const QSizeF page = job->pageSize();
    // Page size is in twips. Landscape A4 is about 16838 × 11906 and landscape Letter 15840 ×
    // 12240, and the bounds accept both.
    QVERIFY2(page.width() > page.height() && page.height() > 9000 && page.width() < 17000,
             qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));

    platform::PrintFont font;
    font.family = QStringLiteral("Arial");
    font.pointSize = 10;
    job->setFont(font);
    // font() returns exactly the font that was set.
    QCOMPARE(job->font(), font);
    // A line of a 10-point font is a little more than 200 twips high.
    QVERIFY2(job->lineHeight() > 200 && job->lineHeight() < 320,
             qPrintable(QString::number(job->lineHeight())));
    const double narrow = job->textWidth(QStringLiteral("Tigers 52"));
    font.pointSize = 20;
    job->setFont(font);
    // Doubling the point size must double the width to within 10%; for example, a width of 1000
    // must become 1900 to 2100.
    QVERIFY(qAbs(job->textWidth(QStringLiteral("Tigers 52")) - 2 * narrow) < narrow * 0.1);
    QVERIFY(job->finish());
    QVERIFY(job->pdfFile().endsWith(QStringLiteral("measure.pdf")));
}

void PlatformTest::pdfFileName_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected");
    // The name is the document's name with '/' and ':' turned into '-', followed by the time with
    // '-' between its parts, then .pdf.
    QTest::newRow("plain") << "Game Info"
                           << "Game Info 2024-03-09 19-05-07.pdf";
    QTest::newRow("slash and colon") << "Your Stats w/ Opp. Totals: 1"
                                     << "Your Stats w- Opp. Totals- 1 2024-03-09 19-05-07.pdf";
    // Slashes turn "../../etc" into "..-..-etc", and dropping its leading dots gives "-..-etc",
    // which can neither climb folders nor hide the file.
    QTest::newRow("no climbing out") << "../../etc"
                                     << "-..-etc 2024-03-09 19-05-07.pdf";
    QTest::newRow("no hidden file") << ".hidden"
                                    << "hidden 2024-03-09 19-05-07.pdf";
    // A blank document name falls back to the program's name.
    QTest::newRow("empty") << "  "
                           << "HoopLedger 2024-03-09 19-05-07.pdf";
}

void PlatformTest::pdfFileName()
{
    QFETCH(QString, document);
    QFETCH(QString, expected);
    // A fixed time makes the expected names exact.
    const QDateTime time(QDate(2024, 3, 9), QTime(19, 5, 7));
    QCOMPARE(platform::QtPrinter::pdfFileName(document, time), expected);
}

void PlatformTest::noPrinterSavesNamedPdf()
{
    // The PDF fallback applies only where there is no default printer, so this test is skipped
    // elsewhere.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("This machine has a printer; the PDF stands in only where there is none.");
    fakes::FakePlatform fake;
    fake.install();
    platform::QtPrinter printer;
    // Not there yet: the first print makes it.
    const QString folder = fake.documentsFolder();
    // The fake's documents folder does not exist yet, so begin must create it.
    QVERIFY(!QFileInfo::exists(folder));
    platform::PrintOptions options;
    options.landscape = true;
    options.documentName = QStringLiteral("Hidden Stats");

    std::unique_ptr<platform::PrintJob> first = printer.begin(options);
    QVERIFY2(first, qPrintable(printer.errorText()));
    // Two jobs begun back to back may share a second. The pattern allows a " (n)" suffix, and the
    // names must differ.
    std::unique_ptr<platform::PrintJob> second = printer.begin(options);
    QVERIFY2(second, qPrintable(printer.errorText()));
    // Both in the folder, named after the document and the time, never the same file.
    static const QRegularExpression name(QStringLiteral(
        "^Hidden Stats \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d( \\(\\d+\\))?\\.pdf$"));
    for (const auto *job : {first.get(), second.get()}) {
        const QFileInfo info(job->pdfFile());
        QCOMPARE(info.absolutePath(), QDir(folder).absolutePath());
        QVERIFY2(name.match(info.fileName()).hasMatch(), qPrintable(info.fileName()));
    }
    QVERIFY(first->pdfFile() != second->pdfFile());

    first->drawText(1440, 720, QStringLiteral("Tigers 52"));
    // Finishing the first job writes a real PDF under its name.
    QVERIFY(first->finish());
    QFile file(first->pdfFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
}

// Where the documents folder cannot be made (a file stands in the way), a
// print without a printer starts no job and names the folder; nothing is
// written.
void PlatformTest::noPrinterAndNoFolderSaysSo()
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("This machine has a printer; the PDF stands in only where there is none.");
    fakes::FakePlatform fake;
    fake.install();
    const QString blocker = m_dir->filePath("blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = blocker + QStringLiteral("/HoopLedger");
    // The documents folder is set below a plain file, so it cannot be created.
    platform::services().hooks.documentsFolder = folder;

    platform::QtPrinter printer;
    QVERIFY(!printer.begin(platform::PrintOptions()));
    // The text names both the folder wanted and the file that stands in the way, in native
    // separators.
    QCOMPARE(printer.errorText(),
             QStringLiteral("There is no printer, and the pages cannot be saved in a PDF file. "
                            "The folder %1 cannot be used: %2 is a file, not a folder.")
                 .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(blocker)));
    // The blocking file is still empty, so nothing was written into it.
    QCOMPARE(QFileInfo(blocker).size(), 0);
}

namespace {

// Sets an environment variable (unsets it for a null value) until the end
// of the scope.
class EnvironmentValue {
public:
    // Records whether the variable was set and its old value before changing it, so the destructor
    // can restore either state.
    EnvironmentValue(const char *name, const QByteArray &value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name))
    {
        // A null QByteArray means unset, which differs from setting an empty value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        // Restores the earlier value, or unsets the variable if it had none.
        if (m_wasSet)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals are passed
    // here.
    const char *m_name;
    bool m_wasSet;
    QByteArray m_before;
};

// Root passes every permission check of the files. So that a locked folder
// holds for this thread as it does for a user, the thread lays down its
// power to override them for the scope, and takes it up again after.
class FolderPermissionsHold {
public:
    FolderPermissionsHold()
    {
        // Version 3 reads and writes two data structs, 64 capability bits in all.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        // If the capabilities cannot be read, nothing is changed and the destructor does nothing.
        if (syscall(SYS_capget, &m_header, m_before) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_before[0], m_before[1]};
        // Both capability numbers are below 32, so they live in the first struct. Only the
        // effective set is cleared; the permitted set stays, so the destructor can raise them
        // again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        // Marks the capabilities as lowered only when capset succeeded, so the destructor restores
        // them only then. These calls act on the calling thread alone.
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FolderPermissionsHold()
    {
        if (m_lowered)
            syscall(SYS_capset, &m_header, m_before);
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_before[2]{};
    bool m_lowered = false;
};

} // namespace

// Where the user's documents folder cannot be had, nothing is made at the
// root or in the working folder, a file dialog opens in the home folder,
// and a print without a printer says in its box which folder and why.
void PlatformTest::documentsFolderThatCannotBeHad_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("inTheWay");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("why");
    // HOME ("" unsets it), XDG_DOCUMENTS_DIR of user-dirs.dirs ("" for none),
    // what stands at ~/Documents, and the folder and the reason the box names
    // (~ the home).
    const struct {
        // home, documents and inTheWay describe the setup, and folder and why are the two halves
        // of the expected reason. '~' in them stands for the home folder the test makes.
        const char *name, *home, *documents, *inTheWay, *folder, *why;
    } rows[] = {
        {"HOME unset", "", "", "", "/Documents/HoopLedger", "no home folder is set."},
        {"relative documents folder", "home", "Docs", "", "Docs/HoopLedger",
         "the documents folder is not an absolute path."},
        {"documents folder at the root", "home", "/", "", "/HoopLedger",
         "the documents folder is the root of the file system."},
        {"a file in the way", "home", "", "file", "~/Documents/HoopLedger",
         "~/Documents is a file, not a folder."},
        {"a dangling link", "home", "", "dangling link", "~/Documents/HoopLedger",
         "~/Documents is a link to ~/gone, which is not there."},
        {"no permission", "home", "", "locked folder", "~/Documents/HoopLedger",
         "there is no permission to make a folder in ~/Documents."},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.home) << QString::fromUtf8(r.documents)
                              << QString::fromUtf8(r.inTheWay) << QString::fromUtf8(r.folder)
                              << QString::fromUtf8(r.why);
}

void PlatformTest::documentsFolderThatCannotBeHad()
{
    QFETCH(QString, home);
    QFETCH(QString, documents);
    QFETCH(QString, inTheWay);
    QFETCH(QString, folder);
    QFETCH(QString, why);
    // With HOME unset, the checks look at the root's Documents, because the root stands in for the
    // home.
    const QString homeFolder = home.isEmpty() ? QDir::rootPath() : m_dir->filePath(home);
    const QString documentsPath = homeFolder + QStringLiteral("/Documents");
    QVERIFY(QDir().mkpath(homeFolder));
    // The obstacle is an empty file, a link to a missing ~/gone, or a folder its owner can read
    // and enter but not write.
    if (inTheWay == QLatin1String("file"))
        filetest::writeFile(documentsPath, QByteArray());
    else if (inTheWay == QLatin1String("dangling link"))
        QVERIFY(QFile::link(homeFolder + QStringLiteral("/gone"), documentsPath));
    else if (inTheWay == QLatin1String("locked folder"))
        QVERIFY(QDir().mkdir(documentsPath, QFile::ReadOwner | QFile::ExeOwner));
    const QString config = m_dir->filePath("xdg");
    QVERIFY(QDir().mkpath(config));
    // user-dirs.dirs is read from XDG_CONFIG_HOME, so writing it there sets the documents folder
    // only for this process.
    if (!documents.isEmpty())
        filetest::writeFile(config + QStringLiteral("/user-dirs.dirs"),
                            "XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    const QString working = m_dir->filePath("working");
    QVERIFY(QDir().mkpath(working));
    const QString startedIn = QDir::currentPath();
    // Running from an empty working folder means anything made relative to it shows in
    // nothingMade.
    QVERIFY(QDir::setCurrent(working));
    // What a program that got it wrong made at the root (folders, a PDF) goes
    // again, as the folders were not there before; the checks below tell.
    QStringList atTheRoot;
    // Only root paths that are absent now are checked and removed later, so anything already there
    // is left alone.
    for (const char *made : {"/Documents/HoopLedger", "/Documents", "/HoopLedger"})
        if (!QFileInfo::exists(QString::fromLatin1(made)))
            atTheRoot.append(QString::fromLatin1(made));
    // Runs even when a check or QSKIP returns early. Declared before permissions, it is destroyed
    // after them, so the removal runs with the capabilities restored.
    const auto cleanUp = qScopeGuard([&] {
        QDir::setCurrent(startedIn);
        for (const QString &made : atTheRoot)
            QDir(made).removeRecursively();
    });
    const EnvironmentValue homeValue("HOME", home.isEmpty() ? QByteArray() : homeFolder.toUtf8());
    const EnvironmentValue configValue("XDG_CONFIG_HOME", config.toUtf8());
    // Lowered last, so the capabilities are restored first, before the environment and the
    // cleanup.
    const FolderPermissionsHold permissions;

    fakes::FakePlatform fake;
    fake.install();
    platform::QtPrinter printer;
    platform::Services services = fake.services();
    services.printer = &printer;
    // Clearing the hook makes the real lookup of the documents folder run instead of the fake's
    // folder.
    services.hooks.documentsFolder.clear();
    // Installs the fake's services with the real printer swapped in.
    platform::install(services);
    const auto nothingMade = [&] {
        QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        for (const QString &made : atTheRoot)
            QVERIFY2(!QFileInfo::exists(made), qPrintable(made));
        QVERIFY(!QFileInfo::exists(documentsPath + QStringLiteral("/HoopLedger")));
    };

    // The dialog folder falls back to the home when the documents folder cannot be had.
    QCOMPARE(platform::dialogFolder(), homeFolder);
    nothingMade();
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("This machine has a printer; the PDF stands in only where there is none.");
    const QString failure = QStringLiteral("Error printing.");
    // runPrintJob returns false when no job can be started; the drawing callback is never reached.
    QVERIFY(!platform::runPrintJob(platform::PrintOptions(), failure,
                                   [](platform::PrintJob &) { return true; }));
    // Filled like the rows: for "a file in the way" the text names <home>/Documents/HoopLedger and
    // gives the reason that <home>/Documents is a file.
    const QString named = QStringLiteral("There is no printer, and the pages cannot be saved in a "
                                         "PDF file. The folder %1 cannot be used: %2")
                              .arg(folder, why)
                              .replace(u'~', homeFolder);
    // One box shows the caller's failure text, a blank line, then the reason.
    QCOMPARE(fake.messages.texts(), QStringList{failure + QStringLiteral("\n\n") + named});
    nothingMade();
}

void PlatformTest::abortRemovesPartialPdf()
{
    const QString pdf = m_dir->filePath("partial.pdf");
    platform::QtPrinter printer;
    // Unlike printEveryJobInto, this steers only the next job, so it is set again before the
    // second job.
    printer.printNextJobInto(pdf);
    std::unique_ptr<platform::PrintJob> job = printer.begin(platform::PrintOptions());
    QVERIFY2(job, qPrintable(printer.errorText()));
    job->drawText(1440, 720, QStringLiteral("Tigers 52"));
    // abort removes the partial file at once, and destroying the job afterwards does not bring it
    // back.
    job->abort();
    QVERIFY(!QFile::exists(pdf));
    job.reset();
    QVERIFY(!QFile::exists(pdf));

    // A job dropped unfinished leaves nothing either.
    printer.printNextJobInto(pdf);
    job = printer.begin(platform::PrintOptions());
    QVERIFY(job);
    // Destroying a job that was never finished removes its file too.
    job.reset();
    QVERIFY(!QFile::exists(pdf));
}

// Where there is no printer the print dialog offers a PDF: a new one in the
// documents folder, named as the program names its PDFs, not Qt's print.pdf
// in the home or the working folder. The file kept or picked there serves
// that one print: it once stayed the program's printer, and every later
// print wrote over it without a word.
void PlatformTest::fileChosenInPrintDialogServesOnePrint_data()
{
    QTest::addColumn<bool>("picksAnother");
    QTest::newRow("the file offered") << false;
    QTest::newRow("a file picked elsewhere") << true;
}

void PlatformTest::fileChosenInPrintDialogServesOnePrint()
{
    QFETCH(bool, picksAnother);
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("This machine has a printer; the PDF stands in only where there is none.");
    fakes::FakePlatform fake;
    fake.install();
    platform::QtPrinter printer;
    const QString folder = fake.documentsFolder();
    // The dialogs are given the printer, so that the print dialog they show sets up that printer.
    platform::QtFileDialogs dialogs(&printer);
    platform::Services services = fake.services();
    services.printer = &printer;
    services.files = &dialogs;
    platform::install(services);
    const QString failure = QStringLiteral("There was an error tyring to print.");
    const auto optionsFor = [](const char *document) {
        platform::PrintOptions options;
        options.landscape = true;
        options.documentName = QString::fromLatin1(document);
        return options;
    };
    // Prints one line of text under the given document name and returns runPrintJob's result.
    const auto print = [&](const char *document, const char *text) {
        return platform::runPrintJob(optionsFor(document), failure,
                                     [text](platform::PrintJob &job) {
                                         job.drawText(1440, 720, QString::fromLatin1(text));
                                         return true;
                                     });
    };

    // The chart, into the file of the dialog as the user leaves or picks it.
    const QString picked = m_dir->filePath("chart.pdf");
    QString offered;
    bool offeredAsPdf = false;
    whenShown<QPrintDialog>([&](QPrintDialog *dialog) {
        // Qt's print dialog is reached through its internal widgets by object name. If either
        // widget is missing, offered stays empty and the checks below fail.
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (printers && name) {
            offered = name->text();
            // The PDF entry is expected as the last item in the printer list.
            offeredAsPdf = printers->currentIndex() == printers->count() - 1;
            if (picksAnother)
                name->setText(picked);
        }
        dialog->accept();
    });
    // choosePrinter returns true when the dialog is accepted.
    QVERIFY(dialogs.choosePrinter(optionsFor("Shot Chart")));
    static const QRegularExpression dated(
        QStringLiteral("^Shot Chart \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.pdf$"));
    QCOMPARE(QFileInfo(offered).absolutePath(), QDir(folder).absolutePath());
    // The offered name is the document's name with the time, without a " (n)" suffix.
    QVERIFY2(dated.match(QFileInfo(offered).fileName()).hasMatch(), qPrintable(offered));
    QVERIFY(offeredAsPdf);
    const QString chosen = picksAnother ? picked : offered;
    QVERIFY(print("Shot Chart", "Chart"));
    // Printing into the file chosen in the dialog shows no box.
    QCOMPARE(fake.messages.texts(), QStringList());
    const QByteArray chart = filetest::contents(chosen);
    QVERIFY(chart.startsWith("%PDF"));

    // A report then goes where the rule says: no printer, so a new PDF in
    // the PDF folder that a message names.
    QVERIFY(print("Game Info", "Report"));
    // The second print leaves the chart's file byte for byte as it was.
    QCOMPARE(filetest::contents(chosen), chart);
    const QStringList pdfs =
        QDir(folder).entryList({QStringLiteral("Game Info *.pdf")}, QDir::Files);
    // Exactly one new Game Info PDF appears in the folder, and the message names it.
    QCOMPARE(pdfs.size(), 1);
    QCOMPARE(fake.messages.texts(),
             QStringList{platform::savedAsPdfMessage(QDir(folder).filePath(pdfs.first()))});
}

// The PDF engine does not report a failed write: a full disk once cut the
// PDF and the command still said it was saved; a failed sync or close of
// the PDF was not told either. The PDF is gone but where only the folder's
// sync failed, after it took its name.
void PlatformTest::pdfOnAFullDiskIsNotSaved_data()
{
    QTest::addColumn<int>("limit");    // bytes a file may hold
    // An empty call means only the size limit applies.
    QTest::addColumn<QString>("call"); // or the call that fails once
    // Makes the named call fail on the folder instead of on the file.
    QTest::addColumn<bool>("onFolder");
    QTest::newRow("nothing fits") << 0 << "" << false;
    QTest::newRow("the header fits") << 2000 << "" << false;
    QTest::newRow("most of it fits") << 60000 << "" << false;
    QTest::newRow("the file's sync fails") << 0 << "fsync" << false;
    QTest::newRow("its close fails") << 0 << "close" << false;
    QTest::newRow("the folder's sync fails") << 0 << "fsync" << true;
}

void PlatformTest::pdfOnAFullDiskIsNotSaved()
{
    QFETCH(int, limit);
    QFETCH(QString, call);
    QFETCH(bool, onFolder);
    const QDir folder(m_dir->filePath("HoopLedger"));
    QVERIFY(folder.mkpath("."));
    const QString pdf = folder.filePath("Game Info.pdf");
    fakes::FakePlatform fake;
    fake.install();
    platform::QtPrinter printer;
    printer.printEveryJobInto(pdf);
    platform::Services services = fake.services();
    services.printer = &printer;
    platform::install(services);
    // Noise does not compress: the PDF is far larger than the limits.
    QImage noise(400, 400, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, seed = seed * 1664525u + 1013904223u);

    const QString failure = QStringLiteral("There was an error trying to print.");
    // Both start true, so the checks show that the print set them false.
    bool printed = true, pdfWhilePrinting = true;
    filetest::withFailure(call, onFolder, rlim_t(limit), [&] {
        printed =
            platform::runPrintJob(platform::PrintOptions(), failure, [&](platform::PrintJob &job) {
                job.drawText(1440, 720, QStringLiteral("Tigers 52"));
                job.drawImage(1440, 1440, 5760, 5760, noise);
                // Checked during drawing; the PDF must not exist under its name yet.
                pdfWhilePrinting = QFile::exists(pdf);
                return true;
            });
    });

    // Only the failure box shows, with no message saying the PDF was saved.
    QCOMPARE(fake.messages.texts(), QStringList{failure});
    QVERIFY(!printed);
    // When only the folder's sync fails, the PDF has already taken its name and stays. Otherwise
    // the folder holds no file at all, hidden ones included.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden),
             onFolder ? QStringList{"Game Info.pdf"} : QStringList());
    // A print killed midway leaves no PDF under the name.
    QVERIFY(!pdfWhilePrinting);
}

namespace {

// Message boxes that note what the printer had recorded when each box showed.
class WitnessBoxes : public fakes::FakeMessageBoxes {
public:
    // Keeps a reference, so the printer must outlive the boxes.
    explicit WitnessBoxes(const fakes::RecordingPrinter &printer) : m_printer(printer) { }
    QList<QStringList> callsAtBox;

    platform::Answer show(const platform::Message &message) override
    {
        // Copies the printer's calls at the moment each box shows, before the fake records the
        // box.
        callsAtBox.append(m_printer.calls);
        return FakeMessageBoxes::show(message);
    }

private:
    const fakes::RecordingPrinter &m_printer;
};

} // namespace

void PlatformTest::printCommandOutcomes_data()
{
    // failAt picks the step that fails. An empty pdf means a printer printed; a path means the job
    // reports that PDF as its output.
    QTest::addColumn<QString>("failAt"); // "", "begin", "draw", "finish"
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("boxes");

    const QString failure = QStringLiteral("There was an error trying to print.");
    const QString pdf = QStringLiteral("/home/coach/Documents/HoopLedger/Game Info.pdf");
    QTest::newRow("printed") << ""
                             << "" << true
                             << QStringList{"begin landscape Game Info", "text 10 20 Hi", "finish"}
                             << QStringList{};
    // A job saved as a PDF ends with one box naming the file.
    QTest::newRow("no printer: saved as PDF")
        << "" << pdf << true << QStringList{"begin landscape Game Info", "text 10 20 Hi", "finish"}
        << QStringList{platform::savedAsPdfMessage(pdf)};
    // What kept the job from starting is told under the message.
    QTest::newRow("cannot open") << "begin"
                                 << "" << false << QStringList{}
                                 << QStringList{failure + QStringLiteral("\n\n")
                                                + fakes::RecordingPrinter().failText};
    // A drawing callback that returns false aborts the job after what it drew.
    QTest::newRow("command fails")
        << "draw" << pdf << false
        << QStringList{"begin landscape Game Info", "text 10 20 Hi", "abort"}
        << QStringList{failure};
    // A failed finish is followed by abort.
    QTest::newRow("cannot end") << "finish" << pdf << false
                                << QStringList{"begin landscape Game Info", "text 10 20 Hi",
                                               "finish", "abort"}
                                << QStringList{failure};
}

void PlatformTest::printCommandOutcomes()
{
    QFETCH(QString, failAt);
    QFETCH(QString, pdf);
    QFETCH(bool, printed);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, boxes);

    fakes::FakePlatform fake;
    fake.install();
    WitnessBoxes witness(fake.printer);
    platform::Services services = fake.services();
    services.messages = &witness;
    platform::install(services);
    fake.printer.pdfFile = pdf;
    // fail makes begin refuse and failFinish makes finish refuse; a draw failure comes from the
    // callback's result instead.
    fake.printer.fail = failAt == QLatin1String("begin");
    fake.printer.failFinish = failAt == QLatin1String("finish");

    platform::PrintOptions options;
    options.landscape = true;
    options.documentName = QStringLiteral("Game Info");
    const bool result =
        platform::runPrintJob(options, QStringLiteral("There was an error trying to print."),
                              [&](platform::PrintJob &job) {
                                  job.drawText(10, 20, QStringLiteral("Hi"));
                                  // Returning false reports that the drawing failed.
                                  return failAt != QLatin1String("draw");
                              });
    QCOMPARE(result, printed);
    QCOMPARE(fake.printer.calls, calls);
    QCOMPARE(witness.texts(), boxes);
    // The job is over, aborted where it failed, before any box shows.
    for (const QStringList &atBox : witness.callsAtBox)
        QCOMPARE(atBox, calls);
    for (const platform::Message &box : witness.shown) {
        QCOMPARE(box.buttons, platform::Buttons::Ok);
        QCOMPARE(box.icon, platform::Icon::None);
        // Print boxes carry no title of their own.
        QVERIFY(!box.title);
    }
}

// ------------------------------------------------------------------ the fakes

void PlatformTest::fakeMessageBoxesScriptAndRecord()
{
    using platform::Answer;
    using platform::Buttons;
    using platform::Icon;

    fakes::FakePlatform fake;
    fake.install();
    // Scripted answers are used in order, one per box.
    fake.messages.answers = {Answer::No, Answer::Cancel};

    QCOMPARE(platform::message(QStringLiteral("End the period?"), Buttons::YesNo, Icon::Question),
             Answer::No);
    QCOMPARE(platform::message(QStringLiteral("Save the game?"), Buttons::YesNoCancel,
                               Icon::Exclamation, QStringLiteral("Save")),
             Answer::Cancel);
    // With the script used up: Yes for a YesNo box, Ok for an Ok box.
    QCOMPARE(platform::message(QStringLiteral("Overtime?"), Buttons::YesNo), Answer::Yes);
    QCOMPARE(platform::message(QStringLiteral("Saved."), Buttons::OkCancel), Answer::Ok);

    QCOMPARE(fake.messages.texts(),
             (QStringList{"End the period?", "Save the game?", "Overtime?", "Saved."}));
    QCOMPARE(fake.messages.shown.at(0).buttons, Buttons::YesNo);
    QCOMPARE(fake.messages.shown.at(0).icon, Icon::Question);
    QVERIFY(!fake.messages.shown.at(0).title);
    QCOMPARE(fake.messages.shown.at(1).icon, Icon::Exclamation);
    QCOMPARE(fake.messages.shown.at(1).title, std::optional<QString>(QStringLiteral("Save")));

    // nullopt in the script stands for a cancelled input.
    fake.messages.inputs = {QStringLiteral("Tigers"), std::nullopt};
    platform::MessageBoxes *boxes = platform::services().messages;
    QCOMPARE(boxes->input("Home team:", "Teams", "Home"), std::optional<QString>("Tigers"));
    QCOMPARE(boxes->input("Away team:", "Teams", "Away"), std::nullopt);
    // With the inputs used up, the default text is returned.
    QCOMPARE(boxes->input("Venue:", "", "Gym"), std::optional<QString>("Gym"));
    // Every input is recorded with its prompt, title and default text, scripted or not.
    QCOMPARE(fake.messages.inputRequests.size(), 3);
    QCOMPARE(fake.messages.inputRequests.at(1).prompt, QStringLiteral("Away team:"));
    QCOMPARE(fake.messages.inputRequests.at(1).title, QStringLiteral("Teams"));
    QCOMPARE(fake.messages.inputRequests.at(1).defaultText, QStringLiteral("Away"));
}

void PlatformTest::fakeFileDialogsAndSettings()
{
    fakes::FakePlatform fake;
    fake.install();

    // The fake adds the default extension as the real dialogs do, and gives nullopt once its
    // script is used up.
    fake.files.savePaths = {QStringLiteral("/games/final"), std::nullopt};
    platform::FileDialogRequest request;
    request.defaultExtension = QStringLiteral("hlg");
    QCOMPARE(platform::services().files->saveFile(request),
             std::optional<QString>("/games/final.hlg"));
    QCOMPARE(platform::services().files->saveFile(request), std::nullopt);
    QCOMPARE(platform::services().files->saveFile(request), std::nullopt); // script used up
    QCOMPARE(fake.files.saveRequests.size(), 3);

    // After the scripted false, choosePrinter answers true.
    fake.files.printerChoices = {false};
    QVERIFY(!platform::services().files->choosePrinter({}));
    QVERIFY(platform::services().files->choosePrinter({}));
    QCOMPARE(fake.files.printerRequests.size(), 2);

    platform::SettingsStore *store = platform::services().settings;
    // The fake keeps values as given, leading blank included.
    QVERIFY(store->write("HoopLedger", "Options", "Clock", " 1"));
    QCOMPARE(store->read("HoopLedger", "Options", "Clock", "0"), QStringLiteral(" 1"));
    QCOMPARE(store->read("HoopLedger", "Window", "Clock", "0"), QStringLiteral("0"));
    // A refused write returns false and leaves the stored value as it was.
    fake.settings.refuseWrites = true;
    QVERIFY(!store->write("HoopLedger", "Options", "Clock", "2"));
    QCOMPARE(fake.settings.value("HoopLedger", "Options", "Clock"), std::optional<QString>(" 1"));
    // writes records every attempt, refused ones included, each with whether it was accepted.
    QCOMPARE(fake.settings.writes.size(), 2);
    QVERIFY(fake.settings.writes.at(0).accepted);
    QVERIFY(!fake.settings.writes.at(1).accepted);
}

void PlatformTest::fakePlatformInstallsAndRestores()
{
    const platform::Services before = platform::services();
    {
        // A fake that was never installed changes nothing when it is destroyed.
        fakes::FakePlatform unused;
    }
    QVERIFY(sameServices(platform::services(), before));

    {
        fakes::FakePlatform outer;
        outer.install();
        QVERIFY(sameServices(platform::services(), outer.services()));
        {
            fakes::FakePlatform inner;
            inner.install();
            // The second install must still restore the outer fake, not the inner one, when inner
            // goes away.
            inner.install(); // a second install must not forget what came before
            QVERIFY(sameServices(platform::services(), inner.services()));
            // The inner fake takes this box, so outer records only "outer".
            platform::message(QStringLiteral("inner"));
        }
        QVERIFY(sameServices(platform::services(), outer.services()));
        platform::message(QStringLiteral("outer"));
        QCOMPARE(outer.messages.texts(), QStringList{"outer"});
    }
    // Leaving the outer scope brings back the services from before the test.
    QVERIFY(sameServices(platform::services(), before));
}

void PlatformTest::recordingPrinterRecordsInOrder()
{
    fakes::RecordingPrinter printer;
    platform::PrintOptions options;
    options.landscape = true;
    options.documentName = QStringLiteral("Shot chart");
    {
        std::unique_ptr<platform::PrintJob> job = printer.begin(options);
        QVERIFY(job);
        platform::PrintFont font;
        font.family = QStringLiteral("Arial");
        font.pointSize = 10;
        font.bold = true;
        job->setFont(font);
        job->drawText(1440, 720, QStringLiteral("Tigers 52"));
        job->drawLine(0, 0, 1440, 0);
        job->drawImage(0, 1440, 2880, 1440, QImage(32, 16, QImage::Format_RGB32));
        job->newPage();
        job->drawText(0, 0, QStringLiteral("Page two"));
        QVERIFY(job->finish());
    }
    // Each call is recorded as one line. The image is given by its pixel size, 32x16, and newPage
    // by "page".
    QCOMPARE(printer.calls,
             (QStringList{"begin landscape Shot chart", "font Arial 10 bold",
                          "text 1440 720 Tigers 52", "line 0 0 1440 0",
                          "image 0 1440 2880 1440 32x16", "page", "text 0 0 Page two", "finish"}));
    // texts keeps only the drawn text, and pageCount counts one more page than there were newPage
    // calls.
    QCOMPARE(printer.texts(), (QStringList{"Tigers 52", "Page two"}));
    QCOMPARE(printer.pageCount(), 2);

    printer.fail = true;
    // With fail set, begin gives no job, and errorText is failText.
    QVERIFY(!printer.begin(options));
    QCOMPARE(printer.errorText(), printer.failText);

    printer.fail = false;
    printer.failFinish = true;
    std::unique_ptr<platform::PrintJob> job = printer.begin(options);
    QVERIFY(job);
    // With failFinish set, the job starts but finish returns false with failText.
    QVERIFY(!job->finish());
    QCOMPARE(job->errorText(), printer.failText);
}

// Uses a full QApplication, because the dialog tests show widgets.
QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
