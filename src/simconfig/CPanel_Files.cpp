// The add-on files of a panel: matching add-on files to gauge entries and
// collecting a panel's files for import.
#include "simconfig/CPanel.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "simconfig/CAircraft_SharedReads.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Routines.h"
#include "simconfig/CPanelSound_Shared.h"

#include <QDate>
#include <QLocale>

namespace {

// Indexes of the entries whose file name without extension equals the
// name's without extension (letter case ignored).
QList<int> entries_FindByName(const QStringList &entries, const QString &name)
{
    QList<int> found;
    const QString wanted = File_GetNameWithoutExtension(name);
    // A name such as ".gau" leaves nothing to compare and would otherwise match entries that are
    // just as bare.
    if (wanted.isEmpty())
        return found;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).isEmpty())
            continue;
        QString entry = entries.at(i);
        entry.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (File_GetNameWithoutExtension(entry).compare(wanted, Qt::CaseInsensitive) == 0)
            found.append(i);
    }
    return found;
}

// A list with one empty string stands for "no subfolder". The first portion takes that string's
// place and later ones are added behind it, without a check for repeats.
void portion_Append(QStringList &portions, const QString &subfolder)
{
    // An install subfolder from an entry stays relative to where it is installed.
    const QString clean = InstallSubfolder_Sanitize(subfolder);
    if (portions.size() == 1 && portions.at(0).isEmpty())
        portions[0] = clean;
    else
        portions.append(clean);
}

QString folderPart(const QString &entry)
{
    QString e = entry;
    e.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return Path_GetFolder(e);
}

} // namespace

// Gauge entries are tried first, and the unique collection entries only when none of those match.
// The list leaves with at least one element; a single empty string means that no subfolder is
// asked for, which can go with a result of true.
bool CPanel::Entry_Gauge_FilenameMatchesAGaugeEntryOrGaugeCollectionEntry(CAddon_Item &clsItem,
                                                                          QStringList &sarrayGaugePathPortions) const
{
    sarrayGaugePathPortions = QStringList{QString()};
    const QList<int> matches = entries_FindByName(msarrayGaugeFilenameEntries, clsItem.sName);
    if (!matches.isEmpty()) {
        for (int i : matches) {
            const QString folder = folderPart(msarrayGaugeFilenameEntries.at(i));
            // The collection list runs parallel to the gauge list, and value() gives an empty
            // string past its end. The entry's own folder is preferred to the collection's path
            // below Gauges.
            const QString collection = msarrayGaugeCollectionFilenameEntries.value(i);
            if (!folder.isEmpty())
                portion_Append(sarrayGaugePathPortions, folder);
            else if (!collection.isEmpty() && clsItem.enumAddonFileType() == 25)
                portion_Append(sarrayGaugePathPortions, GaugesPath_SubFolder_Get(collection, false));
        }
        return true;
    }
    const QString root = Entry_Gauge_ExtractRootFilename(clsItem.sName);
    const QList<int> collections = entries_FindByName(msarrayGaugeCollectionFilenameEntriesUnique, root);
    if (collections.isEmpty())
        return false;
    for (int i : collections) {
        const QString folder = folderPart(msarrayGaugeCollectionFilenameEntriesUnique.at(i));
        if (!folder.isEmpty())
            portion_Append(sarrayGaugePathPortions, folder);
    }
    return true;
}

// Adds the files of the panel folder first, then those of the gauges its entries use. The group is
// named before the folder is checked, so an empty or refused folder still leaves a named group.
// The caller's sPanelFolder gets its closing backslash here.
void CPanel::PanelFiles_Get(QString &sPanelFolder, CAddon_ItemGroup &clsGroup, qint32 enumImportAddonNamingMethod,
                            bool boolUpdateAddonItemGroupSourceDetails, bool boolGetSizeTotal, double &dblSizeTotal)
{
    mboolNeverInstallThumbnailBrowserFiles = AircraftFiles_NeverInstallThumbnailFiles();
    // Method 0 uses the aircraft's folder name, as in "B747 panel"; without a panel name it falls
    // back to the dated text of method 1. Other methods leave the group name as it was.
    if (enumImportAddonNamingMethod == 0 && !sName.isEmpty())
        clsGroup.sGroupName = AircraftPath_Part_Get(sConfigurationFile, 1, false) + QStringLiteral(" panel");
    else if (enumImportAddonNamingMethod == 0 || enumImportAddonNamingMethod == 1)
        clsGroup.sGroupName =
            QStringLiteral("Panel addon imported ") + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (sPanelFolder.isEmpty())
        return;
    Path_AddBackslash_InPlace(sPanelFolder);
    // Files are imported only from inside the configuration tree.
    if (!ConfigPath_IsWithin(sPanelFolder, ConfigurationTree_Get(), UnderFolderTest))
        return;

    QStringList files;
    double ignored = 0;
    // The size from the listing is discarded. dblSizeTotal goes to the adds instead, so a
    // thumbnail cache skipped below is not counted.
    Folder_Files_Get(sPanelFolder, files, false, ignored);
    for (const QString &file : std::as_const(files)) {
        if (file.isEmpty())
            continue;
        if (mboolNeverInstallThumbnailBrowserFiles && File_IsThumbnailCache(file))
            continue;
        PanelSound_File_AddToGroup(clsGroup, sPanelFolder, file, true, boolGetSizeTotal, dblSizeTotal);
    }
    GaugeFiles_Existing_Get(clsGroup, boolGetSizeTotal, dblSizeTotal);
    // Comes last because it is given the total that the adds before it have built up.
    if (boolUpdateAddonItemGroupSourceDetails)
        PanelSound_Group_SourceDetails_Set(clsGroup, sPanelFolder, dblSizeTotal);
}

