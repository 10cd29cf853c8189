// The options dialog's pages and the settings behind them: load, check,
// save and the defaults of each page.
#include "mainwindow/frmCustomize.h"

#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "simconfig/CAircraftMgr.h"
#include "platform/DesktopEntry.h"
#include "platform/Registry.h"
#include "startup/modExplorerVerb.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CReporting.h"
#include "mainwindow/CustomizeServices.h"
#include "mainwindow/modMainWindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// These names and the key names further down form the stored format. Load and Save have to use the
// same section and the same spelling for a value, or the page would show the default at the next
// load and the saved choice would never be read.
const QString SecFileRelated = QStringLiteral("File Related");
const QString SecDisplay = QStringLiteral("Display");
const QString SecToolbar = QStringLiteral("Toolbar");
const QString SecStartup = QStringLiteral("Startup");
const QString SecInstall = QStringLiteral("Addon Installation");
const QString SecRepair = QStringLiteral("Addon Repair");
const QString SecRemoval = QStringLiteral("Addon Removal");
const QString SecAircraft = QStringLiteral("Edit Aircraft");
const QString SecReporting = QStringLiteral("Reporting");

// Both defaults are numbers in the stored colour form, which is what setSwatch takes; they are not
// QColor values.
constexpr qint32 DefaultBackColor = Color_FromRgb(251, 239, 223);
constexpr qint32 DefaultHighlightColor = 0x400000;
// Nine digits fit a qint32 whatever they are: 999999999 is below its limit of 2147483647, while a
// ten-digit number such as 3000000000 is above it.
constexpr int MaximumThumbnailDigits = 9;

void setChecked(QCheckBox *box, bool on)
{
    box->setChecked(on);
}

// The index must be a valid position in the list, because at() does no recovery. That is why
// callers reduce a stored number to 0 or 1 before they pass it on.
void setOption(const QList<QRadioButton *> &array, int index)
{
    array.at(index)->setChecked(true);
}

// Gives -1 when no button is checked. Callers compare the result with 0 or 1 instead of using it
// as an index, so -1 falls into the "other" branch of each comparison.
int optionIndex(const QList<QRadioButton *> &array)
{
    for (int i = 0; i < array.size(); ++i)
        if (array.at(i)->isChecked())
            return i;
    return -1;
}

// The palette of the frame is where a page keeps a colour that is chosen but not yet saved. Save
// reads it back through swatchColor, so a colour shown in any other way would be lost.
void setSwatch(QFrame *swatch, qint32 stored)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, Color_FromStored(stored));
    swatch->setPalette(palette);
}

// Counterpart of setSwatch: it reads the same palette role, Window, and converts back to the
// stored form. The two must keep using one role.
qint32 swatchColor(const QFrame *swatch)
{
    return Color_ToStored(swatch->palette().color(QPalette::Window));
}

// Keeps the digits 0 to 9 and drops everything else, then the leading zeros, so that the length of
// the result can be compared with MaximumThumbnailDigits. "0800 px" becomes "0800" and then "800";
// text without digits gives an empty string.
QString thumbnailDigits(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    // Stopping at one character keeps a lone zero: "000" ends as "0" and not as an empty string,
    // which stands for no digits at all.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits;
}

// The three filter keys of the aircraft filter file and the value that means "excluded".
struct FilterKey
{
    // One key with the value that ticks its box. The value differs from key to key, so a box can't
    // be loaded by testing for "1" alone.
    const char *key;
    const char *excluded;
};
// The order is tied to the boxes arrays in aircraftFilter_Load and aircraftFilter_Save, which use
// the same index. Moving an entry here without moving the box there would tie a key to the wrong
// tick.
const FilterKey FilterKeys[] = {{"PAI", "1"}, {"CSL", "0"}, {"MY", "2"}};

} // namespace

