// Traffic Tools source statements: recognising aircraft, airports and flight
// plans, building legs, comparing plans, describing them in words and
// checking them against the master files.
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "support/ScriptedMsgBox.h"

#include "aitraffic/CTrafficTools.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace tarvo_test_TrafficStatements {

using Fx = WinePrefixFixture;

// Five header fields (aircraft, registration, percentage, repeat period, traffic type) are
// followed by six fields per leg, the last of them the arrival airport: 5 + 2 x 6 = 17 fields. No
// departure airport is written, so the first leg leaves from the plan's last field, KLAX.
const QString TwoLegPlan =
    "AC#1,N123AB,25%,24Hr,VFR,08:00,09:10,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX";

// Every test starts from the same three small master files under simulator kind 4 and compares
// add-on plans with them. The settings changed for this are global, so what SetUp changes TearDown
// has to put back.
class TrafficStatementsTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // Has to precede Registry_TrafficToolsFolder_Save below, so that the saved value lands in
        // the fixture's own folder.
        Registry_Folder_Set(fx.rootHostPath() + "/config");
        // The descriptions are compared word for word, with "25,000 feet" and "Monday" in them, so
        // the result must not depend on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The kind has to be the one the texts are registered for below, and the three file names
        // there have to match those given to writeMaster.
        SimulatorKind = 4;
        TrafficToolsKindTexts texts;
        texts.aircraftSourceFile = "Aircraft_Test.txt";
        texts.airportSourceFile = "Airports_Test.txt";
        texts.flightPlansSourceFile = "FlightPlans_Test.txt";
        TrafficTools_KindTexts_Set(4, texts);
        Registry_TrafficToolsFolder_Save(QString());
        // The trailing separator is needed because file names are appended to the folder as they
        // are.
        folder = fx.simulatorFolder() + "Traffic Tools\\";
        ASSERT_TRUE(Fx::writeFile(folder + "TTools.exe"));
        // AC#12 stands before AC#1 on purpose: a lookup that accepted a mere prefix would find
        // "Long Range Jet" for AC#1, where the description test expects "Example Twin".
        writeMaster("Aircraft_Test.txt", "AC#12,300,\"Long Range Jet\"\r\nAC#1,120,\"Example Twin\"\r\n");
        writeMaster("Airports_Test.txt", "KSEA,N47* 26.94',W122* 18.56',433\r\nKLAX,N33* 56.55',W118* 24.48',126\r\n");
        // The master file already holds TwoLegPlan, so an add-on bringing the same plan is a
        // duplicate. The comment line has to be skipped by the reader.
        writeMaster("FlightPlans_Test.txt", "; master plans\r\n" + TwoLegPlan.toUtf8() + "\r\n");
    }
    void TearDown() override
    {
        Registry_Folder_Set(QString());
        TrafficTools_KindTexts_Set(4, {});
        SimulatorKind = 5;
        QLocale::setDefault(QLocale::c());
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void writeMaster(const QString &name, const QByteArray &content) { ASSERT_TRUE(Fx::writeFile(folder + name, content)); }
    // A bridge on an add-on's source file holding these lines.
    std::unique_ptr<CTrafficTools> addonTools(const QByteArray &lines)
    {
        const QString source = fx.simulatorFolder() + "Addon\\plans.txt";
        // EXPECT instead of ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the tools.
        EXPECT_TRUE(Fx::writeFile(source, lines));
        auto tools = std::make_unique<CTrafficTools>();
        EXPECT_TRUE(tools->Initialize(1, nullptr, nullptr));
        // The read takes its path from this field, so it has to be set first.
        tools->sNewSourceTextFile = source;
        EXPECT_TRUE(tools->NewSourceTextFile_Read());
        return tools;
    }

    ScriptedMsgBox boxes;
    QString folder;
};

