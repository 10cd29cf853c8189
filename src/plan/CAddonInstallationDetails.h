#pragma once

#include "addonmodel/IAddonInstallationPlan.h"

#include <QString>
#include <QStringList>

#include <QList>

#include <memory>
#include <optional>

class CAddon_Item;
class CAddon_ItemGroup;
class CAddonPictureManager;
class CAFCADMetaGroup;
class CAircraftMetaGroup;
class CAircraftMgr;
class CDocumentMetaGroup;
class CDownloadLayout;
class CAircraft;
class CFileSystem_File;
class CFileSystem_Folder;
class CMissionGroup;
class CMissionsMetaGroup;
class CPanel;
class CSceneryGroup;
class CSound;
class CPanelMetaGroup;
class CSceneryCfgMgr;
class CSceneryMetaGroup;
class CSoundMetaGroup;
class CTextureGroup;
class CTextureMetaGroup;
class CTrafficToolsMetaGroup;
class CZIP;
class CZIPFileItem;
class QImage;
class QStatusBar;

// The textures page as the texture chaining reaches it: applies a chosen
// aircraft folder to a texture group.
class ITexturePageFolderUpdate
{
public:
    virtual ~ITexturePageFolderUpdate() = default;
    virtual void Folder_UpdateForCurrentStep(const QString &sFolder_Selected, CTextureGroup &group) = 0;
};

// The installation plan of one add-on: where its files come from (a folder
// or an archive with the archives inside it), the add-on itself (one item per
// selected file), the content groups its files are sorted into, which
// install-wizard pages and tabs are needed, and the choices the user makes.
// Every wizard page works on a Clone; the wizard takes a changed clone over
// when the page is left.
class CAddonInstallationDetails : public IAddonInstallationPlan
{
public:
    // Where the files come from.
    enum : qint32 { SourceFolder = 0, SourceArchive = 1 };
    // Installation categories.
    enum : qint32 { InstallIntoSimulator = 1, InstallToCabinetOnly = 2 };
    // Mission methods.
    enum : qint32 { MissionsDefaultFolder = 8, MissionsChosenFolder = 12 };

    CAddonInstallationDetails();
    ~CAddonInstallationDetails() override;
    CAddonInstallationDetails(const CAddonInstallationDetails &) = delete;
    CAddonInstallationDetails &operator=(const CAddonInstallationDetails &) = delete;

    // --- the source and the add-on ----------------------------------------------
    qint32 enumAddonSource = SourceFolder;
    std::shared_ptr<::CFileSystem_Folder> CFileSystem_Folder; // set by the wizard for a folder source
    std::shared_ptr<::CAddon_ItemGroup> CAddon_ItemGroup;     // made by AddonItemGroup_Create
    bool boolAddonInstallationWasChangedByUser = false;
    QString sAddonItemClipboardFolder; // the plan's own folder clipboard
    QString msFolder_Source;           // the listed folder, or the folder holding the archive
    std::shared_ptr<::CZIP> CZIP;      // the source archive with its listings
    // Selected files of a folder source that are not taken into the add-on
    // and never read: a link that leads out of the folder, leads nowhere or
    // loops. Each with the reason the installation report gives.
    struct SourceFileLeftOut {
        QString sName;
        QString sReason;
    };
    QList<SourceFileLeftOut> colSourceFilesLeftOut;
    // Why the file of a folder source may not be read as part of the add-on:
    // "" when it may. The folder is judged by where it resolves to, so a
    // folder reached through a link keeps its own links inside it.
    static QString SourceFile_LeftOutReason_Get(const QString &sFolder, const QString &sName);
    // The message that tells the user of the files left out; "" for none.
    QString SourceFilesLeftOut_Text() const;

