/*
 * Runs the wizard page for an add-on's name, authors, rating, description, target and
 * after-installation choices. Most controls write straight into the plan through copy_Edit as they
 * change, so OK has nothing to collect and only validates and hides the page. Form_PrepareToShow
 * hands the page's controls to the sub-form manager, lets it set up, allows changes and then calls
 * Initialize to fill the controls from the plan. Filling them raises the same signals as typing
 * does, so Initialize clears the plan's changed mark as its last act.
 */
#include "installwizard/frmInstall_ConfigureOptions.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/modErrors.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modTwips.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modWizardMethodStep.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormKeys.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Heights of the option frame's rows, twips.
constexpr qint32 OptionsPage_LabelHeight = 255;
constexpr qint32 OptionsPage_BoxHeight = 315;
// Serves as both sides of the clear button, as the width of the Quick Picks button and as the
// height of the archive row.
constexpr qint32 OptionsPage_SmallButton = 375;

// The name and the authors are one line each: every line break or other
// control character (a paste brings them) becomes a blank. True when the box
// was changed; its own change then comes back through textChanged.
bool lineBox_MakeOneLine(QLineEdit *box)
{
    // setText raises textChanged before it returns, so the caller's handler runs a second time,
    // nested, with the cleaned text. That pass finds nothing to replace and returns false, which
    // ends the recursion.
    const QString text = box->text();
    const QString line = String_ControlChars_ToBlanks(text);
    if (line == text)
        return false;
    // setText moves the cursor to the end. As each replaced character becomes one blank, the old
    // position still points to the same place in the text.
    const int cursor = box->cursorPosition();
    box->setText(line);
    box->setCursorPosition(cursor);
    return true;
}

} // namespace

