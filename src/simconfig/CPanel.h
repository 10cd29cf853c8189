#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "database/engine/CDbDatabase.h"
#include "simconfig/CPanelSoundPaths.h"

class CAddon_Item;
class CAddon_ItemGroup;
class CProgressBarEx;
class QWidget;

// One panel of the simulator: one panel configuration file, either an
// original panel definition (window titles or virtual cockpits) or an alias
// ("[fltsim]" "alias=" naming another panel folder). Loads and classifies
// the file, turns it into an alias (keeping the definition as Panel.tvb),
// restores that backup, reads gauge and bitmap entries, verifies and repairs.
//
// Paths read from the file are outside input. Everything they resolve to is
// confined to the configuration tree (sConfigurationTreeFolder): nothing
// outside it is written, copied, imported or removed on their behalf.
class CPanel
{
public:
    CPanel();

    // Error codes of intErrorCode.
    enum : qint16 {
        ErrNone = 0,
        ErrNoTarget = 1,
        ErrFileMissing = 2,
        ErrAliasTargetMissing = 3,
        ErrAliasTargetInvalid = 4,
        ErrNotAPanel = 5,
        ErrUpdateFailed = 7,
        ErrAliasWouldBeInvalid = 8,
        ErrRestoreFailed = 9,
        ErrAliasOfAlias = 10,
        ErrOriginalWithAlias = 11,
    };

    // Gauge types of Entry_Gauge_Validate.
    enum : qint32 {
        GaugeNotFound = 0,
        GaugeFile = 1,
        GaugeXml = 2,
        GaugeCollectionFile = 3,
        GaugeCabinet = 4,
        GaugeCollectionFolder = 5,
        GaugeLibrary = 6,
    };

    bool boolRememberAddonIssues = false;
    qint16 intErrorCode = 0;
    bool boolDoNotLoadAliasInformation = false;
    QString sConfigurationFile;
    QString sName;
    QString sAlias;
    QString sParentConfigurationFile;
    QString sUltimateFirstWindowTitle;
    QString sNewAlias;
    QString sBackupConfigurationFile;
    QStringList colVerificationResults;
    QString sAliasEntry_TopLevel;
    QString sFirstWindowTitle_TopLevel;
    bool boolSuppressErrors = false;
    QString sPanelDefaultFolder;
    qint32 enumPanelInstallationMethod = 0;
    bool boolAutomaticallyCreatePanelAlias = true;
    QImage imagePanelPicture;
    QString sPanelPictureFile;
    qint32 lngPanelPicture_AssociatedAddonItemKey = 0;
    bool boolHaveBestPanelPicture = false;
    qint32 enumSelectedPictureFileType = 0;
    bool boolInstallGroupFiles = true;
    qint32 lngKey = 0;
    QString sZIPFolderEntry;

    // The tree the configuration file belongs to: the extraction folder for a
    // panel of an add-on being planned. Empty: the simulator folder when the
    // file lies in it, otherwise the folder that holds the panel folder.
    QString sConfigurationTreeFolder;
    // The link-aware test that confines the configuration file to its tree
    // and the panel folder to that tree while files are collected
    // (Path_IsUnderFolder when unset): an aircraft collecting its own panel
    // gives one that answers from what its variants share.
    ConfigPath_UnderTest UnderFolderTest;
    // Whether the configuration file is there (File_Exists when unset): an
    // aircraft collecting its own panel gives one that answers from what its
    // variants share.
    std::function<bool(const QString &path)> FileExistsTest;

    // Loading, aliases, backup
    void Load();
    // Load for a collection of the panel's files into a group that keeps its
    // own name (an aircraft's panel): sName and the backup file stay empty.
    void Load_ForFileCollection();
    void Save(bool boolSkipTargetConfigurationFileExistenceCheck);
    void BackupConfigurationFile_Restore();
    QString Alias_ConfigurationFile_Determine(const QString &sAliasValue) const;
    bool Alias_Get(const QString &sAliasValue, std::unique_ptr<CPanel> &clsPanel, qint16 &intAliasErrorCode) const;
    bool IsAStandalonePanel(QString &sAircraftCfg) const;
    QString Name_Get(QString &sCFGFile) const;
    QString Name_Get() const;
    QString PanelMasterSourceTextFile_BackupFile() const;
    std::unique_ptr<CPanel> Clone() const;

