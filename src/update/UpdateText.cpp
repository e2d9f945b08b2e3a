/*
 * Builds the update window's texts: the names of HTTP client states, a rate in kilobytes, the
 * progress line with its percentage, the running version, and fixed messages and questions
 * completed with the support address or version. FormatRate and progressDisplay both round through
 * roundedQuotient, so every figure shown rounds a half to the even neighbour.
 */
#include "update/UpdateText.h"

#include <QLocale>
#include <array>

using namespace Qt::StringLiterals;

namespace update {

namespace {

// a / b to the nearest whole number, a half to the even neighbour (b > 0).
qint64 roundedQuotient(qint64 a, qint64 b)
{
    // A negative a is rounded by its magnitude and then negated: -3/2 gives -2, just as 3/2 gives
    // 2.
    if (a < 0)
        return -roundedQuotient(-a, b);
    const qint64 q = a / b, r = a % b;
    // A remainder past the half rounds up, and exactly the half rounds up only when q is odd: 5/2
    // gives 2, 7/2 gives 4.
    if (2 * r > b || (2 * r == b && q % 2 != 0))
        return q + 1;
    return q;
}

} // namespace

QString GetStateText(int s)
{
    static const std::array<const char *, 13> texts{
        "No state information is available.",
        "Looking up remote server...",
        "Found remote server!",
        "Connecting...",
        "Connected.",
        "Requesting information from the remote server.",
        "Sending request...",
        "Receiving response...",
        "Response received.",
        "Disconnecting...",
        "Disconnected.",
        "An error occured while communicating.",
        "Downloading...",
    };
    if (s >= 0 && s < int(texts.size()))
        return QString::fromLatin1(texts[size_t(s)]);
    return u"Unknown state: "_s + QLocale().toString(s);
}

QString FormatRate(qint64 n)
{
    // Hundredths of a kilobyte: n * 100 / 1024 = n * 25 / 256, exactly.
    const qint64 hundredths = roundedQuotient(n * 25, 256);
    // The sign comes off before the split so that both parts are non-negative: -512 bytes gives
    // hundredths -50 and "-0.5KB".
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    QString text = QString::number(magnitude / 100);
    if (const qint64 fraction = magnitude % 100; fraction != 0) {
        // Fraction 5 gives "05", and 50 gives "5" after the chop; a zero fraction adds no
        // separator, so 1024 gives "1KB".
        QString digits = QString::number(fraction).rightJustified(2, u'0');
        if (digits.endsWith(u'0'))
            digits.chop(1);
        text += QLocale().decimalPoint() + digits;
    }
    return (hundredths < 0 ? u"-"_s : QString()) + text + "KB"_L1;
}

std::optional<ProgressDisplay> progressDisplay(qint64 received, qint64 remaining,
                                               qint64 bytesPerSec)
{
    ProgressDisplay d;
    d.total = received + remaining;
    // This also guards the divisions below against a zero total.
    if (d.total <= 0)
        return std::nullopt;
    // 1 of 3 bytes gives 33, 2 of 3 gives 67, and 1 of 200 gives 0, the half going to even.
    d.percent = roundedQuotient(received * 100, d.total);
    // 51200 of 102400 bytes shows "50 / 100KB (50% completed"; the parenthesis is closed on the
    // next line, with or without the rate.
    d.kilobytes = u"%1 / %2KB (%3% completed"_s.arg(roundedQuotient(received, 1024))
                      .arg(roundedQuotient(d.total, 1024))
                      .arg(d.percent);
    d.kilobytes += bytesPerSec > 0 ? u", "_s + FormatRate(bytesPerSec) + "/sec)"_L1 : u")"_s;
    return d;
}

QString runningVersionText()
{
    return u"%1.%2.%3"_s.arg(HOOPLEDGER_VERSION_MAJOR)
        .arg(HOOPLEDGER_VERSION_MINOR)
        .arg(HOOPLEDGER_VERSION_PATCH);
}

QString notFoundMessage(const QString &supportAddress)
{
    return u"It appears as if the update we attempted to download does not exist on our server. "
           "This could be a problem with a firewall, virus scanner, or "
           "Internet privacy software you have installed. It is also possible that we are in the "
           "process of releasing an update. If this problem persists, it may be an unkown problem "
           "on our end. If you suspect this, please contact HoopLedger Support at "_s
        + supportAddress;
}

QString forbiddenMessage(const QString &supportAddress)
{
    return u"We cannot access files on our update server. Our server may be experiencing issues, "
           "or it could be a problem with a firewall, virus scanner, or "
           "Internet privacy software you may have installed. If you are behind a proxy, your "
           "proxy may not allow HoopLedger to access its update servers. Please check "
           "these issues. If the problem persists, contact HoopLedger Support at "_s
        + supportAddress;
}

// Unlike the two messages above, the address sits inside the closing sentence instead of ending
// the text.
QString unauthorizedMessage(const QString &supportAddress)
{
    return u"It appears as if we are unauthorized to access our update server. You may need to "
           "log in to a proxy, if you have one. We could be experiencing issues, "
           "or it could be a firewall, virus scanner, or Internet security software you may have "
           "installed. If this problem persists, please check "_s
        + supportAddress + u" for information or to contact support."_s;
}

// Lines are separated by CR LF pairs, which leaves a blank line before and after the version line.
QString freeUpdateQuestion(const QString &version)
{
    return u"There is a free update to HoopLedger available.\r\n\r\nVersion: HoopLedger "_s
        + version
        + u"\r\n\r\nDo you wish to download this update now? HoopLedger will automatically be "
          "closed for the update, so please save your work."_s;
}

QString paidUpdateQuestion(const QString &version)
{
    return u"There is a purchasable update to HoopLedger available.\r\n\r\nVersion: HoopLedger "_s
        + version
        + u"\r\n\r\nDo you wish to go to our website to view information on how you can obtain "
          "this update?"_s;
}

} // namespace update
