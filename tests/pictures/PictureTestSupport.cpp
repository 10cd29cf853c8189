/*
 * Sets the permissions of a host folder's parents, walking up while the path still starts with the
 * fixture's root, then those of the folder itself; the first failure ends it with false.
 */
#include "PictureTestSupport.h"

#include <QFile>
#include <QFileInfo>

bool Folder_OpenToOthers(const WinePrefixFixture &fx, const QString &hostFolder, bool writable)
{
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                      QFile::ReadGroup | QFile::ExeGroup;
    for (QString p = QFileInfo(hostFolder).path(); p.startsWith(fx.rootHostPath()); p = QFileInfo(p).path())
        if (!QFile::setPermissions(p, open))
            return false;
    // Gives 0777 when writable, otherwise 0555: the owner loses writing too.
    return QFile::setPermissions(hostFolder, writable ? open | QFile::WriteOther | QFile::WriteGroup
                                                      : open & ~QFileDevice::Permissions(QFile::WriteOwner));
}
