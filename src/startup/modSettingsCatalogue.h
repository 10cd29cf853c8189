#pragma once

#include <QString>

// The settings vocabulary: every section and value name the program reads or
// writes under HKEY_CURRENT_USER\Software\<application name>\, each returned
// by one function so that a name is written in one place only. Values are
// texts: Booleans "True"/"False", numbers in decimal, colours as the decimal
// number of 0x00BBGGRR. Defaults and read rules sit with the typed accessors
// (modSettingsAccessors.h).


// Sections: topic sections and one section per window.
QString RegSection_FileRelated(); // "File Related"
QString RegSection_ViewImage(); // "View Image"
QString RegSection_ProgramIdentity(); // "Program Identity"
QString RegSection_Reporting(); // "Reporting"
QString RegSection_AddonInstallation(); // "Addon Installation"
QString RegSection_AddonRemoval(); // "Addon Removal"
QString RegSection_AddonRepair(); // "Addon Repair"
QString RegSection_Database(); // "Database"
QString RegSection_Display(); // "Display"
QString RegSection_SceneryParameters(); // "Scenery Parameters"
QString RegSection_Startup(); // "Startup"
QString RegSection_Toolbar(); // "Toolbar"
QString RegSection_SelectFSO(); // "Select FSO"
QString RegSection_Install_ConfigureAircraft(); // "Install - Configure Aircraft"
QString RegSection_Install_ConfigurePanel(); // "Install - Configure Panel"
QString RegSection_Remove_SetOptions(); // "Remove - Set Options"
QString RegSection_Remove_Summary(); // "Remove - Summary"
QString RegSection_Install_ConfigureSound(); // "Install - Configure Sound"
QString RegSection_Install_Summary(); // "Install - Summary"
QString RegSection_Remove_SelectAddon(); // "Remove - Select Addon"
QString RegSection_Install_ConfigureScenery(); // "Install - Configure Scenery"
QString RegSection_Install_ConfigureTextures(); // "Install - Configure Textures"
QString RegSection_Install_ConfigureAITraffic(); // "Install - Configure AI Traffic"
QString RegSection_Install_ConfigureMissions(); // "Install - Configure Missions"
QString RegSection_Install_ConfigureOther(); // "Install - Configure Other"
QString RegSection_Install_ResolveConflicts(); // "Install - Resolve Conflicts"
QString RegSection_ItemRename(); // "Item Rename"
QString RegSection_Install_SetOptions(); // "Install - Set Options"
QString RegSection_Install_SetPicture(); // "Install - Set Picture"
QString RegSection_WorkWithZip(); // "Work With Zip"
QString RegSection_EditAircraft(); // "Edit Aircraft"
QString RegSection_RepairItems(); // "Repair Items"
QString RegSection_EditScenery(); // "Edit Scenery"
QString RegSection_ManageFSConfigurationFiles(); // "Manage FS Configuration Files"
QString RegSection_AITrafficManager(); // "A.I. Traffic Manager"
QString RegSection_AddAircraftVariant(); // "Add Aircraft Variant"
QString RegSection_ImportAddons(); // "Import Addons"
QString RegSection_WorkWithAddons(); // "Work With Addons"
QString RegSection_AddonHistory(); // "Addon History"
QString RegSection_InstallationWizard(); // "Installation Wizard"
QString RegSection_AddonWizard(); // "Addon Wizard"
QString RegSection_RemovalWizard(); // "Removal Wizard"
QString RegSection_ProgramInfo(); // "Program Info"
QString RegSection_EditPanels(); // "Edit Panels"
QString RegSection_EditSounds(); // "Edit Sounds"
QString RegSection_SelectSound(); // "Select Sound"
QString RegSection_SelectPanel(); // "Select Panel"
QString RegSection_Install_SelectAddonFiles(); // "Install - Select Addon Files"
QString RegSection_ProcessResults(); // "Process Results"
QString RegSection_FlightSimulator(); // "Flight Simulator"
QString RegSection_AITrafficManagement(); // "A.I. Traffic Management"

