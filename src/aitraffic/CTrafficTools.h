#pragma once

#include "ui/CustomizeServices.h"

#include <QPointer>
#include <QStatusBar>
#include <QString>

class CProgressBarEx;

// The names and switches that differ between simulator kinds: the traffic
// file's number, the switches of the two programs and the names of the source
// files. Every kind starts empty (this edition's simulator has none); the
// program or a test fills a kind with TrafficTools_KindTexts_Set.
struct TrafficToolsKindTexts
{
    QString trafficBglNumber;
    QString ttoolsUse;
    QString collectAirportsUse;
    QString aircraftSourceFile;
    QString airportSourceFile;
    QString flightPlansSourceFile;
    QString collectedAirportsFile;
};
TrafficToolsKindTexts TrafficTools_KindTexts_Get(int simulatorKind);
void TrafficTools_KindTexts_Set(int simulatorKind, const TrafficToolsKindTexts &texts);

// The bridge to Traffic Tools, the outside programs that compile the
// simulator's AI traffic file from three source text files and decompile it
// back. One object per task of its caller; Initialize runs first.
class CTrafficTools : public IAIProgramLocation
{
public:
    CTrafficTools();

    qint32 lngKey = 0;
    QString sErrorMessage;
    QPointer<QStatusBar> stsbarForm;
    CProgressBarEx *CProgressBarEx_ = nullptr;
    qint32 enumUsageType = 0;
    bool boolTToolsValidated = false;

    const QString sTRAFFICTOOLS_FINISHPROMPT = QStringLiteral(" /fp");
    const QString sTRAFFICTOOLS_COMPILE = QStringLiteral(" /co");
    const QString sTRAFFICTOOLS_DECOMPILE = QStringLiteral(" /de");
    QString sTRAFFICTOOLS_DEFAULT_TRAFFIC_BGL_NUMBER;
    QString sTRAFFICTOOLS_USE;
    QString sTRAFFICTOOLS_COLLECTAIRPORTS_USE;
    QString sAIRCRAFTSOURCEFILENAME;
    QString sAIRPORTSOURCEFILENAME;
    QString sFLIGHTPLANSSOURCEFILENAME;
    QString sAIRPORTCOLLECTOR_AIRPORTSOURCEFILENAME;
    const QString sFLIGHTPLANINSTALLDATAFILEFILENAME = QStringLiteral("TV A.I. Flight Plans Data File.txt");

    // The saved folder, else "Traffic Tools\" below the simulator folder when
    // it holds the program (then saved). True when the folder is valid.
    bool Initialize(qint32 enumUsageTypeIn, QStatusBar *stsbarFormToUse, CProgressBarEx *progressBarToUse);
    void Initialize() override { Initialize(0, nullptr, nullptr); }
    bool ProgramConfiguration_Validate(bool boolShowErrorReport = false) override;
    // Asks for the folder; a valid one is saved. False when cancelled or invalid.
    bool ProgramLocation_Specify() override;
    QString MessageText_PleaseSpecifyLocation() const override;

    bool Program_TTools_LaunchToCompile();
    bool Program_TTools_LaunchToDecompile();
    bool Program_TTools_Launch(const QString &sParms);
    // 0 asks before the collected list replaces the airports file, 1 keeps
    // it, any other value replaces it.
    bool Program_CollectAirports_Launch(qint16 boolOverwriteAirportsTXT);
    // Decompiles and collects the airports when a source file is missing.
    bool Program_MakeSureAllThreeSourceFilesExist();
    // 0 aircraft, 1 airports, 2 flight plans, 3 the collected airport list.
    bool Program_SourceFile_Open(qint16 intSourceFileToOpen);
    void ErrorMessage_Show(bool boolShowInMsgBox);

    static QString TToolsExecutable() { return QStringLiteral("TTools.exe"); }
    static QString CollectAirportsExecutable() { return QStringLiteral("CollectAirports.exe"); }

    // Set when the user cancelled the folder question; the flight-plan checks
    // read and clear it.
    bool boolProgramLocationCancelled = false;

private:
    // Validates silently, else asks for the folder; false when still invalid.
    bool folderReady();
    bool run(const QString &program, const QString &parms, int waitMs, bool statusTexts);
};
