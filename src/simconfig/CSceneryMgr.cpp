/*
 * Turns scenery areas into groups of addon files, shows and looks up those groups, renames area
 * folders and reads airport names from the simulator's INDEX_FILE. An area's Local value is
 * resolved to a full folder, split into its Scenery and Texture subfolders, and the files found
 * there become items of a CAddon_ItemGroup, which the viewer and the database lookup then read. A
 * rename goes from protection check and prompt to the disk, then the library, then the database,
 * because each step relies on the one before. Index bytes are kept between lookups and read again
 * when the file's time changes.
 */
#include "simconfig/CSceneryMgr.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFileKinds.h"
#include "common/HourglassScope.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modTextFiles.h"
#include "platform/TextFile.h"
#include "simconfig/ISceneryDatabase.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

#include <QLocale>

#include <algorithm>

namespace {

// The simulator's own scenery areas, below its Scenery folder, and the base
// names of their default pictures.
struct StockArea {
    // Relative to SceneryFolder and ending with a backslash, since it is appended to that folder
    // and compared as a whole path.
    const char *folder;
    // Empty where the area has no default picture, as for Global and Props.
    const char *picture;
};
// The size is written out, so a new row needs a higher number here. The loops below run over the
// whole array, and a row left unfilled would hand them null pointers.
const StockArea kStockAreas[18] = {
    {"Cities\\LasVegas\\", "lasvegas"}, {"Cities\\Oshkosh\\", "oshkosh"}, {"Cities\\Rio\\", "riodejan"},
    {"Cities\\StMaarten\\", "stmaarte"}, {"World\\", "world"},           {"BASE\\", "base"},
    {"SAME\\", "same"},                 {"OCEN\\", "ocen"},             {"NAMW\\", "namw"},
    {"NAME\\", "name"},                 {"NAMC\\", "namc"},             {"EURW\\", "eurw"},
    {"EURE\\", "eure"},                 {"AUST\\", "aust"},             {"ASIA\\", "asia"},
    {"AFRI\\", "afri"},                 {"Global\\", ""},               {"Props\\", ""},
};

// These two values also appear as plain 2 and 5 where Scenery_Files_View_Lists sorts items by
// AnalyzeType, so they have to be changed together.
const int kSceneryKind = 2;
const int kTextureKind = 5;

bool isSceneryFileType(const QString &name)
{
    return FileType_Name_GetFromFilename(name).compare(QLatin1String("scenery"), Qt::CaseInsensitive) == 0;
}

// Adds to totalSize instead of setting it, so calls for several folders build one sum. The caller
// must start it at 0, or pass null when sizes are not wanted.
QStringList listFiles(const QString &folder, double *totalSize)
{
    QString f = folder;
    QStringList names;
    double size = 0;
    Folder_Files_Get(f, names, totalSize != nullptr, size);
    if (totalSize)
        *totalSize += size;
    names.removeAll(QString());
    return names;
}

void statusText(QStatusBar *bar, const QString &text)
{
    if (bar)
        SceneryStatusBar_Text_Set(bar, text);
}

} // namespace

// The index path is fixed here by plain joining, so SimulatorFolder must be set, with its final
// backslash, before the object is made. The "::" picks the class, because a member here has the
// same name.
CSceneryMgr::CSceneryMgr()
    : CSceneryCfgMgr(std::make_shared<::CSceneryCfgMgr>()),
      m_indexPath(SimulatorFolder + QStringLiteral("INDEX_FILE"))
{
}

QString CSceneryMgr::SceneryArea_Folder_Get(const CSceneryCfgItem &area)
{
    return Path_Relative_Resolve(SimulatorFolder, area.sLocal.trimmed());
}

bool CSceneryMgr::Scenery_All_Load()
{
    return CSceneryCfgMgr->SceneryCfg_Load();
}

