#pragma once

#include <QString>

#include <functional>

// What the aircraft, panel and sound managers need of modules built on top of
// them: the installer's naming rules for a renamed aircraft, panel or sound
// folder and its regeneration of aircraft-variant data files, and the
// simulator configuration manager's startup flight. The rename window and the
// move on disk come through ISceneryFolderRenamer (any add-on kind).
//
// The program fills these at start-up; tests fill what they exercise. An
// empty service behaves as documented on each member.
struct ContentManagerServices
{
    // Checks a proposed folder portion for an add-on kind (0 aircraft,
    // 1 panel, 4 sound): True when acceptable, else False with the reason in
    // message. The name may be completed in place (a trailing "\").
    // Empty: any non-empty name that holds no character a folder name may not
    // hold is accepted.
    std::function<bool(int kind, bool standAlone, QString &proposedName, QString &message, const QString &originalName)>
        ItemFolder_NewName_Validate;

    // Regenerates the aircraft-variant data files of the installed add-ons
    // that refer to the old configuration file (kind 0 aircraft, 1 panel,
    // 4 sound). True on success. Empty: no add-on has such a file; True.
    std::function<bool(int kind, const QString &oldConfigurationFile, const QString &newConfigurationFile)>
        Install_AircraftVariants_InstallDataFile_Update_Begin;

    // The startup flight of the simulator's primary configuration file: its
    // entry and the path of its flight file. Empty: False (no startup flight).
    std::function<bool(QString &entry, QString &flightFile)> GetFSCFGFileDefaultFlight;
};

// The program-wide instance.
ContentManagerServices &ContentManagerServices_Get();
