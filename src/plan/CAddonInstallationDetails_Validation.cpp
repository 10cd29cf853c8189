// The checks a wizard page runs before the user goes on: every selected file
// has a real target folder, no two files land on one path, and the page's
// own choices are complete.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFileKinds.h"
#include "common/modArrays.h"
#include "common/modMessages.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "startup/modGlobals_App.h"

#include <algorithm>
#include <optional>

// --- the folder check -----------------------------------------------------------------------------

bool CAddonInstallationDetails::AddonItemGroup_InstallationFolders_Check(bool boolStopAtFirstProblem,
                                                                         bool boolAllTabs, qint32 category,
                                                                         const QString &sCaption,
                                                                         bool &boolAFolderIsNotProperlySpecified,
                                                                         bool &boolAFolderSharesSameTarget)
{
    // The result stays true until a selected file lacks a folder or shares its target with another
    // file that could not simply be deselected. Both outputs are reset before the first return, so
    // the caller never reads values left from an earlier run.
    bool result = true;
    boolAFolderIsNotProperlySpecified = false;
    boolAFolderSharesSameTarget = false;
    if (!CAddon_ItemGroup)
        return result;
    // These three members outlive the call: FolderCheck_ProblemFile_Get reads the two names, and
    // DocumentAndOther_AutomaticallyResolveProblems hands on the groups. They are emptied here so
    // that each run describes only its own findings.
    colAddonItemProblemGroups.clear();
    msFolderCheck_FirstWithoutFolder.clear();
    msFolderCheck_FirstSharingTarget.clear();
    // Built at the first file checked; the loop changes only the files' marks.
    std::optional<CAddon_ItemGroup::InstallationPlaceIndex> places;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        // A file that will not be installed cannot collide, so an old conflict note is dropped.
        // This comes before the category test and therefore also reaches files of other kinds.
        if (!item.boolProcess) {
            item.sFilenameConflictDetails.clear();
            continue;
        }
        // Files outside the asked category are passed over with their conflict note as it was,
        // because this run says nothing about them.
        if (!AddonItem_Category_Matches(item, boolAllTabs, category, sCaption, 0))
            continue;
        // A file still at the placeholder never reaches the target search. Two such files of the
        // same name are thus reported as lacking a folder and not as sharing one.
        if (item.sFolder_Installation == UiText_NotSelected()) {
            result = false;
            boolAFolderIsNotProperlySpecified = true;
            // Only the first such file is remembered, in the order of the collection, while the
            // loop goes on to find the rest.
            if (msFolderCheck_FirstWithoutFolder.isEmpty())
                msFolderCheck_FirstWithoutFolder = item.sZIPFolderEntry + item.sName;
            if (boolStopAtFirstProblem)
                return result;
            continue;
        }
        QStringList matches{QString()};
        // The index is built once and then used for all later files of this run. If no file gets
        // this far, it is not built at all.
        if (!places)
            places = CAddon_ItemGroup->InstallationPlaces_Index();
        // The file's own key goes along with the file, and the keys of the files it collides with
        // come back in matches. Without a collision, a note from an earlier run has to go.
        if (!CAddon_ItemGroup->SearchByInstallationNameandInstallationFolder(item, item.lngKey, boolStopAtFirstProblem,
                                                                             true, matches, *places)) {
            item.sFilenameConflictDetails.clear();
            continue;
        }
        // When the collision is settled by deselecting identical duplicates, it is not counted as
        // a problem: the result and the sharing flag stay as they are.
        if (AddonItem_IdenticalDuplicates_Deselect(item, matches)) {
            item.sFilenameConflictDetails.clear();
        } else {
            // With matches holding 3 and 7 the note reads "Same target folder as items 3 7 "; with
            // 3 alone it says "item 3 ". A space follows each key, the last one included.
            QString note = QStringLiteral("Same target folder as item");
            if (matches.size() >= 2)
                note += QLatin1Char('s');
            note += QLatin1Char(' ');
            for (const QString &key : std::as_const(matches))
                note += key + QLatin1Char(' ');
            item.sFilenameConflictDetails = note;
            QStringList group = matches;
            // Adding the file's own key and sorting gives each member of a collision the same
            // list. If files 3 and 5 collide, file 3 finds 5 and file 5 finds 3, but both arrive
            // at 3, 5, so the group is stored once. The sort is by text, which puts 10 before 9;
            // that is enough, as the order only serves the comparison.
            group.append(QString::number(item.lngKey));
            std::sort(group.begin(), group.end());
            if (!colAddonItemProblemGroups.contains(group))
                colAddonItemProblemGroups.append(group);
            result = false;
            boolAFolderSharesSameTarget = true;
            if (msFolderCheck_FirstSharingTarget.isEmpty())
                msFolderCheck_FirstSharingTarget = item.sZIPFolderEntry + item.sName;
        }
        if (boolStopAtFirstProblem)
            return result;
    }
    return result;
}

