// The options dialog's pages: their groups and controls (twips inside the
// page), and the wiring of every option control to its handler.
#include "mainwindow/frmCustomize.h"

#include "mainwindow/CustomizeServices.h"
#include "ui/modFormGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// In twips, 1440 to the inch, so 15 to a pixel at 96 dpi: a row is 17 pixels high. Captions and
// buttons below are placed in multiples of this, so changing it moves rows on nearly every page
// but does not resize the groups, whose heights are plain numbers.
constexpr int Row = 255; // one check box row
// 20 pixels at 96 dpi, which leaves room for the group box title above the first control.
constexpr int First = 300; // first row under a group's caption


} // namespace

// The nine builders make thirteen pages, as some of them make two or three. The control pointers
// have no initial value in the class, so all of this must have run before connectHandlers or any
// other method uses them.
void frmCustomize::buildPages()
{
    buildGeneral();
    buildAppearance();
    buildStartup();
    buildImport();
    buildInstallation();
    buildAutomation();
    buildReinstallRepairRemoval();
    buildAIAndAircraft();
    buildReporting();
}

void frmCustomize::buildGeneral()
{
    // A page comes first because its groups are children of it, and the controls are children of
    // the groups. Positions are therefore relative to the group, not to the dialog.
    frameGeneral = page(QStringLiteral("frameGeneral"));
    frmFilesAndItems = group(frameGeneral, QStringLiteral("frmFilesAndItems"), QStringLiteral(" Files and Items "), 75, 1890);
    int top = First;
    // Hands out the current row and then moves down one, so the order of the statements is the
    // order on the screen. The six boxes get tops 300, 555, 810, 1065, 1320 and 1575; the last
    // ends at 1830, inside the group's 1890. A seventh row would need a taller group, and the
    // groups below would have to move.
    auto next = [&top] { const int at = top; top += Row; return at; };
    chkExplorerContextMenu = check(frmFilesAndItems, QStringLiteral("chkExplorerContextMenu"),
                                   QStringLiteral("Add install option to Windows Explorer context menu"), 150, next());
    chkUseRegisteredAppsDuringOpens = check(frmFilesAndItems, QStringLiteral("chkUseRegisteredAppsDuringOpens"),
                                            QStringLiteral("Open files using registered applications"), 150, next());
    chkActiveTooltipText = check(frmFilesAndItems, QStringLiteral("chkActiveTooltipText"),
                                 QStringLiteral("Use Tooltips to display long items"), 150, next());
    chkListView_PersistentHighlighting = check(frmFilesAndItems, QStringLiteral("chkListView_PersistentHighlighting"),
                                               QStringLiteral("Persistent item highlighting"), 150, next());
    chkConfirmActionsOnMultipleItems = check(frmFilesAndItems, QStringLiteral("chkConfirmActionsOnMultipleItems"),
                                             QStringLiteral("Confirm all actions applied to multiple items"), 150, next());
    chkConfirmFullExtraction =
        check(frmFilesAndItems, QStringLiteral("chkConfirmFullExtraction"),
              QStringLiteral("Ask for confirmation before extracting files from a zip file"), 150, next());

    // The groups are stacked by hand: the one above ends at 75 + 1890 = 1965, and this one starts
    // 135 lower. It ends at 3390, and the next starts at 3525 with the same gap.
    frmZip = group(frameGeneral, QStringLiteral("frmZip"), QStringLiteral(" Zip "), 2100, 1290);
    label(frmZip, QStringLiteral("lblZipCompression"), QStringLiteral(" When adding items to zip files,"), 150, First, 5900);
    // The position in the list is the choice, 0 for speed and 1 for compression, so the order must
    // not change. Sharing one parent makes the buttons exclusive, because Qt unchecks the other
    // siblings when one is checked.
    optZipCompression = {option(frmZip, QStringLiteral("optZipCompression_0"),
                                QStringLiteral("Favor speed over compression ratio"), 300, First + Row),
                         option(frmZip, QStringLiteral("optZipCompression_1"),
                                QStringLiteral("Favor compression ratio over speed"), 300, First + 2 * Row)};

    frameDatabaseOptimization = group(frameGeneral, QStringLiteral("frameDatabaseOptimization"),
                                      QStringLiteral(" Database Optimization "), 3525, 990);
    sliderDatabaseOptimization = new QSlider(Qt::Horizontal, frameDatabaseOptimization);
    sliderDatabaseOptimization->setObjectName(QStringLiteral("sliderDatabaseOptimization"));
    // Four values for the four labels made below. The change handler uses the value as a label
    // index, so the range, the labels and its 0 to 3 test belong together.
    sliderDatabaseOptimization->setRange(0, 3);
    // Qt's default page step is 10, which would jump from one end to the other. With 1, a page key
    // moves a single level.
    sliderDatabaseOptimization->setPageStep(1);
    sliderDatabaseOptimization->setTickPosition(QSlider::TicksBelow);
    place(sliderDatabaseOptimization, 300, 270, 5700, 330);
    const char *levels[] = {"None", "Low", "Medium", "High"};
    // The slider runs from 300 to 6000, so its four stops are 1900 apart: 300, 2200, 4100 and
    // 6000. Centring a 900 wide label on each gives lefts of -150, 1750, 3650 and 5550, and the
    // clamp turns the outer two into 300 and 5100.
    for (int i = 0; i < 4; ++i) {
        // Under the slider's ticks, the outer two kept inside the group.
        const int left = std::clamp(300 + i * 1900 - 450, 300, 6000 - 900);
        QLabel *level = label(frameDatabaseOptimization, QStringLiteral("lblDatabaseOptimization_%1").arg(i),
                              QString::fromLatin1(levels[i]), left, 630, 900);
        // The outer labels were pushed inwards, so their text is aligned to the outer edge to stay
        // under its tick: "None" begins at 300 and "High" ends at 5100 + 900 = 6000. The middle
        // two are centred on theirs.
        level->setAlignment(i == 0 ? Qt::AlignLeft : i == 3 ? Qt::AlignRight : Qt::AlignHCenter);
        // Appended in level order, which the bold marking in sliderDatabaseOptimization_Change
        // relies on.
        lblDatabaseOptimization.append(level);
    }
}

