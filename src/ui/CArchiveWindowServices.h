#pragma once

#include "archives/IArchiveServices.h"

// The archive layer's services answered by the program's windows: the
// replace question, the extraction-folder picker, the file commands on
// extracted files, and the work-with-archive window.
class CArchiveWindowServices : public IArchiveServices
{
public:
    // A window's bar shows the text in its own "Primary" panel.
    void statusText(QStatusBar *bar, const QString &text) override;
    int confirmReplace(const QString &targetPath) override;
    QString extractionFolderSelect(bool &useFolderNames, const QString &startFolder) override;
    void filesInFolderOpen(const QStringList &names, const QString &folder, int showMode, QStatusBar *bar,
                           CProgressBarEx *progress) override;
    void filesInFolderPlay(const QStringList &names, const QString &folder, QStatusBar *bar,
                           CProgressBarEx *progress) override;
    void filesInFolderView(const QStringList &names, const QString &folder, QStatusBar *bar,
                           CProgressBarEx *progress) override;
    void filesInFolderPropertiesShow(const QStringList &names, const QString &folder, QWidget *owner,
                                     QStatusBar *bar, CProgressBarEx *progress) override;
    void workWithArchiveShow(const QString &archivePath) override;
};

// Installs the services and the archive window as the viewer of archives
// (File_View, open mode 1).
void ArchiveWindows_Install();