    // --- wizard pages and tabs ----------------------------------------------------
    bool boolNeedAircraftStep = false;
    bool boolNeedPanelStep = false;
    bool boolNeedSoundStep = false;
    bool boolNeedMissionsStep = false;
    bool boolNeedSceneryStep = false;
    bool boolNeedTexturesStep = false;
    bool boolNeedAIStep = false;
    bool boolNeedOtherStep = false;
    bool boolNeedSummaryStep = false;
    bool boolNeedOptionsStep = false;
    bool boolNeedToShowOtherTabInAircraftStep = false;
    bool boolNeedToShowOtherTabInPanelStep = false;
    bool boolNeedToShowOtherTabInSoundStep = false;
    bool boolNeedToShowOtherTabInTexturesStep = false;
    bool boolNeedToShowOtherTabInSceneryStep = false;
    bool boolNeedToShowDocumentationTabInConfigureOtherStep = false;
    bool boolNeedToShowOtherTabInConfigureOtherStep = false;
    bool boolNeedToShowMoviesTabInConfigureOtherStep = false;

    // --- choices ------------------------------------------------------------------
    std::shared_ptr<::CSceneryCfgMgr> CSceneryCfgMgr;             // made by the analysis for scenery
    std::shared_ptr<::CAddonPictureManager> CAddonPictureManager; // the add-on's picture
    qint32 enumMissionsInstallationMethod = 0;
    QString sAddonName;
    QString sAddonName_PrimaryChoice;
    std::shared_ptr<QStringList> colAddonNamePossibilities; // shared with clones
    QString sAddonDescription;
    qint32 enumAddonInstallationCategory = 0;
    bool boolDeleteSourceFilesAfterInstallation = false;
    bool boolStartFSAfterInstallation = false;
    bool boolArchiveAddonZipFileAfterInstallation = false;
    QString sArchiveAddonZipFileAfterInstallation_ArchiveFolder;
    QStatusBar *stsbarForm = nullptr; // the wizard's status bar; plan messages go to its "Primary" panel

    // --- content groups -----------------------------------------------------------
    std::shared_ptr<::CAircraftMetaGroup> CAircraftMetaGroup;
    std::shared_ptr<::CPanelMetaGroup> CPanelMetaGroup;
    std::shared_ptr<::CSoundMetaGroup> CSoundMetaGroup;
    std::shared_ptr<::CDocumentMetaGroup> CDocumentMetaGroup;
    std::shared_ptr<::CSceneryMetaGroup> CSceneryMetaGroup;
    std::shared_ptr<::CTextureMetaGroup> CTextureMetaGroup;
    std::shared_ptr<::CMissionsMetaGroup> CMissionsMetaGroup;
    std::shared_ptr<::CAFCADMetaGroup> CAFCADMetaGroup;
    std::shared_ptr<::CTrafficToolsMetaGroup> CTrafficToolsMetaGroup;

    QString sAircraftVariantControlDataFilename;

    // --- creation and clone ---------------------------------------------------------

    // Builds the add-on from the source: from the archive listings of CZIP
    // when it holds any (their selected entries, embedded archives through
    // their own listings), otherwise from the folder listing (the files whose
    // keys are in sarrayItemKeys). Thumbnail caches and Scenery.dat files are
    // kept but not selected for installation while the settings say so.
    void AddonItemGroup_Create(const QStringList &sarrayItemKeys);

    // A copy for a wizard page: the add-on and the content groups cloned, the
    // source, scenery library, picture and name list shared; the airport and
    // flight-plan groups cloned only when asked (the A.I. traffic page).
    std::unique_ptr<CAddonInstallationDetails> Clone(bool boolCloneAIAFCADClone, bool boolCloneAITrafficTools) const;

    // The distinct archive folders of the add-on's gauge, DLL, cabinet and XML files.
    void Array_sarrayZipFolderEntriesForPanelGaugeAddonItems_Get(QStringList &sarrayOut) const;
    void Array_sarrayZipFolderEntriesForPanelGaugeAddonItems_Set(const QStringList &sarrayIn);

    // --- mapping files to groups and archive folders ----------------------------------