void frmCustomize::Form_Settings_Load()
{
    // General.
    setChecked(chkUseRegisteredAppsDuringOpens, UseRegisteredAppsDuringOpens);
    // Position 0 stands for no automatic optimization. With AutoOptimize off, a factor of 3 still
    // shows 0; with it on, 3 shows 3, and a factor outside 0 to 3, such as 7, shows 2.
    sliderDatabaseOptimization->setValue(!AutoOptimize ? 0
                                         : OptimizationFactor >= 0 && OptimizationFactor <= 3 ? OptimizationFactor
                                                                                              : 2);
    // A slider raises valueChanged only when its value really changes. Calling the handler
    // outright makes it run even when the loaded value equals the one already shown.
    sliderDatabaseOptimization_Change();
    setChecked(chkActiveTooltipText, ActiveTooltips);
    // Level 1 selects the first button and any other level the second. Save writes 6 for the
    // second, so a stored 9 would come back as 6 after one save.
    setOption(optZipCompression,
              Registry_ZipCompressionLevel_Get(SecFileRelated, QStringLiteral("Zip Compression Level"), 1) == 1 ? 0 : 1);
    setChecked(chkListView_PersistentHighlighting,
               Registry_GetBoolean(SecDisplay, QStringLiteral("Persistent item highlighting"), true));
    setChecked(chkConfirmActionsOnMultipleItems,
               Registry_GetBoolean(SecFileRelated, QStringLiteral("Confirm Actions On Multiple Items"), true));
    setChecked(chkConfirmFullExtraction, ConfirmFullExtraction);
    setChecked(chkExplorerContextMenu,
               Registry_GetBoolean(SecFileRelated, QStringLiteral("Windows Explorer Context Menu"), true));

    // Appearance.
    setSwatch(frameMainBackgroundColor, MDIBackgroundColor);
    setSwatch(frameDescriptionTextColor, HighlightTextColor);
    setChecked(chkToolbar, ToolbarOn);
    setChecked(chkShowToolbarCaptions, ToolbarCaptions);
    setChecked(chkShowToolbarSubmenus, Registry_GetBoolean(SecToolbar, QStringLiteral("Show Toolbar Submenus"), true));
    setChecked(chkStandardToolbarStyle, Registry_GetBoolean(SecToolbar, QStringLiteral("Standard Toolbar Style"), true));
    setChecked(chkShowAllTabFirst, Registry_GetBoolean(SecInstall, QStringLiteral("Show All Tab First"), false));
    // The member holds the font picked on the page; DisplayFontName takes it over only in
    // Form_Settings_Save. The label is refreshed after the member is set.
    msFontName = DisplayFontName;
    lblFont_Refresh();
    setChecked(chkBitmapBackground, Registry_GetBoolean(SecDisplay, QStringLiteral("View Image"), true));

    // Startup.
    chkShowSplashScreen->setEnabled(true);
    setChecked(chkShowSplashScreen, ShowSplashScreen);
    // The delay only matters while a splash screen is shown, so its label and slider follow that
    // setting, as does the sound box below.
    lblSplashDelay->setEnabled(ShowSplashScreen);
    sliderSplashDelay->setEnabled(ShowSplashScreen);
    sliderSplashDelay->setValue(Registry_SplashScreenDelay_Get(SecStartup, QStringLiteral("Splash Screen Delay")));
    setChecked(chkPlaySplashSound, PlaySplashSound);
    chkPlaySplashSound->setEnabled(chkShowSplashScreen->isChecked());
    // Load may fill the list again, and without the clear the entries would then appear twice. The
    // row number is what OpenWith stores, so the order of the entries is part of the saved format:
    // an entry put in the middle would change the meaning of the numbers behind it.
    listOpenWith->clear();
    listOpenWith->addItems({QStringLiteral("Show the Addon Wizard"), QStringLiteral("Get Ready to Install an Addon"),
                            QStringLiteral("Get Ready to Remove an Addon"), QStringLiteral("Work With all Addons"),
                            QStringLiteral("Work With Addons Installed to ") + SimulatorName_Get(0),
                            QStringLiteral("Work With Addons in the File Cabinet"),
                            QStringLiteral("Get Ready to Edit Aircraft"), QStringLiteral("Get Ready to Edit Panels"),
                            QStringLiteral("Get Ready to Edit Sounds"), QStringLiteral("Get Ready to Edit Scenery"),
                            QStringLiteral("Open the Addon History"),
                            QStringLiteral("Open the ") + ConfigurationManager_Title_Get(),
                            QStringLiteral("Show a Blank Screen")});
    // Brings a stored number into the thirteen rows, 0 to 12: 20 becomes 12 and -3 becomes 0. The
    // global itself is corrected, not just the selection.
    OpenWith = qint16(std::clamp<int>(OpenWith, 0, listOpenWith->count() - 1));
    listOpenWith->setCurrentRow(OpenWith);

    // Addon Import.
    mCAddonImportMgr->ImportOptions_Load();
    {
        const IAddonImportOptions options = *mCAddonImportMgr; // the handlers write back as they fire
        setChecked(chkImportAddonsShowOptionsWindow, options.boolShowOptionsWindowBeforeAddonImportWindow);
        setChecked(chkImportAddons_ScanAtStartup, options.boolSearchForNewAddonsDuringStartup);
        // Only 0 picks the first button; any other search type picks the second. Save writes 0 or
        // 1, so other numbers don't outlive a save.
        setOption(optImportAddonsStartupAutomation, options.intImportSearchType == 0 ? 0 : 1);
        setChecked(chkImportAddonsReport, options.boolShowImportReport);
    }

    // Addon Installation.
    chkAddonInstallation_StartFS->setText(QStringLiteral("After installation, start ") + SimulatorName_Get(2));
    setChecked(chkAddonInstallation_StartFS, StartFlightSimulatorAfterInstallation);
    setChecked(chkAddonInstallation_DeleteSourceFiles, DeleteSourceFilesAfterInstallation);
    setChecked(chkAddonInstall_ProgramFiles, WarnAboutProgramFiles);
    setChecked(chkAddonInstallation_ArchiveFiles, WarnAboutArchiveFiles);
    setChecked(chkAddonInstallation_ShowReport, ShowInstallationReport);
    bool archive = false;
    // The call delivers two values through its arguments: the flag for the box and the folder for
    // the member. The folder stays in the member until Save passes it back.
    Registry_ArchiveAddonZipFile_Get(archive, msArchiveAddonZipFolder);
    setChecked(chkArchiveAddonZipFile, archive);
    cmdArchiveAddonZip_ChangeFolder->setEnabled(chkArchiveAddonZipFile->isEnabled() && chkArchiveAddonZipFile->isChecked());

    // Automation pages.
    setChecked(chkNeverInstallUnneededThumbFiles,
               Registry_GetBoolean(SecInstall, QStringLiteral("Never Install Thumbnail Browser Files"), true));
    setChecked(chkNeverInstallSceneryDatFiles,
               Registry_GetBoolean(SecInstall, QStringLiteral("Never Install Scenery.dat Files"), true));
    setChecked(chkAutoAssignPicturesToAircraft,
               Registry_GetBoolean(SecInstall, QStringLiteral("Auto Assign Pictures To Aircraft"), true));
    setChecked(chkAutoAssignPicturesToPanels,
               Registry_GetBoolean(SecInstall, QStringLiteral("Auto Assign Pictures To Panels"), true));
    setChecked(chkAutoAssignPicturesToScenery,
               Registry_GetBoolean(SecInstall, QStringLiteral("Auto Assign Pictures To Scenery"), true));
    setChecked(chkNameAddonUsingFILE_ID, Registry_GetBoolean(SecInstall, QStringLiteral("Name Addon Using File_ID.diz"), true));
    setChecked(chkDescribeAddonUsingFILE_ID,
               Registry_GetBoolean(SecInstall, QStringLiteral("Describe Addon Using File_ID.diz"), true));
    setChecked(chkAutoAdvanceInstallationWizard,
               Registry_GetBoolean(SecInstall, QStringLiteral("Advance Addon Installation Wizard steps automatically"), false));
    // One row for each folder option, so that the three share one loop. The member pointer lets
    // the loop fill a different string field of the form in each pass.
    struct AutoFolder
    {
        QCheckBox *box;
        QLabel *text;
        QWidget *select;
        const char *flag, *name;
        QString *member;
    };
    const AutoFolder autoFolders[] = {
        {chkAutoPanelFolder, lblAutoPanelFolder, cmdAutoPanelFolder, "Auto Place Panels in Subfolder",
         "Auto Place Panels Folder Name", &msAutoPanelFolder},
        {chkAutoSoundFolder, lblAutoSoundFolder, cmdAutoSoundFolder, "Auto Place Sounds in Subfolder",
         "Auto Place Sounds Folder Name", &msAutoSoundFolder},
        {chkAutoSceneryFolder, lblAutoSceneryFolder, cmdAutoSceneryFolder, "Auto Place Scenery in Folder",
         "Auto Place Scenery Folder Name", &msAutoSceneryFolder},
    };
    // Each flag counts as on when nothing is stored. The label and the select button are enabled
    // from the box after it is set, so they match the loaded value.
    for (const AutoFolder &folder : autoFolders) {
        setChecked(folder.box, Registry_GetBoolean(SecInstall, QString::fromLatin1(folder.flag), true));
        folder.text->setEnabled(folder.box->isChecked());
        folder.select->setEnabled(folder.box->isChecked());
        *folder.member = Registry_AutoPlaceFolderName_Get(SecInstall, QString::fromLatin1(folder.name));
        // The member and the label are filled together. Save reads the member, so a label changed
        // alone would show a folder that is never stored.
        pathLabel_Set(folder.text, *folder.member);
    }

    // The thumbnail width.
    setChecked(chkThumbnailMax, MaxPictureWidth > 0);
    // A width of 0 or less means no limit and shows as an unticked box with an empty field. A
    // width of 640 shows as a ticked box with "640".
    txtThumbnailMax->setText(MaxPictureWidth > 0 ? QString::number(MaxPictureWidth) : QString());

    // Reinstallation, repair, removal.
    setChecked(chkConfirmReinstall, ConfirmReinstall);
    setChecked(chkAddonReinstallation_ShowReport, ShowReinstallReport);
    setChecked(chkRepairReport, Registry_GetBoolean(SecRepair, QStringLiteral("Show Report"), true));
    // A stored method other than 0 selects the second button, which keeps the index inside the
    // list whatever number the settings hold.
    setOption(optRepairMethod, Registry_GetInteger(SecRepair, QStringLiteral("Method"), 0) == 0 ? 0 : 1);
    setChecked(chkIncludePreviousFS, Registry_GetBoolean(SecRepair, QStringLiteral("Use Previous FS"), true));
    chkAddonRemoval_ShowRunningFSWarnings->setText(QStringLiteral("Show warning when removing files that ") +
                                                   SimulatorName_Get(0) + QStringLiteral(" may have open"));
    setChecked(chkAddonRemoval_Confirm, ConfirmRemoval);
    setChecked(chkAddonRemoval_ShowReport, ShowRemovalReport);
    setChecked(chkAddonRemoval_ShowRunningFSWarnings, ShowRunningFSWarnings);
    setChecked(chkAddonRemoval_IncludePictures,
               Registry_GetBoolean(SecRemoval, QStringLiteral("Recreate - Include Addon Pictures"), true));
    chkAddonRemoval_IncludePictures->setEnabled(true);

    // Aircraft.
    aircraftFilter_Load();
    cboAircraftPanelPicturePresentation->setCurrentIndex(
        Registry_PicturePresentation_Get(SecAircraft, QStringLiteral("Picture Presentation")));
    cboAircraftTitleChecks->setCurrentIndex(
        Registry_AircraftTitleChecks_Get(SecAircraft, QStringLiteral("Aircraft Title Checks")));

    // A.I. Traffic Management: the labels are prepared whatever the page shown.
    {
        // Both location objects are needed only to fill their labels and are destroyed at the end
        // of this block. Initialize has to come before the refresh that reads them.
        std::unique_ptr<IAIProgramLocation> afcad = Customize_AFCAD_Create();
        afcad->Initialize();
        lblAFCADLocation_Refresh(*afcad);
        std::unique_ptr<IAIProgramLocation> trafficTools = Customize_TrafficTools_Create();
        trafficTools->Initialize();
        lblTrafficToolsLocation_Refresh(*trafficTools);
    }

    // Reporting.
    mCReporting = std::make_unique<CReporting>();
    // The object made just above stays with the form, because Form_Settings_Save writes the report
    // path through it without testing the pointer. Load therefore has to run before the first
    // save.
    pathLabel_Set(lblReporting_ReportPath, mCReporting->ReportStorageFile_GetPath());
    {
        // A palette is changed by taking a copy, altering it and setting it again, which leaves
        // the other colours of the label as they are.
        QPalette palette = lblReporting_ReportPath->palette();
        palette.setColor(QPalette::WindowText, Color_FromStored(HighlightTextColor));
        lblReporting_ReportPath->setPalette(palette);
    }
    setOption(optReporting_PromptForPath, Registry_GetInteger(SecReporting, QStringLiteral("Prompt For Path"), 0) == 0 ? 0 : 1);
    setChecked(chkReport_AutoOpenReport, Registry_GetBoolean(SecReporting, QStringLiteral("Auto Open"), true));

    // Comes last, when the controls above already hold their loaded values.
    DependentControls_Enable();
}

