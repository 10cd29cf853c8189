/*
 * Routes the archive layer's requests to this program's windows. The services object is a
 * function-local static, so the pointer handed to ArchiveServices_Install stays valid after
 * ArchiveWindows_Install returns, and a repeated call reuses the same object.
 */
#include "archivewindow/CArchiveWindowServices.h"

#include "archivewindow/frmZIP_WorkWith.h"
#include "ui/modFileWindows.h"
#include "ui/modStatusBar.h"

void CArchiveWindowServices::statusText(QStatusBar *bar, const QString &text)
{
    if (bar)
        StatusBar_PanelText_Set(text, bar, QStringLiteral("Primary"));
    else
        IArchiveServices::statusText(bar, text);
}

void CArchiveWindowServices::workWithArchiveShow(const QString &archivePath)
{
    frmZIP_WorkWith_Show(archivePath);
}

void ArchiveWindows_Install()
{
    static CArchiveWindowServices services;
    ArchiveServices_Install(&services);
    ArchiveViewer_Install([](const QString &path) { frmZIP_WorkWith_Show(path); });
}
