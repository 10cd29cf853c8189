#pragma once

#include "installwizard/CInstallWizardPage.h"
#include "installwizard/modWizardPageControls.h"

class ListView;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The wizard page "Configure Missions": for each mission of the add-on,
// whether it is installed and where: the default folders, or a folder under
// the simulator's Missions folder that the user picks directly or by
// choosing a mission category.
class frmInstall_ConfigureMissions : public CInstallWizardPage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureMissions(QWidget *parent = nullptr);
    ~frmInstall_ConfigureMissions() override;

    QLabel *lblHeader;
    QTabBar *tabstripAddonItems;
    ListView *lvwAddonItems;
    ListView *lvwDocumentItems;
    QFrame *frameMissionMethod;
    QCheckBox *chkInstall;
    QLabel *lblMethodHeader;
    QList<QRadioButton *> optMissionMethod;
    QFrame *frameDestinationFolder;
    QLabel *lblDestinationFolderHeader;
    QLineEdit *txtFolder;
    QPushButton *cmdSelectFolder, *cmdQuickPicks, *cmdChangeFolder, *cmdChangeCategory;
    QPushButton *cmdPrevious, *cmdNext;
    QPushButton *cmdOK, *cmdCancel, *cmdHelp;
    QStatusBar *stsbarForm;
    QLineEdit *txtHiddenUtility;

    // The plan's method selected, back to the method sub-step; the copy
    // counts as unchanged.
    void Initialize() override;
    void Step_SetCurrent(const QString &sStepText) override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    void Steps_Initialize() override;
    void Rebuild() override;
    void Form_Controls_ToolTipText_Set() override;
    QString FirstSubStep() const override { return QStringLiteral("frameMissionMethod"); }
    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Settings_Load() override;
    void Form_Settings_Save() override;
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    // The folder for the selected mission group; never closes the page.
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;
    // The folder for a mission group (null: the selected tab's group).
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected, const std::shared_ptr<CMissionGroup> &group);
    void Form_SyncSubFormSizes() override;
    void Message_SelectFolder();

    void optMissionMethod_Click(int index);
    void chkInstall_Click();
    void cmdChangeFolder_Click();
    // The categories (folders directly below the Missions folder) as a
    // menu; the chosen one replaces the selected group's category.
    void cmdChangeCategory_Click();

private:
    WizardFolderControls m_folder;
};
