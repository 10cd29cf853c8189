/*
 * Works on the simulator's sounds as a whole: lists them, gathers their audio entries, and
 * changes, renames or restores sounds along with the aliases that depend on them. Listing is done
 * by a CAircraftMgr switched to sound mode, which walks SimObjectsFolder and has its result lists
 * copied out afterwards. Lists of that form, with files and aliases matched by index, are what
 * Sounds_All_Wavs_Load takes. The operations that change sounds are passed on to shared PanelSound
 * functions.
 */
#include "simconfig/CSoundMgr.h"

#include "common/modAircraftPaths.h"
#include "common/modValues.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CPanelSound_Shared.h"
#include "simconfig/CSound.h"
#include "startup/modGlobals_App.h"

CSoundMgr::CSoundMgr()
    : mCAircraftMgr(std::make_unique<CAircraftMgr>())
{
}

CSoundMgr::~CSoundMgr() = default;

// A fresh walker is used for each call, so results of an earlier scan cannot mix in. The load mode
// has to be set before the walk starts. The three output lists are replaced, not added to.
void CSoundMgr::Sounds_All_Load(QStringList &sarraySoundNames, QStringList &sarraySoundConfigurationFiles,
                                QStringList &sarraySoundAliases, CProgressBarEx *CProgressBarExIN)
{
    CAircraftMgr walker;
    walker.miLoadMode = CAircraftMgr::LoadSounds;
    walker.CProgressBarEx = CProgressBarExIN;
    walker.AircraftPanelSound_LoadAll(SimObjectsFolder);
    sarraySoundNames = walker.msarraySoundNames;
    sarraySoundConfigurationFiles = walker.msarraySoundConfigurationFiles;
    sarraySoundAliases = walker.msarraySoundAliases;
}

// Does the same walk with boolProcessSoundAI set and reads the separate AI lists. For simulator
// kind 4 it returns at once and leaves the output lists as the caller passed them, so pass empty
// ones.
void CSoundMgr::SoundsAI_All_Load(QStringList &msarraySoundAINames, QStringList &msarraySoundAIConfigurationFiles,
                                  QStringList &msarraySoundAIAliases)
{
    if (SimulatorKind == 4)
        return;
    CAircraftMgr walker;
    walker.miLoadMode = CAircraftMgr::LoadSounds;
    walker.boolProcessSoundAI = true;
    walker.AircraftPanelSound_LoadAll(SimObjectsFolder);
    msarraySoundAINames = walker.msarraySoundAINames;
    msarraySoundAIConfigurationFiles = walker.msarraySoundAIConfigurationFiles;
    msarraySoundAIAliases = walker.msarraySoundAIAliases;
}

// Fills three collections under one shared key, the configuration file's path in lower case, so a
// lookup must use the lower-case path as well. Aliases and sounds that fail to load get no key, so
// a caller has to test for it.
void CSoundMgr::Sounds_All_Wavs_Load(const QStringList &sarrayConfigurationFiles, const QStringList &sarrayAliases,
                                     Collection &colWAVFilenames, Collection &colWAVFolders,
                                     Collection &colWAVEvents) const
{
    // Emptied before the input is checked, so an empty file list gives empty collections and not
    // the previous result.
    colWAVFilenames = Collection();
    colWAVFolders = Collection();
    colWAVEvents = Collection();
    if (!Value_HasContent(sarrayConfigurationFiles))
        return;
    for (qsizetype i = 0; i < sarrayConfigurationFiles.size(); ++i) {
        const QString &path = sarrayConfigurationFiles.at(i);
        // value(i) gives an empty string past the end of the list, so a file without a matching
        // alias element is treated as an original.
        if (path.isEmpty() || !sarrayAliases.value(i).isEmpty())
            continue;
        // Paths that differ only in case, such as C:\A\Sound.cfg and c:\a\sound.cfg, share a key.
        // The first is read and the later ones are skipped.
        const QString key = path.toLower();
        if (colWAVFilenames.containsKey(key))
            continue;
        CSound sound;
        sound.sConfigurationFile = path;
        sound.Load();
        if (sound.intErrorCode != 0)
            continue;
        // Only audio files found on disk are taken. A sound with none still gets its key, with
        // lists holding one empty string, so readers of the collections must expect that element.
        sound.WAVEntries_Get(false, true);
        colWAVFilenames.add(QVariant(sound.sarrayWAVItems()), key);
        colWAVFolders.add(QVariant(sound.sarrayWAVFolders()), key);
        colWAVEvents.add(QVariant(sound.sarrayWAVItemEvents()), key);
    }
}

