#pragma once

#include "archives/CZIPFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class CProgressBarEx;
class CUnRAR;
class CZipEngine;
class QStatusBar;

// The program's gateway to one archive file. It lists the archive into the
// listing model (one CZIPFile per archive, the archives inside it after it
// when asked), extracts named entries into a folder (with or without their
// folders, under their own or new names, asking before it replaces a file),
// adds files to and deletes entries from a ZIP archive, and tests an archive.
// ZIP archives go to the ZIP engine, RAR archives (extension rar, any case)
// to the RAR reader; adding to and deleting from a RAR archive are refused.
//
// Nothing is thrown to the caller: every operation leaves its outcome in
// msErrorMessage ("" on success) besides its result, and shows "Zip Error" or
// "Extraction Error" boxes when boolErrorMessages_Show is set.
//
// Calling order: create, set the properties, call the operation, read
// msErrorMessage.
class CZIP
{
public:
    CZIP();
    ~CZIP();
    CZIP(const CZIP &) = delete;
    CZIP &operator=(const CZIP &) = delete;

    // --- public variables -------------------------------------------------
    // New names parallel to varItemsToExtract (element i for entry i); used
    // when its first element is not empty.
    QStringList varExtract_ItemsToProcess_Renamed;
    bool boolPreservePaths = false; // during one extraction: recreate the entries' folders
    // For an extraction of one plain name: which of the archive's entries of
    // that name is meant (its listing's intNameOccurrence); -1 every one, a
    // later one then failing instead of replacing the first.
    qint32 intExtract_NameOccurrence = -1;
    // Grand totals over every listing this object made (never reset).
    qint64 mlngZIPContents_TotalItems = 0;
    qint64 mlngZIPContents_TotalSizeCompressed = 0;
    qint64 mlngZIPContents_TotalSizeUncompressed = 0;
    QString msErrorMessage;
    bool boolZipItemsUseFolderNames = false; // a listed name holds a folder
    // Counters of the listing under way.
    qint32 mlngItemKey = 0;
    qint64 mlngTotalFiles_Current = 0;
    qint64 mlngTotalSize_Current = 0;
    bool mboolTotalSize_Miscalc = false; // sizes are 64-bit here: stays False
    qint64 mlngTotalPSize_Current = 0;

    // --- operations -------------------------------------------------------

    // Extracts the entry listingKey/itemKey names (its listing's position in
    // colZIPContents from 1, and its key there) into the folder, without
    // folder names; files of an embedded archive come from that archive.
    // success is True when the file was extracted.
    void Addon_Item_Extract(qint32 lngKey_AssociatedZip, qint32 lngKey_AssociatedItem, const QString &sFolder,
                            bool &success);
    // Adds files (program paths; wildcards allowed) to the ZIP archive.
    void Add(const QStringList &files, bool boolZipFileAlreadyExists, bool boolStoreFolders,
             const QString &sOptionalStoreFoldersStringToCutX, bool boolErrorIfFileNotFound,
             bool boolProcessSubfolders);
    // Deletes the named entries ("*" only with boolAllowMassDeletion).
    void Delete(const QStringList &entries, bool boolAllowMassDeletion);
    // Shows msErrorMessage in a "Zip Error" box when it has content.
    void Error_Show() const;
    // Extracts varItemsToExtract from sZIPFile into sExtract_Folder.
    void Extract(bool boolPreservePathnames);
    // Lists sZIPFile into a new colZIPContents.
    void GetItems();
    // Counts the listings whose file is a zip and those whose file is a rar.
    void ArchiveFiles_Count(int &intZIPs, int &intRARs) const;
    // Tests the archive; True only when it is sound.
    bool Test(bool &ok);

    // The first bytes (at most maxBytes each) of entries of the listing at
    // position lngKey_AssociatedZip, by their keys there, read without
    // writing anything and in one pass over a RAR archive: each entry's
    // start under its key. An entry that cannot be read (a folder, damaged,
    // encrypted) is left out. Nothing is shown; msErrorMessage is kept.
    void Items_Start_Read(qint32 lngKey_AssociatedZip, const QList<qint32> &itemKeys, qint64 maxBytes,
                          QHash<qint32, QByteArray> &starts);