// Checks the one entry that Save could not store as typed, the thumbnail width, and returns false
// if it is too long. It changes no setting, so the caller can stop before Form_Settings_Save with
// everything as it was.
bool frmCustomize::Form_Settings_Validate()
{
    // Leading zeros don't count: "0000000800" is reduced to three digits and passes, while
    // "1234567890" has ten and is refused. An empty field passes too, since Save then keeps the
    // old width. With the box unticked the text is not looked at.
    if (chkThumbnailMax->isChecked() && thumbnailDigits(txtThumbnailMax->text()).size() > MaximumThumbnailDigits) {
        // The field may be on a page that is not showing, so its page is brought up first. The
        // text is then selected, so that the next typing replaces it.
        filterSettingsPage_Show(QStringLiteral("Addon Installation Options"));
        txtThumbnailMax->setFocus();
        txtThumbnailMax->selectAll();
        MsgBox(QStringLiteral("The thumbnail width is too large. Enter a width in pixels, or untick the box for no "
                              "limit. Nothing was saved."),
               vbOKOnly + vbExclamation, QStringLiteral("Customize"));
        return false;
    }
    return true;
}

// Every value goes to the settings file in one write; a write that fails is
// reported, since the choices would otherwise be gone at the next start.
void frmCustomize::Form_Settings_Save()
{
    // Opens the batch when it is created and closes it exactly once. On the normal path end()
    // closes it and hands back the result; if the method is left early by an exception, the
    // destructor closes it, so Begin and End stay paired.
    struct Batch
    {
        bool ended = false;
        Batch() { Registry_Batch_Begin(); }
        // The comma sets the flag first and then returns what Registry_Batch_End gives. With the
        // flag set, the destructor does not close the batch a second time.
        bool end() { return ended = true, Registry_Batch_End(); }
        ~Batch()
        {
            if (!ended)
                Registry_Batch_End();
        }
    } batch;

    // General.
    UseRegisteredAppsDuringOpens = chkUseRegisteredAppsDuringOpens->isChecked();
    // Slider position 0 turns the automatic off and also stores 0 as the factor. Position 2 turns
    // it on with factor 2, which Load shows as 2 again.
    const int level = sliderDatabaseOptimization->value();
    AutoOptimize = level != 0;
    OptimizationFactor = qint16(level);
    // The history starts again at 0 with every save, even if the slider was not moved.
    OptimizationHistory = 0;
    ActiveTooltips = chkActiveTooltipText->isChecked();
    // The first button stands for level 1 and the second for level 6. With no button checked
    // optionIndex gives -1, which ends as level 1.
    qint16 compression = optionIndex(optZipCompression) == 1 ? 6 : 1;
    Registry_ZipCompressionLevel_Save(SecFileRelated, QStringLiteral("Zip Compression Level"), compression);
    Registry_SaveBoolean(SecDisplay, QStringLiteral("Persistent item highlighting"),
                         chkListView_PersistentHighlighting->isChecked());
    Registry_SaveBoolean(SecFileRelated, QStringLiteral("Confirm Actions On Multiple Items"),
                         chkConfirmActionsOnMultipleItems->isChecked());
    ConfirmFullExtraction = chkConfirmFullExtraction->isChecked();
    // The choice is stored before the menu entry is touched, so the setting keeps what the user
    // picked even if the entry can't be changed.
    const bool verb = chkExplorerContextMenu->isChecked();
    Registry_SaveBoolean(SecFileRelated, QStringLiteral("Windows Explorer Context Menu"), verb);
    // Removing an entry that is not there is no failure; a failed write is.
    LastResultFlag = Registry_ExplorerContextMenu_Set(verb);
    // Unticking the box while no entry file exists stays silent, even if the call reports false;
    // the message needs an entry that is still there. After either message the save goes on with
    // the other pages.
    if (verb && !LastResultFlag)
        MsgBox(QStringLiteral("The install option could not be added to the file manager's menu."),
               vbOKOnly + vbExclamation, QStringLiteral("Customize"));
    else if (!verb && !LastResultFlag && DesktopEntry_Exists(ExplorerContextMenu_EntryFileName()))
        MsgBox(QStringLiteral("The install option could not be removed from the file manager's menu."),
               vbOKOnly + vbExclamation, QStringLiteral("Customize"));

    // Appearance.
    HighlightTextColor = swatchColor(frameDescriptionTextColor);
    // The colours go to the globals here, in stored form. The main window gets its colour further
    // down, from this value.
    MDIBackgroundColor = swatchColor(frameMainBackgroundColor);
    ToolbarOn = chkToolbar->isChecked();
    ToolbarCaptions = chkShowToolbarCaptions->isChecked();
    Registry_SaveBoolean(SecToolbar, QStringLiteral("Show Toolbar Submenus"), chkShowToolbarSubmenus->isChecked());
    Registry_SaveBoolean(SecToolbar, QStringLiteral("Standard Toolbar Style"), chkStandardToolbarStyle->isChecked());
    Registry_SaveBoolean(SecInstall, QStringLiteral("Show All Tab First"), chkShowAllTabFirst->isChecked());
    // From here on the picked font is the program's font. The form itself is redrawn with it near
    // the end of the method.
    DisplayFontName = msFontName;
    lblFont_Refresh();
    Registry_SaveBoolean(SecDisplay, QStringLiteral("View Image"), chkBitmapBackground->isChecked());
    lblCurrentCategory_Style();

    // Startup. Nothing selected stores the first entry, which is what the
    // next load shows for it.
    ShowSplashScreen = chkShowSplashScreen->isChecked();
    PlaySplashSound = chkPlaySplashSound->isChecked();
    OpenWith = qint16(std::max(0, listOpenWith->currentRow()));
    qint16 delay = qint16(sliderSplashDelay->value());
    Registry_SplashScreenDelay_Save(SecStartup, QStringLiteral("Splash Screen Delay"), delay);

    // Addon Import.
    mCAddonImportMgr->boolShowOptionsWindowBeforeAddonImportWindow = chkImportAddonsShowOptionsWindow->isChecked();
    mCAddonImportMgr->boolSearchForNewAddonsDuringStartup = chkImportAddons_ScanAtStartup->isChecked();
    // As with the other pairs of buttons, only the first one gives 0. No button checked gives 1.
    mCAddonImportMgr->intImportSearchType = optionIndex(optImportAddonsStartupAutomation) == 0 ? 0 : 1;
    mCAddonImportMgr->boolShowImportReport = chkImportAddonsReport->isChecked();
    // The fields above must be set before this call, since it is the manager and not this form
    // that stores them.
    mCAddonImportMgr->ImportOptions_Save();

    // Addon Installation.
    StartFlightSimulatorAfterInstallation = chkAddonInstallation_StartFS->isChecked();
    DeleteSourceFilesAfterInstallation = chkAddonInstallation_DeleteSourceFiles->isChecked();
    WarnAboutProgramFiles = chkAddonInstall_ProgramFiles->isChecked();
    WarnAboutArchiveFiles = chkAddonInstallation_ArchiveFiles->isChecked();
    ShowInstallationReport = chkAddonInstallation_ShowReport->isChecked();
    // The folder is passed along even when the box is unticked, so the choice of folder does not
    // depend on the tick.
    Registry_ArchiveAddonZipFile_Save(chkArchiveAddonZipFile->isChecked(), msArchiveAddonZipFolder);

    // Automation pages.
    const std::pair<const char *, QCheckBox *> flags[] = {
        {"Never Install Thumbnail Browser Files", chkNeverInstallUnneededThumbFiles},
        {"Never Install Scenery.dat Files", chkNeverInstallSceneryDatFiles},
        {"Auto Assign Pictures To Aircraft", chkAutoAssignPicturesToAircraft},
        {"Auto Assign Pictures To Panels", chkAutoAssignPicturesToPanels},
        {"Auto Assign Pictures To Scenery", chkAutoAssignPicturesToScenery},
        {"Name Addon Using File_ID.diz", chkNameAddonUsingFILE_ID},
        {"Describe Addon Using File_ID.diz", chkDescribeAddonUsingFILE_ID},
        {"Advance Addon Installation Wizard steps automatically", chkAutoAdvanceInstallationWizard},
        {"Auto Place Panels in Subfolder", chkAutoPanelFolder},
        {"Auto Place Sounds in Subfolder", chkAutoSoundFolder},
        {"Auto Place Scenery in Folder", chkAutoSceneryFolder},
    };
    // All of these flags live in the Addon Installation section. The key texts in the table have
    // to match those in Form_Settings_Load letter for letter; a changed letter would make the
    // option load with its default.
    for (const auto &[name, box] : flags)
        Registry_SaveBoolean(SecInstall, QString::fromLatin1(name), box->isChecked());
    // The three folder names come from the members and not from the labels, and they are stored
    // whether or not their boxes are ticked.
    Registry_AutoPlaceFolderName_Save(SecInstall, QStringLiteral("Auto Place Panels Folder Name"), msAutoPanelFolder);
    Registry_AutoPlaceFolderName_Save(SecInstall, QStringLiteral("Auto Place Sounds Folder Name"), msAutoSoundFolder);
    Registry_AutoPlaceFolderName_Save(SecInstall, QStringLiteral("Auto Place Scenery Folder Name"), msAutoSceneryFolder);

    // The thumbnail width: no digits leave it as it was.
    if (chkThumbnailMax->isChecked()) {
        // Three results are possible. Ticked with "640" stores 640; ticked with an empty field or
        // "0" keeps the previous width; unticked stores 0.
        const qint32 width = String_Digits_ToLong(txtThumbnailMax->text());
        if (width > 0)
            MaxPictureWidth = width;
    } else {
        // Load reads 0 as no limit and leaves the box unticked next time.
        MaxPictureWidth = 0;
    }

    // Reinstallation, repair, removal.
    ConfirmReinstall = chkConfirmReinstall->isChecked();
    ShowReinstallReport = chkAddonReinstallation_ShowReport->isChecked();
    Registry_SaveBoolean(SecRepair, QStringLiteral("Show Report"), chkRepairReport->isChecked());
    // Written as 0 or 1 only, the two values that Load turns back into a button.
    Registry_SaveInteger(SecRepair, QStringLiteral("Method"), optionIndex(optRepairMethod) == 0 ? 0 : 1);
    Registry_SaveBoolean(SecRepair, QStringLiteral("Use Previous FS"), chkIncludePreviousFS->isChecked());
    ConfirmRemoval = chkAddonRemoval_Confirm->isChecked();
    ShowRemovalReport = chkAddonRemoval_ShowReport->isChecked();
    ShowRunningFSWarnings = chkAddonRemoval_ShowRunningFSWarnings->isChecked();
    Registry_SaveBoolean(SecRemoval, QStringLiteral("Recreate - Include Addon Pictures"),
                         chkAddonRemoval_IncludePictures->isChecked());

    // Aircraft.
    aircraftFilter_Save();
    // A combo box with nothing selected gives -1. Only 1 and 2 pass unchanged and everything else
    // is stored as 0, so the number read back is a usable index. The title checks below follow the
    // same rule.
    const int presentation = cboAircraftPanelPicturePresentation->currentIndex();
    Registry_PicturePresentation_Save(SecAircraft, QStringLiteral("Picture Presentation"),
                                      presentation == 1 || presentation == 2 ? presentation : 0);
    const int titleChecks = cboAircraftTitleChecks->currentIndex();
    Registry_AircraftTitleChecks_Save(SecAircraft, QStringLiteral("Aircraft Title Checks"),
                                      titleChecks == 1 || titleChecks == 2 ? titleChecks : 0);

    // Reporting.
    mCReporting->sReportStorageFile = lblReporting_ReportPath->text();
    // The page keeps the report path in the label, so the text is copied into the field first and
    // SetPath runs on that.
    mCReporting->ReportStorageFile_SetPath();
    Registry_SaveInteger(SecReporting, QStringLiteral("Prompt For Path"), optionIndex(optReporting_PromptForPath) == 0 ? 0 : 1);
    Registry_SaveBoolean(SecReporting, QStringLiteral("Auto Open"), chkReport_AutoOpenReport->isChecked());

    // What takes effect at once.
    MousePointer_Set(11);
    // The services are optional hooks into the main window, and each is tested before it is called
    // because one that is not set can't be run. They come after the globals are assigned, since
    // they are passed those new values.
    CustomizeServices &services = Customize_Services();
    if (services.mainBackColorSet)
        services.mainBackColorSet(Color_FromStored(MDIBackgroundColor));
    if (services.toolbarVisibleSet)
        services.toolbarVisibleSet(ToolbarOn);
    if (services.toolbarCaptionsSet)
        services.toolbarCaptionsSet(ToolbarCaptions);
    // Globals such as ToolbarOn, OpenWith and ConfirmRemoval have no save call of their own in
    // this method. This call therefore has to stay below their assignments and inside the batch.
    Registry_SaveSettings();
    QString font = DisplayFontName;
    Form_Font_Apply(this, font, DisplayFontName);
    // A new font changes how wide the captions are, so they are fitted after the font is applied.
    captions_Fit();
    if (services.toolbarConfigure)
        services.toolbarConfigure();
    MousePointer_Set(0);
    const QString page = selectedPageKey();
    // The current page is remembered while the batch is still open, so it goes out with the same
    // write. With no page selected the remembered one is left alone.
    if (!page.isEmpty())
        Registry_ProgramOptionsCategory_Access(1, page);
    // The batch is closed by hand because a destructor could not report the result. A failure
    // takes nothing back: the globals already hold the new values and the window already shows
    // them.
    if (!batch.end())
        MsgBox(QStringLiteral("The options could not be saved in the settings file (no access, or the disk is "
                              "full). They apply until the program is closed."),
               vbOKOnly + vbExclamation, QStringLiteral("Customize"));
}

