// The commands on the selected add-ons: remove, move, copy or records-only
// removal through the remover, deletion of history rows, reinstallation from
// the File Cabinet and the removal of groups and files from the import list.
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "addonmodel/modAddonFolders.h"
#include "archives/CZIP.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonRemover.h"
#include "browser/modAddonReinstall.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonHistory.h"
#include "database/modAddonMaster_Edits.h"
#include "install/CAddonInstaller.h"
#include "install/modAddonWindowOpeners.h"
#include "pictures/modAircraftPanelPictures.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QGroupBox>

#include <QSet>

#include <vector>

namespace {

// The files of the add-ons a removal command ran on are freed on a pool
// thread once the rebuilt lists hold them no more: a large add-on has
// thousands of them, and nothing the window shows waits for that. A group
// still held elsewhere keeps its files and goes as it would have, unless the
// host is about to unload every window that holds it (hostUnloads).
void AddonGroups_Release(std::vector<std::shared_ptr<CAddon_ItemGroup>> &groups, bool hostUnloads)
{
    // The file collections are gathered here first, so the loop only moves them out of their
    // groups; the costly freeing of the items happens in the single hand-over to the pool at the
    // end.
    std::vector<KeyedCollection<CAddon_Item>> files;
    for (std::shared_ptr<CAddon_ItemGroup> &group : groups) {
        // A use count of 1 means the entry in this vector is the last holder, so nobody can miss
        // the files taken out. A group that the rebuilt list still holds counts 2 or more and
        // keeps its files, except when hostUnloads says that those holders go as well.
        if (group && (hostUnloads || group.use_count() == 1) && !group->colAddonItems.IsEmpty())
            files.push_back(group->TakeItems());
        // Dropping the reference here destroys a group without other holders on this thread, which
        // is cheap because its files have already been moved out.
        group.reset();
    }
    groups.clear();
    AddonItems_ReleaseOnPool(std::move(files));
}

// While a command runs, an archive error box it has shown once is not shown
// again: the command reads the add-on's archive for itself and again for the
// list it rebuilds, and each read of a damaged archive would tell the same.
// A box left out is answered OK, as its only button would be.
class RepeatedArchiveErrorFilter : public IMessageService
{
public:
    // Members are initialised in the order of their declaration, so m_next takes the current
    // message service before this filter is installed in its place. Swapping the two members would
    // make the filter forward to itself. What the installation returns is kept for the destructor
    // to put back.
    RepeatedArchiveErrorFilter() : m_next(MessageService_Get()), m_installed(MessageService_Install(this)) {}
    ~RepeatedArchiveErrorFilter() override { MessageService_Install(m_installed); }
    // A copy would put the kept service back a second time when it is destroyed, possibly while
    // another filter is installed, so copying is ruled out.
    RepeatedArchiveErrorFilter(const RepeatedArchiveErrorFilter &) = delete;
    RepeatedArchiveErrorFilter &operator=(const RepeatedArchiveErrorFilter &) = delete;

    int msgBox(const QString &prompt, int style, const QString &title, int helpTopic) override
    {
        // Only boxes whose sole button is OK qualify, because a box with a choice needs the user's
        // own answer. The comparison is by the whole prompt: two damaged archives with different
        // texts are told once each, while the same text a second time returns vbOK without a box.
        if (title == QStringLiteral("Zip Error") && MsgBoxStyle_Buttons(style) == vbOKOnly) {
            if (m_shown.contains(prompt))
                return vbOK;
            m_shown.insert(prompt);
        }
        return m_next->msgBox(prompt, style, title, helpTopic);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     bool *cancelled) override
    {
        return m_next->inputBox(prompt, title, defaultText, cancelled);
    }

private:
    IMessageService *m_next;
    IMessageService *m_installed;
    QSet<QString> m_shown;
};

// The progress bar owner for a run over several add-ons. Start, value and stop calls of one run
// have to pass the same owner; a run over a single add-on passes an empty one and lends the bar to
// the remover instead.
const QString RemoveOwnerKey = QStringLiteral("Public Function Addons_Remove");

// Holds the replacement for the built-in reinstallation, empty until AddonReinstaller_Install
// fills it. As a local static it is made at the first call, so it can be used whatever the order
// in which other static objects are set up.
AddonReinstaller &reinstallerSlot()
{
    static AddonReinstaller reinstaller;
    return reinstaller;
}

// Lets pending events through after one add-on; a click on the progress bar
// asks whether to abort. True when the user confirmed the abort.
bool commands_YieldAndAbort()
{
    Busy_Yield();
    if (!AbortRequested)
        return false;
    // Cleared before the question: when the user declines, the run goes on and only a new click on
    // the bar asks again.
    AbortRequested = false;
    return ConfirmAbort_Prompt();
}

} // namespace

