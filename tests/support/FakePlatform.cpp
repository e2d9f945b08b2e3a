#include "support/FakePlatform.h"

#include "platform/QtPlatform.h"

#include <QtGlobal>

namespace fakes {

// ----------------------------------------------------------------- messages

namespace {

bool answerFits(platform::Answer answer, platform::Buttons buttons)
{
    using platform::Answer;
    using platform::Buttons;
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer != Answer::Ok;
    }
    return false;
}

const char *answerName(platform::Answer answer)
{
    switch (answer) {
    case platform::Answer::Ok:
        return "Ok";
    case platform::Answer::Cancel:
        return "Cancel";
    case platform::Answer::Yes:
        return "Yes";
    case platform::Answer::No:
        return "No";
    }
    return "?";
}

} // namespace

platform::Answer FakeMessageBoxes::show(const platform::Message &message)
{
    shown.append(message);
    if (whileOpen)
        whileOpen(message);
    if (!answers.isEmpty()) {
        const platform::Answer answer = answers.takeFirst();
        // A scripted answer the box cannot give means the script and the
        // code under test have come apart.
        if (!answerFits(answer, message.buttons))
            qWarning("FakeMessageBoxes: answer %s does not fit the box \"%s\"", answerName(answer),
                     qPrintable(message.text));
        return answer;
    }
    switch (message.buttons) {
    case platform::Buttons::YesNo:
    case platform::Buttons::YesNoCancel:
        return platform::Answer::Yes;
    case platform::Buttons::Ok:
    case platform::Buttons::OkCancel:
        break;
    }
    return platform::Answer::Ok;
}

std::optional<QString> FakeMessageBoxes::input(const QString &prompt, const QString &title,
                                               const QString &defaultText)
{
    inputRequests.append({prompt, title, defaultText});
    if (!inputs.isEmpty())
        return inputs.takeFirst();
    return defaultText;
}

QStringList FakeMessageBoxes::texts() const
{
    QStringList result;
    for (const platform::Message &message : shown)
        result.append(message.text);
    return result;
}

// ------------------------------------------------------------- file dialogs

std::optional<QString> FakeFileDialogs::openFile(const platform::FileDialogRequest &request)
{
    openRequests.append(request);
    if (openPaths.isEmpty())
        return std::nullopt;
    return openPaths.takeFirst();
}

std::optional<QString> FakeFileDialogs::saveFile(const platform::FileDialogRequest &request)
{
    saveRequests.append(request);
    if (savePaths.isEmpty())
        return std::nullopt;
    const std::optional<QString> path = savePaths.takeFirst();
    if (!path)
        return std::nullopt;
    return platform::withDefaultExtension(*path, request.defaultExtension);
}

bool FakeFileDialogs::choosePrinter(const platform::PrintOptions &job)
{
    printerRequests.append(job);
    if (printerChoices.isEmpty())
        return true;
    return printerChoices.takeFirst();
}

// ----------------------------------------------------------------- settings

QString FakeSettingsStore::keyOf(const QString &application, const QString &section,
                                 const QString &key)
{
    return application + QLatin1Char('/') + section + QLatin1Char('/') + key;
}

void FakeSettingsStore::set(const QString &application, const QString &section, const QString &key,
                            const QString &value)
{
    values.insert(keyOf(application, section, key), value);
}

std::optional<QString> FakeSettingsStore::value(const QString &application, const QString &section,
                                                const QString &key) const
{
    const auto found = values.constFind(keyOf(application, section, key));
    if (found == values.constEnd())
        return std::nullopt;
    return *found;
}

QString FakeSettingsStore::read(const QString &application, const QString &section,
                                const QString &key, const QString &defaultValue)
{
    return value(application, section, key).value_or(defaultValue);
}

bool FakeSettingsStore::write(const QString &application, const QString &section,
                              const QString &key, const QString &value)
{
    writes.append({application, section, key, value, !refuseWrites});
    if (refuseWrites)
        return false;
    set(application, section, key, value);
    return true;
}

// ------------------------------------------------------------------ printer

namespace {

class RecordingJob : public platform::PrintJob {
public:
    RecordingJob(RecordingPrinter &printer, bool landscape)
        : m_printer(printer), m_landscape(landscape)
    { }

    QSizeF pageSize() const override
    {
        return m_landscape ? m_printer.pageSize : m_printer.pageSize.transposed();
    }

    platform::PrintFont font() const override { return m_font; }

    void setFont(const platform::PrintFont &font) override
    {
        m_font = font;
        QStringList line{QStringLiteral("font"), font.family, QString::number(font.pointSize)};
        if (font.bold)
            line.append(QStringLiteral("bold"));
        if (font.italic)
            line.append(QStringLiteral("italic"));
        if (font.underline)
            line.append(QStringLiteral("underline"));
        record(line.join(QLatin1Char(' ')));
    }

    double textWidth(const QString &text) const override
    {
        return text.size() * m_font.pointSize * 10;
    }

    double lineHeight() const override { return m_font.pointSize * 20; }

    void drawText(double xTwips, double yTwips, const QString &text) override
    {
        m_printer.drawnTexts.append({QPointF(xTwips, yTwips), text, m_font});
        record(QStringLiteral("text %1 %2 %3").arg(xTwips).arg(yTwips).arg(text));
    }

