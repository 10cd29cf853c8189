#pragma once

// The commands on the selected packages that the panel and sound lists and
// their detail labels hand on: the item commands and the folder rename are
// built with the windows that offer them (the right-button menu's own
// commands come through the list manager's Menu_Items_Add and Menu_Command).
// Until a presenter is given an implementation, these gestures do nothing.
class IPanelSoundItemCommands
{
public:
    virtual ~IPanelSoundItemCommands() = default;

    // A double-click on a row of an edit window: a panel's picture chosen
    // from a file, a sound's configuration file opened.
    virtual void List_DefaultCommand() = 0;
    // F2: rename or move the selected package's folder.
    virtual void Item_Folder_RenameMove() = 0;
    // A click on the configuration-file or alias label: the selected
    // package's configuration file is opened.
    virtual void Item_ConfigurationFile_Open() = 0;
};