void frmCustomize::buildAppearance()
{
    frameAppearance = page(QStringLiteral("frameAppearance"));
    frmDriveAndFolder = group(frameAppearance, QStringLiteral("frmDriveAndFolder"), QStringLiteral(" Drive and Folder  "), 75, 1140);
    chkEnableDrivePullDownControls = check(frmDriveAndFolder, QStringLiteral("chkEnableDrivePullDownControls"),
                                           QStringLiteral("Enable drive pull-down controls"), 150, First);
    chkEnableFullFolderTreeViewDisplay =
        check(frmDriveAndFolder, QStringLiteral("chkEnableFullFolderTreeViewDisplay"),
              QStringLiteral("Allow folder tree view controls to display all namespaces and drives"), 150, First + Row);
    // Hidden, yet still built: connectHandlers connects both of its check boxes, so the pointers
    // have to be valid.
    frmDriveAndFolder->hide();

    frmColors = group(frameAppearance, QStringLiteral("frmColors"), QStringLiteral(" Background, Colors and Font "), 1200, 1440);
    label(frmColors, QStringLiteral("lblMainBackgroundColor"), QStringLiteral("Main window background color:"), 150, First, 2900);
    frameMainBackgroundColor = new QFrame(frmColors);
    frameMainBackgroundColor->setObjectName(QStringLiteral("frameMainBackgroundColor"));
    label(frmColors, QStringLiteral("lblDescriptionTextColor"), QStringLiteral("Standout text color:"), 3650, First, 1950);
    frameDescriptionTextColor = new QFrame(frmColors);
    frameDescriptionTextColor->setObjectName(QStringLiteral("frameDescriptionTextColor"));
    // A plain QFrame has no clicked signal, so the dialog watches both swatches through
    // eventFilter. Both pointers are set before the filter goes in, because swatchClicked compares
    // against them. Background filling is needed too: without it the palette colour set by
    // colorSwatch_Click would not be painted.
    for (QFrame *swatch : {frameMainBackgroundColor, frameDescriptionTextColor}) {
        swatch->setFrameShape(QFrame::Box);
        swatch->setAutoFillBackground(true);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->installEventFilter(this);
    }
    // Starting 15 above the row and being 30 taller than a caption keeps the swatch centred on it:
    // 285 to 570 against 300 to 555. The caption ends at 150 + 2900 = 3050, just where the swatch
    // begins.
    place(frameMainBackgroundColor, 3050, First - 15, 450, 285);
    place(frameDescriptionTextColor, 5650, First - 15, 450, 285);
    cmdFont = button(frmColors, QStringLiteral("cmdFont"), QStringLiteral("Change Font"), 150, 660, 1365);
    // Stays empty until a font name is put in. Its top is 45 below the button's, which centres a
    // 255 high label on a 345 high button.
    lblFont = label(frmColors, QStringLiteral("lblFont"), QString(), 1615, 705, 4500);
    chkBitmapBackground = check(frmColors, QStringLiteral("chkBitmapBackground"),
                                QStringLiteral("Show an image for the main window background"), 150, 1095);

    frameToolbar = group(frameAppearance, QStringLiteral("frameToolbar"), QStringLiteral(" Toolbar "), 2775, 975);
    // Two columns share this group, so the default width of 5900 would cover the neighbours. The
    // widths given here keep them apart: the submenus box ends at 150 + 1935 = 2085, before the
    // second column at 2100, and the style box ends at 4470, before the button at 4500.
    chkToolbar = check(frameToolbar, QStringLiteral("chkToolbar"),
                       QStringLiteral("Show toolbar"), 150, First, 1800);
    chkShowToolbarCaptions = check(frameToolbar, QStringLiteral("chkShowToolbarCaptions"),
                                   QStringLiteral("Show captions"), 2100, First, 1800);
    cmdChooseToolbarButtons = button(frameToolbar, QStringLiteral("cmdChooseToolbarButtons"),
                                     QStringLiteral("Choose Buttons"), 4500, 525, 1590);
    // The second line is at 600 rather than on the usual grid at 555, leaving 45 more between the
    // two lines of boxes.
    chkShowToolbarSubmenus = check(frameToolbar, QStringLiteral("chkShowToolbarSubmenus"),
                                   QStringLiteral("Show submenus"), 150, 600, 1935);
    chkStandardToolbarStyle = check(frameToolbar, QStringLiteral("chkStandardToolbarStyle"),
                                    QStringLiteral("Modern style buttons"), 2100, 600, 2370);

    frameTabs = group(frameAppearance, QStringLiteral("frameTabs"), QStringLiteral(" Tabs "), 3900, 690);
    chkShowAllTabFirst = check(frameTabs, QStringLiteral("chkShowAllTabFirst"),
                               QStringLiteral("In tabbed displays show the 'All' tab first"), 150, First);
}