    void drawLine(double x1Twips, double y1Twips, double x2Twips, double y2Twips) override
    {
        m_printer.lines.append(QLineF(x1Twips, y1Twips, x2Twips, y2Twips));
        record(
            QStringLiteral("line %1 %2 %3 %4").arg(x1Twips).arg(y1Twips).arg(x2Twips).arg(y2Twips));
    }

    void drawImage(int xTwips, int yTwips, int widthTwips, int heightTwips,
                   const QImage &image) override
    {
        m_printer.images.append(image);
        record(QStringLiteral("image %1 %2 %3 %4 %5x%6")
                   .arg(xTwips)
                   .arg(yTwips)
                   .arg(widthTwips)
                   .arg(heightTwips)
                   .arg(image.width())
                   .arg(image.height()));
    }

    void newPage() override { record(QStringLiteral("page")); }

    bool finish() override
    {
        record(QStringLiteral("finish"));
        if (m_printer.failFinish) {
            m_error = m_printer.failText;
            return false;
        }
        return true;
    }

    void abort() override { record(QStringLiteral("abort")); }

    QString errorText() const override { return m_error; }

    QString pdfFile() const override { return m_printer.pdfFile; }

private:
    void record(const QString &line) { m_printer.calls.append(line); }

    RecordingPrinter &m_printer;
    bool m_landscape;
    platform::PrintFont m_font;
    QString m_error;
};

} // namespace

std::unique_ptr<platform::PrintJob> RecordingPrinter::begin(const platform::PrintOptions &options)
{
    if (fail) {
        m_error = failText;
        return nullptr;
    }
    m_error.clear();
    jobs.append(options);
    calls.append(
        QStringLiteral("begin %1 %2")
            .arg(options.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"),
                 options.documentName));
    return std::make_unique<RecordingJob>(*this, options.landscape);
}

QString RecordingPrinter::errorText() const
{
    return m_error;
}

void RecordingPrinter::clear()
{
    calls.clear();
    jobs.clear();
    images.clear();
    drawnTexts.clear();
    lines.clear();
}

QStringList RecordingPrinter::texts() const
{
    QStringList result;
    for (const QString &call : calls) {
        if (!call.startsWith(QLatin1String("text ")))
            continue;
        // "text <x> <y> <the text, spaces and all>"
        result.append(call.section(QLatin1Char(' '), 3));
    }
    return result;
}

int RecordingPrinter::pageCount() const
{
    int pages = 0;
    for (const QString &call : calls) {
        if (call == QLatin1String("page") || call.startsWith(QLatin1String("begin ")))
            ++pages;
    }
    return pages;
}

// ------------------------------------------------------------------ desktop

bool FakeDesktop::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return result;
}

bool FakeDesktop::startProgram(const QString &program, const QStringList &arguments)
{
    startedPrograms.append({program, arguments});
    return result;
}

bool FakeDesktop::showHelp(const QString &helpFile, const QString &topic)
{
    helpRequests.append({helpFile, topic});
    return result;
}

// ----------------------------------------------------------------- OS facts

platform::OsFacts FakeSystemInfo::facts() const
{
    return osFacts;
}

// --------------------------------------------------------------------- http

namespace {

class LoopbackClient : public platform::HttpClient {
public:
    explicit LoopbackClient(LoopbackHttp &owner) : m_owner(owner)
    {
        m_owner.clients.append(&m_real);
        connect(&m_real, &HttpClient::stateChanged, this, &HttpClient::stateChanged);
        connect(&m_real, &HttpClient::progress, this, &HttpClient::progress);
    }

    void execute(const QUrl &url, qint64 maxBodyBytes) override
    {
        m_owner.requests.append(url);
        // Any other host goes to the real client as an address it refuses
        // at once (with its Error as an event), without a connection.
        m_refused = !platform::isLoopbackHost(url.host());
        m_real.execute(m_refused ? QUrl() : url, maxBodyBytes);
    }
    void cancel() override { m_real.cancel(); }
    bool stillExecuting() const override { return m_real.stillExecuting(); }
    int statusCode() const override { return m_real.statusCode(); }
    QString header(const QByteArray &name) const override { return m_real.header(name); }
    QByteArray getChunk(qint64 maxBytes) override { return m_real.getChunk(maxBytes); }
    QString errorText() const override
    {
        return m_refused ? QStringLiteral("The tests reach no host but this machine.")
                         : m_real.errorText();
    }

private:
    LoopbackHttp &m_owner;
    platform::QtHttpClient m_real;
    bool m_refused = false;
};

} // namespace

std::unique_ptr<platform::HttpClient> LoopbackHttp::newClient()
{
    return std::make_unique<LoopbackClient>(*this);
}

// ---------------------------------------------------------------- the whole

FakePlatform::~FakePlatform()
{
    if (m_installed)
        platform::install(m_previous);
}

platform::Services FakePlatform::services()
{
    platform::Services all;
    all.messages = &messages;
    all.files = &files;
    all.settings = &settings;
    all.printer = &printer;
    all.desktop = &desktop;
    all.system = &system;
    all.http = &http;
    all.hooks.documentsFolder = documentsFolder();
    return all;
}

QString FakePlatform::documentsFolder() const
{
    return m_documents.filePath(QStringLiteral("HoopLedger"));
}

void FakePlatform::install()
{
    if (!m_installed) {
        m_previous = platform::services();
        m_installed = true;
    }
    platform::install(services());
}

} // namespace fakes
