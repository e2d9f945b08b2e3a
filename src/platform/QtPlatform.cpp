#include "platform/QtPlatform.h"
#include "platform/Translated.h"
#include "platform/WholeFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Dialogs sit over whatever window the user is working in.
QWidget *dialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// ------------------------------------------------------------ name filters

// "*.bmp;*.dib" or "*.bmp *.dib" as Qt patterns; "*.*" means every file.
QStringList qtPatterns(const QString &classic)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList patterns;
    for (QString pattern : classic.split(separators, Qt::SkipEmptyParts)) {
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
        if (!patterns.contains(pattern))
            patterns.append(pattern);
    }
    return patterns;
}

// A description that ends in its pattern list, "Text files (*.txt)": the
// text before the list and the list. Parentheses without a wildcard are part
// of the description.
bool splitPatternGroup(const QString &description, QString *text, QString *group)
{
    static const QRegularExpression trailingGroup(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = trailingGroup.match(description);
    if (!match.hasMatch())
        return false;
    const QString patterns = match.captured(2);
    if (!patterns.contains(QLatin1Char('*')) && !patterns.contains(QLatin1Char('?')))
        return false;
    *text = match.captured(1);
    *group = patterns;
    return true;
}

QString nameFilter(QString description, const QStringList &patterns)
{
    const QString list = patterns.join(QLatin1Char(' '));
    if (description.isEmpty())
        description = list;
    return description + QStringLiteral(" (") + list + QLatin1Char(')');
}

// Title, filters, folder and name of a file dialog from a request.
void prepareDialog(QFileDialog &dialog, const FileDialogRequest &request)
{
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);

    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex - 1;
        dialog.selectNameFilter(filters.at(index >= 0 && index < filters.size() ? index : 0));
    }

    QString folder = request.initialDirectory;
    QString name = request.initialName;
    if (!name.isEmpty()) {
        // The name may carry a folder of its own, absolute or relative to
        // the initial folder.
        const QFileInfo info(folder.isEmpty() ? name : QDir(folder).filePath(name));
        if (!folder.isEmpty() || name.contains(QLatin1Char('/')))
            folder = info.path();
        name = info.fileName();
    }
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!name.isEmpty())
        dialog.selectFile(name);
}

std::optional<QString> runFileDialog(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return chosen.first();
}

QString bareExtension(const QString &extension)
{
    QString bare = extension.trimmed();
    while (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    return bare;
}

// ---------------------------------------------------------------- messages

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct BoxButtons {
    QMessageBox::StandardButtons all;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

BoxButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                QMessageBox::Cancel};
    case Buttons::Ok:
        break;
    }
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

// Each answer and the box's button that gives it.
constexpr std::pair<Answer, QMessageBox::StandardButton> AnswerButtons[] = {
    {Answer::Ok, QMessageBox::Ok},
    {Answer::Cancel, QMessageBox::Cancel},
    {Answer::Yes, QMessageBox::Yes},
    {Answer::No, QMessageBox::No},
};

QMessageBox::StandardButton buttonFor(Answer answer)
{
    for (const auto &[a, button] : AnswerButtons)
        if (a == answer)
            return button;
    return QMessageBox::Ok;
}

// A button of no answer (none on the program's boxes) answers Ok.
Answer answerFor(QMessageBox::StandardButton button)
{
    for (const auto &[answer, b] : AnswerButtons)
        if (b == button)
            return answer;
    return Answer::Ok;
}

// ----------------------------------------------------------------- printing

// Hands the PDF engine's bytes to the whole file: the engine never looks at
// what a write returns, so a failed write is the file's to tell at its
// commit.
class PdfBytes final : public QIODevice {
public:
    explicit PdfBytes(WholeFileWriter &file) : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_file.write(data, size);
        return size;
    }

private:
    WholeFileWriter &m_file;
};

