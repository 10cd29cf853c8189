/*
 * Sorts an add-on file into a type, copies its record and finds or extracts the file itself. The
 * type code is worked out on first request and then kept, while the category of AnalyzeType is
 * computed from the file name on each call. SmartUnzip answers with a folder holding the file: an
 * earlier extraction, the current folder or a new temporary one. lngKey_AssociatedZip and
 * lngKey_AssociatedItem tie the record to its archive entry; without an archive, the item key
 * serves as an index into a folder listing.
 */
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/IAddonInstallationPlan.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/modAddonFileKinds.h"
#include "archives/CZIP.h"
#include "common/CFileSystem_Folder.h"
#include "common/modFiles.h"
#include "common/modUniqueNames.h"
#include "startup/modGlobals_App.h"

#include <QHash>


namespace {

// Add-on type category of each kind name; names not listed are textures (5).
const QHash<QString, qint32> &CategoryByKindName()
{
    // Built once, on the first call. The names must match the text from
    // FileType_Name_GetFromFilename exactly, including case, or the lookup falls back to 5.
    static const QHash<QString, qint32> table = [] {
        QHash<QString, qint32> t;
        const auto put = [&t](std::initializer_list<const char *> names, qint32 category) {
            for (const char *n : names)
                t.insert(QLatin1String(n), category);
        };
        put({"Adventure", "Adventure Source", "Briefing", "Effects"}, 88);
        put({"Aircraft", "Aircraft Animator Moving Parts", "Aircraft Animator Model", "Aircraft Model"}, 0);
        put({"Aircraft Texture"}, 5);
        put({"Cached Weapon Damage Profile", "Weapon Damage Profile", "Aircraft Configuration", "Sim Configuration",
             "Model Configuration"},
            0);
        put({"Bitmap Image"}, 5);
        put({"Panel Gauge", "XML File", "Panel Configuration", "Font", "Cabinet Archive"}, 1);
        put({"Flight", "Flight Plan", "Situation"}, 88);
        put({"Scenery"}, 2);
        put({"Sound", "Sound Configuration"}, 4);
        put({"Video"}, 88);
        put({"Movie"}, 12);
        put({"Weather Resource", "Weather Theme", "Weather Theme Binary"}, 88);
        put({"Document"}, 7);
        put({"Other"}, 88);
        put({"Landing Lights Source", "Reward", "Global Campaign Information", "Dynamic Mission Elements",
             "Mission"},
            88);
        return t;
    }();
    return table;
}

} // namespace

CAddon_Item::CAddon_Item() : colScenery_Parameters(std::make_shared<QStringList>()) {}

qint32 CAddon_Item::enumAddonFileType()
{
    // 0 means not determined yet. If the determination leaves it at 0, the next call tries again.
    if (menumAddonFileType == 0)
        AddonFileType_Determine(*this);
    return menumAddonFileType;
}

qint32 CAddon_Item::AnalyzeType() const
{
    if (sName.isEmpty())
        return 0;
    const QString kindName = FileType_Name_GetFromFilename(sName);
    // A library's category depends on its destination, so it is settled before the table, which
    // does not list it and would yield 5. Mapped to the panel it gives 1, but with SimulatorKind 4
    // it gives 88 wherever it goes.
    if (kindName == QLatin1String("Dynamic Link Library"))
        return (SimulatorKind != 4 && IsMappedToPanel()) ? 1 : 88;
    return CategoryByKindName().value(kindName, 5);
}

// Adds to the caller's counters without resetting them, so one set can run through many items. A
// file raises at most one counter, and other kinds raise none.
void CAddon_Item::Item_TallyTypes(qint32 &lngItems_Selected_TotalWAVs, qint32 &lngItems_Selected_TotalImages,
                                  qint32 &lngItems_Selected_TotalZips) const
{
    if (File_IsWave(sName))
        ++lngItems_Selected_TotalWAVs;
    else if (File_IsImage(sName))
        ++lngItems_Selected_TotalImages;
    else if (File_IsArchive(sName))
        ++lngItems_Selected_TotalZips;
}

bool CAddon_Item::Names_Differ() const
{
    // Case is ignored: "Panel.CFG" and "panel.cfg" do not differ.
    return sName.compare(sName_Installation, Qt::CaseInsensitive) != 0;
}

