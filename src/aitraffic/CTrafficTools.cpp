/*
 * Finds, checks and starts the outside Traffic Tools programs, and keeps the texts that differ by
 * simulator kind. The constructor copies the current kind's texts into the object, then Initialize
 * settles the program folder that the other calls build their paths from. The launch methods go
 * through run, which checks that a launch is possible, makes sure of the folder (asking the user
 * if need be) and then waits on the program. Failures come back as false; the reason is left in
 * sLaunchFailure or sErrorMessage, and ErrorMessage_Show displays the latter.
 */
#include "aitraffic/CTrafficTools.h"

#include "aitraffic/modAIProgramFolders.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modFileCommands.h"
#include "common/modFileOps.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>

namespace {

// The table is built on the first call, so a caller that runs during static initialisation still
// finds it ready. It is shared by the whole process and has no lock.
QHash<int, TrafficToolsKindTexts> &trafficToolsKindTable()
{
    static QHash<int, TrafficToolsKindTexts> table;
    return table;
}

const QString TrafficToolsWaitText = QStringLiteral("Wait for Traffic Tools to finish then press ENTER to dismiss it...");

} // namespace

// A kind that was never set gives a struct of empty strings, since value() returns a default and
// adds no entry.
TrafficToolsKindTexts TrafficTools_KindTexts_Get(int simulatorKind)
{
    return trafficToolsKindTable().value(simulatorKind);
}

// Replaces the kind's whole entry. Objects that already exist keep the texts they copied when
// constructed, so set a kind before creating the object that needs it.
void TrafficTools_KindTexts_Set(int simulatorKind, const TrafficToolsKindTexts &texts)
{
    trafficToolsKindTable().insert(simulatorKind, texts);
}

CTrafficTools::CTrafficTools()
{
    const TrafficToolsKindTexts texts = TrafficTools_KindTexts_Get(SimulatorKind);
    sTRAFFICTOOLS_DEFAULT_TRAFFIC_BGL_NUMBER = texts.trafficBglNumber;
    sTRAFFICTOOLS_USE = texts.ttoolsUse;
    sTRAFFICTOOLS_COLLECTAIRPORTS_USE = texts.collectAirportsUse;
    sAIRCRAFTSOURCEFILENAME = texts.aircraftSourceFile;
    sAIRPORTSOURCEFILENAME = texts.airportSourceFile;
    sFLIGHTPLANSSOURCEFILENAME = texts.flightPlansSourceFile;
    sAIRPORTCOLLECTOR_AIRPORTSOURCEFILENAME = texts.collectedAirportsFile;
}

// The saved folder wins even when it is no longer valid; the simulator folder is tried only when
// nothing was saved. If neither gives a folder, sProgramFolder stays empty and the final
// validation returns false without a message.
bool CTrafficTools::Initialize(qint32 enumUsageTypeIn, QStatusBar *stsbarFormToUse, CProgressBarEx *progressBarToUse)
{
    sProgramFolder = Registry_TrafficToolsFolder_Get();
    if (sProgramFolder.isEmpty()) {
        const QString folder = SimulatorFolder + QStringLiteral("Traffic Tools\\");
        // Without the check for an empty simulator folder the path would be relative, and a copy
        // below the current folder could be taken and saved.
        if (!SimulatorFolder.isEmpty() && File_Exists(folder + TToolsExecutable())) {
            sProgramFolder = folder;
            Registry_TrafficToolsFolder_Save(folder);
        }
    }
    stsbarForm = stsbarFormToUse;
    CProgressBarEx_ = progressBarToUse;
    enumUsageType = enumUsageTypeIn;
    return ProgramConfiguration_Validate(false);
}

