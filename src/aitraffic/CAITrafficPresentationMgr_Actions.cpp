// What the user does in the three lists and with Open and Save.
#include "aitraffic/CAITrafficPresentationMgr.h"

#include "aitraffic/CAIRecords.h"
#include "aitraffic/CControlMgr_lvwAIAircraft.h"
#include "aitraffic/CControlMgr_lvwAIFPLegs.h"
#include "aitraffic/CControlMgr_lvwAIFlightPlans.h"
#include "aitraffic/CTrafficTools.h"
#include "common/HourglassScope.h"
#include "common/modFileSelect.h"
#include "common/modRunners.h"
#include "common/modValues.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"

#include <QPlainTextEdit>
#include <QTabBar>

namespace {

// A null box is skipped, so callers can pass on a text panel without testing for it first.
void aiPresenter_Text(QPlainTextEdit *box, const QString &text)
{
    if (box)
        box->setPlainText(text);
}

} // namespace

// Reached from the aircraft list's Selection_Report, which stores the key only when exactly one
// row is selected. With none or several rows the stored key is left from an earlier selection, so
// the count is tested again here and the selected aircraft becomes null.
void CAITrafficPresentationMgr::Aircraft_WasSelected()
{
    CAIAircraft_Selected = CControlMgr_lvwAIAircraft->lngSelectedItems_Total == 1 && CTrafficTools
                               ? CTrafficTools->Aircraft_CAIAircraft_GetUsingKey(lngAircraft_Selected)
                               : nullptr;
    // While the lists are unlinked the plans do not depend on the aircraft, so a refill would
    // change nothing.
    if (!boolAircraftAndFlightPlanListsAreLinked)
        return;
    Status_Set(QStringLiteral("Analyzing flight plans..."));
    // The refill filters by CAIAircraft_Selected, which is why that is set first. The click that
    // follows makes the presenter take over the plan, if any, now selected in the refilled list.
    CControlMgr_lvwAIFlightPlans->lvwAIFlightPlans_Rebuild(false);
    CControlMgr_lvwAIFlightPlans->mlvwAIFlightPlans_Click();
    Status_Set(QString());
}

void CAITrafficPresentationMgr::Aircraft_LinkWithFlightPlans()
{
    // A sort column chosen in the linked view is dropped on unlinking, so the full list does not
    // start out sorted by it.
    boolAircraftAndFlightPlanListsAreLinked = !boolAircraftAndFlightPlanListsAreLinked;
    if (!boolAircraftAndFlightPlanListsAreLinked)
        CControlMgr_lvwAIFlightPlans->ListViewSupport().sColumnHeadings_Sort_Column.clear();
    Form_Rebuild(false);
}

// Passes a new plan selection on in a fixed order: find the plan, build its legs, describe it,
// refill the legs list, then check the plan. Each later step reads what an earlier one left in
// CAIFlightPlan_Selected.
void CAITrafficPresentationMgr::FlightPlan_WasSelected()
{
    // lngFlightPlan_Selected keeps its old value unless exactly one row is selected, so it is
    // looked up only in that case.
    if (CControlMgr_lvwAIFlightPlans->lngSelectedItems_Total != 1 || !CTrafficTools) {
        CAIFlightPlan_Selected.reset();
        aiPresenter_Text(txtFlightPlanDescription, QString());
        aiPresenter_Text(txtFlightPlanLegDescription, QString());
    } else {
        CAIFlightPlan_Selected = CTrafficTools->FlightPlan_CAIFlightPlan_GetUsingKey(lngFlightPlan_Selected);
    }
    if (CTrafficTools) {
        // The legs must exist before the legs list is refilled below, because its fill reads them
        // straight from the plan.
        CTrafficTools->FlightPlan_CAIFlightPlanLeg_Create(CAIFlightPlan_Selected, false);
        aiPresenter_Text(txtFlightPlanDescription, CTrafficTools->FlightPlanToEnglish(CAIFlightPlan_Selected));
    }
    // A null plan is handed over too, and leaves the legs list without rows. The refill ends with
    // a click on that list, which brings the leg description up to date.
    CControlMgr_lvwAIFPLegs->CAIFlightPlan = CAIFlightPlan_Selected;
    CControlMgr_lvwAIFPLegs->lvwAIFlightPlanLegs_Rebuild(false);
    FlightPlan_Validate(false);
    // A notice kept by FlightPlans_Save is shown again only when the check found no problem, since
    // it would otherwise cover the warning. It is cleared in either case, so it cannot turn up at
    // a later selection.
    if (!m_noticeAfterSelection.isEmpty() && !ReportTab_IsHighlighted())
        Status_Set(m_noticeAfterSelection);
    m_noticeAfterSelection.clear();
}

