/*
 * Finds the mission folders below MissionsFolder and collects the files of one mission into an
 * add-on group. A folder counts as a mission when a flight file lies directly in it, and both the
 * search and the collection rest on that test. Missions_All_Load fills two parallel lists that the
 * getters then hand out, while MissionsFiles_Get works on a single folder and does not need that
 * search to have run. Both walks remember folders by their identity on the host, so links that
 * lead back up cannot make them run forever. MissionsFolder has to be set before the search and
 * before the test for shipped missions.
 */
#include "simconfig/CMissionMgr.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

#include <QDate>
#include <QLocale>
#include <QSet>

#include <memory>
#include <utility>

namespace {

// Paths relative to MissionsFolder. Each is compared whole with the rest of a folder path, so an
// entry without its closing backslash would never match.
const char *const kShippedMissions[] = {
    "Airline Pilot\\Amsterdam\\", "Airline Pilot\\Caribbean\\", "Airline Pilot\\Monsoon\\", "Airline Pilot\\Quito\\",
    "Airline Pilot\\RomeNaples\\", "Backcountry\\AleutianCargo\\", "Backcountry\\Amazon\\", "Backcountry\\Congo\\",
    "Backcountry\\Denali\\", "Backcountry\\GamePark\\", "Backcountry\\Lost Treasure\\", "Backcountry\\Whiteout\\",
    "Challenges\\DownUnder\\", "Challenges\\FlourPower\\", "Challenges\\JetCity\\", "Challenges\\JetTruck\\",
    "Challenges\\Limited Options\\", "Challenges\\LoopyLarry\\", "Challenges\\RedBullSalzburg\\",
    "Challenges\\RedBullSalzburg2\\", "Emergency\\Avalanche\\", "Emergency\\BalticSeaRescue\\", "Emergency\\CAP\\",
    "Emergency\\FoulWeather\\", "Emergency\\KeysKayakers\\", "Emergency\\MissingCoworker\\",
    "Emergency\\StHelensEvac\\", "Emergency\\Triangle\\", "Just for Fun\\AustrianSoaring\\", "Just for Fun\\Flyin\\",
    "Just for Fun\\SwedishSoaring\\", "Law Enforcement\\CustomsIntercept\\", "Military\\AntennaPackage\\",
    "Military\\CarrierLandingIMC\\", "Military\\CarrierPractice\\", "Military\\CorkscrewApproach\\",
    "Military\\PayloadRecovery\\", "Military\\RocketLaunchAirCover\\", "Military\\USCGTransport\\",
    "Pilot for Hire\\747Test\\", "Pilot for Hire\\B58Search\\", "Pilot for Hire\\Catalina\\",
    "Pilot for Hire\\DutchHarbor\\", "Pilot for Hire\\ExecutiveTour\\", "Pilot for Hire\\KwazuluRhinoRescue\\",
    "Pilot for Hire\\Lost in the Snow\\", "Pilot for Hire\\OilRig\\", "Pilot for Hire\\ParisAirshow\\",
    "Pilot for Hire\\ResortSupply\\", "Pilot for Hire\\SanJuan\\", "Pilot for Hire\\SecretShuttle\\",
    "Pilot for Hire\\SugarloafRepair\\", "Pilot for Hire\\Telluride\\", "Pilot for Hire\\TokyoExec\\",
    "Pilot for Hire\\Vinyard\\", "Pilot for Hire\\Yakutat\\", "Racing\\GreekXC\\", "Racing\\HoopRaceCourse\\",
    "Racing\\JetCanyon\\", "Racing\\MindenXC\\", "Racing\\MP_Secret_Island_Race\\",
    "Racing\\RB MP Templehof Intermediate\\", "Racing\\RB_Istanbul_2006\\", "Racing\\RB_Longleat_2006\\",
    "Racing\\RB_MP_Istanbul_Advanced\\", "Racing\\RB_MP_Istanbul_Expert\\", "Racing\\RB_MP_Istanbul_Intermediate\\",
    "Racing\\RB_MP_Longleat_Advanced\\", "Racing\\RB_MP_Longleat_Expert\\", "Racing\\RB_MP_Longleat_Intermediate\\",
    "Racing\\RB_MP_Tempelhof_Advanced\\", "Racing\\RB_MP_Tempelhof_Expert\\", "Racing\\RB_SP_Istanbul_Advanced\\",
    "Racing\\RB_SP_Istanbul_Expert\\", "Racing\\RB_SP_Istanbul_Intermediate\\", "Racing\\RB_SP_Longleat_Advanced\\",
    "Racing\\RB_SP_Longleat_Expert\\", "Racing\\RB_SP_Longleat_Intermediate\\", "Racing\\RB_SP_Tempelhof_Advanced\\",
    "Racing\\RB_SP_Tempelhof_Expert\\", "Racing\\RB_SP_Tempelhof_Intermediate\\", "Racing\\RB_Tempelhof_2006\\",
    "Racing\\Reno MP flying start\\", "Racing\\Reno MP pace start\\", "Racing\\Reno SP flying start\\",
    "Racing\\Reno_Single_Player\\", "Test Pilot\\HighAltitudeIntercept\\", "Test Pilot\\Vomit Comet\\",
    "The Good Life\\A380\\", "The Good Life\\ChannelCrossing\\", "The Good Life\\Hawaiian\\",
    "The Good Life\\Innsbruck\\", "The Good Life\\Sitka\\", "The Good Life\\SwissOuting\\",
    "Tutorials\\CarrierTutorial\\", "Tutorials\\GSNovice\\", "Tutorials\\GSPilot\\", "Tutorials\\GSVeteran\\",
    "Tutorials\\SlingloadTutorial\\", "Tutorials\\Tutorial01\\", "Tutorials\\Tutorial02\\", "Tutorials\\Tutorial03\\",
    "Tutorials\\Tutorial04\\", "Tutorials\\Tutorial05\\", "Tutorials\\Tutorial06\\", "Tutorials\\Tutorial07\\",
    "Tutorials\\Tutorial08\\", "Tutorials\\Tutorial09\\", "Tutorials\\Tutorial10\\", "Tutorials\\Tutorial11\\",
};

// Identity of a host folder, to take a folder reached through a link once.
using FolderId = std::pair<quint64, quint64>;

// Two paths that lead to the same folder give the same pair of device and inode. On False id is
// left untouched, and the callers then handle the folder without the check for repeats.
bool folderId(const QString &folder, FolderId &id)
{
    const HostFileInfo info = HostFile_Info(FilePath_Host(folder));
    if (!info.exists)
        return false;
    id = {info.device, info.inode};
    return true;
}

// The direct subfolders of a folder, each with "\", in listing order.
QStringList subfolders(const QString &folder)
{
    QStringList list;
    QString f = folder;
    Folder_Subfolders_Get(f, list, true);
    // An empty entry left in the list would be taken for a folder by both walks.
    list.removeAll(QString());
    return list;
}

} // namespace

