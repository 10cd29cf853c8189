/*
 * Runs the behaviour the wizard pages have in common. Setup passes the page's controls to the list
 * managers, builds the tab strip and connects the buttons; after that the handlers here act on the
 * page through frmHost. A step change goes from cmdNext_Click or cmdPrevious_Click to the page's
 * Step_SetCurrent, while Steps_Determine finds the new neighbours in the list that Steps_Build
 * left in msarraySubSteps. Status_UpdateForCurrentStep writes an Install choice into the working
 * copy of the plan and raises its changed flag, which Form_PrepareForNextShow lowers again.
 */
#include "installwizard/CInstallWizardSubFormManager.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/CControlMgr_lvwDocItems.h"
#include "common/modArrays.h"
#include "common/modStatus.h"
#include "common/modValues.h"
#include "installwizard/CInstallWizardPage.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modImages.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTreeView>

namespace {

// An image list made on the page under its name.
ImageList *wizardPageImageList_Make(QObject *owner, const QString &name)
{
    auto *images = new ImageList(owner);
    images->setObjectName(name);
    return images;
}

} // namespace

// The list managers exist from construction, so Setup can configure them without a null test.
// Several members carry the name of their own class, hence the leading "::" wherever the class is
// meant.
CInstallWizardSubFormManager::CInstallWizardSubFormManager()
    : CControlMgr_lvwAddonItems(std::make_unique<::CControlMgr_lvwAddonItems>()),
      CControlMgr_lvwDocItems(std::make_unique<::CControlMgr_lvwDocItems>()),
      CControlMgr_lvwAddonPictureItems(std::make_unique<::CControlMgr_lvwAddonItems>()),
      sSyncText(QStringLiteral("Synchronize all Install Wizard window sizes"))
{
}

// Defaulted here and not in the header: the unique_ptr members need the complete list manager
// classes to delete them, and the header only forward-declares those.
CInstallWizardSubFormManager::~CInstallWizardSubFormManager() = default;

// --- Set-up -------------------------------------------------------------------------------------------

void CInstallWizardSubFormManager::Setup()
{
    // Without a page the manager itself becomes the owner of the image lists.
    QObject *owner = frmHost ? static_cast<QObject *>(frmHost.data()) : static_cast<QObject *>(this);

    // A hidden label, child of the page and so deleted with it. It has to exist before the list
    // managers are filled in below, because both receive its pointer.
    auto *canvas = new QLabel(frmHost);
    canvas->setObjectName(QStringLiteral("mpicGraphic"));
    canvas->hide();
    picGraphic = canvas;

    ::CListViewSupport &items = CControlMgr_lvwAddonItems->CListViewSupport;
    items.imglstRowImages =
        wizardPageImageList_Make(owner, QStringLiteral("imglstRowImages_CControlMgr_lvwAddonItems"));
    ImageList_AddonTypeIcons_Load(*items.imglstRowImages);
    items.imglstColumnHeadings =
        wizardPageImageList_Make(owner, QStringLiteral("imglstColumnHeadings_CControlMgr_lvwAddonItems"));
    ImageList_SortArrows_Load(*items.imglstColumnHeadings);
    CControlMgr_lvwDocItems->RowImages_Set(
        wizardPageImageList_Make(owner, QStringLiteral("imglstRowImages_CControlMgr_lvwDocItems")));

    // The plan's own messages appear on the page.
    if (CAddonInstallationDetails)
        CAddonInstallationDetails->stsbarForm = stsbarForm;
    // (The project's lists never edit a row's text in place.)

    ::CControlMgr_lvwAddonItems &list = *CControlMgr_lvwAddonItems;
    // These assignments copy the pointers as they are now. A control the page sets on this manager
    // after Setup does not reach the list managers by itself.
    list.frmHost = frmHost.data();
    if (lvwAddonItems)
        list.lvwAddonItems(lvwAddonItems);
    list.picGraphic = picGraphic;
    list.stsbarForm = stsbarForm;
    list.CProgressBarEx = CProgressBarEx;
    list.mcolProcessQueue = colProcessQueue;
    list.boolRightClickMenu_AllowRenameAddonItem = true;
    list.boolRightClickMenu_AllowCopyPasteFolder = true;
    list.cboPictureFilter = cboPictureFilter;

    ::CControlMgr_lvwDocItems &documents = *CControlMgr_lvwDocItems;
    documents.frmHost = frmHost.data();
    if (lvwDocumentItems)
        documents.lvwDocumentItems(lvwDocumentItems);
    documents.picGraphic = picGraphic;
    documents.stsbarForm = stsbarForm;
    documents.CProgressBarEx = CProgressBarEx;

    // The tallies are passed in a different order from their declaration, and all have the same
    // type, so the compiler would not notice two of them swapped.
    if (tabstripAddonItems && CAddonInstallationDetails)
        tabstripAddonItems_Build(tabstripAddonItems, enumAddonItemCategory, *CAddonInstallationDetails,
                                 intTrafficToolsGroupTally, intAircraftGroupTally, intPanelGroupTally,
                                 intSoundGroupTally, intTextureGroupTally, intSceneryGroupTally, intMissionGroupTally,
                                 intAFCADGroupTally);

    // Read once per Setup and kept in the member; Form_AutomaticallyAdvanceWizardToNextStep
    // consults the member, not the stored setting.
    boolAutoAdvanceInstallationWizardSteps = Registry_GetBoolean(
        RegSection_AddonInstallation(), RegValue_AdvanceAddonInstallationWizardStepsAutomatically(), false);

    // Connected after the build, whose own first selection is not a click:
    // the page shows its first tab when it rebuilds.
    if (tabstripAddonItems) {
        connect(tabstripAddonItems, &QTabBar::currentChanged, this, [this] { tabstripAddonItems_Click(); });
        // A click on the tab already selected is a click too.
        connect(tabstripAddonItems, &QTabBar::tabBarClicked, this, [this](int index) {
            // A click on another tab arrives here before the selection moves, so the indexes
            // differ and only currentChanged answers; without the comparison the handler would run
            // twice. The index is -1 for a click beside the tabs.
            if (tabstripAddonItems && index >= 0 && index == tabstripAddonItems->currentIndex())
                tabstripAddonItems_Click();
        });
    }
    // Lambda connections are not merged: a second Setup would add another one, and a single click
    // would then run the handler twice.
    if (cmdPrevious)
        connect(cmdPrevious, &QAbstractButton::clicked, this, [this] { cmdPrevious_Click(); });
    if (cmdNext)
        connect(cmdNext, &QAbstractButton::clicked, this, [this] { cmdNext_Click(); });
    Events_Connect();
}

