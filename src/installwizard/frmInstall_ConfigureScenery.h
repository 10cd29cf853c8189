#pragma once

#include "installwizard/CInstallWizardPage.h"
#include "installwizard/modWizardPageControls.h"

class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The wizard page "Configure Scenery": for each scenery group of the add-on,
// whether its files are installed, where they go, whether and how the group
// is entered into the simulator's scenery library (title, layer, active
// flag, extra lines) and which picture it gets. Nothing reaches the library
// file before the installation.
class frmInstall_ConfigureScenery : public CInstallWizardPage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureScenery(QWidget *parent = nullptr);
    ~frmInstall_ConfigureScenery() override;

    QLabel *lblHeader;
    QTabBar *tabstripAddonItems;
    ListView *lvwAddonItems;
    ListView *lvwDocumentItems;
    // Select Installation Method
    QFrame *frameSceneryType;
    QCheckBox *chkInstall;
    QLabel *lblSceneryTypeHeader;
    QList<QRadioButton *> optSceneryType;
    // Set Installation Folder
    QFrame *frameDestinationFolder;
    QLabel *lblDestinationFolderHeader;
    QLineEdit *txtFolder;
    QPushButton *cmdSelectFolder, *cmdQuickPicks_Folder, *cmdChangeFolder;
    // Update Scenery Library
    QFrame *frameSceneryLibrary;
    QLabel *lblSceneryLibraryHeader;
    QList<QRadioButton *> optSceneryLibrary;
    QLabel *lblSceneryLibraryHeader2;
    QLineEdit *txtSceneryLibraryTitle;
    QPushButton *cmdQuickPicks_Title;
    QLabel *lblSceneryLibraryUpdateWarning;
    QFrame *frameSceneryLibraryDetails;
    QLabel *lblSceneryLibraryLayerHeader;
    QLineEdit *txtLayer;
    QCheckBox *chkEnable;
    QLabel *lblParametersHeader;
    QPushButton *cmdSceneryParameters;
    // Set Picture
    QFrame *frameSetPicture;
    QLabel *lblHeader6;
    ListView *lvwAddonPictureItems;
    QLabel *lblPictureFilter;
    QComboBox *cboPictureFilter;
    QLabel *imagePicture;
    QLabel *lblSetPictureNotice;
    QPushButton *cmdClipboard, *cmdOther, *cmdClearPicture;

    QPushButton *cmdPrevious, *cmdNext;
    QPushButton *cmdOK, *cmdCancel, *cmdHelp;
    QStatusBar *stsbarForm;
    QLineEdit *txtHiddenUtility;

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
    void Form_Resize_FinalPositions() override;
    void Form_Settings_Load() override;
    void Form_Settings_Save() override;
    // The scenery files' folders, then every library entry to be written:
    // a title and a folder. The first failing group's library sub-step is
    // opened with a "Configuration Problem" box.
    bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) override;
    void Form_Controls_Interactivity(bool boolEnabled) override;
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected) override;
    // The folder for a scenery group (null: the selected tab's group); the
    // title box follows the folder's last part.
    void Folder_UpdateForCurrentStep(const QString &sFolder_Selected, const std::shared_ptr<CSceneryGroup> &group);
    void Form_SyncSubFormSizes() override;
    // A refused OK shows the groups again, the page in its problem layout.
    void cmdOK_Click() override;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void libraryControls_Create();
    void libraryControls_Place();
    void pictureControls_Create();
    void pictureControls_Place();
    void libraryChoice_Show(int index);
    void selectedGroup_PictureClear();

    WizardFolderControls m_folder;
};
