/*
 * Asks which of two items to keep and leaves the answer in intSelectedEntity and
 * mboolExitTypeCancel. The constructor builds the whole dialog and its layout, InitializeForm
 * fills in the texts and the default choice, and optEntity_Click keeps the checked button, the
 * number and the arrow in step. The button handlers and Esc merely end the dialog by hiding it, so
 * both answers can still be read until the caller unloads it.
 */
#include "browser/frmMergeEntities.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormKeyPreview.h"
#include "ui/CFormSupport.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// Sizes are in twips, 1440 to the inch: at 96 dpi, 7800 by 2350 is about 520 by 157 pixels.
constexpr qint32 kMergeMinWidth = 7800;
constexpr qint32 kMergeMinHeight = 2350;
constexpr int kMergeHelpTopic = 1282;
constexpr qint32 kMergeButtonWidth = 1215, kMergeButtonHeight = 390;

QPushButton *mergeButton_Make(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // A minimum rather than a fixed size, so the layout can widen a button whose caption needs
    // more room.
    button->setMinimumSize(Pixels_FromTwips(QSize(kMergeButtonWidth, kMergeButtonHeight)));
    return button;
}

// An item's name as an option caption: an "&" in it is a letter, not an access key.
QString mergeCaption_FromName(QString name)
{
    // The parameter is a copy, so the caller's text stays as it was. "A & B" becomes "A && B",
    // which Qt draws as "A & B".
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

frmMergeEntities::frmMergeEntities(QWidget *parent) : CFormBase(QStringLiteral("frmMergeEntities"), parent)
{
    // Closing only hides: the caller reads the answer, then unloads.
    setHidesOnClose(true);
    mboolExitTypeCancel = true;

    imageMerge = new QLabel(this);
    imageMerge->setObjectName(QStringLiteral("imageMerge"));
    imageMerge->setFixedSize(32, 32);
    lblHeader = new QLabel(this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    lblHeader->setTextFormat(Qt::PlainText);
    lblHeader->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("optEntity_%1").arg(i));
        optEntity.append(option);
        // Both buttons share this parent, so Qt unchecks one when the other is checked, without a
        // button group. The signal clicked comes from the user's action, not from setChecked,
        // which is why InitializeForm calls optEntity_Click itself.
        connect(option, &QRadioButton::clicked, this, [this, i] { optEntity_Click(i); });
    }
    imageDirection = new QLabel(this);
    imageDirection->setObjectName(QStringLiteral("imageDirection"));
    imageDirection->setFixedSize(16, 16);
    cmdHelp = mergeButton_Make(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdOK = mergeButton_Make(this, "cmdOK", QStringLiteral("&Merge"));
    cmdCancel = mergeButton_Make(this, "cmdCancel", QStringLiteral("&Cancel"));
    // setTabOrder links pairs, so the calls must follow the chain from start to end: first item,
    // second item, Help, Merge, Cancel.
    setTabOrder(optEntity.at(0), optEntity.at(1));
    setTabOrder(optEntity.at(1), cmdHelp);
    setTabOrder(cmdHelp, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // The picture beside the header; the two items one above the other with
    // the arrow between them, indented under the header; Help at the left of
    // the button row, Merge and Cancel at its right.
    const int margin = Pixels_FromTwips(75);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(margin);
    auto *top = new QHBoxLayout;
    top->setSpacing(2 * margin);
    top->addWidget(imageMerge, 0, Qt::AlignTop);
    top->addWidget(lblHeader, 1);
    layout->addLayout(top);
    auto *choices = new QVBoxLayout;
    // The indent is the picture's 32 pixels plus the spacing of the top row, so the options start
    // under the header text. At 96 dpi the margin is 5 pixels and the indent 42.
    choices->setContentsMargins(32 + 2 * margin, 0, 0, 0);
    choices->setSpacing(2);
    choices->addWidget(optEntity.at(0));
    auto *arrow = new QHBoxLayout;
    arrow->setContentsMargins(margin, 0, 0, 0);
    arrow->addWidget(imageDirection);
    arrow->addStretch(1);
    choices->addLayout(arrow);
    choices->addWidget(optEntity.at(1));
    layout->addLayout(choices);
    // Takes up the spare height, which keeps the button row at the bottom when the window grows.
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(margin);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdHelp_Click(); }); });
    // keyCode goes by reference, so the 0 that Form_KeyDown sets for a handled key gets back to
    // the key preview.
    new CFormKeyPreview(this, [this](int &keyCode, int shift) { Form_KeyDown(keyCode, shift); });

    // The window's Load: placement, font and preparation (no saved settings).
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    // The same two minimums go to the form support in twips and to Qt in pixels; change them in
    // the constants, so that both stay equal. They are set before CommonPreparations runs.
    mCFormSupport = new CFormSupport(this);
    mCFormSupport->lngForm_Height_Min = kMergeMinHeight;
    mCFormSupport->lngForm_Width_Min = kMergeMinWidth;
    setMinimumSize(Pixels_FromTwips(QSize(kMergeMinWidth, kMergeMinHeight)));
    mCFormSupport->setFrmHost(this);
    Guard_Step(this, [this] { mCFormSupport->CommonPreparations(); });
}

