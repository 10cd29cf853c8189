#pragma once

#include <QString>

// The add-on's own folders, from its name and key: the entry name is the
// name, " - " and the key; the File Cabinet folder is that entry under the
// program's Cabinet folder, the File Cabinet archive that entry with ".zip"
// inside it, and the Addons folder that entry under the program's Addons
// folder. Characters a name may not hold (Name_Validate) are dropped, and the
// name is cut to half of what the fixed parts leave of 258 characters
// (halves rounded to even), so the archive path stays within 259. Leading
// dots and blanks and trailing ones are dropped, so no folder is hidden;
// folders made earlier under a name with leading dots are still found.
// (The add-on model finds an add-on's File Cabinet archive through it; the
// installer and the database use it too.)
void AddonAndCabinetFolders_Get(const QString &addonName, qint32 addonKey, QString &cabinetFolder,
                                QString &cabinetArchive, QString &addonsFolder);

// A name of the add-on as the program gives it to a folder or an archive it
// makes for the add-on: leading and trailing dots and blanks dropped, so that
// nothing is hidden and nothing is renamed by the file system.
QString AddonFolderName_Trim(QString name);
