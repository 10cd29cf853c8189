#pragma once

#include <QString>
#include <functional>

class QWidget;

// The start-up sequence: constants, settings, the simulator, the program's
// folders and one-time backups of the simulator's configuration files, the
// temporary folders, the database path, the main window (after the splash),
// the database checks, first-run work, the start window and the automatic
// import. False when the program must end (the simulator was not found or
// the database checks said so); the user has been told why.
bool Application_Startup();

// Whether the program folder lies on a drive of the Wine prefix; every file
// of the program lives there. When it does not, one message names the folder
// and the prefix and says the program ends, and the result is False.
bool ProgramFolder_Check();

// The exit routine the main window runs when it unloads: saves the settings,
// optimises the database when due and empties the temporary folder.
bool Application_Shutdown(QWidget *mainWindow);

// What the sequence needs of modules built later; each installs its part.
// Without one the step does nothing.
struct StartupServices
{
    // Assigns the default pictures of stock content (first start only).
    std::function<void()> defaultPicturesReload;
    // Loads the import options and imports new content when that option is on.
    std::function<void()> importAtStartup;
};
StartupServices &Startup_Services();

// The text shown in the status bar before the start window of an "Open With"
// choice opens ("" when the choice opens nothing).
QString StartWindow_StatusText(int openWith);
