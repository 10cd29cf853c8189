#pragma once

#include "app/CAboutSplashFrame.h"

class QTimer;

// The picture shown while the program starts; it closes itself after the
// splash delay ("Startup"\"Splash Screen Delay") and may play "Splash.wav"
// from the program folder.
class frmSplashFSX : public CAboutSplashFrame
{
    Q_OBJECT
public:
    frmSplashFSX();

    QTimer *timerSplash = nullptr;

    void Form_PrepareToShow() override;
};
