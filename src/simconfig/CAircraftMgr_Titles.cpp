// The aircraft manager's default and stock aircraft, title checks and the
// rename of an aircraft folder with everything that depends on it.
#include "simconfig/CAircraftMgr.h"

#include "common/HourglassScope.h"
#include "common/modTextCompare.h"
#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "database/engine/CDbRecordset.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonFiles.h"
#include "database/modFolderRenameDb.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "simconfig/IContentManagerServices.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A list holding one empty string counts as empty too, because titleEmptyList leaves that form
// behind instead of a list of size zero.
bool titleListIsEmpty(const QStringList &list)
{
    return list.isEmpty() || (list.size() == 1 && list.at(0).isEmpty());
}

void titleEmptyList(QStringList &list)
{
    list = QStringList{QString()};
}

// Overwrites the empty placeholder instead of adding after it, so that the first value recorded
// lands at index 0.
void appendTrimmed(QStringList &list, const QString &value)
{
    if (titleListIsEmpty(list))
        list = QStringList{value.trimmed()};
    else
        list.append(value.trimmed());
}

bool titleFixDuplicate(CAircraft &a, QString &sErrorText, const QString &sSuffix)
{
    return CAircraftVariants(a).Title_FixDuplicate(sErrorText, sSuffix);
}

// Folder names that Aircraft_IsAShippedFSAircraft compares whole and without regard to letter
// case. Aircraft_StockAsArray hands them out in this order.
const char *const kStockAircraft[] = {
    "Airbus_A321", "Aircreation_582SL", "B737_800",    "b747_400",         "beech_baron_58",
    "Beech_King_Air_350", "Bombardier_CRJ_700", "C172", "C208B", "DeHavilland_Beaver_DHC2",
    "DG808S", "DH_Dash8_100", "Douglas_DC3", "Extra300", "Grumman_Goose_G21A",
    "Lear45", "Maule_M7_260C", "Maule_M7_260C_Ski", "MD_83", "Mooney_Bravo",
    "PA28_180", "Piper_J3Cub", "FA-18", "P51_Racer", "EH101",
    "Bell206B", "Robinson_R22",
};

} // namespace

// --- default aircraft --------------------------------------------------------------

void CAircraftMgr::Aircraft_DefaultAircraftTitles_Get()
{
    // The fallback is set first, so both titles are filled in even when no service is registered,
    // the flight file does not exist or the key is missing from it. Both are then equal, and
    // Aircraft_DefaultAircraft_Compare reports a match as the startup flight's aircraft, since it
    // tests that title first.
    sBaseDefaultAircraftTitle = QStringLiteral("Cessna Skyhawk 172SP");
    sDefaultFlightAircraftTitle = sBaseDefaultAircraftTitle;
    const auto &flight = ContentManagerServices_Get().GetFSCFGFileDefaultFlight;
    QString entry, file;
    if (flight && flight(entry, file) && File_Exists(file))
        sDefaultFlightAircraftTitle =
            INI_Profile_ReadKey(msDefaultFlightSection, msDefaultFlightKey, sBaseDefaultAircraftTitle, 255, file);
}

// Writes only to a flight file that already exists. The title held in sDefaultFlightAircraftTitle
// is not refreshed here, so Aircraft_DefaultAircraftTitles_Get has to run again before comparisons
// see the new one.
bool CAircraftMgr::Aircraft_DefaultAircraftTitle_Set(const QString &sTitle)
{
    const auto &flight = ContentManagerServices_Get().GetFSCFGFileDefaultFlight;
    QString entry, file;
    if (!flight || !flight(entry, file) || !File_Exists(file))
        return false;
    return INI_Profile_WriteKey(msDefaultFlightSection, msDefaultFlightKey, sTitle.isNull() ? QStringLiteral("") : sTitle,
                                file);
}

