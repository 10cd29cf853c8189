// Merging two installed add-ons into one: the user picks the one that
// survives, the other's stored files and content flags move into it, and the
// other's records go. No file is lost on the way: a source file is deleted
// only once the merged add-on was written, and a copy that failed or was
// declined leaves the file where it is, recorded by the merged add-on.
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonRemover.h"
#include "browser/frmMergeEntities.h"
#include "common/modFileOps.h"
#include "common/modFileReplace.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "common/modUniqueNames.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonGroupDb.h"
#include "database/modAddonMaster_Edits.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"

#include <QDateTime>

namespace {

// One add-on as the merge reads it: the recorded add-on and its storage folder.
struct MergeAddon
{
    std::shared_ptr<CAddon_ItemGroup> group;
    QString storage;
};

bool mergeAddon_Load(qint32 key, MergeAddon &addon)
{
    QString cabinet, archive;
    return AddonItemGroup_Database_Load(key, addon.group, cabinet, archive, addon.storage) && addon.group;
}

QString mergeAddon_Text(const CAddon_ItemGroup &group)
{
    return group.sGroupName + QStringLiteral(" contains ") + QString::number(group.lngSource_Total_Files) +
           QStringLiteral(" files totaling ") + Size_Format(group.lngSource_Size) + QLatin1Char('.');
}

} // namespace

void CAddonPresentationManager::Addon_Merge()
{
    if (!m_lvwAddonItems->CAddon_ItemGroup ||
        (enumHostClient != AddonHost_WorkWith && enumHostClient != AddonHost_RemovalSelection))
        return;
    const bool merged = Addon_Merge_Run();
    if (merged || !m_mergeReported)
        Message_Issue(QStringLiteral("Addons were ") + (merged ? QString() : QStringLiteral("not ")) +
                      QStringLiteral("merged."));
    Forms_ChangeLevel_ActOnOpen();
}