void frmCustomize::buildStartup()
{
    frameStartup = page(QStringLiteral("frameStartup"));
    frameSplash = group(frameStartup, QStringLiteral("frameSplash"), QStringLiteral(" Splash Screen "), 75, 1140);
    // Ends at 150 + 2600 = 2750, clear of the delay caption and slider, which start at 3000. All
    // the other controls of this group depend on this box through chkShowSplashScreen_Click.
    chkShowSplashScreen = check(frameSplash, QStringLiteral("chkShowSplashScreen"), QStringLiteral("Show splash screen"),
                                150, First, 2600);
    chkPlaySplashSound = check(frameSplash, QStringLiteral("chkPlaySplashSound"), QStringLiteral("Play splash sound"),
                               150, First + Row, 2600);
    lblSplashDelay = label(frameSplash, QStringLiteral("lblSplashDelay"), QStringLiteral("Delay (ms)"), 3000, First, 1000);
    sliderSplashDelay = new QSlider(Qt::Horizontal, frameSplash);
    sliderSplashDelay->setObjectName(QStringLiteral("sliderSplashDelay"));
    // Milliseconds, as the caption says. Ticks every 500 give ten marks from 500 to 5000, and the
    // arrow keys move by 100. Dragging is not held to those steps, so a value such as 1234 is
    // possible.
    sliderSplashDelay->setRange(500, 5000);
    sliderSplashDelay->setSingleStep(100);
    sliderSplashDelay->setPageStep(1000);
    sliderSplashDelay->setTickInterval(500);
    sliderSplashDelay->setTickPosition(QSlider::TicksBelow);
    place(sliderSplashDelay, 3000, First + 255, 3100, 450);

    frameOpenWith = group(frameStartup, QStringLiteral("frameOpenWith"), QStringLiteral(" Open With... "), 1350, 2790);
    label(frameOpenWith, QStringLiteral("lblOpenWith"),
          QStringLiteral("What you would like to see after the program loads?"), 150, First, 5900);
    listOpenWith = new QListWidget(frameOpenWith);
    listOpenWith->setObjectName(QStringLiteral("listOpenWith"));
    // The list takes what the group has left: 2790 - 300 - 255 - 120 = 2115, so it ends 120 above
    // the lower edge. The 2790 repeats the group's height given above, and the two must be changed
    // together. No entries are added here.
    place(listOpenWith, 150, First + Row, 6000, 2790 - First - Row - 120);
}

void frmCustomize::buildImport()
{
    frameImportAddons = page(QStringLiteral("frameImportAddons"));
    frameImportOptions = group(frameImportAddons, QStringLiteral("frameImportOptions"), QStringLiteral(" Import Options "), 75, 1290);
    chkImportAddonsShowOptionsWindow =
        check(frameImportOptions, QStringLiteral("chkImportAddonsShowOptionsWindow"),
              QStringLiteral("Show Import Options window before showing Import Addons window"), 150, First);
    // At 300 + 510 + 30 = 840, so the row at 555 stays empty. That leaves space for the long
    // caption above should it wrap onto a second line. The button ends at 1185, inside the group's
    // 1290.
    cmdImportOptions = button(frameImportOptions, QStringLiteral("cmdImportOptions"), QStringLiteral("Options"), 150,
                              First + 2 * Row + 30);
    frameImportAddonsReport = group(frameImportAddons, QStringLiteral("frameImportAddonsReport"), QStringLiteral(" Report "), 1500, 675);
    chkImportAddonsReport = check(frameImportAddonsReport, QStringLiteral("chkImportAddonsReport"),
                                  QStringLiteral("Show a report after importing addons"), 150, First);
    frameImportAddonsStartup = group(frameImportAddons, QStringLiteral("frameImportAddonsStartup"),
                                     QStringLiteral(" Startup Options "), 2325, 1260);
    chkImportAddons_ScanAtStartup = check(frameImportAddonsStartup, QStringLiteral("chkImportAddons_ScanAtStartup"),
                                          QStringLiteral("Search for new addons at startup"), 150, First);
    // The order matters: optImportAddonsStartupAutomation_Click turns the first button into search
    // type 0 and the second into 1. The buttons are indented under the check box that enables
    // them. Their width is cut to 5750 because the default 5900 from 450 would reach 6350, past
    // the group's 6300.
    optImportAddonsStartupAutomation = {
        option(frameImportAddonsStartup, QStringLiteral("optImportAddonsStartupAutomation_0"),
               QStringLiteral("Show a list of new addons before importing them"), 450, First + Row, 5750),
        option(frameImportAddonsStartup, QStringLiteral("optImportAddonsStartupAutomation_1"),
               QStringLiteral("Automatically import new addons"), 450, First + 2 * Row, 5750)};
}

