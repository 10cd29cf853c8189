#include "simconfig/CPanel.h"

#include "common/modStatus.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Alias.h"
#include "simconfig/CPanelSound_Routines.h"
#include "database/modAddonFiles.h"
#include "database/modConfigFileRecords.h"
#include "database/modSoundSettings.h"

namespace {

const QString kSectionFltsim = CfgSection_Fltsim();
const QString kKeyAlias = QStringLiteral("alias");
const int kProfileBuffer = 32767;
// Backstop for alias chains; rings are caught by the visited files first.
const int kAliasChainLimit = 64;

QString readKey(const QString &section, const QString &key, const QString &file)
{
    return INI_Profile_ReadKey(section, key, QString(), kProfileBuffer, file).trimmed();
}

} // namespace

CPanel::CPanel() = default;

QString CPanel::ErrorCode_Text_Get(qint16 intCode, const QString &sAliasEntry)
{
    switch (intCode) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("No target panel was provided.");
    case 2:
        return QStringLiteral("The panel configuration file does not exist.");
    case 3:
        return QStringLiteral("The panel configuration file refers to another panel but the referenced panel "
                              "configuration file does not exist.");
    case 4:
        return QStringLiteral("The panel configuration file refers to another panel but the referenced panel "
                              "configuration file is not valid.");
    case 5:
        return QStringLiteral("The panel configuration file is not valid. It is not an original panel definition "
                              "nor does it reference another panel configuration file.");
    case 7:
        return QStringLiteral("Could not update the panel configuration file.");
    case 8:
        return QStringLiteral("The panel configuration was not changed because it would not have pointed to a "
                              "valid panel.");
    case 9:
        return QStringLiteral("Error restoring backup configuration file.");
    case 10:
        return QStringLiteral("The panel configuration file does not refer to an original panel definition. This "
                              "panel will not appear in ")
            + SimulatorName_Get(1) + QStringLiteral(".");
    case 11:
        return QStringLiteral("The panel configuration file appears to be an original panel definition, yet it "
                              "also aliases another panel '")
            + sAliasEntry + QStringLiteral("'.");
    default:
        return QStringLiteral("Unknown panel error. Error code = ") + QString::number(intCode);
    }
}

QString CPanel::PanelFolder() const
{
    return Path_GetFolder(sConfigurationFile);
}

QString CPanel::ConfigurationTree_Get() const
{
    if (!sConfigurationTreeFolder.trimmed().isEmpty())
        return Path_AddBackslash(ConfigPath_Normalize(sConfigurationTreeFolder.trimmed()));
    if (!SimulatorFolder.isEmpty()
        && (sConfigurationFile.isEmpty() || ConfigPath_IsWithin(sConfigurationFile, SimulatorFolder)))
        return Path_AddBackslash(ConfigPath_Normalize(SimulatorFolder));
    // A file outside the simulator: the folder that holds its panel folder.
    QString folder = ConfigPath_Normalize(PanelFolder());
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    const QString parent = Path_GetFolder(folder);
    return parent.size() > 3 ? parent : Path_AddBackslash(folder);
}

void CPanel::Load()
{
    if (sConfigurationFile.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return;
    }
    if (!File_Exists(sConfigurationFile)) {
        intErrorCode = ErrFileMissing;
        return;
    }
    intErrorCode = ErrNone;
    sName.clear();
    sAlias.clear();
    sUltimateFirstWindowTitle.clear();
    sBackupConfigurationFile.clear();
    colVerificationResults.clear();
    boolSuppressErrors = false;
    boolHaveBestPanelPicture = false;
    enumSelectedPictureFileType = 0;
    boolRememberAddonIssues = false;

    sAlias = readKey(kSectionFltsim, kKeyAlias, sConfigurationFile);
    sAliasEntry_TopLevel = sAlias;
    Path_AddBackslash_InPlace(sAlias);

    Configuration_Validate();

    sName = Name_Get();
    const QString backup = PanelMasterSourceTextFile_BackupFile();
    if (File_Exists(backup))
        sBackupConfigurationFile = backup;
    InstallationDetails_SetDefaultFolders();
}

