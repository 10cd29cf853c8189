#pragma once

#include "ui/CWizardFrame.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CAddonPresentationManager;
class CAddonRemover;
class CFormSupport;
class frmRemove_ConfigureOptions;
class frmRemove_SelectAddons;
class frmRemove_Summary;

// The removal wizard "Addon Removal Wizard": a window of the main window in
// which the user chooses add-ons (the selection step), how they go (the
// options step) and looks at what will happen (the summary step), each step
// a window of its own shown modally over the wizard; Finish removes them. A
// new wizard opens for every use of the main window's remove command, and
// several may be open, each with its own step windows and objects.
//
// The wizard holds the selection window's presenter (the selection is read
// from its lists) and one remover that carries the chosen method, recreate
// folder and zip flag for the options and summary windows. After a
// successful removal it goes back to its start state, ready for the next.
class frmRemove_Wizard : public CWizardFrame
{
    Q_OBJECT
public:
    explicit frmRemove_Wizard(QWidget *parent = nullptr);
    ~frmRemove_Wizard() override;

    // The step names, compared exactly.
    static QString Step_SelectAddons();       // "Select &Addons"
    static QString Step_ConfigureOptions();   // "Removal &Options"
    static QString Step_RemovalSummary();     // "Removal S&ummary"

    void Form_PrepareToShow() override;
    void Form_Controls_ToolTipText_Set() override;

    QPushButton *cmdSelectAddons = nullptr;
    QPushButton *cmdConfigureOptions = nullptr;
    QPushButton *cmdRemovalSummary = nullptr;
    QLabel *imageSelectAddonStatus = nullptr;
    QLabel *imageConfigureOptionsStatus = nullptr;
    QLabel *imageRemovalSummary = nullptr;

    // --- State (read by tests) ---------------------------------------------------------
    CFormSupport *mCFormSupport = nullptr;
    QStringList msarraySteps;
    QString msStep_Previous, msStep_Current, msStep_Next;
    bool mboolAdvanceOnAccept = false;
    bool mboolNoSelection = false;
    bool mboolShowOptionsStep = false;
    bool mboolShowSummaryStep = false;
    bool mboolSelectionIntegrated = false;
    // The selection window's presenter (owned by that window), once a
    // selection was accepted.
    QPointer<CAddonPresentationManager> mCAddonPresentationManager;
    std::shared_ptr<CAddonRemover> mCAddonRemover;
    QPointer<frmRemove_SelectAddons> mfrmSelectAddons;
    QPointer<frmRemove_ConfigureOptions> mfrmConfigureOptions;
    QPointer<frmRemove_Summary> mfrmSummary;

    // --- Steps ---------------------------------------------------------------------------
    void Steps_Reset();
    void Steps_Build();
    void Step_SetCurrent(const QString &step);
    void Step_Show(const QString &step);
    void Step_SetGraphic(const QString &step, qint32 status);

    // --- Step windows ----------------------------------------------------------------------
    void SubForm_SelectAddons_Show();
    void SubForm_ConfigureOptions_Show();
    void SubForm_Summary_Show();
    void SubForm_SelectAddons_IntegrateData();
    void SubForm_ConfigureOptions_IntegrateData();
    void SubForm_SelectAddons_Unload();
    void SubForm_ConfigureOptions_Unload();
    void SubForm_Summary_Unload();
    void SubForms_Unload(bool boolIncludeSelectAddons);

    // Runs the removal of the selected add-ons with the chosen method.
    void Remove_Finish();

    // --- Buttons -------------------------------------------------------------------------
    void cmdSelectAddons_Click();
    void cmdConfigureOptions_Click();
    void cmdRemovalSummary_Click();
    void cmdCurrentStep_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    void Form_Activate() override;
    void WizardFrame_Closing() override;

private:
    QString Step_Description_Get(const QString &step) const;
    void Step_Place(const QString &step, qint32 &top);
};

// Registers the removal wizard by name: the main window's remove command
// (and the task launcher through it) opens it.
void RemovalWizard_Forms_Register();
