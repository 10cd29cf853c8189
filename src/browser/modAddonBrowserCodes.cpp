/*
 * Turns add-on type codes into captions and field names through one table, and add-on dates into
 * list text. Both type lookups go through addonTypeCode_Find, so they accept the same codes and
 * answer an unknown one with an empty string.
 */
#include "browser/modAddonBrowserCodes.h"

#include "common/modValues.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QDateTime>

#include <iterator>

namespace {

// A row's position in the table is its code, so inserting or reordering rows would change what
// existing codes mean.
struct AddonTypeCode
{
    const char *text;
    const char *field;
};

// Indexed by type code less one.
constexpr AddonTypeCode AddonTypeCodes[] = {
    {"All Addons", ""},
    {"Adventure Addons", "Adventures"},
    {"Aircraft Addons", "Aircraft"},
    {"Flight Addons", "Flights"},
    {"Panel Addons", "Panels"},
    {"Scenery Addons", "Scenery"},
    {"Sound Addons", "Sounds"},
    {"Texture Addons", "Textures"},
    {"Video Addons", "Videos"},
    {"Mission Addons", "Missions"},
    {"A.I. Flight Plan Addons", "AI_Flight_Plans"},
    {"Airport and Facilities Addons", "Airport_Facilities_Data"},
    {"Aircraft Skins and Repaints", "Aircraft_Skins_And_Repaints"},
    {"Movie Addons", "Movies"},
};

const AddonTypeCode *addonTypeCode_Find(qint32 typeCode)
{
    // Code 3 reads index 2, "Aircraft Addons"; 0 and 15 give null. The upper limit follows the
    // table's size.
    if (typeCode < 1 || typeCode > qint32(std::size(AddonTypeCodes)))
        return nullptr;
    return &AddonTypeCodes[typeCode - 1];
}

} // namespace

QString AddonTypeCategory_Text_Get(qint32 typeCode)
{
    const AddonTypeCode *code = addonTypeCode_Find(typeCode);
    return code ? QString::fromLatin1(code->text) : QString();
}

QString AddonTypeCategory_FieldName_Get(qint32 typeCode)
{
    const AddonTypeCode *code = addonTypeCode_Find(typeCode);
    return code ? QString::fromLatin1(code->field) : QString();
}

QString AddonDate_Text(const QDateTime &date)
{
    // Validity is tested first, so an invalid date never reaches the comparison.
    if (!date.isValid() || date <= Date_Zero())
        return QString();
    return FileList_DateTime_Text(date.date(), date.time());
}
