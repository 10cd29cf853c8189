/*
 * Lists the flight plans found in a local copy of the tools' statements and turns menu and key
 * commands into calls on the presenter. The copy has to be taken before a rebuild, as the fill
 * goes through it line by line and lets the tools parse each statement. While the lists are
 * linked, outside the wizard, only the selected aircraft's plans get a row. A selection stores the
 * plan's key in the presenter, which then refills the legs list and checks the plan. Commands that
 * flag a plan act on that selection, and the list is refilled only if the flag really changed.
 */
#include "aitraffic/CControlMgr_lvwAIFlightPlans.h"

#include "aitraffic/CAIRecords.h"
#include "aitraffic/CAITrafficPresentationMgr.h"
#include "aitraffic/CTrafficTools.h"
#include "common/modFileCommands.h"
#include "common/modStatus.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"

#include <QMetaObject>

namespace {

const QString AIPlansList_Owner = QStringLiteral("lvwAIFlightPlans");

// The aircraft ID as the lists show it: without its "AC#", at most 15 characters.
QString aiPlansList_AircraftIdText(const QString &id)
{
    // "AC#12" becomes "12"; an ID of three characters or fewer becomes empty.
    return id.mid(3, 15);
}

} // namespace

CControlMgr_lvwAIFlightPlans::CControlMgr_lvwAIFlightPlans(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwAIFlightPlans"),
                        [] {
                            Traits traits;
                            traits.menuSeparatorBeforeReport = true;
                            return traits;
                        }(),
                        parent)
{
    ListViewSupport().Reporting().sTitle = QStringLiteral("Flight Plans");
    // Made only to read the heading names, which also serve to find the columns during a fill.
    const CAIFlightPlan CAIFlightPlanUtility;
    m_headAircraftID = CAIFlightPlanUtility.sAIRCRAFT_ID;
    m_headSequence = CAIFlightPlanUtility.sFLIGHT_PLAN_SEQUENCE;
    m_headRegistration = CAIFlightPlanUtility.sAIRCRAFT_REGISTRATION;
    m_headPercent = CAIFlightPlanUtility.sTRAFFIC_PERCENT;
    m_headRepeat = CAIFlightPlanUtility.sREPEAT_PERIOD;
    m_headType = CAIFlightPlanUtility.sTRAFFIC_TYPE;
    m_headAction = CAIFlightPlanUtility.sINSTALL_ACTION;
    ListViewSupport().sColumnHeadings_MainItemName = m_headAircraftID;
}

CControlMgr_lvwAIFlightPlans::~CControlMgr_lvwAIFlightPlans() = default;

void CControlMgr_lvwAIFlightPlans::ColumnHeadings_Rig(qint32 enumUsageType)
{
    // The last value of each entry tells whether the column is shown. Outside the wizard only the
    // aircraft ID and the registration are.
    const bool all = enumUsageType == 1;
    Columns_Rig({{m_headAircraftID, QStringLiteral("2"), true, true},
                 {m_headSequence, QStringLiteral("2"), false, all},
                 {m_headRegistration, QStringLiteral("1"), false, true},
                 {m_headPercent, QStringLiteral("2"), false, all},
                 {m_headRepeat, QStringLiteral("1"), false, all},
                 {m_headType, QStringLiteral("1"), false, all},
                 {m_headAction, QStringLiteral("1"), false, all}});
}

void CControlMgr_lvwAIFlightPlans::TrafficToolsFlightPlanDataStructures_SetLocal()
{
    // Clearing first means that a missing presenter or missing tools leave an empty list, not the
    // plans of an earlier file.
    msarrayFlightPlansStatements.clear();
    if (CAITrafficPresentationMgr && CAITrafficPresentationMgr->CTrafficTools)
        msarrayFlightPlansStatements = CAITrafficPresentationMgr->CTrafficTools->sarrayFlightPlansStatements;
}

bool CControlMgr_lvwAIFlightPlans::Source_HasRecords() const
{
    // This asks the tools, not the local copy, so the fill still has to test the copy for itself.
    return CAITrafficPresentationMgr && CAITrafficPresentationMgr->CTrafficTools &&
           CAITrafficPresentationMgr->CTrafficTools->FlightPlans_HaveAtLeastOne();
}

