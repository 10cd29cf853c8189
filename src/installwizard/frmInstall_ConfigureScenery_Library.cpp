// The scenery page's library sub-step (the group's entry in the simulator's
// scenery library) and the group's picture.
#include "installwizard/frmInstall_ConfigureScenery.h"

#include "common/modText.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CSceneryGroups.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"
#include "installwizard/modWizardMethodStep.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// The scenery library keeps titles of at most this many characters.
constexpr int SceneryLibrary_TitleMaximum = 127;
// The layer box's rows, twips.
constexpr qint32 SceneryLibrary_LabelHeight = 315;
// Like the label height, these are twips, 1440 to the inch, or 15 to a pixel at 96 dpi.
// libraryControls_Place adds them up from the top down, so a change here moves what lies below.
constexpr qint32 SceneryLibrary_OptionHeight = 240;
constexpr qint32 SceneryLibrary_TextBoxHeight = 330;
constexpr qint32 SceneryLibrary_DetailsHeight = 740;

// A layer is a whole number from 0 to 9999; anything else is no layer.
bool sceneryLibrary_Layer_Read(const QString &text, int &layer)
{
    // Outer blanks are ignored and leading zeros allowed: "0042" gives 42, while "", "-1", "12a"
    // and "12345" are refused. On refusal the caller's layer is left untouched.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 4)
        return false;
    // Compares with the plain digits 0 to 9, since QChar::isDigit would also accept the digits of
    // other scripts.
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // Cannot overflow or fail, as one to four plain digits are certain by now.
    layer = trimmed.toInt();
    return true;
}

} // namespace

// Builds the library frame and its inner details frame, then connects the signals, so the texts
// set on the way reach no handler. The constructor calls this before it registers the frame as a
// sub-step.
void frmInstall_ConfigureScenery::libraryControls_Create()
{
    frameSceneryLibrary = WizardSubStepFrame_Create(this, "frameSceneryLibrary");
    QFrame *frame = frameSceneryLibrary;
    lblSceneryLibraryHeader = Label_Create(frame, "lblSceneryLibraryHeader");
    optSceneryLibrary = WizardOptions_Create(frame, "optSceneryLibrary", 2);
    optSceneryLibrary.at(0)->setText(QStringLiteral("Do not add scenery to the scenery library"));
    optSceneryLibrary.at(1)->setText(QStringLiteral("Add scenery to the scenery library"));
    lblSceneryLibraryHeader2 =
        Label_Create(frame, "lblSceneryLibraryHeader2", QStringLiteral("The scenery should appear in the scenery library as"));
    txtSceneryLibraryTitle = LineEdit_Create(frame, "txtSceneryLibraryTitle");
    // QLineEdit cuts typed, pasted and code-set text alike at this length, so a title taken from a
    // long folder name is shortened too.
    txtSceneryLibraryTitle->setMaxLength(SceneryLibrary_TitleMaximum);
    cmdQuickPicks_Title = Button_Create(frame, "cmdQuickPicks_Title", QStringLiteral(">"));
    lblSceneryLibraryUpdateWarning = Label_Create(frame, "lblSceneryLibraryUpdateWarning");
    lblSceneryLibraryUpdateWarning->setWordWrap(true);
    frameSceneryLibraryDetails = Frame_Create(frame, "frameSceneryLibraryDetails");
    frameSceneryLibraryDetails->setFrameShape(QFrame::StyledPanel);
    QFrame *details = frameSceneryLibraryDetails;
    lblSceneryLibraryLayerHeader = Label_Create(details, "lblSceneryLibraryLayerHeader", QStringLiteral("Scenery layer"));
    txtLayer = LineEdit_Create(details, "txtLayer");
    // Digits only, at most four: a typed or pasted text that is no layer is
    // refused whole, so the stored layer stays.
    txtLayer->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), txtLayer));
    // The page watches the layer box itself, so that eventFilter can tidy the text when the focus
    // leaves.
    txtLayer->installEventFilter(this);
    chkEnable = CheckBox_Create(details, "chkEnable", QStringLiteral("Enable the scenery"));
    lblParametersHeader = Label_Create(details, "lblParametersHeader", QStringLiteral("Specify parameters"));
    cmdSceneryParameters = Button_Create(details, "cmdSceneryParameters", QStringLiteral("Parameters"));

    for (int i = 0; i < optSceneryLibrary.size(); ++i)
        connect(optSceneryLibrary.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSceneryLibrary_Click(i);
        });
    // textChanged also fires for setText, unlike textEdited. That is how a title derived from the
    // folder gets stored, and why the handlers must ignore changes made while the page is being
    // filled.
    connect(txtSceneryLibraryTitle, &QLineEdit::textChanged, this, [this] { txtSceneryLibraryTitle_Change(); });
    connect(txtLayer, &QLineEdit::textChanged, this, [this] { txtLayer_Change(); });
    connect(chkEnable, &QCheckBox::toggled, this, [this] { chkEnable_Click(); });
    connect(cmdSceneryParameters, &QPushButton::clicked, this, [this] { cmdSceneryParameters_Click(); });
}

