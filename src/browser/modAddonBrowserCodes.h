#pragma once

#include <QString>
#include <QtGlobal>

// The codes the add-on list windows share: which window hosts the presenter,
// which installation status and which kind of add-on a list shows.

// The window that hosts a CAddonPresentationManager (its enumHostClient).
enum AddonHostClient : qint32 {
    AddonHost_None = 0,              // no window: a presenter used for a removal run only
    AddonHost_WorkWith = 10,         // frmAddons_WorkWith
    AddonHost_Import = 20,           // frmAddons_Import
    AddonHost_PictureChooser = 40,   // an install wizard page choosing a picture
    AddonHost_History = 50,          // frmAddon_History
    AddonHost_RemovalSelection = 60, // frmRemove_SelectAddons
};

// Installation status of an add-on and the status filter of the lists.
enum AddonInstallationCategory : qint32 {
    AddonStatus_Installed = 1,    // installed into the simulator
    AddonStatus_FileCabinet = 2,  // kept in the File Cabinet only
    AddonStatus_Removed = 3,      // a history row with an uninstall date
    AddonStatus_All = 20,
};

// Add-on type filter: 1 all, 2 to 14 one kind of content.
constexpr qint32 AddonType_All = 1;
constexpr qint32 AddonType_Aircraft = 3;
constexpr qint32 AddonType_Panels = 5;
constexpr qint32 AddonType_Scenery = 6;
constexpr qint32 AddonType_Sounds = 7;
constexpr qint32 AddonType_AirportFacilities = 12;

// The caption words of a type: 1 "All Addons", 3 "Aircraft Addons", ...;
// "" for a code outside 1 to 14.
QString AddonTypeCategory_Text_Get(qint32 typeCode);
// The Yes/No field of Addon_Master and Addon_History that a row of the type
// must have set ("Aircraft", "Airport_Facilities_Data", ...); "" for 1 and
// for codes outside 1 to 14.
QString AddonTypeCategory_FieldName_Get(qint32 typeCode);

class QDateTime;
// A date of an add-on as the lists show it: the user's short date and long
// time (seconds kept); "" for a date that is not set (invalid, or the zero
// date and earlier).
QString AddonDate_Text(const QDateTime &date);
