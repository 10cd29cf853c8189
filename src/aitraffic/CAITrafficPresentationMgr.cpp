/*
 * Connects the host's lists, tabs, buttons and search bar to the records held by a Traffic Tools
 * bridge. The host sets the control pointers first, because Setup passes them on and connects the
 * buttons once. A full rebuild outside usage 1 replaces the bridge and reads the files again,
 * while a refresh keeps the bridge; both then refill the lists. In usage 0 the aircraft list leads
 * and, while linked, the plans follow its selection. Button and tab commands run only when none of
 * the three lists is busy.
 */
#include "aitraffic/CAITrafficPresentationMgr.h"

#include "aitraffic/CControlMgr_lvwAIAircraft.h"
#include "aitraffic/CControlMgr_lvwAIFPLegs.h"
#include "aitraffic/CControlMgr_lvwAIFlightPlans.h"
#include "aitraffic/CTrafficTools.h"
#include "common/modErrors.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormBase.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modImages.h"
#include "ui/modListViewSort.h"
#include "ui/CProcessQueue.h"
#include "ui/modFormKeys.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// The Report tab's text while a validation found problems.
const QColor AITrafficPresenter_ReportHighlight(255, 0, 0);

void aiPresenter_TextColour(QPlainTextEdit *box, const QColor &colour)
{
    if (!box)
        return;
    // Works on a copy of the palette, so the box keeps its other colours.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

// Finds a tab by the key in its data, not by position, since positions differ by usage: "Flight
// Plans" is tab 1 normally but tab 0 in usage 1, which has no aircraft tab. Gives -1 when the
// strip or the tab is absent.
int aiPresenter_TabIndex(const QTabBar *tabs, const QString &key)
{
    if (!tabs)
        return -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key)
            return i;
    return -1;
}

} // namespace

// Several members bear the name of their class, so the leading :: is needed to reach the class
// instead of the member.
CAITrafficPresentationMgr::CAITrafficPresentationMgr(QObject *parent)
    : QObject(parent)
    , CControlMgr_lvwAIAircraft(new ::CControlMgr_lvwAIAircraft(this))
    , CControlMgr_lvwAIFlightPlans(new ::CControlMgr_lvwAIFlightPlans(this))
    , CControlMgr_lvwAIFPLegs(new ::CControlMgr_lvwAIFPLegs(this))
    , CFlipBarPresentationMgr(new ::CFlipBarPresentationMgr(this))
    , CTrafficTools(std::make_shared<::CTrafficTools>())
    , CSceneryMgr(std::make_shared<::CSceneryMgr>())
{
    // The list managers report back through these pointers, so they are set before Setup hands
    // over any control.
    CControlMgr_lvwAIAircraft->CAITrafficPresentationMgr = this;
    CControlMgr_lvwAIFlightPlans->CAITrafficPresentationMgr = this;
    CControlMgr_lvwAIFPLegs->CAITrafficPresentationMgr = this;
}

CAITrafficPresentationMgr::~CAITrafficPresentationMgr() = default;

// Loading and saving both take their section from here, so mCFormSupport has to be set before
// Form_Settings_Load; otherwise the settings come from the A.I. Traffic Manager's own section.
QString CAITrafficPresentationMgr::Section() const
{
    return mCFormSupport ? mCFormSupport->sRegistrySection : RegSection_AITrafficManager();
}

void CAITrafficPresentationMgr::Status_Set(const QString &text) const
{
    if (stsbarForm)
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}

// --- Set-up ---------------------------------------------------------------------------------------

