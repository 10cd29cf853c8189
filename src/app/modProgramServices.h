#pragma once

// Installs at start-up what the modules offer each other through their
// interfaces: the windows reached by name, the results window, the column
// chooser, the file windows, the exit routine. A module that provides the
// real thing behind an interface adds its install call here.
void Program_Services_Install();

// What the options dialog changes on the main window at once: its tool bar
// (buttons, captions, style, visibility) and its background colour. Each hook
// does nothing while the main window does not exist.
void Customize_MainWindowHooks_Install();

class QString;
// Browse Folders: the program's picker in browse mode, starting in the
// folder; the folder it ended in comes back. False when cancelled.
bool FoldersBrowse_Run(const QString &caption, QString &folder);

// The import of existing content and the document list: the add-on
// presenter's import manager and document list, the options dialog's import
// options, the main window's Import command and the start-up search.
void AddonImport_Services_Install();

// The configuration manager: its window by name, its title for the main
// window's services, and the start-up flight for the aircraft manager.
void ConfigurationManager_Services_Install();

// The installation plan's folder picker and rename window: the program's
// folder picker and frmItem_Rename.
void PlanServices_Windows_Install();
