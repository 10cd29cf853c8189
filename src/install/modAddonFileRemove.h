#pragma once

#include "platform/ResolvedFolder.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class CAddon_Item;
class CZIP;

// Taking an add-on apart one recorded file at a time: the remover calls
// AddonFile_Remove once per file with its removal method. A file that another
// installed add-on, aircraft, panel or sound set still uses stays where it
// is; a deleted file that had replaced a kept original gets that original
// back.

// Removal methods.
enum AddonFileRemovalMethod : qint32 {
    AddonRemoval_Delete = 1,
    AddonRemoval_FileCabinet = 2,
    AddonRemoval_Recreate = 3,
    AddonRemoval_RecordsOnly = 4,
    AddonRemoval_Copy = 5,
};

// Result codes of AddonFile_Remove.
enum AddonFileRemoveCode : qint16 {
    AddonFileRemove_Done = 0,
    AddonFileRemove_Failed = 1,      // archive error, original not restored, file left, bad method
    AddonFileRemove_Dependants = 2,  // something else uses the file: it stays
    AddonFileRemove_RecordsOnly = 3, // the file stays where it is
    AddonFileRemove_Missing = 4,     // the file to move or copy is missing, or its copy failed
};

// What the remover knows of the simulator's aircraft, panels and sound sets,
// gathered once per removal. Collections are keyed by the aircraft, panel or
// sound key (the configuration file's path in lower case); the folder lists
// run parallel to the name lists.
struct AddonRemovalDependencies
{
    // The configuration files the removal takes away with the add-on, as
    // keys: an add-on's own aircraft, panels and sound sets use its files,
    // and go with them.
    QSet<QString> leavingKeys;

    QStringList aircraftKeys;
    QMap<QString, QStringList> aircraftEffectsFiles;
    QMap<QString, QStringList> aircraftEffectsTextures;

    QStringList panelKeys;
    QStringList panelAliases; // "" for a panel that is no alias
    QMap<QString, QStringList> panelGaugeNames;
    QMap<QString, QStringList> panelGaugeCollectionNames;
    QMap<QString, QStringList> panelGaugeCabinetNames;
    QMap<QString, QStringList> panelGaugeFolders;

    QStringList soundKeys;
    QStringList soundAliases; // "" for a sound set that is no alias
    QMap<QString, QStringList> soundFileNames;
    QMap<QString, QStringList> soundFileFolders;
};

// One file and how it goes.
struct AddonFileRemoval
{
    // sName, sZIPFolderEntry, sFolder_Installation, sName_Installation,
    // sFolder_PreferredInstallation and lngKey are read.
    const CAddon_Item *item = nullptr;
    QString sOriginalsFolder;           // OriginalsFolder_ForPath_Get of the installed folder
    qint32 lngInstallationStatus = 0;   // 1 installed, 2 File Cabinet only
    qint32 enumRemovalMethod = 0;       // AddonFileRemovalMethod
    QString sRecreateFolder;
    QString sRecreateZipName;           // "" to recreate into the folder
    const AddonRemovalDependencies *dependencies = nullptr;
    QString sWorkingFolder;
    QString sCabinetZip;
    CZIP *cabinetZip = nullptr;         // opened on the add-on's File Cabinet archive
    bool boolASubsetOfItemsIsBeingRemoved = false;
    // Folders of originals the caller already looked at (whether each
    // exists); a folder known to be missing holds no original to put back.
    const QHash<QString, bool> *originalsFolders = nullptr;
    // Every row's file key by installed place, read once per removal: a file
    // whose place no other row records needs no owner look-up.
    const QHash<QString, QList<qint32>> *installedNameRows = nullptr;
    // The installed folder (sFolder_Installation) held open by the caller,
    // and its tokenised form (Path_Tokenize), when the caller has them: a
    // run of files in one folder resolves and tokenises it once.
    ResolvedFolder *installedFolder = nullptr;
    const QString *installedFolderTokenized = nullptr;
    // installedFolderTokenized letter case folded (toCaseFolded), when the caller has it.
    const QString *installedFolderTokenizedFolded = nullptr;
    // The installed file's entry in installedFolder as the caller found it
    // moments before (its batch's journal entry read it), else nullptr.
    const ResolvedFolder::Entry *installedEntry = nullptr;
};

// Applies the method to the file; archiveList receives what the remover
// must still put into the File Cabinet or recreate archive (a file key as
// text, or a path). Returns an AddonFileRemoveCode.
qint16 AddonFile_Remove(const AddonFileRemoval &removal, QStringList &archiveList);

// True, with its master key, when an add-on of installation status 1 other
// than the row ownFileKey records a file of that name in that folder.
bool AddonDetails_OtherInstalledOwner_Find(qint32 ownFileKey, const QString &fileName, const QString &folder,
                                           qint32 &foundAddonKey);

// Whether an aircraft (panel, sound set) that stays uses the file: one
// outside dependencies.leavingKeys is enough.
bool EffectsFile_HasOtherDependants(const QString &fileName, const QString &folder,
                                    const AddonRemovalDependencies &dependencies);
bool EffectsTexture_HasOtherDependants(const QString &fileName, const QString &folder,
                                       const AddonRemovalDependencies &dependencies);
bool PanelGauge_HasOtherDependants(const QString &fileName, const QString &folder,
                                   const AddonRemovalDependencies &dependencies);
bool SoundFile_HasOtherDependants(const QString &fileName, const QString &folder,
                                  const AddonRemovalDependencies &dependencies);

// Appends the gauges that come with the simulator ("[FS]\Gauges\...", 23
// entries): the remover never takes them away.
void DefaultFSGauges_Get(QStringList &gauges);