bool CAddonPresentationManager::Addon_Merge_Run()
{
    m_mergeReported = false;
    ::CControlMgr_lvwAddons::SelectedRows keys;
    if (m_lvwAddons->Items_Selected_Get(keys) != 2)
        return false;
    MergeAddon first, second;
    if (!mergeAddon_Load(keys.at(0).value(0).toInt(), first) || !mergeAddon_Load(keys.at(1).value(0).toInt(), second))
        return false;
    if (first.group->enumAddonInstallationCategory == AddonStatus_FileCabinet ||
        second.group->enumAddonInstallationCategory == AddonStatus_FileCabinet) {
        Message_Issue(QStringLiteral("Reinstall the addon(s) before merging them."));
        m_mergeReported = true;
        return false;
    }
    qint32 choice = 0;
    bool confirmed = false;
    Addon_Merge_ChooseTarget(*first.group, *second.group, choice, confirmed);
    if (!confirmed)
        return false;
    const MergeAddon &target = choice == 1 ? first : second;
    const MergeAddon &source = choice == 1 ? second : first;

    // The source's aircraft variants live in aircraft.cfg under the source's
    // own key, which nothing would look for after the merge: such an add-on
    // is not merged into another (it can take the other in).
    const QString variantFile = ::CAddonInstallationDetails().sAircraftVariantControlDataFilename;
    for (const auto &entry : source.group->colAddonItems)
        if (entry.item->sName.compare(variantFile, Qt::CaseInsensitive) == 0)
            return false;

    // The copies made, to delete again when the merged add-on cannot be written,
    // and the source files they replace, to delete once it was; the target's
    // files a copy replaced, kept to put back when it cannot be written.
    QStringList copiesMade, sourcesCopied;
    QList<std::pair<QString, QString>> replacedKept;
    // The stored files that stay where they are, each with why: the merged
    // add-on records them there, and the report names them.
    QStringList left;
    const auto leftHere = [&](const CAddon_Item &item, const QString &why) {
        left << String_Capitalize(item.sName) + QStringLiteral(" was NOT moved into '") + target.storage
                    + QStringLiteral("' and stays in '") + item.sFolder_Current + QStringLiteral("'. ") + why;
    };
    for (const auto &entry : source.group->colAddonItems) {
        // The target gets its own copy: writing it gives the file a row (and
        // a key) of the target, while the source's records keep theirs.
        const std::shared_ptr<CAddon_Item> item = entry.item->Clone();
        item->boolProcess = true;
        const QString from = item->sFolder_Current + item->sName;
        // A stored file reached through a link out of the storage folder is
        // not the add-on's to move: it stays where it is, recorded as it is.
        const bool stored = item->sFolder_Current.contains(source.storage, Qt::CaseInsensitive);
        if (stored && Path_IsUnderFolder(from, source.storage)) {
            bool copied = false, replacedNothing = false;
            QString kept, why;
            Addon_Merge_MoveStoredFile(source.storage, target.storage, *item, copied, replacedNothing, kept, why);
            if (copied) {
                sourcesCopied << from;
                if (replacedNothing)
                    copiesMade << item->sFolder_Current + item->sName;
                else
                    replacedKept.append({item->sFolder_Current + item->sName, kept});
            } else {
                leftHere(*item, why);
            }
        } else if (stored) {
            leftHere(*item, QStringLiteral("It is reached through a link that leads out of '") + source.storage
                                + QStringLiteral("'."));
        }
        qint32 existing = 0;
        if (target.group->Search(*item, existing)) {
            if (const auto match = target.group->GetCAddon_ItemGivenKey(existing)) {
                match->sFolder_Current = item->sFolder_Current;
                match->sFolder_Installation = item->sFolder_Installation;
                match->sFolder_PreferredInstallation = item->sFolder_PreferredInstallation;
            }
        } else {
            qint32 added = 0;
            target.group->Add(item, true, added, item->lngKey);
        }
    }
    Addon_Merge_ContentFlags(*target.group, *source.group);

    const bool written = AddonItemGroup_Database_Save(*target.group);
    for (const auto &[replaced, kept] : replacedKept) {
        // Unwritten, the target's own file comes back; its copy goes when it did.
        if (!written && !File_Copy(kept, replaced))
            continue;
        File_Delete(kept, 0);
    }
    if (!written) {
        for (const QString &copy : copiesMade)
            File_Delete_Literal(copy, FileDelete_Ask);
        return false;
    }
    // The description as recorded: the load reads the master row only.
    QString recorded;
    if (AddonRecord_Text_Get(QStringLiteral("Addon_Description"), target.group->lngKey, QDateTime(),
                             QStringLiteral("Description"), recorded))
        target.group->sGroupDescription = recorded;
    target.group->sGroupDescription += QLatin1Char('\'') + source.group->sGroupName +
                                       QStringLiteral("' was merged into this addon on ") +
                                       FileList_DateTime_Text(QDate::currentDate(), QTime::currentTime()) +
                                       QLatin1Char('.');
    Addon_Merge_DescriptionSave(*target.group);
    for (const QString &copied : sourcesCopied)
        File_Delete_Literal(copied, FileDelete_Ask);

    // The source's records go; its files now belong to the target and stay.
    if (CAddons_ItemGroups) {
        source.group->AddonItems_SetProcessFlagForAllItems(true);
        if (const auto listed = CAddons_ItemGroups->Item(QString::number(source.group->lngKey)))
            listed->colAddonItems = source.group->Clone_colAddonItems();
    }
    // Nothing is lost, but a file left where it was is no file of the
    // merged add-on's folder: the user learns which and why.
    if (!left.isEmpty())
        ProcessResults_Show(QStringLiteral("Merge Results - '") + target.group->sGroupName + QLatin1Char('\''), left);
    if (!Addons_Remove({{QString::number(source.group->lngKey)}}, RemovalMethod_RecordsOnly, QString(), false, true)) {
        // Records the removal had to keep (a file reached through a link out
        // of the storage folder, say) keep the source listed beside the
        // merged add-on: that is not a merge done.
        Message_Issue(QLatin1Char('\'') + source.group->sGroupName + QStringLiteral("' was merged into '") +
                      target.group->sGroupName + QStringLiteral("', but '") + source.group->sGroupName +
                      QStringLiteral("' is still listed: its records could not all be removed."));
        m_mergeReported = true;
        return false;
    }
    return true;
}