// Works in two passes: first the collections in C, then the gauges in B that have no collection. A
// gauge with a collection is left to the first pass, so its file is not added again in the second.
void CPanel::GaugeFiles_Existing_Get(CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal, double &dblSizeTotal)
{
    QStringList A, B, C;
    Entries_Get(0, false, A, B, C, msarrayGaugeFolders, mlngarrayGaugeTypes);
    const QString panelFolder = Path_AddBackslash(PanelFolder());
    for (const QString &element : std::as_const(C)) {
        if (element.isEmpty())
            continue;
        // gauge stays empty here, which makes Entry_Gauge_Validate accept a collection folder as a
        // whole instead of looking for one gauge in it.
        QString collection = element, gauge, folder, extension;
        bool isCollection = false;
        qint32 type = 0;
        if (!Entry_Gauge_Validate(collection, gauge, folder, isCollection, extension, type))
            continue;
        if (type == GaugeCollectionFolder) {
            // A collection folder is walked only below the panel folder or the
            // simulator's gauges folder, never the gauges folder itself.
            if (ConfigPath_IsSame(folder, GaugesFolder)
                || !(ConfigPath_IsWithin(folder, panelFolder) || ConfigPath_IsWithin(folder, GaugesFolder)))
                continue;
            QStringList folders;
            Folder_Subfolders_Get(folder, folders, false);
            // A single empty string stands for no subfolders and has to go before the folder
            // itself is appended. The loop below runs backwards, so the collection folder is
            // handled before its subfolders.
            if (folders.size() == 1 && folders.at(0).isEmpty())
                folders.clear();
            folders.append(folder);
            for (qsizetype f = folders.size() - 1; f >= 0; --f) {
                QString current = Path_AddBackslash(folders.at(f));
                QStringList files;
                double ignored = 0;
                Folder_Files_Get(current, files, false, ignored);
                for (qsizetype n = files.size() - 1; n >= 0; --n) {
                    // The listed name already has its extension, so none is passed. GaugeFile as
                    // the type just lets the file through the switch in GaugeFile_AddToGroup,
                    // whatever its kind.
                    if (!files.at(n).isEmpty())
                        GaugeFile_AddToGroup(GaugeFile, current, files.at(n), QString(), clsGroup, boolGetSizeTotal,
                                             dblSizeTotal);
                }
            }
        } else {
            GaugeFile_AddToGroup(type, folder, collection, extension, clsGroup, boolGetSizeTotal, dblSizeTotal);
        }
    }
    for (int i = 0; i < B.size(); ++i) {
        if (B.at(i).isEmpty() || !A.value(i).isEmpty())
            continue;
        QString collection, gauge = B.at(i), folder, extension;
        bool isCollection = false;
        qint32 type = 0;
        if (Entry_Gauge_Validate(collection, gauge, folder, isCollection, extension, type))
            GaugeFile_AddToGroup(type, folder, gauge, extension, clsGroup, boolGetSizeTotal, dblSizeTotal);
    }
}

void CPanel::GaugeFile_AddToGroup(qint32 enumGaugeType, const QString &sFolder, const QString &sName_,
                                  const QString &sExtension, CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal,
                                  double &dblSizeTotal) const
{
    // Types that do not stand for a single file, such as GaugeNotFound and GaugeCollectionFolder,
    // are dropped here.
    switch (enumGaugeType) {
    case GaugeFile:
    case GaugeXml:
    case GaugeCollectionFile:
    case GaugeCabinet:
    case GaugeLibrary:
        break;
    default:
        return;
    }
    QString name = sName_;
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A folder in the name is moved to the folder: "C:\FS\Gauges" with "Acme/Clock" and ".gau"
    // gives "C:\FS\Gauges\Acme\" and "Clock.gau". The joined path is normalised before the test
    // below, because a "..\" in the name changes where the file lies.
    const QString folder = Path_AddBackslash(ConfigPath_Normalize(Path_AddBackslash(sFolder) + Path_GetFolder(name)));
    const QString fileName = Path_GetFileName(name) + sExtension;
    // Only files inside the configuration tree or the simulator's gauges folder.
    const QString path = folder + fileName;
    if (!(ConfigPath_IsWithin(path, ConfigurationTree_Get()) || ConfigPath_IsWithin(path, GaugesFolder)))
        return;
    PanelSound_File_AddToGroup(clsGroup, folder, fileName, false, boolGetSizeTotal, dblSizeTotal);
}
