/*
 * Handles the simulator's configuration files as arrays of lines. IsFSCFGFile reads a file with
 * its text format and WriteFSCFGFile puts lines back in the format given, so creating, describing
 * and switching are all read-then-write rounds on whole files. GetFSCFGFiles fills two stores
 * joined by the item key, the item group and msarrayDescriptions; edits reach the second through
 * sarrayAddonItemDescriptions_Update and the disk through SaveFSCFGFiles. Creating, removing,
 * renaming and switching leave both stores alone, so the caller lists again to see their effect.
 */
#include "maintenance/CFSCFGManager.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modTextCompare.h"
#include "common/modUniqueNames.h"
#include "platform/ShellFolders.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmItem_Rename.h"

#include <QRegularExpression>

#include <memory>

// The group exists from the start, so SaveFSCFGFiles can walk it before any listing. Both folders
// are copied here with a trailing backslash; a later change of SimulatorFolder does not reach this
// object.
CFSCFGManager::CFSCFGManager()
    : CAddon_ItemGroup(std::make_unique<::CAddon_ItemGroup>())
    , msAppDataFolder(Path_AddBackslash(SpecialFolder_AppData_Get()))
    , msSimulatorFolder(Path_AddBackslash(SimulatorFolder))
{
}

// Defined here because the header only declares CAddon_ItemGroup, and unique_ptr needs the
// complete type to delete it.
CFSCFGManager::~CFSCFGManager() = default;

// --- Files ----------------------------------------------------------------------------------------

QString CFSCFGManager::GetPrimaryFSCFGFilespec() const
{
    // With application data in "D:\Data\" this gives "D:\Data\Microsoft\FSX\FSX.cfg".
    return msAppDataFolder + QStringLiteral("Microsoft\\") + msSimulatorFolderName + QLatin1Char('\\') +
           sFSCFGFilespecCore + FileExt_Separator() + FileExt_Cfg();
}

QString CFSCFGManager::GetPrimaryFSCFGFileBackupFilespec() const
{
    // Same folder and base name as the primary file, so each switch reuses the one backup. Its
    // different extension keeps IsFSCFGFile from reading it as a configuration file.
    return msAppDataFolder + QStringLiteral("Microsoft\\") + msSimulatorFolderName + QLatin1Char('\\') +
           sFSCFGFilespecCore + FileExt_Separator() + FileExt_Tvb();
}

QString CFSCFGManager::GetNewFSCFGFileName() const
{
    // This is only the wanted name; CreateNewFSCFGFile turns it into a free one.
    return QStringLiteral("New ") + SimulatorName_Get(0) + QStringLiteral(" configuration file.cfg");
}

bool CFSCFGManager::IsPrimary(const QString &path) const
{
    // Compares path text, not the files behind it: callers pass a full path in the form
    // GetPrimaryFSCFGFilespec builds.
    return SameText(path, GetPrimaryFSCFGFilespec());
}

CFSCFGManager::FileRead CFSCFGManager::IsFSCFGFile(const QString &path) const
{
    FileRead found;
    if (!SameText(File_GetExtension(String_Trim(path)), FileExt_Cfg()) || !File_Exists(path))
        return found;
    if (!INI_File_ReadToArray(path, found.lines, &found.format))
        return found;
    found.read = true;
    QStringList sections;
    if (!INI_Array_ListSectionNames(found.lines, sections) || sections.isEmpty())
        return found;
    QString value;
    // Only the presence of the key counts and its value is dropped: HideMenuNormal=0 marks a
    // configuration file as well as HideMenuNormal=1.
    found.isConfiguration = INI_Array_GetKeyValue(found.lines, msSettingsSection, msMarkerKey, false, value);
    return found;
}

bool CFSCFGManager::WriteFSCFGFile(const QString &path, const QStringList &lines, const TextFileFormat &format)
{
    return !path.isEmpty() && INI_File_WriteFromArray(path, lines, &format);
}

// The results of the two lookups are not checked. Callers pass strings that start empty, so an
// absent key is not told apart from an empty one.
void CFSCFGManager::GetFSCFGFileDetails(const QStringList &lines, QString &description, QString &situation) const
{
    // The description is taken as written: a ";" in it is part of the text.
    INI_Array_GetKeyValue(lines, msDetailsSection, msDetailsKey, true, description);
    description = String_Trim(description);
    INI_Array_GetKeyValue(lines, QStringLiteral("USERINTERFACE"), QStringLiteral("SITUATION"), true, situation);
    situation = String_Trim(situation);
}

