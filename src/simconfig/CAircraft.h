#pragma once

#include "database/engine/CDbDatabase.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CAddon_Item;
class CAircraft_SharedReads;
class ProfileSnapshot;
class CAddon_ItemGroup;

// One aircraft variant: one "[fltsim.N]" section of an aircraft configuration
// file ("Aircraft.cfg", a "Sim.cfg" in its place, or "Hidden.cfg" while the
// aircraft is hidden). Reads the variant's keys, derives its model, panel,
// sound and texture folders and its kneeboard files, writes identity and
// description back through an in-memory copy of the file (first-time backup
// "Aircraft.tvb", temporary backup "Temp.tvb", and a check for changes made
// by other programs), hides and shows the aircraft, and collects its files
// into an add-on group.
//
// Values read from the file are outside input: folder portions, kneeboard,
// notes and damage-profile names and effect names never lead out of the
// aircraft folder (or the effects folder for effects); a value that would is
// cut back to its plain parts or dropped.
//
// Failures are reported through intErrorCode (see Error_GetText); nothing
// throws to the caller.
class CAircraft
{
public:
    CAircraft();
    ~CAircraft();

    // Error codes of intErrorCode.
    enum : qint16 {
        ErrNone = 0,
        ErrNoTarget = 1,
        ErrFileMissing = 2,
        ErrNoHeaders = 3,
        ErrUpdateFailed = 4,
        ErrRestoreFailed = 9,
    };

    // Visibility states of State_Get and State_Set.
    enum : qint32 { StateShown = 1, StateHidden = 2 };

    // Kinds of Folder portions (AddonItemZipFolderEntryMatchesAircraftSubFolderEntry).
    enum : qint32 { FolderTypeModel = 2, FolderTypePanel = 3, FolderTypeSound = 4, FolderTypeTexture = 5 };

    // --- public fields ------------------------------------------------------
    QString sTitle;
    QString sHeader;            // section name without brackets ("fltsim.0")
    QString sConfigurationFile; // full path of the aircraft configuration file
    QString sSim;
    QString sAircraftFolderPortion;
    QString sModel;
    QString sModelFolderPortion; // relative to the aircraft folder ("Model.Cessna\")
    QString sPanel;
    QString sSound;
    QString sTexture;
    QString sKB_ChecklistEntry;
    QString sKB_ChecklistFile;
    QString sKB_ReferencelistEntry;
    QString sKB_ReferencelistFile;
    QString sKB_NotesFile;
    QString sWeaponDamageProfileFile;
    QString sCachedWeaponDamageProfileFile;
    QString sModelFile;
    QString sPanelFile;
    QString sPanelFolderPortion;
    QString sSoundFile;
    QString sSoundFolderPortion;
    QString sTextureFolderPortion;
    QStringList colHeaders;
    QStringList colVerificationResults;
    bool boolSuppressErrors = false;
    QString sDescription; // display form (escapes decoded)
    QString sPerformance; // display form
    QString sATCID;
    QString sATCAirline;
    QString sATCFlightNumber;
    QString sIdentity_Manufacturer;
    QString sIdentity_Type;
    QString sIdentity_Variation;
    QString sIdentity_Role;
    QString sIdentity_CreatedBy;
    QString sIdentity_Category;
    qint32 lngTVTextureAddonMasterKey = 0;
    QDateTime dteAircraftMasterSourceTextFileLastRead_VariantGetDetails;
    qint64 lngAircraftMasterSourceTextFileLastSize_VariantGetDetails = 0;
    bool boolRememberAddonIssues = false;
    // Date/time and size of the file when it was last loaded, read into the
    // line array or written; the change question compares against them.
    QDateTime dteAircraftMasterSourceTextFileLastRead;
    qint64 lngAircraftMasterSourceTextFileLastSize = 0;
    qint16 intErrorCode = 0;
    // Installation targets.
    QString sAircraftDefaultFolder;
    QString sAircraftModelDefaultFolder;
    QString sAircraftPanelDefaultFolder;
    QString sAircraftSoundDefaultFolder;
    QString sAircraftTextureDefaultFolder;
    QImage imageAircraftPicture;
    QString sAircraftPictureFile;
    qint32 lngAircraftPicture_AssociatedAddonItemKey = 0;
    qint32 enumSelectedPictureFileType = 0;
    bool boolHaveBestAircraftPicture = false;
    qint32 lngKey = 0;
    QString sZIPFolderEntry;
    QString sZipFolderEntryModel;
    QString sZipFolderEntryPanel;
    QString sZipFolderEntrySound;
    QString sZipFolderEntryTexture;

