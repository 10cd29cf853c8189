#pragma once

#include "ui/CFormBase.h"

class CFormSupport;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

// The task launcher "Addon Wizard": the program's main tasks with a picture
// and a sentence for the selected one; Go! runs the task's main-window
// command. A new instance serves each opening.
class frmAddon_Wizard : public CFormBase
{
    Q_OBJECT
public:
    frmAddon_Wizard();

    QFrame *frameWrapper = nullptr;
    QLabel *lblAddonWizardDescription = nullptr;
    QLabel *imageAddonWizard = nullptr;
    QListWidget *lstAddonWizard = nullptr;
    QLabel *lblAddonWizardSelectedItemDescription = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    CFormSupport *mCFormSupport = nullptr;

    void Form_Resize_FinalPositions() override;
    void Form_PrepareToShow() override;
    // Fills the task list and selects its first task.
    Q_INVOKABLE void Wizard_Load();

    // The tasks for the simulator kind: text, description, picture resource
    // and the main window's command.
    struct Task {
        QString text;
        QString description;
        QString picture;
        const char *command;
    };
    static QList<Task> Tasks();

    // Runs the selected task (Go!).
    void cmdOK_Click();

protected:
    void Form_Activate() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void lstAddonWizard_Click();

    bool m_centredOnce = false;
};