QString CFSCFGManager::Description_OneLine(const QString &text)
{
    // A line break inside the value would end the key line and leave the rest as a stray line of
    // the file. "Winter\r\n\r\nhigh detail" becomes "Winter high detail", with one blank for the
    // whole run.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    QString line = text;
    line.replace(breaks, QStringLiteral(" "));
    return line;
}

// --- Listing --------------------------------------------------------------------------------------

bool CFSCFGManager::Item_Add(const QString &name, const QString &folder, const QString &description)
{
    auto item = std::make_shared<CAddon_Item>();
    item->boolProcess = true;
    item->sName = name;
    item->sFolder_Current = folder;
    qint32 key = 0;
    // The group assigns the key; when it refuses the item, no description is stored either.
    if (!CAddon_ItemGroup->Add(item, false, key))
        return false;
    // Pads the list until the key is a valid index: key 3 with one element present appends three,
    // giving indexes 0 to 3. Keys start at 1, so index 0 stays an unused filler.
    while (msarrayDescriptions.size() <= key)
        msarrayDescriptions.append(QString());
    msarrayDescriptions[key] = String_Trim(description);
    return true;
}

bool CFSCFGManager::GetFSCFGFiles()
{
    // A fresh group makes the keys start at 1 again. Pointers into the former group die here, so
    // callers fetch items anew after each listing.
    CAddon_ItemGroup = std::make_unique<::CAddon_ItemGroup>();
    sResultText.clear();
    msarrayDescriptions = QStringList{QString()};

    const QString primary = GetPrimaryFSCFGFilespec();
    const FileRead read = IsFSCFGFile(primary);
    // Both stores were emptied above, so a failed listing shows no files rather than those of the
    // previous one.
    if (!read.read) {
        sResultText = QStringLiteral("Could not locate primary CFG file: '%1'.").arg(primary);
        return false;
    }
    // A primary file that is no configuration file lists nothing.
    if (!read.isConfiguration)
        return true;
    QString description, situation;
    GetFSCFGFileDetails(read.lines, description, situation);
    if (!Item_Add(sFSCFGFilespecCore + FileExt_Separator() + FileExt_Cfg(), Path_GetFolder(primary), description))
        return false;
    // The alternatives come after the primary file was added, which is what gives the primary key
    // 1.
    GetAlternateFSCFGFiles();
    return true;
}

void CFSCFGManager::GetAlternateFSCFGFiles()
{
    // A local copy goes to the folder listing, so the member keeps the form in which it is joined
    // to the names below.
    QString folder = msSimulatorFolder;
    QStringList names;
    double total = 0;
    Folder_Files_Get(folder, names, false, total);
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        const FileRead read = IsFSCFGFile(msSimulatorFolder + name);
        // Other programs' .cfg files may lie in this folder too. They and unreadable files are
        // passed over without a message, so one bad file does not end the listing.
        if (!read.read || !read.isConfiguration)
            continue;
        QString description, situation;
        GetFSCFGFileDetails(read.lines, description, situation);
        Item_Add(name, msSimulatorFolder, description);
    }
}

// Changes memory only; the file is written by SaveFSCFGFiles. The text is kept as given, since
// line breaks are removed at writing time, and a key without a slot is ignored.
void CFSCFGManager::sarrayAddonItemDescriptions_Update(qint32 key, const QString &text)
{
    if (key >= 0 && key < msarrayDescriptions.size())
        msarrayDescriptions[key] = text;
}

// Item_Add gives every listed key a slot, so the empty result is for keys outside the list.
QString CFSCFGManager::sarrayAddonItemDescriptions_Access(qint32 key) const
{
    return key >= 0 && key < msarrayDescriptions.size() ? msarrayDescriptions.at(key) : QString();
}

// --- Creating, removing, renaming -------------------------------------------------------------------

