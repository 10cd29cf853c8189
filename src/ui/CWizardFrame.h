#pragma once

#include "ui/CFormBase.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class BusyGuard;
class QFrame;
class QLabel;
class QPushButton;

// One step of a wizard frame: its button caption (the step's name, "&"
// included), the names of its button and status mark, and the button's tooltip.
struct WizardFrameStep
{
    QString caption;
    QString button;
    QString statusImage;
    QString toolTip;
};

// Where a frame draws its step buttons and marks (twips).
struct WizardFrameDesign
{
    qint32 buttonLeft = 420;
    qint32 buttonWidth = 2340;
    qint32 imageLeft = 120;
    qint32 imageSize = 240;
};

// The frame the install and removal wizards share: a list of step buttons
// with a status mark each, the current step with its name, a button that
// opens it and its description, and the row Help, Previous, Next, Cancel,
// Finish. The frame is centred in the window. F1 presses Help, F11 centres
// the window on the main window.
//
// A run (an analysis, an installation, a removal) goes between Run_Begin and
// Run_End: the window disabled, the hourglass, and a busy mark that makes the
// main window wait before it closes; a close asked for meanwhile is carried
// out once the run has returned, so that the step windows and objects the
// run uses stay alive until then. A disabled window loses the keys, and the
// window system may activate another window when a message box of the run
// closes: a frame the user worked in is raised and active again when its
// run ends, the keys on the control that had them.
//
// Each wizard keeps its own names for its steps, states and procedures; this
// class only draws and places.
class CWizardFrame : public CFormBase
{
    Q_OBJECT
public:
    ~CWizardFrame() override;

    // --- Controls --------------------------------------------------------------------
    QFrame *frameWrapper = nullptr;
    QFrame *frameSteps = nullptr;
    QFrame *frameStepDescription = nullptr;
    QLabel *lblStep = nullptr;
    QPushButton *cmdCurrentStep = nullptr;
    QLabel *lblStepDescription = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    // The step button and status mark of a caption; null for another text.
    QPushButton *StepButton(const QString &caption) const;
    QLabel *StepStatusImage(const QString &caption) const;

    // Places the wrapper frame in the middle of the window and the button row
    // under the step list; nothing while hidden or minimised.
    void Form_Resize_FinalPositions() override;

    // True while this frame runs (between Run_Begin and Run_End).
    bool Run_Active() const { return m_running; }

protected:
    CWizardFrame(const QString &formName, const QString &title, const QList<WizardFrameStep> &steps,
                 const WizardFrameDesign &design, QWidget *parent);

    // The index of a step caption (exact), -1 for another text.
    int WizardFrame_StepIndex(const QString &caption) const;
    // Every step button back to its caption and hidden (only the first
    // enabled), every mark hidden, no step placed.
    void WizardFrame_Steps_Hide();
    // Places a step's button at top and its mark beside it, both shown (the
    // mark only with a status); top moves below the button.
    void WizardFrame_Step_Place(int index, qint32 &top);
    // Takes a placed step out of the list again (its button hidden).
    void WizardFrame_Step_Unplace(int index);
    // The step's status mark (0 none, 1 green, 2 yellow, 3 red); with
    // keepGreen a green mark stays green when 2 comes. A mark shows only
    // beside a listed step.
    void WizardFrame_StepMark_Set(const QString &caption, qint32 status, bool keepGreen);
    // The step's name in the header and on the current-step button (without
    // "&"), its tooltip and description; Previous and Next for its place
    // among the offered steps; the focus to its button. Nothing for a
    // caption that is no step.
    void WizardFrame_Current_Show(const QString &caption, const QString &description, const QStringList &offered,
                                  QString &previous, QString &current, QString &next);
    // The first top of a placed step button.
    static qint32 WizardFrame_FirstStepTop() { return 225; }

    // The header label's font and size after the window's font was applied.
    void WizardFrame_HeaderStyle_Apply();

    void Run_Begin();
    void Run_End();
    // The wizard unloads its step windows and objects here when it closes.
    virtual void WizardFrame_Closing() {}

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<WizardFrameStep> m_steps;
    QList<QPushButton *> m_stepButtons;
    QList<QLabel *> m_stepImages;
    QList<bool> m_stepPlaced;
    bool m_running = false;
    std::unique_ptr<BusyGuard> m_busy;
    // The frame was the window the user worked in when the run began, and
    // the control that had the keys.
    bool m_runWasActive = false;
    QPointer<QWidget> m_runFocus;
    bool m_closeAfterRun = false;
};
