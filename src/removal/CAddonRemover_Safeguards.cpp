// The removal's safeguards: what other content borrows from the add-on
// (effects, gauges, sounds), the questions about panels and sound packages
// that other aircraft alias, and the warning for the simulator's own add-ons.
//
// The checks only decide: the borrowers are restored or re-pointed by
// DependentContent_Update once every check and the warning said go on, so a
// later No leaves every borrower as it was.
#include "removal/CAddonRemover.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/HourglassScope.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modMessages.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "platform/Drives.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "simconfig/IContentSelectDialog.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormBase.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modStatusBar.h"

#include <QPointer>

#include <utility>

namespace {

// A check's answer "go on" (True).
constexpr qint16 dependency_GoOn = -1;

// The texts and choices in which the panel and sound twins differ.
struct DependencyKindTexts {
    const char *caption;
    const char *firstLine;
    const char *listHead;
    // Put in front of each borrower's path in the message: a tab for panels, nothing for sounds.
    const char *listLinePrefix;
    const char *explanation;
    const char *lastLine;
    const char *checkBox;
    // Ends with an opening quote; Replacement_Assign adds the name of the removed content and the
    // closing quote.
    const char *pickerCaption;
    // The name Forms_Create gets; the form it yields must also implement IContentSelectDialog, or
    // no choice is offered.
    const char *pickerForm;
    const char *stepText;
    const char *updated;
    const char *notUpdated;
    // Also ends with an opening quote; DependentContent_Update adds the borrower's path and "'."
    // behind it.
    const char *notRestored;
};

// Both tables are function statics, so the returned reference stays valid for as long as the
// program runs and callers may hold on to it.
const DependencyKindTexts &dependencyKind_Texts(bool sound)
{
    static const DependencyKindTexts panel{
        "Confirm Panel Removal",
        "Another addon uses the panel you are removing. Continue anyway?",
        "The following addon(s) make use of the panel being removed:",
        "\t",
        "If you remove this panel, the addons listed above will no longer function properly. You can correct this "
        "problem by assigning new panel references for these addons.",
        "Select Yes to remove the panel. Select No to abort.",
        "Assign new panel references now",
        "Select a panel to replace '",
        "frmPanel_Select",
        "Updating dependent panels...",
        "Dependent panels were updated to reference the replacement panel you selected.",
        "Dependent panels may NOT have been updated to reference the replacement panel you selected.",
        "Dependent panel could NOT be restored from its backup: '",
    };
    static const DependencyKindTexts soundTexts{
        "Confirm Sound Removal",
        "Another addon uses the sound addon you are removing. Continue anyway?",
        "The following addon(s) make use of the sound addon being removed:",
        "",
        "If you remove this sound addon, the addons listed above will no longer function properly. You can correct "
        "this problem by assigning new sound references for these addons.",
        "Select Yes to remove the sound addon. Select No to abort.",
        "Assign new sound references now",
        "Select a sound to replace '",
        "frmSound_Select",
        "Updating dependent sounds...",
        "Dependent sounds were updated to reference the replacement sound you selected.",
        "Dependent sounds may NOT have been updated to reference the replacement sound you selected.",
        "Dependent sound could NOT be restored from its backup: '",
    };
    return sound ? soundTexts : panel;
}

// Whether a dependency cache is built for this run (the frame the three share).
bool dependencyCache_Applies(qint32 method, const CAddon_ItemGroup &group, bool kindFound)
{
    // With these methods the three cache methods return before they load anything, which spares
    // the user a scan of all aircraft, panels or sounds.
    if (method == RemovalMethod_None || method == RemovalMethod_RecordsOnly || method == RemovalMethod_Copy)
        return false;
    return group.enumAddonInstallationCategory != 2 && !group.colAddonItems.IsEmpty() && kindFound;
}

// Keyed lists (a collection of text arrays) as the file stage reads them.
void dependencyCache_Take(const Collection &from, QMap<QString, QStringList> &to, QStringList *keys = nullptr)
{
    // The collection counts from 1, not from 0. The target map is emptied first, but the key list
    // is not: the caller clears it, so that several calls can add to one list. A key that is
    // already there is not added twice, and the order of first appearance is kept.
    to.clear();
    for (int i = 1; i <= from.count(); ++i) {
        const QString key = from.key(i);
        to.insert(key, from.item(i).toStringList());
        if (keys && !keys->contains(key))
            keys->append(key);
    }
}

// The two lists without the empty placeholder element the loaders may leave.
void dependencyCache_PathsAndAliases(const QStringList &paths, const QStringList &aliases, QStringList &pathsOut,
                                     QStringList &aliasesOut)
{
    // Path and alias are kept or dropped as a pair, so index i means the same file in both
    // results. Paths {a, "", b} with aliases {"", x, " y "} become {a, b} and {"", y}. An alias
    // list that is too short yields empty aliases instead of a bad index.
    pathsOut.clear();
    aliasesOut.clear();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (paths.at(i).trimmed().isEmpty())
            continue;
        pathsOut.append(paths.at(i));
        aliasesOut.append(aliases.value(i).trimmed());
    }
}

