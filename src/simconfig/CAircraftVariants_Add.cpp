// Adding a variant to an aircraft configuration file: the new section, its
// own panel and sound folders aliasing the chosen panel and sound, and the
// add-on database records of the new files.
#include "simconfig/CAircraftVariants.h"

#include "addonmodel/CAddon_Item.h"
#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "database/modAddonFiles.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants_LineArray.h"
#include "simconfig/CAircraftVariants_Sections.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/IAircraftVariantServices.h"
#include "simconfig/IVariantTextureGroups.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

namespace {

// A configuration file made by this add, and whether its folder was there
// before, so that a later failure can take both back.
struct CreatedFile
{
    QString file;
    bool folderExisted = true;

    void undo() const
    {
        if (file.isEmpty())
            return;
        File_Remove(file);
        if (!folderExisted)
            Folder_RemoveIfEmpty(Path_GetFolder(file));
    }
};

// A value with a line break (the variation is often an add-on's name or its
// readme's title) would split into lines of its own and could add keys or
// sections to aircraft.cfg: each line break is written as a blank.
bool setKey(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    QString line = value.isNull() ? QStringLiteral("") : value;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return INI_Array_SetKeyInSection(lines, section, key, line, false);
}

// The variant's header after renumbering: the number's place among the sorted
// old numbers.
QString header_AfterRenumber(const QString &sHeader, const QStringList &sarrayNumbers)
{
    QString number;
    if (!AircraftHeader_IsVariant(sHeader, &number))
        return sHeader;
    const qsizetype at = sarrayNumbers.indexOf(number);
    if (at < 0)
        return sHeader;
    return sHeader.left(sHeader.indexOf(QLatin1Char('.')) + 1) + QString::number(at);
}

} // namespace