class QtPrintJob final : public PrintJob {
public:
    // printer: the printer, or the page set-up of a PDF; outputPdf: the PDF
    // file the pages go into, empty for a printer; pdfFile: the PDF that
    // stands in for a missing printer, which the job tells.
    QtPrintJob(std::unique_ptr<QPrinter> printer, const QString &outputPdf, const QString &pdfFile)
        : m_printer(std::move(printer)), m_outputPdf(outputPdf), m_pdfFile(pdfFile)
    { }

    ~QtPrintJob() override
    {
        // A job dropped without finish() is not meant to come out.
        if (!m_finished)
            abort();
    }

    bool start()
    {
        QPagedPaintDevice *device = m_printer.get();
        if (!m_outputPdf.isEmpty()) {
            // The PDF engine does not report a failed write, so the pages go
            // into a file beside the PDF's name, which takes the name only
            // once it is synced and checked whole: a full disk never leaves
            // a cut PDF.
            m_file = std::make_unique<WholeFileWriter>(m_outputPdf);
            if (!m_file->open().isEmpty())
                return false;
            m_writes = std::make_unique<PdfBytes>(*m_file);
            m_pdf = std::make_unique<QPdfWriter>(m_writes.get());
            m_pdf->setPageLayout(m_printer->pageLayout());
            m_pdf->setResolution(m_printer->resolution());
            m_pdf->setTitle(m_printer->docName());
            m_pdf->setCreator(m_printer->creator());
            device = m_pdf.get();
        }
        m_device = device;
        if (!m_painter.begin(device))
            return false;
        m_dpi = m_pdf ? m_pdf->resolution() : m_printer->resolution();
        m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                 | QPainter::SmoothPixmapTransform);
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, m_dpi / 144.0)); // half a point
        m_painter.setPen(pen);
        setFont(PrintFont());
        return true;
    }

    QSizeF pageSize() const override
    {
        // Points are 20 twips.
        return m_device->pageLayout().paintRect(QPageLayout::Point).size() * 20.0;
    }

    PrintFont font() const override { return m_font; }

    void setFont(const PrintFont &font) override
    {
        m_font = font;
        QFont qtFont(font.family);
        qtFont.setPointSizeF(font.pointSize > 0 ? font.pointSize : PrintFont().pointSize);
        qtFont.setBold(font.bold);
        qtFont.setItalic(font.italic);
        qtFont.setUnderline(font.underline);
        if (m_painter.isActive())
            m_painter.setFont(qtFont);
    }

    double textWidth(const QString &text) const override
    {
        return twips(metrics().horizontalAdvance(text));
    }

    double lineHeight() const override { return twips(metrics().height()); }

    void drawText(double xTwips, double yTwips, const QString &text) override
    {
        if (!m_painter.isActive())
            return;
        // The position is the top left of the text, QPainter wants the baseline.
        m_painter.drawText(QPointF(device(xTwips), device(yTwips) + metrics().ascent()), text);
    }

    void drawLine(double x1Twips, double y1Twips, double x2Twips, double y2Twips) override
    {
        if (!m_painter.isActive())
            return;
        m_painter.drawLine(QPointF(device(x1Twips), device(y1Twips)),
                           QPointF(device(x2Twips), device(y2Twips)));
    }

    void drawImage(int xTwips, int yTwips, int widthTwips, int heightTwips,
                   const QImage &image) override
    {
        if (!m_painter.isActive() || image.isNull())
            return;
        // Without a size the image prints at 96 pixels an inch.
        if (widthTwips <= 0)
            widthTwips = image.width() * 15;
        if (heightTwips <= 0)
            heightTwips = image.height() * 15;
        m_painter.drawImage(
            QRectF(device(xTwips), device(yTwips), device(widthTwips), device(heightTwips)), image);
    }

    void newPage() override
    {
        if (m_painter.isActive())
            m_device->newPage();
    }

    bool finish() override
    {
        if (m_finished)
            return m_error.isEmpty();
        m_finished = true;
        if (!m_painter.isActive()) {
            m_error = translated("The print job was not started.");
            return false;
        }
        const bool ended = m_painter.end();
        if (m_file) {
            const SaveResult saved = ended ? m_file->commit() : SaveResult();
            if (!ended || !saved.saved()) {
                m_error = translated("The document could not be written to %1.")
                              .arg(QDir::toNativeSeparators(m_outputPdf));
                if (!saved.saved())
                    m_error += u' ' + saved.why + saved.leftText();
                return false;
            }
            return true;
        }
        if (!ended || m_printer->printerState() == QPrinter::Error) {
            m_error = translated("The document could not be sent to the printer %1.")
                          .arg(m_printer->printerName());
            return false;
        }
        return true;
    }

    void abort() override
    {
        m_finished = true;
        if (m_painter.isActive()) {
            if (!m_pdf)
                m_printer->abort();
            if (m_painter.isActive())
                m_painter.end();
        }
        // The unfinished PDF goes with its file; the PDF's name was never
        // touched.
        m_pdf.reset();
        m_writes.reset();
        m_file.reset();
    }

    QString errorText() const override { return m_error; }

    QString pdfFile() const override { return m_pdfFile; }

