// The files of an aircraft: its folders, the collection of its files into an
// add-on group, the effects it uses, its texture folders and free folder
// names for new aircraft and variants.
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraft_SharedReads.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modTextFiles.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "database/modAddonFiles.h"
#include "platform/Drives.h"
#include "simconfig/CModel.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Routines.h"
#include "simconfig/CSound.h"
#include "simconfig/modAircraftFiles.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QDateTime>
#include <QLocale>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Naming method that leaves the group's name alone.
const qint32 kKeepGroupName = 512;

// "No files" is one empty string rather than an empty list, so code that walks these lists has to
// skip empty names or ask Value_HasContent first.
void emptyFilesList(QStringList &list) { list = QStringList{QString()}; }


// The folder of one of the aircraft's files; the variants of one
// configuration file mostly name the same files, so the shared reads keep
// what each gave.
QString aircraftFile_Folder(CAircraft_SharedReads *shared, const QString &file)
{
    if (!shared)
        return Path_GetFolder(file);
    // The kind keeps these answers apart from other values that the shared reads derive from the
    // same file name.
    const QString kind = QStringLiteral("folder");
    if (const QStringList *kept = shared->Derived(kind, file))
        return kept->value(0);
    const QString folder = Path_GetFolder(file);
    shared->Derived_Remember(kind, file, QStringList{folder});
    return folder;
}

// A name from add-on text made usable as one folder name: characters a name
// may not hold removed, trailing dots and blanks dropped ("" for "..").
QString folderName_Clean(const QString &name)
{
    // The second trim is needed because removing a character can expose a blank: "Cub ?" becomes
    // "Cub " and then "Cub". Callers must expect an empty result.
    QString cleaned = name.trimmed();
    Name_Validate(name, true, cleaned);
    return Name_TrimTrailingDotsBlanks(cleaned.trimmed());
}

} // namespace

// --- folders ----------------------------------------------------------------

void CAircraft::File_AddToGroup(CAddon_ItemGroup &group, const QString &folder, const QString &name, bool process,
                                bool sizeFlag, double &total) const
{
    // The three names start out equal, so the file is installed under the name it has now. The
    // folder must end with a backslash, because folder and name are joined as they are.
    auto item = std::make_shared<CAddon_Item>();
    item->sFolder_Current = folder;
    item->sName = name;
    item->sName_Installation = name;
    item->sName_PreferredInstallation = name;
    // The flag is only ever raised here; without it the item keeps its own default.
    if (process)
        item->boolProcess = true;
    // A file whose size cannot be read adds nothing but still joins the group. The size is counted
    // before the group sees the item, so a file offered twice counts twice.
    if (sizeFlag) {
        qint64 size = 0;
        if (Probe_Size(folder + name, size))
            total += double(size);
    }
    qint32 key = 0;
    group.Add(item, true, key);
}

// Gives the same kind of list with or without shared reads; with them the folder listing can be
// reused between variants.
QStringList CAircraft::Folder_Files_Sorted(const QString &folder) const
{
    CAircraft_SharedReads *shared = Shared();
    return shared ? shared->Files_Sorted(folder) : AircraftFolder_Files_Sorted(folder);
}

bool CAircraft::Setting_NeverInstallThumbnailFiles() const
{
    CAircraft_SharedReads *shared = Shared();
    return shared ? shared->NeverInstallThumbnailFiles() : AircraftFiles_NeverInstallThumbnailFiles();
}

// The unnamed parameter has no effect on the result.
QString CAircraft::Folder_Aircraft_Get(bool) const
{
    // Asked many times per variant while its files are collected.
    if (CAircraft_SharedReads *shared = Shared())
        return shared->Folder();
    return Path_GetFolder(sConfigurationFile);
}

// Taken from the path of the model configuration file, not from the folder portion, so it follows
// the file even when that lies outside the aircraft folder.
QString CAircraft::Folder_AircraftModel_Get() const
{
    return aircraftFile_Folder(Shared(), sModelFile);
}

QString CAircraft::Folder_AircraftPanel_Get() const
{
    return aircraftFile_Folder(Shared(), sPanelFile);
}

QString CAircraft::Folder_AircraftSound_Get() const
{
    return aircraftFile_Folder(Shared(), sSoundFile);
}

// The prefix ends in "Texture" without a backslash, so that Folder_AircraftTexture_LoadAll can
// match both "Texture" and "Texture.1" with it. The returned folder is that of this variant alone.
QString CAircraft::Folder_AircraftTexture_Get(QString &sProperTexturePathPrefix) const
{
    const QString folder = Folder_Aircraft_Get();
    sProperTexturePathPrefix = folder + QStringLiteral("Texture");
    return folder + sTextureFolderPortion;
}

