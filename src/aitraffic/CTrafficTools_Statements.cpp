/*
 * Reads traffic source files and sorts their lines into flight plans, aircraft and airports, then
 * turns plan lines into legs and compares plans. NewSourceTextFile_Read splits a chosen file into
 * one list per kind, while the three master reads share masterFile_Read and can reuse lines whose
 * file date and size have not changed. The line tests are parsers as well: they leave their
 * findings in shared working members, which the next test replaces, so a caller must take a result
 * before testing another line. Legs are built later, on demand, from the text kept in sLegData.
 */
#include "aitraffic/CTrafficTools.h"

#include "aitraffic/modAIProgramFolders.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modStatus.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Plain decimal numbers with optional blanks and sign.
bool trafficStatement_IsNumeric(const QString &text)
{
    // Accepts 12, -3.5, 5. and .5 with blanks around them; empty text, 1e3 and 1,000 fail. The
    // static pattern is set up once.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\s*(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    return number.match(text).hasMatch();
}

const QString TrafficProgressOwner = QStringLiteral("CTrafficTools");

// Date and size of a file, for telling whether it changed since it was read.
bool trafficFile_Stamp(const QString &path, QDateTime &date, qint64 &size)
{
    // date and size are set together or not at all: when path is not an existing file they keep
    // their old values and the result is false.
    const QFileInfo info(HostPath_FromProgramPath(path));
    if (!info.isFile())
        return false;
    date = info.lastModified();
    size = info.size();
    return true;
}

std::function<void(const QString &)> &masterFile_AfterReadHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

void CTrafficTools::MasterFile_AfterRead_Hook_Set(std::function<void(const QString &path)> hook)
{
    masterFile_AfterReadHook() = std::move(hook);
}

bool CTrafficTools::FlightPlansStatements_Exist() const
{
    return !(sarrayFlightPlansStatements.isEmpty() ||
             (sarrayFlightPlansStatements.size() == 1 && sarrayFlightPlansStatements.first().isEmpty()));
}

bool CTrafficTools::NewSourceTextFile_Read()
{
    if (!File_Exists(sNewSourceTextFile)) {
        bool created = false;
        // Creation is offered when the missing file is the program's own flight-plan source;
        // another path fails at once. The file is looked for again afterwards, so a reported
        // success alone is not enough.
        if (!sFLIGHTPLANSSOURCEFILENAME.isEmpty() &&
            sNewSourceTextFile.compare(sProgramFolder + sFLIGHTPLANSSOURCEFILENAME, Qt::CaseInsensitive) == 0) {
            if (MsgBox(sFLIGHTPLANSSOURCEFILENAME + QStringLiteral(" was not found. Create it now?"),
                       vbYesNo | vbQuestion, QStringLiteral("File Not Found")) == vbYes)
                created = Program_MakeSureAllThreeSourceFilesExist() && File_Exists(sNewSourceTextFile);
        }
        if (!created) {
            sErrorMessage = QStringLiteral("Could not read source file '") + sNewSourceTextFile + QStringLiteral("'.");
            return false;
        }
    }
    StatusService_BusyPointer(true);
    AIProgram_Status_Set(stsbarForm, QStringLiteral("Reading flight plans..."));
    sarrayNewSourceTextFileContents.clear();
    sarrayFlightPlansStatements.clear();
    sarrayAircraftStatements.clear();
    sarrayAirportStatements.clear();
    sarrayNewSourceTextFileUniqueAirportIDs.clear();
    QStringList lines;
    if (TextFile_ReadLines(sNewSourceTextFile, lines))
        sarrayNewSourceTextFileContents = lines;
    ProgressBarEx_Start(CProgressBarEx_, 0, qMax(0, int(sarrayNewSourceTextFileContents.size()) - 1),
                        TrafficProgressOwner, QString());
    qint32 planCounter = 0, aircraftCounter = 0;
    for (int i = 0; i < sarrayNewSourceTextFileContents.size(); ++i) {
        if (i % 100 == 0)
            ProgressBarEx_Value_Set(CProgressBarEx_, i, TrafficProgressOwner);
        const QString line = sarrayNewSourceTextFileContents.at(i).trimmed();
        if (line.isEmpty())
            continue;
        // Flight plans and aircraft both start with AC#, and the third field parts them: a plan
        // needs a % there, an aircraft a leading quote. Lines that fit no kind are not sorted into
        // a list. planCounter grows with each accepted plan, so a plan's key equals its position
        // in sarrayFlightPlansStatements.
        if (FlightPlan_IsAFlightPlansStatement(line, planCounter, true))
            sarrayFlightPlansStatements << line;
        else if (Aircraft_IsAnAircraftStatement(line, aircraftCounter))
            sarrayAircraftStatements << line;
        else if (Airport_IsAnAirportStatement(line))
            sarrayAirportStatements << line;
    }
    ProgressBarEx_Stop(CProgressBarEx_, true, TrafficProgressOwner, false);
    StatusService_BusyPointer(false);
    AIProgram_Status_Set(stsbarForm, QString());
    return true;
}