// The folder is changed too: "C:\Sim\Town" comes back as "C:\Sim\Town\", with
// "C:\Sim\Town\Scenery\" and "C:\Sim\Town\Texture\". These are names only; nothing is looked up on
// disk. An empty folder gives two empty names.
void CSceneryMgr::Scenery_Folder_GetScenerySubfolderNames(QString &folder, QString &sceneryFolder,
                                                          QString &textureFolder)
{
    sceneryFolder.clear();
    textureFolder.clear();
    if (folder.isEmpty())
        return;
    folder = Path_AddBackslash(folder);
    sceneryFolder = folder + QStringLiteral("Scenery\\");
    textureFolder = folder + QStringLiteral("Texture\\");
}

// The return value tells which source was used, not success: true for the folder from the
// automatic placement setting, false for AddonSceneryFolder.
bool CSceneryMgr::Scenery_Folder_DefaultInstallation_Get(QString &folder) const
{
    if (Registry_GetBoolean(QStringLiteral("Addon Installation"), QStringLiteral("Auto Place Scenery in Folder"),
                            true)) {
        folder = Registry_AutoPlaceFolderName_Get(QStringLiteral("Addon Installation"),
                                                  QStringLiteral("Auto Place Scenery Folder Name"));
        return true;
    }
    folder = AddonSceneryFolder;
    return false;
}