void frmCustomize::buildInstallation()
{
    frameAddonInstallation = page(QStringLiteral("frameAddonInstallation"));
    frameAIConfirmationsAndWarnings = group(frameAddonInstallation, QStringLiteral("frameAIConfirmationsAndWarnings"),
                                            QStringLiteral(" Confirmations and Warnings "), 75, 1290);
    chkAddonInstall_ProgramFiles = check(frameAIConfirmationsAndWarnings, QStringLiteral("chkAddonInstall_ProgramFiles"),
                                         QStringLiteral("Warn about program files"), 150, First);
    chkAddonInstallation_ArchiveFiles =
        check(frameAIConfirmationsAndWarnings, QStringLiteral("chkAddonInstallation_ArchiveFiles"),
              QStringLiteral("Warn about archive files"), 150, First + Row);
    chkAddonInstallation_DeleteSourceFiles =
        check(frameAIConfirmationsAndWarnings, QStringLiteral("chkAddonInstallation_DeleteSourceFiles"),
              QStringLiteral("After installation, ask if the source files should be deleted"), 150, First + 2 * Row);

    frameAIActions = group(frameAddonInstallation, QStringLiteral("frameAIActions"), QStringLiteral(" Actions "), 1500, 990);
    // The caption is empty at this point, so the box shows no text until one is set.
    chkAddonInstallation_StartFS = check(frameAIActions, QStringLiteral("chkAddonInstallation_StartFS"), QString(), 150, First);
    // The extra 45 centres the 255 high box on the 345 high button beside it: 600 to 855 against
    // 555 to 900. The width stops it at 4550, before the button at 4650.
    chkArchiveAddonZipFile = check(frameAIActions, QStringLiteral("chkArchiveAddonZipFile"),
                                   QStringLiteral("Archive the source zip file after installation"), 150, First + Row + 45, 4400);
    // The ampersand makes F the button's shortcut key. The button follows the check box next to
    // it: connectHandlers enables and disables it with the tick.
    cmdArchiveAddonZip_ChangeFolder = button(frameAIActions, QStringLiteral("cmdArchiveAddonZip_ChangeFolder"),
                                             QStringLiteral("Change &Folder"), 4650, First + Row, 1500);

    frameAIReport = group(frameAddonInstallation, QStringLiteral("frameAIReport"), QStringLiteral(" Report "), 2625, 675);
    chkAddonInstallation_ShowReport = check(frameAIReport, QStringLiteral("chkAddonInstallation_ShowReport"),
                                            QStringLiteral("After installation, show a report"), 150, First);

    frameThumbs = group(frameAddonInstallation, QStringLiteral("frameThumbs"),
                        QStringLiteral(" Addon Pictures (Thumbnails) "), 3450, 750);
    // One sentence is spread over four controls, because the number field stands in the middle of
    // it: box, text, field, text. The box therefore has no caption and is only as wide as its
    // mark, and the words beside it are separate labels that do not toggle it when clicked.
    chkThumbnailMax = check(frameThumbs, QStringLiteral("chkThumbnailMax"), QString(), 150, First + 30, 255);
    lblThumbnailMaxHdr1 = label(frameThumbs, QStringLiteral("lblThumbnailMaxHdr1"),
                                QStringLiteral("Limit thumbnails to no more than"), 420, First + 45, 2500);
    // No validator and no length limit are set, so anything can be typed. The text is judged only
    // when editing ends, in txtThumbnailMax_Validate.
    txtThumbnailMax = new QLineEdit(frameThumbs);
    txtThumbnailMax->setObjectName(QStringLiteral("txtThumbnailMax"));
    place(txtThumbnailMax, 3000, First, 700, 330);
    // The 64 in this caption repeats the minimum used in txtThumbnailMax_Validate; change both
    // together.
    lblThumbnailMaxHdr2 = label(frameThumbs, QStringLiteral("lblThumbnailMaxHdr2"),
                                QStringLiteral("pixels wide (minimum is 64)."), 3800, First + 45, 2300);
}

void frmCustomize::buildAutomation()
{
    frameAddonInstallationAutomation = page(QStringLiteral("frameAddonInstallationAutomation"));
    // The groups on the two automation pages are 6315 wide, 15 more than the default. The four
    // rows end at 1065 + 255 = 1320, which leaves 270 free under them.
    frameAutomation = group(frameAddonInstallationAutomation, QStringLiteral("frameAutomation"), QStringLiteral(" General "),
                            75, 1590, 6315);
    chkNeverInstallUnneededThumbFiles = check(frameAutomation, QStringLiteral("chkNeverInstallUnneededThumbFiles"),
                                              QStringLiteral("Never install thumbnail browser files"), 150, First);
    chkDescribeAddonUsingFILE_ID = check(frameAutomation, QStringLiteral("chkDescribeAddonUsingFILE_ID"),
                                         QStringLiteral("Describe addons using included documentation"), 150, First + Row);
    chkNameAddonUsingFILE_ID = check(frameAutomation, QStringLiteral("chkNameAddonUsingFILE_ID"),
                                     QStringLiteral("Name addons using included documentation"), 150, First + 2 * Row);
    chkAutoAdvanceInstallationWizard =
        check(frameAutomation, QStringLiteral("chkAutoAdvanceInstallationWizard"),
              QStringLiteral("Automatically advance Addon Installation Wizard steps"), 150, First + 3 * Row);
    frameAircraftAutomation = group(frameAddonInstallationAutomation, QStringLiteral("frameAircraftAutomation"),
                                    QStringLiteral(" Aircraft "), 1800, 690, 6315);
    chkAutoAssignPicturesToAircraft = check(frameAircraftAutomation, QStringLiteral("chkAutoAssignPicturesToAircraft"),
                                            QStringLiteral("Automatically assign pictures to aircraft"), 150, First);
    framePanelAutomation = group(frameAddonInstallationAutomation, QStringLiteral("framePanelAutomation"),
                                 QStringLiteral(" Panels "), 2625, 1215, 6315);
    chkAutoAssignPicturesToPanels = check(framePanelAutomation, QStringLiteral("chkAutoAssignPicturesToPanels"),
                                          QStringLiteral("Automatically assign pictures to panels"), 150, First);
    // Box, path label and button form one unit: connectHandlers enables the label and the button
    // only while the box is ticked. The sound and scenery groups repeat the pattern.
    chkAutoPanelFolder = check(framePanelAutomation, QStringLiteral("chkAutoPanelFolder"),
                               QStringLiteral("Place panels in a subfolder named:"), 150, First + Row);
    // The label sits 60 lower than the button, which brings its single line near the middle of the
    // taller button. It ends at 450 + 4400 = 4850, leaving 100 before the button at 4950. A long
    // path is shortened to that width when drawn.
    lblAutoPanelFolder = pathLabel(framePanelAutomation, QStringLiteral("lblAutoPanelFolder"), 450, First + 2 * Row + 60, 4400);
    cmdAutoPanelFolder = button(framePanelAutomation, QStringLiteral("cmdAutoPanelFolder"), QStringLiteral("Select"), 4950,
                                First + 2 * Row, 1215);

    // The automation options do not fit on one page, so sounds and scenery get their own. Its
    // positions start again from the top, at 75.
    frameAddonInstallationAutomation2 = page(QStringLiteral("frameAddonInstallationAutomation2"));
    frameSoundAutomation = group(frameAddonInstallationAutomation2, QStringLiteral("frameSoundAutomation"),
                                 QStringLiteral(" Sound Packages "), 75, 915, 6315);
    chkAutoSoundFolder = check(frameSoundAutomation, QStringLiteral("chkAutoSoundFolder"),
                               QStringLiteral("Place sounds in a subfolder named:"), 150, First);
    lblAutoSoundFolder = pathLabel(frameSoundAutomation, QStringLiteral("lblAutoSoundFolder"), 450, First + Row + 60, 4400);
    cmdAutoSoundFolder = button(frameSoundAutomation, QStringLiteral("cmdAutoSoundFolder"), QStringLiteral("Select"), 4950,
                                First + Row, 1215);
    frameSceneryAutomation = group(frameAddonInstallationAutomation2, QStringLiteral("frameSceneryAutomation"),
                                   QStringLiteral(" Scenery "), 1050, 1515, 6315);
    chkAutoAssignPicturesToScenery = check(frameSceneryAutomation, QStringLiteral("chkAutoAssignPicturesToScenery"),
                                           QStringLiteral("Automatically assign pictures to scenery"), 150, First);
    chkNeverInstallSceneryDatFiles = check(frameSceneryAutomation, QStringLiteral("chkNeverInstallSceneryDatFiles"),
                                           QStringLiteral("Never install scenery.dat files"), 150, First + Row);
    chkAutoSceneryFolder = check(frameSceneryAutomation, QStringLiteral("chkAutoSceneryFolder"),
                                 QStringLiteral("Place scenery in a folder named:"), 150, First + 2 * Row);
    // Two check boxes come before the folder box here, so the label and button stand on the fourth
    // row: 300 + 765 = 1065 for the button and 1125 for the label. The button ends at 1410, inside
    // the group's 1515.
    lblAutoSceneryFolder = pathLabel(frameSceneryAutomation, QStringLiteral("lblAutoSceneryFolder"), 450,
                                 First + 3 * Row + 60, 4400);
    cmdAutoSceneryFolder = button(frameSceneryAutomation, QStringLiteral("cmdAutoSceneryFolder"), QStringLiteral("Select"),
                                  4950, First + 3 * Row, 1215);
}

