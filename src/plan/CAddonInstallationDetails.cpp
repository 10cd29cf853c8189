/*
 * Creates an installation plan's add-on from its source and copies whole plans for the wizard
 * pages. AddonItemGroup_Create starts a new item group, reads the settings for files that are not
 * to be installed, and hands over to the archive or the folder builder. The folder builder turns
 * the selected files into items and sets aside links it may not follow, with a reason that
 * SourceFilesLeftOut_Text later reports. Clone then duplicates what a page may edit and shares the
 * source objects.
 */
#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/CFileSystem_Folder.h"
#include "common/modArrays.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "plan/CAITrafficMetaGroups.h"
#include "plan/CAircraftGroups.h"
#include "plan/CDocumentGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <cmath>

// Every content group exists from the start, and Clone relies on that by calling them without a
// null check. CAddon_ItemGroup stays null until AddonItemGroup_Create runs. The "::" is needed
// because each member has the name of its class.
CAddonInstallationDetails::CAddonInstallationDetails()
    : CAircraftMetaGroup(std::make_shared<::CAircraftMetaGroup>()),
      CPanelMetaGroup(std::make_shared<::CPanelMetaGroup>()), CSoundMetaGroup(std::make_shared<::CSoundMetaGroup>()),
      CDocumentMetaGroup(std::make_shared<::CDocumentMetaGroup>()),
      CSceneryMetaGroup(std::make_shared<::CSceneryMetaGroup>()),
      CTextureMetaGroup(std::make_shared<::CTextureMetaGroup>()),
      CMissionsMetaGroup(std::make_shared<::CMissionsMetaGroup>()),
      CAFCADMetaGroup(std::make_shared<::CAFCADMetaGroup>()),
      CTrafficToolsMetaGroup(std::make_shared<::CTrafficToolsMetaGroup>()),
      sAircraftVariantControlDataFilename(QStringLiteral("TV Aircraft Variant Data File.txt"))
{
}

// Defined here because the header only declares CAircraftMgr, and destroying the unique_ptr needs
// the complete type.
CAddonInstallationDetails::~CAddonInstallationDetails() = default;

// Made on first use and owned by this plan alone. Clone does not pass it on, so a clone makes its
// own when it needs one.
CAircraftMgr &CAddonInstallationDetails::AircraftMgr()
{
    if (!m_aircraftMgr)
        m_aircraftMgr = std::make_unique<::CAircraftMgr>();
    return *m_aircraftMgr;
}

void CAddonInstallationDetails::Status_Show(const QString &text) const
{
    SceneryStatusBar_Text_Set(stsbarForm, text);
}

// --- creation -----------------------------------------------------------------------

void CAddonInstallationDetails::AddonItem_NeverInstallRules_Apply(CAddon_Item &item,
                                                                 bool boolNeverInstallThumbnailFiles,
                                                                 bool boolNeverInstallSceneryDatFiles)
{
    // The rules only ever clear boolProcess, so the caller has to set it to True beforehand. Names
    // are compared trimmed and without regard to case: " Thumbs.DB" counts as a thumbnail cache.
    const QString name = item.sName.trimmed();
    const bool thumbnailCache = name.compare(QLatin1String("thumbs.db"), Qt::CaseInsensitive) == 0
                                || name.compare(QLatin1String("pspbrwse.jbf"), Qt::CaseInsensitive) == 0;
    if (boolNeverInstallThumbnailFiles && thumbnailCache) {
        item.boolProcess = false;
        return;
    }
    if (boolNeverInstallSceneryDatFiles && name.compare(QLatin1String("scenery.dat"), Qt::CaseInsensitive) == 0)
        item.boolProcess = false;
}

void CAddonInstallationDetails::AddonItemGroup_Create(const QStringList &sarrayItemKeys)
{
    // A new group and an emptied list let a repeated call start afresh, without items or left-out
    // files of the previous source.
    CAddon_ItemGroup = std::make_shared<::CAddon_ItemGroup>();
    colSourceFilesLeftOut.clear();
    // Both settings count as True when they are not stored.
    const bool neverThumbnails =
        Registry_GetBoolean(RegSection_AddonInstallation(), RegValue_NeverInstallThumbnailBrowserFiles(), true);
    const bool neverSceneryDat =
        Registry_GetBoolean(RegSection_AddonInstallation(), RegValue_NeverInstallSceneryDatFiles(), true);
    // Archive listings win over a folder listing. The passed keys matter only for a folder source.
    if (ArchiveListings_Exist())
        AddonItemGroup_CreateFromArchive(neverThumbnails, neverSceneryDat);
    else
        AddonItemGroup_CreateFromFolder(sarrayItemKeys, neverThumbnails, neverSceneryDat);
}

