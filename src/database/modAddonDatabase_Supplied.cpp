/*
 * Writes the database bundled as a Qt resource to the host path of a given program path, unless a
 * file is there already; both cases return true.
 */
#include "database/modAddonDatabase_Supplied.h"

#include "database/engine/CDbEngine.h"

#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString Addon_Database_Supplied_ResourcePath()
{
    return QStringLiteral(":/database/Tarvopro.mdb");
}

bool Addon_Database_Supplied_Install()
{
    return Addon_Database_Supplied_InstallTo(DatabasePath);
}

bool Addon_Database_Supplied_InstallTo(const QString &programPath)
{
    if (programPath.isEmpty())
        return false;
    const QString host = HostPath_FromProgramPath(programPath);
    // A file whose last connection is still closing is in place already.
    CDbEngine::Closes_Wait(host);
    // An existing file counts as success and is not overwritten, so its records survive repeated
    // calls.
    if (QFileInfo::exists(host))
        return true;
    QFile source(Addon_Database_Supplied_ResourcePath());
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile creates no folders, so without this the open below fails when the folder is
    // missing.
    QDir().mkpath(QFileInfo(host).absolutePath());
    // Written beside the target and renamed into place: never half a file.
    QSaveFile target(host);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // After a short write the target stays uncommitted: its destructor drops the temporary file
    // and nothing appears under the final name.
    if (target.write(source.readAll()) != source.size())
        return false;
    if (!target.commit())
        return false;
    QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return QFileInfo::exists(host);
}