void frmCustomize::buildReinstallRepairRemoval()
{
    // Three pages are made here one after the other. In each, the report group starts a little
    // below the end of the group before it: on this page 75 + 690 = 765 and then 900.
    frameAddonReinstallation = page(QStringLiteral("frameAddonReinstallation"));
    frameARConfirmationsAndWarnings = group(frameAddonReinstallation, QStringLiteral("frameARConfirmationsAndWarnings"),
                                            QStringLiteral(" Confirmations "), 75, 690);
    chkConfirmReinstall = check(frameARConfirmationsAndWarnings, QStringLiteral("chkConfirmReinstall"),
                                QStringLiteral("Ask for confirmation before reinstalling an addon"), 150, First);
    frameARReport = group(frameAddonReinstallation, QStringLiteral("frameARReport"), QStringLiteral(" Report "), 900, 675);
    chkAddonReinstallation_ShowReport = check(frameARReport, QStringLiteral("chkAddonReinstallation_ShowReport"),
                                              QStringLiteral("After reinstallation, show a report "), 150, First);

    frameRepair = page(QStringLiteral("frameRepair"));
    frameRepairOptions = group(frameRepair, QStringLiteral("frameRepairOptions"), QStringLiteral(" Repair Method "), 75, 1650);
    label(frameRepairOptions, QStringLiteral("lblRepairMethod"), QStringLiteral("Select the type of repair:"), 150, First, 5900);
    // The first entry leaves the choice of repair files to the user, the second repairs without
    // asking, and code that reads the choice depends on that order. From 300, the width of 5925
    // ends at 6225, still inside the group.
    optRepairMethod = {option(frameRepairOptions, QStringLiteral("optRepairMethod_0"),
                              QStringLiteral("Detect damaged/incomplete addons, I will select repair files"), 300, First + Row,
                              5925),
                       option(frameRepairOptions, QStringLiteral("optRepairMethod_1"),
                              QStringLiteral("Detect and repair damaged/incomplete addons automatically"), 300,
                              First + 2 * Row, 5925)};
    // Placed 15 below the next row, which would be 300 + 3 * 255 = 1065, to set it off slightly
    // from the radio buttons. It starts without a caption.
    chkIncludePreviousFS = check(frameRepairOptions, QStringLiteral("chkIncludePreviousFS"), QString(), 150, 1080);
    frameRepairReport = group(frameRepair, QStringLiteral("frameRepairReport"), QStringLiteral(" Report "), 1825, 675);
    chkRepairReport = check(frameRepairReport, QStringLiteral("chkRepairReport"),
                            QStringLiteral("Show a report after repairing an addon"), 150, First);

    frameAddonRemoval = page(QStringLiteral("frameAddonRemoval"));
    frameARVConfirmationsAndWarnings = group(frameAddonRemoval, QStringLiteral("frameARVConfirmationsAndWarnings"),
                                             QStringLiteral(" Confirmations and Warnings "), 75, 990);
    chkAddonRemoval_Confirm = check(frameARVConfirmationsAndWarnings, QStringLiteral("chkAddonRemoval_Confirm"),
                                    QStringLiteral("Ask for confirmation before removing an addon"), 150, First);
    // Like the pictures box in the next group, this one is made without a caption and stays blank
    // until it is given one.
    chkAddonRemoval_ShowRunningFSWarnings = check(frameARVConfirmationsAndWarnings,
                                                  QStringLiteral("chkAddonRemoval_ShowRunningFSWarnings"), QString(), 150,
                                                  First + Row);
    // Taller than a group with one row needs: the box ends at 555 of 840, so 285 remain, enough
    // for one more row or a wrapped caption.
    frameARVActions = group(frameAddonRemoval, QStringLiteral("frameARVActions"), QStringLiteral(" Actions "), 1200, 840);
    chkAddonRemoval_IncludePictures = check(frameARVActions, QStringLiteral("chkAddonRemoval_IncludePictures"), QString(),
                                            150, First);
    frameARVReport = group(frameAddonRemoval, QStringLiteral("frameARVReport"), QStringLiteral(" Report "), 2175, 675);
    chkAddonRemoval_ShowReport = check(frameARVReport, QStringLiteral("chkAddonRemoval_ShowReport"),
                                       QStringLiteral("After removal, show a report "), 150, First);
}

