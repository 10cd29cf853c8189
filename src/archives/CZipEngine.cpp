/*
 * Reads and changes ZIP archives through libzip, which is loaded at run time on first use.
 * Listing, testing and extracting go through OpenForReading, which fills the entry table and the
 * name index that Matching searches; adding and removing open their own handle and rewrite the
 * archive when it is closed. Extraction turns names into entry indexes, checks each target and
 * streams the data to the file writer. The read handle stays open between extractions while path,
 * size and time of the archive are unchanged. Failures come back as ZipResult codes, which
 * GetErrorDescription puts into words.
 */
#include "archives/CZipEngine.h"

#include "archives/ArchiveEntryNames.h"
#include "archives/ArchiveFileWriter.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "platform/SharedLibrary.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// libzip is loaded at the first archive, not with the program: a start does not
// pay for it and the libraries it brings (libcrypto among them).
#define LZ_FUNCTIONS(X)                                                                                                \
    X(open) X(discard) X(close) X(get_error) X(error_code_zip) X(stat_init) X(stat_index) X(fread) X(fopen_index)     \
    X(file_get_error) X(fclose) X(source_free) X(source_file) X(set_file_compression) X(get_num_entries)              \
    X(file_set_external_attributes) X(file_get_external_attributes) X(file_add) X(delete)                           \
    X(compression_method_supported)

// One pointer for each function in the list above: X(fread) becomes the member zip_fread. decltype
// takes the types from zip.h without needing the library at link time, so a call with wrong
// arguments still fails to compile. A libzip function used in this code has to be added to the
// list first.
struct LibZipFunctions {
#define LZ_POINTER(name) decltype(&::zip_##name) zip_##name = nullptr;
    LZ_FUNCTIONS(LZ_POINTER)
#undef LZ_POINTER
};

#ifndef TARVO_LIBZIP_SOVERSION
#error "TARVO_LIBZIP_SOVERSION: the soname version of the libzip built against"
#endif

// The library the program was built against, under its soname: releases of
// the system name it differently (libzip.so.4, libzip.so.5).
constexpr int LibZipVersion = TARVO_LIBZIP_SOVERSION;

// The library file, its function pointers and the note whether the fallback name was used up. With
// a negative version the first attempt already goes by the name without a version, so linkTried
// starts true.
struct LibZip {
    SharedLibrary file{QStringLiteral("zip"), LibZipVersion};
    // Without the soname's file the development link libzip.so is tried;
    // not when a test named another library.
    bool linkTried = LibZipVersion < 0;
    LibZipFunctions functions;
};

// Made at the first call; C++ makes the start of a local static happen once, even with several
// threads.
LibZip &libZip()
{
    static LibZip instance;
    return instance;
}

// Loads the file and looks up the listed functions. They are gathered in found and copied only
// when complete, so a library that lacks one of them leaves lib.functions unchanged.
bool LibZip_Resolve(LibZip &lib)
{
    return lib.file.Load([&lib](SharedLibrary &file) {
        LibZipFunctions found;
        bool complete = true;
// After the first missing function the && skips the remaining lookups.
#define LZ_RESOLVE(name) complete = complete && file.Resolve("zip_" #name, found.zip_##name);
        LZ_FUNCTIONS(LZ_RESOLVE)
#undef LZ_RESOLVE
        if (complete)
            lib.functions = found;
        return complete;
    });
}
#undef LZ_FUNCTIONS

// True once the library's functions are at hand; tried once.
bool LibZip_Load()
{
    LibZip &lib = libZip();
    // Once a load was tried its result is given again, good or bad. Otherwise up to two names are
    // tried in this one call: the versioned one, then the one without a version.
    if (lib.file.Tried() || LibZip_Resolve(lib))
        return lib.file.Loaded();
    if (lib.linkTried)
        return false;
    // Noted before the attempt, so a fallback that fails is not repeated.
    lib.linkTried = true;
    lib.file.Set(QStringLiteral("zip"), -1);
    return LibZip_Resolve(lib);
}

// Hands out the pointers without loading anything. They are null until LibZip_Load has succeeded,
// so an operation must call that before its first use of lz().
const LibZipFunctions &lz()
{
    return libZip().functions;
}

} // namespace

// Names another library and rules out the fallback, so a library that cannot be loaded is really
// reported as missing.
void ZipLibrary_Set(const QString &name, int version)
{
    libZip().file.Set(name, version);
    libZip().linkTried = true;
}

// Goes back to the built-in name and makes the fallback available again.
void ZipLibrary_Default()
{
    libZip().file.Set(QStringLiteral("zip"), LibZipVersion);
    libZip().linkTried = LibZipVersion < 0;
}

// Asking for the name loads the library if that has not happened yet; the answer is empty when it
// cannot be loaded.
QString ZipLibrary_FileName()
{
    return LibZip_Load() ? libZip().file.FileName() : QString();
}

