#pragma once

#include "archives/CZIPFile.h"

#include <QString>
#include <QStringList>

#include <memory>

class CProgressBarEx;
class CZIP;
class QStatusBar;

// One-call routines over CZIP for the windows and the listing model: list an
// archive with the archives inside it, extract named entries, extract the
// selected entries of every listing, count the selection, extract what HTML
// pages link to, open the work-with-archive window. Each creates its own CZIP
// and judges success by its msErrorMessage. Bars may be null.

// Lists the archive (and, with boolProcessImbeddedZIPs, the archives inside
// it, extracted under the folder). On success the listings, the embedded flag
// and the grand totals are answered; on failure the listings are an empty
// list and the other outputs stay as they were. The CZIP made is answered in
// any case. intImbeddedLevel: how deep the archive lies inside the archive a
// listing began with (0 for an archive of its own).
bool ZIP_Items_Get(const QString &sZIPFile, CZIPFileList &colZIPContents, bool &boolHasImbeddedZIPs,
                   bool boolProcessImbeddedZIPs, const QString &sImbeddedZIPs_ExtractionFolder,
                   std::shared_ptr<CZIP> &clsZIPManipulator, qint64 &lngTotalItems, qint64 &lngTotalSizeCompressed,
                   qint64 &lngTotalSizeUncompressed, bool boolShowMessages = true, QStatusBar *bar = nullptr,
                   CProgressBarEx *progress = nullptr, int intImbeddedLevel = 0);

// Extracts the named entries (full names) into the folder. True when every
// entry was extracted or left as the user answered; False on a failure or
// when the user cancelled (then *cancelled is True).
bool ZIP_Items_Extract(const QString &sZIPFile, const QStringList &sarrayItems, const QString &sFolder,
                       bool boolUseFolderNames, bool boolShowMessages, bool boolConfirmOverwrite, QStatusBar *bar,
                       CProgressBarEx *progress, bool *cancelled = nullptr);

// Extracts the selected entries of every listing into the folder; goes on
// after a failed listing and answers False at the end; the user's Cancel
// stops it at once (False).
bool ZIP_Items_Selected_ExtractAll(const CZIPFileList &colZIPContents, const QString &sFolder,
                                   bool boolUseFolderNames, bool boolSkipArchives, bool boolShowMessages,
                                   bool boolConfirmOverwrite, CProgressBarEx *progress);

// Selected entries over all listings.
qint16 ZIP_Items_Selected_Count(const CZIPFileList &colZIPContents);

// For the HTML pages among the extracted files: extracts the files they link
// to from the archive beside them, in the link's folder below the page's
// folder (a link that leads out of the page's folder is left out), and
// follows linked pages the same way.
void ZIP_Items_HTMLLinkedFiles_Extract(const QStringList &sarrayFiles, const QString &sZIPFile,
                                       const QList<std::shared_ptr<CZIPFileItem>> &varZIPItems, QStatusBar *bar,
                                       CProgressBarEx *progress);

// Shows the work-with-archive window for the archive.
void ZIPFile_WorkWith_Show(const QString &sZIPFile);