// The caller's lines, date and size are changed in place. An empty list forces a read even with
// onlyIfChanged, which is how the methods that write the flight-plan master discard their stale
// copy. wasRead becomes true as soon as a read is attempted, so judge it together with the result.
bool CTrafficTools::masterFile_Read(const QString &name, QStringList &lines, QDateTime &date, qint64 &size,
                                    bool onlyIfChanged, bool *wasRead)
{
    const QString path = sProgramFolder + name;
    if (wasRead)
        *wasRead = false;
    if (!lines.isEmpty() && onlyIfChanged) {
        QDateTime nowDate;
        qint64 nowSize = -1;
        if (trafficFile_Stamp(path, nowDate, nowSize) && nowDate == date && nowSize == size)
            return true;
    }
    if (wasRead)
        *wasRead = true;
    // Emptied before the read, so a failure leaves no old lines that could pass for current ones.
    // date and size are stored after success.
    lines.clear();
    // The date and size are taken before the lines: a change another program
    // makes while the file is read then shows at the write, which asks first.
    QStringList read;
    QDateTime readDate;
    qint64 readSize = -1;
    if (name.isEmpty() || !trafficFile_Stamp(path, readDate, readSize) || !TextFile_ReadLines(path, read)) {
        sErrorMessage = QStringLiteral("'") + path + QStringLiteral("' could not be read.");
        return false;
    }
    if (const std::function<void(const QString &)> &hook = masterFile_AfterReadHook())
        hook(path);
    lines = read;
    date = readDate;
    size = readSize;
    return true;
}

bool CTrafficTools::AircraftMasterSourceTextFile_Read(bool boolReReadOnlyIfNecessary)
{
    bool reread = false;
    if (!masterFile_Read(sAIRCRAFTSOURCEFILENAME, sarrayAircraftMasterSourceTextFileContents,
                         dteAircraftMasterSourceTextFileLastRead, lngAircraftMasterSourceTextFileLastSize,
                         boolReReadOnlyIfNecessary, &reread))
        return false;
    // The records are rebuilt when the lines were really read again; with unchanged lines the
    // collection is left as it is. Keys run from 0 in the order of the accepted aircraft lines.
    if (reread && enumUsageType != 1) {
        colAIAircraft_AircraftSourceFile.Clear();
        qint32 counter = 0;
        // The test makes a new m_aircraftWorking for each non-blank line, so a record already
        // stored is not overwritten by the next one.
        for (const QString &line : std::as_const(sarrayAircraftMasterSourceTextFileContents))
            if (Aircraft_IsAnAircraftStatement(line, counter))
                colAIAircraft_AircraftSourceFile.Add(QString::number(m_aircraftWorking->lngKey),
                                                     m_aircraftWorking);
    }
    return true;
}

