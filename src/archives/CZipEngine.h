#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

struct zip;

// The ZIP engine behind CZIP, over libzip. It offers the operations that CZIP
// drives (list, extract, add, delete, test), each returning a result code
// (0 success), the per-entry listing callback and the per-file naming
// callback of an add, and the description texts of its codes.
//
// Entry names are read as the ZIP format says: UTF-8 when the entry's UTF-8
// flag is set, else code page 437; in the program "\" separates folders.
// Extraction never writes outside its target folder (see ArchiveEntryNames.h)
// and never creates a symbolic link: a link entry becomes a plain file
// holding the link's text.

// Result codes (kind 0). 526 and 527 mean the file is in place but a detail
// could not be given to it.
enum ZipResultCode : int {
    ZipResult_Success = 0,
    ZipResult_CannotOpen = 2,
    ZipResult_NotAZip = 3,
    ZipResult_DamagedEntry = 4,
    ZipResult_Encrypted = 5,
    ZipResult_MethodNotSupported = 6,
    ZipResult_WriteFailed = 7,
    ZipResult_NoMatch = 8,
    ZipResult_UnsafeName = 9,
    ZipResult_SizeBudget = 10,
    ZipResult_ArchiveNotWritten = 11,
    ZipResult_SourceUnreadable = 12,
    ZipResult_NotPlaced = 13,
    ZipResult_TotalBudget = 14,
    ZipResult_NoSpace = 15,
    ZipResult_DuplicateEntry = 16,
    ZipResult_LibraryMissing = 17,
    ZipResult_NameTooLong = 18,
    ZipResult_TimeNotSet = 526,
    ZipResult_AttributesNotSet = 527,
};

// Warning codes (kind 1).
enum ZipWarningCode : int {
    ZipWarning_None = 0,
    ZipWarning_EncryptedSkipped = 1,
    ZipWarning_MethodSkipped = 2,
    ZipWarning_SourceMissing = 3,
};

// One entry as the listing reports it.
struct ZipListingEvent {
    QString sFilename; // full name, "\" between folders
    qint64 lSize = 0;
    qint64 lCompressedSize = 0;
    int nCompressionRatio = 0; // percent saved
    int xAttributes = 0;       // 1 read-only, 2 hidden, 4 system, 8 volume label, 16 folder, 32 archive
    quint32 lCRC = 0;
    bool bCRCKnown = false;
    QDateTime dtLastModified; // as stored, local time
    int xMethod = 0;          // 0 stored
    bool bEncrypted = false;
    int nOccurrence = 0; // entries before it with the same full name
};

// The percent an entry's packing saves, 0 to 100. The sizes come from the
// archive as it declares them: a hostile archive may declare a packed size far
// above the unpacked one, or sizes beyond 63 bits.
int ZipCompressionRatio_Get(quint64 size, quint64 compressedSize);

// Removes the unfinished copies that a rewrite of the archive at a host path,
// killed inside the ZIP library, left beside it ("<name>.XXXXXX": regular
// files of this user that end before a ZIP's closing record). Each rewrite
// does this first; recovery does it for an archive whose writer was killed.
void StaleRewriteCopies_Remove(const QString &host);

// Names the ZIP library loaded at the first archive; the next use tries it
// (tests name a missing one).
void ZipLibrary_Set(const QString &name, int version);
// Names again the libzip the program was built against, under its soname
// (libzip.so when that is missing).
void ZipLibrary_Default();
// The file of the loaded ZIP library, loading it; empty when it cannot be loaded.
QString ZipLibrary_FileName();

class CZipEngine
{
public:
    CZipEngine();
    ~CZipEngine();
    CZipEngine(const CZipEngine &) = delete;
    CZipEngine &operator=(const CZipEngine &) = delete;

    // Properties (program paths).
    QString BasePath;
    int CompressionLevel = 6;
    QString EncryptionPassword; // always empty: archives are written and read without a password
    int ExcludedFileAttributes = 0;
    int RequiredFileAttributes = 0;
    QString FilesToExclude;
    bool PreservePaths = false;
    bool ProcessSubfolders = false;
    QString TempFolder;
    QString UnzipToFolder;
    QString ZipFilename;

    // The names to process: entry names (wildcards allowed) for an extraction
    // or removal, file paths for an add.
    void FilesToProcess_Set(const QString &names);
    QString FilesToProcess() const { return m_files.join(QStringLiteral("\r\n")); }
    void AddFilesToProcess(const QString &path) { m_files.append(path); }

    // The program path the one matching entry is written to (a new name, or
    // the target its caller worked out and checked); "" writes entries under
    // their own names below UnzipToFolder.
    QString TargetPathOverride;
    // Which of the entries sharing a plain name the name means (0 the
    // first); -1 every one of them.
    int NameOccurrence = -1;
    // Program paths of the files the last Unzip wrote.
    const QStringList &WrittenFiles() const { return m_written; }

    // Events.
    std::function<void(const ZipListingEvent &)> ListingFile;
    // Per file of an add before it is stored: the name to store (may be
    // changed) and its attributes (may be changed).
    std::function<void(QString &sFilename, const QString &sSourceFilename, int &xAttributes)> ZipPreprocessingFile;
    std::function<void(const QString &sFilename, int xWarning)> Warning;

    // The bytes the entries matching the names to process unpack to, from
    // the sizes the archive declares; -1 when the archive cannot be read or
    // an entry's size is not known.
    qint64 UnpackedSize();

    int ListZipContents();
    int Unzip();
    // The first bytes (at most maxBytes) of the entry of that full name (its
    // occurrence-th entry of the name, from 0), read without writing
    // anything. A folder, an encrypted or damaged entry gives its code.
    int EntryStart_Read(const QString &name, int occurrence, qint64 maxBytes, QByteArray &start);
    int Zip();
    int RemoveFiles();
    int TestZipFile(bool checkData);

    // The text of a result code (kind 0) or a warning code (kind 1).
    static QString GetErrorDescription(int kind, int code);

    // Releases the archive that extractions keep open between calls and
    // forgets what one extraction learnt.
    void Close();
    // Forgets what one extraction learnt (the folders it made) but keeps the
    // archive open, so that a run of single-file extractions reads its
    // directory once.
    void Extraction_End();

private:
    struct Entry {
        QString name; // "\" between folders
        bool folder = false;
        bool encrypted = false;
        bool methodSupported = true;
        qint64 size = -1; // as declared, -1 unknown
        int occurrence = 0; // entries before it with the same name
        QDateTime lastChange;
    };

    void LoadEntries(zip *za);
    int OpenForReading(bool checkConsistency);
    int ExtractEntry(int index, const Entry &entry);
    QList<int> Matching(const QString &pattern) const;
    void RaiseWarning(const QString &name, int code);

    QStringList m_files;
    QStringList m_written;
    zip *m_archive = nullptr;
    QString m_openHost;
    QString m_openProgramPath; // ZipFilename as last looked up, and its host path
    QString m_openHostOfName;
    QSet<QString> m_madeFolders; // folders known to exist during one extraction
    qint64 m_openSize = -1;
    QDateTime m_openTime;
    QList<Entry> m_entries;
    QHash<QString, QList<int>> m_byUpperName; // every entry of a name, in archive order
    QSet<QString> m_unzipTargets;             // files one Unzip wrote, to keep twins from replacing them
};
