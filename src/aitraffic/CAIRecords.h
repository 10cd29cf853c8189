#pragma once

#include "addonmodel/KeyedCollection.h"

#include <QString>

#include <memory>

// One aircraft statement of the Traffic Tools aircraft file. Every text is
// kept as it stood in the statement (untrimmed).
class CAIAircraft
{
public:
    qint32 lngKey = 0;
    QString sAircraftID;
    QString sCruiseSpeed;
    QString sAircraftName; // with its opening double quote
    const QString sAIRCRAFT_ID = QStringLiteral("Aircraft ID");
    const QString sCRUISE_SPEED = QStringLiteral("Cruise Speed");
    const QString sAIRCRAFT_NAME = QStringLiteral("Aircraft Name");

    std::shared_ptr<CAIAircraft> Clone() const;
};

// One leg of a flight plan.
class CAIFlightPlanLeg
{
public:
    qint16 lngKey = 0; // from 1
    QString sFlightNumber;
    QString sDepartureAirport;
    QString sDepartureTime;
    QString sArrivalAirport;
    QString sArrivalTime;
    QString sCruiseAltitude; // hundreds of feet
    QString sCallSigning;
    const QString sLEG_NUMBER = QStringLiteral("Leg #");
    const QString sFLIGHT_NUMBER = QStringLiteral("Flight #");
    const QString sDEPARTURE_AIRPORT = QStringLiteral("Departure Airport");
    const QString sDEPARTURE_TIME = QStringLiteral("Departing");
    const QString sARRIVAL_AIRPORT = QStringLiteral("Arrival Airport");
    const QString sARRIVAL_TIME = QStringLiteral("Arriving");
    const QString sCRUISE_ALTITUDE = QStringLiteral("Cruise Alt.");
    const QString sCALL_SIGNING = QStringLiteral("Call Signing");
    const QString sCALL_SIGN_F = QStringLiteral("F");
    const QString sCALL_SIGN_R = QStringLiteral("R");

    std::shared_ptr<CAIFlightPlanLeg> Clone() const;
};

// One flight-plan statement; its legs are built on demand from sLegData.
class CAIFlightPlan
{
public:
    qint32 lngKey = 0; // index among the flight-plan statements; shown as lngKey + 1
    QString sAircraftID;
    QString sAircraftRegistration;
    QString sTrafficPercent;
    QString sRepeatPeriod;
    QString sTrafficType;
    QString sLegData;
    KeyedCollection<CAIFlightPlanLeg> colAIFlightPlanLegs;
    const QString sAIRCRAFT_ID = QStringLiteral("Aircraft ID");
    const QString sFLIGHT_PLAN_SEQUENCE = QStringLiteral("Sequence");
    const QString sAIRCRAFT_REGISTRATION = QStringLiteral("Aircraft Reg.");
    const QString sTRAFFIC_PERCENT = QStringLiteral("Traffic %");
    const QString sREPEAT_PERIOD = QStringLiteral("Repeat Period");
    const QString sTRAFFIC_TYPE = QStringLiteral("Traffic Type");
    const QString sINSTALL_ACTION = QStringLiteral("Action");
    const QString sTRAFFIC_TYPE_VFR = QStringLiteral("VFR");
    const QString sTRAFFIC_TYPE_IFR = QStringLiteral("IFR");

    // False (collection unchanged) when a leg of that number is present.
    bool AddLeg(const std::shared_ptr<CAIFlightPlanLeg> &leg);
    std::shared_ptr<CAIFlightPlan> Clone() const;
};