bool CTrafficTools::AirportMasterSourceTextFile_Read(bool boolReReadOnlyIfNecessary)
{
    return masterFile_Read(sAIRPORTSOURCEFILENAME, sarrayAirportMasterSourceTextFileContents,
                           dteAirportMasterSourceTextFileLastRead, lngAirportMasterSourceTextFileLastSize,
                           boolReReadOnlyIfNecessary);
}

bool CTrafficTools::FlightPlansMasterSourceTextFile_Read()
{
    return masterFile_Read(sFLIGHTPLANSSOURCEFILENAME, sarrayFlightPlansMasterSourceTextFileContents,
                           dteFlightPlansMasterSourceTextFileLastRead, lngFlightPlansMasterSourceTextFileLastSize,
                           true);
}

// Fills m_aircraftWorking field by field and stops at the first that does not fit, so a false
// result can leave it half filled. AC#1,470,"Jet" passes, and the name keeps its quotes. The key
// counter advances on success alone, which keeps the keys free of gaps.
bool CTrafficTools::Aircraft_IsAnAircraftStatement(const QString &sLine, qint32 &lngAircraftKeyCtr)
{
    const QString line = sLine.trimmed();
    if (line.isEmpty())
        return false;
    m_aircraftWorking = std::make_shared<CAIAircraft>();
    const QStringList fields = line.split(QLatin1Char(','));
    if (!fields.at(0).startsWith(QStringLiteral("AC#"), Qt::CaseInsensitive))
        return false;
    m_aircraftWorking->sAircraftID = fields.at(0);
    if (fields.size() < 2 || !trafficStatement_IsNumeric(fields.at(1)))
        return false;
    m_aircraftWorking->sCruiseSpeed = fields.at(1);
    if (fields.size() < 3 || !fields.at(2).startsWith(QLatin1Char('"')))
        return false;
    m_aircraftWorking->sAircraftName = fields.at(2);
    m_aircraftWorking->lngKey = lngAircraftKeyCtr++;
    return true;
}

// Needs a four-character id, two fields with * and a number, as in ABCD,N47* 26.9,W122* 18.5,433.
// AC#1 has four characters as well, so the * in the second field is what turns such a line away.
// The sAirport members are filled as far as the line fits; read them after a true result.
bool CTrafficTools::Airport_IsAnAirportStatement(const QString &sLine)
{
    const QString line = sLine.trimmed();
    if (line.isEmpty())
        return false;
    sAirportID.clear();
    sAirportLatitude.clear();
    sAirportLongitude.clear();
    sAirportElevation.clear();
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.at(0).size() != 4)
        return false;
    sAirportID = fields.at(0);
    if (fields.size() < 2 || !fields.at(1).contains(QLatin1Char('*')))
        return false;
    sAirportLatitude = fields.at(1);
    if (fields.size() < 3 || !fields.at(2).contains(QLatin1Char('*')))
        return false;
    sAirportLongitude = fields.at(2);
    if (fields.size() < 4 || !trafficStatement_IsNumeric(fields.at(3)))
        return false;
    sAirportElevation = fields.at(3);
    return true;
}

