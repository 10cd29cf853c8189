#include "common/modBusy.h"

#include <QCoreApplication>

namespace {
int gBusyDepth = 0;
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
    if (gBusyDepth > 0 && QCoreApplication::instance())
        QCoreApplication::processEvents();
}
