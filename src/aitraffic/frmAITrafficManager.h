#pragma once

#include "ui/CFormBase.h"

#include <memory>

class CAITrafficPresentationMgr;
class CFormSupport;
class CProcessQueue;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

// The A.I. Traffic Manager window: the AI aircraft, flight plans and legs of
// Traffic Tools on four tabs, with Help, Rebuild, Open, Save and OK along the
// bottom. The window only places its controls and handles activation, keys
// and closing; its presenter (CAITrafficPresentationMgr, usage 0) fills them
// and carries out every command. Several windows may be open at once.
class frmAITrafficManager : public CFormBase
{
    Q_OBJECT
public:
    explicit frmAITrafficManager(QWidget *parent = nullptr);
    ~frmAITrafficManager() override;

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Settings_Save() override;
    void Form_Settings_Load();

    CAITrafficPresentationMgr *Presenter() const { return m_presenter.get(); }
    CFormSupport *FormSupport() const { return m_formSupport; }
    CProcessQueue *ProcessQueue() const { return m_queue; }

    // The controls, named as their object names.
    QLabel *lblHeader = nullptr;
    QLabel *imageFlipBarToggler = nullptr;
    QLabel *imageSearchBar = nullptr;
    QFrame *frameSearchBar = nullptr;
    QLabel *lblSearchBarFindWhat = nullptr;
    QComboBox *cboSearchBarCriteria = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdResetSearchFilter = nullptr;
    QCheckBox *chkSearchBarMatchCase = nullptr;
    QCheckBox *chkSearchBarMatchWholeWord = nullptr;
    QTabBar *tabstripAITraffic = nullptr;
    QFrame *frameAIAircraft = nullptr;
    ListView *lvwAIAircraft = nullptr;
    QFrame *frameFlightPlans = nullptr;
    ListView *lvwAIFlightPlans = nullptr;
    QPlainTextEdit *txtFlightPlanDescription = nullptr;
    QFrame *frameFlightPlanLegs = nullptr;
    ListView *lvwAIFlightPlanLegs = nullptr;
    QPlainTextEdit *txtFlightPlanLegDescription = nullptr;
    QFrame *frameValidate = nullptr;
    QPlainTextEdit *txtMessages = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdRebuild = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdOK = nullptr;

    void cmdOK_Click();
    void cmdHelp_Click();
    // The window's keys (Qt key codes; shift 1 Shift, 2 Ctrl, 4 Alt); a
    // handled key comes back as 0.
    void Form_KeyDown(int &keyCode, int shift);

protected:
    void Form_Activate() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Controls_Create();
    void Presenter_Create();

    std::unique_ptr<CAITrafficPresentationMgr> m_presenter;
    CFormSupport *m_formSupport = nullptr;
    CProcessQueue *m_queue = nullptr;
    QFrame *m_tabPanel = nullptr; // the box the tabs' pages sit in
};

// Registers the window with the windows opened by name.
void frmAITrafficManager_Register();