// Tells whether the aircraft is one of the two defaults: kind 0 is the startup flight's aircraft,
// kind 1 the base default. On true, sMessage explains why the aircraft cannot be removed or
// hidden; on false it is empty. An aircraft without a title is not a default, whatever its SIM
// file is.
bool CAircraftMgr::Aircraft_DefaultAircraft_Compare(const CAircraft &clsAircraft,
                                                    const QString &sDefaultFlightAircraftSimFilename,
                                                    const QString &sBaseDefaultAircraftSimFilename, QString &sMessage,
                                                    bool boolRemoving, bool boolIssueMsgBox) const
{
    sMessage.clear();
    const QString title = clsAircraft.sTitle;
    if (title.isEmpty())
        return false;
    int kind = -1;
    if (!sDefaultFlightAircraftTitle.isEmpty() && SameText(sDefaultFlightAircraftTitle, title))
        kind = 0;
    else if (!sBaseDefaultAircraftTitle.isEmpty() && SameText(sBaseDefaultAircraftTitle, title))
        kind = 1;
    else {
        // The SIM file name decides only when neither title matches, so a title match on the base
        // default wins over a file match on the startup flight. The emptiness checks keep a blank
        // name from the caller from matching an aircraft whose own SIM name is blank.
        const QString sim = clsAircraft.SIMFilename_Get();
        if (!sDefaultFlightAircraftSimFilename.isEmpty() && SameText(sDefaultFlightAircraftSimFilename, sim))
            kind = 0;
        else if (!sBaseDefaultAircraftSimFilename.isEmpty() && SameText(sBaseDefaultAircraftSimFilename, sim))
            kind = 1;
    }
    if (kind < 0)
        return false;
    sMessage = DefaultAircraft_Message_Build(clsAircraft.Name_Get(), kind, boolRemoving, boolIssueMsgBox);
    return true;
}

// Builds the text for both kinds and returns it whether or not it was shown in a box. Only kind 0
// gets the advice to save another default flight, because kind 1 does not depend on the saved
// flight. Text that was not shown ends with one more line break.
QString CAircraftMgr::DefaultAircraft_Message_Build(const QString &sName, int kind, bool boolRemoving,
                                                    bool boolIssueMsgBox) const
{
    // Three forms of one verb, with V and v differing only in letter case: hiding gives "hidden",
    // "Hiding" and "hide".
    const QString V = boolRemoving ? QStringLiteral("removed") : QStringLiteral("hidden");
    const QString G = boolRemoving ? QStringLiteral("Removing") : QStringLiteral("Hiding");
    const QString v = boolRemoving ? QStringLiteral("remove") : QStringLiteral("hide");
    const QString S = SimulatorName_Get(1);
    QString text = QLatin1Char('\'') + sName + QStringLiteral("' cannot be ") + V
        + QStringLiteral(" because it is the default aircraft used by ") + S;
    if (kind == 1)
        text += QStringLiteral(". The default aircraft is used when the startup flight aircraft is not available. ");
    else
        text += QStringLiteral("'s startup flight. ");
    text += G + QStringLiteral(" it could cause an aircraft initialization failure that could render ") + S
        + QStringLiteral(" useless.") + kCrLf + kCrLf;
    if (kind == 0)
        text += QStringLiteral("To ") + v + QStringLiteral(" this aircraft, start ") + S
            + QStringLiteral(", create a flight using another aircraft and save it as the default flight. You may "
                             "then safely ")
            + v + QStringLiteral(" this aircraft.");
    if (boolIssueMsgBox)
        MsgBox(text, vbOKOnly + vbExclamation + vbMsgBoxHelpButton, QStringLiteral("Unable to Process Aircraft"), 6000);
    else
        text += kCrLf;
    return text;
}

// Finds the first listed variant whose trimmed title matches. The object returned carries only the
// configuration file and header; Load is not called, so the caller must do that before using other
// fields. On false, clsAircraft is a new blank object rather than null, and lngIndex is 0, which
// is a valid index too, so only the return value tells a hit from a miss.
bool CAircraftMgr::Aircraft_GetCAircraftGivenAircraftTitle(const QString &sTitle,
                                                           std::unique_ptr<CAircraft> &clsAircraft,
                                                           qint32 &lngIndex) const
{
    clsAircraft = std::make_unique<CAircraft>();
    lngIndex = 0;
    if (sTitle.isEmpty())
        return false;
    const QString wanted = sTitle.trimmed();
    for (qsizetype i = 0; i < msarrayAircraftNames.size(); ++i) {
        // value(i) gives an empty string past the end of a shorter list, so a name without a
        // configuration file is passed over and the search goes on to the next match.
        if (SameText(msarrayAircraftNames.at(i).trimmed(), wanted) && !msarrayAircraftConfigurationFiles.value(i).isEmpty()) {
            lngIndex = qint32(i);
            clsAircraft->sConfigurationFile = msarrayAircraftConfigurationFiles.value(i);
            clsAircraft->sHeader = msarrayAircraftHeaders.value(i);
            return true;
        }
    }
    return false;
}

