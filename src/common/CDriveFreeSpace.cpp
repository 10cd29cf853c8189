/*
 * Provides a drive's type and its free and total space, as numbers and as formatted texts in
 * several units. Compute() reduces the stored path to a drive root and queries the platform, then
 * passes the raw byte counts to SetFromBytes(), which fills the fields without querying a drive
 * and so also works with given figures.
 */
#include "common/CDriveFreeSpace.h"

#include "common/modFiles.h"
#include "common/modText.h"
#include "platform/DriveInfo.h"

CDriveFreeSpace::CDriveFreeSpace() : m_drive(Program_Folder_Get()) {}

QString CDriveFreeSpace::DriveType_Name(int code)
{
    switch (code) {
    case DriveType_NoRootDir:
        return QStringLiteral("(not found)");
    case DriveType_Removable:
        return QStringLiteral("Removable");
    case DriveType_Fixed:
        return QStringLiteral("Fixed");
    case DriveType_Remote:
        return QStringLiteral("Remote");
    case DriveType_CdRom:
        return QStringLiteral("CD-ROM");
    case DriveType_RamDisk:
        return QStringLiteral("RAM Disk");
    default:
        return QStringLiteral("Unknown");
    }
}

void CDriveFreeSpace::Compute()
{
    // Without a drive the fields keep their earlier values.
    if (m_drive.isEmpty())
        return;
    // Only the drive part counts: "C:\Tools" is cut to "C:" and completed to "C:\".
    QString root = m_drive.left(2);
    if (!root.endsWith(QLatin1Char('\\')))
        root += QLatin1Char('\\');
    qint64 freeBytes = 0, totalBytes = 0;
    DriveInfo_Space_Get(root, freeBytes, totalBytes);
    SetFromBytes(freeBytes, totalBytes, DriveInfo_Type_Get(root));
}

void CDriveFreeSpace::SetFromBytes(qint64 freeBytes, qint64 totalBytes, int driveTypeCode)
{
    sDriveType = DriveType_Name(driveTypeCode);
    dDiskFreeBytes = double(freeBytes);
    dDiskTotalBytes = double(totalBytes);
    sDiskFreeBytes_Formatted = Size_Format_Bytes(freeBytes);
    sDiskTotalBytes_Formatted = Size_Format_Bytes(totalBytes);
    dDiskFreeKilobytes = dDiskFreeBytes / 1024.0;
    dDiskTotalKilobytes = dDiskTotalBytes / 1024.0;
    sDiskFreeKilobytes_Formatted = Size_Format_KB(freeBytes);
    sDiskTotalKilobytes_Formatted = Size_Format_KB(totalBytes);
    // A megabyte is 1024 * 1000 bytes here and a gigabyte a thousand of those, so 512000000 bytes
    // give 500 and 0.5.
    dDiskFreeMegabytes = dDiskFreeBytes / 1024000.0;
    dDiskTotalMegaBytes = dDiskTotalBytes / 1024000.0;
    sDiskFreeMegabytes_Formatted = Size_Format_MB(freeBytes, true);
    sDiskTotalMegabytes_Formatted = Size_Format_MB(totalBytes, true);
    dDiskFreeGigabytes = dDiskFreeBytes / 1024000000.0;
    dDiskTotalGigabytes = dDiskTotalBytes / 1024000000.0;
    sDiskFreeGigabytes_Formatted = Size_Format_GB(freeBytes);
    sDiskTotalGigabytes_Formatted = Size_Format_GB(totalBytes);
    sDiskFree_FullyFormatted = Size_Format(freeBytes, false);
    sDiskTotal_FullyFormatted = Size_Format(totalBytes, false);
}