// The first flight file in listing order wins when a folder holds several. sFilename is empty
// whenever the answer is False.
bool CMissionMgr::Mission_FolderIsAMissionFolder(const QString &sFolder, QString &sFilename) const
{
    sFilename.clear();
    QStringList files;
    QString folder = Path_AddBackslash(sFolder);
    double size = 0;
    Folder_Files_Get(folder, files, false, size);
    for (const QString &name : std::as_const(files)) {
        if (!name.isEmpty() && String_Ending_Get(name, 3) == QLatin1String("flt")) {
            sFilename = name;
            return true;
        }
    }
    return false;
}

// Missions are appended to whatever the two lists already hold, and the count covers the whole
// list. intMissions is left unchanged when this call finds none.
bool CMissionMgr::Missions_All_Load(qint16 &intMissions)
{
    bool found = false;
    if (MissionsFolder.isEmpty())
        return false;
    // Level by level; a folder reached again through a link is listed once.
    QSet<FolderId> seen;
    FolderId rootId;
    // The root is marked as seen but not tested itself, so a flight file lying directly in it
    // makes no mission, and a link back to it is skipped.
    if (folderId(MissionsFolder, rootId))
        seen.insert(rootId);
    QStringList level = subfolders(MissionsFolder);
    while (!level.isEmpty()) {
        QStringList next;
        for (const QString &folder : std::as_const(level)) {
            FolderId id;
            if (folderId(folder, id)) {
                if (seen.contains(id))
                    continue;
                seen.insert(id);
            }
            QString file;
            if (Mission_FolderIsAMissionFolder(folder, file)) {
                found = true;
                // Both lists grow together: the same index gives a mission's folder and its flight
                // file.
                sarrayMissionFolders.append(folder);
                sarrayMissionFilenames.append(file);
            }
            // The subfolders of a mission are searched too, so a mission nested in another gets
            // its own entry.
            next.append(subfolders(folder));
        }
        // Going level by level puts shallow folders first: with A and B in the root and C inside
        // A, the order is A, B, C.
        level = next;
    }
    // Only the count is capped to fit 16 bits: 40,000 missions give 32767, while the lists keep
    // them all.
    if (found)
        intMissions = qint16(qMin<qsizetype>(sarrayMissionFolders.size(), 32767));
    return found;
}

