/*
 * A modal dialog that collects the title, variation name, panel, sound and texture folder of a new
 * aircraft variant. Run drives it: it builds a fresh presenter, fills the boxes from a copy of the
 * aircraft, shows the window and hands the texts back only if OK was accepted. The presenter opens
 * the pickers, which are reached by button, by key or by a click into a locked path box. The
 * texture folder is either picked or typed, and a typed one is checked when the focus leaves it
 * and again on OK. OK and Cancel merely hide the window; Run then unloads it.
 */
#include "contentwindows/frmAircraft_Variant_Add.h"

#include "common/modErrors.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "common/modTwips.h"
#include "contentwindows/CAircraftPresentationManager.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/IContentSelectDialog.h"
#include "simconfig/IVariantTextureGroups.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormSupport.h"
#include "ui/PathLineEdit.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modFocusCheck.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int kVariantAddHelpTopic = 1280;

// Positions and sizes are given in twips and converted to pixels here. They are relative to the
// parent, and the layout code later widens the captions if the font needs it.
QLabel *variantAddLabel(QWidget *parent, const char *name, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(QRect(Pixels_FromTwips(QPoint(150, top)), Pixels_FromTwips(QSize(800, 315))));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit *variantAddBox(QWidget *parent, const char *name, int top, int width, bool path = false)
{
    // A path box shows a long path's last folders while the picker fills it.
    QLineEdit *box = path ? new PathLineEdit(parent) : new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // A starting place only: the layout code sets left edge and width again, while the top given
    // here stays and the picker buttons are aligned to it.
    box->setGeometry(QRect(Pixels_FromTwips(QPoint(1050, top)), Pixels_FromTwips(QSize(width, 315))));
    return box;
}

QPushButton *variantAddButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With this off, Enter typed in a text box does not press whichever button Qt would otherwise
    // treat as the default.
    button->setAutoDefault(false);
    return button;
}

// A path box filled by a picker: read-only, no tab stop, the cross pointer.
void variantAddBox_Lock(QLineEdit *box, bool locked)
{
    // All three settings are made in both directions, because the texture box is locked at first
    // and may be unlocked later. Without focus a locked box still receives mouse events, which is
    // what lets a click open its picker.
    box->setReadOnly(locked);
    box->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    box->setCursor(locked ? Qt::CrossCursor : Qt::IBeamCursor);
}

// A folder name made of dots alone names the folder itself or its parent.
bool variantAdd_DotsOnly(const QString &name)
{
    // An empty name also gives true, as the loop then finds nothing to object to. ".." gives true,
    // "1.2" gives false.
    for (const QChar c : name)
        if (c != QLatin1Char('.'))
            return false;
    return true;
}

} // namespace

frmAircraft_Variant_Add::frmAircraft_Variant_Add(QWidget *parent) : CFormBase(QStringLiteral("frmAircraft_Variant_Add"), parent)
{
    // The caller owns the window and deletes it after its last question.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setHidesOnClose(true);
    // Cancel is the assumed answer until cmdOK_Click clears the flag, so a window closed from its
    // title bar counts as cancelled.
    mboolExitTypeCancel = true;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls must exist before the window is first shown, because the layout run by
    // showEvent uses them without testing for null.
    Controls_Create();

    // Form_Load.
    MousePointer_Set(11);
    mCFormSupport = new CFormSupport(this);
    mCFormSupport->lngForm_Width_Min = 8925;
    mCFormSupport->lngForm_Height_Min = 4000;
    mCFormSupport->sRegistrySection = RegSection_AddAircraftVariant();
    mCFormSupport->setFrmHost(this);
    MousePointer_Set(0);
    Guard_Step(this, [this] { mCFormSupport->CommonPreparations(); });
}

// Also covers a window that is destroyed without the full unload; after one, the call finds no
// presenter and does nothing.
frmAircraft_Variant_Add::~frmAircraft_Variant_Add()
{
    Presenter_Release();
}