// The keys the managers file their keyed lists under: the paths in lower case.
QStringList dependencyCache_Keys(const QStringList &paths)
{
    // One key for each path in the same order, so that the keys still line up by index with the
    // alias list stored beside them.
    QStringList keys;
    for (const QString &path : paths)
        keys.append(path.toLower());
    return keys;
}

// The canonical form of a folder for comparing: "." and ".." applied, "/"
// read as "\", letter case ignored (upper-cased).
QString dependency_FolderKey(const QString &folder)
{
    // The backslash is added before normalizing, so a folder given with or without it yields one
    // key: "C:\Sim\Panel" and "c:\sim\x\..\panel\" compare equal. If normalizing yields nothing,
    // the trimmed input is used, so that two folders which can't be normalized don't both end up
    // as the same empty key.
    const QString normal = ProgramPath_Normalize(Path_AddBackslash(folder.trimmed()));
    return Name_UpperNtfs(normal.isEmpty() ? Path_AddBackslash(folder.trimmed()) : normal);
}

} // namespace

// --- caches -------------------------------------------------------------------------

void CAddonRemover::DependencyCache_LeavingFiles()
{
    // Under the keys the caches file the configuration files by. A file of a
    // subset removal that is not selected stays, and so does its use; so does
    // a configuration file another installed add-on holds too (one it
    // replaced), which the file stage keeps for that add-on.
    mDependencies.leavingKeys.clear();
    // Runs over the plan's items and files each one under folder plus name in lower case, the same
    // form dependencyCache_Keys gives the panel and sound files. Both sides must keep to that
    // form, or a leaving file would no longer be matched with its cache entry.
    for (const auto &e : CAddonInstallationDetails->CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        if (!item.boolProcess)
            continue;
        // Only items of these five types are looked up for another owner; an item of another type
        // counts as leaving as soon as it is selected. The owner's key is filled in by the call
        // but not needed here, since only the yes or no matters.
        const qint32 type = item.enumAddonFileType();
        qint32 owner = 0;
        if ((type == 34 || type == 41 || type == 36 || type == 37 || type == 39) &&
            AddonDetails_OtherInstalledOwner_Find(item.lngKey, item.sName_Installation, item.sFolder_Installation,
                                                  owner))
            continue;
        mDependencies.leavingKeys.insert(
            (Path_AddBackslash(item.sFolder_Installation) + item.sName_Installation).toLower());
    }
}

