/*
 * Runs the options window on two copies of one choice: the live members menumRemovalMethod,
 * msRecreateFolder and mboolZipRecreatedFiles, and their _Accepted twins. Form_PrepareToShow fills
 * the controls from the remover and takes the first snapshot. From then on the handlers write the
 * live members, OK copies them to the twins, and Cancel puts the twins back through the controls.
 * Changing a control from code does not reliably fire its signal, so such code also calls the
 * matching handler, which keeps control and member in step.
 */
#include "removal/frmRemove_ConfigureOptions.h"

#include "browser/CAddonPresentationManager.h"
#include "common/modErrors.h"
#include "common/modFileSelect.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "removal/CAddonRemover.h"
#include "removal/modRemovalStepWindows.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormKeyPreview.h"
#include "ui/CFormSupport.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modTextFit.h"
#include "ui/modWizardSteps.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

constexpr int SetOptionsHelpTopic = 1170;

// The option that shows a removal method (1 delete, 2 File Cabinet, 3 recreate, 4 records only).
int setOptions_OptionForMethod(qint32 method)
{
    // Methods count from 1 and the option array from 0, so method 3 gives index 2. A value outside
    // 1 to 4, such as 0 or 7, gives index 0, so the result always fits the array of four buttons.
    return method >= 1 && method <= 4 ? method - 1 : 0;
}

// Places a control at its design position (twips).
template <class T> T *setOptions_Placed(T *control, int left, int top, int width, int height)
{
    // Handing back the same pointer lets Controls_Create make, place and store a control in one
    // statement.
    Control_Bounds_Put(control, left, top, width, height);
    return control;
}

} // namespace

// After construction the headings, the options and the check box still have no text.
// RemovalOptions_Captions_Set supplies it later, because the wording depends on how many add-ons
// are selected.
frmRemove_ConfigureOptions::frmRemove_ConfigureOptions(QWidget *parent)
    : CFormBase(QStringLiteral("frmRemove_ConfigureOptions"), parent)
{
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Set Removal Options"));
    setHidesOnClose(true);
    Controls_Create();
    mCFormSupport = RemovalStep_FormSupport_Create(this, RegSection_Remove_SetOptions());
    RemovalStep_HelpKey_Connect(this, [this] { cmdHelp_Click(); });
}

frmRemove_ConfigureOptions::~frmRemove_ConfigureOptions() = default;

