/*
 * Lets the user choose what an import looks for and how the imported add-ons are named, and stores
 * the answers as settings. Showing the window for the first time loads the stored options, applies
 * the font, lays out the controls and centres the window. Ticking boxes only changes which
 * controls are enabled; nothing is stored until OK calls Settings_Save. OK and Cancel both hide
 * the window and leave the answer in mboolExitTypeCancel for the opener. Loading and saving match
 * boxes to settings by position, so the order in optionBoxes binds them together.
 */
#include "browser/frmAddons_ImportOptions.h"

#include "browser/CAddonImportMgr.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormKeyPreview.h"
#include "ui/WrapTextButton.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace
{

constexpr int kImportOptionsHelpTopic = 1020;
// Designed sizes (twips).
constexpr qint32 kImportOptionsHeight = 5595;
constexpr qint32 kImportOptionsWidth = 5730;
constexpr qint32 kImportOptionsButtonWidth = 1215, kImportOptionsButtonHeight = 390;
// Inside a frame: the first control below the frame's caption, the left margin, sub-options' indent.
constexpr qint32 kImportOptionsFrameTop = 300, kImportOptionsFrameLeft = 150, kImportOptionsIndent = 270;

// Shared by the label's first text and optGroupNaming_Click, so the caption stays the same
// whichever example follows it.
const QString ImportOptions_ExampleCaption = QStringLiteral("Example:");

// Places a control in twips; a wrapping caption gets the height its width needs.
qint32 importOptions_Place(QWidget *control, qint32 left, qint32 top, qint32 width)
{
    // Returns the control's bottom edge in twips, so that the caller can stack the next control on
    // it. The height is found in pixels for the width really used, which is at least 1, and then
    // converted back.
    const int pixelWidth = qMax(1, Pixels_FromTwips(width));
    const int height = control->hasHeightForWidth() ? control->heightForWidth(pixelWidth)
                                                    : control->sizeHint().height();
    control->setGeometry(QRect(Pixels_FromTwips(QPoint(left, top)), QSize(pixelWidth, height)));
    return top + Twips_FromPixels(height);
}

} // namespace

