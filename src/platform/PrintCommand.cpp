#include "platform/PrintCommand.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

bool fail(std::unique_ptr<PrintJob> job, const QString &why, const QString &failureMessage)
{
    if (job)
        job->abort();
    job.reset();
    if (!why.isEmpty())
        qWarning("HoopLedger: printing failed: %s", qPrintable(why));
    if (!failureMessage.isEmpty())
        message(failureMessage);
    return false;
}

} // namespace

QString savedAsPdfMessage(const QString &pdfFile)
{
    return QCoreApplication::translate("platform",
                                       "No printer is installed, so the pages were saved in this "
                                       "PDF file:\n\n%1")
        .arg(QDir::toNativeSeparators(pdfFile));
}

bool runPrintJob(const PrintOptions &options, const QString &failureMessage,
                 const std::function<bool(PrintJob &job)> &draw)
{
    Printer *printer = services().printer;
    if (!printer)
        return fail(nullptr, u"no printer service"_s, failureMessage);
    std::unique_ptr<PrintJob> job = printer->begin(options);
    if (!job)
        return fail(nullptr, printer->errorText(), failureMessage);
    if (!draw(*job))
        return fail(std::move(job), QString(), failureMessage);
    if (!job->finish()) {
        const QString why = job->errorText();
        return fail(std::move(job), why, failureMessage);
    }
    const QString pdf = job->pdfFile();
    job.reset();
    if (!pdf.isEmpty())
        message(savedAsPdfMessage(pdf));
    return true;
}

} // namespace platform
