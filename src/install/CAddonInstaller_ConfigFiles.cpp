// The configuration files of the file step: an aircraft's folders and
// pictures, a panel's picture, the panel and sound aliases that make the
// aircraft use what was installed, a scenery file's library values, and the
// files the installer makes itself.
#include "install/CAddonInstaller.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modAircraftPaths.h"
#include "common/modFileOps.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "common/modUniqueNames.h"
#include "pictures/modAircraftPanelPictures.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"

#include <functional>

namespace {

// A folder value of the plan that names a real folder.
bool installConfig_FolderIsSet(const QString &folder)
{
    // Only the text is judged, not the disk: a blank value and the placeholder for "nothing
    // selected" both fail, while a folder that has yet to be created passes.
    return !folder.trimmed().isEmpty() && folder != UiText_NotSelected();
}

// What the panel and sound twins of the alias steps differ in.
struct ConfigAliasKind {
    // The one name serves three places: the alias target, the new file in the temporary folder and
    // the file placed in the aircraft's folder.
    QString fileName;     // "Panel.cfg", "Sound.cfg"
    QString createdLine;  // "Panel alias was created."
    QString failedLine;   // "Panel alias was NOT properly created."
    // Writes the configuration file at newFile as an alias of target, as
    // seen from the aircraft folder.
    std::function<bool(const QString &aircraftFolder, const QString &target, const QString &newFile)> change;
};

ConfigAliasKind installConfig_PanelKind()
{
    return {FileName_PanelCfg(), QStringLiteral("Panel alias was created."),
            QStringLiteral("Panel alias was NOT properly created."),
            [](const QString &aircraftFolder, const QString &target, const QString &newFile) {
                // A blank CPanel carries just the path to write to, so the aircraft's present
                // panel file is neither loaded nor touched here. PanelAlias_RedirectToAddonPanel
                // differs: it loads the existing file first.
                CPanel alias;
                alias.sConfigurationFile = newFile;
                return CPanelMgr().Panel_Change(aircraftFolder, target, alias, true);
            }};
}

ConfigAliasKind installConfig_SoundKind()
{
    return {FileName_SoundCfg(), QStringLiteral("Sound alias was created."),
            QStringLiteral("Sound alias was NOT properly created."),
            [](const QString &aircraftFolder, const QString &target, const QString &newFile) {
                CSound alias;
                alias.sConfigurationFile = newFile;
                return CSoundMgr().Sound_Change(aircraftFolder, target, alias, true);
            }};
}

// The folder an alias entry of an add-on's configuration file leads to,
// read as the simulator reads it from the file's installed place.
QString installConfig_AliasFolder(const QString &installedFolder, const QString &fileName, const QString &aliasEntry)
{
    // Without an alias entry there is nothing to follow, and without an installed folder a
    // relative entry would have no starting point. Both cases give an empty string, which callers
    // take as "no alias".
    if (aliasEntry.trimmed().isEmpty() || installedFolder.trimmed().isEmpty())
        return QString();
    // The base passed in is the full path of the configuration file, not just its folder. The
    // result gets a closing backslash so that it can be compared directly with other folders that
    // went through Path_AddBackslash.
    const QString resolved = AddonCfgPath_Resolve(Path_AddBackslash(installedFolder) + fileName, aliasEntry);
    return resolved.isEmpty() ? QString() : Path_AddBackslash(resolved);
}

} // namespace

