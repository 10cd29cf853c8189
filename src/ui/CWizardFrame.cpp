/*
 * Builds a wizard's window from its list of steps and keeps the step list, the current step and
 * the button row in order. The constructor fills the lists of buttons, marks and placed flags side
 * by side, so that one index means the same step in them as in m_steps. A wizard then hides the
 * steps, places those it wants by handing a running top from call to call, sets their marks and
 * shows the current one. Run_Begin and Run_End bracket long work: the flag they share makes
 * closeEvent put a close off, and Run_End carries it out.
 */
#include "ui/CWizardFrame.h"

#include "common/modBusy.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "startup/modGlobals_App.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// The frame's design (twips).
constexpr qint32 WizardFrameStepsWidth = 2900;
constexpr qint32 WizardFrameStepsHeight = 4500;
constexpr qint32 WizardFrameStepButtonHeight = 315;
constexpr qint32 WizardFrameButtonHeight = 390;
// Set in the constructor and put back by WizardFrame_HeaderStyle_Apply.
constexpr qint32 WizardFrameStepLabelWidth = 3250;
// The gap below a placed step button and its mark's offset from the button.
constexpr qint32 WizardFrameStepGap = 60;
constexpr qint32 WizardFrameStepImageOffset = 30;

// Names a control and puts it at its design position.
template <class T> T *wizardFrameControl_Place(T *control, const QString &name, int left, int top, int width,
                                               int height)
{
    control->setObjectName(name);
    Control_Bounds_Put(control, left, top, width, height);
    return control;
}

} // namespace

// The controls get a parent, so Qt deletes them with the window. The buttons and marks must stay
// in the order of the steps, since the other methods find them by index.
CWizardFrame::CWizardFrame(const QString &formName, const QString &title, const QList<WizardFrameStep> &steps,
                           const WizardFrameDesign &design, QWidget *parent)
    : CFormBase(formName, parent), m_steps(steps)
{
    setWindowTitle(title);

    frameWrapper = wizardFrameControl_Place(new QFrame(this), QStringLiteral("frameWrapper"), 0, 0, 6600, 5000);
    frameSteps = wizardFrameControl_Place(new QFrame(frameWrapper), QStringLiteral("frameSteps"), 0, 0,
                                          WizardFrameStepsWidth, WizardFrameStepsHeight);
    frameSteps->setFrameShape(QFrame::StyledPanel);
    frameStepDescription = wizardFrameControl_Place(new QFrame(frameWrapper), QStringLiteral("frameStepDescription"),
                                                    3010, 0, 3550, WizardFrameStepsHeight);
    frameStepDescription->setFrameShape(QFrame::StyledPanel);
    lblStep = wizardFrameControl_Place(new QLabel(frameStepDescription), QStringLiteral("lblStep"), 150, 225,
                                       WizardFrameStepLabelWidth, 300);
    // Plain text, so that a step name holding "<" is shown as written.
    lblStep->setTextFormat(Qt::PlainText);
    lblStep->setFont(QFont(QStringLiteral("Arial")));
    cmdCurrentStep = wizardFrameControl_Place(new QPushButton(frameStepDescription), QStringLiteral("cmdCurrentStep"),
                                              150, 660, 3250, WizardFrameButtonHeight);
    lblStepDescription = wizardFrameControl_Place(new QLabel(frameStepDescription),
                                                  QStringLiteral("lblStepDescription"), 150, 1200, 3250, 3150);
    lblStepDescription->setTextFormat(Qt::PlainText);
    lblStepDescription->setWordWrap(true);
    lblStepDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (const WizardFrameStep &step : m_steps) {
        // The top of 0 is replaced when WizardFrame_Step_Place lists the step; until then the
        // button and its mark stay hidden.
        auto *button = wizardFrameControl_Place(new QPushButton(step.caption, frameSteps), step.button,
                                                design.buttonLeft, 0, design.buttonWidth, WizardFrameStepButtonHeight);
        button->setVisible(false);
        auto *image = wizardFrameControl_Place(new QLabel(frameSteps), step.statusImage, design.imageLeft, 0,
                                               design.imageSize, design.imageSize);
        image->setVisible(false);
        // A Tag of "0" means no status. The methods that show a mark compare it as text.
        image->setProperty("Tag", QStringLiteral("0"));
        m_stepButtons.append(button);
        m_stepImages.append(image);
        m_stepPlaced.append(false);
    }

    // The row starts 90 below the step list: 4500 + 90 = 4590. With buttons 390 high it ends at
    // 4980, inside the wrapper's 5000.
    const qint32 row = WizardFrameStepsHeight + 90;
    cmdHelp = wizardFrameControl_Place(new QPushButton(QStringLiteral("&Help!"), frameWrapper),
                                       QStringLiteral("cmdHelp"), 0, row, 1200, WizardFrameButtonHeight);
    cmdPrevious = wizardFrameControl_Place(new QPushButton(QStringLiteral("<< &Previous"), frameWrapper),
                                           QStringLiteral("cmdPrevious"), 1470, row, 1200, WizardFrameButtonHeight);
    cmdNext = wizardFrameControl_Place(new QPushButton(QStringLiteral("&Next >>"), frameWrapper),
                                       QStringLiteral("cmdNext"), 2730, row, 1200, WizardFrameButtonHeight);
    cmdCancel = wizardFrameControl_Place(new QPushButton(QStringLiteral("&Cancel"), frameWrapper),
                                         QStringLiteral("cmdCancel"), 4090, row, 1200, WizardFrameButtonHeight);
    cmdOK = wizardFrameControl_Place(new QPushButton(QStringLiteral("F&inish"), frameWrapper), QStringLiteral("cmdOK"),
                                     5360, row, 1200, WizardFrameButtonHeight);

    // The keys reach the frame whichever of its controls has the focus.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    // click() does nothing on a disabled button, so F1 follows the state of Help.
    connect(help, &QShortcut::activated, this, [this] { cmdHelp->click(); });
    auto *centre = new QShortcut(QKeySequence(Qt::Key_F11), this);
    centre->setContext(Qt::WindowShortcut);
    connect(centre, &QShortcut::activated, this, [this] { Form_CenterOnOwner(this, MainWindow_Get()); });
}