void CControlMgr_lvwAIFlightPlans::FillControlWithItems()
{
    // A list holding a single empty string, as splitting an empty text gives, counts as having no
    // plans.
    if (msarrayFlightPlansStatements.isEmpty() ||
        (msarrayFlightPlansStatements.size() == 1 && msarrayFlightPlansStatements.first().isEmpty()))
        return;
    ::CAITrafficPresentationMgr &presenter = *CAITrafficPresentationMgr;
    ::CTrafficTools &tools = *presenter.CTrafficTools;
    ListView *list = List();
    const int main = Column_Position(m_headAircraftID);
    const int sequenceAt = Column_Position(m_headSequence);
    const int registrationAt = Column_Position(m_headRegistration);
    const int percentAt = Column_Position(m_headPercent);
    const int repeatAt = Column_Position(m_headRepeat);
    const int typeAt = Column_Position(m_headType);
    const int actionAt = Column_Position(m_headAction);
    const int orderAt = Column_Position(ColumnHeading_Order());

    // With no aircraft selected (an aircraft file without aircraft) the
    // linked view has nothing to narrow by and shows every plan.
    const bool linked = presenter.enumUsageType != 1 && presenter.boolAircraftAndFlightPlanListsAreLinked &&
                        presenter.CAIAircraft_Selected;
    // The filter is the full ID from the record, not the shortened text shown in the lists.
    const QString filter = linked ? presenter.CAIAircraft_Selected->sAircraftID : QString();
    // Only the full view reports progress. The linked view is refilled at each aircraft selection,
    // where the presenter shows a status text of its own.
    if (!linked) {
        StatusBar_PanelText_Set(QStringLiteral("Building display..."), stsbarForm, QStringLiteral("Primary"));
        ProgressBarEx_Start(progressBar, 1, msarrayFlightPlansStatements.size() - 1, QString(), QString());
    }
    qint64 counted = 0;
    for (int i = 0; i < msarrayFlightPlansStatements.size(); ++i) {
        qint32 key = i;
        // Besides testing the statement, this call fills the tools' working plan. Statements that
        // are not flight plans are passed over.
        if (!tools.FlightPlan_IsAFlightPlansStatement(msarrayFlightPlansStatements.at(i), key, false))
            continue;
        // A reference to the shared working record, not a copy: its values hold only until the
        // next statement is parsed, so the row must be completed within this pass.
        const CAIFlightPlan &plan = *tools.CAIFlightPlan_Working;
        // Counts plans, not statements, and does so before the filter. With 2500 plans the bar
        // moves at 1000 and 2000.
        ++counted;
        if (!linked && counted % 1000 == 0)
            ProgressBarEx_Value_Set(progressBar, counted, QString());
        // Case is ignored, so IDs that differ only in upper and lower case still belong to the
        // same aircraft.
        if (linked && plan.sAircraftID.compare(filter, Qt::CaseInsensitive) != 0)
            continue;
        ListItem *row = list->addItem(aiPlansList_AircraftIdText(plan.sAircraftID));
        // Skips columns that are not in the list, whose position is 0 or less.
        const auto cell = [&](int at, const QString &text) {
            if (at > 0)
                ListView_ItemColumnText_Set(at, main, row, text);
        };
        // Keys start at 0 but the sequence is shown from 1, so key 0 appears as 1. The order
        // column below keeps the bare key.
        cell(sequenceAt, QString::number(plan.lngKey + 1));
        cell(registrationAt, plan.sAircraftRegistration);
        // The last character is cut off, so "25%" is shown as "25". An empty text stays empty,
        // because left() with a negative length returns the whole string.
        cell(percentAt, plan.sTrafficPercent.left(plan.sTrafficPercent.size() - 1));
        cell(repeatAt, plan.sRepeatPeriod);
        cell(typeAt, plan.sTrafficType);
        // The flag is kept by the tools and read only during a fill, so a changed flag shows up
        // after the next refill.
        cell(actionAt, tools.FlightPlan_ProcessFlag_Get(plan.lngKey) ? UiText_Install() : UiText_DoNotInstall());
        cell(orderAt, QString::number(plan.lngKey));
    }
    // The same condition as at the start, so that a bar is stopped only if this fill started it.
    if (!linked) {
        ProgressBarEx_Stop(progressBar, presenter.enumUsageType != 1, QString(), true);
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    }
}