// Stacks the rows downwards, each top derived from the row above: header at 225, options at 615,
// second header at 1005, title at 1395 and details frame at 1755, ending at 2495. Widths follow
// the frame, with 15 twips as the least so that they never turn negative.
void frmInstall_ConfigureScenery::libraryControls_Place()
{
    const qint32 frameWidth = Control_Width_Get(frameSceneryLibrary);
    WizardControl_Place(lblSceneryLibraryHeader, 225, 225, qMax(15, frameWidth - 500), SceneryLibrary_LabelHeight);
    const qint32 optionsTop = 225 + SceneryLibrary_LabelHeight + 75;
    // The options are as wide as their captions need in the current font. sizeHint is in pixels,
    // hence the conversion, and 60 twips are added as reserve.
    const qint32 optionWidth = Twips_FromPixels(optSceneryLibrary.at(0)->sizeHint().width()) + 60;
    WizardControl_Place(optSceneryLibrary.at(0), 450, optionsTop, optionWidth, SceneryLibrary_OptionHeight);
    WizardControl_Place(optSceneryLibrary.at(1), 450 + optionWidth + 300, optionsTop,
                        Twips_FromPixels(optSceneryLibrary.at(1)->sizeHint().width()) + 60, SceneryLibrary_OptionHeight);
    const qint32 header2Top = optionsTop + SceneryLibrary_OptionHeight + 150;
    const qint32 wide = qMax(15, frameWidth - 1000);
    WizardControl_Place(lblSceneryLibraryHeader2, 225, header2Top, wide, SceneryLibrary_LabelHeight);
    const qint32 titleTop = header2Top + SceneryLibrary_LabelHeight + 75;
    WizardControl_Place(txtSceneryLibraryTitle, 450, titleTop, wide, SceneryLibrary_TextBoxHeight);
    WizardControl_Place(cmdQuickPicks_Title, 450 + wide + 60, titleTop, 375, SceneryLibrary_TextBoxHeight);
    // Lies at 1215, across the second header and the title row. That works because
    // libraryChoice_Show displays either the warning or those controls, not both.
    WizardControl_Place(lblSceneryLibraryUpdateWarning, 450, optionsTop + 600, wide, 2 * SceneryLibrary_LabelHeight);
    const qint32 detailsTop = titleTop + SceneryLibrary_TextBoxHeight + 30;
    WizardControl_Place(frameSceneryLibraryDetails, 225, detailsTop, qMax(15, frameWidth - 500),
                        SceneryLibrary_DetailsHeight);

    // One row inside the details frame, centred in its height. On a narrow
    // page the wide gaps shrink (not below 150) before the button leaves the frame.
    const qint32 rowTop = (SceneryLibrary_DetailsHeight - SceneryLibrary_TextBoxHeight) / 2;
    // Labels are 15 twips lower than the text box, so they start 7 further down to look centred
    // beside it: the row is at 205, the labels at 212.
    const qint32 labelTop = rowTop + (SceneryLibrary_TextBoxHeight - SceneryLibrary_LabelHeight) / 2;
    const qint32 layerLabelWidth = Twips_FromPixels(lblSceneryLibraryLayerHeader->sizeHint().width()) + 30;
    const qint32 enableWidth = Twips_FromPixels(chkEnable->sizeHint().width()) + 60;
    const qint32 parametersLabelWidth = Twips_FromPixels(lblParametersHeader->sizeHint().width()) + 30;
    qint32 gapAfterLayer = 500, gapAfterEnable = 300;
    // This sum must match the widths and gaps given to the next calls below; a control added to
    // the row has to be counted here as well.
    const qint32 needed =
        225 + layerLabelWidth + 50 + 690 + gapAfterLayer + enableWidth + gapAfterEnable + parametersLabelWidth + 75 + 1215;
    qint32 excess = needed - (Control_Width_Get(frameSceneryLibraryDetails) - 150);
    // The first gap gives way before the second. With an excess of 400, it loses 350 and ends at
    // 150, and the remaining 50 takes the second from 300 to 250. A negative excess means there is
    // room, and qBound then cuts nothing.
    for (qint32 *gap : {&gapAfterLayer, &gapAfterEnable}) {
        const qint32 cut = qBound(0, excess, *gap - 150);
        *gap -= cut;
        excess -= cut;
    }
    qint32 left = 225;
    // Places a control at the running left edge and moves that edge on by the width and gap. The
    // edge is captured by reference, so the calls must be made from left to right.
    const auto next = [&left](QWidget *control, qint32 width, qint32 gapAfter, qint32 height, qint32 top) {
        WizardControl_Place(control, left, top, width, height);
        left += width + gapAfter;
    };
    next(lblSceneryLibraryLayerHeader, layerLabelWidth, 50, SceneryLibrary_LabelHeight, labelTop);
    next(txtLayer, 690, gapAfterLayer, SceneryLibrary_TextBoxHeight, rowTop);
    next(chkEnable, enableWidth, gapAfterEnable, SceneryLibrary_LabelHeight, labelTop);
    next(lblParametersHeader, parametersLabelWidth, 75, SceneryLibrary_LabelHeight, labelTop);
    // The button is 45 twips taller than the text box, so it starts 22 higher to share the row's
    // centre.
    next(cmdSceneryParameters, 1215, 0, 375, rowTop - 22);
}

