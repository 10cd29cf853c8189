#pragma once

#include "aitraffic/CAIRecords.h"
#include "plan/CAITrafficMetaGroups.h"
#include "mainwindow/CustomizeServices.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>

#include <QPointer>
#include <QStatusBar>
#include <QString>

#include <functional>

class CProgressBarEx;
class CSceneryMgr;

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
// back. One object per task of its caller; Initialize runs first. An
// add-on's flight-plan source in its installation plan is one of these.
class CTrafficTools : public CAITrafficSource, public IAIProgramLocation
{
public:
    CTrafficTools();

    QString sErrorMessage;
    // Why the last launch of a tool failed, when it was told ("" otherwise).
    QString sLaunchFailure;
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

    // --- Source statements -------------------------------------------------
    QString sNewSourceTextFile;
    QStringList sarrayNewSourceTextFileContents;
    QStringList sarrayFlightPlansStatements; // the index of a statement is its plan's key
    QStringList sarrayAircraftStatements;
    QStringList sarrayAirportStatements;
    QStringList sarrayNewSourceTextFileUniqueAirportIDs;
    QStringList sarrayAircraftMasterSourceTextFileContents;
    QStringList sarrayAirportMasterSourceTextFileContents;
    QStringList sarrayFlightPlansMasterSourceTextFileContents;
    QDateTime dteAircraftMasterSourceTextFileLastRead, dteAirportMasterSourceTextFileLastRead,
        dteFlightPlansMasterSourceTextFileLastRead;
    qint64 lngAircraftMasterSourceTextFileLastSize = -1, lngAirportMasterSourceTextFileLastSize = -1,
           lngFlightPlansMasterSourceTextFileLastSize = -1;
    KeyedCollection<CAIAircraft> colAIAircraft_AircraftSourceFile;
    std::shared_ptr<CAIFlightPlan> CAIFlightPlan_Working = std::make_shared<CAIFlightPlan>();
    QString sAirportID, sAirportLatitude, sAirportLongitude, sAirportElevation;
    QStringList colVerificationResults;

    bool NewSourceTextFile_Read();
    bool AircraftMasterSourceTextFile_Read(bool boolReReadOnlyIfNecessary);
    bool AirportMasterSourceTextFile_Read(bool boolReReadOnlyIfNecessary);
    bool FlightPlansMasterSourceTextFile_Read();
    bool Aircraft_IsAnAircraftStatement(const QString &sLine, qint32 &lngAircraftKeyCtr);
    bool Airport_IsAnAirportStatement(const QString &sLine);
    bool FlightPlan_IsAFlightPlansStatement(const QString &sLine, qint32 &lngFlightPlanKeyCtr, bool boolIncrementKey);
    void FlightPlan_CAIFlightPlanLeg_Create(const std::shared_ptr<CAIFlightPlan> &plan, bool boolForceCreate);
    std::shared_ptr<CAIFlightPlan> FlightPlan_CAIFlightPlan_GetUsingKey(qint32 lngKey);
    std::shared_ptr<CAIAircraft> Aircraft_CAIAircraft_GetUsingKey(qint32 lngKey) const;
    static std::shared_ptr<CAIFlightPlanLeg> FlightPlanLeg_CAIFlightPlanLeg_GetUsingKey(
        const std::shared_ptr<CAIFlightPlan> &plan, qint32 lngKey);
    bool FlightPlans_HaveAtLeastOne() const { return FlightPlansStatements_Exist(); }
    bool FlightPlansStatements_Exist() const override;
    // A copy of the folder, the statements, the master lines with their
    // dates, the aircraft and the flags; the data file's path is not copied.
    std::shared_ptr<CAITrafficSource> Clone() const override;
    std::shared_ptr<CTrafficTools> CloneTools() const;
    bool FlightPlanStatements_AreEquivalent(const QString &first, const QString &second);
    CAIAircraft *CAIAircraft_Working() const { return m_aircraftWorking.get(); }

