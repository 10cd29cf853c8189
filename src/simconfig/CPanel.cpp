/*
 * Loads a panel configuration file, decides whether it is an original definition or an alias, and
 * reads its gauge and bitmap entries. Loading resets the results of an earlier load, reads the
 * alias and then validates: a window title or virtual cockpit size makes the panel an original,
 * otherwise the alias is followed by loading its target as a second CPanel. The outcome of each
 * step goes into intErrorCode, which later steps test and overwrite, so it has to be read before
 * the next operation. Alias writing, restoring and database work are handed to the PanelSound_
 * functions. Entries_Get needs only sConfigurationFile, not a previous Load.
 */
#include "simconfig/CPanel.h"

#include "common/modFolderListings.h"
#include "common/modStatus.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CPanelSound_Alias.h"
#include "simconfig/CPanelSound_Routines.h"
#include "simconfig/CPanelSound_Shared.h"

namespace {

// Trimming makes a value of blanks only count as absent in the isEmpty tests of the callers.
QString readKey(const QString &section, const QString &key, const QString &file)
{
    return INI_Profile_ReadKey(section, key, QString(), PanelSound_ProfileBuffer, file).trimmed();
}

// PanelSound_File_Check, asking the panel's own existence test when it has one.
qint16 panelFile_Check(const QString &file, const std::function<bool(const QString &)> &exists)
{
    // An empty path goes to the shared check even when a test is set, so the supplied test is
    // never asked about an empty name.
    if (!exists || file.isEmpty())
        return PanelSound_File_Check(file);
    // These are the values of ErrNone and ErrFileMissing; callers store a non-zero result directly
    // in intErrorCode.
    return exists(file) ? 0 : 2;
}

} // namespace

CPanel::CPanel() = default;

// Maps an error code to its message. sAliasEntry is used for code 11 only, and a code without a
// case, such as 6, ends in the default text with its number.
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
    return PanelSound_ConfigurationTree_Get(sConfigurationTreeFolder, sConfigurationFile, UnderFolderTest);
}

void CPanel::Load()
{
    load(true);
}

void CPanel::Load_ForFileCollection()
{
    load(false);
}

void CPanel::load(bool boolNameAndBackup)
{
    // On a fault nothing below runs: the fields keep what an earlier load left in them, and only
    // intErrorCode tells that they do not describe this file.
    if (const qint16 fault = panelFile_Check(sConfigurationFile, FileExistsTest)) {
        intErrorCode = fault;
        return;
    }
    intErrorCode = ErrNone;
    sName.clear();
    sAlias.clear();
    sUltimateFirstWindowTitle.clear();
    sBackupConfigurationFile.clear();
    colVerificationResults.clear();
    // Reset like the other results, so a suppression flag set before loading is lost and has to be
    // set or read again afterwards.
    boolSuppressErrors = false;
    boolHaveBestPanelPicture = false;
    enumSelectedPictureFileType = 0;
    boolRememberAddonIssues = false;

    sAlias = readKey(CfgSection_Fltsim(), PanelSound_KeyAlias, sConfigurationFile);
    // Keeps the entry as written, before the backslash is added to sAlias. Configuration_Validate
    // tests this copy, and the text for ErrOriginalWithAlias quotes it.
    sAliasEntry_TopLevel = sAlias;
    Path_AddBackslash_InPlace(sAlias);

    // Needs the cleared error code and both alias fields from above; it changes intErrorCode only
    // when it finds a problem.
    Configuration_Validate();

    if (boolNameAndBackup) {
        sName = Name_Get();
        const QString backup = PanelMasterSourceTextFile_BackupFile();
        if (File_Exists(backup))
            sBackupConfigurationFile = backup;
    }
    InstallationDetails_SetDefaultFolders();
}