private:
    qreal device(double twips) const { return twips * m_dpi / 1440.0; }
    double twips(qreal device) const { return device * 1440.0 / m_dpi; }
    QFontMetricsF metrics() const { return QFontMetricsF(m_painter.font(), m_device); }

    std::unique_ptr<QPrinter> m_printer;
    QString m_outputPdf;
    QString m_pdfFile;
    // Declared in this order so that the painter ends before the writer
    // goes, and the writer before what it writes into.
    std::unique_ptr<WholeFileWriter> m_file;
    std::unique_ptr<PdfBytes> m_writes;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPagedPaintDevice *m_device = nullptr;
    QPainter m_painter;
    PrintFont m_font;
    qreal m_dpi = 1440;
    bool m_finished = false;
    QString m_error;
};

} // namespace

// ------------------------------------------------------------------ helpers

QStringList qtNameFilters(const QString &classic)
{
    QStringList filters;
    if (classic.trimmed().isEmpty())
        return filters;

    const QStringList parts = classic.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString text;
        QString group;
        const bool hasGroup = splitPatternGroup(description, &text, &group);

        if (i + 1 >= parts.size()) {
            // A description without its pattern: usable only when it shows
            // its own patterns.
            if (hasGroup && !qtPatterns(group).isEmpty())
                filters.append(nameFilter(text, qtPatterns(group)));
            break;
        }

        QStringList patterns = qtPatterns(parts.at(i + 1));
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        filters.append(nameFilter(hasGroup ? text : description, patterns));
    }
    return filters;
}

QString withDefaultExtension(const QString &path, const QString &extension)
{
    const QString bare = bareExtension(extension);
    if (path.isEmpty() || bare.isEmpty())
        return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty())
        return path; // a folder, not a file
    if (name.endsWith(QLatin1Char('.')))
        return path + bare;
    if (!info.suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + bare;
}

QUrl helpUrl(const QString &programFolder, const QString &helpFile, const QString &topic)
{
    QString page = topic.trimmed();
    QString fragment;
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        fragment = page.mid(hash + 1);
        page = page.left(hash);
    }

    const QDir folder(programFolder);
    const QString helpPath =
        helpFile.isEmpty() ? QString() : QDir::cleanPath(folder.filePath(helpFile));

    // The pages live in a "help" folder beside the program, or in the help
    // "file" itself when that is a folder.
    QStringList helpFolders{folder.filePath(QStringLiteral("help"))};
    if (!helpPath.isEmpty() && QFileInfo(helpPath).isDir())
        helpFolders.append(helpPath);
    const QStringList pages = page.isEmpty()
        ? QStringList{QStringLiteral("index.html"), QStringLiteral("index.htm")}
        : QStringList{page};
    for (const QString &helpFolder : helpFolders) {
        for (const QString &candidate : pages) {
            const QFileInfo info(QDir(helpFolder).filePath(candidate));
            if (!info.isFile())
                continue;
            QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
            if (!fragment.isEmpty())
                url.setFragment(fragment);
            return url;
        }
    }

    if (!helpPath.isEmpty() && QFileInfo(helpPath).isFile())
        return QUrl::fromLocalFile(QFileInfo(helpPath).absoluteFilePath());
    return QUrl();
}