// --- stock aircraft ----------------------------------------------------------------

void CAircraftMgr::Aircraft_StockAsArray(QStringList &sAIRCRAFT)
{
    sAIRCRAFT.clear();
    for (const char *name : kStockAircraft)
        sAIRCRAFT.append(QString::fromLatin1(name));
}

// Goes by the folder's name alone and does not check where the folder lies.
// Aircraft_StringContainsDefaultAircraftPortion adds the test against SimObjectsFolder before it
// calls this.
bool CAircraftMgr::Aircraft_IsAShippedFSAircraft(const QString &sFolderOrConfigurationFile) const
{
    if (sFolderOrConfigurationFile.isEmpty())
        return false;
    // The name of the folder the path names or lies in. A folder path that
    // gives itself back as its folder is looked at in place (the same answer
    // as the parts of the whole path give); any other goes the long way.
    const QString folder = Path_GetFolder(sFolderOrConfigurationFile);
    const QString folderName = Path_GetFolder(folder) == folder
        ? AircraftPath_LastFolderName_Get(folder)
        : AircraftPath_Part_Get(sFolderOrConfigurationFile, 1, true);
    if (folderName.isEmpty())
        return false;
    for (const char *name : kStockAircraft)
        if (folderName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool CAircraftMgr::Aircraft_StringContainsDefaultAircraftPortion(const QString &sString) const
{
    // The stock name must be the aircraft folder below the aircraft root: a
    // repaint folder "MyC172Mod" or "C172_Repaint" is the user's own.
    if (SimObjectsFolder.isEmpty() || !sString.startsWith(SimObjectsFolder, Qt::CaseInsensitive))
        return false;
    const QString aircraftFolder = AircraftPath_Part_Get(sString, 0);
    return !aircraftFolder.isEmpty() && Aircraft_IsAShippedFSAircraft(aircraftFolder);
}

// --- titles --------------------------------------------------------------------------

bool CAircraftMgr::Aircraft_Title_Validate(const QString &sTitle, const QString &sHeader,
                                           const QString &sConfigurationFile, bool boolClearResults)
{
    // The three conflict lists run in parallel: one index describes one variant by title, file and
    // header. Clearing them starts a new check, while leaving them lets the conflicts of several
    // calls add up for one combined message.
    if (boolClearResults) {
        titleEmptyList(msarrayTitleConflictTitles);
        titleEmptyList(msarrayTitleConflictConfigurationFiles);
        titleEmptyList(msarrayTitleConflictHeaders);
    } else if (!titleListIsEmpty(msarrayTitleConflictConfigurationFiles)
               && msarrayTitleConflictConfigurationFiles.contains(sConfigurationFile, Qt::CaseInsensitive)) {
        // True here means that nothing new was recorded, not that the title is unique: this file
        // is already in the conflict lists from an earlier call.
        return true;
    }
    // A blank title gives false without recording a conflict, and so does an empty aircraft list.
    // A caller that needs to know whether titles really clash must look at the conflict lists, as
    // Aircraft_Titles_Validate does.
    if (sTitle.isEmpty() || titleListIsEmpty(msarrayAircraftNames))
        return false;
    bool result = true;
    for (qsizetype i = 0; i < msarrayAircraftNames.size(); ++i) {
        if (!SameText(msarrayAircraftNames.at(i), sTitle))
            continue;
        const QString file = msarrayAircraftConfigurationFiles.value(i);
        const QString header = msarrayAircraftHeaders.value(i);
        // The variant being checked is usually in the list itself and must not clash with itself.
        // It takes both header and file to recognise it, since one file can hold several variants,
        // and two of those sharing a title do conflict.
        if (SameText(header, sHeader) && SameText(file, sConfigurationFile))
            continue;
        result = false;
        appendTrimmed(msarrayTitleConflictTitles, msarrayAircraftNames.at(i));
        appendTrimmed(msarrayTitleConflictConfigurationFiles, file);
        appendTrimmed(msarrayTitleConflictHeaders, header);
    }
    // The checked variant goes in last, after those it clashes with. If f1 and f2 share a title,
    // checking f1 records f2 and then f1, so the fix can reach both.
    if (!result) {
        appendTrimmed(msarrayTitleConflictTitles, sTitle);
        appendTrimmed(msarrayTitleConflictConfigurationFiles, sConfigurationFile);
        appendTrimmed(msarrayTitleConflictHeaders, sHeader);
    }
    return result;
}

// Returns the long text and puts a short one in sBriefErrMsg. The shared and batch forms list what
// Aircraft_Title_Validate last recorded, so that has to run first. The long text is empty for a
// missing title, for TitleMessageTaken and for an unknown type; in the last case the short text is
// empty too.
QString CAircraftMgr::Aircraft_Title_GetErrorMessageText(const QString &sTitle, qint32 enumAircraftErrorMessageType,
                                                         QString &sBriefErrMsg) const
{
    sBriefErrMsg.clear();
    QString result;
    // The batch text covers many titles at once, so it is the one type that may come without a
    // title. Aircraft_Titles_Validate passes an empty string for it.
    if (enumAircraftErrorMessageType != TitleMessageBatch && sTitle.isEmpty()) {
        sBriefErrMsg = QStringLiteral("Please enter a valid aircraft title.");
        return result;
    }
    const QChar tab = QLatin1Char('\t');
    switch (enumAircraftErrorMessageType) {
    case TitleMessageShared: {
        const QString text = QStringLiteral(
            "This aircraft's title is shared with other aircraft but each aircraft must have a unique title name.");
        sBriefErrMsg = text;
        if (titleListIsEmpty(msarrayTitleConflictConfigurationFiles))
            return text + kCrLf;
        result = text + QStringLiteral(" Aircraft with the title '") + sTitle + QStringLiteral("':") + kCrLf;
        QStringList lines;
        for (qsizetype i = 0; i < msarrayTitleConflictConfigurationFiles.size(); ++i)
            lines.append(tab + AircraftPath_Part_Get(msarrayTitleConflictConfigurationFiles.at(i), 8)
                         + QStringLiteral(" - (") + msarrayTitleConflictHeaders.value(i) + QLatin1Char(')'));
        return result + lines.join(kCrLf);
    }
    case TitleMessageBatch: {
        // Several variants of one file can be in the conflict lists, so each file is taken once.
        // The limit and the remainder below therefore count files, not variants.
        QStringList files;
        if (!titleListIsEmpty(msarrayTitleConflictConfigurationFiles))
            for (const QString &f : msarrayTitleConflictConfigurationFiles)
                if (!files.contains(f, Qt::CaseInsensitive))
                    files.append(f);
        sBriefErrMsg = QStringLiteral(
            "Two or more aircraft share the same title but each must have a unique title name. ");
        result = sBriefErrMsg + SimulatorName_Get(1)
            + QStringLiteral(" will display a pop-up warning message unless this issue is fixed. Would you like ")
            + ProgramTitle_Get(0) + QStringLiteral(" to fix it?") + QStringLiteral(" The impacted aircraft include:")
            + kCrLf;
        for (qsizetype i = 0; i < files.size(); ++i) {
            // Indexes 0 to 8 are written out, nine files in all. With 12 files, index 9 writes "(3
            // more)" and ends the loop.
            if (i > 8) {
                result += tab + QLatin1Char('(') + QString::number(files.size() - 9) + QStringLiteral(" more)") + kCrLf;
                break;
            }
            result += tab + AircraftPath_Part_Get(files.at(i), 8) + kCrLf;
        }
        result += kCrLf
            + QStringLiteral("Press Yes to rename the duplicate titles. Press No to leave titles alone. Press Cancel "
                             "to abort.");
        return result;
    }
    case TitleMessageTaken:
        sBriefErrMsg = QStringLiteral("That title is used by another aircraft. Please enter a unique title.");
        return result;
    default:
        return result;
    }
}

// Works through the recorded conflicts that carry sTitle and has each variant retitled with a
// numbered suffix. It returns true when there is nothing to do and false when any fix failed.
// boolRebuildList is set after each success and never cleared here, so the caller must initialise
// it, and it can be true alongside a false result.
bool CAircraftMgr::Aircraft_Title_FixDuplicate(const QString &sTitle, bool &boolRebuildList)
{
    if (titleListIsEmpty(msarrayTitleConflictTitles) || sTitle.isEmpty())
        return true;
    bool result = true;
    int counter = 0;
    for (qsizetype i = 0; i < msarrayTitleConflictTitles.size(); ++i) {
        const QString entryTitle = msarrayTitleConflictTitles.at(i);
        if (!SameText(entryTitle, sTitle))
            continue;
        CAircraft a;
        a.sConfigurationFile = msarrayTitleConflictConfigurationFiles.value(i);
        a.sHeader = msarrayTitleConflictHeaders.value(i);
        a.Load(false);
        // The title has just been loaded afresh, because the recorded one may be out of date: the
        // same variant can be recorded twice, or an earlier call may have retitled it. A variant
        // that no longer carries the title is skipped without using up a number.
        if (!SameText(a.sTitle, entryTitle))
            continue;
        // Numbering starts at 1 in each call and a failed fix keeps its number, so if the first
        // variant fails the next one still gets suffix 2.
        ++counter;
        QString error;
        if (!titleFixDuplicate(a, error, QString::number(counter))) {
            MsgBox(QStringLiteral("An error occured while repairing duplicate titles:") + kCrLf + kCrLf + error + kCrLf
                       + kCrLf,
                   vbOKOnly + vbCritical, QStringLiteral("Aircraft Error"));
            result = false;
            continue;
        }
        boolRebuildList = true;
    }
    return result;
}

// Checks all listed variants against each other, then fixes the clashes. Setting 0 asks the user
// first, 1 fixes without asking, and other values turn the check off. The result is true as soon
// as one title went through without an error, so boolRebuildList is the better sign that a title
// was changed.
bool CAircraftMgr::Aircraft_Titles_Validate(bool &boolRebuildList, QString &sReturnMessage)
{
    sReturnMessage.clear();
    const qint16 setting = Registry_AircraftTitleChecks_Get(QStringLiteral("Edit Aircraft"),
                                                            QStringLiteral("Aircraft Title Checks"));
    if (setting != 0 && setting != 1)
        return false;
    if (titleListIsEmpty(msarrayAircraftNames))
        return false;
    // A variant without a title is no conflict (its check records nothing).
    bool conflicts = false;
    for (qsizetype i = 0; i < msarrayAircraftNames.size(); ++i) {
        // The lists are cleared until the first conflict turns up and kept from then on. If the
        // second and third of three aircraft clash, the calls pass true, true and false, and the
        // third call keeps what the second recorded. The return value is not used, as it is also
        // false for a blank title.
        Aircraft_Title_Validate(msarrayAircraftNames.at(i), msarrayAircraftHeaders.value(i),
                                msarrayAircraftConfigurationFiles.value(i), !conflicts);
        conflicts = !titleListIsEmpty(msarrayTitleConflictTitles);
    }
    if (!conflicts)
        return false;
    if (setting == 0) {
        QString brief;
        const QString text = Aircraft_Title_GetErrorMessageText(QString(), TitleMessageBatch, brief);
        if (MsgBox(text, vbYesNoCancel + vbExclamation, QStringLiteral("Fix Aircraft Title Conflicts?")) != vbYes)
            return false;
    }
    bool result = false;
    // Holds one entry per conflicting variant, so a title shared by two aircraft comes up twice.
    // When the first round has retitled both, the second finds no variant still carrying the title
    // and returns true.
    const QStringList titles = msarrayTitleConflictTitles;
    for (const QString &title : titles) {
        if (Aircraft_Title_FixDuplicate(title, boolRebuildList)) {
            result = true;
            sReturnMessage = ProgramTitle_Get(0) + QStringLiteral(" corrected ") + QString::number(titles.size())
                + QStringLiteral(" aircraft title conflicts.");
        }
    }
    return result;
}

// --- database after hiding or showing ---------------------------------------------------

bool CAircraftMgr::Aircraft_SIMFilenameWasRenamed_UpdateDatabase(
    const QStringList &sRenamedFiles_SIMFilename_Paths, const QStringList &sRenamedFiles_SIMFilename_OriginalFilenames,
    const QStringList &sRenamedFiles_SIMFilename_RenamedTo)
{
    // The three input lists are parallel: one index gives the path, the original file name and the
    // new one. The database is opened before its table, and if the table fails the database is
    // closed right there, because the closing calls at the end are not reached.
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db)) {
        Addon_Database_OpenError_Show();
        return false;
    }
    CDbRecordsetPtr rs;
    if (!AddonDetails_Table_Open(db, rs)) {
        QString text;
        AddonDetails_Table_OpenError_Show(text);
        Addon_Database_Close(db);
        return false;
    }
    bool result = true;
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Aircraft_SIMFilenameWasRenamed_UpdateDatabase"));
    for (qsizetype i = 0; i < sRenamedFiles_SIMFilename_OriginalFilenames.size(); ++i) {
        const QString original = sRenamedFiles_SIMFilename_OriginalFilenames.at(i);
        if (original.isEmpty())
            continue;
        const QString path = sRenamedFiles_SIMFilename_Paths.value(i);
        const QString renamed = sRenamedFiles_SIMFilename_RenamedTo.value(i);
        guard.step([&] {
            QStringList fileKeys, addonKeys;
            QList<AddonDetailsKeyPair> pairs;
            // One file can belong to several records, so all pairs found are updated. The return
            // leaves only this step: a lookup that gives false is not counted as a failure, and
            // the loop goes on with the next file. A failed update is remembered in result without
            // stopping the rest.
            if (!AddonDetails_Keys_GetByPreferredInstallTo(original, path, fileKeys, addonKeys, false, false, true,
                                                           &pairs))
                return;
            for (const AddonDetailsKeyPair &p : std::as_const(pairs))
                if (!AddonDetails_Record_Update(rs, p.addonKey, p.fileKey, renamed, path, renamed, path, renamed))
                    result = false;
        });
    }
    // The recordset is closed before the database it was opened from.
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return result && guard.ok();
}