// Fills in the item's library values from its scenery group and then installs the file. The values
// must be set first, because InstallFileFrontEnd receives the item as it stands at that moment.
void CAddonInstaller::InstallSceneryFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallSceneryFile");
    CAddon_Item &item = *mCAddon_ItemCurrent;
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    std::shared_ptr<CSceneryGroup> group;
    if (plan.CSceneryMetaGroup)
        group = plan.CSceneryMetaGroup->GetSceneryGroupForSceneryKey(item.lngKey_AssociatedSceneryGroup);
    // A missing meta group, an unknown group key and a group that does not update the library all
    // end in the else branch.
    if (group && group->boolUpdateSceneryLibrary) {
        item.sScenery_Title = group->sSceneryLibraryTitle;
        item.colScenery_Parameters = group->colSceneryParameters;
        item.boolScenery_Activate = group->boolActivateSceneryLibraryEntry;
        // Just the placeholder is replaced by the installation folder; a path that was already
        // chosen is kept.
        if (item.sScenery_Path == UiText_NotSelected())
            item.sScenery_Path = item.sFolder_Installation;
        // Layer and area are reset so that values the item held before do not reach the
        // installation.
        item.intSceneryLayer = 0;
        item.intScenery_Area = 0;
    } else {
        // A file whose group leaves the library alone offers no area, now or
        // at a reinstallation.
        item.sScenery_Path.clear();
    }
    bool copy = true, record = true, quiet = false;
    InstallFileFrontEnd(item, copy, record, quiet);
}

// Places the file first and then handles each aircraft of its group, since one configuration file
// can describe several. Folders, pictures and thumbnails are skipped if the file was not installed
// or is not mapped to an aircraft.
void CAddonInstaller::InstallAircraftConfigurationFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallAircraftConfigurationFile");
    CAddon_Item &item = *mCAddon_ItemCurrent;
    bool copy = true, record = true, quiet = false;
    if (!InstallFileFrontEnd(item, copy, record, quiet) || !item.IsMappedToAircraft())
        return;
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.CAircraftMetaGroup)
        return;
    const std::shared_ptr<CAircraftGroup> group = plan.CAircraftMetaGroup->GetAircraftGroupForAddonItem(item);
    if (!group)
        return;
    // Pictures are saved against the file's installed path and final name, not the place it was
    // extracted to.
    const QString installed = Path_AddBackslash(item.sFolder_Installation) + item.sName_Installation;
    for (const auto &e : group->colAircraftGroup()) {
        const CAircraft &aircraft = *e.item;
        // The folders come before the thumbnail, which is destined for the aircraft's texture
        // folder.
        InstallAircraftConfigurationFile_CreateFolders(aircraft);
        // A File-Cabinet-only add-on has no aircraft in the simulator to show.
        if (plan.enumAddonInstallationCategory == 2)
            continue;
        // Both are needed: the image shows there is a picture, and the file's folder is where the
        // thumbnail is looked for below.
        if (aircraft.imageAircraftPicture.isNull() || aircraft.sAircraftPictureFile.isEmpty())
            continue;
        // The thumbnail is expected beside the picture file: for "D:\T\pic.bmp" the path passed on
        // is "D:\T\Thumbnail.jpg". The last two false arguments leave the plan's item group and
        // the details table alone.
        if (Picture_Save(QStringLiteral("Aircraft_Details"), installed, 0, aircraft.sAircraftPictureFile,
                         aircraft.sHeader))
            GeneratedFile_Install(Path_GetFolder(aircraft.sAircraftPictureFile) + QStringLiteral("Thumbnail.jpg"),
                                  aircraft.sAircraftTextureDefaultFolder, false, true, false, false);
    }
}

void CAddonInstaller::InstallAircraftConfigurationFile_CreateFolders(const CAircraft &aircraft)
{
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    // Nothing is created when the plan has no aircraft step or the add-on goes to the File Cabinet
    // only.
    if (!plan.boolNeedAircraftStep || plan.enumAddonInstallationCategory == 2)
        return;
    // Pointers spare copying the five strings. Folders that already exist are skipped, so several
    // aircraft sharing one folder cause a single creation.
    for (const QString *folder : {&aircraft.sAircraftDefaultFolder, &aircraft.sAircraftModelDefaultFolder,
                                  &aircraft.sAircraftPanelDefaultFolder, &aircraft.sAircraftSoundDefaultFolder,
                                  &aircraft.sAircraftTextureDefaultFolder}) {
        // A folder that cannot be made shows up when its files are placed.
        if (installConfig_FolderIsSet(*folder) && !Folder_Exists(*folder))
            AddonFolder_Create(*folder);
    }
}