bool CAircraftVariants::Variant_Add(bool boolPromptForDetails, bool boolUpdateConfiguration,
                                    bool boolUsePreDeterminedDefaults, QString &sErrorText, bool &boolUserAborted,
                                    bool &boolConfigurationFileChanged, VariantAddValues &values,
                                    qint32 lngAddonMasterKey, const IVariantTextureGroup *clsTextureGroup,
                                    const IVariantTextureMetaGroup *clsTextureMetaGroup, CAircraftMgr *clsAircraftMgr)
{
    CAircraft &a = m_aircraft;
    sErrorText.clear();
    values.sarrayINILines.clear();
    boolUserAborted = false;
    boolConfigurationFileChanged = false;

    bool result = false;
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Variant_Add"));
    guard.step([&] {
        result = false;
        values.sarrayINILines.clear();
        if (!AircraftLines_Read(a, true)) {
            sErrorText = QStringLiteral("Could not read '") + a.sConfigurationFile + QStringLiteral("'.");
            return;
        }
        QStringList numbers;
        if (boolUpdateConfiguration) {
            if (!AircraftMasterSourceTextFile_Reorder(sErrorText, numbers, boolConfigurationFileChanged))
                return;
            // The entry follows its own section through the renumbering.
            if (boolConfigurationFileChanged)
                a.sHeader = header_AfterRenumber(a.sHeader, numbers);
        } else {
            // Only preparing: the file is renumbered when the variant is
            // written; the count of variants names the new section.
            QStringList renumbered;
            bool wouldChange = false;
            if (!AircraftCfgLines_Renumber(AircraftLines_Get(a), renumbered, numbers, wouldChange, sErrorText))
                return;
        }

        QString source;
        if (clsTextureGroup) {
            QStringList prepared;
            clsTextureGroup->Array_sarrayAircraftVariantSection_Get(prepared);
            if (Value_HasContent(prepared)) {
                values.sarrayINILines = prepared;
                INI_Array_GetFirstSectionName(prepared, source);
            }
        }
        if (!Value_HasContent(values.sarrayINILines)) {
            source = a.sHeader;
            if (!Variant_Section_Get(source, values.sarrayINILines)) {
                sErrorText = QStringLiteral("Error retrieving section ") + source;
                return;
            }
        }

        values.sNewHeader = CfgSection_Fltsim() + QLatin1Char('.') + QString::number(numbers.size());
        if (source.isEmpty() || !INI_Array_RenameSection(values.sarrayINILines, source, values.sNewHeader)) {
            sErrorText = QStringLiteral("Error renaming section ") + source;
            return;
        }

        if (!boolUsePreDeterminedDefaults) {
            Variant_Add_DetermineDefaultTitleAndVariationNames(clsTextureGroup, clsTextureMetaGroup, values.sNewTitle,
                                                               values.sNewVariationName);
            values.sCurrentAircraftNewPanelFile = a.sPanelFile;
            values.sCurrentAircraftNewSoundFile = a.sSoundFile;
            values.sCurrentAircraftNewTextureFolder = a.Folder_Aircraft_Get() + a.sTextureFolderPortion;
        }

        if (boolPromptForDetails
            && !Variant_Add_PromptForDetails(boolUsePreDeterminedDefaults, values.sNewHeader, values.sNewTitle,
                                             values.sNewVariationName, values.sCurrentAircraftNewPanelFile,
                                             values.sCurrentAircraftNewSoundFile,
                                             values.sCurrentAircraftNewTextureFolder, clsTextureGroup,
                                             clsTextureMetaGroup, clsAircraftMgr)) {
            boolUserAborted = true;
            return;
        }

        const QString panelToCopy = values.sCurrentAircraftNewPanelFile;
        const QString soundToCopy = values.sCurrentAircraftNewSoundFile;
        if (!Variant_Add_UpdateINILines(values.sarrayINILines, values.sNewHeader, values.sNewTitle,
                                        values.sNewVariationName, panelToCopy, values.sCurrentAircraftNewPanelFile,
                                        values.sCurrentAircraftNewPanelFile_AliasEntry,
                                        values.sCurrentAircraftNewPanelFile_FullPathToSelectedPanelFile, soundToCopy,
                                        values.sCurrentAircraftNewSoundFile,
                                        values.sCurrentAircraftNewSoundFile_AliasEntry,
                                        values.sCurrentAircraftNewSoundFile_FullPathToSelectedSoundFile,
                                        values.sCurrentAircraftNewTextureFolder, lngAddonMasterKey)) {
            sErrorText = QStringLiteral("Error updating sarrayINILines().");
            return;
        }

        // What the user typed must fit the file, or it would be kept with
        // "?" in place of the characters it cannot hold, or read back as
        // other characters.
        if (boolPromptForDetails && boolUpdateConfiguration
            && !CAircraft::Values_FitFile(a.sConfigurationFile,
                                          {{CfgKey_Title(), values.sNewTitle},
                                           {CfgKey_UiVariation(), values.sNewVariationName}},
                                          AircraftLines_Get(a) + values.sarrayINILines, sErrorText))
            return;

        if (boolUpdateConfiguration) {
            if (values.beforeWrite && !values.beforeWrite(values, sErrorText))
                return;
            if (!Variant_Add_UpdateCfgFiles(sErrorText, values.sarrayINILines, numbers,
                                            values.sCurrentAircraftNewPanelFile,
                                            values.sCurrentAircraftNewPanelFile_FullPathToSelectedPanelFile,
                                            values.sCurrentAircraftNewSoundFile,
                                            values.sCurrentAircraftNewSoundFile_FullPathToSelectedSoundFile))
                return;
            Variant_Add_UpdateDatabase(sErrorText, values.sCurrentAircraftNewPanelFile,
                                       values.sCurrentAircraftNewSoundFile);
        }
        result = true;
    });
    return result && guard.ok();
}

void CAircraftVariants::Variant_Add_DetermineDefaultTitleAndVariationNames(
    const IVariantTextureGroup *clsTextureGroup, const IVariantTextureMetaGroup *clsTextureMetaGroup,
    QString &sNewTitle, QString &sNewVariationName)
{
    const CAircraft &a = m_aircraft;
    const int first = clsTextureMetaGroup ? (clsTextureGroup ? clsTextureGroup->lngKey() : 0) + 1 : 2;
    // " (n)" after a name; "(n)" alone, without a blank before it, when there is no name.
    auto numbered = [](const QString &name, int n) {
        const QString number = QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
        return name.isEmpty() ? number : name + QLatin1Char(' ') + number;
    };
    for (int n = first; n <= 199; ++n) {
        const QString candidate = numbered(a.sTitle, n);
        QString message;
        if (Title_Validate(candidate, message, true, true, clsTextureMetaGroup, clsTextureGroup)) {
            sNewTitle = candidate;
            sNewVariationName = numbered(a.sIdentity_Variation, n);
            return;
        }
    }
    sNewTitle = numbered(a.sTitle, 199);
}