// Reinstalls the one add-on of the plan. A replacement put in by AddonReinstaller_Install does the
// whole job and its answer is passed on as it is; otherwise the installer runs and its plan is
// examined afterwards. The plan must come in with the File Cabinet category, since a category that
// has not changed is what tells that nothing was placed.
bool Addon_Reinstall_Run(const std::shared_ptr<CAddonInstallationDetails> &plan, qint32 lngTotalAddonsBeingReinstalled)
{
    if (reinstallerSlot())
        return reinstallerSlot()(plan, lngTotalAddonsBeingReinstalled);
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    installer.lngTotalAddonsBeingReinstalled = lngTotalAddonsBeingReinstalled;
    const bool ran = installer.Reinstall_Begin();
    // An add-on of which no file could be placed stays in the File Cabinet
    // (its plan keeps category 2): it was not reinstalled. One of which only
    // some files were placed is installed but not whole: the next
    // reinstallation finishes it.
    return ran && plan->enumAddonInstallationCategory != AddonStatus_FileCabinet &&
           installer.Lines_NotInstalled().isEmpty();
}

// An add-on in the File Cabinet qualifies by its status alone, without a look at the disk. An
// installed one qualifies only while an archive still lies at its place in the File Cabinet, which
// happens when some of its files could not be placed earlier. The place is worked out from name
// and key, so a group without a positive key is turned down first.
bool Addon_IsReinstallable(const CAddon_ItemGroup &group)
{
    if (group.enumAddonInstallationCategory == AddonStatus_FileCabinet)
        return true;
    if (group.enumAddonInstallationCategory != AddonStatus_Installed || group.lngKey <= 0)
        return false;
    QString cabinetFolder, cabinetArchive, addonsFolder;
    AddonAndCabinetFolders_Get(group.sGroupName, group.lngKey, cabinetFolder, cabinetArchive, addonsFolder);
    return File_Exists(cabinetArchive);
}

// Returns the replacement that was in force, so that a caller can put it back later; an empty one
// brings back the built-in reinstallation.
AddonReinstaller AddonReinstaller_Install(AddonReinstaller reinstaller)
{
    return std::exchange(reinstallerSlot(), std::move(reinstaller));
}

void CAddonPresentationManager::Message_Issue(const QString &text)
{
    // The queue is held by a QPointer, so this test also covers a queue that was destroyed after
    // the host handed it over.
    if (colProcessQueue)
        colProcessQueue->add(QStringLiteral("Issue Message:") + text, ProcessQueueInterval, true);
    else
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}

void CAddonPresentationManager::Primary_Set(const QString &text)
{
    StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}

// Builds a new plan that shares the group with the list instead of copying it, so changes a
// command makes through the plan show in the group. Without a zip argument the archive is whatever
// the file list holds at this moment: callers must run Addon_ConfigureZipClass for the same add-on
// first, or the plan would read from the archive of another one.
std::shared_ptr<CAddonInstallationDetails>
CAddonPresentationManager::Addon_Plan_ForCommand(const std::shared_ptr<CAddon_ItemGroup> &group,
                                                 std::shared_ptr<::CZIP> zip) const
{
    auto plan = std::make_shared<::CAddonInstallationDetails>();
    if (!zip)
        zip = m_lvwAddonItems->CZIP;
    if (zip) {
        // A File Cabinet add-on: its archive is the source; it tells of its
        // own errors and draws on no bar of ours.
        plan->CZIP = zip;
        plan->enumAddonSource = ::CAddonInstallationDetails::SourceArchive;
        // These settings are made on the shared archive object itself. When it came from the file
        // list, the list's archive has them from now on too.
        zip->boolErrorMessages_Show = true;
        zip->CProgressBarEx_Set(nullptr);
        zip->varStatusBar = nullptr;
    } else {
        plan->enumAddonSource = ::CAddonInstallationDetails::SourceFolder;
    }
    plan->enumAddonInstallationCategory = group->enumAddonInstallationCategory;
    plan->CAddon_ItemGroup = group;
    return plan;
}

// --- The selection still current -------------------------------------------------------------