void frmCustomize::buildAIAndAircraft()
{
    frameAIManagement = page(QStringLiteral("frameAIManagement"));
    frameAIProgramLocations = group(frameAIManagement, QStringLiteral("frameAIProgramLocations"),
                                    QStringLiteral(" A.I. Traffic Program Locations "), 75, 1590);
    // Filled by lblAFCADLocation_Refresh, not here. The label ends at 150 + 4600 = 4750, so the
    // button at 4950 stays clear. The second program repeats the pair three rows lower, with the
    // button at 1065 and the label at 1125.
    lblAFCADLocation = pathLabel(frameAIProgramLocations, QStringLiteral("lblAFCADLocation"), 150, First + 60, 4600);
    cmdAFCADLocation = button(frameAIProgramLocations, QStringLiteral("cmdAFCADLocation"), QStringLiteral("Select"), 4950, First);
    lblTrafficToolsLocation = pathLabel(frameAIProgramLocations, QStringLiteral("lblTrafficToolsLocation"), 150,
                                    First + 3 * Row + 60, 4600);
    cmdTrafficToolsLocation = button(frameAIProgramLocations, QStringLiteral("cmdTrafficToolsLocation"),
                                     QStringLiteral("Select"), 4950, First + 3 * Row);
    framePrompting = group(frameAIManagement, QStringLiteral("framePrompting"), QStringLiteral(" Prompting "), 1800, 675);
    chkAICloseWindowsAutomatically = check(framePrompting, QStringLiteral("chkAICloseWindowsAutomatically"),
                                           QStringLiteral("Close AFCAD and Traffic Tools windows automatically"), 150, First);
    // Hiding takes the group off the page, and disabling it disables the check box inside as well.
    // The box must still exist because connectHandlers connects it.
    framePrompting->hide();
    framePrompting->setEnabled(false);

    frameAircraft = page(QStringLiteral("frameAircraft"));
    frameAircraftFilter = group(frameAircraft, QStringLiteral("frameAircraftFilter"), QStringLiteral(" Aircraft Filter "), 75, 1590);
    chkHidePAIAircraft = check(frameAircraftFilter, QStringLiteral("chkHidePAIAircraft"),
                               QStringLiteral("Exclude Project AI aircraft"), 150, First, 4600);
    // Needs more width than its neighbours for the long caption, and 150 + 6000 = 6150 is still
    // inside the group. That is possible because no button shares the row.
    chkHideSquawkBoxCSLAircraft = check(frameAircraftFilter, QStringLiteral("chkHideSquawkBoxCSLAircraft"),
                                        QStringLiteral("Exclude SquawkBox Common Shapes Library aircraft"), 150, First + Row,
                                        6000);
    chkHideMyTrafficAircraft = check(frameAircraftFilter, QStringLiteral("chkHideMyTrafficAircraft"),
                                     QStringLiteral("Exclude MyTraffic aircraft"), 150, First + 2 * Row, 4600);
    // Stands on a line of its own. The third check box ends at 1065 and the button starts at 300 +
    // 765 + 60 = 1125.
    cmdCustomizeAircraftFilter = button(frameAircraftFilter, QStringLiteral("cmdCustomizeAircraftFilter"),
                                        QStringLiteral("Customize"), 4950, First + 3 * Row + 60);
    frameAircraftPicturePresentation = group(frameAircraft, QStringLiteral("frameAircraftPicturePresentation"),
                                             QStringLiteral(" Aircraft Picture Presentation "), 1800, 765);
    label(frameAircraftPicturePresentation, QStringLiteral("lblAircraftPanelPicturePresentation"),
          QStringLiteral("Display aircraft and panel pictures:"), 150, First + 45, 3600);
    // Made without entries. Whatever fills the list does not mark the dialog changed, since
    // connectHandlers listens only for a choice made by the user. The same holds for the title
    // checks list below.
    cboAircraftPanelPicturePresentation = new QComboBox(frameAircraftPicturePresentation);
    cboAircraftPanelPicturePresentation->setObjectName(QStringLiteral("cboAircraftPanelPicturePresentation"));
    place(cboAircraftPanelPicturePresentation, 3825, First, 2275, 330);
    frameAircraftValidation = group(frameAircraft, QStringLiteral("frameAircraftValidation"),
                                    QStringLiteral(" Aircraft Validation "), 2700, 840);
    label(frameAircraftValidation, QStringLiteral("lblAircraftTitleChecks"),
          QStringLiteral("When there is an aircraft title conflict:"), 150, First + 45, 3600);
    cboAircraftTitleChecks = new QComboBox(frameAircraftValidation);
    cboAircraftTitleChecks->setObjectName(QStringLiteral("cboAircraftTitleChecks"));
    place(cboAircraftTitleChecks, 3825, First, 2275, 330);
}

