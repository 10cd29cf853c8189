#pragma once

#include "installwizard/CInstallWizardConfigurePage.h"
#include "plan/CAddonInstallationDetails.h"

class QCheckBox;
class QRadioButton;

// The wizard page "Configure Scenery/Misc. Textures": for each texture group
// of the add-on, whether its files are installed and where they go; a
// repaint may instead become a new variant of an installed aircraft, with
// its own title, variation, panel, sound and texture entries and picture.
// The page records the choices in its working copy only: no aircraft
// configuration file is touched before the installation.
class frmInstall_ConfigureTextures : public CInstallWizardConfigurePage, public ITexturePageFolderUpdate
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureTextures(QWidget *parent = nullptr);
    ~frmInstall_ConfigureTextures() override;

    // Select Installation Method
    QFrame *frameTextureMethod = nullptr;
    QCheckBox *chkInstall = nullptr;
    QLabel *lblTextureMethodHeader = nullptr;
    // optTextureMethod_0 .. _4 store the methods 0, 2, 1, 3 and 4.
    QList<QRadioButton *> optTextureMethod;
    QCheckBox *chkNewAircraftVariant = nullptr;
    // Set Installation Folder / Select Aircraft
    WizardFolderStep folderStep;
    // Specify Aircraft Variant Details
    QFrame *frameNewAircraftVariant = nullptr;
    QLabel *lblNewAircraftVariantHdr = nullptr;
    // The values are drawn shortened to their width (a path keeps its last
    // part); text() is the whole value.
    QLabel *lblAircraftTitle = nullptr, *lblTitle = nullptr;
    QLabel *lblAircraftUIVariation = nullptr, *lblVariation = nullptr;
    QLabel *lblPanelHdr = nullptr, *lblPanel = nullptr;
    QLabel *lblSoundHdr = nullptr, *lblSound = nullptr;
    QLabel *lblTextureHdr = nullptr, *lblTexture = nullptr;
    QPushButton *cmdCustomizeAddNewVariant = nullptr;
    // Set Picture
    WizardPictureStep pictureStep;

    void Form_PrepareToShow() override;
    // Back to the method sub-step; the copy counts as unchanged.
    void Initialize() override;
    // The method sub-step, then the folder (for a chosen folder, or the
    // aircraft of a new variant), the variant details and the picture.
    void Steps_Initialize() override;
    // "Configure Scenery/Misc. Textures - " and the sub-step's words; a text
    // that names no sub-step leaves the bare prefix and the frames.
    void Step_SetCurrent(const QString &sStepText) override;
    QString FirstSubStep() const override { return QStringLiteral("frameTextureMethod"); }
    void Form_Controls_ToolTipText_Set() override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    // "Press Next to select the aircraft folder." or "... the texture folder.".
    void Message_SelectFolder();
    // The folder dialog's start, constraint, title and message; for a new
    // variant the aircraft root bounds the choice.
    void ConstraintFolderDetails_Get(QString &sFolder_Default, QString &sFolder_Constraint, QString &sTitle,
                                     QString &sMessage) override;
    // A folder for the selected tab's group (Apply, Quick Picks, Change Folder).
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;
    // A folder for a group: the variant defaults of the aircraft there, the
    // group's files re-mapped. Only a call for the selected tab's group (none
    // passed) refreshes the page and may advance it.
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected, CTextureGroup &group) override;
    void Form_SetPicture_DesignatePicture(QLabel *picture, QString &sPictureFile, qint32 &lngAssociatedAddonItemKey,
                                          qint32 enumSelectedPictureFileType, bool boolClearPicture) override;
    // The texture files' folders, then every new variant's aircraft and
    // details; a variant problem opens the group's tab with its box.
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;

    void optTextureMethod_Click(int index);
    void chkInstall_Click();
    void chkNewAircraftVariant_Click();
    void cmdChangeFolder_Click();
    void cmdClearPicture_Click();
    // Customize is offered once the group has its aircraft.
    void cmdCustomizeAddNewVariant_SmartEnable();
    // The add-variant dialog over the group's details; nothing is written.
    void cmdCustomizeAddNewVariant_Click();

protected:
    void SubStep_Place(const QString &key, QWidget *frame) override;

private:
    // The list and the selected tab shown again; the copy counts as changed.
    void Form_RefreshAfterChange();
    void variantLabels_Show(const CTextureGroup &group);
    void variantControls_Place(QWidget *frame);
};
