#include "app/modMain.h"

#include "install/frmFileSystem_SelectObject.h"
#include "pictures/modPictureServices.h"
#include "plan/modPlanServices.h"

#include <QApplication>
#include <QLabel>

int Tarvo_Main(QApplication &app)
{
    InstallationPlan_Services_Install();
    FileSystemPicker_WindowInstall();
    Pictures_Services_Install();
    // The start-up sequence and the main window replace this placeholder.
    QLabel label(QStringLiteral("Tarvo"));
    label.resize(320, 120);
    label.show();
    return app.exec();
}