// Installs the panel file, then its thumbnail, then the aliases. The order matters because the
// later steps work from the file at its installed place; a failed or unmapped file ends the method
// before them.
void CAddonInstaller::InstallPanelConfigurationFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallPanelConfigurationFile");
    CAddon_Item &item = *mCAddon_ItemCurrent;
    bool copy = true, record = true, quiet = false;
    if (!InstallFileFrontEnd(item, copy, record, quiet) || !item.IsMappedToPanel())
        return;
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.CPanelMetaGroup || plan.enumAddonInstallationCategory == 2)
        return;
    const std::shared_ptr<CPanel> panel = plan.CPanelMetaGroup->GetPanelForAddonItem(item);
    if (!panel)
        return;
    // A panel that is itself an alias gets no thumbnail here, even if it has a picture.
    if (panel->sAlias.isEmpty() && !panel->imagePanelPicture.isNull() && !panel->sPanelPictureFile.isEmpty()) {
        // The thumbnail is made beside the installed panel.cfg, wherever the
        // panel's default folder lies: it is recorded there.
        const QString folder = Path_AddBackslash(item.sFolder_Installation);
        if (Picture_Save(QStringLiteral("Panel_Details"), folder + item.sName_Installation, 1,
                         panel->sPanelPictureFile, QString()))
            GeneratedFile_Install(Path_GetFolder(panel->sPanelPictureFile) + QStringLiteral("Thumbnail.jpg"), folder,
                                  false, true, false, false);
    }
    // Both alias steps test their own conditions and return quietly if they do not apply, so they
    // can be called unconditionally. The redirection needs an alias entry in the panel; the
    // creation depends on the installation method and the automatic flag. Where both apply, the
    // newly created file is placed last.
    PanelAlias_RedirectToAddonPanel(*panel);
    PanelAlias_Create(*panel);
}

// The sound twin of InstallPanelConfigurationFile, without a picture step: install the file, find
// its sound in the plan, then redirect and create aliases in the same order.
void CAddonInstaller::InstallSoundConfigurationFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub InstallSoundConfigurationFile");
    CAddon_Item &item = *mCAddon_ItemCurrent;
    bool copy = true, record = true, quiet = false;
    if (!InstallFileFrontEnd(item, copy, record, quiet) || !item.IsMappedToSound())
        return;
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (!plan.CSoundMetaGroup || plan.enumAddonInstallationCategory == 2)
        return;
    const std::shared_ptr<CSound> sound = plan.CSoundMetaGroup->GetSoundForAddonItem(item);
    if (!sound)
        return;
    SoundAlias_RedirectToAddonSound(*sound);
    SoundAlias_Create(*sound);
}

namespace {

// The alias step shared by panels and sounds: a new configuration file in an
// "ALI" folder, written as an alias of the installed file, then installed
// into the aircraft's folder of that kind.
template <class Installer>
void installConfig_AliasCreate(Installer &installer, const ConfigAliasKind &kind, const QString &installedFolder,
                               const QString &aircraftFolder, QStringList &special, QStringList &failed)
{
    // The folder is joined to the file name below without a separator, so the returned path has to
    // end in a backslash.
    const QString aliasFolder = Folder_Temporary_Create(TempFolder, QStringLiteral("ALI"));
    // Stays false through every failure below, so each call adds exactly one line, either to the
    // special actions or to the failed ones.
    bool created = false;
    // The tests run left to right, and the file is installed only after it was written. With an
    // installed folder "C:\B\panel" and an aircraft folder "C:\A\panel", the target is
    // "C:\B\panel\Panel.cfg". The new file lies in the temporary folder but is written as seen
    // from "C:\A\panel", where it ends up.
    if (!aliasFolder.isEmpty() && installConfig_FolderIsSet(aircraftFolder)
        && kind.change(aircraftFolder, Path_AddBackslash(installedFolder) + kind.fileName, aliasFolder + kind.fileName))
        created = installer(aliasFolder, Path_AddBackslash(aircraftFolder), kind.fileName);
    (created ? special : failed).append(created ? kind.createdLine : kind.failedLine);
}

} // namespace

