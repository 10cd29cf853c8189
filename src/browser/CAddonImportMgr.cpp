// The import manager's options, its two windows and the start-up search.
#include "browser/CAddonImportMgr.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "common/modErrors.h"
#include "common/modStatus.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormBase.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Form.h"

#include <QPointer>

namespace {

// The window names the import opens by name; the import window's module
// registers them.
const QString ImportWindowName = QStringLiteral("frmAddons_Import");
const QString ImportOptionsWindowName = QStringLiteral("frmAddons_ImportOptions");
// Told when a window or the recording routine of the import is missing.
const QString ImportNotAvailableText = QStringLiteral("Importing addons is not available in this version.");

// Built on first use and empty until a routine is installed, so installing does not depend on the
// order in which files are initialised.
AddonImportGroupsRecorder &importGroupsRecorder()
{
    static AddonImportGroupsRecorder recorder;
    return recorder;
}

// A stored 0 or 1; anything else (a damaged value) reads as 0.
qint32 importOption_ZeroOrOne(qint32 stored)
{
    return stored == 1 ? 1 : 0;
}

// A window the import made and will not keep: unloaded for good.
void importWindow_Dispose(CFormBase *window)
{
    // Accepts null because a QPointer passed in may have been cleared by the window's own
    // deletion.
    if (!window)
        return;
    // Must be set before Form_Unload, so that the unload already finds the request for a real one.
    window->mboolPerformTrueUnload = true;
    window->Form_Unload();
}

} // namespace

// Starts with an empty group list and the program defaults. Stored options are not read here; a
// caller that wants them calls ImportOptions_Load.
CAddonImportMgr::CAddonImportMgr(QObject *parent)
    : QObject(parent), mCAddons_ItemGroups(std::make_shared<::CAddons_ItemGroups>())
{
    ImportOptions_LoadDefaults();
}

CAddonImportMgr::~CAddonImportMgr() = default;

// Shares the caller's list rather than copying it. Null becomes a new empty list, because
// Addons_ImportAtStartup dereferences the member without a check.
void CAddonImportMgr::CAddons_ItemGroups_Set(const std::shared_ptr<::CAddons_ItemGroups> &groups)
{
    mCAddons_ItemGroups = groups ? groups : std::make_shared<::CAddons_ItemGroups>();
}

// --- Options ---------------------------------------------------------------------------------

void CAddonImportMgr::ImportOptions_Load()
{
    // The fallback given with each read repeats the value in ImportOptions_LoadDefaults and in the
    // header's initialisers. A changed default has to be changed in all of them, or a missing
    // entry would load as something other than the default.
    const QString section = RegSection_ImportAddons();
    boolImportAircraft = Registry_GetBoolean(section, RegValue_ImportAircraft(), true);
    boolImportPanels = Registry_GetBoolean(section, RegValue_ImportPanels(), true);
    boolImportPanels_StandaloneOnly = Registry_GetBoolean(section, RegValue_ImportOnlyStandalonePanels(), true);
    boolImportSounds = Registry_GetBoolean(section, RegValue_ImportSounds(), true);
    boolImportSounds_StandaloneOnly = Registry_GetBoolean(section, RegValue_ImportOnlyStandaloneSounds(), true);
    boolImportScenery = Registry_GetBoolean(section, RegValue_ImportScenery(), true);
    boolImportMissions = Registry_GetBoolean(section, RegValue_ImportMissions(), true);
    boolImportAllFoldersAndFiles = Registry_GetBoolean(section, RegValue_IncludeAllFoldersAndFiles(), true);
    boolDoNotImportPreviouslyImportedAddons =
        Registry_GetBoolean(section, RegValue_DoNotIncludePreviouslyImportedAddons(), true);
    // A stored 1 stays 1, while 2 or -1 becomes 0, the default naming method.
    enumImportAddonNamingMethod = importOption_ZeroOrOne(Registry_GroupNamingOption_Get(section));
    boolShowOptionsWindowBeforeAddonImportWindow =
        Registry_GetBoolean(section, RegValue_ShowImportOptionsWindowBeforeImportAddonsWindow(), true);
    boolShowImportReport = Registry_GetBoolean(section, RegValue_ShowImportReport(), true);
    boolSearchForNewAddonsDuringStartup =
        Registry_GetBoolean(section, RegValue_SearchForNewAddonsDuringStartup(), false);
    // The value is checked before it is narrowed to 16 bits. The other way round, a damaged 65537
    // would wrap to 1 and pass as a valid search type; checked first, it becomes 0.
    intImportSearchType = qint16(importOption_ZeroOrOne(Registry_GetInteger(section, RegValue_ImportSearchType(), 0)));
}