// Looks for the first non-empty window title, then for the first virtual cockpit with a size; one
// hit is enough. A false result can also mean that the file check failed, in which case
// intErrorCode has been set and the caller must look at it.
bool CPanel::Definition_IsOriginal()
{
    mboolIsOriginal = false;
    if (const qint16 fault = panelFile_Check(sConfigurationFile, FileExistsTest)) {
        intErrorCode = fault;
        return false;
    }
    // Windows 00 to 08 only, as the simulator reads them.
    for (int n = 0; n <= 8; ++n) {
        // The number is padded to two digits, so n = 3 reads "window03". A gap does no harm: with
        // window00 empty and window01 filled, the title of window01 is taken.
        const QString title = readKey(QStringLiteral("Window Titles"),
                                      QStringLiteral("window%1").arg(n, 2, 10, QLatin1Char('0')), sConfigurationFile);
        if (!title.isEmpty()) {
            sUltimateFirstWindowTitle = title;
            mboolIsOriginal = true;
            return true;
        }
    }
    // Reached only when no title was found. A panel recognised here has no title to offer, so
    // sUltimateFirstWindowTitle stays empty after a load.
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
    // An original is never followed through its alias. If it has one as well, the definition still
    // counts as original but the conflict is reported.
    if (Definition_IsOriginal()) {
        if (!sAliasEntry_TopLevel.isEmpty())
            intErrorCode = ErrOriginalWithAlias;
        return;
    }
    // Definition_IsOriginal has just recorded that the file itself is the problem; going on would
    // replace that code with an alias error or ErrNotAPanel.
    if (intErrorCode == ErrNoTarget || intErrorCode == ErrFileMissing)
        return;
    if (!sAlias.isEmpty())
        Alias_Check();
    else
        intErrorCode = ErrNotAPanel;
}

// Follows the alias one step by loading the target as a panel of its own, which in turn checks the
// target's alias. Any problem ends up in this panel's intErrorCode; success leaves the code
// untouched.
void CPanel::Alias_Check()
{
    // The alias stays unchecked here, so after a load the code remains ErrNone even if the target
    // is missing.
    if (boolDoNotLoadAliasInformation)
        return;
    const QString target = Alias_ConfigurationFile_Determine(sAlias);
    // Must come before the target is loaded: with A aliasing B and B aliasing A, each load would
    // start the other without end.
    if (PanelSound_AliasTarget_IsOnChain(target, sConfigurationFile, sParentConfigurationFile, msarrayAliasChain)) {
        intErrorCode = ErrAliasTargetInvalid;
        return;
    }
    if (!File_Exists(target)) {
        intErrorCode = ErrAliasTargetMissing;
        return;
    }
    CPanel target_panel;
    PanelSound_AliasTarget_Load(*this, target_panel, target);
    // The target's fault becomes this panel's own: if the target's alias leads to a missing file,
    // this panel reports ErrAliasTargetMissing too.
    if (target_panel.intErrorCode != ErrNone) {
        intErrorCode = target_panel.intErrorCode;
        return;
    }
    sUltimateFirstWindowTitle = target_panel.sUltimateFirstWindowTitle;
    // An alias has to lead straight to an original. With A to B to C and C an original, B loads
    // without error but has an alias, so A gets ErrAliasOfAlias; a panel aliasing A then inherits
    // that code.
    if (!target_panel.sAlias.isEmpty())
        intErrorCode = ErrAliasOfAlias;
}

QString CPanel::Alias_ConfigurationFile_Determine(const QString &sAliasValue) const
{
    return PanelSound_AliasConfigurationFile_Determine(PanelTraits, sConfigurationFile, sAliasValue);
}

// Returns true only if the alias leads to a panel that loads without error and is not an alias
// itself. For an empty alias value neither output is touched; otherwise clsPanel is replaced even
// when the result is false. A false result with code 0 means that no path could be determined or
// that the target is another alias.
bool CPanel::Alias_Get(const QString &sAliasValue, std::unique_ptr<CPanel> &clsPanel, qint16 &intAliasErrorCode) const
{
    if (sAliasValue.isEmpty())
        return false;
    clsPanel = std::make_unique<CPanel>();
    intAliasErrorCode = 0;
    clsPanel->sConfigurationFile = Alias_ConfigurationFile_Determine(sAliasValue);
    // Hands down this panel's tree, so the target's paths are held to the same tree instead of one
    // worked out from its own location.
    clsPanel->sConfigurationTreeFolder = ConfigurationTree_Get();
    if (clsPanel->sConfigurationFile.isEmpty())
        return false;
    clsPanel->Load();
    intAliasErrorCode = clsPanel->intErrorCode;
    return intAliasErrorCode == 0 && clsPanel->sAlias.isEmpty();
}

