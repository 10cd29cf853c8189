#pragma once

#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbRecordset.h"
#include "simconfig/CPanelSoundPaths.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <functional>

class CAddon_ItemGroup;
class CProgressBarEx;
class IContentSelectDialog;
class QDateTime;
class QStatusBar;
class QWidget;
struct RepairToolGroup;

// The alias key of a panel or sound configuration file's [fltsim] section and
// the longest value read from it.
inline const QString PanelSound_KeyAlias = QStringLiteral("alias");
inline constexpr int PanelSound_ProfileBuffer = 32767;

// What the panel and sound models and their managers do alike lives here once;
// PanelSoundTraits holds every way in which the two kinds differ, so that a
// mend lands for both.

struct PanelSoundTraits {
    // The add-on item kind of the database, the folder renamer and the name
    // check: 1 panel, 4 sound.
    qint32 addonKind;
    // The AircraftPath_RelativeReference_Get kind an alias is written with:
    // 3 the panel folder, 4 the sound folder.
    int aliasReferenceKind;
    // AircraftPath_Part_Get's lastPart when the aircraft configuration file
    // beside the folder is looked for (whether the item is standalone).
    bool aircraftCfgLastPart;
    QString (*configurationFileName)();
    // Where the files of an alias that moved with its aircraft were stored,
    // below the old aircraft folder: the panel appends "\" to its folder name
    // as it is, the sound only where none ends it.
    QString (*aliasFolderBelowAircraft)(const QString &configurationFile);

    QLatin1String autoPlaceInSubfolderKey;
    QLatin1String autoPlaceFolderNameKey;

    // The folder rename's status texts and messages (the panel's database
    // message has never ended with a full stop; the sound's has).
    QLatin1String renamingStatus;
    QLatin1String dependantsStatus;
    QLatin1String dependantsError;
    QLatin1String databaseError;

    // The verification report.
    QLatin1String reportTitle;
    QLatin1String reportNoProblems;