// Makes the aircraft use a panel installed in its own folder: the alias points at the panel's
// folder and is placed in the aircraft's panel folder. mCAddon_ItemCurrent must still be the
// panel's configuration file, as the aircraft is found through it.
void CAddonInstaller::PanelAlias_Create(const CPanel &panel)
{
    CurrentProcedureName = QStringLiteral("Private Sub PanelAlias_Create");
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (panel.enumPanelInstallationMethod != 1 || !panel.boolAutomaticallyCreatePanelAlias
        || !mCAddon_ItemCurrent->IsMappedToAircraft() || !plan.CAircraftMetaGroup)
        return;
    const std::shared_ptr<CAircraft> aircraft = plan.CAircraftMetaGroup->GetAircraftForAddonItem(*mCAddon_ItemCurrent);
    if (!aircraft)
        return;
    // The lambda carries this, so the shared template needs to know nothing of the class and
    // serves panels and sounds alike.
    auto install = [this](const QString &from, const QString &to, const QString &name) {
        return AliasFile_Install(from, to, name);
    };
    installConfig_AliasCreate(install, installConfig_PanelKind(), panel.sPanelDefaultFolder,
                              aircraft->sAircraftPanelDefaultFolder, mcolSpecialActions, mcolFailedSpecialActions);
}

// Same path as PanelAlias_Create, with the sound's own method, flag and folders. The aircraft is
// again found through the current item.
void CAddonInstaller::SoundAlias_Create(const CSound &sound)
{
    CurrentProcedureName = QStringLiteral("Private Sub SoundAlias_Create");
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (sound.enumSoundInstallationMethod != 1 || !sound.boolAutomaticallyCreateSoundAlias
        || !mCAddon_ItemCurrent->IsMappedToAircraft() || !plan.CAircraftMetaGroup)
        return;
    const std::shared_ptr<CAircraft> aircraft = plan.CAircraftMetaGroup->GetAircraftForAddonItem(*mCAddon_ItemCurrent);
    if (!aircraft)
        return;
    auto install = [this](const QString &from, const QString &to, const QString &name) {
        return AliasFile_Install(from, to, name);
    };
    installConfig_AliasCreate(install, installConfig_SoundKind(), sound.sSoundDefaultFolder,
                              aircraft->sAircraftSoundDefaultFolder, mcolSpecialActions, mcolFailedSpecialActions);
}

namespace {

// When the add-on's installed configuration file aliases another of the
// add-on's own folders, the aircraft's file becomes an alias of that one
// (panels and sounds alike). folderOf gives an item's installed folder;
// change re-points the aircraft's file and answers whether it did.
template <class Item, class Group, class Change>
void installConfig_RedirectToAddon(const Item &installed, const QString &fileName, const Group &group,
                                   const QString &aircraftFolder, QString (*folderOf)(const Item &),
                                   const Change &change)
{
    // The alias is followed from the folder the file was installed to, because a relative entry
    // means something else from the extraction folder.
    const QString aliased = installConfig_AliasFolder(folderOf(installed), fileName, installed.sAlias);
    if (aliased.isEmpty() || !installConfig_FolderIsSet(aircraftFolder))
        return;
    // If no entry matches, the alias leads outside the add-on's own folders and the aircraft's
    // file stays as it is. No success or failure line is recorded in this step.
    for (const auto &e : group) {
        const Item &other = *e.item;
        // The installed entry itself is skipped by key. Both sides of the comparison end in a
        // backslash and case is ignored, so "C:\Sim\A\panel\" matches a stored "c:\sim\a\Panel".
        if (other.lngKey == installed.lngKey || !installConfig_FolderIsSet(folderOf(other))
            || aliased.compare(Path_AddBackslash(folderOf(other)), Qt::CaseInsensitive) != 0)
            continue;
        // The search ends at the first successful change; after a failed one, a later entry with
        // the same folder still gets its turn.
        if (change(Path_AddBackslash(aircraftFolder), Path_AddBackslash(folderOf(other)) + fileName))
            break;
    }
}

// Panels and sounds name their folder member differently, so these two functions give the template
// one way to read it.
QString installConfig_PanelFolder(const CPanel &panel) { return panel.sPanelDefaultFolder; }
QString installConfig_SoundFolder(const CSound &sound) { return sound.sSoundDefaultFolder; }

} // namespace

