/*
 * Connects the archive layer to the program's windows: each request that arrives through the
 * service interface is passed on to a window or file-command function. The class adds no state of
 * its own, so one shared object serves every caller. ArchiveWindows_Install registers that object
 * and the archive viewer.
 */
#include "ui/CArchiveWindowServices.h"

#include "common/modFileCommands.h"
#include "common/modFileReplace.h"
#include "common/modFileSelect.h"
#include "ui/frmZIP_WorkWith.h"
#include "ui/modFileWindows.h"
#include "ui/modStatusBar.h"

void CArchiveWindowServices::statusText(QStatusBar *bar, const QString &text)
{
    // Without a bar there is no panel to write to, so the base class deals with the text.
    if (bar)
        StatusBar_PanelText_Set(text, bar, QStringLiteral("Primary"));
    else
        IArchiveServices::statusText(bar, text);
}

int CArchiveWindowServices::confirmReplace(const QString &targetPath)
{
    // Needed for the call only; callers get just the returned answer.
    qint16 yesMethod = 0;
    return File_ConfirmReplace(targetPath, true, yesMethod);
}

QString CArchiveWindowServices::extractionFolderSelect(bool &useFolderNames, const QString &startFolder)
{
    return ExtractionFolder_Select(useFolderNames, startFolder);
}

void CArchiveWindowServices::filesInFolderOpen(const QStringList &names, const QString &folder, int showMode,
                                               QStatusBar *bar, CProgressBarEx *progress)
{
    // The mode is narrowed to 16 bits, so it must lie within -32768 to 32767.
    Files_InFolder_Open(names, folder, qint16(showMode), bar, progress);
}

void CArchiveWindowServices::filesInFolderPlay(const QStringList &names, const QString &folder, QStatusBar *bar,
                                               CProgressBarEx *progress)
{
    Files_InFolder_Play(names, folder, bar, progress);
}

void CArchiveWindowServices::filesInFolderView(const QStringList &names, const QString &folder, QStatusBar *bar,
                                               CProgressBarEx *progress)
{
    Files_InFolder_View(names, folder, bar, progress);
}

void CArchiveWindowServices::filesInFolderPropertiesShow(const QStringList &names, const QString &folder,
                                                         QWidget *owner, QStatusBar *bar, CProgressBarEx *progress)
{
    Files_InFolder_Properties_Show(names, folder, owner, bar, progress);
}

void CArchiveWindowServices::workWithArchiveShow(const QString &archivePath)
{
    frmZIP_WorkWith_Show(archivePath);
}

void ArchiveWindows_Install()
{
    // Static because its address is handed out and must stay valid after this function returns.
    static CArchiveWindowServices services;
    ArchiveServices_Install(&services);
    ArchiveViewer_Install([](const QString &path) { frmZIP_WorkWith_Show(path); });
}
