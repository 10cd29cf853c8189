/*
 * Builds the controls of a window that lists add-ons, hands them to a CAddonPresentationManager
 * and passes loading, saving, resizing and start-up on to it. The window owns the controls and the
 * presenter; the presenter works on them through the pointers it is given. The building steps
 * depend on one another: ListWindow_Prepare comes before Presenter_Make, controls are created
 * before they are handed over, and the subset is handed over before the filters are filled from
 * it. The form loads itself at the first show, and layout waits until it is visible.
 */
#include "browser/CAddonListWindow.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormKeyPreview.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

CAddonListWindow::CAddonListWindow(const QString &formName, QWidget *parent) : CFormBase(formName, parent) {}

CAddonListWindow::~CAddonListWindow()
{
    // Goes while the controls it points to still exist: Qt deletes the child widgets later, in the
    // base class's destructor.
    m_presenter.reset();
}

void CAddonListWindow::Form_Settings_Load()
{
    if (m_presenter)
        m_presenter->Form_Settings_Load();
}

void CAddonListWindow::Form_Settings_Save()
{
    if (m_presenter)
        Guard_Step(this, [this] { m_presenter->Form_Settings_Save(); });
}

// Has to run ahead of FormSupport_Prepare and Presenter_Make, which both use the mCFormSupport
// made here.
void CAddonListWindow::ListWindow_Prepare(const QString &section)
{
    mCFormSupport = new CFormSupport(this);
    mCFormSupport->lngForm_Height_Min = ListWindow_MinHeight;
    mCFormSupport->lngForm_Width_Min = ListWindow_MinWidth;
    mCFormSupport->sRegistrySection = section;
    // The minimum is kept in twips for the form support, while Qt counts in pixels, hence the
    // conversion.
    setMinimumSize(Pixels_FromTwips(QSize(ListWindow_MinWidth, ListWindow_MinHeight)));
    // The window sees its keys before the focused control does.
    new CFormKeyPreview(this, [this](int &keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

void CAddonListWindow::FormSupport_Prepare()
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    mCFormSupport->setFrmHost(this);
    Guard_Step(this, [this] { mCFormSupport->CommonPreparations(); });
}

void CAddonListWindow::Form_Load()
{
    FormSupport_Prepare();
    Control_SetFocus(lvwAddons);
}

// Makes the process queue and the presenter and sets the fields that need no controls. The window
// keeps ownership; the reference holds until the window is destroyed or a second call replaces the
// presenter.
CAddonPresentationManager &CAddonListWindow::Presenter_Make(qint32 hostKind, QStatusBar *statusBar)
{
    mcolProcessQueue = new CProcessQueue(this, statusBar);
    mcolProcessQueue->timer()->setInterval(ProcessQueueInterval);
    m_presenter = std::make_unique<CAddonPresentationManager>();
    CAddonPresentationManager &p = *m_presenter;
    p.enumHostClient = hostKind;
    p.boolAllowChangesToAffectData = false;
    // The program's shared progress bar.
    p.CProgressBarEx = nullptr;
    p.stsbarForm = statusBar;
    p.frmHost = this;
    p.mCFormSupport = mCFormSupport;
    p.colProcessQueue = mcolProcessQueue;
    return p;
}

void CAddonListWindow::Form_LoadNow()
{
    if (m_loaded)
        return;
    // Set before the load and not after it: should Form_Load make the window visible, setVisible
    // would come back here and load again.
    m_loaded = true;
    Form_Load();
}

// In Qt show() calls setVisible(true), so the first show loads the form before anything is on the
// screen. Hiding a window that was not shown does not load it.
void CAddonListWindow::setVisible(bool visible)
{
    if (visible)
        Form_LoadNow();
    CFormBase::setVisible(visible);
}

void CAddonListWindow::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// Resize events that arrive before the window is visible do no layout, so it is made up for here.
void CAddonListWindow::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void CAddonListWindow::Header_Width_Set(QLabel *header)
{
    // The literals take 415 + 60 + 75 = 550 twips; the two form offsets and three times
    // Layout_Twips315 come on top. In a window too narrow for that the result is zero or less, and
    // the header keeps its old width.
    const qint32 width = Form_Width_Get(this) - 415 - glngFormRightOffset - 3 * Layout_Twips315 - 60 -
                         (glngFormLeftOffset + 75);
    if (width > 0)
        header->resize(Pixels_FromTwips(width), header->height());
}

// Stores the choice and nothing more: it takes effect when Subset_HandOver copies it to the
// presenter, so it has to be called first.
void CAddonListWindow::Form_Subsetting_Set(qint32 enumAddonInstallationCategory, qint32 enumAddonTypeCategory,
                                           const QStringList &sarrayAddonKeysToWorkWith)
{
    m_status = enumAddonInstallationCategory;
    m_type = enumAddonTypeCategory;
    m_keys = sarrayAddonKeysToWorkWith;
}

void CAddonListWindow::Subset_HandOver(CAddonPresentationManager &p) const
{
    p.enumAddonInstallationCategory = m_status;
    p.enumAddonTypeCategory = m_type;
    p.Addons_SubsettingByMasterKey_Set(m_keys);
    p.CControlMgr_lvwAddonItems().boolRightClickMenu_AllowRemovalOptions = true;
    p.boolRightClickMenu_AllowRemovalMenuItems = true;
}

void CAddonListWindow::StartingConfiguration_Apply()
{
    if (!m_presenter)
        return;
    // The label is measured after the starting configuration, so that a text set there counts; one
    // that needs 200 pixels gets 208. The layout runs last, on the sizes and the frame set before
    // it.
    m_presenter->Form_SetStartingConfiguration();
    lblNoAddonsToWorkWith->resize(lblNoAddonsToWorkWith->sizeHint().width() + 8, lblNoAddonsToWorkWith->height());
    m_presenter->tabstripAddon_SelectedFrame_Show();
    Form_Resize_FinalPositions();
}

void CAddonListWindow::Form_Resize_FinalPositions()
{
    // Without a presenter, or while hidden or minimized, sizes are left as they are; the next show
    // or resize event comes back here.
    if (!m_presenter || !Form_IsVisibleAndNotMinimized(this))
        return;
    Header_Width_Set(lblHeader);
    m_presenter->Form_Resize_FinalPositions();
}

// Qt's default tab order follows creation, so the bars, list and tabs made here precede the
// buttons of ListBottom_Create when that is called afterwards.
void CAddonListWindow::ListTop_Create(const QString &headerCaption)
{
    lblHeader = Label_Create(this, "lblHeader", headerCaption);
    lblNoAddonsToWorkWith = Label_Create(this, "lblNoAddonsToWorkWith");
    lblNoAddonsToWorkWith->setAlignment(Qt::AlignCenter);
    lblNoAddonsToWorkWith->hide();

    Bars_Create(true);

    lvwAddons = Control_Create<ListView>(this, "lvwAddons");

    tabstripAddon = Control_Create<QTabBar>(this, "tabstripAddon");
    tabstripAddon->setDrawBase(false);
    tabstripAddon->setExpanding(false);
}

void CAddonListWindow::ListBottom_Create()
{
    txtHiddenUtility = LineEdit_Create(this, "txtHiddenUtility");
    txtHiddenUtility->hide();

    // The & makes the next letter an Alt shortcut: Alt+H, Alt+R and Alt+O.
    cmdHelp = CommandButton_Create(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdRebuild = CommandButton_Create(this, "cmdRebuild", QStringLiteral("&Rebuild"));
    cmdOK = CommandButton_Create(this, "cmdOK", QStringLiteral("&OK"));
}

// Without date and status six members stay unset. Bars_Start and Filters_Fill test some of them
// for null to tell the two layouts apart, so these members have to start as null.
void CAddonListWindow::Bars_Create(bool withDateAndStatus)
{
    imageFlipBarToggler = Label_Create(this, "imageFlipBarToggler");
    imageSearchBar = Label_Create(this, "imageSearchBar");
    imageFilterBar = Label_Create(this, "imageFilterBar");
    frameSearchBar = Frame_Create(this, "frameSearchBar");
    lblSearchBarFindWhat = Label_Create(frameSearchBar, "lblSearchBarFindWhat");
    cboSearchBarCriteria = ComboBox_Create(frameSearchBar, "cboSearchBarCriteria", true);
    cmdSearch = Button_Create(frameSearchBar, "cmdSearch", QStringLiteral("Search"));
    chkSearchBarMatchCase = CheckBox_Create(frameSearchBar, "chkSearchBarMatchCase");
    chkSearchBarMatchWholeWord = CheckBox_Create(frameSearchBar, "chkSearchBarMatchWholeWord");
    cmdResetSearchFilter = Button_Create(frameSearchBar, "cmdResetSearchFilter", QStringLiteral("Clear"));
    frameFilterBar = Frame_Create(this, "frameFilterBar");
    cboAddonTypeCategory = ComboBox_Create(frameFilterBar, "cboAddonTypeCategory");
    cmdResetFilter = Button_Create(frameFilterBar, "cmdResetFilter", QStringLiteral("Clear"));
    frameSearchBar->hide();
    frameFilterBar->hide();
    if (!withDateAndStatus)
        return;
    imageStatusFilterBar = Label_Create(this, "imageStatusFilterBar");
    cboAddonDateFilter = ComboBox_Create(frameFilterBar, "cboAddonDateFilter");
    cmdResetDateFilter = Button_Create(frameFilterBar, "cmdResetDateFilter", QStringLiteral("Clear"));
    frameStatusFilterBar = Frame_Create(this, "frameStatusFilterBar");
    cboAddonInstallationCategory = ComboBox_Create(frameStatusFilterBar, "cboAddonInstallationCategory");
    cmdResetStatusFilter = Button_Create(frameStatusFilterBar, "cmdResetStatusFilter", QStringLiteral("Clear"));
    frameStatusFilterBar->hide();
}

// Copies pointers, so it has to follow Bars_Create; controls made later would not reach the
// presenter. In the short layout the date and status pointers go over as null.
void CAddonListWindow::Bars_HandOver(CAddonPresentationManager &p) const
{
    p.imageFlipBarToggler = imageFlipBarToggler;
    p.imageFilterBar = imageFilterBar;
    p.imageStatusFilterBar = imageStatusFilterBar;
    p.imageSearchBar = imageSearchBar;
    p.frameSearchBar = frameSearchBar;
    p.cmdResetSearchFilter = cmdResetSearchFilter;
    p.lblSearchBarFindWhat = lblSearchBarFindWhat;
    p.cboSearchBarCriteria = cboSearchBarCriteria;
    p.cmdSearch = cmdSearch;
    p.chkSearchBarMatchCase = chkSearchBarMatchCase;
    p.chkSearchBarMatchWholeWord = chkSearchBarMatchWholeWord;
    p.frameFilterBar = frameFilterBar;
    p.cmdResetFilter = cmdResetFilter;
    p.cboAddonTypeCategory = cboAddonTypeCategory;
    p.frameStatusFilterBar = frameStatusFilterBar;
    p.cmdResetStatusFilter = cmdResetStatusFilter;
    p.cboAddonInstallationCategory = cboAddonInstallationCategory;
    p.cmdResetDateFilter = cmdResetDateFilter;
    p.cboAddonDateFilter = cboAddonDateFilter;
}

void CAddonListWindow::Bars_Start(CAddonPresentationManager &p) const
{
    // The bars get their controls first and Setup runs last. The status filter bar is left out
    // when Bars_Create made no button for it.
    CFlipBarPresentationMgr &bars = p.CFlipBarPresentationMgr();
    bars.SearchBar_Initialize(cmdResetSearchFilter, lblSearchBarFindWhat, cboSearchBarCriteria, cmdSearch,
                              chkSearchBarMatchCase, chkSearchBarMatchWholeWord);
    bars.FilterBar_Initialize(cmdResetFilter);
    if (cmdResetStatusFilter)
        bars.StatusFilterBar_Initialize(cmdResetStatusFilter);
    bars.Setup(CFlipBarPresentationMgr::SearchBar);
}

void CAddonListWindow::Filters_Fill(CAddonPresentationManager &p, int dateIndex, bool withRemoved) const
{
    // Filling comes before selecting, as there is nothing to select in an empty box. The
    // selections come from the presenter's categories, so Subset_HandOver has to run first.
    ComboBox_CategoryFilter_Fill(cboAddonTypeCategory);
    ComboBox_CategoryFilter_Select(cboAddonTypeCategory, p.enumAddonTypeCategory);
    if (cboAddonDateFilter) {
        ComboBox_DateFilter_Fill(cboAddonDateFilter);
        cboAddonDateFilter->setCurrentIndex(dateIndex);
        // The entry shown is the filter the first load applies.
        p.lngDaysOldLimiter = ComboBox_DateFilter_PeriodGet(cboAddonDateFilter);
    }
    if (cboAddonInstallationCategory) {
        ComboBox_AddonStatusFilter_Fill(cboAddonInstallationCategory, withRemoved);
        ComboBox_AddonStatusFilter_Select(cboAddonInstallationCategory, p.enumAddonInstallationCategory);
    }
}

void CAddonListWindow::DetailsPage_Create(QFrame *details, const QString &statusCaption)
{
    lblAuthors = Label_Create(details, "lblAuthors", QStringLiteral("Author(s):"));
    txtAuthors = LineEdit_Create(details, "txtAuthors");
    lblRating = Label_Create(details, "lblRating", QStringLiteral("Rating:"));
    cboAddonRating = ComboBox_Create(details, "cboAddonRating");
    lblDateInstalledHdr = Label_Create(details, "lblDateInstalledHdr", QStringLiteral("Installed:"));
    lblDateInstalled = Label_Create(details, "lblDateInstalled");
    lblInstallationStatusHdr = Label_Create(details, "lblInstallationStatusHdr", statusCaption);
    imageLocation = Label_Create(details, "imageLocation");
    // The labels made next are children of this group box, so their positions count from its
    // corner, and they are hidden and deleted with it.
    frameSource = new QGroupBox(QStringLiteral(" Source "), details);
    frameSource->setObjectName(QStringLiteral("frameSource"));
    lblSource_NameHdr = Label_Create(frameSource, "lblSource_NameHdr", QStringLiteral("Name:"));
    lblSource_Name = Label_Create(frameSource, "lblSource_Name");
    lblSource_SizeHdr = Label_Create(frameSource, "lblSource_SizeHdr", QStringLiteral("Size:"));
    lblSource_Size = Label_Create(frameSource, "lblSource_Size");
    lblSource_Total_FilesHdr = Label_Create(frameSource, "lblSource_Total_FilesHdr", QStringLiteral("Files:"));
    lblSource_Total_Files = Label_Create(frameSource, "lblSource_Total_Files");
    lblSource_TypeHdr = Label_Create(frameSource, "lblSource_TypeHdr", QStringLiteral("Type:"));
    lblSource_Type = Label_Create(frameSource, "lblSource_Type");
    // A click copies a value; the pointer says so.
    for (QLabel *value : {lblDateInstalled, lblSource_Name, lblSource_Size, lblSource_Total_Files, lblSource_Type})
        value->setCursor(Qt::PointingHandCursor);
}

void CAddonListWindow::DetailsPage_SizeToFont()
{
    // One label stands for the whole page: without DetailsPage_Create there is nothing to size.
    if (!lblAuthors)
        return;
    const int textHeight = fontMetrics().height() + 2;
    // Captions take their width from their text plus 4 pixels, so a caption of 50 pixels becomes
    // 54 wide. The source values below keep their width and get just the new height.
    for (QLabel *l : {lblAuthors, lblRating, lblDateInstalledHdr, lblInstallationStatusHdr, lblSource_NameHdr,
                      lblSource_SizeHdr, lblSource_Total_FilesHdr, lblSource_TypeHdr})
        l->resize(l->sizeHint().width() + 4, textHeight);
    for (QLabel *value : {lblSource_Name, lblSource_Size, lblSource_Total_Files, lblSource_Type})
        value->resize(value->width(), textHeight);
    // The date has a fixed width: 3000 twips are 200 pixels at 15 twips to the pixel.
    lblDateInstalled->resize(Pixels_FromTwips(3000), textHeight);
    txtAuthors->resize(txtAuthors->width(), txtAuthors->sizeHint().height());
    cboAddonRating->resize(Pixels_FromTwips(1800), cboAddonRating->sizeHint().height());
    imageLocation->resize(32, 32);
}

// Has to follow DetailsPage_Create, as it copies the pointers of the moment; the window keeps
// owning the controls.
void CAddonListWindow::DetailsPage_HandOver(CAddonPresentationManager &p) const
{
    p.lblAuthors = lblAuthors;
    p.txtAuthors = txtAuthors;
    p.lblRating = lblRating;
    p.cboAddonRating = cboAddonRating;
    p.lblDateInstalledHdr = lblDateInstalledHdr;
    p.lblDateInstalled = lblDateInstalled;
    p.lblInstallationStatusHdr = lblInstallationStatusHdr;
    p.imageLocation = imageLocation;
    p.frameSource = frameSource;
    p.lblSource_NameHdr = lblSource_NameHdr;
    p.lblSource_Name = lblSource_Name;
    p.lblSource_SizeHdr = lblSource_SizeHdr;
    p.lblSource_Size = lblSource_Size;
    p.lblSource_TypeHdr = lblSource_TypeHdr;
    p.lblSource_Type = lblSource_Type;
    p.lblSource_Total_FilesHdr = lblSource_Total_FilesHdr;
    p.lblSource_Total_Files = lblSource_Total_Files;
}
