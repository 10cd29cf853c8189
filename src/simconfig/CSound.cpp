/*
 * Loads one sound configuration file, decides whether it is an original definition or an alias of
 * another sound, and collects the audio files it names. Load reads the alias entry first and then
 * validates it; validation opens the alias target as a second CSound and takes over its error
 * code. Failures are left in intErrorCode, which ErrorText turns into a message. The caller sets
 * sConfigurationFile before Load, and WAVEntries_Get relies on the sAlias that Load stored.
 * Saving, restoring, suppression and database lookups are passed on to shared PanelSound
 * functions.
 */
#include "simconfig/CSound.h"

#include "common/modFolderListings.h"
#include "common/modStatus.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Alias.h"
#include "simconfig/CPanelSound_Routines.h"
#include "simconfig/CPanelSound_Shared.h"

CSound::CSound() = default;

// The case numbers are the values of the Err enumeration, so a code added there needs a case here
// or it is reported as unknown. sAliasEntry is used for code 11 alone.
QString CSound::ErrorCode_Text_Get(qint16 intCode, const QString &sAliasEntry)
{
    switch (intCode) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("No target sound was provided.");
    case 2:
        return QStringLiteral("The sound configuration file does not exist.");
    case 3:
        return QStringLiteral("The sound configuration file refers to another sound but the referenced sound "
                              "configuration file does not exist.");
    case 4:
        return QStringLiteral("The sound configuration file refers to another sound but the referenced sound "
                              "configuration file is not valid.");
    case 5:
        return QStringLiteral("Target sound has no audio files.");
    case 6:
        return QStringLiteral("The sound configuration was not changed. It is a complete sound definition, not "
                              "simply an alias.");
    case 7:
        return QStringLiteral("Could not update the sound configuration file.");
    case 8:
        return QStringLiteral("The sound configuration was not changed because it would not have pointed to a "
                              "valid sound.");
    case 9:
        return QStringLiteral("Error restoring backup configuration file.");
    case 10:
        return QStringLiteral("The sound configuration file does not refer to an original sound definition. ")
            + SimulatorName_Get(1) + QStringLiteral(" will use generic sounds.");
    case 11:
        return QStringLiteral("The sound configuration file appears to be an original sound definition, yet it "
                              "also aliases another sound '")
            + sAliasEntry + QStringLiteral("'.");
    case 12:
        return QStringLiteral("The sound configuration file is not valid. It is not an original sound definition "
                              "nor does it reference another sound configuration file.");
    default:
        return QStringLiteral("Unknown sound error. Error code = ") + QString::number(intCode);
    }
}

QString CSound::SoundFolder_Get() const
{
    return Path_GetFolder(sConfigurationFile);
}

// Worked out afresh at each call, so a change to sConfigurationFile or sConfigurationTreeFolder
// takes effect at once.
QString CSound::ConfigurationTree_Get() const
{
    return PanelSound_ConfigurationTree_Get(sConfigurationTreeFolder, sConfigurationFile, UnderFolderTest);
}

// The file paths, sNewAlias and the audio lists stay as they are. boolSuppressErrors and
// boolRememberAddonIssues go back to false, so values given to them before Load are lost.
void CSound::Fields_Reset()
{
    intErrorCode = ErrNone;
    sName.clear();
    sAlias.clear();
    sBackupConfigurationFile.clear();
    boolSuppressErrors = false;
    colVerificationResults.clear();
    boolRememberAddonIssues = false;
}

// A file that fails the check changes nothing but the error code; name, alias and backup path keep
// the values of an earlier load. Test intErrorCode before using the other fields.
void CSound::Load()
{
    if (const qint16 fault = PanelSound_File_Check(sConfigurationFile)) {
        intErrorCode = fault;
        return;
    }
    Fields_Reset();
    sAlias = INI_Profile_ReadKey(CfgSection_Fltsim(), PanelSound_KeyAlias, QString(), PanelSound_ProfileBuffer, sConfigurationFile).trimmed();
    // Kept as written, before the backslash is added, because the message for code 11 quotes it.
    // Configuration_Validate tests it too, so it has to be set before that call.
    sAliasEntry_TopLevel = sAlias;
    Path_AddBackslash_InPlace(sAlias);
    Configuration_Validate();
    sName = Name_Get();
    // The path is stored only when the backup exists, so a filled sBackupConfigurationFile means
    // that one was found during this load.
    const QString backup = SoundMasterSourceTextFile_BackupFile();
    if (File_Exists(backup))
        sBackupConfigurationFile = backup;
    sSoundDefaultFolder = UiText_NotSelected();
}