// Loads all aircraft, reduces them to pairs of configuration file and section, and has the manager
// collect the effects and effect textures for those pairs. The results go into mDependencies,
// keyed as the manager keys them.
void CAddonRemover::CacheEffectsData()
{
    CurrentProcedureName = QStringLiteral("Private Sub CacheEffectsData");
    const CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    if (!dependencyCache_Applies(enumRemovalMethod, group, group.boolFoundEffects))
        return;
    const HourglassScope hourglass;
    if (boolShowStatusMessages)
        ControlStatusBar_PanelText_Set(QStringLiteral("Determining effects dependencies..."));
    CAircraftMgr manager;
    manager.Initialize(false, false, false, false, stsbarForm, nullptr);
    manager.Aircraft_LoadAll(false);
    QStringList names, files, headers, manufacturers, models, variations, manufacturersUnique, createdBy, roles,
        categories;
    // Only the files and section headers are used further on; the other lists are there because
    // the call fills them all.
    manager.Arrays_All_Get(names, files, headers, manufacturers, models, variations, manufacturersUnique, createdBy,
                           roles, categories);
    msarrayAllAircraftCfgFiles.clear();
    msarrayAllAircraftSections.clear();
    // File and header are appended together, so both arrays stay in step. A configuration file can
    // appear more than once here, once for each of its sections, and a missing header becomes an
    // empty string.
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files.at(i).trimmed().isEmpty())
            continue;
        msarrayAllAircraftCfgFiles.append(files.at(i));
        msarrayAllAircraftSections.append(headers.value(i));
    }
    Collection effects, textures;
    manager.Aircraft_Effects_Load(msarrayAllAircraftCfgFiles, msarrayAllAircraftSections, effects, textures);
    // One key per aircraft configuration file: its variants are one user.
    mDependencies.aircraftKeys.clear();
    // Both calls add to aircraftKeys, which was cleared just before. An aircraft that has textures
    // but no effects files therefore still gets its key, and one that has both is listed once.
    dependencyCache_Take(effects, mDependencies.aircraftEffectsFiles, &mDependencies.aircraftKeys);
    dependencyCache_Take(textures, mDependencies.aircraftEffectsTextures, &mDependencies.aircraftKeys);
    if (boolShowStatusMessages)
        ControlStatusBar_PanelText_Set(QString());
}

// Fills two sets of data from one load: the file and alias arrays, which References_Get later
// searches for borrowers, and the keyed gauge lists in mDependencies.
void CAddonRemover::CachePanelGaugeData()
{
    CurrentProcedureName = QStringLiteral("Private Sub CachePanelGaugeData");
    const CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    // A package with a panel configuration but no gauges must pass as well, because the search for
    // borrowed panels needs the arrays filled here.
    if (!dependencyCache_Applies(enumRemovalMethod, group,
                                 group.boolFoundPanelGauge || group.boolFoundPanelConfiguration))
        return;
    const HourglassScope hourglass;
    if (boolShowStatusMessages)
        ControlStatusBar_PanelText_Set(QStringLiteral("Determining gauge dependencies..."));
    CPanelMgr manager;
    QStringList names, files, aliases, titles;
    manager.Panels_All_Load(names, files, aliases, titles, nullptr);
    // Must run before the gauges are loaded: the loader gets the cleaned arrays, and the panel
    // keys below are made from the same ones. A blank path left in would produce an empty key.
    dependencyCache_PathsAndAliases(files, aliases, msarrayAllPanelCfgFiles, msarrayAllPanelAliases);
    Collection gauges, collections, collectionsUnique, folders, types;
    manager.Panels_All_Gauges_Load(msarrayAllPanelCfgFiles, msarrayAllPanelAliases, gauges, collections,
                                   collectionsUnique, folders, types);
    // The file stage reads the panels by the key the loader files them
    // under; the cabinet names are the collection parts, which run in step
    // with the gauge folders.
    mDependencies.panelKeys = dependencyCache_Keys(msarrayAllPanelCfgFiles);
    mDependencies.panelAliases = msarrayAllPanelAliases;
    dependencyCache_Take(gauges, mDependencies.panelGaugeNames);
    dependencyCache_Take(collections, mDependencies.panelGaugeCollectionNames);
    dependencyCache_Take(collections, mDependencies.panelGaugeCabinetNames);
    dependencyCache_Take(folders, mDependencies.panelGaugeFolders);
    if (boolShowStatusMessages)
        ControlStatusBar_PanelText_Set(QString());
}

