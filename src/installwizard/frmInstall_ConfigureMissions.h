#pragma once

#include "installwizard/CInstallWizardConfigurePage.h"

class QCheckBox;
class QRadioButton;

// The wizard page "Configure Missions": for each mission of the add-on,
// whether it is installed and where: the default folders, or a folder under
// the simulator's Missions folder that the user picks directly or by
// choosing a mission category.
class frmInstall_ConfigureMissions : public CInstallWizardConfigurePage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureMissions(QWidget *parent = nullptr);
    ~frmInstall_ConfigureMissions() override;

    QFrame *frameMissionMethod = nullptr;
    QCheckBox *chkInstall = nullptr;
    QLabel *lblMethodHeader = nullptr;
    // optMissionMethod_0 (default folders, code 8), optMissionMethod_1 (chosen folder, code 12).
    QList<QRadioButton *> optMissionMethod;
    WizardFolderStep folderStep;
    QPushButton *cmdChangeCategory = nullptr;

    // The group's method selected, back to the method sub-step; the copy
    // counts as unchanged.
    void Initialize() override;
    void Step_SetCurrent(const QString &sStepText) override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    void Steps_Initialize() override;
    // The selected tab shown again, and the documents.
    void Rebuild() override;
    void Form_Controls_ToolTipText_Set() override;
    QString FirstSubStep() const override { return QStringLiteral("frameMissionMethod"); }
    void Form_PrepareToShow() override;
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    // The folder for the selected mission group; never closes the page.
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;
    // The folder for a mission group (null: the selected tab's group).
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected, const std::shared_ptr<CMissionGroup> &group);
    void Message_SelectFolder();

    void optMissionMethod_Click(int index);
    void chkInstall_Click();
    void cmdChangeFolder_Click();
    // The categories (folders directly below the Missions folder) as a
    // menu; the chosen one replaces the selected group's category.
    void cmdChangeCategory_Click();

protected:
    void SubStep_Place(const QString &key, QWidget *frame) override;
};
