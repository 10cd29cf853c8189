/*
 * Finds the folder of the installed flight simulator, checks that it holds the expected version
 * and derives the program's working folders from it. ConfigureFlightSimulator drives the search: a
 * path file beside the program comes first, then the registry, then fallback registry entries, and
 * at last a question to the user. The steps share the globals SimulatorKind, SimulatorExeName and
 * SimulatorFolder instead of passing them on. SimulatorKind must be set before the search starts,
 * and SimulatorFolder must end with a backslash before the version check or the derived folders
 * use it.
 */
#include "startup/modSimLocation.h"

#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsCatalogue.h"

#include "common/modAircraftPaths.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"

#include "platform/Drives.h"
#include "platform/TextFile.h"

#include <QDateTime>

namespace {

const QString SimLocationCrLf = QStringLiteral("\r\n");
constexpr int HelpTopic_SimulatorNotFound = 5000;

// Knows the same kinds as FlightSimulator_Folder_GetFromRegistry. Any other kind gives an empty
// name.
QString exeNameFor(int kind)
{
    switch (kind) {
    case 2:
        return FileName_Fs2002Exe();
    case 4:
        return FileName_Fs9Exe();
    case 5:
        return FileName_FsxExe();
    default:
        return QString();
    }
}

// Used both for reading the install folder and for writing it back, so that a path the user
// confirms lands in the value the next start reads.
QString mainValueName(int kind)
{
    return kind == 5 ? QStringLiteral("SetupPath") : QStringLiteral("EXE Path");
}

// Read, trimmed; the path check's verdict goes to LastResultFlag.
QString checkedRegistryFolder(const QString &appName, const QString &section, const QString &valueName)
{
    // A missing value comes back as empty text, which the callers treat as not found.
    const QString raw = PathText_Trim(Registry_GetKey(HKEY_LOCAL_MACHINE, appName, section, valueName, QString()));
    QString cleaned = raw;
    LastResultFlag = Name_Validate(raw, false, cleaned);
    // Returns the text as read, not the cleaned form, which is only needed as an output argument.
    // A folder that fails the name check therefore still reaches the caller, and each call
    // overwrites LastResultFlag.
    return raw;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// A folder the user wrote, typed or stored in the registry, with a trailing
// "\", in the one form the program compares and joins paths in:
// "c:/Games/FSX/" or "c:\Games\Other\..\FSX" name the same folder as
// "c:\Games\FSX\", and only that form passes the installer's path checks.
// The form names the folder the drives layer reads the text as once its
// blanks at the end are gone, and keeps the drive letter as written. A text
// without a drive letter (quotes, leading blanks) or with blanks after its
// last "\" stays as it is, and so is checked and reported as written.
QString userFolder_ToProgramPath(const QString &text)
{
    const QString folder = Path_AddBackslash(UserPath_ToProgramPath(text));
    // The length test comes first because at(1) needs two characters. A text such as "c:\FSX"
    // typed with its quotes has c and not a colon in second place, so it is returned without
    // normalising.
    if (folder.size() < 2 || folder.at(1) != QLatin1Char(':') || !isSeparator(folder.back()))
        return folder;
    QString normal = ProgramPath_Normalize(folder);
    // An empty result would lose what the user wrote, and the assignment below needs a first
    // character.
    if (normal.isEmpty())
        return folder;
    // Puts the drive letter back as written, whatever case the normalised form gives it.
    normal[0] = folder.at(0);
    return normal;
}

// Needs SimulatorExeName to be set. An empty folder answers false before anything is joined, so an
// absent registry value cannot count as a hit.
bool exeIsIn(const QString &folder)
{
    return !folder.isEmpty() && File_Exists(Path_AddBackslash(folder) + SimulatorExeName);
}

// True only for a file that exists, whose size can be read and lies strictly above the limit. A
// missing file gives false, so the version check accepts its absence.
bool largerThan(const QString &file, qint64 limit)
{
    if (!File_Exists(file))
        return false;
    QDateTime when;
    qint64 size = 0;
    if (!File_GetDateTimeAndSize(file, when, size))
        return false; // a size that cannot be read passes
    return size > limit;
}

// TryAgain makes the caller ask once more, and the other three end the asking. Only Found lets the
// start-up go on.
enum class LocateResult { TryAgain, GaveUp, Found, Unsupported };

// Runs one round of asking. The code passed in is shown in the prompt, and a failing version check
// replaces it with its own number.
LocateResult locateFlightSimulator(qint16 &code)
{
    CurrentProcedureName = QStringLiteral("Application_Startup : ConfigureFlightSimulator_LocateFlightSimulator");
    // The drive root is joined without a separator, so it has to end with one. With Windows on
    // drive C the suggestion begins with C:\Program Files.
    const QString suggested = Path_GetDriveRoot(WindowsFolder_Get()) +
                              QStringLiteral("Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\");
    const QString prompt = ProgramTitle_Get(0) + QStringLiteral(" could not locate ") + SimulatorName_Get(2) +
                           QStringLiteral(" (Error code=") + QString::number(code) + QStringLiteral(")") +
                           QStringLiteral(".") + SimLocationCrLf + SimLocationCrLf + QStringLiteral("Please enter the folder where ") +
                           SimulatorName_Get(1) + QStringLiteral(" is installed:");
    const QString answer =
        InputBox(prompt, SimulatorName_Get(2) + QStringLiteral(" was not found"), suggested);
    LocateResult result = LocateResult::TryAgain;
    // An empty answer ends the search and leaves SimulatorFolder as it was.
    if (answer.isEmpty()) {
        result = LocateResult::GaveUp;
    } else {
        // Stored in the global before it is known to be right, because
        // FlightSimulator_Folder_Validate reads the folder from there. A wrong entry is
        // overwritten by the next answer.
        SimulatorFolder = userFolder_ToProgramPath(answer);
        Path_AddBackslash_InPlace(SimulatorFolder);
        // A folder without the program file is taken as a wrong entry and asked for again. The
        // version check is not run, so the next prompt shows the same code.
        if (!File_Exists(SimulatorFolder + SimulatorExeName)) {
            result = LocateResult::TryAgain;
        } else if (FlightSimulator_Folder_Validate(code)) {
            result = LocateResult::Found;
        } else {
            const QString text = QStringLiteral("A version of ") + SimulatorName_Get(1) +
                                 QStringLiteral(" was found that is not recognized by ") + ProgramTitle_Get(0) +
                                 QStringLiteral(" (Error code = ") + QString::number(code) + QStringLiteral(")") +
                                 QStringLiteral(". ") + ProgramTitle_Get(0) +
                                 QStringLiteral(" is designed to work only with ") + SimulatorName_Get(2) +
                                 QStringLiteral(". It cannot and should not be used with earlier versions or "
                                                "with future versions.");
            // The program file is there but the version check failed. This ends the search, unlike
            // a wrong folder, which may be entered again.
            LastMessageAnswer = MsgBox(text, vbOKOnly + vbExclamation, QStringLiteral("Unknown Version Detected"));
            result = LocateResult::Unsupported;
        }
    }
    CurrentProcedureName =
        QStringLiteral("Application_Startup : ConfigureFlightSimulator_LocateFlightSimulator (END)");
    return result;
}

} // namespace

// Gives the folder from the first line of the path file, or empty text if the file cannot be read
// or has no lines. The file name is set in either case, so that the caller can quote it in its
// message.
QString SimPathFile_Read(QString &fileName)
{
    fileName = QStringLiteral("SimPath.txt");
    QStringList lines;
    if (!TextFile_ReadLines(Path_ProgramFolder_Get() + fileName, lines) || lines.isEmpty())
        return QString();
    const QString first = lines.first();
    // Later lines are not looked at: an empty first line means no override, even if a path follows
    // below it.
    if (first.isEmpty())
        return QString();
    return Path_AddBackslash(userFolder_ToProgramPath(first));
}

bool FlightSimulator_Folder_GetFromRegistry(int simulatorKind, QString &path)
{
    // Cleared first, so that a kind without a registry key leaves an empty path and not an old
    // one.
    path.clear();
    if (simulatorKind != 2 && simulatorKind != 4 && simulatorKind != 5)
        return false;
    // The stored folder is used as it is: the path check only gives its
    // verdict, and a folder is never written back in another form.
    path = checkedRegistryFolder(Registry_SimulatorKey_Get(simulatorKind),
                                 Registry_SimulatorVersionKey_Get(simulatorKind), mainValueName(simulatorKind));
    // True says only that some text is stored. Whether the simulator is really in that folder is
    // for the caller to test.
    return !path.isEmpty();
}

// Checks SimulatorFolder, not an argument. All groups of checks run, and a later failure replaces
// the code of an earlier one: with no Missions folder and an fs9.exe of 500000 bytes the code is
// 4, not 2. On success the code keeps the value it came in with.
bool FlightSimulator_Folder_Validate(qint16 &code)
{
    bool ok = true;
    const QString f = SimulatorFolder;
    auto fail = [&](qint16 c) {
        ok = false;
        code = c;
    };
    if (!Folder_Exists(f + QStringLiteral("ShadersHLSL\\")))
        fail(1);
    if (!Folder_Exists(f + QStringLiteral("Missions\\")))
        fail(2);
    // Size decides here, not presence: an Fs2002.exe of 140000 bytes is accepted, one of 140001
    // bytes gives code 3.
    if (largerThan(f + QStringLiteral("Fs2002.exe"), 140000))
        fail(3);
    if (largerThan(f + QStringLiteral("fs9.exe"), 400000))
        fail(4);
    // For these names presence alone is a failure. The first match wins, so fs2009.exe together
    // with fsxi.exe gives 6.
    if (File_Exists(f + QStringLiteral("fs2008.exe")))
        fail(5);
    else if (File_Exists(f + QStringLiteral("fs2009.exe")))
        fail(6);
    else if (File_Exists(f + QStringLiteral("fs2010.exe")))
        fail(7);
    else if (File_Exists(f + QStringLiteral("fs11.exe")))
        fail(8);
    else if (File_Exists(f + QStringLiteral("fsxi.exe")))
        fail(9);
    return ok;
}

// Only joins texts and does not test whether the folders exist. It has to run again whenever
// SimulatorFolder changes, or the derived folders keep pointing to the old place.
void SimulatorFolders_Set()
{
    const QString f = SimulatorFolder;
    if (SimulatorKind == 4) {
        // Kind 4 has no separate level for airplanes, so both fields name the same folder.
        SimObjectsFolder = f + QStringLiteral("Aircraft\\");
        AirplanesFolder = f + QStringLiteral("Aircraft\\");
        // Flights lie below a special folder of Windows, not below the simulator, so they do not
        // move with SimulatorFolder.
        FlightsFolder = Path_AddBackslash(SpecialFolder_Path_Get(5)) + QStringLiteral("Flight Simulator Files\\");
    } else {
        SimObjectsFolder = f + QStringLiteral("SimObjects\\");
        AirplanesFolder = SimObjectsFolder + FolderName_Airplanes() + QLatin1Char('\\');
        FlightsFolder = Path_AddBackslash(SpecialFolder_Path_Get(5)) + QStringLiteral("Flight Simulator X Files\\");
    }
    AddonSceneryFolder = f + QStringLiteral("Addon Scenery\\");
    AdventureSoundsFolder = f + QStringLiteral("Adv\\Wav\\");
    EffectsFolder = f + QStringLiteral("Effects\\");
    GaugesFolder = f + QStringLiteral("Gauges\\");
    FontsFolder = f + QStringLiteral("Fonts\\");
    ModulesFolder = f + QStringLiteral("Modules\\");
    MissionsFolder = f + QStringLiteral("Missions\\");
    SceneryFolder = f + QStringLiteral("Scenery\\");
    SoundFolder = f + QStringLiteral("Sound\\");
    TextureFolder = f + QStringLiteral("Texture\\");
}

// Returns true only after the working folders are set. It returns false for an override that fails
// the checks, an unsupported version or a user who gives up; the derived folders are then not
// updated.
bool ConfigureFlightSimulator()
{
    CurrentProcedureName = QStringLiteral("Application_Startup : ConfigureFlightSimulator");
    // Has to come before the search, since each test for the program file joins this name to a
    // folder.
    SimulatorExeName = exeNameFor(SimulatorKind);
    qint16 code = 0;
    bool bad = true;
    bool fromOverride = false;

    QString fileName;
    const QString override = SimPathFile_Read(fileName);
    if (!override.isEmpty()) {
        SimulatorFolder = override;
        // An override is binding: if it fails, neither the registry nor the user is asked, and the
        // message tells how to mend or delete the file. The version check runs only when the
        // program file exists.
        if (!File_Exists(SimulatorFolder + SimulatorExeName) || !FlightSimulator_Folder_Validate(code)) {
            const QString text =
                ProgramTitle_Get(0) + QStringLiteral(" has been directed to work with ") + SimulatorName_Get(2) +
                QStringLiteral(" located in:") + SimLocationCrLf + SimLocationCrLf + QStringLiteral("     ") + override + SimLocationCrLf + SimLocationCrLf +
                QStringLiteral("however this does not appear to be a valid version of ") + SimulatorName_Get(2) +
                QStringLiteral(". Please specify a valid version in:") + SimLocationCrLf + SimLocationCrLf + QStringLiteral("     ") +
                Path_ProgramFolder_Get() + fileName + SimLocationCrLf + SimLocationCrLf +
                QStringLiteral("or delete this file to use the version specified in the registry.");
            LastMessageAnswer =
                MsgBox(text, vbOKOnly + vbExclamation + vbDefaultButton2 + vbMsgBoxHelpButton,
                       QStringLiteral("Unknown Version Detected"), HelpTopic_SimulatorNotFound);
            return false;
        }
        fromOverride = true;
    } else {
        QString path;
        // If the registry has no path, SimulatorFolder keeps the value it had on entry, and the
        // test below judges that one.
        if (FlightSimulator_Folder_GetFromRegistry(SimulatorKind, path))
            SimulatorFolder = userFolder_ToProgramPath(path);
    }

    if (exeIsIn(SimulatorFolder)) {
        bad = false;
    } else if (!fromOverride) {
        // Fallbacks: the development kit's folder (kind 5) or DirectPlay's entries (kind 4).
        const QString key = Registry_SimulatorKey_Get(SimulatorKind);
        if (SimulatorKind == 5) {
            QString sdk = checkedRegistryFolder(key + QStringLiteral(" X SDK"), QString(), QString());
            // The simulator's folder is guessed from the kit's by dropping the suffix:
            // "c:\Games\Flight Simulator X SDK\" becomes "c:\Games\Flight Simulator X\". The match
            // is case-sensitive.
            sdk.remove(QStringLiteral(" SDK"), Qt::CaseSensitive);
            SimulatorFolder = userFolder_ToProgramPath(sdk);
            bad = !exeIsIn(SimulatorFolder);
        } else if (SimulatorKind == 4) {
            const QString app = QStringLiteral("Microsoft\\DirectPlay\\Applications");
            const QString section = QStringLiteral("Microsoft Flight Simulator 2004");
            SimulatorFolder =
                userFolder_ToProgramPath(checkedRegistryFolder(app, section, QStringLiteral("Path")));
            bad = !exeIsIn(SimulatorFolder);
            // The second entry is read only if the first does not lead to the program file.
            if (bad) {
                SimulatorFolder = userFolder_ToProgramPath(
                    checkedRegistryFolder(app, section, QStringLiteral("CurrentDirectory")));
                bad = !exeIsIn(SimulatorFolder);
            }
        }
    }

    // The version check appends names directly, so the backslash must be in place first.
    Path_AddBackslash_InPlace(SimulatorFolder);
    // Runs even when the program file was not found, which gives the prompt a code to show. It
    // also turns down a folder that has the program file but fails the version check.
    if (!FlightSimulator_Folder_Validate(code))
        bad = true;

    if (bad) {
        LocateResult result = LocateResult::TryAgain;
        // There is no limit on the rounds; a valid folder, an empty answer or an unsupported
        // version ends them.
        while (result == LocateResult::TryAgain)
            result = locateFlightSimulator(code);
        if (result == LocateResult::Unsupported)
            return false;
        if (result == LocateResult::GaveUp) {
            HelpTopic_Show(HelpTopic_SimulatorNotFound);
            return false;
        }
        const QString question = QStringLiteral("Would you like ") + ProgramTitle_Get(0) +
                                 QStringLiteral(" to update the Windows registry with the correct path to ") +
                                 SimulatorName_Get(1) + QStringLiteral("?");
        // Asked only after the user has entered the folder by hand. Either answer goes on with
        // that folder for this run; yes also stores it for later starts.
        if (MsgBox(question, vbYesNo + vbQuestion, QStringLiteral("Update Registry?")) == vbYes)
            Registry_SaveKey(HKEY_LOCAL_MACHINE, Registry_SimulatorKey_Get(SimulatorKind),
                             Registry_SimulatorVersionKey_Get(SimulatorKind), mainValueName(SimulatorKind),
                             SimulatorFolder);
    }

    // Done last, when SimulatorFolder is final, whichever way it was found.
    SimulatorFolders_Set();
    AircraftFolders_Load();
    CurrentProcedureName = QStringLiteral("Application_Startup : ConfigureFlightSimulator (END)");
    return true;
}
