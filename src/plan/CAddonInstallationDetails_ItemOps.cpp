// Operations on single files of the plan: the installation name, the plan's
// folder clipboard, and the movie offered after an installation.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFileKinds.h"
#include "common/modFileCommands.h"
#include "common/modFileOps.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "plan/IPlanServices.h"
#include "startup/modGlobals_App.h"

// Works on single files of the plan: it checks and applies a new installation name, carries one
// file's install folder over to others, offers to open an installed movie, and brings a file onto
// disk. A rename, given directly or typed in a dialog, passes the same validation, whose tests run
// from cheap to intrusive before the extension is compared. The installation name and folder are
// what these operations change, and the edits set the flag that the user altered the plan. The two
// unzip methods differ in how they treat an add-on that already lies in a folder.
bool CAddonInstallationDetails::ValidateItemName(const QString &sItemName, QString &sValidationMessage,
                                                 const QString &sOriginalItemName)
{
    if (sItemName.trimmed().isEmpty()) {
        sValidationMessage = QStringLiteral("Please enter a name for this item.");
        return false;
    }
    // A name that differs at most in letter case passes at once, so an original name that breaks
    // the naming rules can still be kept, and no warning appears.
    if (sItemName.compare(sOriginalItemName, Qt::CaseInsensitive) == 0)
        return true;
    if (!Name_IsValid(sItemName)) {
        sValidationMessage = QStringLiteral("Please enter a valid name for this item.");
        return false;
    }
    // The second button, No, is the default. Declining returns false with no message set, since
    // the user already knows the reason.
    if (!AddonFileType_RenameIsSafe(sOriginalItemName)
        && MsgBox(QStringLiteral("Changing this item's name may cause the addon to function improperly. Continue "
                                 "anyway?"),
                  vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Name Change Warning"))
               == vbNo)
        return false;
    // The name may change but the extension may not, letter case aside: "panel.cfg" can become
    // "panel2.CFG" but not "panel.txt".
    const QString ext = File_GetExtension(sOriginalItemName);
    if (File_GetExtension(sItemName).compare(ext, Qt::CaseInsensitive) != 0) {
        sValidationMessage = QStringLiteral("The file's type (") + ext.toUpper() + QStringLiteral(") may not be changed.");
        return false;
    }
    return true;
}

// Returns true only when a new installation name was stored. The file's own name, sName, stays as
// it is, because the source is still found by it.
bool CAddonInstallationDetails::AddonItem_Rename(const QString &sItem_Selected_Key,
                                                 const std::optional<QString> &sUnvalidatedItemName)
{
    CurrentProcedureName = QStringLiteral("Public Function AddonItem_Rename");
    const auto item = CAddon_ItemGroup ? CAddon_ItemGroup->colAddonItems.Item(sItem_Selected_Key) : nullptr;
    if (!item)
        return false;
    // An optional that holds an empty string still counts as a given name and is refused by the
    // validation. Only an absent value leads to the dialog.
    if (sUnvalidatedItemName) {
        QString message;
        if (!ValidateItemName(*sUnvalidatedItemName, message, item->sName)) {
            Status_Show(message);
            return false;
        }
        boolAddonInstallationWasChangedByUser = true;
        Status_Show(QStringLiteral("Filename was updated."));
        item->sName_Installation = *sUnvalidatedItemName;
        return true;
    }
    // The dialog is a replaceable service; with none set, the rename ends without a message.
    const auto &dialog = PlanServices_Get().ItemRename_Dialog;
    if (!dialog)
        return false;
    const QString before = item->sName_Installation.trimmed();
    QString accepted;
    // Captures a local variable by reference, so the dialog may use this function only while its
    // call is running and must not store it.
    const auto validate = [this, &before](const QString &name, QString &message) {
        return ValidateItemName(name, message, before);
    };
    if (!dialog(before, QStringLiteral("Rename File"), QStringLiteral("Enter a new name for this file below."),
                validate, accepted))
        return false;
    // This comparison respects letter case, while the validation does not. "Readme.txt" typed as
    // "README.txt" is therefore stored as a change, whereas the identical name only clears the
    // status line.
    if (accepted == item->sName_Installation) {
        Status_Show(QString());
        return false;
    }
    item->sName_Installation = accepted;
    Status_Show(QStringLiteral("Filename name was updated."));
    boolAddonInstallationWasChangedByUser = true;
    return true;
}

void CAddonInstallationDetails::AddonItem_CopyFolderToClipboard(const QString &sItem_Selected_Key)
{
    if (sItem_Selected_Key.isEmpty() || !CAddon_ItemGroup)
        return;
    // The folder is kept in a member of the plan, not on the system clipboard. An unknown key
    // leaves the folder copied earlier in place.
    if (const auto item = CAddon_ItemGroup->colAddonItems.Item(sItem_Selected_Key))
        sAddonItemClipboardFolder = item->sFolder_Installation;
}

bool CAddonInstallationDetails::AddonItem_PasteFolderFromClipboard(const QStringList &sarrayItems_Selected)
{
    if (sAddonItemClipboardFolder.isEmpty() || !Value_HasContent(sarrayItems_Selected) || !CAddon_ItemGroup)
        return false;
    // Keys that match no file are passed over. The folder is assigned as it was copied, markers
    // included, without AddonItem_InstallationFolder_Set, so the mapping table is not updated.
    for (const QString &key : sarrayItems_Selected)
        if (const auto item = CAddon_ItemGroup->colAddonItems.Item(key.trimmed()))
            item->sFolder_Installation = sAddonItemClipboardFolder;
    boolAddonInstallationWasChangedByUser = true;
    return true;
}

bool CAddonInstallationDetails::Movie_PlayIfOneMovieWasInstalled()
{
    // The count must be exactly one: with several movies, the loop below would open just the first
    // it meets.
    if (!boolNeedToShowMoviesTabInConfigureOtherStep || !CAddon_ItemGroup
        || CAddon_ItemGroup->enumAddonInstallationCategory != InstallIntoSimulator
        || CAddon_ItemGroup->intTotalMovieFiles != 1)
        return false;
    if (MsgBox(QStringLiteral("This addon includes a movie. Would you like to play it now?"), vbYesNo + vbQuestion,
               QStringLiteral("Play Movie?"))
        != vbYes)
        return false;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        if (item.enumAddonFileType() != 38)
            continue;
        // A movie kept only in the File Cabinet is opened from a copy.
        QString folder = item.sFolder_Installation;
        QString name = item.sName_Installation;
        // A marker or an empty folder names no place on disk, so the file has to be made available
        // before it can be opened.
        if (addonmodel_support::Folder_IsMarker(folder) || folder.isEmpty()) {
            if (!item.SmartUnzip(folder, this, CZIP.get()))
                return false;
            // The name is fetched again because the file in that folder need not bear the
            // installation name.
            name = AddonItem_NameOnDisk(item);
        }
        // The file commands' opening: a program file is never started.
        File_OpenWithAssociatedProgram(Path_AddBackslash(folder) + name, 0);
        break;
    }
    return false;
}

// Puts the file into the target folder. A file from a source folder is copied and takes its
// installation name on the way; for any other source it is extracted. An empty target counts as
// success with nothing done.
bool CAddonInstallationDetails::AddonItem_SmartUnzipEx(CAddon_Item &item, const QString &sTargetFolder)
{
    if (sTargetFolder.isEmpty())
        return true;
    if (enumAddonSource != SourceFolder)
        return AddonItem_ExtractToFolder(item, sTargetFolder);
    return File_Copy(item.sFolder_Current + item.sName, Path_AddBackslash(sTargetFolder) + item.sName_Installation);
}

// Makes the file reachable on disk without copying one that already is.
bool CAddonInstallationDetails::SmartUnzip(CAddon_Item &item, QString &sTargetFolder)
{
    if (sTargetFolder.isEmpty())
        return true;
    if (enumAddonSource != SourceFolder)
        return AddonItem_ExtractToFolder(item, sTargetFolder);
    // The caller's folder is replaced by the one where the source file lies. Callers must read
    // sTargetFolder again after the call, and must not treat it as a scratch folder, since it may
    // be the add-on's own.
    sTargetFolder = item.sFolder_Current;
    return true;
}