// Decides by the section names. Two or more sections make an original even when an alias entry is
// present. A single section counts only if it is [fltsim] without an alias, and a file without
// sections is not an original.
bool CSound::Definition_IsOriginal()
{
    if (const qint16 fault = PanelSound_File_Check(sConfigurationFile)) {
        intErrorCode = fault;
        return false;
    }
    QStringList sections;
    INI_Profile_GetSectionNames(sConfigurationFile, sections);
    if (sections.size() > 1)
        return true;
    if (sections.size() == 1) {
        return sections.at(0).trimmed().compare(CfgSection_Fltsim(), Qt::CaseInsensitive) == 0
            && INI_Profile_ReadKey(QStringLiteral("FLTSIM"), PanelSound_KeyAlias, QString(), PanelSound_ProfileBuffer, sConfigurationFile)
                   .trimmed()
                   .isEmpty();
    }
    return false;
}

// The test for an original comes first, so a file with several sections and an alias entry gets
// code 11 and its target is not opened. A file that is neither original nor alias ends with code
// 12.
void CSound::Configuration_Validate()
{
    if (Definition_IsOriginal()) {
        if (!sAliasEntry_TopLevel.isEmpty())
            intErrorCode = ErrOriginalWithAlias;
        return;
    }
    // Definition_IsOriginal also returns false when the file check fails. Leaving here keeps its
    // code 1 or 2 from being replaced by a later one.
    if (intErrorCode == ErrNoTarget || intErrorCode == ErrFileMissing)
        return;
    if (!sAlias.isEmpty()) {
        // An empty result means either a good target or a failure whose code is already set, so
        // only a filled one is handled here. If A names B and B names C, the check on A returns
        // B's alias and A gets code 10: an alias has to reach an original in one step.
        if (!Alias_Target_Check(sAlias).isEmpty())
            intErrorCode = ErrAliasOfAlias;
        return;
    }
    intErrorCode = ErrNotASound;
}

bool CSound::AliasTarget_IsOnChain(const QString &target) const
{
    return PanelSound_AliasTarget_IsOnChain(target, sConfigurationFile, sParentConfigurationFile, msarrayAliasChain);
}

// Returns the target's own alias, which is empty when the target is an original. Failures return
// an empty string as well, so intErrorCode tells the two apart. With boolDoNotLoadAliasInformation
// set, the target is not looked at and no code is set.
QString CSound::Alias_Target_Check(const QString &sAliasValue)
{
    if (boolDoNotLoadAliasInformation)
        return QString();
    if (sAliasValue.isEmpty()) {
        intErrorCode = ErrAliasTargetMissing;
        return QString();
    }
    // The chain test has to come before the target is loaded, because loading checks that file's
    // alias in turn. Without it, A naming B and B naming A would load each other without end.
    const QString target = Alias_ConfigurationFile_Determine(sAliasValue);
    // The file itself, the file that aliases it, or any file further up a ring.
    if (AliasTarget_IsOnChain(target)) {
        intErrorCode = ErrAliasTargetInvalid;
        return QString();
    }
    if (!File_Exists(target)) {
        intErrorCode = ErrAliasTargetMissing;
        return QString();
    }
    CSound targetSound;
    PanelSound_AliasTarget_Load(*this, targetSound, target);
    // The target's code is handed on unchanged, so a problem further down the chain shows up as
    // this sound's error.
    if (targetSound.intErrorCode != ErrNone) {
        intErrorCode = targetSound.intErrorCode;
        return QString();
    }
    return targetSound.sAlias;
}

