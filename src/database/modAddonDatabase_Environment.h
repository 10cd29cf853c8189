#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the database routines need of the program around them: pauses,
// ending the program, the state of the session and the main window's child
// windows. The defaults serve the program; tests replace members.
struct AddonDatabaseEnvironment
{
    // Waits the given milliseconds, keeping windows painted.
    std::function<void(int milliseconds)> pause;
    // Ends the program at once (no further start-up or shut-down step).
    std::function<void()> programEnd;
    // True while the desktop session is ending.
    std::function<bool()> windowsShuttingDown;
    // Number of child windows open in the main window.
    std::function<int(QWidget *mainWindow)> childWindowsCount;
    // Closes every window but the main window.
    std::function<void(QWidget *mainWindow)> childWindowsUnload;
    // Hears each step an optimisation takes on the disk, so that a test can
    // stop it there; empty: nothing is told.
    std::function<void(const char *step)> diskStep;
};

// The environment in use; members may be replaced.
AddonDatabaseEnvironment &AddonDatabase_Environment();

// Puts the program's defaults back.
void AddonDatabase_Environment_Reset();