void CAircraftVariants::Variant_Add_DetermineNewPanel(const QString &sNewPanelFile,
                                                      QString &sCurrentAircraftNewPanelFile,
                                                      QString &sCurrentAircraftNewPanelFile_AliasEntry,
                                                      QString &sCurrentAircraftNewPanelFile_FullPathToAlias,
                                                      QString &sPanelEntry)
{
    sCurrentAircraftNewPanelFile.clear();
    sCurrentAircraftNewPanelFile_AliasEntry.clear();
    sCurrentAircraftNewPanelFile_FullPathToAlias.clear();
    sPanelEntry.clear();
    const QString folder = m_aircraft.Variant_Add_DetermineNewFolder(1, sPanelEntry);
    if (folder.isEmpty()) {
        sPanelEntry.clear();
        return;
    }
    sCurrentAircraftNewPanelFile = folder + FileName_PanelCfg();
    CPanel panel;
    panel.sConfigurationFile = sNewPanelFile;
    panel.Load();
    QString source = sNewPanelFile;
    if (!panel.sAlias.isEmpty()) {
        sCurrentAircraftNewPanelFile_FullPathToAlias = panel.Alias_ConfigurationFile_Determine(panel.sAlias);
        source = sCurrentAircraftNewPanelFile_FullPathToAlias;
    }
    sCurrentAircraftNewPanelFile_AliasEntry =
        AircraftPath_Part_Get(source, 1, false) + QLatin1Char('\\') + AircraftPath_Part_Get(source, 3) + QLatin1Char('\\');
}

void CAircraftVariants::Variant_Add_DetermineNewSound(const QString &sNewSoundFile,
                                                      QString &sCurrentAircraftNewSoundFile,
                                                      QString &sCurrentAircraftNewSoundFile_AliasEntry,
                                                      QString &sCurrentAircraftNewSoundFile_FullPathToAlias,
                                                      QString &sSoundEntry)
{
    sCurrentAircraftNewSoundFile.clear();
    sCurrentAircraftNewSoundFile_AliasEntry.clear();
    sCurrentAircraftNewSoundFile_FullPathToAlias.clear();
    sSoundEntry.clear();
    const QString folder = m_aircraft.Variant_Add_DetermineNewFolder(4, sSoundEntry);
    if (folder.isEmpty()) {
        sSoundEntry.clear();
        return;
    }
    sCurrentAircraftNewSoundFile = folder + FileName_SoundCfg();
    CSound sound;
    sound.sConfigurationFile = sNewSoundFile;
    sound.Load();
    QString source = sNewSoundFile;
    if (!sound.sAlias.isEmpty()) {
        sCurrentAircraftNewSoundFile_FullPathToAlias = sound.Alias_ConfigurationFile_Determine(sound.sAlias);
        source = sCurrentAircraftNewSoundFile_FullPathToAlias;
    }
    sCurrentAircraftNewSoundFile_AliasEntry =
        AircraftPath_Part_Get(source, 1, false) + QLatin1Char('\\') + AircraftPath_Part_Get(source, 4) + QLatin1Char('\\');
}

void CAircraftVariants::Variant_Add_DetermineNewTexture(const IVariantTextureMetaGroup *clsTextureMetaGroup,
                                                        QString &sNewTextureFolder, QString &sTextureEntry)
{
    CAircraft::TextureFolderPlanned planned;
    if (clsTextureMetaGroup && clsTextureMetaGroup->HasGroups())
        planned = [clsTextureMetaGroup](const QString &candidate) {
            qint32 key = 0;
            return clsTextureMetaGroup->Search(IVariantTextureMetaGroup::SearchTexture, candidate, 0, key);
        };
    sNewTextureFolder = m_aircraft.Variant_Add_DetermineNewFolder(5, sTextureEntry, planned);
    if (sNewTextureFolder.isEmpty())
        sTextureEntry.clear();
}