// Fields are copied one by one, so a new member must be added here too or the copy keeps its
// default. msErrorMessage is not carried over.
std::shared_ptr<CAddon_Item> CAddon_Item::Clone()
{
    auto c = std::make_shared<CAddon_Item>();
    c->boolProcess = boolProcess;
    c->lngKey = lngKey;
    c->lngKey_AssociatedItem = lngKey_AssociatedItem;
    c->lngKey_AssociatedZip = lngKey_AssociatedZip;
    c->sName = sName;
    c->sName_Installation = sName_Installation;
    c->sName_PreferredInstallation = sName_PreferredInstallation;
    c->sFolder_Installation = sFolder_Installation;
    c->sFolder_PreferredInstallation = sFolder_PreferredInstallation;
    c->sFolder_Current = sFolder_Current;
    c->sFolderCurrentlyExtractedTo = sFolderCurrentlyExtractedTo;
    c->sScenery_Title = sScenery_Title;
    c->intScenery_Area = intScenery_Area;
    c->boolScenery_Activate = boolScenery_Activate;
    c->sScenery_Path = sScenery_Path;
    c->intSceneryLayer = intSceneryLayer;
    c->sFilenameConflictDetails = sFilenameConflictDetails;
    c->sZIPFolderEntry = sZIPFolderEntry;
    c->lngKey_AssociatedAircraftGroup = lngKey_AssociatedAircraftGroup;
    c->lngKey_AssociatedAircraft = lngKey_AssociatedAircraft;
    c->lngKey_AssociatedPanel = lngKey_AssociatedPanel;
    c->lngKey_AssociatedSound = lngKey_AssociatedSound;
    c->lngKey_AssociatedDocumentGroup = lngKey_AssociatedDocumentGroup;
    c->lngKey_AssociatedAFCADGroup = lngKey_AssociatedAFCADGroup;
    c->lngKey_AssociatedTrafficToolsGroup = lngKey_AssociatedTrafficToolsGroup;
    c->lngKey_AssociatedTextureGroup = lngKey_AssociatedTextureGroup;
    c->lngKey_AssociatedSceneryGroup = lngKey_AssociatedSceneryGroup;
    c->lngKey_AssociatedMissionsGroup = lngKey_AssociatedMissionsGroup;
    // Reading through the getter settles a type still undetermined, on this item as well, which is
    // why Clone is not const.
    c->enumAddonFileType(enumAddonFileType());
    c->intXmlGaugeContent = intXmlGaugeContent;
    // Replaces the list made by the constructor; a parameter added through either item then shows
    // in both.
    c->colScenery_Parameters = colScenery_Parameters; // shared on purpose
    return c;
}

// On true, sFolder names the folder to use. The sources are tried in order: earlier extraction,
// plan, archive. A plan with an item group decides alone, and zip is then not consulted.
bool CAddon_Item::SmartUnzip(QString &sFolder, IAddonInstallationPlan *plan, CZIP *zip)
{
    msErrorMessage.clear();

    // A file extracted earlier is reused while it is still there.
    if (!sFolderCurrentlyExtractedTo.isEmpty()) {
        // The two strings are joined directly, so the recorded folder must end with its separator.
        // If the file has gone, the record is cleared and the search starts over.
        if (File_Exists(sFolderCurrentlyExtractedTo + sName_Installation)) {
            sFolder = sFolderCurrentlyExtractedTo;
            return true;
        }
        sFolderCurrentlyExtractedTo.clear();
    }

    // The answer for a file that lies loose on disk; the early returns below hand it out
    // unchanged.
    sFolder = sFolder_Current;
    if (plan && plan->Plan_HasItemGroup()) {
        if (!plan->Plan_SourceIsArchive())
            return true;
        sFolder = Folder_Temporary_Create(TempFolder_GFO, QStringLiteral("OPN"));
        if (sFolder.isEmpty()) {
            msErrorMessage = QStringLiteral("The file '%1' cannot be extracted: no temporary folder could be made.")
                                 .arg(sName);
            return false;
        }
        // The plan works on a copy, so sFolder keeps naming the temporary folder whatever happens
        // to target.
        QString target = sFolder;
        return plan->SmartUnzip(*this, target);
    }
    if (!zip || zip->sZIPFile().isEmpty())
        return true;
    sFolder = Folder_Temporary_Create(TempFolder_GFO, QStringLiteral("OPN"));
    if (sFolder.isEmpty()) {
        msErrorMessage =
            QStringLiteral("The file '%1' cannot be extracted: no temporary folder could be made.").arg(sName);
        return false;
    }
    // Starts as false, so an extraction that never reports success counts as failed.
    bool extracted = false;
    zip->Addon_Item_Extract(lngKey_AssociatedZip, lngKey_AssociatedItem, sFolder, extracted);
    if (!extracted) {
        // The archive's own reason is preferred; the general text steps in only when it gave none.
        msErrorMessage = zip->msErrorMessage;
        if (msErrorMessage.isEmpty())
            msErrorMessage = QStringLiteral("Could not extract '%1'.").arg(sName);
        return false;
    }
    return true;
}

std::shared_ptr<CZIPFileItem> CAddon_Item::GetAssociatedZipFileItemDetails(const CZIP *zip) const
{
    // A zip key of 0 marks an item without an archive.
    if (lngKey_AssociatedZip == 0 || !zip)
        return nullptr;
    std::shared_ptr<CZIPFileItem> entry;
    if (!zip->CZIPFileItem_GetGivenCAddon_Item(lngKey_AssociatedZip, lngKey_AssociatedItem, entry))
        return nullptr;
    return entry;
}

const CFileSystem_File *CAddon_Item::GetAssociatedFileItemDetails(const CFileSystem_Folder *folder) const
{
    // Here the item key is a zero-based position: a folder of three files accepts 0 to 2. The
    // returned pointer refers to the folder's own entry, so it must not outlive it.
    if (!folder || lngKey_AssociatedItem < 0 || lngKey_AssociatedItem >= folder->Count())
        return nullptr;
    return &folder->Item(lngKey_AssociatedItem);
}