frmMergeEntities::~frmMergeEntities() = default;

void frmMergeEntities::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    // One picture resource serves as both the window's icon and the image beside the header.
    guard.step([this] {
        Control_Icon_FromResource(this, this, QStringLiteral("ADDONS_32X32X256"), 32, 128, 64, 64);
        Control_Picture_FromResource(this, imageMerge, QStringLiteral("ADDONS_32X32X256"), 32, 128, 64, 64);
    });
    guard.step([this] { Form_HeaderLabel_Style(lblHeader); });
}

void frmMergeEntities::Form_Controls_ToolTipText_Set()
{
    Widget_ToolTip_SetPlain(cmdHelp, ToolTipText_Help_Get());
    Widget_ToolTip_SetPlain(cmdCancel, ToolTipText_DiscardAndClose_Get());
    Widget_ToolTip_SetPlain(cmdOK, QStringLiteral("Combine the two items."));
}

// The window's layout places its controls; nothing is left to do by hand.
void frmMergeEntities::Form_Resize_FinalPositions() {}

void frmMergeEntities::InitializeForm(const QString &sWindowTitle, const QString &sHeader,
                                      const QString &sEntityName1, const QString &sEntity1MouseOverText,
                                      const QString &sEntityName2, const QString &sEntity2MouseOverText,
                                      qint16 intDefaultSelection)
{
    Form_Resize_FinalPositions();
    setWindowTitle(sWindowTitle);
    lblHeader->setText(sHeader);
    optEntity.at(0)->setText(mergeCaption_FromName(sEntityName1));
    Widget_ToolTip_SetPlain(optEntity.at(0), sEntity1MouseOverText);
    optEntity.at(1)->setText(mergeCaption_FromName(sEntityName2));
    Widget_ToolTip_SetPlain(optEntity.at(1), sEntity2MouseOverText);
    // The argument counts from 1, as intSelectedEntity does, but the list counts from 0: 0 and 1
    // give index 0, while 2 gives index 1, and so does -1.
    const int index = intDefaultSelection == 0 || intDefaultSelection == 1 ? 0 : 1;
    optEntity.at(index)->setChecked(true);
    // Needed after setChecked, which would leave intSelectedEntity at its old value and the arrow
    // without a matching picture.
    optEntity_Click(index);
}

void frmMergeEntities::optEntity_Click(int index)
{
    const bool first = index == 0;
    intSelectedEntity = first ? 1 : 2;
    // After a user's click the button is checked already; the test serves direct calls. setChecked
    // emits no clicked signal, so this method is not entered again.
    if (!optEntity.at(index)->isChecked())
        optEntity.at(index)->setChecked(true);
    Guard_Step(this, [&] {
        Control_Picture_FromResource(this, imageDirection,
                                     first ? QStringLiteral("CHEVRONUP_16X16") : QStringLiteral("CHEVRONDOWN_16X16"),
                                     16, 0, 255, 0);
    });
}

void frmMergeEntities::cmdOK_Click()
{
    // Set before hiding, so the answer is in place when the caller goes on.
    mboolExitTypeCancel = false;
    hide();
}

void frmMergeEntities::cmdCancel_Click()
{
    // Set again although the constructor did so, because an earlier Merge on the same dialog would
    // have left it False.
    mboolExitTypeCancel = true;
    hide();
}

void frmMergeEntities::cmdHelp_Click()
{
    HelpTopic_Show(kMergeHelpTopic);
}

void frmMergeEntities::Form_KeyDown(int &keyCode, int)
{
    if (keyCode == Qt::Key_F11) {
        keyCode = 0;
        Form_CenterOnOwner(this, MainWindow_Get());
    } else if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        // Takes the same route as the close box, which setHidesOnClose turns into hiding. The flag
        // is not touched here: it is still True from the constructor unless Merge changed it.
        close();
    }
}

void frmMergeEntities_Register()
{
    // Each opening gets a new dialog, so no answer is carried over from an earlier one.
    Forms_Factory_Register(QStringLiteral("frmMergeEntities"), [] { return new frmMergeEntities; });
}
