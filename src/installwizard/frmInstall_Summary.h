#pragma once

#include "installwizard/CInstallWizardPage.h"

class ListView;
class QPushButton;

// The wizard page "Installation Summary": every file of the add-on with how
// it will be installed, as the plan stands when the page opens. It never
// refuses OK; the frame builds it afresh whenever another page was shown.
class frmInstall_Summary : public CInstallWizardPage
{
    Q_OBJECT
public:
    explicit frmInstall_Summary(QWidget *parent = nullptr);
    ~frmInstall_Summary() override;

    QLabel *lblHeader;
    ListView *lvwAddonItems;
    QPushButton *cmdOK, *cmdCancel, *cmdHelp;
    QStatusBar *stsbarForm;

    // The list rebuilt and the copy counted as unchanged.
    void Initialize() override;
    // The list from the working copy, focused, nothing selected.
    void Rebuild() override;
    void Form_PrepareToShow() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_Settings_Load() override;
    void Form_Settings_Save() override;
    void Form_SyncSubFormSizes() override;
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    void Form_Resize_FinalPositions() override;
};