// Matches whole paths only, so the argument needs its final backslash, and a folder below a stock
// area is not itself stock.
bool CSceneryMgr::Scenery_IsStockScenery(const QString &path)
{
    if (SceneryFolder.isEmpty())
        return false;
    const QString p = path.trimmed();
    for (const StockArea &row : kStockAreas)
        if (p.compare(SceneryFolder + QLatin1String(row.folder), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Both lists have one entry per table row in the same order, so an index in one fits the other; a
// picture name may be empty.
void CSceneryMgr::Pictures_Scenery_List_Get(QStringList &folders, QStringList &pictureNames)
{
    folders.clear();
    pictureNames.clear();
    for (const StockArea &row : kStockAreas) {
        folders.append(QLatin1String(row.folder));
        pictureNames.append(QLatin1String(row.picture));
    }
}

// Takes the names by value in order to sort them. The type filter applies to the Scenery folder
// alone: without importAll, other file types there are dropped, while every file of a Texture
// folder is taken.
void CSceneryMgr::SceneryFiles_AddToGroup(QStringList names, bool importAll, const QString &folder, int kind,
                                          CAddon_ItemGroup &group)
{
    names.removeAll(QString());
    if (names.isEmpty())
        return;
    std::sort(names.begin(), names.end());
    for (const QString &name : std::as_const(names)) {
        if (!importAll && kind == kSceneryKind && !isSceneryFileType(name))
            continue;
        auto item = std::make_shared<CAddon_Item>();
        item->sFolder_Current = folder;
        item->sName = name;
        item->sName_Installation = name;
        item->sName_PreferredInstallation = name;
        item->boolProcess = true;
        qint32 key = 0;
        group.Add(item, false, key);
    }
}

// Names the group and attaches the area's library details before looking for files. After a false
// result, for an area with no Local value or no usable files, the group therefore still carries
// both.
bool CSceneryMgr::SceneryFiles_Get(const CSceneryCfgItem &area, CAddon_ItemGroup &group,
                                   bool boolImportAllFoldersAndFiles, int intGroupNamingMethod)
{
    group.sGroupName = QStringLiteral("Scenery addon imported ") +
                       QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // Naming method 0 prefers the area's title; an untitled area keeps the name with date and
    // time.
    if (intGroupNamingMethod == 0 && !area.sTitle.isEmpty())
        group.sGroupName = area.sTitle + QStringLiteral(" scenery");

    const QString folder = SceneryArea_Folder_Get(area);
    auto details = std::make_shared<CAddon_Item>();
    details->boolScenery_Activate = area.boolEnabled;
    details->colScenery_Parameters = area.colOtherLines;
    details->intScenery_Area = qint16(::CSceneryCfgMgr::Area_ConvertTextToInteger(area.sArea));
    details->intSceneryLayer = qint16(area.intLayer);
    details->sScenery_Path = folder;
    details->sScenery_Title = area.sTitle;
    group.CAddon_Item_SceneryLibraryDetails = details;

    if (area.sLocal.trimmed().isEmpty())
        return false;
    QString areaFolder = folder, sceneryFolder, textureFolder;
    Scenery_Folder_GetScenerySubfolderNames(areaFolder, sceneryFolder, textureFolder);
    // Has to follow the call above, which gives areaFolder the final backslash that the table
    // comparison needs.
    if (Scenery_IsStockScenery(areaFolder)) {
        group.sAuthors = QStringLiteral("Microsoft");
        group.boolOriginalFSAddon = true;
    }
    double total = 0;
    // The total covers every file listed in the two folders, including those the type filter
    // leaves out of the group.
    SceneryFiles_AddToGroup(listFiles(sceneryFolder, &total), boolImportAllFoldersAndFiles, sceneryFolder,
                            kSceneryKind, group);
    SceneryFiles_AddToGroup(listFiles(textureFolder, &total), boolImportAllFoldersAndFiles, textureFolder,
                            kTextureKind, group);
    if (group.colAddonItems.IsEmpty())
        return false;
    group.sSource_Name = areaFolder;
    group.lngSource_Type = 2; // imported
    group.lngSource_Total_Files = group.colAddonItems.Count();
    group.lngSource_Size = qint64(total);
    return true;
}

// Adds just one item, the first scenery file in listing order, which is not sorted here. Enough
// when a single file has to stand for the area.
bool CSceneryMgr::SceneryFiles_GetPrimary(const CSceneryCfgItem &area, CAddon_ItemGroup &group)
{
    if (area.sLocal.trimmed().isEmpty())
        return false;
    QString areaFolder = SceneryArea_Folder_Get(area), sceneryFolder, textureFolder;
    Scenery_Folder_GetScenerySubfolderNames(areaFolder, sceneryFolder, textureFolder);
    for (const QString &name : listFiles(sceneryFolder, nullptr)) {
        if (!isSceneryFileType(name))
            continue;
        auto item = std::make_shared<CAddon_Item>();
        item->sFolder_Current = sceneryFolder;
        item->sName = name;
        item->sName_Installation = name;
        item->sName_PreferredInstallation = name;
        item->boolProcess = true;
        qint32 key = 0;
        group.Add(item, false, key);
        return true;
    }
    return false;
}

// Unlike SceneryFiles_GetPrimary, this adds all matching "*.bgl" files, sorted, and falls back to
// sRemote when there is no Local value. Textures are not read. The result looks at the whole
// group, so pass an empty one.
bool CSceneryMgr::SceneryFiles_GetFirst(const CSceneryCfgItem &area, CAddon_ItemGroup &group)
{
    const QString local = area.sLocal.trimmed().isEmpty() ? area.sRemote.trimmed() : area.sLocal.trimmed();
    QString areaFolder = Path_Relative_Resolve(SimulatorFolder, local), sceneryFolder, textureFolder;
    Scenery_Folder_GetScenerySubfolderNames(areaFolder, sceneryFolder, textureFolder);
    if (!sceneryFolder.isEmpty()) {
        QStringList names;
        QString pattern = QStringLiteral("*.bgl");
        Folder_Files_GetByPattern(sceneryFolder, names, pattern);
        SceneryFiles_AddToGroup(names, false, sceneryFolder, kSceneryKind, group);
    }
    return !group.colAddonItems.IsEmpty();
}

// Fills a temporary group with the area's scenery files and asks the database about it. Without
// files or without a database the answer is false and addonMasterKeys is left as it was.
bool CSceneryMgr::SceneryItem_IsInDatabase(const CSceneryCfgItem &area, QStringList &addonMasterKeys)
{
    CAddon_ItemGroup group;
    if (!SceneryFiles_GetFirst(area, group))
        return false;
    ISceneryDatabase *db = SceneryDatabase_Get();
    return db && db->Addon_Database_IsAlreadyIn(group, addonMasterKeys, true);
}

bool CSceneryMgr::Scenery_Files_View_Lists(const CSceneryCfgItem &area, QString &title, QStringList &sceneryNames,
                                           QStringList &textureNames)
{
    title = QStringLiteral("Scenery Files for '") + area.Name_Get() + QStringLiteral("'");
    sceneryNames.clear();
    textureNames.clear();
    CAddon_ItemGroup group;
    group.enumAddonTypeCategory = 6;
    if (!SceneryFiles_Get(area, group, false, 1))
        return false;
    for (int i = 0; i < group.colAddonItems.Count(); ++i) {
        const auto &item = group.colAddonItems.At(i);
        // The item's analyzed type decides the list, not the folder it was found in; an item of
        // any other type appears in neither.
        const qint32 category = item->AnalyzeType();
        if (category == 2)
            sceneryNames.append(item->sName);
        else if (category == 5)
            textureNames.append(item->sName);
    }
    return true;
}

void CSceneryMgr::Scenery_Files_View(const CSceneryCfgItem &area)
{
    QString title;
    QStringList scenery, textures;
    if (!Scenery_Files_View_Lists(area, title, scenery, textures))
        return;
    // Categories and messages are matched by position, so both are extended together and an empty
    // kind is left out of both.
    QStringList categories;
    QList<QStringList> messages;
    if (!scenery.isEmpty()) {
        categories << QStringLiteral("Scenery");
        messages << scenery;
    }
    if (!textures.isEmpty()) {
        categories << QStringLiteral("Textures");
        messages << textures;
    }
    ProcessResults_Show(title, messages, false, false, false, QString(), categories);
}

// Checks a new folder path for the rename prompt; currentPath is the folder's present place.
bool CSceneryMgr::ValidateItemName(const QString &proposedPath, QString &message, const QString &currentPath) const
{
    QString proposed = proposedPath;
    if (!Path_Validate(proposed, message))
        return false;
    // Keeping the present name, with or without a final backslash or in other letter case, is
    // accepted. This must come before the existence test, which would otherwise refuse the folder
    // because of itself.
    if (proposed.compare(Path_AddBackslash(currentPath), Qt::CaseInsensitive) == 0 ||
        proposedPath.compare(currentPath, Qt::CaseInsensitive) == 0)
        return true;
    if (Folder_Exists(proposed)) {
        message = QStringLiteral("Folder already exists.");
        return false;
    }
    return true;
}

// Returns 0 on success, 1 for an area without a Local value and 2 for every other end, including a
// cancelled prompt. Nothing is rolled back: after a database failure the result is 2 although the
// folder and the library already have the new name. The library is changed in memory only.
qint16 CSceneryMgr::Scenery_Folder_Rename(const CSceneryCfgItem &area, QStatusBar *statusBar)
{
    if (area.sLocal.trimmed().isEmpty()) {
        statusText(statusBar, QStringLiteral("Only scenery areas covering Local locations may be renamed."));
        return 1;
    }
    // Copied because the area may be one of the library's own items, whose sLocal is rewritten by
    // SceneryItems_UpdateLocalPath while the old text is still needed for comparison.
    const QString oldLocal = area.sLocal;
    const QString oldFolder = SceneryArea_Folder_Get(area);
    // The folder comes from scenery.cfg and may lie anywhere, but a drive, the
    // prefix, the Windows, program or simulator folder or one holding them
    // is never renamed.
    const QString protection = Folder_Protection_Get(oldFolder);
    if (!protection.isEmpty()) {
        MsgBox(protection + QStringLiteral(" It cannot be renamed."), vbOKOnly + vbExclamation,
               QStringLiteral("Folder Protected"));
        return 2;
    }
    ISceneryFolderRenamer *renamer = SceneryFolderRenamer_Get();
    if (!renamer)
        return 2;
    QString before, currentPortion, newPortion;
    const auto validator = [this](const QString &proposed, QString &message, const QString &current) {
        return ValidateItemName(proposed, message, current);
    };
    if (!renamer->ItemFolder_NewName_Prompt(oldFolder, kSceneryKind, validator, false, statusBar, before,
                                            currentPortion, newPortion))
        return 2;

    // Starts after the prompt, so the user does not answer it under a wait cursor.
    HourglassScope hourglass;
    statusText(statusBar, QStringLiteral("Renaming scenery folder..."));
    const QString newFolder = Path_AddBackslash(before + newPortion);
    if (!renamer->ItemFolder_RenameOrMove(oldFolder, newFolder, statusBar))
        return 2;
    // The disk is asked again before anything else is updated, so library and database are not
    // pointed at a folder that is not there.
    if (!Folder_Exists(newFolder)) {
        statusText(statusBar, QStringLiteral("Could not update folder."));
        return 2;
    }
    // Areas in folders below this one moved with it.
    QList<QPair<QString, QString>> moved;
    if (!CSceneryCfgMgr->SceneryItems_UpdateLocalPath(oldLocal, Path_Relative_Get(SimulatorFolder, newFolder),
                                                      &moved))
        MsgBox(QStringLiteral("An error occured while updating the scenery area list."), vbOKOnly + vbExclamation,
               QStringLiteral("Error"));
    statusText(statusBar, QStringLiteral("Updating database..."));
    ISceneryDatabase *db = SceneryDatabase_Get();
    // This first replacement goes by the text of oldFolder. Pairs whose old path begins with that
    // text are skipped below as already covered; the others get a replacement of their own, and
    // after the first failure no more are tried.
    bool recorded = db && db->Addon_Database_FolderPath_Replace(oldFolder, newFolder, kSceneryKind);
    // The records of an area are kept under its folder as the library writes
    // it: one written another way ("/", "..") is not below the old folder's text.
    for (const auto &[before, after] : std::as_const(moved))
        if (recorded && !before.startsWith(oldFolder, Qt::CaseInsensitive))
            recorded = db->Addon_Database_FolderPath_Replace(before, after, kSceneryKind);
    if (!recorded) {
        MsgBox(QStringLiteral("An error occured while updating the database"), vbOKOnly + vbExclamation,
               QStringLiteral("Error"));
        return 2;
    }
    return 0;
}

// Reads the file only when nothing is held yet or its time is unknown or different. After a failed
// read the result is false, and the older bytes and time stay as they were.
bool CSceneryMgr::SceneryINDEX_FILE_Load()
{
    QDateTime time;
    qint64 size = 0;
    const bool haveTime = File_GetDateTimeAndSize(m_indexPath, time, size);
    if (!m_indexBytes.isEmpty() && haveTime && time == m_indexTime)
        return true;
    QByteArray bytes;
    if (!File_ReadBytes(m_indexPath, bytes))
        return false;
    // Bytes and time are set together after a good read, so the stored time belongs to the stored
    // content.
    m_indexBytes = bytes;
    m_indexTime = time;
    return true;
}

// An empty result means no index, no ID or no match; "?" means the ID was found but has no
// readable name.
QString CSceneryMgr::SceneryINDEX_FILE_GetAirportName(const QString &sAirportID)
{
    if (!SceneryINDEX_FILE_Load() || sAirportID.isEmpty())
        return QString();
    // The ID as zero-terminated bytes, blanks as zeros, preceded by a zero byte.
    QByteArray needle = TextFile_EncodeWindows1252(sAirportID);
    // "KSEA" becomes its four bytes and a zero.
    needle.replace(' ', '\0');
    needle.append('\0');
    qsizetype at = 0;
    qsizetype found = -1;
    while ((at = m_indexBytes.indexOf(needle, at)) >= 0) {
        // The zero in front stops "SEA" from matching the end of "KSEA". A match at the very start
        // of the file has no byte before it and does not count.
        if (at > 0 && m_indexBytes.at(at - 1) == '\0') {
            found = at;
            break;
        }
        // Moves past the rejected match; otherwise the search would find it again forever.
        ++at;
    }
    if (found < 0)
        return QString();
    const qsizetype p = found + 1; // 1-based position of the match
    // The name field lies 106 to 54 bytes before the ID; a record that would
    // start before the file has no name.
    if (p < 107)
        return QStringLiteral("?");
    // For a match at index 200, p is 201 and the window starts at 94 and ends at 146, which is 106
    // to 54 bytes before the ID.
    const QByteArray window = m_indexBytes.mid(p - 107, 53);
    // The name is what follows the last zero in the window. If there is no zero, or it is the
    // final byte, no name results and "?" is returned.
    const qsizetype lastZero = window.lastIndexOf('\0');
    QString name;
    if (lastZero >= 0)
        name = TextFile_DecodeWindows1252(window.mid(lastZero + 1)).trimmed();
    return name.isEmpty() ? QStringLiteral("?") : name;
}