void CAddonPresentationManager::Addon_Merge_ChooseTarget(const CAddon_ItemGroup &first,
                                                         const CAddon_ItemGroup &second, qint32 &choice,
                                                         bool &confirmed)
{
    confirmed = false;
    auto *dialog = qobject_cast<frmMergeEntities *>(Forms_Create(QStringLiteral("frmMergeEntities")));
    if (!dialog)
        return;
    dialog->InitializeForm(QStringLiteral("Merge Addons"),
                           QStringLiteral("You are merging two addons to form one package. The addons will merge "
                                          "into the single addon you select below:"),
                           first.sGroupName, mergeAddon_Text(first), second.sGroupName, mergeAddon_Text(second),
                           first.lngSource_Total_Files > second.lngSource_Total_Files ? 1 : 2);
    dialog->Form_ShowModal();
    if (!dialog->mboolExitTypeCancel) {
        choice = dialog->intSelectedEntity;
        confirmed = true;
    }
    dialog->mboolPerformTrueUnload = true;
    dialog->Form_Unload();
}

void CAddonPresentationManager::Addon_Merge_MoveStoredFile(const QString &sSourceFolder, const QString &sTargetFolder,
                                                           CAddon_Item &item, bool &boolCopied,
                                                           bool &boolReplacedNothing, QString &sReplacedKept,
                                                           QString &sWhyLeft)
{
    boolCopied = false;
    boolReplacedNothing = false;
    sReplacedKept.clear();
    sWhyLeft.clear();
    // The file keeps its place below the storage folder.
    const qint32 at = item.sFolder_Current.indexOf(sSourceFolder, 0, Qt::CaseInsensitive);
    const QString folder = sTargetFolder + item.sFolder_Current.mid(at + sSourceFolder.size());
    const QString target = folder + item.sName;
    // A link below the target's storage folder that leads out of it would
    // have the copy write elsewhere.
    if (!Path_IsUnderFolder(target, sTargetFolder)) {
        LastResultFlag = false;
        sWhyLeft = QStringLiteral("A link in '") + sTargetFolder + QStringLiteral("' leads out of it.");
        return;
    }
    // The subfolder is the add-on's own: it keeps every name Windows allows.
    FileOperation_Failure_Clear();
    if (!Folder_CreateBelow(folder, sTargetFolder)) {
        sWhyLeft = FileOperation_Failure_Get();
        if (sWhyLeft.isEmpty())
            sWhyLeft = QStringLiteral("Could not create the folder '") + folder + QStringLiteral("'.");
        return;
    }
    boolReplacedNothing = !File_Exists(target);
    if (!boolReplacedNothing) {
        // The file a replace overwrites is kept until the merge is written;
        // without room for that copy nothing is replaced.
        if (!Folder_Exists(TempFolder))
            Folder_CreateAllLevels(TempFolder);
        sReplacedKept = File_TempFile_Create(TempFolder, QStringLiteral("mrg"));
        if (sReplacedKept.isEmpty() || !File_Copy(target, sReplacedKept)) {
            if (!sReplacedKept.isEmpty())
                File_Delete(sReplacedKept, 0);
            sReplacedKept.clear();
            LastResultFlag = false;
            sWhyLeft = QStringLiteral("The file of that name in '") + folder
                       + QStringLiteral("' could not be kept first, so it was not replaced.");
            return;
        }
    }
    FileOperation_Failure_Clear();
    LastResultFlag = File_CopyConfirmReplace(item.sFolder_Current + item.sName, target);
    if (!LastResultFlag) {
        if (!sReplacedKept.isEmpty())
            File_Delete(sReplacedKept, 0);
        sReplacedKept.clear();
        // Declined, or a copy that failed (which says why).
        sWhyLeft = FileOperation_Failure_Get();
        if (sWhyLeft.isEmpty())
            sWhyLeft = boolReplacedNothing
                           ? QStringLiteral("It could not be copied to '") + folder + QStringLiteral("'.")
                           : QStringLiteral("The file of that name in '") + folder + QStringLiteral("' was kept.");
        return;
    }
    boolCopied = true;
    item.sFolder_Current = folder;
    item.sFolder_Installation = folder;
    item.sFolder_PreferredInstallation = folder;
}

