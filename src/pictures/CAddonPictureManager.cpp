/*
 * Ties pictures to an add-on: reads, sets and clears its picture records in the database and shows
 * the primary picture in imageAddon. The setters differ in where the picture comes from, but all
 * pass through integrate, which makes the file part of the add-on and lets pictureRecord mark it
 * as primary. Reading runs from Pictures_Addon_Get through rowsRead to primaryFind and fills the
 * parallel lists m_keys, m_categories and m_primary, which pictureRecord later uses to find the
 * older primary. The add-on key and category must be set before any of this; the scenery loops set
 * the key themselves for each area.
 */
#include "pictures/CAddonPictureManager.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modUniqueNames.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonFiles.h"
#include "database/modAddonGroupDb.h"
#include "database/modAddonPictures.h"
#include "pictures/FreeImageIO.h"
#include "pictures/modAircraftPanelPictures.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QDateTime>
#include <QSet>
#include <QStatusBar>

namespace {

const QString DatabaseOpenFailed = QStringLiteral("Could not open the addon database.");

// Opens the database and the picture table; the failure text goes to message.
bool pictureTableOpen(CDbDatabasePtr &db, CDbRecordsetPtr &rs, QString &message)
{
    if (!Addon_Database_Open(db)) {
        message = DatabaseOpenFailed;
        return false;
    }
    if (!AddonDetailsPicture_Table_Open(db, rs)) {
        AddonDetailsPicture_Table_OpenError_Show(message);
        // Callers do not call close() after a failure, so the database opened above is closed
        // here.
        Addon_Database_Close(db);
        return false;
    }
    return true;
}

// Accepts an empty rs. The recordset is closed and released before the database it belongs to.
void close(CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    if (rs)
        rs->Close();
    rs.reset();
    Addon_Database_Close(db);
}

} // namespace

CAddonPictureManager::CAddonPictureManager()
    : mCSceneryMgr(std::make_shared<CSceneryMgr>())
{
}

// reset() also empties imageAddon, so that control must still exist, or the pointer be null, when
// the manager is destroyed.
CAddonPictureManager::~CAddonPictureManager()
{
    frmHost.clear();
    stsbarForm.clear();
    mCSceneryMgr.reset();
    reset();
}

// Only categories 3, 5 and 6 have a prefix. For others the empty result makes
// Picture_Addon_Filename_Create give up, and a clipboard picture cannot be set.
QString CAddonPictureManager::Picture_Addon_Filename_Prefix_Get() const
{
    switch (enumAddonTypeCategory) {
    case 3: return QStringLiteral("Aircraft picture");
    case 5: return QStringLiteral("Panel picture");
    case 6: return QStringLiteral("Scenery picture");
    default: return QString();
    }
}

// Returns a bare file name, or an empty string on failure. The time is written without colons,
// which Windows does not allow in file names: 14:30:05 becomes 143005.
QString CAddonPictureManager::Picture_Addon_Filename_Create() const
{
    const QString prefix = Picture_Addon_Filename_Prefix_Get();
    if (prefix.isEmpty())
        return QString();
    // A fixed form that keeps only characters every name check allows.
    const QString name = prefix + QStringLiteral(" created ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss")) +
                         QStringLiteral(".jpg");
    QString cleaned;
    if (!Name_Validate(name, true, cleaned) || cleaned.isEmpty())
        return QString();
    if (TempFolder_IFO.isEmpty())
        return cleaned;
    // Two pictures made within the same second would get the same name, so a free one is looked up
    // in the temporary folder. Without such a folder the name is returned unchecked.
    const QString free = File_UniqueName_Get(TempFolder_IFO + cleaned);
    return free.isEmpty() ? QString() : Path_GetFileName(free);
}

// Binds the manager to one add-on and category and drops the rows of the previous one. imageAddon
// is not passed in here; while it is null, nothing is displayed.
void CAddonPictureManager::Initialize(QStatusBar *stsbarFormIN, void *, QWidget *frmHostIN,
                                      qint32 lngAddonMasterKeyIN, qint32 enumAddonTypeCategoryIN)
{
    stsbarForm = stsbarFormIN;
    frmHost = frmHostIN;
    lngAddonMasterKey = lngAddonMasterKeyIN;
    enumAddonTypeCategory = enumAddonTypeCategoryIN;
    reset();
}