TEST_F(TrafficStatementsTest, LinesAreSortedByKindOfStatement)
{
    // Of these lines only the first two and the indented plan are accepted. The KSEAX line differs
    // from the good airport in both its longer ID and its shortened coordinates, so the test does
    // not tell which of them rejects it.
    const auto tools = addonTools("AC#7,250,\"Jet, Long Range\"\r\n"
                                  "KSEA,N47* 26.94',W122* 18.56',433\r\n"
                                  "KSEAX,N47*,W122*,433\r\n"
                                  "  " + TwoLegPlan.toUtf8() + "  \r\n"
                                  "AC#1,N9,25%,24Hr\r\n"           // cut short
                                  "AC#2,,25%,24Hr,IFR,08:00\r\n"  // no registration
                                  "AC#3,N9,x,24Hr,IFR,08:00\r\n"  // no percentage
                                  "AC#x,fast,\"Name\"\r\n"
                                  "\r\n");
    // The plan is stored without the blanks around it.
    EXPECT_EQ(tools->sarrayFlightPlansStatements, QStringList{TwoLegPlan});
    EXPECT_EQ(tools->sarrayAircraftStatements, QStringList{"AC#7,250,\"Jet, Long Range\""});
    EXPECT_EQ(tools->sarrayAirportStatements, QStringList{"KSEA,N47* 26.94',W122* 18.56',433"});
    qint32 counter = 0;
    ASSERT_TRUE(tools->Aircraft_IsAnAircraftStatement("AC#7,250,\"Jet, Long Range\"", counter));
    // The statement is kept whole, but its fields are split at every comma, even inside quotes:
    // the name ends after "Jet and keeps its opening quote.
    EXPECT_EQ(tools->CAIAircraft_Working()->sAircraftName, "\"Jet");
    EXPECT_EQ(counter, 1);

    CTrafficTools empty;
    empty.sNewSourceTextFile = fx.simulatorFolder() + "Addon\\missing.txt";
    EXPECT_FALSE(empty.NewSourceTextFile_Read());
    EXPECT_EQ(empty.sErrorMessage, "Could not read source file '" + empty.sNewSourceTextFile + "'.");
}

TEST_F(TrafficStatementsTest, LegsFollowTheChainOfAirports)
{
    CTrafficTools tools;
    // The counter supplies the key and moves on when a statement is accepted: the plan gets key 4
    // and the counter becomes 5.
    qint32 counter = 4;
    ASSERT_TRUE(tools.FlightPlan_IsAFlightPlansStatement(TwoLegPlan, counter, true));
    EXPECT_EQ(counter, 5);
    // Cloned because the working plan belongs to the tools and the next recognised statement uses
    // it again.
    const auto plan = tools.CAIFlightPlan_Working->Clone();
    EXPECT_EQ(plan->lngKey, 4);
    EXPECT_EQ(plan->sLegData, "08:00,09:10,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX");
    tools.FlightPlan_CAIFlightPlanLeg_Create(plan, false);
    ASSERT_EQ(plan->colAIFlightPlanLegs.Count(), 2);
    const auto first = CTrafficTools::FlightPlanLeg_CAIFlightPlanLeg_GetUsingKey(plan, 1);
    const auto second = CTrafficTools::FlightPlanLeg_CAIFlightPlanLeg_GetUsingKey(plan, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->sDepartureAirport + ">" + first->sArrivalAirport, "KLAX>KSEA");
    EXPECT_EQ(second->sDepartureAirport + ">" + second->sArrivalAirport, "KSEA>KLAX");
    EXPECT_EQ(second->sFlightNumber, "1235");
    // Airports are listed once each in the order the legs arrive, so KSEA comes before KLAX
    // although the first leg departs from KLAX.
    EXPECT_EQ(tools.sarrayNewSourceTextFileUniqueAirportIDs, (QStringList{"KSEA", "KLAX"}));
    EXPECT_EQ(plan->Clone()->colAIFlightPlanLegs.Count(), 2);
    EXPECT_FALSE(plan->AddLeg(first->Clone())); // a leg number is taken once

    // A traffic type that is none: accepted, the leg data starts after the
    // first character; one leg departs from where it arrives.
    ASSERT_TRUE(tools.FlightPlan_IsAFlightPlansStatement("AC#1,N9,5%,24Hr,XYZ,1:00,2:00,90,R,77,KBFI", counter, false));
    const auto odd = tools.CAIFlightPlan_Working->Clone();
    EXPECT_EQ(odd->sTrafficType, "");
    // These are 11 fields, enough for one whole group of six, which is why a single leg comes out;
    // its departure airport is the last field, KBFI.
    EXPECT_EQ(odd->sLegData, "C#1,N9,5%,24Hr,XYZ,1:00,2:00,90,R,77,KBFI");
    tools.FlightPlan_CAIFlightPlanLeg_Create(odd, true);
    ASSERT_EQ(odd->colAIFlightPlanLegs.Count(), 1);
    EXPECT_EQ(odd->colAIFlightPlanLegs.At(0)->sDepartureAirport, "KBFI");
}