// Puts the defaults into the controls and into the members that hold pending choices; most of them
// reach the settings only through Form_Settings_Save. The key names one page, and an empty key
// resets all pages.
void frmCustomize::Form_Settings_LoadDefaults(const QString &pageKey)
{
    // True for every page when the key is empty, otherwise only on an exact match. A key that fits
    // no page resets nothing, but the Apply button is still enabled at the end.
    auto wanted = [&pageKey](const char *key) { return pageKey.isEmpty() || pageKey == QLatin1String(key); };
    if (wanted("General Options")) {
        for (QCheckBox *box : {chkExplorerContextMenu, chkUseRegisteredAppsDuringOpens, chkActiveTooltipText,
                               chkListView_PersistentHighlighting, chkConfirmActionsOnMultipleItems,
                               chkConfirmFullExtraction})
            setChecked(box, true);
        setOption(optZipCompression, 0);
        // The page default is 1, not the 2 that Load falls back to when a stored factor is out of
        // range.
        sliderDatabaseOptimization->setValue(1);
    }
    if (wanted("Appearance Options")) {
        setSwatch(frameMainBackgroundColor, DefaultBackColor);
        setSwatch(frameDescriptionTextColor, DefaultHighlightColor);
        // Sets the pending font only; the program's font stays the same until the page is saved.
        msFontName = DefaultFontName_Get();
        lblFont_Refresh();
        for (QCheckBox *box : {chkBitmapBackground, chkToolbar, chkShowToolbarCaptions, chkShowToolbarSubmenus,
                               chkStandardToolbarStyle})
            setChecked(box, true);
        setChecked(chkShowAllTabFirst, false);
        // Unlike the ticks above, this does not wait for Save: the toolbar is told at once,
        // provided the hook is set.
        if (Customize_Services().toolbarResetAndBuildButtons)
            Customize_Services().toolbarResetAndBuildButtons();
    }
    if (wanted("Startup Options")) {
        setChecked(chkShowSplashScreen, true);
        setChecked(chkPlaySplashSound, true);
        sliderSplashDelay->setValue(2300);
        listOpenWith->setCurrentRow(0);
    }
    if (wanted("Addon Import Options")) {
        // The manager owns these defaults, so they are loaded there and then copied to the
        // controls. The copy is taken before the first control changes, for the same reason as in
        // Form_Settings_Load.
        mCAddonImportMgr->ImportOptions_LoadDefaults();
        const IAddonImportOptions options = *mCAddonImportMgr;
        setChecked(chkImportAddonsShowOptionsWindow, options.boolShowOptionsWindowBeforeAddonImportWindow);
        setChecked(chkImportAddons_ScanAtStartup, options.boolSearchForNewAddonsDuringStartup);
        setOption(optImportAddonsStartupAutomation, options.intImportSearchType == 0 ? 0 : 1);
        setChecked(chkImportAddonsReport, options.boolShowImportReport);
    }
    if (wanted("Addon Installation Options")) {
        for (QCheckBox *box : {chkAddonInstall_ProgramFiles, chkAddonInstallation_ArchiveFiles,
                               chkAddonInstallation_ShowReport})
            setChecked(box, true);
        // These four start unticked. For the thumbnail box this means no limit, which Save stores
        // as a width of 0.
        for (QCheckBox *box : {chkAddonInstallation_DeleteSourceFiles, chkAddonInstallation_StartFS,
                               chkArchiveAddonZipFile, chkThumbnailMax})
            setChecked(box, false);
        txtThumbnailMax->clear();
    }
    if (wanted("Addon Installation Automation Options 1")) {
        for (QCheckBox *box : {chkNeverInstallUnneededThumbFiles, chkDescribeAddonUsingFILE_ID, chkNameAddonUsingFILE_ID,
                               chkAutoAssignPicturesToAircraft, chkAutoAssignPicturesToPanels, chkAutoPanelFolder})
            setChecked(box, true);
        setChecked(chkAutoAdvanceInstallationWizard, false);
        // The member needs the default as well as the label, because Save stores the member.
        msAutoPanelFolder = QStringLiteral("Airplanes\\Panels\\");
        pathLabel_Set(lblAutoPanelFolder, msAutoPanelFolder);
    }
    if (wanted("Addon Installation Automation Options 2")) {
        for (QCheckBox *box : {chkAutoSoundFolder, chkAutoAssignPicturesToScenery, chkNeverInstallSceneryDatFiles,
                               chkAutoSceneryFolder})
            setChecked(box, true);
        msAutoSoundFolder = QStringLiteral("Airplanes\\Sounds\\");
        pathLabel_Set(lblAutoSoundFolder, msAutoSoundFolder);
        // The scenery default comes from a shared value, whereas the panel and sound folders are
        // fixed texts here.
        msAutoSceneryFolder = AddonSceneryFolder;
        pathLabel_Set(lblAutoSceneryFolder, msAutoSceneryFolder);
    }
    if (wanted("Addon Reinstallation Options")) {
        setChecked(chkConfirmReinstall, true);
        setChecked(chkAddonReinstallation_ShowReport, true);
    }
    if (wanted("Addon Repair Options")) {
        setOption(optRepairMethod, 0);
        setChecked(chkIncludePreviousFS, true);
        setChecked(chkRepairReport, true);
    }
    if (wanted("Addon Removal Options")) {
        for (QCheckBox *box : {chkAddonRemoval_Confirm, chkAddonRemoval_ShowRunningFSWarnings,
                               chkAddonRemoval_IncludePictures, chkAddonRemoval_ShowReport})
            setChecked(box, true);
    }
    if (wanted("Aircraft Options")) {
        // A ticked box means the group is hidden, so the defaults hide all three. Save then writes
        // the excluding value of each key to the filter file.
        for (QCheckBox *box : {chkHidePAIAircraft, chkHideSquawkBoxCSLAircraft, chkHideMyTrafficAircraft})
            setChecked(box, true);
        cboAircraftPanelPicturePresentation->setCurrentIndex(0);
        cboAircraftTitleChecks->setCurrentIndex(0);
    }
    if (wanted("Reporting Options")) {
        // Setting the label is enough here, because Save takes the report path from its text.
        pathLabel_Set(lblReporting_ReportPath, Path_ReportsFolder_Get());
        setOption(optReporting_PromptForPath, 0);
        setChecked(chkReport_AutoOpenReport, true);
    }
    // Called outright because setChecked raises no clicked signal, and a control that already had
    // its default raises no change signal either.
    cmdApply_Enable();
    update();
}