void frmCustomize::buildReporting()
{
    frameReporting = page(QStringLiteral("frameReporting"));
    frameReportingOptions = group(frameReporting, QStringLiteral("frameReportingOptions"),
                                  QStringLiteral(" General Options "), 75, 1860);
    label(frameReportingOptions, QStringLiteral("lblReportingFolder"), QStringLiteral("Store reports in a folder named: "),
          150, First, 4600);
    // Shows the folder of the report file, which cmdReporting_SelectFolder_Click writes here after
    // a new choice.
    lblReporting_ReportPath = pathLabel(frameReportingOptions, QStringLiteral("lblReporting_ReportPath"), 300,
                                    First + Row + 45, 4500);
    cmdReporting_SelectFolder = button(frameReportingOptions, QStringLiteral("cmdReporting_SelectFolder"),
                                       QStringLiteral("Select"), 4950, First + Row);
    // Entry 0 asks for a name each time and entry 1 saves by itself. Row 2, at 810, is skipped to
    // separate these buttons from the folder line, whose button ends at 900. The last check box
    // ends at 1575 + 255 = 1830 of the group's 1860.
    optReporting_PromptForPath = {
        option(frameReportingOptions, QStringLiteral("optReporting_PromptForPath_0"),
               QStringLiteral("Prompt for filename each time a report is generated"), 150, First + 3 * Row),
        option(frameReportingOptions, QStringLiteral("optReporting_PromptForPath_1"),
               QStringLiteral("Automatically save the report"), 150, First + 4 * Row)};
    chkReport_AutoOpenReport = check(frameReportingOptions, QStringLiteral("chkReport_AutoOpenReport"),
                                     QStringLiteral("Open report after saving"), 150, First + 5 * Row);
}

