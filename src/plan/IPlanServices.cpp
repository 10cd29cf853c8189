/*
 * Holds the program's one PlanServices instance and the fallback rules that judge from a picture's
 * file name whether it suits a kind. The name is lower-cased first, so the searched words must be
 * lower case.
 */
#include "plan/IPlanServices.h"

#include "common/modPaths.h"

PlanServices &PlanServices_Get()
{
    static PlanServices services;
    return services;
}

bool PlanPicture_Filename_MatchesKind(const QString &sFilename, int kind, bool &boolStrongMatch)
{
    const QString name = FileName_WithoutExtension_Get(sFilename).toLower();
    const auto has = [&name](const char *word) { return name.contains(QLatin1String(word)); };
    const auto ends = [&name](const char *word) { return name.endsWith(QLatin1String(word)); };
    switch (kind) {
    case 0:
        // Checked first because "aircraft panel picture" also holds "aircraft" and would otherwise
        // be a strong aircraft match.
        if (has("panel picture"))
            return false;
        if (has("aircraft picture") || has("aircraft")) {
            boolStrongMatch = true;
            return true;
        }
        // An ending alone is a weak match: the answer is true, but boolStrongMatch stays as the
        // caller passed it.
        return ends("air") || ends("mdl");
    case 1:
        if (has("aircraft picture"))
            return false;
        if (has("panel picture") || has("panel")) {
            boolStrongMatch = true;
            return true;
        }
        if (ends("pnl"))
            return true;
        if (has("cockpit")) {
            boolStrongMatch = true;
            return true;
        }
        return ends("p") || ends("vc");
    case 2:
        if (has("panel picture") || has("aircraft picture"))
            return false;
        return has("scenery");
    default:
        return false;
    }
}