bool CAddonPresentationManager::Addons_Selected_AreCurrent()
{
    // The other hosts do not list add-ons by their present master row, so there is nothing to
    // compare and the command may go on.
    if (enumHostClient != AddonHost_WorkWith && enumHostClient != AddonHost_RemovalSelection)
        return true;
    ::CControlMgr_lvwAddons::SelectedRows rows;
    m_lvwAddons->Items_Selected_Get(rows);
    std::vector<std::shared_ptr<CAddon_ItemGroup>> groups;
    QList<qint32> keys;
    for (const QStringList &row : rows) {
        // A row without a group is left out of the check here; the commands look up their groups
        // again and deal with a missing one themselves.
        if (std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddons->Addon_Get(m_lvwAddons->ListKey_Get(row))) {
            // The key is read before the group is moved into the vector, since the moved-from
            // pointer is null afterwards.
            keys << group->lngKey;
            groups.push_back(std::move(group));
        }
    }
    // An empty selection is not an outdated one. The answer is True, and the command's own check
    // of the selection tells the user or ends the command.
    if (groups.empty())
        return true;
    QHash<qint32, qint32> statuses;
    if (!AddonMaster_InstallationStatuses_Get(keys, statuses))
        return false;

    QStringList changed;
    for (const std::shared_ptr<CAddon_ItemGroup> &group : groups) {
        const qint32 shown = group->enumAddonInstallationCategory;
        // Keys without a master row are absent from the answer, so the end iterator stands for an
        // add-on that is gone. Example: a row shown as in the File Cabinet whose master row now
        // says installed differs from what is shown, is not absent and is not in the File Cabinet,
        // so it ends in the last branch as reinstalled.
        const auto now = statuses.constFind(group->lngKey);
        if (now != statuses.constEnd() && *now == shown)
            continue;
        const QString addon = QStringLiteral("The addon '") + group->sGroupName + QStringLiteral("' ");
        if (now == statuses.constEnd())
            changed << addon + (shown == AddonStatus_FileCabinet
                                    ? QStringLiteral("is no longer in the File Cabinet.")
                                    : QStringLiteral("is no longer installed."));
        else if (*now == AddonStatus_FileCabinet)
            changed << addon + QStringLiteral("has been moved to the File Cabinet.");
        else
            changed << addon + QStringLiteral("has been reinstalled.");
    }
    if (changed.isEmpty())
        return true;
    // All differences go into one box, one per line, so a large selection does not bring up a box
    // for each add-on.
    MsgBox(changed.join(QLatin1Char('\n')) +
               QStringLiteral("\n\nThe list will now be rebuilt to show the addons as they are."),
           vbOKOnly | vbInformation, QStringLiteral("Addon List Out of Date"));
    // A full reload replaces the loaded list, so selected rows and groups that a caller fetched
    // before this call no longer describe it. The caller has to stop at False and not carry on
    // with them.
    Form_Rebuild(false, false);
    return false;
}

// --- Remove, move, copy -------------------------------------------------------------------