// Handles an add-on panel whose file merely aliases another panel of the same add-on: the aircraft
// is pointed straight at that other panel. It changes the aircraft's file in place, so no
// generated file is installed.
void CAddonInstaller::PanelAlias_RedirectToAddonPanel(const CPanel &panel)
{
    CurrentProcedureName = QStringLiteral("Private Sub PanelAlias_RedirectToAddonPanel");
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    // With fewer than two panels there is no other one to lead to, since the search skips the
    // panel itself.
    if (plan.enumAddonInstallationCategory != 1 || panel.sAlias.isEmpty() || !mCAddon_ItemCurrent->IsMappedToAircraft()
        || !plan.CPanelMetaGroup || plan.CPanelMetaGroup->colPanelMetaGroup.Count() < 2 || !plan.CAircraftMetaGroup)
        return;
    const std::shared_ptr<CAircraft> aircraft = plan.CAircraftMetaGroup->GetAircraftForAddonItem(*mCAddon_ItemCurrent);
    if (!aircraft)
        return;
    installConfig_RedirectToAddon(panel, FileName_PanelCfg(), plan.CPanelMetaGroup->colPanelMetaGroup,
                                  aircraft->sAircraftPanelDefaultFolder, &installConfig_PanelFolder,
                                  [](const QString &aircraftFolder, const QString &target) {
                                      // The aircraft's panel.cfg becomes an alias of the add-on's other panel.
                                      CPanel aircraftPanel;
                                      // The path must be set before Load, which takes no argument.
                                      // The folder arrives with its closing backslash from
                                      // installConfig_RedirectToAddon, so the name can be appended
                                      // directly.
                                      aircraftPanel.sConfigurationFile = aircraftFolder + FileName_PanelCfg();
                                      aircraftPanel.Load();
                                      return CPanelMgr().Panel_Change(aircraftFolder, target, aircraftPanel, true);
                                  });
}

// The sound twin of PanelAlias_RedirectToAddonPanel, under the same conditions applied to the
// sound groups.
void CAddonInstaller::SoundAlias_RedirectToAddonSound(const CSound &sound)
{
    CurrentProcedureName = QStringLiteral("Private Sub SoundAlias_RedirectToAddonSound");
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (plan.enumAddonInstallationCategory != 1 || sound.sAlias.isEmpty() || !mCAddon_ItemCurrent->IsMappedToAircraft()
        || !plan.CSoundMetaGroup || plan.CSoundMetaGroup->colSoundMetaGroup.Count() < 2 || !plan.CAircraftMetaGroup)
        return;
    const std::shared_ptr<CAircraft> aircraft = plan.CAircraftMetaGroup->GetAircraftForAddonItem(*mCAddon_ItemCurrent);
    if (!aircraft)
        return;
    installConfig_RedirectToAddon(sound, FileName_SoundCfg(), plan.CSoundMetaGroup->colSoundMetaGroup,
                                  aircraft->sAircraftSoundDefaultFolder, &installConfig_SoundFolder,
                                  [](const QString &aircraftFolder, const QString &target) {
                                      CSound aircraftSound;
                                      // As with the panel, the path comes first, then Load, then
                                      // the change to the loaded file.
                                      aircraftSound.sConfigurationFile = aircraftFolder + FileName_SoundCfg();
                                      aircraftSound.Load();
                                      return CSoundMgr().Sound_Change(aircraftFolder, target, aircraftSound, true);
                                  });
}

