/*
 * Records groups of files already on disk as add-ons by writing database rows. The run function
 * checks that there is work to do, asks, sets up the log and progress bar, then hands the selected
 * groups one by one to the group function, which does its work in one transaction on its own
 * connection. A failed group therefore undoes only itself, and the run goes on to the next. The
 * two share the log through a file-level pointer that is set just while a run is in progress.
 */
#include "install/modAddonImport.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "common/HourglassScope.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modSceneryLibraryDb.h"
#include "install/modAddonWindowOpeners.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "simconfig/CPanelMgr.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QDateTime>

namespace {

// IMPORT.LOG of one run. A log the user made read-only is left as it is: the
// run goes on without it and says so once.
class ImportLogWriter
{
public:
    // The log is prepared on construction, so creating the object already deletes the previous
    // run's file. The path is translated to a host path for the check, while the removal and the
    // appends use the program path.
    ImportLogWriter() : m_path(Path_ImportLog_Get())
    {
        const QString host = HostPath_FromProgramPath(m_path);
        // A folder lying under the log's name is treated like a read-only file: neither can be
        // replaced, so logging is switched off.
        const HostFileInfo info = HostFile_Info(host);
        if (info.exists && (info.isFolder || HostFile_IsReadOnly(host))) {
            m_enabled = false;
            MsgBox(QStringLiteral("The import log '") + m_path
                       + QStringLiteral("' is read-only and was left as it is. The import goes on without a log."),
                   vbOKOnly + vbExclamation, QStringLiteral("Import Log"));
            return;
        }
        // Lines are appended one at a time, so the old file has to go first or two runs would end
        // up in one log.
        File_Remove(m_path);
    }

    void line(const QString &text) const
    {
        if (m_enabled)
            LogFile_Line_Append(m_path, text);
    }

private:
    QString m_path;
    bool m_enabled = true;
};

// The log of the run in progress; without a run a group logs straight to the file.
const ImportLogWriter *gImportLogCurrent = nullptr;

// Lets the group function log without knowing whether a run surrounds it. Going through the run's
// writer matters because that one stays silent when the log was found read-only.
void importLog_Line(const QString &text)
{
    if (gImportLogCurrent)
        gImportLogCurrent->line(text);
    else
        LogFile_Line_Append(Path_ImportLog_Get(), text);
}

// The group's connection and tables; abandon() closes them, rolling back what
// was not committed.
struct ImportGroupDatabase
{
    CDbDatabasePtr db;
    CDbRecordsetPtr rsMaster, rsDetails, rsScenery;
    // True from a successful BeginTrans until the commit succeeded; it tells abandon() whether
    // there is anything to roll back.
    bool transaction = false;

    // Everything of the group goes: the transaction is rolled back.
    void abandon()
    {
        // The recordsets are closed before the rollback and the connection after it, since the
        // rollback still needs an open connection.
        Addon_Database_Recordset_Close(rsScenery);
        Addon_Database_Recordset_Close(rsDetails);
        Addon_Database_Recordset_Close(rsMaster);
        // db can be null when opening failed. The rollback is a guarded step so that an error in
        // it does not keep the connection from being closed below.
        if (db && transaction && db->InTransaction())
            Guard_Step(nullptr, [&] { db->Rollback(); });
        transaction = false;
        if (db)
            Addon_Database_Close(db);
    }
};

bool importOptions_ShowReport()
{
    return Registry_GetBoolean(RegSection_ImportAddons(), RegValue_ShowImportReport(), true);
}

} // namespace