void CAITrafficPresentationMgr::FlightPlanLeg_WasSelected()
{
    // The leg key is unique only together with its plan, so both are passed; the plan may be null
    // here.
    mCAIFlightPlanLeg_Selected = ::CTrafficTools::FlightPlanLeg_CAIFlightPlanLeg_GetUsingKey(CAIFlightPlan_Selected,
                                                                                            lngFlightPlanLeg_Selected);
    if (CTrafficTools)
        aiPresenter_Text(txtFlightPlanLegDescription,
                         CTrafficTools->FlightPlanLegToEnglish(CAIFlightPlan_Selected, mCAIFlightPlanLeg_Selected,
                                                               CSceneryMgr.get()));
}

bool CAITrafficPresentationMgr::FlightPlan_FlagDoNotProcess()
{
    return FlightPlan_Flag(false);
}

bool CAITrafficPresentationMgr::FlightPlan_FlagProcess()
{
    return FlightPlan_Flag(true);
}

// Sets the selected plan's flag and returns true only if that changed it. Flagging a plan "do not
// process" twice gives true and then false, and the plans list refills its rows only on true.
bool CAITrafficPresentationMgr::FlightPlan_Flag(bool boolProcess)
{
    bool changed = false;
    // With no plan selected (an empty linked view) there is nothing to flag.
    if (CAIFlightPlan_Selected && CTrafficTools) {
        const qint32 key = CAIFlightPlan_Selected->lngKey;
        if (CTrafficTools->FlightPlan_ProcessFlag_Get(key) != boolProcess) {
            changed = true;
            CTrafficTools->FlightPlan_ProcessFlag_Set(key, boolProcess);
            // Usage 1 is the install wizard, which is told only of real changes. The callback may
            // be unset and is tested before the call.
            if (enumUsageType == 1 && AddonInstallation_ChangedByUser)
                AddonInstallation_ChangedByUser();
        }
    }
    Form_Controls_Interactivity();
    return changed;
}