void CAITrafficPresentationMgr::Setup(qint32 enumUsageTypeIn, bool boolSkippicGraphic)
{
    CurrentProcedureName = QStringLiteral("Public Sub Setup");
    enumUsageType = enumUsageTypeIn;
    // The other usages leave the flag as it stands, false by default, because they fill the plans
    // without an aircraft selection.
    if (enumUsageType == 0)
        boolAircraftAndFlightPlanListsAreLinked = true;
    const QColor highlight = Color_FromStored(HighlightTextColor);
    aiPresenter_TextColour(txtFlightPlanDescription, highlight);
    aiPresenter_TextColour(txtFlightPlanLegDescription, highlight);

    QWidget *host = frmHost.data();
    // When this is skipped, whatever picGraphic the host supplied goes to the lists below.
    if (!boolSkippicGraphic && host)
        picGraphic = CListManagerFrame::Graphic_Create(host);
    ImageList_AddonTypeIcons_Load(
        CControlMgr_lvwAIAircraft->ImageLists_Create(host, QStringLiteral("CControlMgr_lvwAIAircraft")));
    ImageList_AddonTypeIcons_Load(
        CControlMgr_lvwAIFlightPlans->ImageLists_Create(host, QStringLiteral("CControlMgr_lvwAIFlightPlans")));
    ImageList_AddonTypeIcons_Load(
        CControlMgr_lvwAIFPLegs->ImageLists_Create(host, QStringLiteral("CControlMgr_lvwAIFPLegs")));

    // Reads the graphic, status bar, progress bar and queue at the moment of the call, so a host
    // that sets one of them after Setup does not reach the lists with it.
    const auto wire = [&](CListManagerFrame &list, ListView *view) {
        list.Window_Take(host, view, picGraphic, stsbarForm, CProgressBarEx, colProcessQueue);
    };
    CControlMgr_lvwAIAircraft->ColumnHeadings_Rig();
    wire(*CControlMgr_lvwAIAircraft, lvwAIAircraft);
    // The plan columns depend on the usage, which is why enumUsageType is stored at the top of
    // Setup.
    CControlMgr_lvwAIFlightPlans->ColumnHeadings_Rig(enumUsageType);
    wire(*CControlMgr_lvwAIFlightPlans, lvwAIFlightPlans);
    if (enumUsageType == 0)
        CControlMgr_lvwAIFlightPlans->boolRightClickMenu_AllowAddNewFlightPlan = true;
    wire(*CControlMgr_lvwAIFPLegs, lvwAIFlightPlanLegs);

    if (lblHeader) {
        lblHeader->setTextFormat(Qt::PlainText);
        lblHeader->setText(QStringLiteral("Select an item from a list below and right-click to access functions. Use the "
                                          "tabs to switch categories."));
    }
    // The wizard's page has no search bar: the bar manager is left unset.
    if (frameSearchBar) {
        ::CFlipBarPresentationMgr &bars = *CFlipBarPresentationMgr;
        // The bar manager receives its host, header, search controls and list before its own Setup
        // runs.
        bars.frmHost = host;
        bars.lblHeader = lblHeader;
        FlipBar_SearchBar_Copy(*this, bars);
        bars.lvwMain = lvwAIFlightPlans.data();
        bars.Setup(::CFlipBarPresentationMgr::SearchBar);
    }
    Events_Connect();
}

void CAITrafficPresentationMgr::Events_Connect()
{
    // A second Setup must not connect again, or one click would run its command twice. For the
    // same reason a button that is assigned after the first call stays unconnected.
    if (m_eventsConnected)
        return;
    m_eventsConnected = true;
    // Buttons the host lacks are skipped. Each click runs its command inside Guard_Step, and
    // passing this object as context ends the connection when the object is destroyed. The command
    // is captured by value because the lambda outlives this call.
    const auto on = [this](QPushButton *button, void (CAITrafficPresentationMgr::*command)()) {
        if (button)
            connect(button, &QPushButton::clicked, this, [this, command] { Guard_Step(frmHost.data(), [&] { (this->*command)(); }); });
    };
    on(cmdSearch, &CAITrafficPresentationMgr::cmdSearch_Click);
    on(cmdResetSearchFilter, &CAITrafficPresentationMgr::cmdResetSearchFilter_Click);
    on(cmdRebuild, &CAITrafficPresentationMgr::cmdRebuild_Click);
    on(cmdOpen, &CAITrafficPresentationMgr::cmdOpen_Click);
    on(cmdSave, &CAITrafficPresentationMgr::cmdSave_Click);
    // Only an editable combo box has a line edit. Enter in it does the same as the Search button.
    if (cboSearchBarCriteria && cboSearchBarCriteria->lineEdit())
        LineEdit_Enter_Connect(cboSearchBarCriteria->lineEdit(), this,
                               [this] { Guard_Step(frmHost.data(), [this] { cmdSearch_Click(); }); });
    if (tabstripAITraffic)
        connect(tabstripAITraffic, &QTabBar::currentChanged, this,
                [this] { Guard_Step(frmHost.data(), [this] { tabstripAITraffic_Click(); }); });
}

