#include "archives/MTKUnrar.h"

#include "archives/ArchiveEntryNames.h"
#include "archives/ArchiveFileWriter.h"
#include "platform/Drives.h"
#include "platform/SharedLibrary.h"

#include <QDateTime>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <ctime>

using namespace rarlib;

namespace {

const QByteArray Rar4Signature("Rar!\x1a\x07\x00", 7);
const QByteArray Rar5Signature("Rar!\x1a\x07\x01\x00", 8);

// What the archive's own block header says of one file entry.
struct BlockFacts {
    bool found = false;
    qint64 packSize = 0;
    qint64 unpSize = 0;
    quint32 crc = 0;
    bool crcKnown = false;
    quint32 dosTime = 0;
    bool dosTimeKnown = false;
    int unpVer = 0;
    int method = 0x30;
    quint32 attributes = 0;
    quint32 flags = 0;
    bool encrypted = false;
    bool splitAfter = false;
};

quint32 Le32(const QByteArray &b, qsizetype at)
{
    if (at + 4 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 Le16(const QByteArray &b, qsizetype at)
{
    if (at + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// A RAR 5 variable-length number; false when the bytes end first.
bool Vint(const QByteArray &b, qsizetype &at, quint64 &value)
{
    value = 0;
    for (int shift = 0; shift < 64 && at < b.size(); shift += 7) {
        const uchar c = uchar(b.at(at++));
        value |= quint64(c & 0x7f) << shift;
        if (!(c & 0x80))
            return true;
    }
    return false;
}

quint32 DosTimeOf(qint64 unixTime)
{
    const std::time_t t = std::time_t(unixTime);
    std::tm tm {};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80)
        return 0;
    return quint32(tm.tm_year - 80) << 25 | quint32(tm.tm_mon + 1) << 21 | quint32(tm.tm_mday) << 16
           | quint32(tm.tm_hour) << 11 | quint32(tm.tm_min) << 5 | quint32(tm.tm_sec / 2);
}

// Walks RAR 4 blocks from an offset to the first file block.
bool ScanRar4(QFile &f, qint64 at, BlockFacts &facts, bool &headersEncrypted)
{
    for (int guard = 0; guard < 256; ++guard) {
        if (!f.seek(at))
            return false;
        const QByteArray head = f.read(11);
        if (head.startsWith(Rar4Signature)) {
            at += Rar4Signature.size();
            continue;
        }
        if (head.size() < 7)
            return false;
        const int type = uchar(head.at(2));
        const quint16 flags = Le16(head, 3);
        const quint16 size = Le16(head, 5);
        if (size < 7)
            return false;
        if (type == 0x73 && (flags & 0x0080))
            headersEncrypted = true;
        if (type == 0x74) {
            if (!f.seek(at))
                return false;
            const QByteArray h = f.read(size);
            if (h.size() < 32)
                return false;
            facts.flags = flags;
            facts.packSize = Le32(h, 7);
            facts.unpSize = Le32(h, 11);
            facts.crc = Le32(h, 16);
            facts.crcKnown = true;
            facts.dosTime = Le32(h, 20);
            facts.dosTimeKnown = true;
            facts.unpVer = uchar(h.at(24));
            facts.method = uchar(h.at(25));
            facts.attributes = Le32(h, 28);
            if ((flags & 0x0100) && h.size() >= 40) {
                facts.packSize |= qint64(Le32(h, 32)) << 32;
                facts.unpSize |= qint64(Le32(h, 36)) << 32;
            }
            facts.encrypted = (flags & 0x0004) != 0;
            facts.splitAfter = (flags & 0x0002) != 0;
            facts.found = true;
            return true;
        }
        qint64 add = 0;
        if (flags & 0x8000)
            add = Le32(head, 7);
        at += size + add;
    }
    return false;
}

// One RAR 5 block head: the header's bytes, its common fields and where the
// block ends. False when the bytes end first or the head makes no sense.
struct Rar5Block {
    QByteArray header;  // from the block's type on
    qsizetype fieldsEnd = 0; // where the type-specific fields begin in header
    quint64 type = 0, flags = 0, extraSize = 0, dataSize = 0;
    qint64 end = 0;     // offset of the next block
};

bool Rar5Block_Read(QFile &f, qint64 at, Rar5Block &block)
{
    if (!f.seek(at))
        return false;
    const QByteArray head = f.read(16);
    qsizetype pos = 4;
    quint64 headerSize = 0;
    if (!Vint(head, pos, headerSize) || headerSize == 0 || headerSize > 2 * 1024 * 1024)
        return false;
    const qint64 headerStart = at + pos;
    if (!f.seek(headerStart))
        return false;
    block.header = f.read(qint64(headerSize));
    if (quint64(block.header.size()) < headerSize)
        return false;
    qsizetype p = 0;
    block.extraSize = block.dataSize = 0;
    if (!Vint(block.header, p, block.type) || !Vint(block.header, p, block.flags))
        return false;
    if ((block.flags & 0x0001) && !Vint(block.header, p, block.extraSize))
        return false;
    if ((block.flags & 0x0002) && !Vint(block.header, p, block.dataSize))
        return false;
    block.fieldsEnd = p;
    block.end = headerStart + qint64(headerSize) + qint64(block.dataSize);
    return true;
}

// Walks RAR 5 blocks from an offset to the first file block.
bool ScanRar5(QFile &f, qint64 at, BlockFacts &facts, bool &headersEncrypted)
{
    for (int guard = 0; guard < 256; ++guard) {
        if (!f.seek(at))
            return false;
        if (f.read(Rar5Signature.size()) == Rar5Signature) {
            at += Rar5Signature.size();
            continue;
        }
        Rar5Block block;
        if (!Rar5Block_Read(f, at, block))
            return false;
        const QByteArray &h = block.header;
        qsizetype p = block.fieldsEnd;
        const quint64 type = block.type, flags = block.flags, extraSize = block.extraSize, dataSize = block.dataSize;
        if (type == 4)
            headersEncrypted = true;
        if (type == 2) {
            quint64 fileFlags = 0, unpSize = 0, attributes = 0, compression = 0, hostOs = 0, nameLength = 0;
            if (!Vint(h, p, fileFlags) || !Vint(h, p, unpSize) || !Vint(h, p, attributes))
                return false;
            if (fileFlags & 0x0002) {
                facts.dosTime = DosTimeOf(Le32(h, p));
                facts.dosTimeKnown = facts.dosTime != 0;
                p += 4;
            }
            if (fileFlags & 0x0004) {
                facts.crc = Le32(h, p);
                facts.crcKnown = true;
                p += 4;
            }
            if (!Vint(h, p, compression) || !Vint(h, p, hostOs) || !Vint(h, p, nameLength))
                return false;
            p += qsizetype(nameLength);
            // Extra records: type 1 is the file's encryption record.
            const qsizetype extraEnd = h.size();
            qsizetype e = extraEnd - qsizetype(extraSize);
            while (extraSize > 0 && e < extraEnd) {
                quint64 recordSize = 0, recordType = 0;
                qsizetype r = e;
                if (!Vint(h, r, recordSize))
                    break;
                const qsizetype next = r + qsizetype(recordSize);
                if (!Vint(h, r, recordType))
                    break;
                if (recordType == 1)
                    facts.encrypted = true;
                e = next;
            }
            facts.flags = quint32(flags);
            facts.packSize = qint64(dataSize);
            facts.unpSize = qint64(unpSize);
            facts.unpVer = 50;
            facts.method = 0x30 + int((compression >> 7) & 7);
            facts.attributes = quint32(attributes);
            facts.splitAfter = (flags & 0x0010) != 0;
            facts.found = true;
            return true;
        }
        at = block.end;
    }
    return false;
}

// True when the archive's chain of blocks ends whole: at its end-of-archive
// block, or (RAR 4, whose oldest archives have none) exactly at the end of
// the file after a complete block. A file cut short inside a block, or a
// RAR 5 archive without its end block, is not whole, even where the reader
// takes the missing bytes for the end of the archive.
bool BlockChain_IsWhole(QFile &f, bool rar5)
{
    const qint64 fileSize = f.size();
    qint64 at = rar5 ? Rar5Signature.size() : Rar4Signature.size();
    for (int guard = 0; guard < 1000000; ++guard) {
        if (at == fileSize)
            return !rar5;
        if (!f.seek(at))
            return false;
        if (rar5) {
            Rar5Block block;
            if (!Rar5Block_Read(f, at, block) || block.end > fileSize || block.end <= at)
                return false;
            if (block.type == 5)
                return true;
            at = block.end;
        } else {
            const QByteArray head = f.read(11);
            if (head.size() < 7)
                return false;
            const int type = uchar(head.at(2));
            const quint16 flags = Le16(head, 3);
            const quint16 size = Le16(head, 5);
            if (size < 7)
                return false;
            qint64 add = 0;
            if (flags & 0x8000) {
                if (head.size() < 11)
                    return false;
                add = Le32(head, 7);
            }
            // A file block of 4 GiB or more keeps the high half of its packed size.
            if (type == 0x74 && (flags & 0x0100)) {
                if (!f.seek(at))
                    return false;
                const QByteArray h = f.read(size);
                if (h.size() < 36)
                    return false;
                add |= qint64(Le32(h, 32)) << 32;
            }
            const qint64 next = at + size + add;
            if (next > fileSize)
                return false;
            if (type == 0x7b)
                return true;
            at = next;
        }
    }
    return false;
}

// libarchive is loaded at the first RAR archive opened, not with the
// program: most starts never read one. Its headers give the types only.
#define LA_FUNCTIONS(X)                                                                                             \
    X(read_new) X(read_support_format_rar) X(read_support_format_rar5) X(read_open_filename) X(read_free)          \
    X(read_next_header) X(read_header_position) X(read_data_skip) X(read_data) X(entry_pathname_utf8)             \
    X(entry_pathname_w) X(entry_pathname) X(entry_filetype) X(entry_size_is_set) X(entry_size)                    \
    X(entry_is_data_encrypted) X(entry_mtime_is_set) X(entry_mtime)

struct LibArchiveFunctions {
#define LA_POINTER(name) decltype(&::archive_##name) name = nullptr;
    LA_FUNCTIONS(LA_POINTER)
#undef LA_POINTER
};

struct LibArchive {
    SharedLibrary file{QStringLiteral("archive"), 13};
    LibArchiveFunctions functions;
};

LibArchive &libArchive()
{
    static LibArchive instance;
    return instance;
}

// True once the library's functions are at hand; tried once.
bool LibArchive_Load()
{
    LibArchive &lib = libArchive();
    return lib.file.Load([&lib](SharedLibrary &file) {
        LibArchiveFunctions found;
        bool complete = true;
#define LA_RESOLVE(name) complete = complete && file.Resolve("archive_" #name, found.name);
        LA_FUNCTIONS(LA_RESOLVE)
#undef LA_RESOLVE
        if (complete)
            lib.functions = found;
        return complete;
    });
}

const LibArchiveFunctions &la()
{
    return libArchive().functions;
}

} // namespace

struct CRarLibraryArchive::State {
    QString archivePath; // program path
    QString host;
    int openMode = RAR_OM_LIST;
    bool rar5 = false;
    bool headersEncrypted = false;
    struct archive *a = nullptr;
    QFile blocks;                // the archive, for its block headers
    BlockFacts current;          // of the last header read
    qint64 currentSize = 0;
    QDateTime currentTime;
    bool currentIsFolder = false;
    bool headerPending = false;  // a header was read and not yet processed
    bool volumeChangePending = false;
};

void rarlib::RarLibrary_Set(const QString &name, int version)
{
    libArchive().file.Set(name, version);
}

CRarLibraryArchive::CRarLibraryArchive() : d(std::make_unique<State>()) {}

CRarLibraryArchive::~CRarLibraryArchive()
{
    Close();
}

int CRarLibraryArchive::Open(const QString &archivePath, int openMode)
{
    Close();
    d->archivePath = archivePath;
    d->openMode = openMode;
    d->host = HostPath_FromProgramPath(archivePath.trimmed());
    d->blocks.setFileName(d->host);
    if (d->host.isEmpty() || !d->blocks.open(QIODevice::ReadOnly))
        return 15;
    const QByteArray start = d->blocks.read(8);
    if (start.startsWith(Rar5Signature))
        d->rar5 = true;
    else if (!start.startsWith(Rar4Signature))
        return 13;

    if (!LibArchive_Load())
        return RAR_LIBRARY_MISSING;
    d->a = la().read_new();
    if (!d->a)
        return 11;
    la().read_support_format_rar(d->a);
    la().read_support_format_rar5(d->a);
    if (la().read_open_filename(d->a, QFile::encodeName(d->host).constData(), 64 * 1024) != ARCHIVE_OK) {
        la().read_free(d->a);
        d->a = nullptr;
        return 12;
    }
    return 0;
}

int CRarLibraryArchive::ReadHeader(RARHeaderDataEx &header)
{
    if (!d->a)
        return ERAR_BAD_ARCHIVE;
    // The header after an entry that continues in a next volume needs that
    // volume, and every volume change is refused.
    if (d->volumeChangePending)
        return ERAR_EOPEN;
    if (d->headerPending) {
        // The previous entry was never processed: pass over it.
        ProcessFile(RAR_SKIP);
    }

    struct archive_entry *entry = nullptr;
    const int r = la().read_next_header(d->a, &entry);
    if (r == ARCHIVE_EOF)
        return BlockChain_IsWhole(d->blocks, d->rar5) ? ERAR_END_ARCHIVE : ERAR_BAD_DATA;

    BlockFacts facts;
    bool headersEncrypted = false;
    const qint64 position = la().read_header_position(d->a);
    if (position >= 0) {
        if (d->rar5)
            ScanRar5(d->blocks, position, facts, headersEncrypted);
        else
            ScanRar4(d->blocks, position, facts, headersEncrypted);
    }
    if (headersEncrypted)
        d->headersEncrypted = true;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
        if (d->headersEncrypted)
            m_passwordAsked = true;
        return ERAR_BAD_DATA;
    }

    QString name;
    if (const char *utf8 = la().entry_pathname_utf8(entry))
        name = QString::fromUtf8(utf8);
    else if (const wchar_t *wide = la().entry_pathname_w(entry))
        name = QString::fromWCharArray(wide);
    else if (const char *local = la().entry_pathname(entry))
        name = QFile::decodeName(local);
    name = ArchiveEntry_Name_Normalize(name);
    const bool directory = la().entry_filetype(entry) == AE_IFDIR;
    while (directory && name.endsWith(QLatin1Char('\\')))
        name.chop(1);

    const qint64 size = la().entry_size_is_set(entry) ? qint64(la().entry_size(entry)) : 0;
    // Facts read from the blocks count only when they describe this entry.
    if (facts.found && !directory && facts.unpSize != size)
        facts = BlockFacts();
    if (!facts.found) {
        facts.packSize = size;
        facts.unpSize = size;
        facts.encrypted = la().entry_is_data_encrypted(entry) != 0;
    }
    if (!facts.dosTimeKnown && la().entry_mtime_is_set(entry))
        facts.dosTime = DosTimeOf(qint64(la().entry_mtime(entry)));

    header = RARHeaderDataEx();
    header.ArcName = d->archivePath;
    header.FileName = name;
    header.Flags = facts.flags | (directory ? 0xE0u : 0u);
    header.PackSize = quint32(quint64(facts.packSize) & 0xffffffffu);
    header.PackSizeHigh = quint32(quint64(facts.packSize) >> 32);
    header.UnpSize = quint32(quint64(size) & 0xffffffffu);
    header.UnpSizeHigh = quint32(quint64(size) >> 32);
    header.FileCRC = facts.crc;
    header.FileTime = facts.dosTime;
    header.UnpVer = facts.unpVer;
    header.Method = facts.method;
    header.FileAttr = facts.attributes;
    header.Directory = directory;

    d->current = facts;
    d->currentIsFolder = directory;
    d->currentSize = size;
    d->currentTime = la().entry_mtime_is_set(entry)
                         ? QDateTime::fromSecsSinceEpoch(qint64(la().entry_mtime(entry)))
                         : QDateTime();
    d->headerPending = true;
    return ERAR_SUCCESS;
}

int CRarLibraryArchive::ProcessFile(int operation, const QString &target)
{
    if (!d->a || !d->headerPending)
        return ERAR_BAD_ARCHIVE;
    d->headerPending = false;
    const BlockFacts &facts = d->current;
    if (facts.splitAfter)
        d->volumeChangePending = true;

    // A folder has no data to read.
    if (operation == RAR_SKIP || d->currentIsFolder)
        return la().read_data_skip(d->a) == ARCHIVE_OK || d->currentIsFolder ? ERAR_SUCCESS : ERAR_BAD_DATA;
    if (operation != RAR_TEST && operation != RAR_EXTRACT)
        return ERAR_UNKNOWN_FORMAT;
    // The library asks for a password and gets none: the entry cannot be read.
    if (facts.encrypted) {
        m_passwordAsked = true;
        la().read_data_skip(d->a);
        return ERAR_BAD_DATA;
    }
    // The rest of the entry lies in the next volume.
    if (facts.splitAfter)
        return ERAR_EOPEN;

    uLong crc = crc32(0L, Z_NULL, 0);
    bool failed = false;
    struct archive *a = d->a;
    const bool checkCrc = facts.crcKnown;
    const quint32 expected = facts.crc;
    const ArchiveDataReader reader = [&](char *buffer, qint64 size) -> qint64 {
        const la_ssize_t n = la().read_data(a, buffer, size_t(size));
        if (n < 0) {
            failed = true;
            return -1;
        }
        if (n == 0) {
            if (checkCrc && quint32(crc) != expected) {
                failed = true;
                return -1;
            }
            return 0;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer), uInt(n));
        return qint64(n);
    };

    if (operation == RAR_TEST) {
        thread_local QByteArray buffer(256 * 1024, Qt::Uninitialized);
        qint64 n = 0;
        while ((n = reader(buffer.data(), buffer.size())) > 0) {
        }
        return failed ? ERAR_BAD_DATA : ERAR_SUCCESS;
    }

    bool timeSet = false;
    QDateTime lastChange = d->currentTime;
    if (facts.dosTimeKnown) {
        QDate date;
        QTime time;
        const quint32 dos = facts.dosTime;
        date = QDate(int(dos >> 25) + 1980, int(dos >> 21) & 15, int(dos >> 16) & 31);
        time = QTime(int(dos >> 11) & 31, int(dos >> 5) & 63, int(dos & 31) * 2);
        if (date.isValid() && time.isValid())
            lastChange = QDateTime(date, time);
    }
    switch (ArchiveFile_Write(target, reader, lastChange, timeSet)) {
    case ArchiveWriteResult::Ok: return ERAR_SUCCESS;
    case ArchiveWriteResult::CreateFailed:
    case ArchiveWriteResult::PlaceFailed:
    case ArchiveWriteResult::NameTooLong: return ERAR_ECREATE;
    case ArchiveWriteResult::WriteFailed: return ERAR_EWRITE;
    case ArchiveWriteResult::ReadFailed: return ERAR_BAD_DATA;
    case ArchiveWriteResult::BudgetExceeded: return RAR_SIZE_BUDGET;
    case ArchiveWriteResult::TotalBudgetExceeded: return RAR_TOTAL_BUDGET;
    }
    return ERAR_BAD_DATA;
}

int CRarLibraryArchive::ReadStart(qint64 maxBytes, QByteArray &start)
{
    start.clear();
    if (!d->a || !d->headerPending)
        return ERAR_BAD_ARCHIVE;
    const BlockFacts &facts = d->current;
    if (d->currentIsFolder || facts.encrypted || facts.splitAfter)
        return ProcessFile(RAR_TEST);
    d->headerPending = false;
    // Only what is asked for is unpacked; the next header passes over the rest.
    const qint64 wanted = qMax<qint64>(0, maxBytes);
    start.resize(wanted);
    qint64 got = 0;
    while (got < wanted) {
        const la_ssize_t n = la().read_data(d->a, start.data() + got, size_t(wanted - got));
        if (n < 0) {
            start.clear();
            return ERAR_BAD_DATA;
        }
        if (n == 0)
            break;
        got += n;
    }
    start.resize(got);
    return ERAR_SUCCESS;
}

void CRarLibraryArchive::Close()
{
    if (d->a)
        la().read_free(d->a);
    d->a = nullptr;
    d->blocks.close();
    d->rar5 = false;
    d->headersEncrypted = false;
    d->headerPending = false;
    d->volumeChangePending = false;
}

double SizeHalves_Combine(qint32 high, qint32 low)
{
    return double(quint32(high)) * 4294967296.0 + double(quint32(low));
}
