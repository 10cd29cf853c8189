#pragma once

#include "archives/CZIPFile.h"

#include <QString>

class CListViewSupport;
class CProgressBarEx;
class IZIPRelatedWindow;
class ListView;
class QPushButton;
class QStatusBar;
class QTreeWidget;
struct ZIPRelatedState;

// The archive view of the file windows: the archive listed into its listings,
// the tree and the list built from them, the work-with-archive window's two
// view modes, selecting everything, extracting the selection, and the totals
// in the status bar.

// Builds the view from nothing (tree prepared, list initialised, archive
// listed, list filled, default selection, tree in full view, view applied).
void Form_ZIPRelated_Build(IZIPRelatedWindow &window, CZIPFileList &listings, ListView *list,
                           CListViewSupport &support, const qint16 *viewMode = nullptr,
                           QPushButton *viewButton = nullptr);
// Lists the archive (embedded archives too unless the view mode is 0). On
// failure "Primary" reads "An error occurred getting zip contents." and the
// listings are empty. An archive gone since its last listing stops a re-listing.
void Form_ZIPRelated_Items_Get(IZIPRelatedWindow &window, ZIPRelatedState &state, QStatusBar *bar,
                               CProgressBarEx *progress, const qint16 *viewMode = nullptr,
                               QPushButton *viewButton = nullptr);
void Form_ZIPRelated_View_Activate(IZIPRelatedWindow &window, qint16 viewMode, QPushButton *viewButton,
                                   bool hasImbeddedZIPs, const CZIPFileList &listings, QTreeWidget *tree);
// Mode 1 selects, 2 deselects every entry of every listing and every row.
void Form_ZIPRelated_Items_SelectAllContents(int mode, const CZIPFileList &listings, ListView *list);
// Extracts the selected entries of every listing into the folder, after the
// "Confirm Extraction" question when asked and the setting is on. True on success.
bool Form_ZIPRelated_Items_Selected_ExtractAndSelectAll(const QString &targetFolder, bool confirmOverwrite,
                                                        bool confirmExtraction, const QString &archivePath,
                                                        const CZIPFileList &listings, bool useFolderNames,
                                                        bool skipArchives, QStatusBar *bar,
                                                        CProgressBarEx *progress);
// "ZIP totals:  <count>, <size>" (or "RAR ...", after listing 1) of listing N
// in "Secondary".
void StatusBar_ArchiveTotals_Show(const CZIPFileList &listings, qint32 n, QStatusBar *bar);
QString ArchiveTotals_Text(const CZIPFileList &listings, qint32 n);