    // --- loading ------------------------------------------------------------
    // Lets the variants of one configuration file, loaded one after another
    // into this object, share one read of the file, one walk of its folder and
    // the answers of the disk probes (see CAircraft_SharedReads.h); nullptr
    // asks the disk again for every variant. Ignored while sConfigurationFile
    // is another file than the one the reads belong to.
    void SharedReads_Set(std::shared_ptr<CAircraft_SharedReads> shared);
    void Load(bool boolMinimumLoad);
    // Load(false) for a run that only collects the variant's files: the
    // default folders of a new installation (and the free aircraft folder
    // they start from) are left unset.
    void Load_ForFileCollection();
    void Headers_LoadAll();
    void Headers_ReturnOnlyAircraftHeaders(QStringList &sarrayHeaders);
    bool IsHeaderSectionEmpty() const;
    void LoadManufacturerDetails();
    void LoadExtraInfo();
    // LoadExtraInfo for a run that needs the description alone (the ATC
    // values and the performance are left as they are).
    void LoadExtraInfo_DescriptionOnly();
    void LoadTVTextureAddonMasterKey();
    // Between the file's escaped form ("\n", "\/", "\t", "\s") and display text.
    static QString PerformanceData_Translate(bool boolDecode, const QString &sText);

    // --- saving and backups -------------------------------------------------
    // False when a value (key, value pairs) holds characters the file's
    // encoding cannot store (a Windows-1252 file would keep "?" in their
    // place), or when the lines to be written, in that encoding, would read
    // back as other text (Windows-1252 bytes that all form UTF-8); sErrorText
    // then names the key, the file and the characters.
    // The text a variant key written as sValue reads back as: trimmed, one
    // pair of enclosing quotes removed and cut to what the reader keeps (254
    // characters). Titles are judged in this form, since that is how every
    // list and check reads them.
    static QString Value_AsReadBack(const QString &sValue);
    static bool Values_FitFile(const QString &sConfigurationFile, const QList<QPair<QString, QString>> &keyValues,
                               const QStringList &sarrayLinesToWrite, QString &sErrorText);
    bool Save(const QString &sTitleNew, const QString &sATCIDNew, const QString &sATCAirlineNew,
              const QString &sATCFlightNumberNew, const QString &sIdentity_ManufacturerNew,
              const QString &sIdentity_TypeNew, const QString &sIdentity_VariationNew,
              const QString &sDescriptionNew, const QString &sPerformanceNew, const QString &sIdentity_RoleNew,
              const QString &sIdentity_CreatedByNew, const QString &sIdentity_CategoryNew, QString &sErrorText);
    QString AircraftMasterSourceTextFile_BackupFile() const;
    QString AircraftMasterSourceTextFile_TempBackupFile() const;
    // Copies the file to its first-time backup, or to the temporary backup
    // taken before every rewrite (made writable, so that it can be taken again).
    bool AircraftMasterSourceTextFile_BackupCopy(bool boolTemporary) const;
    void BackupConfigurationFile_Restore();
    void Array_AircraftMasterSourceTextFileContents_Get(QStringList &sarrayContents) const;
    void Array_AircraftMasterSourceTextFileContents_Set(const QStringList &sarrayContents);

