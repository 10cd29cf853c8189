// The variants of an aircraft configuration file: details, title and
// variation checks, duplicate titles, renumbering and removal.
#include "simconfig/CAircraftVariants.h"

#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CAircraftVariants_LineArray.h"
#include "simconfig/CAircraftVariants_Sections.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/IAircraftVariantServices.h"
#include "simconfig/IVariantTextureGroups.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

#include <QDateTime>

namespace {

// Compares whole elements, ignoring case: "Blue" matches "BLUE" but not "Blue 2".
bool containsNoCase(const QStringList &list, const QString &value)
{
    return list.contains(value, Qt::CaseInsensitive);
}

QString textureGroupCaption(qint32 key)
{
    return QStringLiteral("Texture Group ") + QString::number(key);
}

// The values of a variant's own section that a fully loaded entry holds (the
// aircraft window shows them): an entry that still matches the file in all of
// them describes the same section.
QStringList sectionValues(const CAircraft &a)
{
    // The order serves only to pair equal positions when two such lists are compared. Each value
    // here must be one that Load, LoadManufacturerDetails or LoadExtraInfo fills in, as
    // Variant_Remove calls just those three on the fresh entry; any other value would differ and
    // block the removal.
    return {a.sTitle,         a.sSim,           a.sModel,         a.sPanel,
            a.sSound,         a.sTexture,       a.sKB_ChecklistEntry, a.sKB_ReferencelistEntry,
            a.sIdentity_Manufacturer, a.sIdentity_Type, a.sIdentity_Variation, a.sIdentity_Role,
            a.sIdentity_CreatedBy, a.sATCID, a.sATCAirline, a.sATCFlightNumber,
            a.sDescription};
}

// Both lists come from sectionValues, so they have the same length and one index serves both. A
// change of case alone does not count as a change of the section.
bool sameSectionValues(const CAircraft &now, const CAircraft &listed)
{
    const QStringList a = sectionValues(now);
    const QStringList b = sectionValues(listed);
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

// Only the reference is kept, so the entry must outlive this object. Nothing is read here; the
// detail lists stay empty until Variant_Details_GetAll runs.
CAircraftVariants::CAircraftVariants(CAircraft &clsAircraft)
    : m_aircraft(clsAircraft)
{
}

// --- variant details --------------------------------------------------------------

void CAircraftVariants::Variant_Details_GetAll(bool boolReReadOnlyIfNecessary)
{
    CAircraft &a = m_aircraft;
    QDateTime when;
    qint64 size = 0;
    // The date and size are taken before the file is read. If the file changes during the reading,
    // the older stamp is stored and the next call sees a difference and reads again.
    const bool haveDateSize = File_GetDateTimeAndSize(a.sConfigurationFile, when, size);
    // The stamp lives in the aircraft entry but the lists live in this object, so a stamp alone
    // does not prove that the lists are filled. The test on m_headers covers a new object on an
    // entry stamped earlier; it also means that a file without variants is read on each call.
    if (boolReReadOnlyIfNecessary && !m_headers.isEmpty() && haveDateSize
        && a.dteAircraftMasterSourceTextFileLastRead_VariantGetDetails.isValid()
        && FileDateSize_AreEqual(when, size, a.dteAircraftMasterSourceTextFileLastRead_VariantGetDetails,
                                 a.lngAircraftMasterSourceTextFileLastSize_VariantGetDetails))
        return;

    // The seven lists are parallel: one index stands for the same variant in all of them. They are
    // cleared together and each pass of the loop below appends once to each.
    for (QStringList *list : {&m_headers, &m_titles, &m_variations, &m_panels, &m_sounds, &m_textureKeys, &m_textures})
        list->clear();

    QStringList names;
    // With an empty path or a missing file, names stays empty and so do the lists, which callers
    // see as no variants.
    if (!a.sConfigurationFile.isEmpty() && File_Exists(a.sConfigurationFile))
        INI_Profile_GetSectionNames(a.sConfigurationFile, names);
    for (const QString &header : AircraftHeaders_Variants(names)) {
        // Each section is loaded into an entry of its own, so the values of m_aircraft keep
        // describing its own variant.
        CAircraft variant;
        variant.sConfigurationFile = a.sConfigurationFile;
        variant.sHeader = header;
        variant.Load(false);
        variant.LoadManufacturerDetails();
        variant.LoadTVTextureAddonMasterKey();
        m_headers.append(variant.sHeader);
        m_titles.append(variant.sTitle);
        m_variations.append(variant.sIdentity_Variation);
        m_panels.append(variant.sPanel);
        m_sounds.append(variant.sSound);
        // Stored as plain decimal text; Variant_SearchByTVTextureAddonMasterKey must convert its
        // key in the same way to find it.
        m_textureKeys.append(QString::number(variant.lngTVTextureAddonMasterKey));
        m_textures.append(variant.sTexture);
    }

    if (haveDateSize) {
        a.dteAircraftMasterSourceTextFileLastRead_VariantGetDetails = when;
        a.lngAircraftMasterSourceTextFileLastSize_VariantGetDetails = size;
    } else {
        // The invalid date fails the isValid test at the top, so the next call rebuilds the lists.
        a.dteAircraftMasterSourceTextFileLastRead_VariantGetDetails = QDateTime();
        a.lngAircraftMasterSourceTextFileLastSize_VariantGetDetails = 0;
    }
}

bool CAircraftVariants::Variant_Section_Get(const QString &sHeader, QStringList &sarrayINILines)
{
    sarrayINILines.clear();
    if (!AircraftLines_Read(m_aircraft, true))
        return false;
    QStringList block;
    // The lines are collected in a local list, so the caller's list stays empty when the section
    // is not found.
    if (!INI_Array_GetSectionLines(AircraftLines_Get(m_aircraft), sHeader, block))
        return false;
    sarrayINILines = block;
    return true;
}

bool CAircraftVariants::Variant_SearchByTVTextureAddonMasterKey(qint32 lngTextureAddonMasterKey,
                                                                QString &sAircraftVariantHeader)
{
    sAircraftVariantHeader.clear();
    Variant_Details_GetAll(true);
    // Whole elements are compared, so key 12 does not match "112". When several variants carry the
    // key, the first in file order is returned.
    const qsizetype at = m_textureKeys.indexOf(QString::number(lngTextureAddonMasterKey));
    if (at < 0)
        return false;
    sAircraftVariantHeader = m_headers.at(at);
    return true;
}

// --- titles and variations -----------------------------------------------------------

bool CAircraftVariants::Validate_Common(bool boolTitle, const QString &sValue, QString &sErrorText,
                                        bool boolCheckExistingFields, bool boolCheckProposedFields,
                                        const IVariantTextureMetaGroup *clsTextureMetaGroup,
                                        const IVariantTextureGroup *clsTextureGroup)
{
    sErrorText.clear();
    // A title is judged as the file will give it back: the other titles are
    // what the reader kept of theirs.
    const QString judged = boolTitle ? CAircraft::Value_AsReadBack(sValue) : sValue;
    // Tested on the value as read back, so a title of which the reader keeps nothing is refused as
    // empty too.
    if (judged.isEmpty()) {
        sErrorText = boolTitle ? QStringLiteral("Please provide an aircraft title.")
                               : QStringLiteral("Please provide a variation name.");
        return false;
    }
    // From here on only a title clash makes the result False. A variation clash leaves it True and
    // puts a warning in sErrorText, so callers must look at the text as well as the result.
    bool valid = true;
    Variant_Details_GetAll(true);
    // The lists cover all variants in the file, the entry's own included, so checking a title that
    // the entry already has in the file reports it as used.
    if (boolCheckExistingFields && containsNoCase(boolTitle ? m_titles : m_variations, judged)) {
        if (boolTitle) {
            sErrorText = QStringLiteral("Specified title is used by another aircraft. Please enter a unique title name.");
            valid = false;
        } else {
            sErrorText = QStringLiteral("Warning: another aircraft variant uses this variation name.");
        }
    }
    // This check runs even after a clash in the file. If both find one, the text names the texture
    // group, and a title stays invalid.
    if (boolCheckProposedFields && clsTextureMetaGroup && clsTextureMetaGroup->HasGroups()) {
        // The group being edited is passed as the one to skip, so its own proposed name is not
        // taken for a clash; 0 is passed when there is no such group.
        const qint32 skip = clsTextureGroup ? clsTextureGroup->lngKey() : 0;
        qint32 match = 0;
        const int criterion = boolTitle ? IVariantTextureMetaGroup::SearchTitle : IVariantTextureMetaGroup::SearchVariation;
        if (clsTextureMetaGroup->Search(criterion, sValue, skip, match)) {
            if (boolTitle) {
                sErrorText = textureGroupCaption(match) + QStringLiteral(" already uses that title.");
                valid = false;
            } else {
                sErrorText = QStringLiteral("Warning: ") + textureGroupCaption(match)
                    + QStringLiteral(" already uses that variation name.");
            }
        }
    }
    return valid;
}

bool CAircraftVariants::Title_Validate(const QString &sTitle, QString &sErrorText, bool boolCheckExistingFields,
                                       bool boolCheckProposedFields,
                                       const IVariantTextureMetaGroup *clsTextureMetaGroup,
                                       const IVariantTextureGroup *clsTextureGroup)
{
    return Validate_Common(true, sTitle, sErrorText, boolCheckExistingFields, boolCheckProposedFields,
                           clsTextureMetaGroup, clsTextureGroup);
}

bool CAircraftVariants::Variation_Validate(const QString &sVariation, QString &sErrorText,
                                           bool boolCheckExistingFields, bool boolCheckProposedFields,
                                           const IVariantTextureMetaGroup *clsTextureMetaGroup,
                                           const IVariantTextureGroup *clsTextureGroup)
{
    return Validate_Common(false, sVariation, sErrorText, boolCheckExistingFields, boolCheckProposedFields,
                           clsTextureMetaGroup, clsTextureGroup);
}

bool CAircraftVariants::Title_FixDuplicate(QString &sErrorText, const QString &sSuffix)
{
    CAircraft &a = m_aircraft;
    sErrorText.clear();
    // Without a suffix or a title there is nothing to build, and the result is False with no
    // message.
    if (sSuffix.isEmpty() || a.sTitle.isEmpty())
        return false;
    // The first of several equal titles keeps its title.
    if (sSuffix == QLatin1String("1"))
        return true;
    if (!AircraftLines_Read(a, false)) {
        sErrorText = AircraftLines_ReadError(a);
        return false;
    }
    QStringList lines = AircraftLines_Get(a);
    QString current;
    // The tests run in order and stop at the first failure: the section must have a title, it must
    // still be the entry's title, and only then is the local copy of the lines edited. With title
    // "Jet" and suffix "2" the section gets "Jet (2)"; had the file since come to hold "Glider"
    // there, nothing would be written.
    if (!INI_Array_GetKeyValue(lines, a.sHeader, CfgKey_Title(), false, current)
        || current.compare(a.sTitle, Qt::CaseInsensitive) != 0
        || !INI_Array_SetKeyInSection(lines, a.sHeader, CfgKey_Title(),
                                      a.sTitle + QStringLiteral(" (") + sSuffix + QLatin1Char(')'), false)) {
        AircraftLines_Forget(a);
        sErrorText = QStringLiteral("Error editing ") + a.sConfigurationFile;
        return false;
    }
    return AircraftLines_Write(a, lines, sErrorText);
}

// --- renumbering ------------------------------------------------------------------

bool CAircraftVariants::AircraftMasterSourceTextFile_Reorder(QString &sErrorText, QStringList &sarrayNumbers,
                                                             bool &boolConfigurationFileChanged)
{
    // The reason for a failure is dropped here: a refusal over colliding numbers and a read or
    // write error both reach the caller as False with a message.
    bool refused = false;
    return Reorder(sErrorText, sarrayNumbers, boolConfigurationFileChanged, refused);
}

// The work behind AircraftMasterSourceTextFile_Reorder, with boolRefused added so that
// Variant_Remove can tell colliding numbers, where the file is left as it was, from a failed read
// or write.
bool CAircraftVariants::Reorder(QString &sErrorText, QStringList &sarrayNumbers, bool &boolConfigurationFileChanged,
                                bool &boolRefused)
{
    CAircraft &a = m_aircraft;
    sErrorText.clear();
    sarrayNumbers.clear();
    boolConfigurationFileChanged = false;
    boolRefused = false;
    bool result = false;
    ProcedureGuard guard(nullptr, QStringLiteral("Private Function AircraftMasterSourceTextFile_Reorder"));
    guard.step([&] {
        // Set again inside the step, so that each early return below means failure unless it sets
        // the result itself.
        result = false;
        if (!AircraftLines_Read(a, true)) {
            sErrorText = AircraftLines_ReadError(a);
            return;
        }
        QStringList newLines;
        bool changed = false;
        if (!AircraftCfgLines_Renumber(AircraftLines_Get(a), newLines, sarrayNumbers, changed, sErrorText)) {
            boolRefused = true;
            return;
        }
        // The numbers already run without gaps: success, with no write and with
        // boolConfigurationFileChanged left False, so callers need not reload their lists.
        if (!changed) {
            result = true;
            return;
        }
        // Set before the write, so it is True even when the write fails.
        boolConfigurationFileChanged = true;
        result = AircraftLines_Write(a, newLines, sErrorText);
    });
    return result && guard.ok();
}

// --- removing a variant ---------------------------------------------------------------

bool CAircraftVariants::Variant_Remove(QString &sErrorText, bool &boolUserAborted, bool boolSkipClientConfirmation,
                                       bool &boolConfigurationFileChanged, bool boolDeletePictures)
{
    CAircraft &a = m_aircraft;
    sErrorText.clear();
    boolUserAborted = false;
    boolConfigurationFileChanged = false;

    if (!boolSkipClientConfirmation) {
        // Sets both outputs for a refusal and returns False, so each prompt can end the method
        // with a single return.
        auto aborted = [&] {
            sErrorText = QStringLiteral("Remove operation was aborted.");
            boolUserAborted = true;
            return false;
        };
        // The second button, No, is the default, and any answer other than Yes aborts. Nothing has
        // been read or changed yet.
        if (MsgBox(QStringLiteral("Are you sure you want to permanently remove '") + a.sTitle + QStringLiteral("'?"),
                   vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm Removal"))
            != vbYes)
            return aborted();
        CAircraftMgr manager;
        // The second question comes only for a configuration file recognised as shipped with the
        // simulator; for others the && skips the message box.
        if (manager.Aircraft_IsAShippedFSAircraft(a.sConfigurationFile)
            && MsgBox(QStringLiteral("'") + a.sTitle + QStringLiteral("' is part of an original ") + SimulatorName_Get(2)
                          + QStringLiteral(" addon. Are you certain you want to permanently remove it?"),
                      vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Confirm Removal of Original Addon"))
                   != vbYes)
            return aborted();
    }

    // Declared outside the step because the code after it decides by this flag whether files and
    // database records may be touched.
    bool removed = false;
    bool renumberRefused = false;
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Variant_Remove"));
    const bool stepOk = guard.step([&] {
        removed = false;
        if (!AircraftLines_Read(a, true)) {
            sErrorText = AircraftLines_ReadError(a);
            return;
        }
        // Only the section this entry describes (the first of that name) goes;
        // a second section of the same name is another variant.
        QList<AircraftCfgSection> sections = AircraftCfg_Sections_Split(AircraftLines_Get(a));
        qsizetype at = -1;
        // The search starts at 1, so element 0 is never a candidate for removal, and it ends at
        // the first match because at is then no longer negative.
        for (qsizetype i = 1; i < sections.size() && at < 0; ++i)
            if (sections.at(i).sName.compare(a.sHeader, Qt::CaseInsensitive) == 0)
                at = i;
        if (a.sHeader.isEmpty() || at < 0) {
            AircraftLines_Forget(a);
            sErrorText = QStringLiteral("Error editing ") + a.sConfigurationFile;
            return;
        }
        // The user confirmed the removal of the variant listed: when the file
        // was changed since (another window removed a variant and renumbered
        // the rest), the section may hold another variant now.
        // Two variants may share a title, so the section must still hold
        // the values the window showed, not only the title.
        if (!boolSkipClientConfirmation) {
            // A fresh entry is read from the file under the same header and compared with the one
            // listed. All three loaders are needed, since sameSectionValues compares values from
            // each of them.
            CAircraft now;
            now.sConfigurationFile = a.sConfigurationFile;
            now.sHeader = a.sHeader;
            now.Load(false);
            now.LoadManufacturerDetails();
            now.LoadExtraInfo();
            if (!sameSectionValues(now, a)) {
                sErrorText = QLatin1Char('\'') + a.sTitle + QStringLiteral("' is no longer [") + a.sHeader
                    + QStringLiteral("] of '") + a.sConfigurationFile
                    + QStringLiteral("': the file was changed after it was listed. Nothing was removed.");
                return;
            }
        }
        // Must be worked out before removeAt, while the index is still valid. A final line end
        // shows as an empty last line, which belongs to the last section: with [fltsim.0],
        // title=A, [fltsim.1], title=B and "", removing fltsim.1 takes the "" away too, and it is
        // appended again below.
        const bool hadFinalLineEnd = sections.at(at).lines.last().isEmpty() && at == sections.size() - 1;
        sections.removeAt(at);
        QStringList lines;
        for (const AircraftCfgSection &section : std::as_const(sections))
            lines += section.lines;
        if (hadFinalLineEnd && (lines.isEmpty() || !lines.last().isEmpty()))
            lines.append(QString());
        // Covers a file that held only the removed section and had no final line end, so that the
        // write gets at least one line.
        if (lines.isEmpty())
            lines.append(QString());
        // If the write fails, removed is still False and the method ends before any picture,
        // panel, sound or record is deleted.
        if (!AircraftLines_Write(a, lines, sErrorText))
            return;
        removed = true;

        QString message;
        QStringList numbers;
        // Closes the gap left by the removal: with variants 0, 1 and 2, removing 1 leaves 0 and 2,
        // which become 0 and 1, and boolConfigurationFileChanged turns True. A refusal over
        // colliding numbers keeps the removal as a success with a message; another failure returns
        // False and skips the clean-up below.
        if (!Reorder(message, numbers, boolConfigurationFileChanged, renumberRefused)) {
            if (renumberRefused) {
                // The variant is gone; the numbering waits until the
                // collision is resolved.
                sErrorText = message;
            } else {
                sErrorText = QStringLiteral("Error reordering");
                removed = false;
            }
        }
    });
    if (!stepOk || !removed)
        return false;

    // The files go first, because the database step looks up its records by the paths of the files
    // that were really deleted.
    const QStringList deleted = Variant_Remove_DeleteCfgFilesAndFolder(boolDeletePictures);
    // The section is already gone, so a database failure only leaves a message and the result
    // stays True. sErrorText can therefore be filled on success.
    if (!Variant_Remove_UpdateDatabase(deleted))
        sErrorText = QStringLiteral("Could not remove addon database record.");
    return true;
}

QStringList CAircraftVariants::Variant_Remove_DeleteCfgFilesAndFolder(bool boolDeletePictures)
{
    CAircraft &a = m_aircraft;
    QStringList deleted;
    // The section is gone from the file: every variant listed now is another
    // one, whatever name the renumbering gave it.
    Variant_Details_GetAll(true);

    if (boolDeletePictures) {
        const auto &deletePicture = AircraftVariantServices_Get().Picture_Delete;
        // The picture is kept while a remaining variant has the same texture value. The service is
        // a callable that may be unset, in which case no picture is deleted.
        if (deletePicture && !containsNoCase(m_textures, a.sTexture))
            deletePicture(a);
    }

    // Deletes a panel or sound file only if it is an alias, that is, only points to another one,
    // and no remaining variant has the same value. If the removed variant had panel value "2" and
    // another still has "2", the file stays. A file that is not an alias is always kept.
    auto deleteIfUnusedAlias = [&](const QString &file, bool isAlias, const QStringList &values, const QString &value) {
        if (file.isEmpty() || !isAlias || containsNoCase(values, value))
            return;
        File_Delete(file, FileDelete_ClearAndDelete);
        // A file that could not be deleted is not reported, so its database record stays along
        // with it.
        if (File_Exists(file))
            return;
        deleted.append(file);
        // Comes after the deletion, as the folder can only be empty once the file is gone.
        Folder_RemoveIfEmpty(Path_GetFolder(file));
    };

    // The alias is read from the file itself, so the panel must be loaded before the file is
    // deleted. sPanelFile is the path to delete, while sPanel is the section's value that is
    // compared with the other variants.
    CPanel panel;
    panel.sConfigurationFile = a.sPanelFile;
    panel.Load();
    deleteIfUnusedAlias(a.sPanelFile, !panel.sAlias.isEmpty(), m_panels, a.sPanel);

    CSound sound;
    sound.sConfigurationFile = a.sSoundFile;
    sound.Load();
    deleteIfUnusedAlias(a.sSoundFile, !sound.sAlias.isEmpty(), m_sounds, a.sSound);
    return deleted;
}

bool CAircraftVariants::Variant_Remove_UpdateDatabase(const QStringList &sarrayDeletedFiles)
{
    // No deleted file means no record to remove, so the database is not opened and this counts as
    // success.
    if (sarrayDeletedFiles.isEmpty())
        return true;
    QStringList addonKeys, fileKeys;
    // An aircraft that is not in the database has no records to clean up, which is success too.
    // addonKeys is used below to check who owns each record.
    if (!m_aircraft.Database_AircraftIsInDatabase(addonKeys, fileKeys))
        return true;
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rs;
    if (!AddonDetails_Table_Open(db, rs)) {
        Addon_Database_Close(db);
        return false;
    }
    // One failed deletion does not stop the loop: the other files are still handled, the recordset
    // and database are closed, and the failure is reported at the end.
    bool result = true;
    for (const QString &file : sarrayDeletedFiles) {
        QStringList keys, owners;
        QList<AddonDetailsKeyPair> pairs;
        // A deleted file with no record in the database is simply passed over; it does not make
        // the result False.
        if (!AddonDetails_Keys_GetByPreferredInstallTo(Path_GetFileName(file), Path_GetFolder(file), keys, owners,
                                                       false, false, true, &pairs)
            || pairs.isEmpty())
            continue;
        // Only a record of the aircraft's own addon is deleted; one that belongs to another addon
        // stays. If addonKeys is empty, value(0) gives an empty string, which equals no number, so
        // nothing is deleted.
        if (QString::number(pairs.first().addonKey) != addonKeys.value(0))
            continue;
        if (!AddonDetails_Record_Delete(rs, pairs.first().addonKey, pairs.first().fileKey))
            result = false;
    }
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return result;
}