// --- The aircraft filter file ----------------------------------------------------------

void frmCustomize::aircraftFilter_Load()
{
    // The manager supplies the section name and the file path used in the loop. The list is
    // fetched first, before either of them is read.
    CAircraftMgr manager;
    manager.Aircraft_Filter_ExclusionList_Get();
    // Same order as FilterKeys: position 0 is PAI, 1 is CSL and 2 is MY.
    QCheckBox *boxes[] = {chkHidePAIAircraft, chkHideSquawkBoxCSLAircraft, chkHideMyTrafficAircraft};
    for (int i = 0; i < 3; ++i) {
        // A missing key reads as an empty string, which equals none of the excluding values, so
        // its box ends unticked. For CSL a stored "0" ticks the box and "1" does not; for PAI it
        // is the other way round.
        const QString value = INI_Profile_ReadKey(manager.sEXCLUDE_BY_FOLDER_NAME, QString::fromLatin1(FilterKeys[i].key),
                                                  QString(), 255, manager.sFILE_AIRCRAFT_FILTER_EXCLUSION);
        setChecked(boxes[i], value == QLatin1String(FilterKeys[i].excluded));
    }
}

// Writes or deletes the three keys; the file's other keys and its comments
// stay. A write that fails is reported once, naming the file.
void frmCustomize::aircraftFilter_Save()
{
    CAircraftMgr manager;
    manager.Aircraft_Filter_ExclusionList_Get();
    const QCheckBox *boxes[] = {chkHidePAIAircraft, chkHideSquawkBoxCSLAircraft, chkHideMyTrafficAircraft};
    bool allWritten = true;
    for (int i = 0; i < 3; ++i) {
        // An unticked box gives an empty value, the case in which the key is deleted. The next
        // load finds no key and shows the box unticked again, so both states survive a save.
        const QString value = boxes[i]->isChecked() ? QString::fromLatin1(FilterKeys[i].excluded) : QString();
        LastResultFlag = INI_Profile_WriteKey(manager.sEXCLUDE_BY_FOLDER_NAME, QString::fromLatin1(FilterKeys[i].key),
                                              value, manager.sFILE_AIRCRAFT_FILTER_EXCLUSION);
        // The write stands in its own statement before this test, so a failed first key does not
        // keep the other two from being tried. One failure is enough to leave allWritten false.
        allWritten = allWritten && LastResultFlag;
    }
    if (!allWritten)
        MsgBox(QStringLiteral("The aircraft filter could not be saved in \"") + manager.sFILE_AIRCRAFT_FILTER_EXCLUSION +
                   QStringLiteral("\"."),
               vbOKOnly + vbExclamation, QStringLiteral("Customize"));
}
