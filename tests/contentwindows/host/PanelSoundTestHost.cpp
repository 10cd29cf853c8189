/*
 * Hosts the panel or sound presenter in a bare form, so that tests can drive its list, queue and
 * layout without the real window. The constructor builds the controls, form support and a status
 * bar of its own. Load then runs the common form preparations, and Form_PrepareToShow creates the
 * presenter and fills the list. Load has to come before anything that uses the presenter, such as
 * cmdOK_Click.
 */
#include "PanelSoundTestHost.h"

#include "contentwindows/CPanelPresentationManager.h"
#include "contentwindows/CPanelSoundPresentationManager_Layout.h"
#include "contentwindows/CSoundPresentationManager.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QPushButton>

PanelSoundTestHost::PanelSoundTestHost(bool sound, bool picker)
    : CFormBase(QStringLiteral("frmPanelSoundTestHost"))
    , sound(sound)
    , picker(picker)
    , statusBar(std::make_unique<QStatusBar>())
{
    controls = CPanelSoundWindowControls::Create(this, sound, picker);
    // Only a picker is merely hidden on close, so its choice can still be read afterwards.
    setHidesOnClose(picker);
    support = new CFormSupport(this);
    PanelSound_WindowSizes_Get(sound, picker, support->lngForm_Width_Default, support->lngForm_Height_Default,
                               support->lngForm_Width_Min, support->lngForm_Height_Min);
    const QString kind = sound ? QStringLiteral("Sound") : QStringLiteral("Panel");
    // The section is singular for a picker and plural for an edit window: "Select Sound", but
    // "Edit Sounds".
    support->sRegistrySection = picker ? QStringLiteral("Select ") + kind : QStringLiteral("Edit ") + kind + "s";
    statusBar->resize(600, 26);
    StatusBar_Panels_Setup(statusBar.get());
}

PanelSoundTestHost::~PanelSoundTestHost()
{
    // Without a Load there may be no presenter to close.
    if (presenter)
        presenter->Class_Close();
}

void PanelSoundTestHost::Load()
{
    support->setFrmHost(this);
    support->CommonPreparations();
}

void PanelSoundTestHost::Form_PrepareToShow()
{
    if (sound)
        presenter = new CSoundPresentationManager(this);
    else
        presenter = new CPanelPresentationManager(this);
    // Held off while settings, set-up and the first rebuild fill the controls, and turned on again
    // as the last step.
    presenter->boolAllowChangesToAffectData = false;
    presenter->frmHost = this;
    presenter->mCFormSupport = support;
    presenter->stsbarForm = statusBar.get();
    // The presenter gets its controls here, before the settings load, Setup and rebuild that
    // follow.
    controls.Presenter_Bind(*presenter);
    presenter->boolSelectMode = picker;
    presenter->Form_Settings_Load();
    presenter->Setup();
    presenter->CFlipBarPresentationMgr->SearchBar_Initialize(
        controls.cmdResetSearchFilter, controls.lblSearchBarFindWhat, controls.cboSearchBarCriteria, controls.cmdSearch,
        controls.chkSearchBarMatchCase, controls.chkSearchBarMatchWholeWord);
    presenter->CFlipBarPresentationMgr->FilterBar_Initialize(controls.cmdResetFilter);
    presenter->Form_Rebuild(false, true);
    presenter->boolAllowChangesToAffectData = true;
}

void PanelSoundTestHost::Form_Resize_FinalPositions()
{
    // Counts every call, also those that return below without placing anything.
    ++layouts;
    if (!presenter || !Form_IsVisibleAndNotMinimized(this))
        return;
    const CPanelSoundWindowControls &c = controls;
    if (auto *panels = qobject_cast<CPanelPresentationManager *>(presenter))
        panels->Panel_Resize_FinalPositions(this, c.lblHeader, c.lvwItems, c.imagePanel, c.cmdItem_ViewReport,
                                            c.lblItemNameHdr, c.lblConfigurationFile, c.lblItemFolderHdr, c.lblAlias,
                                            c.cmdGotoAlias, c.cmdHelp, c.cmdOK, c.cmdRepair);
    else if (auto *sounds = qobject_cast<CSoundPresentationManager *>(presenter))
        sounds->Form_Resize_FinalPositions(this, c.lblHeader, c.lvwItems, c.lvwSoundItems, c.cmdItem_ViewReport,
                                           c.lblItemNameHdr, c.lblConfigurationFile, c.lblItemFolderHdr, c.lblAlias,
                                           c.cmdGotoAlias, c.cmdHelp, c.cmdOK, c.cmdRepair);
    // The window's own buttons on the bottom row.
    const qint32 top = Control_Top_Get(c.cmdHelp);
    // These buttons are placed from cmdHelp and cmdOK, so the presenter's layout above must have
    // run first. Cancel ends 75 left of OK: with OK at 6000 and Cancel 1200 wide, it starts at
    // 4725.
    if (picker) {
        Control_Top_Put(c.cmdCancel, top);
        Control_Left_Put(c.cmdCancel, Control_Left_Get(c.cmdOK) - Control_Width_Get(c.cmdCancel) - 75);
    } else {
        // Rebuild must be placed before the add-ons button, whose left edge is worked out from it.
        Control_Top_Put(c.cmdRebuild, top);
        Control_Left_Put(c.cmdRebuild, Control_Left_Get(c.cmdHelp) + Control_Width_Get(c.cmdHelp) + 75);
        Control_Top_Put(c.cmdItemAddons, top);
        Control_Left_Put(c.cmdItemAddons, Control_Left_Get(c.cmdRebuild) + Control_Width_Get(c.cmdRebuild) + 75);
    }
}

void PanelSoundTestHost::cmdOK_Click()
{
    ++okClicks;
    // The presenter records the choice before the form stops counting as cancelled. The form is
    // not closed here.
    presenter->Select_Choice_Take();
    mboolExitTypeCancel = false;
}

QString PanelSoundTestHost::primaryText() const
{
    // A missing panel and a blank one both give an empty text.
    CStatusBarPanel *panel = StatusBar_Panel(statusBar.get(), QStringLiteral("Primary"));
    return panel ? panel->text() : QString();
}