namespace {

constexpr int OpsysDos = ZIP_OPSYS_DOS;

// The result code of a libzip error: encryption and method first, then the
// code given for everything else.
int CodeOf(int libzipError, int otherwise)
{
    switch (libzipError) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP: return ZipResult_Encrypted;
    case ZIP_ER_COMPNOTSUPP: return ZipResult_MethodNotSupported;
    default: return otherwise;
    }
}

// Errors in reaching the file mean that it cannot be opened; other errors, such as a broken
// structure, count as not a ZIP archive. Encryption and method still come first, through CodeOf.
int OpenErrorCode(int libzipError)
{
    const bool unreadable = libzipError == ZIP_ER_NOENT || libzipError == ZIP_ER_OPEN || libzipError == ZIP_ER_READ
                            || libzipError == ZIP_ER_SEEK;
    return CodeOf(libzipError, unreadable ? ZipResult_CannotOpen : ZipResult_NotAZip);
}

// Whatever is neither encryption nor method counts as damaged data, such as the CRC mismatch
// libzip reports when an entry has been read to its end.
int ReadErrorCode(zip_error_t *error)
{
    return CodeOf(lz().zip_error_code_zip(error), ZipResult_DamagedEntry);
}

// Windows attributes of an entry from its external attributes.
int EntryAttributes(zip_uint8_t opsys, zip_uint32_t external, const QString &name)
{
    const bool folder = name.endsWith(QLatin1Char('\\'));
    int attributes = 0;
    if (opsys == ZIP_OPSYS_UNIX) {
        // Unix archivers keep the file mode in the upper 16 bits. External 0x81240000 gives
        // 0x8124, octal 100444: a regular file its owner cannot write, so read-only (1) and
        // archive (32) make 33.
        const mode_t mode = mode_t(external >> 16);
        if (S_ISDIR(mode))
            attributes |= 16;
        // A mode of 0 carries no permissions to judge by, so it does not make the entry read-only.
        if (mode != 0 && !(mode & S_IWUSR))
            attributes |= 1;
        const QString last = ArchiveEntry_Name_Normalize(name).section(QLatin1Char('\\'), -1, -1, QString::SectionSkipEmpty);
        if (last.startsWith(QLatin1Char('.')))
            attributes |= 2;
        if (!(attributes & 16) && !folder)
            attributes |= 32;
    } else {
        // Other systems are taken to store DOS attributes in the low six bits: read-only 1, hidden
        // 2, system 4, volume label 8, folder 16, archive 32.
        attributes = int(external & 0x3f);
    }
    // The trailing backslash makes it a folder even when the stored attributes do not say so.
    if (folder)
        attributes |= 16;
    return attributes;
}

QString HostOf(const QString &programPath)
{
    return HostPath_FromProgramPath(programPath.trimmed());
}

// The host file an archive rewrite replaces: a link's target (the link
// stays), the path itself when nothing is there yet. Empty when the archive
// is read-only, which a rewrite may not replace.
QString WritableArchiveHost(const QString &host)
{
    const HostFileInfo info = HostFile_Info(host);
    if (!info.exists)
        return host;
    // Bit 1 is the read-only attribute.
    if (info.isFolder || (info.attributes & 1))
        return QString();
    // A rename over the link would put a plain file in its place, so the rewrite goes to the file
    // it leads to. The canonical path is empty when it cannot be resolved; then the given path
    // serves.
    const QString target = QFileInfo(host).canonicalFilePath();
    return target.isEmpty() ? host : target;
}

// The 22 bytes of a ZIP archive without entries, written beside the archive
// and renamed over it: a full disk leaves the archive as it was.
bool WriteEmptyArchive(const QString &host)
{
    // The four bytes are the signature of the end-of-central-directory record; the 18 zero bytes
    // after it are its counts, sizes, offset and comment length, all 0.
    QByteArray eocd("PK\x05\x06", 4);
    eocd.append(18, '\0');
    const bool ok = TextFile_WriteBytesHost(host, eocd);
    Drives_Cache_Invalidate(host);
    return ok;
}

// libzip rewrites an archive into "<name>.XXXXXX" beside it (six letters or
// digits) and renames that over the archive; a program killed in between
// leaves the copy behind, one more at every kill. Such copies of this archive
// (regular files of this user, no links) go before the next rewrite.
// The copy of a killed rewrite is empty, or a ZIP that ends before the
// archive's closing record; anything else of that name ("Plane.zip.backup",
// a finished archive or a note) is the user's and stays.
bool RewriteCopy_IsUnfinished(const QString &path)
{
    QFile file(path);
    // What cannot be opened cannot be judged, so it counts as finished and stays.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size == 0)
        return true;
    // A copy with data in it starts with the signature of a local file header; a note or other
    // file does not.
    if (file.read(4) != QByteArray("PK\x03\x04", 4))
        return false;
    // The end-of-central-directory record lies within the last 22 bytes plus
    // the longest archive comment.
    const qint64 tail = qMin<qint64>(size, 22 + 0xFFFF);
    return file.seek(size - tail) && !file.read(tail).contains(QByteArray("PK\x05\x06", 4));
}

} // namespace