// Refreshes boolTToolsValidated from the disk on each call, so a folder removed since the last
// check is noticed. File names are appended to sProgramFolder directly, so it must end with a
// backslash.
bool CTrafficTools::ProgramConfiguration_Validate(bool boolShowErrorReport)
{
    const QString br2 = AIProgram_LineBreak + AIProgram_LineBreak;
    QString message;
    // An empty folder names nothing: the check fails without looking at the
    // current folder.
    const QString program = sProgramFolder + TToolsExecutable();
    if (sProgramFolder.isEmpty() || !File_Exists(program)) {
        message += program + QStringLiteral(" was not found.") + br2;
        boolTToolsValidated = false;
        // TTools.exe is missing here, but either of these two programs shows that an older Traffic
        // Tools is installed, so the report names the version needed.
        if (!sProgramFolder.isEmpty() && (File_Exists(sProgramFolder + QStringLiteral("TDecompiler.exe")) ||
                                          File_Exists(sProgramFolder + QStringLiteral("TCompiler.exe"))))
            message += QStringLiteral("Traffic Tools version 2.02 or higher is required. Open the Help system and "
                                      "search for the topic 'Getting Started with Traffic Tools' to learn how to "
                                      "download and install the latest version.") +
                       br2;
    } else {
        boolTToolsValidated = true;
    }
    if (boolShowErrorReport && !boolTToolsValidated)
        MsgBox(QStringLiteral("Traffic Tools program configuration is not valid.") + br2 + message +
                   MessageText_PleaseSpecifyLocation(),
               vbCritical | vbOKOnly, QStringLiteral("Invalid Program Configuration"));
    return boolTToolsValidated;
}

// The first validation is silent and only tells the folder question whether the present folder is
// valid. Cancelling leaves the folder as it was and sets a flag that FlightPlans_ValidateAll uses
// to stop asking. A chosen folder that fails the check is reported and not saved, but stays in
// sProgramFolder.
bool CTrafficTools::ProgramLocation_Specify()
{
    const bool valid = ProgramConfiguration_Validate(false);
    bool cancelled = false;
    const QString folder = AIProgram_Folder_Ask(MessageText_PleaseSpecifyLocation(), sProgramFolder, valid, cancelled);
    if (cancelled) {
        boolProgramLocationCancelled = true;
        return false;
    }
    sProgramFolder = folder;
    if (!ProgramConfiguration_Validate(true))
        return false;
    return Registry_TrafficToolsFolder_Save(sProgramFolder);
}

QString CTrafficTools::MessageText_PleaseSpecifyLocation() const
{
    return QStringLiteral("Please specify the location where Traffic Tools is installed.");
}

bool CTrafficTools::folderReady()
{
    if (ProgramConfiguration_Validate(false))
        return true;
    return ProgramLocation_Specify();
}

// True means that the program was started, not that its work succeeded. The wait text is left in
// the status bar for the caller to clear. After a false, sLaunchFailure is empty unless the launch
// was blocked before the folder check.
bool CTrafficTools::run(const QString &program, const QString &parms, int waitMs, bool statusTexts)
{
    // Without Wine no tool can run: asking for their folder would not help.
    sLaunchFailure = AIProgram_LaunchBlocker_Get();
    if (!sLaunchFailure.isEmpty())
        return false;
    if (!folderReady())
        return false;
    if (statusTexts)
        AIProgram_Status_Set(stsbarForm, TrafficToolsWaitText);
    const bool started = Program_RunAndWait(sProgramFolder + program, parms, waitMs);
    // Handles the events that piled up during the wait, so that the windows repaint.
    QCoreApplication::processEvents();
    return started;
}

bool CTrafficTools::Program_TTools_LaunchToCompile()
{
    const bool started = run(TToolsExecutable(),
                             sTRAFFICTOOLS_FINISHPROMPT + sTRAFFICTOOLS_USE + sTRAFFICTOOLS_COMPILE +
                                 sTRAFFICTOOLS_DEFAULT_TRAFFIC_BGL_NUMBER,
                             120000, true);
    AIProgram_Status_Set(stsbarForm, QString());
    return started;
}

bool CTrafficTools::Program_TTools_LaunchToDecompile()
{
    const bool started = run(TToolsExecutable(),
                             sTRAFFICTOOLS_FINISHPROMPT + sTRAFFICTOOLS_USE + sTRAFFICTOOLS_DECOMPILE +
                                 sTRAFFICTOOLS_DEFAULT_TRAFFIC_BGL_NUMBER,
                             60000, true);
    AIProgram_Status_Set(stsbarForm, QString());
    return started;
}

// Adds neither the finish prompt nor a status text. sParms follows the kind's switch directly and
// must bring its own leading space.
bool CTrafficTools::Program_TTools_Launch(const QString &sParms)
{
    return run(TToolsExecutable(), sTRAFFICTOOLS_USE + sParms, 0, false);
}