// The sound twin of CachePanelGaugeData: the file and alias arrays serve the search for borrowers,
// the keyed lists of audio names and folders go to mDependencies. The events are loaded with them
// but not kept.
void CAddonRemover::CacheSoundWAVData()
{
    CurrentProcedureName = QStringLiteral("Private Sub CacheSoundWAVData");
    const CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    // A sound package without audio files still has borrowers to look for.
    if (!dependencyCache_Applies(enumRemovalMethod, group, group.boolFoundSound || group.boolFoundSoundConfiguration))
        return;
    const HourglassScope hourglass;
    if (boolShowStatusMessages)
        ControlStatusBar_PanelText_Set(QStringLiteral("Determining sound dependencies..."));
    CSoundMgr manager;
    QStringList names, files, aliases;
    manager.Sounds_All_Load(names, files, aliases, nullptr);
    dependencyCache_PathsAndAliases(files, aliases, msarrayAllSoundCfgFiles, msarrayAllSoundAliases);
    Collection wavs, folders, events;
    manager.Sounds_All_Wavs_Load(msarrayAllSoundCfgFiles, msarrayAllSoundAliases, wavs, folders, events);
    // Keys and aliases are both taken from the cleaned arrays, so soundKeys and soundAliases match
    // index by index.
    mDependencies.soundKeys = dependencyCache_Keys(msarrayAllSoundCfgFiles);
    mDependencies.soundAliases = msarrayAllSoundAliases;
    dependencyCache_Take(wavs, mDependencies.soundFileNames);
    dependencyCache_Take(folders, mDependencies.soundFileFolders);
    if (boolShowStatusMessages)
        ControlStatusBar_PanelText_Set(QString());
}

// --- borrowers ----------------------------------------------------------------------

bool CAddonRemover::Remove_Panel_GetPanelReferences(const CAddon_Item &item, QStringList &sarrayReferences) const
{
    return References_Get(false, item, sarrayReferences);
}

bool CAddonRemover::Remove_Sound_GetSoundReferences(const CAddon_Item &item, QStringList &sarrayReferences) const
{
    return References_Get(true, item, sarrayReferences);
}

// Finds the configuration files whose alias leads to the folder of the given item, and returns
// whether there are any. It reads only the arrays filled by CachePanelGaugeData or
// CacheSoundWAVData, so one of these must have run before; with empty arrays the answer is false.
bool CAddonRemover::References_Get(bool boolSound, const CAddon_Item &item, QStringList &sarrayReferences) const
{
    sarrayReferences.clear();
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    const QStringList &files = boolSound ? msarrayAllSoundCfgFiles : msarrayAllPanelCfgFiles;
    const QStringList &aliases = boolSound ? msarrayAllSoundAliases : msarrayAllPanelAliases;
    // Compared with the folder the item is in now, not with its installation folder.
    const QString removed = dependency_FolderKey(item.sFolder_Current);
    // The bound on both sizes keeps the index valid even if the two arrays should differ in
    // length.
    for (qsizetype i = 0; i < aliases.size() && i < files.size(); ++i) {
        // Without an alias the file has its own definitions and borrows from nobody.
        if (aliases.at(i).isEmpty())
            continue;
        const QString &borrower = files.at(i);
        // "/" separates folders as a backslash does.
        const QString target = AddonCfgPath_Resolve(borrower, QString(aliases.at(i)).replace(QLatin1Char('/'), QLatin1Char('\\')));
        // The whole folder must match. An alias that leads to "...\panel.ifr\" is no borrower of
        // "...\panel\", though the names begin alike.
        if (target.isEmpty() || dependency_FolderKey(target) != removed)
            continue;
        // A file that names its own folder borrows nothing (a damaged alias).
        if (dependency_FolderKey(Path_GetFolder(borrower)) == removed)
            continue;
        // Borrowers that go with the add-on do not count.
        const bool own = boolSound ? plan.CSoundMetaGroup && plan.CSoundMetaGroup->SearchByConfigurationFile(borrower)
                                   : plan.CPanelMetaGroup && plan.CPanelMetaGroup->SearchByConfigurationFile(borrower);
        // Paths that differ only in letter case are one borrower, so it is shown to the user and
        // updated only once.
        if (own || sarrayReferences.contains(borrower, Qt::CaseInsensitive))
            continue;
        sarrayReferences.append(borrower);
    }
    return !sarrayReferences.isEmpty();
}

// --- the checks -----------------------------------------------------------------------

qint16 CAddonRemover::Remove_Panel_CheckPanelDependencies(CAddon_Item &item)
{
    CurrentProcedureName = QStringLiteral("Private Function Remove_Panel_CheckPanelDependencies");
    return Dependencies_Check(false, item);
}

qint16 CAddonRemover::Remove_Sound_CheckSoundDependencies(CAddon_Item &item)
{
    CurrentProcedureName = QStringLiteral("Private Function Remove_Sound_CheckSoundDependencies");
    return Dependencies_Check(true, item);
}

