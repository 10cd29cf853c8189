#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The import of panels and sound packages into the add-on database as the
// panel and sound windows ask for it: one imported add-on per package, made
// by the import manager's gatherer and recorded by the installer's import.
// The module that owns both installs the service at start-up; without one
// nothing is recorded and the status bar says so.
struct PanelSoundImportLists
{
    // Parallel lists, index i describing one package; an empty value keeps its place.
    QStringList names;
    QStringList configurationFiles;
    QStringList aliases;
    QStringList firstWindowTitles; // panels only
};

// (sound, lists) -> True when the packages were recorded; False when the user
// stopped the search or the recording refused (it shows its own messages).
using PanelSoundImporter = std::function<bool(bool sound, const PanelSoundImportLists &lists)>;
// Installs the importer (an empty one restores the default); returns the one before.
PanelSoundImporter PanelSoundImporter_Install(PanelSoundImporter importer);
bool PanelSound_Import_Run(bool sound, const PanelSoundImportLists &lists);
// The import itself: gathers one group per package with the import manager
// and records the groups with the installer's import; the program installs it.
bool PanelSound_Import_Addons(bool sound, const PanelSoundImportLists &lists);