// The collector runs whatever the argument is; the argument only decides what happens to its list
// afterwards. Answering No still returns true, because the run itself succeeded.
bool CTrafficTools::Program_CollectAirports_Launch(qint16 boolOverwriteAirportsTXT)
{
    if (!run(CollectAirportsExecutable(), sTRAFFICTOOLS_FINISHPROMPT + sTRAFFICTOOLS_COLLECTAIRPORTS_USE, 60000, true))
        return false;
    if (boolOverwriteAirportsTXT == 1)
        return true;
    if (boolOverwriteAirportsTXT == 0) {
        const QString br2 = AIProgram_LineBreak + AIProgram_LineBreak;
        const QString file = sAIRPORTSOURCEFILENAME;
        const int answer = MsgBox(
            QStringLiteral("Would you like to overwrite your '") + file +
                QStringLiteral("' file using the airport list created by the Airport Collector?") + br2 +
                QStringLiteral("The Airport Collector created a file listing all of your airports, even those "
                               "airports not currently used by A.I. traffic. You can opt to overwrite your '") +
                file +
                QStringLiteral("' file with this larger file to ensure your airports file has an up-to-date list of "
                               "all of your airports.") +
                br2 + QStringLiteral("Press Yes to overwrite the file or press No to retain the existing airport list."),
            vbYesNo | vbQuestion, QStringLiteral("Overwrite ") + file + QStringLiteral("?"));
        if (answer == vbNo)
            return true;
    }
    // Both pauses block the calling thread, one second in all around the copy.
    QThread::msleep(500);
    // The copy's outcome does not change the result: the program ran.
    File_Copy(sProgramFolder + sAIRPORTCOLLECTOR_AIRPORTSOURCEFILENAME, sProgramFolder + sAIRPORTSOURCEFILENAME);
    QThread::msleep(500);
    AIProgram_Status_Set(stsbarForm, QString());
    return true;
}

bool CTrafficTools::Program_MakeSureAllThreeSourceFilesExist()
{
    if (!sFLIGHTPLANSSOURCEFILENAME.isEmpty() && !sAIRCRAFTSOURCEFILENAME.isEmpty() &&
        !sAIRPORTSOURCEFILENAME.isEmpty() && File_Exists(sProgramFolder + sFLIGHTPLANSSOURCEFILENAME) &&
        File_Exists(sProgramFolder + sAIRCRAFTSOURCEFILENAME) && File_Exists(sProgramFolder + sAIRPORTSOURCEFILENAME)) {
        AIProgram_Status_Set(stsbarForm, QString());
        return true;
    }
    if (!Program_TTools_LaunchToDecompile()) {
        sErrorMessage =
            AIProgram_Failure_Text(QStringLiteral("Could not create source files."), sLaunchFailure);
        return false;
    }
    if (!Program_CollectAirports_Launch(2)) {
        sErrorMessage = AIProgram_Failure_Text(QStringLiteral("Could not collect airports."), sLaunchFailure);
        return false;
    }
    AIProgram_Status_Set(stsbarForm, QString());
    return true;
}

// A number outside 0 to 3, or a kind without that file name, leaves name empty and ends in the
// "was not found" message.
bool CTrafficTools::Program_SourceFile_Open(qint16 intSourceFileToOpen)
{
    if (!ProgramConfiguration_Validate(false) && !ProgramLocation_Specify()) {
        sErrorMessage = MessageText_PleaseSpecifyLocation();
        return false;
    }
    QString name;
    switch (intSourceFileToOpen) {
    case 0: name = sAIRCRAFTSOURCEFILENAME; break;
    case 1: name = sAIRPORTSOURCEFILENAME; break;
    case 2: name = sFLIGHTPLANSSOURCEFILENAME; break;
    case 3: name = sAIRPORTCOLLECTOR_AIRPORTSOURCEFILENAME; break;
    default: break;
    }
    const QString path = sProgramFolder + name;
    if (name.isEmpty() || !File_Exists(path)) {
        sErrorMessage = QStringLiteral("'") + path + QStringLiteral("' was not found.");
        return false;
    }
    File_OpenWithAssociatedProgram(path, 0);
    return true;
}

// The message is not cleared by showing it, so a second call shows the same text again.
void CTrafficTools::ErrorMessage_Show(bool boolShowInMsgBox)
{
    if (sErrorMessage.isEmpty())
        return;
    if (boolShowInMsgBox)
        MsgBox(sErrorMessage, vbExclamation | vbOKOnly, QStringLiteral("Unexpected Error"));
    else
        AIProgram_Status_Set(stsbarForm, sErrorMessage);
}
