#pragma once

#include "installwizard/CInstallWizardPage.h"

#include <QList>

class ImageList;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The wizard page "Set Installation Options": the add-on's name, authors,
// rating and description, whether it goes into the simulator or only into
// the File Cabinet, and what happens after the installation (delete the
// source files, start the simulator, keep the source archive in a folder).
// Names and texts are the user's (or the add-on's) and are kept as typed,
// except that the name and the authors are one line each.
class frmInstall_ConfigureOptions : public CInstallWizardPage
{
    Q_OBJECT
public:
    explicit frmInstall_ConfigureOptions(QWidget *parent = nullptr);
    ~frmInstall_ConfigureOptions() override;

    QLabel *lblHeader;
    QFrame *frameOptions;
    QLabel *lblNameHeader;
    QLineEdit *txtAddonName;
    QPushButton *cmdQuickPicks;
    QLabel *lblAuthors;
    QLineEdit *txtAuthors;
    QLabel *lblRating;
    QComboBox *cboAddonRating;
    QLabel *lblDescriptionHeader;
    QPlainTextEdit *txtAddonDescription;
    QPushButton *cmdClearDescription;
    QLabel *lblInstallToHeader;
    QList<QRadioButton *> optInstallTo; // 0 the simulator, 1 the File Cabinet
    QCheckBox *chkDeleteSourceFiles;
    QCheckBox *chkStartFS;
    QCheckBox *chkArchiveAddonZipFile;
    QPushButton *cmdArchiveAddonZip_ChangeFolder;
    ListView *lvwDocumentItems;
    QPushButton *cmdOK, *cmdCancel, *cmdHelp;
    QStatusBar *stsbarForm;

    // The archive choice and folder the working copy holds become the
    // defaults of the next installation, on every closing of the window.
    void Form_Settings_Save() override;
    // Every option control from the working copy; the copy then counts as
    // unchanged.
    void Initialize() override;
    // The document list again.
    void Rebuild() override;
    void Form_Controls_ToolTipText_Set() override;
    void Form_PrepareForNextShow() override;
    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    // Accepts the page when the add-on has a name; otherwise the page stays
    // with the focus in the name box.
    void cmdOK_Click() override;
    void Form_SyncSubFormSizes() override;

    // The handlers, public so that tests run them as the user would.
    void optInstallTo_Click(int index);
    void cmdClearDescription_Click();
    void chkArchiveAddonZipFile_Click();
    void cmdArchiveAddonZip_ChangeFolder_Click();

private:
    // The plan's name check.
    bool optionsChoices_Validate();
    // A handler's edit of the working copy, made only while changes are
    // allowed; the copy then counts as changed.
    template <class Edit> void copy_Edit(Edit edit);

    ImageList *mimglstCommonImages = nullptr;
};