bool CAddonPresentationManager::Addons_Remove(const ::CControlMgr_lvwAddons::SelectedRows &sarrayAddonKeys,
                                              qint32 enumRemovalMethod, const QString &sRecreateFolder,
                                              bool boolRecreateToZips, bool boolRunSilentRunDeep,
                                              bool boolHostUnloadsOnSuccess)
{
    // In the history window the rows stand for log entries, so the removal method and the folder
    // arguments play no part there.
    if (enumHostClient == AddonHost_History)
        return AddonHistory_LogEntries_Delete(sarrayAddonKeys);
    if (!Addons_Remove_Validate(enumRemovalMethod, sarrayAddonKeys, boolRunSilentRunDeep))
        return false;

    const qint32 total = qint32(sarrayAddonKeys.size());
    const bool copying = enumRemovalMethod == RemovalMethod_Copy;
    const QString verb = copying ? QStringLiteral("copy") : QStringLiteral("remove");
    // Copying leaves the add-on where it is and needs no confirmation; a silent run belongs to a
    // command that has already spoken with the user.
    if (!copying && !boolRunSilentRunDeep && ConfirmRemoval) {
        const QString question = QStringLiteral("Are you sure you want to ") + verb +
                                 (total == 1 ? QStringLiteral(" this addon?") : QStringLiteral(" these addons?"));
        if (MsgBox(question, vbYesNo | vbQuestion | vbMsgBoxHelpButton,
                   QStringLiteral("Confirm ") + String_Capitalize(verb), 3012) == vbNo) {
            if (lvwAddons)
                Control_SetFocus(lvwAddons);
            return false;
        }
    }

    // From here to the clean-up after the loop there must be no return from the method: the
    // pointer, the disabled form, the progress bar and ShowRemovalReport are all put back there.
    // The returns inside the step leave only the lambda.
    ProcedureGuard guard(this, QStringLiteral("Public Function Addons_Remove"));
    const QString owner = total > 1 ? RemoveOwnerKey : QString();
    bool result = true;
    MousePointer_Set(11);
    if (!boolRunSilentRunDeep)
        ProgressBarEx_Start(CProgressBarEx, 0, total, owner, UiText_ClickHereToCancel());
    // A click on the bar left over from an earlier run must not abort this one.
    AbortRequested = false;
    // The report setting may change while the removers run; the value found here is put back after
    // the loop, so a change lasts for this run only.
    const bool showReportBefore = ShowRemovalReport;
    Form_Enabled_Set(frmHost, 2);

    // The choices one add-on's removal ends with go to the next one's.
    qint32 originalWarning = 0, panelChoice = 0, soundChoice = 0;
    bool panelPrompt = false, soundPrompt = false;
    // Held until the lists are rebuilt (see AddonGroups_Release).
    std::vector<std::shared_ptr<CAddon_ItemGroup>> runGroups;
    {
        // The inner block ends the busy state before the form is enabled again and the lists are
        // rebuilt.
        BusyGuard busy;
        for (qint32 i = 0; i < total; ++i) {
            // One add-on is one step. A missing group, a failed removal or a step the guard finds
            // not ok turns the result to False, but the loop still goes on to the next add-on.
            guard.step([&] {
                const QString key = sarrayAddonKeys.at(i).value(0);
                const std::shared_ptr<CAddon_ItemGroup> group =
                    CAddons_ItemGroups ? CAddons_ItemGroups->Item(key) : nullptr;
                if (!group) {
                    result = false;
                    return;
                }
                // Keeps the group alive over the rebuild, which drops it from the list; its files
                // can then be released on the pool instead of in the middle of the rebuild.
                runGroups.push_back(group);
                // The files are read before the process flags are set, because the flags are marks
                // on those files and tell the remover which ones to take.
                AddonItems_Retrieve(key.toInt());
                std::unique_ptr<IAddonRemover> remover = AddonRemover_Create();
                // With several add-ons, or in a silent run, the selection in the file list says
                // nothing about the add-on at hand, so all its files are flagged. Only a single
                // add-on can be removed in part: the file list flags its selected files and
                // answers whether they are a subset; if not, all are flagged.
                if (total > 1 || boolRunSilentRunDeep) {
                    group->AddonItems_SetProcessFlagForAllItems(true);
                    remover->boolASubsetOfItemsIsBeingRemoved = false;
                } else if (m_lvwAddonItems->AddonItems_IndicateSelectedItemsUsingProcessFlag()) {
                    remover->boolASubsetOfItemsIsBeingRemoved = true;
                } else {
                    group->AddonItems_SetProcessFlagForAllItems(true);
                    remover->boolASubsetOfItemsIsBeingRemoved = false;
                }
                // Has to come before the plan is made, which takes its archive from the file list.
                Addon_ConfigureZipClass(key.toInt());
                remover->CAddonInstallationDetails = Addon_Plan_ForCommand(group);
                remover->enumRemovalMethod = enumRemovalMethod;
                remover->sRecreateFolder = sRecreateFolder;
                remover->boolRecreateToZips = boolRecreateToZips;
                if (!boolRunSilentRunDeep)
                    ProgressBarEx_Value_Set(CProgressBarEx, i + 1, owner);
                remover->lngTotalAddonsBeingRemoved = total;
                const QString doing = copying ? QStringLiteral("Copying") : QStringLiteral("Removing");
                // With several add-ons the window's bar counts add-ons, so the remover gets
                // neither bar nor status bar and cannot disturb the count. With one add-on there
                // is nothing to count, and both are lent to the remover to show its own progress.
                if (total > 1) {
                    if (!boolRunSilentRunDeep)
                        Primary_Set(doing + QLatin1Char(' ') + QString::number(i + 1) + QStringLiteral(" of ") +
                                    QString::number(total) + QStringLiteral("..."));
                    remover->boolShowProgress = false;
                    remover->boolShowStatusMessages = false;
                    remover->CProgressBarEx = nullptr;
                    remover->stsbarForm = nullptr;
                } else if (!boolRunSilentRunDeep) {
                    Primary_Set(doing + QStringLiteral(" addon..."));
                    remover->boolShowProgress = true;
                    remover->boolShowStatusMessages = true;
                    remover->CProgressBarEx = CProgressBarEx;
                    remover->stsbarForm = ControlStatusBar_Get();
                } else {
                    remover->boolShowProgress = false;
                    remover->boolShowStatusMessages = false;
                }
                remover->intOriginalAddonWarning_PermanentChoice = originalWarning;
                remover->intDependentPanelGlobalRemovalChoice = panelChoice;
                remover->intDependentSoundGlobalRemovalChoice = soundChoice;
                remover->boolDependentPanelGlobalPromptForReplacementChoice = panelPrompt;
                remover->boolDependentSoundGlobalPromptForReplacementChoice = soundPrompt;
                if (boolRunSilentRunDeep)
                    remover->boolShowReport = false;
                if (!remover->Remove_Begin())
                    result = false;
                // Read back after a failed removal as well, so an answer the user gave during it
                // still holds for the next add-on. A step that ended early for want of a group
                // leaves the earlier choices as they were.
                originalWarning = remover->intOriginalAddonWarning_PermanentChoice;
                panelChoice = remover->intDependentPanelGlobalRemovalChoice;
                soundChoice = remover->intDependentSoundGlobalRemovalChoice;
                panelPrompt = remover->boolDependentPanelGlobalPromptForReplacementChoice;
                soundPrompt = remover->boolDependentSoundGlobalPromptForReplacementChoice;
            });
            if (!guard.ok())
                result = false;
            if (commands_YieldAndAbort())
                break;
        }
    }

    ShowRemovalReport = showReportBefore;
    MousePointer_Set(0);
    Form_Enabled_Set(frmHost, 0);
    if (frmHost)
        Control_SetFocus(frmHost);
    FSRunning_Flag_Update();
    if (!boolRunSilentRunDeep)
        ProgressBarEx_Stop(CProgressBarEx, true, owner, true);
    // Set for silent runs too, while Forms_ChangeLevel_ActOnOpen is called below only when the run
    // is not silent.
    Forms_ChangeLevel_Set(10, frmHost);

    // A host that goes right after a successful run would throw the rebuilt lists away.
    const bool hostUnloads = result && boolHostUnloadsOnSuccess;
    // The reload happens after a failure too, because the add-ons handled before the failing one
    // have already changed.
    if (!hostUnloads)
        Form_Rebuild(false, false);
    // Must follow the rebuild: until then the old list also holds the groups, their use count is
    // at least 2, and no files would be taken from them. When the host unloads there was no
    // rebuild, which is why the flag overrides the count.
    AddonGroups_Release(runGroups, hostUnloads);

    if (!boolRunSilentRunDeep) {
        const QString done = copying ? QStringLiteral("copied") : QStringLiteral("removed");
        QString text;
        if (result)
            text = (total == 1 ? QStringLiteral("The addon was ") : QStringLiteral("The addons were ")) + done + '.';
        else
            text = (total == 1 ? QStringLiteral("The addon was not ")
                               : QStringLiteral("At least one addon was not ")) +
                   done + QStringLiteral(" properly.");
        Message_Issue(text);
        // A silent run is part of a command that acts at its own end.
        Forms_ChangeLevel_ActOnOpen();
    }
    return result;
}

