#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class CAITrafficSource;
class CFormSupport;
class CInstallWizardSubFormManager;
class CProcessQueue;
class CProgressBarEx;
class ListView;
class QPlainTextEdit;
class QStatusBar;
class QTabBar;
class QWidget;

// The A.I. traffic lists of the install wizard's A.I. Traffic page, as the
// AI traffic module presents them: the flight plans of a Traffic Tools
// source, their legs and a validation report on the tabs "Flight Plans",
// "Flight Plan Legs" and "Report". The program installs the module's
// presentation manager; without it the page gets a stand-in that shows the
// tabs and lists nothing.
class IAITrafficPresentation
{
public:
    // The host page's controls the lists live in.
    struct Controls {
        QWidget *frmHost = nullptr;
        CFormSupport *mCFormSupport = nullptr;
        ListView *lvwAIFlightPlans = nullptr;
        ListView *lvwAIFlightPlanLegs = nullptr;
        QStatusBar *stsbarForm = nullptr;
        ::CProgressBarEx *CProgressBarEx = nullptr;
        CProcessQueue *colProcessQueue = nullptr; // with its timer
        QWidget *frameFlightPlans = nullptr;
        QWidget *frameFlightPlanLegs = nullptr;
        QWidget *frameValidate = nullptr;
        QPlainTextEdit *txtFlightPlanDescription = nullptr;
        QPlainTextEdit *txtFlightPlanLegDescription = nullptr;
        QPlainTextEdit *txtMessages = nullptr;
        QTabBar *tabstripAITraffic = nullptr;
        ::CInstallWizardSubFormManager *CInstallWizardSubFormManager = nullptr;
    };

    virtual ~IAITrafficPresentation() = default;
    virtual void Controls_Set(const Controls &controls) = 0;
    // Usage 1: inside the install wizard; boolSkippicGraphic: no picture box
    // of its own.
    virtual void Setup(qint32 enumUsageTypeIn, bool boolSkippicGraphic) = 0;
    // The tabs, each with its text as key and caption, the content frames
    // hidden; a tab's click shows its frame.
    virtual void tabstripAITraffic_Initialize(qint32 lngTabFontSize) = 0;
    // The flight-plan source whose plans Form_Rebuild lists.
    virtual void CTrafficTools_Set(const std::shared_ptr<CAITrafficSource> &source) = 0;
    virtual void Form_Rebuild(bool boolRefreshOnly) = 0;
    // The lists' "Sort By", "Sort Descending" and "Current Columns" in the
    // host's settings section.
    virtual void Form_Settings_Load() = 0;
    virtual void Form_Settings_Save() = 0;
    // "Cleaning up..." and the lists' objects released.
    virtual void CleanUpClasses() = 0;
};

// Makes the presentation manager for one page; empty: the stand-in.
using AITrafficPresentationFactory = std::function<std::unique_ptr<IAITrafficPresentation>()>;
void AITrafficPresentation_Install(AITrafficPresentationFactory factory);
std::unique_ptr<IAITrafficPresentation> AITrafficPresentation_Create();
