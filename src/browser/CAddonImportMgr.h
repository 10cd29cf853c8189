#pragma once

#include "browser/IAddonImportManager.h"
#include "mainwindow/CustomizeServices.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CAddon_ItemGroup;
class CAddons_ItemGroups;
class CPanelMgr;
class CProgressBarEx;
class CSceneryMgr;
class CSoundMgr;
class CMissionMgr;
class QWidget;

// The import of content already in the simulator's folders: aircraft,
// panels, sound packages (AI sound packages too), scenery-library areas and
// missions that the add-on database does not hold yet become one add-on
// group each in CAddons_ItemGroups. Nothing is copied or written: the import
// window shows the groups and records the ones the user keeps.
//
// The manager also owns the import options (section "Import Addons"), opens
// the import window and the import options window, and runs the search for
// new content at start-up. Every user creates its own manager for one
// command, window or start-up step; the options it was loaded with are plain
// members until ImportOptions_Save writes them.
//
// Gatherers yield to pending events after every entry (inside a busy guard),
// so a click on the status bar can ask to abort; what a gatherer works on is
// its own until it returns. One gathering runs at a time in the program: a
// gathering asked for while another runs is refused (it returns at once,
// its abort flag set).
//
// Content lists handed to the per-kind gatherers are copied: the gatherer
// sorts its copy by name, the caller's lists keep their order.
class CAddonImportMgr : public QObject, public IAddonImportOptions, public IAddonImportManager
{
    Q_OBJECT
public:
    explicit CAddonImportMgr(QObject *parent = nullptr);
    ~CAddonImportMgr() override;

    // --- Options; boolShowOptionsWindowBeforeAddonImportWindow,
    // boolSearchForNewAddonsDuringStartup, intImportSearchType and
    // boolShowImportReport come with IAddonImportOptions. ----------------------
    bool boolImportAircraft = true;
    bool boolImportPanels = true;
    // Only panels (sounds) whose aircraft folder holds no listed aircraft
    // configuration file.
    bool boolImportPanels_StandaloneOnly = true;
    bool boolImportSounds = true;
    bool boolImportSounds_StandaloneOnly = true;
    bool boolImportScenery = true;
    bool boolImportMissions = true;
    // Read-me files and the like go into the groups too.
    bool boolImportAllFoldersAndFiles = true;
    // Content whose primary files the database records already is left out.
    bool boolDoNotImportPreviouslyImportedAddons = true;
    // 0 the content's own name where it has one, else "<Kind> addon imported
    // <date>"; 1 always the date name.
    qint32 enumImportAddonNamingMethod = 0;

    // Reads every option from "Import Addons"; a missing or damaged value
    // (a naming option or search type other than 0 and 1 included) reads as
    // its default.
    void ImportOptions_Load() override;
    // Writes all fourteen options.
    void ImportOptions_Save() override;
    // The program defaults, in memory only.
    void ImportOptions_LoadDefaults() override;

    // The gathered groups: created with the manager, replaced by a full
    // gathering, appended to by a per-kind one.
    std::shared_ptr<::CAddons_ItemGroups> CAddons_ItemGroups() const override { return mCAddons_ItemGroups; }
    void CAddons_ItemGroups_Set(const std::shared_ptr<::CAddons_ItemGroups> &groups) override;

    // --- Gathering -----------------------------------------------------------------
    // A new list, then every kind whose option is on, each only while the
    // flag is clear. The flag comes back set when the user aborted (or the
    // gathering was refused because another one runs).
    void Addons_Import_GatherAddons(bool &boolClientAbortedProcess) override;
    // One group per aircraft configuration file (onePerFile: all its
    // variants in one group) or per variant (its section from headers).
    void Addons_Import_GatherAddons_GetAircraft(QStringList sarrayAircraftNames,
                                                QStringList sarrayAircraftConfigurationFiles,
                                                QStringList sarrayAircraftHeaders,
                                                bool boolLoadOneAircraftPerAircraftConfigurationFile,
                                                bool &boolClientAbortedProcess, bool boolClearPanelText);
    // sarrayAircraftConfigurationFiles: every aircraft configuration file of
    // the simulator, for the standalone test; the panel manager answers the
    // stock test.
    void Addons_Import_GatherAddons_GetPanels(const QStringList &sarrayAircraftConfigurationFiles,
                                              QStringList sarrayPanelNames,
                                              QStringList sarrayPanelConfigurationFiles,
                                              QStringList sarrayPanelAliases,
                                              QStringList sarrayPanelFirstWindowTitles, const ::CPanelMgr &panelMgr,
                                              bool &boolClientAbortedProcess, bool boolClearPanelText);
    // Sound packages or AI sound packages, whichever lists are handed in.
    void Addons_Import_GatherAddons_GetSounds(const QStringList &sarrayAircraftConfigurationFiles,
                                              QStringList sarraySoundNames,
                                              QStringList sarraySoundConfigurationFiles,
                                              QStringList sarraySoundAliases, const ::CSoundMgr &soundMgr,
                                              bool &boolClientAbortedProcess, bool boolClearPanelText);
    // The areas of a scenery manager whose library is loaded.
    void Addons_Import_GatherAddons_GetScenery(::CSceneryMgr &sceneryMgr, bool &boolClientAbortedProcess,
                                               bool boolClearPanelText);
    void Addons_Import_GatherAddons_GetMissions(::CMissionMgr &missionMgr, bool &boolClientAbortedProcess,
                                                bool boolClearPanelText);
    // True while a gathering runs anywhere in the program.
    static bool Gathering_IsRunning();

