#include "archives/IArchiveServices.h"

#include "common/modMessages.h"
#include "common/modStatus.h"

namespace {

IArchiveServices *gInstalled = nullptr;

IArchiveServices &defaults()
{
    static IArchiveServices d;
    return d;
}

} // namespace

void IArchiveServices::statusText(QStatusBar *, const QString &text)
{
    ControlStatusBar_PanelText_Set(text);
}

int IArchiveServices::confirmReplace(const QString &)
{
    return vbNo;
}

QString IArchiveServices::extractionFolderSelect(bool &, const QString &)
{
    return QString();
}

void IArchiveServices::filesInFolderOpen(const QStringList &, const QString &, int, QStatusBar *, CProgressBarEx *) {}
void IArchiveServices::filesInFolderPlay(const QStringList &, const QString &, QStatusBar *, CProgressBarEx *) {}
void IArchiveServices::filesInFolderView(const QStringList &, const QString &, QStatusBar *, CProgressBarEx *) {}
void IArchiveServices::filesInFolderPropertiesShow(const QStringList &, const QString &, QWidget *, QStatusBar *,
                                                   CProgressBarEx *)
{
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