// Creates the controls first and connects them afterwards, so nothing done while building the page
// reaches a handler. Captions that depend on the simulator or the program title are left to
// Form_PrepareToShow.
frmInstall_ConfigureOptions::frmInstall_ConfigureOptions(QWidget *parent)
    : CInstallWizardPage(QStringLiteral("frmInstall_ConfigureOptions"), parent)
{
    const PageSkeleton skeleton = PageSkeleton_Create(QStringLiteral(
        "Name and describe the addon, choose where to install it and set other options below."));
    lblHeader = skeleton.lblHeader;
    cmdHelp = skeleton.cmdHelp;
    cmdCancel = skeleton.cmdCancel;
    cmdOK = skeleton.cmdOK;
    stsbarForm = skeleton.stsbarForm;

    frameOptions = new QFrame(this);
    frameOptions->setFrameShape(QFrame::StyledPanel);
    const auto label = [this](const char *name, const QString &caption) {
        auto *made = new QLabel(caption, frameOptions);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto check = [this](const char *name, const QString &caption) {
        auto *made = new QCheckBox(caption, frameOptions);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto button = [this](const char *name, const QString &caption) {
        auto *made = new QPushButton(caption, frameOptions);
        made->setObjectName(QLatin1String(name));
        // In a dialog, Qt lets Enter press a button that is auto-default. Enter in the name box is
        // meant for cmdOK_Click, connected below.
        made->setAutoDefault(false);
        return made;
    };
    lblNameHeader = label("lblNameHeader", QStringLiteral("How would you like to refer to this addon?"));
    txtAddonName = new QLineEdit(frameOptions);
    cmdQuickPicks = button("cmdQuickPicks", QStringLiteral(">"));
    lblAuthors = label("lblAuthors", QStringLiteral("Who created this addon?"));
    txtAuthors = new QLineEdit(frameOptions);
    lblRating = label("lblRating", QStringLiteral("Rating"));
    cboAddonRating = new QComboBox(frameOptions);
    lblDescriptionHeader = label("lblDescriptionHeader",
                                 QStringLiteral("Provide an optional description for the addon by entering one below"));
    txtAddonDescription = new QPlainTextEdit(frameOptions);
    cmdClearDescription = button("cmdClearDescription", QString());
    lblInstallToHeader = label("lblInstallToHeader", QStringLiteral("Install this addon to"));
    // The index is the installation method given to the plan: 0 for the simulator, 1 for the File
    // Cabinet. Form_PrepareToShow sets the captions by the same order.
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(frameOptions);
        option->setObjectName(QStringLiteral("optInstallTo_") + QString::number(i));
        optInstallTo << option;
    }
    chkDeleteSourceFiles = check("chkDeleteSourceFiles", QStringLiteral("Delete the source files after installation"));
    chkStartFS = check("chkStartFS", QString());
    chkArchiveAddonZipFile =
        check("chkArchiveAddonZipFile", QStringLiteral("Archive the source archive after installation"));
    cmdArchiveAddonZip_ChangeFolder = button("cmdArchiveAddonZip_ChangeFolder", QStringLiteral("Change &Folder"));
    // A child of the page and not of frameOptions, because it is placed beside the frame.
    lvwDocumentItems = new ListView(this);

    frameOptions->setObjectName(QStringLiteral("frameOptions"));
    txtAddonName->setObjectName(QStringLiteral("txtAddonName"));
    txtAuthors->setObjectName(QStringLiteral("txtAuthors"));
    cboAddonRating->setObjectName(QStringLiteral("cboAddonRating"));
    txtAddonDescription->setObjectName(QStringLiteral("txtAddonDescription"));
    lvwDocumentItems->setObjectName(QStringLiteral("lvwDocumentItems"));
    // The limit also holds for text set by code: QLineEdit cuts a longer name to its first 255
    // characters.
    txtAddonName->setMaxLength(255);

    // Values set in code raise these too: while changes are held off
    // (the frame resetting the page) they leave the working copy alone.
    connect(txtAddonName, &QLineEdit::textChanged, this, [this] {
        // True means the cleaned text has already come through this handler in a nested call and
        // been stored, so the outer call has nothing left to do.
        if (lineBox_MakeOneLine(txtAddonName))
            return;
        copy_Edit([this](CAddonInstallationDetails &plan) { plan.sAddonName = txtAddonName->text(); });
    });
    LineEdit_Enter_Connect(txtAddonName, this, [this] { cmdOK_Click(); });
    connect(txtAuthors, &QLineEdit::textChanged, this, [this] {
        if (lineBox_MakeOneLine(txtAuthors))
            return;
        copy_Edit([this](CAddonInstallationDetails &plan) {
            // Authors and rating belong to the item group, which a plan may lack; the name and the
            // description lie in the plan itself.
            if (plan.CAddon_ItemGroup)
                plan.CAddon_ItemGroup->sAuthors = txtAuthors->text();
        });
    });
    connect(cboAddonRating, &QComboBox::currentIndexChanged, this, [this] {
        const qint32 rating = ComboBox_Rating_Get(cboAddonRating);
        // A negative rating stands for no usable choice and is not stored.
        if (rating < 0)
            return;
        copy_Edit([rating](CAddonInstallationDetails &plan) {
            if (plan.CAddon_ItemGroup)
                plan.CAddon_ItemGroup->lngRating = rating;
        });
    });
    connect(txtAddonDescription, &QPlainTextEdit::textChanged, this, [this] {
        copy_Edit([this](CAddonInstallationDetails &plan) {
            plan.sAddonDescription = txtAddonDescription->toPlainText();
        });
    });
    connect(chkDeleteSourceFiles, &QCheckBox::toggled, this, [this](bool on) {
        copy_Edit([on](CAddonInstallationDetails &plan) { plan.boolDeleteSourceFilesAfterInstallation = on; });
    });
    connect(chkStartFS, &QCheckBox::toggled, this, [this](bool on) {
        copy_Edit([on](CAddonInstallationDetails &plan) { plan.boolStartFSAfterInstallation = on; });
    });
    connect(chkArchiveAddonZipFile, &QCheckBox::toggled, this, [this] { chkArchiveAddonZipFile_Click(); });
    connect(cmdClearDescription, &QPushButton::clicked, this, [this] { cmdClearDescription_Click(); });
    connect(cmdArchiveAddonZip_ChangeFolder, &QPushButton::clicked, this,
            [this] { cmdArchiveAddonZip_ChangeFolder_Click(); });
    // Switching from one target to the other toggles both buttons; only the one switched on is
    // passed on, so the plan is changed once.
    for (int i = 0; i < optInstallTo.size(); ++i)
        connect(optInstallTo.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optInstallTo_Click(i);
        });
}