bool CPanel::IsAStandalonePanel(QString &sAircraftCfg) const
{
    return PanelSound_IsStandalone(PanelTraits, sConfigurationFile, sAircraftCfg);
}

QString CPanel::Name_Get(QString &sCFGFile) const
{
    // The argument is input and output: an empty one is filled with this panel's file, so the
    // caller learns which path the name came from.
    if (sCFGFile.isEmpty())
        sCFGFile = sConfigurationFile;
    return AircraftPath_CategoryAndParts_Get(sCFGFile);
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

bool CPanel::Alias_Write(bool boolAllowMissingTarget)
{
    // Writes sNewAlias, not sAlias, so the caller has to set it first. The fields read by the last
    // load are not refreshed here.
    intErrorCode = PanelSound_Alias_Save(PanelTraits, sConfigurationFile, PanelMasterSourceTextFile_BackupFile(),
                                         sNewAlias, boolAllowMissingTarget);
    return intErrorCode == ErrNone;
}

void CPanel::Save(bool boolSkipTargetConfigurationFileExistenceCheck)
{
    // The result is dropped; callers of Save learn of a failure from intErrorCode.
    Alias_Write(boolSkipTargetConfigurationFileExistenceCheck);
}

void CPanel::BackupConfigurationFile_Restore()
{
    // sBackupConfigurationFile is filled by Load when the backup exists, but stays empty after
    // Load_ForFileCollection.
    intErrorCode =
        PanelSound_Backup_Restore(sConfigurationFile, sBackupConfigurationFile, PanelMasterSourceTextFile_BackupFile());
}

// Copies field by field, so a new member has to be added here to survive cloning. The existence
// and folder tests, boolDoNotLoadAliasInformation, the gauge folders and types, the alias chain
// and the missing files remembered for Repair are not carried over; the copy starts with their
// defaults.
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

// The lists start with one empty placeholder, which the first value replaces: {""} becomes {"a"},
// then {"a", "b"}. count is the number of entries taken so far, not the list size, since an empty
// list and one real entry both have size 1.
void appendParallel(QStringList &list, int count, const QString &value)
{
    if (count == 0) {
        list = QStringList{value};
    } else {
        list.append(value);
    }
}

// Collects distinct names, ignoring case and outer blanks. An empty name matches the placeholder
// and changes nothing at first, but after a real name it is appended once, so readers must expect
// an empty element.
void appendCollectionOnce(QStringList &list, const QString &value)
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
    // "Nothing found" is a list with one empty element, not an empty list, also when the file is
    // missing or unreadable. D and E stay that way unless folders and types are asked for. B and A
    // run in parallel by index; C does not.
    B = QStringList{QString()};
    A = QStringList{QString()};
    C = QStringList{QString()};
    D = QStringList{QString()};
    E = QList<qint32>{0};
    if (!File_Exists(sConfigurationFile))
        return;
    QStringList lines;
    if (!FolderListings_ReadLines(sConfigurationFile, lines))
        return;
    const QString cfgFolder = PanelFolder();
    int count = 0;
    for (const QString &rawLine : lines) {
        // A quick test on the raw line that spares most lines the parsing below. Type 0 means
        // gauges, other types mean bitmaps. Section headers are not tracked, so the entries of all
        // windows land in one list.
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
            // Splits "collection!gauge,position". For "Cessna!Altimeter,10,20" bang is 6 and comma
            // 16, so the entry is the 9 characters from index 7, "Altimeter", and the collection
            // is "Cessna". Without "!", "Clock.gau,5,5" gives the entry "Clock.gau" and no
            // collection.
            const int bang = int(value.indexOf(QLatin1Char('!')));
            const int comma = int(value.indexOf(QLatin1Char(',')));
            if (bang < 0) {
                entry = (comma < 0 ? value : value.left(comma)).trimmed();
            } else {
                collection = value.left(bang).trimmed();
                // A comma ahead of the "!" leaves no gauge name, and the empty entry is dropped
                // further down.
                if (comma >= 0 && comma < bang)
                    entry.clear();
                else
                    entry = (comma < 0 ? value.mid(bang + 1) : value.mid(bang + 1, comma - bang - 1)).trimmed();
            }
            if (!entry.isEmpty() && boolGetFoldersAndTypes) {
                bool isCollection = false;
                QString extension;
                // Takes collection and entry by reference, so what is compared and stored below is
                // their state after this call.
                Entry_Gauge_Validate(collection, entry, folder, isCollection, extension, gaugeType);
            }
        } else {
            QString key, value;
            if (!INI_Line_SplitKeyValue(line, key, value) || value.isEmpty())
                continue;
            // A value with a folder is resolved against the panel folder: "..\tex\main" becomes
            // that folder's path plus "main.bmp". A bare name gets only its extension.
            if (value.contains(QLatin1Char('\\'))) {
                entry = Path_Relative_Resolve(cfgFolder, Path_GetFolder(value))
                    + FileName_Extension_Ensure(Path_GetFileName(value), QStringLiteral(".bmp"));
            } else {
                entry = FileName_Extension_Ensure(value, QStringLiteral(".bmp"));
            }
            // Type 2 keeps bare names, so equally named bitmaps from different folders become one
            // entry.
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
        appendCollectionOnce(C, collection);
        if (boolGetFoldersAndTypes) {
            appendParallel(D, count, folder);
            if (count == 0)
                E = QList<qint32>{gaugeType};
            else
                E.append(gaugeType);
        }
        // Raised only after the lists have taken the entry, because they replace their placeholder
        // while count is still 0.
        ++count;
    }
}

