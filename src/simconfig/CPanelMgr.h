#pragma once

#include "common/Collection.h"

#include <QString>
#include <QStringList>

#include <memory>

class CAircraftMgr;
class CPanel;
class CProgressBarEx;
class IContentSelectDialog;
class QStatusBar;

// The simulator's panels as a set: every panel configuration file, the gauges
// of the original definitions, the stock and converter tests, the default
// installation folder, making a panel an alias of another, re-pointing the
// aliases of a panel, batch restores, the rename or move of a panel folder
// with everything that refers to it, and the panel select dialog.
//
// Batch operations report every file they could not handle (failedFiles) and
// are False when there was one; a folder rename is True once the folder was
// moved, and reports dependants it could not update through
// boolDependantsFailed.
class CPanelMgr
{
public:
    CPanelMgr();
    ~CPanelMgr();
    CPanelMgr(const CPanelMgr &) = delete;
    CPanelMgr &operator=(const CPanelMgr &) = delete;

    void Panels_All_Load(QStringList &sarrayPanelNames, QStringList &sarrayPanelConfigurationFiles,
                         QStringList &sarrayPanelAliases, QStringList &sarrayPanelFirstWindowTitles,
                         CProgressBarEx *CProgressBarExIN);
    // Keyed by the configuration file's path in lower case; items are
    // QStringList (types: QList<qint32>).
    void Panels_All_Gauges_Load(const QStringList &sarrayConfigurationFiles, const QStringList &sarrayAliases,
                                Collection &colGaugeFilenames, Collection &colGaugeCollectionFilenames,
                                Collection &colGaugeCollectionFilenamesUnique, Collection &colGaugeFolders,
                                Collection &colGaugeTypes) const;
    bool Panel_IsAShippedFSPanel(const QString &sPath) const;
    static bool Panel_IsAShippedFSConverterPanel(const QString &sPath);
    static bool Panel_Folder_DefaultInstallation_Get(QString &sFolder_Default);
    bool Panel_Change(const QString &sSourcePanelFolder, const QString &sNewPanelConfigurationFile,
                      CPanel &CPanel_Current, bool boolSkipErrorChecks) const;
    static bool Panel_GetPanelAliases(const QString &sBasePanelConfigurationFile,
                                      const QStringList &sarrayPanelConfigurationFiles,
                                      const QStringList &sarrayPanelAliases, QStringList &sDependentPanels);
    bool Panel_BatchUpdateAliases(const QStringList &sDependentPanels, const QString &sNewPanelAliasPanelName,
                                  bool boolRenamingScenario, const QString &sOldBasePanelFile,
                                  const QString &sNewBasePanelFile, QStringList *failedFiles = nullptr) const;
    bool Panel_BatchRestoreOriginalDefinitions(const QStringList &sDependentPanels,
                                               QStringList *failedFiles = nullptr) const;
    bool Panel_Folder_Rename(CPanel &CPanel_Current, const QStringList &msarrayPanelConfigurationFiles,
                             const QStringList &msarrayPanelAliases, QStatusBar *stsbarForm,
                             bool boolRunAutomated, const QString &sAutomatedNewFolder = QString(),
                             bool *boolDependantsFailed = nullptr, QString *sNewConfigurationFile = nullptr);
    bool ValidateItemName(QString &sNewItemName, QString &sValidationMessage, const QString &sOriginalItemName);
    bool Panel_Select(IContentSelectDialog &frmPanel_Select, const QString &sFormCaption,
                      const QString &sParent_CurrentlySelectedItem, const QString &sPositioner_PanelConfigurationFile);

private:
    std::unique_ptr<CAircraftMgr> mCAircraftMgr;
    bool boolStandalonePanel = false;
};