QString CAddonInstallationDetails::SourceFile_LeftOutReason_Get(const QString &sFolder, const QString &sName)
{
    // The folder serves both as the start of the file's path and as the limit a link must not
    // leave. Outside breaks out of the switch to the last return, so a result without a case of
    // its own is also refused.
    switch (Path_LinkOut_Get(Path_AddBackslash(sFolder) + sName, sFolder)) {
    case PathLinkOut::None: return QString();
    case PathLinkOut::Dangling: return QStringLiteral("It is a link to a file that does not exist.");
    case PathLinkOut::Loop: return QStringLiteral("It is a link that leads round a loop of links.");
    case PathLinkOut::Outside: break;
    }
    return QStringLiteral("It is a link to a place outside the addon's folder.");
}

QString CAddonInstallationDetails::SourceFilesLeftOut_Text() const
{
    if (colSourceFilesLeftOut.isEmpty())
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("These selected files are left out of the addon and will not be installed:") + crlf;
    // Each entry starts with its own line break, which leaves a blank line under the heading and
    // none at the end. One entry reads as a tab, then "a.bgl: It is a link to a file that does not
    // exist."
    for (const SourceFileLeftOut &file : colSourceFilesLeftOut)
        text += crlf + QLatin1Char('\t') + file.sName + QStringLiteral(": ") + file.sReason;
    return text;
}

void CAddonInstallationDetails::AddonItemGroup_CreateFromFolder(const QStringList &sarrayItemKeys,
                                                                bool neverThumbnails, bool neverSceneryDat)
{
    // Without a selection or a folder listing, the new item group stays empty and the plan's
    // source fields keep their former values.
    if (!Value_HasContent(sarrayItemKeys) || !CFileSystem_Folder)
        return;
    const ::CFileSystem_Folder &folder = *CFileSystem_Folder;
    for (const auto &file : folder.Items()) {
        auto item = std::make_shared<CAddon_Item>();
        // Leads back to the entry in the folder listing. It is separate from the key the item
        // group's Add works with below.
        item->lngKey_AssociatedItem = file->lngKey;
        item->sFolder_Current = folder.sFolderName;
        item->sName = file->sName;
        item->sName_Installation = file->sName;
        item->sName_PreferredInstallation = file->sName;
        // Has to precede the rules, which may clear it again.
        item->boolProcess = true;
        AddonItem_NeverInstallRules_Apply(*item, neverThumbnails, neverSceneryDat);
        // Keys are compared as text. The link check runs for selected files only, so a link the
        // user did not pick is not reported.
        if (Array_Item_Find(sarrayItemKeys, QString::number(file->lngKey), true, true) > 0) {
            const QString reason = SourceFile_LeftOutReason_Get(folder.sFolderName, file->sName);
            if (!reason.isEmpty()) {
                // A refused file gets no item in the group; its name and reason in this list are
                // all the plan keeps of it.
                colSourceFilesLeftOut.append({file->sName, reason});
                continue;
            }
            qint32 key = 0;
            CAddon_ItemGroup->Add(item, false, key);
        }
    }
    // These figures describe the whole listed folder, not the selection: with 3 of 10 files
    // selected, the total is still 10.
    CAddon_ItemGroup->sSource_Name = folder.sFolderName;
    CAddon_ItemGroup->lngSource_Type = 1;
    // Rounds to the nearest whole number, so 1023.6 becomes 1024.
    CAddon_ItemGroup->lngSource_Size = std::llround(folder.dblTotalSize);
    // The number of files listed (the listing's upper bound would be one short).
    CAddon_ItemGroup->lngSource_Total_Files = folder.Count();
    enumAddonSource = SourceFolder;
    msFolder_Source = folder.sFolderName;
}

// --- clone ----------------------------------------------------------------------------