// Replaces the manager made in the constructor. A null pointer is accepted and makes areaAddon_Get
// return false.
void CAddonPictureManager::InitializeScenery(std::shared_ptr<CSceneryMgr> scenery)
{
    mCSceneryMgr = std::move(scenery);
}

// Forgets the rows read, the picture shown and the last error, but keeps the add-on key, the
// category and the loaded group with its folders.
void CAddonPictureManager::reset()
{
    m_keys.clear();
    m_categories.clear();
    m_primary.clear();
    if (imageAddon)
        Control_Picture_Set(imageAddon, QPixmap());
    sErrorMessage.clear();
}

void CAddonPictureManager::statusText(const QString &text) const
{
    if (stsbarForm)
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
    else
        ControlStatusBar_PanelText_Set(text);
}

// The members are assigned only after a complete load, so a failure leaves the previous group and
// folders in place. integrate depends on msCustomFolder being set by this or by
// Picture_Addon_Set_DuringInstallation.
bool CAddonPictureManager::addonLoad()
{
    std::shared_ptr<CAddon_ItemGroup> group;
    QString cabinetFolder, cabinetArchive, addonsFolder;
    if (!AddonItemGroup_Database_Load(lngAddonMasterKey, group, cabinetFolder, cabinetArchive, addonsFolder) || !group)
        return false;
    mCAddon_ItemGroup = group;
    msCabinetFolder = cabinetFolder;
    msCabinetZIPFile = cabinetArchive;
    msCustomFolder = addonsFolder;
    return true;
}

// Works in three stages: read the image, find or create its file entry in the add-on, then record
// that entry as the primary picture. showPicture and showSuccess affect only the display, while
// dropCopy decides whether the copied file may be deleted afterwards.
bool CAddonPictureManager::integrate(const QString &sourcePath, bool showPicture, bool showSuccess,
                                     bool dropCopy)
{
    // A file that cannot be read whole (cut, damaged, oversized) never takes
    // the place of the add-on's picture: it stays, and sErrorMessage says why.
    QImage picture;
    QString reason;
    if (!PictureFile_ReadWhole(sourcePath, picture, reason)) {
        sErrorMessage = PictureFile_NotChanged_Text(reason);
        statusText(QStringLiteral("Picture was NOT changed due to an error."));
        return false;
    }
    // A return inside the guarded step leaves only the lambda, so this flag carries the outcome
    // out. It turns true once the item has its file entry, and pictureRecord is not called without
    // it.
    bool placed = false;
    auto item = std::make_shared<CAddon_Item>();
    Guard_Step(frmHost, [&] {
        const QString name = Path_GetFileName(sourcePath);
        const QString folder = Path_GetFolder(sourcePath);
        QStringList fileKeys, addonKeys;
        // The source counts as recorded when the lookup by name and folder gives this add-on as
        // the first owner. Its existing file key is then reused and nothing is copied. A file
        // whose first owner is another add-on is copied like a new one.
        const bool recorded =
            AddonDetails_Keys_GetByPreferredInstallTo(name, folder, fileKeys, addonKeys, true, false, true) &&
            !addonKeys.isEmpty() && addonKeys.first() == QString::number(lngAddonMasterKey);
        item->boolProcess = true;
        if (recorded) {
            if (!fileKeys.isEmpty() && !fileKeys.first().isEmpty()) {
                item->lngKey = fileKeys.first().toInt();
                item->sName = name;
                placed = true;
            }
            return;
        }
        item->sFolder_Current = msCustomFolder;
        Folder_Create(msCustomFolder);
        // A file of the same name already in the add-on's folder stays: the
        // picture takes a free name beside it.
        QString target = msCustomFolder + name;
        if (File_Exists(target))
            target = File_UniqueName_Get(target);
        item->sName = Path_GetFileName(target);
        // An empty target means that no free name was found, and is caught before the copy is
        // tried.
        if (target.isEmpty() || !File_Copy_ClearAttributes(sourcePath, target)) {
            sErrorMessage = QStringLiteral("Could not create '") + msCustomFolder + item->sName + QStringLiteral("'.");
            return;
        }
        // The copy already lies where it is to be installed, so the current, installed and
        // preferred names and folders all agree.
        item->sName_Installation = item->sName_PreferredInstallation = item->sName;
        item->sFolder_Installation = item->sFolder_PreferredInstallation = item->sFolder_Current;
        qint32 fileKey = 0;
        if (!AddonItem_Database_Add(lngAddonMasterKey, *item, true, true, fileKey)) {
            sErrorMessage = QStringLiteral("The file '") + item->sFolder_Installation + item->sName_Installation +
                            QStringLiteral("' could not be integrated into the database.");
            return;
        }
        placed = true;
        item->lngKey = fileKey;
        // The copy is deleted only after the database add has succeeded, since the add works on an
        // item whose file is still on disk. The folder goes too if nothing else is in it.
        if (mCAddon_ItemGroup && mCAddon_ItemGroup->enumAddonInstallationCategory == 2 && dropCopy) {
            File_Delete_Literal(target, FileDelete_ClearAndDelete);
            Folder_RemoveIfEmpty(msCustomFolder);
        }
    });
    const bool ok = placed && pictureRecord(*item);
    if (!ok) {
        statusText(QStringLiteral("Picture was NOT changed due to an error."));
        return false;
    }
    if (showSuccess)
        statusText(QStringLiteral("Picture was changed."));
    if (imageAddon) {
        // With showPicture false the control is emptied and hidden, not left with the old picture.
        Control_Picture_Set(imageAddon, showPicture ? QPixmap::fromImage(picture) : QPixmap());
        imageAddon->setVisible(!Control_Picture_Get(imageAddon).isNull());
    }
    if (enumAddonTypeCategory == 6 && frmHost)
        Forms_ChangeLevel_Set(70, frmHost);
    return true;
}