QString helpViewerArgument(const QString &programFolder, const QString &helpFile,
                           const QString &topic)
{
    QString folder = programFolder;
    folder.replace(u'/', u'\\');
    while (folder.endsWith(u'\\'))
        folder.chop(1);
    QString argument = folder + u'\\' + helpFile;
    if (!topic.isEmpty())
        argument += u"::/"_s + topic;
    return argument;
}

// ----------------------------------------------------------------- messages

Answer QtMessageBoxes::show(const Message &message)
{
    BoxButtons buttons = qtButtons(message.buttons);
    // A default the box does not have leaves the box's own.
    if (message.defaultButton && buttons.all.testFlag(buttonFor(*message.defaultButton)))
        buttons.defaultButton = buttonFor(*message.defaultButton);
    QMessageBox box(dialogParent());
    box.setWindowTitle(message.title && !message.title->isEmpty() ? *message.title
                                                                  : applicationTitle());
    box.setTextFormat(Qt::PlainText);
    box.setText(message.text);
    box.setIcon(qtIcon(message.icon));
    box.setStandardButtons(buttons.all);
    box.setDefaultButton(buttons.defaultButton);
    box.setEscapeButton(buttons.escapeButton);
    box.exec();

    QAbstractButton *clicked = box.clickedButton();
    return answerFor(clicked ? box.standardButton(clicked) : buttons.escapeButton);
}

