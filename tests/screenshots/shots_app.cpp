// Pictures of the splash, About, Optimize Database and scenery parameters windows.
#include "Screenshots.h"

#include "app/frmAboutFSX.h"
#include "app/frmSplashFSX.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/frmDatabase_Optimize.h"
#include "ui/frmSceneryParameters.h"

#include <QStringList>
#include <QTimer>

#include <memory>

// Opens each window with fixed content, at its own size or a given one, and saves one picture of
// it. State that a window needs, such as the Tag or the parameter list, is set before it is shown.
TARVO_SCREENSHOT(frmSplashFSX)
{
    auto *splash = shot.own(new frmSplashFSX);
    // Stopped before the window is shown, so the timer cannot fire while the picture is being
    // taken.
    splash->timerSplash->stop();
    shot.show(splash, splash->width(), splash->height());
    shot.save(QStringLiteral("frmSplashFSX"), splash);
}

TARVO_SCREENSHOT(frmAboutFSX)
{
    auto *about = shot.own(new frmAboutFSX);
    shot.show(about, about->width(), about->height());
    shot.save(QStringLiteral("frmAboutFSX"), about);
}

TARVO_SCREENSHOT(frmDatabase_Optimize)
{
    auto *main = shot.own(new frmControl);
    shot.show(main, 1000, 700);
    auto *window = shot.own(new frmDatabase_Optimize);
    window->Tag = QStringLiteral("1");
    shot.show(window, window->width(), window->height());
    // Called after showing, when the window has its real size, so that the controls are in their
    // final places for the picture.
    window->Form_Resize_FinalPositions();
    shot.save(QStringLiteral("frmDatabase_Optimize"), window);
}

TARVO_SCREENSHOT(frmSceneryParameters)
{
    auto *window = shot.own(new frmSceneryParameters);
    window->Init(1, std::make_shared<QStringList>(QStringList{QStringLiteral("Texture_ID=4"),
                                                              QStringLiteral("Exclude=Addon Scenery\\Müller Airfield\\exclude.bgl"),
                                                              QStringLiteral("Remote_Cache=FALSE")}));
    shot.show(window);
    shot.save(QStringLiteral("frmSceneryParameters"), window);
}
