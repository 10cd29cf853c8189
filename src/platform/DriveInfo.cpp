/*
 * Answers a drive's type, space, label and serial from the host folder its letter is mapped to.
 * The queries that take a drive root find that folder with hostRootOf and stop early when there is
 * none or it is not a directory. For the type and the label, Wine's own setting or file comes
 * first, and the host's file system data is the fallback.
 */
#include "platform/DriveInfo.h"

#include "platform/Drives.h"
#include "platform/ShellFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The mapped host folder of a drive; "" when the letter is not mapped.
QString hostRootOf(const QString &driveRoot)
{
    if (driveRoot.size() < 2 || driveRoot.at(1) != QLatin1Char(':') || !driveRoot.at(0).isLetter())
        return QString();
    return Drive_HostRoot_Get(driveRoot.at(0));
}

QString readFirstLine(const QString &hostFile)
{
    QFile f(hostFile);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readLine(4096)).trimmed();
}

QString rootFile(const QString &hostRoot, const char *name)
{
    // A host root of "/" is dropped so that the path becomes /.windows-label and does not begin
    // with two slashes.
    return (hostRoot == QLatin1String("/") ? QString() : hostRoot) + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

int DriveInfo_TypeFromFileSystem(const QString &fileSystemType)
{
    const QString fs = fileSystemType.toLower();
    if (fs.isEmpty())
        return DriveType_Unknown;
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return DriveType_CdRom;
    if (fs.startsWith(QLatin1String("nfs")) || fs == QLatin1String("cifs") || fs == QLatin1String("smb3") ||
        fs == QLatin1String("smbfs") || fs == QLatin1String("fuse.sshfs") || fs == QLatin1String("sshfs") ||
        fs == QLatin1String("9p"))
        return DriveType_Remote;
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return DriveType_RamDisk;
    // Whatever is not listed above counts as fixed, so ext4 and an unfamiliar name get the same
    // answer.
    return DriveType_Fixed;
}

int DriveInfo_Type_Get(const QString &driveRoot)
{
    const QString host = hostRootOf(driveRoot);
    if (host.isEmpty() || !QFileInfo(host).isDir())
        return DriveType_NoRootDir;
    QString setting;
    const QString letter = driveRoot.left(2).toLower();
    if (WineRegistryFile_String_Get(QStringLiteral("system.reg"), QStringLiteral("Software\\Wine\\Drives"), letter,
                                    setting)) {
        const QString s = setting.trimmed().toLower();
        if (s == QLatin1String("cdrom"))
            return DriveType_CdRom;
        if (s == QLatin1String("floppy"))
            return DriveType_Removable;
        if (s == QLatin1String("network"))
            return DriveType_Remote;
        if (s == QLatin1String("hd"))
            return DriveType_Fixed;
    }
    const QStorageInfo storage(host);
    if (!storage.isValid())
        return DriveType_Unknown;
    return DriveInfo_TypeFromFileSystem(QString::fromLatin1(storage.fileSystemType()));
}

void DriveInfo_Space_Get(const QString &driveRoot, qint64 &freeBytes, qint64 &totalBytes)
{
    // Cleared first, so the early returns leave 0 in both.
    freeBytes = 0;
    totalBytes = 0;
    const QString host = hostRootOf(driveRoot);
    if (host.isEmpty() || !QFileInfo(host).isDir())
        return;
    const QStorageInfo storage(host);
    if (!storage.isValid() || !storage.isReady())
        return;
    // QStorageInfo answers -1 for a size it cannot tell, which becomes 0 here.
    freeBytes = std::max<qint64>(0, storage.bytesAvailable());
    totalBytes = std::max<qint64>(0, storage.bytesTotal());
}

bool DriveInfo_Volume_Get(const QString &driveRoot, QString &label, quint32 &serial)
{
    label.clear();
    serial = 0;
    const QString host = hostRootOf(driveRoot);
    if (host.isEmpty() || !QFileInfo(host).isDir())
        return false;
    const QString labelFile = rootFile(host, ".windows-label");
    if (QFileInfo::exists(labelFile)) {
        // The file's presence decides: an empty one gives an empty label, and the storage name is
        // not asked for.
        label = readFirstLine(labelFile);
    } else {
        const QStorageInfo storage(host);
        if (storage.isValid())
            label = storage.name();
    }
    const QString serialText = readFirstLine(rootFile(host, ".windows-serial"));
    if (!serialText.isEmpty()) {
        bool ok = false;
        // Read as hexadecimal: 1A2B3C4D gives 439041101. Text that is no such number, or exceeds
        // 32 bits, leaves serial at 0.
        const quint32 value = serialText.toUInt(&ok, 16);
        if (ok)
            serial = value;
    }
    // True means the drive's folder exists, even when neither a label nor a serial was found.
    return true;
}