void CAITrafficPresentationMgr::tabstripAITraffic_Initialize(qint32 lngTabFontSize)
{
    QTabBar *tabs = tabstripAITraffic;
    if (!tabs)
        return;
    tabs->setVisible(true);
    QFont font = tabs->font();
    // Qt requires a point size above zero, so the host must pass a positive number.
    font.setPointSize(lngTabFontSize);
    tabs->setFont(font);
    // Removing and adding tabs moves the current index, which would otherwise send currentChanged
    // and switch pages while the strip is half built. The signals stay blocked until the method
    // returns, so no page is chosen here.
    const QSignalBlocker quiet(tabs);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    QStringList keys;
    if (enumUsageType != 1)
        keys << sTAB_AIRCRAFT;
    keys << sTAB_FLIGHT_PLANS << sTAB_FLIGHT_PLAN_LEGS << sTAB_FLIGHT_PLAN_REPORT;
    // The key serves as both caption and tab data; the lookups read only the data.
    for (const QString &key : keys)
        tabs->setTabData(tabs->addTab(key), key);
    for (QFrame *frame : {frameFlightPlanLegs.data(), frameFlightPlans.data(), frameValidate.data(), frameAIAircraft.data()})
        if (frame)
            frame->setFrameShape(QFrame::NoFrame);
}

void CAITrafficPresentationMgr::tabstripAITraffic_ShowProperControls()
{
    QTabBar *tabs = tabstripAITraffic;
    if (!tabs)
        return;
    // With no current tab the index is -1 and the key comes out empty, so no page matches below.
    const QString key = tabs->tabData(tabs->currentIndex()).toString();
    QFrame *page = nullptr;
    if (key == sTAB_AIRCRAFT)
        page = frameAIAircraft;
    else if (key == sTAB_FLIGHT_PLANS)
        page = frameFlightPlans;
    else if (key == sTAB_FLIGHT_PLAN_LEGS)
        page = frameFlightPlanLegs;
    else if (key == sTAB_FLIGHT_PLAN_REPORT)
        page = frameValidate;
    // Leaves the visible page alone when the key is unknown or the host did not supply that frame.
    if (!page)
        return;
    for (QFrame *frame : {frameAIAircraft.data(), frameFlightPlans.data(), frameFlightPlanLegs.data(), frameValidate.data()})
        if (frame && frame != page)
            frame->hide();
    // Opening the report counts as having seen it, so the red caption goes back to normal.
    if (key == sTAB_FLIGHT_PLAN_REPORT)
        ReportTab_Highlight(false);
    // The host has placed every page in the tab strip's client area.
    page->setFrameShape(QFrame::NoFrame);
    page->show();
    page->raise();
    tabs->update();
}

void CAITrafficPresentationMgr::tabstripAITraffic_Click()
{
    if (Form_InterfaceElementsFree())
        tabstripAITraffic_ShowProperControls();
}

void CAITrafficPresentationMgr::ReportTab_Highlight(bool on)
{
    const int index = aiPresenter_TabIndex(tabstripAITraffic, sTAB_FLIGHT_PLAN_REPORT);
    // An invalid QColor makes the tab bar fall back to its normal text colour.
    if (index >= 0)
        tabstripAITraffic->setTabTextColor(index, on ? AITrafficPresenter_ReportHighlight : QColor());
}

// The tab's colour is itself the stored state; there is no separate flag. Recolouring the tab
// elsewhere would change this answer, and rebuilding the tabs clears it.
bool CAITrafficPresentationMgr::ReportTab_IsHighlighted() const
{
    const int index = aiPresenter_TabIndex(tabstripAITraffic, sTAB_FLIGHT_PLAN_REPORT);
    return index >= 0 && tabstripAITraffic->tabTextColor(index) == AITrafficPresenter_ReportHighlight;
}

// --- Settings -------------------------------------------------------------------------------------

void CAITrafficPresentationMgr::Form_Settings_Load()
{
    const QString section = Section();
    // The three lists share one section and are told apart by prefix. Form_Settings_Save must use
    // the same prefixes and the same "lvwGeneric" name, or saved layouts would not be found again.
    CControlMgr_lvwAIAircraft->ListViewSupport().Settings_Load(section, sAIRCRAFTPREFIX, QStringLiteral("lvwGeneric"), true);
    CControlMgr_lvwAIFlightPlans->ListViewSupport().Settings_Load(section, sFPPREFIX, QStringLiteral("lvwGeneric"), true);
    CControlMgr_lvwAIFPLegs->ListViewSupport().Settings_Load(section, sFPLEGPREFIX, QStringLiteral("lvwGeneric"), true);
    CFlipBarPresentationMgr->FlipBar_StartingState_Get(section, QStringLiteral("Flip Bar"));
}