bool Addon_Install_ImportGroup(CAddon_ItemGroup &group)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Addon_Install_ImportGroup"));
    // An empty group is refused before a name is made up or the database is opened.
    if (group.colAddonItems.Count() == 0)
        return false;
    Busy_Yield();
    if (!Value_HasContent(group.sGroupName))
        group.sGroupName = QStringLiteral("Addon imported ") + ErrorLog_Timestamp(QDateTime::currentDateTime());

    ImportGroupDatabase d;
    if (!Addon_Database_Open(d.db))
        return false;
    HourglassScope hourglass;
    if (!AddonMaster_Table_Open(d.db, d.rsMaster)) {
        LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
        d.abandon();
        return false;
    }

    // Files are marked for processing before Analyze runs over the group. One shipped converter
    // panel is enough to set boolOriginalFSAddon; once it is set, the remaining files skip that
    // test. The category is assigned after Analyze, so 1 stands whatever the analysis left there.
    bool ok = guard.step([&] {
        for (const auto &e : group.colAddonItems) {
            e.item->boolProcess = true;
            if (!group.boolOriginalFSAddon && CPanelMgr::Panel_IsAShippedFSConverterPanel(e.item->sFolder_Current))
                group.boolOriginalFSAddon = true;
        }
        group.Analyze();
        group.enumAddonInstallationCategory = 1;
    });
    if (!ok) {
        d.abandon();
        return false;
    }

    // The master row and every file row stand or fall together.
    if (!guard.step([&] {
            d.db->BeginTrans();
            d.transaction = true;
        })) {
        d.abandon();
        return false;
    }
    // Zero means no master row: the key keeps this value when the step fails, so one test covers
    // both an error and a refused record.
    qint32 masterKey = 0;
    guard.step([&] { masterKey = AddonItemGroup_MasterRecord_Add(d.db, d.rsMaster, group, group.sGroupDescription); });
    if (masterKey == 0) {
        d.abandon();
        LastMessageAnswer = AddonMaster_Record_CreateError_Show();
        return false;
    }
    // From here on a master row exists inside the open transaction, so each early return must go
    // through abandon() or the group would not be undone.
    if (!AddonDetails_Table_Open(d.db, d.rsDetails)) {
        d.abandon();
        LastMessageAnswer = AddonDetails_Table_OpenError_Show(LastMessageText);
        return false;
    }
    if (!AddonDetailsSceneryLibrary_Table_Open(d.db, d.rsScenery)) {
        d.abandon();
        LastMessageAnswer = AddonDetailsSceneryLibrary_Table_OpenError_Show();
        return false;
    }

    ok = true;
    for (const auto &e : group.colAddonItems) {
        CAddon_Item &item = *e.item;
        importLog_Line(QStringLiteral("     Processing file '") + item.sFolder_Current + item.sName
                                     + QStringLiteral("'..."));
        const bool scenery = item.enumAddonFileType() == 17;
        // The group's scenery settings overwrite the file's own before the row is written, because
        // the record call reads them from the item. Without group details the file keeps what it
        // has.
        if (scenery && group.CAddon_Item_SceneryLibraryDetails) {
            const CAddon_Item &details = *group.CAddon_Item_SceneryLibraryDetails;
            item.intScenery_Area = details.intScenery_Area;
            item.boolScenery_Activate = details.boolScenery_Activate;
            item.intSceneryLayer = details.intSceneryLayer;
            item.colScenery_Parameters = details.colScenery_Parameters;
            item.sScenery_Path = details.sScenery_Path;
            item.sScenery_Title = details.sScenery_Title;
        }
        bool recorded = false;
        guard.step([&] {
            qint32 fileKey = 0;
            // The current folder and name are passed twice because nothing is copied: the place
            // the file came from is also the place it is recorded at.
            recorded = AddonDetails_Record_Add(d.rsDetails, masterKey, fileKey, item.sName, item.sFolder_Current,
                                               item.sName, item.sFolder_Current, item.sName, scenery, d.rsScenery,
                                               &item);
        });
        // One missing row spoils the group, so the loop stops here. If the third of five files
        // fails, the commit is skipped and the first two rows are rolled back with the master row.
        if (!recorded) {
            ok = false;
            break;
        }
    }
    // A commit that fails turns ok false and leaves the transaction flag set, so abandon() then
    // tries to roll back.
    if (ok)
        ok = guard.step([&] { d.db->CommitTrans(); });
    if (ok)
        d.transaction = false;
    // Runs on success too, where the cleared flag reduces it to closing the tables and the
    // connection.
    d.abandon();
    return ok;
}

