#include "archives/IArchiveServices.h"

#include "common/modFileCommands.h"
#include "common/modFileReplace.h"
#include "common/modFileSelect.h"

namespace {

IArchiveServices *gInstalled = nullptr;

IArchiveServices &defaults()
{
    static IArchiveServices d;
    return d;
}

} // namespace

void IArchiveServices::statusText(QStatusBar *bar, const QString &text)
{
    FileCommandWindows_Get()->statusText(bar, text);
}

int IArchiveServices::confirmReplace(const QString &targetPath)
{
    qint16 method = -1;
    return File_ConfirmReplace(targetPath, true, method);
}

QString IArchiveServices::extractionFolderSelect(bool &useFolderNames, const QString &startFolder)
{
    return ExtractionFolder_Select(useFolderNames, startFolder);
}

void IArchiveServices::filesInFolderOpen(const QStringList &names, const QString &folder, int showMode,
                                         QStatusBar *bar, CProgressBarEx *progress)
{
    Files_InFolder_Open(names, folder, qint16(showMode), bar, progress);
}

void IArchiveServices::filesInFolderPlay(const QStringList &names, const QString &folder, QStatusBar *bar,
                                         CProgressBarEx *progress)
{
    Files_InFolder_Play(names, folder, bar, progress);
}

void IArchiveServices::filesInFolderView(const QStringList &names, const QString &folder, QStatusBar *bar,
                                         CProgressBarEx *progress)
{
    Files_InFolder_View(names, folder, bar, progress);
}

void IArchiveServices::filesInFolderPropertiesShow(const QStringList &names, const QString &folder, QWidget *owner,
                                                   QStatusBar *bar, CProgressBarEx *progress)
{
    Files_InFolder_Properties_Show(names, folder, owner, bar, progress);
}
void IArchiveServices::workWithArchiveShow(const QString &) {}

IArchiveServices *ArchiveServices_Install(IArchiveServices *services)
{
    IArchiveServices *before = gInstalled;
    gInstalled = services;
    return before;
}

IArchiveServices &ArchiveServices()
{
    return gInstalled ? *gInstalled : defaults();
}

void ArchiveStatus_Text_Set(QStatusBar *bar, const QString &text)
{
    if (bar)
        ArchiveServices().statusText(bar, text);
}
