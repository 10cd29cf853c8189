/*
 * Copies an add-on's content flags between the struct and a recordset's current row, one field per
 * member. Both directions use the same field names, so a new flag needs a line in each function.
 */
#include "database/AddonContentFlags.h"

#include "database/engine/CDbRecordset.h"
#include "startup/modGlobals_App.h"

// Sets false flags too, so a field that was true in the row is cleared. Starting the edit and
// saving the row are left to the caller.
void AddonContentFlags_Write(CDbRecordset &rs, const AddonContentFlags &f)
{
    rs.SetField(QStringLiteral("Aircraft"), f.Aircraft);
    rs.SetField(QStringLiteral("Scenery"), f.Scenery);
    rs.SetField(QStringLiteral("Textures"), f.Textures);
    rs.SetField(QStringLiteral("Missions"), f.Missions);
    rs.SetField(QStringLiteral("Videos"), f.Videos);
    rs.SetField(QStringLiteral("Adventures"), f.Adventures);
    rs.SetField(QStringLiteral("Sounds"), f.Sounds);
    rs.SetField(QStringLiteral("Panels"), f.Panels);
    rs.SetField(QStringLiteral("Flights"), f.Flights);
    rs.SetField(QStringLiteral("Original_Addon"), f.Original_Addon);
    // These four names come from functions shared with the read below, which keeps both directions
    // on the same field.
    rs.SetField(DbField_Airport_Facilities_Data(), f.Airport_Facilities_Data);
    rs.SetField(DbField_AI_Flight_Plans(), f.AI_Flight_Plans);
    rs.SetField(DbField_Aircraft_Skins_And_Repaints(), f.Aircraft_Skins_And_Repaints);
    rs.SetField(DbField_Movies(), f.Movies);
}

AddonContentFlags AddonContentFlags_Read(const CDbRecordset &rs)
{
    // Members start false: without its line below, Movies would read false from a row holding
    // true, and writing the struct back would clear it.
    AddonContentFlags f;
    f.Aircraft = rs.Field(QStringLiteral("Aircraft")).toBool();
    f.Scenery = rs.Field(QStringLiteral("Scenery")).toBool();
    f.Textures = rs.Field(QStringLiteral("Textures")).toBool();
    f.Missions = rs.Field(QStringLiteral("Missions")).toBool();
    f.Videos = rs.Field(QStringLiteral("Videos")).toBool();
    f.Adventures = rs.Field(QStringLiteral("Adventures")).toBool();
    f.Sounds = rs.Field(QStringLiteral("Sounds")).toBool();
    f.Panels = rs.Field(QStringLiteral("Panels")).toBool();
    f.Flights = rs.Field(QStringLiteral("Flights")).toBool();
    f.Original_Addon = rs.Field(QStringLiteral("Original_Addon")).toBool();
    f.Airport_Facilities_Data = rs.Field(DbField_Airport_Facilities_Data()).toBool();
    f.AI_Flight_Plans = rs.Field(DbField_AI_Flight_Plans()).toBool();
    f.Aircraft_Skins_And_Repaints = rs.Field(DbField_Aircraft_Skins_And_Repaints()).toBool();
    f.Movies = rs.Field(DbField_Movies()).toBool();
    return f;
}