QString CAircraft::Folder_AircraftTexture_Get() const
{
    return Folder_Aircraft_Get() + sTextureFolderPortion;
}

// Built from the aircraft folder and a fixed name: unlike the panel and sound folders, it does not
// depend on a file the variant names.
QString CAircraft::Folder_SoundAI_Get() const
{
    return Folder_Aircraft_Get() + FolderName_SoundAI() + QStringLiteral("\\");
}

// A sim= value of "c172" gives "c172.air", and "[HIDDEN]c172.air" as the hidden name.
QString CAircraft::SIMFilename_Get(QString *sSIMFilename_Hidden) const
{
    const QString air = QStringLiteral(".air");
    // With an empty sim= value the hidden name is left as the caller passed it, so callers hand in
    // a fresh string.
    if (sSIMFilename_Hidden && !sSim.isEmpty())
        *sSIMFilename_Hidden = String_Suffix_Add(QStringLiteral("[HIDDEN]") + File_GetNameWithoutExtension(sSim), air);
    return String_Suffix_Add(sSim, air);
}

// --- the file set -----------------------------------------------------------

void CAircraft::AircraftFiles_Get(CAddon_ItemGroup &clsGroup, bool boolImportAllFoldersAndFiles,
                                  qint32 enumImportAddonNamingMethod)
{
    const QString procedure = QStringLiteral("Public Sub AircraftFiles_Get");
    CurrentProcedureName = procedure;
    double total = 0;

    // Method 0 with the title "Cub" names an unnamed group "Cub aircraft" and leaves an existing
    // name alone. Method 0 without a title, and method 1, replace the name with one that carries
    // the current date and time. Other methods leave it as it is.
    if (enumImportAddonNamingMethod == 0 && !sTitle.isEmpty()) {
        if (clsGroup.sGroupName.isEmpty())
            clsGroup.sGroupName = sTitle + QStringLiteral(" aircraft");
    } else if (enumImportAddonNamingMethod == 0 || enumImportAddonNamingMethod == 1) {
        clsGroup.sGroupName = QStringLiteral("Aircraft addon imported ")
            + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    }
    clsGroup.sAircraftSectionHeader = sHeader;

    CAircraft_SharedReads *shared = Shared();
    // A part is known by its kind, whether every file is imported, and its
    // folder: each kind names both ways, so that no text is made per part.
    const auto collect = [&](const QString &kindSome, const QString &kindAll, bool countsRepeats,
                             const QString &folder, const std::function<void(double &)> &run) {
        // The two ways of importing are remembered apart, because they can collect different files
        // from the same folder.
        const QString &kind = boolImportAllFoldersAndFiles ? kindAll : kindSome;
        // A part already collected into this group is not read again; its remembered size is added
        // and the collecting step is skipped.
        if (shared) {
            if (const std::optional<double> repeated = shared->Collected_SizeTotal(clsGroup, kind, folder)) {
                total += *repeated;
                return;
            }
        }
        // The part is summed on its own so that its size can be remembered apart from the running
        // total.
        double partTotal = 0;
        run(partTotal);
        total += partTotal;
        // Parts that do not count repeats are remembered with size 0. If two variants share a 5 MB
        // model folder and a 5 MB panel folder, the model adds 10 MB to the sizes and the panel 5
        // MB.
        if (shared)
            shared->Collected_Remember(clsGroup, kind, folder, countsRepeats ? partTotal : 0.0);
    };

    // The error reporter's stage names ("<procedure> : <stage>") are set for
    // every variant of every aircraft of a gathering: written out whole,
    // setting one costs no text work.
    CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_Get : Root level files");
    if (boolImportAllFoldersAndFiles) {
        // Every file of the folder, whatever the variant: a later variant
        // would only offer them again, and each counts towards the size.
        boolNeverInstallThumbnailBrowserFiles = Setting_NeverInstallThumbnailFiles();
        // The thumbnail setting is read just above because a repeated part skips
        // AircraftFiles_RootLevelFiles_Get, which would otherwise set it.
        collect(QStringLiteral("root|0"), QStringLiteral("root|1"), true, Folder_Aircraft_Get(), [&](double &partTotal) {
            AircraftFiles_RootLevelFiles_Get(clsGroup, true, true, partTotal);
        });
    } else {
        // Not run through collect: the files wanted here depend on this variant's own sim= and
        // kneeboard names, so the files of an earlier variant in the same folder cannot stand in
        // for them.
        AircraftFiles_RootLevelFiles_Get(clsGroup, false, true, total);
    }

    QString aircraftFolder = Folder_Aircraft_Get();
    if (aircraftFolder.isEmpty())
        return;
    // The variants of one file walk the same subfolders: the shared reads
    // keep them sorted, confined and ready for comparison.
    AircraftSubfolders walked;
    // Points either at the local walk or at the list the shared reads own, so the loop below does
    // not care where the folders came from.
    const AircraftSubfolders *subfolders = &walked;
    if (shared) {
        subfolders = &shared->Subfolders_Collected(aircraftFolder);
        aircraftFolder = Path_AddBackslash(aircraftFolder);
    } else {
        QStringList found;
        Folder_Subfolders_Get(aircraftFolder, found, false);
        // Subfolders that do not lie under the aircraft folder are dropped from the walk.
        walked = AircraftSubfolders_Make(found, [&](const QString &subfolder) {
            return Path_IsUnderFolder(subfolder, aircraftFolder);
        });
    }
    if (!subfolders->any)
        return;

    // These folders are matched against the walked subfolders instead of being read directly. A
    // part whose folder lies elsewhere, such as a panel belonging to another aircraft, therefore
    // matches nothing and is not collected.
    const QString modelFolder = Folder_AircraftModel_Get();
    const QString panelFolder = Folder_AircraftPanel_Get();
    const QString soundFolder = Folder_AircraftSound_Get();
    const QString textureFolder = Folder_AircraftTexture_Get();
    const QString soundAIFolder = Folder_SoundAI_Get();
    // Most variants of a file name the same folders.
    const auto prepared = [&](const QString &folder) {
        return shared ? shared->Prepared(folder) : ConfigPath_Prepared(folder);
    };
    // The panel's and sound's confinement tests answer from the shared reads.
    ConfigPath_UnderTest underFolderTest;
    // Without shared reads the test stays unset, and the panel and sound objects receive it like
    // that.
    if (shared)
        underFolderTest = [shared](const QString &path, const QString &folder) {
            return shared->Path_IsUnderFolder(path, folder);
        };
    // Prepared once before the loop, because each walked subfolder may be compared with all five.
    const ConfigPath_Prepared modelCompared = prepared(modelFolder), panelCompared = prepared(panelFolder),
                              soundCompared = prepared(soundFolder), textureCompared = prepared(textureFolder),
                              soundAICompared = prepared(soundAIFolder);
    for (const AircraftSubfolders::Folder &subfolder : subfolders->folders) {
        // The first match wins: if two parts name the same folder, it is collected as the earlier
        // one in this chain, for example as model and not as texture.
        if (subfolder.compared.IsSame(modelCompared)) {
            CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_Get : Load model configuration");
            collect(QStringLiteral("model|0"), QStringLiteral("model|1"), true, modelFolder, [&](double &partTotal) {
                CModel model;
                // The path has to be set before Load, and Load has to run before the files are
                // asked for. The panel and sound steps below keep the same order.
                model.set_sConfigurationFile(sModelFile);
                model.Load();
                model.ModelFiles_Get(*this, clsGroup, boolImportAllFoldersAndFiles, true, partTotal);
            });
        } else if (subfolder.compared.IsSame(panelCompared)) {
            CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_Get : Load panel configuration");
            collect(QStringLiteral("panel|0"), QStringLiteral("panel|1"), false, panelFolder, [&](double &partTotal) {
                CPanel panel;
                panel.sConfigurationFile = sPanelFile;
                // The tests are handed over before loading, so they are in place for whatever the
                // load and the file collection look up.
                panel.UnderFolderTest = underFolderTest;
                if (shared)
                    panel.FileExistsTest = [shared](const QString &path) { return shared->File_Exists(path); };
                panel.Load_ForFileCollection();
                // A separate copy, since panelFolder is constant and also serves as the key under
                // which this part is remembered.
                QString folder = panelFolder;
                panel.PanelFiles_Get(folder, clsGroup, kKeepGroupName, false, true, partTotal);
            });
        } else if (subfolder.compared.IsSame(soundCompared)) {
            CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_Get : Load sound configuration");
            collect(QStringLiteral("sound|0"), QStringLiteral("sound|1"), false, soundFolder, [&](double &partTotal) {
                CSound sound;
                sound.sConfigurationFile = sSoundFile;
                sound.UnderFolderTest = underFolderTest;
                sound.Load();
                // The naming method passed here keeps the group name chosen at the start, which
                // the sound step would otherwise be free to set.
                sound.SoundFiles_Get(soundFolder, clsGroup, boolImportAllFoldersAndFiles, kKeepGroupName, false,
                                     true, partTotal);
            });
        } else if (subfolder.compared.IsSame(textureCompared)) {
            CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_Get : Texture files");
            // AircraftFiles_TextureFiles_Get works out the texture folder again itself;
            // textureFolder serves here as the key for remembering the part.
            collect(QStringLiteral("texture|0"), QStringLiteral("texture|1"), true, textureFolder,
                    [&](double &partTotal) { AircraftFiles_TextureFiles_Get(clsGroup, true, partTotal); });
        } else if (SimulatorKind != 4 && subfolder.compared.IsSame(soundAICompared)) {
            CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_Get : Load AI sound configuration");
            collect(QStringLiteral("soundai|0"), QStringLiteral("soundai|1"), false, soundAIFolder, [&](double &partTotal) {
                CSound sound;
                // The AI sound configuration is named after its folder, so its path is built here
                // rather than taken from the aircraft's sound file.
                sound.sConfigurationFile =
                    soundAIFolder + FolderName_SoundAI() + FileExt_Separator() + FileExt_Cfg();
                sound.UnderFolderTest = underFolderTest;
                sound.Load();
                sound.SoundFiles_Get(soundAIFolder, clsGroup, boolImportAllFoldersAndFiles, kKeepGroupName, false,
                                     true, partTotal);
            });
        }
    }

    CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_Get : Effects files");
    // Effects lie in the simulator's effects and texture folders, not under the aircraft folder,
    // so the walk above cannot meet them. They are found by name and added straight to the total.
    AircraftFiles_EffectsFiles_Get(clsGroup, true, total);
    AircraftFiles_EffectsTextureFiles_Get(clsGroup, true, total);

    // A group without items gets no source details. The file count is that of the whole group, so
    // it includes items that earlier calls put there.
    if (clsGroup.colAddonItems.Count() > 0) {
        clsGroup.sSource_Name = aircraftFolder;
        clsGroup.lngSource_Type = 2;
        clsGroup.lngSource_Total_Files = qint32(clsGroup.colAddonItems.Count());
        clsGroup.lngSource_Size = Number_ToLong(total);
    }
    // Drops the stage from the name, so that a later error is not reported under "Effects files".
    CurrentProcedureName = procedure;
}

