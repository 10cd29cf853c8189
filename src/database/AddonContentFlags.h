#pragma once

class CDbRecordset;

// The content flags of an add-on's master row and history rows (Yes/No
// fields of the same names), with the add-on's Original_Addon flag.
struct AddonContentFlags
{
    bool Aircraft = false;
    bool Aircraft_Skins_And_Repaints = false;
    bool Adventures = false;
    bool Panels = false;
    bool Flights = false;
    bool Scenery = false;
    bool Sounds = false;
    bool Videos = false;
    bool Textures = false;
    bool Missions = false;
    bool Airport_Facilities_Data = false;
    bool AI_Flight_Plans = false;
    bool Movies = false;
    bool Original_Addon = false;

    bool operator==(const AddonContentFlags &) const = default;
};

// Writes the fourteen fields into the row being edited or added.
void AddonContentFlags_Write(CDbRecordset &rs, const AddonContentFlags &flags);

// Reads the fourteen fields of the current row.
AddonContentFlags AddonContentFlags_Read(const CDbRecordset &rs);
