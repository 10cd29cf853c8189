/*
 * Puts an add-on's flight plans into the Traffic Tools master file, or takes them out, by driving
 * a CTrafficTools object through a fixed run of steps. Both functions initialize the object, name
 * the data file in sNewSourceTextFile, read it, make sure the source files exist and only then
 * change the master file. Each step runs only if the one before succeeded. sResultLine is filled
 * either way, while sMessage takes the object's sErrorMessage on failure alone.
 */
#include "aitraffic/modAIFlightPlanSteps.h"

#include "aitraffic/CTrafficTools.h"
#include "startup/modGlobals_App.h"

bool AIFlightPlans_Install(const CTrafficTools &addon, QStatusBar *stsbarForm, bool boolDeleteDataFile,
                           QString &sDataFile, QString &sResultLine, QString &sMessage)
{
    // Stays empty unless the data file is written; once set, it keeps the path even if the file is
    // deleted below.
    sDataFile.clear();
    sMessage.clear();
    // A copy: reading the data file back replaces the statements and flags.
    const std::shared_ptr<CTrafficTools> tools = addon.CloneTools();
    bool ok = tools->Initialize(1, stsbarForm, nullptr);
    if (ok) {
        QStringList plans;
        tools->FlightPlansStatements_InstallDataFile_Compile(plans);
        tools->sFlightPlansInstallDataFile = tools->sProgramFolder + tools->sFLIGHTPLANINSTALLDATAFILEFILENAME;
        ok = tools->FlightPlansStatements_InstallDataFile_Write(plans);
        if (ok) {
            sDataFile = tools->sFlightPlansInstallDataFile;
            tools->sNewSourceTextFile = sDataFile;
            // The chain stops at the first failure, so the master file's install step is not
            // reached with an unread source.
            ok = tools->NewSourceTextFile_Read() && tools->Program_MakeSureAllThreeSourceFilesExist() &&
                 tools->FlightPlansMasterSourceTextFile_Install();
            if (boolDeleteDataFile)
                tools->FlightPlansStatements_InstallDataFile_Delete();
        } else if (tools->sErrorMessage.isEmpty()) {
            // Reached when the write fails without giving a reason of its own; a message already
            // set is kept.
            tools->sErrorMessage = QStringLiteral("Every flight plan of the add-on is flagged not to be installed.");
        }
    } else {
        tools->sErrorMessage = tools->MessageText_PleaseSpecifyLocation();
    }
    if (!ok)
        sMessage = tools->sErrorMessage;
    sResultLine = QStringLiteral("The A.I. flight plans were ") + (ok ? QString() : QStringLiteral("NOT ")) +
                  QStringLiteral("incorporated into ") + SimulatorName_Get(2) + QStringLiteral(".");
    return ok;
}

bool AIFlightPlans_Remove(const QString &sDataFile, QStatusBar *stsbarForm, QString &sResultLine, QString &sMessage)
{
    sMessage.clear();
    CTrafficTools tools;
    bool ok = tools.Initialize(1, stsbarForm, nullptr);
    if (ok) {
        tools.sNewSourceTextFile = sDataFile;
        ok = tools.NewSourceTextFile_Read() && tools.Program_MakeSureAllThreeSourceFilesExist() &&
             tools.FlightPlansMasterSourceTextFile_Remove(false, true);
    } else {
        tools.sErrorMessage = tools.MessageText_PleaseSpecifyLocation();
    }
    if (!ok)
        sMessage = tools.sErrorMessage;
    sResultLine = QStringLiteral("The A.I. flight plans were ") + (ok ? QString() : QStringLiteral("NOT ")) +
                  QStringLiteral("removed.");
    return ok;
}