std::optional<QString> QtMessageBoxes::input(const QString &prompt, const QString &title,
                                             const QString &defaultText)
{
    bool accepted = false;
    const QString text =
        QInputDialog::getText(dialogParent(), title.isEmpty() ? applicationTitle() : title, prompt,
                              QLineEdit::Normal, defaultText, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

// ------------------------------------------------------------- file dialogs

QtFileDialogs::QtFileDialogs(QtPrinter *printer) : m_printer(printer) { }

std::optional<QString> QtFileDialogs::openFile(const FileDialogRequest &request)
{
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareDialog(dialog, request);
    return runFileDialog(dialog);
}

std::optional<QString> QtFileDialogs::saveFile(const FileDialogRequest &request)
{
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(bareExtension(request.defaultExtension));
    prepareDialog(dialog, request);
    const std::optional<QString> chosen = runFileDialog(dialog);
    if (!chosen)
        return std::nullopt;
    return withDefaultExtension(*chosen, request.defaultExtension);
}

bool QtFileDialogs::choosePrinter(const PrintOptions &job)
{
    QPrinter printer;
    printer.setDocName(job.documentName);
    // The file the dialog offers in place of a printer is named as every
    // PDF of the program, in its folder; left to Qt it is print.pdf in the
    // home or even the working folder. A printer, where there is one, stays
    // the dialog's first choice.
    QtPrinter unwired;
    printer.setOutputFileName(
        (m_printer ? m_printer : &unwired)->newPdfPath(dialogFolder(), job.documentName));
    printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialog(&printer, dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (m_printer) {
        // A file is no printer: the printer chosen before stays chosen.
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            m_printer->printNextJobInto(printer.outputFileName());
        else
            m_printer->choose(printer.printerName());
    }
    return true;
}

// ----------------------------------------------------------------- settings

namespace {

QString settingsOrganisation(const QString &application)
{
    return application.isEmpty() ? applicationTitle() : application;
}

// The whole bytes of a file; nullopt when it cannot be read.
std::optional<QByteArray> fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.error() == QFileDevice::NoError;
}

// The bytes of a settings file that held `earlier`, with one value set, as
// QSettings writes them; nullopt when they cannot be made. QSettings saves
// through a QSaveFile, which (Qt 6.4) keeps a file whose last write failed
// and says nothing: so it writes a draft in a folder of its own, read back
// from a copy (QSettings keeps what it wrote) and compared value for value.
std::optional<QByteArray> settingsWith(const QByteArray &earlier, const QString &section,
                                       const QString &key, const QString &value)
{
    const QTemporaryDir folder;
    const QString draft = folder.filePath(u"settings.ini"_s);
    if (!folder.isValid() || !writeFile(draft, earlier))
        return std::nullopt;
    QSettings settings(draft, QSettings::IniFormat);
    settings.beginGroup(section);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    const std::optional<QByteArray> bytes = fileBytes(draft);
    const QString copy = folder.filePath(u"copy.ini"_s);
    if (settings.status() == QSettings::AccessError || !bytes || !writeFile(copy, *bytes))
        return std::nullopt;
    const QSettings written(copy, QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    QStringList writtenKeys = written.allKeys();
    keys.sort();
    writtenKeys.sort();
    if (writtenKeys != keys)
        return std::nullopt;
    for (const QString &k : std::as_const(keys)) {
        if (written.value(k) != settings.value(k))
            return std::nullopt;
    }
    return bytes;
}

} // namespace

QString QtSettingsStore::read(const QString &application, const QString &section,
                              const QString &key, const QString &defaultValue)
{
    if (key.isEmpty())
        return defaultValue;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                       settingsOrganisation(application), QStringLiteral("settings"));
    settings.beginGroup(section);
    if (!settings.contains(key))
        return defaultValue;
    const QVariant value = settings.value(key);
    // An unquoted "a, b" typed into the file by hand reads back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool QtSettingsStore::write(const QString &application, const QString &section, const QString &key,
                            const QString &value)
{
    if (key.isEmpty())
        return false;
    const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                   settingsOrganisation(application), QStringLiteral("settings"))
                             .fileName();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const bool existed = QFileInfo::exists(path);
    const std::optional<QByteArray> earlier = existed ? fileBytes(path) : QByteArray();
    const std::optional<QByteArray> bytes =
        earlier ? settingsWith(*earlier, section, key, value) : std::nullopt;
    if (!bytes)
        return false;
    // Written whole as the game's files are, so a failed write leaves the
    // earlier file as it was.
    const SaveResult saved = writeWholeFile(path, *bytes);
    if (saved.inPlace) {
        // Only the folder's sync failed: the earlier settings go back, so
        // that the file holds what the caller is told it holds.
        if (existed)
            writeWholeFile(path, *earlier);
        else
            QFile::remove(path);
    }
    if (!saved.left.isEmpty())
        qWarning("HoopLedger: a settings save left: %s", qPrintable(saved.left.join(u' ')));
    return saved.saved();
}

// ------------------------------------------------------------------ printer

std::unique_ptr<PrintJob> QtPrinter::begin(const PrintOptions &options)
{
    m_error.clear();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);

    // A file chosen in the dialog serves this job alone.
    QString pdfFile = std::exchange(m_nextJobPdf, QString());
    // Only the PDF that stands in for a missing printer is the job's to tell.
    QString fallbackPdf;
    QString printerName;
    if (!m_everyJobPdf.isEmpty()) {
        pdfFile = fallbackPdf = m_everyJobPdf;
    } else if (pdfFile.isEmpty()) {
        QPrinterInfo info;
        if (!m_printerName.isEmpty())
            info = QPrinterInfo::printerInfo(m_printerName);
        if (info.isNull())
            info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            QString why;
            const QString folder = documentsFolder(&why);
            if (folder.isEmpty()) {
                m_error =
                    translated(
                        "There is no printer, and the pages cannot be saved in a PDF file. %1")
                        .arg(why);
                return nullptr;
            }
            pdfFile = fallbackPdf = newPdfPath(folder, options.documentName);
        } else {
            printerName = info.printerName();
        }
    }
    if (pdfFile.isEmpty())
        printer->setPrinterName(printerName);
    else
        printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setDocName(options.documentName);
    printer->setPageOrientation(options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    auto job = std::make_unique<QtPrintJob>(std::move(printer), pdfFile, fallbackPdf);
    if (!job->start()) {
        m_error = pdfFile.isEmpty()
            ? translated("The printer %1 could not be opened.").arg(printerName)
            : translated("The file %1 could not be written.")
                  .arg(QDir::toNativeSeparators(pdfFile));
        job->abort();
        return nullptr;
    }
    return job;
}