frmInstall_ConfigureOptions::~frmInstall_ConfigureOptions() = default;

// Runs the given edit on the plan and marks the plan as changed by the user. While changes are
// held off, or without a manager or plan, the edit is dropped and not kept for later. The handlers
// can therefore call it without tests of their own.
template <class Edit> void frmInstall_ConfigureOptions::copy_Edit(Edit edit)
{
    if (!mboolAllowChangesToAffectData || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CAddonInstallationDetails &plan = *mCInstallWizardSubFormManager->CAddonInstallationDetails;
    edit(plan);
    plan.boolAddonInstallationWasChangedByUser = true;
}

// Manager and plan must both be set before this is called, as they are dereferenced without a
// test. The controls are handed to the manager before its Setup runs, and the handlers are let
// through to the plan only after that.
void frmInstall_ConfigureOptions::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    setWindowTitle(QStringLiteral("Set Installation Options"));
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    CAddonInstallationDetails &plan = *manager.CAddonInstallationDetails;
    manager.frmHost = this;
    manager.lvwDocumentItems = lvwDocumentItems;
    manager.enumAddonItemCategory = 11;
    mimglstCommonImages = new ImageList(this);
    mimglstCommonImages->setObjectName(QStringLiteral("mimglstCommonImages"));
    // The picture has to be in the list before the clear button takes its icon from that list.
    ImageList_ResourceImage_Add(*mimglstCommonImages, QStringLiteral("TRASHCAN_16X16X256"), 16, 0, 255, 0);
    Control_Icon_FromResource(this, this, QStringLiteral("CLIPBOARD_FLAT_32X32"), 32, 0, 255, 0);
    CommandButton_TrashcanIcon_Set(cmdClearDescription, *mimglstCommonImages);
    Status_Prepare(stsbarForm, lblHeader);
    manager.stsbarForm = stsbarForm;
    manager.CProgressBarEx = ProgressBar();
    manager.cmdQuickPicks = cmdQuickPicks;
    manager.txtAddonName = txtAddonName;

    ComboBox_Rating_Fill(cboAddonRating);
    optInstallTo.at(0)->setText(SimulatorName_Get(2));
    optInstallTo.at(1)->setText(ProgramTitle_Get(0) + QStringLiteral(" File Cabinet"));
    chkStartFS->setText(QStringLiteral("Start ") + SimulatorName_Get(1) + QStringLiteral(" after installation"));
    // Only InstallToCabinetOnly selects the File Cabinet; every other category selects the
    // simulator.
    optInstallTo.at(plan.enumAddonInstallationCategory == CAddonInstallationDetails::InstallToCabinetOnly ? 1 : 0)
        ->setChecked(true);

    // An add-on with a RAR archive inside can only go into the simulator.
    int zips = 0, rars = 0;
    // The call reports both counts, but only the RAR count decides anything here.
    if (plan.CZIP)
        plan.CZIP->ArchiveFiles_Count(zips, rars);
    if (rars > 0) {
        // The simulator is chosen before the other button is disabled, so the choice does not rest
        // on a button the user can no longer use.
        optInstallTo.at(0)->setChecked(true);
        optInstallTo.at(1)->setEnabled(false);
    }
    chkDeleteSourceFiles->setChecked(plan.boolDeleteSourceFilesAfterInstallation);
    // The archive box and its folder button are usable only when the add-on comes from an archive.
    // Initialize narrows this for the folder button, which then also needs the box to be checked.
    const bool archiveSource = plan.enumAddonSource == CAddonInstallationDetails::SourceArchive;
    chkArchiveAddonZipFile->setEnabled(archiveSource);
    cmdArchiveAddonZip_ChangeFolder->setEnabled(archiveSource);
    chkStartFS->setChecked(plan.boolStartFSAfterInstallation);

    manager.Setup();
    // From here on the handlers write to the plan. Initialize comes after this and fills the
    // controls with values read from the plan, so the handlers write those back, and it then
    // removes the changed mark they leave.
    mboolAllowChangesToAffectData = true;
    Initialize();
    Rebuild();
    Control_SetFocus(txtAddonName);
    // Selects the whole name, so that typing replaces it. This has to come after Initialize has
    // filled the box.
    txtAddonName->setSelection(0, int(plan.sAddonName.size()));
}