// --- Sub-steps ---------------------------------------------------------------------------------------

void CInstallWizardSubFormManager::Steps_Build(const QStringList &colSteps)
{
    // Back to the single empty entry the member starts with, so that a second call replaces the
    // earlier steps and does not add to them.
    msarraySubSteps = QStringList{QString()};
    if (colSteps.isEmpty())
        return;
    if (cmdPrevious)
        cmdPrevious->setEnabled(false);
    if (cmdNext)
        cmdNext->setEnabled(false);
    for (const QString &step : colSteps)
        Array_Item_Append(step, msarraySubSteps);
}

void CInstallWizardSubFormManager::Steps_Determine(const QString &sCurrentStepText)
{
    // A copy: the text may be one of the neighbours that change below.
    const QString current = sCurrentStepText;
    // The neighbours come from msarraySubSteps, so Steps_Build has to run first.
    WizardSteps_Navigation_Set(current, sPreviousStep, sNextStep, sCurrentStep, cmdPrevious, cmdNext,
                               msarraySubSteps);
}

void CInstallWizardSubFormManager::cmdPrevious_Click()
{
    // Leaving before the clear below keeps the reason for the failed folder check readable in
    // "Primary".
    if (!Folder_PendingEdit_Check())
        return;
    // Passed as a copy because Step_SetCurrent takes a reference: a page that calls
    // Steps_Determine from there changes sPreviousStep while the argument is still in use.
    if (frmHost)
        frmHost->Step_SetCurrent(QString(sPreviousStep));
    // Comes after the step change, so it also wipes whatever the page wrote to "Primary" during
    // that change.
    statusPrimary_Clear();
}

void CInstallWizardSubFormManager::cmdNext_Click()
{
    if (!Folder_PendingEdit_Check())
        return;
    // A copy for the same reason as in cmdPrevious_Click: sNextStep may change during the call.
    if (frmHost)
        frmHost->Step_SetCurrent(QString(sNextStep));
    statusPrimary_Clear();
}

void CInstallWizardSubFormManager::Form_AutomaticallyAdvanceWizardToNextStep(bool boolLastStep)
{
    // Whether this is the last sub-step is the caller's word; it is not compared with
    // msarraySubSteps here.
    if (!boolAutoAdvanceInstallationWizardSteps)
        return;
    if (!boolLastStep) {
        // Goes through the click handler, so a pending folder edit can still stop an automatic
        // advance.
        if (cmdNext && cmdNext->isEnabled())
            cmdNext_Click();
        return;
    }
    if (frmHost)
        frmHost->cmdOK_Click();
}

