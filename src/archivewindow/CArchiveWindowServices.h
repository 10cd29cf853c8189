#pragma once

#include "archives/IArchiveServices.h"

// The archive layer's services answered by the program's windows: status
// texts in a window's own bar and the work-with-archive window; the rest
// (the replace question among them) are the layer's defaults.
class CArchiveWindowServices : public IArchiveServices
{
public:
    // A window's bar shows the text in its own "Primary" panel.
    void statusText(QStatusBar *bar, const QString &text) override;
    void workWithArchiveShow(const QString &archivePath) override;
};

// Installs the services and the archive window as the viewer of archives
// (File_View, open mode 1).
void ArchiveWindows_Install();