void frmInstall_ConfigureOptions::Initialize()
{
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    // The handlers may replace nothing of the copy but what they write back.
    const std::shared_ptr<CAddonInstallationDetails> plan = mCInstallWizardSubFormManager->CAddonInstallationDetails;
    // All four values are copied out before the first control is set. Each setter can run a
    // handler that writes to this same plan, and the copies keep the later controls independent of
    // that. Without an item group the authors are blank and the rating is 0.
    const QString name = plan->sAddonName;
    const QString authors = plan->CAddon_ItemGroup ? plan->CAddon_ItemGroup->sAuthors : QString();
    const qint32 rating = plan->CAddon_ItemGroup ? plan->CAddon_ItemGroup->lngRating : 0;
    const QString description = plan->sAddonDescription;
    txtAddonName->setText(name);
    txtAuthors->setText(authors);
    ComboBox_Rating_Select(cboAddonRating, rating);
    txtAddonDescription->setPlainText(description);
    // Method 0 selects the simulator and any other value the File Cabinet. If this changes the
    // checked button while changes are allowed, optInstallTo_Click runs at once and rebuilds the
    // documents.
    optInstallTo.at(plan->Options_AddonInstallationMethod_Default_Get() == 0 ? 0 : 1)->setChecked(true);
    chkDeleteSourceFiles->setChecked(plan->boolDeleteSourceFilesAfterInstallation);
    chkArchiveAddonZipFile->setChecked(plan->boolArchiveAddonZipFileAfterInstallation);
    // Needs both conditions: a checked box that is disabled, as with a source that is not an
    // archive, leaves the folder button disabled.
    cmdArchiveAddonZip_ChangeFolder->setEnabled(chkArchiveAddonZipFile->isEnabled() &&
                                                chkArchiveAddonZipFile->isChecked());
    chkStartFS->setChecked(plan->boolStartFSAfterInstallation);
    // Must stay last. The setters above can reach copy_Edit, which sets this mark, and a page that
    // was merely filled would then count as edited.
    plan->boolAddonInstallationWasChangedByUser = false;
}

void frmInstall_ConfigureOptions::Rebuild()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->DocumentItems_BuildDisplay();
}

void frmInstall_ConfigureOptions::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
    // The manager sets the tips of the three buttons passed to it; these two buttons are this
    // page's own and get theirs even without a manager.
    Widget_ToolTip_SetPlain(cmdArchiveAddonZip_ChangeFolder, QStringLiteral("Change addon archival folder."));
    Widget_ToolTip_SetPlain(cmdClearDescription, QStringLiteral("Clear description."));
}

void frmInstall_ConfigureOptions::Form_PrepareForNextShow()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_PrepareForNextShow(QString());
    Control_SetFocus(txtAddonName);
}

void frmInstall_ConfigureOptions::Form_SyncSubFormSizes()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_SyncSubFormSizes();
}

// Keeps the archive choice and its folder in the registry. Both are taken from the plan and not
// from the controls, so a box changed while changes were held off is not what gets saved.
void frmInstall_ConfigureOptions::Form_Settings_Save()
{
    if (mCInstallWizardSubFormManager && mCInstallWizardSubFormManager->CAddonInstallationDetails) {
        const CAddonInstallationDetails &plan = *mCInstallWizardSubFormManager->CAddonInstallationDetails;
        Registry_ArchiveAddonZipFile_Save(plan.boolArchiveAddonZipFileAfterInstallation,
                                          plan.sArchiveAddonZipFileAfterInstallation_ArchiveFolder);
    }
}

// --- Handlers ----------------------------------------------------------------------------------------------

