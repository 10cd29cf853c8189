/*
 * Shows the dialog that optimizes the addon database and runs the job when the user confirms. The
 * constructor builds the controls, connects them and then calls Form_PrepareToShow, which applies
 * the font, size, position and current setting. The automatic choice waits in m_autoOptimize and
 * reaches the shared settings only through cmdOK_Click, so Cancel leaves them alone. That method
 * works in guarded steps: close the other windows, store the choice, optimize. A step that does
 * not finish stops the ones after it. The buttons are placed again whenever the form is shown or
 * resized.
 */
#include "mainwindow/frmDatabase_Optimize.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "database/modAddonDatabase_Optimize.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modFormsByName.h"
#include "ui/ResourceArt.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modWizardSteps.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Takes twips, the unit of the design positions, and converts each number to pixels, so callers
// must not pass pixel values.
void place(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(Pixels_FromTwips(left), Pixels_FromTwips(top), Pixels_FromTwips(width),
                         Pixels_FromTwips(height));
}

// The parent given to the label owns it and deletes it, so the form never has to free it.
QLabel *wrappedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

frmDatabase_Optimize::frmDatabase_Optimize() : CFormBase(QStringLiteral("frmDatabase_Optimize"))
{
    setWindowTitle(QStringLiteral("Optimize Database"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    imageOptimizeIcon = new QLabel(this);
    imageOptimizeIcon->setObjectName(QStringLiteral("imageOptimizeIcon"));
    {
        QPixmap icon(Pixels_FromTwips(480), Pixels_FromTwips(480));
        // A new pixmap starts with undefined content, so it is cleared before the glyph is drawn
        // on it.
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        Art_Glyph_Draw(painter, QStringLiteral("configuration"), QRectF(icon.rect()));
        imageOptimizeIcon->setPixmap(icon);
    }
    place(imageOptimizeIcon, 75, 75, 480, 480);
    lblOptimizeHeader = wrappedLabel(
        this, "lblOptimizeHeader",
        QStringLiteral("Optimizing the addon database makes installing, accessing and removing addons faster."));
    QFont bold = lblOptimizeHeader->font();
    bold.setBold(true);
    lblOptimizeHeader->setFont(bold);
    place(lblOptimizeHeader, 810, 75, 5175, 645);
    lblOptimizeDescription = wrappedLabel(
        this, "lblOptimizeDescription",
        QStringLiteral("The process works much like disk defragmentation. Separate parts of the database are brought "
                       "together so the computer can read information quicker."));
    place(lblOptimizeDescription, 810, 705, 5175, 675);
    lblOptimizeWarning = wrappedLabel(this, "lblOptimizeWarning",
                                      QStringLiteral("All other windows must be closed before optimizing!"));
    place(lblOptimizeWarning, 780, 1470, 5190, 210);
    chkAutoOptimize = new QCheckBox(QStringLiteral("Automatically optimize"), this);
    chkAutoOptimize->setObjectName(QStringLiteral("chkAutoOptimize"));
    place(chkAutoOptimize, 750, 1800, 2190, 315);
    chkRepair = new QCheckBox(QStringLiteral("Perform thorough repair"), this);
    chkRepair->setObjectName(QStringLiteral("chkRepair"));
    place(chkRepair, 750, 2100, 2040, 315);
    // The design widths fit the design font only: never cut a caption.
    for (QCheckBox *box : {chkAutoOptimize, chkRepair})
        box->resize(qMax(box->width(), box->sizeHint().width()), box->height());
    cmdOK = new QPushButton(QStringLiteral("&Begin"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, 4950, 2100, 1215, 390);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 3675, 2100, 1215, 390);
    // The order is set by hand because the controls were created in another one: Begin comes
    // first, then the two boxes, then Cancel.
    setTabOrder(cmdOK, chkAutoOptimize);
    setTabOrder(chkAutoOptimize, chkRepair);
    setTabOrder(chkRepair, cmdCancel);

    // The clicked signal comes from the user and not from setChecked. Code can therefore set
    // either box without running its handler.
    connect(chkAutoOptimize, &QCheckBox::clicked, this, &frmDatabase_Optimize::chkAutoOptimize_Click);
    connect(chkRepair, &QCheckBox::clicked, this, &frmDatabase_Optimize::chkRepair_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDatabase_Optimize::cmdCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDatabase_Optimize::cmdOK_Click);

    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    // Has to be the last call, since it sizes the form to cmdOK and sets the tick of
    // chkAutoOptimize, both created above.
    Form_PrepareToShow();
}

void frmDatabase_Optimize::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Sub Form_PrepareToShow"));
    guard.step([&] {
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
    });
    guard.step([&] { Form_SizeToControl(this, cmdOK); });
    guard.step([&] {
        // The form is centred only when its Tag reads as 0; another number leaves the position as
        // it is.
        if (Text_ToLong(Tag) == 0)
            Form_CenterOnOwner(this, MainWindow_Get());
    });
    guard.step([&] {
        // Until this is set, chkAutoOptimize_Click ignores clicks, so the choice can't change
        // before the setting has been copied into it.
        m_ready = true;
        // Setting the box raises no click here: copy the setting into the choice.
        chkAutoOptimize->setChecked(AutoOptimize);
        m_autoOptimize = AutoOptimize;
    });
    guard.step([&] { Form_Controls_ToolTipText_Set(); });
}

void frmDatabase_Optimize::Form_Controls_ToolTipText_Set()
{
    cmdCancel->setToolTip(ToolTipText_Cancel_Get());
    cmdOK->setToolTip(QStringLiteral("Begin optimization process."));
}

void frmDatabase_Optimize::Form_Resize_FinalPositions()
{
    // While the form is hidden or minimized there is no useful size to align to. showEvent calls
    // this method again so that the buttons still end up in place.
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    const int okTop = Form_ButtonRowTop_Get(cmdOK, this);
    const int okLeft = Form_RightAlignedLeft_Get(cmdOK, this);
    place(cmdOK, okLeft, okTop, 1215, 390);
    // Cancel sits to the left of Begin with a gap of 75 twips. With okLeft at 4950 it starts at
    // 3660 and ends at 4875.
    place(cmdCancel, okLeft - 75 - 1215, okTop, 1215, 390);
}

void frmDatabase_Optimize::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

void frmDatabase_Optimize::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void frmDatabase_Optimize::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F11) {
        // F11 centres the form again and is used up here; other keys go on to the base class.
        Form_CenterOnOwner(this, MainWindow_Get());
        return;
    }
    CFormBase::keyPressEvent(event);
}

