#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Writes one extracted file. The bytes go to a new temporary file beside the
// target, which is renamed over the target only once it is complete, so a
// failed extraction leaves an existing file as it was and never leaves a part
// of a file behind. The file gets the entry's time of last change.

// The bytes of one entry: fills the buffer with up to size bytes and returns
// the count, 0 at the end, -1 when the archive cannot give them.
using ArchiveDataReader = std::function<qint64(char *buffer, qint64 size)>;

enum class ArchiveWriteResult {
    Ok,
    CreateFailed,   // the temporary file could not be made in the target folder
    WriteFailed,    // writing failed (no space, a file-size limit)
    ReadFailed,     // the archive could not give the bytes (damaged data)
    BudgetExceeded, // the entry gave more bytes than one entry may write
    TotalBudgetExceeded, // the extraction as a whole would write more than its budget
    PlaceFailed,    // the complete file could not be renamed over the target
    NameTooLong,    // the file's name or path is longer than the file system takes
};

// The most bytes one entry may write (4 GiB): an archive that expands beyond
// it is a failed extraction, whatever sizes it declares.
qint64 ArchiveExtraction_SizeBudget();
// Replaces the budget (tests); returns the one before.
qint64 ArchiveExtraction_SizeBudget_Set(qint64 bytes);

// The most bytes one extraction may write over all its entries, the archives
// inside it included. Large scenery add-ons unpack to several GiB; 32 GiB
// leaves room for the largest while an archive of many small bombs stops
// long before it fills a disk.
constexpr qint64 ArchiveExtraction_TotalBudget_Default = qint64(32) * 1024 * 1024 * 1024;
qint64 ArchiveExtraction_TotalBudget();
// Replaces the total budget (tests); returns the one before.
qint64 ArchiveExtraction_TotalBudget_Set(qint64 bytes);

// One extraction as the total budget counts it. Scopes nest: an extraction
// begun inside another (an embedded archive, one listing of several) counts
// against the outermost. A write outside every scope is a scope of its own.
class ArchiveExtractionScope
{
public:
    ArchiveExtractionScope();
    ~ArchiveExtractionScope();
    ArchiveExtractionScope(const ArchiveExtractionScope &) = delete;
    ArchiveExtractionScope &operator=(const ArchiveExtractionScope &) = delete;

    // Bytes written so far by the outermost extraction under way (0 outside one).
    static qint64 Written();
    // True once a write of the extraction under way ran past the total budget.
    static bool Exhausted();

private:
    bool m_outermost = false;
};

// The free bytes of the file system holding a program folder, -1 when
// unknown. Tests replace the probe; nullptr restores the real one.
using ArchiveFreeSpaceProbe = std::function<qint64(const QString &folderProgramPath)>;
qint64 ArchiveExtraction_FreeSpace(const QString &folderProgramPath);
void ArchiveExtraction_FreeSpaceProbe_Set(ArchiveFreeSpaceProbe probe);

// Writes the file at a program path whose folder exists. timeSet receives
// whether the time of last change could be given to the file.
ArchiveWriteResult ArchiveFile_Write(const QString &targetProgramPath, const ArchiveDataReader &read,
                                     const QDateTime &lastChange, bool &timeSet);
