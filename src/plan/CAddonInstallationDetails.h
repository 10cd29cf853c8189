#pragma once

#include "addonmodel/IAddonInstallationPlan.h"

#include <QString>
#include <QStringList>

#include <memory>

class CAddon_Item;
class CAddon_ItemGroup;
class CAddonPictureManager;
class CAFCADMetaGroup;
class CAircraftMetaGroup;
class CAircraftMgr;
class CDocumentMetaGroup;
class CFileSystem_Folder;
class CMissionsMetaGroup;
class CPanelMetaGroup;
class CSceneryCfgMgr;
class CSceneryMetaGroup;
class CSoundMetaGroup;
class CTextureGroup;
class CTextureMetaGroup;
class CTrafficToolsMetaGroup;
class CZIP;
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

    // --- single files ---------------------------------------------------------------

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
    // the group (title, variation, panel, sound and texture entries).
    void Texture_AircraftVariant_Update(const QString &sAircraftFolder, CTextureGroup &group);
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

private:
    void AddonItemGroup_CreateFromFolder(const QStringList &sarrayItemKeys, bool neverThumbnails,
                                         bool neverSceneryDat);
    void AddonItemGroup_CreateFromArchive(bool neverThumbnails, bool neverSceneryDat);
    bool ArchiveListings_Exist() const;
    bool AddonItem_ExtractToFolder(CAddon_Item &item, const QString &sFolder);
    void AddonItem_MapDocument(CAddon_Item &item, bool boolDeepScanHTMLItems);
    QString LoneFolder_Get(const QString &sDefaultFolder, const QString &sName) const;
    void Status_Show(const QString &text) const;
    CAircraftMgr &AircraftMgr();

    QStringList msarrayZipFolderEntriesForPanelGaugeAddonItems{QString()};
    std::unique_ptr<::CAircraftMgr> m_aircraftMgr; // made when first needed
};
