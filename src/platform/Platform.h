#pragma once
// The seam between the program and the desktop. Everything the program asks
// of the operating system (message boxes, file dialogs, the settings store,
// the printer, starting programs, help and web pages, OS facts) goes through
// these small interfaces. The program runs with the Qt implementations; tests
// install scriptable fakes (tests/support) and read back what was asked.
//
// Nothing outside this folder calls QMessageBox, QInputDialog, QFileDialog,
// QSettings, QPrinter or QDesktopServices.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

class QDialog;

namespace platform {

// ---------------------------------------------------------------- messages
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Exclamation, Critical, Question, Information };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // A box without a title of its own shows the program's name.
    std::optional<QString> title;
    // The button that Enter presses; without one, the box's first (Ok, Yes).
    std::optional<Answer> defaultButton;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Answer show(const Message &message) = 0;
    // The input box: prompt, title and default text; nullopt when cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText) = 0;
};

// ------------------------------------------------------------ file dialogs
struct FileDialogRequest {
    QString title;
    // Filter in the classic "Description|pattern|Description|pattern" form,
    // e.g. "Text files (*.txt)|*.txt|All files (*.*)|*.*".
    QString filter;
    int filterIndex = 1;      // 1-based, as the classic dialog counts
    QString defaultExtension; // without the dot; added when the name has none
    QString initialName;      // file name or path shown at first
    // The folder shown at first; a name with a folder of its own opens in
    // that folder instead.
    QString initialDirectory;
};

struct PrintOptions;

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or nullopt when the user cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    // The printer selection dialog for a job with these options, which
    // offers a PDF named after its document in place of a printer; false
    // when cancelled.
    virtual bool choosePrinter(const PrintOptions &job) = 0;
};

// ---------------------------------------------------------------- settings
// The per-user settings store, read and written by application, section, key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString &application, const QString &section, const QString &key,
                         const QString &defaultValue) = 0;
    // False when the store refused the write.
    virtual bool write(const QString &application, const QString &section, const QString &key,
                       const QString &value) = 0;
};

// ----------------------------------------------------------------- printer
// Positions and sizes are in twips (1/1440 inch) from the top left of the
// printable area, fractions allowed; font sizes are in points and print at
// that size whatever the positions are mapped from.
struct PrintFont {
    QString family = QStringLiteral("Tahoma");
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const PrintFont &) const = default;
};

class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The printable area of the page.
    virtual QSizeF pageSize() const = 0;
    virtual PrintFont font() const = 0;
    virtual void setFont(const PrintFont &font) = 0;
    // The width of a text and the height of one line in the current font.
    virtual double textWidth(const QString &text) const = 0;
    virtual double lineHeight() const = 0;
    // A text as one line, its top left at (x, y).
    virtual void drawText(double xTwips, double yTwips, const QString &text) = 0;
    virtual void drawLine(double x1Twips, double y1Twips, double x2Twips, double y2Twips) = 0;
    virtual void drawImage(int xTwips, int yTwips, int widthTwips, int heightTwips,
                           const QImage &image) = 0;
    virtual void newPage() = 0;
    // Ends the document and sends it; false (with errorText) on failure.
    virtual bool finish() = 0;
    // Drops the job: nothing of it comes out, and a PDF it was writing is
    // removed. Also after a finish() that failed.
    virtual void abort() = 0;
    virtual QString errorText() const = 0;
    // The PDF file the pages go to when the machine has no printer; empty
    // when they go to a printer.
    virtual QString pdfFile() const = 0;
};

struct PrintOptions {
    bool landscape = false;
    // Names the job in the printer's queue, and the PDF file where the
    // machine has no printer.
    QString documentName = QStringLiteral("HoopLedger");
};

class Printer {
public:
    virtual ~Printer() = default;
    // A new job on the default printer, or into a new PDF file where the
    // machine has none; nullptr with errorText() when neither can be opened.
    virtual std::unique_ptr<PrintJob> begin(const PrintOptions &options) = 0;
    virtual QString errorText() const = 0;
};

// ----------------------------------------------------------------- desktop
class Desktop {
public:
    virtual ~Desktop() = default;
    // A web address or document with the system's default handler.
    virtual bool openUrl(const QUrl &url) = 0;
    // A program started detached with an argument list (never a shell line).
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // The help file at a topic, e.g. ("HoopLedger.chm", "duringgame.htm").
    virtual bool showHelp(const QString &helpFile, const QString &topic) = 0;
};

// ---------------------------------------------------------------- OS facts
struct OsFacts {
    // Whether the version numbers are those of Windows (the only system
    // whose numbers the program reads).
    bool isWindows = false;
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    // Whether top-level windows can be made translucent (the splash's fade).
    bool translucentWindows = false;
    QString programFolder;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual OsFacts facts() const = 0;
};

// ---------------------------------------------------------------- services
class Http; // HTTP transfers (Http.h)

// What a test puts in the place of the program's own behaviour where that
// would block, make a sound, end the test program or write into the user's
// folders. Each is empty in the program, which then does its own.
struct TestHooks {
    // The roster editor's refusal beep (the system's beep).
    std::function<void()> beep;
    // Runs a modal dialog and returns when it is closed (exec()); a test
    // answers the dialog by calling its handlers (forms::ModalAnswer).
    std::function<void(QDialog &)> runModal;
    // The end of the program on the user's Yes or once an update started
    // (the event loop is left at once).
    std::function<void()> endProgram;
    // Where the online update puts what it fetches ("updates" in the
    // program's local data folder).
    QString downloadFolder;
    // The folder that documentsFolder() names in place of the user's.
    QString documentsFolder;
    // Moves a written file over its target when a save puts it in place
    // (rename(2): 0 when done, otherwise -1 and errno); a test makes one
    // rename of a save fail to see that the save is undone.
    std::function<int(const char *from, const char *to)> rename;
    // Asked before each other call that a save makes to the system on a
    // file or folder (its name as the system's: "write", "fchmod", "fsync",
    // "close", "link", "unlink", "open", ...): an error number makes that
    // call fail with it, 0 lets it run. A test fails one call of a save to
    // see that the save tells it and leaves nothing of its own.
    std::function<int(const char *call, const char *path)> fileCall;
};

// The services the program runs with. The program installs the Qt set at
// start; a test installs its fakes. The services are owned elsewhere.
struct Services {
    MessageBoxes *messages = nullptr;
    FileDialogs *files = nullptr;
    SettingsStore *settings = nullptr;
    Printer *printer = nullptr;
    Desktop *desktop = nullptr;
    SystemInfo *system = nullptr;
    Http *http = nullptr;
    TestHooks hooks;
};

Services &services();
void install(const Services &services);

// Shortcuts for the common calls.
Answer message(const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
               std::optional<QString> title = std::nullopt,
               std::optional<Answer> defaultButton = std::nullopt);

// The program's name, shown as the title of a box without a title of its own.
QString applicationTitle();

// The one folder of the user's files: HoopLedger in the user's documents
// folder (Qt's documents location), made when it is missing. The PDFs of a
// print without a printer go there. It is had only where the home folder and
// the documents folder are absolute folders other than the root and it can
// be made; elsewhere it is empty, and `why` gets a sentence that names the
// folder and what stands in the way.
QString documentsFolder(QString *why = nullptr);

// Where a file dialog opens until a file has been chosen in it: the
// documents folder, or the home folder where that cannot be had; never the
// working folder, where a file saved under a plain name would land unseen.
QString dialogFolder();

// Ends the program at once: no close handler runs and nothing is saved.
void endProgram();

} // namespace platform
