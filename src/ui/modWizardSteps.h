#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ImageList;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

// Small shared pieces that give the windows one look and vocabulary: the
// tooltips of the standard buttons, the mark that tells whether a wizard
// step is configured, Back and Next over a wizard's ordered steps, and a
// few caption and list utilities.

// --- Standard tooltip texts ------------------------------------------------
QString ToolTipText_Cancel_Get();                    // "Close."
QString ToolTipText_Close_Get();                     // "Close."
QString ToolTipText_DiscardAndClose_Get();           // "Disregard changes and close."
QString ToolTipText_AcceptAndClose_Get();            // "Accept changes and close."
QString ToolTipText_AcceptSelectionsAndClose_Get();  // "Accept selections and close."
QString ToolTipText_Apply_Get();                     // "Apply changes now."
QString ToolTipText_Rebuild_Get();                   // "Rebuild the display."
QString ToolTipText_Back_Get();                      // "Go back one step."
QString ToolTipText_Next_Get();                      // "Go forward one step."
QString ToolTipText_QuickPicks_Get();                // "Quick Picks."
QString ToolTipText_Help_Get();                      // "Get help using this window."
QString ToolTipText_SpecifyFolder_Get();             // "Specify folder."
QString ToolTipText_Defaults_Get();                  // "Use program default values."
QString ToolTipText_ChangeSettings_Get();            // "Change settings."

// --- Wizard steps ------------------------------------------------------------
// Shows the mark of a step's status on the mark label: 0 none, 1 green
// (configured), 2 yellow (may need customising), 3 red (not configured), each
// with its tooltip; the status is kept as text in the mark's "Tag" property.
// With keepConfigured a step once marked green stays green when status 2
// comes; status holds the shown status afterwards. Other numbers change only
// the Tag.
void WizardStep_StatusGraphic_Set(qint32 &status, QLabel *mark, QWidget *window, bool keepConfigured);
// The steps before and after the current one (exact names) and Back and Next
// enabled where there is one; both empty and disabled for a name not listed.
void WizardSteps_Navigation_Set(const QString &currentStep, QString &previousStep, QString &nextStep,
                                QString &currentStepOut, QAbstractButton *cmdBack, QAbstractButton *cmdNext,
                                const QStringList &steps);

// A selection step's OK once its selection passed its checks, by how the
// selection compares with the one accepted before (0 none yet, 1 changed, 2
// unchanged): 0 and 1 remember it (remember) and accept it, 1 telling the
// main window "Selections have changed. Wizard has been reset."; 2 counts as
// Cancel, so the wizard keeps what followed the step. The main window's text
// is cleared otherwise. Returns the window's cancel flag.
bool WizardSelection_Accept(qint32 comparison, const std::function<void()> &remember);

// --- Buttons and pictures of the wizard pages ----------------------------------
// The delete and trash-can images of the image list on a button, their mask
// colours (cyan and green) made transparent.
void CommandButton_DeleteIcon_Set(QAbstractButton *button, ImageList &images);
void CommandButton_TrashcanIcon_Set(QAbstractButton *button, ImageList &images);
// The magnifying-glass pointer over a picture that opens the picture viewer.
void Image_MagnifierPointer_Set(QWidget *window, QWidget *image);
// Preview off (the box unchecked): showPreview False and the preview cleared
// and hidden; on: showPreview True.
void chkImagePreview_Apply(const QCheckBox *check, bool &showPreview, QWidget *preview);
// The right button (2) offers "Copy to Clipboard" for the picture.
void Picture_PopupMenu_Show(QWidget *window, QWidget *picture, int button, int shift, int x, int y);
// The File Cabinet folder for add-on archives; "" when cancelled.
QString AddonSourceZip_TargetFolder_Select(const QString &startFolder);

// --- Captions and lists ------------------------------------------------------
// "item." or "items." after the number of remembered items shown in the combo.
void RecentItems_RememberCaption_Set(QLabel *label, const QComboBox *countCombo);
// Every "&" removed.
QString Caption_Ampersands_Remove(const QString &caption);

struct StringPair
{
    QString key;
    QString value;
};
// A one-element array whose key is empty takes the pair; otherwise it grows by one.
void StringPairArray_Add(const QString &key, const QString &value, QList<StringPair> &array);

// How many drive buttons fit: the available width over a button's width and
// its 77-twip gap, rounded half to even; 1 when that comes out negative.
qint32 MiniDriveButtons_MaxDrives(qint32 availableWidth, qint32 buttonWidth);