// Offers the files that lie directly in the aircraft folder: all of them, or just those this
// variant refers to. Either way thumbnail caches are left out when the setting says so.
void CAircraft::AircraftFiles_RootLevelFiles_Get(CAddon_ItemGroup &clsGroup, bool boolImportAllFoldersAndFiles,
                                                 bool boolGetSizeTotal, double &dblSizeTotal)
{
    CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_RootLevelFiles_Get : Settings");
    boolNeverInstallThumbnailBrowserFiles = Setting_NeverInstallThumbnailFiles();
    const QString folder = Folder_Aircraft_Get();
    if (folder.isEmpty())
        return;
    CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_RootLevelFiles_Get : List files");
    const QStringList files = Folder_Files_Sorted(folder);
    if (files.isEmpty())
        return;

    QStringList wanted;
    if (!boolImportAllFoldersAndFiles) {
        // Both names of the flight model file are wanted, so a hidden aircraft's "[HIDDEN]" file
        // is collected as well.
        QString hidden;
        const QString sim = SIMFilename_Get(&hidden);
        // Paths are cut down to their file names because the listing holds names of this one
        // folder. Empty ones are dropped, as they refer to no file.
        for (const QString &path :
             {Path_GetFileName(sConfigurationFile), sim, hidden, Path_GetFileName(sKB_ChecklistFile),
              Path_GetFileName(sKB_ChecklistFileAlt()), Path_GetFileName(sKB_ReferencelistFileAlt()),
              Path_GetFileName(sKB_ReferencelistFile), Path_GetFileName(sKB_NotesFile),
              Path_GetFileName(sCachedWeaponDamageProfileFile), Path_GetFileName(sWeaponDamageProfileFile)})
            if (!path.isEmpty())
                wanted.append(path);
    }
    CurrentProcedureName = QStringLiteral("Public Sub AircraftFiles_RootLevelFiles_Get : Add files");
    for (const QString &name : files) {
        if (name.isEmpty())
            continue;
        // Compared without letter case, since the configuration may spell a name differently from
        // the disk.
        if (!boolImportAllFoldersAndFiles && !wanted.contains(name, Qt::CaseInsensitive))
            continue;
        if (boolNeverInstallThumbnailBrowserFiles && File_IsThumbnailCache(name))
            continue;
        // Root files are added without the process flag, whereas textures and effects are added
        // with it.
        File_AddToGroup(clsGroup, folder, name, false, boolGetSizeTotal, dblSizeTotal);
    }
}

