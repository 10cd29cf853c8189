// The add-on's proposed name, its other name candidates, its description and
// the defaults of the Options page.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modTextFiles.h"
#include "common/modValues.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"

#include <QDateTime>

namespace {

// Works out a name, a list of other candidate names and a description for the add-on, then sets
// the installation options to their defaults. The sources are tried in a fixed order: description
// file, first aircraft, source folder or archive, and last a dated name. Each can add to the
// candidate list, but sAddonName keeps the first name it receives, so the order of the steps is
// their priority. The list holds names uncut, while the chosen name is cut to this length.
constexpr int kNameLength = 255;

// Duplicates are compared without regard to case and the first spelling stays: after "Blue Jet", a
// later "BLUE JET" is dropped.
void Candidate_Add(QStringList &candidates, const QString &name)
{
    if (!name.isEmpty() && !candidates.contains(name, Qt::CaseInsensitive))
        candidates.append(name);
}

} // namespace

QString CAddonInstallationDetails::AddonName_Clean(const QString &sText)
{
    // A name is one line: a tab, line break or other control character that
    // the add-on's files or names bring becomes a blank, as in the name box.
    QString text = String_Spaces_Collapse(String_ControlChars_ToBlanks(sText));
    // A slash would read as a path separator, so "A/B" becomes "A-B".
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    return text;
}

// Returns the first item at the root of the source. If there is none, the last usable key wins,
// because each pass overwrites the choice: of two files in subfolders the second is returned. The
// result is null when no key leads to an item.
std::shared_ptr<CAddon_Item> CAddonInstallationDetails::DescriptionFile_Choose(const QList<qint32> &keys) const
{
    std::shared_ptr<CAddon_Item> chosen;
    for (const qint32 key : keys) {
        if (key <= 0)
            continue;
        const auto item = CAddon_ItemGroup->GetCAddon_ItemGivenKey(key);
        if (!item)
            continue;
        chosen = item;
        // A file at the root of the source wins over one further down.
        if (item->sZIPFolderEntry.isEmpty())
            break;
    }
    return chosen;
}

// An empty result means there is no name to offer, and the caller then skips the source step.
QString CAddonInstallationDetails::SourceName_Get() const
{
    if (!CAddon_ItemGroup)
        return QString();
    const QString &source = CAddon_ItemGroup->sSource_Name;
    if (enumAddonSource == SourceArchive)
        return File_GetNameWithoutExtension(source);
    const QStringList folders = Path_Split(Path_GetFolder(source));
    return folders.isEmpty() ? QString() : Path_WithoutBackslash(folders.last());
}

// Without an item group it returns before the reset, so earlier names and options stay as they
// were.
void CAddonInstallationDetails::AddonNameAndDefaults_Propose()
{
    if (!CAddon_ItemGroup)
        return;
    ::CAddon_ItemGroup &addon = *CAddon_ItemGroup;
    // A new list is made instead of emptying the old one, so a holder of the earlier shared
    // pointer keeps its own list unchanged.
    colAddonNamePossibilities = std::make_shared<QStringList>();
    QStringList &candidates = *colAddonNamePossibilities;
    sAddonName.clear();
    sAddonDescription.clear();
    sAddonName_PrimaryChoice.clear();
    const QString section = RegSection_AddonInstallation();
    const bool nameFromFile = Registry_GetBoolean(section, RegValue_NameAddonUsingFileIdDiz(), true);
    const bool describeFromFile = Registry_GetBoolean(section, RegValue_DescribeAddonUsingFileIdDiz(), true);
    // Fills the name only while it is empty, so later steps can't replace an earlier name.
    const auto nameFrom = [this](const QString &candidate) {
        if (sAddonName.isEmpty())
            sAddonName = candidate.left(kNameLength);
    };

    // The description file: a FILE_ID.diz, else a readme.
    if (addon.boolFoundDocument) {
        auto file = DescriptionFile_Choose(addon.Array_lngarrayFILE_IDAddonItemKeys_Get());
        // Remembered before the readme is tried: a readme's title becomes the primary choice and a
        // candidate, but it is never put straight into sAddonName.
        const bool fileId = file != nullptr;
        if (!file)
            file = DescriptionFile_Choose(addon.Array_lngarrayDocumentationTextFiles_AddonItemKeys_Get());
        QString folder;
        if (file && file->SmartUnzip(folder, this, nullptr)) {
            QString title;
            if (ReadmeFile_TitleAndDescription_Get(Path_AddBackslash(folder) + AddonItem_NameOnDisk(*file), title,
                                                   sAddonDescription)) {
                title = AddonName_Clean(title);
                sAddonName_PrimaryChoice = title.left(kNameLength);
                Candidate_Add(candidates, title);
                if (nameFromFile && fileId)
                    sAddonName = title.left(kNameLength);
                // The description comes with the title in one call, so it is dropped afterwards.
                // Being empty again, it can still be filled from the aircraft below.
                if (!describeFromFile)
                    sAddonDescription.clear();
            }
        }
    }

    // The first aircraft.
    if (boolNeedAircraftStep && !CAircraftMetaGroup->colAircraftMetaGroup.IsEmpty()) {
        // Keys count from 1, so this is the first aircraft of the first group.
        if (const auto aircraft = CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(1, 1)) {
            if (!aircraft->sTitle.isEmpty()) {
                const QString candidate =
                    AddonName_Clean(String_Capitalize(aircraft->sTitle) + QStringLiteral(" aircraft"));
                Candidate_Add(candidates, candidate);
                nameFrom(candidate);
            }
            if (sAddonDescription.isEmpty()) {
                aircraft->LoadExtraInfo();
                if (!aircraft->sDescription.isEmpty())
                    sAddonDescription = aircraft->sDescription;
            }
        }
    }

    // The source: its folder's name, or for an archive the archive's own
    // name (the folder holding a download says nothing about it).
    const QString sourceName = SourceName_Get();
    if (!sourceName.isEmpty()) {
        const QString candidate = AddonName_Clean(sourceName);
        Candidate_Add(candidates, candidate);
        nameFrom(candidate);
    }

    // This has to come before the dated name is proposed, so that the dated name never becomes the
    // primary choice. A title from the description file keeps its place.
    if (!boolNeedAircraftStep
        && (CPanelMetaGroup->colPanelMetaGroup.Count() == 1 || CSoundMetaGroup->colSoundMetaGroup.Count() == 1)
        && sAddonName_PrimaryChoice.isEmpty())
        sAddonName_PrimaryChoice = sAddonName;

    if (enumAddonSource == SourceArchive) {
        const QString archiveName = ArchiveFileName_Get();
        if (!archiveName.isEmpty())
            Candidate_Add(candidates, String_Capitalize(File_GetNameWithoutExtension(archiveName)));
    }

    // This text is never empty, so sAddonName is always filled on return. Cleaning also turns the
    // slashes of a date into hyphens.
    const QString dated =
        AddonName_Clean(QStringLiteral("Addon installed ") + Value_ToText(QDateTime::currentDateTime()));
    Candidate_Add(candidates, dated);
    nameFrom(dated);

    enumAddonInstallationCategory = InstallIntoSimulator;
    boolDeleteSourceFilesAfterInstallation = DeleteSourceFilesAfterInstallation;
    boolStartFSAfterInstallation = StartFlightSimulatorAfterInstallation;
    Registry_ArchiveAddonZipFile_Get(boolArchiveAddonZipFileAfterInstallation,
                                     sArchiveAddonZipFileAfterInstallation_ArchiveFolder);
}
