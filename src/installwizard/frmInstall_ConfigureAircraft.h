#pragma once

#include "installwizard/CInstallWizardConfigurePage.h"

// The wizard page "Configure Aircraft": for each aircraft of the add-on the
// folder its files are installed to and the picture it gets.
class frmInstall_ConfigureAircraft : public CInstallWizardConfigurePage
{
    Q_OBJECT
  public:
    explicit frmInstall_ConfigureAircraft(QWidget *parent = nullptr);
    ~frmInstall_ConfigureAircraft() override;

    WizardFolderStep folderStep;
    QPushButton *cmdChangeCategory = nullptr;
    WizardPictureStep pictureStep;

    // The selected aircraft's picture, or (clear) none.
    void Form_SetPicture_DesignatePicture(QLabel *picture, QString &sPictureFile,
                                          qint32 &lngAssociatedAddonItemKey,
                                          qint32 enumSelectedPictureFileType, bool boolClearPicture) override;
    // The selected aircraft's installation folder (trimmed); then the tab's
    // display again and the automatic advance.
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    void Initialize() override;
    QString FirstSubStep() const override { return QStringLiteral("frameDestinationFolder"); }
    void Steps_Initialize() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_PrepareToShow() override;
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;

    // Change Folder: a folder below the simulator's aircraft root.
    void cmdChangeFolder_Click();
    void cmdClearPicture_Click();

  protected:
    void SubStep_Place(const QString &key, QWidget *frame) override;
};
