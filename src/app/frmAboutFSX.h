#pragma once

#include "app/CAboutSplashFrame.h"

class QPushButton;

// "About Tarvo! Pro": the picture, version, web site and e-mail address.
// Opened modally from the Help menu; OK or the close box unloads it.
class frmAboutFSX : public CAboutSplashFrame
{
    Q_OBJECT
public:
    frmAboutFSX();

    QPushButton *cmdOK = nullptr;

    void Form_PrepareToShow() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
