// The aircraft commands that the window's keys, buttons, labels and menu
// reach with one purpose each: fly, open the configuration files, work with
// or import the aircraft's add-ons, clear panel pictures, list the effect,
// gauge and sound files, and put the backups of the configuration files back.
#include "contentwindows/CAircraftPresentationManager.h"

#include "browser/CAddonImportMgr.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "install/modAddonImport.h"
#include "install/modAddonWindowOpeners.h"
#include "pictures/modAircraftPanelPictures.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CAircraftVerify.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CProcessQueue.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>

namespace {

// Names the status bar panel that the commands in this file write to.
QString aircraftCommandPrimary()
{
    return QStringLiteral("Primary");
}

} // namespace

// With a process queue the text is queued behind a prefix that marks it as a message, and appears
// after the queue's interval. Without one it goes straight to the status bar, where noDuplicates
// has no effect.
void CAircraftPresentationManager::Message_Queue(const QString &text, bool noDuplicates)
{
    if (colProcessQueue)
        colProcessQueue->add(QStringLiteral("Issue Message:") + text, ProcessQueueInterval, noDuplicates);
    else
        StatusBar_PanelText_Set(text, stsbarForm, aircraftCommandPrimary());
}

// --- Fly Now ------------------------------------------------------------------------------------------

void CAircraftPresentationManager::Aircraft_FlyNow(const CAircraft &clsAircraft, qint16 Shift)
{
    CurrentProcedureName = QStringLiteral("Public Sub Aircraft_FlyNow");
    // The result only changes the wording of the message; a failed write doesn't stop the start
    // below.
    const bool written = CAircraftMgr->Aircraft_DefaultAircraftTitle_Set(clsAircraft.sTitle);
    Message_Queue(QStringLiteral("The default flight ") +
                      (written ? QStringLiteral("will use '") + clsAircraft.sTitle + QStringLiteral("'.")
                               : QStringLiteral("was not updated.")),
                  false);
    // The simulator starts as the main window's Start Flying starts it,
    // whether or not the default flight could be written.
    if (Shift == 0)
        FlightSimulator_Start(SimulatorRestartNeeded, ConfirmStart);
}

// --- Configuration files ------------------------------------------------------------------------------

void CAircraftPresentationManager::Aircraft_Configuration_OpenFile(qint32 intFile, bool boolConfirmGroupAction)
{
    if (!Form_InterfaceElementsFree())
        return;
    QStringList keys;
    if (CControlMgr_lvwAircraft->Items_Selected_Get(keys) < 1)
        return;
    // The question comes only if the caller wants it and several rows are selected. Only vbNo
    // stops the command.
    if (boolConfirmGroupAction && CControlMgr_lvwAircraft->lngSelectedItems_Total > 1 && GroupAction_Confirm() == vbNo)
        return;
    // Indexed by intFile, in the same order as the switch below. A new file kind needs an entry in
    // both, and the range test in the last message has to grow with it.
    static const char *const kinds[] = {"configuration file", "model file", "checklist",
                                        "reference list",     "panel file", "sound file"};
    QStringList files;
    for (const QString &key : std::as_const(keys)) {
        std::unique_ptr<CAircraft> aircraft = Aircraft_ForKey(key);
        // The configuration file is known from the key alone, so kind 0 skips the load. The other
        // five paths come from the loaded aircraft.
        if (intFile >= 1 && intFile <= 5)
            aircraft->Load(false);
        QString file;
        switch (intFile) {
        case 0: file = aircraft->sConfigurationFile; break;
        case 1: file = aircraft->sModelFile; break;
        case 2: file = aircraft->sKB_ChecklistFile; break;
        case 3: file = aircraft->sKB_ReferencelistFile; break;
        case 4: file = aircraft->sPanelFile; break;
        case 5: file = aircraft->sSoundFile; break;
        default: break;
        }
        // Files that don't exist are dropped without a word here; the last message accounts for
        // them if nothing is left to open.
        if (!file.isEmpty() && File_Exists(file))
            files.append(file);
    }
    // Counts beforehand what will really be opened. If several files are refused, the last one is
    // named in the message.
    QString refused;
    qsizetype opened = 0;
    for (const QString &file : std::as_const(files)) {
        if (File_IsRefusedProgram(file))
            refused = file;
        else
            ++opened;
    }
    if (!files.isEmpty()) {
        StatusBar_PanelText_Set(QStringLiteral("Opening file") + Plural_Suffix(double(keys.size())) +
                                    QStringLiteral("..."),
                                stsbarForm, aircraftCommandPrimary());
        // A program file is never started: its folder is shown and the
        // status bar says why, which stays.
        Files_Open(files, FileOpenType_Get(512), stsbarForm, CProgressBarEx);
    }
    // The refusal stays in the status bar.
    if (!refused.isEmpty()) {
        StatusBar_PanelText_Set(FileCommand_ProgramRefused_Text(refused), stsbarForm, aircraftCommandPrimary());
        return;
    }
    // Reached only if nothing was refused. A single aircraft without the file gets a sentence that
    // names the kind, such as "A checklist is not available for this aircraft."; with several
    // selected and none opened, the status text is just cleared.
    if (opened > 0)
        StatusBar_PanelText_Set(QStringLiteral("File") + Plural_Suffix(double(opened), true) +
                                    QStringLiteral(" opened."),
                                stsbarForm, aircraftCommandPrimary());
    else if (keys.size() == 1)
        StatusBar_PanelText_Set(QStringLiteral("A ") +
                                    QString::fromLatin1(intFile >= 0 && intFile <= 5 ? kinds[intFile] : "file") +
                                    QStringLiteral(" is not available for this aircraft."),
                                stsbarForm, aircraftCommandPrimary());
    else
        StatusBar_PanelText_Set(QString(), stsbarForm, aircraftCommandPrimary());
}