    // The details table that stores whether the file's errors are suppressed.
    bool (*detailsTableOpen)(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
    bool (*detailsRecordGet)(const CDbRecordsetPtr &rs, const QString &path, bool &suppressErrors,
                             QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom);
    bool (*detailsRecordUpdate)(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                                const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom);
    bool (*detailsRecordAdd)(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                             const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom);
};

extern const PanelSoundTraits PanelTraits;
extern const PanelSoundTraits SoundTraits;

// ---- One configuration file (CPanel, CSound) ----------------------------

// 1 (no file named) or 2 (the file does not exist), the models' error codes;
// 0 when the file exists.
qint16 PanelSound_File_Check(const QString &configurationFile);

// The configuration tree of a file: treeFolder when set, the simulator folder
// when the file lies in it, otherwise the folder that holds the file's folder;
// with a trailing "\".
QString PanelSound_ConfigurationTree_Get(const QString &treeFolder, const QString &configurationFile,
                                         const ConfigPath_UnderTest &isUnder = ConfigPath_UnderTest());

// The configuration file an alias value names, relative to the folder of the
// file that holds it (AirplanesFolder when that has none); "" when it names none.
QString PanelSound_AliasConfigurationFile_Determine(const PanelSoundTraits &traits,
                                                    const QString &configurationFile,
                                                    const QString &aliasValue);

// True when following an alias to target would close a ring (the file itself,
// the file that aliases it, a file earlier on the chain) or the chain is too long.
bool PanelSound_AliasTarget_IsOnChain(const QString &target, const QString &configurationFile,
                                      const QString &parentConfigurationFile, const QStringList &aliasChain);

// The alias target as a model of its own kind, one step further down the
// chain, loaded. Item keeps its alias chain private: it befriends this.
template <class Item>
void PanelSound_AliasTarget_Load(const Item &from, Item &target, const QString &targetFile)
{
    target.sConfigurationFile = targetFile;
    target.sParentConfigurationFile = from.sConfigurationFile;
    target.sConfigurationTreeFolder = from.ConfigurationTree_Get();
    target.msarrayAliasChain = from.msarrayAliasChain;
    target.msarrayAliasChain.append(from.sConfigurationFile);
    target.Load();
}

// Makes the file an alias of newAlias (the backup keeps a full definition);
// the error code of the model (0, 1 no file or alias, 2 target missing,
// 7 not written, 8 the file itself).
qint16 PanelSound_Alias_Save(const PanelSoundTraits &traits, const QString &configurationFile,
                             const QString &backupFile, const QString &newAlias, bool allowMissingTarget);

// Copies the backup (the one found at load, else the usual one) over the file
// and removes it; 0, or 9 when that failed. backupFound is cleared on success.
qint16 PanelSound_Backup_Restore(const QString &configurationFile, QString &backupFound,
                                 const QString &defaultBackupFile);

// True when no aircraft configuration file stands beside the item's aircraft
// folder (aircraftCfg then ""); otherwise aircraftCfg names it.
bool PanelSound_IsStandalone(const PanelSoundTraits &traits, const QString &configurationFile,
                             QString &aircraftCfg);

// The stored suppression flag of the item's file into boolSuppressErrors; a
// stored flag lapses when the file's date or size changed since (unless
// doNotReassess). Item is CPanel or CSound, as below.
template <class Item>
void PanelSound_SuppressionStatus_Load(const PanelSoundTraits &traits, Item &item, const CDbDatabasePtr &db,
                                       bool doNotReassess);
template <class Item>
bool PanelSound_SuppressionStatus_Save(const PanelSoundTraits &traits, Item &item, const CDbDatabasePtr &db,
                                       bool suppress, bool createIfUpdateFails);

// The add-ons that installed the file (keys as lists, one empty element when none).
bool PanelSound_IsInDatabase(const QString &configurationFile, QStringList &addonMasterKeys,
                             QStringList &addonDetailsKeys);

// The first line of a verification whose file is gone (False); True when it exists.
bool PanelSound_Verify_FileExists(const QString &configurationFile, const QString &fileMissingText,
                                  QStringList &results);
// The last lines of a verification: the model's error and the repair hint
// when anything was found. True when nothing was.
bool PanelSound_Verify_Finish(qint16 errorCode, const QString &errorText, const QString &repairLine,
                              QStringList &results);
void PanelSound_Verify_Report(const PanelSoundTraits &traits, const QString &name, QStringList &results,
                              QWidget *txtMessages);

// Offers the group's missing files to the repair tool; True when it fixed
// them. The add-on keys are asked for only when the user chose to repair.
bool PanelSound_Repair_Run(const RepairToolGroup &group, CProgressBarEx *progressBar,
                           const std::function<void(QStringList &, QStringList &)> &addonKeys);

// Adds a file of the item to the import group (marked to be processed when
// process), adding its size to total when addSize and the group took it.
void PanelSound_File_AddToGroup(CAddon_ItemGroup &group, const QString &folder, const QString &name,
                                bool process, bool addSize, double &total);
// Records where the group's files came from, once it holds any.
void PanelSound_Group_SourceDetails_Set(CAddon_ItemGroup &group, const QString &folder, double sizeTotal);

// ---- The managers (CPanelMgr, CSoundMgr) ---------------------------------

bool PanelSound_Folder_DefaultInstallation_Get(const PanelSoundTraits &traits, QString &folder);

// The files of configurationFiles whose alias names the folder of baseFile;
// dependants holds one empty element when there is none.
bool PanelSound_Aliases_Get(const QString &baseFile, const QStringList &configurationFiles,
                            const QStringList &aliases, QStringList &dependants);

bool PanelSound_ItemName_Validate(const PanelSoundTraits &traits, bool standalone, QString &newName,
                                  QString &message, const QString &originalName);

bool PanelSound_Select(IContentSelectDialog &dialog, const QString &procedureName, const QString &caption,
                       const QString &parentSelectedItem, const QString &positionerFile);

// Item is CPanel or CSound (the definitions are instantiated for both).
template <class Item>
bool PanelSound_Change(const PanelSoundTraits &traits, const QString &procedureName,
                       const QString &sourceFolder, const QString &newConfigurationFile, Item &current,
                       bool skipErrorChecks);
template <class Item>
bool PanelSound_BatchUpdateAliases(const PanelSoundTraits &traits, const QStringList &dependants,
                                   bool renaming, const QString &oldBaseFile, const QString &newBaseFile,
                                   QStringList *failedFiles);
template <class Item>
bool PanelSound_BatchRestoreOriginalDefinitions(const QStringList &dependants, QStringList *failedFiles);
// standalone receives the item's standalone state (the manager's name check,
// which the rename prompt calls, reads it). newConfigurationFile, when given,
// receives the item's configuration file in its new folder after a rename.
template <class Item, class Manager>
bool PanelSound_Folder_Rename(const PanelSoundTraits &traits, Manager &manager, Item &current,
                              bool &standalone, const QStringList &configurationFiles,
                              const QStringList &aliases, QStatusBar *statusBar, bool automated,
                              const QString &automatedNewFolder, bool *dependantsFailed,
                              QString *newConfigurationFile = nullptr);
