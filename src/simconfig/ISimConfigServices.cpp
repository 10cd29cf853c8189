/*
 * Holds the one shared services object, built on the first call.
 */
#include "simconfig/ISimConfigServices.h"

SimConfigServices &SimConfigServices_Get()
{
    static SimConfigServices services;
    return services;
}
