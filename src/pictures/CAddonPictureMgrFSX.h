#pragma once

#include <QString>
#include <QtGlobal>

class CAircraft;
class CPanel;
class QWidget;

// The simulator's own picture of an aircraft variant or a panel: the file
// "Thumbnail.jpg" in the variant's texture folder or in the panel's folder
// (the aliased panel's folder for an alias). Finds it, loads it into an
// image control, writes a new one from any picture file (scaled down to the
// maximum width, keeping the proportions), deletes it, and says whether it
// exists. The first thumbnail ever deleted or replaced in a folder is kept
// as "Thumbnail Backup.jpg" beside it and never overwritten; a thumbnail is
// deleted or replaced only once that backup exists.
class CAddonPictureMgrFSX
{
public:
    CAddonPictureMgrFSX();

    qint32 enumAddonItemCategory = -1; // 0 aircraft variant, 1 panel
    const CAircraft *clsAircraft = nullptr;
    const CPanel *clsPanel = nullptr;
    QString sPictureSourceFile;
    QWidget *imagePicture = nullptr;
    QString sPictureTargetFile;
    QString sPictureBackupFilename;
    QString sPictureTargetFolderOverride;
    qint32 lngThumbnailMaxWidth = 0;
    qint32 lngWidth = 0;
    qint32 lngHeight = 0;

    // Sets the item and looks the thumbnail up; False when no folder was found.
    bool Initialize(qint32 enumAddonItemCategoryIN, const QString &sPictureSourceFileIN, const CAircraft *CAircraftIN,
                    const CPanel *CPanelIN);
    // True when a thumbnail existed and is gone now (its backup kept).
    bool Picture_DeleteFile();
    bool Picture_LoadFile();
    bool Picture_SaveFile();
    bool Picture_Exists();

    QString backupPath() const { return m_backupPath; }

private:
    bool lookUp();
    // Keeps the first thumbnail of the folder; True when the backup exists afterwards.
    bool backupEnsure();

    QString m_backupPath;
};
