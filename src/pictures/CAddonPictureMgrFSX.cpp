#include "pictures/CAddonPictureMgrFSX.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "pictures/FreeImageIO.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modImages.h"

namespace {

const QString Thumbnail = QStringLiteral("Thumbnail.jpg");

} // namespace

CAddonPictureMgrFSX::CAddonPictureMgrFSX()
    : sPictureBackupFilename(QStringLiteral("Thumbnail Backup.jpg"))
    , lngThumbnailMaxWidth(MaxPictureWidth)
{
}

bool CAddonPictureMgrFSX::Initialize(qint32 enumAddonItemCategoryIN, const QString &sPictureSourceFileIN,
                                     const CAircraft *CAircraftIN, const CPanel *CPanelIN)
{
    enumAddonItemCategory = enumAddonItemCategoryIN;
    sPictureSourceFile = sPictureSourceFileIN;
    clsAircraft = CAircraftIN;
    clsPanel = CPanelIN;
    return lookUp();
}

bool CAddonPictureMgrFSX::lookUp()
{
    QString folder;
    if (enumAddonItemCategory == 0) {
        if (!clsAircraft)
            return false;
        folder = !sPictureTargetFolderOverride.isEmpty() ? sPictureTargetFolderOverride
                                                         : clsAircraft->Folder_AircraftTexture_Get();
        if (folder.isEmpty())
            return false;
        folder = Path_AddBackslash(folder);
    } else if (enumAddonItemCategory == 1) {
        if (!clsPanel)
            return false;
        if (!sPictureTargetFolderOverride.isEmpty()) {
            folder = sPictureTargetFolderOverride;
        } else {
            folder = Path_GetFolder(clsPanel->sConfigurationFile);
            if (!clsPanel->sAlias.isEmpty())
                folder = Path_GetFolder(clsPanel->Alias_ConfigurationFile_Determine(clsPanel->sAlias));
        }
        if (folder.isEmpty())
            return false;
        // A folder given without its "\" still names the folder, not a file beside it.
        folder = Path_AddBackslash(folder);
    } else {
        return false;
    }
    sPictureTargetFile = folder + Thumbnail;
    m_backupPath = folder + sPictureBackupFilename;
    return true;
}

bool CAddonPictureMgrFSX::backupEnsure()
{
    if (File_Exists(m_backupPath))
        return true;
    return File_Copy_ClearAttributes(sPictureTargetFile, m_backupPath) && File_Exists(m_backupPath);
}

bool CAddonPictureMgrFSX::Picture_DeleteFile()
{
    if (!lookUp() || !File_Exists(sPictureTargetFile))
        return false;
    if (!backupEnsure())
        return false;
    File_Delete(sPictureTargetFile, 0);
    return !File_Exists(sPictureTargetFile);
}

bool CAddonPictureMgrFSX::Picture_LoadFile()
{
    if (imagePicture)
        Control_Picture_Set(imagePicture, QPixmap());
    lngWidth = 0;
    lngHeight = 0;
    if (!imagePicture || !lookUp() || !File_Exists(sPictureTargetFile))
        return false;
    int width = 0, height = 0;
    if (!PictureFile_LoadIntoControl(sPictureTargetFile, imagePicture, width, height))
        return false;
    lngWidth = width;
    lngHeight = height;
    return true;
}

bool CAddonPictureMgrFSX::Picture_SaveFile()
{
    if (!lookUp() || sPictureSourceFile.isEmpty() || !File_Exists(sPictureSourceFile))
        return false;
    QImage picture;
    if (!FreeImage_File_Read(sPictureSourceFile, picture))
        return false;
    // The simulator's original stays restorable: it is kept before it is replaced.
    if (File_Exists(sPictureTargetFile) && !backupEnsure())
        return false;
    return Picture_Write_Scaled(picture, sPictureTargetFile, lngThumbnailMaxWidth, true);
}

bool CAddonPictureMgrFSX::Picture_Exists()
{
    return lookUp() && File_Exists(sPictureTargetFile);
}