// Value names.
QString RegValue_DeleteSourceFilesAfterInstallation(); // "Delete Source Files After Installation"
QString RegValue_StartFlightSimulatorAfterInstallation(); // "Start Flight Simulator After Installation"
QString RegValue_WarnAboutProgramFiles(); // "Warn About Program Files"
QString RegValue_WarnAboutArchiveFiles(); // "Warn About Archive Files"
QString RegValue_ShowReport(); // "Show Report"
QString RegValue_ConfirmReinstall(); // "Confirm Reinstall"
QString RegValue_ShowReinstallReport(); // "Show Reinstall Report"
QString RegValue_ConfirmFullExtraction(); // "Confirm Full Extraction"
QString RegValue_ThumbnailMaxWidth(); // "Thumbnail Max Width"
QString RegValue_ArchiveAddonZipFile(); // "Archive Addon Zip File"
QString RegValue_ArchiveAddonZipFileFolder(); // "Archive Addon Zip File Folder"
QString RegValue_NeverInstallThumbnailBrowserFiles(); // "Never Install Thumbnail Browser Files"
QString RegValue_NeverInstallSceneryDatFiles(); // "Never Install Scenery.dat Files"
QString RegValue_ShowAllTabFirst(); // "Show All Tab First"
QString RegValue_AutoAssignPicturesToAircraft(); // "Auto Assign Pictures To Aircraft"
QString RegValue_AutoAssignPicturesToPanels(); // "Auto Assign Pictures To Panels"
QString RegValue_AutoAssignPicturesToScenery(); // "Auto Assign Pictures To Scenery"
QString RegValue_NameAddonUsingFileIdDiz(); // "Name Addon Using File_ID.diz"
QString RegValue_DescribeAddonUsingFileIdDiz(); // "Describe Addon Using File_ID.diz"
QString RegValue_AdvanceAddonInstallationWizardStepsAutomatically(); // "Advance Addon Installation Wizard steps automatically"
QString RegValue_AutoPlacePanelsInSubfolder(); // "Auto Place Panels in Subfolder"
QString RegValue_AutoPlacePanelsFolderName(); // "Auto Place Panels Folder Name"
QString RegValue_AutoPlaceSoundsInSubfolder(); // "Auto Place Sounds in Subfolder"
QString RegValue_AutoPlaceSoundsInSubfolder2(); // "Auto Place Sounds in Subfolder"
QString RegValue_AutoPlaceSoundsFolderName(); // "Auto Place Sounds Folder Name"
QString RegValue_AutoPlaceSceneryInFolder(); // "Auto Place Scenery in Folder"
QString RegValue_AutoPlaceSceneryFolderName(); // "Auto Place Scenery Folder Name"
QString RegValue_Confirm(); // "Confirm"
QString RegValue_ShowRunningFSWarnings(); // "Show Running FS Warnings"
QString RegValue_RecreateLastFolder(); // "Recreate Last Folder"
QString RegValue_RecreateToAZipFile(); // "Recreate To A Zip File"
QString RegValue_Recreate_IncludeAddonPictures(); // "Recreate - Include Addon Pictures"
QString RegValue_Method(); // "Method" ("Addon Repair": 0 shows the repair window, 1 repairs automatically)
QString RegValue_UsePreviousFS(); // "Use Previous FS"
QString RegValue_AutoOptimize(); // "Auto Optimize"
QString RegValue_OptimizationFactor(); // "Optimization Factor"
QString RegValue_History(); // "History"
QString RegValue_HighlightTextColor(); // "Highlight Text Color"
QString RegValue_MDIBackgroundColor(); // "MDI Background Color"
QString RegValue_ActiveTooltips(); // "Active Tooltips"
QString RegValue_MDIOpenMaximized(); // "MDI Open Maximized"
QString RegValue_Font(); // "Font"
QString RegValue_PersistentItemHighlighting(); // "Persistent item highlighting"
QString RegValue_ViewImage(); // "View Image"
QString RegValue_FileOpenType(); // "File Open Type"
QString RegValue_ZipCompressionLevel(); // "Zip Compression Level"
QString RegValue_ConfirmActionsOnMultipleItems(); // "Confirm Actions On Multiple Items"
QString RegValue_WindowsExplorerContextMenu(); // "Windows Explorer Context Menu"
QString RegValue_YesFileReplacementMethod(); // "Yes File Replacement Method"
QString RegValue_LastExtactionFolder(); // "Last Extaction Folder"
QString RegValue_LastBrowseFolder(); // "Last Browse Folder"
QString RegValue_ConfirmStart(); // "Confirm Start"
QString RegValue_Folder(); // "Folder"
QString RegValue_Version(); // "Version"
QString RegValue_AFCADFolder(); // "AFCAD Folder"
QString RegValue_TrafficToolsFolder(); // "Traffic Tools Folder"
QString RegValue_WindowPrompting(); // "Window Prompting"
QString RegValue_ReportFolder(); // "Report Folder"
QString RegValue_AutoOpen(); // "Auto Open"
QString RegValue_PromptForPath(); // "Prompt For Path"
QString RegValue_ShowSplashScreen(); // "Show Splash Screen"
QString RegValue_PlaySplashSound(); // "Play Splash Sound"
QString RegValue_SplashScreenDelay(); // "Splash Screen Delay"
QString RegValue_OpenWith(); // "Open With"
QString RegValue_CheckScreenRes(); // "Check Screen Res"
QString RegValue_DefaultPicturesLoaded(); // "Default Pictures Loaded"
QString RegValue_On(); // "On"
QString RegValue_Captions(); // "Captions"
QString RegValue_StandardToolbarStyle(); // "Standard Toolbar Style"
QString RegValue_ShowToolbarSubmenus(); // "Show Toolbar Submenus"
QString RegValue_Buttons(); // "Buttons"
QString RegValue_ImportAircraft(); // "Import Aircraft"
QString RegValue_ImportPanels(); // "Import Panels"
QString RegValue_ImportSounds(); // "Import Sounds"
QString RegValue_ImportScenery(); // "Import Scenery"
QString RegValue_ImportMissions(); // "Import Missions"
QString RegValue_ImportOnlyStandalonePanels(); // "Import Only Standalone Panels"
QString RegValue_ImportOnlyStandaloneSounds(); // "Import Only Standalone Sounds"
QString RegValue_IncludeAllFoldersAndFiles(); // "Include All Folders And Files"
QString RegValue_DoNotIncludePreviouslyImportedAddons(); // "Do Not Include Previously Imported Addons"
QString RegValue_GroupNamingOption(); // "Group Naming Option"
QString RegValue_ShowImportOptionsWindowBeforeImportAddonsWindow(); // "Show Import Options Window Before Import Addons Window"
QString RegValue_ShowImportReport(); // "Show Import Report"
QString RegValue_SearchForNewAddonsDuringStartup(); // "Search For New Addons During Startup"
QString RegValue_ImportSearchType(); // "Import Search Type"
QString RegValue_PicturePresentation(); // "Picture Presentation"
QString RegValue_AircraftTitleChecks(); // "Aircraft Title Checks"
QString RegValue_AutomaticallyRename(); // "Automatically Rename"
QString RegValue_WindowState(); // "Window State"
QString RegValue_SortBy(); // "Sort By"
QString RegValue_SortDescending(); // "Sort Descending"
QString RegValue_CurrentColumns(); // "Current Columns"
QString RegValue_ShowIcons(); // "Show Icons"
QString RegValue_ViewType(); // "View Type"
QString RegValue_ViewStyle(); // "View Style"
QString RegValue_FlipBar(); // "Flip Bar"
QString RegValue_ItemFilter(); // "Item Filter"
QString RegValue_PictureFilter(); // "Picture Filter"
QString RegValue_PreviewImages(); // "Preview Images"
QString RegValue_LastFolder(); // "Last Folder"
QString RegValue_Recent_MaximumItems(); // "Recent - Maximum Items"
QString RegValue_Files_DefaultSelectAll(); // "Files - Default Select All"
QString RegValue_Zip_DefaultSelectAll(); // "Zip - Default Select All"
QString RegValue_Zip_ViewMode(); // "Zip - View Mode"
QString RegValue_FirstPaneWidth(); // "First Pane Width"
QString RegValue_SecondPaneWidth(); // "Second Pane Width"
QString RegValue_SecondPaneHeight(); // "Second Pane Height"
QString RegValue_ThirdPaneWidth(); // "Third Pane Width"
QString RegValue_New_FirstPaneWidth(); // "New - First Pane Width"

