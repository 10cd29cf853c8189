#include "pictures/CAddonPictureMgrFSX.h"

#include "common/TarvoError.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "pictures/FreeImageIO.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modImages.h"

#include <QImage>
#include <QSize>

namespace {

const QString Thumbnail = QStringLiteral("Thumbnail.jpg");

// The run-time error of a picture that cannot be read.
constexpr int InvalidPictureError = 481;

// A thumbnail of the simulator is written or renamed only inside it: a
// texture or panel folder that is a link leading elsewhere is left alone.
bool thumbnailFolder_IsInsideSimulator(const QString &thumbnailFile)
{
    return !Path_LeadsOutOfSimulatorFolder(Path_GetFolder(thumbnailFile));
}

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
    if (!lookUp())
        return false;
    // Outside the simulator there is nothing of ours to clear.
    if (!thumbnailFolder_IsInsideSimulator(sPictureTargetFile))
        return !File_Exists(sPictureTargetFile);
    return File_Delete_KeepingFirstBackup(sPictureTargetFile, m_backupPath);
}

bool CAddonPictureMgrFSX::Picture_LoadFile()
{
    if (imagePicture)
        Control_Picture_Set(imagePicture, QPixmap());
    lngWidth = 0;
    lngHeight = 0;
    if (!lookUp() || !File_Exists(sPictureTargetFile))
        return false;
    // A thumbnail that is there but cannot be shown is unexpected: it goes to
    // the error reporter, whose Retry reads it again.
    bool loaded = false;
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Picture_LoadFile"));
    guard.step([&] {
        if (!imagePicture)
            throw TarvoError(91, QStringLiteral("Object variable or With block variable not set"));
        int width = 0, height = 0;
        if (!PictureFile_LoadIntoControl(sPictureTargetFile, imagePicture, width, height))
            throw TarvoError(InvalidPictureError, QStringLiteral("Invalid picture. ") + FreeImage_LastReadError());
        lngWidth = width;
        lngHeight = height;
        loaded = true;
    });
    return loaded;
}

bool CAddonPictureMgrFSX::Picture_SaveFile()
{
    if (!lookUp() || sPictureSourceFile.isEmpty() || !File_Exists(sPictureSourceFile) ||
        !thumbnailFolder_IsInsideSimulator(sPictureTargetFile))
        return false;
    // The source is measured before it is decoded, and decoded no larger than
    // the thumbnail needs. A source that cannot be read goes to the error
    // reporter (Retry reads it again); the thumbnail there stays.
    QImage picture;
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Picture_SaveFile"));
    const bool read = guard.step([&] {
        QSize size;
        bool ok = FreeImage_File_Measure(sPictureSourceFile, size);
        if (ok) {
            const QSize target = Picture_ScaledSize_Get(size, lngThumbnailMaxWidth);
            ok = target == size ? FreeImage_File_Read(sPictureSourceFile, picture)
                                : FreeImage_File_ReadScaled(sPictureSourceFile, target.width(), target.height(),
                                                            picture, true);
        }
        if (!ok)
            throw TarvoError(InvalidPictureError, QStringLiteral("Invalid picture. ") + FreeImage_LastReadError());
    });
    if (!read)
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