QString CAddonInstallationDetails::FolderCheck_ProblemFile_Get(bool &boolWithoutFolder) const
{
    // Answers from the last folder check, so one has to run first. A file without a folder takes
    // precedence over one that shares its target; if the check found neither, the flag is false
    // and the name is empty.
    boolWithoutFolder = !msFolderCheck_FirstWithoutFolder.isEmpty();
    return boolWithoutFolder ? msFolderCheck_FirstWithoutFolder : msFolderCheck_FirstSharingTarget;
}

// --- per-kind checks -------------------------------------------------------------------------------

bool CAddonInstallationDetails::Aircraft_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &notSpecified,
                                                                      bool &sharesTarget)
{
    // The wrappers in this section differ only in the category number and in how tabs are matched.
    // This one asks for all tabs, as do those for panels, sounds, missions and documents.
    return AddonItemGroup_InstallationFolders_Check(boolStopAtFirstProblem, true, 0, QStringLiteral("All"),
                                                    notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::Panel_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &notSpecified,
                                                                   bool &sharesTarget)
{
    return AddonItemGroup_InstallationFolders_Check(boolStopAtFirstProblem, true, 1, QStringLiteral("All"),
                                                    notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::Scenery_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &notSpecified,
                                                                     bool &sharesTarget)
{
    // Scenery, textures and AI pass false for all tabs and an empty caption, where the other
    // wrappers pass true and "All".
    return AddonItemGroup_InstallationFolders_Check(boolStopAtFirstProblem, false, 2, QString(), notSpecified,
                                                    sharesTarget);
}

bool CAddonInstallationDetails::Sound_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &notSpecified,
                                                                   bool &sharesTarget)
{
    return AddonItemGroup_InstallationFolders_Check(boolStopAtFirstProblem, true, 4, QStringLiteral("All"),
                                                    notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::Texture_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &notSpecified,
                                                                     bool &sharesTarget)
{
    return AddonItemGroup_InstallationFolders_Check(boolStopAtFirstProblem, false, 5, QString(), notSpecified,
                                                    sharesTarget);
}

bool CAddonInstallationDetails::Missions_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &notSpecified,
                                                                      bool &sharesTarget)
{
    return AddonItemGroup_InstallationFolders_Check(boolStopAtFirstProblem, true, 8, QStringLiteral("All"),
                                                    notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::AI_InstallationFolders_Validate(bool boolStopAtFirstProblem, bool &notSpecified,
                                                                bool &sharesTarget)
{
    return AddonItemGroup_InstallationFolders_Check(boolStopAtFirstProblem, false, 10, QString(), notSpecified,
                                                    sharesTarget);
}

bool CAddonInstallationDetails::DocumentAndOther_InstallationFolders_Validate(bool boolStopAtFirstProblem,
                                                                              bool &notSpecified, bool &sharesTarget)
{
    return AddonItemGroup_InstallationFolders_Check(boolStopAtFirstProblem, true, 88, QStringLiteral("All"),
                                                    notSpecified, sharesTarget);
}

// --- Next-button checks ----------------------------------------------------------------------------

bool CAddonInstallationDetails::Aircraft_InstallationChoices_Validate(bool &notSpecified, bool &sharesTarget)
{
    // The Next-button checks pass false for stopping early, so the whole list is walked. Both
    // flags can then come back set, and every colliding file gets its note, not just the first.
    return Aircraft_InstallationFolders_Validate(false, notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::Panel_InstallationChoices_Validate(bool &notSpecified, bool &sharesTarget)
{
    return Panel_InstallationFolders_Validate(false, notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::Sound_InstallationChoices_Validate(bool &notSpecified, bool &sharesTarget)
{
    return Sound_InstallationFolders_Validate(false, notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::Missions_InstallationChoices_Validate(bool &notSpecified, bool &sharesTarget)
{
    return Missions_InstallationFolders_Validate(false, notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::DocumentAndOther_InstallationChoices_Validate(bool &notSpecified, bool &sharesTarget)
{
    return DocumentAndOther_InstallationFolders_Validate(false, notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::AI_InstallationChoices_ValidateFolder(bool &notSpecified, bool &sharesTarget)
{
    return AI_InstallationFolders_Validate(false, notSpecified, sharesTarget);
}

bool CAddonInstallationDetails::Scenery_InstallationChoices_Validate(bool &notSpecified, bool &sharesTarget,
                                                                     bool &boolSceneryLibraryConfigurationProblem,
                                                                     QString &sSceneryLibraryConfigurationProblem,
                                                                     qint32 &lngSceneryGroupKey)
{
    // Folder problems are reported first, and then the scenery outputs are left untouched. They
    // are also left alone on success, so the caller must set the problem flag to false beforehand.
    if (!Scenery_InstallationFolders_Validate(false, notSpecified, sharesTarget))
        return false;
    for (const auto &e : CSceneryMetaGroup->colSceneryMetaGroup) {
        const CSceneryGroup &group = *e.item;
        // A group that is not to be entered in the library needs no title or folder, so it cannot
        // hold up the page.
        if (!group.boolUpdateSceneryLibrary)
            continue;
        // An area without a title cannot be entered in the library either.
        const QString title = group.sSceneryLibraryTitle.trimmed();
        // Three things fail a group: a title of nothing but blanks, a title still at the
        // placeholder, or an empty default folder. The placeholder is compared with the untrimmed
        // title.
        if (title.isEmpty() || group.sSceneryLibraryTitle == UiText_NotSelected()
            || group.sSceneryDefaultFolder.isEmpty()) {
            sSceneryLibraryConfigurationProblem =
                QStringLiteral("There is a problem with the scenery library configuration related to Scenery Group ")
                + QString::number(group.lngKey) + QStringLiteral(".\n\nScenery library title is not specified.");
            boolSceneryLibraryConfigurationProblem = true;
            // The key tells the caller which group to turn to. Only the first failing group is
            // reported, so a second one comes to light at the next attempt.
            lngSceneryGroupKey = group.lngKey;
            return false;
        }
    }
    return true;
}

bool CAddonInstallationDetails::Texture_InstallationChoices_Validate(bool &notSpecified, bool &sharesTarget,
                                                                     bool &boolAicraftVariantConfigurationProblem,
                                                                     QString &sAircraftVariantProblemText,
                                                                     qint32 &lngTextureGroupKey)
{
    // This follows the same contract as the scenery check: folders come first, and the variant
    // outputs are written only when a group fails, so the caller must clear the flag itself.
    if (!Texture_InstallationFolders_Validate(false, notSpecified, sharesTarget))
        return false;
    for (const auto &e : CTextureMetaGroup->colTextureMetaGroup) {
        const CTextureGroup &group = *e.item;
        // Texture groups that add no new aircraft variant have no variant choices to complete.
        if (!group.boolCreateNewAircraftVariant)
            continue;
        QString message;
        // The group check gives its reason in message. For group 2 the final text names Texture
        // Group 2, then has a blank line, then that reason.
        if (Texture_GroupChoices_Validate(group, message))
            continue;
        sAircraftVariantProblemText =
            QStringLiteral("There is a problem with the aircraft variant configuration related to Texture Group ")
            + QString::number(group.lngKey) + QStringLiteral(".\n\n") + message;
        boolAicraftVariantConfigurationProblem = true;
        lngTextureGroupKey = group.lngKey;
        return false;
    }
    return true;
}

bool CAddonInstallationDetails::Options_InstallationChoices_Validate()
{
    // A name made only of blanks counts as missing. The trimmed form serves the test alone; the
    // stored name keeps its blanks.
    if (!sAddonName.trimmed().isEmpty())
        return true;
    // The reason goes straight to the status display, since this check has no output parameters to
    // carry it.
    Status_Show(QStringLiteral("Enter a name for this addon."));
    return false;
}

QString CAddonInstallationDetails::Dialog_SelectFolder_Text(bool boolAFolderIsNotProperlySpecified,
                                                            bool boolAFolderSharesSameTarget)
{
    QString text;
    if (boolAFolderIsNotProperlySpecified)
        text = QStringLiteral("A file you are installing does not have a valid target folder. Look for a file with a "
                              "target folder of ")
               + UiText_NotSelected() + QStringLiteral(". Specify a valid target folder for this file.");
    // This assignment replaces the text above, so with both flags set the user reads only about
    // the shared target. With neither set the text stays empty.
    if (boolAFolderSharesSameTarget)
        text = QStringLiteral("A file you are installing has the same name and target folder as another file. You can "
                              "resolve the problem in one of three ways:\n\n"
                              "\t1) Flag one of the files 'Do Not Install'.\n"
                              "\t2) Rename one of the files.\n"
                              "\t3) Specify a different target folder for one of the files.\n\n"
                              "To learn more about this issue press Help.");
    return text;
}

qint32 CAddonInstallationDetails::Dialog_SelectFolder_Show(bool boolAFolderIsNotProperlySpecified,
                                                           bool boolAFolderSharesSameTarget)
{
    // The Help button belongs to the last sentence of the shared-target text, which tells the user
    // to press it. The user's answer is returned as MsgBox gives it.
    return MsgBox(Dialog_SelectFolder_Text(boolAFolderIsNotProperlySpecified, boolAFolderSharesSameTarget),
                  vbExclamation + vbMsgBoxHelpButton, QStringLiteral("Addon File Problem"), 4022);
}

// --- automatic renaming of duplicate documents --------------------------------------------------------

void CAddonInstallationDetails::DocumentAndOther_AutomaticallyResolveProblems()
{
    // Renaming is attempted only for add-ons that come from an archive; with other sources the
    // collisions stay for the user to settle.
    if (enumAddonSource != SourceArchive || !CAddon_ItemGroup)
        return;
    bool notSpecified = false;
    bool sharesTarget = false;
    // The check has to run right before the renaming because it fills colAddonItemProblemGroups.
    // It must not stop early, or only the first collision would be collected. The sharing flag is
    // tested as well, since a failure due to missing folders alone leaves no group to rename.
    if (!DocumentAndOther_InstallationFolders_Validate(false, notSpecified, sharesTarget) && sharesTarget)
        CAddon_ItemGroup->AutomaticallyResolveConflicts(colAddonItemProblemGroups);
}
