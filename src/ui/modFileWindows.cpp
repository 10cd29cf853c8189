/*
 * Connects the general file routines to the program's windows. Calls arrive at one shared object,
 * which passes them to the property window, the shell, the status bar or the two viewer functions
 * held in this file. Installing at start-up registers that object along with the question, confirm
 * and help windows.
 */
#include "ui/modFileWindows.h"

#include "platform/Shell.h"
#include "ui/frmFileProperties.h"
#include "ui/frmHelp.h"
#include "ui/frmYesYesToAllNoNoToAllCancel.h"
#include "ui/modStatusBar.h"

namespace {

FileViewerFunction gPictureViewer;
FileViewerFunction gArchiveViewer;

} // namespace

void PictureViewer_Install(FileViewerFunction viewer)
{
    // Installing an empty function switches the viewer off again, as the call is then skipped.
    gPictureViewer = std::move(viewer);
}

void ArchiveViewer_Install(FileViewerFunction viewer)
{
    gArchiveViewer = std::move(viewer);
}

void FileCommandWindows::pictureShow(const QString &path)
{
    if (gPictureViewer)
        gPictureViewer(path);
}

void FileCommandWindows::archiveShow(const QString &path)
{
    if (gArchiveViewer)
        gArchiveViewer(path);
}

void FileCommandWindows::propertiesShow(const QString &path, QWidget *owner)
{
    FileProperties_Show(path, owner);
}

bool FileCommandWindows::soundPlay(const QString &, bool)
{
    return true; // no sound output on this build: silence
}

bool FileCommandWindows::documentOpen(const QString &hostPath)
{
    return Shell_Document_Open(hostPath);
}

void FileCommandWindows::statusText(QStatusBar *bar, const QString &text)
{
    // Without a status bar the base class decides what becomes of the text.
    if (bar)
        StatusBar_PanelText_Set(text, bar, QStringLiteral("Primary"));
    else
        IFileCommandWindows::statusText(bar, text);
}

void FileWindows_Install()
{
    // Static because its address is handed over and must stay valid after this function returns.
    static FileCommandWindows windows;
    FileCommandWindows_Install(&windows);
    ReplaceQuestion_InstallWindow();
    ConfirmDialog_InstallWindow();
    HelpWindow_InstallDeferred();
}