// The order matters for the user: the checks of the selection, which only write to the status bar,
// come first, and the warning about the running simulator is shown only for a selection that can
// really be processed.
bool CAddonPresentationManager::Addons_Remove_Validate(qint32 enumRemovalMethod,
                                                      const ::CControlMgr_lvwAddons::SelectedRows &sarrayAddonKeys,
                                                      bool boolRunSilentRunDeep)
{
    if (enumRemovalMethod == RemovalMethod_None)
        return false;
    if (!Addons_Remove_ValidateAddon(sarrayAddonKeys))
        return false;
    QStringList files;
    const qint32 filesSelected = m_lvwAddonItems->Items_Selected_Get(files);
    // A silent run (the merge's records-only removal) always takes the whole add-on.
    if (sarrayAddonKeys.size() == 1 && !boolRunSilentRunDeep) {
        if (!Addons_Remove_ValidateAddonItems(filesSelected))
            return false;
        const std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddonItems->CAddon_ItemGroup;
        // The File Cabinet takes whole add-ons only. With 12 files of which 11 are selected, 11 <
        // 12 refuses the move; deleting or copying those 11 passes.
        if (enumRemovalMethod == RemovalMethod_FileCabinet && group &&
            filesSelected < group->colAddonItems.Count()) {
            Primary_Set(QStringLiteral("You must select all addon items when moving to the File Cabinet."));
            return false;
        }
    }
    // A silent run asks nothing.
    if (!boolRunSilentRunDeep && !Addons_Remove_ValidateFSRunning(sarrayAddonKeys))
        return false;
    return true;
}

bool CAddonPresentationManager::Addons_Remove_ValidateAddon(
    const ::CControlMgr_lvwAddons::SelectedRows &sarrayAddonKeys_Selected)
{
    bool any = false;
    // A row counts only when its first cell, the list key, has content. Rows without a key are
    // refused just like an empty list.
    for (const QStringList &row : sarrayAddonKeys_Selected)
        any = any || Value_HasContent(row.value(0));
    if (!any) {
        Primary_Set(QStringLiteral("Select at least one addon to remove."));
        return false;
    }
    return true;
}