    // Offers every file to the content groups its kind belongs to, then to the
    // missions. With boolDeepScanHTMLItems, HTML documents are extracted and
    // read for the files they link to.
    void AddonItemGroup_MapItemsToGroups(bool boolDeepScanHTMLItems);
    // The simulator folder named by the file's archive folder: from its first
    // part that names a top-level simulator folder ("MyPack\Gauges\X\" gives
    // the simulator's "Gauges\X\"); "" when no part does, or when the result
    // would leave the simulator folder. Sets it as the file's folder when asked.
    bool AddonItem_InstallationFolder_DetermineFromZipFolderEntry(CAddon_Item &item, bool boolSetInstallationFolder,
                                                                  QString &sInstallationFolder);

    // Gives the file its installation folder: a folder marker is stored as it
    // is; a real folder gets its trailing "\" and, with boolUpdateMapping, is
    // recorded for the file's archive folder.
    void AddonItem_InstallationFolder_Set(bool boolUpdateMapping, CAddon_Item &item, const QString &sFolder);
    // The folder the archive-folder mapping holds for the file's archive folder.
    bool AddonItem_InstallationFolder_SetFromMappingTable(CAddon_Item &item, bool boolUpdateMapping);
    // The folder of another file in the same archive folder (the storage
    // marker only when allowed).
    bool AddonItem_InstallationFolder_CopyFromFolderMate(CAddon_Item &item, bool boolSearchDoNotInstallItems,
                                                         bool boolStorageAllowed);
    static void AddonItem_NeverInstallRules_Apply(CAddon_Item &item, bool boolNeverInstallThumbnailFiles,
                                                  bool boolNeverInstallSceneryDatFiles);

    // --- the analysis ------------------------------------------------------------------

    // Analyses the add-on for the install wizard: the pages and tabs it
    // needs, its content groups, the mapping of its files, its name,
    // description and options, and the proposed folders and pictures.
    void AddonItemGroup_AnalyzeForWizard();
    // Builds the content groups from the files marked for installation
    // (configuration files are read from copies on disk).
    void AddonItemGroup_InstallationGroups_Create(bool boolUseProgressBar, bool boolCreateDocumentGroups,
                                                  bool boolCreateAircraftGroups, bool boolCreatePanelGroups,
                                                  bool boolCreateSoundGroups);

    // --- choices of the wizard pages --------------------------------------------------------

    // Files selected on a page (their keys as text). Each returns False for
    // an empty selection and marks the plan changed otherwise.
    bool AddonItemGroup_InstallationFolders_ProcessChangeRequest(const QStringList &sarrayItems_Selected);
    bool AddonItemGroup_InstallationStatus_Modify(const QStringList &sarrayItems_Selected, bool boolInstall);
    bool AddonItemGroup_InstallationFolders_ProcessInstallToStorage(const QStringList &sarrayItems_Selected);
    bool AddonItemGroup_InstallationFolders_ProcessInstallToZipFolderEntryFolder(
        const QStringList &sarrayItems_Selected);
    bool AddonItemGroup_IsAnythingMarkedForInstall() const;

    // A new folder for one group and its files; the proposals that depend
    // on it follow. A key of 0 does nothing.
    void Aircraft_InstallationDetails_Modify(qint32 lngAircraftGroupKey, qint32 lngAircraftKey,
                                             const QString &sNewFolder);
    void Panel_InstallationDetails_Modify(qint32 lngPanelKey, const QString &sNewFolder);
    void Sound_InstallationDetails_Modify(qint32 lngSoundKey, const QString &sNewFolder);
    void Scenery_InstallationDetails_Modify(qint32 lngSceneryGroupKey, const QString &sNewFolder,
                                            bool boolScenerySubFolder, bool boolClearSceneryLibraryDetails);
    // For a group that becomes a new aircraft variant the empty details are
    // replaced by "*** Not Selected ***" (in the caller's values too).
    void Texture_InstallationDetails_Modify(qint32 lngGroupKey, const QString &sNewFolder, QString &sPanel,
                                            QString &sPanelAliasEntry, QString &sSound, QString &sSoundAliasEntry,
                                            QString &sTexture, QString &sTitle, QString &sVariation);
    void Missions_InstallationDetails_Modify(qint32 lngMissionGroupKey, const QString &sNewFolder);