void CAircraft::AircraftFiles_TextureFiles_Get(CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal,
                                               double &dblSizeTotal)
{
    boolNeverInstallThumbnailBrowserFiles = Setting_NeverInstallThumbnailFiles();
    const QString folder = Folder_AircraftTexture_Get();
    // A texture portion with "..\" in it could lead out of the aircraft folder; the files of such
    // a folder are not collected.
    if (sConfigurationFile.isEmpty() || !Probe_IsUnderFolder(folder, Folder_Aircraft_Get()))
        return;
    for (const QString &name : Folder_Files_Sorted(folder)) {
        if (name.isEmpty() || (boolNeverInstallThumbnailBrowserFiles && File_IsThumbnailCache(name)))
            continue;
        File_AddToGroup(clsGroup, folder, name, true, boolGetSizeTotal, dblSizeTotal);
    }
}

// Adds the effect files that exist. A missing one is passed over in silence here; reporting it is
// the job of CAircraftVerify.
void CAircraft::AircraftFiles_EffectsFiles_Get(CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal,
                                               double &dblSizeTotal)
{
    if (!Value_HasContent(sarrayEffects))
        return;
    for (const QString &name : std::as_const(sarrayEffects)) {
        // The names come from the aircraft's configuration and are joined to the effects folder,
        // so one that would lead out of that folder is skipped.
        if (!FileName_StaysInFolder(EffectsFolder, name))
            continue;
        const QString path = EffectsFolder + name;
        // Folder and name are split from the full path again, because an effect name may itself
        // contain a subfolder.
        if (Probe_FileExists(path))
            File_AddToGroup(clsGroup, Path_GetFolder(path), Path_GetFileName(path), true, boolGetSizeTotal, dblSizeTotal);
    }
}