void CControlMgr_lvwAIFlightPlans::Selection_Report(const QStringList &)
{
    if (!CAITrafficPresentationMgr)
        return;
    // With none or several rows the old key stays; the presenter checks the count itself and
    // clears its selected plan.
    if (lngSelectedItems_Total == 1)
        CAITrafficPresentationMgr->lngFlightPlan_Selected = lngSelectedItemKey;
    CAITrafficPresentationMgr->FlightPlan_WasSelected();
}

// Rebuilds with the selection restored, so the user stays on the plan just flagged. The message
// comes after the rebuild because a full fill ends by clearing the same panel.
void CControlMgr_lvwAIFlightPlans::lvwAIFlightPlans_ResetAfterUpdate()
{
    lvwAIFlightPlans_Rebuild(true);
    StatusBar_PanelText_Set(QStringLiteral("Flight plan was updated."), stsbarForm, QStringLiteral("Primary"));
    Control_SetFocus(List());
}

bool CControlMgr_lvwAIFlightPlans::KeyDown_List(int &keyCode, int)
{
    if (keyCode != Qt::Key_Delete || !CAITrafficPresentationMgr)
        return true;
    const qint32 usage = CAITrafficPresentationMgr->enumUsageType;
    // Delete flags a plan only in usages 0 and 1. The refill depends on a real change, so pressing
    // the key again on the same plan does nothing more.
    if ((usage == 0 || usage == 1) && CAITrafficPresentationMgr->FlightPlan_FlagDoNotProcess())
        lvwAIFlightPlans_ResetAfterUpdate();
    // Zeroing the code marks the key as used up, also where the usage flags nothing.
    keyCode = 0;
    return true;
}

void CControlMgr_lvwAIFlightPlans::Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &, int)
{
    // Without a presenter the menu is built as for usage 0.
    const qint32 usage = CAITrafficPresentationMgr ? CAITrafficPresentationMgr->enumUsageType : 0;
    if (boolRightClickMenu_AllowAddNewFlightPlan)
        mnuItems_Item_Set(&menus, index, sADDNEW, false, false);
    if (usage == 1) {
        mnuItems_Item_Set(&menus, index, sDONOTINSTALL, false, false);
        mnuItems_Item_Set(&menus, index, sINSTALL, false, false);
    } else {
        // Usage 2 is a flight plan file opened on its own. It passes a different last flag here,
        // in step with KeyDown_List, where Delete flags nothing in that usage.
        mnuItems_Item_Set(&menus, index, sDELETE, false, usage == 2);
        mnuItems_Item_Set(&menus, index, sUNDELETE, false, usage == 2);
    }
    for (const QString &caption : {sVALIDATE, sDESCRIBE, QStringLiteral("-"), sOPENSOURCE, sPROPERTIES})
        mnuItems_Item_Set(&menus, index, caption, false, false);
}

void CControlMgr_lvwAIFlightPlans::Menu_Command(const frmContextMenus &, const QString &caption, const QStringList &,
                                                int)
{
    ::CAITrafficPresentationMgr *presenter = CAITrafficPresentationMgr;
    if (!presenter)
        return;
    // Empty when there are no tools; only the two file commands at the end use it.
    const QString file = presenter->CTrafficTools ? presenter->CTrafficTools->sNewSourceTextFile : QString();
    if (caption == sADDNEW) {
        // New flight plans come with an add-on, through the install wizard.
        if (QWidget *main = MainWindow_Get())
            QMetaObject::invokeMethod(main, "mnuFile_InstallAnAddon_Click");
    } else if (caption == sDELETE || caption == sDONOTINSTALL) {
        // The presenter returns false when no plan is selected or the flag already had this value,
        // and the list is then left alone.
        if (presenter->FlightPlan_FlagDoNotProcess())
            lvwAIFlightPlans_ResetAfterUpdate();
    } else if (caption == sUNDELETE || caption == sINSTALL) {
        if (presenter->FlightPlan_FlagProcess())
            lvwAIFlightPlans_ResetAfterUpdate();
    } else if (caption == sVALIDATE) {
        // The true moves the window to the report tab, unlike the check that runs at each
        // selection.
        presenter->FlightPlan_Validate(true);
    } else if (caption == sDESCRIBE) {
        presenter->FlightPlan_Describe();
    } else if (caption == sOPENSOURCE) {
        File_OpenWithAssociatedProgram(file, 0);
    } else if (caption == sPROPERTIES) {
        File_Properties_Show(file, frmHost.data());
    }
}