// Prefixes of the list values of windows that hold several lists; a
// prefixed name is the prefix joined with the plain name.
QString RegValuePrefix_Files(); // "Files - "
QString RegValuePrefix_Zip(); // "Zip - "
QString RegValuePrefix_Recent(); // "Recent - "
QString RegValuePrefix_Favorite(); // "Favorite - "

QString RegValue_Files_SortBy();
QString RegValue_Files_SortDescending();
QString RegValue_Files_CurrentColumns();
QString RegValue_Files_ShowIcons();
QString RegValue_Files_ViewType();
QString RegValue_Zip_SortBy();
QString RegValue_Zip_SortDescending();
QString RegValue_Zip_CurrentColumns();
QString RegValue_Zip_ShowIcons();
QString RegValue_Zip_ViewType();
QString RegValue_Recent_CurrentColumns();
QString RegValue_Recent_ViewType();
QString RegValue_Recent_SortBy();
QString RegValue_Recent_SortDescending();
QString RegValue_Favorite_CurrentColumns();
QString RegValue_Favorite_ViewType();
QString RegValue_Favorite_SortBy();
QString RegValue_Favorite_SortDescending();

// The simulator's install key by simulator kind (2, 4, 5): the application
// name below "Software\" and the version section; "" for other kinds.
QString Registry_SimulatorKey_Get(int simulatorKind);
QString Registry_SimulatorVersionKey_Get(int simulatorKind);
