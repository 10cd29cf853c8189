/*
 * Shows the picture alone and unloads itself when a timer runs out. The constructor sets up the
 * timer and then calls Form_PrepareToShow, which starts it, so the delay counts from construction
 * and not from when the window appears. The timeout is delivered only while events are being
 * processed.
 */
#include "app/frmSplashFSX.h"

#include "common/modFileCommands.h"
#include "common/modFiles.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modFormMembers.h"

#include <QLabel>
#include <QTimer>

frmSplashFSX::frmSplashFSX() : CAboutSplashFrame(QStringLiteral("frmSplashFSX"))
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    timerSplash = new QTimer(this);
    timerSplash->setObjectName(QStringLiteral("timerSplash"));
    // One timeout per start, so the unload is not asked for again.
    timerSplash->setSingleShot(true);
    connect(timerSplash, &QTimer::timeout, this, [this] {
        mboolPerformTrueUnload = true;
        Form_Unload();
    });
    Form_PrepareToShow();
}

void frmSplashFSX::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Sub Form_PrepareToShow");
    Form_AboutOrSplash_Fill(this);
    // The splash shows the picture only.
    for (QLabel *l : {lblVersion, lblWWWSite, lblEmail})
        l->clear();
    frame_Layout(false);
    // The delay is read from the settings each time the form is prepared, in milliseconds as
    // QTimer takes it.
    timerSplash->setInterval(Registry_SplashScreenDelay_Get(RegSection_Startup(), RegValue_SplashScreenDelay()));
    timerSplash->start();
    const QString sound = Path_ProgramFolder_Get() + QStringLiteral("Splash.wav");
    // The file is looked for only if the sound is switched on; a missing file just leaves the
    // splash silent.
    if (PlaySplashSound && File_Exists(sound))
        File_Play(sound, false);
}
