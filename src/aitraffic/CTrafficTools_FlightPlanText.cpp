/*
 * Turns flight plans into English sentences and validates them before they are installed. Both
 * halves work on a plan whose legs are built on demand by FlightPlan_CAIFlightPlanLeg_Create, and
 * look up aircraft and airports in the master source lines that the object holds.
 * FlightPlan_Validate collects its messages in colVerificationResults and marks damaged or
 * duplicate plans of an add-on as not to be processed. FlightPlans_ValidateAll runs it over the
 * loaded statements and gathers the messages of the plans that failed.
 */
#include "aitraffic/CTrafficTools.h"

#include "common/modStatus.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

const QString FlightPlanIndent = QStringLiteral("     ");

// A leg time as the user reads it: weekly plans name the day, other plans
// lose their prefixes.
QString flightPlanLegTime_ToEnglish(const QString &time, bool weekly)
{
    // In a weekly plan the digit before the slash is the day, counted from Sunday as 0: "3/08:05"
    // becomes "08:05 on Wednesday". The range test on the digit keeps the list index within 0 to
    // 6.
    if (weekly) {
        static const QStringList days = {QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                                         QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                         QStringLiteral("Friday"),   QStringLiteral("Saturday")};
        QString day;
        if (time.size() >= 2 && time.at(1) == QLatin1Char('/') && time.at(0) >= QLatin1Char('0') &&
            time.at(0) <= QLatin1Char('6'))
            day = days.at(time.at(0).unicode() - '0');
        const int slash = time.indexOf(QLatin1Char('/'));
        return time.mid(slash + 1) + QStringLiteral(" on ") + day;
    }
    // Other plans lose everything up to the slash, as "2/08:05" becomes "08:05". Without a slash,
    // the text up to "@" and then the letters TNG go, so "@TNG08:05" also becomes "08:05".
    QString clean = time;
    const int slash = clean.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        clean = clean.mid(slash + 1);
    } else {
        const int at = clean.indexOf(QLatin1Char('@'));
        if (at >= 0)
            clean = clean.mid(at + 1);
        clean.remove(QStringLiteral("TNG"), Qt::CaseSensitive);
    }
    return clean;
}

// Gives "name (code)" when the scenery knows the airport. Without a scenery manager, or with an
// unknown code, the bare code is returned.
QString flightPlanAirport_ToEnglish(const QString &code, CSceneryMgr *scenery)
{
    const QString name = scenery ? scenery->SceneryINDEX_FILE_GetAirportName(code) : QString();
    return name.isEmpty() ? code : name + QStringLiteral(" (") + code + QStringLiteral(")");
}

// True for a leg time Traffic Tools can read: a time of day ("8:05", "08:05",
// "08:05:30") behind the prefixes a time may carry.
bool flightPlanLegTime_IsValid(const QString &time)
{
    // Asking for the non-weekly form strips the prefixes and adds no day name, which the pattern
    // would reject, so weekly times are checked the same way.
    const QString clean = flightPlanLegTime_ToEnglish(time, false).trimmed();
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(clean);
    // The pattern limits only the number of digits, so the ranges are checked here: "24:00" and
    // "8:60" fail, "23:59" passes. The seconds are optional and captured as empty when absent.
    return m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60 &&
           (m.captured(3).isEmpty() || m.captured(3).toInt() < 60);
}

// True when the plan's leg data is not a run of whole legs of six fields
// (its legs built): a leg is cut short, and the statement's last field, from
// which the first leg departs, is then no airport but what the cut left there
// (a time, a flight number).
bool flightPlanLegData_IsCutShort(const CAIFlightPlan &plan)
{
    const qsizetype legs = plan.colAIFlightPlanLegs.Count();
    // Two built legs need exactly 12 fields. With 13 to 17 fields the third leg is incomplete, and
    // the count no longer equals 6 * 2.
    return legs == 0 || plan.sLegData.split(QLatin1Char(',')).size() != 6 * legs;
}