// Checks the selected plan, writes the findings to the report and highlights the report tab when
// there is a problem. Selecting a plan passes false and stays on the current tab; the menu command
// passes true and moves to the report.
void CAITrafficPresentationMgr::FlightPlan_Validate(bool boolPositionToReportTab)
{
    if (!CTrafficTools)
        return;
    // The -1 only fills the place of a missing plan: toInstall is then false, and the flag is not
    // looked up with it.
    const qint32 key = CAIFlightPlan_Selected ? CAIFlightPlan_Selected->lngKey : -1;
    // The flag is read before the check because the check itself can clear it. Comparing it with
    // the value afterwards is how the change is noticed.
    const bool toInstall = CAIFlightPlan_Selected && CTrafficTools->FlightPlan_ProcessFlag_Get(key);
    const bool valid = CTrafficTools->FlightPlan_Validate(CAIFlightPlan_Selected, false);
    // The check leaves an add-on's damaged or already installed plan out: the
    // wizard must take that change over, and the plan's row shows it.
    if (enumUsageType == 1 && toInstall && !CTrafficTools->FlightPlan_ProcessFlag_Get(key)) {
        if (AddonInstallation_ChangedByUser)
            AddonInstallation_ChangedByUser();
        int action = 0;
        // The setter takes a number one below the position found, so a column found at 7 is
        // written as 6. Only this cell is changed, which spares a refill of the list.
        if (ListView_Column_Find(lvwAIFlightPlans, CAIFlightPlan().sINSTALL_ACTION, &action))
            ListView_SelectedItem_ColumnText_Set(lvwAIFlightPlans, UiText_DoNotInstall(), action - 1);
        Form_Controls_Interactivity();
    }
    // With no plan selected the report says so, but nothing is flagged as a problem.
    if (valid || !CAIFlightPlan_Selected) {
        ReportTab_Highlight(false);
    } else {
        ReportTab_Highlight(true);
        Status_Set(QStringLiteral("There may be a problem with this flight plan. View the Report for details."));
    }
    TextBox_CollectionLines_Append(CTrafficTools->colVerificationResults, txtMessages, false, false, true);
    if (boolPositionToReportTab && tabstripAITraffic) {
        // The tab is found by its data, not by its position or caption, so tabs can be moved or
        // renamed. If none matches, the current tab stays.
        for (int i = 0; i < tabstripAITraffic->count(); ++i)
            if (tabstripAITraffic->tabData(i).toString() == sTAB_FLIGHT_PLAN_REPORT)
                tabstripAITraffic->setCurrentIndex(i);
    }
}

void CAITrafficPresentationMgr::FlightPlan_Describe()
{
    if (!CTrafficTools)
        return;
    {
        // The inner block ends the hourglass before the tab is switched.
        HourglassScope hourglass;
        TextBox_CollectionLines_Append(CTrafficTools->FlightPlan_Describe(CAIFlightPlan_Selected, CSceneryMgr.get()),
                                       txtMessages, false, false, true);
    }
    if (tabstripAITraffic) {
        for (int i = 0; i < tabstripAITraffic->count(); ++i)
            if (tabstripAITraffic->tabData(i).toString() == sTAB_FLIGHT_PLAN_REPORT)
                tabstripAITraffic->setCurrentIndex(i);
    }
}

void CAITrafficPresentationMgr::FlightPlanFile_Open()
{
    QString startFolder;
    QString folder;
    QStringList files;
    bool cancelled = true;
    FileSystem_SelectFiles(QStringLiteral("Select a flight plan text file"), startFolder, QString(), QString(), true,
                           QStringLiteral("Select a single flight plan file."), false, QString(), folder, files,
                           cancelled);
    // Nothing has been changed up to here, so cancelling keeps the file and view that were open.
    if (cancelled || files.isEmpty() || files.first().isEmpty())
        return;
    // The name is joined directly to the folder, which therefore has to end with a separator.
    sNewSourceTextFile = folder + files.first();
    // Usage and linking are set before Form_Rebuild so that the rebuilt window already follows
    // them.
    enumUsageType = 2;
    boolAircraftAndFlightPlanListsAreLinked = false;
    Form_Rebuild(false);
}

void CAITrafficPresentationMgr::FlightPlans_Save()
{
    if (!CTrafficTools)
        return;
    HourglassScope hourglass;
    Status_Set(QStringLiteral("Saving flight plans..."));
    // Only a successful save rebuilds the window; a failure leaves the lists as they are and shows
    // the tools' error message.
    if (CTrafficTools->FlightPlansMasterSourceTextFile_Remove(true, false)) {
        Form_Rebuild(false);
        // The selection reports the rebuild queued clear the panel (the
        // plan's check does): the notice is shown again after them.
        m_noticeAfterSelection = QStringLiteral("Flight plan file was saved.");
        Status_Set(m_noticeAfterSelection);
    } else {
        CTrafficTools->ErrorMessage_Show(false);
    }
}