// Writes the same entries that ImportOptions_Load reads. A new option needs a line in both, and
// one in ImportOptions_LoadDefaults, to survive a round trip.
void CAddonImportMgr::ImportOptions_Save()
{
    const QString section = RegSection_ImportAddons();
    Registry_SaveBoolean(section, RegValue_ImportAircraft(), boolImportAircraft);
    Registry_SaveBoolean(section, RegValue_ImportPanels(), boolImportPanels);
    Registry_SaveBoolean(section, RegValue_ImportOnlyStandalonePanels(), boolImportPanels_StandaloneOnly);
    Registry_SaveBoolean(section, RegValue_ImportSounds(), boolImportSounds);
    Registry_SaveBoolean(section, RegValue_ImportScenery(), boolImportScenery);
    Registry_SaveBoolean(section, RegValue_ImportMissions(), boolImportMissions);
    Registry_SaveBoolean(section, RegValue_ImportOnlyStandaloneSounds(), boolImportSounds_StandaloneOnly);
    Registry_SaveBoolean(section, RegValue_IncludeAllFoldersAndFiles(), boolImportAllFoldersAndFiles);
    Registry_SaveBoolean(section, RegValue_DoNotIncludePreviouslyImportedAddons(),
                         boolDoNotImportPreviouslyImportedAddons);
    Registry_GroupNamingOption_Save(section, enumImportAddonNamingMethod);
    Registry_SaveBoolean(section, RegValue_ShowImportOptionsWindowBeforeImportAddonsWindow(),
                         boolShowOptionsWindowBeforeAddonImportWindow);
    Registry_SaveBoolean(section, RegValue_ShowImportReport(), boolShowImportReport);
    Registry_SaveBoolean(section, RegValue_SearchForNewAddonsDuringStartup(), boolSearchForNewAddonsDuringStartup);
    Registry_SaveInteger(section, RegValue_ImportSearchType(), intImportSearchType);
}

// Touches the members only, so the stored options stay as they are until ImportOptions_Save is
// called.
void CAddonImportMgr::ImportOptions_LoadDefaults()
{
    boolImportAircraft = true;
    boolImportPanels = true;
    boolImportPanels_StandaloneOnly = true;
    boolImportSounds = true;
    boolImportSounds_StandaloneOnly = true;
    boolImportScenery = true;
    boolImportMissions = true;
    boolImportAllFoldersAndFiles = true;
    boolDoNotImportPreviouslyImportedAddons = true;
    enumImportAddonNamingMethod = 0;
    boolShowOptionsWindowBeforeAddonImportWindow = true;
    boolShowImportReport = true;
    boolSearchForNewAddonsDuringStartup = false;
    intImportSearchType = 0;
}

// --- Windows -----------------------------------------------------------------------------------

bool CAddonImportMgr::Addons_Import_ShowDialog(bool boolSendCAddons_ItemGroupsTofrmAddons_Import)
{
    CurrentProcedureName = QStringLiteral("Public Sub Addons_Import_ShowDialog");
    // The options window opens only when the flag is on. Leaving it with OK reloads the options
    // before the import window is created, so the import works with the user's latest choices.
    if (boolShowOptionsWindowBeforeAddonImportWindow && !Addons_ImportOptions_ShowDialog())
        return false;
    // A QPointer turns null when the window is deleted, which can happen while it loads or is
    // shown. That is why it is tested again after each step instead of once.
    QPointer<CFormBase> window;
    Guard_Step(nullptr, [&] { window = Forms_Create(ImportWindowName); });
    if (!window) {
        ControlStatusBar_PanelText_Set(ImportNotAvailableText);
        return false;
    }
    if (boolSendCAddons_ItemGroupsTofrmAddons_Import) {
        // The members are set by name, so this file does not need the import window's class. The
        // manager travels as a plain QObject pointer, the type the reader has to ask the variant
        // for.
        Form_Member_Set(window, "boolUsePreloadedCAddons_ItemGroups", true);
        Form_Member_Set(window, "CAddonImportMgr", QVariant::fromValue<QObject *>(this));
    }
    Guard_Step(nullptr, [&] {
        if (window)
            window->Form_Show();
    });
    // The user aborted the gathering the window ran while it loaded.
    const bool aborted = window && Form_Member_Get(window, "boolClientAbortedProcess").toBool();
    // The abort flag was read into a local first, because the window may no longer exist after it
    // is disposed of.
    if (aborted)
        importWindow_Dispose(window);
    // Also false when the window vanished while it was being shown, since the pointer is null by
    // then.
    return window && !aborted;
}