bool CAddonPresentationManager::Addons_Remove_ValidateAddonItems(qint32 lngTotalAddonItemsSelected)
{
    const std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddonItems->CAddon_ItemGroup;
    // An add-on without any files passes with nothing selected; otherwise its record could not be
    // removed at all.
    if (lngTotalAddonItemsSelected < 1 && group && group->colAddonItems.Count() > 0) {
        Primary_Set(QStringLiteral("Select at least one addon item to remove."));
        return false;
    }
    return true;
}

bool CAddonPresentationManager::Addons_Remove_ValidateFSRunning(
    const ::CControlMgr_lvwAddons::SelectedRows &sarrayAddonKeys)
{
    // Any installed add-on among those handed over may have files the
    // running simulator holds; File Cabinet add-ons have none there.
    for (const QStringList &row : sarrayAddonKeys) {
        const std::shared_ptr<CAddon_ItemGroup> group =
            CAddons_ItemGroups ? CAddons_ItemGroups->Item(row.value(0)) : nullptr;
        // The first installed add-on found settles the matter: the warning is shown once for the
        // whole selection and its answer becomes the result.
        if (group && group->enumAddonInstallationCategory == AddonStatus_Installed)
            return FSRunning_RemovalWarning_Show(false);
    }
    return true;
}

// --- History rows ---------------------------------------------------------------------------

bool CAddonPresentationManager::AddonHistory_LogEntries_Delete(const ::CControlMgr_lvwAddons::SelectedRows &rows)
{
    const qint32 total = qint32(rows.size());
    const QString question = QStringLiteral("Are you sure you want to delete") +
                             (total == 1 ? QStringLiteral(" this log entry?") : QStringLiteral(" these log entries?"));
    if (MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("Confirm Removal")) == vbNo) {
        if (lvwAddons)
            Control_SetFocus(lvwAddons);
        return false;
    }
    // Leaves before the pointer, the bar and the form are touched, so nothing has to be put back.
    if (total == 0)
        return false;

    MousePointer_Set(11);
    ProgressBarEx_Start(CProgressBarEx, 0, total, QString(), UiText_ClickHereToCancel());
    AbortRequested = false;
    Form_Enabled_Set(frmHost, 2);

    // Every row is looked for; a row whose description row is missing goes all the same.
    // An abort leaves the rest: the result speaks of the rows taken on.
    qint32 removed = 0, processed = 0;
    CDbDatabasePtr db;
    CDbRecordsetPtr history, descriptions;
    // Each opening is tried only when the one before it succeeded, and a failure does not return:
    // it skips the loop and runs into the common closing and clean-up below.
    bool opened = Addon_Database_Open(db);
    if (opened && !AddonHistory_Table_Open(db, history)) {
        LastMessageAnswer = AddonHistory_Table_OpenError_Show();
        opened = false;
    }
    if (opened && !AddonHistoryDescription_Table_Open(db, descriptions)) {
        LastMessageAnswer = AddonHistoryDescription_Table_OpenError_Show();
        opened = false;
    }
    if (opened) {
        BusyGuard busy;
        for (qint32 i = 0; i < total; ++i) {
            const QStringList &row = rows.at(i);
            const std::shared_ptr<CAddon_ItemGroup> group =
                m_lvwAddons->Addon_Get(m_lvwAddons->ListKey_Get(row));
            if (group) {
                // Key and installation date together name the log entry. The description goes
                // first and its outcome is not looked at; only a deleted history row counts as
                // removed.
                AddonHistoryDescription_Record_Delete(descriptions, group->lngKey, group->dteDateInstalled);
                if (AddonHistory_Record_Delete(history, group->lngKey, group->dteDateInstalled))
                    ++removed;
            }
            // Counted for rows without a group as well, so a row that could not be found shows up
            // as a difference. Example: of 3 rows the second has no group, which gives processed 3
            // and removed 2, and the result is False. Aborting after 3 of 5 with all 3 deleted
            // gives 3 and 3, which is True.
            processed = i + 1;
            LastResultFlag = removed == processed;
            ProgressBarEx_Value_Set(CProgressBarEx, i + 1, QString());
            if (commands_YieldAndAbort())
                break;
        }
    }
    // The recordsets are closed before the database they were opened from.
    Addon_Database_Recordset_Close(descriptions);
    Addon_Database_Recordset_Close(history);
    Addon_Database_Close(db);

    Form_Enabled_Set(frmHost, 0);
    MousePointer_Set(0);
    ProgressBarEx_Stop(CProgressBarEx, true, QString(), true);
    Forms_ChangeLevel_Set(10, frmHost);
    // The selected rows were the ones deleted, so the first row is selected after the reload.
    Form_Rebuild(false, true);
    Forms_ChangeLevel_ActOnOpen();

    // The counts alone are not enough: when a table could not be opened both are 0 and would be
    // equal.
    const bool result = opened && removed == processed;
    const QString entry = total == 1 ? QStringLiteral("entry") : QStringLiteral("entries");
    if (result)
        Message_Issue(QStringLiteral("The log ") + entry + QLatin1Char(' ') + Plural_WasWere(total) +
                      QStringLiteral(" removed."));
    else
        Message_Issue((total == 1 ? QStringLiteral("The log entry was not")
                                  : QStringLiteral("At least one log entry was not")) +
                      QStringLiteral(" removed properly."));
    return result;
}

