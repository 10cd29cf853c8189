// Renaming an add-on: its name is part of its Addons folder, its File Cabinet
// folder and archive and of the paths recorded for its files, so all of them
// follow, or none does.
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "addonmodel/modAddonFolders.h"
#include "browser/CAddonPresentationManager.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "database/modAddonMaster_Edits.h"
#include "database/modFolderRenameDb.h"
#include "install/modItemFolderRename.h"
#include "ui/frmItem_Rename.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QStatusBar>

#include <memory>

namespace {

// Every kind of recorded path follows the rename.
constexpr int RenamePaths_AllKinds = 88;

// The three places an add-on's name shapes.
struct AddonRename_Folders
{
    QString addons, cabinet, archive;
};

// Called with the old name and then the new one under the same key, so two results differ only by
// what the name contributes. The lookup fills the cabinet folder first, then the archive, then the
// Addons folder, which is not the order of the fields.
AddonRename_Folders addonRename_Folders(const QString &name, qint32 key)
{
    AddonRename_Folders f;
    AddonAndCabinetFolders_Get(name, key, f.cabinet, f.archive, f.addons);
    return f;
}

// Case does not count, as Windows treats such paths as one. A change from "Alps" to "ALPS"
// therefore moves no folder, though the recorded paths and the name are still rewritten.
bool addonRename_Differ(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) != 0;
}

} // namespace

// Trims the name in place, so the caller goes on with the cleaned text: " Alps " comes back as
// "Alps", while blanks alone give the message and false. Addon_Rename uses it for a name passed in
// and hands it to the dialog as its check.
bool CAddonPresentationManager::ValidateItemName(QString &sUnvalidatedAddonName, QString &sValidationMessage,
                                                 QString &sUnusedParameter)
{
    Q_UNUSED(sUnusedParameter);
    sUnvalidatedAddonName = String_Trim(sUnvalidatedAddonName);
    if (sUnvalidatedAddonName.isEmpty()) {
        sValidationMessage = QStringLiteral("Please enter a name for this addon.");
        return false;
    }
    return true;
}