// Every option control marks the dialog changed; some do more first.
void frmCustomize::connectHandlers()
{
    // The toggled signal also fires when code changes a tick, not just on a click. Filling the
    // pages from settings or defaults therefore enables Apply too, and code that wants the dialog
    // to count as unchanged must reset the button after the last control is filled.
    auto marks = [this](QCheckBox *box) { connect(box, &QCheckBox::toggled, this, [this] { cmdApply_Enable(); }); };
    // Only boxes with no other duty are listed. Those that also switch other controls or feed the
    // import manager have their own connections further down. A new check box must go into one
    // place or the other, or changing it would not enable Apply.
    for (QCheckBox *box :
         {chkExplorerContextMenu, chkUseRegisteredAppsDuringOpens, chkActiveTooltipText, chkListView_PersistentHighlighting,
          chkConfirmActionsOnMultipleItems, chkConfirmFullExtraction, chkShowAllTabFirst, chkShowToolbarCaptions,
          chkShowToolbarSubmenus, chkStandardToolbarStyle, chkEnableDrivePullDownControls,
          chkEnableFullFolderTreeViewDisplay, chkPlaySplashSound, chkAddonInstallation_StartFS,
          chkAddonInstallation_DeleteSourceFiles, chkAddonInstallation_ArchiveFiles, chkAddonInstall_ProgramFiles,
          chkAddonInstallation_ShowReport, chkAutoAssignPicturesToAircraft, chkAutoAssignPicturesToPanels,
          chkAutoAdvanceInstallationWizard, chkNameAddonUsingFILE_ID, chkDescribeAddonUsingFILE_ID,
          chkNeverInstallUnneededThumbFiles, chkAutoAssignPicturesToScenery, chkNeverInstallSceneryDatFiles,
          chkAddonReinstallation_ShowReport, chkConfirmReinstall, chkRepairReport, chkIncludePreviousFS,
          chkAddonRemoval_IncludePictures, chkAddonRemoval_ShowRunningFSWarnings, chkAddonRemoval_Confirm,
          chkAddonRemoval_ShowReport, chkHideMyTrafficAircraft, chkHideSquawkBoxCSLAircraft, chkHidePAIAircraft,
          chkAICloseWindowsAutomatically, chkReport_AutoOpenReport})
        marks(box);
    // Choosing a button fires toggled twice, off for the old one and on for the new one. Reacting
    // to the second alone gives one call per change. The loop goes over pointers to the lists so
    // that the lists are not copied.
    for (const QList<QRadioButton *> *array : {&optZipCompression, &optRepairMethod, &optReporting_PromptForPath})
        for (QRadioButton *button : *array)
            connect(button, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    cmdApply_Enable();
            });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so loading a
    // value stays silent. It also comes when the same entry is picked again, which then enables
    // Apply without a real change.
    for (QComboBox *combo : {cboAircraftTitleChecks, cboAircraftPanelPicturePresentation})
        connect(combo, &QComboBox::activated, this, [this] { cmdApply_Enable(); });
    // Reacts to a mouse click on an entry; selecting a row from code does not mark the dialog.
    connect(listOpenWith, &QListWidget::itemClicked, this, [this] { cmdApply_Enable(); });
    // Sent while the user drags the handle, not when code sets the value, so loading the delay
    // leaves Apply alone.
    connect(sliderSplashDelay, &QSlider::sliderMoved, this, [this] { cmdApply_Enable(); });
    // Also fires when code replaces the text, both on loading and when txtThumbnailMax_Validate
    // raises a number to 64.
    connect(txtThumbnailMax, &QLineEdit::textChanged, this, [this] { cmdApply_Enable(); });
    // Waits for Enter or for the field to lose the focus. Checking on every key would turn the
    // first digit of 128 into 64 before the rest could be typed.
    connect(txtThumbnailMax, &QLineEdit::editingFinished, this, &frmCustomize::txtThumbnailMax_Validate);

    // Unlike the delay slider, this one listens for valueChanged, so a level set by code also
    // moves the bold mark. Setting the value it already has sends nothing, and then the label
    // fonts stay as they are.
    connect(sliderDatabaseOptimization, &QSlider::valueChanged, this, &frmCustomize::sliderDatabaseOptimization_Change);
    // The captions and submenus settings have a toolbar to act on only while it is shown, so the
    // dependent controls are brought up to date before Apply is enabled.
    connect(chkToolbar, &QCheckBox::toggled, this, [this] {
        DependentControls_Enable();
        cmdApply_Enable();
    });
    connect(chkThumbnailMax, &QCheckBox::toggled, this, [this] {
        DependentControls_Enable();
        cmdApply_Enable();
    });
    connect(chkBitmapBackground, &QCheckBox::toggled, this, &frmCustomize::chkBitmapBackground_Click);
    connect(chkShowSplashScreen, &QCheckBox::toggled, this, &frmCustomize::chkShowSplashScreen_Click);
    connect(chkImportAddons_ScanAtStartup, &QCheckBox::toggled, this, &frmCustomize::chkImportAddons_ScanAtStartup_Click);
    // The pointer is tested when the signal arrives, not when it is connected, so the import
    // manager may be created later. Its field changes with the tick, ahead of Apply; the next box
    // works the same way.
    connect(chkImportAddonsReport, &QCheckBox::toggled, this, [this](bool on) {
        if (mCAddonImportMgr)
            mCAddonImportMgr->boolShowImportReport = on;
        cmdApply_Enable();
    });
    connect(chkImportAddonsShowOptionsWindow, &QCheckBox::toggled, this, [this](bool on) {
        if (mCAddonImportMgr)
            mCAddonImportMgr->boolShowOptionsWindowBeforeAddonImportWindow = on;
        cmdApply_Enable();
    });
    // As with the other radio buttons, only the one switched on calls the handler. By then the
    // first button's state shows the new choice, and that is what the handler reads.
    for (QRadioButton *button : std::as_const(optImportAddonsStartupAutomation))
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optImportAddonsStartupAutomation_Click();
        });
    // Connecting does not set the button's first state. A box that is already unticked and is
    // loaded as unticked sends no signal, so the loading code has to set the enabled state itself.
    connect(chkArchiveAddonZipFile, &QCheckBox::toggled, this, [this](bool on) {
        cmdArchiveAddonZip_ChangeFolder->setEnabled(on);
        cmdApply_Enable();
    });
    // Ties a folder's label and Select button to its check box. The inner function copies the two
    // pointers, because the parameters are gone once this helper returns while the connection
    // lives on.
    auto follows = [this](QCheckBox *box, QLabel *text, QPushButton *select) {
        connect(box, &QCheckBox::toggled, this, [this, text, select](bool on) {
            text->setEnabled(on);
            select->setEnabled(on);
            cmdApply_Enable();
        });
    };
    follows(chkAutoPanelFolder, lblAutoPanelFolder, cmdAutoPanelFolder);
    follows(chkAutoSoundFolder, lblAutoSoundFolder, cmdAutoSoundFolder);
    follows(chkAutoSceneryFolder, lblAutoSceneryFolder, cmdAutoSceneryFolder);

    // None of these clicks enables Apply directly. The pickers do it themselves, and only after an
    // accepted choice, so opening one and cancelling leaves the dialog unchanged. Choosing toolbar
    // buttons and editing the aircraft filter never do.
    connect(cmdFont, &QPushButton::clicked, this, &frmCustomize::cmdFont_Click);
    connect(cmdChooseToolbarButtons, &QPushButton::clicked, this, &frmCustomize::cmdChooseToolbarButtons_Click);
    connect(cmdImportOptions, &QPushButton::clicked, this, &frmCustomize::cmdImportOptions_Click);
    connect(cmdArchiveAddonZip_ChangeFolder, &QPushButton::clicked, this,
            &frmCustomize::cmdArchiveAddonZip_ChangeFolder_Click);
    connect(cmdAutoPanelFolder, &QPushButton::clicked, this, &frmCustomize::cmdAutoPanelFolder_Click);
    connect(cmdAutoSoundFolder, &QPushButton::clicked, this, &frmCustomize::cmdAutoSoundFolder_Click);
    connect(cmdAutoSceneryFolder, &QPushButton::clicked, this, &frmCustomize::cmdAutoSceneryFolder_Click);
    connect(cmdCustomizeAircraftFilter, &QPushButton::clicked, this, &frmCustomize::cmdCustomizeAircraftFilter_Click);
    connect(cmdAFCADLocation, &QPushButton::clicked, this, &frmCustomize::cmdAFCADLocation_Click);
    connect(cmdTrafficToolsLocation, &QPushButton::clicked, this, &frmCustomize::cmdTrafficToolsLocation_Click);
    connect(cmdReporting_SelectFolder, &QPushButton::clicked, this, &frmCustomize::cmdReporting_SelectFolder_Click);
}

// Compares addresses only, so it can be asked about any watched object. The result is null for
// everything except the two swatches, and it gives the caller the QFrame type without a cast.
QFrame *frmCustomize::swatchClicked(QObject *watched) const
{
    if (watched == frameMainBackgroundColor)
        return frameMainBackgroundColor;
    if (watched == frameDescriptionTextColor)
        return frameDescriptionTextColor;
    return nullptr;
}

bool frmCustomize::eventFilter(QObject *watched, QEvent *event)
{
    // Acts when the button is let go, as a push button does. Which mouse button it was is not
    // asked.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (QFrame *swatch = swatchClicked(watched)) {
            // Runs the colour picker to its end inside the filter; the swatch is repainted there
            // if a colour was chosen.
            colorSwatch_Click(swatch);
            // Ends the event here, so the swatch does not handle the release as well.
            return true;
        }
    }
    // Everything else goes to the base class, whose own filtering would stop working if this
    // returned false directly.
    return CFormBase::eventFilter(watched, event);
}