void CAircraft::AircraftFiles_EffectsTextureFiles_Get(CAddon_ItemGroup &clsGroup, bool boolGetSizeTotal,
                                                      double &dblSizeTotal)
{
    if (!Value_HasContent(sarrayEffectsTextures))
        return;
    const QString effectsTexture = EffectsFolder + QStringLiteral("Texture\\");
    for (const QString &name : std::as_const(sarrayEffectsTextures)) {
        // The effects texture folder is searched before the simulator's texture folder.
        for (const QString &folder : {effectsTexture, TextureFolder}) {
            if (!FileName_StaysInFolder(folder, name))
                continue;
            const QString path = folder + name;
            if (Probe_FileExists(path)) {
                File_AddToGroup(clsGroup, Path_GetFolder(path), Path_GetFileName(path), true, boolGetSizeTotal,
                         dblSizeTotal);
                // One copy is enough: a "smoke.bmp" present in both folders is added from the
                // effects texture folder alone.
                break;
            }
        }
    }
}

// --- effects ----------------------------------------------------------------

void CAircraft::Load_GetEffects()
{
    // Reset before reading, so that a configuration file that cannot be read leaves "no effects"
    // and not those of an earlier load.
    emptyFilesList(sarrayEffects);
    if (!AircraftMasterSourceTextFile_Read(true))
        return;
    // The variants of one file read the same lines.
    CAircraft_SharedReads *shared = Shared();
    if (shared && shared->Effects(sarrayEffects))
        return;
    // The kind of the section the lines are in, told when it begins: inside
    // a section whose lines name effects; elsewhere only a line that begins a
    // section matters.
    enum class EffectsSection { None, Lights, Effects, SmokeSystem };
    // Outside the three known sections the state is None, and the loop then passes over lines
    // until the next one that starts with "[".
    EffectsSection section = EffectsSection::None;
    for (const QString &raw : std::as_const(sarrayAircraftMasterSourceTextFileContents)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || (section == EffectsSection::None && !line.startsWith(QLatin1Char('['))))
            continue;
        // A line that begins with a comment marker.
        const QChar first = line.front();
        if (first == QLatin1Char('/') || first == QLatin1Char(';') || first == QLatin1Char('\''))
            continue;
        QString text, comment;
        // With the comment split off, a header that is followed by a comment still equals
        // "[LIGHTS]" in the comparison below.
        INI_Line_SplitComment(false, line, text, comment);
        if (text.isEmpty())
            continue;
        if (text.startsWith(QLatin1Char('['))) {
            // The whole header has to match. "[LIGHTS.0]" equals none of the three names, so it
            // ends the current section and its lines are ignored.
            if (text.compare(QLatin1String("[LIGHTS]"), Qt::CaseInsensitive) == 0)
                section = EffectsSection::Lights;
            else if (text.compare(QLatin1String("[EFFECTS]"), Qt::CaseInsensitive) == 0)
                section = EffectsSection::Effects;
            else if (text.compare(QLatin1String("[SMOKESYSTEM]"), Qt::CaseInsensitive) == 0)
                section = EffectsSection::SmokeSystem;
            else
                section = EffectsSection::None;
            // The header line itself holds no effect and must not reach the section readers below.
            continue;
        }
        if (section == EffectsSection::Lights)
            Load_GetEffects_Lights(text, sarrayEffects);
        else if (section == EffectsSection::Effects)
            Load_GetEffects_Effects(text, sarrayEffects);
        else if (section == EffectsSection::SmokeSystem)
            Load_GetEffects_SmokeSystem(text, sarrayEffects);
    }
    // Stored after the last line, so other variants receive the complete list. A file without
    // effects is remembered as well and need not be searched again.
    if (shared)
        shared->Effects_Remember(sarrayEffects);
}

