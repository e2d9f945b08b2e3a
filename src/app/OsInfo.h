#pragma once
// `clsOS`: the operating system's release, version, build, service pack,
// suites and product type as texts, read from a version record (what the
// Windows version query answers). The splash reads only the version, to
// decide whether it fades. The tables are pure functions of the record, so
// they are tested on records written by hand.

#include <QString>
#include <optional>

namespace platform {
struct OsFacts;
}

namespace app {

// The answer of the version query.
struct OsVersionRecord {
    // 1: the Windows 95, 98 and ME family; 2: the NT family.
    int platformId = 0;
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    // The service-pack text as the system gives it; it may hold NULs.
    QString serviceText;

    // The answer of the extended query, where it was made and succeeded.
    struct Extended {
        int servicePackMajor = 0;
        int servicePackMinor = 0;
        unsigned suiteMask = 0;
        // 1 workstation, 2 domain controller, 3 server.
        int productType = 0;
    };
    std::optional<Extended> extended;
    // Whether the system reports itself as a Tablet PC.
    bool tabletPc = false;
};

// The version record of this system: Windows's numbers where the system is
// Windows (the extended part is not available); none elsewhere, as when the
// query fails.
std::optional<OsVersionRecord> versionRecord(const platform::OsFacts &facts);

// The tables.
QString releaseName(int platformId, int major, int minor, const QString &upperServiceText);
QString suiteTexts(unsigned suiteMask);
QString productTypeText(int major, int minor, int productType, unsigned suiteMask,
                        int servicePackMajor, bool tabletPc);

class clsOS {
public:
    // From the installed system information.
    clsOS();
    // From a record; none means the version query failed.
    explicit clsOS(const std::optional<OsVersionRecord> &record);

    QString OS_Name;
    QString OS_Version;
    QString OS_Build;
    QString OS_Additional;
    QString OS_ServicePack;
    QString OS_Suite;
    QString OS_ProductType;

private:
    void GetOSInfo(const std::optional<OsVersionRecord> &record);
    bool IsTabletPC() const { return m_tabletPc; }

    bool m_tabletPc = false;
};

// Whether the splash fades in and out. On Windows the version decides as
// the program always did: the first character of `OS_Version` read as a
// whole number must be 5 or more (so "5.1" and "6.1" fade, "4.10" and
// "10.0" do not, and an empty or unreadable version does not); elsewhere no
// Windows version exists and the windowing system alone decides. Never
// where windows cannot be translucent.
bool splashFades(const platform::OsFacts &facts, const clsOS &os);

} // namespace app