// --- Add-ons: work with, import -----------------------------------------------------------------------

void CAircraftPresentationManager::Aircraft_WorkWith(const QStringList &sarrayItems_Selected)
{
    // A list with one blank key is treated like an empty selection.
    if (sarrayItems_Selected.isEmpty() ||
        (sarrayItems_Selected.size() == 1 && sarrayItems_Selected.first().trimmed().isEmpty()))
        return;
    const qsizetype n = sarrayItems_Selected.size();
    qsizetype found = 0;
    QStringList masterKeys;
    // Runs once before the import and once after it. The count starts again at 0 each time, while
    // the keys add up, and the contains test keeps an add-on shared by two aircraft from being
    // listed twice.
    auto lookUp = [&] {
        found = 0;
        for (const QString &key : sarrayItems_Selected) {
            std::unique_ptr<CAircraft> aircraft = Aircraft_ForKey(key);
            QStringList addons, files;
            // The file is tested first, so a key that leads to no aircraft is never looked up. It
            // counts as not found and so keeps found below n.
            if (aircraft->sConfigurationFile.isEmpty() || !aircraft->Database_AircraftIsInDatabase(addons, files))
                continue;
            ++found;
            for (const QString &addon : std::as_const(addons))
                if (!addon.trimmed().isEmpty() && !masterKeys.contains(addon.trimmed()))
                    masterKeys.append(addon.trimmed());
        }
    };
    lookUp();
    // The window opens at once only when every selected aircraft is recorded. With 2 of 3 found,
    // the user is asked about importing first.
    if (found == n) {
        Window_AddonsWorkWith_Open(20, 1, masterKeys);
        return;
    }
    const QString sentence = String_Capitalize(Plural_TheSome(double(found))) + QStringLiteral(" aircraft ") +
                             Plural_IsAre(double(n)) + QStringLiteral(" not in ") + ProgramTitle_Get(0) +
                             QStringLiteral("'s database.");
    StatusBar_PanelText_Set(sentence, stsbarForm, aircraftCommandPrimary());
    if (MsgBox(sentence + QStringLiteral(" Would you like to import ") + Plural_ItThem(double(n)) + QLatin1Char('?'),
               vbYesNo + vbQuestion + vbMsgBoxHelpButton,
               QStringLiteral("Import Addon") + Plural_Suffix(double(n)) + QLatin1Char('?'), 3010) != vbYes)
        return;
    // Required by the signature of Aircraft_Import; its value is not used here.
    bool refresh = false;
    Aircraft_Import(sarrayItems_Selected, refresh);
    // The database is asked again rather than relying on the import, which can be cancelled or
    // succeed only in part. Keys found on the first pass are kept, so the window can open for the
    // aircraft that were already recorded.
    lookUp();
    // Without a key the add-on window would show every add-on: nothing of
    // the selection is recorded, so none opens.
    if (!masterKeys.isEmpty())
        Window_AddonsWorkWith_Open(20, 1, masterKeys);
}