    // The install flag of the files of one group (a negative key: of every file).
    void Panel_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus);
    void Texture_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus);
    void Sound_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus);
    void Scenery_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus);
    void Mission_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus);

    // The installation method chosen with a page's option buttons.
    void Panel_InstallationDetails_ModifyPerInstallationMethod(CPanel &panel, int intOptionButtonIndex);
    void Sound_InstallationDetails_ModifyPerInstallationMethod(CSound &sound, int intOptionButtonIndex);
    void Scenery_InstallationDetails_ModifyPerInstallationMethod(CSceneryGroup &group, int intOptionButtonIndex);
    void Texture_InstallationDetails_ModifyPerInstallationMethod(CTextureGroup &group, int intOptionButtonIndex);
    void Missions_InstallationDetails_ModifyPerInstallationMethod(CMissionGroup &group, int intOptionButtonIndex);
    void Scenery_InstallationDetails_ModifyPerSceneryLibraryUpdateSelection(int intOptionButtonIndex,
                                                                           CSceneryGroup &group);
    void Options_InstallationDetails_ModifyInstallationMethod(int intOptionButtonIndex);
    qint16 Options_AddonInstallationMethod_Default_Get() const;
    qint16 Missions_InstallationMethod_Default_Get() const;

    // Renames documents of an archive add-on that would land on one another.
    void DocumentAndOther_AutomaticallyResolveProblems();
    // Keeps the add-on's automatic-renaming choice as the default.
    void AutoResolveAddonFileProblems_SaveDefaultConfigurationFromRegistry();

    // Replaces control characters (and the Unicode line and paragraph
    // separators) by blanks, runs of spaces by one space and "/" by "-".
    static QString AddonName_Clean(const QString &sText);

    // --- checks before a page is left ------------------------------------------------------

    // Every selected file of the kind has a real target folder and no two
    // share one path; the out-flags tell which problem was found.
    bool Aircraft_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &boolAFolderIsNotProperlySpecified,
                                               bool &boolAFolderSharesSameTarget);
    bool Panel_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &boolAFolderIsNotProperlySpecified,
                                            bool &boolAFolderSharesSameTarget);
    bool Scenery_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &boolAFolderIsNotProperlySpecified,
                                              bool &boolAFolderSharesSameTarget);
    bool Sound_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &boolAFolderIsNotProperlySpecified,
                                            bool &boolAFolderSharesSameTarget);
    bool Texture_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &boolAFolderIsNotProperlySpecified,
                                              bool &boolAFolderSharesSameTarget);
    bool Missions_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &boolAFolderIsNotProperlySpecified,
                                               bool &boolAFolderSharesSameTarget);
    bool AI_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &boolAFolderIsNotProperlySpecified,
                                         bool &boolAFolderSharesSameTarget);
    bool DocumentAndOther_InstallationFolders_Validate(bool boolStopAtFirstProblem,
                                                       bool &boolAFolderIsNotProperlySpecified,
                                                       bool &boolAFolderSharesSameTarget);
    // The pages' Next checks.
    bool Aircraft_InstallationChoices_Validate(bool &boolAFolderIsNotProperlySpecified,
                                               bool &boolAFolderSharesSameTarget);
    bool Panel_InstallationChoices_Validate(bool &boolAFolderIsNotProperlySpecified, bool &boolAFolderSharesSameTarget);
    bool Sound_InstallationChoices_Validate(bool &boolAFolderIsNotProperlySpecified, bool &boolAFolderSharesSameTarget);
    bool Missions_InstallationChoices_Validate(bool &boolAFolderIsNotProperlySpecified,
                                               bool &boolAFolderSharesSameTarget);
    bool DocumentAndOther_InstallationChoices_Validate(bool &boolAFolderIsNotProperlySpecified,
                                                       bool &boolAFolderSharesSameTarget);
    bool AI_InstallationChoices_ValidateFolder(bool &boolAFolderIsNotProperlySpecified,
                                               bool &boolAFolderSharesSameTarget);
    bool Scenery_InstallationChoices_Validate(bool &boolAFolderIsNotProperlySpecified, bool &boolAFolderSharesSameTarget,
                                              bool &boolSceneryLibraryConfigurationProblem,
                                              QString &sSceneryLibraryConfigurationProblem, qint32 &lngSceneryGroupKey);
    bool Texture_InstallationChoices_Validate(bool &boolAFolderIsNotProperlySpecified, bool &boolAFolderSharesSameTarget,
                                              bool &boolAicraftVariantConfigurationProblem,
                                              QString &sAircraftVariantProblemText, qint32 &lngTextureGroupKey);
    // The add-on has a name; otherwise the status bar says so.
    bool Options_InstallationChoices_Validate();
    // The file the last folder check names first (its archive folder and
    // name; "" when the check passed): the first file without a folder, else
    // the first that shares its target with another; boolWithoutFolder
    // tells which.
    QString FolderCheck_ProblemFile_Get(bool &boolWithoutFolder) const;
    // The "Addon File Problem" box for the flags of a failed check.
    qint32 Dialog_SelectFolder_Show(bool boolAFolderIsNotProperlySpecified, bool boolAFolderSharesSameTarget);
    static QString Dialog_SelectFolder_Text(bool boolAFolderIsNotProperlySpecified, bool boolAFolderSharesSameTarget);

    // --- taking a page's copy over ------------------------------------------------------------

    // Each takes the copy's files and what its page can change, as fresh
    // copies, and counts the plan as unchanged.
    void Aircraft_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void Panel_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void Sound_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void Texture_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void Scenery_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void AI_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void Missions_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void Options_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void InstallationSummary_UpdateInstallationClass(const CAddonInstallationDetails &page);
    void DocumentAndOther_UpdateInstallationClass(const CAddonInstallationDetails &page);

    // --- single files ---------------------------------------------------------------

    // A new installation name for the file stored under the key: the given
    // name when it passes ValidateItemName, or the rename dialog's answer.
    bool AddonItem_Rename(const QString &sItem_Selected_Key,
                          const std::optional<QString> &sUnvalidatedItemName = std::nullopt);
    // Whether the file (source name sOriginalItemName) may be called sItemName.
    bool ValidateItemName(const QString &sItemName, QString &sValidationMessage, const QString &sOriginalItemName);
    void AddonItem_CopyFolderToClipboard(const QString &sItem_Selected_Key);
    bool AddonItem_PasteFolderFromClipboard(const QStringList &sarrayItems_Selected);
    // Offers to play the add-on's one movie after an installation; always False.
    bool Movie_PlayIfOneMovieWasInstalled();
    // Puts the file into the folder under its installation name.
    bool AddonItem_SmartUnzipEx(CAddon_Item &item, const QString &sTargetFolder);
    // The source listing entry of the file (both outputs null when none).
    void AddonItem_GetRelatedItemClass(const CAddon_Item &item, const CFileSystem_File *&file,
                                       std::shared_ptr<CZIPFileItem> &zipItem) const;
    // Adds the files marked for installation that exist on disk (in their
    // current folders, under their installation names) to the archive.
    // With folder names, sStoreFoldersCut is left out of each file's folder
    // (files laid out below a work folder as they will be installed).
    bool AddonItemGroup_AddToZip(::CZIP &zip, bool boolSaveFolderNames,
                                 const QString &sStoreFoldersCut = QString());

    // Makes the file available on disk: an archive source extracts it into
    // sTargetFolder (under its installation name); a folder source answers
    // the file's own folder. Nothing happens for an empty folder.
    bool SmartUnzip(CAddon_Item &item, QString &sTargetFolder) override;
    bool Plan_HasItemGroup() const override { return CAddon_ItemGroup != nullptr; }
    bool Plan_SourceIsArchive() const override { return enumAddonSource == SourceArchive; }

    // --- textures ---------------------------------------------------------------------

    // The user chose a target for baseGroup on the textures page: offers it
    // to the other texture groups that have none yet (asking once).
    void Texture_ChainDefaultGroupAircraftFolders(ITexturePageFolderUpdate &page, const CTextureGroup &baseGroup);
    // Prepares the details of a new variant of the aircraft in the folder for
    // the group (title, variation, panel, sound and texture entries). False
    // when there is no aircraft there or its details cannot be read (the
    // reason in the status bar); the group keeps its values.
    bool Texture_AircraftVariant_Update(const QString &sAircraftFolder, CTextureGroup &group);
    // The group's choices are complete; otherwise False with the message.
    bool Texture_GroupChoices_Validate(const CTextureGroup &group, QString &sMessage) const;
    // The folder of a texture file of a scenery add-on.
    void Texture_SceneryFile_InstallationFolder_Set(CAddon_Item &item);

    // --- lone panel and sound folders ---------------------------------------------------

    // An add-on without aircraft and with one panel (sound set): its default
    // folder is a free folder named after the add-on in the default folder.
    void Panel_DefaultFolder_SetForLonePanel();
    void Sound_DefaultFolder_SetForLoneSound();
    // A free folder in the default panel (kind 1) or sound (kind 4) folder,
    // named after the last part of the path; "" when none can be made.
    QString PanelOrSound_DefaultFolder_GetFromPath(qint32 kind, const QString &sPath) const;

    // The name a file has on disk once made available: its source name for
    // a folder source, its installation name for an archive source.
    QString AddonItem_NameOnDisk(const CAddon_Item &item) const;

