/*
 * Collects the simulator's panels and their gauges, and gives the panel side of operations that
 * panels and sounds share. The two loaders do work of their own: one copies the lists gathered by
 * an aircraft walk, the other opens panel files and files their gauges by path. Most other methods
 * add PanelTraits or the CPanel type and pass the call to the PanelSound_ functions. Lists of
 * files and aliases are matched by index, so callers must keep them in step. Panel_Folder_Rename
 * sets boolStandalonePanel, which ValidateItemName reads during and after that rename.
 */
#include "simconfig/CPanelMgr.h"

#include "common/modAircraftPaths.h"
#include "common/modValues.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelSound_Shared.h"
#include "startup/modGlobals_App.h"

CPanelMgr::CPanelMgr()
    : mCAircraftMgr(std::make_unique<CAircraftMgr>())
{
}

// Defaulted here and not in the header, where CAircraftMgr is only declared: the unique_ptr needs
// the complete type to delete it.
CPanelMgr::~CPanelMgr() = default;

void CPanelMgr::Panels_All_Load(QStringList &sarrayPanelNames, QStringList &sarrayPanelConfigurationFiles,
                                QStringList &sarrayPanelAliases, QStringList &sarrayPanelFirstWindowTitles,
                                CProgressBarEx *CProgressBarExIN)
{
    // A walker of its own keeps the load mode and progress bar set here out of mCAircraftMgr,
    // which answers the shipped aircraft test. Both must be set before the walk starts.
    CAircraftMgr walker;
    walker.miLoadMode = CAircraftMgr::LoadPanels;
    walker.CProgressBarEx = CProgressBarExIN;
    walker.AircraftPanelSound_LoadAll(SimObjectsFolder);
    sarrayPanelNames = walker.msarrayPanelNames;
    sarrayPanelConfigurationFiles = walker.msarrayPanelConfigurationFiles;
    sarrayPanelAliases = walker.msarrayPanelAliases;
    sarrayPanelFirstWindowTitles = walker.msarrayPanelFirstWindowTitles;
}

// Empties all five collections, then adds one item to each for every panel that loads. A key found
// in one collection is therefore found in the other four as well.
void CPanelMgr::Panels_All_Gauges_Load(const QStringList &sarrayConfigurationFiles, const QStringList &sarrayAliases,
                                       Collection &colGaugeFilenames, Collection &colGaugeCollectionFilenames,
                                       Collection &colGaugeCollectionFilenamesUnique, Collection &colGaugeFolders,
                                       Collection &colGaugeTypes) const
{
    colGaugeFilenames = Collection();
    colGaugeCollectionFilenames = Collection();
    colGaugeCollectionFilenamesUnique = Collection();
    colGaugeFolders = Collection();
    colGaugeTypes = Collection();
    if (!Value_HasContent(sarrayConfigurationFiles))
        return;
    for (qsizetype i = 0; i < sarrayConfigurationFiles.size(); ++i) {
        const QString &path = sarrayConfigurationFiles.at(i);
        // Aliases are skipped because they hold no gauges of their own. value(i) gives an empty
        // string past the end of a shorter alias list, so such a file is treated as a full
        // definition.
        if (path.isEmpty() || !sarrayAliases.value(i).isEmpty())
            continue;
        // Two spellings such as "C:\Sim\Panel.cfg" and "c:\sim\panel.cfg" give one key, and the
        // first that loads is kept.
        const QString key = path.toLower();
        if (colGaugeFilenames.containsKey(key))
            continue;
        CPanel panel;
        panel.sConfigurationFile = path;
        panel.Load();
        // A panel that fails to load gets no item at all, so a reader of the collections must test
        // for the key first.
        if (panel.intErrorCode != 0)
            continue;
        QStringList collections, entries, unique, folders;
        QList<qint32> types;
        panel.Entries_Get(0, true, collections, entries, unique, folders, types);
        colGaugeFilenames.add(QVariant(entries), key);
        colGaugeCollectionFilenames.add(QVariant(collections), key);
        colGaugeCollectionFilenamesUnique.add(QVariant(unique), key);
        colGaugeFolders.add(QVariant(folders), key);
        // QVariant has a constructor for QStringList but none for QList<qint32>, hence fromValue.
        colGaugeTypes.add(QVariant::fromValue(types), key);
    }
}