// Zip and RemoveFiles call this before they open the archive. The copy their own rewrite makes at
// zip_close has the same form of name, so this must not run during a rewrite.
void StaleRewriteCopies_Remove(const QString &host)
{
    const QFileInfo archive(host);
    const QString prefix = archive.fileName() + QLatin1Char('.');
    const QDir folder = archive.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        // For Plane.zip the prefix is "Plane.zip." with 10 characters, so only names of 16
        // characters go on, such as Plane.zip.a1B2c3.
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        bool random = true;
        for (qsizetype i = prefix.size(); i < name.size() && random; ++i) {
            const char16_t c = name.at(i).unicode();
            random = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        }
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        // lstat describes the name itself and does not follow a link. Type and owner are tested
        // before the content, so other files are not opened, and a copy that cannot be removed is
        // passed over.
        struct stat st {};
        if (random && ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            RewriteCopy_IsUnfinished(folder.filePath(name)))
            ::unlink(path.constData());
    }
}

// Percent saved, rounded: 200 bytes packed into 50 give 100 * 150 / 200 = 75. An entry that grew
// from 10 to 12 bytes gives -20, which becomes 0.
int ZipCompressionRatio_Get(quint64 size, quint64 compressedSize)
{
    // Without this an empty entry would divide by zero.
    if (size == 0)
        return 0;
    // Bounded in floating point before the rounding: a ratio far out of range
    // has no whole-number value.
    const double saved = 100.0 * (double(size) - double(compressedSize)) / double(size);
    return int(std::lround(std::clamp(saved, 0.0, 100.0)));
}

CZipEngine::CZipEngine() = default;

CZipEngine::~CZipEngine()
{
    Close();
}

// Replaces the list with one name; an empty string just clears it.
void CZipEngine::FilesToProcess_Set(const QString &names)
{
    m_files.clear();
    if (!names.isEmpty())
        m_files.append(names);
}

// Drops the handle and what was learned from the archive; harmless when nothing is open.
// zip_discard frees the handle without writing, so a Close does not change the archive.
void CZipEngine::Close()
{
    if (m_archive)
        lz().zip_discard(m_archive);
    m_archive = nullptr;
    m_openHost.clear();
    m_openProgramPath.clear();
    m_openHostOfName.clear();
    m_madeFolders.clear();
    m_openSize = -1;
    m_entries.clear();
    m_byUpperName.clear();
}

// A folder may be deleted once the extraction is over, so the next one must not take it as made.
// The open archive and its entry table stay.
void CZipEngine::Extraction_End()
{
    m_madeFolders.clear();
}

void CZipEngine::RaiseWarning(const QString &name, int code)
{
    if (Warning)
        Warning(name, code);
}

// Adds one element for each archive index, a blank one where the entry cannot be read, so a
// position in m_entries is also libzip's index. m_byUpperName keeps, under the upper-case name,
// the indexes of the entries sharing it, in archive order.
void CZipEngine::LoadEntries(zip *za)
{
    m_entries.clear();
    m_byUpperName.clear();
    const zip_int64_t count = lz().zip_get_num_entries(za, 0);
    m_entries.reserve(int(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        lz().zip_stat_init(&st);
        Entry e;
        // ZIP_FL_ENC_STRICT goes by the ZIP rules for names, CP437 unless the entry is marked as
        // UTF-8, and gives st.name as UTF-8 either way.
        if (lz().zip_stat_index(za, zip_uint64_t(i), ZIP_FL_ENC_STRICT, &st) == 0 && st.name) {
            e.name = ArchiveEntry_Name_Normalize(QString::fromUtf8(st.name));
            e.folder = e.name.endsWith(QLatin1Char('\\'));
            e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
            // An entry that states no method counts as supported. The 0 asks about unpacking, not
            // packing.
            e.methodSupported = !(st.valid & ZIP_STAT_COMP_METHOD)
                                || lz().zip_compression_method_supported(st.comp_method, 0);
            // Archive sizes are unsigned; one beyond the range of qint64 is capped instead of
            // turning negative.
            if (st.valid & ZIP_STAT_SIZE)
                e.size = qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
            if (st.valid & ZIP_STAT_MTIME)
                e.lastChange = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
        }
        if (!e.name.isEmpty()) {
            QList<int> &same = m_byUpperName[Name_UpperNtfs(e.name)];
            // The count before the append is the number of earlier twins: a.txt, A.TXT and a.txt
            // get 0, 1 and 2.
            e.occurrence = int(same.size());
            same.append(int(i));
        }
        m_entries.append(e);
    }
}

// Makes m_archive and the entry table ready for ZipFilename, reusing the open handle where it can.
// With checkConsistency it opens anew, since libzip makes its stricter checks only while opening.
int CZipEngine::OpenForReading(bool checkConsistency)
{
    // The archive's host path is looked up once while its name stays.
    if (ZipFilename != m_openProgramPath || m_openHostOfName.isEmpty()) {
        m_openProgramPath = ZipFilename;
        m_openHostOfName = HostOf(ZipFilename);
    }
    // A copy, because Close below empties the member.
    const QString host = m_openHostOfName;
    if (host.isEmpty())
        return ZipResult_CannotOpen;
    const HostFileInfo info = HostFile_Info(host);
    if (!info.exists || info.isFolder) {
        Close();
        return ZipResult_CannotOpen;
    }
    // An archive that extractions opened stays open while it is unchanged.
    if (m_archive && !checkConsistency && host == m_openHost && info.size == m_openSize
        && info.lastWrite == m_openTime)
        return ZipResult_Success;
    Close();
    if (!LibZip_Load())
        return ZipResult_LibraryMissing;

    int error = 0;
    zip_t *za = lz().zip_open(QFile::encodeName(host).constData(), ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0),
                         &error);
    if (!za)
        return OpenErrorCode(error);
    m_archive = za;
    m_openHost = host;
    // Size and time were taken before the opening, so a change in between shows as a difference at
    // the next call and the archive is opened again.
    m_openSize = info.size;
    m_openTime = info.lastWrite;

    LoadEntries(za);
    return ZipResult_Success;
}

