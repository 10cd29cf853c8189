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

// The wizard page "Configure Sound": for each sound set of the add-on,
// whether it is installed and where: the folders the program determines, a
// folder the user picks (optionally assigned to the aircraft of the same
// add-on), or the simulator's global or adventure sound folder.
class frmInstall_ConfigureSound : public CInstallWizardPage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureSound(QWidget *parent = nullptr);
    ~frmInstall_ConfigureSound() override;

    QLabel *lblHeader;
    QTabBar *tabstripAddonItems;
    ListView *lvwAddonItems;
    ListView *lvwDocumentItems;
    QFrame *frameSoundType;
    QCheckBox *chkInstall;
    QLabel *lblSoundTypeHeader;
    QList<QRadioButton *> optSoundType;
    QCheckBox *chkAutoAlias;
    QFrame *frameDestinationFolder;
    QLabel *lblDestinationFolderHeader;
    QLineEdit *txtFolder;
    QPushButton *cmdSelectFolder, *cmdQuickPicks, *cmdChangeFolder;
    QPushButton *cmdPrevious, *cmdNext;
    QPushButton *cmdOK, *cmdCancel, *cmdHelp;
    QStatusBar *stsbarForm;
    QLineEdit *txtHiddenUtility;

    void Form_SyncSubFormSizes() override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    // Back to the method sub-step; the copy counts as unchanged.
    void Initialize() override;
    void Rebuild() override;
    void Step_SetCurrent(const QString &sStepText) override;
    // The method sub-step, and the folder sub-step unless a method with a
    // fixed folder is chosen.
    void Steps_Initialize() override;
    void Form_Controls_ToolTipText_Set() override;
    QString FirstSubStep() const override { return QStringLiteral("frameSoundType"); }
    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Settings_Load() override;
    void Form_Settings_Save() override;
    // The sound sets' folders: each file with a valid folder, no two alike.
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    // The folder for the selected sound set (trimmed); the page closes by
    // itself when automatic advance is on.
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;

    void optSoundType_Click(int index);
    void chkAutoAlias_Click();
    void chkInstall_Click();
    void cmdChangeFolder_Click();

private:
    // The caption and header word: "Sounds"/"sounds" for two or more sets.
    bool severalSounds() const;
    void txtHiddenUtility_Change();

    WizardFolderControls m_folder;
    bool m_fittingHiddenText = false;
};