frmAddons_ImportOptions::frmAddons_ImportOptions(QWidget *parent)
    : CFormBase(QStringLiteral("frmAddons_ImportOptions"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Import Options"));
    // OK and Cancel hide the window; its opener reads the answer and unloads it.
    setHidesOnClose(true);
    // Starts as cancelled, and only cmdOK_Click clears it, so closing a newly opened window from
    // its title bar counts as Cancel.
    mboolExitTypeCancel = true;
    // Must come before the window is sized below: a resize leads to Form_Resize_FinalPositions,
    // which uses the controls without testing for null.
    Controls_Create();
    new CFormKeyPreview(this, [this](int &keyCode, int) { Form_KeyDown(keyCode); });
    // The window's size comes first; preparation lays it out for its font.
    Form_Size_Set(this, glngFormLeftOffset + kImportOptionsWidth, kImportOptionsHeight);
}

frmAddons_ImportOptions::~frmAddons_ImportOptions() = default;

void frmAddons_ImportOptions::Controls_Create()
{
    frameImportFiles = new QGroupBox(QStringLiteral(" What would you like to import? "), this);
    frameImportFiles->setObjectName(QStringLiteral("frameImportFiles"));
    // The boxes are children of the frame, so their positions in the layout count from the frame's
    // corner, not the window's.
    auto box = [this](const char *name, const QString &caption) -> QCheckBox * {
        auto *check = new WrapCheckBox(caption, frameImportFiles);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    chkImportAircraft = box("chkImportAircraft", QStringLiteral("Aircraft"));
    chkImportPanels = box("chkImportPanels", QStringLiteral("Panels"));
    chkImportPanels_StandaloneOnly =
        box("chkImportPanels_StandaloneOnly",
            QStringLiteral("Only include standalone panels (i.e. panels installed in their own folders, not in an "
                           "aircraft's folder structure)"));
    chkImportSounds = box("chkImportSounds", QStringLiteral("Sounds"));
    chkImportSounds_StandaloneOnly =
        box("chkImportSounds_StandaloneOnly",
            QStringLiteral("Only include standalone sounds (i.e. sounds installed in their own folders, not in an "
                           "aircraft's folder structure)"));
    chkImportScenery = box("chkImportScenery", QStringLiteral("Scenery"));
    chkImportMissions = box("chkImportMissions", QStringLiteral("Missions"));
    chkIncludeAllFoldersAndFiles =
        box("chkIncludeAllFoldersAndFiles", QStringLiteral("Include non-critical files (e.g. Readme.txt files)?"));
    chkDoNotImportPreviouslyImportedAddons = box("chkDoNotImportPreviouslyImportedAddons",
                                                 QStringLiteral("Do not include previously imported addons"));

    frameGroupNaming = new QGroupBox(QStringLiteral(" How would you like to name the imported addons? "), this);
    frameGroupNaming->setObjectName(QStringLiteral("frameGroupNaming"));
    const QStringList namings = {
        QStringLiteral("Use proper addon name where possible, otherwise use today's date and time"),
        QStringLiteral("Always use today's date and time")};
    for (int i = 0; i < namings.size(); ++i) {
        // Radio buttons with the same parent exclude each other, so no button group is needed. The
        // position in optGroupNaming is also the number that is saved.
        auto *option = new WrapRadioButton(namings.at(i), frameGroupNaming);
        option->setObjectName(QStringLiteral("optGroupNaming_%1").arg(i));
        optGroupNaming.append(option);
        // Selecting an option (by the user or by loading) shows its example.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of option sends two signals, off from the old button and on from the new
            // one; only the second sets the example. toggled is used because, unlike clicked, it
            // also fires when code checks the button.
            if (on)
                optGroupNaming_Click(i);
        });
    }
    lblGroupNamingExample = Label_Create(frameGroupNaming, "lblGroupNamingExample", ImportOptions_ExampleCaption);
    lblGroupNamingExample->setWordWrap(true);

    cmdHelp = Button_Create(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdDefaults = Button_Create(this, "cmdDefaults", QStringLiteral("&Defaults"));
    cmdCancel = Button_Create(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdOK = Button_Create(this, "cmdOK", QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    for (QPushButton *button : {cmdHelp, cmdDefaults, cmdCancel, cmdOK})
        button->resize(Pixels_FromTwips(QSize(kImportOptionsButtonWidth, kImportOptionsButtonHeight)));

    // clicked fires for the user's clicks only, not for setChecked. Code that sets the boxes must
    // therefore call Controls_Enable itself, as Settings_Load and cmdDefaults_Click do.
    for (QCheckBox *kind : kindBoxes())
        connect(kind, &QCheckBox::clicked, this, [this] { Controls_Enable(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDefaults, &QPushButton::clicked, this, [this] { cmdDefaults_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdHelp_Click(); }); });
}

// The order is a contract: Settings_Load and Settings_Save hold parallel lists and pair them with
// this one by index. Note that the standalone box for sounds comes after Missions, at index 6, and
// not next to Sounds. A box added or moved here must be added or moved in both lists, or a setting
// ends up in the wrong box.
QList<QCheckBox *> frmAddons_ImportOptions::optionBoxes() const
{
    return {chkImportAircraft, chkImportPanels,  chkImportPanels_StandaloneOnly,
            chkImportSounds,   chkImportScenery, chkImportMissions,
            chkImportSounds_StandaloneOnly, chkIncludeAllFoldersAndFiles, chkDoNotImportPreviouslyImportedAddons};
}

// The boxes of which at least one must be ticked for an import to make sense; Controls_Enable
// tests them. The other boxes only narrow or widen the choice.
QList<QCheckBox *> frmAddons_ImportOptions::kindBoxes() const
{
    return {chkImportAircraft, chkImportPanels, chkImportSounds, chkImportScenery, chkImportMissions};
}

// --- Load and preparation ----------------------------------------------------------------------

void frmAddons_ImportOptions::setVisible(bool visible)
{
    // Preparation waits for the first showing and runs before the base class makes the window
    // visible, so the user does not see unloaded options. Hiding and showing again does not repeat
    // it.
    if (visible && !m_prepared)
        Form_Load();
    CFormBase::setVisible(visible);
}

void frmAddons_ImportOptions::Form_Load()
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    Guard_Step(this, [this] { Form_PrepareToShow(); });
}

void frmAddons_ImportOptions::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    // Set before the steps run, so a step that fails or makes the window visible does not start a
    // second preparation.
    m_prepared = true;
    guard.step([this] { Settings_Load(); });
    guard.step([this] {
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
    });
    chkImportScenery->setEnabled(true);
    chkImportScenery->show();
    chkImportMissions->setEnabled(true);
    chkImportMissions->show();
    Widget_ToolTip_SetPlain(cmdHelp, QStringLiteral("Get help using this window."));
    Widget_ToolTip_SetPlain(cmdDefaults, QStringLiteral("Use program default values."));
    Widget_ToolTip_SetPlain(cmdCancel, QStringLiteral("Close."));
    Widget_ToolTip_SetPlain(cmdOK, QStringLiteral("Accept selections and close."));
    // The font decides how many lines the captions take.
    Form_Resize_FinalPositions();
    // Centring comes after the layout, which may have made the window taller. Without a parent the
    // main window serves as owner.
    guard.step([this] {
        QWidget *owner = parentWidget() ? parentWidget()->window() : MainWindow_Get();
        Form_CenterOnOwner(this, owner);
    });
    mboolExitTypeCancel = true;
}

void frmAddons_ImportOptions::Settings_Load()
{
    // A temporary manager reads the options, so this window starts from the same values an import
    // manager loads.
    CAddonImportMgr manager;
    manager.ImportOptions_Load();
    // Same order as optionBoxes; the loop below pairs the two by index.
    const QList<bool> values = {manager.boolImportAircraft,
                                manager.boolImportPanels,
                                manager.boolImportPanels_StandaloneOnly,
                                manager.boolImportSounds,
                                manager.boolImportScenery,
                                manager.boolImportMissions,
                                manager.boolImportSounds_StandaloneOnly,
                                manager.boolImportAllFoldersAndFiles,
                                manager.boolDoNotImportPreviouslyImportedAddons};
    const QList<QCheckBox *> boxes = optionBoxes();
    for (qsizetype i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(CheckBox_Value_FromBoolean(values.at(i)) == 1);
    // Any method other than 0 selects the second option. Checking a button that was off also fills
    // in the example through toggled.
    optGroupNaming.at(manager.enumImportAddonNamingMethod != 0 ? 1 : 0)->setChecked(true);
    Controls_Enable();
}

void frmAddons_ImportOptions::Settings_Save()
{
    const QString section = RegSection_ImportAddons();
    // Same order as optionBoxes, which means the standalone setting for sounds is seventh here as
    // well.
    const QStringList names = {RegValue_ImportAircraft(),
                               RegValue_ImportPanels(),
                               RegValue_ImportOnlyStandalonePanels(),
                               RegValue_ImportSounds(),
                               RegValue_ImportScenery(),
                               RegValue_ImportMissions(),
                               RegValue_ImportOnlyStandaloneSounds(),
                               RegValue_IncludeAllFoldersAndFiles(),
                               RegValue_DoNotIncludePreviouslyImportedAddons()};
    const QList<QCheckBox *> boxes = optionBoxes();
    // A disabled box keeps its mark and is saved with it.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        Registry_SaveBoolean(section, names.at(i), CheckBox_IsChecked(boxes.at(i)));
    // Writes 0 for the first option and 1 otherwise, which Settings_Load turns back into the same
    // button.
    Registry_GroupNamingOption_Save(section, optGroupNaming.at(0)->isChecked() ? 0 : 1);
}

void frmAddons_ImportOptions::Controls_Enable()
{
    // Works from the present ticks alone, so it can be called at any time and as often as needed.
    // With no kind ticked OK is disabled too, and an empty choice cannot be accepted with it.
    bool anyKind = false;
    for (QCheckBox *kind : kindBoxes())
        anyKind = anyKind || kind->isChecked();
    // Nothing to import: nothing to name or to accept.
    for (QWidget *control : {static_cast<QWidget *>(chkIncludeAllFoldersAndFiles),
                             static_cast<QWidget *>(chkDoNotImportPreviouslyImportedAddons),
                             static_cast<QWidget *>(optGroupNaming.at(0)),
                             static_cast<QWidget *>(optGroupNaming.at(1)),
                             static_cast<QWidget *>(lblGroupNamingExample), static_cast<QWidget *>(frameGroupNaming),
                             static_cast<QWidget *>(cmdOK)})
        control->setEnabled(anyKind);
    // Each standalone box follows its own kind. With only Panels ticked, the one for panels is
    // enabled, the one for sounds is not, and OK is available. Ticks are left alone, so they are
    // still there when the kind is ticked again.
    chkImportPanels_StandaloneOnly->setEnabled(chkImportPanels->isChecked());
    chkImportSounds_StandaloneOnly->setEnabled(chkImportSounds->isChecked());
}

// --- Layout ------------------------------------------------------------------------------------

void frmAddons_ImportOptions::Form_Resize_FinalPositions()
{
    // Works from the outside in and back: the button row gives the frames their width, the width
    // decides how the captions wrap, the captions give the frames their heights, and these decide
    // whether the window must grow.
    const qint32 left = glngFormLeftOffset + 75;
    // The button row: Help and Defaults at the left, Cancel and OK at the right.
    const qint32 rowTop = Form_ButtonRowTop_Get(cmdHelp, this);
    Control_Left_Put(cmdHelp, left);
    Control_Left_Put(cmdDefaults, left + Control_Width_Get(cmdHelp) + 75);
    const qint32 okLeft = Form_RightAlignedLeft_Get(cmdOK, this);
    Control_Left_Put(cmdOK, okLeft);
    Control_Left_Put(cmdCancel, okLeft - 75 - Control_Width_Get(cmdCancel));
    for (QPushButton *button : {cmdHelp, cmdDefaults, cmdCancel, cmdOK})
        Control_Top_Put(button, rowTop);

    // Both frames reach from the left offset to OK's right edge.
    const qint32 frameWidth = qMax<qint32>(okLeft + Control_Width_Get(cmdOK) - left, 1500);
    // Leaves the left margin free on both sides. With left 75 and OK ending at 5515, the frame is
    // 5440 wide and inner is 5140.
    const qint32 inner = frameWidth - 2 * kImportOptionsFrameLeft;

    // The boxes one below the other, Missions on Scenery's row.
    qint32 bottom = importOptions_Place(chkImportAircraft, kImportOptionsFrameLeft, kImportOptionsFrameTop, inner);
    bottom = importOptions_Place(chkImportPanels, kImportOptionsFrameLeft, bottom + 75, inner);
    // A sub-option starts 270 further right and is 270 narrower, so its right edge still lines up
    // with the other boxes.
    bottom = importOptions_Place(chkImportPanels_StandaloneOnly, kImportOptionsFrameLeft + kImportOptionsIndent,
                                 bottom + 15, inner - kImportOptionsIndent);
    bottom = importOptions_Place(chkImportSounds, kImportOptionsFrameLeft, bottom + 75, inner);
    bottom = importOptions_Place(chkImportSounds_StandaloneOnly, kImportOptionsFrameLeft + kImportOptionsIndent,
                                 bottom + 15, inner - kImportOptionsIndent);
    // Scenery gets only the width its caption asks for, because Missions has to fit beside it.
    const qint32 sceneryWidth = Twips_FromPixels(chkImportScenery->sizeHint().width());
    const qint32 sceneryTop = bottom + 75;
    bottom = importOptions_Place(chkImportScenery, kImportOptionsFrameLeft, sceneryTop, sceneryWidth);
    const qint32 missionsLeft = kImportOptionsFrameLeft + sceneryWidth + 135;
    // Missions takes the rest of the row, or its own natural width if that is more. With inner
    // 5140 and Scenery 1200 wide, it starts at 1485 and gets 3805, ending at 5290 like the
    // full-width boxes. The result is not used: Scenery's bottom sets the next row.
    importOptions_Place(chkImportMissions, missionsLeft, sceneryTop,
                        qMax<qint32>(Twips_FromPixels(chkImportMissions->sizeHint().width()),
                                     inner + kImportOptionsFrameLeft - missionsLeft));
    bottom = importOptions_Place(chkIncludeAllFoldersAndFiles, kImportOptionsFrameLeft, bottom + 75, inner);
    bottom = importOptions_Place(chkDoNotImportPreviouslyImportedAddons, kImportOptionsFrameLeft, bottom + 60, inner);
    const qint32 filesHeight = bottom + 150;
    frameImportFiles->setGeometry(QRect(Pixels_FromTwips(QPoint(left, 75)), Pixels_FromTwips(QSize(frameWidth, filesHeight))));

    // bottom starts afresh, since these controls are placed inside the second frame.
    bottom = importOptions_Place(optGroupNaming.at(0), kImportOptionsFrameLeft, kImportOptionsFrameTop, inner);
    bottom = importOptions_Place(optGroupNaming.at(1), kImportOptionsFrameLeft, bottom + 30, inner);
    bottom = importOptions_Place(lblGroupNamingExample, kImportOptionsFrameLeft + kImportOptionsIndent, bottom + 75,
                                 inner - kImportOptionsIndent);
    // The first frame starts at 75 and another 75 separates the two: a first frame 3000 high puts
    // the second at 3150.
    const qint32 namingTop = 75 + filesHeight + 75;
    const qint32 namingHeight = bottom + 120;
    frameGroupNaming->setGeometry(
        QRect(Pixels_FromTwips(QPoint(left, namingTop)), Pixels_FromTwips(QSize(frameWidth, namingHeight))));

    // A larger display font needs a taller window; the captions are never cut.
    const qint32 needed = namingTop + namingHeight + 75 + (Form_ScaleHeight_Get(this) - rowTop);
    // The window grows when the frames, a gap of 75 and the room from the button row down do not
    // fit; it is not made smaller here. With a client height of 5200, the row at 4700 and the
    // second frame ending at 4900, needed is 4900 + 75 + 500 = 5475. The resize that follows runs
    // this method again and moves the buttons down.
    if (needed > Form_ScaleHeight_Get(this))
        Form_Height_Put(this, needed);
}

void frmAddons_ImportOptions::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// --- Buttons, options and keys -----------------------------------------------------------------

void frmAddons_ImportOptions::cmdOK_Click()
{
    // Saving comes first: if it throws, the lines below are not reached, the window stays open and
    // the answer is not changed to OK.
    Settings_Save();
    mboolExitTypeCancel = false;
    hide();
}

void frmAddons_ImportOptions::cmdCancel_Click()
{
    // Hides without calling Settings_Save, so the stored options stay as they were.
    mboolExitTypeCancel = true;
    hide();
}

void frmAddons_ImportOptions::cmdDefaults_Click()
{
    // Ticks every box, the two standalone ones included, and picks the first naming option. This
    // changes only the window; OK must still be pressed to store it.
    for (QCheckBox *box : optionBoxes())
        box->setChecked(true);
    optGroupNaming.at(0)->setChecked(true);
    Controls_Enable();
}

void frmAddons_ImportOptions::cmdHelp_Click()
{
    HelpTopic_Show(kImportOptionsHelpTopic);
}

void frmAddons_ImportOptions::optGroupNaming_Click(int index)
{
    // Option 0 gives a fixed sample name. Option 1 uses the date and time at the moment it is
    // selected, and the text does not move on with the clock. Any other index shows the caption
    // alone.
    QString example = ImportOptions_ExampleCaption;
    if (index == 0)
        example += QStringLiteral("  Lear45 panel");
    else if (index == 1)
        example += QStringLiteral("  Panel imported ") + Value_ToText(QDateTime::currentDateTime());
    lblGroupNamingExample->setText(example);
}

void frmAddons_ImportOptions::Form_KeyDown(int &keyCode)
{
    // Setting keyCode to 0 marks the key as used. The caller drops the shift state, so F1 and F11
    // work the same with or without modifiers.
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        Guard_Step(this, [this] { cmdHelp_Click(); });
    } else if (keyCode == Qt::Key_F11) {
        keyCode = 0;
        Form_CenterOnOwner(this, nullptr);
    }
}

// Must run before the window is first opened by name. The window is created without a parent, so
// unless it is given one before showing, it is centred on the main window.
void frmAddons_ImportOptions_Register()
{
    Forms_Factory_Register(QStringLiteral("frmAddons_ImportOptions"), [] { return new frmAddons_ImportOptions; });
}
