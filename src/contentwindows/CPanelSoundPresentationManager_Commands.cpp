// The commands on the selected packages that keep to their files: repair
// with its summary report, the suppression of configuration errors, opening
// the configuration files, the current package's report, the folder rename
// and the double-click's default command.
#include "contentwindows/CPanelSoundPresentationManager.h"

#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modFiles.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "simconfig/IRepairTool.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CProcessQueue.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>

namespace {

// Each status text this code writes directly goes to the pane with this key, so a later text
// replaces an earlier one and an empty text clears it.
QString panelSoundCommandPrimary()
{
    return QStringLiteral("Primary");
}

// The package index a row key names; -1 for a key that names none.
int panelSoundKey_Index(const QString &key, const QStringList &files)
{
    // Row keys are array indexes written as text, so a key counts only if it parses as a number
    // and lies inside the array. With three files, "2" gives 2, while "3", "-1" and "abc" give -1.
    // Callers must test for -1 before they index the arrays.
    bool number = false;
    const int index = key.trimmed().toInt(&number);
    return number && index >= 0 && index < files.size() ? index : -1;
}

} // namespace

void CPanelSoundPresentationManager::Message_Queue(const QString &text)
{
    // The queue does not exist until it has been created for the window. Until then there is
    // nothing to wait behind, and the text goes straight to the status bar.
    if (m_queue)
        m_queue->add(QStringLiteral("Issue Message:") + text, ProcessQueueInterval, false);
    else
        StatusBar_PanelText_Set(text, stsbarForm, panelSoundCommandPrimary());
}

// --- Repair ----------------------------------------------------------------------------------

void CPanelSoundPresentationManager::Items_Repair(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport)
{
    // The list manager's own selection count decides whether anything runs and whether progress is
    // shown. The keys passed in decide which packages are handled and the number n in the texts.
    const qint32 total = m_list->lngSelectedItems_Total;
    if (total < 1)
        return;
    const qsizetype n = sarrayItems_Selected.size();
    const bool run = total >= 2 && boolShowSummaryReport;
    if (run) {
        StatusBar_PanelText_Set(QStringLiteral("Repairing %1 %2...").arg(n).arg(m_traits.kindPlural), stsbarForm,
                                panelSoundCommandPrimary());
        ProgressBarEx_Start(CProgressBarEx, 0, n, QString(), QString());
    }
    // Each finished package lands in exactly one of these lists, which become the sections of the
    // summary.
    QStringList healthy, repaired, notRepaired, skipped;
    // The files left missing are told once, after the last item.
    const RepairFailures_Gathering leftMissing;
    ProcedureGuard guard(frmHost, m_traits.sound ? QStringLiteral("Public Sub Sounds_Repair")
                                                 : QStringLiteral("Public Sub Panels_Repair"));
    // The step below captures this by reference, so Item_Repair can set it and the loop condition
    // then ends the batch. Packages after that point are neither touched nor listed.
    bool stop = false;
    for (qsizetype i = 0; i < n && !stop; ++i) {
        guard.step([&] {
            const int index = panelSoundKey_Index(sarrayItems_Selected.at(i), msarrayItemConfigurationFiles);
            // A key that names no package is still passed on, as an empty file name, and its
            // outcome is sorted like the others.
            const QString file = index >= 0 ? msarrayItemConfigurationFiles.at(index) : QString();
            const PanelSoundValidation outcome = Item_Repair(file, stop);
            // The order of the tests matters. Suppression comes first, so a package with both
            // suppressed and problem set is listed as skipped and not as "Not Repaired". The
            // repaired flag is read only when there was a problem.
            if (outcome.suppressed)
                skipped.append(outcome.name);
            else if (!outcome.problem)
                healthy.append(outcome.name);
            else if (outcome.repaired)
                repaired.append(outcome.name);
            else
                notRepaired.append(outcome.name);
        });
    }
    // The run and its text end on every way out, a report or none.
    if (run) {
        StatusBar_PanelText_Set(QString(), stsbarForm, panelSoundCommandPrimary());
        ProgressBarEx_Stop(CProgressBarEx, true, QString(), true);
    }
    // The setting is read only when the caller wants a report, and counts as on when it is not
    // stored. Without a report the files left missing are shown on their own here; otherwise they
    // become the last section of the report, so they are told in one place only.
    if (!boolShowSummaryReport ||
        !Registry_GetBoolean(RegSection_AddonRepair(), RegValue_ShowReport(), true)) {
        leftMissing.Show();
        return;
    }
    StatusBar_PanelText_Set(QString(), stsbarForm, panelSoundCommandPrimary());
    QStringList filesLeftMissing = leftMissing.Lines();
    QStringList captions;
    QList<QStringList> report;
    const std::pair<QString, QStringList *> categories[] = {
        {QStringLiteral("Healthy"), &healthy},
        {QStringLiteral("Repaired"), &repaired},
        {QStringLiteral("Not Repaired"), &notRepaired},
        {QStringLiteral("Skipped (suppressed)"), &skipped},
        {QStringLiteral("Files Left Missing"), &filesLeftMissing},
    };
    // Empty categories are left out of both lists together, which keeps each caption at the same
    // position as its names. Three healthy packages and one not repaired give the captions
    // "Healthy" and "Not Repaired" with two lists of three and one names.
    for (const auto &[caption, names] : categories) {
        if (names->isEmpty())
            continue;
        captions.append(caption);
        report.append(*names);
    }
    ProcessResults_Show(QStringLiteral("Repair Summary Report for %1 %2%3")
                            .arg(n)
                            .arg(m_traits.sound ? QStringLiteral("Sound") : QStringLiteral("Panel"))
                            .arg(Plural_Suffix(double(n))),
                        report, false, false, false, QString(), captions);
}