bool CPanel::Definition_IsOriginal()
{
    mboolIsOriginal = false;
    if (sConfigurationFile.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return false;
    }
    if (!File_Exists(sConfigurationFile)) {
        intErrorCode = ErrFileMissing;
        return false;
    }
    // Windows 00 to 08 only, as the simulator reads them.
    for (int n = 0; n <= 8; ++n) {
        const QString title = readKey(QStringLiteral("Window Titles"),
                                      QStringLiteral("window%1").arg(n, 2, 10, QLatin1Char('0')), sConfigurationFile);
        if (!title.isEmpty()) {
            sUltimateFirstWindowTitle = title;
            mboolIsOriginal = true;
            return true;
        }
    }
    for (int n = 0; n <= 8; ++n) {
        const QString size = readKey(QStringLiteral("vcockpit%1").arg(n, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("size_mm"), sConfigurationFile);
        if (!size.isEmpty()) {
            mboolIsOriginal = true;
            return true;
        }
    }
    return false;
}

void CPanel::Configuration_Validate()
{
    if (Definition_IsOriginal()) {
        if (!sAliasEntry_TopLevel.isEmpty())
            intErrorCode = ErrOriginalWithAlias;
        return;
    }
    if (intErrorCode == ErrNoTarget || intErrorCode == ErrFileMissing)
        return;
    if (!sAlias.isEmpty())
        Alias_Check();
    else
        intErrorCode = ErrNotAPanel;
}

void CPanel::Alias_Check()
{
    if (boolDoNotLoadAliasInformation)
        return;
    const QString target = Alias_ConfigurationFile_Determine(sAlias);
    if (ConfigPath_IsSame(target, sConfigurationFile)
        || (!sParentConfigurationFile.isEmpty() && ConfigPath_IsSame(target, sParentConfigurationFile))) {
        intErrorCode = ErrAliasTargetInvalid;
        return;
    }
    // A ring of any length: the target is already on the chain that led here.
    for (const QString &visited : msarrayAliasChain) {
        if (ConfigPath_IsSame(target, visited)) {
            intErrorCode = ErrAliasTargetInvalid;
            return;
        }
    }
    if (msarrayAliasChain.size() >= kAliasChainLimit) {
        intErrorCode = ErrAliasTargetInvalid;
        return;
    }
    if (!File_Exists(target)) {
        intErrorCode = ErrAliasTargetMissing;
        return;
    }
    CPanel target_panel;
    target_panel.sConfigurationFile = target;
    target_panel.sParentConfigurationFile = sConfigurationFile;
    target_panel.sConfigurationTreeFolder = ConfigurationTree_Get();
    target_panel.msarrayAliasChain = msarrayAliasChain;
    target_panel.msarrayAliasChain.append(sConfigurationFile);
    target_panel.Load();
    if (target_panel.intErrorCode != ErrNone) {
        intErrorCode = target_panel.intErrorCode;
        return;
    }
    sUltimateFirstWindowTitle = target_panel.sUltimateFirstWindowTitle;
    if (!target_panel.sAlias.isEmpty())
        intErrorCode = ErrAliasOfAlias;
}

QString CPanel::Alias_ConfigurationFile_Determine(const QString &sAliasValue) const
{
    if (sAliasValue.isEmpty())
        return QString();
    QString base = Path_GetFolder(sConfigurationFile);
    if (base.isEmpty())
        base = AirplanesFolder;
    const QString folder = AddonCfgPath_Resolve(base, sAliasValue);
    if (folder.isEmpty())
        return QString();
    return ConfigPath_Normalize(Path_AddBackslash(folder)) + FileName_PanelCfg();
}

bool CPanel::Alias_Get(const QString &sAliasValue, std::unique_ptr<CPanel> &clsPanel, qint16 &intAliasErrorCode) const
{
    if (sAliasValue.isEmpty())
        return false;
    clsPanel = std::make_unique<CPanel>();
    intAliasErrorCode = 0;
    clsPanel->sConfigurationFile = Alias_ConfigurationFile_Determine(sAliasValue);
    clsPanel->sConfigurationTreeFolder = ConfigurationTree_Get();
    if (clsPanel->sConfigurationFile.isEmpty())
        return false;
    clsPanel->Load();
    intAliasErrorCode = clsPanel->intErrorCode;
    return intAliasErrorCode == 0 && clsPanel->sAlias.isEmpty();
}

bool CPanel::IsAStandalonePanel(QString &sAircraftCfg) const
{
    const QString cfg = AircraftPath_Part_Get(sConfigurationFile, 2, true);
    if (!File_Exists(cfg)) {
        sAircraftCfg.clear();
        return true;
    }
    sAircraftCfg = cfg;
    return false;
}

QString CPanel::Name_Get(QString &sCFGFile) const
{
    if (sCFGFile.isEmpty())
        sCFGFile = sConfigurationFile;
    QString category = AircraftPath_Part_Get(sCFGFile, 7, false);
    if (!category.isEmpty())
        category += QLatin1Char('\\');
    return category + AircraftPath_Part_Get(sCFGFile, 6, false);
}

QString CPanel::Name_Get() const
{
    QString path;
    return Name_Get(path);
}

QString CPanel::PanelMasterSourceTextFile_BackupFile() const
{
    return PanelFolder() + FileName_PanelCfgBackup();
}

bool CPanel::Alias_Write()
{
    return PanelSoundAlias_Write(sConfigurationFile, PanelMasterSourceTextFile_BackupFile(), sNewAlias);
}

void CPanel::Save(bool boolSkipTargetConfigurationFileExistenceCheck)
{
    intErrorCode = ErrNone;
    if (sConfigurationFile.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return;
    }
    if (!File_Exists(sConfigurationFile))
        Folder_CreateAllLevels(PanelFolder());
    if (sNewAlias.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return;
    }
    const QString target = Alias_ConfigurationFile_Determine(sNewAlias);
    const bool targetExists = File_Exists(target);
    if (targetExists && ConfigPath_IsSame(target, sConfigurationFile)) {
        intErrorCode = ErrAliasWouldBeInvalid;
        return;
    }
    if (!targetExists && !boolSkipTargetConfigurationFileExistenceCheck) {
        intErrorCode = ErrFileMissing;
        return;
    }
    if (!Alias_Write())
        intErrorCode = ErrUpdateFailed;
}

void CPanel::BackupConfigurationFile_Restore()
{
    const QString backup = (!sBackupConfigurationFile.isEmpty() && File_Exists(sBackupConfigurationFile))
                               ? sBackupConfigurationFile
                               : PanelMasterSourceTextFile_BackupFile();
    intErrorCode = ErrNone;
    if (sConfigurationFile.isEmpty() || !File_Exists(backup) || !File_Copy(backup, sConfigurationFile)) {
        intErrorCode = ErrRestoreFailed;
        return;
    }
    File_Delete(backup, 0);
    sBackupConfigurationFile.clear();
}

std::unique_ptr<CPanel> CPanel::Clone() const
{
    auto c = std::make_unique<CPanel>();
    c->boolAutomaticallyCreatePanelAlias = boolAutomaticallyCreatePanelAlias;
    c->boolSuppressErrors = boolSuppressErrors;
    c->colVerificationResults = colVerificationResults;
    c->enumPanelInstallationMethod = enumPanelInstallationMethod;
    c->imagePanelPicture = imagePanelPicture;
    c->intErrorCode = intErrorCode;
    c->lngKey = lngKey;
    c->sAlias = sAlias;
    c->sAliasEntry_TopLevel = sAliasEntry_TopLevel;
    c->sBackupConfigurationFile = sBackupConfigurationFile;
    c->sConfigurationFile = sConfigurationFile;
    c->sFirstWindowTitle_TopLevel = sFirstWindowTitle_TopLevel;
    c->sName = sName;
    c->sNewAlias = sNewAlias;
    c->sPanelDefaultFolder = sPanelDefaultFolder;
    c->sPanelPictureFile = sPanelPictureFile;
    c->lngPanelPicture_AssociatedAddonItemKey = lngPanelPicture_AssociatedAddonItemKey;
    c->boolInstallGroupFiles = boolInstallGroupFiles;
    c->boolHaveBestPanelPicture = boolHaveBestPanelPicture;
    c->enumSelectedPictureFileType = enumSelectedPictureFileType;
    c->sUltimateFirstWindowTitle = sUltimateFirstWindowTitle;
    c->sParentConfigurationFile = sParentConfigurationFile;
    c->sZIPFolderEntry = sZIPFolderEntry;
    c->boolRememberAddonIssues = boolRememberAddonIssues;
    c->sConfigurationTreeFolder = sConfigurationTreeFolder;
    c->Entries_SetBitmapEntriesStructure(msarrayBMPEntries);
    c->Entries_SetGaugeEntriesStructure(msarrayGaugeFilenameEntries);
    c->Entries_SetGaugeCollectionEntriesStructure(msarrayGaugeCollectionFilenameEntries,
                                                  msarrayGaugeCollectionFilenameEntriesUnique);
    return c;
}

// ---- Entries ------------------------------------------------------------

namespace {

void appendParallel(QStringList &list, int count, const QString &value)
{
    if (count == 0) {
        list = QStringList{value};
    } else {
        list.append(value);
    }
}

void appendUnique(QStringList &list, const QString &value)
{
    const QString v = value.trimmed();
    for (const QString &e : list)
        if (e.compare(v, Qt::CaseInsensitive) == 0)
            return;
    if (list.size() == 1 && list.at(0).isEmpty())
        list[0] = v;
    else
        list.append(v);
}

} // namespace

void CPanel::Entries_Get(int enumEntryType, bool boolGetFoldersAndTypes, QStringList &A, QStringList &B,
                         QStringList &C, QStringList &D, QList<qint32> &E)
{
    B = QStringList{QString()};
    A = QStringList{QString()};
    C = QStringList{QString()};
    D = QStringList{QString()};
    E = QList<qint32>{0};
    if (!File_Exists(sConfigurationFile))
        return;
    QStringList lines;
    if (!TextFile_ReadLines(sConfigurationFile, lines))
        return;
    const QString cfgFolder = PanelFolder();
    int count = 0;
    for (const QString &rawLine : lines) {
        if (enumEntryType == 0) {
            if (!rawLine.contains(QLatin1String("gauge"), Qt::CaseInsensitive))
                continue;
        } else if (!rawLine.contains(QLatin1String("file"), Qt::CaseInsensitive)
                   && !rawLine.contains(QLatin1String("palette"), Qt::CaseInsensitive)) {
            continue;
        }
        QString line, comment;
        INI_Line_SplitComment(false, rawLine.trimmed(), line, comment);

        QString entry, collection, folder;
        qint32 gaugeType = 0;
        if (enumEntryType == 0) {
            if (!line.left(5).startsWith(QLatin1String("gauge"), Qt::CaseInsensitive))
                continue;
            QString text, key, value;
            INI_Line_SplitComment(false, line, text, comment);
            if (!INI_Line_SplitKeyValue(text, key, value))
                continue;
            if (!key.startsWith(QLatin1String("gauge"), Qt::CaseInsensitive))
                continue;
            if (value.isEmpty() || INI_Char_IsComment(value.left(1)))
                continue;
            const int bang = int(value.indexOf(QLatin1Char('!')));
            const int comma = int(value.indexOf(QLatin1Char(',')));
            if (bang < 0) {
                entry = (comma < 0 ? value : value.left(comma)).trimmed();
            } else {
                collection = value.left(bang).trimmed();
                if (comma >= 0 && comma < bang)
                    entry.clear();
                else
                    entry = (comma < 0 ? value.mid(bang + 1) : value.mid(bang + 1, comma - bang - 1)).trimmed();
            }
            if (!entry.isEmpty() && boolGetFoldersAndTypes) {
                bool isCollection = false;
                QString extension;
                Entry_Gauge_Validate(collection, entry, folder, isCollection, extension, gaugeType);
            }
        } else {
            QString key, value;
            if (!INI_Line_SplitKeyValue(line, key, value) || value.isEmpty())
                continue;
            if (value.contains(QLatin1Char('\\'))) {
                entry = Path_Relative_Resolve(cfgFolder, Path_GetFolder(value))
                    + FileName_Extension_Ensure(Path_GetFileName(value), QStringLiteral(".bmp"));
            } else {
                entry = FileName_Extension_Ensure(value, QStringLiteral(".bmp"));
            }
            if (enumEntryType == 2)
                entry = Path_GetFileName(entry);
        }
        if (entry.isEmpty())
            continue;
        bool duplicate = false;
        for (int i = 0; i < count; ++i) {
            if (B.at(i).compare(entry, Qt::CaseInsensitive) == 0) {
                duplicate = A.at(i).compare(collection, Qt::CaseInsensitive) == 0;
                break;
            }
        }
        if (duplicate)
            continue;
        appendParallel(B, count, entry);
        appendParallel(A, count, collection);
        appendUnique(C, collection);
        if (boolGetFoldersAndTypes) {
            appendParallel(D, count, folder);
            if (count == 0)
                E = QList<qint32>{gaugeType};
            else
                E.append(gaugeType);
        }
        ++count;
    }
}

void CPanel::Entries_GetBitmapAndRetain()
{
    Entries_Get(2, false, msarrayGaugeCollectionFilenameEntries, msarrayBMPEntries,
                msarrayGaugeCollectionFilenameEntriesUnique, msarrayGaugeFolders, mlngarrayGaugeTypes);
}

void CPanel::Entries_GetGaugeAndRetain()
{
    Entries_Get(0, false, msarrayGaugeCollectionFilenameEntries, msarrayGaugeFilenameEntries,
                msarrayGaugeCollectionFilenameEntriesUnique, msarrayGaugeFolders, mlngarrayGaugeTypes);
}

void CPanel::Entries_SetBitmapEntriesStructure(const QStringList &sarrayBMPEntries)
{
    msarrayBMPEntries = sarrayBMPEntries;
}

void CPanel::Entries_SetGaugeEntriesStructure(const QStringList &sarrayGaugeFilenameEntries)
{
    msarrayGaugeFilenameEntries = sarrayGaugeFilenameEntries;
}

void CPanel::Entries_SetGaugeCollectionEntriesStructure(const QStringList &sarrayGaugeCollectionFilenameEntries,
                                                        const QStringList &sarrayGaugeCollectionFilenameEntriesUnique)
{
    msarrayGaugeCollectionFilenameEntries = sarrayGaugeCollectionFilenameEntries;
    msarrayGaugeCollectionFilenameEntriesUnique = sarrayGaugeCollectionFilenameEntriesUnique;
}

// ---- Database -----------------------------------------------------------

bool CPanel::Database_PanelIsInDatabase(QStringList &sAddonMasterKeys, QStringList &sAddonDetailsKeys) const
{
    sAddonMasterKeys = QStringList{QString()};
    sAddonDetailsKeys = QStringList{QString()};
    if (sConfigurationFile.isEmpty())
        return false;
    return AddonDetails_Keys_GetByPreferredInstallTo(Path_GetFileName(sConfigurationFile), PanelFolder(),
                                                     sAddonDetailsKeys, sAddonMasterKeys, false, false, true);
}

void CPanel::SuppressionStatus_Load(const CDbDatabasePtr &dbsAddonDatabase,
                                    bool boolDoNotReassessSuppressionStatus)
{
    if (sConfigurationFile.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return;
    }
    bool suppress = false;
    CDbRecordsetPtr rs;
    if (dbsAddonDatabase && PanelDetails_Table_Open(dbsAddonDatabase, rs)) {
        bool stored = false;
        QDateTime storedWhen;
        qint32 storedSize = 0;
        QStringList custom;
        if (PanelDetails_Record_Get(rs, sConfigurationFile, stored, storedWhen, storedSize, custom)) {
            suppress = stored;
            // A flag stored without the file's date and size is kept as it is.
            const bool storedKnown = (storedWhen.isValid() && storedWhen != Date_Zero()) || storedSize != 0;
            QDateTime now;
            qint64 size = 0;
            if (!boolDoNotReassessSuppressionStatus && suppress && storedKnown
                && File_GetDateTimeAndSize(sConfigurationFile, now, size)
                && !FileDateSize_AreEqual(now, size, storedWhen, storedSize))
                suppress = false;
        }
        Addon_Database_Recordset_Close(rs);
    }
    boolSuppressErrors = suppress;
}

bool CPanel::SuppressionStatus_Save(const CDbDatabasePtr &dbsAddonDatabase, bool boolSuppress,
                                    bool boolCreateRecordIfUpdateFails)
{
    if (sConfigurationFile.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return false;
    }
    // Without the file's date and size a stored flag could never lapse: store nothing.
    QDateTime when;
    qint64 size = 0;
    if (!dbsAddonDatabase || !File_GetDateTimeAndSize(sConfigurationFile, when, size) || size > 0x7fffffff)
        return false;
    CDbRecordsetPtr rs;
    if (!PanelDetails_Table_Open(dbsAddonDatabase, rs))
        return false;
    bool stored = PanelDetails_Record_Update(rs, sConfigurationFile, boolSuppress, when, qint32(size));
    if (!stored && boolCreateRecordIfUpdateFails)
        stored = PanelDetails_Record_Add(rs, sConfigurationFile, boolSuppress, when, qint32(size));
    Addon_Database_Recordset_Close(rs);
    return stored;
}

void CPanel::InstallationDetails_SetDefaultFolders()
{
    sPanelDefaultFolder = UiText_NotSelected();
}

void CPanel::Error_Show() const
{
    if (intErrorCode != 0)
        ControlStatusBar_PanelText_Set(ErrorText());
}