// Gives the indexes of the entries that a name or pattern stands for. A pattern is held against
// the whole table; a plain name is one lookup and gives all its twins unless NameOccurrence picks
// one. Patterns ignore NameOccurrence.
QList<int> CZipEngine::Matching(const QString &pattern) const
{
    QList<int> found;
    const QString p = ArchiveEntry_Name_Normalize(pattern.trimmed());
    if (p.isEmpty())
        return found;
    if (p.contains(QLatin1Char('*')) || p.contains(QLatin1Char('?'))) {
        // Blank elements are left out, so a star does not pick entries that could not be read.
        for (int i = 0; i < m_entries.size(); ++i)
            if (!m_entries.at(i).name.isEmpty() && FileName_MatchesPattern(m_entries.at(i).name, p))
                found.append(i);
        return found;
    }
    const auto it = m_byUpperName.constFind(Name_UpperNtfs(p));
    if (it == m_byUpperName.cend())
        return found;
    if (NameOccurrence < 0)
        return it.value();
    // A number past the last twin gives an empty list, which Unzip reports as no match: with two
    // twins 0 and 1 find an entry, 2 finds none.
    if (NameOccurrence < it.value().size())
        found.append(it.value().at(NameOccurrence));
    return found;
}

// Sends one ListingFile event for each readable entry, in archive order. The Close at the start
// forces a fresh look at the file, and the one at the end leaves no handle behind.
int CZipEngine::ListZipContents()
{
    Close();
    const int open = OpenForReading(false);
    if (open != ZipResult_Success)
        return open;
    for (int i = 0; i < m_entries.size(); ++i) {
        zip_stat_t st;
        lz().zip_stat_init(&st);
        // Asked again for packed size, CRC and method, which LoadEntries does not store.
        if (lz().zip_stat_index(m_archive, zip_uint64_t(i), ZIP_FL_ENC_STRICT, &st) != 0)
            continue;
        ZipListingEvent ev;
        ev.sFilename = m_entries.at(i).name;
        const quint64 size = (st.valid & ZIP_STAT_SIZE) ? quint64(st.size) : 0;
        const quint64 packed = (st.valid & ZIP_STAT_COMP_SIZE) ? quint64(st.comp_size) : 0;
        ev.lSize = qint64(qMin<quint64>(size, quint64(std::numeric_limits<qint64>::max())));
        ev.lCompressedSize = qint64(qMin<quint64>(packed, quint64(std::numeric_limits<qint64>::max())));
        ev.nCompressionRatio = ZipCompressionRatio_Get(size, packed);
        // Starting values for the call below: an entry whose attributes cannot be read counts as
        // DOS with none set.
        zip_uint8_t opsys = OpsysDos;
        zip_uint32_t external = 0;
        lz().zip_file_get_external_attributes(m_archive, zip_uint64_t(i), 0, &opsys, &external);
        ev.xAttributes = EntryAttributes(opsys, external, ev.sFilename);
        ev.bCRCKnown = (st.valid & ZIP_STAT_CRC) != 0;
        // 0 is also a possible CRC, so bCRCKnown tells an absent value from a real 0.
        ev.lCRC = ev.bCRCKnown ? quint32(st.crc) : 0;
        ev.dtLastModified = m_entries.at(i).lastChange;
        ev.xMethod = (st.valid & ZIP_STAT_COMP_METHOD) ? int(st.comp_method) : 0;
        ev.bEncrypted = m_entries.at(i).encrypted;
        ev.nOccurrence = m_entries.at(i).occurrence;
        if (ListingFile)
            ListingFile(ev);
    }
    Close();
    return ZipResult_Success;
}