// --- Reinstall -------------------------------------------------------------------------------

bool CAddonPresentationManager::Addons_Reinstall()
{
    ::CControlMgr_lvwAddons::SelectedRows keys;
    const qint32 total = m_lvwAddons->Items_Selected_Get(keys);
    if (total < 1)
        return false;
    if (!Addons_Reinstall_Validate(keys))
        return false;
    if (ConfirmReinstall) {
        const QString question = total == 1 ? QStringLiteral("Are you sure you want to reinstall this addon?")
                                            : QStringLiteral("Are you sure you want to reinstall these addons?");
        if (MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("Confirm Reinstallation")) == vbNo)
            return false;
    }

    // Has to be a named object that lives to the end of the method, so that it also covers the
    // archive being read again by the rebuild. It starts empty for each command, so a later
    // command tells the same error again.
    const RepeatedArchiveErrorFilter archiveErrorsOnce;
    ProcedureGuard guard(this, QStringLiteral("Public Function Addons_Reinstall"));
    bool result = true;
    // The bar counts add-ons and is used only for several. Its hint text is empty because this
    // loop, unlike the removal's, does not ask about an abort.
    if (total > 1)
        ProgressBarEx_Start(CProgressBarEx, 0, total, QString(), QString());
    const bool showReportBefore = ShowReinstallReport;
    Form_Enabled_Set(frmHost, 2);
    for (qint32 i = 0; i < total; ++i) {
        guard.step([&] {
            const QString key = keys.at(i).value(0);
            const std::shared_ptr<CAddon_ItemGroup> group =
                CAddons_ItemGroups ? CAddons_ItemGroups->Item(key) : nullptr;
            // Only add-ons with files in their File Cabinet archive can be reinstalled.
            if (!group || !Addon_IsReinstallable(*group))
                return;
            // The files are read and the archive is handed to the file list before the plan is
            // made, since the plan takes that archive when none is passed in.
            AddonItems_Retrieve(key.toInt());
            Addon_ConfigureZipClass(key.toInt());
            // The file list keeps no archive for an installed add-on: the
            // one its files were left in is opened here.
            const std::shared_ptr<::CAddonInstallationDetails> plan =
                Addon_Plan_ForCommand(group, group->enumAddonInstallationCategory == AddonStatus_Installed
                                                 ? group->CabinetArchive_Configure(true)
                                                 : nullptr);
            // Overrides what Addon_Plan_ForCommand derived from the group. An add-on that is
            // installed but not whole would otherwise go in as installed, and Addon_Reinstall_Run
            // could not tell by the category whether any file was placed.
            plan->enumAddonSource = ::CAddonInstallationDetails::SourceArchive;
            plan->enumAddonInstallationCategory = AddonStatus_FileCabinet;
            if (total > 1) {
                ProgressBarEx_Value_Set(CProgressBarEx, i + 1, QString());
                Primary_Set(QStringLiteral("Reinstalling ") + QString::number(i + 1) + QStringLiteral(" of ") +
                            QString::number(total) + QStringLiteral("..."));
            } else {
                Primary_Set(QStringLiteral("Reinstalling addon..."));
            }
            if (!Addon_Reinstall_Run(plan, total))
                result = false;
        });
        if (!guard.ok())
            result = false;
    }
    ShowReinstallReport = showReportBefore;
    Form_Enabled_Set(frmHost, 0);
    Forms_ChangeLevel_Set(10, frmHost);
    if (frmHost)
        Control_SetFocus(frmHost);
    FSRunning_Flag_Update();
    if (total > 1)
        ProgressBarEx_Stop(CProgressBarEx, true, QString(), true);

    // Every add-on reinstalled before a failing one has changed: the list
    // shows them as they are now either way.
    Form_Rebuild(false, false);
    Forms_ChangeLevel_ActOnOpen();

    if (result)
        Message_Issue(total == 1 ? QStringLiteral("The addon was reinstalled.")
                                 : QStringLiteral("The addons were reinstalled."));
    else
        Message_Issue(total == 1 ? QStringLiteral("The addon was not reinstalled properly.")
                                 : QStringLiteral("At least one addon was not reinstalled properly."));
    return result;
}