QString CSound::Alias_ConfigurationFile_Determine(const QString &sAliasValue) const
{
    return PanelSound_AliasConfigurationFile_Determine(SoundTraits, sConfigurationFile, sAliasValue);
}

// The outcome is found only in intErrorCode, as the result of Alias_Write is dropped. The alias
// written is sNewAlias, which must be set first; sAlias keeps the value of the last load.
void CSound::Save(bool boolSkipTargetConfigurationFileExistenceCheck)
{
    Alias_Write(boolSkipTargetConfigurationFileExistenceCheck);
}

bool CSound::Alias_Write(bool boolAllowMissingTarget)
{
    intErrorCode = PanelSound_Alias_Save(SoundTraits, sConfigurationFile, SoundMasterSourceTextFile_BackupFile(),
                                         sNewAlias, boolAllowMissingTarget);
    return intErrorCode == ErrNone;
}

// The fields are not read again here, so a Load is needed afterwards for sAlias and sName to match
// the restored file.
void CSound::BackupConfigurationFile_Restore()
{
    intErrorCode =
        PanelSound_Backup_Restore(sConfigurationFile, sBackupConfigurationFile, SoundMasterSourceTextFile_BackupFile());
}

// Fills four lists that belong together by index. For an alias, boolLoadAliasEntries false leaves
// them empty without an error; otherwise the target's lists are copied. Only one step is followed,
// because the target itself is asked with false. An error code set earlier is not cleared here.
void CSound::WAVEntries_Get(bool boolLoadAliasEntries, bool boolCheckFileExistenceBeforeAddingToStructure)
{
    CurrentProcedureName = QStringLiteral("Public Sub WAVEntries_Get");
    msarrayWAVItems = QStringList{QString()};
    msarrayWAVFolders = QStringList{QString()};
    msarrayWAVItemEvents = QStringList{QString()};
    msarrayWAVReferenceFolders = QStringList{QString()};
    if (const qint16 fault = PanelSound_File_Check(sConfigurationFile)) {
        intErrorCode = fault;
        return;
    }
    if (!sAlias.isEmpty()) {
        if (!boolLoadAliasEntries)
            return;
        const QString target = Alias_ConfigurationFile_Determine(sAlias);
        if (AliasTarget_IsOnChain(target)) {
            intErrorCode = ErrAliasTargetInvalid;
            return;
        }
        if (!File_Exists(target)) {
            intErrorCode = ErrAliasTargetMissing;
            return;
        }
        CSound targetSound;
        PanelSound_AliasTarget_Load(*this, targetSound, target);
        if (targetSound.intErrorCode == ErrNone)
            targetSound.WAVEntries_Get(false, boolCheckFileExistenceBeforeAddingToStructure);
        // Checked after both calls, because either the load or the reading of the entries can have
        // set the code.
        if (targetSound.intErrorCode != ErrNone) {
            intErrorCode = targetSound.intErrorCode;
            return;
        }
        msarrayWAVItems = targetSound.msarrayWAVItems;
        msarrayWAVFolders = targetSound.msarrayWAVFolders;
        msarrayWAVItemEvents = targetSound.msarrayWAVItemEvents;
        msarrayWAVReferenceFolders = targetSound.msarrayWAVReferenceFolders;
        return;
    }
    QStringList lines;
    // A file that cannot be read leaves the lists empty and sets no error code.
    if (!FolderListings_ReadLines(sConfigurationFile, lines))
        return;
    QString section;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || INI_Char_IsComment(line.left(1)))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            section = line;
            continue;
        }
        // Comparing only the first eight characters accepts numbered keys too, such as filename1=.
        if (line.left(8).compare(QLatin1String("filename"), Qt::CaseInsensitive) != 0)
            continue;
        // The line is already trimmed, so an equals sign in last place means a key without a
        // value.
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq >= 0 && eq + 1 >= line.size())
            continue;
        QString value = eq < 0 ? line : line.mid(eq + 1).trimmed();
        QString text, comment;
        INI_Line_SplitComment(false, value, text, comment);
        // One line can name several files: filename=a,b gives the entries a and b, and the empty
        // piece in a,,b is dropped.
        for (const QString &item : text.split(QLatin1Char(','))) {
            if (!item.trimmed().isEmpty())
                WAVEntry_Add(section, item, boolCheckFileExistenceBeforeAddingToStructure);
        }
    }
}