// --- The Install box of a group --------------------------------------------------------------------------

void CInstallWizardSubFormManager::Status_UpdateForCurrentStep(qint32 category, bool allowChanges, qint32 lngGroupKey,
                                                               bool &boolInstallGroupFiles, QCheckBox *chkInstall,
                                                               QString &sMessage)
{
    // Key 0 is what a page holds while no group has been selected. On this early return sMessage
    // keeps its old text.
    if (!allowChanges || lngGroupKey <= 0)
        return;
    // A missing check box counts as not ticked.
    const bool install = chkInstall && chkInstall->isChecked();
    sMessage = install ? QStringLiteral("Install") : QStringLiteral("Do not install");
    if (::CAddonInstallationDetails *plan = CAddonInstallationDetails.get()) {
        // Tells whether the plan was given the choice; only then is the caller's flag changed too,
        // which keeps the group object and the plan in step.
        bool marked = true;
        switch (category) {
        case 1:
            plan->Panel_InstallationStatus_Modify(lngGroupKey, install);
            break;
        case 2:
            plan->Scenery_InstallationStatus_Modify(lngGroupKey, install);
            break;
        case 4:
            plan->Sound_InstallationStatus_Modify(lngGroupKey, install);
            break;
        case 5:
            plan->Texture_InstallationStatus_Modify(lngGroupKey, install);
            break;
        case 8:
            plan->Mission_InstallationStatus_Modify(lngGroupKey, install);
            break;
        default:
            marked = false;
            break;
        }
        if (marked)
            boolInstallGroupFiles = install;
    }
    CControlMgr_lvwAddonItems->CListViewSupport.Columns_Customize_ForceDisplayOfSpecifiedColumn(
        CControlMgr_lvwAddonItems->sACTION);
    // With no tab selected the caption is empty, and a ticked box gives "Install files for ''."
    const QString tab = tabstripAddonItems && tabstripAddonItems->currentIndex() >= 0
                            ? TabStrip_Tab_Caption(tabstripAddonItems, tabstripAddonItems->currentIndex())
                            : QString();
    sMessage += QStringLiteral(" files for '") + tab + QStringLiteral("'.");
    // The frame takes the working copy over only when this flag is set; without it the choice
    // would be lost on OK.
    if (CAddonInstallationDetails)
        CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
}

// --- Between showings ----------------------------------------------------------------------------------

void CInstallWizardSubFormManager::Form_PrepareForNextShow(const QString &sFirstStepString)
{
    // Pages without sub-steps pass an empty string; they skip the step change and keep their
    // document selection.
    if (Value_HasContent(sFirstStepString)) {
        if (frmHost)
            frmHost->Step_SetCurrent(sFirstStepString);
        CControlMgr_lvwDocItems->Items_SelectNone();
    }
    statusPrimary_Clear();
    ControlStatusBar_PanelText_Set(QString());
    // Lowered after Step_SetCurrent, so a change flagged while the page returned to its first step
    // does not count as the user's at the next showing.
    if (CAddonInstallationDetails)
        CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
    if (lvwAddonItems)
        Control_SetFocus(lvwAddonItems);
}

void CInstallWizardSubFormManager::Form_Controls_ToolTipText_Set(QAbstractButton *cmdHelp, QAbstractButton *cmdCancel,
                                                                 QAbstractButton *cmdOK)
{
    // Accepts null, since pages hand over different sets of buttons.
    const auto tip = [](QAbstractButton *button, const QString &text) {
        if (button)
            Widget_ToolTip_SetPlain(button, text);
    };
    tip(cmdHelp, ToolTipText_Help_Get());
    tip(cmdCancel, ToolTipText_Cancel_Get());
    tip(cmdOK, ToolTipText_AcceptSelectionsAndClose_Get());
    tip(cmdPrevious, ToolTipText_Back_Get());
    tip(cmdNext, ToolTipText_Next_Get());
    tip(cmdQuickPicks, ToolTipText_QuickPicks_Get());
    tip(cmdChangeCategory, QStringLiteral("Change the ") + FolderName_SimObjects() + QStringLiteral(" category."));
}

void CInstallWizardSubFormManager::statusPrimary_Clear()
{
    statusPrimary_Set(QString());
}

void CInstallWizardSubFormManager::statusPrimary_Set(const QString &text)
{
    // stsbarForm is a QPointer and turns null when the bar is destroyed, so a late call does
    // nothing.
    if (stsbarForm)
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}
