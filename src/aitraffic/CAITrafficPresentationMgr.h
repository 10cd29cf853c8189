#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CAIAircraft;
class CAIFlightPlan;
class CAIFlightPlanLeg;
class CControlMgr_lvwAIAircraft;
class CControlMgr_lvwAIFlightPlans;
class CControlMgr_lvwAIFPLegs;
class CFlipBarPresentationMgr;
class CFormBase;
class CFormSupport;
class CProcessQueue;
class CProgressBarEx;
class CSceneryMgr;
class CTrafficTools;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabBar;

// The logic behind the AI traffic views: the aircraft, flight plans and legs
// that Traffic Tools describes, with a page that reports on a plan. Two hosts
// use it: the A.I. Traffic Manager window on the Traffic Tools files (usage
// 0) or on a flight-plan file the user opened (usage 2), and the install
// wizard's A.I. Traffic page on an add-on's own plans (usage 1; no aircraft
// list, search bar or buttons). The host hands over its controls, then calls
// Setup, tabstripAITraffic_Initialize, Form_Settings_Load and Form_Rebuild.
class CAITrafficPresentationMgr : public QObject
{
    Q_OBJECT
public:
    explicit CAITrafficPresentationMgr(QObject *parent = nullptr);
    ~CAITrafficPresentationMgr() override;

    QPointer<CFormBase> frmHost;
    QPointer<CFormSupport> mCFormSupport; // its section holds the lists' settings
    QPointer<QStatusBar> stsbarForm;      // "Primary" carries the notices
    ::CProgressBarEx *CProgressBarEx = nullptr; // nullptr: the main window's shared bar
    // The host's queue; the wizard page hands its own, the manager window
    // its window's.
    QPointer<CProcessQueue> colProcessQueue;
    QPointer<QLabel> picGraphic;
    QPointer<ListView> lvwAIAircraft, lvwAIFlightPlans, lvwAIFlightPlanLegs;
    ::CControlMgr_lvwAIAircraft *CControlMgr_lvwAIAircraft = nullptr;
    ::CControlMgr_lvwAIFlightPlans *CControlMgr_lvwAIFlightPlans = nullptr;
    ::CControlMgr_lvwAIFPLegs *CControlMgr_lvwAIFPLegs = nullptr;
    QPointer<QFrame> frameAIAircraft, frameFlightPlans, frameFlightPlanLegs, frameValidate;
    QPointer<QPlainTextEdit> txtMessages;
    ::CFlipBarPresentationMgr *CFlipBarPresentationMgr = nullptr;
    QPointer<QFrame> frameSearchBar;
    QPointer<QLabel> imageFlipBarToggler, imageFilterBar, lblHeader, imageSearchBar, lblSearchBarFindWhat;
    QPointer<QCheckBox> chkSearchBarMatchCase, chkSearchBarMatchWholeWord;
    qint32 enumUsageType = 0;
    // Usage 1: called when a flag changes, so that the wizard adopts the
    // changed installation plan.
    std::function<void()> AddonInstallation_ChangedByUser;
    // The bridge holding the statements, the flags and the records; a new
    // one on every full rebuild in usages 0 and 2, the add-on's in usage 1.
    std::shared_ptr<::CTrafficTools> CTrafficTools;
    bool boolAircraftAndFlightPlanListsAreLinked = false;
    qint32 lngAircraft_Selected = 0;
    std::shared_ptr<CAIAircraft> CAIAircraft_Selected;
    qint32 lngFlightPlan_Selected = 0;
    std::shared_ptr<CAIFlightPlan> CAIFlightPlan_Selected;
    qint32 lngFlightPlanLeg_Selected = 0;
    // The file whose plans are shown; empty: the flight-plans master file.
    QString sNewSourceTextFile;
    std::shared_ptr<::CSceneryMgr> CSceneryMgr;
    const QString sTAB_AIRCRAFT = QStringLiteral("Aircraft");
    const QString sTAB_FLIGHT_PLANS = QStringLiteral("Flight Plans");
    const QString sTAB_FLIGHT_PLAN_LEGS = QStringLiteral("Flight Plan Legs");
    const QString sTAB_FLIGHT_PLAN_REPORT = QStringLiteral("Report");
    const QString sAIRCRAFTPREFIX = QStringLiteral("Aircraft - ");
    const QString sFPPREFIX = QStringLiteral("FP - ");
    const QString sFPLEGPREFIX = QStringLiteral("FP Legs - ");
    QPointer<QPlainTextEdit> txtFlightPlanDescription, txtFlightPlanLegDescription;
    QPointer<QTabBar> tabstripAITraffic;
    QPointer<QPushButton> cmdOpen, cmdRebuild, cmdSave, cmdResetSearchFilter, cmdSearch;
    QPointer<QComboBox> cboSearchBarCriteria;

    // Wires the lists and the search bar to the host's controls.
    void Setup(qint32 enumUsageTypeIn, bool boolSkippicGraphic);
    void tabstripAITraffic_Initialize(qint32 lngTabFontSize);
    void Form_Settings_Load();
    void Form_Settings_Save();
    // Reads the files again and refills the lists; refresh only refills.
    void Form_Rebuild(bool boolRefreshOnly);
    void tabstripAITraffic_ShowProperControls();
    void tabstripAITraffic_Click();
    void cmdSearch_Click();
    void cmdResetSearchFilter_Click();
    void cmdRebuild_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    void CleanUpClasses();
    // True when no list is busy.
    bool Form_InterfaceElementsFree() const;

    // --- Selection and flight-plan actions ------------------------------------
    void Aircraft_WasSelected();
    void Aircraft_LinkWithFlightPlans();
    void FlightPlan_WasSelected();
    void FlightPlanLeg_WasSelected();
    // True when the selected plan's flag changed.
    bool FlightPlan_FlagDoNotProcess();
    bool FlightPlan_FlagProcess();
    void FlightPlan_Validate(bool boolPositionToReportTab = false);
    void FlightPlan_Describe();
    std::shared_ptr<CAIFlightPlanLeg> FlightPlanLeg_Selected() const { return mCAIFlightPlanLeg_Selected; }
    // Whether the Report tab is highlighted (a validation found problems).
    bool ReportTab_IsHighlighted() const;

private:
    void Events_Connect();
    void Form_Controls_Interactivity();
    void Lists_Refill();
    bool FlightPlan_Flag(bool boolProcess);
    void ReportTab_Highlight(bool on);
    void Status_Set(const QString &text) const;
    void FlightPlanFile_Open();
    void FlightPlans_Save();
    QString Section() const;

    std::shared_ptr<CAIFlightPlanLeg> mCAIFlightPlanLeg_Selected;
    bool m_eventsConnected = false;
    // A notice that the next plan selection report shows again.
    QString m_noticeAfterSelection;
};
