#pragma once

#include "common/Collection.h"

#include <QString>
#include <QStringList>

#include <memory>

class CAircraftMgr;
class CSound;
class CProgressBarEx;
class IContentSelectDialog;
class QStatusBar;

// The simulator's sound packages as a set: every sound configuration file and
// AI sound file, the audio files of the original definitions, the stock test,
// the default installation folder, making a sound an alias of another, re-pointing the
// aliases of a sound, batch restores, the rename or move of a sound folder
// with everything that refers to it, and the sound select dialog.
//
// Batch operations report every file they could not handle (failedFiles) and
// are False when there was one; a folder rename is True once the folder was
// moved, and reports dependants it could not update through
// boolDependantsFailed.
class CSoundMgr
{
public:
    CSoundMgr();
    ~CSoundMgr();
    CSoundMgr(const CSoundMgr &) = delete;
    CSoundMgr &operator=(const CSoundMgr &) = delete;

    void Initialize() {}
    void Sounds_All_Load(QStringList &sarraySoundNames, QStringList &sarraySoundConfigurationFiles,
                         QStringList &sarraySoundAliases, CProgressBarEx *CProgressBarExIN);
    // Every AI sound file; under FS2004 the lists are left as they are.
    void SoundsAI_All_Load(QStringList &msarraySoundAINames, QStringList &msarraySoundAIConfigurationFiles,
                           QStringList &msarraySoundAIAliases);
    // The audio entries of every original sound package, keyed by the
    // configuration file's path in lower case; items are QStringList.
    void Sounds_All_Wavs_Load(const QStringList &sarrayConfigurationFiles, const QStringList &sarrayAliases,
                              Collection &colWAVFilenames, Collection &colWAVFolders, Collection &colWAVEvents) const;
    bool Sound_IsAShippedFSSound(const QString &sPath) const;
    static bool Sound_Folder_DefaultInstallation_Get(QString &sFolder_Default);
    bool Sound_Change(const QString &sSourceSoundFolder, const QString &sNewSoundConfigurationFile,
                      CSound &CSound_Current, bool boolSkipErrorChecks) const;
    static bool Sound_GetSoundAliases(const QString &sBaseSoundConfigurationFile,
                                      const QStringList &sarraySoundConfigurationFiles,
                                      const QStringList &sarraySoundAliases, QStringList &sDependentSounds);
    bool Sound_BatchUpdateAliases(const QStringList &sDependentSounds, const QString &sNewSoundAliasSoundName,
                                  bool boolRenamingScenario, const QString &sOldBaseSoundFile,
                                  const QString &sNewBaseSoundFile, QStringList *failedFiles = nullptr) const;
    bool Sound_BatchRestoreOriginalDefinitions(const QStringList &sDependentSounds,
                                               QStringList *failedFiles = nullptr) const;
    bool Sound_Folder_Rename(CSound &CSound_Current, const QStringList &msarraySoundConfigurationFiles,
                             const QStringList &msarraySoundAliases, QStatusBar *stsbarForm,
                             bool boolRunAutomated, const QString &sAutomatedNewFolder = QString(),
                             bool *boolDependantsFailed = nullptr, QString *sNewConfigurationFile = nullptr);
    bool ValidateItemName(QString &sNewItemName, QString &sValidationMessage, const QString &sOriginalItemName);
    bool Sound_Select(IContentSelectDialog &frmSound_Select, const QString &sFormCaption,
                      const QString &sParent_CurrentlySelectedItem, const QString &sPositioner_SoundConfigurationFile);

private:
    std::unique_ptr<CAircraftMgr> mCAircraftMgr;
    bool boolStandaloneSound = false;
};