    // Entries
    void Entries_Get(int enumEntryType, bool boolGetFoldersAndTypes, QStringList &sarrayGaugeCollectionFilenameEntries,
                     QStringList &sarrayEntries, QStringList &sarrayGaugeCollectionFilenameEntriesUnique,
                     QStringList &sarrayGaugeFolders, QList<qint32> &lngarrayGaugeTypes);
    void Entries_GetBitmapAndRetain();
    void Entries_GetGaugeAndRetain();
    void Entries_SetBitmapEntriesStructure(const QStringList &sarrayBMPEntries);
    void Entries_SetGaugeEntriesStructure(const QStringList &sarrayGaugeFilenameEntries);
    void Entries_SetGaugeCollectionEntriesStructure(const QStringList &sarrayGaugeCollectionFilenameEntries,
                                                    const QStringList &sarrayGaugeCollectionFilenameEntriesUnique);
    QStringList BitmapEntries() const { return msarrayBMPEntries; }
    QStringList GaugeEntries() const { return msarrayGaugeFilenameEntries; }
    QStringList GaugeCollectionEntries() const { return msarrayGaugeCollectionFilenameEntries; }
    QStringList GaugeCollectionEntriesUnique() const { return msarrayGaugeCollectionFilenameEntriesUnique; }

    // Database
    bool Database_PanelIsInDatabase(QStringList &sAddonMasterKeys, QStringList &sAddonDetailsKeys) const;
    void SuppressionStatus_Load(const CDbDatabasePtr &dbsAddonDatabase, bool boolDoNotReassessSuppressionStatus);
    bool SuppressionStatus_Save(const CDbDatabasePtr &dbsAddonDatabase, bool boolSuppressErrors,
                                bool boolCreateRecordIfUpdateFails);

    void InstallationDetails_SetDefaultFolders();
    void Error_Show() const;
    static QString ErrorCode_Text_Get(qint16 intCode, const QString &sAliasEntry_TopLevel = QString());
    QString ErrorText() const { return ErrorCode_Text_Get(intErrorCode, sAliasEntry_TopLevel); }

    // Gauges, verification and repair
    static QString Entry_Gauge_ExtractRootFilename(const QString &sGaugeOrGaugeCollectionFilename);
    bool Entry_Gauge_Validate(QString &sGaugeCollectionFilenameEntry, QString &sGaugeFilenameEntry,
                              QString &sGaugeFolder, bool &boolItemIsGaugeCollectionOrCAB,
                              QString &sGaugeOrGaugeCollectionFileExtension, qint32 &enumGaugeType) const;
    bool Entry_Gauge_FilenameMatchesAGaugeEntryOrGaugeCollectionEntry(CAddon_Item &clsItem,
                                                                      QStringList &sarrayGaugePathPortions) const;
    bool Entry_BMP_FilenameMatchesABMPEntry(const QString &sFilename) const;
    void PanelFiles_Get(QString &sPanelFolder, CAddon_ItemGroup &clsGroup, qint32 enumImportAddonNamingMethod,
                        bool boolUpdateAddonItemGroupSourceDetails, bool boolGetSizeTotal, double &dblSizeTotal);
    bool Verify();
    void Verify_Report(QWidget *txtMessages);
    bool Repair(bool boolClientAborted, CProgressBarEx *clsProgressBar);
    void Gauges_View();

    // The configuration tree in use (see sConfigurationTreeFolder), with a trailing "\".
    QString ConfigurationTree_Get() const;
    // The missing files the last Verify remembered for Repair, as full paths.
    QStringList MissingGaugeFiles() const { return msarrayMissingGaugeFiles; }
    QStringList MissingBitmapFiles() const { return msarrayMissingBitmapFiles; }

private:
    void load(bool boolNameAndBackup);
    template <class Item>
    friend void PanelSound_AliasTarget_Load(const Item &from, Item &target, const QString &targetFile);

    bool Definition_IsOriginal();
    void Configuration_Validate();
    void Alias_Check();
    bool Alias_Write(bool boolAllowMissingTarget);
    QString PanelFolder() const;
    bool Gauge_File_Locate(bool boolFolderMode, QString &sName, int &intLocation, QString &sFolder) const;
    void GaugeFiles_Existing_Get(CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal, double &dblSizeTotal);
    void GaugeFile_AddToGroup(qint32 enumGaugeType, const QString &sFolder, const QString &sName,
                              const QString &sExtension, CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal,
                              double &dblSizeTotal) const;

    QStringList msarrayBMPEntries{QString()};
    QStringList msarrayGaugeCollectionFilenameEntries{QString()};
    QStringList msarrayGaugeCollectionFilenameEntriesUnique{QString()};
    QStringList msarrayGaugeFilenameEntries{QString()};
    QStringList msarrayGaugeFolders{QString()};
    QList<qint32> mlngarrayGaugeTypes{0};
    bool mboolNeverInstallThumbnailBrowserFiles = true;
    // Full paths (folder and file name) of missing files, for Repair.
    QStringList msarrayMissingGaugeFiles;
    QStringList msarrayMissingBitmapFiles;
    // Configuration files already on the alias chain that led here (upper case).
    QStringList msarrayAliasChain;
    bool mboolIsOriginal = false;
};