bool CFSCFGManager::CreateNewFSCFGFile(QString &path)
{
    sResultText.clear();
    path.clear();
    const QString primary = GetPrimaryFSCFGFilespec();
    const FileRead read = IsFSCFGFile(primary);
    if (!read.read) {
        sResultText = QStringLiteral("Could not locate primary CFG file: '%1'.").arg(primary);
        return false;
    }
    // True with an empty path means that nothing was created, as the primary file lacks the marker
    // key. Callers have to look at path as well as at the result.
    if (!read.isConfiguration)
        return true;
    path = File_UniqueName_Get(msSimulatorFolder + GetNewFSCFGFileName());
    // A name left to a link that leads out of the simulator folder (one whose
    // file does not exist counts as free) would have the copy made there.
    if (!Path_IsUnderFolder(path, msSimulatorFolder) || !WriteFSCFGFile(path, read.lines, read.format)) {
        // On this failure path still holds the name that was tried, although no file was made
        // under it by this call.
        sResultText = QStringLiteral("Could not create CFG file: '%1'.").arg(path);
        return false;
    }
    return true;
}

// Existence is tested before the primary path, so a missing primary file gets the "Could not"
// text. Whether the file has the marker key is not asked here.
bool CFSCFGManager::Alternative_Check(const QString &path, const QString &verb, const QString &doing)
{
    if (!File_Exists(path)) {
        sResultText = QStringLiteral("Could not %1 '%2'.").arg(verb, Path_GetFileName(path));
        return false;
    }
    if (IsPrimary(path)) {
        sResultText = doing + QStringLiteral(" the primary configuration file is not allowed.");
        return false;
    }
    return true;
}

bool CFSCFGManager::RemoveFSCFGFile(const QString &path)
{
    sResultText.clear();
    const QString name = Path_GetFileName(path);
    if (!Alternative_Check(path, QStringLiteral("remove"), QStringLiteral("Removing")))
        return false;
    // The second button, No, is the default, so pressing Enter keeps the file. No returns False
    // with sResultText still empty: there is nothing to report.
    if (MsgBox(QStringLiteral("Are you sure you want to remove '%1'?").arg(name), vbYesNo + vbQuestion + vbDefaultButton2,
               QStringLiteral("Confirm Removal")) != vbYes)
        return false;
    // A read-only file stays, as on Windows; the user is told it is still there.
    File_Delete(path, FileDelete_LeaveAlone);
    // Success is judged by what is on disk afterwards, not by the result of the delete call.
    if (File_Exists(path)) {
        sResultText = QStringLiteral("Could not remove '%1'.").arg(name);
        return false;
    }
    sResultText = QStringLiteral("The file '%1' was removed.").arg(name);
    return true;
}

bool CFSCFGManager::ValidateItemName(const QString &typedName, QString &message, const QString &oldName) const
{
    const QString newName = String_Trim(typedName);
    if (newName.isEmpty()) {
        message = QStringLiteral("Please enter a name for this item.");
        return false;
    }
    // The unchanged name passes before the stricter tests, so confirming the dialog without an
    // edit is not an error even for an old name those tests would reject.
    if (SameText(newName, oldName))
        return true;
    if (!Name_IsValid(newName)) {
        message = QStringLiteral("Please enter a valid name for this item.");
        return false;
    }
    // Changing "Winter.cfg" to "Winter.txt" is refused with "(CFG)" in the message. With another
    // extension IsFSCFGFile would no longer read the file, and it would drop out of the list.
    const QString oldExtension = File_GetExtension(oldName);
    if (!SameText(File_GetExtension(newName), oldExtension)) {
        message = QStringLiteral("The file's type (%1) may not be changed.").arg(oldExtension.toUpper());
        return false;
    }
    return true;
}

bool CFSCFGManager::RenameFSCFGFile(const QString &path)
{
    sResultText.clear();
    const QString oldName = Path_GetFileName(path);
    if (!Alternative_Check(path, QStringLiteral("rename"), QStringLiteral("Renaming")))
        return false;

    // The form lives on the heap and is ended by Form_Unload with mboolPerformTrueUnload set. Its
    // answers are therefore copied out before the unload.
    auto *dialog = new frmItem_Rename;
    dialog->InitializeForm(oldName, QStringLiteral("Rename Configuration File"),
                           QStringLiteral("Enter a new name for this configuration file."),
                           [this](QString &typed, QString &message, QString &original) {
                               return ValidateItemName(typed, message, original);
                           });
    dialog->Form_ShowModal();
    const bool cancelled = dialog->mboolExitTypeCancel;
    const QString newName = dialog->sItemName;
    dialog->mboolPerformTrueUnload = true;
    dialog->Form_Unload();
    if (cancelled) {
        sResultText = QStringLiteral("Rename aborted.");
        return false;
    }
    // Handled before the existence test below: the old name is on disk, so that test would report
    // an unchanged name as a failed rename.
    if (SameText(newName, oldName)) {
        sResultText = QStringLiteral("File was not changed.");
        return false;
    }

    const QString folder = Path_GetFolder(path);
    // The dialog's check is repeated on the name that is really used. Its message is dropped, as
    // the result text tells the outcome either way.
    QString unusedMessage;
    // Another file of the new name is never overwritten; a name that left
    // the folder is never used.
    bool renamed = ValidateItemName(newName, unusedMessage, oldName) && !File_Exists(folder + newName) &&
                   File_Rename(folder, oldName, newName);
    // All three texts go into one arg call, which replaces the markers in a single pass; a file
    // name that itself contains "%2" stays as it is.
    sResultText = QStringLiteral("The file '%1' %2 renamed to '%3'.")
                      .arg(oldName, renamed ? QStringLiteral("was") : QStringLiteral("was not"), newName);
    return renamed;
}