// Adds one element to each of the four lists or to none: the early returns all come before the
// first list is touched, which keeps the indexes in step.
void CSound::WAVEntry_Add(const QString &sSectionHeader, const QString &sReference, bool boolResolve)
{
    QString reference = sReference.trimmed();
    if (reference.isEmpty())
        return;
    reference.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString cfgFolder = Path_AddBackslash(SoundFolder_Get());
    QString folder = cfgFolder;
    QString referenceFolder;
    if (reference.contains(QLatin1Char('\\'))) {
        // For Engine\start in a file's entry, folder becomes Engine below the configuration file's
        // folder and reference becomes start. The folder must be taken before reference is cut
        // down to the file name. A reference ending in a backslash names no file and is dropped.
        referenceFolder = Path_GetFolder(reference);
        folder = ConfigPath_Normalize(Path_Relative_Resolve(cfgFolder, referenceFolder));
        reference = Path_GetFileName(reference);
        if (reference.isEmpty())
            return;
    }
    QString name, recordFolder;
    if (boolResolve) {
        // Only files inside the configuration tree, or in the simulator's
        // sound folder, are taken from the disk.
        const bool ownFolderAllowed = ConfigPath_IsWithin(folder, ConfigurationTree_Get())
            || ConfigPath_IsSame(folder, ConfigurationTree_Get());
        // Each extension is tried in both folders before the next one. For a reference without an
        // extension, a .wav in the simulator's sound folder therefore wins over an .mp3 in the
        // referenced folder. The simulator's folder is searched by file name alone, without the
        // subfolder from the reference.
        for (const char *ext : {".wav", ".mp3", ".wma"}) {
            const QString candidate = FileName_Extension_Ensure(reference, QString::fromLatin1(ext));
            if (ownFolderAllowed && File_Exists(folder + candidate)) {
                name = candidate;
                recordFolder = folder;
                break;
            }
            if (!SoundFolder.isEmpty() && File_Exists(Path_AddBackslash(SoundFolder) + candidate)) {
                name = candidate;
                recordFolder = Path_AddBackslash(SoundFolder);
                break;
            }
        }
        // A file found in neither place is left out, so the lists can be shorter than the entries
        // in the configuration file.
        if (name.isEmpty())
            return;
    } else {
        // Without the disk search, .wav is assumed when no extension is given: horn becomes
        // horn.wav, while horn.mp3 stays as it is.
        name = File_GetExtension(reference).isEmpty() ? reference + QStringLiteral(".wav") : reference;
        recordFolder = folder;
    }
    QString event;
    INI_Line_GetSectionName(sSectionHeader, event);
    // The empty starting element is overwritten, or index 0 would remain a blank entry. Only
    // msarrayWAVItems is tested, so the four lists must be reset together.
    const bool emptyState = msarrayWAVItems.size() == 1 && msarrayWAVItems.at(0).isEmpty();
    if (emptyState) {
        msarrayWAVItems[0] = name;
        msarrayWAVFolders[0] = recordFolder;
        msarrayWAVItemEvents[0] = event;
        msarrayWAVReferenceFolders[0] = referenceFolder;
    } else {
        msarrayWAVItems.append(name);
        msarrayWAVFolders.append(recordFolder);
        msarrayWAVItemEvents.append(event);
        msarrayWAVReferenceFolders.append(referenceFolder);
    }
}