// Leading blanks fail the AC# test, so the line has to arrive trimmed. A new CAIFlightPlan_Working
// is made before the field checks, so a false result can leave a half-filled plan. With
// boolIncrementKey false a caller can test a line, or give it a chosen key, without moving the
// counter.
bool CTrafficTools::FlightPlan_IsAFlightPlansStatement(const QString &sLine, qint32 &lngFlightPlanKeyCtr,
                                                       bool boolIncrementKey)
{
    if (sLine.isEmpty())
        return false;
    auto plan = std::make_shared<CAIFlightPlan>();
    CAIFlightPlan_Working = plan;
    const QStringList fields = sLine.split(QLatin1Char(','));
    if (!fields.at(0).startsWith(QStringLiteral("AC#"), Qt::CaseInsensitive))
        return false;
    plan->sAircraftID = fields.at(0);
    if (fields.size() < 2 || fields.at(1).isEmpty())
        return false;
    plan->sAircraftRegistration = fields.at(1);
    if (fields.size() < 3 || !fields.at(2).contains(QLatin1Char('%')))
        return false;
    plan->sTrafficPercent = fields.at(2);
    if (fields.size() < 4 || fields.at(3).isEmpty())
        return false;
    plan->sRepeatPeriod = fields.at(3);
    if (fields.size() < 5)
        return false;
    const QString type = fields.at(4).left(3);
    if (type.compare(QStringLiteral("VFR"), Qt::CaseInsensitive) == 0 ||
        type.compare(QStringLiteral("IFR"), Qt::CaseInsensitive) == 0)
        plan->sTrafficType = fields.at(4);
    if (fields.size() < 6 || fields.at(5).isEmpty())
        return false;
    // The leg data follows the traffic type and its comma; an empty type is
    // found at the line's start.
    const int at = plan->sTrafficType.isEmpty() ? 0 : sLine.indexOf(plan->sTrafficType, 0, Qt::CaseInsensitive);
    // In AC#1,N101,50%,1Hr,IFR,1/10:00,... IFR starts at 18, so the leg data starts at 18 + 3 + 1
    // = 22, with 1/10:00.
    plan->sLegData = sLine.mid(at + plan->sTrafficType.size() + 1);
    plan->lngKey = lngFlightPlanKeyCtr;
    if (boolIncrementKey)
        ++lngFlightPlanKeyCtr;
    return true;
}

// Splits sLegData into legs. Unless forced, a plan that already has legs is left alone, and
// sarrayNewSourceTextFileUniqueAirportIDs then still describes the plan expanded last. After a
// build that list holds the airports of this plan, without duplicates whatever their case.
void CTrafficTools::FlightPlan_CAIFlightPlanLeg_Create(const std::shared_ptr<CAIFlightPlan> &plan,
                                                       bool boolForceCreate)
{
    if (!plan || (!boolForceCreate && !plan->colAIFlightPlanLegs.IsEmpty()))
        return;
    const QStringList parts = plan->sLegData.split(QLatin1Char(','));
    if (parts.size() == 1 && parts.first().isEmpty())
        return;
    sarrayNewSourceTextFileUniqueAirportIDs.clear();
    plan->colAIFlightPlanLegs.Clear();
    // The schedule is a loop: the first leg departs from where the last one arrives, so the last
    // field serves as the first departure airport.
    QString previous = parts.last();
    qint16 legNumber = 1;
    const auto addUnique = [this](const QString &code) {
        if (!sarrayNewSourceTextFileUniqueAirportIDs.contains(code, Qt::CaseInsensitive))
            sarrayNewSourceTextFileUniqueAirportIDs << code;
    };
    // A leg is six fields ending at i. For
    // 1/10:00,1/12:00,350,F,1205,KLAX,1/14:00,1/16:00,360,F,1206,KSFO legs end at 5 and 11: KSFO
    // to KLAX, then KLAX to KSFO. The window moves one field at a time; at 10 the flight number
    // 1206 has four characters like an airport, but the F before it is no number, so it is passed
    // over.
    for (int i = 5; i < parts.size(); ++i) {
        if (parts.at(i).size() != 4 || !trafficStatement_IsNumeric(parts.at(i - 1)) || parts.at(i - 2).size() != 1 ||
            !trafficStatement_IsNumeric(parts.at(i - 3)) || !parts.at(i - 4).contains(QLatin1Char(':')) ||
            !parts.at(i - 5).contains(QLatin1Char(':')))
            continue;
        auto leg = std::make_shared<CAIFlightPlanLeg>();
        leg->sDepartureTime = parts.at(i - 5);
        leg->sArrivalTime = parts.at(i - 4);
        leg->sCruiseAltitude = parts.at(i - 3);
        leg->sCallSigning = parts.at(i - 2);
        leg->sFlightNumber = parts.at(i - 1);
        leg->sArrivalAirport = parts.at(i);
        leg->sDepartureAirport = previous;
        leg->lngKey = legNumber++;
        plan->AddLeg(leg);
        addUnique(leg->sArrivalAirport);
        addUnique(leg->sDepartureAirport);
        previous = parts.at(i);
    }
}