void CMissionMgr::MissionFolders_Get(QStringList &sMissionFoldersOUT) const
{
    // With no missions the caller gets one empty string rather than an empty list, so a single
    // entry does not prove that a mission was found. MissionFilenames_Get does the same, which
    // keeps the two results equally long.
    sMissionFoldersOUT = sarrayMissionFolders.isEmpty() ? QStringList{QString()} : sarrayMissionFolders;
}

void CMissionMgr::MissionFilenames_Get(QStringList &sMissionFilenamesOUT) const
{
    sMissionFilenamesOUT = sarrayMissionFilenames.isEmpty() ? QStringList{QString()} : sarrayMissionFilenames;
}

bool CMissionMgr::Mission_IsAShippedFSMission(const QString &sMissionFolder)
{
    // The table is turned into strings on the first call and kept in the member for later ones.
    if (sarrayShippedMissionFolders.isEmpty())
        for (const char *m : kShippedMissions)
            sarrayShippedMissionFolders.append(QString::fromLatin1(m));
    const QString folder = Path_AddBackslash(sMissionFolder);
    if (MissionsFolder.isEmpty() || !folder.startsWith(MissionsFolder, Qt::CaseInsensitive))
        return false;
    // MissionsFolder must end with a backslash, or the rest would begin with one and match no
    // entry. With "C:\FS\Missions\" as the root, "C:\FS\Missions\Tutorials\Tutorial01" gives
    // "Tutorials\Tutorial01\", which is in the table.
    const QString relative = folder.mid(MissionsFolder.size());
    return sarrayShippedMissionFolders.contains(relative, Qt::CaseInsensitive);
}