std::unique_ptr<CAddonInstallationDetails> CAddonInstallationDetails::Clone(bool boolCloneAIAFCADClone,
                                                                            bool boolCloneAITrafficTools) const
{
    // Starts from a newly constructed plan and copies member by member, as the copy constructor is
    // deleted. A new member has to be added here, or clones keep its default. The changed-by-user
    // flag is not copied, so a clone starts as unchanged.
    auto c = std::make_unique<CAddonInstallationDetails>();
    c->enumAddonSource = enumAddonSource;
    c->sAddonItemClipboardFolder = sAddonItemClipboardFolder;
    c->msFolder_Source = msFolder_Source;
    c->colSourceFilesLeftOut = colSourceFilesLeftOut;
    c->boolNeedAircraftStep = boolNeedAircraftStep;
    c->boolNeedPanelStep = boolNeedPanelStep;
    c->boolNeedSoundStep = boolNeedSoundStep;
    c->boolNeedMissionsStep = boolNeedMissionsStep;
    c->boolNeedSceneryStep = boolNeedSceneryStep;
    c->boolNeedTexturesStep = boolNeedTexturesStep;
    c->boolNeedAIStep = boolNeedAIStep;
    c->boolNeedOtherStep = boolNeedOtherStep;
    c->boolNeedSummaryStep = boolNeedSummaryStep;
    c->boolNeedOptionsStep = boolNeedOptionsStep;
    c->boolNeedToShowOtherTabInAircraftStep = boolNeedToShowOtherTabInAircraftStep;
    c->boolNeedToShowOtherTabInPanelStep = boolNeedToShowOtherTabInPanelStep;
    c->boolNeedToShowOtherTabInSoundStep = boolNeedToShowOtherTabInSoundStep;
    c->boolNeedToShowOtherTabInTexturesStep = boolNeedToShowOtherTabInTexturesStep;
    c->boolNeedToShowOtherTabInSceneryStep = boolNeedToShowOtherTabInSceneryStep;
    c->boolNeedToShowDocumentationTabInConfigureOtherStep = boolNeedToShowDocumentationTabInConfigureOtherStep;
    c->boolNeedToShowOtherTabInConfigureOtherStep = boolNeedToShowOtherTabInConfigureOtherStep;
    c->boolNeedToShowMoviesTabInConfigureOtherStep = boolNeedToShowMoviesTabInConfigureOtherStep;
    c->sAddonName = sAddonName;
    c->sAddonName_PrimaryChoice = sAddonName_PrimaryChoice;
    c->sAddonDescription = sAddonDescription;
    c->enumAddonInstallationCategory = enumAddonInstallationCategory;
    c->boolDeleteSourceFilesAfterInstallation = boolDeleteSourceFilesAfterInstallation;
    c->boolStartFSAfterInstallation = boolStartFSAfterInstallation;
    c->boolArchiveAddonZipFileAfterInstallation = boolArchiveAddonZipFileAfterInstallation;
    c->sArchiveAddonZipFileAfterInstallation_ArchiveFolder = sArchiveAddonZipFileAfterInstallation_ArchiveFolder;
    c->Array_sarrayZipFolderEntriesForPanelGaugeAddonItems_Set(msarrayZipFolderEntriesForPanelGaugeAddonItems);

    // From here to the name possibilities only pointers are copied: a change made to one of these
    // objects through the clone shows in the original too.
    c->CZIP = CZIP;
    c->CFileSystem_Folder = CFileSystem_Folder;
    c->CSceneryCfgMgr = CSceneryCfgMgr;
    c->CAddonPictureManager = CAddonPictureManager;
    c->colAddonNamePossibilities = colAddonNamePossibilities;

    // This group alone may still be null, in a plan whose add-on has not been created.
    if (CAddon_ItemGroup)
        c->CAddon_ItemGroup = CAddon_ItemGroup->Clone();
    c->CAircraftMetaGroup = CAircraftMetaGroup->Clone();
    c->CPanelMetaGroup = CPanelMetaGroup->Clone();
    c->CSoundMetaGroup = CSoundMetaGroup->Clone();
    c->CDocumentMetaGroup = CDocumentMetaGroup->Clone();
    c->CTextureMetaGroup = CTextureMetaGroup->Clone();
    c->CMissionsMetaGroup = CMissionsMetaGroup->Clone();
    c->CSceneryMetaGroup = CSceneryMetaGroup->Clone();
    // Without the flag, both plans point to the same group, and an edit in one reaches the other.
    // Clone(true, false) copies the airport files and shares the flight-plan sources.
    c->CAFCADMetaGroup = boolCloneAIAFCADClone ? CAFCADMetaGroup->Clone() : CAFCADMetaGroup;
    c->CTrafficToolsMetaGroup = boolCloneAITrafficTools ? CTrafficToolsMetaGroup->Clone() : CTrafficToolsMetaGroup;
    return c;
}

void CAddonInstallationDetails::Array_sarrayZipFolderEntriesForPanelGaugeAddonItems_Get(QStringList &sarrayOut) const
{
    sarrayOut = msarrayZipFolderEntriesForPanelGaugeAddonItems;
}

void CAddonInstallationDetails::Array_sarrayZipFolderEntriesForPanelGaugeAddonItems_Set(const QStringList &sarrayIn)
{
    // An empty list is stored as a list with one empty string, which is also the member's initial
    // value. Callers of the getter therefore receive at least one entry.
    msarrayZipFolderEntriesForPanelGaugeAddonItems = sarrayIn.isEmpty() ? QStringList{QString()} : sarrayIn;
}