// Reads the effect files named in sarrayEffects, so Load_GetEffects has to run first. The textures
// and the positions of the effect files that named them are rebuilt together.
void CAircraft::Load_GetEffectsTextures()
{
    emptyFilesList(sarrayEffectsTextures);
    emptyFilesList(sarrayEffectsTextures_RelatedEffectsFiles);
    if (!Value_HasContent(sarrayEffects))
        return;
    for (int i = 0; i < sarrayEffects.size(); ++i) {
        if (sarrayEffects.at(i).isEmpty() || !FileName_StaysInFolder(EffectsFolder, sarrayEffects.at(i)))
            continue;
        const QString path = EffectsFolder + sarrayEffects.at(i);
        // The processed list is not reset here and may have been handed over from another variant.
        // A file on it is skipped, so its textures do not appear again in this entry's list.
        if (Array_Item_Find(sarrayEffectsFilesProcessedForTextures, path, true, true) > 0)
            continue;
        Load_GetEffectsTextures_ReadEffectsFile(i, path);
        // Marked as processed even when the file was missing or unreadable, so it is not tried a
        // second time.
        Array_Item_AppendUnique(path, sarrayEffectsFilesProcessedForTextures);
    }
}

// intIndex is the position of the effect file in sarrayEffects; it is stored beside each texture
// the file adds. A file that is missing or cannot be read adds nothing.
void CAircraft::Load_GetEffectsTextures_ReadEffectsFile(int intIndex, const QString &sPath)
{
    if (!Probe_FileExists(sPath))
        return;
    QStringList lines;
    if (!File_ReadLines(sPath, lines))
        return;
    const QString effectsTexture = EffectsFolder + QStringLiteral("Texture\\");
    for (const QString &raw : std::as_const(lines)) {
        // A quick test that spares most lines the splitting. The exact comparison of the key
        // follows below, as the word may also appear in a value or in a longer key.
        if (!raw.contains(QLatin1String("texture"), Qt::CaseInsensitive))
            continue;
        QString text, comment, key, value;
        INI_Line_SplitComment(false, raw.trimmed(), text, comment);
        if (!INI_Line_SplitKeyValue(text, key, value))
            continue;
        if (key.compare(QLatin1String("texture"), Qt::CaseInsensitive) != 0 || value.isEmpty())
            continue;
        // A value of "fx_1" becomes "fx_1.bmp".
        const QString name = FileName_Extension_Ensure(value, QStringLiteral(".bmp"));
        // The name is joined to the effects and simulator texture folders.
        if (!FileName_StaysInFolder(effectsTexture, name))
            continue;
        // The position is added only together with a new name, which keeps the two lists parallel.
        // If effects 0 and 3 both use "smoke.bmp", it is listed once, with the position "0".
        if (Array_Item_AppendUnique(name, sarrayEffectsTextures))
            Array_Item_Append(QString::number(intIndex), sarrayEffectsTextures_RelatedEffectsFiles);
    }
}

void CAircraft::Array_sarrayEffects_Set(const QStringList &sarray) { Array_String_OneDimensional_Copy(sarray, sarrayEffects); }
void CAircraft::Array_sarrayEffects_Get(QStringList &sarray) const { Array_String_OneDimensional_Copy(sarrayEffects, sarray); }
// What is set here decides which effect files the next Load_GetEffectsTextures skips, so a caller
// can carry the list from one variant to the next.
void CAircraft::Array_sarrayEffectsFilesProcessedForTextures_Set(const QStringList &sarray)
{
    Array_String_OneDimensional_Copy(sarray, sarrayEffectsFilesProcessedForTextures);
}
void CAircraft::Array_sarrayEffectsFilesProcessedForTextures_Get(QStringList &sarray) const
{
    Array_String_OneDimensional_Copy(sarrayEffectsFilesProcessedForTextures, sarray);
}
// The list belongs to the textures position by position, and its numbers point into the effects
// list. Replacing one of the three without the others would attach textures to the wrong effect
// files.
void CAircraft::Array_sarrayEffectsTextures_RelatedEffectsFiles_Set(const QStringList &sarray)
{
    Array_String_OneDimensional_Copy(sarray, sarrayEffectsTextures_RelatedEffectsFiles);
}
void CAircraft::Array_sarrayEffectsTextures_RelatedEffectsFiles_Get(QStringList &sarray) const
{
    Array_String_OneDimensional_Copy(sarrayEffectsTextures_RelatedEffectsFiles, sarray);
}
void CAircraft::Array_sarrayEffectsTextures_Set(const QStringList &sarray)
{
    Array_String_OneDimensional_Copy(sarray, sarrayEffectsTextures);
}
void CAircraft::Array_sarrayEffectsTextures_Get(QStringList &sarray) const
{
    Array_String_OneDimensional_Copy(sarrayEffectsTextures, sarray);
}

