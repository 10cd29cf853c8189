#pragma once

#include <QString>

// Names the Windows version the program runs on and gives it a code:
// 1 Windows 95, 2 Windows 98, 3 Windows Me, 4 Windows NT (before 5),
// 5 Windows 2000, 6 Windows XP, 7 Windows Server 2003, 8 Windows Vista
// (every 6.x), 99 Win32s. On a host other than Windows the code is that of
// the newest version known (8) and the name is the host's own
// (QSysInfo::prettyProductName()).
class CDetectWinVersion
{
public:
    // Platform identifiers of the operating system's version record.
    enum Platform { PlatformWin32s = 0, PlatformWindows9x = 1, PlatformNT = 2 };
    static constexpr int NewestKnownVersion = 8;

    // The code set by the last WindowsName call (0 before any).
    int enumWindowsVersion() const { return m_version; }

    // Asks the system for its version, sets the code and returns the name.
    QString WindowsName();

    // The table: the name for a platform and version, setting the code; a
    // combination the table does not know gives "" and leaves the code as it was.
    QString WindowsNameFor(int platformId, int major, int minor);

    // True when the program runs as a 32-bit process on a 64-bit system.
    bool IsWow64() const;

private:
    int m_version = 0;
};