// The statement's first field, as a look-up compares it.
QString trafficStatement_FirstField(const QString &line)
{
    return line.section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace

// The legs must be built before the loop, which would otherwise have none to describe. The lone
// "\r" is an entry of its own between the summary and the legs. A null plan gives an empty list.
QStringList CTrafficTools::FlightPlan_Describe(const std::shared_ptr<CAIFlightPlan> &plan, CSceneryMgr *scenery)
{
    if (!plan)
        return {};
    QStringList lines{FlightPlanToEnglish(plan), QStringLiteral("\r")};
    FlightPlan_CAIFlightPlanLeg_Create(plan, false);
    for (int i = 0; i < plan->colAIFlightPlanLegs.Count(); ++i)
        lines << FlightPlanIndent + FlightPlanLegToEnglish(plan, plan->colAIFlightPlanLegs.At(i), scenery);
    return lines;
}

QString CTrafficTools::FlightPlanToEnglish(const std::shared_ptr<CAIFlightPlan> &plan)
{
    if (!plan)
        return QString();
    // Plan keys start at 0, so 1 is added for the reader: key 0 is shown as "Flight plan #1". Leg
    // keys are shown further down without this step.
    QString text = QStringLiteral("Flight plan #") + QString::number(plan->lngKey + 1) + QStringLiteral(" appears when ") +
                   SimulatorName_Get(1) + QStringLiteral("'s A.I. traffic threshold is set to ") + plan->sTrafficPercent;
    // Nothing is higher than 100%, so "or higher" is left out for it. The comparison is with the
    // exact text "100%".
    text += plan->sTrafficPercent == QStringLiteral("100%") ? QStringLiteral(". ") : QStringLiteral(" or higher. ");
    text += Aircraft_GetNameGivenID(plan->sAircraftID) + QStringLiteral(" (") + plan->sAircraftID +
            QStringLiteral(", tail number ") + plan->sAircraftRegistration + QStringLiteral(") flies this route every ") +
            plan->sRepeatPeriod + QStringLiteral(" and is designated ");
    text += (plan->sTrafficType == QStringLiteral("IFR") ? QStringLiteral("an ") : QStringLiteral("a ")) +
            plan->sTrafficType + QStringLiteral(" flight.");
    return text;
}

QString CTrafficTools::FlightPlanLegToEnglish(const std::shared_ptr<CAIFlightPlan> &plan,
                                              const std::shared_ptr<CAIFlightPlanLeg> &leg, CSceneryMgr *scenery)
{
    if (!plan || !leg)
        return QString();
    // The repeat period decides how both times of the leg are read: only "WEEK", in any letter
    // case, makes the digit before the slash a day name.
    const bool weekly = plan->sRepeatPeriod.compare(QStringLiteral("WEEK"), Qt::CaseInsensitive) == 0;
    // Only "F" selects the flight number; any other value, an empty one included, is described as
    // the tail number.
    const QString callSigning = leg->sCallSigning == QStringLiteral("F") ? QStringLiteral("airline and flight number")
                                                                         : QStringLiteral("the aircraft's tail number");
    return QStringLiteral("Flight plan leg #") + QString::number(leg->lngKey) + QStringLiteral(" calls for ") +
           Aircraft_GetNameGivenID(plan->sAircraftID) + QStringLiteral(" to depart ") +
           flightPlanAirport_ToEnglish(leg->sDepartureAirport, scenery) + QStringLiteral(" at ") +
           flightPlanLegTime_ToEnglish(leg->sDepartureTime, weekly) + QStringLiteral(". Flight number ") +
           leg->sFlightNumber + QStringLiteral(" will cruise at ") +
           FlightPlanLegCruiseAltitudeToEnglish(leg->sCruiseAltitude) + QStringLiteral(" feet and arrive at ") +
           flightPlanAirport_ToEnglish(leg->sArrivalAirport, scenery) + QStringLiteral(" at ") +
           flightPlanLegTime_ToEnglish(leg->sArrivalTime, weekly) + QStringLiteral(". ATC will refer to this flight by ") +
           callSigning + QStringLiteral(".");
}

// The statement holds the altitude in hundreds of feet, so two zeros are appended as text before
// the conversion: "350" becomes 35000, shown with the separators of the default locale, such as
// "35,000". Text that is not a number is returned with the zeros added and no other change.
QString CTrafficTools::FlightPlanLegCruiseAltitudeToEnglish(const QString &sCruiseAltitude)
{
    bool ok = false;
    const qlonglong feet = (sCruiseAltitude.trimmed() + QStringLiteral("00")).toLongLong(&ok);
    if (!ok)
        return sCruiseAltitude + QStringLiteral("00");
    return QLocale().toString(feet);
}

// Gives "?" when the master file has no line for the aircraft. The master lines are read again
// only if the file changed, which matters because this runs for the plan and again for each leg.
QString CTrafficTools::Aircraft_GetNameGivenID(const QString &sAircraftID)
{
    QString name = QStringLiteral("?");
    AircraftMasterSourceTextFile_Read(true);
    // The statement's own first field: "AC#1" must not find an "AC#12" line.
    const QString id = sAircraftID.trimmed();
    for (const QString &line : std::as_const(sarrayAircraftMasterSourceTextFileContents)) {
        if (trafficStatement_FirstField(line).compare(id, Qt::CaseInsensitive) != 0)
            continue;
        qint32 counter = 0;
        // A successful test leaves the parsed statement in m_aircraftWorking, where the name is
        // then found. remove works in place, so the working aircraft loses its quotation marks
        // too.
        if (Aircraft_IsAnAircraftStatement(line, counter))
            name = m_aircraftWorking->sAircraftName.remove(QLatin1Char('"'));
        // The first line with this ID settles the search, even if it could not be parsed; the name
        // then stays "?".
        break;
    }
    return name;
}

// The list holds the keys that are not to be processed, so a plan whose key was never set counts
// as one to process.
bool CTrafficTools::FlightPlan_ProcessFlag_Get(qint32 lngKey) const
{
    return !sFlightPlans_IndexValuesToNotProcess.contains(QString::number(lngKey), Qt::CaseInsensitive);
}

// Adds a key only once, so setting the same flag repeatedly does not lengthen the list.
void CTrafficTools::FlightPlan_ProcessFlag_Set(qint32 lngKey, bool boolProcess)
{
    const QString key = QString::number(lngKey);
    if (boolProcess)
        sFlightPlans_IndexValuesToNotProcess.removeAll(key);
    else if (!sFlightPlans_IndexValuesToNotProcess.contains(key))
        sFlightPlans_IndexValuesToNotProcess << key;
}

bool CTrafficTools::FlightPlan_Validate_ReadSourceFiles()
{
    StatusService_BusyPointer(true);
    // The reads stop at the first failure, so sErrorMessage belongs to the file that failed. The
    // flight plans come first and are requested without the "only if necessary" option that the
    // other two reads get.
    bool ok = FlightPlansMasterSourceTextFile_Read() && AircraftMasterSourceTextFile_Read(true) &&
              AirportMasterSourceTextFile_Read(true);
    if (!ok)
        colVerificationResults << sErrorMessage;
    StatusService_BusyPointer(false);
    return ok;
}

// Returns true only when no problem was found. An unlisted aircraft or airport is reported but
// leaves the process flag alone, because the plan merely stays inactive until they are installed;
// damage or a duplicate clears the flag for plans that are not the master file's own. The messages
// of the previous call are discarded first.
bool CTrafficTools::FlightPlan_Validate(const std::shared_ptr<CAIFlightPlan> &plan, bool boolSkipAirportsChecks)
{
    colVerificationResults.clear();
    if (!plan) {
        colVerificationResults << QStringLiteral("There are no flight plans to validate.");
        return false;
    }
    // The result is not used here: if the files could not be made, the reads that follow decide
    // whether validation can go on. This call may ask the user for the program folder.
    Program_MakeSureAllThreeSourceFilesExist();
    if (!FlightPlan_Validate_ReadSourceFiles())
        return false;
    bool problem = false;
    // Compares whole first fields, without regard to case or surrounding blanks, so an ID is not
    // found inside a longer one.
    const auto listed = [](const QStringList &lines, const QString &id) {
        for (const QString &line : lines)
            if (trafficStatement_FirstField(line).compare(id.trimmed(), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!listed(sarrayAircraftMasterSourceTextFileContents, plan->sAircraftID)) {
        colVerificationResults << QStringLiteral("The aircraft '") + plan->sAircraftID +
                                      QStringLiteral("' is not listed in ") + sAIRCRAFTSOURCEFILENAME +
                                      QStringLiteral(". This flight plan will not be active until this aircraft is "
                                                     "installed.");
        problem = true;
    }
    if (!boolSkipAirportsChecks) {
        FlightPlan_CAIFlightPlanLeg_Create(plan, false);
        // Only airport fields are looked up: every arrival, and the first
        // leg's departure when the statement ends with a whole leg (a cut
        // statement is reported as such below).
        const bool cutShort = flightPlanLegData_IsCutShort(*plan);
        // Each code is listed once however often the plan uses it. A round trip KSEA to KPDX and
        // back yields four codes but at most two entries.
        QStringList missing;
        for (int i = 0; i < plan->colAIFlightPlanLegs.Count(); ++i) {
            const auto leg = plan->colAIFlightPlanLegs.At(i);
            QStringList codes;
            if (i > 0 || !cutShort)
                codes << leg->sDepartureAirport;
            codes << leg->sArrivalAirport;
            for (const QString &code : std::as_const(codes))
                if (!missing.contains(code, Qt::CaseInsensitive) &&
                    !listed(sarrayAirportMasterSourceTextFileContents, code))
                    missing << code;
        }
        if (!missing.isEmpty()) {
            colVerificationResults << QStringLiteral("The following airport(s) are not listed in ") +
                                          sAIRPORTSOURCEFILENAME + QStringLiteral(":");
            for (const QString &code : std::as_const(missing))
                colVerificationResults << FlightPlanIndent + code;
            colVerificationResults
                << QStringLiteral("This flight plan will not be active until the airport(s) are installed.");
            problem = true;
        }
    }
    // True when the plans being checked are the master file's own, recognised by the path they
    // were read from. Usage type 1 is treated as an add-on's even if the path matches.
    const bool ownPlans = enumUsageType != 1 && !sFLIGHTPLANSSOURCEFILENAME.isEmpty() &&
                          sNewSourceTextFile.compare(sProgramFolder + sFLIGHTPLANSSOURCEFILENAME, Qt::CaseInsensitive) == 0;
    // A damaged statement (cut short, a percentage or a time Traffic Tools
    // cannot read) would break the compiled traffic: an add-on's is not
    // installed; the master file's own are only reported.
    bool damaged = false;
    {
        bool number = false;
        // The percent sign is optional: "45%" and "45" both give 45. Empty text fails the
        // conversion and is reported as damage.
        QString percentText = plan->sTrafficPercent.trimmed();
        if (percentText.endsWith(QLatin1Char('%')))
            percentText.chop(1);
        const double percent = percentText.toDouble(&number);
        if (!number || percent < 0 || percent > 100) {
            colVerificationResults << QStringLiteral("The traffic percentage '") + plan->sTrafficPercent +
                                          QStringLiteral("' is not a number from 0 to 100.");
            damaged = true;
        }
        // Needed again because the airport block, which also builds the legs, may have been
        // skipped. Without legs the next test would call the plan cut short.
        FlightPlan_CAIFlightPlanLeg_Create(plan, false);
        if (flightPlanLegData_IsCutShort(*plan)) {
            colVerificationResults << QStringLiteral("This flight plan has an incomplete leg; the statement may be cut "
                                                     "short.");
            damaged = true;
        }
        for (int i = 0; i < plan->colAIFlightPlanLegs.Count(); ++i) {
            const auto leg = plan->colAIFlightPlanLegs.At(i);
            // Both times of every leg are checked without stopping at the first bad one, so the
            // user sees them all in one pass.
            for (const QString &time : {leg->sDepartureTime, leg->sArrivalTime})
                if (!flightPlanLegTime_IsValid(time)) {
                    colVerificationResults << QStringLiteral("Flight plan leg #") + QString::number(leg->lngKey) +
                                                  QStringLiteral(": '") + time +
                                                  QStringLiteral("' is not a time of day.");
                    damaged = true;
                }
        }
    }
    if (damaged) {
        problem = true;
        // The flag is stored under the plan's key, which has to be the index of its statement for
        // the right plan to be left out.
        if (!ownPlans)
            FlightPlan_ProcessFlag_Set(plan->lngKey, false);
    }
    // The master file's own plans are not compared, since each would find itself there. The key is
    // checked against the list before it is used as an index, so a plan without a loaded statement
    // skips this step.
    if (!ownPlans && plan->lngKey >= 0 && plan->lngKey < sarrayFlightPlansStatements.size()) {
        const QString statement = sarrayFlightPlansStatements.at(plan->lngKey);
        for (int i = sarrayFlightPlansMasterSourceTextFileContents.size() - 1; i >= 0; --i) {
            if (FlightPlanStatements_AreEquivalent(sarrayFlightPlansMasterSourceTextFileContents.at(i), statement)) {
                colVerificationResults << QStringLiteral("This flight plan already exists:\r\n") + FlightPlanIndent +
                                              statement;
                FlightPlan_ProcessFlag_Set(plan->lngKey, false);
                problem = true;
                // One equivalent line is enough; going on would repeat the message for each
                // further copy.
                break;
            }
        }
    }
    if (problem)
        return false;
    colVerificationResults << QStringLiteral("No problems were detected.");
    return true;
}

// Lines that are not flight plan statements are passed over and do not count as failures. Airports
// are not checked in this run, as the true passed to FlightPlan_Validate skips them.
bool CTrafficTools::FlightPlans_ValidateAll()
{
    if (!FlightPlansStatements_Exist()) {
        colVerificationResults = {QStringLiteral("There are no flight plans to validate.")};
        return false;
    }
    // Every failed plan's messages are kept, in order.
    QStringList failures;
    bool allPassed = true;
    for (int i = 0; i < sarrayFlightPlansStatements.size(); ++i) {
        // The counter starts at the statement's position and the false keeps it from being
        // advanced, so the plan's key equals its index even when lines before it were skipped.
        qint32 counter = i;
        if (!FlightPlan_IsAFlightPlansStatement(sarrayFlightPlansStatements.at(i), counter, false))
            continue;
        // A successful test leaves the plan in CAIFlightPlan_Working, which the next statement
        // reuses, so the validation is given a clone.
        if (!FlightPlan_Validate(CAIFlightPlan_Working->Clone(), true)) {
            allPassed = false;
            // Copied at once, because the next FlightPlan_Validate call clears
            // colVerificationResults.
            failures << colVerificationResults;
            // Once the user has cancelled the folder question, going on could ask it again for
            // each remaining plan. The flag is cleared so that a later run starts afresh.
            if (boolProgramLocationCancelled) {
                boolProgramLocationCancelled = false;
                break;
            }
        }
    }
    if (allPassed) {
        colVerificationResults = {QStringLiteral("No problems were detected.")};
        return true;
    }
    // Replaces the last plan's messages with those of all the failed plans; a "No problems" line
    // from a plan that passed is not among them.
    colVerificationResults = failures;
    return false;
}
