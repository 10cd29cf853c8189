#pragma once

#include "ui/CListManagerWindow.h"

#include <memory>

class CAITrafficPresentationMgr;
class ListView;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

// The A.I. Traffic Manager window: the AI aircraft, flight plans and legs of
// Traffic Tools on four tabs, with Help, Rebuild, Open, Save and OK along the
// bottom. The window only places its controls and handles activation, keys
// and closing; its presenter (CAITrafficPresentationMgr, usage 0) fills them
// and carries out every command. Several windows may be open at once.
class frmAITrafficManager : public CListManagerWindow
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

    // The controls, named as their object names (the header's and the
    // search bar's are CListManagerWindow's).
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
    // F5 rebuilds, F1 opens the help; the bar keys go to the flip bar.
    void Form_KeyDown(int &keyCode, int shift) override;

    // Levels 10 and 60 read the flight plans again.
    void Form_ChangeLevel_Act() override;

protected:
    void Form_Activate() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Controls_Create();
    void Presenter_Create();

    std::unique_ptr<CAITrafficPresentationMgr> m_presenter;
    QFrame *m_tabPanel = nullptr; // the box the tabs' pages sit in
};

// Registers the window with the windows opened by name.
void frmAITrafficManager_Register();
