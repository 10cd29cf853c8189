#pragma once

#include "installwizard/CInstallWizardConfigurePage.h"

class QCheckBox;
class QRadioButton;

// The wizard page "Configure Scenery": for each scenery group of the add-on,
// whether its files are installed, where they go, whether and how the group
// is entered into the simulator's scenery library (title, layer, active
// flag, extra lines) and which picture it gets. Nothing reaches the library
// file before the installation.
class frmInstall_ConfigureScenery : public CInstallWizardConfigurePage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureScenery(QWidget *parent = nullptr);
    ~frmInstall_ConfigureScenery() override;

    // Select Installation Method
    QFrame *frameSceneryType = nullptr;
    QCheckBox *chkInstall = nullptr;
    QLabel *lblSceneryTypeHeader = nullptr;
    // optSceneryType_0 .. _4: the method codes 0, 5, 1, 12 and 13.
    QList<QRadioButton *> optSceneryType;
    // Set Installation Folder (its Quick Picks button is cmdQuickPicks_Folder)
    WizardFolderStep folderStep;
    // Update Scenery Library
    QFrame *frameSceneryLibrary = nullptr;
    QLabel *lblSceneryLibraryHeader = nullptr;
    QList<QRadioButton *> optSceneryLibrary;
    QLabel *lblSceneryLibraryHeader2 = nullptr;
    QLineEdit *txtSceneryLibraryTitle = nullptr;
    QPushButton *cmdQuickPicks_Title = nullptr;
    QLabel *lblSceneryLibraryUpdateWarning = nullptr;
    QFrame *frameSceneryLibraryDetails = nullptr;
    QLabel *lblSceneryLibraryLayerHeader = nullptr;
    QLineEdit *txtLayer = nullptr;
    QCheckBox *chkEnable = nullptr;
    QLabel *lblParametersHeader = nullptr;
    QPushButton *cmdSceneryParameters = nullptr;
    // Set Picture
    WizardPictureStep pictureStep;

    // Back to the method sub-step; the copy counts as unchanged.
    void Initialize() override;
    // The folder box and the selected tab shown again.
    void Rebuild() override;
    void Step_SetCurrent(const QString &sStepText) override;
    // The method sub-step alone, or with folder, library and picture when
    // the group is entered into the library.
    void Steps_Initialize() override;
    void Form_SetPicture_DesignatePicture(QLabel *picture, QString &sPictureFile, qint32 &lngAssociatedAddonItemKey,
                                          qint32 enumSelectedPictureFileType, bool boolClearPicture) override;
    void Form_Controls_ToolTipText_Set() override;
    QString FirstSubStep() const override { return QStringLiteral("frameSceneryType"); }
    void Form_PrepareToShow() override;
    // The scenery files' folders, then every library entry to be written:
    // a title and a folder. The first failing group's library sub-step is
    // opened with a "Configuration Problem" box.
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;
    // The folder for a scenery group (null: the selected tab's group); the
    // title box follows the folder's last part.
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected, const std::shared_ptr<CSceneryGroup> &group);
    // A refused OK shows the groups again, the page in its problem layout.

    void optSceneryType_Click(int index);
    void chkInstall_Click();
    void cmdChangeFolder_Click();
    void cmdClearPicture_Click();

    // The library entry of the selected group.
    void optSceneryLibrary_Click(int index);
    void txtSceneryLibraryTitle_Change();
    void txtLayer_Change();
    // When the focus leaves the layer box: an empty box reads "1", text that
    // is no layer shows the stored layer again.
    void txtLayer_Validate();
    void chkEnable_Click();
    // The extra library lines in the parameters window; lines that differ
    // from the group's mark the copy changed.
    void cmdSceneryParameters_Click();

protected:
    void SubStep_Place(const QString &key, QWidget *frame) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void libraryControls_Create();
    void libraryControls_Place();
    void libraryChoice_Show(int index);
};