void frmDatabase_Optimize::chkAutoOptimize_Click()
{
    if (m_ready)
        m_autoOptimize = chkAutoOptimize->isChecked();
}

void frmDatabase_Optimize::chkRepair_Click()
{
    // Only ticking the box asks for confirmation; unticking it needs none.
    if (!chkRepair->isChecked())
        return;
    const QString text = QStringLiteral("The thorough repair option should be used only if ") + ProgramTitle_Get(0) +
                         QStringLiteral("'s ") +
                         QStringLiteral("database becomes damaged and its self-repair mechanism is unable to correct "
                                        "the problem. Are you sure you wish to perform a thorough repair?");
    // The second button, No, is the default, so pressing Enter without reading does not start a
    // thorough repair.
    LastMessageAnswer = MsgBox(text, vbYesNo + vbDefaultButton2 + vbMsgBoxHelpButton + vbExclamation,
                               QStringLiteral("Warning"), 1290);
    // Every answer but Yes takes the tick back. This does not ask again, because setChecked raises
    // no clicked signal.
    if (LastMessageAnswer != vbYes)
        chkRepair->setChecked(false);
}

void frmDatabase_Optimize::cmdCancel_Click()
{
    CurrentProcedureName = QStringLiteral("Private cmdCancel_Click");
    ControlStatusBar_PanelText_Set(QString());
    // The flag is set before Form_Unload on each path that closes the form, here and in
    // cmdOK_Click.
    mboolPerformTrueUnload = true;
    Form_Unload();
}

void frmDatabase_Optimize::cmdOK_Click()
{
    ProcedureGuard guard(this, QStringLiteral("Private Sub cmdOK_Click"));
    bool goOn = true;
    bool cancelled = false;
    guard.step([&] {
        // Each step lowers goOn at its start and raises it at its end. A step that breaks off in
        // between leaves it false, and the method returns.
        goOn = false;
        if (MDIChildren_Count()) {
            LastMessageAnswer = MsgBox(QStringLiteral("All other windows must be closed before optimizing the database.") +
                                           QStringLiteral("\r\n\r\n") +
                                           QStringLiteral("Select OK to close them now or select Cancel to abort."),
                                       vbOKCancel + vbQuestion, QStringLiteral(" Close open windows?"));
            if (LastMessageAnswer != vbOK) {
                // Kept apart from goOn because the two cases end differently: Cancel closes the
                // form, while a step that broke off just returns. The return below leaves only the
                // step, so the flag carries the answer out.
                cancelled = true;
                return;
            }
            hide();
            Forms_UnloadAllButMain(objectName(), false);
        }
        goOn = true;
    });
    if (cancelled) {
        mboolPerformTrueUnload = true;
        Form_Unload();
        return;
    }
    if (!goOn)
        return;
    guard.step([&] {
        goOn = false;
        if (m_autoOptimize) {
            AutoOptimize = true;
            OptimizationHistory = 0;
            // Factor 0 goes with the automatic being off, so switching it on raises 0 to 1. A
            // factor of 3 chosen earlier stays 3.
            if (OptimizationFactor == 0)
                OptimizationFactor = 1;
        } else {
            AutoOptimize = false;
            OptimizationHistory = 0;
            OptimizationFactor = 0;
        }
        goOn = true;
    });
    if (!goOn)
        return;
    guard.step([&] {
        goOn = false;
        // Runs after the choice is stored, and reads the repair box only now, so the tick as it
        // stands at this moment counts.
        Addon_Database_Optimize(CheckBox_IsChecked(chkRepair));
        goOn = true;
    });
    if (!goOn)
        return;
    mboolPerformTrueUnload = true;
    Form_Unload();
}

void frmDatabase_Optimize_Register()
{
    // Registering creates no form. The function makes a new one each time it is called and hands
    // the pointer to its caller.
    Forms_Factory_Register(QStringLiteral("frmDatabase_Optimize"), [] { return new frmDatabase_Optimize; });
}