    // The listing at position lngKey_AssociatedZip (from 1) of colZIPContents.
    bool CZIPFile_GetGivenCAddon_Item(qint32 lngKey_AssociatedZip, std::shared_ptr<CZIPFile> &listing) const;
    // The entry lngKey_AssociatedItem of that listing. The output starts as
    // a new empty entry.
    bool CZIPFileItem_GetGivenCAddon_Item(qint32 lngKey_AssociatedZip, qint32 lngKey_AssociatedItem,
                                          std::shared_ptr<CZIPFileItem> &item) const;

    // --- properties ---------------------------------------------------------
    CProgressBarEx *CProgressBarEx_Get() const { return m_progress; }
    void CProgressBarEx_Set(CProgressBarEx *progress) { m_progress = progress; }
    QString sZIPFile() const { return m_zipFile; }
    void sZIPFile(const QString &path);
    bool boolImbeddedZIPs_Process = false;
    QString sImbeddedZIPs_ExtractionFolder;
    CZIPFileList colZIPContents;
    QStatusBar *varStatusBar = nullptr;
    QStringList varItemsToExtract;
    QString sExtract_Folder() const { return m_extractFolder; }
    void sExtract_Folder(const QString &folder); // kept with a trailing "\"
    bool boolErrorMessages_Show = true;
    // Below 0: the "Zip Compression Level" setting, read when an operation starts.
    qint32 typeCompressionLevel = -1;
    bool boolExtract_ConfirmOverwrite = true;
    // The last Extract stopped at the user's Cancel (or the size budget).
    bool boolExtract_Cancelled = false;

    // How deep this object's archive lies inside the archive a listing began
    // with (0 at the top); archives inside it are listed while it is below 4.
    int mintImbeddedLevel = 0;
    static constexpr int ImbeddedLevels_Max = 4;

private:
    bool IsRar() const;
    void Reset();
    // Records a named failure with the engine's codes; show: also the "Zip Error" box.
    void ErrorText_Set(const QString &message, bool show);
    void Status(const QString &text) const;
    void ProgressStart(qint64 maximum) const;
    void ProgressValue(qint64 value) const;
    // One entry of an extraction: -1 extracted, 0 not, 1 stop the extraction.
    int ExtractOne(const QString &rawName, const QString &rawNewName);
    int ExtractionFailure_Report();
    // What the entries to extract unpack to, as the archive declares; -1 unknown.
    qint64 Extraction_UnpackedSize();
    // False, with the failure recorded and shown, when the target's disk
    // cannot hold what the extraction declares.
    bool Extraction_FreeSpace_Check();
    // Records and shows that the extraction ran past its size budget.
    void Extraction_BudgetExceeded_Report();
    // True when an extraction target lies in the extraction folder and none
    // of its folders is a link that leads out of it.
    bool TargetFolder_IsSafe(const QString &target);
    void ImbeddedZips_Process(const std::shared_ptr<CZIPFile> &listing);

    // The ZIP engine and the RAR reader, made when first used: most objects
    // (one per add-on of a list) never touch an archive.
    CZipEngine &Engine();
    CUnRAR &Rar();
    std::unique_ptr<CZipEngine> m_engine;
    std::unique_ptr<CUnRAR> m_rar;
    std::shared_ptr<CZIPFile> m_listing; // the listing under way
    CProgressBarEx *m_progress = nullptr;
    QString m_zipFile;
    QString m_extractFolder;
    qint32 m_operationCount = 0;
    qint32 m_lastResultCode = 0;
    qint32 m_lastWarningCode = 0;
    qint32 m_addCount = 0;
    qint32 m_preprocessCount = 0;
    QString m_cutPath;
    bool m_yesToAll = false;
    bool m_noToAll = false;
    QSet<QString> m_safeFolders; // target folders checked during one extraction
};