void CAITrafficPresentationMgr::Form_Settings_Save()
{
    const QString section = Section();
    const auto save = [&](CListManagerFrame &list, const QString &prefix) {
        CListViewSupport &support = list.ListViewSupport();
        // Headers the user dragged are the order to keep.
        if (list.List())
            support.ColumnsStructure_SyncWithControl();
        support.Settings_Save(section, prefix, QStringLiteral("lvwGeneric"));
    };
    save(*CControlMgr_lvwAIAircraft, sAIRCRAFTPREFIX);
    save(*CControlMgr_lvwAIFlightPlans, sFPPREFIX);
    save(*CControlMgr_lvwAIFPLegs, sFPLEGPREFIX);
    CFlipBarPresentationMgr->FlipBar_StartingState_Set(section, QStringLiteral("Flip Bar"));
}

// --- Rebuild ----------------------------------------------------------------------------------------

void CAITrafficPresentationMgr::Form_Rebuild(bool boolRefreshOnly)
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_Rebuild");
    Form_Enabled_Set(frmHost, 2);
    // The window is enabled again on every way out.
    struct Enable
    {
        // A QPointer, so a window destroyed during the rebuild reads as null here instead of
        // dangling.
        QPointer<CFormBase> window;
        ~Enable() { Form_Enabled_Set(window, 1); }
    } enable{frmHost};

    // A refresh reads no file: the bridge, its records and its flags stay, and only the lists are
    // filled again.
    if (boolRefreshOnly) {
        Lists_Refill();
    } else {
        // In usage 1 the bridge belongs to the add-on, so it is kept; a new one would lose the
        // add-on's plans and flags.
        if (enumUsageType != 1) {
            // Has to come before the new bridge is made, because it resets CTrafficTools and would
            // throw the new one away.
            CleanUpClasses();
            CTrafficTools = std::make_shared<::CTrafficTools>();
            ::CTrafficTools &tools = *CTrafficTools;
            tools.Initialize(enumUsageType, stsbarForm, CProgressBarEx);
            if (tools.ProgramConfiguration_Validate(true)) {
                // A file the user opened wins; otherwise the master file in the program folder is
                // taken. The folder and name are joined without a separator, so sProgramFolder is
                // expected to end with one.
                tools.sNewSourceTextFile = Value_HasContent(sNewSourceTextFile)
                                               ? sNewSourceTextFile
                                               : tools.sProgramFolder + tools.sFLIGHTPLANSSOURCEFILENAME;
                // A failed read is reported but does not stop the rebuild: the aircraft file is
                // still read, so aircraft can be listed without any plans.
                if (!tools.NewSourceTextFile_Read())
                    tools.ErrorMessage_Show(false);
                tools.AircraftMasterSourceTextFile_Read(true);
                if (tools.colAIAircraft_AircraftSourceFile.Count() == 0)
                    Status_Set(QStringLiteral("No aircraft were found in '") + tools.sAIRCRAFTSOURCEFILENAME +
                               QStringLiteral("'."));
            } else {
                // The next rebuild reads the folder the user gives now.
                tools.ProgramLocation_Specify();
            }
            if (frmHost)
                frmHost->setWindowTitle(QStringLiteral("A.I. Traffic Manager - ") +
                                        Path_GetFileName(tools.sNewSourceTextFile));
        }
        // Goes to the same panel after the aircraft notice, so this is the text left standing when
        // both aircraft and plans are missing.
        if (!CTrafficTools || !CTrafficTools->FlightPlans_HaveAtLeastOne())
            Status_Set(QStringLiteral("No flight plans were found."));
        CControlMgr_lvwAIFlightPlans->TrafficToolsFlightPlanDataStructures_SetLocal();
        Form_Controls_Interactivity();
        // Cleared before the refill, so a description written while the lists are refilled is not
        // wiped.
        for (QPlainTextEdit *box : {txtFlightPlanDescription.data(), txtFlightPlanLegDescription.data()})
            if (box)
                box->clear();
        // A full rebuild takes up the change level other windows posted.
        if (frmHost)
            frmHost->Tag.clear();
        Lists_Refill();
        Control_SetFocus(tabstripAITraffic);
        // An opened file is shown for its plans, so that tab comes forward. If the index changes,
        // currentChanged fires and tabstripAITraffic_Click switches the page.
        if (enumUsageType == 2) {
            const int plans = aiPresenter_TabIndex(tabstripAITraffic, sTAB_FLIGHT_PLANS);
            if (plans >= 0)
                tabstripAITraffic->setCurrentIndex(plans);
        }
    }
    // Runs after a refresh as well as a full rebuild, but only where Setup prepared a search bar.
    if (frameSearchBar)
        CFlipBarPresentationMgr->SearchBar_ConfigureAfterASearch();
}