bool CAddonImportMgr::Addons_ImportOptions_ShowDialog(QWidget *owner)
{
    // The owner has no effect on how the window is created or shown.
    Q_UNUSED(owner)
    CurrentProcedureName = QStringLiteral("Public Function Addons_ImportOptions_ShowDialog");
    QPointer<CFormBase> window;
    Guard_Step(nullptr, [&] { window = Forms_Create(ImportOptionsWindowName); });
    if (!window) {
        ControlStatusBar_PanelText_Set(ImportNotAvailableText);
        return false;
    }
    // Closed without OK it stays cancelled.
    window->mboolExitTypeCancel = true;
    // The modal call returns once the window is closed, so the answer can be read from its member
    // straight afterwards.
    Guard_Step(nullptr, [&] {
        if (window)
            window->Form_ShowModal();
    });
    // A window gone without answering counts as cancelled.
    const bool confirmed = window && !Form_Member_Get(window, "mboolExitTypeCancel").toBool();
    // Disposed of on both OK and Cancel, and only after the answer has been read from it.
    importWindow_Dispose(window);
    // Reloading replaces all options in memory, so changes made to this manager but not saved are
    // lost on OK. After Cancel they remain.
    if (confirmed)
        ImportOptions_Load();
    return confirmed;
}

// --- Start-up search ---------------------------------------------------------------------------

void CAddonImportMgr::Addons_ImportAtStartup()
{
    // The constructor leaves this option off, so without an earlier ImportOptions_Load the search
    // ends here even if the user has switched it on.
    if (!boolSearchForNewAddonsDuringStartup)
        return;
    ProcedureGuard guard(nullptr, QStringLiteral("Public Sub Addons_ImportAtStartup"));
    // Overrides the stored choice for this search, so that content already recorded is not offered
    // again at each start. The change is in memory, is not saved here and stays on this manager
    // afterwards.
    boolDoNotImportPreviouslyImportedAddons = true;
    bool aborted = false;
    // A failed step and a user's abort both end the search quietly, before a partial list could be
    // shown or recorded.
    if (!guard.step([&] { Addons_Import_GatherAddons(aborted); }) || aborted)
        return;
    if (mCAddons_ItemGroups->colAddonItemGroups.IsEmpty())
        return;
    // ImportOptions_Load yields only 0 or 1 here: 0 lets the user choose in the import window, 1
    // records the groups without asking.
    if (intImportSearchType == 0) {
        // The groups go straight to the import window; its options come afterwards.
        const bool showOptions = boolShowOptionsWindowBeforeAddonImportWindow;
        // Switched off just for this call, so Addons_Import_ShowDialog skips the options window.
        // The saved value goes back afterwards, outside the guarded step, so it is restored when
        // that step reports a failure too.
        boolShowOptionsWindowBeforeAddonImportWindow = false;
        guard.step([&] { Addons_Import_ShowDialog(true); });
        boolShowOptionsWindowBeforeAddonImportWindow = showOptions;
    } else if (intImportSearchType == 1) {
        // This extra reference keeps the list alive while it is being recorded, even if the
        // manager is given another one in the meantime.
        const std::shared_ptr<::CAddons_ItemGroups> groups = mCAddons_ItemGroups;
        qint32 recorded = 0;
        // No progress bar is named and no confirmation is asked for. The result is ignored because
        // the count decides what follows: with three groups found and none recorded, open windows
        // are left alone.
        guard.step([&] { AddonImport_GroupsRecord(*groups, nullptr, false, &recorded); });
        // The start window opened before this import: it lists the new add-ons too.
        if (recorded > 0) {
            // The level has to be set before the open windows are told to act on it.
            Forms_ChangeLevel_Set(10);
            Forms_ChangeLevel_ActOnOpen();
        }
    }
}

// --- The installer's import routine ------------------------------------------------------------

AddonImportGroupsRecorder AddonImport_GroupsRecorder_Install(AddonImportGroupsRecorder recorder)
{
    // Handing back the previous routine lets a caller replace it for a while and then restore it.
    return std::exchange(importGroupsRecorder(), std::move(recorder));
}

bool AddonImport_GroupsRecord(::CAddons_ItemGroups &groups, CProgressBarEx *progress, bool confirm,
                              qint32 *recordedCount)
{
    // Cleared before the check below, so the caller reads 0 even when no routine is installed.
    if (recordedCount)
        *recordedCount = 0;
    if (!importGroupsRecorder()) {
        ControlStatusBar_PanelText_Set(ImportNotAvailableText);
        return false;
    }
    // The count pointer is passed on as it came, so an installed routine has to cope with null.
    return importGroupsRecorder()(groups, progress, confirm, recordedCount);
}