TEST_F(TrafficStatementsTest, PlansDifferingOnlyInTimesAreTheSame)
{
    CTrafficTools tools;
    QString times = TwoLegPlan;
    times.replace("08:00", "08:30").replace("13:10", "13:40");
    QString altitude = TwoLegPlan;
    // The arrival time is part of the search text so that only the first leg's altitude changes;
    // "250" alone would be replaced in both legs.
    altitude.replace("09:10,250", "09:10,310");
    QString flight = TwoLegPlan;
    // "91235" contains "1235", and that is enough for the flight numbers to count as equal.
    flight.replace("1235", "91235");
    EXPECT_TRUE(tools.FlightPlanStatements_AreEquivalent(TwoLegPlan, times));
    EXPECT_TRUE(tools.FlightPlanStatements_AreEquivalent(TwoLegPlan, flight)); // contains the number
    EXPECT_FALSE(tools.FlightPlanStatements_AreEquivalent(TwoLegPlan, altitude));
    EXPECT_FALSE(tools.FlightPlanStatements_AreEquivalent(TwoLegPlan, QString(TwoLegPlan).replace("N123AB", "N123AC")));
}

TEST_F(TrafficStatementsTest, PlansAreDescribedInWords)
{
    const auto tools = addonTools(TwoLegPlan.toUtf8() + "\r\n");
    // Plan keys count from 0 while the wording and the leg numbers count from 1, so key 0 is
    // described as "Flight plan #1".
    const auto plan = tools->FlightPlan_CAIFlightPlan_GetUsingKey(0);
    ASSERT_TRUE(plan);
    const QStringList lines = tools->FlightPlan_Describe(plan, nullptr);
    // The plan's own sentence, a separator holding just a carriage return, and one line for each
    // of the two legs.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), "Flight plan #1 appears when Flight Simulator's A.I. traffic threshold is set to 25% or "
                           "higher. Example Twin (AC#1, tail number N123AB) flies this route every 24Hr and is "
                           "designated a VFR flight.");
    EXPECT_EQ(lines.at(1), "\r");
    EXPECT_EQ(lines.at(2), "     Flight plan leg #1 calls for Example Twin to depart KLAX at 08:00. Flight number 1234 "
                           "will cruise at 25,000 feet and arrive at KSEA at 09:10. ATC will refer to this flight by "
                           "airline and flight number.");

    // Changed in place to reach the other wordings: 100% drops "or higher", IFR takes "an", and an
    // aircraft absent from the master file is named "?".
    plan->sTrafficPercent = "100%";
    plan->sTrafficType = "IFR";
    plan->sAircraftID = "AC#99";
    EXPECT_TRUE(tools->FlightPlanToEnglish(plan).contains("set to 100%. ? (AC#99"));
    EXPECT_TRUE(tools->FlightPlanToEnglish(plan).endsWith("designated an IFR flight."));
    // Altitudes are written in hundreds of feet: 310 becomes 31,000.
    EXPECT_EQ(CTrafficTools::FlightPlanLegCruiseAltitudeToEnglish("310"), "31,000");

    // The day before the slash is named only for a weekly plan, in either letter case: 1 is
    // Monday, and 9 matches no day and leaves the name blank. With 24Hr both the day and the
    // "TNG@" prefix are dropped.
    struct TimeCase
    {
        const char *period, *departure, *shown;
    } cases[] = {{"WEEK", "1/06:30", "depart KLAX at 06:30 on Monday."},
                 {"week", "9/06:30", "depart KLAX at 06:30 on ."},
                 {"24Hr", "TNG@06:30", "depart KLAX at 06:30."},
                 {"24Hr", "2/06:30", "depart KLAX at 06:30."}};
    for (const TimeCase &c : cases) {
        SCOPED_TRACE(c.departure);
        plan->sRepeatPeriod = c.period;
        // A fresh copy for each case keeps the plan's own leg unchanged.
        auto leg = plan->colAIFlightPlanLegs.At(0)->Clone();
        leg->sDepartureTime = c.departure;
        EXPECT_TRUE(tools->FlightPlanLegToEnglish(plan, leg, nullptr).contains(c.shown));
    }
}

