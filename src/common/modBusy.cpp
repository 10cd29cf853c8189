#include "common/modBusy.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
int gBusyDepth = 0;
// Since events last ran through the yields below (invalid: never).
QElapsedTimer gBusyLastYield;
// How long the tiny steps of a walk go without letting events run.
constexpr qint64 kBusyYieldIntervalMs = 8;
}

BusyGuard::BusyGuard()
{
    ++gBusyDepth;
}

BusyGuard::~BusyGuard()
{
    --gBusyDepth;
}

bool BusyGuard::active()
{
    return gBusyDepth > 0;
}

void Busy_Yield()
{
    if (gBusyDepth > 0 && QCoreApplication::instance()) {
        QCoreApplication::processEvents();
        gBusyLastYield.start();
    }
}

bool Busy_YieldDue()
{
    if (gBusyDepth <= 0 || !QCoreApplication::instance())
        return false;
    if (gBusyLastYield.isValid() && gBusyLastYield.elapsed() < kBusyYieldIntervalMs)
        return false;
    gBusyLastYield.start();
    return true;
}

void Busy_YieldSometimes()
{
    if (Busy_YieldDue())
        QCoreApplication::processEvents();
}
