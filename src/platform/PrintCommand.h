#pragma once
// How every print command of the program runs its job: on the default
// printer, or where the machine has none into a PDF file that a plain message
// then names; a job that fails is aborted (a PDF it began is removed) before
// the command's own failure message shows.

#include "platform/Platform.h"

#include <functional>

namespace platform {

// Opens a job with `options` on the printer service, lets `draw` put the
// pages on it and ends the document.
//
// `draw` returns false when the command cannot go on. Then, and when the
// printer cannot be opened or the document cannot be ended, the job is
// aborted and `failureMessage` shows in a plain box with an OK button (an
// empty message shows nothing); where the printer could not be opened, the
// box adds the printer's reason under it. When the pages went into a PDF in
// place of a printer, a plain box names the file. Returns whether the
// document came out.
bool runPrintJob(const PrintOptions &options, const QString &failureMessage,
                 const std::function<bool(PrintJob &job)> &draw);

// The message that tells where the pages went when there is no printer.
QString savedAsPdfMessage(const QString &pdfFile);

} // namespace platform
