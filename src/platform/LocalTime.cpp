/*
 * Sets TZ to the zone file unless it is already set.
 */
#include "platform/LocalTime.h"

#include <cstdlib>
#include <ctime>

void LocalTime_Zone_Pin()
{
    if (std::getenv("TZ"))
        return;
    ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}
