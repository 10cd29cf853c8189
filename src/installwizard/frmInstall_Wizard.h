#pragma once

#include "ui/CWizardFrame.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CAddonInstallationDetails;
class CFormSupport;
class CInstallWizardPage;
class QFrame;
class QLabel;
class QPushButton;
class frmInstall_SelectFiles;
struct InstallWizardStep;

// The install wizard "Addon Installation Wizard": a modeless window in which
// the user installs one add-on after another. It lists the steps the current
// add-on needs with a status mark each, describes the current step, opens a
// step's page modally on request and takes the page's working copy of the
// plan over when the page was accepted with changes. Finish checks every
// kind and hands the plan to the installer; after a successful installation
// the frame stays open, empty, for the next add-on.
//
// Several frames may be open. While one analyses or installs, every other
// frame (also one opened meanwhile) is disabled, and a close asked for
// during the run waits until the run has returned.
class frmInstall_Wizard : public CWizardFrame
{
    Q_OBJECT
public:
    explicit frmInstall_Wizard(QWidget *parent = nullptr);
    ~frmInstall_Wizard() override;

    CFormSupport *mCFormSupport = nullptr;

    void Form_PrepareToShow() override;
    void Form_Controls_ToolTipText_Set() override;

    // --- State -----------------------------------------------------------------------
    // The plan of the current add-on; null until files were taken in.
    std::shared_ptr<::CAddonInstallationDetails> mCAddonInstallationDetails;
    QStringList msarraySteps;
    QString msPreviousStep, msCurrentStep, msNextStep;
    bool mboolStepWasAccepted = false;
    bool mboolHideSelectFilesStep = false;
    bool mboolFinishAllowed = false;
    bool mboolHaveAddonInfo = false;
    QPointer<frmInstall_SelectFiles> mfrmInstall_SelectFiles;
    // The page of a step caption, or null while it is not loaded.
    CInstallWizardPage *SubForm_Get(const QString &caption) const;

    // --- Steps (frmInstall_Wizard_Steps.cpp) -------------------------------------------
    void WizardSteps_Reset();
    void WizardSteps_Build(bool boolAnalyzeAgain);
    void WizardSteps_Validate(bool boolAnalyzeAgain);
    void WizardStep_SetCurrent(const QString &caption);
    void WizardStep_Show(const QString &caption);
    void WizardStep_Status_Set(const QString &caption, qint32 status, bool boolKeepGreen);
    void Message_OtherStepsUpdated();
    // The main status text, unless a step is red: then the text that names
    // the first file of the first red step the check reported.
    void WizardStatus_Show(const QString &text);

    // --- Pages (frmInstall_Wizard_Pages.cpp) -------------------------------------------
    // Opens the page of a configuration, options or summary step.
    void SubForm_Page_Show(const QString &caption);
    // After a page has hidden itself: True when its working copy is to be taken over.
    bool SubForm_ExitProcess(CInstallWizardPage *page, const QString &caption);
    void SubForm_Unload(const QString &caption);
    void SubForms_Unload(bool boolIncludeSelectFiles);

    // --- Source hand-off and Finish (frmInstall_Wizard_Install.cpp) ---------------------
    void SubForm_SelectFiles_Show();
    void SubForm_SelectFiles_IntegrateData();
    bool Install_ValidateChoices();
    void Install_Finish();
    void Wizard_ResetAfterInstall();

    // --- Buttons ---------------------------------------------------------------------
    void cmdStep_Click(const QString &caption);
    void cmdSelectFiles_Click();
    void cmdCurrentStep_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    void Form_Activate() override;
    void WizardFrame_Closing() override;

private:
    void Controls_Connect();
    // A run (analysis or installation): the frame's run (see CWizardFrame),
    // and every other install frame disabled until it ends.
    void Run_Begin();
    void Run_End();
    // The status of a step as the check of its kind found it.
    void WizardStep_Status_FromValidation(bool passed, const QString &caption);
    // A red step's mark names the file its check reported; the status text
    // for it ("" when the check named none).
    QString WizardStep_Problem_Note(const QString &caption);

    // What the last check of the steps found at the first red step ("" none).
    QString msStepProblem;

    QList<QPointer<CInstallWizardPage>> m_pages;
};
