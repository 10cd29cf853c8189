/*
 * Adds an OK button to the shared picture-and-labels window and handles its keys. The constructor
 * creates the button before it calls Form_PrepareToShow, which fills the window, sizes it and then
 * places the button.
 */
#include "app/frmAboutFSX.h"

#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modRoutines_Form.h"
#include "ui/modWizardSteps.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmAboutFSX::frmAboutFSX() : CAboutSplashFrame(QStringLiteral("frmAboutFSX"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // OK is the window's only way out: Escape presses it too.
    setCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Set before Form_Unload, so that the flag is in place when the unload starts.
        mboolPerformTrueUnload = true;
        Form_Unload();
    });
    Form_PrepareToShow();
}

void frmAboutFSX::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Sub Form_PrepareToShow");
    Form_AboutOrSplash_Fill(this);
    frame_Layout(true);
    // Needs the size frame_Layout has just fixed: at a width of 450 the button starts at 350,
    // clear of the labels ending at 330.
    cmdOK->setGeometry(width() - 10 - 90, height() - 10 - 28, 90, 28);
    cmdOK->setToolTip(ToolTipText_Close_Get());
    Form_CenterOnOwner(this, MainWindow_Get());
}

void frmAboutFSX::keyPressEvent(QKeyEvent *event)
{
    // F11 centers the window again; keys not handled here go on to the base class.
    if (event->key() == Qt::Key_F11)
        Form_CenterOnOwner(this, MainWindow_Get());
    else if (event->key() == Qt::Key_F1)
        HelpContents_Show();
    else
        CAboutSplashFrame::keyPressEvent(event);
}
