/*
 * Builds and runs the window that lists panels or sounds, either for editing or as a picker,
 * depending on two constructor flags. The constructor creates the controls and connects the
 * buttons; Form_PrepareToShow later creates a panel or sound presenter and hands it those
 * controls. Until then m_presenter is null, so the members that use it test it first. Clicks and
 * keys pass through the window to the presenter and its bars. An edit window unloads on OK, while
 * a picker hides and leaves its choice in the presenter for the caller to read.
 */
#include "contentwindows/frmPanelSound_Window.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "contentwindows/CControlMgr_lvwSoundItems.h"
#include "contentwindows/CPanelPresentationManager.h"
#include "contentwindows/CPanelSoundPresentationManager_Layout.h"
#include "contentwindows/CSoundPresentationManager.h"
#include "contentwindows/frmPanel_Edit.h"
#include "contentwindows/frmPanel_Select.h"
#include "contentwindows/frmSound_Edit.h"
#include "contentwindows/frmSound_Select.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/CFormKeyPreview.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

frmPanelSound_Window::frmPanelSound_Window(const QString &formName, bool sound, bool picker, QWidget *parent)
    : CFormBase(formName, parent), m_sound(sound), m_picker(picker)
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    const QString kind = sound ? QStringLiteral("Sound") : QStringLiteral("Panel");
    // Only the edit titles take the final s: sound without picker gives "Edit Sounds", and panel
    // with picker gives "Select Panel".
    setWindowTitle(picker ? QStringLiteral("Select ") + kind : QStringLiteral("Edit ") + kind + QLatin1Char('s'));
    // A picker has to outlive its closing, because the caller reads the choice from it afterwards.
    if (picker)
        setHidesOnClose(true);
    else
        setMDIChild(true);
    // Must come before Controls_Connect, which takes its button pointers from this structure.
    // Buttons that a form of the window may lack, such as Cancel, are tested for null there.
    controls = CPanelSoundWindowControls::Create(this, sound, picker);
    Controls_Connect();

    Guard_Step(this, [] { MousePointer_Set(11); });
    m_formSupport = new CFormSupport(this);
    PanelSound_WindowSizes_Get(sound, picker, m_formSupport->lngForm_Width_Default,
                               m_formSupport->lngForm_Height_Default, m_formSupport->lngForm_Width_Min,
                               m_formSupport->lngForm_Height_Min);
    // The section name is the title as it stands now. A picker whose caption is changed later
    // through Caption_Set still keeps this section.
    m_formSupport->sRegistrySection = windowTitle();
    m_formSupport->setFrmHost(this);
    MousePointer_Set(0);
    // The window sees its keys before the focused control does; a hidden
    // picker takes none.
    m_keyPreview = new CFormKeyPreview(this, [this](int &keyCode, int shift) {
        if (isVisible())
            Form_KeyDown(keyCode, shift);
    });
    Guard_Step(this, [this] { m_formSupport->CommonPreparations(); });
}

frmPanelSound_Window::~frmPanelSound_Window()
{
    // Goes first, because its callback captures this window and calls Form_KeyDown; it must not
    // outlive the members that handler uses.
    delete m_keyPreview;
}

// Runs in the constructor, before there is a presenter, so each connection stores only which
// presenter method to call and looks up m_presenter at the moment of the click. A click that comes
// before Form_PrepareToShow is ignored.
void frmPanelSound_Window::Controls_Connect()
{
    const CPanelSoundWindowControls &c = controls;
    auto wire = [this](QPushButton *button, void (CPanelSoundPresentationManager::*member)()) {
        if (!button)
            return;
        connect(button, &QPushButton::clicked, this, [this, member] {
            // The step holds the presenter itself rather than a second capture of the window.
            CPanelSoundPresentationManager *presenter = m_presenter;
            if (presenter)
                Guard_Step(this, [presenter, member] { (presenter->*member)(); });
        });
    };
    wire(c.cmdItemAddons, &CPanelSoundPresentationManager::cmdItemAddons_Click);
    wire(c.cmdItemCfg, &CPanelSoundPresentationManager::cmdItemCfg_Click);
    wire(c.cmdItem_ViewReport, &CPanelSoundPresentationManager::cmdItem_ViewReport_Click);
    wire(c.cmdRepair, &CPanelSoundPresentationManager::cmdRepair_Click);
    // OK and Cancel go to the window's own handlers, since they decide whether the window closes
    // or hides. OK is connected without a null test, so both forms of the window must have it.
    connect(c.cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
    if (c.cmdCancel)
        connect(c.cmdCancel, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdCancel_Click(); }); });
}