    // --- small operations ---------------------------------------------------
    static QString Error_GetText(qint16 intCode);
    QString ErrorText() const { return Error_GetText(intErrorCode); }
    // Shows the error text (and the extra text after a blank line) in the main
    // window's "Primary" status panel; nothing when there is no error.
    void Error_Show(const QString &sExtraText = QString()) const;
    std::unique_ptr<CAircraft> Clone() const;
    QString Name_Get() const;
    void InstallationDetails_SetDefaultFolders(const QString &sAircraftRootDefaultFolder);
    // Writes the variant's "panel" (type 1) or "sound" (type 4) value.
    void PanelOrSound_Entry_Update(qint32 enumAddonType, const QString &sFolderName);
    QString sKB_ChecklistFileAlt() const;
    QString sKB_ReferencelistFileAlt() const;

    // --- visibility and error suppression -----------------------------------
    qint32 State_Get() const;
    bool State_Set(qint32 enumDesiredAddonState);
    void SuppressionStatus_Load(const CDbDatabasePtr &dbsAddonDatabase);
    bool SuppressionStatus_Save(const CDbDatabasePtr &dbsAddonDatabase, bool boolSuppress);

    // --- folders and files --------------------------------------------------
    QString Folder_Aircraft_Get(bool boolNoFSRoot = false) const;
    QString Folder_AircraftModel_Get() const;
    QString Folder_AircraftPanel_Get() const;
    QString Folder_AircraftSound_Get() const;
    QString Folder_AircraftTexture_Get(QString &sProperTexturePathPrefix) const;
    QString Folder_AircraftTexture_Get() const;
    QString Folder_SoundAI_Get() const;
    QString SIMFilename_Get(QString *sSIMFilename_Hidden = nullptr) const;
    void AircraftFiles_Get(CAddon_ItemGroup &clsGroup, bool boolImportAllFoldersAndFiles,
                           qint32 enumImportAddonNamingMethod);
    void AircraftFiles_RootLevelFiles_Get(CAddon_ItemGroup &clsGroup, bool boolImportAllFoldersAndFiles,
                                          bool boolGetSizeTotal, double &dblSizeTotal);
    void AircraftFiles_TextureFiles_Get(CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal, double &dblSizeTotal);
    void Load_GetEffects();
    void Load_GetEffectsTextures();
    void Folder_AircraftTexture_LoadAll(QStringList &sarrayAircraftTextureFolders, bool boolSkipStructureSort) const;
    // A free folder for a new aircraft below the category folder; "" when the
    // name is empty or not usable, or every candidate is taken.
    QString Folder_Aircraft_Unique_Get(QString sAircraftCategory, QString sAircraftFolderPortion) const;
    bool AddonItemZipFolderEntryMatchesAircraftSubFolderEntry(const CAddon_Item &clsItem,
                                                              qint32 enumAddonFolderType) const;
    bool Database_AircraftIsInDatabase(QStringList &sAddonMasterKeys, QStringList &sAddonDetailsKeys) const;
    void Panel_Details_Get(bool &boolAliasPanel, QString &sAliasPanelFile) const;
    void Sound_Details_Get(bool &boolAliasSound, QString &sAliasSoundFile) const;

    // The effect arrays.
    void Array_sarrayEffects_Set(const QStringList &sarray);
    void Array_sarrayEffects_Get(QStringList &sarray) const;
    void Array_sarrayEffectsFilesProcessedForTextures_Set(const QStringList &sarray);
    void Array_sarrayEffectsFilesProcessedForTextures_Get(QStringList &sarray) const;
    void Array_sarrayEffectsTextures_RelatedEffectsFiles_Set(const QStringList &sarray);
    void Array_sarrayEffectsTextures_RelatedEffectsFiles_Get(QStringList &sarray) const;
    void Array_sarrayEffectsTextures_Set(const QStringList &sarray);
    void Array_sarrayEffectsTextures_Get(QStringList &sarray) const;

