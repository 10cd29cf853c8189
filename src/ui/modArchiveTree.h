#pragma once

#include "archives/CZIPFile.h"

#include <QString>

class IZIPRelatedWindow;
class ImageList;
class QStatusBar;
class QTreeWidget;

// The archive tree (tvwZIPItems): one node per listing, an embedded archive
// under the archive that holds it. A node's key is the archive's folder with
// "\" and its file name; the node also remembers its listing, so that two
// archives of the same name and folder stay apart.

void tvwZIPItems_InitializeFE(QTreeWidget *tree);
void tvwZIPItems_Load(IZIPRelatedWindow &window, QTreeWidget *tree, ImageList *images, const QString &imageKey,
                      const QString &selectedImageKey, const CZIPFileList &listings);
// The node's listing becomes the current one: the list is saved, reloaded and
// restored. "Primary" is cleared in any case.
void tvwZIPItems_Node_Select(IZIPRelatedWindow &window, QTreeWidget *tree, const CZIPFileList &listings,
                             qint32 &current, QStatusBar *bar);
void tvwZIPItems_PopupMenu_Show(IZIPRelatedWindow &window, const CZIPFileList &listings, qint32 current,
                                qint64 totalItems, qint64 totalCompressed, qint64 totalUncompressed,
                                bool allowSelectAll, bool showAllArchivesCommands, int button, int shift,
                                QStatusBar *bar);
// The key of a listing's node.
QString tvwZIPItems_NodeKey(const CZIPFile &listing);