// Defined here, where BusyGuard is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
CWizardFrame::~CWizardFrame() = default;

QPushButton *CWizardFrame::StepButton(const QString &caption) const
{
    const int index = WizardFrame_StepIndex(caption);
    return index < 0 ? nullptr : m_stepButtons.at(index);
}

QLabel *CWizardFrame::StepStatusImage(const QString &caption) const
{
    const int index = WizardFrame_StepIndex(caption);
    return index < 0 ? nullptr : m_stepImages.at(index);
}

int CWizardFrame::WizardFrame_StepIndex(const QString &caption) const
{
    // Of two equal captions the first is found, so captions must differ for each step to be
    // reached by name.
    for (int i = 0; i < m_steps.size(); ++i)
        if (m_steps.at(i).caption == caption)
            return i;
    return -1;
}

// --- Steps ---------------------------------------------------------------------------------------

void CWizardFrame::WizardFrame_Steps_Hide()
{
    // The Tags of the marks are left alone, so a step placed again comes back with the status it
    // had. The caption is set anew because a wizard can change a button's text through StepButton.
    for (int i = 0; i < m_steps.size(); ++i) {
        QPushButton *button = m_stepButtons.at(i);
        button->setText(m_steps.at(i).caption);
        button->setEnabled(i == 0);
        button->setVisible(false);
        m_stepImages.at(i)->setVisible(false);
        m_stepPlaced[i] = false;
    }
}

// The index is not checked here: it must be a position in m_steps, not the -1 of an unknown
// caption.
void CWizardFrame::WizardFrame_Step_Place(int index, qint32 &top)
{
    QPushButton *button = m_stepButtons.at(index);
    QLabel *image = m_stepImages.at(index);
    Control_Top_Put(button, top);
    button->setEnabled(true);
    button->setVisible(true);
    Control_Top_Put(image, top + WizardFrameStepImageOffset);
    image->setVisible(image->property("Tag").toString() != QLatin1String("0"));
    m_stepPlaced[index] = true;
    // Read back from the button, so its real height counts: a button at 225 that is 315 high moves
    // top to 225 + 315 + 60 = 600 for the next step.
    top = Control_Top_Get(button) + Control_Height_Get(button) + WizardFrameStepGap;
}

// The steps placed below keep their positions. With the flag off, a later WizardFrame_StepMark_Set
// hides the mark whatever its status.
void CWizardFrame::WizardFrame_Step_Unplace(int index)
{
    m_stepButtons.at(index)->setVisible(false);
    m_stepPlaced[index] = false;
}

void CWizardFrame::WizardFrame_StepMark_Set(const QString &caption, qint32 status, bool keepGreen)
{
    const int index = WizardFrame_StepIndex(caption);
    if (index < 0)
        return;
    QLabel *image = m_stepImages.at(index);
    // The Tag is read after this call, so the mark shows by the status the image then carries;
    // with keepGreen that need not be the one passed in.
    WizardStep_StatusGraphic_Set(status, image, this, keepGreen);
    // The placed flag is asked and not the button's isVisible(), which is false while the whole
    // window is hidden.
    image->setVisible(m_stepPlaced.at(index) && image->property("Tag").toString() != QLatin1String("0"));
}

