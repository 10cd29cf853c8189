/*
 * Turns a platform number and a version pair into a Windows name and keeps the matching code in
 * m_version. On Windows, WindowsName passes the kernel's version through the table in
 * WindowsNameFor; elsewhere it skips the table. IsWow64 uses none of that state.
 */
#include "startup/modWindowsVersion.h"

#include <QSysInfo>
#include <QVersionNumber>

QString CDetectWinVersion::WindowsNameFor(int platformId, int major, int minor)
{
    struct Row { int code; const char *name; };
    // Sets the code and gives the name in one step, so the two agree; a path that returns without
    // it leaves the earlier code.
    auto set = [this](const Row &row) {
        m_version = row.code;
        return QString::fromLatin1(row.name);
    };
    switch (platformId) {
    case PlatformWin32s:
        return set({99, "Microsoft Win32s "});
    case PlatformWindows9x:
        if (major == 4 && minor == 0)
            return set({1, "Microsoft Windows 95"});
        if (major == 4 && minor == 10)
            return set({2, "Microsoft Windows 98"});
        if (major == 4 && minor == 90)
            return set({3, "Microsoft Windows Me"});
        return QString();
    case PlatformNT:
        if (major < 5)
            return set({4, "Microsoft Windows NT"});
        if (major == 5 && minor == 0)
            return set({5, "Microsoft Windows 2000"});
        if (major == 5 && minor == 1)
            return set({6, "Microsoft Windows XP"});
        if (major == 5 && minor == 2)
            return set({7, "Microsoft Windows Server 2003"});
        // The minor number is not tested: 6.1 gives 8 just as 6.0 does.
        if (major == 6)
            return set({8, "Microsoft Windows Vista"});
        return QString();
    default:
        return QString();
    }
}

QString CDetectWinVersion::WindowsName()
{
    if (QSysInfo::productType() == QLatin1String("windows")) {
        const QVersionNumber v = QVersionNumber::fromString(QSysInfo::kernelVersion());
        return WindowsNameFor(PlatformNT, v.majorVersion(), v.minorVersion());
    }
    m_version = NewestKnownVersion;
    return QSysInfo::prettyProductName();
}

bool CDetectWinVersion::IsWow64() const
{
    // WordSize is that of the program's build, the CPU name that of the machine, such as "x86_64".
    return QSysInfo::WordSize == 32 && QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}
