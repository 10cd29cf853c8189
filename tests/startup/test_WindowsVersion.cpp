// Windows version names and codes, with injected version numbers.
#include "startup/modWindowsVersion.h"

#include <QSysInfo>

#include <gtest/gtest.h>

namespace tarvo_test_WindowsVersion {

namespace {

TEST(WindowsVersion, TableOfVersions)
{
    using W = CDetectWinVersion;
    struct Case { int platform, major, minor; const char *name; int code; };
    // Versions are matched in different ways. NT 3.51 and 4.0 share code 4, and 6.0, 6.1 and 6.3
    // share code 8, but 5.3 and 10.0 find nothing rather than the nearest entry.
    const Case cases[] = {
        {W::PlatformWindows9x, 4, 0, "Microsoft Windows 95", 1},
        {W::PlatformWindows9x, 4, 10, "Microsoft Windows 98", 2},
        {W::PlatformWindows9x, 4, 90, "Microsoft Windows Me", 3},
        {W::PlatformNT, 4, 0, "Microsoft Windows NT", 4},
        {W::PlatformNT, 3, 51, "Microsoft Windows NT", 4},
        {W::PlatformNT, 5, 0, "Microsoft Windows 2000", 5},
        {W::PlatformNT, 5, 1, "Microsoft Windows XP", 6},
        {W::PlatformNT, 5, 2, "Microsoft Windows Server 2003", 7},
        {W::PlatformNT, 6, 0, "Microsoft Windows Vista", 8},
        {W::PlatformNT, 6, 1, "Microsoft Windows Vista", 8}, // Windows 7 reports 6.1
        {W::PlatformNT, 6, 3, "Microsoft Windows Vista", 8},
        {W::PlatformWin32s, 3, 1, "Microsoft Win32s ", 99},
        // Not in the table: empty name, code unchanged (0 on a new object).
        {W::PlatformWindows9x, 4, 20, "", 0},
        {W::PlatformNT, 5, 3, "", 0},
        {W::PlatformNT, 10, 0, "", 0},
        {3, 6, 0, "", 0},
    };
    for (const Case &c : cases) {
        // A new object for each row, because an unknown version keeps the old code; a shared
        // object would show the code of the row before instead of 0.
        W w;
        EXPECT_EQ(w.enumWindowsVersion(), 0);
        // This call also sets the code, so it must come before the second check of
        // enumWindowsVersion.
        EXPECT_EQ(w.WindowsNameFor(c.platform, c.major, c.minor), QString::fromLatin1(c.name))
            << c.platform << " " << c.major << "." << c.minor;
        EXPECT_EQ(w.enumWindowsVersion(), c.code) << c.platform << " " << c.major << "." << c.minor;
    }
    W w;
    // Sets code 6 first, so that the lookup of 7.0 has something it could wrongly overwrite.
    w.WindowsNameFor(W::PlatformNT, 5, 1);
    EXPECT_EQ(w.WindowsNameFor(W::PlatformNT, 7, 0), QString());
    EXPECT_EQ(w.enumWindowsVersion(), 6); // an unknown version leaves the code as it was
}

TEST(WindowsVersion, HostOtherThanWindowsCountsAsTheNewestVersion)
{
    // On Windows the host's real version decides the result, so the fixed expectations below hold
    // only elsewhere.
    if (QSysInfo::productType() == QLatin1String("windows"))
        GTEST_SKIP() << "Windows host";
    CDetectWinVersion w;
    EXPECT_EQ(w.WindowsName(), QSysInfo::prettyProductName());
    EXPECT_EQ(w.enumWindowsVersion(), CDetectWinVersion::NewestKnownVersion);
    EXPECT_GE(w.enumWindowsVersion(), 8); // selects the wider window layout
}

} // namespace

} // namespace tarvo_test_WindowsVersion
