#include "archives/modZIPRoutines.h"

#include "archives/ArchiveEntryNames.h"
#include "archives/ArchiveFileWriter.h"
#include "archives/ArchiveHourglass.h"
#include "archives/CZIP.h"
#include "archives/IArchiveServices.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "common/modTextFiles.h"
#include "common/modValues.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

bool ZIP_Items_Get(const QString &sZIPFile, CZIPFileList &colZIPContents, bool &boolHasImbeddedZIPs,
                   bool boolProcessImbeddedZIPs, const QString &sImbeddedZIPs_ExtractionFolder,
                   std::shared_ptr<CZIP> &clsZIPManipulator, qint64 &lngTotalItems, qint64 &lngTotalSizeCompressed,
                   qint64 &lngTotalSizeUncompressed, bool boolShowMessages, QStatusBar *bar,
                   CProgressBarEx *progress, int intImbeddedLevel)
{
    CurrentProcedureName = QStringLiteral("Function ZIP_Items_Get");
    if (!Value_HasContent(sZIPFile))
        return false;
    colZIPContents.clear();
    clsZIPManipulator = std::make_shared<CZIP>();
    CZIP &zip = *clsZIPManipulator;
    zip.boolErrorMessages_Show = boolShowMessages;
    zip.boolImbeddedZIPs_Process = boolProcessImbeddedZIPs;
    zip.sImbeddedZIPs_ExtractionFolder = sImbeddedZIPs_ExtractionFolder;
    zip.mintImbeddedLevel = intImbeddedLevel;
    zip.sZIPFile(sZIPFile);
    CurrentProcedureName = QStringLiteral("Function ZIP_Items_Get > Set clsZIPManipulator.CProgressBarEx = CProgressBarEx");
    zip.CProgressBarEx_Set(progress);
    zip.varStatusBar = bar;
    CurrentProcedureName = QStringLiteral("Function ZIP_Items_Get > clsZIPManipulator.GetItems");
    zip.GetItems();

    bool result = false;
    if (zip.msErrorMessage.isEmpty()) {
        result = true;
        colZIPContents = zip.colZIPContents;
        boolHasImbeddedZIPs = !colZIPContents.isEmpty() && colZIPContents.first()->boolHasImbeddedZIPs;
        lngTotalItems = zip.mlngZIPContents_TotalItems;
        lngTotalSizeCompressed = zip.mlngZIPContents_TotalSizeCompressed;
        lngTotalSizeUncompressed = zip.mlngZIPContents_TotalSizeUncompressed;
    }
    CurrentProcedureName = QStringLiteral("Function ZIP_Items_Get > (end)");
    return result;
}

bool ZIP_Items_Extract(const QString &sZIPFile, const QStringList &sarrayItems, const QString &sFolder,
                       bool boolUseFolderNames, bool boolShowMessages, bool boolConfirmOverwrite, QStatusBar *bar,
                       CProgressBarEx *progress, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (!Value_HasContent(sarrayItems) || !Value_HasContent(sZIPFile) || !Value_HasContent(sFolder))
        return false;
    CZIP zip;
    zip.boolErrorMessages_Show = boolShowMessages;
    zip.boolExtract_ConfirmOverwrite = boolConfirmOverwrite;
    zip.sExtract_Folder(sFolder);
    zip.boolPreservePaths = true;
    zip.sZIPFile(sZIPFile);
    zip.varItemsToExtract = sarrayItems;
    zip.CProgressBarEx_Set(progress);
    zip.varStatusBar = bar;
    zip.Extract(boolUseFolderNames);
    if (cancelled)
        *cancelled = zip.boolExtract_Cancelled;
    // A Cancel leaves the extraction incomplete: not a success.
    return zip.msErrorMessage.isEmpty() && !zip.boolExtract_Cancelled;
}