void frmInstall_ConfigureOptions::optInstallTo_Click(int index)
{
    if (!mboolAllowChangesToAffectData || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    // The change goes through the plan's own method instead of copy_Edit, with the button's index
    // as the method. The documents are shown again afterwards, from the changed plan.
    mCInstallWizardSubFormManager->CAddonInstallationDetails->Options_InstallationDetails_ModifyInstallationMethod(index);
    Rebuild();
}

void frmInstall_ConfigureOptions::cmdClearDescription_Click()
{
    txtAddonDescription->clear();
    // The empty edit alters no value. It marks the plan as changed whether or not clear() raised
    // textChanged, for example when the box was already empty.
    copy_Edit([](CAddonInstallationDetails &) {});
    Control_SetFocus(txtAddonDescription);
}

void frmInstall_ConfigureOptions::chkArchiveAddonZipFile_Click()
{
    const bool on = chkArchiveAddonZipFile->isChecked();
    copy_Edit([on](CAddonInstallationDetails &plan) { plan.boolArchiveAddonZipFileAfterInstallation = on; });
    // Outside copy_Edit on purpose of order: the button follows the box even while changes to the
    // plan are held off.
    cmdArchiveAddonZip_ChangeFolder->setEnabled(on);
}

void frmInstall_ConfigureOptions::cmdArchiveAddonZip_ChangeFolder_Click()
{
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CAddonInstallationDetails &plan = *mCInstallWizardSubFormManager->CAddonInstallationDetails;
    // An empty result means that no folder was chosen: the stored folder stays, the plan is not
    // marked, and the status text is blanked so that an earlier success message does not remain.
    const QString folder = AddonSourceZip_TargetFolder_Select(plan.sArchiveAddonZipFileAfterInstallation_ArchiveFolder);
    if (!folder.isEmpty()) {
        plan.sArchiveAddonZipFileAfterInstallation_ArchiveFolder = folder;
        plan.boolAddonInstallationWasChangedByUser = true;
        StatusBar_PanelText_Set(QStringLiteral("The addon source zip archive folder has been updated."), stsbarForm,
                                QStringLiteral("Primary"));
    } else {
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    }
    activateWindow();
}

// A missing manager or plan counts as invalid. On failure the focus goes to the name box,
// whichever choice the plan objected to.
bool frmInstall_ConfigureOptions::optionsChoices_Validate()
{
    const bool valid = mCInstallWizardSubFormManager && mCInstallWizardSubFormManager->CAddonInstallationDetails &&
                       mCInstallWizardSubFormManager->CAddonInstallationDetails->Options_InstallationChoices_Validate();
    if (!valid)
        Control_SetFocus(txtAddonName);
    return valid;
}

// Reached from the name box by Enter as well. If validation fails the page stays open with the
// exit type untouched; otherwise the exit type is set before the page is hidden, so it is already
// right when the page disappears.
void frmInstall_ConfigureOptions::cmdOK_Click()
{
    CurrentProcedureName = QStringLiteral("Public Sub cmdOK_Click");
    if (!optionsChoices_Validate())
        return;
    mboolExitTypeCancel = false;
    ControlStatusBar_PanelText_Set(QString());
    Page_Hide();
}

// --- Layout ------------------------------------------------------------------------------------------------

void frmInstall_ConfigureOptions::Form_Resize_FinalPositions()
{
    // Sizes are not worked out for a hidden or minimized window.
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    CInstallWizardPage::Form_Resize_FinalPositions();
    // The button row and the header are placed first, because the frame's bottom and top are
    // measured from them.
    ButtonRow_Place(cmdHelp, cmdCancel, cmdOK);
    Header_Place(lblHeader);
    const qint32 innerWidth = Form_ScaleWidth_Get(this);
    const qint32 bottom = Control_Top_Get(cmdHelp) - 150;
    const qint32 frameLeft = glngFormLeftOffset + 75;
    const qint32 frameTop = Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader) - 75 + 90;
    // The frame takes three quarters of the width less the right offset, and the document list the
    // rest. With a width of 12000 and an offset of 150 the frame gets 9000 - 150 = 8850 and the
    // list 12000 - 150 - 8850 - 340 = 2660.
    const qint32 fw = Twips_Whole(innerWidth * 0.75) - glngFormRightOffset;
    const qint32 fh = qMax(3000, bottom - frameTop);
    WizardControl_Place(frameOptions, frameLeft, frameTop, fw, fh);
    WizardControl_Place(lvwDocumentItems, frameLeft + fw + 75, frameTop + 90,
                        innerWidth - glngFormRightOffset - fw - 340, fh - 90);

    const qint32 L = OptionsPage_LabelHeight, B = OptionsPage_BoxHeight, S = OptionsPage_SmallButton;
    // Everything but the description box, which takes what is left (at
    // most the frame less 3500, as designed for the smallest page).
    const qint32 fixed = 225 + (L + 15 + B) * 2 + 150 + (L + 15) + 150 + (L + 15 + L) + 150 + (L + 60) * 2 + S + 150;
    // With the present heights fixed is 3795, so the second limit is fh - 4095 and is always below
    // fh - 3500. A frame of 6000 gives 1905, and the last row then ends at 5700, 300 above the
    // frame's bottom. A frame of 4500 would give 405, so the minimum of 600 applies.
    const qint32 descriptionHeight = qMax(600, qMin(fh - 3500, fh - fixed - 150 - 150));

    // y is the top of the next row: each block places its controls and then adds their height and
    // the gap. A row added or resized below has to be matched in fixed, or the description box
    // takes the wrong height.
    qint32 y = 225;
    WizardControl_Place(lblNameHeader, 225, y, fw - 450, L);
    y += L + 15;
    // Leaves room for the left indent, a gap of 60 and the button. At fw 8850 the box is 7835
    // wide, and the button runs from 8345 to 8720, which is 130 short of the frame's edge.
    const qint32 nameWidth = fw - 1015;
    WizardControl_Place(txtAddonName, 450, y, nameWidth, B);
    WizardControl_Place(cmdQuickPicks, 450 + nameWidth + 60, y, S, B);
    y += B + 150;

    const qint32 authorsWidth = fw - 2260;
    // Works out as fw - 1695, so the rating box is always 1470 wide and only the authors box grows
    // with the frame.
    const qint32 ratingLeft = 450 + authorsWidth + 115;
    WizardControl_Place(lblAuthors, 225, y, authorsWidth, L);
    WizardControl_Place(lblRating, ratingLeft, y, fw - ratingLeft - 225, L);
    y += L + 15;
    WizardControl_Place(txtAuthors, 450, y, authorsWidth, B);
    WizardControl_Place(cboAddonRating, ratingLeft, y, fw - ratingLeft - 225, B);
    y += B + 150;

    WizardControl_Place(lblDescriptionHeader, 225, y, fw - 450, L);
    y += L + 15;
    WizardControl_Place(txtAddonDescription, 450, y, fw - 1000, descriptionHeight);
    WizardControl_Place(cmdClearDescription, 450 + fw - 1000 + 60, y, S, S);
    y += descriptionHeight + 150;

    WizardControl_Place(lblInstallToHeader, 225, y, fw - 450, L);
    y += L + 15;
    // The two options share the width between the left indent of 450 and the right margin of 225.
    // At fw 8850 that is 8175 / 2 = 4087, the odd twip being dropped.
    const qint32 half = (fw - 450 - 225) / 2;
    WizardControl_Place(optInstallTo.at(0), 450, y, half, L);
    WizardControl_Place(optInstallTo.at(1), 450 + half, y, half, L);
    y += L + 150;

    WizardControl_Place(chkDeleteSourceFiles, 225, y, fw - 450, L);
    y += L + 60;
    WizardControl_Place(chkStartFS, 225, y, fw - 450, L);
    y += L + 60;
    const qint32 changeWidth = 1455;
    // The box ends 115 before the button, which is set from the right edge. Both have the button's
    // height, so they line up in one row.
    WizardControl_Place(chkArchiveAddonZipFile, 225, y, fw - 450 - changeWidth - 115, S);
    WizardControl_Place(cmdArchiveAddonZip_ChangeFolder, fw - 225 - changeWidth, y, changeWidth, S);
}