// Answers -1 to go on, vbYesToAll to go on when the user has just chosen that, and 0 or vbNoToAll
// to refuse. Borrowers are not changed here: an agreed removal only adds an entry to
// mDependentChanges, which DependentContent_Update works off later.
qint16 CAddonRemover::Dependencies_Check(bool boolSound, CAddon_Item &item)
{
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    const CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;
    const DependencyKindTexts &texts = dependencyKind_Texts(boolSound);
    // References to the members, not copies: what is written to them below is remembered for the
    // next add-on of the same run. Panels and sounds have separate members, so Yes to All for
    // panels does not answer for sounds.
    qint32 &choice = boolSound ? intDependentSoundGlobalRemovalChoice : intDependentPanelGlobalRemovalChoice;
    bool &promptForReplacement = boolSound ? boolDependentSoundGlobalPromptForReplacementChoice
                                           : boolDependentPanelGlobalPromptForReplacementChoice;
    const bool found = boolSound ? group.boolFoundSoundConfiguration : group.boolFoundPanelConfiguration;
    const QStringList &aliases = boolSound ? msarrayAllSoundAliases : msarrayAllPanelAliases;

    // These cases go on without a question. An empty alias array means that no panel or sound
    // files were cached, so there is nothing to search.
    if (plan.enumAddonInstallationCategory == 2 || enumRemovalMethod == RemovalMethod_RecordsOnly
        || enumRemovalMethod == RemovalMethod_Copy || !found || aliases.isEmpty())
        return dependency_GoOn;

    // A remembered No to All refuses only an add-on that has borrowers.
    QStringList references;
    if (!References_Get(boolSound, item, references))
        return dependency_GoOn;
    if (choice == vbNoToAll)
        return 0;

    if (boolShowStatusMessages)
        ControlStatusBar_PanelText_Set(QStringLiteral("One or more addons depend on the addon you are removing..."));
    // Clears the status text on each way out from here on, including the early return for a
    // remembered Yes to All. It holds its own copy of the flag, so text that was set is cleared
    // even if the flag changes while a dialog is open.
    struct StatusClear {
        bool on;
        ~StatusClear()
        {
            if (on)
                ControlStatusBar_PanelText_Set(QString());
        }
    } statusClear{boolShowStatusMessages};

    // Both branches queue one entry for this item. An empty file name in the entry stands for
    // restoring the borrowers from their backups; Replacement_Assign queues the chosen file, or an
    // empty name as well if nothing was chosen.
    const auto assign = [&](bool replace) {
        if (replace)
            Replacement_Assign(boolSound, item, references);
        else
            mDependentChanges.append(DependentChange{boolSound, references, QString()});
    };
    // The question is skipped, but with the box ticked earlier the picker still opens for this
    // add-on, since each removed package needs its own replacement.
    if (choice == vbYesToAll) {
        assign(promptForReplacement);
        return dependency_GoOn;
    }

    const QString crlf = QStringLiteral("\r\n");
    QString message = QString::fromLatin1(texts.firstLine) + crlf + crlf + QString::fromLatin1(texts.listHead) + crlf
                      + crlf;
    for (const QString &reference : std::as_const(references))
        message += QString::fromLatin1(texts.listLinePrefix) + reference + crlf;
    message += crlf + QString::fromLatin1(texts.explanation) + crlf + crlf + QString::fromLatin1(texts.lastLine);
    qint16 yesMethod = 0;
    // Goes in as true and is read after the dialog: it decides between picking a replacement and
    // restoring the backups.
    bool ticked = true;
    const qint16 answer = ConfirmDialog_WithCheckBox_Show(QString::fromLatin1(texts.caption), message, false, 2, 0,
                                                          yesMethod, QString::fromLatin1(texts.checkBox), true, ticked,
                                                          4000);
    switch (answer) {
    case vbYes:
    case vbYesToAll:
        // A plain Yes stores 0 and so holds for this add-on only; the next one with borrowers is
        // asked about again. Yes to All is stored, together with the state of the box.
        choice = answer == vbYesToAll ? vbYesToAll : 0;
        promptForReplacement = ticked;
        assign(ticked);
        return answer == vbYesToAll ? qint16(vbYesToAll) : dependency_GoOn;
    // Queues nothing, so the borrowers stay as they are. The stored answer makes later calls
    // return 0 for add-ons with borrowers, without a dialog.
    case vbNoToAll:
        choice = vbNoToAll;
        promptForReplacement = false;
        return vbNoToAll;
    // No, and any answer not named above, such as a closed dialog, refuses this one add-on and
    // leaves the next one to be asked about.
    default:
        choice = 0;
        promptForReplacement = false;
        return 0;
    }
}