bool CAircraftVariants::Variant_Add_UpdateINILines(
    QStringList &sarrayINILines, const QString &sNewHeader, const QString &sNewTitle,
    const QString &sNewVariationName, const QString &sPanelFileToCopy, QString &sNewPanelFile,
    QString &sNewPanelFile_AliasEntry, QString &sNewPanelFile_FullPathToSelectedPanelFile,
    const QString &sSoundFileToCopy, QString &sNewSoundFile, QString &sNewSoundFile_AliasEntry,
    QString &sNewSoundFile_FullPathToSelectedSoundFile, const QString &sNewTextureFolder, qint32 lngAddonMasterKey)
{
    if (!setKey(sarrayINILines, sNewHeader, CfgKey_Title(), sNewTitle)
        || !setKey(sarrayINILines, sNewHeader, CfgKey_UiVariation(), sNewVariationName))
        return false;

    QString entry, aliasTarget;
    Variant_Add_DetermineNewPanel(sPanelFileToCopy, sNewPanelFile, sNewPanelFile_AliasEntry, aliasTarget, entry);
    sNewPanelFile_FullPathToSelectedPanelFile = aliasTarget.isEmpty() ? sPanelFileToCopy : aliasTarget;
    if (sNewPanelFile.isEmpty() || !setKey(sarrayINILines, sNewHeader, AddonType_Name_Get(1), entry))
        return false;

    Variant_Add_DetermineNewSound(sSoundFileToCopy, sNewSoundFile, sNewSoundFile_AliasEntry, aliasTarget, entry);
    sNewSoundFile_FullPathToSelectedSoundFile = aliasTarget.isEmpty() ? sSoundFileToCopy : aliasTarget;
    if (sNewSoundFile.isEmpty() || !setKey(sarrayINILines, sNewHeader, AddonType_Name_Get(4), entry))
        return false;

    const QString textureFolderName = Path_GetFileName(Path_WithoutBackslash(sNewTextureFolder));
    if (!setKey(sarrayINILines, sNewHeader, AddonType_Name_Get(5), FolderName_AddonTypeWord_Remove(5, textureFolderName)))
        return false;

    if (lngAddonMasterKey > 0) {
        if (!setKey(sarrayINILines, sNewHeader, VariantKey_TextureAddonMasterKey(), QString::number(lngAddonMasterKey)))
            return false;
        for (const QString &key : {VariantKey_Locator(), VariantKey_PanelFile(), VariantKey_SoundFile(),
                                   VariantKey_TexturePath()})
            INI_Array_RemoveKey(sarrayINILines, sNewHeader, key);
    }
    return true;
}

bool CAircraftVariants::Variant_Add_PromptForDetails(bool boolUsePreDeterminedDefaults, const QString &sNewHeader,
                                                     QString &sNewTitle, QString &sNewVariationName,
                                                     QString &sCurrentAircraftNewPanelFile,
                                                     QString &sCurrentAircraftNewSoundFile,
                                                     QString &sCurrentAircraftNewTextureFolder,
                                                     const IVariantTextureGroup *clsTextureGroup,
                                                     const IVariantTextureMetaGroup *clsTextureMetaGroup,
                                                     CAircraftMgr *clsAircraftMgr)
{
    MousePointer_Set(11);
    const auto &create = AircraftVariantServices_Get().AddDialog_Create;
    std::unique_ptr<IAircraftVariantAddDialog> dialog = create ? create() : nullptr;
    MousePointer_Set(0);
    if (!dialog)
        return false;

    AircraftVariantAddDialogValues details;
    details.sNewHeader = sNewHeader;
    details.sTitle = sNewTitle;
    details.sVariation = sNewVariationName;
    if (boolUsePreDeterminedDefaults) {
        details.sPanelFile = sCurrentAircraftNewPanelFile;
        details.sSoundFile = sCurrentAircraftNewSoundFile;
        details.sTextureFolder = AircraftPath_Part_Get(sCurrentAircraftNewTextureFolder, 5);
    }
    if (!dialog->Run(m_aircraft, boolUsePreDeterminedDefaults, details, clsTextureGroup, clsTextureMetaGroup,
                     clsAircraftMgr))
        return false;
    sNewTitle = details.sTitle.trimmed();
    sNewVariationName = details.sVariation.trimmed();
    sCurrentAircraftNewPanelFile = details.sPanelFile.trimmed();
    sCurrentAircraftNewSoundFile = details.sSoundFile.trimmed();
    sCurrentAircraftNewTextureFolder = Path_AddBackslash(details.sTextureFolder.trimmed());
    return true;
}