void CAircraftPresentationManager::Aircraft_Import(const QStringList &sarrayItems_Selected, bool &boolRefreshNeeded)
{
    // Assumed true from the start, so a failed or aborted import still asks for a refresh. Only
    // the case with nothing to import turns it off.
    boolRefreshNeeded = true;
    ProcedureGuard guard(frmHost, QStringLiteral("Public Sub Aircraft_Import"));
    const qsizetype n = sarrayItems_Selected.size();
    QStringList names, files, headers;
    // Gathers three parallel lists of name, file and header for the aircraft that are not yet
    // recorded. They are emptied inside the step, so running it again would not add the same
    // aircraft twice.
    guard.step([&] {
        HourglassScope hourglass;
        names.clear();
        files.clear();
        headers.clear();
        for (const QString &key : sarrayItems_Selected) {
            qint32 i = -1;
            if (!Aircraft_Key_Index(key, i))
                continue;
            std::unique_ptr<CAircraft> aircraft = Aircraft_ForKey(key);
            QStringList addons, fileKeys;
            // Aircraft already in the database are left out, so a mixed selection imports only the
            // rest.
            if (aircraft->Database_AircraftIsInDatabase(addons, fileKeys))
                continue;
            // One configuration file is imported once, however many of its variants are selected.
            if (files.contains(aircraft->sConfigurationFile, Qt::CaseInsensitive))
                continue;
            names.append(msarrayAircraftNames.value(i));
            files.append(aircraft->sConfigurationFile);
            headers.append(aircraft->sHeader);
        }
    });
    if (!guard.ok())
        return;
    if (files.isEmpty()) {
        StatusBar_PanelText_Set(QStringLiteral("The aircraft ") + Plural_IsAre(double(n)) +
                                    QStringLiteral(" already in ") + ProgramTitle_Get(0) +
                                    QStringLiteral("'s database."),
                                stsbarForm, aircraftCommandPrimary());
        boolRefreshNeeded = false;
        return;
    }
    // Lives across both steps: the first one fills it, and the second takes the gathered groups
    // from it.
    CAddonImportMgr importer;
    bool aborted = false;
    guard.step([&] {
        // The stored options come first; the two settings after them are then fixed for this run,
        // whatever the user has stored.
        importer.ImportOptions_Load();
        importer.boolImportAllFoldersAndFiles = true;
        importer.enumImportAddonNamingMethod = 0;
        aborted = false;
        importer.Addons_Import_GatherAddons_GetAircraft(names, files, headers, true, aborted, true);
    });
    if (!guard.ok() || aborted)
        return;
    bool recorded = false;
    guard.step([&] {
        std::shared_ptr<::CAddons_ItemGroups> groups = importer.CAddons_ItemGroups();
        // A null group pointer counts as not recorded, and the import is not called at all.
        recorded = groups && Addon_Install_ImportGroups(*groups, CProgressBarEx, true);
    });
    if (!recorded)
        return;
    // The other windows are told as soon as something may have been recorded. This comes before
    // the check below, which can leave the method without a message.
    Forms_ChangeLevel_Set(10, frmHost);
    // The run goes through every group whatever becomes of each (its report
    // names those not imported): only aircraft now recorded were imported.
    for (const QString &file : std::as_const(files)) {
        CAircraft aircraft;
        aircraft.sConfigurationFile = file;
        QStringList addons, fileKeys;
        // One file still missing from the database is enough to hold back the success message,
        // since its text speaks for the whole selection.
        if (!aircraft.Database_AircraftIsInDatabase(addons, fileKeys))
            return;
    }
    Message_Queue(QStringLiteral("The aircraft ") + Plural_WasWere(double(n)) + QStringLiteral(" imported."), true);
}