// --- replacements ---------------------------------------------------------------------

void CAddonRemover::Remove_Panel_AssignReplacementPanel(const CAddon_Item &item, const QStringList &sarrayReferences)
{
    Replacement_Assign(false, item, sarrayReferences);
}

void CAddonRemover::Remove_Sound_AssignReplacementSound(const CAddon_Item &item, const QStringList &sarrayReferences)
{
    Replacement_Assign(true, item, sarrayReferences);
}

// Lets the user pick a replacement and queues the result; the aliases themselves are not written
// here. Exactly one entry is added whether or not a choice was made, so the borrowers are never
// forgotten after a Yes.
void CAddonRemover::Replacement_Assign(bool boolSound, const CAddon_Item &item, const QStringList &sarrayReferences)
{
    const DependencyKindTexts &texts = dependencyKind_Texts(boolSound);
    // The removed configuration file serves twice: it is loaded to get the name shown in the
    // picker's caption, and it is handed to the picker along with the caption.
    const QString removedFile = Path_AddBackslash(item.sFolder_Current) + item.sName;
    QString name;
    if (boolSound) {
        CSound sound;
        sound.sConfigurationFile = removedFile;
        sound.Load();
        name = sound.sName;
    } else {
        CPanel panel;
        panel.sConfigurationFile = removedFile;
        panel.Load();
        name = panel.sName;
    }
    QString chosen;
    // A guarded pointer, because the form can be destroyed while the user has it open. It turns
    // null then, and the checks below see that.
    QPointer<CFormBase> form = Forms_Create(QString::fromLatin1(texts.pickerForm));
    // Also null when no form was created or the form does not implement the interface; the choice
    // then stays empty and the borrowers are restored instead.
    if (auto *picker = dynamic_cast<IContentSelectDialog *>(form.data())) {
        const QString caption = QString::fromLatin1(texts.pickerCaption) + name + QLatin1Char('\'');
        bool picked = false;
        if (boolSound) {
            CSoundMgr manager;
            manager.Initialize();
            picked = manager.Sound_Select(*picker, caption, removedFile, QString());
        } else {
            CPanelMgr manager;
            picked = manager.Panel_Select(*picker, caption, removedFile, QString());
        }
        // The picker is a part of the form, so it may be asked for its choice only while the form
        // still exists.
        if (picked && form)
            chosen = picker->Choice_Get().configurationFile.trimmed();
    }
    if (form) {
        // Set before Form_Unload, so that the unload already finds it.
        form->mboolPerformTrueUnload = true;
        form->Form_Unload();
    }
    // Nothing chosen: the borrowers get their own definitions back.
    mDependentChanges.append(DependentChange{boolSound, sarrayReferences, chosen});
}

