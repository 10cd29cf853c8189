#pragma once

#include "installwizard/CInstallWizardConfigurePage.h"

class QCheckBox;
class QRadioButton;

// The wizard page "Configure Sound": for each sound set of the add-on,
// whether it is installed and where: the folders the program determines, a
// folder the user picks (optionally assigned to the aircraft of the same
// add-on), or the simulator's global or adventure sound folder.
class frmInstall_ConfigureSound : public CInstallWizardConfigurePage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureSound(QWidget *parent = nullptr);
    ~frmInstall_ConfigureSound() override;

    QFrame *frameSoundType = nullptr;
    QCheckBox *chkInstall = nullptr;
    QLabel *lblSoundTypeHeader = nullptr;
    // optSoundType_0 .. optSoundType_3: the method codes 0 to 3.
    QList<QRadioButton *> optSoundType;
    QCheckBox *chkAutoAlias = nullptr;
    WizardFolderStep folderStep;

    void Form_Controls_Interactivity(bool boolEnabled) override;
    // Back to the method sub-step; the copy counts as unchanged.
    void Initialize() override;
    // The method sub-step, and the folder sub-step unless a method with a
    // fixed folder is chosen.
    void Steps_Initialize() override;
    void Form_Controls_ToolTipText_Set() override;
    QString FirstSubStep() const override { return QStringLiteral("frameSoundType"); }
    void Form_PrepareToShow() override;
    // The sound sets' folders: each file with a valid folder, no two alike.
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    // The folder for the selected sound set (trimmed); the page closes by
    // itself when automatic advance is on.
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;

    void optSoundType_Click(int index);
    void chkAutoAlias_Click();
    void chkInstall_Click();
    void cmdChangeFolder_Click();

protected:
    void SubStep_Place(const QString &key, QWidget *frame) override;

private:
    // The caption and header word: "Sounds"/"sounds" for two or more sets.
    bool severalSounds() const;
    void txtHiddenUtility_Change();

    bool m_fittingHiddenText = false;
};
