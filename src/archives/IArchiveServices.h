#pragma once

#include <QString>
#include <QStringList>

class CProgressBarEx;
class QStatusBar;
class QWidget;

// What the archive layer needs of the windows and the file commands: status
// texts in a window's bar, the replace confirmation, the extraction-folder
// picker, opening, playing, viewing and showing the properties of extracted
// files, and the work-with-archive window. The defaults go to the general
// file routines, which reach the windows through what the program installs
// at start-up (and answer safely while nothing is installed); tests replace
// the whole service.
class IArchiveServices
{
public:
    virtual ~IArchiveServices() = default;

    // Shows the text in the "Primary" panel of the bar (the file commands'
    // status text: the main window's panel while no windows are installed).
    virtual void statusText(QStatusBar *bar, const QString &text);

    // Asks whether the existing file at the program path may be replaced by
    // an extracted one: 6 Yes, 8 Yes to all, 7 No, 9 No to all, 2 Cancel.
    // Default: the replace dialog (Cancel while none is installed).
    virtual int confirmReplace(const QString &targetPath);

    // The extraction-folder picker ("Select Extraction Folder" with the box
    // "Use folder names"). Returns the chosen folder, "" when cancelled
    // (also while no picker is installed).
    virtual QString extractionFolderSelect(bool &useFolderNames, const QString &startFolder);

    // File commands on files of a folder.
    virtual void filesInFolderOpen(const QStringList &names, const QString &folder, int showMode, QStatusBar *bar,
                                   CProgressBarEx *progress);
    virtual void filesInFolderPlay(const QStringList &names, const QString &folder, QStatusBar *bar,
                                   CProgressBarEx *progress);
    virtual void filesInFolderView(const QStringList &names, const QString &folder, QStatusBar *bar,
                                   CProgressBarEx *progress);
    virtual void filesInFolderPropertiesShow(const QStringList &names, const QString &folder, QWidget *owner,
                                             QStatusBar *bar, CProgressBarEx *progress);

    // Shows the work-with-archive window for the archive, modally. Default: nothing.
    virtual void workWithArchiveShow(const QString &archivePath);
};

// Installs the services (not owned); nullptr restores the defaults. Returns
// the services installed before (nullptr for the defaults).
IArchiveServices *ArchiveServices_Install(IArchiveServices *services);
IArchiveServices &ArchiveServices();

// Status text for a window's bar; nothing when the bar is null.
void ArchiveStatus_Text_Set(QStatusBar *bar, const QString &text);
