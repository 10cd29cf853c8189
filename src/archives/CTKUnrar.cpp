/*
 * Drives the RAR library through one loop, RarFiles_Process, whose mode chooses between extracting
 * (0), testing (1) and listing (2); ListRarFiles, TestRarFiles and ExtractRarFiles only fill in
 * its arguments. Each turn reads one header and passes that entry to ProcessFile before the next
 * header is read. ReadRarFileStarts has a loop of its own, which ends as soon as all wanted names
 * have been met. OpenError and ProcessError turn result codes into text, and m_passwordInvolved,
 * once set, stays set for later operations on the same object.
 */
#include "archives/CTKUnrar.h"

#include "archives/ArchiveEntryNames.h"
#include "archives/CZIP.h"
#include "archives/CZIPFile.h"
#include "archives/MTKUnrar.h"
#include "common/modArrays.h"
#include "common/modFileOps.h"
#include "common/modPaths.h"
#include "common/modValues.h"

using namespace rarlib;

namespace {

// Outer blanks, the kind of separator and letter case make no difference, so a request for
// "docs/read.txt" finds the entry "Docs\Read.txt".
bool NameIsRequested(const QString &name, const QStringList &items)
{
    const QString wanted = ArchiveEntry_Name_Normalize(name.trimmed());
    for (const QString &item : items)
        if (ArchiveEntry_Name_Normalize(item.trimmed()).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The high word holds 7 bits of years since 1980, 4 of month and 5 of day; the low word holds 5
// bits of hour, 6 of minute and 5 of seconds divided by two. 0x58215A30 gives 1 January 2024,
// 11:17:32. A month of 0 or a seconds field of 30 makes the value invalid.
QDateTime CTKUnrar::RARFileTimeToVBDate(quint32 dosDateTime, QDate &date, QTime &time)
{
    const quint32 d = dosDateTime >> 16;
    const quint32 t = dosDateTime & 0xffff;
    const QDate day(int(d >> 9) + 1980, int(d >> 5) & 15, int(d & 31));
    const QTime clock(int(t >> 11) & 31, int(t >> 5) & 63, int(t & 31) * 2);
    if (!day.isValid() || !clock.isValid())
        return QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    date = day;
    time = clock;
    return QDateTime(day, clock);
}

double CTKUnrar::LongToUnsigned(qint32 value)
{
    // The same 32 bits read without a sign: -1 gives 4294967295, which a double holds exactly.
    return value < 0 ? double(value) + 4294967296.0 : double(value);
}

bool CTKUnrar::ListRarFiles(const QString &archivePath, QStringList &names, std::shared_ptr<CZIPFile> &listing,
                            CZIP *zip, const QString &password)
{
    return RarFiles_Process(archivePath, 2, &listing, zip, QStringList(), QString(), password, true, &names,
                            QString());
}

bool CTKUnrar::TestRarFiles(const QString &archivePath, const QString &password)
{
    return RarFiles_Process(archivePath, 1, nullptr, nullptr, QStringList(), QString(), password, true, nullptr,
                            QString());
}

bool CTKUnrar::ExtractRarFiles(const QString &archivePath, const QStringList &items, const QString &folder,
                               bool boolUsePaths, const QString &password, const QString &targetPath)
{
    return RarFiles_Process(archivePath, 0, nullptr, nullptr, items, folder, password, boolUsePaths, nullptr,
                            targetPath);
}

bool CTKUnrar::ReadRarFileStarts(const QString &archivePath, const QStringList &items, qint64 maxBytes,
                                 QHash<int, QByteArray> &starts)
{
    starts.clear();
    QHash<QString, int> wanted;
    for (int i = 0; i < items.size(); ++i) {
        const QString key = ArchiveEntry_Name_Normalize(items.at(i).trimmed()).toUpper();
        // When items names an entry twice, the first index is kept and the later one gets no
        // result. Blank names are passed over.
        if (!key.isEmpty() && !wanted.contains(key))
            wanted.insert(key, i);
    }
    // With nothing to look for the archive is not even opened, and the call succeeds.
    if (wanted.isEmpty())
        return true;
    CRarLibraryArchive archive;
    const int open = archive.Open(archivePath, RAR_OM_EXTRACT);
    if (open != 0) {
        OpenError(open);
        return false;
    }
    RARHeaderDataEx header;
    int read = archive.ReadHeader(header);
    while (read == ERAR_SUCCESS && !wanted.isEmpty()) {
        // A directory is treated as not found even when its name was asked for, since it has no
        // bytes to read.
        const auto it = header.Directory ? wanted.end() : wanted.find(header.FileName.toUpper());
        if (it == wanted.end()) {
            archive.ProcessFile(RAR_SKIP);
        } else {
            QByteArray start;
            if (archive.ReadStart(maxBytes, start) == ERAR_SUCCESS)
                starts.insert(it.value(), start);
            // Erased even when the read failed: a later entry of the same name is then not tried
            // in its place, and the loop can end once each name has been met.
            wanted.erase(it);
        }
        read = archive.ReadHeader(header);
    }
    archive.Close();
    // The header after the last wanted entry has been read by now, so an error there gives False
    // too, though starts keeps what was collected.
    if (read != ERAR_SUCCESS && read != ERAR_END_ARCHIVE) {
        ProcessError(read);
        return false;
    }
    return true;
}

void CTKUnrar::OpenError(int code)
{
    switch (code) {
    case 11: strLastErrorMsg = QStringLiteral("Not enough memory"); break;
    case 12: strLastErrorMsg = QStringLiteral("Archive header broken"); break;
    case 13: strLastErrorMsg = QStringLiteral("File is not RAR archive"); break;
    case 15: strLastErrorMsg = QStringLiteral("Cannot open file"); break;
    case RAR_LIBRARY_MISSING:
        strLastErrorMsg = QStringLiteral("The RAR library (libarchive) could not be loaded.");
        break;
    default: strLastErrorMsg = QStringLiteral("Unknown error"); break;
    }
}

void CTKUnrar::ProcessError(int code)
{
    switch (code) {
    case ERAR_BAD_DATA:
        // The password is mentioned only once one was given or the library has asked for one.
        strLastErrorMsg = m_passwordInvolved ? QStringLiteral("CRC error - Wrong password?") : QStringLiteral("CRC error");
        break;
    case ERAR_BAD_ARCHIVE: strLastErrorMsg = QStringLiteral("Bad volume"); break;
    case ERAR_UNKNOWN_FORMAT: strLastErrorMsg = QStringLiteral("Unknown archive format"); break;
    case ERAR_EOPEN: strLastErrorMsg = QStringLiteral("Volume open error"); break;
    case ERAR_ECREATE: strLastErrorMsg = QStringLiteral("File create error"); break;
    case ERAR_ECLOSE: strLastErrorMsg = QStringLiteral("File close error"); break;
    case ERAR_EREAD: strLastErrorMsg = QStringLiteral("Read error"); break;
    case ERAR_EWRITE: strLastErrorMsg = QStringLiteral("Write error"); break;
    case RAR_RELOCATION_FAILED: strLastErrorMsg = QStringLiteral("Post exactraction file relocation error"); break;
    case RAR_SIZE_BUDGET: strLastErrorMsg = QStringLiteral("Extraction size limit exceeded"); break;
    case RAR_TOTAL_BUDGET: strLastErrorMsg = QStringLiteral("Extraction total size limit exceeded"); break;
    case RAR_UNSAFE_NAME:
        strLastErrorMsg =
            QStringLiteral("Entry name leads outside the extraction folder or is a name Windows keeps for a device");
        break;
    default: strLastErrorMsg = QStringLiteral("Unknown error"); break;
    }
}

bool CTKUnrar::RarFiles_Process(const QString &archivePath, int mode, std::shared_ptr<CZIPFile> *listing, CZIP *zip,
                                const QStringList &items, const QString &folder, const QString &password,
                                bool boolUsePaths, QStringList *names, const QString &targetPath)
{
    if (listing)
        *listing = std::make_shared<CZIPFile>();

    // The extraction folder is handed on unchanged (no code-page conversion).
    if (mode != 0 && mode != 1 && mode != 2) {
        strLastErrorMsg = QStringLiteral("Unknown extraction mode");
        return false;
    }
    bool namesSlot0Used = false;
    // The list begins with one empty string, so it is not an empty list even when the archive has
    // no entries.
    if (mode == 2 && names)
        *names = QStringList{QString()};
    // Only extraction uses the folder and the items, and both are checked before the archive is
    // opened; the other modes pass them empty.
    if (mode == 0) {
        if (folder.trimmed().isEmpty()) {
            strLastErrorMsg = QStringLiteral("Bad extraction path");
            return false;
        }
        if (!Value_HasContent(items)) {
            strLastErrorMsg = QStringLiteral("Bad extraction data");
            return false;
        }
    }

    CRarLibraryArchive archive;
    const int open = archive.Open(archivePath, mode == 2 ? RAR_OM_LIST : RAR_OM_EXTRACT);
    if (open != 0) {
        OpenError(open);
        return false;
    }
    if (!password.isEmpty())
        m_passwordInvolved = true;

    const QString extractFolder = Path_AddBackslash(folder.trimmed());
    bool failed = false;
    bool written = false;
    QString remembered;
    RARHeaderDataEx header;
    int read = archive.ReadHeader(header);
    while (read == ERAR_SUCCESS) {
        const QString name = header.FileName;
        // A header that repeats the name just seen keeps the sizes already noted and adds no
        // second name.
        if (name != remembered) {
            m_entrySize = SizeHalves_Combine(qint32(header.UnpSizeHigh), qint32(header.UnpSize));
            m_entryPackedSize = SizeHalves_Combine(qint32(header.PackSizeHigh), qint32(header.PackSize));
            remembered = name;
            if (mode == 2 && names)
                Array_Item_Append(name, *names, namesSlot0Used, true);
        }

        int code = RAR_REQUEST_REJECTED;
        bool stop = false;
        if (mode == 2) {
            // The entry is passed over first and listed only when that succeeded; a failure ends
            // the listing with its error text.
            code = archive.ProcessFile(RAR_SKIP);
            if (code == ERAR_SUCCESS && listing) {
                auto item = std::make_shared<CZIPFileItem>();
                item->sFilename = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
                item->sPath = ArchiveEntry_Folder(name);
                if (header.Directory) {
                    item->boolAttribute_Directory = true;
                    // Clearing the name also keeps a directory out of mlngTotalFiles_Current
                    // below, which counts items that have a file name.
                    item->sFilename.clear();
                }
                item->lngSize_Compressed = qint64(m_entryPackedSize);
                item->lngSize_Uncompressed = qint64(m_entrySize);
                // These values stand when the stored date is invalid, because RARFileTimeToVBDate
                // then leaves its outputs alone.
                QDate date(1980, 1, 1);
                QTime time(0, 0);
                RARFileTimeToVBDate(header.FileTime, date, time);
                item->dteDate = date;
                item->dteTime = time;
                item->boolMethodStore = header.Method == 0x30;
                // With a CZIP the key comes from its running counter and its totals grow with each
                // item. Without one the number of items already listed serves as the key, 0 for
                // the first.
                if (zip) {
                    item->lngKey = zip->mlngItemKey++;
                    if (name.contains(QLatin1Char('\\')))
                        zip->boolZipItemsUseFolderNames = true;
                    if (!item->sFilename.isEmpty())
                        ++zip->mlngTotalFiles_Current;
                    zip->mlngTotalSize_Current += item->lngSize_Uncompressed;
                    zip->mlngTotalPSize_Current += item->lngSize_Compressed;
                } else {
                    item->lngKey = qint32((*listing)->varZIPItems().size());
                }
                (*listing)->ZIP_Item_Add(item);
            }
        } else if (mode == 1) {
            code = archive.ProcessFile(RAR_TEST);
        } else if (NameIsRequested(name, items)) {
            // The entry is written straight to its final name.
            QString target;
            bool safe = true;
            // The new path counts only for a request of exactly one name, and it still has to pass
            // the folder test below.
            if (!targetPath.isEmpty() && items.size() == 1) {
                target = targetPath;
            } else if (boolUsePaths) {
                QString relative;
                // The added separator marks a directory, so that its relative path, and with it
                // the target, ends in "\".
                safe = ArchiveEntry_RelativePath(header.Directory ? name + QLatin1Char('\\') : name, relative);
                target = extractFolder + relative;
            } else {
                // The bare file name goes through the same check, so device names and forbidden
                // characters are refused here too, as is a name that trims to nothing. With the
                // folder "C:\out\" the entry "a\b.txt" becomes "C:\out\b.txt".
                safe = ArchiveEntry_RelativePath(ArchiveEntry_FileName(name), target);
                target = extractFolder + target;
            }
            // One refused name ends the whole extraction with False; entries written before it
            // stay on disk.
            if (!safe || !Path_IsUnderFolder(target, extractFolder)) {
                archive.ProcessFile(RAR_SKIP);
                code = RAR_UNSAFE_NAME;
            } else if (header.Directory) {
                archive.ProcessFile(RAR_SKIP);
                // Without folder names there is nothing to make for a directory, and it counts as
                // done.
                code = (!boolUsePaths || Folder_CreateAllLevels(target)) ? ERAR_SUCCESS : ERAR_ECREATE;
            } else if (!Folder_CreateAllLevels(Path_GetFolder(target))) {
                archive.ProcessFile(RAR_SKIP);
                code = ERAR_ECREATE;
            } else {
                code = archive.ProcessFile(RAR_EXTRACT, target);
            }
            if (code == ERAR_SUCCESS) {
                written = true;
                // A request for one name is met by the first entry that matches, so the rest of
                // the archive is not read. With several names the loop runs on to the end.
                if (items.size() == 1)
                    stop = true;
            }
        } else {
            code = archive.ProcessFile(RAR_SKIP);
        }
        // This has to come before ProcessError, which chooses the text for bad data by this flag.
        if (archive.PasswordAsked())
            m_passwordInvolved = true;

        if (code != ERAR_SUCCESS) {
            ProcessError(code);
            failed = true;
            break;
        }
        if (stop)
            break;
        read = archive.ReadHeader(header);
    }
    // Asked once more for the last ReadHeader, which the test inside the loop did not cover.
    if (archive.PasswordAsked())
        m_passwordInvolved = true;
    // A header that cannot be read, other than at the end, is a failure.
    if (!failed && read != ERAR_SUCCESS && read != ERAR_END_ARCHIVE) {
        // Reached only when no entry failed, so an entry's own error text is not overwritten.
        // After an early stop read is still ERAR_SUCCESS and nothing is reported.
        ProcessError(read);
        failed = true;
    }
    archive.Close();
    if (failed)
        return false;
    // An extraction succeeds only when a requested entry was written.
    return mode != 0 || written;
}