// --- Preparation ------------------------------------------------------------------------------------

void frmPanelSound_Window::Form_ImageList_Build()
{
    mimglst32x32x256_Green = new ImageList(this);
    mimglst32x32x256_Green->setObjectName(QStringLiteral("mimglst32x32x256_Green"));
    // The key given here must match the one used to fetch the picture for the report button below.
    ImageList_ResourceImage_Add(*mimglst32x32x256_Green, QStringLiteral("REPORT_VIEW_32x32"), 32, 0, 255, 0);
    Control_Picture_FromImageList(controls.cmdItem_ViewReport, *mimglst32x32x256_Green,
                                  QStringLiteral("REPORT_VIEW_32x32"), QColor(0, 255, 0));
    if (controls.imagePanel)
        Control_MouseIcon_FromResource(this, controls.imagePanel, QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"), 32,
                                       0, 255, 0);
}

// Ties a list's report to the view it reads from and to this window's status bar. The report keeps
// the address of the list's support object. Sound windows call this twice, once for each of their
// lists.
void frmPanelSound_Window::Report_Wire(CListManagerFrame &list, ListView *view)
{
    CListViewSupport &support = list.ListViewSupport();
    support.Reporting().lvwReportSource = view;
    support.Reporting().lvwReportSource_CListViewSupport = &support;
    support.Reporting().stsbarForm = ControlStatusBar_Get();
}

// Creates the presenter, connects it to the window and fills the list. The presenter gets its
// host, lists, status bar and controls before Setup, and the search and filter bars get theirs
// before the first Form_Rebuild. Call it once per window, since each call creates a new presenter
// and puts it in m_presenter.
void frmPanelSound_Window::Form_PrepareToShow()
{
    // An error ends the preparation at its step; the window still opens, sized and placed.
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    const CPanelSoundWindowControls &c = controls;
    Form_ImageList_Build();
    for (QPushButton *button : {c.cmdHelp, c.cmdOK}) {
        // The larger value wins: a button 900 wide grows to 1215, while one 1500 wide keeps its
        // width.
        Control_Width_Put(button, qMax<qint32>(1215, Control_Width_Get(button)));
        Control_Height_Put(button, 390);
    }
    Control_Icon_FromResource(this, this, m_sound ? QStringLiteral("SOUNDS_32X32X256") : QStringLiteral("PANELS_32X32X256"),
                              32, 128, 64, 64);
    if (c.cmdCancel)
        Widget_ToolTip_SetPlain(c.cmdCancel, ToolTipText_Cancel_Get());

    // From here on the presenter's class tells the two kinds apart: later code uses qobject_cast
    // to reach what only the panel or only the sound presenter offers.
    if (m_sound)
        m_presenter = new CSoundPresentationManager(this);
    else
        m_presenter = new CPanelPresentationManager(this);
    CPanelSoundPresentationManager &p = *m_presenter;
    // Stays false while settings are loaded, the presenter is set up and the list is first built,
    // and turns true at the end. Keep steps that fill the controls between the two assignments.
    p.boolAllowChangesToAffectData = false;
    p.CProgressBarEx = nullptr; // the program's shared bar
    p.frmHost = this;
    p.mCFormSupport = m_formSupport;
    p.lvwItems = c.lvwItems;
    Report_Wire(*p.listManager(), c.lvwItems);
    if (auto *sounds = qobject_cast<CSoundPresentationManager *>(m_presenter))
        Report_Wire(*sounds->CControlMgr_lvwSoundItems, c.lvwSoundItems);
    p.stsbarForm = ControlStatusBar_Get();
    c.Presenter_Bind(p);
    // Set ahead of Form_Settings_Load and Setup, so both run with the mode already in place.
    p.boolSelectMode = m_picker;
    p.Form_Settings_Load();
    p.Setup();
    p.CFlipBarPresentationMgr->SearchBar_Initialize(c.cmdResetSearchFilter, c.lblSearchBarFindWhat,
                                                     c.cboSearchBarCriteria, c.cmdSearch, c.chkSearchBarMatchCase,
                                                     c.chkSearchBarMatchWholeWord);
    p.CFlipBarPresentationMgr->FilterBar_Initialize(c.cmdResetFilter);
    p.Form_Rebuild(false, true);
    p.boolAllowChangesToAffectData = true;
    Control_SetFocus(c.lvwItems);
}