bool CAircraftVariants::Variant_Add_UpdateCfgFiles(QString &sErrorText, const QStringList &sarrayINILines,
                                                   const QStringList &sarrayNumbers, const QString &sNewPanelFile,
                                                   const QString &sNewPanelFile_FullPathToSelectedPanelFile,
                                                   const QString &sNewSoundFile,
                                                   const QString &sNewSoundFile_FullPathToSelectedSoundFile)
{
    CAircraft &a = m_aircraft;
    sErrorText.clear();

    // The new panel and sound files come first: the entry is written only
    // when both exist, and what was made is taken back when it cannot be.
    CreatedFile newPanelFile{sNewPanelFile, Folder_Exists(Path_GetFolder(sNewPanelFile))};
    {
        CPanel current;
        current.sConfigurationFile = a.sPanelFile;
        current.Load();
        if (current.intErrorCode != 0) {
            current.Error_Show();
            sErrorText = current.ErrorText();
            return false;
        }
        CPanel created;
        created.sConfigurationFile = sNewPanelFile;
        created.sNewAlias = AircraftPath_RelativeReference_Get(
            Path_GetFolder(current.sConfigurationFile), Path_GetFolder(sNewPanelFile_FullPathToSelectedPanelFile), 3);
        created.Save(true);
        if (created.intErrorCode != 0 || !File_Exists(sNewPanelFile)) {
            created.Error_Show();
            sErrorText = created.intErrorCode != 0 ? created.ErrorText()
                                                   : QStringLiteral("Could not create '") + sNewPanelFile +
                                                         QStringLiteral("'.");
            newPanelFile.undo();
            return false;
        }
    }

    CreatedFile newSoundFile{sNewSoundFile, Folder_Exists(Path_GetFolder(sNewSoundFile))};
    {
        CSound current;
        current.sConfigurationFile = a.sSoundFile;
        current.Load();
        if (current.intErrorCode != 0) {
            current.Error_Show();
            sErrorText = current.ErrorText();
            newPanelFile.undo();
            return false;
        }
        CSound created;
        created.sConfigurationFile = sNewSoundFile;
        created.sNewAlias = AircraftPath_RelativeReference_Get(
            Path_GetFolder(current.sConfigurationFile), Path_GetFolder(sNewSoundFile_FullPathToSelectedSoundFile), 4);
        created.Save(true);
        if (created.intErrorCode != 0 || !File_Exists(sNewSoundFile)) {
            created.Error_Show();
            sErrorText = created.intErrorCode != 0 ? created.ErrorText()
                                                   : QStringLiteral("Could not create '") + sNewSoundFile +
                                                         QStringLiteral("'.");
            newSoundFile.undo();
            newPanelFile.undo();
            return false;
        }
    }

    // The line array must hold the file as it is now: an emptied or stale
    // array would write the file back without its other sections.
    if (!AircraftLines_Read(a, true)) {
        sErrorText = QStringLiteral("Could not read '") + a.sConfigurationFile + QStringLiteral("'.");
        newSoundFile.undo();
        newPanelFile.undo();
        return false;
    }
    QStringList lines = AircraftLines_Get(a);
    AircraftCfgLines_InsertAfterVariant(lines, sarrayNumbers.isEmpty() ? QString() : QString::number(sarrayNumbers.size() - 1),
                                        sarrayINILines);
    if (!AircraftLines_Write(a, lines, sErrorText)) {
        newSoundFile.undo();
        newPanelFile.undo();
        return false;
    }
    return true;
}

void CAircraftVariants::Variant_Add_UpdateDatabase(QString &sErrorText, const QString &sNewPanelFile,
                                                   const QString &sNewSoundFile)
{
    QStringList addonKeys, fileKeys;
    if (!m_aircraft.Database_AircraftIsInDatabase(addonKeys, fileKeys))
        return;
    const qint32 addonKey = String_ToLong(addonKeys.value(0), 0);
    bool ok = addonKey > 0;
    for (const QString &file : {sNewPanelFile, sNewSoundFile}) {
        if (!ok)
            break;
        CAddon_Item item;
        item.boolProcess = true;
        item.sFolder_Current = item.sFolder_Installation = item.sFolder_PreferredInstallation = Path_GetFolder(file);
        item.sName = item.sName_Installation = item.sName_PreferredInstallation = Path_GetFileName(file);
        qint32 fileKey = 0;
        ok = AddonItem_Database_Add(addonKey, item, false, false, fileKey);
    }
    if (!ok)
        sErrorText = QStringLiteral("Could not include new variant in the database.");
}