// Makes the item the primary picture of the current category. Other rows of that category marked
// primary are deleted first: with 11 (primary) and 12 loaded and 12 as the item, row 11 goes and
// 12 becomes primary. Rows of other categories and unmarked rows stay. The older primary is known
// only from the lists, so they must hold this add-on's rows; empty lists delete nothing.
bool CAddonPictureManager::pictureRecord(const CAddon_Item &item)
{
    CDbDatabasePtr db;
    CDbRecordsetPtr rs;
    if (!pictureTableOpen(db, rs, sErrorMessage))
        return false;
    bool ok = false;
    if (item.lngKey >= 1) {
        for (qsizetype i = 0; i < m_keys.size(); ++i)
            if (m_keys.at(i) > 0 && m_categories.value(i) == enumAddonTypeCategory && m_primary.value(i) &&
                m_keys.at(i) != item.lngKey)
                AddonDetailsPicture_Record_Delete(rs, lngAddonMasterKey, m_keys.at(i));
        // The add runs only when the update returns false, so a row that could be updated is not
        // entered a second time.
        ok = AddonDetailsPicture_Record_Update(rs, lngAddonMasterKey, item.lngKey, enumAddonTypeCategory, true) ||
             AddonDetailsPicture_Record_Add(rs, lngAddonMasterKey, item.lngKey, enumAddonTypeCategory, true);
        if (!ok)
            AddonDetailsPicture_Record_CreateError_Show(sErrorMessage);
    }
    close(db, rs);
    return ok;
}

// Returns false both for a failed open and for an add-on without rows; opened tells the two apart.
// The database is closed before primaryFind, which may open it again through itemRowRead.
bool CAddonPictureManager::rowsRead(bool loadPrimary, bool &opened)
{
    CDbDatabasePtr db;
    CDbRecordsetPtr rs;
    opened = pictureTableOpen(db, rs, sErrorMessage);
    if (!opened)
        return false;
    const bool has = AddonDetailsPicture_Records_Get(lngAddonMasterKey, m_keys, m_categories, m_primary, rs);
    close(db, rs);
    if (has)
        primaryFind(loadPrimary);
    return has;
}

