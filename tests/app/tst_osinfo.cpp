// The operating system's facts as `clsOS` reads them from a version record,
// and whether the splash fades.
#include "app/OsInfo.h"
#include "platform/Platform.h"

#include <QtTest>

using namespace Qt::StringLiterals;

using app::OsVersionRecord;

// Registering both types with the meta-type system lets QTest::addColumn and QFETCH carry whole
// version records, and optional ones, through the data tables.
Q_DECLARE_METATYPE(OsVersionRecord)
Q_DECLARE_METATYPE(std::optional<OsVersionRecord>)

namespace {

// Builds only the plain part of a version record, with build 0 and empty service text by default;
// rows that pass it alone, with no extended() wrapper, stand for a failed extended query.
OsVersionRecord record(int platformId, int major, int minor, int build = 0,
                       const QString &serviceText = QString())
{
    OsVersionRecord r;
    r.platformId = platformId;
    r.majorVersion = major;
    r.minorVersion = minor;
    r.buildNumber = build;
    r.serviceText = serviceText;
    return r;
}

// Takes the record by value and adds the extended part; the product type comes second here but is
// stored last, so extended(r, 1, 0x0100, 2, 0) gives service pack 2.0, suite mask 0x0100 and
// product type 1.
OsVersionRecord extended(OsVersionRecord r, int productType, unsigned suites = 0, int spMajor = 0,
                         int spMinor = 0, bool tablet = false)
{
    r.extended = OsVersionRecord::Extended{spMajor, spMinor, suites, productType};
    r.tabletPc = tablet;
    return r;
}

} // namespace