// --- Descriptions -----------------------------------------------------------------------------------

bool CFSCFGManager::UpdateFSCFGFileDescription(const QString &path, const QString &description)
{
    sResultText.clear();
    // Only read is required, not the marker key, so a description can be written into any readable
    // .cfg file.
    FileRead read = IsFSCFGFile(path);
    if (!read.read) {
        sResultText = QStringLiteral("Could not locate CFG file: '%1'.").arg(path);
        return false;
    }
    const QString value = Description_OneLine(description);
    // The key line is matched as written, as it is read: a description that
    // begins like a comment ("; winter") is then replaced whole instead of
    // being written in front of the old text.
    if (!INI_Array_SetKeyInSection(read.lines, msDetailsSection, msDetailsKey, value, true)) {
        // A new details section goes on top; the other lines come back trimmed.
        QStringList lines{INI_Section_AddBrackets(msDetailsSection), msDetailsKey + QLatin1Char('=') + value};
        // For the lines "[Main]", "HideMenuNormal=1", "" and the text "Winter" the result is
        // "[TV_FILE_DETAILS]", "Description=Winter", "[Main]", "HideMenuNormal=1", "".
        for (qsizetype i = 0; i < read.lines.size(); ++i) {
            // The empty element after the last line end stays the last.
            const QString &line = read.lines.at(i);
            lines.append(i + 1 == read.lines.size() && line.isEmpty() ? line : String_Trim(line));
        }
        read.lines = lines;
    }
    if (!WriteFSCFGFile(path, read.lines, read.format)) {
        sResultText = QStringLiteral("Could not update CFG file: '%1'.").arg(path);
        return false;
    }
    return true;
}

bool CFSCFGManager::SaveFSCFGFiles()
{
    QString firstFailure;
    for (int i = 0; i < CAddon_ItemGroup->colAddonItems.Count(); ++i) {
        const auto item = CAddon_ItemGroup->colAddonItems.At(i);
        if (!item)
            continue;
        // The update stands first in the condition so that it runs for each item. With the
        // operands swapped, the first failure would keep all later descriptions from being
        // written.
        if (!UpdateFSCFGFileDescription(item->sFolder_Current + item->sName,
                                        sarrayAddonItemDescriptions_Access(item->lngKey)) &&
            firstFailure.isEmpty())
            firstFailure = sResultText;
    }
    // sResultText is overwritten by each update, hence the copy in firstFailure. This relies on
    // UpdateFSCFGFileDescription leaving a text whenever it fails. An empty list counts as saved.
    sResultText = firstFailure.isEmpty() ? QStringLiteral("Changes were saved.") : firstFailure;
    return firstFailure.isEmpty();
}

// --- The simulator ----------------------------------------------------------------------------------

bool CFSCFGManager::IsFlightSimulatorRunning(QString &message) const
{
    // The callers here pass sResultText itself, so the message is already in place when they
    // return False.
    message.clear();
    if (!FlightSimulator_IsRunning())
        return false;
    message = SimulatorName_Get(1) + QStringLiteral(" is running. Please close ") + SimulatorName_Get(0) +
              QStringLiteral(" and try again.");
    return true;
}