// Picks the first row of the category that is marked primary, else the category's first row, else
// 0. For keys 11, 12 and 13 with 12 marked, first becomes 11 but the result is 12; with none
// marked it is 11. With load false only the key is set and no picture is read.
void CAddonPictureManager::primaryFind(bool load)
{
    mlngPrimaryPictureKey = 0;
    qint32 first = 0;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (m_keys.at(i) <= 0 || m_categories.value(i) != enumAddonTypeCategory)
            continue;
        if (first == 0)
            first = m_keys.at(i);
        if (m_primary.value(i)) {
            mlngPrimaryPictureKey = m_keys.at(i);
            break;
        }
    }
    if (mlngPrimaryPictureKey == 0)
        mlngPrimaryPictureKey = first;
    if (mlngPrimaryPictureKey <= 0 || !load)
        return;
    Guard_Step(frmHost, [&] {
        auto item = std::make_shared<CAddon_Item>();
        item->lngKey = mlngPrimaryPictureKey;
        if (!addonLoad())
            return;
        // In category 1 the file is taken from the add-on's own folder. Any other category gets a
        // zip helper, which itemShow hands to SmartUnzip.
        if (mCAddon_ItemGroup->enumAddonInstallationCategory == 1)
            item->sFolder_Current = msCustomFolder;
        else
            mCAddon_ItemGroup->CZIP = mCAddon_ItemGroup->Addon_ConfigureZipClass(false);
        // The row is read before the item joins the group, so the group receives it with its data
        // filled in.
        if (!itemRowRead(*item))
            return;
        qint32 key = 0;
        mCAddon_ItemGroup->Add(item, true, key);
        itemShow(*item);
    });
}

// The caller must set item.lngKey first; together with the add-on key it selects the row. The
// method opens and closes its own connection, so no open recordset is needed.
bool CAddonPictureManager::itemRowRead(CAddon_Item &item)
{
    CDbDatabasePtr db;
    CDbRecordsetPtr rs;
    if (!Addon_Database_Open(db)) {
        sErrorMessage = DatabaseOpenFailed;
        return false;
    }
    if (!AddonDetails_Table_Open(db, rs)) {
        AddonDetails_Table_OpenError_Show(sErrorMessage);
        Addon_Database_Close(db);
        return false;
    }
    const bool ok = AddonItem_DetailsRecord_Read(rs, lngAddonMasterKey, item.lngKey, item);
    close(db, rs);
    return ok;
}

// SmartUnzip supplies the folder from which the file is loaded. lngWidth and lngHeight change only
// when the picture really loads.
void CAddonPictureManager::itemShow(CAddon_Item &item)
{
    if (!imageAddon)
        return;
    QString folder;
    if (!item.SmartUnzip(folder, nullptr, mCAddon_ItemGroup ? mCAddon_ItemGroup->CZIP.get() : nullptr))
        return;
    int width = 0, height = 0;
    if (PictureFile_LoadIntoControl(folder + item.sName, imageAddon, width, height)) {
        lngWidth = width;
        lngHeight = height;
    }
}

// The read is not limited to the current category; only primaryFind filters by it. False can also
// mean an add-on key of 0 or less, or a database that could not be opened.
bool CAddonPictureManager::Pictures_Addon_Get(bool boolLoadPrimaryAddonPicture)
{
    reset();
    if (lngAddonMasterKey <= 0)
        return false;
    bool opened = false;
    return rowsRead(boolLoadPrimaryAddonPicture, opened);
}