bool CMissionMgr::MissionsFiles_Get(const QString &sMissionFile, const QString &sMissionFolder,
                                    CAddon_ItemGroup &clsGroup, bool boolImportAllFoldersAndFiles,
                                    qint32 enumImportAddonNamingMethod)
{
    Q_UNUSED(boolImportAllFoldersAndFiles)
    if (sMissionFolder.isEmpty())
        return false;
    const QString folder = Path_AddBackslash(sMissionFolder);
    if (Mission_IsAShippedFSMission(folder)) {
        clsGroup.sAuthors = QStringLiteral("Microsoft");
        clsGroup.boolOriginalFSAddon = true;
    }
    // The group's details are set before any file is collected, so they may have changed even when
    // the result is False.
    MissionsFiles_GroupDetails_Set(folder, sMissionFile, enumImportAddonNamingMethod, clsGroup);

    double total = 0;
    QSet<FolderId> seen;
    // Subfolders that are missions of their own are left to their own import.
    std::function<void(const QString &)> addFolder = [&](const QString &f) {
        FolderId id;
        // Without this check a link to a parent folder would make the recursion endless, and a
        // folder reached twice would add its files and size twice.
        if (folderId(f, id)) {
            if (seen.contains(id))
                return;
            seen.insert(id);
        }
        MissionsFiles_FolderFiles_Add(f, total, clsGroup);
        for (const QString &sub : subfolders(f)) {
            QString file;
            // Only subfolders are tested, so the starting folder is collected although it holds a
            // flight file itself. A subfolder that is skipped takes everything below it along.
            if (Mission_FolderIsAMissionFolder(sub, file))
                continue;
            addFolder(sub);
        }
    };
    addFolder(folder);

    // Counts all items of the group, including those it held before the call.
    if (clsGroup.colAddonItems.Count() < 1)
        return false;
    clsGroup.sSource_Name = folder + sMissionFile;
    clsGroup.lngSource_Type = 2;
    clsGroup.lngSource_Total_Files = clsGroup.colAddonItems.Count();
    clsGroup.lngSource_Size = Number_ToLong(total);
    QDateTime created;
    // The installation date is the mission folder's creation time; when that cannot be had, the
    // group keeps the date it came with.
    if (File_CreationTime_Get(folder, created))
        clsGroup.dteDateInstalled = created;
    return true;
}

void CMissionMgr::MissionsFiles_GroupDetails_Set(const QString &sFolder, const QString &sMissionFile,
                                                 qint32 enumImportAddonNamingMethod, CAddon_ItemGroup &clsGroup) const
{
    QStringList lines;
    // Without a readable flight file the group keeps the name and description it came with.
    if (!INI_File_ReadToArray(sFolder + sMissionFile, lines))
        return;
    // The dated name is the fallback: it stays when another naming method is chosen or the flight
    // file has no title. With method 0 and the title "Night Rescue" the group becomes "Night
    // Rescue mission".
    clsGroup.sGroupName = String_Capitalize(AddonTypeWord_Mission()) + QStringLiteral(" addon imported ")
        + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    QString value;
    if (enumImportAddonNamingMethod == 0
        && INI_Array_GetKeyValue(lines, QStringLiteral("Main"), QStringLiteral("Title"), true, value))
        clsGroup.sGroupName = String_ControlChars_Remove(value) + QStringLiteral(" mission");
    // The description is taken whatever the naming method.
    if (INI_Array_GetKeyValue(lines, QStringLiteral("Main"), QStringLiteral("Description"), true, value))
        clsGroup.sGroupDescription = String_Quotes_Remove(value, true);
}

void CMissionMgr::MissionsFiles_FolderFiles_Add(const QString &sFolder, double &dblSizeTotal,
                                                CAddon_ItemGroup &clsGroup) const
{
    QStringList names;
    QString folder = sFolder;
    double size = 0;
    Folder_Files_Get(folder, names, true, size);
    // The folder's size is added to the caller's running total, which spans all folders of the
    // mission.
    dblSizeTotal += size;
    names.removeAll(QString());
    if (names.isEmpty())
        return;
    // The items are added in the order of this list, so sorting has to come before the loop.
    Array_SortByColumn(names, 0, 0, 0);
    for (const QString &name : std::as_const(names)) {
        if (name.isEmpty())
            continue;
        // Each file needs an item of its own, as the group is handed a shared pointer to it.
        auto item = std::make_shared<CAddon_Item>();
        item->sFolder_Current = sFolder;
        item->sName = name;
        // All three names start out the same, so the file is set to be installed under the name it
        // has now.
        item->sName_Installation = name;
        item->sName_PreferredInstallation = name;
        item->boolProcess = true;
        qint32 key = 0;
        clsGroup.Add(item, false, key);
    }
}
