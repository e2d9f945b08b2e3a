/*
 * Turns a version record into the texts of clsOS. releaseName, suiteTexts and productTypeText are
 * pure tables keyed on the record's numbers, and GetOSInfo, run once from the constructor, fills
 * the public fields from them. The default constructor builds its record from the platform's
 * system facts, and that record never carries the extended part, so on a live system the service
 * pack, suite and product type stay empty. splashFades reads only the resulting OS_Version.
 */
#include "app/OsInfo.h"

#include "platform/Platform.h"

using namespace Qt::StringLiterals;

namespace app {

namespace {

QString versionText(int major, int minor)
{
    return QString::number(major) + u'.' + QString::number(minor);
}

QString unknown(int major, int minor)
{
    return u"Unknown OS Version "_s + versionText(major, minor);
}

// The service text may hold NULs; removing every QChar(0) keeps them out of the shown text and out
// of the Service Pack 6 comparison.
QString withoutNuls(QString text)
{
    return text.remove(QChar(0));
}

} // namespace

std::optional<OsVersionRecord> versionRecord(const platform::OsFacts &facts)
{
    if (!facts.isWindows)
        return std::nullopt;
    OsVersionRecord record;
    // A live record is always marked as the NT family, with an empty service text and no Tablet
    // flag, so the 4.0 branch for platform 1 is never reached from it.
    record.platformId = 2;
    record.majorVersion = facts.majorVersion;
    record.minorVersion = facts.minorVersion;
    record.buildNumber = facts.buildNumber;
    return record;
}

QString releaseName(int platformId, int major, int minor, const QString &upperServiceText)
{
    switch (major) {
    case 3:
        // For example, (2, 3, 51) gives "Windows NT 3.51", and any other platform gives "Unknown
        // OS Version 3.51".
        return platformId == 2 ? u"Windows NT "_s + versionText(3, minor) : unknown(3, minor);
    case 4:
        switch (minor) {
        case 0:
            // The caller must pass the text already upper-cased; a B or C anywhere in it picks the
            // OSR2 name.
            if (platformId == 1)
                return upperServiceText.contains(u'B') || upperServiceText.contains(u'C')
                    ? u"Windows 95 OSR2"_s
                    : u"Windows 95"_s;
            if (platformId == 2)
                return u"Windows NT 4.0"_s;
            // For example, platform 0 gives "Unknown OS Version 4.0 Platform 0".
            return unknown(4, 0) + u" Platform "_s + QString::number(platformId);
        case 10:
            // 4.10 ignores the platform; an A anywhere in the service text picks the SE name.
            return upperServiceText.contains(u'A') ? u"Windows 98 SE"_s : u"Windows 98"_s;
        case 90:
            return u"Windows ME"_s;
        default:
            return unknown(4, minor);
        }
    case 5:
        switch (minor) {
        case 0:
            return u"Windows 2000"_s;
        case 1:
            return u"Windows XP"_s;
        case 2:
            return u"Windows .NET"_s;
        default:
            return unknown(5, minor);
        }
    default:
        return unknown(major, minor);
    }
}

QString suiteTexts(unsigned suiteMask)
{
    static const struct {
        unsigned bit;
        const char *text;
    } suites[] = {
        {0x0004, "Microsoft BackOffice components are installed ,"},
        {0x0008, "Communications Server installed ,"},
        {0x0080, "Datacenter Server is installed ,"},
        {0x0040, "Embedded NT installed ,"},
        {0x0100, "Single User ,"},
        {0x0001, "Microsoft Small Business Server is installed ,"},
        {0x0020,
         "Microsoft Small Business Server is installed with the restrictive client "
         "license in force ,"},
        {0x0010, "Terminal Services is installed ,"},
    };
    QString text;
    // The texts follow the table's order, not bit order, and bits missing from the table, such as
    // 0x0002, add nothing.
    for (const auto &suite : suites)
        if (suiteMask & suite.bit)
            text += QLatin1StringView(suite.text);
    // The last comma goes.
    if (text.size() > 2)
        text.chop(1);
    // Only the comma is chopped, so the space before it stays: mask 0x0100 gives "Single User ",
    // and a mask with no table bit gives an empty text.
    return text;
}

QString productTypeText(int major, int minor, int productType, unsigned suiteMask,
                        int servicePackMajor, bool tabletPc)
{
    // Bit 0x0002 turns Server into Advanced Server on 4.x and 5.0, and into Enterprise Server on
    // 5.2.
    const bool advanced = suiteMask & 0x0002;
    // An unmatched product type returns empty here; 5.2 has no workstation case, so type 1 there
    // falls through to the final empty text.
    if (major == 4 || (major == 5 && minor == 0)) {
        switch (productType) {
        case 1:
            return major == 4 ? u"Workstation"_s : u"Professional"_s;
        case 2:
            return u"Domain Controller"_s;
        case 3:
            return advanced ? u"Advanced Server"_s : u"Server"_s;
        }
        return QString();
    }
    if (major == 5 && minor == 1) {
        switch (productType) {
        case 1:
            // On 5.1 workstations bit 0x0200 is tested before the Tablet flag, and a Tablet with
            // service pack major 2 gets the 2005 name.
            if (suiteMask & 0x0200)
                return u"Home Edition"_s;
            if (tabletPc)
                return servicePackMajor == 2 ? u"Tablet PC 2005 Edition"_s : u"Tablet PC Edition"_s;
            return u"Professional Edition"_s;
        case 2:
            return u"Domain Controller"_s;
        case 3:
            return u"Server"_s;
        }
        return QString();
    }
    if (major == 5 && minor == 2) {
        switch (productType) {
        case 2:
            return u"Domain Controller"_s;
        case 3:
            // The 5.2 server tests go 0x0080, then advanced, then 0x0400, so mask 0x0082 gives
            // "DataCenter Server".
            if (suiteMask & 0x0080)
                return u"DataCenter Server"_s;
            if (advanced)
                return u"Enterprise Server"_s;
            if (suiteMask & 0x0400)
                return u"Web Server"_s;
            return u"Server"_s;
        }
    }
    return QString();
}

// With no system service the record is none, and every field stays empty.
clsOS::clsOS()
    : clsOS(platform::services().system ? versionRecord(platform::services().system->facts())
                                        : std::nullopt)
{ }

clsOS::clsOS(const std::optional<OsVersionRecord> &record)
{
    GetOSInfo(record);
}

void clsOS::GetOSInfo(const std::optional<OsVersionRecord> &record)
{
    // A query that failed leaves every property empty.
    if (!record)
        return;
    const OsVersionRecord &r = *record;
    m_tabletPc = r.tabletPc;
    // releaseName gets the raw text upper-cased with its NULs kept, while OS_Additional keeps the
    // original case without NULs.
    OS_Name = releaseName(r.platformId, r.majorVersion, r.minorVersion, r.serviceText.toUpper());
    OS_Version = versionText(r.majorVersion, r.minorVersion);
    OS_Build = QString::number(r.buildNumber);
    OS_Additional = withoutNuls(r.serviceText);

    // The extended query is made only for version 5 and for NT 4.0 from
    // Service Pack 6 on (a plain text comparison).
    const bool nt4Sp6 = r.platformId == 2 && r.majorVersion == 4 && r.minorVersion == 0
        && withoutNuls(r.serviceText).trimmed().toUpper().compare(u"SERVICE PACK 6"_s) >= 0;
    // Because the comparison is lexical, "SERVICE PACK 6A" passes and "SERVICE PACK 5" does not.
    if (r.majorVersion != 5 && !nt4Sp6)
        return;
    if (!r.extended)
        return;
    const OsVersionRecord::Extended &x = *r.extended;
    // A 0.0 pack leaves OS_ServicePack empty; major 2 and minor 0 give "Service Pack 2.0".
    if (x.servicePackMajor != 0 || x.servicePackMinor != 0)
        OS_ServicePack = u"Service Pack "_s + QString::number(x.servicePackMajor) + u'.'
            + QString::number(x.servicePackMinor);
    OS_Suite = suiteTexts(x.suiteMask);
    // IsTabletPC returns the flag copied from the record at the top of this method.
    OS_ProductType = productTypeText(r.majorVersion, r.minorVersion, x.productType, x.suiteMask,
                                     x.servicePackMajor, IsTabletPC());
}

bool splashFades(const platform::OsFacts &facts, const clsOS &os)
{
    if (!facts.translucentWindows)
        return false;
    if (!facts.isWindows)
        return true;
    if (os.OS_Version.isEmpty() || !os.OS_Version.front().isDigit())
        return false;
    return os.OS_Version.front().digitValue() >= 5;
}

} // namespace app
