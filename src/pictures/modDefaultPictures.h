#pragma once

#include <QStringList>

// The shipped pictures of the simulator's stock aircraft variants, panels
// and scenery areas: given as thumbnails (aircraft, panels) or as the
// primary scenery picture of the add-on that owns a stock area, and taken
// away again.

// Copies each shipped picture missing from the Images folder out of the
// program's resources; True when every one is there afterwards.
bool DefaultPictures_CopyOut();
// Once per program folder ("Default Pictures Loaded" of "Startup"): the reload.
void DefaultPictures_FirstStart();

// Panels, then aircraft, then scenery, with status texts and the hourglass.
void DefaultPictures_Reload();
// Each stock panel / variant without a thumbnail gets its backup back
// ("Thumbnail Backup.jpg") where one exists, else its shipped picture.
void PanelPictures_Default_Assign();
void AircraftPictures_Default_Assign();
void SceneryPictures_Default_Assign();
// Asks, then removes the thumbnails the reload assigns (each kept as a
// backup) and the primary scenery pictures of the stock areas' add-ons.
void DefaultPictures_Clear();

// The thumbnail folders the reload assigns pictures to (each with a final
// "\"), from the stock tables: stock variants' texture folders and stock
// panels' folders (an alias's target folder).
QStringList DefaultPictures_TargetFolders_Get();
