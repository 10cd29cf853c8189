#pragma once

#include "common/modFileCommands.h"

#include <functional>

// The windows behind the general file routines: the replace question, the
// property dialog and the help window, installed at start-up. Pictures and
// archives go to the picture viewer and the archive window through the two
// functions below, which those windows install; until then they are ignored.
class FileCommandWindows : public IFileCommandWindows
{
public:
    void pictureShow(const QString &path) override;
    void archiveShow(const QString &path) override;
    void propertiesShow(const QString &path, QWidget *owner) override;
    bool soundPlay(const QString &path, bool wait) override;
    bool documentOpen(const QString &hostPath) override;
    void statusText(QStatusBar *bar, const QString &text) override;
};

using FileViewerFunction = std::function<void(const QString &path)>;
void PictureViewer_Install(FileViewerFunction viewer);
void ArchiveViewer_Install(FileViewerFunction viewer);

// Installs the file-command windows, the replace question and the help
// window (the archive window installs itself: ArchiveWindows_Install).
void FileWindows_Install();
