#pragma once
// What the update window writes: the transfer states, the rate, the
// kilobyte line, and the texts of its messages and questions.

#include <QString>
#include <optional>

namespace update {

// The text of a state of the HTTP client (0 to 12); "Unknown state: " and
// the number, with the locale's digit grouping, for any other.
QString GetStateText(int s);

// Bytes a second as kilobytes to at most two decimals (a half to the even
// neighbour), without trailing zeros, with the locale's decimal separator:
// 5632 gives "5.5KB", 1000 gives "0.98KB".
QString FormatRate(qint64 n);

// The progress display for `received` of received + remaining bytes.
struct ProgressDisplay {
    qint64 total = 0;
    qint64 percent = 0;
    // "50 / 100KB (50% completed, 5.5KB/sec)"; without the rate when
    // bytesPerSec <= 0.
    QString kilobytes;
};
// nullopt when there is no total to show (both 0, or not a positive sum).
std::optional<ProgressDisplay> progressDisplay(qint64 received, qint64 remaining,
                                               qint64 bytesPerSec);

// The running version as the update description names it: "3.1.5".
QString runningVersionText();

// The messages for a refused request (the support address follows each).
QString notFoundMessage(const QString &supportAddress);
QString forbiddenMessage(const QString &supportAddress);
QString unauthorizedMessage(const QString &supportAddress);

// The questions of an offered update.
QString freeUpdateQuestion(const QString &version);
QString paidUpdateQuestion(const QString &version);

} // namespace update