void CAircraftPresentationManager::cmdAircraftAddons_Click()
{
    if (Form_InterfaceElementsFree())
        Window_AddonsWorkWith_Open(20, 3);
}

// --- Pictures of panels, and the file lists --------------------------------------------------------------

void CAircraftPresentationManager::Panel_Picture_Zap(const QStringList &sarrayItems_Selected, bool boolDeleteBaseIfAlias)
{
    CurrentProcedureName = QStringLiteral("Public Sub Panel_Picture_Zap");
    QStringList panelFiles;
    for (const QString &key : sarrayItems_Selected) {
        std::unique_ptr<CAircraft> aircraft = Aircraft_ForKey(key);
        // A key that gives no aircraft has no file to load, so the load is skipped.
        if (!aircraft->sConfigurationFile.isEmpty())
            aircraft->Load(false);
        // Added even when it is empty, so that the panel files keep the same positions as the
        // selected keys they are passed along with.
        panelFiles.append(aircraft->sPanelFile);
    }
    PanelPictures_Clear(sarrayItems_Selected, panelFiles, imagePanel, frmHost, boolDeleteBaseIfAlias);
}

void CAircraftPresentationManager::Aircraft_Effects_View()
{
    // The presenter holds the details of one aircraft, so the list is shown only when exactly one
    // row is selected. The panel and sound lists below keep the same rule.
    if (CControlMgr_lvwAircraft->lngSelectedItems_Total == 1)
        CAircraftVerify(*mCAircraft_Selected).Effects_View();
}

void CAircraftPresentationManager::Panel_Gauges_View()
{
    if (CControlMgr_lvwAircraft->lngSelectedItems_Total == 1)
        mclsPanel_Current->Gauges_View();
}

void CAircraftPresentationManager::Sound_Files_View()
{
    if (CControlMgr_lvwAircraft->lngSelectedItems_Total == 1)
        mclsSound_Current->Sounds_View();
}

// --- Backups of the configuration files -----------------------------------------------------------------

void CAircraftPresentationManager::Sound_RestoreBackupConfigurationFile(QWidget *lHandle)
{
    // The outcome is read from the error code and not from a return value. After an error the
    // object shows its own message, and neither the pane nor the other windows are refreshed.
    mclsSound_Current->BackupConfigurationFile_Restore();
    if (mclsSound_Current->intErrorCode != 0) {
        mclsSound_Current->Error_Show();
        return;
    }
    // The pane still holds the data from before the restore, so it is read again first; then come
    // the status text and the change level.
    CControlMgr_lvwAircraft->lvwAircraft_Analyze();
    StatusBar_PanelText_Set(QStringLiteral("Sound was restored."), stsbarForm, aircraftCommandPrimary());
    Forms_ChangeLevel_Set(40, lHandle);
}

void CAircraftPresentationManager::Panel_RestoreBackupConfigurationFile(QWidget *lHandle)
{
    // The same course as for the sound, with the panel's change level of 30 in place of 40.
    mclsPanel_Current->BackupConfigurationFile_Restore();
    if (mclsPanel_Current->intErrorCode != 0) {
        mclsPanel_Current->Error_Show();
        return;
    }
    CControlMgr_lvwAircraft->lvwAircraft_Analyze();
    StatusBar_PanelText_Set(QStringLiteral("Panel was restored."), stsbarForm, aircraftCommandPrimary());
    Forms_ChangeLevel_Set(30, lHandle);
}

bool CAircraftPresentationManager::Aircraft_RestoreBackupConfigurationFile(QWidget *)
{
    // Unlike the two restores above, this one refreshes nothing and tells no window. It returns
    // whether the restore worked, and the rest is left to the caller.
    mCAircraft_Selected->BackupConfigurationFile_Restore();
    if (mCAircraft_Selected->intErrorCode != 0) {
        mCAircraft_Selected->Error_Show(QString());
        return false;
    }
    return true;
}