// Installs a freshly written alias file through a temporary item that belongs to no item group.
// Source and target names are equal, and the preferred place equals the actual one.
bool CAddonInstaller::AliasFile_Install(const QString &sFolder, const QString &sTargetFolder, const QString &sName)
{
    auto generated = std::make_shared<CAddon_Item>();
    generated->boolProcess = true;
    generated->sFolder_Current = sFolder;
    generated->sFolder_Installation = sTargetFolder;
    generated->sFolder_PreferredInstallation = sTargetFolder;
    generated->sName = sName;
    generated->sName_Installation = sName;
    generated->sName_PreferredInstallation = sName;
    // The new file is the current one while it is placed; the
    // configuration file it was made for follows afterwards.
    const std::shared_ptr<CAddon_Item> setAside = mCAddon_ItemCurrent;
    // The shared pointer in setAside keeps the configuration file's item alive during the swap, so
    // references that callers hold to it stay valid.
    mCAddon_ItemCurrent = generated;
    bool record = true;
    const bool ok = InstallFile(*generated, sFolder, true, record, false);
    // Must run before any return: the alias steps that follow look up their aircraft through the
    // current item and would otherwise search with the generated one.
    mCAddon_ItemCurrent = setAside;
    return ok;
}

// Runs a file made by the installer through the same front end as the add-on's own files. Unlike
// AliasFile_Install it leaves mCAddon_ItemCurrent unchanged and passes its item directly.
bool CAddonInstaller::GeneratedFile_Install(const QString &sPath, const QString &sTargetFolder, bool boolCopy,
                                            bool boolCreateRecord, bool boolAddToAddon, bool boolOpenDetailsTable)
{
    CurrentProcedureName = QStringLiteral("Private Function GeneratedFile_Install");
    // Comes before any change to the plan, so this early return has nothing to restore.
    if (boolOpenDetailsTable && !AddonDetailsDBTable_Open())
        return false;
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    auto item = std::make_shared<CAddon_Item>();
    item->boolProcess = true;
    // The path is split into folder and name: "D:\T\Thumbnail.jpg" gives "D:\T\" and
    // "Thumbnail.jpg". The file keeps its name at the target.
    item->sFolder_Current = Path_GetFolder(sPath);
    item->sFolder_Installation = sTargetFolder;
    item->sFolder_PreferredInstallation = sTargetFolder;
    item->sFolderCurrentlyExtractedTo = item->sFolder_Current;
    item->sName = Path_GetFileName(sPath);
    item->sName_Installation = item->sName;
    item->sName_PreferredInstallation = item->sName;
    // The file is on disk, not in the add-on's archive.
    const qint32 source = plan.enumAddonSource;
    // The source belongs to the plan shared by the whole installation, so the change must be
    // undone below; otherwise later files of an archive would be looked for as loose files.
    plan.enumAddonSource = ::CAddonInstallationDetails::SourceFolder;
    bool quiet = true;
    const bool ok = InstallFileFrontEnd(*item, boolCopy, boolCreateRecord, quiet);
    if (!ok)
        ControlStatusBar_PanelText_Set(QStringLiteral("Could not save '") + sPath + QStringLiteral("'."));
    // The group shares ownership of the item, which therefore outlives this call; without this
    // step it is destroyed on return unless something else kept it. Its key is also noted as text
    // in the list of generated items.
    if (boolAddToAddon && plan.CAddon_ItemGroup) {
        qint32 key = 0;
        plan.CAddon_ItemGroup->Add(item, false, key);
        msarrayGeneratedItemKeys.append(QString::number(item->lngKey));
    }
    plan.enumAddonSource = source;
    // Closes the table just if this call opened it; a caller that passes false keeps its own table
    // state.
    if (boolOpenDetailsTable)
        Addon_Database_Recordset_Close(mrsAddonDetails);
    return ok;
}