    // --- Description and validation ------------------------------------------
    QStringList FlightPlan_Describe(const std::shared_ptr<CAIFlightPlan> &plan, CSceneryMgr *scenery);
    QString FlightPlanToEnglish(const std::shared_ptr<CAIFlightPlan> &plan);
    QString FlightPlanLegToEnglish(const std::shared_ptr<CAIFlightPlan> &plan,
                                   const std::shared_ptr<CAIFlightPlanLeg> &leg, CSceneryMgr *scenery);
    static QString FlightPlanLegCruiseAltitudeToEnglish(const QString &sCruiseAltitude);
    QString Aircraft_GetNameGivenID(const QString &sAircraftID);
    bool FlightPlan_Validate(const std::shared_ptr<CAIFlightPlan> &plan, bool boolSkipAirportsChecks);
    bool FlightPlans_ValidateAll();
    bool FlightPlan_Validate_ReadSourceFiles();
    // Plans (or master lines) flagged not to be processed, by key.
    bool FlightPlan_ProcessFlag_Get(qint32 lngKey) const;
    void FlightPlan_ProcessFlag_Set(qint32 lngKey, bool boolProcess);
    QStringList Array_sFlightPlans_IndexValuesToNotProcess_Get() const { return sFlightPlans_IndexValuesToNotProcess; }
    void Array_sFlightPlans_IndexValuesToNotProcess_Set(const QStringList &keys) { sFlightPlans_IndexValuesToNotProcess = keys; }

    // --- Installing and removing an add-on's flight plans ----------------------
    QString sFlightPlansInstallDataFile;
    bool sFlightPlans_IndexValuesToNotProcess_ValidData() const;
    // Appends the add-on's statements that are flagged to process.
    void FlightPlansStatements_InstallDataFile_Compile(QStringList &sFlightPlans);
    bool FlightPlansStatements_InstallDataFile_Write(const QStringList &sarrayFlightPlans);
    void FlightPlansStatements_InstallDataFile_Delete();
    // Appends the source's statements to the master file and compiles.
    bool FlightPlansMasterSourceTextFile_Install();
    // With pre-cached keys the flags are positions among the source's
    // statements (the master file read as the source); otherwise the add-on's
    // statements are looked for in the master file.
    bool FlightPlansMasterSourceTextFile_Remove(bool boolKeysArePreCached, bool boolCompileAfterWrite);

    // Set when the user cancelled the folder question; the flight-plan checks
    // read and clear it.
    bool boolProgramLocationCancelled = false;

    // Test hook: runs just before the master file is checked and written, as
    // another program changing the file at that moment would (empty: none).
    static void MasterFile_BeforeWrite_Hook_Set(std::function<void()> hook);
    // Test hook: runs just after a master file's lines were read, with the
    // file's path, as another program changing the file while it is read
    // would (empty: none).
    static void MasterFile_AfterRead_Hook_Set(std::function<void(const QString &path)> hook);

private:
    QStringList sFlightPlans_IndexValuesToNotProcess;
    enum { MasterWritten = 0, MasterNotWritten = 1, MasterDeclined = 2 };
    bool masterFile_Backup(const QString &master);
    void masterFile_Restore(const QString &master, bool backupMade);
    // Writes the master lines but those dropped and empty ones.
    int masterFile_Write(const QSet<int> &dropLines);
    bool masterFile_Compile(const QString &master, bool backupMade);
    // Validates silently, else asks for the folder; false when still invalid.
    bool folderReady();
    bool run(const QString &program, const QString &parms, int waitMs, bool statusTexts);
    // Reads a master file unless onlyIfChanged and its date and size are those
    // of the last read; wasRead tells whether it was read.
    bool masterFile_Read(const QString &name, QStringList &lines, QDateTime &date, qint64 &size, bool onlyIfChanged,
                         bool *wasRead = nullptr);
    std::shared_ptr<CAIAircraft> m_aircraftWorking = std::make_shared<CAIAircraft>();
};
