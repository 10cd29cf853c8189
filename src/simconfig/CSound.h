#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "database/engine/CDbDatabase.h"
#include "simconfig/CPanelSoundPaths.h"

class CAddon_ItemGroup;
class CProgressBarEx;
class QWidget;

// One sound package of the simulator: one sound configuration file
// (Sound.cfg, or SoundAI.cfg read the same way), either an original sound
// definition (sections naming audio files) or an alias ("[fltsim]"
// "alias=" naming another sound folder). Loads and classifies the file,
// turns it into an alias (keeping the definition as Sound.tvb), restores
// that backup, reads the audio entries, verifies, repairs and lists the
// package's files for import.
//
// Paths read from the file are outside input: what they resolve to is used
// for writing, copying, importing or removing only inside the configuration
// tree (sConfigurationTreeFolder).
class CSound
{
public:
    CSound();

    enum : qint16 {
        ErrNone = 0,
        ErrNoTarget = 1,
        ErrFileMissing = 2,
        ErrAliasTargetMissing = 3,
        ErrAliasTargetInvalid = 4,
        ErrNoAudioFiles = 5,
        ErrCompleteDefinition = 6,
        ErrUpdateFailed = 7,
        ErrAliasWouldBeInvalid = 8,
        ErrRestoreFailed = 9,
        ErrAliasOfAlias = 10,
        ErrOriginalWithAlias = 11,
        ErrNotASound = 12,
    };

    qint16 intErrorCode = 0;
    bool boolDoNotLoadAliasInformation = false;
    QString sConfigurationFile;
    QString sName;
    QString sAlias;
    QString sParentConfigurationFile;
    QStringList colHeaders;
    QString sNewAlias;
    QString sBackupConfigurationFile;
    QStringList colVerificationResults;
    QString sAliasEntry_TopLevel;
    bool boolSuppressErrors = false;
    bool boolRememberAddonIssues = false;
    QString sSoundDefaultFolder;
    qint32 enumSoundInstallationMethod = 0;
    bool boolAutomaticallyCreateSoundAlias = true;
    QString sZIPFolderEntry;
    qint32 lngKey = 0;
    bool boolInstallGroupFiles = true;

    // The tree the configuration file belongs to: the extraction folder for a
    // sound of an add-on being planned. Empty: the simulator folder when the
    // file lies in it, otherwise the folder that holds the sound folder.
    QString sConfigurationTreeFolder;
    // The link-aware test that confines the configuration file to its tree
    // and the sound folder to that tree while files are collected
    // (Path_IsUnderFolder when unset): an aircraft collecting its own sound
    // gives one that answers from what its variants share.
    ConfigPath_UnderTest UnderFolderTest;

    // The audio entries: file names (with extension), their folders (with
    // "\") and the sections they stand in, index by index. An empty list
    // holds one empty element.
    QStringList sarrayWAVItems() const { return msarrayWAVItems; }
    void sarrayWAVItems(const QStringList &list) { msarrayWAVItems = list; }
    QStringList sarrayWAVFolders() const { return msarrayWAVFolders; }
    void sarrayWAVFolders(const QStringList &list) { msarrayWAVFolders = list; }
    QStringList sarrayWAVItemEvents() const { return msarrayWAVItemEvents; }
    void sarrayWAVItemEvents(const QStringList &list) { msarrayWAVItemEvents = list; }

    void Load();
    QString Alias_ConfigurationFile_Determine(const QString &sAliasValue) const;
    void Save(bool boolSkipTargetConfigurationFileExistenceCheck);
    void BackupConfigurationFile_Restore();
    void WAVEntries_Get(bool boolLoadAliasEntries, bool boolCheckFileExistenceBeforeAddingToStructure);
    bool WAV_FilenameMatchesAWAVEntry(const QString &sFilename) const;
    void Headers_LoadAll();
    bool IsAStandaloneSound(QString &sAircraftCfg) const;
    QString Name_Get(QString &sCFGFile) const;
    QString Name_Get() const;
    QString SoundMasterSourceTextFile_BackupFile() const;
    std::unique_ptr<CSound> Clone() const;
    void SuppressionStatus_Load(const CDbDatabasePtr &dbsAddonDatabase, bool boolDoNotReassessSuppressionStatus);
    bool SuppressionStatus_Save(const CDbDatabasePtr &dbsAddonDatabase, bool boolSuppressErrors,
                                bool boolCreateRecordIfUpdateFails);
    bool Database_SoundIsInDatabase(QStringList &sAddonMasterKeys, QStringList &sAddonDetailsKeys) const;
    void Error_Show() const;
    static QString ErrorCode_Text_Get(qint16 intCode, const QString &sAliasEntry_TopLevel = QString());
    QString ErrorText() const { return ErrorCode_Text_Get(intErrorCode, sAliasEntry_TopLevel); }

    // Verification, repair and import lists
    bool Verify();
    void Verify_Report(QWidget *txtMessages);
    void Sounds_View();
    bool Repair(bool boolClientAborted, CProgressBarEx *clsProgressBar);
    void SoundFiles_Get(const QString &sFolder_Sound, CAddon_ItemGroup &clsGroup, bool boolImportAllFoldersAndFiles,
                        qint32 enumImportAddonNamingMethod, bool boolUpdateAddonItemGroupSourceDetails,
                        bool boolGetSizeTotal, double &dblSizeTotal);
    void SoundFiles_WAVFiles_Get(const QString &sFolder_Sound, CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal,
                                 double &dblSizeTotal);

    // The configuration tree in use, with a trailing "\".
    QString ConfigurationTree_Get() const;
    // The missing audio files the last Verify remembered for Repair, as full paths.
    QStringList WAVFilesMissing() const { return msarrayWAVFilesMissing; }

private:
    template <class Item>
    friend void PanelSound_AliasTarget_Load(const Item &from, Item &target, const QString &targetFile);

    void Fields_Reset();
    bool Definition_IsOriginal();
    void Configuration_Validate();
    QString Alias_Target_Check(const QString &sAliasValue);
    bool Alias_Write(bool boolAllowMissingTarget);
    void WAVEntry_Add(const QString &sSectionHeader, const QString &sReference, bool boolResolve);
    bool AliasTarget_IsOnChain(const QString &target) const;
    QString SoundFolder_Get() const;

    QStringList msarrayWAVItems{QString()};
    QStringList msarrayWAVFolders{QString()};
    QStringList msarrayWAVItemEvents{QString()};
    // The folder part of each entry as written in the file ("" when none).
    QStringList msarrayWAVReferenceFolders{QString()};
    // Full paths of missing audio files, for Repair.
    QStringList msarrayWAVFilesMissing;
    bool mboolNeverInstallThumbnailBrowserFiles = true;
    // Configuration files already on the alias chain that led here.
    QStringList msarrayAliasChain;
};
