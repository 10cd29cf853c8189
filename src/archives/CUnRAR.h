#pragma once

#include "archives/CTKUnrar.h"

#include <QString>
#include <QStringList>

#include <memory>

class CZIP;
class CZIPFile;

// The RAR reader that CZIP owns and calls whenever its archive is a .rar file.
class CUnRAR
{
public:
    QString sRARFile;
    QString sExtract_Folder;

    // Extracts the named entries (full names) into sExtract_Folder, which must
    // exist; with boolUsePaths False every file lands directly in it.
    // targetPath (with one name): the program path to write the entry to.
    bool Extract(const QStringList &sarrayFilenamesToExtract, bool boolUsePaths, const QString &targetPath = QString());
    // Lists the archive into a new listing, updating the CZIP's counters.
    bool List(std::shared_ptr<CZIPFile> &listing, CZIP *zip);
    // The entry names the last List collected.
    void sarrayFilenames_Get(QStringList &sarrayFilenamesRETURNED) const { sarrayFilenamesRETURNED = m_names; }
    bool Test();

    CTKUnrar objTKUnrar;

private:
    QStringList m_names{QString()};
};
