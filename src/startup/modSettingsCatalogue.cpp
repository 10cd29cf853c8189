/*
 * Supplies the texts that name each stored setting, and the registry path and version text that
 * belong to a simulator kind. A caller takes one section name and one value name from here and
 * passes both to an accessor such as Registry_GetBoolean; reading, converting, defaults and range
 * checks happen there. The functions share no state and return the same text on every call, so
 * they can be called in any order. The texts are storage keys: after a literal is changed, a
 * setting saved under the old text is no longer found and reads as its default.
 */
#include "startup/modSettingsCatalogue.h"

// clang-format off
QString RegSection_FileRelated() { return QStringLiteral("File Related"); }
// This text is also returned by RegValue_ViewImage, here as a section and there as a value. Both
// functions return a plain QString, so the compiler accepts them in swapped positions; only the
// argument order, section first and value second, keeps them apart.
QString RegSection_ViewImage() { return QStringLiteral("View Image"); }
QString RegSection_ProgramIdentity() { return QStringLiteral("Program Identity"); }
QString RegSection_Reporting() { return QStringLiteral("Reporting"); }
QString RegSection_AddonInstallation() { return QStringLiteral("Addon Installation"); }
QString RegSection_AddonRemoval() { return QStringLiteral("Addon Removal"); }
QString RegSection_AddonRepair() { return QStringLiteral("Addon Repair"); }
QString RegSection_Database() { return QStringLiteral("Database"); }
QString RegSection_Display() { return QStringLiteral("Display"); }
QString RegSection_SceneryParameters() { return QStringLiteral("Scenery Parameters"); }
QString RegSection_Startup() { return QStringLiteral("Startup"); }
QString RegSection_Toolbar() { return QStringLiteral("Toolbar"); }
QString RegSection_SelectFSO() { return QStringLiteral("Select FSO"); }
// The " - " is ordinary text within one section name and does not open a nested level. "Install -
// Summary" and "Remove - Summary" are therefore two unrelated sections, and a value saved in one
// is not found through the other.
QString RegSection_Install_ConfigureAircraft() { return QStringLiteral("Install - Configure Aircraft"); }
QString RegSection_Install_ConfigurePanel() { return QStringLiteral("Install - Configure Panel"); }
QString RegSection_Remove_SetOptions() { return QStringLiteral("Remove - Set Options"); }
QString RegSection_Remove_Summary() { return QStringLiteral("Remove - Summary"); }
QString RegSection_Install_ConfigureSound() { return QStringLiteral("Install - Configure Sound"); }
QString RegSection_Install_Summary() { return QStringLiteral("Install - Summary"); }
QString RegSection_Remove_SelectAddon() { return QStringLiteral("Remove - Select Addon"); }
QString RegSection_Install_ConfigureScenery() { return QStringLiteral("Install - Configure Scenery"); }
QString RegSection_Install_ConfigureTextures() { return QStringLiteral("Install - Configure Textures"); }
QString RegSection_Install_ConfigureAITraffic() { return QStringLiteral("Install - Configure AI Traffic"); }
QString RegSection_Install_ConfigureMissions() { return QStringLiteral("Install - Configure Missions"); }
QString RegSection_Install_ConfigureOther() { return QStringLiteral("Install - Configure Other"); }
QString RegSection_Install_ResolveConflicts() { return QStringLiteral("Install - Resolve Conflicts"); }
QString RegSection_ItemRename() { return QStringLiteral("Item Rename"); }
QString RegSection_Install_SetOptions() { return QStringLiteral("Install - Set Options"); }
QString RegSection_Install_SetPicture() { return QStringLiteral("Install - Set Picture"); }
QString RegSection_WorkWithZip() { return QStringLiteral("Work With Zip"); }
QString RegSection_EditAircraft() { return QStringLiteral("Edit Aircraft"); }
QString RegSection_RepairItems() { return QStringLiteral("Repair Items"); }
QString RegSection_EditScenery() { return QStringLiteral("Edit Scenery"); }
QString RegSection_ManageFSConfigurationFiles() { return QStringLiteral("Manage FS Configuration Files"); }
// The stored text has dots in "A.I." that the function name cannot show, while
// RegSection_Install_ConfigureAITraffic writes "AI" without them. Take the text from the function
// rather than retyping it from the identifier, because a different spelling addresses a different
// section.
QString RegSection_AITrafficManager() { return QStringLiteral("A.I. Traffic Manager"); }
QString RegSection_AddAircraftVariant() { return QStringLiteral("Add Aircraft Variant"); }
QString RegSection_ImportAddons() { return QStringLiteral("Import Addons"); }
QString RegSection_WorkWithAddons() { return QStringLiteral("Work With Addons"); }
QString RegSection_AddonHistory() { return QStringLiteral("Addon History"); }
QString RegSection_InstallationWizard() { return QStringLiteral("Installation Wizard"); }
QString RegSection_AddonWizard() { return QStringLiteral("Addon Wizard"); }
QString RegSection_RemovalWizard() { return QStringLiteral("Removal Wizard"); }
QString RegSection_ProgramInfo() { return QStringLiteral("Program Info"); }
QString RegSection_EditPanels() { return QStringLiteral("Edit Panels"); }
QString RegSection_EditSounds() { return QStringLiteral("Edit Sounds"); }
QString RegSection_SelectSound() { return QStringLiteral("Select Sound"); }
QString RegSection_SelectPanel() { return QStringLiteral("Select Panel"); }
QString RegSection_Install_SelectAddonFiles() { return QStringLiteral("Install - Select Addon Files"); }
QString RegSection_ProcessResults() { return QStringLiteral("Process Results"); }
QString RegSection_FlightSimulator() { return QStringLiteral("Flight Simulator"); }
// Differs from RegSection_AITrafficManager only in its last word, yet it is a section of its own.
// Calling the wrong one of the two still compiles; the reader then looks in the other section and
// gives its default if nothing is stored there.
QString RegSection_AITrafficManagement() { return QStringLiteral("A.I. Traffic Management"); }
// Value names start here. They carry no section, so the same value name can serve several
// sections, and a setting is identified only by the pair. Nothing in this catalogue records which
// pairs belong together or what type a value holds; the caller has to match the section and the
// accessor to the value.
QString RegValue_DeleteSourceFilesAfterInstallation() { return QStringLiteral("Delete Source Files After Installation"); }
QString RegValue_StartFlightSimulatorAfterInstallation() { return QStringLiteral("Start Flight Simulator After Installation"); }
QString RegValue_WarnAboutProgramFiles() { return QStringLiteral("Warn About Program Files"); }
QString RegValue_WarnAboutArchiveFiles() { return QStringLiteral("Warn About Archive Files"); }
QString RegValue_ShowReport() { return QStringLiteral("Show Report"); }
QString RegValue_ConfirmReinstall() { return QStringLiteral("Confirm Reinstall"); }
QString RegValue_ShowReinstallReport() { return QStringLiteral("Show Reinstall Report"); }
QString RegValue_ConfirmFullExtraction() { return QStringLiteral("Confirm Full Extraction"); }
QString RegValue_ThumbnailMaxWidth() { return QStringLiteral("Thumbnail Max Width"); }
// This text is also the beginning of the next value's name, "Archive Addon Zip File Folder". They
// are two separate entries, so a search or clean-up by leading text would catch both; compare
// whole names.
QString RegValue_ArchiveAddonZipFile() { return QStringLiteral("Archive Addon Zip File"); }
QString RegValue_ArchiveAddonZipFileFolder() { return QStringLiteral("Archive Addon Zip File Folder"); }
QString RegValue_NeverInstallThumbnailBrowserFiles() { return QStringLiteral("Never Install Thumbnail Browser Files"); }
QString RegValue_NeverInstallSceneryDatFiles() { return QStringLiteral("Never Install Scenery.dat Files"); }
QString RegValue_ShowAllTabFirst() { return QStringLiteral("Show All Tab First"); }
QString RegValue_AutoAssignPicturesToAircraft() { return QStringLiteral("Auto Assign Pictures To Aircraft"); }
QString RegValue_AutoAssignPicturesToPanels() { return QStringLiteral("Auto Assign Pictures To Panels"); }
QString RegValue_AutoAssignPicturesToScenery() { return QStringLiteral("Auto Assign Pictures To Scenery"); }
// The file name inside the text keeps its underscore and dot, which the identifier has to drop.
// The same holds for "Scenery.dat" above, so a stored name cannot be rebuilt by splitting the
// function name into words.
QString RegValue_NameAddonUsingFileIdDiz() { return QStringLiteral("Name Addon Using File_ID.diz"); }
QString RegValue_DescribeAddonUsingFileIdDiz() { return QStringLiteral("Describe Addon Using File_ID.diz"); }
QString RegValue_AdvanceAddonInstallationWizardStepsAutomatically() { return QStringLiteral("Advance Addon Installation Wizard steps automatically"); }
QString RegValue_AutoPlacePanelsInSubfolder() { return QStringLiteral("Auto Place Panels in Subfolder"); }
QString RegValue_AutoPlacePanelsFolderName() { return QStringLiteral("Auto Place Panels Folder Name"); }
QString RegValue_AutoPlaceSoundsInSubfolder() { return QStringLiteral("Auto Place Sounds in Subfolder"); }
// Returns the same text as RegValue_AutoPlaceSoundsInSubfolder, so within one section both
// functions reach the same entry and a write through one is seen through the other. Change the two
// literals together: changing only one would split the setting into two entries that no longer
// follow each other.
QString RegValue_AutoPlaceSoundsInSubfolder2() { return QStringLiteral("Auto Place Sounds in Subfolder"); }
QString RegValue_AutoPlaceSoundsFolderName() { return QStringLiteral("Auto Place Sounds Folder Name"); }
QString RegValue_AutoPlaceSceneryInFolder() { return QStringLiteral("Auto Place Scenery in Folder"); }
QString RegValue_AutoPlaceSceneryFolderName() { return QStringLiteral("Auto Place Scenery Folder Name"); }
// A bare word like this, or "Method", "History", "Folder", "Version" and "On" below, says nothing
// about its subject. The section passed with it gives the meaning, and the same word under two
// sections makes two independent settings.
QString RegValue_Confirm() { return QStringLiteral("Confirm"); }
QString RegValue_ShowRunningFSWarnings() { return QStringLiteral("Show Running FS Warnings"); }
QString RegValue_RecreateLastFolder() { return QStringLiteral("Recreate Last Folder"); }
QString RegValue_RecreateToAZipFile() { return QStringLiteral("Recreate To A Zip File"); }
QString RegValue_Recreate_IncludeAddonPictures() { return QStringLiteral("Recreate - Include Addon Pictures"); }
QString RegValue_Method() { return QStringLiteral("Method"); }
QString RegValue_UsePreviousFS() { return QStringLiteral("Use Previous FS"); }
QString RegValue_AutoOptimize() { return QStringLiteral("Auto Optimize"); }
QString RegValue_OptimizationFactor() { return QStringLiteral("Optimization Factor"); }
QString RegValue_History() { return QStringLiteral("History"); }
QString RegValue_HighlightTextColor() { return QStringLiteral("Highlight Text Color"); }
QString RegValue_MDIBackgroundColor() { return QStringLiteral("MDI Background Color"); }
QString RegValue_ActiveTooltips() { return QStringLiteral("Active Tooltips"); }
QString RegValue_MDIOpenMaximized() { return QStringLiteral("MDI Open Maximized"); }
QString RegValue_Font() { return QStringLiteral("Font"); }
// Only the first word is capitalised here, unlike most of the neighbouring names. Keep the text
// exactly as it is instead of aligning it with the others, since it is a key and not a label.
QString RegValue_PersistentItemHighlighting() { return QStringLiteral("Persistent item highlighting"); }
QString RegValue_ViewImage() { return QStringLiteral("View Image"); }
QString RegValue_FileOpenType() { return QStringLiteral("File Open Type"); }
QString RegValue_ZipCompressionLevel() { return QStringLiteral("Zip Compression Level"); }
QString RegValue_ConfirmActionsOnMultipleItems() { return QStringLiteral("Confirm Actions On Multiple Items"); }
QString RegValue_WindowsExplorerContextMenu() { return QStringLiteral("Windows Explorer Context Menu"); }
QString RegValue_YesFileReplacementMethod() { return QStringLiteral("Yes File Replacement Method"); }
QString RegValue_LastExtactionFolder() { return QStringLiteral("Last Extaction Folder"); }
QString RegValue_LastBrowseFolder() { return QStringLiteral("Last Browse Folder"); }
QString RegValue_ConfirmStart() { return QStringLiteral("Confirm Start"); }
QString RegValue_Folder() { return QStringLiteral("Folder"); }
QString RegValue_Version() { return QStringLiteral("Version"); }
QString RegValue_AFCADFolder() { return QStringLiteral("AFCAD Folder"); }
QString RegValue_TrafficToolsFolder() { return QStringLiteral("Traffic Tools Folder"); }
QString RegValue_WindowPrompting() { return QStringLiteral("Window Prompting"); }
QString RegValue_ReportFolder() { return QStringLiteral("Report Folder"); }
QString RegValue_AutoOpen() { return QStringLiteral("Auto Open"); }
QString RegValue_PromptForPath() { return QStringLiteral("Prompt For Path"); }
QString RegValue_ShowSplashScreen() { return QStringLiteral("Show Splash Screen"); }
QString RegValue_PlaySplashSound() { return QStringLiteral("Play Splash Sound"); }
QString RegValue_SplashScreenDelay() { return QStringLiteral("Splash Screen Delay"); }
QString RegValue_OpenWith() { return QStringLiteral("Open With"); }
QString RegValue_CheckScreenRes() { return QStringLiteral("Check Screen Res"); }
QString RegValue_DefaultPicturesLoaded() { return QStringLiteral("Default Pictures Loaded"); }
QString RegValue_On() { return QStringLiteral("On"); }
QString RegValue_Captions() { return QStringLiteral("Captions"); }
QString RegValue_StandardToolbarStyle() { return QStringLiteral("Standard Toolbar Style"); }
QString RegValue_ShowToolbarSubmenus() { return QStringLiteral("Show Toolbar Submenus"); }
QString RegValue_Buttons() { return QStringLiteral("Buttons"); }
QString RegValue_ImportAircraft() { return QStringLiteral("Import Aircraft"); }
QString RegValue_ImportPanels() { return QStringLiteral("Import Panels"); }
QString RegValue_ImportSounds() { return QStringLiteral("Import Sounds"); }
QString RegValue_ImportScenery() { return QStringLiteral("Import Scenery"); }
QString RegValue_ImportMissions() { return QStringLiteral("Import Missions"); }
QString RegValue_ImportOnlyStandalonePanels() { return QStringLiteral("Import Only Standalone Panels"); }
QString RegValue_ImportOnlyStandaloneSounds() { return QStringLiteral("Import Only Standalone Sounds"); }
QString RegValue_IncludeAllFoldersAndFiles() { return QStringLiteral("Include All Folders And Files"); }
QString RegValue_DoNotIncludePreviouslyImportedAddons() { return QStringLiteral("Do Not Include Previously Imported Addons"); }
QString RegValue_GroupNamingOption() { return QStringLiteral("Group Naming Option"); }
QString RegValue_ShowImportOptionsWindowBeforeImportAddonsWindow() { return QStringLiteral("Show Import Options Window Before Import Addons Window"); }
QString RegValue_ShowImportReport() { return QStringLiteral("Show Import Report"); }
QString RegValue_SearchForNewAddonsDuringStartup() { return QStringLiteral("Search For New Addons During Startup"); }
QString RegValue_ImportSearchType() { return QStringLiteral("Import Search Type"); }
QString RegValue_PicturePresentation() { return QStringLiteral("Picture Presentation"); }
QString RegValue_AircraftTitleChecks() { return QStringLiteral("Aircraft Title Checks"); }
QString RegValue_AutomaticallyRename() { return QStringLiteral("Automatically Rename"); }
// The name mentions no window, so windows that store their placement under it are told apart by
// section alone. Two windows sharing both section and value name would overwrite each other's
// placement.
QString RegValue_WindowState() { return QStringLiteral("Window State"); }
// This and the other list settings below serve twice: as a complete value name when a section
// holds one list, and as the second half of the prefixed names at the end of the catalogue.
// Editing one of these texts therefore also renames every prefixed entry built from it.
QString RegValue_SortBy() { return QStringLiteral("Sort By"); }
QString RegValue_SortDescending() { return QStringLiteral("Sort Descending"); }
QString RegValue_CurrentColumns() { return QStringLiteral("Current Columns"); }
QString RegValue_ShowIcons() { return QStringLiteral("Show Icons"); }
QString RegValue_ViewType() { return QStringLiteral("View Type"); }
QString RegValue_ViewStyle() { return QStringLiteral("View Style"); }
QString RegValue_FlipBar() { return QStringLiteral("Flip Bar"); }
QString RegValue_ItemFilter() { return QStringLiteral("Item Filter"); }
QString RegValue_PictureFilter() { return QStringLiteral("Picture Filter"); }
QString RegValue_PreviewImages() { return QStringLiteral("Preview Images"); }
QString RegValue_LastFolder() { return QStringLiteral("Last Folder"); }
// Written out in full rather than built from RegValuePrefix_Recent. A change to that prefix would
// not reach this name, so the literal has to be edited separately to stay in step.
QString RegValue_Recent_MaximumItems() { return QStringLiteral("Recent - Maximum Items"); }
// Also a full literal, as are the two "Zip - " names after it. They match the prefixes only
// because the same characters are repeated here, so check them whenever RegValuePrefix_Files or
// RegValuePrefix_Zip changes.
QString RegValue_Files_DefaultSelectAll() { return QStringLiteral("Files - Default Select All"); }
QString RegValue_Zip_DefaultSelectAll() { return QStringLiteral("Zip - Default Select All"); }
QString RegValue_Zip_ViewMode() { return QStringLiteral("Zip - View Mode"); }
QString RegValue_FirstPaneWidth() { return QStringLiteral("First Pane Width"); }
QString RegValue_SecondPaneWidth() { return QStringLiteral("Second Pane Width"); }
QString RegValue_SecondPaneHeight() { return QStringLiteral("Second Pane Height"); }
QString RegValue_ThirdPaneWidth() { return QStringLiteral("Third Pane Width"); }
// A different entry from "First Pane Width" above; both can exist in one section without affecting
// each other.
QString RegValue_New_FirstPaneWidth() { return QStringLiteral("New - First Pane Width"); }
// The prefixes let several lists keep their own layout within one section. Each ends in a space, a
// hyphen and a space, and the joining functions add no separator themselves, so dropping the
// trailing space would change every name built from it.
QString RegValuePrefix_Files() { return QStringLiteral("Files - "); }
QString RegValuePrefix_Zip() { return QStringLiteral("Zip - "); }
QString RegValuePrefix_Recent() { return QStringLiteral("Recent - "); }
QString RegValuePrefix_Favorite() { return QStringLiteral("Favorite - "); }
// Joins "Files - " and "Sort By" into "Files - Sort By". The Zip, Recent and Favorite functions
// below work the same way, giving for example "Zip - Sort By", so the same setting of different
// lists never shares an entry. The joined text is a new string built on each call.
QString RegValue_Files_SortBy() { return RegValuePrefix_Files() + RegValue_SortBy(); }
QString RegValue_Files_SortDescending() { return RegValuePrefix_Files() + RegValue_SortDescending(); }
QString RegValue_Files_CurrentColumns() { return RegValuePrefix_Files() + RegValue_CurrentColumns(); }
QString RegValue_Files_ShowIcons() { return RegValuePrefix_Files() + RegValue_ShowIcons(); }
QString RegValue_Files_ViewType() { return RegValuePrefix_Files() + RegValue_ViewType(); }
QString RegValue_Zip_SortBy() { return RegValuePrefix_Zip() + RegValue_SortBy(); }
QString RegValue_Zip_SortDescending() { return RegValuePrefix_Zip() + RegValue_SortDescending(); }
QString RegValue_Zip_CurrentColumns() { return RegValuePrefix_Zip() + RegValue_CurrentColumns(); }
QString RegValue_Zip_ShowIcons() { return RegValuePrefix_Zip() + RegValue_ShowIcons(); }
QString RegValue_Zip_ViewType() { return RegValuePrefix_Zip() + RegValue_ViewType(); }
// The Recent and Favorite groups combine columns, view type, sort heading and sort direction, but
// have no counterpart to the Files and Zip "Show Icons" names.
QString RegValue_Recent_CurrentColumns() { return RegValuePrefix_Recent() + RegValue_CurrentColumns(); }
QString RegValue_Recent_ViewType() { return RegValuePrefix_Recent() + RegValue_ViewType(); }
QString RegValue_Recent_SortBy() { return RegValuePrefix_Recent() + RegValue_SortBy(); }
QString RegValue_Recent_SortDescending() { return RegValuePrefix_Recent() + RegValue_SortDescending(); }
QString RegValue_Favorite_CurrentColumns() { return RegValuePrefix_Favorite() + RegValue_CurrentColumns(); }
QString RegValue_Favorite_ViewType() { return RegValuePrefix_Favorite() + RegValue_ViewType(); }
QString RegValue_Favorite_SortBy() { return RegValuePrefix_Favorite() + RegValue_SortBy(); }
QString RegValue_Favorite_SortDescending() { return RegValuePrefix_Favorite() + RegValue_SortDescending(); }
// clang-format on

