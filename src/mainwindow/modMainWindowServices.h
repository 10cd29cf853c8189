#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the main window's commands need of the modules above it (add-on
// browser, import, file picker, pictures, configuration manager, AI tools)
// and of the program around it (the exit routine). Each module installs its
// part at start-up. The windows of later modules are created by name
// (Forms_Create, ui/modFormsByName.h) and need no entry here. A command whose
// part is missing shows in the status bar that it is not available.
struct MainWindowServices
{
    // The add-on browser and the history window with a status (1 installed,
    // 2 File Cabinet, 20 all) and an add-on type (1 to 14).
    std::function<void(qint32 status, qint32 addonType)> addonsWorkWithOpen;
    std::function<void(qint32 status, qint32 addonType)> addonHistoryOpen;
    // Loads the import options and shows the import window.
    std::function<void()> addonsImport;
    // The drive, folder and file picker as a browsing tool: starts in the
    // folder and leaves there the folder it ended in. False when cancelled.
    std::function<bool(const QString &caption, QString &folder)> foldersBrowse;
    // The default pictures of stock content (asks its own confirmation).
    std::function<void(bool all)> defaultPicturesClear;
    std::function<void()> defaultPicturesReload;
    // The configuration manager's title; without one, the simulator's short
    // name followed by " Configuration Manager".
    std::function<QString()> configurationManagerTitle;
    // The outside AI tools (simulator kind 4 only): runs one operation
    // ("afcad", "ttools", "compile", "decompile", "collect", "source0".."source3")
    // and gives the failure text for the status bar, "" on success.
    std::function<QString(const QString &operation)> aiToolRun;
    // The exit routine: saves the settings, optimises the database when due,
    // empties the temporary folder. Without one the settings are saved.
    std::function<void(QWidget *mainWindow)> exitRoutine;
};

MainWindowServices &MainWindow_Services();

// The configuration manager's title through the service or its stand-in.
QString ConfigurationManager_Title_Get();