bool CPanelMgr::Panel_IsAShippedFSPanel(const QString &sPath) const
{
    return mCAircraftMgr->Aircraft_IsAShippedFSAircraft(sPath);
}

bool CPanelMgr::Panel_IsAShippedFSConverterPanel(const QString &sPath)
{
    return AircraftPath_Part_Get(sPath, 1, true).toLower() == QLatin1String("fsfsconv");
}

bool CPanelMgr::Panel_Folder_DefaultInstallation_Get(QString &sFolder_Default)
{
    return PanelSound_Folder_DefaultInstallation_Get(PanelTraits, sFolder_Default);
}

bool CPanelMgr::Panel_Change(const QString &sSourcePanelFolder, const QString &sNewPanelConfigurationFile,
                             CPanel &CPanel_Current, bool boolSkipErrorChecks) const
{
    return PanelSound_Change(PanelTraits, QStringLiteral("Public Function Panel_Change"), sSourcePanelFolder,
                             sNewPanelConfigurationFile, CPanel_Current, boolSkipErrorChecks);
}

bool CPanelMgr::Panel_GetPanelAliases(const QString &sBasePanelConfigurationFile,
                                      const QStringList &sarrayPanelConfigurationFiles,
                                      const QStringList &sarrayPanelAliases, QStringList &sDependentPanels)
{
    return PanelSound_Aliases_Get(sBasePanelConfigurationFile, sarrayPanelConfigurationFiles, sarrayPanelAliases,
                                  sDependentPanels);
}

bool CPanelMgr::Panel_BatchUpdateAliases(const QStringList &sDependentPanels, const QString &sNewPanelAliasPanelName,
                                         bool boolRenamingScenario, const QString &sOldBasePanelFile,
                                         const QString &sNewBasePanelFile, QStringList *failedFiles) const
{
    // The alias name is not needed: the shared routine works out a reference for each dependant
    // from that file's own folder and the folder of the new base file.
    Q_UNUSED(sNewPanelAliasPanelName)
    return PanelSound_BatchUpdateAliases<CPanel>(PanelTraits, sDependentPanels, boolRenamingScenario,
                                                 sOldBasePanelFile, sNewBasePanelFile, failedFiles);
}

bool CPanelMgr::Panel_BatchRestoreOriginalDefinitions(const QStringList &sDependentPanels,
                                                      QStringList *failedFiles) const
{
    return PanelSound_BatchRestoreOriginalDefinitions<CPanel>(sDependentPanels, failedFiles);
}

bool CPanelMgr::Panel_Folder_Rename(CPanel &CPanel_Current, const QStringList &msarrayPanelConfigurationFiles,
                                    const QStringList &msarrayPanelAliases, QStatusBar *stsbarForm,
                                    bool boolRunAutomated, const QString &sAutomatedNewFolder,
                                    bool *boolDependantsFailed, QString *sNewConfigurationFile)
{
    // The manager passes itself so that the name prompt can call back into ValidateItemName while
    // the rename is running.
    return PanelSound_Folder_Rename(PanelTraits, *this, CPanel_Current, boolStandalonePanel,
                                    msarrayPanelConfigurationFiles, msarrayPanelAliases, stsbarForm,
                                    boolRunAutomated, sAutomatedNewFolder, boolDependantsFailed,
                                    sNewConfigurationFile);
}

bool CPanelMgr::ValidateItemName(QString &sNewItemName, QString &sValidationMessage, const QString &sOriginalItemName)
{
    return PanelSound_ItemName_Validate(PanelTraits, boolStandalonePanel, sNewItemName, sValidationMessage,
                                        sOriginalItemName);
}

bool CPanelMgr::Panel_Select(IContentSelectDialog &frmPanel_Select, const QString &sFormCaption,
                             const QString &sParent_CurrentlySelectedItem,
                             const QString &sPositioner_PanelConfigurationFile)
{
    return PanelSound_Select(frmPanel_Select, QStringLiteral("Public Function Panel_Select"), sFormCaption,
                             sParent_CurrentlySelectedItem, sPositioner_PanelConfigurationFile);
}