bool CFSCFGManager::UseFSCFGFileOnce(const QString &path)
{
    sResultText.clear();
    if (IsFlightSimulatorRunning(sResultText))
        return false;
    // A file that is gone ends the call with sResultText empty.
    if (!File_Exists(path))
        return false;
    QString text = QStringLiteral("Launching ") + SimulatorName_Get(1) + QStringLiteral(" using");
    QString argument;
    // The simulator reads the primary file by itself, so the argument stays empty for it. An
    // alternative "Winter.cfg" gives "/CFG:Winter.cfg", without its folder.
    if (IsPrimary(path)) {
        text += QStringLiteral(" default configuration.");
    } else {
        const QString name = Path_GetFileName(path);
        text += QStringLiteral(" '") + name + QStringLiteral("'.");
        // The simulator starts in its own folder, where the alternatives live.
        argument = QStringLiteral("/CFG:") + name;
    }
    // No to "Confirm Start" starts nothing and says nothing.
    if (!FlightSimulator_Start(SimulatorRestartNeeded, ConfirmStart, argument))
        return false;
    sResultText = text;
    return true;
}

bool CFSCFGManager::SwitchToFSCFGFile(const QString &path)
{
    sResultText.clear();
    if (IsFlightSimulatorRunning(sResultText))
        return false;
    const QString name = Path_GetFileName(path);
    if (!File_Exists(path)) {
        sResultText = QStringLiteral("Could not read '%1'.").arg(name);
        return false;
    }
    // Counts as success, since the wanted state already holds; neither the question nor the backup
    // is needed.
    if (IsPrimary(path)) {
        sResultText = QStringLiteral("This is already the default configuration file.");
        return true;
    }
    const QString primary = GetPrimaryFSCFGFilespec();
    const QString primaryName = sFSCFGFilespecCore + FileExt_Separator() + FileExt_Cfg();
    if (MsgBox(QStringLiteral("Are you sure you want to switch to '%1'? The default configuration file, '%2', will be "
                              "overwritten.")
                   .arg(name, primaryName),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm New Configuration")) != vbYes)
        return false;

    const QString backup = GetPrimaryFSCFGFileBackupFilespec();
    // The backup comes before anything touches the primary file, and a failed copy ends the switch
    // with the primary unchanged.
    if (!File_Copy(primary, backup)) {
        sResultText = QStringLiteral("Could not create backup file '%1'.").arg(backup);
        return false;
    }
    if (!IsFSCFGFile(primary).read) {
        sResultText = QStringLiteral("Could not read '%1'.").arg(primaryName);
        return false;
    }
    // The chosen file is read without the marker test, so the caller passes one from the list. Its
    // format goes along with its lines: the primary file takes over the alternative's encoding and
    // line ends.
    QStringList lines;
    TextFileFormat format;
    if (!INI_File_ReadToArray(path, lines, &format)) {
        sResultText = QStringLiteral("Could not read '%1'.").arg(name);
        return false;
    }
    // One write through a temporary file: a failure leaves the old primary.
    if (!WriteFSCFGFile(primary, lines, format)) {
        sResultText = QStringLiteral("Could not create CFG file: '%1'.").arg(primary);
        return false;
    }
    sResultText = QStringLiteral("'%1' was copied to '%2' and is now the primary configuration file.")
                      .arg(name, primaryName);
    return true;
}

bool CFSCFGManager::GetFSCFGFileDefaultFlight(QString &situation, QString &flightFile)
{
    situation.clear();
    flightFile.clear();
    const FileRead read = IsFSCFGFile(GetPrimaryFSCFGFilespec());
    if (!read.read)
        return false;
    QString description;
    GetFSCFGFileDetails(read.lines, description, situation);
    // No start-up flight is a valid state: the result is True with both texts empty.
    if (situation.isEmpty())
        return true;
    // This one value is a path relative to the simulator folder: with "D:\FSX\" the file is
    // "D:\FSX\FLIGHTS\OTHER\FLTSIM.FLT". Other values name a file in the flights folder.
    if (SameText(situation, QStringLiteral("FLIGHTS\\OTHER\\FLTSIM"))) {
        flightFile = msSimulatorFolder + situation + QStringLiteral(".FLT");
        return true;
    }
    // "/" separates folders too: only the last name joins the flights folder.
    QString name = situation;
    // "Trips/Alps" becomes "Trips\Alps", of which "Alps" is kept and joined to FlightsFolder with
    // the flight extension. Whether that file exists is not tested here.
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    flightFile = FlightsFolder + Path_GetFileName(name) + FileExt_Separator() + FileExt_Flt();
    return true;
}
