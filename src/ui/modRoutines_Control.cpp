#include "ui/modRoutines_Control.h"

#include "startup/modGlobals_App.h"
#include "ui/modFormGeometry.h"

#include <QWidget>

qint32 Form_RightAlignedLeft_Get(QWidget *control, QWidget *window)
{
    return Form_ScaleWidth_Get(window) - Control_Width_Get(control) - 75 - glngFormLeftOffset;
}

qint32 Form_ButtonRowTop_Get(QWidget *control, QWidget *window)
{
    Q_UNUSED(control);
    const QWidget *statusBar = window ? window->findChild<QWidget *>(QStringLiteral("stsbarForm")) : nullptr;
    if (statusBar)
        return Form_ScaleHeight_Get(window) - 430 - Control_Height_Get(statusBar);
    return Form_ScaleHeight_Get(window) - 460;
}

qint32 Control_Width_Default(QWidget *control, qint32 width)
{
    return width >= 1 ? width : Control_Width_Get(control);
}