void CPanelSoundPresentationManager::cmdRepair_Click()
{
    if (!Form_InterfaceElementsFree(false))
        return;
    QStringList keys;
    if (m_list->Items_Selected_Get(keys) <= 0)
        return;
    Items_Repair(keys, true);
    // Runs the list's click handling again after the repair, since the details were last built
    // from the state before it.
    m_list->List_Click();
}

// --- Suppression -------------------------------------------------------------------------------

void CPanelSoundPresentationManager::Item_SuppressionStatus_Set(const QStringList &sarrayItems_Selected,
                                                                bool boolSuppressErrors, QString &sResultsMessage)
{
    qsizetype failed = 0;
    for (const QString &key : sarrayItems_Selected) {
        const int index = panelSoundKey_Index(key, msarrayItemConfigurationFiles);
        // The index test must come first: it keeps -1 away from at() and counts an unusable key as
        // a failure without trying to save.
        if (index < 0 || !Item_SuppressionStatus_Save(msarrayItemConfigurationFiles.at(index), boolSuppressErrors))
            ++failed;
    }
    // Replaces whatever text the caller passed in. With five packages selected and two not saved,
    // the sentence added below reads "2 of 5 could not be updated."
    sResultsMessage = (boolSuppressErrors ? QStringLiteral("Supressing") : QStringLiteral("Allowing")) +
                      QStringLiteral(" %1 configuration error reporting for the selected items.")
                          .arg(m_traits.sound ? QStringLiteral("sound") : QStringLiteral("panel"));
    // Records that could not be written are told, not passed over.
    if (failed > 0)
        sResultsMessage += QStringLiteral(" %1 of %2 could not be updated.").arg(failed).arg(sarrayItems_Selected.size());
}

// --- Configuration files and report ------------------------------------------------------------

void CPanelSoundPresentationManager::Items_ConfigurationFile_Open(bool boolConfirmGroupAction)
{
    if (!Form_InterfaceElementsFree(false))
        return;
    QStringList keys;
    if (m_list->Items_Selected_Get(keys) <= 0)
        return;
    // The question comes up only when the caller asks for it and more than one row is selected. An
    // answer of 7 leaves before a file is opened or the status text changes.
    if (boolConfirmGroupAction && m_list->lngSelectedItems_Total > 1 && GroupAction_Confirm() == 7)
        return;
    StatusBar_PanelText_Set(QStringLiteral("Opening file") + Plural_Suffix(double(keys.size())) + QStringLiteral("..."),
                            stsbarForm, panelSoundCommandPrimary());
    qsizetype opened = 0;
    bool refused = false;
    for (const QString &key : std::as_const(keys)) {
        const int index = panelSoundKey_Index(key, msarrayItemConfigurationFiles);
        if (index < 0)
            continue;
        const QString file = msarrayItemConfigurationFiles.at(index);
        // Missing files are passed over and not counted: three selected packages with one file
        // gone end in a count of two.
        if (!File_Exists(file))
            continue;
        // A program file is never started: the opener shows its folder and says why.
        if (File_IsRefusedProgram(file))
            refused = true;
        else
            ++opened;
        File_OpenWithAssociatedProgram(file, FileOpenType_Get(512));
    }
    // If the only files reached were refused programs, the status text is left alone, because the
    // opener has already given the reason. It is cleared only when nothing was opened and nothing
    // refused.
    if (opened > 0)
        StatusBar_PanelText_Set(QStringLiteral("File") + Plural_Suffix(double(opened)) + QStringLiteral(" opened."),
                                stsbarForm, panelSoundCommandPrimary());
    else if (!refused)
        StatusBar_PanelText_Set(QString(), stsbarForm, panelSoundCommandPrimary());
}

void CPanelSoundPresentationManager::cmdItem_ViewReport_Click()
{
    // Works on the current package, not on the selected keys, and hands over no message widget.
    if (Form_InterfaceElementsFree(false))
        Current_Report(nullptr);
}

void CPanelSoundPresentationManager::List_DefaultCommand()
{
    // The false for sounds skips the group question, so a double-click opens the files at once.
    // For panels it means the picture is not taken from the clipboard.
    if (m_traits.sound)
        Items_ConfigurationFile_Open(false);
    else
        Item_Picture_Set(false);
}

// --- Folder rename ------------------------------------------------------------------------------

void CPanelSoundPresentationManager::Item_Folder_RenameMove()
{
    // The folder moved is the one the details pane shows: an analysis still
    // waiting, or a selection changed without one, is carried out first.
    m_list->Analysis_BringUpToDate();
    if (m_list->lngSelectedItems_Total != 1)
        return;
    // Filled by the rename with the configuration file's path in the new folder. A False result
    // leaves before other windows are notified or the list is reloaded.
    QString moved;
    if (!Item_Folder_Rename(moved))
        return;
    // Sends level 40 for sounds or 30 for panels. The full rebuild that follows reloads the
    // package arrays, whose stored paths still point to the old folder.
    Forms_ChangeLevel_Set(ChangeLevel(), frmHost);
    Form_Rebuild(false, true);
    // The reload looks for the row by its old file and falls back to the
    // first row: the package moved stays selected under its new file.
    if (!moved.isEmpty() &&
        ListView_Items_SelectByRowKey(lvwItems, {CControlMgr_lvwPanelSound::RowKey_Get(moved)}, true)) {
        ListView_SelectedItem_EnsureVisible(lvwItems, true);
        m_list->List_Click();
    }
    // Queued so that it appears after the commands already waiting, whose own status texts could
    // otherwise replace it.
    Message_Queue(QStringLiteral("Folder was changed."));
}