    // --- Windows ---------------------------------------------------------------------
    // Opens the import window ("frmAddons_Import") without modality, after
    // the options window when boolShowOptionsWindowBeforeAddonImportWindow
    // is on (Cancel there opens nothing). With the flag the window lists this
    // manager's groups: its members boolUsePreloadedCAddons_ItemGroups (True)
    // and CAddonImportMgr (this manager, a QObject*) are set by name before
    // it is shown, and it takes the groups while it loads, which showing
    // does. A window whose member boolClientAbortedProcess reads True after
    // showing is unloaded. False when no window is left open.
    bool Addons_Import_ShowDialog(bool boolSendCAddons_ItemGroupsTofrmAddons_Import) override;
    // Shows the import options window ("frmAddons_ImportOptions") modally;
    // True when it was left with OK (its mboolExitTypeCancel False): the
    // options are then read again. The window saves them itself.
    bool Addons_ImportOptions_ShowDialog(QWidget *owner = nullptr) override;
    // The search for new content at start-up (see the options).
    void Addons_ImportAtStartup();

private:
    // The opening of every gatherer: one gathering at a time in the program,
    // and for the outermost gatherer of a run the busy guard, the deletion
    // hold and the look-up of recorded content (one database connection for
    // the whole run). Defined beside the gatherers.
    class GatheringScope;

    // The frame of the aircraft, panel and sound gatherers: status text, the
    // box for an empty list, name order, the progress run with its abort
    // question; entry(i) builds the group of entry i.
    void gatherKind_Run(const QString &statusText, const QString &emptyText, QStringList &names, QStringList &files,
                        QList<QStringList *> parallel, bool &boolClientAbortedProcess, bool boolClearPanelText,
                        const std::function<void(int)> &entry);
    void gatherPanelOrSound_Entry(qint32 typeCategory, const QString &configurationFile,
                                  const QStringList &aircraftConfigurationFiles, bool standaloneOnly,
                                  const ::CPanelMgr *panelMgr);
    // Adds the finished group when it holds files and (checkRecorded, with
    // the option on) is not recorded already: under the next key, ticked.
    void group_Add(const std::shared_ptr<CAddon_ItemGroup> &group, bool checkRecorded);
    // True when the file alone is recorded already (never without the lookup).
    bool recorded_Check(qint32 typeCategory, const QString &configurationFile) const;

    std::shared_ptr<::CAddons_ItemGroups> mCAddons_ItemGroups;
    // Set while a gathering asks the database about recorded content (the
    // option is on and the database could be opened).
    bool mboolRecordedLookup = false;
};

// Records groups in the add-on database: the installer's import routine
// (progress on the bar, nullptr the main window's; confirm asks first). True
// once it went through the groups; recordedCount (may be nullptr) receives
// how many were recorded, 0 when every one failed. The program installs the
// real routine at start-up; without one nothing is recorded and the status
// bar says so.
using AddonImportGroupsRecorder = std::function<bool(::CAddons_ItemGroups &groups, CProgressBarEx *progress,
                                                     bool confirm, qint32 *recordedCount)>;
// Installs the routine (an empty one restores the default); returns the one before.
AddonImportGroupsRecorder AddonImport_GroupsRecorder_Install(AddonImportGroupsRecorder recorder);
bool AddonImport_GroupsRecord(::CAddons_ItemGroups &groups, CProgressBarEx *progress, bool confirm,
                              qint32 *recordedCount = nullptr);