// --- texture folders and free folders ---------------------------------------

void CAircraft::Folder_AircraftTexture_LoadAll(QStringList &sarrayAircraftTextureFolders,
                                               bool boolSkipStructureSort) const
{
    // The caller's list is reset first, so an aircraft without a folder gives "no folders".
    emptyFilesList(sarrayAircraftTextureFolders);
    QString aircraftFolder = Folder_Aircraft_Get();
    if (aircraftFolder.isEmpty())
        return;
    QStringList subfolders;
    Folder_Subfolders_Get(aircraftFolder, subfolders, false);
    QString prefix;
    // Only the prefix is needed from this call. Any subfolder that begins with it matches, so
    // "Texture", "Texture.1" and also "TextureOld" are listed.
    Folder_AircraftTexture_Get(prefix);
    // The folders are returned as listed: their letter case is the disk's.
    for (const QString &folder : std::as_const(subfolders))
        if (!folder.isEmpty() && folder.startsWith(prefix, Qt::CaseInsensitive))
            Array_Item_AppendUnique(folder, sarrayAircraftTextureFolders);
    if (boolSkipStructureSort)
        return;
    if (sarrayAircraftTextureFolders.size() > 1)
        Array_SortByColumn(sarrayAircraftTextureFolders, 0, 0, 0);
    // Sorting by character puts "Texture.1\" before "Texture\", as "." comes before the backslash.
    // The plain folder is therefore moved to the front.
    int plain = -1;
    // The position counts from 0. A value of 0 means that the plain folder is already first and
    // needs no move.
    if (Array_Item_Find(sarrayAircraftTextureFolders, prefix + QStringLiteral("\\"), true, true, &plain) > 0
        && plain > 0)
        sarrayAircraftTextureFolders.move(plain, 0);
}

// Answers a folder that is free now but neither creates nor reserves it, so asking again with the
// same names can give the same folder. Callers must handle an empty answer.
QString CAircraft::Folder_Aircraft_Unique_Get(QString sAircraftCategory, QString sAircraftFolderPortion) const
{
    // The variants of one file mostly ask with the same names.
    CAircraft_SharedReads *shared = Shared();
    QString found;
    if (shared && shared->UniqueFolder(sAircraftCategory, sAircraftFolderPortion, found))
        return found;
    found = Folder_Aircraft_UniqueFolder_Find(sAircraftCategory, sAircraftFolderPortion);
    if (shared)
        shared->UniqueFolder_Remember(sAircraftCategory, sAircraftFolderPortion, found);
    return found;
}

// Cleans both names, checks that the result stays under the simulator's aircraft root, then tries
// numbered names until one is free.
QString CAircraft::Folder_Aircraft_UniqueFolder_Find(const QString &sAircraftCategory,
                                                     const QString &sAircraftFolderPortion) const
{
    // Both names may come from add-on text (sim=, title=, archive folders).
    const QString name = String_Capitalize(folderName_Clean(sAircraftFolderPortion));
    // An empty name would make the category folder itself the candidate.
    if (name.isEmpty())
        return QString();
    QString category = folderName_Clean(sAircraftCategory);
    if (category.isEmpty())
        category = FolderName_Airplanes();
    const QString testFile = AircraftCfg_FileName_Get(sConfigurationFile);
    // With SimulatorKind 4 aircraft lie directly under one folder, so the category plays no part
    // in the path there.
    const QString root = SimulatorKind == 4 ? AirplanesFolder : SimObjectsFolder;
    const QString base = SimulatorKind == 4 ? AirplanesFolder + name
                                            : SimObjectsFolder + category + QStringLiteral("\\") + name;
    if (!Probe_IsUnderFolder(base, root))
        return QString();
    // For "Cub" the candidates are "Cub\", "Cub_2\", "Cub_3\" and so on up to "Cub_100\".
    for (int counter = 1; counter <= 100; ++counter) {
        const QString candidate =
            (counter == 1 ? base : base + QStringLiteral("_") + QString::number(counter)) + QStringLiteral("\\");
        // A folder counts as taken when it holds the configuration file. One that exists without
        // that file is offered as free.
        if (!(Probe_FolderExists(candidate) && Probe_FileExists(candidate + testFile)))
            return candidate;
    }
    // All hundred names are taken: the empty text means that no folder was found.
    return QString();
}