// Also overwrites the collection, folder and type lists shared with Entries_GetGaugeAndRetain.
// Bitmaps have no collection, so after this call those names are empty; to hold bitmaps and gauge
// collections together, read the gauges last.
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

// The unique list is stored as given, not derived from the first, so the caller has to pass two
// lists that belong together.
void CPanel::Entries_SetGaugeCollectionEntriesStructure(const QStringList &sarrayGaugeCollectionFilenameEntries,
                                                        const QStringList &sarrayGaugeCollectionFilenameEntriesUnique)
{
    msarrayGaugeCollectionFilenameEntries = sarrayGaugeCollectionFilenameEntries;
    msarrayGaugeCollectionFilenameEntriesUnique = sarrayGaugeCollectionFilenameEntriesUnique;
}

// ---- Database -----------------------------------------------------------

bool CPanel::Database_PanelIsInDatabase(QStringList &sAddonMasterKeys, QStringList &sAddonDetailsKeys) const
{
    return PanelSound_IsInDatabase(sConfigurationFile, sAddonMasterKeys, sAddonDetailsKeys);
}

void CPanel::SuppressionStatus_Load(const CDbDatabasePtr &dbsAddonDatabase,
                                    bool boolDoNotReassessSuppressionStatus)
{
    PanelSound_SuppressionStatus_Load(PanelTraits, *this, dbsAddonDatabase, boolDoNotReassessSuppressionStatus);
}

bool CPanel::SuppressionStatus_Save(const CDbDatabasePtr &dbsAddonDatabase, bool boolSuppress,
                                    bool boolCreateRecordIfUpdateFails)
{
    return PanelSound_SuppressionStatus_Save(PanelTraits, *this, dbsAddonDatabase, boolSuppress, boolCreateRecordIfUpdateFails);
}

void CPanel::InstallationDetails_SetDefaultFolders()
{
    // After a load this field holds a display text, not a path; code that uses it as a folder has
    // to rule that text out first. A folder chosen before loading is overwritten.
    sPanelDefaultFolder = UiText_NotSelected();
}

void CPanel::Error_Show() const
{
    // Without an error the status bar is left alone, so an earlier message is not cleared.
    if (intErrorCode != 0)
        ControlStatusBar_PanelText_Set(ErrorText());
}