void frmAircraft_Variant_Add::Controls_Create()
{
    lblHeader = new QLabel(
        QStringLiteral("Create a new variant by specifying a title, variation name and other details below then press OK."),
        this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    frameVariantDetails = new QFrame(this);
    frameVariantDetails->setObjectName(QStringLiteral("frameVariantDetails"));
    frameVariantDetails->setFrameShape(QFrame::StyledPanel);
    frameVariantDetails->setGeometry(QRect(Pixels_FromTwips(QPoint(75, 300)), Pixels_FromTwips(QSize(8640, 2265))));
    QWidget *frame = frameVariantDetails;
    // The rows are children of the frame, so their tops count from the frame's upper edge. Rows
    // stand 375 apart, with 450 between the variation and the panel to set the two groups apart.
    lblAircraftTitle = variantAddLabel(frame, "lblAircraftTitle", QStringLiteral("Title:"), 225);
    txtAircraftTitle = variantAddBox(frame, "txtAircraftTitle", 225, 7440);
    lblAircraftUIVariation = variantAddLabel(frame, "lblAircraftUIVariation", QStringLiteral("Variation:"), 600);
    txtAircraft_Identity_Variation = variantAddBox(frame, "txtAircraft_Identity_Variation", 600, 7440);
    lblPanel = variantAddLabel(frame, "lblPanel", QStringLiteral("Panel:"), 1050);
    // The path boxes are 450 narrower than the two above, which makes room for the picker button
    // at their right.
    txtPanel = variantAddBox(frame, "txtPanel", 1050, 6990, true);
    cmdQuickPicks_Panel = variantAddButton(frame, "cmdQuickPicks_Panel", QStringLiteral(">"));
    lblSound = variantAddLabel(frame, "lblSound", QStringLiteral("Sound:"), 1425);
    txtSound = variantAddBox(frame, "txtSound", 1425, 6990, true);
    cmdQuickPicks_Sound = variantAddButton(frame, "cmdQuickPicks_Sound", QStringLiteral(">"));
    lblTexture = variantAddLabel(frame, "lblTexture", QStringLiteral("Texture:"), 1800);
    txtTexture = variantAddBox(frame, "txtTexture", 1800, 6990, true);
    cmdQuickPicks_Texture = variantAddButton(frame, "cmdQuickPicks_Texture", QStringLiteral(">"));
    // All three start locked; Initialize unlocks the texture box when its folder may be typed.
    for (QLineEdit *box : {txtPanel, txtSound, txtTexture})
        variantAddBox_Lock(box, true);
    for (QPushButton *pick : {cmdQuickPicks_Panel, cmdQuickPicks_Sound, cmdQuickPicks_Texture})
        pick->resize(Pixels_FromTwips(QSize(315, 315)));

    cmdHelp = variantAddButton(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdCancel = variantAddButton(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdOK = variantAddButton(this, "cmdOK", QStringLiteral("&OK"));
    for (QPushButton *button : {cmdHelp, cmdCancel, cmdOK})
        button->resize(Pixels_FromTwips(QSize(1215, 390)));
    stsbarForm = new QStatusBar(this);
    stsbarForm->setObjectName(QStringLiteral("stsbarForm"));
    stsbarForm->setSizeGripEnabled(false);

    // Title, variation, the panel and sound buttons, the texture box (free
    // editing) or its button, Help, Cancel, OK.
    QWidget::setTabOrder(txtAircraftTitle, txtAircraft_Identity_Variation);
    QWidget::setTabOrder(txtAircraft_Identity_Variation, cmdQuickPicks_Panel);
    QWidget::setTabOrder(cmdQuickPicks_Panel, cmdQuickPicks_Sound);
    // Both the texture box and its button are in the chain, but Initialize leaves only one of them
    // able to take the focus: a locked box has no focus policy and a disabled button is skipped.
    QWidget::setTabOrder(cmdQuickPicks_Sound, txtTexture);
    QWidget::setTabOrder(txtTexture, cmdQuickPicks_Texture);
    QWidget::setTabOrder(cmdQuickPicks_Texture, cmdHelp);
    QWidget::setTabOrder(cmdHelp, cmdCancel);
    QWidget::setTabOrder(cmdCancel, cmdOK);

    // Turns a member function into a slot that runs inside Guard_Step. The returned lambda holds
    // this and the handler by value, so it stays valid after this method has ended.
    auto guarded = [this](void (frmAircraft_Variant_Add::*handler)()) {
        return [this, handler] { Guard_Step(this, [&] { (this->*handler)(); }); };
    };
    connect(cmdOK, &QPushButton::clicked, this, guarded(&frmAircraft_Variant_Add::cmdOK_Click));
    connect(cmdCancel, &QPushButton::clicked, this, guarded(&frmAircraft_Variant_Add::cmdCancel_Click));
    connect(cmdQuickPicks_Panel, &QPushButton::clicked, this,
            guarded(&frmAircraft_Variant_Add::cmdQuickPicks_Panel_Click));
    connect(cmdQuickPicks_Sound, &QPushButton::clicked, this,
            guarded(&frmAircraft_Variant_Add::cmdQuickPicks_Sound_Click));
    connect(cmdQuickPicks_Texture, &QPushButton::clicked, this,
            guarded(&frmAircraft_Variant_Add::cmdQuickPicks_Texture_Click));
    // A click into a path box opens its picker; the whole path shows as its tip.
    lblHeader->setWordWrap(true);
    for (QLineEdit *box : {txtPanel, txtSound, txtTexture}) {
        box->installEventFilter(this);
        // The signal also comes when the text is set by code, so the tip follows the pickers and
        // Initialize as well as typing.
        connect(box, &QLineEdit::textChanged, box, [box](const QString &text) { Widget_ToolTip_SetPlain(box, text); });
    }
    FocusLeave_Check_Install(txtTexture, this, [this] {
        // Starts as true so that the user is not held in the box if the check ends without an
        // answer.
        bool mayLeave = true;
        Guard_Step(this, [&] { mayLeave = txtTexture_Validate(); });
        return mayLeave;
    });
}

// --- Preparing and filling ----------------------------------------------------------------------------

void frmAircraft_Variant_Add::Presenter_Release()
{
    // Makes the call repeatable: the destructor, closeEvent and Form_PrepareToShow all use it
    // without knowing whether a presenter is there.
    if (!mCAircraftPresentationManager)
        return;
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    // Pickers left loaded would keep database connections open.
    Guard_Step(this, [&] {
        presenter.Panels_UnloadSelectPanelsForm();
        presenter.Sounds_UnloadSelectSoundsForm();
        presenter.Class_Close();
    });
    // Comes last because the step above still works on the presenter through a reference.
    mCAircraftPresentationManager.reset();
}

void frmAircraft_Variant_Add::Form_PrepareToShow()
{
    // Brings the window into its starting state before each run: header style, icon, tips, status
    // bar and a new presenter connected to this window's controls. The texts and the aircraft
    // follow in Initialize.
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    Form_HeaderLabel_Style(lblHeader);
    guard.step([this] { Control_Icon_FromResource(this, this, QStringLiteral("AIRCRAFT_32X32X256"), 32, 128, 64, 64); });
    Widget_ToolTip_SetPlain(cmdHelp, ToolTipText_Help_Get());
    Widget_ToolTip_SetPlain(cmdOK, ToolTipText_Close_Get());
    Widget_ToolTip_SetPlain(cmdCancel, ToolTipText_DiscardAndClose_Get());
    Widget_ToolTip_SetPlain(cmdQuickPicks_Panel, QStringLiteral("Select panel."));
    Widget_ToolTip_SetPlain(cmdQuickPicks_Sound, QStringLiteral("Select sound."));
    Widget_ToolTip_SetPlain(cmdQuickPicks_Texture, QStringLiteral("Select textures."));
    StatusBar_Panels_Setup(stsbarForm);

    // A new presenter each time: the one before lets its pickers and connections go.
    Presenter_Release();
    mCAircraftPresentationManager = std::make_unique<CAircraftPresentationManager>();
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    presenter.boolHostingAddVariant = true;
    presenter.mCFormSupport = mCFormSupport;
    presenter.stsbarForm = stsbarForm;
    presenter.CProgressBarEx = nullptr;
    presenter.Controls_Take(this);
    // At this point the members still hold what an earlier Initialize stored, if there was one.
    // Initialize hands the current groups to the presenter again.
    presenter.CTextureGroup = mCTextureGroup;
    presenter.CTextureMetaGroup = mCTextureMetaGroup;
    Control_SetFocus(txtAircraftTitle);
}

// Fills the dialog for one aircraft and resets the answer to cancel. The group pointers are stored
// and not copied, so their objects must live as long as the dialog uses them; null is accepted for
// either.
void frmAircraft_Variant_Add::Initialize(const QString &sNewHeaderIN, const QString &sNewTitle,
                                         const QString &sNewVariationName, const CAircraft &clsAircraft,
                                         bool boolAllowTextureFolderFreeEditIN,
                                         const IVariantTextureGroup *CTextureGroupIN,
                                         const IVariantTextureMetaGroup *CTextureMetaGroupIN)
{
    sNewHeader = sNewHeaderIN;
    setWindowTitle(QStringLiteral("Add Aircraft Variant '") + sNewHeader + QLatin1Char('\''));
    // Run has already prepared the window; this covers a call that comes without it, since the
    // lines below need a presenter.
    if (!mCAircraftPresentationManager)
        Form_PrepareToShow();
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    // The presenter gets a copy of its own, so nothing done through the dialog changes the
    // aircraft passed in. The boxes are filled from that copy.
    presenter.mCAircraft_Selected = clsAircraft.Clone();
    const CAircraft &a = *presenter.mCAircraft_Selected;
    txtAircraftTitle->setText(sNewTitle);
    txtAircraft_Identity_Variation->setText(sNewVariationName);
    txtPanel->setText(a.sPanelFile);
    txtSound->setText(a.sSoundFile);
    txtTexture->setText(Path_AddBackslash(a.Folder_AircraftTexture_Get()));
    // The proposals are selected so that the first typed character replaces them.
    txtAircraftTitle->selectAll();
    txtAircraft_Identity_Variation->selectAll();

    mboolAllowTextureFolderFreeEdit = boolAllowTextureFolderFreeEditIN;
    // The box and its button are opposites: either the folder is typed and the button is off, or
    // the box is locked and the button opens the picker.
    variantAddBox_Lock(txtTexture, !mboolAllowTextureFolderFreeEdit);
    cmdQuickPicks_Texture->setEnabled(!mboolAllowTextureFolderFreeEdit);
    if (mboolAllowTextureFolderFreeEdit) {
        // The part after "Texture." is the one to type.
        const QString text = txtTexture->text();
        const qsizetype found = text.indexOf(QLatin1String("texture."), 0, Qt::CaseInsensitive);
        if (found >= 0) {
            // 8 is the length of "texture.", and the final 1 leaves out the closing backslash. For
            // "Texture.1\" the start is 8 and the length 10 - 8 - 1 = 1, which selects just the
            // "1". With nothing after the dot the length is 0 and no selection is made.
            const int start = int(found) + 8;
            const int length = int(text.size()) - start - 1;
            if (length > 0)
                txtTexture->setSelection(start, length);
        }
    }

    mCTextureGroup = CTextureGroupIN;
    mCTextureMetaGroup = CTextureMetaGroupIN;
    presenter.CTextureGroup = CTextureGroupIN;
    presenter.CTextureMetaGroup = CTextureMetaGroupIN;
    mboolExitTypeCancel = true;
}

// Shows the dialog and returns true only for an accepted OK. The values serve both ways: they
// bring the proposals in and, after OK, take the trimmed texts out. After a cancel they are left
// as they came.
bool frmAircraft_Variant_Add::Run(CAircraft &clsAircraft, bool boolUsePreDeterminedDefaults,
                                  AircraftVariantAddDialogValues &values, const IVariantTextureGroup *clsTextureGroup,
                                  const IVariantTextureMetaGroup *clsTextureMetaGroup, CAircraftMgr *)
{
    MousePointer_Set(11);
    Form_PrepareToShow();
    // The proposals go into the dialog's copy of the aircraft, not the caller's.
    std::unique_ptr<CAircraft> proposed = clsAircraft.Clone();
    // Without predetermined defaults the panel, sound and texture shown are those of the aircraft
    // itself; title and variation come from the values in either case.
    if (boolUsePreDeterminedDefaults) {
        proposed->sPanelFile = values.sPanelFile;
        proposed->sSoundFile = values.sSoundFile;
        proposed->sTextureFolderPortion = values.sTextureFolder;
    }
    // The flag is passed on in a second role: predetermined defaults also mean that the texture
    // folder may be typed freely.
    Initialize(values.sNewHeader, values.sTitle, values.sVariation, *proposed, boolUsePreDeterminedDefaults,
               clsTextureGroup, clsTextureMetaGroup);
    MousePointer_Set(0);
    Form_ShowModal();
    // Form_ShowModal has returned by now because a handler hid the window or the user closed it.
    // The flag tells the two answers apart.
    const bool confirmed = !mboolExitTypeCancel;
    if (confirmed) {
        // Control characters are turned into blanks before the trimming, so that one standing at
        // either end is removed too.
        values.sTitle = String_ControlChars_ToBlanks(txtAircraftTitle->text()).trimmed();
        values.sVariation = String_ControlChars_ToBlanks(txtAircraft_Identity_Variation->text()).trimmed();
        values.sPanelFile = txtPanel->text().trimmed();
        values.sSoundFile = txtSound->text().trimmed();
        values.sTextureFolder = txtTexture->text().trimmed();
    }
    // Must be set before the unload, because closeEvent releases the presenter only if it finds
    // this flag or ProgramUnloading set.
    mboolPerformTrueUnload = true;
    Form_Unload();
    return confirmed;
}

// --- Quick picks ------------------------------------------------------------------------------------------

void frmAircraft_Variant_Add::Status_Set(const QString &text)
{
    StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}

// Serves panel and sound alike: it loads the file named in the box as the presenter's current
// item, opens the matching picker and puts the chosen file into the box. Initialize must have run
// before, as it supplies the selected aircraft whose title is passed to the picker.
void frmAircraft_Variant_Add::QuickPick_Package(bool boolPanel)
{
    if (!mCAircraftPresentationManager)
        return;
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    QLineEdit *box = boolPanel ? txtPanel : txtSound;
    bool chosen = false;
    if (boolPanel) {
        presenter.mclsPanel_Current = std::make_unique<CPanel>();
        presenter.mclsPanel_Current->sConfigurationFile = box->text();
        presenter.mclsPanel_Current->Load();
        chosen = presenter.Panel_Select(presenter.mCAircraft_Selected->sTitle, false);
    } else {
        presenter.mclsSound_Current = std::make_unique<CSound>();
        presenter.mclsSound_Current->sConfigurationFile = box->text();
        presenter.mclsSound_Current->Load();
        chosen = presenter.Sound_Select(presenter.mCAircraft_Selected->sTitle, false);
    }
    IContentSelectDialog *picker = boolPanel ? presenter.PanelPicker() : presenter.SoundPicker();
    // The picker is asked only after a choice was made and if there is one. In the other cases the
    // choice stays empty, and the test below treats it as cancelled, leaving the box unchanged.
    const ContentSelectChoice choice = chosen && picker ? picker->Choice_Get() : ContentSelectChoice();
    // A choice without a file is no choice.
    if (!chosen || choice.configurationFile.isEmpty()) {
        StatusBar_SelectionCanceled_Show(stsbarForm);
        return;
    }
    box->setText(choice.configurationFile);
    Status_Set(QLatin1Char('\'') + choice.name + QStringLiteral("' was selected."));
}

void frmAircraft_Variant_Add::cmdQuickPicks_Panel_Click()
{
    QuickPick_Package(true);
}

void frmAircraft_Variant_Add::cmdQuickPicks_Sound_Click()
{
    QuickPick_Package(false);
}

void frmAircraft_Variant_Add::cmdQuickPicks_Texture_Click()
{
    // While the folder may be typed there is nothing to pick, so the call ends without a message.
    if (mboolAllowTextureFolderFreeEdit || !mCAircraftPresentationManager)
        return;
    QString folder;
    if (mCAircraftPresentationManager->Texture_Select(folder, false)) {
        txtTexture->setText(folder);
        Status_Set(QLatin1Char('\'') + folder + QStringLiteral("' was selected."));
    } else {
        StatusBar_SelectionCanceled_Show(stsbarForm);
    }
}

// --- The texture check --------------------------------------------------------------------------------------

frmAircraft_Variant_Add::TextureCheck frmAircraft_Variant_Add::TextureFolder_Check(
    const QString &text, const QString &prefix, const IVariantTextureMetaGroup *textureMetaGroup,
    qint32 ownGroupKey, QString &cleaned, QString &message)
{
    // Cleaned is filled on every path and the message is empty only for an accepted folder, so the
    // caller can use both without looking at the result first.
    const QString typed = text.trimmed();
    cleaned = typed;
    message.clear();
    // Compared without regard to case, and what was typed is kept: "texture.1" passes for the
    // prefix "Texture." and is not rewritten.
    if (!typed.startsWith(prefix, Qt::CaseInsensitive)) {
        message = QStringLiteral("Folder must start with '") + prefix + QStringLiteral("'.");
        return TextureRefused;
    }
    // One folder below the aircraft folder: the suffix is one name.
    QString suffix = typed.mid(prefix.size());
    // Only one closing backslash is dropped. A second one remains in the suffix and is refused
    // below, as is a path that goes down into a further folder.
    if (suffix.endsWith(QLatin1Char('\\')))
        suffix.chop(1);
    const QString suffixMessage = QStringLiteral("Folder must contain a valid texture suffix (e.g. 'Texture.1').");
    if (suffix.trimmed().isEmpty() || suffix.contains(QLatin1Char('\\')) || suffix.contains(QLatin1Char('/')) ||
        variantAdd_DotsOnly(suffix.trimmed())) {
        message = suffixMessage;
        return TextureRefused;
    }
    QString name;
    const bool clean = Name_Validate(suffix, true, name);
    if (!clean) {
        // Removing characters may leave nothing usable. Such a name is refused and not offered as
        // a cleaned one, since blanks or dots do not name a folder of their own.
        if (name.trimmed().isEmpty() || variantAdd_DotsOnly(name.trimmed())) {
            message = suffixMessage;
            return TextureRefused;
        }
        // The start is taken from the typed text, which keeps its spelling, and a closing
        // backslash is added whether or not one was typed.
        cleaned = typed.left(prefix.size()) + name + QLatin1Char('\\');
        message = QStringLiteral("Invalid characters were removed.");
        // Returns before the search through the groups. The cleaned text goes into the box, and
        // cmdOK_Click checks it afresh before it is taken, so the search is made then.
        return TextureCleaned;
    }
    // Skipped when no groups were handed in or there are none yet. The search fills match, which
    // serves only to name the other group in the message.
    if (textureMetaGroup && textureMetaGroup->HasGroups()) {
        qint32 match = 0;
        // Groups plan their folders with a final "\", as the caller stores the answer.
        if (textureMetaGroup->Search(IVariantTextureMetaGroup::SearchTexture, Path_AddBackslash(typed), ownGroupKey,
                                     match)) {
            message = TextureGroup_Caption_Get(match) + QStringLiteral(" already uses that texture folder.");
            return TextureRefused;
        }
    }
    return TextureAccepted;
}

bool frmAircraft_Variant_Add::txtTexture_Validate()
{
    // A picked folder is not checked here. Returning true lets the focus leave the box.
    if (!mboolAllowTextureFolderFreeEdit || !mCAircraftPresentationManager)
        return true;
    QString prefix;
    // This form of the call fills prefix with the aircraft's texture folder. With the separator
    // added, it is the start that every typed folder must have.
    mCAircraftPresentationManager->mCAircraft_Selected->Folder_AircraftTexture_Get(prefix);
    prefix += FileExt_Separator();
    QString cleaned, message;
    const TextureCheck check = TextureFolder_Check(txtTexture->text(), prefix, mCTextureMetaGroup,
                                                   mCTextureGroup ? mCTextureGroup->lngKey() : 0, cleaned, message);
    // The box is written only when the text really differs, which includes blanks trimmed from its
    // ends. A refused text stays as typed so that the user can correct it.
    if (check != TextureRefused && cleaned != txtTexture->text())
        txtTexture->setText(cleaned);
    // An accepted folder has an empty message, which clears an earlier complaint from the status
    // bar.
    Status_Set(message);
    return check != TextureRefused;
}

// --- Buttons, keys, closing ----------------------------------------------------------------------------------

void frmAircraft_Variant_Add::cmdOK_Click()
{
    // The presenter's identity checks come first; if they fail, the window stays open and the
    // texture folder is not looked at.
    if (!mCAircraftPresentationManager || !mCAircraftPresentationManager->AircraftIdentity_Checks_Pass())
        return;
    if (mboolAllowTextureFolderFreeEdit) {
        // Kept for comparison, because the check reports success for a cleaned folder too. A
        // changed text is the only sign that the user has not yet seen what would be stored.
        const QString before = txtTexture->text();
        const bool valid = txtTexture_Validate();
        // A refused or a cleaned folder is shown before it is taken.
        if (!valid || txtTexture->text() != before) {
            txtTexture->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Reached only after all checks have passed. Hiding the window ends the modal run while the
    // boxes keep their texts, which Run then reads.
    mboolExitTypeCancel = false;
    Status_Set(QString());
    hide();
}

void frmAircraft_Variant_Add::cmdCancel_Click()
{
    mboolExitTypeCancel = true;
    hide();
}

// Handles the keys that work anywhere in the window and sets the code to 0 for those it used up.
// Other codes are left alone, which tells keyPressEvent to pass the key on.
void frmAircraft_Variant_Add::Form_KeyDown(int &keyCode)
{
    switch (keyCode) {
    case Qt::Key_F1:
        HelpTopic_Show(kVariantAddHelpTopic);
        break;
    case Qt::Key_F9:
        cmdQuickPicks_Panel_Click();
        break;
    case Qt::Key_F10:
        cmdQuickPicks_Sound_Click();
        break;
    default:
        return;
    }
    keyCode = 0;
}

void frmAircraft_Variant_Add::keyPressEvent(QKeyEvent *event)
{
    // Works on a copy of the key code, since the event's own cannot be changed. Still nonzero
    // afterwards means not handled, and the base class gets the key.
    int code = event->key();
    Guard_Step(this, [&] { Form_KeyDown(code); });
    if (code == 0)
        event->accept();
    else
        CFormBase::keyPressEvent(event);
}

// Watches the three path boxes and opens the picker when the left button is released over one. The
// event is not swallowed: the base class decides, after the picker has closed, whether it goes on
// to the box.
bool frmAircraft_Variant_Add::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == txtPanel)
            Guard_Step(this, [this] { cmdQuickPicks_Panel_Click(); });
        else if (watched == txtSound)
            Guard_Step(this, [this] { cmdQuickPicks_Sound_Click(); });
        else if (watched == txtTexture && !mboolAllowTextureFolderFreeEdit)
            Guard_Step(this, [this] { cmdQuickPicks_Texture_Click(); });
    }
    return CFormBase::eventFilter(watched, event);
}

// With neither flag set, closing keeps the presenter and its loaded pickers in place.
void frmAircraft_Variant_Add::closeEvent(QCloseEvent *event)
{
    // Unloaded for good: the presenter and the pickers it loaded go with it.
    if (mboolPerformTrueUnload || ProgramUnloading)
        Presenter_Release();
    CFormBase::closeEvent(event);
}

// --- Layout ----------------------------------------------------------------------------------------------------

void frmAircraft_Variant_Add::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// Needed besides resizeEvent, because the layout does nothing while the window is hidden; sizes
// set before the first showing would otherwise have no effect on the controls.
void frmAircraft_Variant_Add::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

// Lays out the window from the outside in: status bar, button row, header, frame, then the rows
// inside the frame. Each step reads positions set by earlier ones through the Control_ helpers, so
// the order must stay. Apart from the status bar, the numbers are twips.
void frmAircraft_Variant_Add::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    const int statusHeight = stsbarForm->sizeHint().height();
    stsbarForm->setGeometry(0, height() - statusHeight, width(), statusHeight);

    Control_Top_Put(cmdHelp, Form_ButtonRowTop_Get(cmdHelp, this));
    Control_Left_Put(cmdHelp, glngFormLeftOffset + 75);
    Control_Top_Put(cmdOK, Control_Top_Get(cmdHelp));
    Control_Left_Put(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this));
    Control_Top_Put(cmdCancel, Control_Top_Get(cmdHelp));
    // Subtracts the width of OK and not that of Cancel, which works because Controls_Create gives
    // both the same size. With OK at 7500 and 1215 wide, Cancel starts at 6210 and ends 75 before
    // it.
    Control_Left_Put(cmdCancel, Control_Left_Get(cmdOK) - Control_Width_Get(cmdOK) - 75);

    Control_Top_Put(lblHeader, 60);
    Control_Left_Put(lblHeader, Control_Left_Get(cmdHelp));
    // The header keeps the frame's width and wraps within it, so its text is
    // never cut on a narrow window.
    const qint32 right = Control_Left_Get(cmdOK) + Control_Width_Get(cmdOK);
    Control_Width_Put(lblHeader, Control_Width_Default(lblHeader, right - Control_Left_Get(cmdHelp)));
    // Must follow the line that sets the width: the height needed depends on how the text wraps at
    // that width. heightForWidth works in pixels, hence the conversion; 240 is the least height.
    Control_Height_Put(lblHeader, qMax(240, Twips_FromPixels(lblHeader->heightForWidth(lblHeader->width()))));

    // The frame reaches the right edge of OK, as far from the window's edge
    // as Help is from the left.
    Control_Top_Put(frameVariantDetails, Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader));
    Control_Left_Put(frameVariantDetails, Control_Left_Get(cmdHelp));
    const qint32 frameWidth = Control_Width_Default(frameVariantDetails, right - Control_Left_Get(cmdHelp));
    Control_Width_Put(frameVariantDetails, frameWidth);
    // The frame ends 75 above the button row: Help at 3000 and a frame top of 300 give 2625. On a
    // window too low for that, the frame keeps its present height.
    const qint32 frameHeight = Control_Top_Get(cmdHelp) - 75 - Control_Top_Get(frameVariantDetails);
    if (frameHeight >= 1)
        Control_Height_Put(frameVariantDetails, frameHeight);

    // The boxes start after the widest caption of the label column (the
    // design's 1050 twips at the least), so no caption is cut in any font.
    qint32 labelWidth = 800;
    for (QLabel *label : {lblAircraftTitle, lblAircraftUIVariation, lblPanel, lblSound, lblTexture})
        labelWidth = qMax(labelWidth, qint32(Twips_FromPixels(label->sizeHint().width())));
    // A widest caption of 800 gives 1010, so the boxes stay at 1050; one of 1000 moves them to
    // 1210.
    const qint32 boxLeft = qMax(1050, 150 + labelWidth + 60);
    for (QLabel *label : {lblAircraftTitle, lblAircraftUIVariation, lblPanel, lblSound, lblTexture})
        Control_Width_Put(label, labelWidth);
    for (QLineEdit *box : {txtAircraftTitle, txtAircraft_Identity_Variation, txtPanel, txtSound, txtTexture})
        Control_Left_Put(box, boxLeft);
    // A frame 8640 wide with boxes at 1050 gives 8640 - 1050 - 150 = 7440, the width these boxes
    // were created with.
    const qint32 wideBox = Control_Width_Default(txtAircraftTitle, frameWidth - boxLeft - 150);
    Control_Width_Put(txtAircraftTitle, wideBox);
    Control_Width_Put(txtAircraft_Identity_Variation, wideBox);
    // The 550 covers the gap of 100, the button of 315 and a margin of 135 at the frame's right
    // edge.
    const qint32 pathBox = Control_Width_Default(txtPanel, frameWidth - boxLeft - 550);
    for (QLineEdit *box : {txtPanel, txtSound, txtTexture})
        Control_Width_Put(box, pathBox);
    // One left edge for all three buttons, taken from the panel box, as the path boxes share their
    // position and width.
    const qint32 pickLeft = Control_Left_Get(txtPanel) + Control_Width_Get(txtPanel) + 100;
    Control_Left_Put(cmdQuickPicks_Panel, pickLeft);
    Control_Top_Put(cmdQuickPicks_Panel, Control_Top_Get(txtPanel));
    Control_Left_Put(cmdQuickPicks_Sound, pickLeft);
    Control_Top_Put(cmdQuickPicks_Sound, Control_Top_Get(txtSound));
    Control_Left_Put(cmdQuickPicks_Texture, pickLeft);
    Control_Top_Put(cmdQuickPicks_Texture, Control_Top_Get(txtTexture));

    StatusBar_PanelWidths_Fit(stsbarForm, true);
}

// Registers the function that creates this dialog, so that code using the variant services knows
// only the interface. It has to be called before the dialog is first asked for. Each request gets
// a new window without a parent, owned by the returned pointer, which fits the constructor's
// choice not to delete on close.
void frmAircraft_Variant_Add_Install()
{
    AircraftVariantServices_Get().AddDialog_Create = [] {
        return std::unique_ptr<IAircraftVariantAddDialog>(new frmAircraft_Variant_Add);
    };
}
