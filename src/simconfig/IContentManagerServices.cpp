/*
 * Holds the program's one set of manager services, empty until filled.
 */
#include "simconfig/IContentManagerServices.h"

ContentManagerServices &ContentManagerServices_Get()
{
    static ContentManagerServices services;
    return services;
}
