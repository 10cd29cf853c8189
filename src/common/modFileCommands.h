#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class CProgressBarEx;
class QStatusBar;
class QWidget;

// The file commands of the lists: open a file with the desktop's application,
// view pictures and archives inside the program, play sounds, show a file's
// properties and a folder in the file manager, one file at a time or a batch
// with status text and progress. Program paths in.
//
// Nothing here starts a program that came with an add-on: a file that
// File_IsExecutable or File_IsProgramByContent names is never opened, in any
// mode; its folder is shown instead and "Primary" says why. Documents open through the desktop (a host path as a
// local-file address), never through a command line.

// Open modes: 0 the desktop's application, 1 the program's own choice by kind
// (an archive opens in the archive window), 2 "Open With" (the desktop's
// application here); any other mode follows UseRegisteredAppsDuringOpens.
// A file without an extension always opens as a document of the desktop,
// which takes a text file by its content.
void File_OpenWithAssociatedProgram(const QString &path, qint16 mode);
// Requested methods 1 fixed, 2 associated, 3 "Open With" give the modes 1, 0,
// 2; anything else the stored "File Open Type".
qint16 FileOpenType_Get(qint16 requestedMethod);
// Pictures and archives are shown inside the program; other kinds are ignored.
void File_View(const QString &path);
// Plays a .wav file; wait blocks until it has ended.
void File_Play(const QString &path, bool wait);
void File_Properties_Show(const QString &path, QWidget *owner);
// Shows the folder in the desktop's file manager.
void Folder_Explore(const QString &folder);

// Batches. The "InFolder" routines take names in a folder, the others full
// paths. Open takes the file-name part of each entry; View, Play and
// Properties take the entry whole, so that the part after a "\" in it cannot
// name another file of the folder. Empty entries are skipped but still step the
// progress bar. The status text of each file goes to "Primary"; at the end
// the progress run stops and "Primary" is emptied (unless a program file was
// refused: that message stays). The bar arguments name the window's
// status bar and progress bar; without them the main window's are used.
void Files_InFolder_Open(const QStringList &names, const QString &folder, qint16 mode,
                         QStatusBar *stsbarForm = nullptr, CProgressBarEx *progressBar = nullptr);
void Files_Open(const QStringList &paths, qint16 mode, QStatusBar *stsbarForm = nullptr,
                CProgressBarEx *progressBar = nullptr);
void Files_InFolder_Properties_Show(const QStringList &names, const QString &folder, QWidget *owner,
                                    QStatusBar *stsbarForm = nullptr, CProgressBarEx *progressBar = nullptr);
void Files_Properties_Show(const QStringList &paths, QWidget *owner, QStatusBar *stsbarForm = nullptr,
                           CProgressBarEx *progressBar = nullptr);
// Several sounds play one after another under the hourglass; one returns at once.
void Files_InFolder_Play(const QStringList &names, const QString &folder, QStatusBar *stsbarForm = nullptr,
                         CProgressBarEx *progressBar = nullptr);
void Files_Play(const QStringList &paths, QStatusBar *stsbarForm = nullptr, CProgressBarEx *progressBar = nullptr);
void Files_InFolder_View(const QStringList &names, const QString &folder, QStatusBar *stsbarForm = nullptr,
                         CProgressBarEx *progressBar = nullptr);
void Files_View(const QStringList &paths, QStatusBar *stsbarForm = nullptr, CProgressBarEx *progressBar = nullptr);

// The windows and devices the commands reach. The program installs them at
// start-up; without them pictures, archives and properties show nothing and
// sounds are silent. Documents and folders go to the desktop.
class IFileCommandWindows
{
public:
    virtual ~IFileCommandWindows() = default;
    virtual void pictureShow(const QString &path) = 0;  // the picture viewer
    virtual void archiveShow(const QString &path) = 0;  // the archive window
    virtual void propertiesShow(const QString &path, QWidget *owner) = 0;
    virtual bool soundPlay(const QString &path, bool wait) = 0;
    // Opens a host file or folder with the desktop; true when handed on.
    virtual bool documentOpen(const QString &hostPath) = 0;
    // The text of a window's "Primary" panel; the main window's without a bar.
    virtual void statusText(QStatusBar *bar, const QString &text);
};
// Installs the windows (not owned); nullptr restores the default. Returns the one before.
IFileCommandWindows *FileCommandWindows_Install(IFileCommandWindows *windows);
IFileCommandWindows *FileCommandWindows_Get();

// True for a file the commands refuse to open as a program (by name, execute
// bit or content type); File_OpenWithAssociatedProgram shows its folder instead.
bool File_IsRefusedProgram(const QString &path);

// The text "Primary" shows when a program file is refused.
QString FileCommand_ProgramRefused_Text(const QString &path);