// --- folder rename ---------------------------------------------------------------------

bool CAircraftMgr::ValidateItemName(QString &sNewItemName, QString &sValidationMessage,
                                    const QString &sOriginalItemName)
{
    // A registered service takes over the whole check. Without one, the name must not be blank and
    // must pass Name_Validate; the text in cleaned is not used afterwards.
    const auto &validate = ContentManagerServices_Get().ItemFolder_NewName_Validate;
    if (validate)
        return validate(0, true, sNewItemName, sValidationMessage, sOriginalItemName);
    QString cleaned;
    if (sNewItemName.trimmed().isEmpty() || !Name_Validate(sNewItemName, false, cleaned)) {
        sValidationMessage = QStringLiteral("Please enter a valid folder name.");
        return false;
    }
    return true;
}

// Prompts for a new name, renames the folder, and then updates what refers to the old path:
// panels, sounds, the addon database and the variant data files. False covers a cancelled prompt,
// a name already in use, a failed rename and any exception. True means the folder was renamed, but
// some of the later updates may have failed, which only boolDependantsFailed tells.
bool CAircraftMgr::Aircraft_Folder_Rename(const CAircraft &CAircraft_Current, QStatusBar *stsbarFormIN,
                                          bool *boolDependantsFailed)
{
    // Cleared up front so that each early return leaves a defined value; the real outcome is
    // written only just before the true return.
    if (boolDependantsFailed)
        *boolDependantsFailed = false;
    stsbarForm = stsbarFormIN;
    auto status = [&](const QString &text) { SceneryStatusBar_Text_Set(stsbarFormIN, text); };
    bool dependantsFailed = false;
    HourglassOnDemand hourglass;
    try {
        const QString cfg = CAircraft_Current.sConfigurationFile;
        ISceneryFolderRenamer *renamer = SceneryFolderRenamer_Get();
        if (cfg.isEmpty() || !renamer)
            return false;
        QString before, currentPortion, newPortion;
        const ISceneryFolderRenamer::NameValidator validator = [this](const QString &proposed, QString &message,
                                                                      const QString &current) {
            // ValidateItemName takes the name by changeable reference while the validator receives
            // a constant one. A local copy bridges the two, and a change made to it does not reach
            // the prompt.
            QString name = proposed;
            return ValidateItemName(name, message, current);
        };
        if (!renamer->ItemFolder_NewName_Prompt(cfg, 0, validator, false, stsbarFormIN, before, currentPortion,
                                                newPortion))
            return false;
        const QString newFolder = before + newPortion;
        if (Folder_Exists(newFolder)) {
            status(QStringLiteral("Folder already exists."));
            return false;
        }

        // Set only after the prompt has been answered and the target folder is known to be free,
        // so the early exits above never show it.
        hourglass.set();
        // The headers are read while the file is still at its old path, since cfg no longer leads
        // to it after the rename. They can be used with newCfg later because moving the folder
        // leaves the section names as they are.
        CAircraft reader;
        reader.sConfigurationFile = cfg;
        reader.Headers_LoadAll();
        QStringList headers;
        reader.Headers_ReturnOnlyAircraftHeaders(headers);
        status(QStringLiteral("Renaming Aircraft folder..."));

        const QString oldFolder = Path_GetFolder(cfg);
        if (!renamer->ItemFolder_RenameOrMove(oldFolder, newFolder, stsbarFormIN))
            return false;
        // The folder is looked for even after the renamer reports success, because all later steps
        // rewrite references to point at it.
        if (!Folder_Exists(newFolder)) {
            status(QStringLiteral("Could not update folder."));
            return false;
        }

        // Loaded after the rename and once for all variants, as the same lists go into each panel
        // and sound call in the loop below.
        QStringList panelNames, panelFiles, panelAliases, panelTitles;
        CPanelMgr panelMgr;
        panelMgr.Panels_All_Load(panelNames, panelFiles, panelAliases, panelTitles, nullptr);
        QStringList soundNames, soundFiles, soundAliases;
        CSoundMgr soundMgr;
        soundMgr.Sounds_All_Load(soundNames, soundFiles, soundAliases, nullptr);
        status(QStringLiteral("Updating dependent addons..."));

        // No separator is added, so newFolder must already end in one. The same goes for oldFolder
        // and the folder portions where the old panel and sound paths are put together below.
        const QString newCfg = newFolder + Path_GetFileName(cfg);
        QStringList donePanels, doneSounds;
        for (const QString &header : std::as_const(headers)) {
            if (header.isEmpty())
                continue;
            CAircraft variant;
            variant.sConfigurationFile = newCfg;
            variant.sHeader = header;
            variant.Load(false);
            // A panel or sound shared by several variants is moved once.
            if (File_Exists(variant.sPanelFile) && !donePanels.contains(variant.sPanelFile, Qt::CaseInsensitive)) {
                donePanels.append(variant.sPanelFile);
                CPanel panel;
                panel.sConfigurationFile = variant.sPanelFile;
                panel.Load();
                // Load needed the path where the file lies now, but Panel_Folder_Rename is given
                // the old location in the object and the new one as a separate argument. For a
                // folder Old renamed to New, the object is loaded from New\panel.a\panel.cfg and
                // then set to Old\panel.a\panel.cfg. Swapping the path before Load would point it
                // at a file that has moved away.
                panel.sConfigurationFile =
                    oldFolder + variant.sPanelFolderPortion + Path_GetFileName(variant.sPanelFile);
                // Starts false for each call and is then merged into dependantsFailed, so a later
                // success cannot wipe out an earlier failure.
                bool failed = false;
                panelMgr.Panel_Folder_Rename(panel, panelFiles, panelAliases, stsbarFormIN, true, variant.sPanelFile,
                                             &failed);
                dependantsFailed = dependantsFailed || failed;
            }
            if (File_Exists(variant.sSoundFile) && !doneSounds.contains(variant.sSoundFile, Qt::CaseInsensitive)) {
                doneSounds.append(variant.sSoundFile);
                CSound sound;
                sound.sConfigurationFile = variant.sSoundFile;
                sound.Load();
                // Same order as for the panel: load from the new place first, then describe the
                // old one.
                sound.sConfigurationFile =
                    oldFolder + variant.sSoundFolderPortion + Path_GetFileName(variant.sSoundFile);
                bool failed = false;
                soundMgr.Sound_Folder_Rename(sound, soundFiles, soundAliases, stsbarFormIN, true, variant.sSoundFile,
                                             &failed);
                dependantsFailed = dependantsFailed || failed;
            }
        }

        status(QStringLiteral("Updating ") + QStringLiteral("database") + QStringLiteral("..."));
        // From here on a failure no longer makes the result false, because the folder already has
        // its new name. The user is told, dependantsFailed is set, and the next step still runs.
        if (!Addon_Database_FolderPath_Replace(oldFolder, newFolder, 0)) {
            dependantsFailed = true;
            MsgBox(QStringLiteral("An error occured while updating the ") + QStringLiteral("database"),
                   vbOKOnly + vbExclamation, QStringLiteral("Error"));
        }

        const QString dataFiles = QStringLiteral("aircraft variant control data files");
        status(QStringLiteral("Updating ") + dataFiles + QStringLiteral("..."));
        const auto &update = ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin;
        // The service is optional: if none is registered, the step is left out and does not count
        // as a failure.
        if (update && !update(0, cfg, newCfg)) {
            dependantsFailed = true;
            MsgBox(QStringLiteral("An error occured while updating ") + dataFiles + QStringLiteral("."),
                   vbOKOnly + vbExclamation, QStringLiteral("Error"));
        }
        if (boolDependantsFailed)
            *boolDependantsFailed = dependantsFailed;
        return true;
    } catch (...) {
        return false;
    }
}