bool ZIP_Items_Selected_ExtractAll(const CZIPFileList &colZIPContents, const QString &sFolder,
                                   bool boolUseFolderNames, bool boolSkipArchives, bool boolShowMessages,
                                   bool boolConfirmOverwrite, CProgressBarEx *progress)
{
    if (colZIPContents.isEmpty() || !Value_HasContent(sFolder))
        return false;
    bool result = true;
    const ArchiveExtractionScope budget; // every listing's entries within one budget
    const qsizetype count = colZIPContents.size();
    if (progress)
        ProgressBarEx_Start(progress, 1, count == 1 ? 2 : count, QString(), QString());
    for (qsizetype k = 0; k < count; ++k) {
        if (progress)
            ProgressBarEx_Value_Set(progress, k + 1, QString());
        const std::shared_ptr<CZIPFile> &listing = colZIPContents.at(k);
        QStringList names, keys;
        listing->ZIPItems_Items_Selected_Get(names, true, boolSkipArchives, keys);
        if (!Value_HasContent(names))
            continue;
        bool cancelled = false;
        if (!ZIP_Items_Extract(listing->Path(), names, sFolder, boolUseFolderNames, boolShowMessages,
                               boolConfirmOverwrite, nullptr, nullptr, &cancelled))
            result = false;
        // The user's Cancel ends the whole extraction; past the budget the
        // other listings write nothing (the stop was told once).
        if (cancelled || ArchiveExtractionScope::Exhausted())
            break;
    }
    if (progress)
        ProgressBarEx_Stop(progress, true, QString(), true);
    return result;
}

qint16 ZIP_Items_Selected_Count(const CZIPFileList &colZIPContents)
{
    qint32 count = 0;
    for (const std::shared_ptr<CZIPFile> &listing : colZIPContents) {
        QStringList names, keys;
        listing->ZIPItems_Items_Selected_Get(names, false, false, keys);
        if (Value_HasContent(names))
            count += qint32(names.size());
    }
    return qint16(qMin(count, qint32(32767)));
}

void ZIP_Items_HTMLLinkedFiles_Extract(const QStringList &sarrayFiles, const QString &sZIPFile,
                                       const QList<std::shared_ptr<CZIPFileItem>> &varZIPItems, QStatusBar *bar,
                                       CProgressBarEx *progress)
{
    const ArchiveExtractionScope budget;
    // Entries to extract (each once) and the folder each link named, for the whole call.
    QStringList entries;
    QStringList linkFolders;
    for (const QString &file : sarrayFiles) {
        if (!ArchiveName_IsHtml(file))
            continue;
        QStringList folders, names;
        if (!HtmlFile_LinkedFiles_Get(file, folders, names))
            continue;
        for (const std::shared_ptr<CZIPFileItem> &item : varZIPItems) {
            const QString itemName = item->sFilename.trimmed().toLower();
            if (itemName.isEmpty())
                continue;
            for (qsizetype k = 0; k < names.size(); ++k) {
                if (names.at(k).compare(itemName, Qt::CaseInsensitive) != 0)
                    continue;
                const QString entry = item->FullName();
                bool known = false;
                for (const QString &e : std::as_const(entries))
                    known = known || e.compare(entry, Qt::CaseInsensitive) == 0;
                if (!known) {
                    entries.append(entry);
                    linkFolders.append(k < folders.size() ? folders.at(k) : QString());
                }
                break;
            }
        }

        const QString pageFolder = Path_GetFolder(file);
        for (qsizetype k = 0; k < entries.size(); ++k) {
            QString target = pageFolder;
            const QString linkFolder = linkFolders.at(k);
            if (!linkFolder.isEmpty()) {
                // A link that leads out of the page's folder is left out.
                const QString folder = ProgramPath_Normalize(pageFolder + linkFolder);
                if (folder.isEmpty() || !Folder_CreateBelow(folder, pageFolder))
                    continue;
                target = Path_AddBackslash(folder);
            }
            const QString name = ArchiveEntry_FileName(entries.at(k));
            if (name.isEmpty() || File_Exists(target + name))
                continue;
            if (ZIP_Items_Extract(sZIPFile, QStringList{entries.at(k)}, target, false, false, false, bar, progress)
                && ArchiveName_IsHtml(name))
                ZIP_Items_HTMLLinkedFiles_Extract(QStringList{target + name}, sZIPFile, varZIPItems, bar, progress);
        }
    }
}

void ZIPFile_WorkWith_Show(const QString &sZIPFile)
{
    if (!Value_HasContent(sZIPFile))
        return;
    ArchiveServices().workWithArchiveShow(sZIPFile.trimmed());
}