// --- Layout ---------------------------------------------------------------------------------------------

void frmPanelSound_Window::Form_Resize_FinalPositions()
{
    // Nothing is laid out without a presenter or while the window is hidden or minimized, which is
    // why showEvent and Form_Activate call this method again.
    if (!m_presenter || !Form_IsVisibleAndNotMinimized(this))
        return;
    const CPanelSoundWindowControls &c = controls;
    if (auto *panels = qobject_cast<CPanelPresentationManager *>(m_presenter))
        panels->Panel_Resize_FinalPositions(this, c.lblHeader, c.lvwItems, c.imagePanel, c.cmdItem_ViewReport,
                                            c.lblItemNameHdr, c.lblConfigurationFile, c.lblItemFolderHdr, c.lblAlias,
                                            c.cmdGotoAlias, c.cmdHelp, c.cmdOK, c.cmdRepair);
    else if (auto *sounds = qobject_cast<CSoundPresentationManager *>(m_presenter))
        sounds->Form_Resize_FinalPositions(this, c.lblHeader, c.lvwItems, c.lvwSoundItems, c.cmdItem_ViewReport,
                                           c.lblItemNameHdr, c.lblConfigurationFile, c.lblItemFolderHdr, c.lblAlias,
                                           c.cmdGotoAlias, c.cmdHelp, c.cmdOK, c.cmdRepair);
    // The presenter's layout has just placed Help and OK. The buttons below are positioned from
    // those two, so this part has to follow it.
    const qint32 top = Control_Top_Get(c.cmdHelp);
    if (m_picker) {
        // Cancel stands just left of OK.
        Control_Top_Put(c.cmdCancel, top);
        // With OK at 6000 and Cancel 1215 wide, Cancel starts at 6000 - 1215 - 75 = 4710.
        Control_Left_Put(c.cmdCancel, Control_Left_Get(c.cmdOK) - Control_Width_Get(c.cmdCancel) - 75);
    } else {
        Control_Top_Put(c.cmdRebuild, top);
        // Rebuild must be placed before the add-ons button, whose position is worked out from it.
        // With Help at 120 and widths of 1215, Rebuild starts at 1410 and the add-ons button at
        // 2700.
        Control_Left_Put(c.cmdRebuild, Control_Left_Get(c.cmdHelp) + Control_Width_Get(c.cmdHelp) + 75);
        Control_Top_Put(c.cmdItemAddons, top);
        Control_Left_Put(c.cmdItemAddons, Control_Left_Get(c.cmdRebuild) + Control_Width_Get(c.cmdRebuild) + 75);
    }
}

void frmPanelSound_Window::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

// --- Events ----------------------------------------------------------------------------------------------

void frmPanelSound_Window::Form_ChangeLevel_Act()
{
    if (m_picker || !m_presenter)
        return;
    Guard_Step(this, [this] {
        // A Tag of 10 or 20 rebuilds the list in either kind of edit window. Another number does
        // so only where it equals the level the presenter reports, so it can reach one kind and
        // pass over the other.
        const qint32 level = Text_ToLong(Tag);
        if (level == 10 || level == 20 || level == m_presenter->ChangeLevel())
            m_presenter->Form_Rebuild(false, true);
    });
}