// The key is the position in sarrayFlightPlansStatements. The line is parsed afresh with the key
// as its counter, so the plan carries that same key, and the caller gets a clone instead of the
// working plan.
std::shared_ptr<CAIFlightPlan> CTrafficTools::FlightPlan_CAIFlightPlan_GetUsingKey(qint32 lngKey)
{
    if (lngKey < 0 || lngKey >= sarrayFlightPlansStatements.size())
        return nullptr;
    qint32 counter = lngKey;
    if (!FlightPlan_IsAFlightPlansStatement(sarrayFlightPlansStatements.at(lngKey), counter, false))
        return nullptr;
    return CAIFlightPlan_Working->Clone();
}

std::shared_ptr<CAIAircraft> CTrafficTools::Aircraft_CAIAircraft_GetUsingKey(qint32 lngKey) const
{
    return colAIAircraft_AircraftSourceFile.Item(QString::number(lngKey));
}

std::shared_ptr<CAIFlightPlanLeg> CTrafficTools::FlightPlanLeg_CAIFlightPlanLeg_GetUsingKey(
    const std::shared_ptr<CAIFlightPlan> &plan, qint32 lngKey)
{
    return plan ? plan->colAIFlightPlanLegs.Item(QString::number(lngKey)) : nullptr;
}

