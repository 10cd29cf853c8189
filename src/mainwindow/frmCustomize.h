#pragma once

#include "ui/CFormBase.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class CReporting;
class IAIProgramLocation;
class IAddonImportOptions;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeWidget;
class QTreeWidgetItem;

// The options dialog ("Customize"): a tree of categories on the left, one
// page of options at a time on the right, and Help, Default All, Default Page,
// Apply, Cancel and OK along the bottom. The Apply button's enabled state is
// the unsaved-changes marker. Loading fills every page from the settings,
// Apply and OK save every page (after every page's values were checked), and
// the defaults commands only fill controls. The dialog is unloaded when it
// closes; the close box is Cancel.
class frmCustomize : public CFormBase
{
    Q_OBJECT
public:
    explicit frmCustomize(QWidget *parent = nullptr);
    ~frmCustomize() override;

    // Page keys, in tree order.
    static QStringList PageKeys();

    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_Settings_Save() override;
    void Form_Settings_Load();
    // Checks every page's values; false (with the page shown and a message)
    // when one cannot be saved. Nothing is stored.
    bool Form_Settings_Validate();
    // A page key, or "" for every page.
    void Form_Settings_LoadDefaults(const QString &pageKey);

    // The naming rules of the automatic panel and sound sub-folders.
    bool ValidateItemName(QString &sNewItemName, QString &sValidationMessage, QString &sUnused);
    bool AutoPlaceFolder_Select(qint32 folderKind, QString &folder);

    void tvwCategories_Load();
    void tvwCategories_NodeClick(QTreeWidgetItem *node);
    void cmdApply_Enable();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDefaultAll_Click();
    void cmdDefaultPage_Click();
    void cmdHelp_Click();

    // Handlers that do more than enable Apply.
    void sliderDatabaseOptimization_Change();
    void chkBitmapBackground_Click();
    void chkShowSplashScreen_Click();
    void chkImportAddons_ScanAtStartup_Click();
    void optImportAddonsStartupAutomation_Click();
    void txtThumbnailMax_Validate();
    void cmdFont_Click();
    void colorSwatch_Click(QFrame *swatch);
    void cmdChooseToolbarButtons_Click();
    void cmdImportOptions_Click();
    void cmdArchiveAddonZip_ChangeFolder_Click();
    void cmdAutoPanelFolder_Click();
    void cmdAutoSoundFolder_Click();
    void cmdAutoSceneryFolder_Click();
    void cmdCustomizeAircraftFilter_Click();
    void cmdAFCADLocation_Click();
    void cmdTrafficToolsLocation_Click();
    void cmdReporting_SelectFolder_Click();

    // Window state.
    QString msArchiveAddonZipFolder;
    QString msAutoPanelFolder;
    QString msAutoSoundFolder;
    QString msAutoSceneryFolder;
    QString msFontName;
    bool mboolImageSettingChanged = false;
    std::unique_ptr<IAddonImportOptions> mCAddonImportMgr;
    std::unique_ptr<CReporting> mCReporting;

    // The window's frame.
    QTreeWidget *tvwCategories;
    QLabel *lblCurrentCategory;
    QList<QFrame *> lines; // Line1 .. Line4
    QPushButton *cmdHelp, *cmdDefaultAll, *cmdDefaultPage, *cmdApply, *cmdCancel, *cmdOK;
    QLabel *lblHiddenUtility;
    QList<QFrame *> pages; // in PageKeys() order

