#pragma once

#include <QString>

class CInstallWizardSubFormManager;
class ListView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the sub-steps that several configuration pages share, made
// once here with their names and captions, so that every page has the same
// folder and picture sub-steps. A page keeps the pointers, hands them to its
// sub-form manager and places them from its layout handler.

// The destination-folder sub-step: the frame "frameDestinationFolder" with its
// header, the folder box, Apply, Quick Picks (">") and Change Folder. Nothing
// is connected: the manager receives the box, Apply and Quick Picks; Change
// Folder is the page's own.
struct WizardFolderStep {
    QFrame *frame = nullptr;
    QLabel *lblHeader = nullptr;
    QLineEdit *txtFolder = nullptr;
    QPushButton *cmdSelectFolder = nullptr;
    QPushButton *cmdQuickPicks = nullptr;
    QPushButton *cmdChangeFolder = nullptr;
};
// headerName: "lblHeader2" (aircraft) or "lblDestinationFolderHeader";
// quickPicksName: the ">" button's name ("cmdQuickPicks_Folder" on the
// scenery page).
WizardFolderStep WizardFolderStep_Create(QWidget *page, const QString &headerName,
                                         const QString &headerCaption,
                                         const QString &quickPicksName = QStringLiteral("cmdQuickPicks"));
// Places the folder sub-step's controls in its frame; cmdChangeCategory
// (aircraft page, made by the page inside the frame) goes beside Change Folder.
void WizardFolderStep_Place(const WizardFolderStep &step, QWidget *cmdChangeCategory = nullptr);
// Hands the box and its buttons to the manager (before its Setup).
void WizardFolderStep_HandOver(const WizardFolderStep &step, CInstallWizardSubFormManager &manager);

// The picture sub-step: the frame "frameSetPicture" with its header, the
// picture, the candidates list, the filter, the notice and the three buttons.
struct WizardPictureStep {
    QFrame *frame = nullptr;
    QLabel *lblHeader6 = nullptr;
    QLabel *imagePicture = nullptr;
    ListView *lvwAddonPictureItems = nullptr;
    QLabel *lblPictureFilter = nullptr;
    QComboBox *cboPictureFilter = nullptr;
    QLabel *lblSetPictureNotice = nullptr;
    QPushButton *cmdClipboard = nullptr;
    QPushButton *cmdOther = nullptr;
    QPushButton *cmdClearPicture = nullptr;
};
WizardPictureStep WizardPictureStep_Create(QWidget *page);
// Hands the sub-step's controls to the manager (before its Setup); Clear
// Picture stays the page's to handle.
void WizardPictureStep_HandOver(const WizardPictureStep &step, CInstallWizardSubFormManager &manager);

// The sub-step buttons of a configuration page at Help's top, leftwards from
// OK in this order, 75 twips apart: Next, Previous, Cancel.
void WizardSubStepButtons_Place(QWidget *cmdNext, QWidget *cmdPrevious, QWidget *cmdCancel, QWidget *cmdOK,
                                QWidget *cmdHelp);
// A page button sized as the others: 1215 x 375 twips, wider when its
// caption needs it.
void WizardPageButton_Size(QPushButton *button);
// A sub-step frame of a configuration page (a plain panel with its name).
QFrame *WizardSubStepFrame_Create(QWidget *page, const QString &name);