bool Addon_Install_ImportGroups(CAddons_ItemGroups &groups, CProgressBarEx *progress, bool confirm,
                                qint32 *recordedCount)
{
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Addon_Install_ImportGroups"));
    // Zeroed ahead of the early returns, so a run that never starts reports 0.
    if (recordedCount)
        *recordedCount = 0;
    const qint32 n = groups.Items_TotalToProcess();
    if (n == 0) {
        ControlStatusBar_PanelText_Set(QStringLiteral("No groups to import."));
        return false;
    }
    if (FlightSimulator_Window_Exists()) {
        MsgBox(SimulatorName_Get(2)
                   + QStringLiteral(" is active and could be locking files that are about to be imported. Please close ")
                   + SimulatorName_Get(1) + QStringLiteral(" before continuing."),
               vbOKOnly + vbCritical, SimulatorName_Get(1) + QStringLiteral(" Active"));
        return false;
    }
    if (confirm) {
        const QString text = QStringLiteral("Are you sure you want to import ")
                             + (n == 1 ? QStringLiteral("this addon?") : QStringLiteral("these addons?"));
        const QString title = QStringLiteral("Confirm Import of ")
                              + (n == 1 ? QString() : QString::number(n) + QStringLiteral(" Addons"));
        if (MsgBox(text, vbYesNo + vbQuestion, title) != vbYes)
            return false;
    }

    QStringList imported, notImported;
    QList<QStringList> sections;
    QStringList sectionNames;
    // Created after the last early return: a declined or refused run leaves the previous log
    // untouched.
    const ImportLogWriter log;
    // Points at a local object, so it must be cleared again before this function returns.
    gImportLogCurrent = &log;
    log.line(QStringLiteral("Begin logging."));
    ProgressBarEx_Start(progress, 1, n, QString(), UiText_ClickHereToCancel());
    // Clears a cancel request left over from earlier work, which would otherwise interrupt this
    // run after its first group.
    AbortRequested = false;
    // i is the position shown to the user and advances for each group; k counts the groups
    // recorded.
    qint32 i = 1;
    qint32 k = 0;
    MousePointer_Set(11);
    // The groups may change while they are imported (a name is filled in).
    QList<std::shared_ptr<CAddon_ItemGroup>> selected;
    // The shared pointers are copied out, which fixes the set of groups and keeps them alive while
    // the loop yields to the user interface.
    for (const auto &e : groups.colAddonItemGroups) {
        if (e.item->boolProcess)
            selected.append(e.item);
    }
    for (const std::shared_ptr<CAddon_ItemGroup> &group : std::as_const(selected)) {
        const QString q = QStringLiteral("'") + group->sGroupName + QStringLiteral("'");
        const QString importing = QStringLiteral("Importing ") + q + QStringLiteral(" (") + QString::number(i)
                                  + QStringLiteral(" of ") + QString::number(n) + QStringLiteral(")...");
        log.line(importing);
        ControlStatusBar_PanelText_Set(importing);
        ProgressBarEx_Value_Set(progress, i, QString());
        bool ok = false;
        // ok stays false if the step fails, so an unexpected error counts as a group not imported
        // and the loop continues.
        guard.step([&] { ok = Addon_Install_ImportGroup(*group); });
        // The name a nameless group was given is the one reported.
        const QString named = QStringLiteral("'") + group->sGroupName + QStringLiteral("'");
        QString message;
        if (ok) {
            message = named + QStringLiteral(" was imported.");
            imported.append(message);
            ++k;
            if (recordedCount)
                *recordedCount = k;
        } else {
            message = named + QStringLiteral(" was NOT properly imported due to an error.");
            notImported.append(message);
        }
        log.line(message);
        ++i;
        Busy_Yield();
        // Cancelling takes effect between groups, never inside one, and groups already recorded
        // stay. The flag is reset before asking, so answering no resumes the run until the next
        // request.
        if (AbortRequested) {
            AbortRequested = false;
            if (ConfirmAbort_Prompt())
                break;
        }
    }
    MousePointer_Set(0);
    log.line(QStringLiteral("Finished importing addons."));
    log.line(QStringLiteral("End logging."));
    gImportLogCurrent = nullptr;
    ProgressBarEx_Stop(progress, true, QString(), true);
    if (k >= 1)
        ControlStatusBar_PanelText_Set(QString::number(k) + QStringLiteral(" addon") + Plural_Suffix(k)
                                       + QStringLiteral(" ") + Plural_WasWere(k) + QStringLiteral(" imported."));
    if (importOptions_ShowReport()) {
        // Names and sections are appended in pairs to keep the two lists parallel; an outcome
        // without groups gets no section.
        if (!imported.isEmpty()) {
            sectionNames.append(QStringLiteral("Imported"));
            sections.append(imported);
        }
        if (!notImported.isEmpty()) {
            sectionNames.append(QStringLiteral("Not Imported"));
            sections.append(notImported);
        }
        ProcessResults_Show(QStringLiteral("Import Results"), sections, false, false, false,
                            notImported.isEmpty() ? QString() : QStringLiteral("Not Imported"), sectionNames);
    }
    // With three groups of which one fails, this returns true and recordedCount is 2; a cancelled
    // run also ends here.
    return true;
}