// Each *_data slot fills a table, and QtTest runs the slot of the same name once per row with that
// row's columns.
class OsInfoTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Release names by platform, version and service text.
    void releaseName_data()
    {
        QTest::addColumn<OsVersionRecord>("os");
        QTest::addColumn<QString>("name");
        QTest::newRow("NT 3.51") << record(2, 3, 51) << "Windows NT 3.51";
        // Platform 1 with version 3.1 matches no known release, so the name falls back to the bare
        // version.
        QTest::newRow("3.1 off NT") << record(1, 3, 1) << "Unknown OS Version 3.1";
        QTest::newRow("95") << record(1, 4, 0, 950, u" A"_s) << "Windows 95";
        // On 4.0 the letter after the space in the service text, upper or lower case, picks OSR2,
        // as the " B" and " c" rows show.
        QTest::newRow("95 OSR2, B") << record(1, 4, 0, 1111, u" B"_s) << "Windows 95 OSR2";
        QTest::newRow("95 OSR2, c") << record(1, 4, 0, 1212, u" c"_s) << "Windows 95 OSR2";
        QTest::newRow("NT 4.0") << record(2, 4, 0) << "Windows NT 4.0";
        // An unrecognised platform adds its number after the version.
        QTest::newRow("4.0 on platform 3")
            << record(3, 4, 0) << "Unknown OS Version 4.0 Platform 3";
        QTest::newRow("98") << record(1, 4, 10, 1998, u" "_s) << "Windows 98";
        // Version 4.10 is split by the service text: a blank gives 98, " a" gives 98 SE.
        QTest::newRow("98 SE") << record(1, 4, 10, 2222, u" a"_s) << "Windows 98 SE";
        QTest::newRow("ME") << record(1, 4, 90) << "Windows ME";
        QTest::newRow("4.3") << record(1, 4, 3) << "Unknown OS Version 4.3";
        QTest::newRow("2000") << record(2, 5, 0) << "Windows 2000";
        QTest::newRow("XP") << record(2, 5, 1) << "Windows XP";
        QTest::newRow(".NET") << record(2, 5, 2) << "Windows .NET";
        // Minors and majors past the known releases, up to 6.1 and 10.0, all get the
        // unknown-version form.
        QTest::newRow("5.5") << record(2, 5, 5) << "Unknown OS Version 5.5";
        QTest::newRow("6.1") << record(2, 6, 1) << "Unknown OS Version 6.1";
        QTest::newRow("10.0") << record(2, 10, 0) << "Unknown OS Version 10.0";
    }
    void releaseName()
    {
        QFETCH(OsVersionRecord, os);
        QFETCH(QString, name);
        QCOMPARE(app::clsOS(os).OS_Name, name);
    }

    // All seven properties: the plain ones always, the extended ones only
    // for version 5 and for NT 4.0 from Service Pack 6 on.
    void properties_data()
    {
        QTest::addColumn<std::optional<OsVersionRecord>>("os");
        QTest::addColumn<QStringList>("expected"); // name, version, build, additional,
                                                   // service pack, suite, product type
        using R = std::optional<OsVersionRecord>;
        // With no record at all, every one of the seven properties is empty.
        QTest::newRow("query failed") << R() << QStringList(7, QString());
        // The trailing NULs in the service text are dropped in the additional property, which
        // reads "Service Pack 2".
        const QString sp2 = u"Service Pack 2\0\0\0"_s;
        QTest::newRow("XP Professional SP2")
            << R(extended(record(2, 5, 1, 2600, sp2), 1, 0x0100, 2, 0))
            << QStringList{"Windows XP",
                           "5.1",
                           "2600",
                           "Service Pack 2",
                           "Service Pack 2.0",
                           "Single User ",
                           "Professional Edition"};
        // Mask 0x0300 yields only the "Single User " suite text, yet it turns the product type
        // into Home Edition.
        QTest::newRow("XP Home") << R(extended(record(2, 5, 1, 2600), 1, 0x0300))
                                 << QStringList{"Windows XP", "5.1",          "2600",        "",
                                                "",           "Single User ", "Home Edition"};
        // With the tablet flag set, service pack 2 gives the 2005 edition, and service pack 1 in
        // the next row gives the plain one, whatever the suite mask.
        QTest::newRow("XP Tablet PC 2005") << R(extended(record(2, 5, 1, 2600), 1, 0, 2, 0, true))
                                           << QStringList{"Windows XP",
                                                          "5.1",
                                                          "2600",
                                                          "",
                                                          "Service Pack 2.0",
                                                          "",
                                                          "Tablet PC 2005 Edition"};
        QTest::newRow("XP Tablet PC, SP 1")
            << R(extended(record(2, 5, 1, 2600), 1, 0, 1, 0, true))
            << QStringList{"Windows XP",       "5.1", "2600", "", "Service Pack 1.0", "",
                           "Tablet PC Edition"};
        // Suite texts each end with a space and are joined by commas in a fixed order, not bit
        // order; 0x0002 adds no text but makes type 3 on 5.0 read Advanced Server.
        QTest::newRow("2000 Advanced Server, three suites")
            << R(extended(record(2, 5, 0, 2195), 3, 0x0002 | 0x0010 | 0x0004 | 0x0080, 4, 1))
            << QStringList{"Windows 2000",
                           "5.0",
                           "2195",
                           "",
                           "Service Pack 4.1",
                           "Microsoft BackOffice components are installed ,Datacenter Server is "
                           "installed ,Terminal Services is installed ",
                           "Advanced Server"};
        // A zero build is shown as "0", not left empty.
        QTest::newRow("2000 Professional")
            << R(extended(record(2, 5, 0), 1))
            << QStringList{"Windows 2000", "5.0", "0", "", "", "", "Professional"};
        QTest::newRow(".NET Web Server")
            << R(extended(record(2, 5, 2, 3790), 3, 0x0400))
            << QStringList{"Windows .NET", "5.2", "3790", "", "", "", "Web Server"};
        // When both 0x0080 and 0x0002 are set, DataCenter is chosen, so it is tested before
        // Enterprise.
        QTest::newRow(".NET DataCenter before Enterprise")
            << R(extended(record(2, 5, 2), 3, 0x0080 | 0x0002))
            << QStringList{
                   "Windows .NET",     "5.2", "0", "", "", "Datacenter Server is installed ",
                   "DataCenter Server"};
        QTest::newRow(".NET Enterprise")
            << R(extended(record(2, 5, 2), 3, 0x0002))
            << QStringList{"Windows .NET", "5.2", "0", "", "", "", "Enterprise Server"};
        // Product type 1 on 5.2 has no name.
        QTest::newRow(".NET workstation has no type")
            << R(extended(record(2, 5, 2), 1))
            << QStringList{"Windows .NET", "5.2", "0", "", "", "", ""};
        QTest::newRow(".NET domain controller")
            << R(extended(record(2, 5, 2), 2))
            << QStringList{"Windows .NET", "5.2", "0", "", "", "", "Domain Controller"};
        // Mask 0x01FD sets every suite bit but 0x0002, so all the texts appear in the order they
        // are checked; product type 0 gives no type.
        QTest::newRow("every suite")
            << R(extended(record(2, 5, 1), 0, 0x01FD))
            << QStringList{"Windows XP",
                           "5.1",
                           "0",
                           "",
                           "",
                           "Microsoft BackOffice components are installed ,Communications Server "
                           "installed ,Datacenter Server is installed ,Embedded NT installed "
                           ",Single User ,Microsoft Small Business Server is installed ,Microsoft "
                           "Small Business Server is installed with the restrictive client "
                           "license in force ,Terminal Services is installed ",
                           ""};
        // From NT 4.0 SP6 on, the extended fields are read; the service text is kept exactly,
        // spaces included.
        QTest::newRow("NT 4.0 SP6a server")
            << R(extended(record(2, 4, 0, 1381, u" service pack 6a "_s), 3, 0, 6, 0))
            << QStringList{"Windows NT 4.0",   "4.0", "1381",  " service pack 6a ",
                           "Service Pack 6.0", "",    "Server"};
        QTest::newRow("NT 4.0 SP6 workstation")
            << R(extended(record(2, 4, 0, 1381, u"Service Pack 6"_s), 1, 0, 6, 0))
            << QStringList{"Windows NT 4.0",   "4.0", "1381",       "Service Pack 6",
                           "Service Pack 6.0", "",    "Workstation"};
        // SP5 is below the threshold, so the service pack, suite and product type stay empty.
        QTest::newRow("NT 4.0 SP5 stops early")
            << R(extended(record(2, 4, 0, 1381, u"Service Pack 5"_s), 1, 0, 5, 0))
            << QStringList{"Windows NT 4.0", "4.0", "1381", "Service Pack 5", "", "", ""};
        // The service text is compared as text, so "Service Pack 10" falls before "Service Pack 6"
        // and the extended part is skipped.
        QTest::newRow("NT 4.0 SP10 sorts before SP6")
            << R(extended(record(2, 4, 0, 1381, u"Service Pack 10"_s), 1, 0, 10, 0))
            << QStringList{"Windows NT 4.0", "4.0", "1381", "Service Pack 10", "", "", ""};
        // The plain properties still come out when the extended part is missing.
        QTest::newRow("extended query failed")
            << R(record(2, 5, 1, 2600, u"Service Pack 3"_s))
            << QStringList{"Windows XP", "5.1", "2600", "Service Pack 3", "", "", ""};
        // Version 6.x never reaches the extended fields, even when they are filled.
        QTest::newRow("6.1 stops before the extended query")
            << R(extended(record(2, 6, 1, 7601), 1, 0x0100, 1, 0))
            << QStringList{"Unknown OS Version 6.1", "6.1", "7601", "", "", "", ""};
    }
    void properties()
    {
        QFETCH(std::optional<OsVersionRecord>, os);
        QFETCH(QStringList, expected);
        const app::clsOS info(os);
        // Collected in the same order as the expected column so one comparison covers all seven.
        const QStringList got{info.OS_Name,       info.OS_Version,     info.OS_Build,
                              info.OS_Additional, info.OS_ServicePack, info.OS_Suite,
                              info.OS_ProductType};
        QCOMPARE(got, expected);
    }

    // Windows decides by the first figure of the version; elsewhere the
    // windowing system alone decides; nowhere without translucent windows.
    void splashFades_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<bool>("fades");
        QTest::newRow("5.0") << true << 5 << 0 << true << true;
        QTest::newRow("5.1") << true << 5 << 1 << true << true;
        QTest::newRow("6.1") << true << 6 << 1 << true << true;
        QTest::newRow("4.0") << true << 4 << 0 << true << false;
        QTest::newRow("4.10") << true << 4 << 10 << true << false;
        // Only the first figure of "10.0" is read, a 1, which is below 5, so Windows 10 does not
        // fade.
        QTest::newRow("10.0 reads as 1") << true << 10 << 0 << true << false;
        QTest::newRow("5.1, no translucency") << true << 5 << 1 << false << false;
        // Off Windows the version is ignored; translucency alone decides.
        QTest::newRow("not Windows") << false << 0 << 0 << true << true;
        QTest::newRow("not Windows, offscreen") << false << 6 << 1 << false << false;
    }
    void splashFades()
    {
        QFETCH(bool, windows);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(bool, translucent);
        QFETCH(bool, fades);
        platform::OsFacts facts;
        facts.isWindows = windows;
        facts.majorVersion = major;
        facts.minorVersion = minor;
        facts.translucentWindows = translucent;
        // The record made from the facts is what clsOS reads, as at start-up.
        const app::clsOS os(app::versionRecord(facts));
        // OS_Version is empty exactly when the facts are not Windows.
        QCOMPARE(os.OS_Version.isEmpty(), !windows);
        QCOMPARE(app::splashFades(facts, os), fades);
    }

    // A Windows version whose query failed gives no fade.
    void noVersionOnWindowsGivesNoFade()
    {
        platform::OsFacts facts;
        facts.isWindows = true;
        facts.translucentWindows = true;
        // With no version record on Windows there is no figure to check, so there is no fade even
        // with translucent windows.
        QVERIFY(!app::splashFades(facts, app::clsOS(std::nullopt)));
    }
};

// Creates the application object that the slots need and runs every private slot in declaration
// order.
QTEST_MAIN(OsInfoTest)
#include "tst_osinfo.moc"