private:
    // The default-folder pass and the rules of each kind.
    void AddonItemGroup_DefaultFoldersAndTabs_Set();
    void DocumentFiles_LinkedSubFolders_Apply();
    void AddonItems_OtherDefaultFolders_Set();
    // The download's shape as the folder rules read it; the folder a folder
    // source lists plays its top folder.
    CDownloadLayout DownloadLayout_Get() const;
    void GaugeFile_InstallationFolder_Set(CAddon_Item &item, const QString &gaugeBase, const CDownloadLayout &layout);
    void DllFile_InstallationFolder_Set(CAddon_Item &item, const QString &gaugeBase, const CDownloadLayout &layout);
    // Where the documents of the file's archive folder go (the storage
    // folder when none lies there).
    QString DocumentFolder_Get(const CAddon_Item &item) const;
    // The .xml and .ini files beside the scenery files go where those
    // scenery files go now.
    void SceneryMateFiles_Follow();
    void SoundFile_InstallationFolderFromArchive_Set(CAddon_Item &item);
    void AircraftFiles_DefaultFolders_Set();
    void PanelFiles_DefaultFolders_Set(qint32 lngPanelKeyRestriction);
    void SoundConfigurationFiles_DefaultFolders_Set(qint32 lngSoundKeyRestriction);
    void SoundFiles_DefaultFolders_Set(qint32 lngSoundKeyRestriction);
    void ConfigurationFiles_DefaultFolders_Set(bool boolPanels, qint32 lngKeyRestriction);
    void TextureFiles_DefaultFolders_Set(qint32 lngTextureKeyRestriction, qint32 lngPanelKeyRestriction);
    void SceneryFiles_DefaultFolders_Set(qint32 lngSceneryKeyRestriction);
    void MissionFiles_DefaultFolders_Set(qint32 lngMissionKeyRestriction);
    void SceneryGroup_LibraryEntryDefaults_Set(CSceneryGroup &group);
    void AddonItems_RemainingFolders_Resolve();
    void AircraftFolder_SearchForEntry(CAddon_Item &item, QString &sGroupFolder);
    bool PanelOrSound_AliasTargetFolder_Set(CAddon_Item &item, bool panel);
    void TextureFile_FolderFromGroups_Find(CAddon_Item &item);
    void StepFlag_Test(bool &flag, CAddon_Item &item, qint32 kind, bool otherTab);
    QString MissionFolder_ForItem(const CAddon_Item &item, const CMissionGroup &group) const;

    // The analysis.
    QString AddonItem_MadeAvailable(CAddon_Item &item);
    QString SceneryGroup_DefaultFolder_Get(const QString &entry, bool &boolLibrary) const;
    // The folder of the mission a flight file begins: the category the
    // download names, else the one the flight file's resource path gives,
    // else the default; made free. "" when none can be made.
    QString MissionGroup_DefaultFolder_Get(CAddon_Item &flight);
    // The category a flight file's "[ResourcePath]" gives its mission when
    // it names the mission's own folder (folderName) plainly; "" otherwise.
    QString FlightFile_MissionCategory_Get(CAddon_Item &flight, const QString &folderName);
    void TextureGroups_MatchToInstalledAircraftTextures();
    void TextureGroups_LinkToSceneryGroups();
    void Texture_SingleMateGroups_SetNewVariant();
    void AddonNameAndDefaults_Propose();
    // The name of what the user picked: the archive's own name without its
    // extension, or the picked folder's name; "" when there is none.
    QString SourceName_Get() const;
    std::shared_ptr<CAddon_Item> DescriptionFile_Choose(const QList<qint32> &keys) const;

    // Default pictures.
    void AddonItem_DefaultPicture_Offer(CAddon_Item &item, bool boolAircraft, bool boolPanels, bool boolScenery);
    bool AircraftPicture_Offer(CAddon_Item &item);
    bool TextureGroupPicture_Offer(CAddon_Item &item);
    bool PanelPicture_Offer(CAddon_Item &item);
    bool SceneryPicture_Offer(CAddon_Item &item);
    bool AddonItem_IsSoleGIFOrJPG(const CAddon_Item &item) const;
    void DefaultPicture_Evaluate(CAddon_Item &item, int kind, CAircraft *aircraft, CPanel *panel,
                                 CTextureGroup *textures, CSceneryGroup *scenery);
    void DefaultPictures_Load();
    bool DefaultPicture_Load(qint32 key, QString &sPath, QImage &picture);
    qint64 AddonItem_SourceSize(const CAddon_Item &item, bool boolFromListing) const;

    // Checks.
    bool AddonItemGroup_InstallationFolders_Check(bool boolStopAtFirstProblem, bool boolAllTabs, qint32 category,
                                                  const QString &sCaption, bool &boolAFolderIsNotProperlySpecified,
                                                  bool &boolAFolderSharesSameTarget);
    bool AddonItem_IdenticalDuplicates_Deselect(CAddon_Item &item, const QStringList &sarrayMatches);
    bool ArchiveItems_HaveSameContent(CAddon_Item &first, CAddon_Item &second);
    void PageCopy_TakeFiles(const CAddonInstallationDetails &page);

    // Choices.
    template <class Fn> bool SelectedItems_ForEach(const QStringList &keys, Fn fn);
    void InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus, qint32 CAddon_Item::*key);

    // The source archive.
    qint64 ArchiveItem_Size(const CAddon_Item &item) const;
    QString ArchiveFileName_Get() const;

    void AddonItemGroup_CreateFromFolder(const QStringList &sarrayItemKeys, bool neverThumbnails,
                                         bool neverSceneryDat);
    void AddonItemGroup_CreateFromArchive(bool neverThumbnails, bool neverSceneryDat);
    bool ArchiveListings_Exist() const;
    bool AddonItem_ExtractToFolder(CAddon_Item &item, const QString &sFolder);
    void AddonItem_MapDocument(CAddon_Item &item, bool boolDeepScanHTMLItems);
    // Reads the start of each XML file not read yet, from the archive or the
    // folder, and records whether its content is a gauge.
    void XmlFiles_GaugeContent_Judge();
    QString LoneFolder_Get(const QString &sDefaultFolder, const QString &sName) const;
    void Status_Show(const QString &text) const;
    CAircraftMgr &AircraftMgr();

    QStringList msarrayZipFolderEntriesForPanelGaugeAddonItems{QString()};
    QStringList msarrayAdventureFilenames{QString()}; // the add-on's adventure files
    // The keys of each set of files the last folder check found on one path.
    QList<QStringList> colAddonItemProblemGroups;
    // The first file the last folder check found without a folder, and the
    // first it found on another's path ("" none).
    QString msFolderCheck_FirstWithoutFolder, msFolderCheck_FirstSharingTarget;
    std::unique_ptr<::CAircraftMgr> m_aircraftMgr; // made when first needed
};