// Compares names alone, ignoring case and folder, against the lists as last filled. An empty name
// is refused first because it would match the blank element of an empty list.
bool CSound::WAV_FilenameMatchesAWAVEntry(const QString &sFilename) const
{
    const QString name = sFilename.trimmed();
    if (name.isEmpty())
        return false;
    for (const QString &item : msarrayWAVItems)
        if (item.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The old headers are cleared before the check, so a failure leaves an empty list and not the
// previous file's sections.
void CSound::Headers_LoadAll()
{
    colHeaders.clear();
    if (const qint16 fault = PanelSound_File_Check(sConfigurationFile)) {
        intErrorCode = fault;
        return;
    }
    INI_Profile_GetSectionNames(sConfigurationFile, colHeaders);
}

bool CSound::IsAStandaloneSound(QString &sAircraftCfg) const
{
    return PanelSound_IsStandalone(SoundTraits, sConfigurationFile, sAircraftCfg);
}

// An empty sCFGFile is filled in with this sound's own file, and the caller sees that change.
QString CSound::Name_Get(QString &sCFGFile) const
{
    if (sCFGFile.isEmpty())
        sCFGFile = sConfigurationFile;
    if (SimulatorKind == 4)
        return AircraftPath_Part_Get(sCFGFile, 6, false);
    return AircraftPath_CategoryAndParts_Get(sCFGFile);
}

// The local path starts out empty, which makes the other overload use sConfigurationFile.
QString CSound::Name_Get() const
{
    QString path;
    return Name_Get(path);
}

// Returns the path whether or not the file exists. The parts are joined directly, so
// SoundFolder_Get has to end in a backslash.
QString CSound::SoundMasterSourceTextFile_BackupFile() const
{
    return SoundFolder_Get() + FileName_SoundCfgBackup();
}

// Copies field by field into an object the caller owns. A field added to the class reaches the
// copy only if a line for it is added here.
std::unique_ptr<CSound> CSound::Clone() const
{
    auto c = std::make_unique<CSound>();
    c->boolAutomaticallyCreateSoundAlias = boolAutomaticallyCreateSoundAlias;
    c->boolSuppressErrors = boolSuppressErrors;
    c->colHeaders = colHeaders;
    c->colVerificationResults = colVerificationResults;
    c->enumSoundInstallationMethod = enumSoundInstallationMethod;
    c->intErrorCode = intErrorCode;
    c->lngKey = lngKey;
    c->sAlias = sAlias;
    c->sAliasEntry_TopLevel = sAliasEntry_TopLevel;
    c->msarrayWAVFolders = msarrayWAVFolders;
    c->msarrayWAVItems = msarrayWAVItems;
    c->msarrayWAVReferenceFolders = msarrayWAVReferenceFolders;
    c->sBackupConfigurationFile = sBackupConfigurationFile;
    c->sConfigurationFile = sConfigurationFile;
    c->sName = sName;
    c->sNewAlias = sNewAlias;
    c->sParentConfigurationFile = sParentConfigurationFile;
    c->sSoundDefaultFolder = sSoundDefaultFolder;
    c->sZIPFolderEntry = sZIPFolderEntry;
    c->boolRememberAddonIssues = boolRememberAddonIssues;
    c->boolInstallGroupFiles = boolInstallGroupFiles;
    c->sConfigurationTreeFolder = sConfigurationTreeFolder;
    return c;
}

// Load sets boolSuppressErrors back to false, so call this after Load and not before it.
void CSound::SuppressionStatus_Load(const CDbDatabasePtr &dbsAddonDatabase,
                                    bool boolDoNotReassessSuppressionStatus)
{
    PanelSound_SuppressionStatus_Load(SoundTraits, *this, dbsAddonDatabase, boolDoNotReassessSuppressionStatus);
}

bool CSound::SuppressionStatus_Save(const CDbDatabasePtr &dbsAddonDatabase, bool boolSuppress,
                                    bool boolCreateRecordIfUpdateFails)
{
    return PanelSound_SuppressionStatus_Save(SoundTraits, *this, dbsAddonDatabase, boolSuppress, boolCreateRecordIfUpdateFails);
}

bool CSound::Database_SoundIsInDatabase(QStringList &sAddonMasterKeys, QStringList &sAddonDetailsKeys) const
{
    return PanelSound_IsInDatabase(sConfigurationFile, sAddonMasterKeys, sAddonDetailsKeys);
}

// With code 0 nothing is written, so an earlier text stays in the status bar.
void CSound::Error_Show() const
{
    if (intErrorCode != 0)
        ControlStatusBar_PanelText_Set(ErrorText());
}