    // Answers whether a numbered folder is already planned for another
    // texture set of the add-on being installed (the texture groups' search).
    using TextureFolderPlanned = std::function<bool(const QString &sCandidateFolder)>;
    // The next free numbered folder ("Panel.<n>\" kind 1, "Sound.<n>\" kind 4,
    // "Texture.<n>\" kind 5) of the aircraft; sNumber gets n. A folder counts
    // as taken when it holds the kind's test file (any file for textures) or
    // the callback says so. "" when n reaches 100 without a free folder.
    QString Variant_Add_DetermineNewFolder(qint32 enumKind, QString &sNumber,
                                           const TextureFolderPlanned &planned = {}) const;

    // The disk probes of its file collection (Path_IsUnderFolder,
    // File_GetDateTimeAndSize), answered by the shared reads when there are
    // any; the collectors of its parts ask them too.
    bool Probe_IsUnderFolder(const QString &path, const QString &folder) const;
    bool Probe_DateTimeAndSize(const QString &path, QDateTime &dateTime, qint64 &size) const;
    // The size alone (AircraftFiles_FileSize_Get), answered the same way.
    bool Probe_Size(const QString &path, qint64 &size) const;

private:
    void load(bool boolMinimumLoad, bool boolInstallationDefaults);
    void loadExtraInfo(bool boolAll);
    void Fields_Reset();
    bool AircraftMasterSourceTextFile_Read(bool boolReReadOnlyIfNecessary);
    bool AircraftMasterSourceTextFile_Write(const QStringList &sarrayLines, QString &sMessage);
    bool AircraftMasterSourceTextFile_ConfirmUpdateIfChanged();
    void FileDateSize_Remember();
    bool Path_CheckFile(qint16 &code) const;
    // The file read once, for the keys of one load.
    ProfileSnapshot ConfigurationFile_Read() const;
    QString ReadKey(const ProfileSnapshot &file, const QString &section, const QString &key,
                    int bufferSize = 255) const;
    QString FolderPortion_Build(const QString &sWord, QString &sValue) const;
    QString AircraftFile_Confine(const QString &sPath) const;
    // The shared reads when they belong to sConfigurationFile, else nullptr.
    CAircraft_SharedReads *Shared() const;
    bool Probe_FileExists(const QString &path) const;
    bool Probe_FolderExists(const QString &path) const;
    // Folder_Aircraft_Unique_Get without the variants' shared answer.
    QString Folder_Aircraft_UniqueFolder_Find(const QString &sAircraftCategory,
                                              const QString &sAircraftFolderPortion) const;
    // Adds one file to the group (duplicates by name and folder left out),
    // its size to the total when asked.
    void File_AddToGroup(CAddon_ItemGroup &group, const QString &folder, const QString &name, bool process,
                         bool sizeFlag, double &total) const;
    // The files directly in a folder, sorted; empty when there are none.
    QStringList Folder_Files_Sorted(const QString &folder) const;
    bool Setting_NeverInstallThumbnailFiles() const;

    void AircraftFiles_EffectsFiles_Get(CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal, double &dblSizeTotal);
    void AircraftFiles_EffectsTextureFiles_Get(CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal,
                                               double &dblSizeTotal);
    void Load_GetEffectsTextures_ReadEffectsFile(int intIndex, const QString &sPath);

    QStringList sarrayEffects;
    QStringList sarrayEffectsMissing;
    QStringList sarrayEffectsTextures;
    QStringList sarrayEffectsTexturesMissing;
    QStringList sarrayEffectsTextures_RelatedEffectsFiles;
    QStringList sarrayEffectsFilesProcessedForTextures;
    QStringList sarrayVariantHeaders;
    QStringList sarrayVariantTitles;
    QStringList sarrayVariantVariations;
    QStringList sarrayVariantPanels;
    QStringList sarrayVariantSounds;
    QStringList sarrayVariantTextureAddonMasterKeys;
    QStringList sarrayAircraftMasterSourceTextFileContents;
    bool boolNeverInstallThumbnailBrowserFiles = true;
    std::shared_ptr<CAircraft_SharedReads> mShared;
};