void CAITrafficPresentationMgr::Lists_Refill()
{
    // Usages 1 and 2 fill the plans directly. The click handler is called by hand after the
    // rebuild, so the selection is handled without waiting for the user.
    if (enumUsageType != 0) {
        CControlMgr_lvwAIFlightPlans->lvwAIFlightPlans_Rebuild(true);
        CControlMgr_lvwAIFlightPlans->mlvwAIFlightPlans_Click();
        return;
    }
    // While the lists are linked the aircraft's selection report refills the plans.
    CControlMgr_lvwAIAircraft->lvwAIAircraft_Rebuild(true);
    CControlMgr_lvwAIAircraft->mlvwAIAircraft_Click();
    // Without the link the aircraft selection leaves the plans alone, so they are filled here.
    // Doing this while linked would fill them twice.
    if (!boolAircraftAndFlightPlanListsAreLinked) {
        CControlMgr_lvwAIFlightPlans->lvwAIFlightPlans_Rebuild(true);
        CControlMgr_lvwAIFlightPlans->mlvwAIFlightPlans_Click();
    }
}

void CAITrafficPresentationMgr::Form_Controls_Interactivity()
{
    // False for a missing bridge too. The save test below checks this first, so it never reaches
    // through a null CTrafficTools.
    const bool plans = CTrafficTools && CTrafficTools->FlightPlans_HaveAtLeastOne();
    // After Open the plans shown are not the master file's: nothing is saved.
    if (cmdSave)
        cmdSave->setEnabled(plans && enumUsageType != 2 && CTrafficTools->sFlightPlans_IndexValuesToNotProcess_ValidData());
    // The aircraft list is left out on purpose of this rule: it does not depend on there being
    // plans.
    for (ListView *list : {lvwAIFlightPlans.data(), lvwAIFlightPlanLegs.data()})
        if (list)
            list->setEnabled(plans);
}

bool CAITrafficPresentationMgr::Form_InterfaceElementsFree() const
{
    // Stops at the first busy list. The commands ask this before they start, so that a rebuild
    // does not begin while a list is still working.
    return CControlMgr_lvwAIFlightPlans->Form_InterfaceElementsFree(false) &&
           CControlMgr_lvwAIFPLegs->Form_InterfaceElementsFree(false) &&
           CControlMgr_lvwAIAircraft->Form_InterfaceElementsFree(false);
}

void CAITrafficPresentationMgr::CleanUpClasses()
{
    Status_Set(QStringLiteral("Cleaning up..."));
    // Gives up only this object's share; the bridge lives on if another owner holds it.
    // CTrafficTools is null from here until a caller assigns a new one.
    CTrafficTools.reset();
    // The numbers and the records are cleared together, so no selection refers to what the old
    // bridge read.
    lngAircraft_Selected = lngFlightPlan_Selected = lngFlightPlanLeg_Selected = 0;
    CAIAircraft_Selected.reset();
    CAIFlightPlan_Selected.reset();
    mCAIFlightPlanLeg_Selected.reset();
    // The legs list holds its own reference to a plan, which would keep the old plan alive after
    // the bridge is gone.
    CControlMgr_lvwAIFPLegs->CAIFlightPlan.reset();
}

// --- Buttons ---------------------------------------------------------------------------------------

void CAITrafficPresentationMgr::cmdSearch_Click()
{
    // A search needs no new read, so it only refreshes and flags set since the last full rebuild
    // are kept.
    if (Form_InterfaceElementsFree())
        Form_Rebuild(true);
}

void CAITrafficPresentationMgr::cmdResetSearchFilter_Click()
{
    // The text is emptied first, so the search that follows runs without a criterion.
    if (cboSearchBarCriteria)
        cboSearchBarCriteria->setEditText(QString());
    cmdSearch_Click();
}

void CAITrafficPresentationMgr::cmdRebuild_Click()
{
    // Outside usage 1 this replaces the bridge, so whatever the old one held only in memory is
    // dropped and the files are read afresh.
    if (Form_InterfaceElementsFree())
        Form_Rebuild(false);
}

void CAITrafficPresentationMgr::cmdOpen_Click()
{
    if (Form_InterfaceElementsFree())
        FlightPlanFile_Open();
}

void CAITrafficPresentationMgr::cmdSave_Click()
{
    // Whether the button can be pressed at all is settled earlier by Form_Controls_Interactivity,
    // which disables it in usage 2 and when there are no plans.
    if (Form_InterfaceElementsFree())
        FlightPlans_Save();
}