void CWizardFrame::WizardFrame_Current_Show(const QString &captionIn, const QString &description,
                                            const QStringList &offered, QString &previous, QString &current,
                                            QString &next)
{
    // A copy: the caption may be one of the neighbours that change below.
    const QString caption = captionIn;
    const int index = WizardFrame_StepIndex(caption);
    // An unknown caption leaves previous, current and next as they were, and the display too.
    if (index < 0)
        return;
    // A button takes "&" as the sign of a shortcut key, so the bare name is shown; the full
    // caption still goes to the navigation below.
    const QString plain = Caption_Ampersands_Remove(caption);
    lblStep->setText(plain);
    cmdCurrentStep->setText(plain);
    Widget_ToolTip_SetPlain(cmdCurrentStep, m_steps.at(index).toolTip);
    lblStepDescription->setText(description);
    WizardSteps_Navigation_Set(caption, previous, next, current, cmdPrevious, cmdNext, offered);
    // Comes last: should the navigation disable a button that has the focus, Qt moves the focus
    // elsewhere, and this brings it to the step.
    Control_SetFocus(m_stepButtons.at(index));
}

void CWizardFrame::WizardFrame_HeaderStyle_Apply()
{
    // The current step's name keeps its Arial face in the header style.
    QFont arial = lblStep->font();
    arial.setFamily(QStringLiteral("Arial"));
    lblStep->setFont(arial);
    Form_HeaderLabel_Style(lblStep);
    // The style sizes the label to its text; it keeps its design width for
    // the longer names of later steps.
    Control_Width_Put(lblStep, WizardFrameStepLabelWidth);
    Control_Height_Put(lblStep, 300);
}

// --- Layout ----------------------------------------------------------------------------------------

void CWizardFrame::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    const qint32 innerWidth = Form_ScaleWidth_Get(this);
    const qint32 innerHeight = Form_ScaleHeight_Get(this);
    // qMax keeps the wrapper's top edge in view in a small window: an inner height of 6000 gives
    // (6000 - 5000) / 2 = 500, while 4000 gives -500 and so 0.
    Control_Top_Put(frameWrapper, qMax(0, (innerHeight - Control_Height_Get(frameWrapper)) / 2));
    // Centred in the inner width: the window's border is not part of it
    // here, so no allowance for it is taken off.
    Control_Left_Put(frameWrapper, qMax(0, (innerWidth - Control_Width_Get(frameWrapper)) / 2));
    // Worked out from the list's present height, so the row follows if a wizard makes the step
    // list taller or shorter.
    const qint32 row = Control_Top_Get(frameSteps) + Control_Height_Get(frameSteps) + 90;
    for (QPushButton *button : {cmdOK, cmdNext, cmdPrevious, cmdCancel, cmdHelp})
        Control_Top_Put(button, row);
}

void CWizardFrame::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// --- Runs and closing ------------------------------------------------------------------------------

void CWizardFrame::Run_Begin()
{
    // A flag and not a count: runs must not nest, as the first Run_End ends the run for the frame.
    m_running = true;
    m_busy = std::make_unique<BusyGuard>();
    // Between two windows (a step window just closed) no window is active.
    m_runWasActive = Form_IsActive(this) || !QApplication::activeWindow();
    // The focus is noted before the window is disabled, because Qt takes it from a disabled
    // control. If it lies in another window, the control this window last had it on is kept. The
    // pointer turns null by itself when that control is deleted during the run.
    QWidget *focus = QApplication::focusWidget();
    m_runFocus = focus && isAncestorOf(focus) ? focus : focusWidget();
    MousePointer_Set(11);
    Form_Enabled_Set(this, 2);
}

void CWizardFrame::Run_End()
{
    // Cleared first, so that a close arriving from here on is no longer put off.
    m_running = false;
    m_busy.reset();
    MousePointer_Set(0);
    // Must come before Form_MakeActive: a control in a disabled window cannot take the focus.
    Form_Enabled_Set(this, 1);
    if (m_runWasActive)
        Form_MakeActive(this, m_runFocus);
    if (m_closeAfterRun) {
        // The close waits for the event loop and so does not happen inside Run_End, whose caller
        // may still use the wizard's objects. With the frame as context, the call is dropped if
        // the frame is destroyed first.
        m_closeAfterRun = false;
        // Through Form_Unload: a wizard in the main window closes with its frame.
        QTimer::singleShot(0, this, [this] { Form_Unload(); });
    }
}

void CWizardFrame::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        // The run holds the step windows and objects: the frame closes once
        // it has returned.
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    // Reached only outside a run, so the wizard can unload its objects here.
    WizardFrame_Closing();
    ControlStatusBar_PanelText_Set(QString());
    CFormBase::closeEvent(event);
}