// Switches between the entry's controls and the warning. Hiding the details frame hides the layer,
// enable and parameter controls inside it, so they need no mention here.
void frmInstall_ConfigureScenery::libraryChoice_Show(int index)
{
    const bool add = index == 1;
    // The casts give the list's members one common type, without which the loop's initializer list
    // could not be deduced.
    for (QWidget *control : {static_cast<QWidget *>(lblSceneryLibraryHeader2),
                             static_cast<QWidget *>(txtSceneryLibraryTitle), static_cast<QWidget *>(cmdQuickPicks_Title),
                             static_cast<QWidget *>(frameSceneryLibraryDetails)})
        control->setVisible(add);
    lblSceneryLibraryUpdateWarning->setVisible(!add);
}

void frmInstall_ConfigureScenery::optSceneryLibrary_Click(int index)
{
    // Shown also while the tab strip fills the page.
    libraryChoice_Show(index);
    if (!mboolAllowChangesToAffectData || !mCSelectedTabSceneryGroup || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The plan is changed before the steps are rebuilt, because Steps_Initialize reads the group's
    // library flag.
    manager.CAddonInstallationDetails->Scenery_InstallationDetails_ModifyPerSceneryLibraryUpdateSelection(
        index, *mCSelectedTabSceneryGroup);
    Steps_Initialize();
    manager.Steps_Determine(QStringLiteral("frameSceneryLibrary"));
    Step_SetCurrent(QStringLiteral("frameSceneryLibrary"));
    Rebuild();
    // Declining the entry leaves nothing to fill in here, so the wizard may advance. With index 1
    // it stays, because title, layer and parameters are now shown for editing.
    if (index == 0)
        manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigureScenery::txtSceneryLibraryTitle_Change()
{
    // Cleaning comes before the guard, so a title put in while the page is being filled is reduced
    // to one line too.
    const QString text = txtSceneryLibraryTitle->text();
    // A title is one line of scenery.cfg: each line break or other control
    // character (a paste brings them) becomes a blank.
    const QString line = String_ControlChars_ToBlanks(text);
    // setText calls this method again through textChanged. That inner call finds nothing left to
    // replace and stores the title, so the outer one returns without storing.
    if (line != text) {
        // The box shows the one line; its change comes back here.
        const int cursor = txtSceneryLibraryTitle->cursorPosition();
        txtSceneryLibraryTitle->setText(line);
        // setText moves the cursor to the end; putting it back lets the user go on typing in the
        // middle of a title.
        txtSceneryLibraryTitle->setCursorPosition(cursor);
        return;
    }
    if (!mboolAllowChangesToAffectData || !mCSelectedTabSceneryGroup || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    // The group gets the trimmed title while the box keeps its blanks. Trimming the box itself
    // would swallow the blank typed between two words.
    mCSelectedTabSceneryGroup->sSceneryLibraryTitle = txtSceneryLibraryTitle->text().trimmed();
    mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
}

void frmInstall_ConfigureScenery::txtLayer_Change()
{
    // Stores the layer at every valid keystroke: typing "12" stores 1 and then 12. An emptied box
    // stores nothing, so the last valid layer stays until txtLayer_Validate deals with the box.
    if (!mboolAllowChangesToAffectData || !mCSelectedTabSceneryGroup || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    int layer = 0;
    if (!sceneryLibrary_Layer_Read(txtLayer->text(), layer))
        return;
    mCSelectedTabSceneryGroup->intSceneryLayer = layer;
    mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
}

void frmInstall_ConfigureScenery::txtLayer_Validate()
{
    if (txtLayer->text().trimmed().isEmpty()) {
        // The new text raises textChanged, so txtLayer_Change stores layer 1 in the group; nothing
        // more is to be done here.
        txtLayer->setText(QStringLiteral("1"));
        return;
    }
    int layer = 0;
    // Needed although the box has a validator, because QLineEdit does not apply it to text set
    // from code.
    if (!sceneryLibrary_Layer_Read(txtLayer->text(), layer) && mCSelectedTabSceneryGroup)
        txtLayer->setText(QString::number(mCSelectedTabSceneryGroup->intSceneryLayer));
}

// Stores the active flag under the same guard as the other entries, so showing another group's tab
// does not mark the plan as changed.
void frmInstall_ConfigureScenery::chkEnable_Click()
{
    if (!mboolAllowChangesToAffectData || !mCSelectedTabSceneryGroup || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    mCSelectedTabSceneryGroup->boolActivateSceneryLibraryEntry = CheckBox_IsChecked(chkEnable);
    mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
}

// Needs no test of mboolAllowChangesToAffectData: a button's clicked signal is not raised by
// filling the page.
void frmInstall_ConfigureScenery::cmdSceneryParameters_Click()
{
    if (!mCSelectedTabSceneryGroup || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CAddonInstallationDetails &plan = *mCInstallWizardSubFormManager->CAddonInstallationDetails;
    // Created at the first use and kept in the plan, so later calls find the same object.
    if (!plan.CSceneryCfgMgr)
        plan.CSceneryCfgMgr = std::make_shared<CSceneryCfgMgr>();
    CSceneryGroup &group = *mCSelectedTabSceneryGroup;
    // A copy of the lines and not of the pointer, taken before the dialog receives the shared
    // list. Edits made in place would otherwise change both sides of the comparison below.
    const QStringList before = group.colSceneryParameters ? *group.colSceneryParameters : QStringList();
    std::shared_ptr<QStringList> lines = plan.CSceneryCfgMgr->SceneryParameters_ShowDialog(1, group.colSceneryParameters);
    // The returned list replaces the group's, even if it is null. Null and empty compare as equal
    // below, so going from one to the other is no change.
    group.colSceneryParameters = lines;
    // Edited lines are a change of the copy, or OK alone would throw them away.
    if ((lines ? *lines : QStringList()) != before)
        plan.boolAddonInstallationWasChangedByUser = true;
}

bool frmInstall_ConfigureScenery::eventFilter(QObject *watched, QEvent *event)
{
    // Only looks on: the event still goes to the base class below, so the text box gets its own
    // focus handling.
    if (watched == txtLayer && event->type() == QEvent::FocusOut)
        txtLayer_Validate();
    return CInstallWizardPage::eventFilter(watched, event);
}

// --- The picture ----------------------------------------------------------------------------------------------

namespace {

// Hands out pointers to the group's four picture fields, so the base class's picture methods can
// write straight into the group. The group must outlive the result.
CInstallWizardConfigurePage::GroupPicture sceneryLibrary_Picture(CSceneryGroup &group)
{
    return {&group.imageSceneryPicture, &group.sSceneryPictureFile, &group.lngSceneryPicture_AssociatedAddonItemKey,
            &group.enumSelectedPictureFileType};
}

} // namespace

void frmInstall_ConfigureScenery::Form_SetPicture_DesignatePicture(QLabel *picture, QString &sPictureFile,
                                                                   qint32 &lngAssociatedAddonItemKey,
                                                                   qint32 enumSelectedPictureFileType,
                                                                   bool boolClearPicture)
{
    // Stays unused when no group is selected; the call below then gets a null pointer. Otherwise
    // it points to this local variable, which lasts for the length of the call.
    GroupPicture fields;
    if (mCSelectedTabSceneryGroup)
        fields = sceneryLibrary_Picture(*mCSelectedTabSceneryGroup);
    GroupPicture_Designate(mCSelectedTabSceneryGroup ? &fields : nullptr, picture, sPictureFile,
                           lngAssociatedAddonItemKey, enumSelectedPictureFileType, boolClearPicture, false,
                           QStringLiteral("scenery group"));
}

// The preview is cleared even without a selected group; the stored picture fields are cleared only
// when there is one.
void frmInstall_ConfigureScenery::cmdClearPicture_Click()
{
    GroupPicture_ClearPreview(pictureStep);
    if (mCSelectedTabSceneryGroup)
        GroupPicture_Clear(sceneryLibrary_Picture(*mCSelectedTabSceneryGroup), QStringLiteral("scenery group"));
}
