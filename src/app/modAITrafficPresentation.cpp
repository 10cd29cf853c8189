#include "app/modAITrafficPresentation.h"

#include "aitraffic/CAITrafficPresentationMgr.h"
#include "aitraffic/CTrafficTools.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/IAITrafficPresentation.h"
#include "plan/CAddonInstallationDetails.h"
#include "ui/CFormBase.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>

namespace {

// The page's view of the presenter. The page owns it and so outlives it;
// the page's controls are handed over once, before Setup.
class AITrafficPresentation_WizardAdapter : public IAITrafficPresentation
{
public:
    void Controls_Set(const Controls &controls) override
    {
        CAITrafficPresentationMgr &p = m_presenter;
        p.frmHost = qobject_cast<CFormBase *>(controls.frmHost);
        p.mCFormSupport = controls.mCFormSupport;
        p.lvwAIFlightPlans = controls.lvwAIFlightPlans;
        p.lvwAIFlightPlanLegs = controls.lvwAIFlightPlanLegs;
        p.stsbarForm = controls.stsbarForm;
        p.CProgressBarEx = controls.CProgressBarEx;
        p.colProcessQueue = controls.colProcessQueue;
        p.frameFlightPlans = qobject_cast<QFrame *>(controls.frameFlightPlans);
        p.frameFlightPlanLegs = qobject_cast<QFrame *>(controls.frameFlightPlanLegs);
        p.frameValidate = qobject_cast<QFrame *>(controls.frameValidate);
        p.txtFlightPlanDescription = controls.txtFlightPlanDescription;
        p.txtFlightPlanLegDescription = controls.txtFlightPlanLegDescription;
        p.txtMessages = controls.txtMessages;
        p.tabstripAITraffic = controls.tabstripAITraffic;
        // The manager's working copy is replaced on every visit of the page:
        // the copy current at the change is the one marked.
        const QPointer<CInstallWizardSubFormManager> manager(controls.CInstallWizardSubFormManager);
        p.AddonInstallation_ChangedByUser = [manager] {
            if (manager && manager->CAddonInstallationDetails)
                manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
        };
    }
    void Setup(qint32 enumUsageTypeIn, bool boolSkippicGraphic) override
    {
        m_presenter.Setup(enumUsageTypeIn, boolSkippicGraphic);
    }
    // The first tab is current once the tabs are made, so the page's choice
    // of it changes nothing: its frame is shown here, the others hidden.
    void tabstripAITraffic_Initialize(qint32 lngTabFontSize) override
    {
        m_presenter.tabstripAITraffic_Initialize(lngTabFontSize);
        m_presenter.tabstripAITraffic_Click();
    }
    // A source that is not a Traffic Tools one (or none) lists no plans.
    void CTrafficTools_Set(const std::shared_ptr<CAITrafficSource> &source) override
    {
        m_presenter.CTrafficTools = std::dynamic_pointer_cast<CTrafficTools>(source);
    }
    void Form_Rebuild(bool boolRefreshOnly) override { m_presenter.Form_Rebuild(boolRefreshOnly); }
    void Form_Settings_Load() override { m_presenter.Form_Settings_Load(); }
    void Form_Settings_Save() override { m_presenter.Form_Settings_Save(); }
    void CleanUpClasses() override { m_presenter.CleanUpClasses(); }

private:
    CAITrafficPresentationMgr m_presenter;
};

} // namespace

void AITrafficPresentation_Services_Install()
{
    AITrafficPresentation_Install([] { return std::make_unique<AITrafficPresentation_WizardAdapter>(); });
}