bool CAddonPresentationManager::Addon_Rename(const QString &sNewName)
{
    if (enumHostClient == AddonHost_History)
        return false;
    QString newName = sNewName;
    // Null and empty differ here: a null name opens the dialog, while an empty one counts as
    // passed and fails the validation.
    const bool passed = !sNewName.isNull();
    if (passed) {
        QString message, unused;
        if (!ValidateItemName(newName, message, unused)) {
            Primary_Set(message);
            return false;
        }
    }
    if (m_lvwAddons->lngSelectedItems_Total != 1 || !CAddons_ItemGroups)
        return false;
    const qint32 key = m_lvwAddons->lngSelectedItemKey;
    const std::shared_ptr<CAddon_ItemGroup> group = CAddons_ItemGroups->Item(QString::number(key));
    if (!group)
        return false;

    if (!passed) {
        std::unique_ptr<frmItem_Rename> dialog(new frmItem_Rename);
        // The unique_ptr owns the dialog. If closing deleted it as well, the reads below would
        // touch a dead object and it would be deleted twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->InitializeForm(String_Trim(group->sGroupName), QStringLiteral("Rename Addon"),
                               QStringLiteral("Enter a new name for this addon below."),
                               [this](QString &name, QString &message, QString &original) {
                                   return ValidateItemName(name, message, original);
                               });
        dialog->Form_ShowModal();
        if (frmHost)
            Control_SetFocus(frmHost);
        // The answer and the name are read before the form is unloaded.
        const bool cancelled = dialog->mboolExitTypeCancel;
        newName = String_Trim(dialog->sItemName);
        dialog->mboolPerformTrueUnload = true;
        dialog->Form_Unload();
        if (cancelled)
            return false;
    }
    // This comparison does respect case, so a change of case alone still goes through.
    if (newName == group->sGroupName)
        return false;
    // The cut comes before the folders are worked out, so paths and recorded name are built from
    // the same text; of 300 characters the first 255 stay.
    newName = newName.left(255);

    const AddonRename_Folders from = addonRename_Folders(group->sGroupName, key);
    const AddonRename_Folders to = addonRename_Folders(newName, key);

    // Each step that succeeded is undone, last first, when a later one fails:
    // the folders, the archive, the recorded paths and the name then agree
    // again as they were.
    qint32 stage = 0;
    bool addonsMoved = false, archiveRenamed = false, cabinetMoved = false, addonsPaths = false,
         cabinetPaths = false;
    ProcedureGuard guard(this, QStringLiteral("Public Function Addon_Rename"));
    // A return inside the step leaves only the lambda. The stage number then tells the code below
    // which step failed, with 0 meaning none did.
    guard.step([&] {
        // A folder that is not there is no failure: the move is skipped and its flag stays false,
        // so the undo skips it too.
        if (Folder_Exists(from.addons) && addonRename_Differ(from.addons, to.addons)) {
            if (!ItemFolder_RenameOrMove(from.addons, to.addons, stsbarForm)) {
                stage = 1;
                return;
            }
            addonsMoved = true;
        }
        const bool cabinetThere = Folder_Exists(from.cabinet);
        const bool archivesDiffer = addonRename_Differ(from.archive, to.archive);
        // The archive gets its new name while it still lies in the old cabinet folder; the folder
        // itself moves afterwards.
        if (cabinetThere && File_Exists(from.archive) && archivesDiffer) {
            if (!File_Rename(from.cabinet, Path_GetFileName(from.archive), Path_GetFileName(to.archive))) {
                stage = 2;
                return;
            }
            archiveRenamed = true;
        }
        if (cabinetThere && archivesDiffer) {
            if (!ItemFolder_RenameOrMove(from.cabinet, to.cabinet, stsbarForm)) {
                stage = 3;
                return;
            }
            cabinetMoved = true;
        }
        if (!Addon_Database_FolderPath_Replace(from.addons, to.addons, RenamePaths_AllKinds)) {
            stage = 4;
            return;
        }
        addonsPaths = true;
        if (!Addon_Database_FolderPath_Replace(from.cabinet, to.cabinet, RenamePaths_AllKinds)) {
            stage = 5;
            return;
        }
        cabinetPaths = true;
        CDbRecordsetPtr rs;
        QString stored = newName;
        if (!AddonMaster_Name_Update(rs, key, stored))
            stage = 6;
    });
    // An error caught by the guard may leave no stage number. Without one the undo would be
    // skipped and success reported.
    if (!guard.ok() && stage == 0)
        stage = 6;

    if (stage != 0) {
        if (cabinetPaths)
            Addon_Database_FolderPath_Replace(to.cabinet, from.cabinet, RenamePaths_AllKinds);
        if (addonsPaths)
            Addon_Database_FolderPath_Replace(to.addons, from.addons, RenamePaths_AllKinds);
        // The cabinet folder must return first, because the archive is then renamed back inside
        // the old folder.
        if (cabinetMoved)
            ItemFolder_RenameOrMove(to.cabinet, from.cabinet, nullptr);
        if (archiveRenamed)
            File_Rename(from.cabinet, Path_GetFileName(to.archive), Path_GetFileName(from.archive));
        if (addonsMoved)
            ItemFolder_RenameOrMove(to.addons, from.addons, nullptr);
        Message_Issue(QStringLiteral("Addon name was NOT updated."));
        MsgBox(QStringLiteral("Could not rename the addon at stage:  ") + QString::number(stage) + QLatin1Char('.'),
               vbCritical, QStringLiteral("Error"));
        return false;
    }

    // The loaded add-on takes the new name only now that disk and database have it, and the list
    // is rebuilt from it after that.
    group->sGroupName = newName;
    m_lvwAddons->lvwAddons_Rebuild(true, false);
    Message_Issue(QStringLiteral("Addon name was updated."));
    Forms_ChangeLevel_Set(10, frmHost);
    Form_Rebuild(true, false);
    Forms_ChangeLevel_ActOnOpen();
    return true;
}