TEST_F(TrafficStatementsTest, ValidationNamesWhatIsMissingAndFindsDuplicates)
{
    // One plan per outcome: key 0 is a duplicate, key 1 uses an airport that is not listed (KBFI),
    // and key 2 uses an aircraft that is not listed (AC#3).
    const auto tools = addonTools(TwoLegPlan.toUtf8() + "\r\n"
                                  "AC#12,N5,50%,24Hr,IFR,08:00,09:10,250,F,1,KSEA,12:00,13:10,250,R,2,KBFI\r\n"
                                  "AC#3,N5,50%,24Hr,IFR,08:00,09:10,250,F,1,KSEA,12:00,13:10,250,R,2,KLAX\r\n");
    // The first plan is in the master file already.
    EXPECT_FALSE(tools->FlightPlan_Validate(tools->FlightPlan_CAIFlightPlan_GetUsingKey(0), false));
    EXPECT_EQ(tools->colVerificationResults, QStringList{"This flight plan already exists:\r\n     " + TwoLegPlan});
    // Failing validation also marks the plan as not to be processed. Key 1 has not been validated
    // yet, so its flag still stands.
    EXPECT_FALSE(tools->FlightPlan_ProcessFlag_Get(0));
    EXPECT_TRUE(tools->FlightPlan_ProcessFlag_Get(1));

    EXPECT_FALSE(tools->FlightPlan_Validate(tools->FlightPlan_CAIFlightPlan_GetUsingKey(1), false));
    // The whole list is compared, which shows that the duplicate message of the previous call is
    // gone: validating a single plan starts the results anew.
    EXPECT_EQ(tools->colVerificationResults,
              (QStringList{"The following airport(s) are not listed in Airports_Test.txt:", "     KBFI",
                           "This flight plan will not be active until the airport(s) are installed."}));

    // "AC#3" is not "AC#12"'s prefix match: the aircraft is missing.
    EXPECT_FALSE(tools->FlightPlan_Validate(tools->FlightPlan_CAIFlightPlan_GetUsingKey(2), false));
    // value(0) gives an empty string for an empty list, so a missing message fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(tools->colVerificationResults.value(0),
              "The aircraft 'AC#3' is not listed in Aircraft_Test.txt. This flight plan will not be active until "
              "this aircraft is installed.");

    // All plans: every failed plan's messages, in order.
    EXPECT_FALSE(tools->FlightPlans_ValidateAll());
    // Unlike single validations, this run gathers the messages of all plans, so the first plan's
    // message is still there beside the last one's.
    EXPECT_EQ(tools->colVerificationResults.first(), "This flight plan already exists:\r\n     " + TwoLegPlan);
    EXPECT_TRUE(tools->colVerificationResults.last().startsWith("The aircraft 'AC#3'"));
}

TEST(TrafficFlags, AFlagIsKeptOnceAndClearedWhole)
{
    CTrafficTools tools;
    // False means "do not process" and stores the index as text; storing it a second time adds no
    // second entry.
    tools.FlightPlan_ProcessFlag_Set(3, false);
    tools.FlightPlan_ProcessFlag_Set(3, false);
    EXPECT_EQ(tools.Array_sFlightPlans_IndexValuesToNotProcess_Get(), QStringList{"3"});
    // The setter is handed a list with "3" in it twice. Allowing plan 3 again has to remove both
    // entries and leave "5" alone.
    tools.Array_sFlightPlans_IndexValuesToNotProcess_Set({"3", "5", "3"});
    tools.FlightPlan_ProcessFlag_Set(3, true);
    EXPECT_TRUE(tools.FlightPlan_ProcessFlag_Get(3));
    EXPECT_FALSE(tools.FlightPlan_ProcessFlag_Get(5));
}

TEST_F(TrafficStatementsTest, TheMasterPlansAreNotTheirOwnDuplicates)
{
    CTrafficTools tools;
    // Usage 0 with the master file itself as the source. Under usage 1 the same plan is reported
    // as already existing; here it must pass.
    ASSERT_TRUE(tools.Initialize(0, nullptr, nullptr));
    tools.sNewSourceTextFile = folder + "FlightPlans_Test.txt";
    ASSERT_TRUE(tools.NewSourceTextFile_Read());
    EXPECT_TRUE(tools.FlightPlans_ValidateAll());
    // Success also leaves a line in the results, so an empty list is not the sign of a pass.
    EXPECT_EQ(tools.colVerificationResults, QStringList{"No problems were detected."});
}