void CAddonPresentationManager::Addon_Merge_ContentFlags(CAddon_ItemGroup &target, const CAddon_ItemGroup &source)
{
    bool CAddon_ItemGroup::*const flags[] = {
        &CAddon_ItemGroup::boolFoundAdventure,
        &CAddon_ItemGroup::boolFoundAdventureSource,
        &CAddon_ItemGroup::boolFoundAircraft,
        &CAddon_ItemGroup::boolFoundAircraftAnimatorMovingParts,
        &CAddon_ItemGroup::boolFoundAircraftAnimatorModel,
        &CAddon_ItemGroup::boolFoundAircraftModel,
        &CAddon_ItemGroup::boolFoundAircraftModelConfiguration,
        &CAddon_ItemGroup::boolFoundAircrAFTTexture,
        &CAddon_ItemGroup::boolFoundAircraftConfiguration,
        &CAddon_ItemGroup::boolFoundAircraftSkinRepaint,
        &CAddon_ItemGroup::boolFoundBriefing,
        &CAddon_ItemGroup::boolFoundBitmap,
        &CAddon_ItemGroup::boolFoundPanelGauge,
        &CAddon_ItemGroup::boolFoundPanelConfiguration,
        &CAddon_ItemGroup::boolFoundEffects,
        &CAddon_ItemGroup::boolFoundFlight,
        &CAddon_ItemGroup::boolFoundFlightPlan,
        &CAddon_ItemGroup::boolFoundScenery,
        &CAddon_ItemGroup::boolFoundSituation,
        &CAddon_ItemGroup::boolFoundSound,
        &CAddon_ItemGroup::boolFoundSoundConfiguration,
        &CAddon_ItemGroup::boolFoundSoundAIConfiguration,
        &CAddon_ItemGroup::boolFoundTextureConfiguration,
        &CAddon_ItemGroup::boolFoundVideo,
        &CAddon_ItemGroup::boolFoundMovie,
        &CAddon_ItemGroup::boolFoundWeatherResource,
        &CAddon_ItemGroup::boolFoundWeatherTheme,
        &CAddon_ItemGroup::boolFoundWeatherThemeBinary,
        &CAddon_ItemGroup::boolFoundDocument,
        &CAddon_ItemGroup::boolFoundOther,
        &CAddon_ItemGroup::boolFoundTexture,
        &CAddon_ItemGroup::boolFoundMission,
        &CAddon_ItemGroup::boolFoundGlobalCampaignInformation,
        &CAddon_ItemGroup::boolFoundDamageProfile,
        &CAddon_ItemGroup::boolFoundFont,
        &CAddon_ItemGroup::boolFoundXMLFile,
        &CAddon_ItemGroup::boolFoundAirportFacilitiesData,
        &CAddon_ItemGroup::boolFoundAIFlightPlan,
    };
    for (bool CAddon_ItemGroup::*flag : flags)
        if (source.*flag)
            target.*flag = true;
}

void CAddonPresentationManager::Addon_Merge_DescriptionSave(const CAddon_ItemGroup &target)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db)) {
        QString text;
        LastMessageAnswer = AddonMaster_Table_OpenError_Show(text);
        return;
    }
    CDbRecordsetPtr rs;
    if (AddonDescription_Table_Open(db, rs))
        AddonDescription_Record_Update(rs, target.lngKey, target.sGroupDescription, true, target.dteDateInstalled);
    else
        LastMessageAnswer = AddonDescription_Table_OpenError_Show();
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
}