// Says whether two lines describe the same plan, ignoring case. The comparison goes from cheap to
// costly: the first 17 characters, then the plan fields, then the legs. Departure and arrival
// times take no part. Parsing replaces CAIFlightPlan_Working, and building the legs refills the
// unique airport list, so callers must not count on either afterwards.
bool CTrafficTools::FlightPlanStatements_AreEquivalent(const QString &first, const QString &second)
{
    if (first.left(17).compare(second.left(17), Qt::CaseInsensitive) != 0)
        return false;
    qint32 counter = 0;
    if (!FlightPlan_IsAFlightPlansStatement(first, counter, false))
        return false;
    const auto a = CAIFlightPlan_Working->Clone();
    if (!FlightPlan_IsAFlightPlansStatement(second, counter, false))
        return false;
    const auto b = CAIFlightPlan_Working->Clone();
    const auto same = [](const QString &x, const QString &y) { return x.compare(y, Qt::CaseInsensitive) == 0; };
    if (!same(a->sAircraftID, b->sAircraftID) || !same(a->sAircraftRegistration, b->sAircraftRegistration) ||
        !same(a->sRepeatPeriod, b->sRepeatPeriod) || !same(a->sTrafficPercent, b->sTrafficPercent) ||
        !same(a->sTrafficType, b->sTrafficType))
        return false;
    FlightPlan_CAIFlightPlanLeg_Create(a, true);
    FlightPlan_CAIFlightPlanLeg_Create(b, true);
    if (a->colAIFlightPlanLegs.Count() != b->colAIFlightPlanLegs.Count())
        return false;
    // Legs are paired by key, counted from 1. The flight-number test is one-way: 120 in the first
    // line matches 1205 in the second, but not the reverse, so the argument order matters.
    for (int i = 0; i < a->colAIFlightPlanLegs.Count(); ++i) {
        const auto legA = a->colAIFlightPlanLegs.At(i);
        const auto legB = b->colAIFlightPlanLegs.Item(QString::number(legA->lngKey));
        if (!legB || !same(legA->sArrivalAirport, legB->sArrivalAirport) ||
            !same(legA->sCallSigning, legB->sCallSigning) || !same(legA->sCruiseAltitude, legB->sCruiseAltitude) ||
            !same(legA->sDepartureAirport, legB->sDepartureAirport) ||
            !legB->sFlightNumber.contains(legA->sFlightNumber, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

std::shared_ptr<CAITrafficSource> CTrafficTools::Clone() const
{
    return CloneTools();
}

// Starts from a default-constructed object and copies member by member, so a new member has to be
// added here to reach the copy. The master lines travel with their dates and sizes; without them
// the copy would read unchanged files again. The copied string lists share their data until one
// side changes, as Qt containers do.
std::shared_ptr<CTrafficTools> CTrafficTools::CloneTools() const
{
    auto copy = std::make_shared<CTrafficTools>();
    copy->lngKey = lngKey;
    copy->sErrorMessage = sErrorMessage;
    copy->stsbarForm = stsbarForm;
    copy->CProgressBarEx_ = CProgressBarEx_;
    copy->enumUsageType = enumUsageType;
    copy->sProgramFolder = sProgramFolder;
    copy->boolTToolsValidated = boolTToolsValidated;
    copy->colVerificationResults = colVerificationResults;
    copy->sNewSourceTextFile = sNewSourceTextFile;
    copy->sarrayNewSourceTextFileContents = sarrayNewSourceTextFileContents;
    copy->sarrayFlightPlansStatements = sarrayFlightPlansStatements;
    copy->sarrayAircraftStatements = sarrayAircraftStatements;
    copy->sarrayAirportStatements = sarrayAirportStatements;
    copy->sarrayNewSourceTextFileUniqueAirportIDs = sarrayNewSourceTextFileUniqueAirportIDs;
    copy->sarrayAircraftMasterSourceTextFileContents = sarrayAircraftMasterSourceTextFileContents;
    copy->sarrayAirportMasterSourceTextFileContents = sarrayAirportMasterSourceTextFileContents;
    copy->sarrayFlightPlansMasterSourceTextFileContents = sarrayFlightPlansMasterSourceTextFileContents;
    copy->sFlightPlans_IndexValuesToNotProcess = sFlightPlans_IndexValuesToNotProcess;
    copy->dteAircraftMasterSourceTextFileLastRead = dteAircraftMasterSourceTextFileLastRead;
    copy->lngAircraftMasterSourceTextFileLastSize = lngAircraftMasterSourceTextFileLastSize;
    copy->dteAirportMasterSourceTextFileLastRead = dteAirportMasterSourceTextFileLastRead;
    copy->lngAirportMasterSourceTextFileLastSize = lngAirportMasterSourceTextFileLastSize;
    copy->dteFlightPlansMasterSourceTextFileLastRead = dteFlightPlansMasterSourceTextFileLastRead;
    copy->lngFlightPlansMasterSourceTextFileLastSize = lngFlightPlansMasterSourceTextFileLastSize;
    // Each aircraft is copied: the copy's records change apart from these.
    for (qint32 i = 0; i < colAIAircraft_AircraftSourceFile.Count(); ++i) {
        const auto aircraft = colAIAircraft_AircraftSourceFile.At(i);
        if (aircraft)
            copy->colAIAircraft_AircraftSourceFile.Add(colAIAircraft_AircraftSourceFile.KeyAt(i), aircraft->Clone());
    }
    copy->sAirportID = sAirportID;
    copy->sAirportLatitude = sAirportLatitude;
    copy->sAirportLongitude = sAirportLongitude;
    copy->sAirportElevation = sAirportElevation;
    copy->CAIFlightPlan_Working = CAIFlightPlan_Working ? CAIFlightPlan_Working->Clone() : std::make_shared<CAIFlightPlan>();
    return copy;
}
