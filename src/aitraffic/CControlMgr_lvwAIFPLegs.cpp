/*
 * Shows the legs of one flight plan and reports the selected leg to the presenter. The presenter
 * sets CAIFlightPlan, with its legs already built, and then asks for a rebuild. The fill reads the
 * legs directly from that plan, and the end of the rebuild clicks the list, so the presenter looks
 * up and describes the leg without the user doing anything. A null plan is allowed and gives an
 * empty list.
 */
#include "aitraffic/CControlMgr_lvwAIFPLegs.h"

#include "aitraffic/CAIRecords.h"
#include "aitraffic/CAITrafficPresentationMgr.h"
#include "common/modStatus.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modListView.h"

CControlMgr_lvwAIFPLegs::CControlMgr_lvwAIFPLegs(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwAIFlightPlanLegs"), Traits(), parent)
{
    ListViewSupport().Reporting().sTitle = QStringLiteral("Flight Plan Legs");
    // Made only to read the heading names, which later find the columns again during the fill.
    const CAIFlightPlanLeg CAIFlightPlanLegUtility;
    m_headLeg = CAIFlightPlanLegUtility.sLEG_NUMBER;
    m_headFlight = CAIFlightPlanLegUtility.sFLIGHT_NUMBER;
    m_headDepartureAirport = CAIFlightPlanLegUtility.sDEPARTURE_AIRPORT;
    m_headDeparting = CAIFlightPlanLegUtility.sDEPARTURE_TIME;
    m_headArrivalAirport = CAIFlightPlanLegUtility.sARRIVAL_AIRPORT;
    m_headArriving = CAIFlightPlanLegUtility.sARRIVAL_TIME;
    m_headAltitude = CAIFlightPlanLegUtility.sCRUISE_ALTITUDE;
    m_headCallSigning = CAIFlightPlanLegUtility.sCALL_SIGNING;
    ListViewSupport().sColumnHeadings_MainItemName = m_headLeg;
    // The columns do not depend on the usage, so they are set up once here. This has to come after
    // the headings are assigned, as it reads all eight of them.
    ColumnHeadings_RigForStandardAIFlightPlanLegsDisplay();
}

CControlMgr_lvwAIFPLegs::~CControlMgr_lvwAIFPLegs() = default;

void CControlMgr_lvwAIFPLegs::ColumnHeadings_RigForStandardAIFlightPlanLegsDisplay()
{
    Columns_Rig({{m_headLeg, QStringLiteral("2"), true, true},
                 {m_headFlight, QStringLiteral("2"), false, true},
                 {m_headDepartureAirport, QStringLiteral("1"), false, true},
                 {m_headDeparting, QStringLiteral("2"), false, true},
                 {m_headArrivalAirport, QStringLiteral("1"), false, true},
                 {m_headArriving, QStringLiteral("2"), false, true},
                 {m_headAltitude, QStringLiteral("2"), false, true},
                 {m_headCallSigning, QStringLiteral("1"), false, true}});
}

bool CControlMgr_lvwAIFPLegs::Source_HasRecords() const
{
    // A missing plan counts as one without legs, which lets the fill use the pointer after this
    // single test.
    return CAIFlightPlan && CAIFlightPlan->colAIFlightPlanLegs.Count() > 0;
}

void CControlMgr_lvwAIFPLegs::FillControlWithItems()
{
    if (!Source_HasRecords())
        return;
    const auto &legs = CAIFlightPlan->colAIFlightPlanLegs;
    ListView *list = List();
    const int main = Column_Position(m_headLeg);
    // These positions run parallel to the texts built for each leg below: entry 0 is the flight
    // number in both, entry 7 the key. A new column must be added at the same place in both
    // arrays, and the loop's limit of 8 raised.
    const int at[] = {Column_Position(m_headFlight),       Column_Position(m_headDepartureAirport),
                      Column_Position(m_headDeparting),    Column_Position(m_headArrivalAirport),
                      Column_Position(m_headArriving),     Column_Position(m_headAltitude),
                      Column_Position(m_headCallSigning),  Column_Position(ColumnHeading_Order())};
    ProgressBarEx_Start(progressBar, 1, legs.Count(), QString(), QString());
    for (int i = 0; i < legs.Count(); ++i) {
        const auto leg = legs.At(i);
        // The bar moves once per 1000 legs to keep a long fill quick: 2500 legs move it at 1000
        // and 2000. The test stands before the null check, so empty entries count as progress too.
        if ((i + 1) % 1000 == 0)
            ProgressBarEx_Value_Set(progressBar, i + 1, QString());
        if (!leg)
            continue;
        // The row's main text is the leg's key, which is also written to the order column.
        ListItem *row = list->addItem(QString::number(leg->lngKey));
        const QString texts[] = {leg->sFlightNumber,  leg->sDepartureAirport, leg->sDepartureTime,
                                 leg->sArrivalAirport, leg->sArrivalTime,     leg->sCruiseAltitude,
                                 leg->sCallSigning,    QString::number(leg->lngKey)};
        for (int c = 0; c < 8; ++c)
            if (at[c] > 0)
                ListView_ItemColumnText_Set(at[c], main, row, texts[c]);
    }
    // Usage 1 is the wizard's page, where the progress bar is stopped with a different first flag
    // than elsewhere.
    const bool wizard = CAITrafficPresentationMgr && CAITrafficPresentationMgr->enumUsageType == 1;
    // The fill shows no text of its own: the panel keeps the presenter's notice.
    ProgressBarEx_Stop(progressBar, !wizard, QString(), false);
}

void CControlMgr_lvwAIFPLegs::Selection_Report(const QStringList &)
{
    if (!CAITrafficPresentationMgr)
        return;
    // The key is stored only for a single selected row, but the presenter is called in every case,
    // so that it also hears of an emptied list.
    if (lngSelectedItems_Total == 1)
        CAITrafficPresentationMgr->lngFlightPlanLeg_Selected = lngSelectedItemKey;
    CAITrafficPresentationMgr->FlightPlanLeg_WasSelected();
}

// Without this click the leg description could stay that of the plan shown before, since a refill
// alone does not report a selection.
void CControlMgr_lvwAIFPLegs::Rebuild_End()
{
    // The presenter follows the list's selection after every refill.
    mlvwAIFlightPlanLegs_Click();
}