// Looks for the first free "Panel.n", "Sound.n" or "Texture.n" in the aircraft folder. sNumber
// receives n as text and is valid only when a folder is returned: after a failed search it holds
// "100", and for another kind it is untouched.
QString CAircraft::Variant_Add_DetermineNewFolder(qint32 enumKind, QString &sNumber,
                                                  const TextureFolderPlanned &planned) const
{
    QString prefix, testFile;
    switch (enumKind) {
    case 1:
        prefix = QStringLiteral("Panel.");
        testFile = FileName_PanelCfg();
        break;
    case 4:
        prefix = QStringLiteral("Sound.");
        testFile = FileName_SoundCfg();
        break;
    case 5:
        prefix = QStringLiteral("Texture.");
        // No particular file marks a texture folder, so the test is for a file of any name.
        testFile = QStringLiteral("*.*");
        break;
    default:
        return QString();
    }
    const QString aircraftFolder = Folder_Aircraft_Get();
    for (int n = 1; n <= 100; ++n) {
        sNumber = QString::number(n);
        const QString candidate = aircraftFolder + prefix + sNumber + QStringLiteral("\\");
        // A folder without its test file is treated as free and may be reused.
        const bool taken = Folder_Exists(candidate) && File_Exists(candidate + testFile);
        if (taken)
            continue;
        // Asks the caller, when it supplied the test, about folders that are already planned but
        // not yet on disk, so that two new variants do not get the same one.
        if (planned && planned(candidate))
            continue;
        return candidate;
    }
    return QString();
}

bool CAircraft::AddonItemZipFolderEntryMatchesAircraftSubFolderEntry(const CAddon_Item &clsItem,
                                                                     qint32 enumAddonFolderType) const
{
    QString portion;
    switch (enumAddonFolderType) {
    case FolderTypeModel:
        portion = sModelFolderPortion;
        break;
    case FolderTypePanel:
        portion = sPanelFolderPortion;
        break;
    case FolderTypeSound:
        portion = sSoundFolderPortion;
        break;
    case FolderTypeTexture:
        portion = sTextureFolderPortion;
        break;
    default:
        return false;
    }
    // An item without an archive folder belongs to no part, so it does not match even when the
    // aircraft's own entry is empty.
    if (clsItem.sZIPFolderEntry.isEmpty())
        return false;
    // An aircraft entry "Cub" with the portion "panel.1" expects "Cub\panel.1\". Both sides get a
    // closing backslash, so entries match whether or not they were stored with one.
    const QString expected = Path_AddBackslash(Path_AddBackslash(sZIPFolderEntry) + portion);
    return Path_AddBackslash(clsItem.sZIPFolderEntry).compare(expected, Qt::CaseInsensitive) == 0;
}

// Finds the add-on entries recorded for this configuration file by its name and folder. Note the
// order in the call below: the details keys come before the master keys, the reverse of this
// method's own parameters.
bool CAircraft::Database_AircraftIsInDatabase(QStringList &sAddonMasterKeys, QStringList &sAddonDetailsKeys) const
{
    emptyFilesList(sAddonMasterKeys);
    emptyFilesList(sAddonDetailsKeys);
    return AddonDetails_Keys_GetByPreferredInstallTo(Path_GetFileName(sConfigurationFile),
                                                     Path_GetFolder(sConfigurationFile), sAddonDetailsKeys,
                                                     sAddonMasterKeys, false, false, false);
}

// Loads the panel configuration afresh on each call. Without an alias the outputs are False and an
// empty path, whatever the caller passed in.
void CAircraft::Panel_Details_Get(bool &boolAliasPanel, QString &sAliasPanelFile) const
{
    boolAliasPanel = false;
    sAliasPanelFile.clear();
    CPanel panel;
    panel.sConfigurationFile = sPanelFile;
    panel.Load();
    if (!panel.sAlias.isEmpty()) {
        boolAliasPanel = true;
        sAliasPanelFile = panel.Alias_ConfigurationFile_Determine(panel.sAlias);
    }
}

// The counterpart of Panel_Details_Get for the sound configuration, with the same preset outputs
// when there is no alias.
void CAircraft::Sound_Details_Get(bool &boolAliasSound, QString &sAliasSoundFile) const
{
    boolAliasSound = false;
    sAliasSoundFile.clear();
    CSound sound;
    sound.sConfigurationFile = sSoundFile;
    sound.Load();
    if (!sound.sAlias.isEmpty()) {
        boolAliasSound = true;
        sAliasSoundFile = sound.Alias_ConfigurationFile_Determine(sound.sAlias);
    }
}
