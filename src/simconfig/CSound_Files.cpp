// The files of a sound package, for the import of installed content.
#include "simconfig/CSound.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "simconfig/CAircraft_SharedReads.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Routines.h"
#include "simconfig/CPanelSound_Shared.h"

#include <QDate>
#include <QLocale>

// Names the group first, then adds the files of the folder, then the audio files the configuration
// refers to. An empty folder, one outside the configuration tree or one without files ends the
// work early, so clsGroup may come back named but with nothing added.
void CSound::SoundFiles_Get(const QString &sFolder_Sound, CAddon_ItemGroup &clsGroup,
                            bool boolImportAllFoldersAndFiles, qint32 enumImportAddonNamingMethod,
                            bool boolUpdateAddonItemGroupSourceDetails, bool boolGetSizeTotal, double &dblSizeTotal)
{
    CurrentProcedureName = QStringLiteral("Public Sub SoundFiles_Get");
    mboolNeverInstallThumbnailBrowserFiles = AircraftFiles_NeverInstallThumbnailFiles();
    // Method 0 with a known sound name builds the name from the configuration file's path. Method
    // 0 without one, and method 1, give a dated name; other values leave the group's name as it
    // was.
    if (enumImportAddonNamingMethod == 0 && !sName.isEmpty())
        clsGroup.sGroupName = AircraftPath_Part_Get(sConfigurationFile, 1, false) + QStringLiteral(" sound");
    else if (enumImportAddonNamingMethod == 0 || enumImportAddonNamingMethod == 1)
        clsGroup.sGroupName =
            QStringLiteral("Sound addon imported ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (sFolder_Sound.isEmpty())
        return;
    QString folder = Path_AddBackslash(sFolder_Sound);
    // Files are imported only from inside the configuration tree.
    if (!ConfigPath_IsWithin(folder, ConfigurationTree_Get(), UnderFolderTest))
        return;
    QStringList files;
    double ignored = 0;
    Folder_Files_Get(folder, files, false, ignored);
    // A list holding one empty string also counts as no files.
    if (files.isEmpty() || (files.size() == 1 && files.at(0).isEmpty()))
        return;
    const QString cfgName = Path_GetFileName(sConfigurationFile);
    for (const QString &file : std::as_const(files)) {
        if (file.isEmpty())
            continue;
        // Without the import of everything, only the configuration file itself passes here,
        // whatever its case; audio files follow through SoundFiles_WAVFiles_Get.
        if (!boolImportAllFoldersAndFiles && file.compare(cfgName, Qt::CaseInsensitive) != 0)
            continue;
        if (mboolNeverInstallThumbnailBrowserFiles && File_IsThumbnailCache(file))
            continue;
        PanelSound_File_AddToGroup(clsGroup, folder, file, true, boolGetSizeTotal, dblSizeTotal);
    }
    SoundFiles_WAVFiles_Get(folder, clsGroup, boolGetSizeTotal, dblSizeTotal);
    // Comes last because the size total passed on must have been through both passes.
    if (boolUpdateAddonItemGroupSourceDetails)
        PanelSound_Group_SourceDetails_Set(clsGroup, folder, dblSizeTotal);
}

void CSound::SoundFiles_WAVFiles_Get(const QString &sFolder_Sound, CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal,
                                     double &dblSizeTotal)
{
    Q_UNUSED(sFolder_Sound);
    CurrentProcedureName = QStringLiteral("Public Sub SoundFiles_WAVFiles_Get");
    // Only files that exist, inside the configuration tree or the simulator's sound folder.
    WAVEntries_Get(false, true);
    for (int i = 0; i < msarrayWAVItems.size(); ++i) {
        const QString &name = msarrayWAVItems.at(i);
        // The two lists run in parallel. A folder list that is too short gives an empty string
        // here, and the entry is skipped.
        const QString folder = msarrayWAVFolders.value(i);
        if (name.isEmpty() || folder.isEmpty())
            continue;
        PanelSound_File_AddToGroup(clsGroup, folder, name, false, boolGetSizeTotal, dblSizeTotal);
    }
}