// Points the variants of one aircraft file at a renamed panel folder (category 1) or sound folder
// (category 4). Only variants whose present folder equals the old one are changed. The result is
// true if at least one variant loaded and no write failed, even when none of them used the old
// folder.
bool CAircraftMgr::Aircraft_UpdateAircraftCfgPanelOrSound(qint32 enumAddonItemCategory, const QString &sOldCfg,
                                                          const QString &sNewCfg, const QString &sAircraftCfg)
{
    if (sAircraftCfg.isEmpty())
        return false;
    CAircraft a;
    a.sConfigurationFile = sAircraftCfg;
    a.Headers_LoadAll();
    QStringList headers;
    a.Headers_ReturnOnlyAircraftHeaders(headers);
    bool anyLoaded = false;
    bool writeFailed = false;
    for (const QString &header : std::as_const(headers)) {
        if (header.isEmpty())
            continue;
        // One object serves all variants in turn, so sHeader must be set before Load fills in the
        // fields of that variant.
        a.sHeader = header;
        a.Load(false);
        // A variant that does not load is skipped rather than counted as a failed write, but if
        // none loads the result is false.
        if (a.intErrorCode != 0)
            continue;
        anyLoaded = true;
        if (enumAddonItemCategory == 1) {
            // The portion is compared without its trailing backslash, so "panel.a\" equals a path
            // part "panel.a".
            if (SameText(Path_WithoutBackslash(a.sPanelFolderPortion), AircraftPath_Part_Get(sOldCfg, 3)))
                a.PanelOrSound_Entry_Update(1, AircraftPath_Part_Get(sNewCfg, 3));
        } else if (enumAddonItemCategory == 4) {
            if (SameText(Path_WithoutBackslash(a.sSoundFolderPortion), AircraftPath_Part_Get(sOldCfg, 4)))
                a.PanelOrSound_Entry_Update(4, AircraftPath_Part_Get(sNewCfg, 4));
        } else {
            continue;
        }
        // The code was 0 after Load, so an error seen here comes from the entry update. The loop
        // goes on, and the other variants still get their new entry.
        if (a.intErrorCode != 0)
            writeFailed = true;
    }
    return anyLoaded && !writeFailed;
}
