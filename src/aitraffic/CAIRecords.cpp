/*
 * Makes independent copies of the aircraft, leg and flight-plan records, field by field, so a
 * field added to a record must be added to its copy here as well.
 */
#include "aitraffic/CAIRecords.h"

std::shared_ptr<CAIAircraft> CAIAircraft::Clone() const
{
    auto copy = std::make_shared<CAIAircraft>();
    copy->lngKey = lngKey;
    copy->sAircraftID = sAircraftID;
    copy->sCruiseSpeed = sCruiseSpeed;
    copy->sAircraftName = sAircraftName;
    return copy;
}

std::shared_ptr<CAIFlightPlanLeg> CAIFlightPlanLeg::Clone() const
{
    auto copy = std::make_shared<CAIFlightPlanLeg>();
    copy->lngKey = lngKey;
    copy->sFlightNumber = sFlightNumber;
    copy->sDepartureAirport = sDepartureAirport;
    copy->sDepartureTime = sDepartureTime;
    copy->sArrivalAirport = sArrivalAirport;
    copy->sArrivalTime = sArrivalTime;
    copy->sCruiseAltitude = sCruiseAltitude;
    copy->sCallSigning = sCallSigning;
    return copy;
}

bool CAIFlightPlan::AddLeg(const std::shared_ptr<CAIFlightPlanLeg> &leg)
{
    // A null leg is refused before its number is read. The number as text is the key, so leg 3 is
    // filed under "3".
    return leg && colAIFlightPlanLegs.Add(QString::number(leg->lngKey), leg);
}

std::shared_ptr<CAIFlightPlan> CAIFlightPlan::Clone() const
{
    auto copy = std::make_shared<CAIFlightPlan>();
    copy->lngKey = lngKey;
    copy->sAircraftID = sAircraftID;
    copy->sAircraftRegistration = sAircraftRegistration;
    copy->sTrafficPercent = sTrafficPercent;
    copy->sRepeatPeriod = sRepeatPeriod;
    copy->sTrafficType = sTrafficType;
    copy->sLegData = sLegData;
    // Each leg is cloned too, so the two plans share no leg objects. A plan whose legs are not
    // built yet yields an empty collection and keeps sLegData.
    for (int i = 0; i < colAIFlightPlanLegs.Count(); ++i)
        copy->AddLeg(colAIFlightPlanLegs.At(i)->Clone());
    return copy;
}