void frmRemove_ConfigureOptions::Controls_Create()
{
    lblHeader = setOptions_Placed(Label_Create(this, "lblHeader"), 105, 60, 9000, 315);
    // Controls whose parent is this frame are placed relative to it, not to the window, so they
    // move along when the layout shifts the frame.
    frameRemovalOptions = setOptions_Placed(new QGroupBox(this), 105, 435, 10900, 3700);
    frameRemovalOptions->setObjectName(QStringLiteral("frameRemovalOptions"));
    lblRemovalOptionsHdr = setOptions_Placed(Label_Create(frameRemovalOptions, "lblRemovalOptionsHdr"), 240, 240, 9000,
                                             285);
    // The buttons stand 375 twips apart, at tops 600, 975, 1350 and 1725. Their common parent
    // makes them exclusive: checking one clears the others. Index i stands for removal method i +
    // 1.
    for (int i = 0; i < 4; ++i) {
        auto *option = setOptions_Placed(new QRadioButton(frameRemovalOptions), 480, 600 + i * 375, 9900, 315);
        option->setObjectName(QStringLiteral("optRemovalMethod_") + QString::number(i));
        optRemovalMethod[i] = option;
        // The index is captured by value because the loop is long over when a click arrives. The
        // clicked signal comes from the user's clicks and not from setChecked, which is why
        // Option_Select calls the handler itself.
        connect(option, &QRadioButton::clicked, this, [this, i] { optRemovalMethod_Click(i); });
    }
    lblFolderHeader = setOptions_Placed(Label_Create(frameRemovalOptions, "lblFolderHeader"), 240, 2220, 9000, 285);
    lblFolder = setOptions_Placed(Label_Create(frameRemovalOptions, "lblFolder"), 480, 2580, 9900, 285);
    lblFolder->setFrameShape(QFrame::StyledPanel);
    cmdChangeFolder = setOptions_Placed(Button_Create(frameRemovalOptions, "cmdChangeFolder",
                                                      QStringLiteral("Change &Folder")),
                                        480, 2985, 1800, 375);
    chkZipRecreatedFiles = setOptions_Placed(CheckBox_Create(frameRemovalOptions, "chkZipRecreatedFiles"), 2520, 3020,
                                             5000, 315);
    cmdHelp = Button_Create(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdCancel = Button_Create(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdOK = Button_Create(this, "cmdOK", QStringLiteral("&OK"));
    // Only the size is fixed here; Form_Resize_FinalPositions gives the buttons their places.
    for (QPushButton *button : {cmdHelp, cmdCancel, cmdOK})
        button->resize(Pixels_FromTwips(QSize(1216, 390)));
    stsbarForm = RemovalStep_StatusBar_Create(this);

    // The toggled signal reports changes made by the user and by code alike, but stays silent when
    // setChecked brings no change.
    connect(chkZipRecreatedFiles, &QCheckBox::toggled, this, [this] { chkZipRecreatedFiles_Click(); });
    connect(cmdChangeFolder, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdChangeFolder_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdCancel_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

// --- Load and preparation ------------------------------------------------------------------------

void frmRemove_ConfigureOptions::Form_Load()
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    mCFormSupport->setFrmHost(this);
    Guard_Step(this, [this] { mCFormSupport->CommonPreparations(); });
}

void frmRemove_ConfigureOptions::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([this] { Form_HeaderLabel_Style(lblHeader); });
    guard.step([this] { Control_Icon_FromResource(this, this, QStringLiteral("CLIPBOARD_FLAT_32X32"), 32, 128, 64, 64); });
    guard.step([this] {
        StatusBar_Panels_Setup(stsbarForm);
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    });
    guard.step([this] { RemovalOptions_Initialize(); });
    // Has to follow RemovalOptions_Initialize, because the snapshot copies the live members and
    // these hold the remover's values only from then on. Taken earlier, it would make Cancel go
    // back to whatever the members held before this preparation.
    RemovalOptions_Snapshot();
    // Leaving the window counts as cancelled until cmdOK_Click sets this to false.
    mboolExitTypeCancel = true;
}

void frmRemove_ConfigureOptions::Form_Controls_ToolTipText_Set()
{
    Widget_ToolTip_SetPlain(cmdHelp, ToolTipText_Help_Get());
    Widget_ToolTip_SetPlain(cmdCancel, ToolTipText_DiscardAndClose_Get());
    Widget_ToolTip_SetPlain(cmdOK, ToolTipText_Close_Get());
    Widget_ToolTip_SetPlain(cmdChangeFolder, QStringLiteral("Change the destination folder."));
}

// One reading of the selected rows serves both the wording, through the count, and the File
// Cabinet check, through the keys. Without a presenter the list stays empty and the count 0.
void frmRemove_ConfigureOptions::RemovalOptions_Initialize()
{
    ::CControlMgr_lvwAddons::SelectedRows keys;
    qint32 count = 0;
    if (CAddonPresentationManager)
        count = CAddonPresentationManager->CControlMgr_lvwAddons().Items_Selected_Get(keys);
    // The count is clamped before it is narrowed to 16 bits: 40000 becomes 32767, where a plain
    // cast would give -25536 and so the singular wording.
    mintSelectedAddonsCount = qint16(qBound(0, count, 32767));
    RemovalOptions_Captions_Set();
    RemovalOptions_Controls_Set(keys);
}

void frmRemove_ConfigureOptions::RemovalOptions_Captions_Set()
{
    // A count of 0 takes the singular wording too. With one add-on the first option reads
    // "Deleting the files", with three "Deleting them".
    const bool one = mintSelectedAddonsCount < 2;
    const QString addon = one ? QStringLiteral("addon") : QStringLiteral("addons");
    const QString files = one ? QStringLiteral("the files") : QStringLiteral("them");
    // The title goes into the last option's caption unchanged; an ampersand in it, as in "A&B", is
    // doubled at the end of this method so that the button shows it.
    const QString title = ProgramTitle_Get(0);
    lblHeader->setText(QStringLiteral("Customize the way the ") + addon +
                       QStringLiteral(" will be removed by making changes below."));
    lblRemovalOptionsHdr->setText(QStringLiteral("Remove the ") + addon + QStringLiteral(" by"));
    lblFolderHeader->setText(QStringLiteral("Recreate the ") + addon + QStringLiteral(" in"));
    // Each option gets fresh text on every call before the ampersands are doubled, so repeated
    // calls do not double them again.
    optRemovalMethod[0]->setText(QStringLiteral("Deleting ") + files);
    optRemovalMethod[1]->setText(QStringLiteral("Moving ") + files + QStringLiteral(" to the File Cabinet"));
    optRemovalMethod[2]->setText(QStringLiteral("Recreating ") +
                                 (one ? QStringLiteral(" the files in a folder or zip file")
                                      : QStringLiteral(" them in folders or zip files")));
    optRemovalMethod[3]->setText(one ? QStringLiteral("Removing the records from ") + title +
                                           QStringLiteral("'s database. Leave the addon files installed")
                                     : QStringLiteral("Removing their records from ") + title +
                                           QStringLiteral("'s database. Leave the addons installed"));
    chkZipRecreatedFiles->setText(QStringLiteral("Create ") +
                                  (one ? QStringLiteral("a zip file") : QStringLiteral("zip files")));
    // "&" in the captions is text, not an access key.
    for (QRadioButton *option : optRemovalMethod)
        option->setText(option->text().replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void frmRemove_ConfigureOptions::RemovalOptions_Controls_Set(const QList<QStringList> &keys)
{
    optRemovalMethod[3]->setEnabled(true);
    optRemovalMethod[3]->setVisible(true);
    // Add-ons already in the File Cabinet cannot be moved there.
    qint32 installed = 0, inCabinet = 0;
    // Without a presenter both tallies stay 0, which disables the File Cabinet option.
    if (CAddonPresentationManager)
        CAddonPresentationManager->CControlMgr_lvwAddons().Items_TallyStatus(keys, installed, inCabinet);
    // One installed add-on is enough: a selection of two installed and three in the cabinet keeps
    // the option, while three in the cabinet alone disable it.
    optRemovalMethod[1]->setEnabled(installed > 0);
    // Without a remover the method counts as 1. Method 2 is preselected only while its option is
    // enabled, otherwise the choice falls back to deleting, so a disabled button never ends up
    // checked here.
    const qint32 method = mclsAddonRemover ? mclsAddonRemover->enumRemovalMethod : 1;
    if (method == 2)
        Option_Select(installed > 0 ? 1 : 0);
    else if (method == 3)
        Option_Select(2);
    else
        Option_Select(0);
    lblFolder_Change(mclsAddonRemover ? mclsAddonRemover->sRecreateFolder : QString());
    const bool zip = mclsAddonRemover && mclsAddonRemover->boolRecreateToZips;
    // If the box already has this state, setChecked emits nothing. The direct handler call after
    // it makes sure mboolZipRecreatedFiles is written in either case.
    chkZipRecreatedFiles->setChecked(zip);
    chkZipRecreatedFiles_Click();
}

// Selects an option from code with the same effects as a click: the button is checked, the method
// stored and the folder controls enabled or disabled. The index must be 0 to 3, as it is not
// checked here.
void frmRemove_ConfigureOptions::Option_Select(int index)
{
    optRemovalMethod[index]->setChecked(true);
    optRemovalMethod_Click(index);
}

// --- Handlers ------------------------------------------------------------------------------------

void frmRemove_ConfigureOptions::optRemovalMethod_Click(int index)
{
    // Index 2, recreating, is stored as method 3.
    menumRemovalMethod = index + 1;
    // The folder and zip controls are usable for method 3 only. They are disabled, not cleared, so
    // switching to another method and back keeps the folder and the zip choice.
    const bool recreate = menumRemovalMethod == 3;
    for (QWidget *control : {static_cast<QWidget *>(lblFolderHeader), static_cast<QWidget *>(lblFolder),
                             static_cast<QWidget *>(cmdChangeFolder), static_cast<QWidget *>(chkZipRecreatedFiles)})
        control->setEnabled(recreate);
}

void frmRemove_ConfigureOptions::chkZipRecreatedFiles_Click()
{
    mboolZipRecreatedFiles = CheckBox_IsChecked(chkZipRecreatedFiles);
}

void frmRemove_ConfigureOptions::lblFolder_Change(const QString &folder)
{
    // Code that needs the path must read this member, because the label may show only part of it.
    msRecreateFolder = folder;
    Label_FullText_Set(lblFolder, folder);
}

void frmRemove_ConfigureOptions::cmdChangeFolder_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdChangeFolder_Click");
    // The dialog is given the folder last remembered in the settings, which need not be the one
    // shown in the window.
    QString start = Registry_LastFolder_Get(RegSection_AddonRemoval(), RegValue_RecreateLastFolder());
    // Starts as true, so the choice counts as cancelled unless Folder_Select reports otherwise.
    bool cancelled = true;
    const QString folder = Folder_Select(QStringLiteral("Select Recreate Folder"), start, QString(), QString(), cancelled);
    // Comes before the checks so that focus returns to this window on every outcome, a cancelled
    // dialog included.
    Control_SetFocus(this);
    // On any of these outcomes the earlier folder stays in place. The tests run from left to
    // right, so RecreateFolder_Refused is asked only about a folder that has content.
    if (cancelled || !Value_HasContent(folder) ||
        CAddonRemover::RecreateFolder_Refused(folder, RemovalStep_SelectedAddons(CAddonPresentationManager)))
        return;
    // Blanks around the path are dropped both here and in the remembered value, so the two agree.
    lblFolder_Change(folder.trimmed());
    // Remembered at once, even when the window is then cancelled.
    QString remembered = folder.trimmed();
    Registry_LastFolder_Save(RegSection_AddonRemoval(), RegValue_RecreateLastFolder(), remembered);
}

void frmRemove_ConfigureOptions::cmdOK_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdOK_Click");
    // OK always counts as accepted, changed or not.
    const bool changed = RemovalOptions_Compare() == 1;
    // The comparison has to come before this line. The snapshot makes both sets equal, so
    // comparing afterwards would report "unchanged" every time.
    RemovalOptions_Snapshot();
    mboolExitTypeCancel = false;
    // The status text is cleared only when nothing changed; after a change it is left as it
    // stands.
    if (!changed)
        ControlStatusBar_PanelText_Set(QString());
    Form_PrepareForNextShow();
    // The window is hidden and not destroyed, so its public members can still be read.
    hide();
}

void frmRemove_ConfigureOptions::cmdCancel_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdCancel_Click");
    // Restoring comes before hiding because the live members are the public ones: a reader finds
    // the accepted values in them after a cancel, not the discarded ones.
    RemovalOptions_Restore();
    mboolExitTypeCancel = true;
    ControlStatusBar_PanelText_Set(QString());
    Form_PrepareForNextShow();
    hide();
}

void frmRemove_ConfigureOptions::cmdHelp_Click()
{
    HelpTopic_Show(SetOptionsHelpTopic);
}

// --- Accepted values -----------------------------------------------------------------------------

void frmRemove_ConfigureOptions::RemovalOptions_Snapshot()
{
    menumRemovalMethod_Accepted = menumRemovalMethod;
    msRecreateFolder_Accepted = msRecreateFolder;
    mboolZipRecreatedFiles_Accepted = mboolZipRecreatedFiles;
}

// Folder and zip choice count even when the method is not 3, so changing the folder and then
// switching back to the accepted method still gives 1. Paths are compared as case-sensitive text:
// "D:\Out" and "d:\out" differ.
qint32 frmRemove_ConfigureOptions::RemovalOptions_Compare() const
{
    const bool changed = menumRemovalMethod != menumRemovalMethod_Accepted ||
                         msRecreateFolder != msRecreateFolder_Accepted ||
                         mboolZipRecreatedFiles != mboolZipRecreatedFiles_Accepted;
    return changed ? 1 : 2;
}

// Works through the controls instead of copying the members back, so that buttons, label, check
// box and enabled states return together with the values.
void frmRemove_ConfigureOptions::RemovalOptions_Restore()
{
    if (RemovalOptions_Compare() != 1)
        return;
    // An accepted method 4 maps to index 3, and the click handler turns that back into 4.
    Option_Select(setOptions_OptionForMethod(menumRemovalMethod_Accepted));
    lblFolder_Change(msRecreateFolder_Accepted);
    chkZipRecreatedFiles->setChecked(mboolZipRecreatedFiles_Accepted);
    chkZipRecreatedFiles_Click();
}

// --- Layout and closing ----------------------------------------------------------------------------

void frmRemove_ConfigureOptions::Form_Resize_FinalPositions()
{
    // Resize events that arrive before the window is visible do nothing; showEvent makes up for
    // them.
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    RemovalStep_StatusBar_Place(stsbarForm, this);
    const qint32 left = glngFormLeftOffset + 75;
    Control_Left_Put(lblHeader, left);
    // The minimum keeps the width from becoming tiny or negative: at an inner width of 900 and a
    // left of 75 the formula gives 575, so 1000 is used.
    Control_Width_Put(lblHeader, qMax<qint32>(1000, Form_ScaleWidth_Get(this) - left - 250));
    Control_Left_Put(cmdHelp, left);
    // The row is worked out from the OK button and applied to all three, which have the same
    // height.
    const qint32 row = Form_ButtonRowTop_Get(cmdOK, this);
    for (QPushButton *button : {cmdHelp, cmdOK, cmdCancel})
        Control_Top_Put(button, row);
    // OK goes first because Cancel is placed from it. With OK at 8000 and Cancel 1216 wide, Cancel
    // starts at 6709, leaving a gap of 75 twips.
    Control_Left_Put(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this));
    Control_Left_Put(cmdCancel, Control_Left_Get(cmdOK) - Control_Width_Get(cmdCancel) - 75);
    Control_Left_Put(frameRemovalOptions, left);
    Control_Top_Put(frameRemovalOptions, Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader));
    Control_Width_Put(frameRemovalOptions,
                      qMax<qint32>(2000, Form_ScaleWidth_Get(this) - 250 - glngFormRightOffset));
    // Needs the frame's new width, so it follows the frame. A frame of 10900 gives a label of
    // 9900; below 1500 the minimum of 500 applies.
    Control_Width_Put(lblFolder, qMax<qint32>(500, Control_Width_Get(frameRemovalOptions) - 1000));
    // The folder text is fitted last, once the label has its final width.
    Label_FullText_Fit(lblFolder);
}

void frmRemove_ConfigureOptions::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void frmRemove_ConfigureOptions::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

void frmRemove_ConfigureOptions::closeEvent(QCloseEvent *event)
{
    // Only the wizard's flag or the end of the program lets the window really close. On that route
    // the choice is not restored.
    if (!mboolPerformTrueUnload && !ProgramUnloading) {
        // Closing only hides the window, as Cancel does.
        event->ignore();
        cmdCancel_Click();
        return;
    }
    CFormBase::closeEvent(event);
}
