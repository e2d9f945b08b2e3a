#pragma once
// Scriptable stand-ins for the desktop services. A test installs them with
//
//     fakes::FakePlatform fake;
//     fake.install();
//     fake.messages.answers = {platform::Answer::No};
//
// and reads back what the code asked for. The previous services come back
// when the FakePlatform goes out of scope.

#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/QtHttp.h"

#include <QHash>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace fakes {

// ----------------------------------------------------------------- messages
class FakeMessageBoxes : public platform::MessageBoxes {
public:
    struct InputRequest {
        QString prompt;
        QString title;
        QString defaultText;
    };

    // Every box shown, in order.
    QList<platform::Message> shown;
    // The answers to give, taken from the front. With none left an Ok or
    // OkCancel box answers Ok, a YesNo or YesNoCancel box answers Yes.
    QList<platform::Answer> answers;
    // Runs while a box is open, before it is answered: what happens in the
    // meantime (a timer's ticks, say).
    std::function<void(const platform::Message &)> whileOpen;

    // Every input box shown, in order.
    QList<InputRequest> inputRequests;
    // What the input boxes return, taken from the front (nullopt = Cancel).
    // With none left an input box returns its default text.
    QList<std::optional<QString>> inputs;

    platform::Answer show(const platform::Message &message) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;

    // The texts of the boxes shown, in order.
    QStringList texts() const;
};

// ------------------------------------------------------------- file dialogs
class FakeFileDialogs : public platform::FileDialogs {
public:
    // The paths the dialogs return, taken from the front; nullopt = Cancel,
    // and with none left the dialog is cancelled. saveFile() adds the
    // request's default extension as the real dialog does.
    QList<std::optional<QString>> openPaths;
    QList<std::optional<QString>> savePaths;
    QList<platform::FileDialogRequest> openRequests;
    QList<platform::FileDialogRequest> saveRequests;

    // What choosePrinter() returns, taken from the front; true with none left.
    QList<bool> printerChoices;
    // The options of the job each printer dialog was shown for.
    QList<platform::PrintOptions> printerRequests;

    std::optional<QString> openFile(const platform::FileDialogRequest &request) override;
    std::optional<QString> saveFile(const platform::FileDialogRequest &request) override;
    bool choosePrinter(const platform::PrintOptions &job) override;
};

// ----------------------------------------------------------------- settings
class FakeSettingsStore : public platform::SettingsStore {
public:
    struct Write {
        QString application;
        QString section;
        QString key;
        QString value;
        bool accepted = true;
    };

    // The stored values, keyed "application/section/key" (see keyOf()).
    QHash<QString, QString> values;
    // Every write asked for, refused ones included (accepted == false).
    QList<Write> writes;
    // When set, write() stores nothing and returns false.
    bool refuseWrites = false;

    static QString keyOf(const QString &application, const QString &section, const QString &key);
    // Puts a value in the store without recording a write.
    void set(const QString &application, const QString &section, const QString &key,
             const QString &value);
    std::optional<QString> value(const QString &application, const QString &section,
                                 const QString &key) const;

    QString read(const QString &application, const QString &section, const QString &key,
                 const QString &defaultValue) override;
    bool write(const QString &application, const QString &section, const QString &key,
               const QString &value) override;
};

// ------------------------------------------------------------------ printer
// A printer whose jobs write every call as a line into calls:
//     "begin portrait HoopLedger"      (or "begin landscape <document>")
//     "font Arial 10 bold italic underline"   (only the flags that are set)
//     "text 1440 720 Hello"
//     "line 0 0 1440 0"
//     "image 0 0 2880 1440 32x16"      (twips rectangle, then image size)
//     "page"
//     "finish"
//     "abort"
// and keeps the texts and lines drawn with their exact positions. The
// records outlive the job.
//
// Its pages are pageSize twips (transposed for a portrait job), and it
// measures a text in a font of s points as s * 10 twips a character wide
// and s * 20 twips high (a point is 20 twips).
class RecordingPrinter : public platform::Printer {
public:
    struct DrawnText {
        QPointF at;
        QString text;
        platform::PrintFont font;
    };

    QStringList calls;
    QList<platform::PrintOptions> jobs;
    QList<QImage> images;
    QList<DrawnText> drawnTexts;
    QList<QLineF> lines;

    // The printable area of a landscape page: 10 x 7.5 inches.
    QSizeF pageSize{14400, 10800};
    // When set, the jobs tell that their pages go into this PDF file, as
    // where the machine has no printer.
    QString pdfFile;
    // When set, begin() returns nullptr with failText as errorText().
    bool fail = false;
    // When set, a job's finish() returns false with failText.
    bool failFinish = false;
    QString failText = QStringLiteral("No printer is installed.");

    std::unique_ptr<platform::PrintJob> begin(const platform::PrintOptions &options) override;
    QString errorText() const override;

    // The strings drawn with drawText(), in order.
    QStringList texts() const;
    // How many pages the jobs printed (a page per begin and per newPage()).
    int pageCount() const;
    // Forgets everything recorded.
    void clear();

private:
    QString m_error;
};

// ------------------------------------------------------------------ desktop
class FakeDesktop : public platform::Desktop {
public:
    struct ProgramStart {
        QString program;
        QStringList arguments;
    };
    struct HelpRequest {
        QString helpFile;
        QString topic;
    };

    QList<QUrl> openedUrls;
    QList<ProgramStart> startedPrograms;
    QList<HelpRequest> helpRequests;
    // What every call returns.
    bool result = true;

    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool showHelp(const QString &helpFile, const QString &topic) override;
};

// ----------------------------------------------------------------- OS facts
class FakeSystemInfo : public platform::SystemInfo {
public:
    platform::OsFacts osFacts;

    platform::OsFacts facts() const override;
};

// --------------------------------------------------------------------- http
// Real HTTP for servers on this machine (the tests' own) only: a request to
// any other host ends in Error without touching the network. Every address
// asked for is kept.
class LoopbackHttp : public platform::Http {
public:
    QList<QUrl> requests;
    // The real client behind each one made, for a look at what it held.
    QList<QPointer<platform::QtHttpClient>> clients;

    std::unique_ptr<platform::HttpClient> newClient() override;
};

// ---------------------------------------------------------------- the whole
struct FakePlatform {
    FakeMessageBoxes messages;
    FakeFileDialogs files;
    FakeSettingsStore settings;
    RecordingPrinter printer;
    FakeDesktop desktop;
    FakeSystemInfo system;
    LoopbackHttp http;

    FakePlatform() = default;
    FakePlatform(const FakePlatform &) = delete;
    FakePlatform &operator=(const FakePlatform &) = delete;
    // Puts back the services that were installed before install().
    ~FakePlatform();

    // The fakes, with platform::documentsFolder() in a temporary folder of
    // their own (documentsFolder() below), so that no test makes or writes
    // anything in the user's documents.
    platform::Services services();
    // Installs these fakes as platform::services().
    void install();

    // Where the user's documents folder stands in: "HoopLedger" in a
    // temporary folder, not made until asked for.
    QString documentsFolder() const;

private:
    bool m_installed = false;
    platform::Services m_previous;
    QTemporaryDir m_documents;
};

} // namespace fakes
