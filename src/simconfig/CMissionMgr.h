#pragma once

#include <QString>
#include <QStringList>

class CAddon_ItemGroup;

// The missions installed in the simulator: folders below the Missions folder
// that hold a mission file (a name ending in "flt"), the simulator's own
// missions, and one mission folder turned into an add-on group for import.
//
// A mission's group holds the files of its folder and of its subfolders,
// except subfolders that are missions themselves (each is imported on its
// own). A folder reached again through a link is taken once.
class CMissionMgr
{
public:
    bool Mission_FolderIsAMissionFolder(const QString &sFolder, QString &sFilename) const;
    // Appends the missions found to the lists; True when any was found.
    bool Missions_All_Load(qint16 &intMissions);
    void MissionFolders_Get(QStringList &sMissionFoldersOUT) const;
    void MissionFilenames_Get(QStringList &sMissionFilenamesOUT) const;
    bool MissionsFiles_Get(const QString &sMissionFile, const QString &sMissionFolder, CAddon_ItemGroup &clsGroup,
                           bool boolImportAllFoldersAndFiles, qint32 enumImportAddonNamingMethod);

    // True when the folder is one of the simulator's own missions: its path
    // below the Missions folder is a shipped mission's (letter case ignored).
    bool Mission_IsAShippedFSMission(const QString &sMissionFolder);

private:
    void MissionsFiles_GroupDetails_Set(const QString &sFolder, const QString &sMissionFile,
                                        qint32 enumImportAddonNamingMethod, CAddon_ItemGroup &clsGroup) const;
    void MissionsFiles_FolderFiles_Add(const QString &sFolder, double &dblSizeTotal, CAddon_ItemGroup &clsGroup) const;

    QStringList sarrayMissionFolders;
    QStringList sarrayMissionFilenames;
    QStringList sarrayShippedMissionFolders;
};
