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
    BudgetExceeded, // the entry gave more bytes than one extraction may write
    PlaceFailed,    // the complete file could not be renamed over the target
};

// The most bytes one entry may write (4 GiB): an archive that expands beyond
// it is a failed extraction, whatever sizes it declares.
qint64 ArchiveExtraction_SizeBudget();
// Replaces the budget (tests); returns the one before.
qint64 ArchiveExtraction_SizeBudget_Set(qint64 bytes);

// Writes the file at a program path whose folder exists. timeSet receives
// whether the time of last change could be given to the file.
ArchiveWriteResult ArchiveFile_Write(const QString &targetProgramPath, const ArchiveDataReader &read,
                                     const QDateTime &lastChange, bool &timeSet);