QString Registry_SimulatorKey_Get(int simulatorKind)
{
    // Kinds 2, 4 and 5 share one path; what separates them is the text from
    // Registry_SimulatorVersionKey_Get. Both switches must accept the same kinds: a kind added to
    // only one would yield a path without a version, or a version without a path.
    switch (simulatorKind) {
    case 2:
    case 4:
    case 5:
        // Each doubled backslash is a single one in the string, giving three levels. The path
        // names no root key and has no backslash at either end, so whoever appends a version has
        // to add the separator. For kind 4, path, separator and version make "Microsoft\Microsoft
        // Games\Flight Simulator\9.0".
        return QStringLiteral("Microsoft\\Microsoft Games\\Flight Simulator");
    default:
        // Any other number, including 3, 0 and negatives, gives an empty string instead of an
        // error. Test the result with isEmpty() before building a longer path from it.
        return QString();
    }
}

QString Registry_SimulatorVersionKey_Get(int simulatorKind)
{
    // The kind is an internal number and not the version itself: 2 gives "8.0", 4 gives "9.0" and
    // 5 gives "10.0". The result is text for use as a key name, so the ".0" must stay; turning it
    // into a number and back could lose it.
    switch (simulatorKind) {
    case 2:
        return QStringLiteral("8.0");
    case 4:
        return QStringLiteral("9.0");
    case 5:
        return QStringLiteral("10.0");
    default:
        // Empty for exactly the kinds for which Registry_SimulatorKey_Get is empty, so testing
        // either result is enough to recognise a kind without registry data.
        return QString();
    }
}
