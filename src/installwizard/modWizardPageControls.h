#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls that the configuration pages with sub-steps share, made and
// placed alike: the sub-step frames, option-button arrays, the folder
// sub-step and the navigation row. Sizes are twips.

// A control's place inside its parent.
void WizardControl_Place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height);

// A hidden sub-step frame named after its sub-step ("frameSoundType").
QFrame *WizardSubStepFrame_Create(QWidget *page, const char *name);

// The option-button array "<name>_<index>" (0 to count - 1) in the frame,
// none selected.
QList<QRadioButton *> WizardOptions_Create(QWidget *frame, const char *name, int count);

// The index of the selected button of an array, -1 when none is.
int WizardOptions_Selected(const QList<QRadioButton *> &options);

// A page button of the skeleton's size ("<< &Previous", "&Next >>").
QPushButton *WizardPageButton_Create(QWidget *page, const char *name, const QString &caption);

// The page's hidden text box handed to its manager.
QLineEdit *WizardHiddenUtility_Create(QWidget *page);

// The destination-folder sub-step: header, folder box, Apply, Quick Picks
// and Change Folder in the frame "frameDestinationFolder".
struct WizardFolderControls
{
    QFrame *frameDestinationFolder = nullptr;
    QLabel *lblDestinationFolderHeader = nullptr;
    QLineEdit *txtFolder = nullptr;
    QPushButton *cmdSelectFolder = nullptr;
    QPushButton *cmdQuickPicks = nullptr;
    QPushButton *cmdChangeFolder = nullptr;
};
WizardFolderControls WizardFolderControls_Create(QWidget *page, const char *quickPicksName);
// Header at the top, the folder box under it with Apply and Quick Picks to
// its right, Change Folder under the box.
void WizardFolderControls_Place(const WizardFolderControls &controls);

// The method sub-step: the Install box in the corner, its header beside it,
// the options one under another below the header.
void WizardMethodControls_Place(QCheckBox *chkInstall, QLabel *header, const QList<QRadioButton *> &options,
                                qint32 optionWidth);

// The buttons given stand in a row leftwards from OK, 75 apart, at Help's
// top and height.
void WizardNavigation_Place(QWidget *cmdHelp, QWidget *cmdOK, const QList<QWidget *> &leftwards);
