#pragma once

#include <QString>
#include <QStringList>

// The simulator's aircraft category folders, the aircraft configuration file
// of an aircraft folder, and the routines that take paths inside the
// simulator's aircraft, mission, gauge and scenery trees apart.
//
// Paths built from add-on text (archive entries, configuration files) never
// leave the folder they are built under: parts that are ".", "..", empty,
// rooted or carry a drive (other than a path's own leading drive) are
// dropped before a target folder is assembled.

// The aircraft category folders of the simulator, full paths with "\":
// Airplanes, Rotorcraft, then every other direct subfolder of SimObjectsFolder
// that the fixed exclusions (Animals, Boats, GroundVehicles, Misc) do not name.
// Empty until AircraftFolders_Load first runs. [AircraftFolderList, AircraftCategoryFolders]
extern QStringList AircraftFolders;
// The last folder name of each element of AircraftFolders, in the same order.
extern QStringList AircraftFolderNames;

void AircraftFolders_Load();
void AircraftFolderNames_Load();

// True when the folder path lies in one of the simulator object categories
// that hold no aircraft (SimObjectsFolder + Animals\, Boats\, GroundVehicles\, Misc\).
bool AircraftFolder_IsFixedExcluded(const QString &folder);

// kind 1: folder + "Aircraft.cfg"; kind 2: folder + "Sim.cfg" (no disk check);
// other kinds: the first of Aircraft.cfg, Sim.cfg, Hidden.cfg that exists
// (exists True), else the Aircraft.cfg path (exists False).
QString AircraftCfg_Path_Get(const QString &folder, int kind, bool &exists);
// The file name of the path, or "Aircraft.cfg" when it has none.
QString AircraftCfg_FileName_Get(const QString &path);

// Parts from..to joined with "\" (none after the last); "" when to is above
// the last index.
QString PathParts_Join(const QStringList &parts, int from, int to);

// One part of an aircraft path by kind: 0 aircraft folder, 1 aircraft path
// below the category folder, 2 its configuration file (exists flag into
// LastResultFlag), 3 panel folder name, 4 sound folder name, 5 texture folder
// name, 6 the parts after the category folder, each with "\", 7 the category
// folder's name, 8 SimObjects to the aircraft folder. lastPart: the aircraft
// is the last folder of the path.
QString AircraftPath_Part_Get(const QString &path, int kind, bool lastPart = false);
// The same answer as AircraftPath_Part_Get(path, 1, true) (the aircraft
// folder's name, the aircraft being the last folder of the path), for the
// filter that asks it of every aircraft folder of a walk: a folder path of
// plain parts is looked at in place, any other goes the long way.
QString AircraftPath_LastFolderName_Get(const QString &path);
// The name panels and sound packages go by: kind 7 followed by "\" when there
// is one, then kind 6; the path is taken apart once for both.
QString AircraftPath_CategoryAndParts_Get(const QString &path);

// The folder a reference read from an aircraft's configuration file names
// ("B737\panel" is a sibling aircraft's panel, "panel.x" a folder of the
// reading aircraft); "" when either is empty. For reading and display: the
// result may lie outside the simulator folder (see the next routine).
QString AddonCfgPath_Resolve(const QString &configurationFilePath, const QString &reference);
// The same, but "" unless the folder lies inside the simulator folder: use it
// before anything is written to, copied into or deleted in that folder.
QString AddonCfgPath_ResolveInsideSimulator(const QString &configurationFilePath, const QString &reference);

// The reference from path 1's aircraft to the part of path 2 the kind selects,
// in the form AddonCfgPath_Resolve reads.
QString AircraftPath_RelativeReference_Get(const QString &path1, const QString &path2, int kind);

// Mission folder, category ("Pilot For Hire" by default) and mission name
// ("My Mission" by default) for a path; with unique, the folder is made free
// (Folder_Unique_Get, an existing empty folder allowed).
void MissionPath_Parts_Get(const QString &path, QString &folder, QString &category, QString &mission, bool unique);
// True when the path is laid out from the simulator's folder and names a
// category below its own "Missions" folder ("Missions\Combat\Night Strike\").
// A folder above a mission's folder in a download ("Pack\Night Strike\") is a
// wrapper, not a category the download chose: MissionPath_Parts_Get takes it
// as one, but a mission's flight file knows better.
bool MissionPath_Category_IsNamed(const QString &path);

// The parts below the first "Gauges" part, each followed by "\". With
// onlyGaugePaths, "" for a path without a "Gauges" part.
QString GaugesPath_SubFolder_Get(const QString &path, bool onlyGaugePaths);

// The scenery and texture folders of the scenery area the path names.
void SceneryPath_Folders_Get(const QString &path, QString &scenery, QString &texture);

// True when a part names a top-level folder of the simulator; index of the first.
bool PathParts_SimulatorFolder_Find(const QStringList &parts, int &index);

// The folder name without the add-on type's word and without ".", both in
// any case, and without a trailing "\": type 0, "My.Aircraft Pack\" gives "My Pack".
QString FolderName_AddonTypeWord_Remove(int addonTypeCode, const QString &folderName);

// The text without its first len(marker) characters when it contains the
// marker (any case); otherwise "".
QString String_RemovePrefix(const QString &text, const QString &marker);