TEST_F(TrafficStatementsTest, AnUnchangedMasterFileIsReadOnce)
{
    CTrafficTools tools;
    ASSERT_TRUE(tools.Initialize(0, nullptr, nullptr));
    ASSERT_TRUE(tools.AircraftMasterSourceTextFile_Read(true));
    EXPECT_EQ(tools.colAIAircraft_AircraftSourceFile.Count(), 2);
    // Counts the text file reads made so far; an unchanged total after the next call proves that
    // the file was not opened again.
    const quint64 reads = TextFile_Reads_Count();
    ASSERT_TRUE(tools.AircraftMasterSourceTextFile_Read(true));
    EXPECT_EQ(TextFile_Reads_Count(), reads);
    // The new content is one line shorter, so the file's size changes as well as its date. The
    // count of 1 below shows that the collection is replaced and not added to.
    writeMaster("Aircraft_Test.txt", "AC#1,120,\"Example Twin\"\r\n");
    ASSERT_TRUE(tools.AircraftMasterSourceTextFile_Read(true));
    EXPECT_EQ(tools.colAIAircraft_AircraftSourceFile.Count(), 1);
    EXPECT_EQ(tools.Aircraft_CAIAircraft_GetUsingKey(0)->sAircraftID, "AC#1");

    // The folder is a Windows path inside the prefix, so it has to be translated before QFile can
    // find the file.
    ASSERT_TRUE(QFile::remove(Fx::hostPath(folder + "Airports_Test.txt")));
    EXPECT_FALSE(tools.AirportMasterSourceTextFile_Read(true));
    EXPECT_EQ(tools.sErrorMessage, "'" + folder + "Airports_Test.txt' could not be read.");
}

TEST_F(TrafficStatementsTest, ACloneCarriesStatementsFlagsAndAircraftOfItsOwn)
{
    // The same plan twice gives indexes 0 and 1, so one can be flagged while the other stays
    // allowed.
    auto tools = addonTools(TwoLegPlan.toUtf8() + "\r\n" + TwoLegPlan.toUtf8() + "\r\n");
    tools->enumUsageType = 0; // the aircraft collection is kept for the other usages only
    ASSERT_TRUE(tools->AircraftMasterSourceTextFile_Read(false));
    tools->lngKey = 4;
    tools->FlightPlan_ProcessFlag_Set(1, false);
    tools->sFlightPlansInstallDataFile = folder + "data.txt";

    // Clone returns a pointer to the base type; the cast back to CTrafficTools gives access to the
    // members compared below.
    const auto copy = std::dynamic_pointer_cast<CTrafficTools>(tools->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->lngKey, 4);
    EXPECT_TRUE(copy->FlightPlansStatements_Exist());
    EXPECT_EQ(copy->sarrayFlightPlansStatements, tools->sarrayFlightPlansStatements);
    EXPECT_EQ(copy->sProgramFolder, tools->sProgramFolder);
    EXPECT_FALSE(copy->FlightPlan_ProcessFlag_Get(1));
    EXPECT_TRUE(copy->FlightPlan_ProcessFlag_Get(0));
    // The install data file is the one value set above that a clone does not take along.
    EXPECT_TRUE(copy->sFlightPlansInstallDataFile.isEmpty());
    ASSERT_EQ(copy->colAIAircraft_AircraftSourceFile.Count(), 2);
    // Keys follow the order of the master file, where AC#12 is key 0 and AC#1 is key 1. The quotes
    // stay part of the name.
    EXPECT_EQ(copy->Aircraft_CAIAircraft_GetUsingKey(1)->sAircraftName, "\"Example Twin\"");

    // The copy's records and flags are its own.
    copy->Aircraft_CAIAircraft_GetUsingKey(1)->sAircraftName = "changed";
    copy->FlightPlan_ProcessFlag_Set(0, false);
    EXPECT_EQ(tools->Aircraft_CAIAircraft_GetUsingKey(1)->sAircraftName, "\"Example Twin\"");
    EXPECT_TRUE(tools->FlightPlan_ProcessFlag_Get(0));
    // The master file is not read again by the copy: its date and size came along.
    EXPECT_EQ(copy->lngAircraftMasterSourceTextFileLastSize, tools->lngAircraftMasterSourceTextFileLastSize);
}