QString QtPrinter::errorText() const
{
    return m_error;
}

void QtPrinter::choose(const QString &printerName)
{
    m_printerName = printerName;
}

void QtPrinter::printNextJobInto(const QString &pdfFile)
{
    m_nextJobPdf = pdfFile;
}

QString QtPrinter::pdfFileName(const QString &documentName, const QDateTime &time)
{
    QString name;
    for (const QChar c : documentName.trimmed()) {
        const bool safe = c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.'
            || c == u'(' || c == u')' || c == u',' || c == u'\'';
        name += safe ? c : u'-';
    }
    // No hidden file, no climbing out of the folder.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (name.isEmpty())
        name = applicationTitle();
    return name + u' ' + time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))
        + QStringLiteral(".pdf");
}

QString QtPrinter::newPdfPath(const QString &folderPath, const QString &documentName)
{
    const QDir folder(folderPath);
    const QString name = pdfFileName(documentName, QDateTime::currentDateTime());
    QString path = folder.filePath(name);
    // Two prints in the same second keep both files, also while the first
    // is still being written (its file takes the name only at its end).
    for (int n = 2; QFileInfo::exists(path) || m_pdfPaths.contains(path); ++n)
        path = folder.filePath(name.chopped(4) + QStringLiteral(" (%1).pdf").arg(n));
    m_pdfPaths.insert(path);
    return path;
}

// ------------------------------------------------------------------ desktop

bool QtDesktop::openUrl(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::startProgram(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

bool QtDesktop::showHelp(const QString &helpFile, const QString &topic)
{
    const QString folder = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    // The compiled help and its viewer, where both are there.
    const QString viewer = QStandardPaths::findExecutable(u"hh"_s);
    if (!viewer.isEmpty() && QFileInfo(QDir(folder).filePath(helpFile)).isFile()
        && startProgram(viewer, {helpViewerArgument(folder, helpFile, topic)}))
        return true;
#endif
    const QUrl url = helpUrl(folder, helpFile, topic);
    if (!url.isValid()) {
        message(translated("The help could not be opened: its pages were not found in the "
                           "folder %1.")
                    .arg(QDir::toNativeSeparators(QDir(folder).filePath(u"help"_s))));
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        message(translated("The help page %1 could not be shown: no web browser could be "
                           "started.")
                    .arg(QDir::toNativeSeparators(url.toLocalFile())));
        return false;
    }
    return true;
}

// ----------------------------------------------------------------- OS facts

OsFacts QtSystemInfo::facts() const
{
    OsFacts facts;
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    facts.isWindows = os.type() == QOperatingSystemVersion::Windows;
    facts.majorVersion = std::max(0, os.majorVersion());
    facts.minorVersion = std::max(0, os.minorVersion());
    facts.buildNumber = std::max(0, os.microVersion());

    // The headless platforms draw no windows at all, let alone see-through ones.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    const QString name = gui ? QGuiApplication::platformName() : QString();
    facts.translucentWindows =
        !name.isEmpty() && name != QLatin1String("offscreen") && name != QLatin1String("minimal");

    if (QCoreApplication::instance())
        facts.programFolder = QCoreApplication::applicationDirPath();
    return facts;
}

// ----------------------------------------------------------------- services

Services QtPlatform::services()
{
    Services all;
    all.messages = &messages;
    all.files = &files;
    all.settings = &settings;
    all.printer = &printer;
    all.desktop = &desktop;
    all.system = &system;
    all.http = &http;
    return all;
}

void installQtPlatform()
{
    static QtPlatform qt;
    install(qt.services());
}

} // namespace platform
