#include "platform/PrintCommand.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

bool fail(std::unique_ptr<PrintJob> job, const QString &why, const QString &shownMessage)
{
    if (job)
        job->abort();
    job.reset();
    if (!why.isEmpty())
        qWarning("HoopLedger: printing failed: %s", qPrintable(why));
    if (!shownMessage.isEmpty())
        message(shownMessage);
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
    if (!job) {
        // What keeps a job from starting (no printer and no folder for its
        // PDF, a file that cannot be written) is the user's to mend, so the
        // box says it under the command's own message.
        const QString why = printer->errorText();
        return fail(nullptr, why,
                    why.isEmpty() || failureMessage.isEmpty() ? failureMessage
                                                              : failureMessage + u"\n\n"_s + why);
    }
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