// Deletes rows of the picture table, not picture files. The flag chooses between the category's
// primary row and all rows of the category; rows of any category whose item is marked boolProcess
// in group go as well. A null group adds nothing. A key below 1 counts as success, and false is
// returned only when the table cannot be opened.
bool CAddonPictureManager::Pictures_Addon_Clear(bool boolClearOnlyPrimaryAddonPicture, const CAddon_ItemGroup *group,
                                                bool *primaryCleared)
{
    if (primaryCleared)
        *primaryCleared = false;
    sErrorMessage.clear();
    if (lngAddonMasterKey < 1)
        return true;
    bool ok = true;
    Guard_Step(frmHost, [&] {
        CDbDatabasePtr db;
        CDbRecordsetPtr rs;
        if (!pictureTableOpen(db, rs, sErrorMessage)) {
            ok = false;
            return;
        }
        const bool has = AddonDetailsPicture_Records_Get(lngAddonMasterKey, m_keys, m_categories, m_primary, rs);
        if (has && !m_keys.isEmpty()) {
            // The loop compares each key with mlngPrimaryPictureKey, so it has to be worked out
            // for these rows first.
            if (boolClearOnlyPrimaryAddonPicture || primaryCleared)
                primaryFind(false);
            for (qsizetype i = 0; i < m_keys.size(); ++i) {
                const qint32 key = m_keys.at(i);
                bool marked = false;
                if (group) {
                    const auto item = group->GetCAddon_ItemGivenKey(key);
                    marked = item && item->boolProcess;
                }
                if (m_categories.value(i) == enumAddonTypeCategory) {
                    if (!boolClearOnlyPrimaryAddonPicture) {
                        marked = true;
                    } else if (key == mlngPrimaryPictureKey) {
                        marked = true;
                        if (imageAddon)
                            Control_Picture_Set(imageAddon, QPixmap());
                    }
                }
                // The delete must stay ahead of the primaryCleared test: && stops at the first
                // false, so testing a null pointer first would keep the row from being deleted.
                // The report is set only for a delete that succeeded on the primary row of this
                // category.
                if (marked && AddonDetailsPicture_Record_Delete(rs, lngAddonMasterKey, key) && primaryCleared &&
                    m_categories.value(i) == enumAddonTypeCategory && key == mlngPrimaryPictureKey)
                    *primaryCleared = true;
            }
        }
        close(db, rs);
    });
    return ok;
}

// A clipboard picture has no file, so it is saved to the temporary folder under a generated name
// and then integrated like any other file. An empty clipboard or a refused confirmation ends the
// call before anything is written.
bool CAddonPictureManager::Picture_Addon_Set_FromClipboard()
{
    sErrorMessage.clear();
    if (!addonLoad())
        return false;
    QImage picture = Clipboard_Picture_Get();
    if (picture.isNull()) {
        ClipboardPicture_Missing_Show();
        return false;
    }
    if (!Picture_ClipboardUse_Confirm(imageAddon))
        return false;
    MousePointer_Set(13);
    statusText(QStringLiteral("Creating picture from Clipboard..."));
    bool ok = false;
    Guard_Step(frmHost, [&] {
        const QString name = Picture_Addon_Filename_Create();
        const QString path = TempFolder_IFO + name;
        if (name.isEmpty() || !PictureObject_SaveToImageFile(picture, path)) {
            sErrorMessage = QStringLiteral("Could not create '") + path + QStringLiteral("'.");
            statusText(QStringLiteral("Picture was NOT changed due to an error."));
            return;
        }
        ok = integrate(path, true, true, true);
    });
    // Stands outside the guarded step, so the early return after a failed save still restores the
    // pointer.
    MousePointer_Set(0);
    return ok;
}

bool CAddonPictureManager::Picture_Addon_Set_PromptForFile()
{
    sErrorMessage.clear();
    if (!addonLoad())
        return false;
    QString title = QStringLiteral("Select Picture");
    if (mCAddon_ItemGroup && !mCAddon_ItemGroup->sGroupName.isEmpty())
        title = QStringLiteral("Select Picture for '") + mCAddon_ItemGroup->sGroupName + QLatin1Char('\'');
    // The dialog starts in the folder last picked from if it still exists, else in the add-on's
    // folder, else in ImagesFolder.
    QString start;
    if (!msLastPictureFolder.isEmpty() && Folder_Exists(msLastPictureFolder))
        start = msLastPictureFolder;
    else if (!msCustomFolder.isEmpty())
        start = msCustomFolder;
    else
        start = ImagesFolder;
    QString folder;
    QStringList files;
    bool cancelled = true;
    FileSystem_SelectFiles(title, start, QString(), QString(), true, QStringLiteral("Select an image file."),
                           true, QStringLiteral("Select a picture file."), folder, files, cancelled);
    ControlStatusBar_PanelText_Set(QString());
    if (cancelled || files.isEmpty() || files.first().isEmpty()) {
        statusText(QString());
        // Cancelling is not an error: the result is true although the picture is unchanged, so
        // true does not prove a change.
        return true;
    }
    msLastPictureFolder = folder;
    return integrate(folder + files.first(), true, true, true);
}

