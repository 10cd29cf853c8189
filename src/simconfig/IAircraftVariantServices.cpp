/*
 * Holds the program's one set of variant services, empty until filled.
 */
#include "simconfig/IAircraftVariantServices.h"

AircraftVariantServices &AircraftVariantServices_Get()
{
    static AircraftVariantServices services;
    return services;
}
