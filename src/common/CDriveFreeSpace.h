#pragma once

#include <QString>

// Type, free space and total size of one drive, in bytes, kilobytes (1024),
// megabytes (1,024,000) and gigabytes (1,024,000,000), as numbers and texts.
class CDriveFreeSpace
{
public:
    CDriveFreeSpace(); // describes the program folder's drive until sDrive is set

    // The drive, or any path on it; only its first 2 characters count.
    QString sDrive() const { return m_drive; }
    void setSDrive(const QString &drive) { m_drive = drive; }

    // Fills every member from the drive; nothing changes for an empty sDrive.
    void Compute();

    QString sDriveType;
    double dDiskFreeBytes = 0, dDiskTotalBytes = 0;
    QString sDiskFreeBytes_Formatted, sDiskTotalBytes_Formatted;
    double dDiskFreeKilobytes = 0, dDiskTotalKilobytes = 0;
    QString sDiskFreeKilobytes_Formatted, sDiskTotalKilobytes_Formatted;
    double dDiskFreeMegabytes = 0, dDiskTotalMegaBytes = 0;
    QString sDiskFreeMegabytes_Formatted, sDiskTotalMegabytes_Formatted;
    double dDiskFreeGigabytes = 0, dDiskTotalGigabytes = 0;
    QString sDiskFreeGigabytes_Formatted, sDiskTotalGigabytes_Formatted;
    QString sDiskFree_FullyFormatted, sDiskTotal_FullyFormatted;

    // The members from given byte counts and type code (Compute's second half).
    void SetFromBytes(qint64 freeBytes, qint64 totalBytes, int driveTypeCode);

    // The type name of a drive type code: "(not found)", "Removable", "Fixed",
    // "Remote", "CD-ROM", "RAM Disk", else "Unknown".
    static QString DriveType_Name(int code);

private:
    QString m_drive;
};