// Writes one entry and returns its code. Target, duplicate, encryption, method and folder are
// checked before the entry is opened, so the early returns have no zip_file handle to close.
int CZipEngine::ExtractEntry(int index, const Entry &entry)
{
    const QString folder = Path_AddBackslash(UnzipToFolder.trimmed());
    QString target;
    if (!TargetPathOverride.isEmpty()) {
        // The caller named the file and checked that it lies in its folder.
        if (entry.folder)
            return ZipResult_Success;
        target = TargetPathOverride;
    } else {
        if (PreservePaths) {
            QString relative;
            if (!ArchiveEntry_RelativePath(entry.name, relative))
                return ZipResult_UnsafeName;
            target = folder + relative;
        } else {
            // When folders are not kept, a folder entry has nothing to write, which is no failure.
            if (entry.folder)
                return ZipResult_Success;
            QString name;
            if (!ArchiveEntry_RelativePath(ArchiveEntry_FileName(entry.name), name))
                return ZipResult_UnsafeName;
            target = folder + name;
        }
        // Judges the finished path as a whole, in addition to the check of the name above.
        if (!Path_IsUnderFolder(target, folder))
            return ZipResult_UnsafeName;
    }
    // A folder entry makes its folder even when no file of the archive lies in it.
    if (entry.folder)
        return Folder_CreateAllLevels(target) ? ZipResult_Success : ZipResult_WriteFailed;
    // A second entry of the same name never replaces the file the first gave.
    const QString targetKey = Name_UpperNtfs(ProgramPath_Normalize(target));
    if (m_unzipTargets.contains(targetKey))
        return ZipResult_DuplicateEntry;
    if (entry.encrypted)
        return ZipResult_Encrypted;
    if (!entry.methodSupported)
        return ZipResult_MethodNotSupported;
    // Folders made for earlier entries of the same extraction are there.
    const QString targetFolder = Path_GetFolder(target);
    const QString folderKey = Name_UpperNtfs(targetFolder);
    if (!m_madeFolders.contains(folderKey)) {
        if (!Folder_CreateAllLevels(targetFolder))
            return ZipResult_WriteFailed;
        m_madeFolders.insert(folderKey);
    }

    zip_file_t *zf = lz().zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!zf)
        return ReadErrorCode(lz().zip_get_error(m_archive));
    // Passes libzip's answers on as they are: bytes read, 0 at the end, below 0 on an error. It
    // uses zf, so it must not be called after zip_fclose.
    const ArchiveDataReader reader = [zf](char *buffer, qint64 size) -> qint64 {
        return qint64(lz().zip_fread(zf, buffer, zip_uint64_t(size)));
    };
    bool timeSet = false;
    const ArchiveWriteResult written = ArchiveFile_Write(target, reader, entry.lastChange, timeSet);
    int code = ZipResult_Success;
    switch (written) {
    case ArchiveWriteResult::Ok: code = timeSet ? ZipResult_Success : ZipResult_TimeNotSet; break;
    case ArchiveWriteResult::CreateFailed:
    case ArchiveWriteResult::WriteFailed: code = ZipResult_WriteFailed; break;
    // The error belongs to zf and has to be read before zip_fclose frees it.
    case ArchiveWriteResult::ReadFailed: code = ReadErrorCode(lz().zip_file_get_error(zf)); break;
    case ArchiveWriteResult::BudgetExceeded: code = ZipResult_SizeBudget; break;
    case ArchiveWriteResult::TotalBudgetExceeded: code = ZipResult_TotalBudget; break;
    case ArchiveWriteResult::PlaceFailed: code = ZipResult_NotPlaced; break;
    case ArchiveWriteResult::NameTooLong: code = ZipResult_NameTooLong; break;
    }
    lz().zip_fclose(zf);
    // Only a file that is in place is recorded, so when the first of two twins fails, the second
    // may still be written.
    if (written == ArchiveWriteResult::Ok) {
        m_written.append(target);
        m_unzipTargets.insert(targetKey);
    }
    return code;
}

// Extracts the matches of the names in m_files. A failed entry normally does not keep the others
// from being tried, and m_written lists the files that are in place, whatever the code returned.
int CZipEngine::Unzip()
{
    m_written.clear();
    // Duplicates are refused within one call only; files from an earlier Unzip do not count.
    m_unzipTargets.clear();
    const int open = OpenForReading(false);
    if (open != ZipResult_Success)
        return open;
    int result = ZipResult_Success;
    auto keep = [&result](int code) {
        // A hard failure outranks a file that is in place with a missing detail.
        if (code == ZipResult_Success)
            return;
        // The first hard failure stays: time not set, write failed, damaged entry gives write
        // failed.
        if (result == ZipResult_Success || result == ZipResult_TimeNotSet || result == ZipResult_AttributesNotSet)
            result = code;
    };
    for (const QString &pattern : std::as_const(m_files)) {
        const QList<int> matches = Matching(pattern);
        if (matches.isEmpty())
            keep(ZipResult_NoMatch);
        for (const int index : matches) {
            keep(ExtractEntry(index, m_entries.at(index)));
            // Past the budget nothing more is written; what is written stays.
            if (result == ZipResult_TotalBudget)
                return result;
        }
    }
    return result;
}

