#pragma once

#include <QStringList>

// Installs what the picture library offers the rest of the program: the
// picture viewer behind Picture_ShowInScrollViewer and File_View, the
// deletion of a removed aircraft variant's thumbnail, the deletion of stock
// thumbnails for "Clear Default Addon Pictures", and the installation plan's
// picture manager and picture reader. Called once at start-up.
void Pictures_Services_Install();

// Deletes the thumbnails in those of the folders that the default pictures
// assign (each kept as "Thumbnail Backup.jpg" first).
void StockThumbnails_Delete(const QStringList &thumbnailFolders);
