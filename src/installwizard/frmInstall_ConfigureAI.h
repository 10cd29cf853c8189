#pragma once

#include "installwizard/CInstallWizardConfigurePage.h"
#include "installwizard/IAITrafficPresentation.h"

class QPlainTextEdit;

// The wizard page "Configure A.I. Traffic Files": what the add-on's AI
// traffic content will install. For an airport (AFCAD) file the airport's
// name, the AFCAD file and its BGL file; for a set of Traffic Tools flight
// plans the plans, their legs and a report, presented by the AI traffic
// module. The page only shows; its check is the AI files' folders. The
// wizard offers it only for the simulator kind that uses these tools.
class frmInstall_ConfigureAI : public CInstallWizardConfigurePage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureAI(QWidget *parent = nullptr);
    ~frmInstall_ConfigureAI() override;

    // The AFCAD view
    QFrame *frameAIAFCAD = nullptr;
    QLabel *lblAIAFCADHeader = nullptr;
    QLabel *lblAIAFCADAirportHeader = nullptr, *lblAIAFCADAirportName = nullptr;
    QLabel *lblAIAFCADFileHeader = nullptr, *lblAIAFCADFilename = nullptr;
    QLabel *lblAIAFCADBGLFileHeader = nullptr, *lblAIAFCADBGLFilename = nullptr;
    // The Traffic Tools view
    QFrame *frameAITrafficTools = nullptr;
    QTabBar *tabstripAITraffic = nullptr;
    QFrame *frameFlightPlans = nullptr;
    ListView *lvwAIFlightPlans = nullptr;
    QPlainTextEdit *txtFlightPlanDescription = nullptr;
    QFrame *frameFlightPlanLegs = nullptr;
    ListView *lvwAIFlightPlanLegs = nullptr;
    QPlainTextEdit *txtFlightPlanLegDescription = nullptr;
    QFrame *frameValidate = nullptr;
    QPlainTextEdit *txtMessages = nullptr;

    // The group shown: at most one of the two keys is set.
    qint32 mlngSelectedTabAFCADKey = 0;
    std::shared_ptr<CAITrafficSource> mCSelectedTabAFCAD;
    qint32 mlngSelectedTabTrafficToolsKey = 0;
    std::shared_ptr<CAITrafficSource> mCSelectedTabTrafficTools;

    void Form_PrepareToShow() override;
    // The copy counts as unchanged.
    void Initialize() override;
    // The documents, then the selected tab shown again.
    void Rebuild() override;
    void Form_Settings_Load() override;
    void Form_Settings_Save() override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    // The AFCAD view (1) or the Traffic Tools view (2) for the tab's group.
    void Frames_Configure(qint16 intFrameType, qint32 lngKey, const std::shared_ptr<CAITrafficSource> &afcad,
                          const std::shared_ptr<CAITrafficSource> &trafficTools) override;
    // Every AI file to be installed has a folder, no two alike.
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    // The view of the selected group, else of the kind the add-on has.
    void Form_Resize_FinalPositions() override;

    // The presentation manager of the flight-plan lists.
    IAITrafficPresentation *Presentation() const { return m_presentation.get(); }

protected:
    void SubStep_Place(const QString &key, QWidget *frame) override;
    // A true unload releases the flight-plan lists' objects.
    void closeEvent(QCloseEvent *event) override;

private:
    void trafficToolsContent_Place();
    std::unique_ptr<IAITrafficPresentation> m_presentation;
};