// The aircraft test is applied to the sound's path, so a change to that test changes the answer
// for sounds too.
bool CSoundMgr::Sound_IsAShippedFSSound(const QString &sPath) const
{
    return mCAircraftMgr->Aircraft_IsAShippedFSAircraft(sPath);
}

bool CSoundMgr::Sound_Folder_DefaultInstallation_Get(QString &sFolder_Default)
{
    return PanelSound_Folder_DefaultInstallation_Get(SoundTraits, sFolder_Default);
}

bool CSoundMgr::Sound_Change(const QString &sSourceSoundFolder, const QString &sNewSoundConfigurationFile,
                             CSound &CSound_Current, bool boolSkipErrorChecks) const
{
    return PanelSound_Change(SoundTraits, QStringLiteral("Public Function Sound_Change"), sSourceSoundFolder,
                             sNewSoundConfigurationFile, CSound_Current, boolSkipErrorChecks);
}

bool CSoundMgr::Sound_GetSoundAliases(const QString &sBaseSoundConfigurationFile,
                                      const QStringList &sarraySoundConfigurationFiles,
                                      const QStringList &sarraySoundAliases, QStringList &sDependentSounds)
{
    return PanelSound_Aliases_Get(sBaseSoundConfigurationFile, sarraySoundConfigurationFiles, sarraySoundAliases,
                                  sDependentSounds);
}

bool CSoundMgr::Sound_BatchUpdateAliases(const QStringList &sDependentSounds, const QString &sNewSoundAliasSoundName,
                                         bool boolRenamingScenario, const QString &sOldBaseSoundFile,
                                         const QString &sNewBaseSoundFile, QStringList *failedFiles) const
{
    Q_UNUSED(sNewSoundAliasSoundName)
    return PanelSound_BatchUpdateAliases<CSound>(SoundTraits, sDependentSounds, boolRenamingScenario,
                                                 sOldBaseSoundFile, sNewBaseSoundFile, failedFiles);
}

bool CSoundMgr::Sound_BatchRestoreOriginalDefinitions(const QStringList &sDependentSounds,
                                                      QStringList *failedFiles) const
{
    return PanelSound_BatchRestoreOriginalDefinitions<CSound>(sDependentSounds, failedFiles);
}

// boolStandaloneSound is state of this manager and not a parameter, and ValidateItemName reads it
// as well. It must be set to suit CSound_Current before either is called.
bool CSoundMgr::Sound_Folder_Rename(CSound &CSound_Current, const QStringList &msarraySoundConfigurationFiles,
                                    const QStringList &msarraySoundAliases, QStatusBar *stsbarForm,
                                    bool boolRunAutomated, const QString &sAutomatedNewFolder,
                                    bool *boolDependantsFailed, QString *sNewConfigurationFile)
{
    return PanelSound_Folder_Rename(SoundTraits, *this, CSound_Current, boolStandaloneSound,
                                    msarraySoundConfigurationFiles, msarraySoundAliases, stsbarForm,
                                    boolRunAutomated, sAutomatedNewFolder, boolDependantsFailed,
                                    sNewConfigurationFile);
}

// sNewItemName is passed on as a changeable reference, so use its value after the call and not a
// copy taken before.
bool CSoundMgr::ValidateItemName(QString &sNewItemName, QString &sValidationMessage, const QString &sOriginalItemName)
{
    return PanelSound_ItemName_Validate(SoundTraits, boolStandaloneSound, sNewItemName, sValidationMessage,
                                        sOriginalItemName);
}

bool CSoundMgr::Sound_Select(IContentSelectDialog &frmSound_Select, const QString &sFormCaption,
                             const QString &sParent_CurrentlySelectedItem,
                             const QString &sPositioner_SoundConfigurationFile)
{
    return PanelSound_Select(frmSound_Select, QStringLiteral("Public Function Sound_Select"), sFormCaption,
                             sParent_CurrentlySelectedItem, sPositioner_SoundConfigurationFile);
}
