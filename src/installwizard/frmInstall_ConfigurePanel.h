#pragma once

#include "installwizard/CInstallWizardConfigurePage.h"

class QCheckBox;
class QRadioButton;

// The wizard page "Configure Panel": for each panel of the add-on whether
// its files are installed, into the program's folders or a chosen panel
// folder (optionally assigned to the aircraft being installed), and the
// picture it gets.
class frmInstall_ConfigurePanel : public CInstallWizardConfigurePage
{
    Q_OBJECT
  public:
    explicit frmInstall_ConfigurePanel(QWidget *parent = nullptr);
    ~frmInstall_ConfigurePanel() override;

    QFrame *framePanelType = nullptr;
    QCheckBox *chkInstall = nullptr;
    QLabel *lblPanelTypeHeader = nullptr;
    // optPanelType_0, optPanelType_1.
    QRadioButton *optPanelType[2] = {nullptr, nullptr};
    QCheckBox *chkAutoAlias = nullptr;
    WizardFolderStep folderStep;
    WizardPictureStep pictureStep;

    // The selected panel's picture, or (clear) none; an alias panel keeps
    // the picture of the panel it stands for.
    void Form_SetPicture_DesignatePicture(QLabel *picture, QString &sPictureFile,
                                          qint32 &lngAssociatedAddonItemKey,
                                          qint32 enumSelectedPictureFileType, bool boolClearPicture) override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    // The method sub-step first; the changed flag cleared.
    void Initialize() override;
    QString FirstSubStep() const override { return QStringLiteral("framePanelType"); }
    void Steps_Initialize() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_PrepareToShow() override;
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;

    void optPanelType_Click(int index);
    void chkAutoAlias_Click();
    void chkInstall_Click();
    void cmdChangeFolder_Click();
    void cmdClearPicture_Click();

  protected:
    void SubStep_Place(const QString &key, QWidget *frame) override;

  private:
    // "panel" or "panels" by the number of panels in the working copy.
    QString panelWord() const;
};
