#pragma once

#include <QString>

// Facts about the drives of the drive map (platform/Drives.h), in the terms a
// Windows program expects. driveRoot is "C:\" or any program path on the drive.

// Windows drive type codes.
enum DriveTypeCode : int {
    DriveType_Unknown = 0,
    DriveType_NoRootDir = 1, // the letter is not mapped, or its host folder is missing
    DriveType_Removable = 2,
    DriveType_Fixed = 3,
    DriveType_Remote = 4,
    DriveType_CdRom = 5,
    DriveType_RamDisk = 6,
};

// The prefix's own setting (HKLM\Software\Wine\Drives: cdrom, floppy,
// network, hd) when there is one, else the host file system's type
// (iso9660/udf CD-ROM; nfs, cifs, smb3, sshfs remote; tmpfs RAM disk; else fixed).
int DriveInfo_Type_Get(const QString &driveRoot);

// Bytes free to this user and total bytes of the file system behind the
// drive; both 0 when it cannot be read.
void DriveInfo_Space_Get(const QString &driveRoot, qint64 &freeBytes, qint64 &totalBytes);

// Volume label and serial number: ".windows-label" and ".windows-serial"
// (hexadecimal) in the drive's root folder, else the host volume's name and 0.
bool DriveInfo_Volume_Get(const QString &driveRoot, QString &label, quint32 &serial);

// The drive type a file-system type name stands for (see above).
int DriveInfo_TypeFromFileSystem(const QString &fileSystemType);
