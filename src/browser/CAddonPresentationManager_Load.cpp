// Loading the add-on list (the database's master or history rows, or the
// import manager's candidates), its filters, and the rebuild every window,
// filter and command goes through.
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonDocumentList.h"
#include "browser/IAddonImportManager.h"
#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modValues.h"
#include "database/engine/CDbRecordset.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonFiles.h"
#include "install/modAddonWindowOpeners.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QStatusBar>

namespace {

// Form_Rebuild adds this text to the process queue when an import search ends without a single
// group.
const QString NothingToImport =
    QStringLiteral("Issue Message:There is nothing to import. No files met the search criteria.");

// The host window is enabled again on every way out of a rebuild.
class RebuildWindowEnabler
{
public:
    // Create it before the window is disabled. It does not disable anything itself; it only makes
    // sure that leaving the scope, also by an exception, enables the window.
    explicit RebuildWindowEnabler(QWidget *window) : m_window(window) {}
    ~RebuildWindowEnabler() { Form_Enabled_Set(m_window, 1); }
    // A copy would enable the window a second time when it is destroyed, possibly in the middle of
    // the rebuild.
    RebuildWindowEnabler(const RebuildWindowEnabler &) = delete;
    RebuildWindowEnabler &operator=(const RebuildWindowEnabler &) = delete;

private:
    // A QPointer turns null if the window is destroyed during the rebuild, so the destructor never
    // holds a dangling pointer.
    QPointer<QWidget> m_window;
};

// Row values read so that a damaged cell reads as empty instead of failing
// the whole load.
QString loadRow_Text(const CDbRecordset &rs, int column)
{
    const QVariant v = rs.Field(column);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// A cell holding the text 12 gives 12; an empty cell or one holding letters gives 0. Callers
// cannot tell a stored 0 from an unreadable value. The result is 64 bits wide for the source size,
// and callers with 32-bit fields narrow it themselves.
qint64 loadRow_Number(const CDbRecordset &rs, int column)
{
    const QVariant v = rs.Field(column);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : 0;
}

// A missing or Null flag reads as false, so under a type filter such a row counts as not
// containing that type.
bool loadRow_Flag(const CDbRecordset &rs, int column)
{
    const QVariant v = rs.Field(column);
    return v.isValid() && !v.isNull() && v.toBool();
}

// A Null or unreadable date is the zero date.
QDateTime loadRow_Date(const CDbRecordset &rs, int column)
{
    const QVariant v = rs.Field(column);
    if (!v.isValid() || v.isNull())
        return Date_Zero();
    // The conversion's own success flag and the validity of the date are both checked, so the
    // caller gets either a valid date or the zero date and can compare it with Date_Zero directly.
    bool ok = false;
    const QDateTime date = Value_ToDateTime(v, &ok);
    return ok && date.isValid() ? date : Date_Zero();
}

// The positions of the fields a load reads, looked up once per table
// instead of once per row.
struct LoadColumns
{
    // Positions hold only for the table of the recordset they were looked up in; a set made for
    // the master table must not be used on history rows.
    int key, name, installed, status, rating, sourceName, sourceSize, sourceFiles, sourceType, authors;
    // These three are not looked up for every load, and -1 marks one that was not. A negative type
    // tells the row filter that there is no type field to test.
    int removed = -1, original = -1, type = -1;
    int aircraft, scenery, textures, missions, videos, adventures, sounds, panels, flights, airport, aiPlans,
        repaints, movies;

    // The history flag has to match the one used while reading rows: only history loads look up
    // the uninstall date, and only master loads look up the original add-on flag.
    LoadColumns(const CDbRecordset &rs, bool history, const QString &typeField)
        : key(rs.FieldIndex(QStringLiteral("Addon_Master_Key"))), name(rs.FieldIndex(QStringLiteral("Addon_Name"))),
          installed(rs.FieldIndex(QStringLiteral("Date_Installed"))),
          status(rs.FieldIndex(QStringLiteral("Installation_Status"))),
          rating(rs.FieldIndex(QStringLiteral("Rating"))), sourceName(rs.FieldIndex(QStringLiteral("Source_Name"))),
          sourceSize(rs.FieldIndex(QStringLiteral("Source_Size"))),
          sourceFiles(rs.FieldIndex(QStringLiteral("Source_Total_Files"))),
          sourceType(rs.FieldIndex(QStringLiteral("Source_Type"))), authors(rs.FieldIndex(QStringLiteral("Authors"))),
          aircraft(rs.FieldIndex(QStringLiteral("Aircraft"))), scenery(rs.FieldIndex(QStringLiteral("Scenery"))),
          textures(rs.FieldIndex(QStringLiteral("Textures"))), missions(rs.FieldIndex(QStringLiteral("Missions"))),
          videos(rs.FieldIndex(QStringLiteral("Videos"))), adventures(rs.FieldIndex(QStringLiteral("Adventures"))),
          sounds(rs.FieldIndex(QStringLiteral("Sounds"))), panels(rs.FieldIndex(QStringLiteral("Panels"))),
          flights(rs.FieldIndex(QStringLiteral("Flights"))), airport(rs.FieldIndex(DbField_Airport_Facilities_Data())),
          aiPlans(rs.FieldIndex(DbField_AI_Flight_Plans())),
          repaints(rs.FieldIndex(DbField_Aircraft_Skins_And_Repaints())), movies(rs.FieldIndex(DbField_Movies()))
    {
        if (history)
            removed = rs.FieldIndex(QStringLiteral("Date_Uninstalled"));
        else
            original = rs.FieldIndex(QStringLiteral("Original_Addon"));
        // An empty field name means the chosen type has no column of its own, so type stays at -1
        // and the type filter lets the rows through.
        if (!typeField.isEmpty())
            type = rs.FieldIndex(typeField);
    }
};

} // namespace

// --- Rebuild -------------------------------------------------------------------------------

void CAddonPresentationManager::Form_Rebuild(bool boolRefreshOnly, bool boolSelectFirstItemAfterSort)
{
    // Takes the abort result only to satisfy the full overload. Callers of this short form do not
    // learn of an abort, and the type filter list is not filled again.
    bool aborted = false;
    Form_Rebuild(boolRefreshOnly, boolSelectFirstItemAfterSort, aborted, false);
}

// The three database hosts load from the tables through Addons_Load, while the import host takes
// its groups from the import manager. With boolRefreshOnly the groups already in memory are listed
// again without a new load or search. The shared end resets the window tag, the search bar and the
// focus, except when the user declines the import rebuild.
void CAddonPresentationManager::Form_Rebuild(bool boolRefreshOnly, bool boolSelectFirstItemAfterSort,
                                             bool &boolClientAbortedProcess, bool boolPopulateTypeFilterCombobox)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Public Sub Form_Rebuild"));
    const qint32 host = enumHostClient;
    if (host == AddonHost_WorkWith || host == AddonHost_History || host == AddonHost_RemovalSelection) {
        // Lives until the end of this branch, so the window stays disabled through the load, the
        // list rebuild and the analysis.
        RebuildWindowEnabler enabler(frmHost);
        guard.step([&] { Form_Enabled_Set(frmHost, 2); });
        if (boolRefreshOnly) {
            guard.step([&] {
                m_lvwAddons->lvwAddons_Rebuild(false, false);
                ListView_Items_SelectFirst(lvwAddons);
            });
        } else {
            guard.step([&] {
                StatusBar_PanelText_Set(QStringLiteral("Loading addons..."), stsbarForm, QStringLiteral("Primary"));
            });
            // Has to run before the list is rebuilt, because it hands the new group collection to
            // the list manager. In the other order the list would show the previous load.
            guard.step([&] { Addons_Load(); });
            guard.step([&] { m_lvwAddons->lvwAddons_Rebuild(true, boolSelectFirstItemAfterSort); });
            guard.step([&] {
                // The item list still belongs to an add-on of the previous load. An empty group
                // clears it until an add-on is selected again.
                m_lvwAddonItems->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
                m_lvwAddonItems->lvwAddonItems_Rebuild(false);
            });
            guard.step([&] {
                // A host that has its own Form_SetStartingConfiguration takes precedence. This
                // class's version runs only when the call by name reports that it was not made.
                if (!Form_Member_Call(frmHost, "Form_SetStartingConfiguration"))
                    Form_SetStartingConfiguration();
            });
            guard.step([&] {
                if (lvwAddons)
                    lvwAddons->setTag(QString());
                Control_SetFocus(lvwAddons);
                StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
            });
        }
        guard.step([&] { m_lvwAddons->lvwAddons_Analyze(); });
    } else if (host == AddonHost_Import) {
        if (boolRefreshOnly) {
            RebuildWindowEnabler enabler(frmHost);
            guard.step([&] {
                Form_Enabled_Set(frmHost, 2);
                m_lvwAddons->lvwAddons_Rebuild(false, false);
                ListView_Items_SelectFirst(lvwAddons);
            });
        } else {
            for (QWidget *widget : {static_cast<QWidget *>(lvwAddons.data()), txtAddonName.data(),
                                    txtAddonDescription.data()})
                if (widget)
                    widget->setEnabled(true);
            // Asked only when there are rows to lose and they were customized. The default button
            // is No, so pressing Enter keeps the customizations. No leaves the method at once,
            // before the window is disabled and without touching tag, search bar or focus.
            if (lvwAddons && lvwAddons->count() > 0 && mboolImportListWasCustomized &&
                MsgBox(QStringLiteral("Rebuilding the display means you will lose your group customizations. "
                                      "Continue anyway?"),
                       vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirm Rebuild")) == vbNo)
                return;
            {
                // The inner block ends the disabled state and the hourglass together, before the
                // status text is cleared and the host's controls are switched on or off.
                RebuildWindowEnabler enabler(frmHost);
                HourglassScope hourglass;
                guard.step([&] {
                    // The options are loaded before the groups are gathered, so a search runs with
                    // the current settings.
                    Form_Enabled_Set(frmHost, 2);
                    m_importManager->ImportOptions_Load();
                });
                guard.step([&] {
                    // Groups prepared beforehand replace the search once. Clearing the flag makes
                    // the next full rebuild search again; if it stayed set, every rebuild would
                    // return the same old groups.
                    if (boolUsePreloadedCAddons_ItemGroups) {
                        m_importManager->CAddons_ItemGroups_Set(CAddons_ItemGroups);
                        boolUsePreloadedCAddons_ItemGroups = false;
                    } else {
                        // May report an abort by the user through the reference. The steps below
                        // run in either case and list whatever groups the manager then holds.
                        m_importManager->Addons_Import_GatherAddons(boolClientAbortedProcess);
                    }
                });
                guard.step([&] {
                    CAddons_ItemGroups = m_importManager->CAddons_ItemGroups();
                    // A null collection is replaced by an empty one, because the list manager
                    // shares it and the emptiness test below dereferences it. The leading colons
                    // name the class, which the member of the same name hides here.
                    if (!CAddons_ItemGroups)
                        CAddons_ItemGroups = std::make_shared<::CAddons_ItemGroups>();
                    m_lvwAddons->CAddons_ItemGroups = CAddons_ItemGroups;
                    m_lvwAddons->lvwAddons_Rebuild(true, true);
                });
            }
            ControlStatusBar_PanelText_Set(QString());
            guard.step([&] {
                // An empty result queues the message and disables the host's controls; a later
                // search that finds something enables them again.
                if (CAddons_ItemGroups->colAddonItemGroups.IsEmpty()) {
                    if (colProcessQueue)
                        colProcessQueue->add(NothingToImport, ProcessQueueInterval, true);
                    Form_Controls_Disable(false);
                } else {
                    Form_Controls_Enable(false);
                }
                // The list now shows fresh groups, so the next rebuild need not ask until the user
                // customizes them again.
                mboolImportListWasCustomized = false;
            });
        }
        // Comes after the controls were enabled or disabled as a whole, so the reset buttons get
        // their own state last.
        guard.step([&] {
            m_lvwAddons->lvwAddons_Analyze();
            cmdResetFilter_SetEnabled();
            cmdResetDateFilter_SetEnabled();
        });
        if (boolPopulateTypeFilterCombobox && cboAddonTypeCategory)
            guard.step([&] {
                // Filled from the groups just gathered, so it has to follow the search. Index 0 is
                // the entry for all categories, which is added first whatever was found.
                cboAddonTypeCategory_PopulateForImport();
                cboAddonTypeCategory->setCurrentIndex(0);
            });
    }
    guard.step([&] {
        Form_Tag_Set(frmHost, QString());
        m_flipBar->SearchBar_ConfigureAfterASearch();
    });
    // The focus method uses this label without a null test, so the check here is its precondition.
    if (lblNoAddonsToWorkWith)
        Form_Rebuild_Focus();
}

// Focus never fails a rebuild: a control that cannot take it is skipped.
void CAddonPresentationManager::Form_Rebuild_Focus()
{
    // isVisibleTo asks whether the label would show if the window did, so the answer is also right
    // while the window itself is still hidden. A hidden label means there are add-ons to work
    // with, and the list gets the focus.
    if (!lblNoAddonsToWorkWith->isVisibleTo(frmHost ? frmHost.data() : lblNoAddonsToWorkWith->window())) {
        Control_SetFocus(lvwAddons);
        return;
    }
    // The calls run from the least to the most wanted control, and a later one that can take the
    // focus wins over an earlier one. With a visible import button and a visible type filter, the
    // focus ends on the type filter.
    Control_SetFocus(cmdOK);
    if (cmdImportAddons && cmdImportAddons->isVisibleTo(cmdImportAddons->window()))
        Control_SetFocus(cmdImportAddons);
    if (cboAddonTypeCategory) {
        if (cboAddonTypeCategory->isVisibleTo(cboAddonTypeCategory->window()))
            Control_SetFocus(cboAddonTypeCategory);
        else if (cboAddonInstallationCategory &&
                 cboAddonInstallationCategory->isVisibleTo(cboAddonInstallationCategory->window()))
            Control_SetFocus(cboAddonInstallationCategory);
    }
}

// --- The database load ---------------------------------------------------------------------------

void CAddonPresentationManager::Addons_Load()
{
    // Starts from a new collection instead of emptying the old one, so anyone still holding the
    // previous groups keeps them intact.
    CAddons_ItemGroups = std::make_shared<::CAddons_ItemGroups>();
    // After a failed open the list shows no rows rather than the last load's.
    m_lvwAddons->CAddons_ItemGroups = CAddons_ItemGroups;
    HourglassScope hourglass;
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return;
    const bool history = enumHostClient == AddonHost_History;
    CDbRecordsetPtr rs;
    const bool opened = history ? AddonHistory_Table_Open(db, rs) : AddonMaster_Table_Open(db, rs);
    if (!opened) {
        // Each table has its own error message, and the user's answer is kept in
        // LastMessageAnswer. The list stays empty, and the database is still closed at the end.
        if (history)
            LastMessageAnswer = AddonHistory_Table_OpenError_Show();
        else
            LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
    } else {
        // Addons_Load_FromTable reads the connection and the recordsets from these members, so
        // they have to be set before the walk and are dropped after it. The local pointer keeps
        // the connection for the final close.
        mdbAddonDatabase = db;
        (history ? mrsAddonHistory : mrsAddonMaster) = rs;
        bool found = false;
        // One read transaction: the walk sees one moment of the tables and
        // takes the file's locks once instead of once per row.
        Guard_Step(frmHost, [&] {
            mdbAddonDatabase->BeginReadTrans();
            try {
                Addons_Load_FromTable(found);
            } catch (...) {
                // The transaction is ended before the exception goes on to Guard_Step. Nothing was
                // written, so the rollback only ends the read.
                mdbAddonDatabase->Rollback();
                throw;
            }
            mdbAddonDatabase->CommitTrans();
        });
        // Both are closed whatever the host, because a history load opens the master table as
        // well. This happens before the database itself is closed.
        Addon_Database_Recordset_Close(mrsAddonMaster);
        Addon_Database_Recordset_Close(mrsAddonHistory);
        mrsAddonMaster.reset();
        mrsAddonHistory.reset();
        mdbAddonDatabase.reset();
    }
    Addon_Database_Close(db);
}

// Walks one table in a single pass, tests each row against the status, type, subset and date
// filters, and turns those that pass into groups. The caller must have set mdbAddonDatabase and
// the host's recordset, and holds the read transaction around the call.
void CAddonPresentationManager::Addons_Load_FromTable(bool &boolAddonsFound)
{
    boolAddonsFound = false;
    const bool history = enumHostClient == AddonHost_History;
    CDbRecordset &rs = history ? *mrsAddonHistory : *mrsAddonMaster;
    // A limit of 0 or less switches the date filter off.
    const bool dateFilter = lngDaysOldLimiter > 0 && (enumHostClient == AddonHost_WorkWith || history ||
                                                       enumHostClient == AddonHost_RemovalSelection);
    const QString typeField = AddonTypeCategory_FieldName_Get(enumAddonTypeCategory);
    // A type outside 1 to 14 lets no row pass, because the type test below needs this to be true.
    // That differs from a type within the range that has no field name, which lets all rows pass
    // that test.
    const bool typeKnown = enumAddonTypeCategory >= 1 && enumAddonTypeCategory <= 14;
    QSet<QString> subset;
    // Empty keys are dropped and the rest case folded, in the same way as the row's key is folded
    // before the lookup.
    for (const QString &key : msarrayMasterKeysSubset)
        if (!key.isEmpty())
            subset.insert(key.toCaseFolded());
    // A subset that is empty, or holds only empty strings, counts as no subset at all, so the
    // filter is off rather than hiding every row.
    const bool subsetOn = Value_HasContent(QVariant(msarrayMasterKeysSubset)) && !subset.isEmpty();
    const QDate today = QDate::currentDate();

    // History rows take the add-on's present status from Addon_Master, read
    // on the load's own connection in the same transaction: one pass over
    // the master table instead of a seek per history row.
    QHash<qint32, qint32> presentStatus;
    // Keeps the message about a missing master record to one per load, however many history rows
    // lack theirs.
    bool masterMissingTold = false;
    if (history && AddonMaster_Table_Open(mdbAddonDatabase, mrsAddonMaster)) {
        CDbRecordset &master = *mrsAddonMaster;
        const int masterKey = master.FieldIndex(QStringLiteral("Addon_Master_Key"));
        const int masterStatus = master.FieldIndex(QStringLiteral("Installation_Status"));
        // Only the two fields are read of each master row.
        master.Fields_ReadOnly({QStringLiteral("Addon_Master_Key"), QStringLiteral("Installation_Status")});
        master.MoveFirst();
        while (!master.Eof()) {
            // Keyed by the add-on's master key, so several history rows of one add-on share a
            // single entry.
            presentStatus.insert(qint32(loadRow_Number(master, masterKey)),
                                 qint32(loadRow_Number(master, masterStatus)));
            master.MoveNext();
        }
    }

    // The index is chosen before MoveFirst because it sets the order of the walk, and so the order
    // in which groups are added.
    rs.SetIndex(QStringLiteral("PrimaryKey"));
    const LoadColumns c(rs, history, typeField);
    rs.MoveFirst();
    while (!rs.Eof()) {
        const qint32 key = qint32(loadRow_Number(rs, c.key));
        const QDateTime installed = loadRow_Date(rs, c.installed);
        // Counts for master rows only. For a history row each path below replaces it.
        qint32 status = qint32(loadRow_Number(rs, c.status));
        QDateTime removed;
        if (history) {
            removed = loadRow_Date(rs, c.removed);
            // A real uninstall date settles the matter: a history row with one is removed even if
            // the same add-on was installed again later and its master record says installed. Rows
            // without one take the present status from the master table.
            if (removed > Date_Zero()) {
                status = AddonStatus_Removed;
            } else {
                const auto present = presentStatus.constFind(key);
                const bool found = present != presentStatus.constEnd();
                if (found)
                    status = present.value();
                // A current installation whose add-on is gone counts as removed.
                if (!found) {
                    if (!masterMissingTold)
                        LastMessageAnswer = AddonMaster_Record_LocateError_Show();
                    masterMissingTold = true;
                    status = AddonStatus_Removed;
                }
            }
        }
        bool pass = enumAddonInstallationCategory == AddonStatus_All || status == enumAddonInstallationCategory;
        // A type without a field of its own has a negative position, and then the row passes
        // without a cell being read.
        const bool typePass = typeKnown && (c.type < 0 || loadRow_Flag(rs, c.type));
        const bool subsetPass = !subsetOn || subset.contains(QString::number(key).toCaseFolded());
        // The distance in whole days counts in both directions. With a limit of 30, an add-on
        // installed 30 days ago passes and one from 31 days ago does not; a date 5 days ahead,
        // from a wrong clock, passes too.
        const bool datePass = !dateFilter || qAbs(installed.date().daysTo(today)) <= lngDaysOldLimiter;
        pass = pass && typePass && subsetPass && datePass;
        if (pass) {
            // Built only for rows that pass, so a narrow filter does not pay for reading the
            // remaining cells of every row.
            auto group = std::make_shared<CAddon_ItemGroup>();
            group->boolFoundAdventure = loadRow_Flag(rs, c.adventures);
            group->boolFoundAircraftConfiguration = loadRow_Flag(rs, c.aircraft);
            group->boolFoundFlight = loadRow_Flag(rs, c.flights);
            group->boolFoundPanelConfiguration = loadRow_Flag(rs, c.panels);
            group->boolFoundScenery = loadRow_Flag(rs, c.scenery);
            group->boolFoundSoundConfiguration = loadRow_Flag(rs, c.sounds);
            group->boolFoundTexture = loadRow_Flag(rs, c.textures);
            group->boolFoundVideo = loadRow_Flag(rs, c.videos);
            group->boolFoundMovie = loadRow_Flag(rs, c.movies);
            group->boolFoundMission = loadRow_Flag(rs, c.missions);
            group->boolFoundAIFlightPlan = loadRow_Flag(rs, c.aiPlans);
            group->boolFoundAirportFacilitiesData = loadRow_Flag(rs, c.airport);
            group->boolFoundAircraftSkinRepaint = loadRow_Flag(rs, c.repaints);
            group->lngKey = key;
            group->sGroupName = loadRow_Text(rs, c.name);
            group->dteDateInstalled = installed;
            group->lngRating = qint32(loadRow_Number(rs, c.rating));
            group->sSource_Name = loadRow_Text(rs, c.sourceName);
            group->lngSource_Size = loadRow_Number(rs, c.sourceSize);
            group->lngSource_Total_Files = qint32(loadRow_Number(rs, c.sourceFiles));
            group->lngSource_Type = qint32(loadRow_Number(rs, c.sourceType));
            // This is the status worked out above, not the stored cell. Addons_WorkWith later
            // relies on it to tell which history rows still have an add-on.
            group->enumAddonInstallationCategory = status;
            // The same split as in LoadColumns: each table has one field the other lacks, and the
            // position of the absent one is -1. Form_Configure uses the removal date to decide
            // whether to show it.
            if (history)
                group->dteDateRemoved = removed;
            else
                group->boolOriginalFSAddon = loadRow_Flag(rs, c.original);
            group->sAuthors = loadRow_Text(rs, c.authors).trimmed();
            // Reports true as soon as one row was accepted by Add; a load in which every row is
            // filtered out leaves it false.
            if (CAddons_ItemGroups->Add(!history, group, true, key))
                boolAddonsFound = true;
        }
        rs.MoveNext();
    }
    m_lvwAddons->CAddons_ItemGroups = CAddons_ItemGroups;
}

// --- Subset, Work With, import type filter, reset buttons, archive ------------------------

void CAddonPresentationManager::Addons_SubsettingByMasterKey_Set(const QStringList &sarrayAddonKeysToWorkWith)
{
    // Only stores the keys. They take effect at the next full rebuild, since a refresh does not
    // read the tables, and they stay in force until another list is set. An empty list lifts the
    // restriction.
    msarrayMasterKeysSubset = sarrayAddonKeysToWorkWith;
}

// Translates the selected rows into master keys and opens the Work With window on just those
// add-ons. Import rows count when the database already has them, history rows when the add-on is
// still present. For other hosts, or when no row qualifies, no window opens.
void CAddonPresentationManager::Addons_WorkWith(const ::CControlMgr_lvwAddons::SelectedRows &sarrayItems_Selected)
{
    if (sarrayItems_Selected.isEmpty())
        return;
    QStringList keys;
    bool counted = false;
    // Keeps the order of first appearance and drops repeats: two history rows of add-on 12 give
    // the key 12 once.
    auto append = [&](const QString &key) {
        if (!key.isEmpty() && !keys.contains(key))
            keys.append(key);
    };
    for (const QStringList &row : sarrayItems_Selected) {
        if (enumHostClient == AddonHost_Import) {
            const auto group = m_lvwAddons->Addon_Get(row.value(0));
            if (row.value(0).isEmpty() || !group)
                continue;
            QStringList owners;
            // One import group can match several add-ons in the database, so each owner found is
            // added.
            if (Addon_Database_IsAlreadyIn(*group, owners, false)) {
                for (const QString &owner : owners)
                    append(owner);
                counted = true;
            }
        } else if (enumHostClient == AddonHost_History) {
            // In the import list the first cell alone is the key. A history row's key is put
            // together from the row by ListKey_Get, so rows lacking either of the first two cells
            // are skipped.
            if (row.value(0).isEmpty() || row.value(1).isEmpty())
                continue;
            const auto group = m_lvwAddons->Addon_Get(m_lvwAddons->ListKey_Get(row));
            // Rows marked removed by the load are left out, because their add-on is no longer
            // there to work with.
            if (group && (group->enumAddonInstallationCategory == AddonStatus_Installed ||
                          group->enumAddonInstallationCategory == AddonStatus_FileCabinet)) {
                append(QString::number(group->lngKey));
                counted = true;
            }
        }
    }
    // Status and type are opened to all so that the keys alone decide what is listed; a narrower
    // filter could hide some of the selected add-ons.
    if (counted)
        Window_AddonsWorkWith_Open(AddonStatus_All, AddonType_All, keys);
}

// Offers only the categories that occur among the gathered groups, besides the entry for all of
// them. It has to be called again after each search to stay in step with the list.
void CAddonPresentationManager::cboAddonTypeCategory_PopulateForImport()
{
    if (enumHostClient != AddonHost_Import || !cboAddonTypeCategory)
        return;
    bool aircraft = false, panels = false, sounds = false, scenery = false;
    if (CAddons_ItemGroups)
        for (const auto &entry : CAddons_ItemGroups->colAddonItemGroups) {
            // Groups of other types add no entry of their own and can be seen only under all
            // categories.
            switch (entry.item->enumAddonTypeCategory) {
            case AddonType_Aircraft: aircraft = true; break;
            case AddonType_Panels: panels = true; break;
            case AddonType_Sounds: sounds = true; break;
            case AddonType_Scenery: scenery = true; break;
            default: break;
            }
        }
    QComboBox *combo = cboAddonTypeCategory;
    // Clearing and filling a combo box changes its current index, and each change would otherwise
    // signal the filter's handlers while the list is half built.
    const QSignalBlocker quiet(combo);
    combo->clear();
    // An entry's index depends on what was found: with only sounds and scenery present, index 1 is
    // sounds and 2 is scenery, but with aircraft present index 1 is aircraft. The category must
    // therefore be told by the text, not by the index.
    combo->addItem(QStringLiteral("Show All Categories"));
    if (aircraft)
        combo->addItem(QStringLiteral("Show Only Aircraft"));
    if (panels)
        combo->addItem(QStringLiteral("Show Only Panels"));
    if (sounds)
        combo->addItem(QStringLiteral("Show Only Sounds"));
    if (scenery)
        combo->addItem(QStringLiteral("Show Only Scenery"));
}

// Gives the item list and the document list the archive of the add-on with this key, so that both
// work on the same one.
void CAddonPresentationManager::Addon_ConfigureZipClass(qint32 lngSelectedItemKey)
{
    // For history, or before any load, both lists keep the archive they have.
    if (enumHostClient == AddonHost_History || !CAddons_ItemGroups)
        return;
    // Groups are looked up by the key in decimal text. An unknown key gives a null archive, which
    // still goes to both lists and replaces the previous add-on's archive there.
    const auto group = CAddons_ItemGroups->Item(QString::number(lngSelectedItemKey));
    const std::shared_ptr<CZIP> zip = group ? group->Addon_ConfigureZipClass(true) : nullptr;
    m_lvwAddonItems->CZIP = zip;
    m_lvwDocItems->CZIP_Set(m_lvwAddonItems->CZIP);
}