// Takes the group and folders from the caller instead of loading them with addonLoad, and works on
// a clone of the group. lngAddonMasterKey must already name the add-on, since integrate stores
// under it.
bool CAddonPictureManager::Picture_Addon_Set_DuringInstallation(const QString &sPictureFile,
                                                                const CAddon_ItemGroup &group,
                                                                const QString &sCabinetFolder,
                                                                const QString &sCabinetZIPFile,
                                                                const QString &sCustomFolder)
{
    sErrorMessage.clear();
    mCAddon_ItemGroup = group.Clone();
    msCabinetFolder = sCabinetFolder;
    msCabinetZIPFile = sCabinetZIPFile;
    msCustomFolder = sCustomFolder;
    return integrate(sPictureFile, false, false, true);
}

// Gives no preview and no success message. The copy in the add-on's folder is kept in every
// installation category, because dropCopy is false.
bool CAddonPictureManager::Picture_Addon_Set_DirectFromFile(const QString &sFile)
{
    sErrorMessage.clear();
    if (!addonLoad())
        return false;
    return integrate(sFile, false, false, false);
}

// Finds the scenery entry for the folder and then the add-on that owns it; of several owners the
// first is used. The result is left in lngAddonMasterKey, so the calls that follow act on that
// add-on. On false the key still names the previous add-on, and callers have to skip the area.
bool CAddonPictureManager::areaAddon_Get(const QString &areaFolder)
{
    if (!mCSceneryMgr || !mCSceneryMgr->CSceneryCfgMgr)
        return false;
    CSceneryCfgItemPtr area;
    if (!mCSceneryMgr->CSceneryCfgMgr->SceneryItem_SearchByPath(areaFolder, area, 0) || !area)
        return false;
    QStringList keys;
    if (!mCSceneryMgr->SceneryItem_IsInDatabase(*area, keys) || keys.isEmpty() || keys.first().isEmpty())
        return false;
    lngAddonMasterKey = keys.first().toInt();
    return true;
}

// The two lists run in parallel: pictures holds the base name of the .jpg for the folder at the
// same index. Areas without a name, a file or an owning add-on are passed over.
void CAddonPictureManager::Pictures_Scenery_AssignDefault()
{
    QStringList folders, pictures;
    CSceneryMgr::Pictures_Scenery_List_Get(folders, pictures);
    // The range matches the loop index: 40 folders give 0 to 39.
    ProgressBarEx_Start(0, folders.size() - 1, QString(), QString());
    for (qsizetype i = 0; i < folders.size(); ++i) {
        ProgressBarEx_Value_Set(i, QString());
        if (pictures.value(i).isEmpty())
            continue;
        const QString picture = ImagesFolder + pictures.at(i) + QStringLiteral(".jpg");
        if (!File_Exists(picture) || !areaAddon_Get(SceneryFolder + folders.at(i)))
            continue;
        // Besides testing for existing pictures, this call refills the lists for the current
        // add-on, so pictureRecord does not work with keys left from the previous area.
        if (!Pictures_Addon_Get(false))
            Picture_Addon_Set_DirectFromFile(picture);
    }
    ProgressBarEx_Stop(QString(), true, true);
}

void CAddonPictureManager::Pictures_Scenery_ClearDefault()
{
    QStringList folders, pictures;
    CSceneryMgr::Pictures_Scenery_List_Get(folders, pictures);
    // An add-on owning several stock areas loses one picture, not one per area.
    QSet<qint32> cleared;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (!areaAddon_Get(SceneryFolder + folders.at(i)) || cleared.contains(lngAddonMasterKey))
            continue;
        // Once the primary row is gone, primaryFind falls back to the category's first remaining
        // row. Without this entry an add-on with pictures 11 and 12 and two areas would lose 11 at
        // the first area and 12 at the second.
        cleared.insert(lngAddonMasterKey);
        if (Pictures_Addon_Get(true))
            Pictures_Addon_Clear(true);
    }
}