// Statements Traffic Tools could not compile are reported and, in an
// add-on, left out of the installation; sound ones pass.
TEST_F(TrafficStatementsTest, DamagedPlansAreReportedAndNotInstalled)
{
    struct Case
    {
        QString statement;
        QString message; // "" for a sound plan
    };
    // The first plan has three leg fields and the second eight, neither a multiple of six. The
    // last two are sound: times may carry a day ("1/"), a "TNG@" prefix or seconds.
    const Case cases[] = {
        {"AC#1,N9,25%,24Hr,VFR,08:00,09:10,250", "This flight plan has an incomplete leg; the statement may be cut short."},
        {"AC#1,N9,25%,24Hr,VFR,08:00,09:10,250,F,1234,KSEA,12:00,13:10",
         "This flight plan has an incomplete leg; the statement may be cut short."},
        {"AC#1,N9,x%,24Hr,VFR,08:00,09:10,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX",
         "The traffic percentage 'x%' is not a number from 0 to 100."},
        {"AC#1,N9,25%,24Hr,VFR,25:99,09:10,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX",
         "Flight plan leg #1: '25:99' is not a time of day."},
        {"AC#1,N9,25%,WEEK,VFR,1/08:00,1/09:10,250,F,1234,KSEA,2/12:00,2/13:10,250,F,1235,KLAX", ""},
        {"AC#1,N9,100%,24Hr,IFR,TNG@8:00,09:10:30,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX", ""},
    };
    for (const Case &c : cases) {
        const auto tools = addonTools(c.statement.toUtf8() + "\r\n");
        // Damaged plans are still recognised as flight plan statements; it is validation that
        // finds the damage and clears the flag.
        ASSERT_EQ(tools->sarrayFlightPlansStatements.size(), 1) << c.statement.toStdString();
        const bool valid = tools->FlightPlan_Validate(tools->FlightPlan_CAIFlightPlan_GetUsingKey(0), false);
        EXPECT_EQ(valid, c.message.isEmpty()) << c.statement.toStdString();
        EXPECT_EQ(tools->FlightPlan_ProcessFlag_Get(0), c.message.isEmpty()) << c.statement.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(tools->colVerificationResults.contains(c.message))
                << tools->colVerificationResults.join('|').toStdString();
        }
        QStringList toInstall;
        tools->FlightPlansStatements_InstallDataFile_Compile(toInstall);
        // Joined before testing, so that empty entries in the list do not count as something to
        // install. The compile step relies on the flag that validation has just set.
        EXPECT_EQ(toInstall.join(QString()).isEmpty(), !c.message.isEmpty()) << c.statement.toStdString();
    }
}

// A statement cut short ends in whatever the cut left (a time, a flight
// number), and the first leg departs from that last field: the report says
// the plan is cut short and looks up only real airport fields.
TEST_F(TrafficStatementsTest, ACutShortPlanIsReportedAsSuchAndNoTimeIsLookedUpAsAnAirport)
{
    const QString cutShort = "This flight plan has an incomplete leg; the statement may be cut short.";
    const QString header = "The following airport(s) are not listed in Airports_Test.txt:";
    struct Case
    {
        QString statement;
        QStringList missing; // the airports the report names
    };
    // The cuts end in a time or a flight number (10:00, 3042, 11:15, 9:00), and none of these may
    // be named as a missing airport. KSEA is in the master file, which leaves KBFI as the one
    // airport to report.
    const Case cases[] = {
        {"AC#1,N9,25%,24Hr,IFR,07:30,08:45,180,F,3041,KSEA,10:00", {}},
        {"AC#1,N9,25%,24Hr,IFR,07:30,08:45,180,F,3041,KSEA,10:00,11:15,180,F,3042", {}},
        {"AC#1,N9,25%,24Hr,IFR,07:30,08:45,180,F,3041,KBFI,10:00,11:15", {"KBFI"}},
        {"AC#1,N9,25%,24Hr,IFR,07:30,08:45,180,F,3041,KSEA,10:00,11:15,180,F,3042,KBFI,9:00", {"KBFI"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        const auto tools = addonTools(c.statement.toUtf8() + "\r\n");
        EXPECT_FALSE(tools->FlightPlan_Validate(tools->FlightPlan_CAIFlightPlan_GetUsingKey(0), false));
        const QStringList &report = tools->colVerificationResults;
        EXPECT_TRUE(report.contains(cutShort)) << report.join('|').toStdString();
        QStringList named;
        // Without the header indexOf gives -1, so i starts at 0 and the loop does not run.
        // Otherwise it collects the lines indented by five blanks that follow the header.
        for (qsizetype i = report.indexOf(header) + 1; i > 0 && i < report.size() && report.at(i).startsWith("     ");
             ++i)
            named << report.at(i).trimmed();
        EXPECT_EQ(named, c.missing) << report.join('|').toStdString();
        EXPECT_EQ(report.contains(header), !c.missing.isEmpty());
        EXPECT_FALSE(tools->FlightPlan_ProcessFlag_Get(0)); // not installed
    }
}

} // namespace tarvo_test_TrafficStatements
