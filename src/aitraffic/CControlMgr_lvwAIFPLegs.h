#pragma once

#include "ui/CListManagerFrame.h"

#include <QPointer>

#include <memory>

class CAIFlightPlan;
class CAITrafficPresentationMgr;

// The legs of the flight plan selected in the plans list; every refill is
// followed by the analysis of the leg then selected.
class CControlMgr_lvwAIFPLegs : public CListManagerFrame
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwAIFPLegs(QObject *parent = nullptr);
    ~CControlMgr_lvwAIFPLegs() override;

    // The plan whose legs are shown (its legs built); set before each refill.
    std::shared_ptr<::CAIFlightPlan> CAIFlightPlan;
    QPointer<::CAITrafficPresentationMgr> CAITrafficPresentationMgr;

    void ColumnHeadings_RigForStandardAIFlightPlanLegsDisplay();
    void lvwAIFlightPlanLegs_Set(ListView *list) { List_Set(list); }
    void lvwAIFlightPlanLegs_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild)
    {
        Rebuild(boolRestoreCurrentSelectionsAfterRebuild);
    }
    void lvwAIFlightPlanLegs_RestorePreviousSelections(const QStringList &saved) { RestorePreviousSelections(saved); }
    void lvwAIFlightPlanLegs_Analyze() { Analyze(); }
    void mlvwAIFlightPlanLegs_Click() { Click(); }

protected:
    bool Source_HasRecords() const override;
    void FillControlWithItems() override;
    void Selection_Report(const QStringList &selected) override;
    void Rebuild_End() override;

private:
    QString m_headLeg, m_headFlight, m_headDepartureAirport, m_headDeparting, m_headArrivalAirport, m_headArriving,
        m_headAltitude, m_headCallSigning;
};
