#pragma once
// The Qt implementations of the desktop services. main() calls
// installQtPlatform() once; everything else goes through platform::services().

#include "platform/Platform.h"
#include "platform/QtHttp.h"

#include <QDateTime>
#include <QSet>

namespace platform {

// ------------------------------------------------------------------ helpers
// The classic "Description|pattern|Description|pattern" filter as Qt name
// filters ("Description (pattern pattern)"). Patterns separated by ';' become
// space separated, "*.*" becomes "*" (Qt's "*.*" wants a dot in the name),
// and a pattern list already shown in the description is not repeated. A
// trailing description without a pattern is dropped unless it carries its own
// "(patterns)".
QStringList qtNameFilters(const QString &classic);

// The path with ".extension" added when its file name has no suffix of its
// own. The extension may be given with or without the dot; an empty
// extension or an empty path leaves the path unchanged.
QString withDefaultExtension(const QString &path, const QString &extension);

// Where the help for a topic lives: "<programFolder>/help/<page>" (with the
// topic's #fragment) when that page exists, else the help file itself
// (relative to the program folder when not absolute) when it exists, else an
// invalid QUrl. An empty topic looks for help/index.html or help/index.htm.
QUrl helpUrl(const QString &programFolder, const QString &helpFile, const QString &topic);

// The argument of the Windows help viewer (hh) for a topic of a compiled
// help file in the program folder: "<folder>\<helpFile>::/<topic>", or
// "<folder>\<helpFile>" for an empty topic, with Windows separators and no
// separator doubled. It is passed as one argument, never through a shell.
QString helpViewerArgument(const QString &programFolder, const QString &helpFile,
                           const QString &topic);

// ---------------------------------------------------------------- services
class QtPrinter;

class QtMessageBoxes : public MessageBoxes {
public:
    Answer show(const Message &message) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
};

class QtFileDialogs : public FileDialogs {
public:
    // What choosePrinter() chose is handed to printer, when given: a printer
    // for the next print job and the later ones, a PDF file for the next
    // job only. The PDF the dialog offers is a new one in dialogFolder(),
    // named as printer names its PDFs.
    explicit QtFileDialogs(QtPrinter *printer = nullptr);

    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    bool choosePrinter(const PrintOptions &job) override;

private:
    QtPrinter *m_printer;
};

class QtSettingsStore : public SettingsStore {
public:
    // An INI file per application in the user's configuration folder:
    // <config>/<application>/settings.ini, [section] key=value.
    QString read(const QString &application, const QString &section, const QString &key,
                 const QString &defaultValue) override;
    bool write(const QString &application, const QString &section, const QString &key,
               const QString &value) override;
};

class QtPrinter : public Printer {
public:
    // Prints to the chosen printer, else the system's default printer. Where
    // the machine has no printer, each job goes into a new PDF file in
    // documentsFolder(), named after the job's document and the time (see
    // pdfFileName()); the job's pdfFile() tells which.
    std::unique_ptr<PrintJob> begin(const PrintOptions &options) override;
    QString errorText() const override;

    // The printer picked in the print dialog, for every job from now on; an
    // empty name means the default printer.
    void choose(const QString &printerName);
    // A PDF file picked in the print dialog in place of a printer: it takes
    // the next job only, so that no later print writes over it unasked.
    void printNextJobInto(const QString &pdfFile);

    // For tests, which must never print on a printer: every job goes into
    // this PDF file, whatever printers the machine has, as the PDF that
    // stands in for a printer (the job's pdfFile() names it). Empty: off.
    void printEveryJobInto(const QString &pdfFile) { m_everyJobPdf = pdfFile; }

    // "<document> <yyyy-MM-dd HH-mm-ss>.pdf", with every character that a
    // file name cannot safely hold in the document name replaced by '-'.
    static QString pdfFileName(const QString &documentName, const QDateTime &time);

    // A new PDF path for the document in `folder`, one that no file and no
    // path handed out before has.
    QString newPdfPath(const QString &folder, const QString &documentName);

private:
    QString m_printerName;
    QString m_nextJobPdf;
    QString m_everyJobPdf;
    // The PDF names handed out: each job's file is named at its end only.
    QSet<QString> m_pdfPaths;
    QString m_error;
};

class QtDesktop : public Desktop {
public:
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    // On Windows with the compiled help file and its viewer present, the
    // viewer at the topic; else the help page of the topic (helpUrl) in the
    // default browser. Help that cannot be shown says so in a plain message
    // box, whoever asked for it.
    bool showHelp(const QString &helpFile, const QString &topic) override;
};

class QtSystemInfo : public SystemInfo {
public:
    OsFacts facts() const override;
};

// One of each, wired together.
struct QtPlatform {
    QtMessageBoxes messages;
    QtPrinter printer;
    QtFileDialogs files{&printer};
    QtSettingsStore settings;
    QtDesktop desktop;
    QtSystemInfo system;
    QtHttp http;

    Services services();
};

// Installs a program-lifetime QtPlatform as the current services.
void installQtPlatform();

} // namespace platform