    // General.
    QFrame *frameGeneral;
    QGroupBox *frmFilesAndItems, *frmZip, *frameDatabaseOptimization;
    QCheckBox *chkExplorerContextMenu, *chkUseRegisteredAppsDuringOpens, *chkActiveTooltipText,
        *chkListView_PersistentHighlighting, *chkConfirmActionsOnMultipleItems, *chkConfirmFullExtraction;
    QList<QRadioButton *> optZipCompression;
    QSlider *sliderDatabaseOptimization;
    QList<QLabel *> lblDatabaseOptimization;
    // Appearance.
    QFrame *frameAppearance;
    QGroupBox *frmDriveAndFolder, *frmColors, *frameToolbar, *frameTabs;
    QCheckBox *chkEnableDrivePullDownControls, *chkEnableFullFolderTreeViewDisplay;
    QFrame *frameMainBackgroundColor, *frameDescriptionTextColor;
    QPushButton *cmdFont, *cmdChooseToolbarButtons;
    QLabel *lblFont;
    QCheckBox *chkBitmapBackground, *chkToolbar, *chkShowToolbarCaptions, *chkShowToolbarSubmenus,
        *chkStandardToolbarStyle, *chkShowAllTabFirst;
    // Startup.
    QFrame *frameStartup;
    QGroupBox *frameSplash, *frameOpenWith;
    QCheckBox *chkShowSplashScreen, *chkPlaySplashSound;
    QLabel *lblSplashDelay;
    QSlider *sliderSplashDelay;
    QListWidget *listOpenWith;
    // Addon Import.
    QFrame *frameImportAddons;
    QGroupBox *frameImportOptions, *frameImportAddonsReport, *frameImportAddonsStartup;
    QCheckBox *chkImportAddonsShowOptionsWindow, *chkImportAddons_ScanAtStartup, *chkImportAddonsReport;
    QList<QRadioButton *> optImportAddonsStartupAutomation;
    QPushButton *cmdImportOptions;
    // Addon Installation.
    QFrame *frameAddonInstallation;
    QGroupBox *frameAIConfirmationsAndWarnings, *frameAIActions, *frameAIReport, *frameThumbs;
    QCheckBox *chkAddonInstall_ProgramFiles, *chkAddonInstallation_ArchiveFiles,
        *chkAddonInstallation_DeleteSourceFiles, *chkAddonInstallation_StartFS, *chkArchiveAddonZipFile,
        *chkAddonInstallation_ShowReport, *chkThumbnailMax;
    QPushButton *cmdArchiveAddonZip_ChangeFolder;
    QLabel *lblThumbnailMaxHdr1, *lblThumbnailMaxHdr2;
    QLineEdit *txtThumbnailMax;
    // Automation 1 and 2.
    QFrame *frameAddonInstallationAutomation, *frameAddonInstallationAutomation2;
    QGroupBox *frameAutomation, *frameAircraftAutomation, *framePanelAutomation, *frameSoundAutomation,
        *frameSceneryAutomation;
    QCheckBox *chkNeverInstallUnneededThumbFiles, *chkDescribeAddonUsingFILE_ID, *chkNameAddonUsingFILE_ID,
        *chkAutoAdvanceInstallationWizard, *chkAutoAssignPicturesToAircraft, *chkAutoAssignPicturesToPanels,
        *chkAutoPanelFolder, *chkAutoSoundFolder, *chkAutoAssignPicturesToScenery, *chkNeverInstallSceneryDatFiles,
        *chkAutoSceneryFolder;
    QLabel *lblAutoPanelFolder, *lblAutoSoundFolder, *lblAutoSceneryFolder;
    QPushButton *cmdAutoPanelFolder, *cmdAutoSoundFolder, *cmdAutoSceneryFolder;
    // Reinstallation.
    QFrame *frameAddonReinstallation;
    QGroupBox *frameARConfirmationsAndWarnings, *frameARReport;
    QCheckBox *chkConfirmReinstall, *chkAddonReinstallation_ShowReport;
    // Addon Repair.
    QFrame *frameRepair;
    QGroupBox *frameRepairOptions, *frameRepairReport;
    QList<QRadioButton *> optRepairMethod;
    QCheckBox *chkIncludePreviousFS, *chkRepairReport;
    // Addon Removal.
    QFrame *frameAddonRemoval;
    QGroupBox *frameARVConfirmationsAndWarnings, *frameARVActions, *frameARVReport;
    QCheckBox *chkAddonRemoval_Confirm, *chkAddonRemoval_ShowRunningFSWarnings, *chkAddonRemoval_IncludePictures,
        *chkAddonRemoval_ShowReport;
    // A.I. Traffic Management.
    QFrame *frameAIManagement;
    QGroupBox *frameAIProgramLocations, *framePrompting;
    QLabel *lblAFCADLocation, *lblTrafficToolsLocation;
    QPushButton *cmdAFCADLocation, *cmdTrafficToolsLocation;
    QCheckBox *chkAICloseWindowsAutomatically;
    // Aircraft.
    QFrame *frameAircraft;
    QGroupBox *frameAircraftFilter, *frameAircraftPicturePresentation, *frameAircraftValidation;
    QCheckBox *chkHidePAIAircraft, *chkHideSquawkBoxCSLAircraft, *chkHideMyTrafficAircraft;
    QPushButton *cmdCustomizeAircraftFilter;
    QComboBox *cboAircraftPanelPicturePresentation, *cboAircraftTitleChecks;
    // Reporting.
    QFrame *frameReporting;
    QGroupBox *frameReportingOptions;
    QLabel *lblReporting_ReportPath;
    QPushButton *cmdReporting_SelectFolder;
    QList<QRadioButton *> optReporting_PromptForPath;
    QCheckBox *chkReport_AutoOpenReport;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Places a control (twips).
    static void place(QWidget *widget, int left, int top, int width, int height);
    // The run-time layout, shown or not.
    void layout();
    void buildPages();
    void buildGeneral();
    void buildAppearance();
    void buildStartup();
    void buildImport();
    void buildInstallation();
    void buildAutomation();
    void buildReinstallRepairRemoval();
    void buildAIAndAircraft();
    void buildReporting();
    void connectHandlers();
    QFrame *page(const QString &name);
    QGroupBox *group(QFrame *page, const QString &name, const QString &caption, int top, int height, int width = 6300);
    QCheckBox *check(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width = 5900);
    QRadioButton *option(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                         int width = 5900);
    QLabel *label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                  int height = 255);
    // A label for a folder: a long one is drawn shortened at a backslash,
    // its last folders whole, while its text stays the whole path.
    QLabel *pathLabel(QWidget *parent, const QString &name, int left, int top, int width, int height = 255);
    QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                        int width = 1215, int height = 345);

    void lblCurrentCategory_Style();
    void lblAFCADLocation_Refresh(IAIProgramLocation &afcad);
    void lblTrafficToolsLocation_Refresh(IAIProgramLocation &trafficTools);
    void DependentControls_Enable();
    void lblFont_Refresh();
    void pathLabel_Set(QLabel *label, const QString &text);
    // Fits the captions that depend on the font: the long check boxes wrap,
    // the path labels measure their tooltips, the layout runs again.
    void captions_Fit();
    void aircraftFilter_Load();
    void aircraftFilter_Save();
    void filterSettingsPage_Show(const QString &pageKey);
    QString selectedPageKey() const;
    QFrame *swatchClicked(QObject *watched) const;

    bool mboolTwinBusy = false;
};

// Opens the options dialog modally over the main window (a new dialog each
// time) and returns when it is closed.
void frmCustomize_ShowModal();
// Registers the dialog under its name, so that windows can open it by name.
void frmCustomize_Install();