// Unpacks up to maxBytes from the beginning of one entry into memory; no file is written. A
// shorter entry gives what it has, and after a failure start is empty.
int CZipEngine::EntryStart_Read(const QString &name, int occurrence, qint64 maxBytes, QByteArray &start)
{
    start.clear();
    const int open = OpenForReading(false);
    if (open != ZipResult_Success)
        return open;
    // An unknown name gives an empty list, so any occurrence is then out of range. Wildcards are
    // not expanded here, and a twin is named by its number.
    const QList<int> same = m_byUpperName.value(Name_UpperNtfs(ArchiveEntry_Name_Normalize(name.trimmed())));
    if (occurrence < 0 || occurrence >= same.size())
        return ZipResult_NoMatch;
    const int index = same.at(occurrence);
    const Entry &entry = m_entries.at(index);
    if (entry.folder)
        return ZipResult_NoMatch;
    if (entry.encrypted)
        return ZipResult_Encrypted;
    if (!entry.methodSupported)
        return ZipResult_MethodNotSupported;
    zip_file_t *zf = lz().zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!zf)
        return ReadErrorCode(lz().zip_get_error(m_archive));
    // Only what is asked for is unpacked, whatever the entry declares.
    const qint64 wanted = qMax<qint64>(0, maxBytes);
    start.resize(wanted);
    qint64 got = 0;
    int result = ZipResult_Success;
    // zip_fread may give less than asked for: 100 bytes can come as 60 and then 40. A 0 is the end
    // of the entry.
    while (got < wanted) {
        const zip_int64_t n = lz().zip_fread(zf, start.data() + got, zip_uint64_t(wanted - got));
        if (n < 0) {
            result = ReadErrorCode(lz().zip_file_get_error(zf));
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    lz().zip_fclose(zf);
    // Cuts the buffer to what was read; after an error the bytes already read are dropped too.
    start.resize(result == ZipResult_Success ? got : 0);
    return result;
}

// Sums the declared sizes of the files that m_files matches, without unpacking anything. The
// answer is -1 when the archive cannot be opened or a matched file has no known size; a name
// without a match adds nothing.
qint64 CZipEngine::UnpackedSize()
{
    if (OpenForReading(false) != ZipResult_Success)
        return -1;
    qint64 total = 0;
    // *.txt and a.txt can both match the same entry, which must count once.
    QSet<int> counted;
    for (const QString &pattern : std::as_const(m_files)) {
        for (const int index : Matching(pattern)) {
            const Entry &e = m_entries.at(index);
            if (e.folder || counted.contains(index))
                continue;
            if (e.size < 0)
                return -1;
            counted.insert(index);
            // Compares with the room left instead of adding first, as the addition could overflow.
            // A sum too large stays at the greatest qint64.
            total = e.size > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                                           : total + e.size;
        }
    }
    return total;
}

// Opening with checkConsistency tests the structure; checkData also reads the file entries.
// Skipped entries raise a warning and leave the result alone. The first failure is returned, but
// the entries after it are still read.
int CZipEngine::TestZipFile(bool checkData)
{
    Close();
    const int open = OpenForReading(true);
    if (open != ZipResult_Success)
        return open;
    int result = ZipResult_Success;
    if (checkData) {
        // One buffer per thread, kept from test to test, so its 256 KB are not allocated each
        // time.
        thread_local QByteArray buffer(256 * 1024, Qt::Uninitialized);
        for (int i = 0; i < m_entries.size(); ++i) {
            const Entry &e = m_entries.at(i);
            if (e.folder)
                continue;
            if (e.encrypted) {
                RaiseWarning(e.name, ZipWarning_EncryptedSkipped);
                continue;
            }
            if (!e.methodSupported) {
                RaiseWarning(e.name, ZipWarning_MethodSkipped);
                continue;
            }
            zip_file_t *zf = lz().zip_fopen_index(m_archive, zip_uint64_t(i), 0);
            if (!zf) {
                if (result == ZipResult_Success)
                    result = ReadErrorCode(lz().zip_get_error(m_archive));
                continue;
            }
            zip_int64_t n = 0;
            // The data itself is not needed: reading to the end makes libzip compare the CRC.
            while ((n = lz().zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            }
            if (n < 0 && result == ZipResult_Success)
                result = ReadErrorCode(lz().zip_file_get_error(zf));
            lz().zip_fclose(zf);
        }
    }
    Close();
    return result;
}

// Adds the files of m_files and creates the archive when there is none. libzip only notes the
// changes until zip_close, which reads the sources and writes the new archive, so a zip_discard
// before that leaves the old one untouched.
int CZipEngine::Zip()
{
    Close();
    // Tested separately, because WritableArchiveHost answers with an empty string for a read-only
    // archive, which has a code of its own.
    if (HostOf(ZipFilename).isEmpty())
        return ZipResult_CannotOpen;
    const QString host = WritableArchiveHost(HostOf(ZipFilename));
    if (host.isEmpty())
        return ZipResult_ArchiveNotWritten;

    // The files to add, in the order given.
    QStringList sources;
    // A std::function, so that the lambda can call itself. A folder becomes its *.* pattern, and a
    // pattern gives the files of its folder. With ProcessSubfolders C:\x\*.txt leads on to
    // C:\x\sub\*.txt.
    std::function<void(const QString &)> expand = [&](const QString &path) {
        if (FilePath_HasWildcards(path)) {
            const QString folder = Path_GetFolder(path);
            const QString pattern = Path_GetFileName(path);
            QList<FolderEntry> entries;
            Folder_Entries_Get(folder, pattern, entries);
            for (const FolderEntry &e : std::as_const(entries))
                if (!e.info.isFolder)
                    sources.append(folder + e.name);
            if (ProcessSubfolders) {
                // Subfolders are listed with *.*, as a pattern like *.txt would miss those whose
                // names do not fit it.
                Folder_Entries_Get(folder, QStringLiteral("*.*"), entries);
                // Linked folders are not entered: a link to a folder above would make the
                // recursion endless.
                for (const FolderEntry &e : std::as_const(entries))
                    if (e.info.isFolder && !e.info.isSymLink)
                        expand(folder + e.name + QLatin1Char('\\') + pattern);
            }
        } else if (Folder_Exists(Path_AddBackslash(path))) {
            expand(Path_AddBackslash(path) + QStringLiteral("*.*"));
        } else if (File_Exists(path)) {
            sources.append(path);
        } else {
            RaiseWarning(path, ZipWarning_SourceMissing);
        }
    };
    for (const QString &path : std::as_const(m_files))
        expand(path.trimmed());

    if (!LibZip_Load())
        return ZipResult_LibraryMissing;
    StaleRewriteCopies_Remove(host);
    int error = 0;
    zip_t *za = lz().zip_open(QFile::encodeName(host).constData(), ZIP_CREATE, &error);
    if (!za)
        return OpenErrorCode(error);

    const QString base = BasePath.trimmed();
    for (const QString &source : std::as_const(sources)) {
        QString name;
        if (PreservePaths) {
            // With the base C:\data, C:\data\x\a.txt becomes x\a.txt. The added backslash keeps
            // C:\database from matching. A file outside the base loses only its drive.
            if (!base.isEmpty() && source.startsWith(Path_AddBackslash(base), Qt::CaseInsensitive)) {
                name = source.mid(Path_AddBackslash(base).size());
            } else {
                QString root, rest;
                Path_SplitDrive(source, root, rest);
                name = rest;
            }
        } else {
            name = Path_GetFileName(source);
        }
        // A negative answer becomes 0; its set bits would otherwise all pass the mask used below.
        int attributes = qMax(0, File_Attributes_Get(source));
        if (ZipPreprocessingFile)
            ZipPreprocessingFile(name, source, attributes);
        // ZIP names are relative and use forward slashes, so \docs\a.txt is stored as docs/a.txt.
        // A name with nothing left is skipped.
        QString stored = ArchiveEntry_Name_Normalize(name);
        while (stored.startsWith(QLatin1Char('\\')))
            stored.remove(0, 1);
        stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (stored.isEmpty())
            continue;

        const QString sourceHost = HostOf(source);
        zip_source_t *src = lz().zip_source_file(za, QFile::encodeName(sourceHost).constData(), 0, -1);
        if (!src) {
            lz().zip_discard(za);
            return ZipResult_SourceUnreadable;
        }
        // ZIP_FL_OVERWRITE replaces an entry of the same name, where the call would fail without
        // it.
        const zip_int64_t index =
            lz().zip_file_add(za, stored.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        if (index < 0) {
            // libzip takes over src only when the add succeeds. After a failure it is still ours
            // to free; after a success freeing it here would free it twice.
            lz().zip_source_free(src);
            lz().zip_discard(za);
            return ZipResult_ArchiveNotWritten;
        }
        lz().zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(CompressionLevel));
        // The mask 0x3e drops the read-only bit: attributes 33 are stored as 32.
        lz().zip_file_set_external_attributes(za, zip_uint64_t(index), 0, OpsysDos, zip_uint32_t(attributes & 0x3e));
    }
    // A failed zip_close leaves the handle alive, so its error can be read and zip_discard must
    // follow. Sources are read only now, which is why open and read errors here are put down to a
    // file to add.
    if (lz().zip_close(za) != 0) {
        const int code = lz().zip_error_code_zip(lz().zip_get_error(za));
        lz().zip_discard(za);
        Drives_Cache_Invalidate(host);
        return (code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_NOENT) ? ZipResult_SourceUnreadable
                                                                                  : ZipResult_ArchiveNotWritten;
    }
    Drives_Cache_Invalidate(host);
    return ZipResult_Success;
}

// Deletes the entries that m_files matches. A name without a match gives ZipResult_NoMatch, yet
// the matches of the other names are still deleted. Unlike in Zip, a missing archive is an error.
int CZipEngine::RemoveFiles()
{
    Close();
    if (HostOf(ZipFilename).isEmpty() || !HostFile_Info(HostOf(ZipFilename)).exists)
        return ZipResult_CannotOpen;
    const QString host = WritableArchiveHost(HostOf(ZipFilename));
    if (host.isEmpty())
        return ZipResult_ArchiveNotWritten;
    if (!LibZip_Load())
        return ZipResult_LibraryMissing;
    StaleRewriteCopies_Remove(host);
    int error = 0;
    zip_t *za = lz().zip_open(QFile::encodeName(host).constData(), 0, &error);
    if (!za)
        return OpenErrorCode(error);
    // Matching needs the entry table, but this handle does not come from OpenForReading, so the
    // table is filled here and emptied once the indexes are gathered.
    LoadEntries(za);

    QList<int> doomed;
    int result = ZipResult_Success;
    for (const QString &pattern : std::as_const(m_files)) {
        const QList<int> matches = Matching(pattern);
        if (matches.isEmpty())
            result = ZipResult_NoMatch;
        // Each index is kept once; a repeated one would spoil the comparison with the number of
        // entries below.
        for (const int i : matches)
            if (!doomed.contains(i))
                doomed.append(i);
    }
    const bool emptied = !doomed.isEmpty() && doomed.size() == m_entries.size();
    m_entries.clear();
    m_byUpperName.clear();
    // With nothing to delete the handle is discarded, which spares a rewrite of the archive.
    if (doomed.isEmpty()) {
        lz().zip_discard(za);
        return result;
    }
    // libzip would delete an archive left without entries: the archive
    // stays, empty, replaced whole by a rename.
    if (emptied) {
        lz().zip_discard(za);
        return WriteEmptyArchive(host) ? result : ZipResult_ArchiveNotWritten;
    }
    // zip_delete only marks an entry, so the other indexes do not shift during the loop.
    for (const int i : std::as_const(doomed))
        lz().zip_delete(za, zip_uint64_t(i));
    if (lz().zip_close(za) != 0) {
        lz().zip_discard(za);
        Drives_Cache_Invalidate(host);
        return ZipResult_ArchiveNotWritten;
    }
    Drives_Cache_Invalidate(host);
    return result;
}

// Kind 1 reads code as a ZipWarning, other kinds read it as a ZipResult. A number without a text
// of its own gets a general one, so a new code needs a case here.
QString CZipEngine::GetErrorDescription(int kind, int code)
{
    if (kind == 1) {
        switch (code) {
        case ZipWarning_None: return QStringLiteral("No warning.");
        case ZipWarning_EncryptedSkipped:
            return QStringLiteral("An encrypted entry was not checked: the program reads no encrypted entries.");
        case ZipWarning_MethodSkipped:
            return QStringLiteral("An entry uses a compression method that is not supported and was not checked.");
        case ZipWarning_SourceMissing: return QStringLiteral("A file to add was not found and was left out.");
        default: return QStringLiteral("Unknown warning.");
        }
    }
    switch (code) {
    case ZipResult_Success: return QStringLiteral("Success.");
    case ZipResult_CannotOpen: return QStringLiteral("The archive could not be opened.");
    case ZipResult_NotAZip: return QStringLiteral("The file is not a ZIP archive, or the archive is damaged.");
    case ZipResult_DamagedEntry: return QStringLiteral("The entry's data is damaged (its check value does not match).");
    case ZipResult_Encrypted: return QStringLiteral("The entry is encrypted; the program reads no encrypted entries.");
    case ZipResult_MethodNotSupported: return QStringLiteral("The entry uses a compression method that is not supported.");
    case ZipResult_WriteFailed:
        return QStringLiteral("The file could not be written (no access to the folder, or the disk is full).");
    case ZipResult_NoMatch: return QStringLiteral("No entry of the archive has that name.");
    case ZipResult_UnsafeName:
        return QStringLiteral("The entry's name leads outside the target folder, holds characters that a file "
                              "name cannot hold, or is a name Windows keeps for a device (such as CON or NUL).");
    case ZipResult_SizeBudget: return QStringLiteral("The entry expands beyond the size one entry may write.");
    case ZipResult_TotalBudget:
        return QStringLiteral("The files extracted together expand beyond the size one extraction may write.");
    case ZipResult_NoSpace: return QStringLiteral("The target folder's disk has not enough free space.");
    case ZipResult_DuplicateEntry:
        return QStringLiteral("The archive holds another entry of the same name; it was not extracted over the first.");
    case ZipResult_ArchiveNotWritten:
        return QStringLiteral("The archive could not be written (it is read-only, no access, or the disk is full).");
    case ZipResult_SourceUnreadable: return QStringLiteral("A file to add could not be read.");
    case ZipResult_NotPlaced:
        return QStringLiteral("The extracted file could not replace the existing file (it is read-only or a folder).");
    case ZipResult_TimeNotSet:
        return QStringLiteral("The file was extracted, but its date and time could not be set.");
    case ZipResult_AttributesNotSet:
        return QStringLiteral("The file was extracted, but its attributes could not be set.");
    case ZipResult_LibraryMissing: return QStringLiteral("The ZIP library (libzip) could not be loaded.");
    case ZipResult_NameTooLong:
        return QStringLiteral("The entry's name, or its path in the target folder, is longer than the file "
                              "system allows.");
    default: return QStringLiteral("Unknown error.");
    }
}