void frmPanelSound_Window::Form_Activate()
{
    if (m_picker || !m_presenter)
        return;
    // Comes first, so that an outdated list is rebuilt before the layout is done and the focus
    // goes to it.
    Form_ChangeLevel_Act();
    // The first activation keeps the status text the window opened with.
    if (m_formSupport->boolAllowFormActivateMessageClear)
        ControlStatusBar_PanelText_Set(QString());
    else
        m_formSupport->boolAllowFormActivateMessageClear = true;
    Form_Resize_FinalPositions();
    Control_SetFocus(controls.lvwItems);
}

void frmPanelSound_Window::Form_KeyDown(int &keyCode, int shift)
{
    if (!m_presenter)
        return;
    CPanelSoundPresentationManager &p = *m_presenter;
    // Keeps the original code, because the bars may change keyCode before the second F1 test in
    // the picker branch.
    const int key = keyCode;
    if (m_picker) {
        // Every key, F1 included, reaches the bars too.
        if (key == Qt::Key_F1)
            HelpTopic_Show(p.traits().helpTopic);
        p.CFlipBarPresentationMgr->Form_KeyDown(keyCode, shift);
        if (key == Qt::Key_F1)
            keyCode = 0;
        return;
    }
    if (key == Qt::Key_F1) {
        HelpTopic_Show(p.traits().helpTopic);
    } else if (key == Qt::Key_F5) {
        p.Form_Rebuild(false, true);
    } else if (key == Qt::Key_F7 && !m_sound) {
        // Panel windows only. In a sound window F7 fails the test and goes on to the bars like an
        // ordinary key.
        p.Item_Picture_Set(false);
    } else if (key == Qt::Key_W) {
        // Ctrl alone: the add-on window for the selected rows; W otherwise does nothing.
        if (shift != 2)
            return;
        QStringList keys;
        p.listManager()->Items_Selected_Get(keys);
        p.Item_WorkWith(keys);
    } else {
        p.CFlipBarPresentationMgr->Form_KeyDown(keyCode, shift);
        return;
    }
    // Zero tells the caller that the key has been used. W without Ctrl returned earlier with its
    // code unchanged, and keys given to the bars returned with whatever the bars left in keyCode.
    keyCode = 0;
}

void frmPanelSound_Window::cmdOK_Click()
{
    // An edit window has no choice to hand over, so OK simply unloads it.
    if (!m_picker) {
        CurrentProcedureName = QStringLiteral("Private Sub cmdOK_Click");
        ControlStatusBar_PanelText_Set(QString());
        Form_Unload();
        return;
    }
    CurrentProcedureName = m_sound ? QStringLiteral("Private Sub cmdOK_Click") : QStringLiteral("Public Sub cmdOK_Click");
    if (!m_presenter)
        return;
    // The choice is the package the details pane shows, and there must be one.
    CControlMgr_lvwPanelSound &list = *m_presenter->listManager();
    // The selection total is read only after the analysis has succeeded. With no row or two rows
    // selected, OK does nothing and the picker stays open.
    if (!list.Analysis_BringUpToDate() || list.lngSelectedItems_Total != 1)
        return;
    // The choice and the flag are stored before hide, so Choice_Get and ExitTypeCancel already
    // reflect this OK when the caller continues.
    m_presenter->Select_Choice_Take();
    mboolExitTypeCancel = false;
    hide();
}

void frmPanelSound_Window::cmdCancel_Click()
{
    // Drops the choice of an earlier OK, since the same picker can be shown again.
    if (m_presenter)
        m_presenter->Select_Choice_Clear();
    Control_SetFocus(controls.lvwItems);
    mboolExitTypeCancel = true;
    hide();
}

void frmPanelSound_Window::closeEvent(QCloseEvent *event)
{
    // The presenter closes while the window and its controls still exist, before the base class
    // handles the event.
    if (m_presenter)
        Guard_Step(this, [this] { m_presenter->Class_Close(); });
    ControlStatusBar_PanelText_Set(QString());
    CFormBase::closeEvent(event);
}

void frmPanelSound_Window::Form_Settings_Save()
{
    if (m_presenter)
        Guard_Step(this, [this] { m_presenter->Form_Settings_Save(); });
}

// --- Pickers -----------------------------------------------------------------------------------------------

frmPanelSound_Picker::frmPanelSound_Picker(const QString &formName, bool sound, QWidget *parent)
    : frmPanelSound_Window(formName, sound, true, parent)
{
}

