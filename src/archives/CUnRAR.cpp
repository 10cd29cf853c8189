/*
 * Hands the stored archive path to a CTKUnrar with an empty password; Extract first checks the
 * folder and, when it does not exist, returns False without a new text in strLastErrorMsg.
 */
#include "archives/CUnRAR.h"

#include "common/modFiles.h"

bool CUnRAR::Extract(const QStringList &sarrayFilenamesToExtract, bool boolUsePaths, const QString &targetPath)
{
    if (!Folder_Exists(sExtract_Folder))
        return false;
    return objTKUnrar.ExtractRarFiles(sRARFile, sarrayFilenamesToExtract, sExtract_Folder, boolUsePaths, QString(),
                                      targetPath);
}

bool CUnRAR::List(std::shared_ptr<CZIPFile> &listing, CZIP *zip)
{
    return objTKUnrar.ListRarFiles(sRARFile, m_names, listing, zip, QString());
}

bool CUnRAR::Test()
{
    return objTKUnrar.TestRarFiles(sRARFile, QString());
}