// Several add-ons are reinstalled whole, so only a single one is checked against the file list.
// With 8 files of which 7 are selected, 7 < 8 refuses; if the file list shows no add-on, there is
// nothing to compare and the check passes.
bool CAddonPresentationManager::Addons_Reinstall_Validate(const ::CControlMgr_lvwAddons::SelectedRows &keys)
{
    if (keys.size() != 1)
        return true;
    QStringList files;
    const qint32 selected = m_lvwAddonItems->Items_Selected_Get(files);
    const std::shared_ptr<CAddon_ItemGroup> group = m_lvwAddonItems->CAddon_ItemGroup;
    if (group && selected < group->colAddonItems.Count()) {
        Primary_Set(QStringLiteral("You must select all addon items when reinstalling an addon."));
        return false;
    }
    return true;
}

std::shared_ptr<::CAddons_ItemGroups> CAddonPresentationManager::Addons_SelectedAddonItemGroups_Get() const
{
    // A new set on every call, empty but not null when nothing is selected. Rows whose key is not
    // in the loaded list are left out.
    auto selected = std::make_shared<::CAddons_ItemGroups>();
    ::CControlMgr_lvwAddons::SelectedRows keys;
    m_lvwAddons->Items_Selected_Get(keys);
    for (const QStringList &row : keys) {
        const std::shared_ptr<CAddon_ItemGroup> group =
            CAddons_ItemGroups ? CAddons_ItemGroups->Item(row.value(0)) : nullptr;
        if (group)
            selected->Add(true, group, true, group->lngKey);
    }
    return selected;
}

// --- Import list ------------------------------------------------------------------------------

void CAddonPresentationManager::Addon_Import_Items_Remove(const QStringList &sarrayItems_Selected,
                                                          qint32 intRemovalMethod)
{
    const qint32 total = qint32(sarrayItems_Selected.size());
    const QString question = QStringLiteral("Are you sure you want to remove ") + Plural_ThisThese(total) +
                             QStringLiteral(" item") + Plural_Suffix(total) + QLatin1Char('?');
    if (MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("Confirm Removal")) == vbNo)
        return;
    if (!CAddons_ItemGroups)
        return;

    MousePointer_Set(11);
    const std::shared_ptr<CAddon_ItemGroup> shown = m_lvwAddonItems->CAddon_ItemGroup;
    // Read before the removal, which may take the group out of the list. Afterwards this key is
    // the means of finding out whether the group is still there; 0 stands for no shown group.
    const qint32 shownKey = shown ? shown->lngKey : 0;
    CAddons_ItemGroups->Items_Remove(shownKey, sarrayItems_Selected, intRemovalMethod);
    if (intRemovalMethod == 0) {
        m_lvwAddonItems->lvwAddonItems_Rebuild(false);
        Message_Issue(QStringLiteral("Items(s) were removed."));
        mboolImportListWasCustomized = true;
        // Removing its last files can make the shown group itself disappear. Only then does the
        // add-on list need a rebuild, with its first row selected; otherwise refreshing the file
        // list is enough.
        if (!CAddons_ItemGroups->Item(QString::number(shownKey)))
            m_lvwAddons->lvwAddons_Rebuild(false, true);
    } else {
        m_lvwAddons->lvwAddons_Rebuild(false, false);
        if (lvwAddons)
            ListView_Items_SelectFirst(lvwAddons);
        // Runs the list's click handler as if the user had picked the row, so that whatever
        // depends on the selection follows the newly selected group.
        m_lvwAddons->mlvwAddons_Click();
        Message_Issue(QStringLiteral("Group(s) were removed."));
        mboolImportListWasCustomized = true;
    }
    MousePointer_Set(0);

    // With nothing left to regroup or edit, the state goes back to that of an untouched list. This
    // comes after both branches because each of them has just set mboolImportListWasCustomized.
    if (CAddons_ItemGroups->colAddonItemGroups.IsEmpty()) {
        mboolImportListWasCustomized = false;
        mboolGroup_AllowUpdate = false;
        // The boxes are optional, as a host may lack any of them. They are emptied through
        // DetailBox_Text_Fill so that the change does not pass for the user's own edit, and are
        // disabled because no group is left to take what is typed.
        for (QWidget *box : {txtAddonName.data(), txtAddonDescription.data(), txtAddonHistoryDescription.data()}) {
            if (!box)
                continue;
            DetailBox_Text_Fill(box, QString());
            box->setEnabled(false);
        }
        if (frameAddonGroup)
            frameAddonGroup->setTitle(QString());
        if (lvwAddons)
            lvwAddons->setEnabled(false);
        Message_Issue(QStringLiteral("All groups have been removed."));
    }
}