// Works off the queue filled by the checks. An entry with a file re-points the aliases of its
// borrowers, an entry without one restores their backups, and the outcome goes to the lists of
// special actions done and failed.
void CAddonRemover::DependentContent_Update()
{
    CurrentProcedureName = QStringLiteral("Private Sub DependentContent_Update");
    // Takes the entries out and leaves the member empty, so a second call does not apply the same
    // changes again.
    const QList<DependentChange> changes = std::exchange(mDependentChanges, {});
    for (const DependentChange &change : changes) {
        const DependencyKindTexts &texts = dependencyKind_Texts(change.boolSound);
        // Fresh for each entry, so that failures of one package are not reported again with the
        // next. Only the restore branch names the files; the update branch reports a single line
        // for the whole entry.
        QStringList failed;
        if (!change.sNewBaseFile.isEmpty()) {
            if (boolShowStatusMessages)
                ControlStatusBar_PanelText_Set(QString::fromLatin1(texts.stepText));
            // The aliases are re-pointed at the folder of the chosen file.
            const bool updated =
                change.boolSound
                    ? CSoundMgr().Sound_BatchUpdateAliases(change.sarrayReferences, QString(), false, QString(),
                                                           change.sNewBaseFile, &failed)
                    : CPanelMgr().Panel_BatchUpdateAliases(change.sarrayReferences, QString(), false, QString(),
                                                           change.sNewBaseFile, &failed);
            if (updated)
                mcolSpecialActions << QString::fromLatin1(texts.updated);
            else
                mcolFailedSpecialActions << QString::fromLatin1(texts.notUpdated);
            if (boolShowStatusMessages)
                ControlStatusBar_PanelText_Set(QString());
            // A re-pointed borrower must not go on to the restore below, which would replace the
            // alias just written.
            continue;
        }
        // The result is reported file by file from the failed list, so a restore without failures
        // adds no line.
        if (change.boolSound)
            CSoundMgr().Sound_BatchRestoreOriginalDefinitions(change.sarrayReferences, &failed);
        else
            CPanelMgr().Panel_BatchRestoreOriginalDefinitions(change.sarrayReferences, &failed);
        // A borrower without a backup still aliases the removed package.
        for (const QString &file : std::as_const(failed))
            mcolFailedSpecialActions << QString::fromLatin1(texts.notRestored) + file + QStringLiteral("'.");
    }
}

// --- the simulator's own add-ons --------------------------------------------------------

bool CAddonRemover::OriginalAddonWarning()
{
    // Returns true when the removal may go on. A refusal, asked or remembered, also puts a note in
    // mcolFailedSpecialActions, so the user can see why the add-on is still there.
    CurrentProcedureName = QStringLiteral("Private Function OriginalAddonWarning");
    const CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    if (!group.boolOriginalFSAddon)
        return true;
    Status_Set(QStringLiteral("Confirming removal..."));
    const QString note = QLatin1Char('\'') + group.sGroupName + QStringLiteral("' was not removed.");
    // The remembered answers come before the look at the method, so they apply whichever method is
    // set.
    if (intOriginalAddonWarning_PermanentChoice == vbYesToAll)
        return true;
    if (intOriginalAddonWarning_PermanentChoice == vbNoToAll) {
        mcolFailedSpecialActions << note;
        return false;
    }
    bool warn = false;
    // Deleting or recreating needs a question each time. A move to the File Cabinet needs one only
    // if the add-on has scenery, and any other method goes on without one.
    switch (enumRemovalMethod) {
    case RemovalMethod_Delete:
    case RemovalMethod_Recreate: warn = true; break;
    case RemovalMethod_FileCabinet: warn = group.boolFoundScenery; break;
    default: return true;
    }
    if (!warn)
        return true;
    const QString simulator = SimulatorName_Get(1);
    const QString scenery = group.boolFoundScenery ? QStringLiteral("This original scenery may be vital to the proper "
                                                                    "operation of ")
                                                         + simulator + QLatin1Char('.')
                                                   : QString();
    const QString message = QLatin1Char('\'') + group.sGroupName + QStringLiteral("' is an original ") + simulator
                            + QStringLiteral(" addon. ") + scenery + QStringLiteral(" Are you sure you want to remove it?");
    // Neither this nor the check box state is read afterwards; the dialog is called without a box
    // text, and only the answer counts.
    qint16 yesMethod = 0;
    bool checked = false;
    const qint16 answer =
        ConfirmDialog_WithCheckBox_Show(QStringLiteral("Confirm Removal of Original ") + simulator + QStringLiteral(" Addon"),
                                        message, false, 1, vbNo, yesMethod, QString(), false, checked, 0);
    switch (answer) {
    case vbYes: return true;
    case vbYesToAll: intOriginalAddonWarning_PermanentChoice = vbYesToAll; return true;
    // Stores the answer and then leaves the switch to share the note and the refusal below with a
    // plain No, which stores nothing and so lets the next original add-on be asked about.
    case vbNoToAll: intOriginalAddonWarning_PermanentChoice = vbNoToAll; break;
    default: break;
    }
    mcolFailedSpecialActions << note;
    return false;
}
