#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The RAR library as the RAR reader sees it: open an archive, read one entry
// header after another and process each (skip, test or extract), close. It
// stands over libarchive, which reads RAR 4 and RAR 5 archives; the fields of
// a header that libarchive does not give (packed size, method, check value,
// volume and password flags) are read from the archive's own block headers.
//
// The library's behaviour that the reader relies on: no password is ever
// sent, so an encrypted entry fails its test or extraction with the CRC-error
// code, and asks for a password first (the reader then says "Wrong
// password?"); an entry that continues in a next volume cannot be processed,
// and no header after it can be read (every volume change is refused).

namespace rarlib {

// Open modes.
constexpr int RAR_OM_LIST = 0;
constexpr int RAR_OM_EXTRACT = 1;

// Operations of ProcessFile.
constexpr int RAR_SKIP = 0;
constexpr int RAR_TEST = 1;
constexpr int RAR_EXTRACT = 2;

// Result codes.
constexpr int ERAR_SUCCESS = 0;
constexpr int ERAR_END_ARCHIVE = 10;
constexpr int ERAR_NO_MEMORY = 11;
constexpr int ERAR_BAD_DATA = 12;
constexpr int ERAR_BAD_ARCHIVE = 13;
constexpr int ERAR_UNKNOWN_FORMAT = 14;
constexpr int ERAR_EOPEN = 15;
constexpr int ERAR_ECREATE = 16;
constexpr int ERAR_ECLOSE = 17;
constexpr int ERAR_EREAD = 18;
constexpr int ERAR_EWRITE = 19;

// The program's own codes beside the library's.
constexpr int RAR_REQUEST_REJECTED = 5002; // a request refused before the archive is opened
constexpr int RAR_RELOCATION_FAILED = 5003;
constexpr int RAR_SIZE_BUDGET = 5004;      // the entry expands beyond one extraction's budget
constexpr int RAR_UNSAFE_NAME = 5005;      // the entry's name leads outside the extraction folder
constexpr int RAR_TOTAL_BUDGET = 5006;     // the extraction as a whole expands beyond its budget
constexpr int RAR_LIBRARY_MISSING = 5007;  // libarchive (loaded at the first archive opened) is not there

// The library file the reader loads ("archive", version 13 unless set); the
// next archive opened loads it anew. Tests use it for a missing library.
void RarLibrary_Set(const QString &name, int version);

} // namespace rarlib

// One entry header. Sizes come as two 32-bit halves, as the library gives them.
struct RARHeaderDataEx {
    QString ArcName;
    QString FileName; // "\" between folders
    quint32 Flags = 0;
    quint32 PackSize = 0;
    quint32 PackSizeHigh = 0;
    quint32 UnpSize = 0;
    quint32 UnpSizeHigh = 0;
    quint32 FileCRC = 0;
    quint32 FileTime = 0; // DOS date and time
    int UnpVer = 0;
    int Method = 0; // 0x30 stored
    quint32 FileAttr = 0;
    bool Directory = false;
};

// One open archive.
class CRarLibraryArchive
{
public:
    CRarLibraryArchive();
    ~CRarLibraryArchive();
    CRarLibraryArchive(const CRarLibraryArchive &) = delete;
    CRarLibraryArchive &operator=(const CRarLibraryArchive &) = delete;

    // Opens the archive at a program path; the open result (0, 11, 12, 13 or 15).
    int Open(const QString &archivePath, int openMode);
    // Reads the next header: 0, ERAR_END_ARCHIVE at the end, another code on failure.
    int ReadHeader(RARHeaderDataEx &header);
    // Processes the entry of the last header; once per header. Extraction
    // writes the entry to the program path target (its folder must exist).
    int ProcessFile(int operation, const QString &target = QString());
    // Processes the entry of the last header by reading its first bytes (at
    // most maxBytes) into start; the rest is passed over. A folder gives no
    // bytes; an encrypted entry or one that continues in a next volume fails
    // as its extraction would.
    int ReadStart(qint64 maxBytes, QByteArray &start);
    void Close();

    // True once the library asked for a password (an encrypted entry was
    // tested or extracted, or the headers are encrypted).
    bool PasswordAsked() const { return m_passwordAsked; }

private:
    struct State;
    std::unique_ptr<State> d;
    bool m_passwordAsked = false;
};

// high * 4294967296 + low, both halves read as unsigned 32-bit values.
double SizeHalves_Combine(qint32 high, qint32 low);