void frmPanelSound_Picker::closeEvent(QCloseEvent *event)
{
    // An unload request always reads as Cancel; it hides the picker unless
    // it is told to unload for good or the program unloads its windows.
    mboolExitTypeCancel = true;
    if (ProgramUnloading) {
        CFormBase::closeEvent(event);
        return;
    }
    // Only this path goes through the parent window's closeEvent and so runs the presenter's
    // Class_Close. The other two go straight to CFormBase.
    if (mboolPerformTrueUnload) {
        frmPanelSound_Window::closeEvent(event);
        return;
    }
    Control_SetFocus(controls.lvwItems);
    // Hides instead of unloading because the constructor called setHidesOnClose(true) for pickers.
    CFormBase::closeEvent(event);
}

void frmPanelSound_Picker::Caption_Set(const QString &caption)
{
    setWindowTitle(caption);
}

// Like the other calls passed on to the presenter, this has no effect before Form_PrepareToShow
// has run: the value is dropped, not kept for later.
void frmPanelSound_Picker::ParentCurrentlySelectedItem_Set(const QString &item)
{
    if (Presenter())
        Presenter()->msParent_CurrentlySelectedItem = item;
}

void frmPanelSound_Picker::Select_DiscardUnwantedItems()
{
    if (Presenter())
        Presenter()->Item_Select_DiscardUnwantedItems();
}

// Only stores the file in the presenter; Select_Positioner is a separate call.
void frmPanelSound_Picker::Positioner_Set(const QString &configurationFile)
{
    if (Presenter())
        Presenter()->msPositioner_ItemConfigurationFile = configurationFile;
}

void frmPanelSound_Picker::Select_Positioner()
{
    if (Presenter())
        Presenter()->Item_Select_Positioner();
}

void frmPanelSound_Picker::PerformTrueUnload_Set(bool performTrueUnload)
{
    // Closes nothing by itself. The flag is read at the next close request, in closeEvent.
    mboolPerformTrueUnload = performTrueUnload;
}

void frmPanelSound_Picker::List_SetFocus()
{
    Control_SetFocus(controls.lvwItems);
}

void frmPanelSound_Picker::Show_Modal()
{
    Form_ShowModal();
}

void frmPanelSound_Picker::Select_AddBackDiscardedItems()
{
    if (Presenter())
        Presenter()->Item_Select_AddBackDiscardedItems();
}

bool frmPanelSound_Picker::ExitTypeCancel() const
{
    // OK with a valid selection sets this false; Cancel and a close request set it true.
    return mboolExitTypeCancel;
}

ContentSelectChoice frmPanelSound_Picker::Choice_Get() const
{
    // Without a presenter the caller gets a default-constructed choice, and firstWindowTitle is
    // filled only by panel pickers. The picker's closeEvent does not call Select_Choice_Clear as
    // Cancel does, so check ExitTypeCancel before relying on these values.
    ContentSelectChoice choice;
    if (const CPanelSoundPresentationManager *p = Presenter()) {
        choice.name = p->msSelected_ItemName;
        choice.configurationFile = p->msSelected_ItemConfigurationFile;
        choice.alias = p->msSelected_ItemAlias;
        if (const auto *panels = qobject_cast<const CPanelPresentationManager *>(p))
            choice.firstWindowTitle = panels->msSelected_PanelFirstWindowTitle;
    }
    return choice;
}

// --- Registration -------------------------------------------------------------------------------------------

void frmPanelSound_Windows_Register()
{
    // Registration creates no window. Each factory makes a new one, without a parent, every time
    // it is called, and the name must match the one callers ask for.
    Forms_Factory_Register(QStringLiteral("frmPanel_Edit"), [] { return new frmPanel_Edit; });
    Forms_Factory_Register(QStringLiteral("frmSound_Edit"), [] { return new frmSound_Edit; });
    Forms_Factory_Register(QStringLiteral("frmPanel_Select"), [] { return new frmPanel_Select; });
    Forms_Factory_Register(QStringLiteral("frmSound_Select"), [] { return new frmSound_Select; });
}
