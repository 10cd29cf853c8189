#include "platform/TextFile.h"

#include "platform/Drives.h"
#include "platform/HostPathBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined
// map to the C1 control character of the same value, so they survive a round
// trip.
const char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The Windows-1252 byte of a character outside ASCII and Latin-1 (0 when the
// code page has none).
char highByte(char16_t c)
{
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == c)
            return char(0x80 + i);
    return 0;
}

// Writes text as Windows-1252 from out on (at most one byte a code unit),
// characters outside it as "?"; gives the end of what was written.
char *encodeWindows1252(QStringView text, char *out)
{
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    // A text of ASCII and Latin-1 letters, the usual line, is the low byte of
    // each code unit: told and copied in two passes the compiler vectorises.
    char16_t beyond = 0;
    for (qsizetype i = 0; i < n; ++i)
        beyond |= (s[i] & 0xFF00) | char16_t((s[i] & 0xFFE0) == 0x80);
    if (!beyond) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(s[i]);
        return out + n;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c <= 0xFF && (c & 0xE0) != 0x80) {
            *out++ = char(c);
            continue;
        }
        if (const char b = highByte(c)) {
            *out++ = b;
            continue;
        }
        // A surrogate pair is one character: one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            ++i;
        *out++ = '?';
    }
    return out;
}

qint64 g_failAfterBytes = -1;
std::atomic<quint64> g_reads{0};
std::atomic<quint64> g_writes{0};

QString displayPath(const QString &hostPath)
{
    return ProgramPath_FromHostPath(hostPath);
}

// Follows a chain of symbolic links to the file that is really written.
QString resolveLinkTarget(const QString &hostPath)
{
    QString path = hostPath;
    for (int depth = 0; depth < 40; ++depth) {
        QFileInfo fi(path);
        if (!fi.isSymLink())
            return path;
        QByteArray buf(4096, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buf.data(), buf.size() - 1);
        if (n <= 0)
            return path;
        buf.truncate(int(n));
        QString target = QFile::decodeName(buf);
        if (QDir::isRelativePath(target))
            target = QDir(fi.absolutePath()).absoluteFilePath(target);
        path = QDir::cleanPath(target);
    }
    return path;
}

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Why writing a file's bytes failed, in words a user can act on.
QString writeErrorText(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full (no space left on the device)");
    case EFBIG:
        return QStringLiteral("the disk is full or the file is too large for it (no space left for the file)");
    default:
        return systemError(err);
    }
}

// The line end most lines had (CR LF on a tie and for a text without line
// ends), from the count of each kind.
void lineEndFacts(qsizetype crlf, qsizetype lf, TextFileFormat &format)
{
    format.lineEnd = lf > crlf ? QStringLiteral("\n") : QStringLiteral("\r\n");
}

// The line end most lines of a text end with and whether the text ends with
// a line end. A CR belongs to the line end only right before an LF.
void lineEndFacts(const QString &text, TextFileFormat &format)
{
    const char16_t *d = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype crlf = 0;
    for (qsizetype i = 1; i < n; ++i)
        crlf += (d[i] == u'\n') & (d[i - 1] == u'\r');
    lineEndFacts(crlf, std::count(d, d + n, u'\n') - crlf, format);
    format.finalLineEnd = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
}

QStringList splitLines(const QString &text, TextFileFormat &format)
{
    format.finalLineEnd = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    const char16_t *const begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = begin + text.size();
    QStringList lines;
    qsizetype crlf = 0, lf = 0;
    for (const char16_t *start = begin; start < end;) {
        const char16_t *nl = std::find(start, end, u'\n');
        const char16_t *lineEnd = nl;
        if (nl != end) {
            const bool cr = nl > start && nl[-1] == u'\r';
            crlf += cr;
            lf += !cr;
            lineEnd -= cr;
        }
        lines.append(QString(reinterpret_cast<const QChar *>(start), lineEnd - start));
        start = nl + 1;
    }
    lineEndFacts(crlf, lf, format);
    return lines;
}

QString joinLines(const QStringList &lines, const TextFileFormat &format)
{
    const QString end = format.lineEnd.isEmpty() ? QStringLiteral("\r\n") : format.lineEnd;
    QString text = lines.join(end);
    if (format.finalLineEnd && !lines.isEmpty())
        text += end;
    return text;
}

// UTF-16 code units as they stand, so that any even number of bytes (lone
// surrogates included) comes back unchanged.
QString decodeUtf16(const char *data, qsizetype size, bool bigEndian)
{
    QString out;
    out.resize(size / 2);
    QChar *d = out.data();
    const uchar *b = reinterpret_cast<const uchar *>(data);
    for (qsizetype i = 0; i < size / 2; ++i)
        d[i] = QChar(char16_t(bigEndian ? (b[2 * i] << 8) | b[2 * i + 1] : (b[2 * i + 1] << 8) | b[2 * i]));
    return out;
}

QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    QByteArray out(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
    out.reserve(2 + text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// The host's start of this process: temporary files older than it belong to
// a run that ended without cleaning up.
const std::time_t g_processStart = std::time(nullptr);

bool isTempSuffix(QStringView rest)
{
    // "<base-36 number>.tmp"
    if (!rest.endsWith(QLatin1String(".tmp")))
        return false;
    const QStringView number = rest.chopped(4);
    if (number.isEmpty())
        return false;
    for (const QChar c : number)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    return true;
}

// Removes the temporary files of this target that a crashed write left
// behind: the same name pattern, a regular file, last changed before this
// process started (a write in progress in another process is younger).
void removeStaleTemporaries(const QString &dir, const QString &fileName)
{
    const QString prefix = QLatin1Char('.') + fileName.left(60) + QLatin1Char('.');
    DIR *d = ::opendir(QFile::encodeName(dir).constData());
    if (!d)
        return;
    QStringList stale;
    while (const dirent *e = ::readdir(d)) {
        if (e->d_name[0] != '.')
            continue;
        const QString name = QFile::decodeName(e->d_name);
        if (!name.startsWith(prefix) || !isTempSuffix(QStringView(name).mid(prefix.size())))
            continue;
        stale.append(name);
    }
    ::closedir(d);
    for (const QString &name : std::as_const(stale)) {
        const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name);
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < g_processStart)
            ::unlink(path.constData());
    }
}

} // namespace

QString TextFile_DecodeWindows1252(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    const uchar *b = reinterpret_cast<const uchar *>(bytes.constData());
    // Every byte as the Latin-1 character of its value (a pass the compiler
    // vectorises), then the bytes 0x80..0x9F, rare in text, as the code
    // page's own characters: looked for eight bytes at a time.
    for (qsizetype i = 0; i < n; ++i)
        d[i] = b[i];
    const auto fix = [&](qsizetype i) {
        if ((b[i] & 0xE0) == 0x80)
            d[i] = kHighTable[b[i] - 0x80];
    };
    constexpr quint64 ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, b + i, sizeof word);
        // A zero byte here is a byte 100xxxxx there.
        const quint64 t = (word & 0xE0E0E0E0E0E0E0E0ULL) ^ highs;
        if ((t - ones) & ~t & highs)
            for (qsizetype j = i; j < i + 8; ++j)
                fix(j);
    }
    for (; i < n; ++i)
        fix(i);
    return out;
}

QByteArray TextFile_EncodeWindows1252(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeWindows1252(text, out.data()) - out.constData());
    return out;
}

TextFileFormat::Encoding TextFile_DetectEncoding(const QByteArray &bytes, QString *text, QString *unwritable)
{
    if (unwritable)
        unwritable->clear();
    // UTF-32 before UTF-16: FF FE 00 00 also begins like a UTF-16 mark.
    const bool utf32le = bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4));
    const bool utf32be = bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4));
    if (utf32le || utf32be) {
        const TextFileFormat::Encoding encoding = utf32le ? TextFileFormat::Utf32LE : TextFileFormat::Utf32BE;
        QStringDecoder dec(utf32le ? QStringDecoder::Utf32LE : QStringDecoder::Utf32BE,
                           QStringDecoder::Flag::Stateless);
        const QString decoded = dec.decode(bytes.mid(4));
        if (text)
            *text = decoded;
        // Values that are no characters are replaced when decoded: such a file
        // would not come back as it was.
        if (unwritable && TextFile_Encode(decoded, encoding) != bytes)
            *unwritable = QStringLiteral("its UTF-32 text holds bytes that are not characters");
        return encoding;
    }
    const bool utf16le = bytes.startsWith("\xFF\xFE");
    if (utf16le || bytes.startsWith("\xFE\xFF")) {
        if (text)
            *text = decodeUtf16(bytes.constData() + 2, bytes.size() - 2, !utf16le);
        if (unwritable && bytes.size() % 2 != 0)
            *unwritable = QStringLiteral("its UTF-16 text ends in half a character");
        return utf16le ? TextFileFormat::Utf16LE : TextFileFormat::Utf16BE;
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? bytes.mid(3) : bytes;
    // Eight bytes at a time: most files are plain ASCII.
    const char *data = body.constData();
    const qsizetype size = body.size();
    qsizetype first = 0; // the first byte that is not ASCII (size when none)
    while (first + 8 <= size) {
        quint64 word;
        std::memcpy(&word, data + first, sizeof word);
        if (word & 0x8080808080808080ULL)
            break;
        first += 8;
    }
    while (first < size && uchar(data[first]) < 0x80)
        ++first;
    if (first == size) {
        // Plain ASCII reads the same in every encoding here.
        if (text)
            *text = QString::fromLatin1(body);
        return bom ? TextFileFormat::Utf8Bom : TextFileFormat::Windows1252;
    }
    // The first byte that is not ASCII often shows already that the text is
    // no UTF-8 (a Windows-1252 letter before a blank): then it is not decoded
    // as such in vain. No valid sequence starts below C2 or above F4, and
    // every byte after the first is 10xxxxxx.
    const uchar lead = uchar(data[first]);
    const bool notUtf8 =
        lead < 0xC2 || lead > 0xF4 || (first + 1 < size && (uchar(data[first + 1]) & 0xC0) != 0x80);
    if (!notUtf8) {
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = dec.decode(body);
        if (!dec.hasError()) {
            if (text)
                *text = decoded;
            return bom ? TextFileFormat::Utf8Bom : TextFileFormat::Utf8;
        }
    }
    // A mark alone does not make UTF-8: the mark, then Windows-1252.
    if (text)
        *text = TextFile_DecodeWindows1252(body);
    return bom ? TextFileFormat::Windows1252Bom : TextFileFormat::Windows1252;
}

QByteArray TextFile_Encode(const QString &text, TextFileFormat::Encoding encoding)
{
    switch (encoding) {
    case TextFileFormat::Utf8:
        return text.toUtf8();
    case TextFileFormat::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextFileFormat::Windows1252Bom:
        return QByteArray("\xEF\xBB\xBF") + TextFile_EncodeWindows1252(text);
    case TextFileFormat::Utf16LE:
    case TextFileFormat::Utf16BE:
        return encodeUtf16(text, encoding == TextFileFormat::Utf16BE);
    case TextFileFormat::Utf32LE:
    case TextFileFormat::Utf32BE: {
        const bool le = encoding == TextFileFormat::Utf32LE;
        QStringEncoder enc(le ? QStringEncoder::Utf32LE : QStringEncoder::Utf32BE);
        return QByteArray(le ? "\xFF\xFE\0\0" : "\0\0\xFE\xFF", 4) + QByteArray(enc.encode(text));
    }
    case TextFileFormat::Windows1252:
        break;
    }
    return TextFile_EncodeWindows1252(text);
}

namespace {

// How a read treats a file larger than its limit.
enum class Beyond {
    Fail,    // a failed read
    CutOff,  // its first bytes, up to the limit
};

// Reads a regular file whole; with maxBytes >= 0 a file that holds more is a
// failed read, and no more than maxBytes + 1 bytes of it are read, or (CutOff)
// its first maxBytes bytes are the read.
bool readRegularHost(const QString &hostPath, QByteArray &bytes, QString *error, qint64 maxBytes,
                     Beyond beyond = Beyond::Fail)
{
    bytes.clear();
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // O_NONBLOCK: opening a named pipe must not wait for a writer (it is refused below).
    const int fd = ::open(HostPathBytes(hostPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ENOENT ? QStringLiteral("file not found") : systemError(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(systemError(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder")
                                        : QStringLiteral("it is not a regular file"));
    }
    const auto tooLarge = [&] {
        ::close(fd);
        bytes.clear();
        return fail(QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
    };
    const bool cutOff = maxBytes >= 0 && beyond == Beyond::CutOff;
    if (maxBytes >= 0 && st.st_size > maxBytes && !cutOff)
        return tooLarge();
    ++g_reads;
    bytes.reserve(qsizetype(maxBytes >= 0 ? qMin<qint64>(st.st_size, maxBytes) : st.st_size));
    char buf[65536];
    for (;;) {
        // A file that grows while it is read stops at the limit all the same.
        const qint64 room = cutOff ? maxBytes - bytes.size() : maxBytes + 1 - bytes.size();
        if (cutOff && room <= 0)
            break;
        const size_t want = maxBytes < 0 ? sizeof buf : size_t(qMin<qint64>(sizeof buf, room));
        const ssize_t n = ::read(fd, buf, want);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            const int err = errno;
            ::close(fd);
            bytes.clear();
            return fail(systemError(err));
        }
        bytes.append(buf, qsizetype(n));
        if (maxBytes >= 0 && bytes.size() > maxBytes)
            return tooLarge();
    }
    ::close(fd);
    return true;
}

} // namespace

bool TextFile_ReadBytesHost(const QString &hostPath, QByteArray &bytes, QString *error)
{
    return readRegularHost(hostPath, bytes, error, -1);
}

bool TextFile_ReadBytesHostBounded(const QString &hostPath, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    return readRegularHost(hostPath, bytes, error, qMax<qint64>(0, maxBytes));
}

bool TextFile_ReadBytesHostStart(const QString &hostPath, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    return readRegularHost(hostPath, bytes, error, qMax<qint64>(0, maxBytes), Beyond::CutOff);
}

QString TextFile_Unreadable_Text(const QString &programPath, const QString &reason)
{
    const qsizetype cut =
        std::max(programPath.lastIndexOf(QLatin1Char('\\')), programPath.lastIndexOf(QLatin1Char('/')));
    const QString name = cut < 0 ? programPath : programPath.mid(cut + 1);
    const QString folder = cut < 0 ? QString() : programPath.left(cut + 1);
    return QStringLiteral("The file \"%1\" in the folder \"%2\" cannot be read: %3.").arg(name, folder, reason);
}

void TextFile_SetWriteFailureAfterBytes(qint64 bytes)
{
    g_failAfterBytes = bytes;
}

bool TextFile_WriteBytesHost(const QString &hostPath, const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(displayPath(hostPath), why);
        return false;
    };
    if (hostPath.isEmpty())
        return fail(QStringLiteral("no file name"));

    const QString target = resolveLinkTarget(hostPath);
    const QByteArray targetName = QFile::encodeName(target);

    struct stat st {};
    const bool exists = ::stat(targetName.constData(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return fail(QStringLiteral("it is a folder"));
        if (!S_ISREG(st.st_mode))
            return fail(QStringLiteral("it is not a regular file"));
        if (!(st.st_mode & S_IWUSR))
            return fail(QStringLiteral("the file is read-only"));
    }

    const QFileInfo fi(target);
    const QString dir = fi.absolutePath();
    QFileInfo dirInfo(dir);
    if (!dirInfo.exists())
        return fail(QStringLiteral("the folder does not exist"));
    if (!dirInfo.isDir())
        return fail(QStringLiteral("the folder path names a file"));

    removeStaleTemporaries(dir, fi.fileName());

    // Temporary file beside the target, created with the default permissions;
    // its name keeps only the start of the target's, so that a target name
    // near the length limit still has room for it.
    QString tempPath;
    QFile temp;
    for (int attempt = 0; attempt < 20; ++attempt) {
        tempPath = dir + QStringLiteral("/.") + fi.fileName().left(60) + QStringLiteral(".") +
                   QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        temp.setFileName(tempPath);
        if (temp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (QFileInfo::exists(tempPath))
            continue;
        return fail(temp.errorString());
    }
    if (!temp.isOpen())
        return fail(QStringLiteral("no temporary file could be made"));

    auto abandon = [&](const QString &why) {
        temp.close();
        QFile::remove(tempPath);
        return fail(why);
    };

    qint64 toWrite = bytes.size();
    bool injected = false;
    if (g_failAfterBytes >= 0 && g_failAfterBytes < toWrite) {
        toWrite = g_failAfterBytes;
        injected = true;
    }
    // Straight to the descriptor, so that a failure keeps its errno (the
    // buffered device reports a full disk as an unknown error).
    qint64 done = 0;
    while (done < toWrite) {
        const ssize_t n = ::write(temp.handle(), bytes.constData() + done, size_t(toWrite - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon(writeErrorText(n < 0 ? errno : ENOSPC));
        done += n;
    }
    if (injected)
        return abandon(QStringLiteral("write failed (test)"));
    if (::fsync(temp.handle()) != 0 && errno != EINVAL)
        return abandon(writeErrorText(errno));
    if (exists) {
        // Keep mode bits; keep the owner where we may (root rewriting a user's file).
        ::fchmod(temp.handle(), st.st_mode & 07777);
        if (::fchown(temp.handle(), st.st_uid, st.st_gid) != 0) {
            // Not allowed for an ordinary user on another's file: the file becomes ours.
        }
    }
    temp.close();
    if (temp.error() != QFileDevice::NoError)
        return abandon(temp.errorString());
    ++g_writes;
    if (::rename(QFile::encodeName(tempPath).constData(), targetName.constData()) != 0) {
        const int err = errno;
        QFile::remove(tempPath);
        return fail(systemError(err));
    }
    if (!exists)
        Drives_Cache_Invalidate(target); // a new name in its folder
    return true;
}

namespace {

// Reads and decodes a whole file; format receives its encoding and whether
// it can be written back.
bool readDecoded(const QString &hostPath, const QString &programPath, QString &text, TextFileFormat &format,
                 QString *error)
{
    text.clear();
    QByteArray bytes;
    QString why;
    if (!TextFile_ReadBytesHost(hostPath, bytes, &why)) {
        if (error)
            *error = why == QLatin1String("file not found")
                         ? QStringLiteral("File not found: \"%1\"").arg(programPath)
                         : QStringLiteral("Cannot read \"%1\": %2").arg(programPath, why);
        return false;
    }
    format.encoding = TextFile_DetectEncoding(bytes, &text, &format.unwritable);
    return true;
}

} // namespace

bool TextFile_ReadText(const QString &programPath, QString &text, TextFileFormat *format, QString *error)
{
    TextFileFormat found;
    if (!readDecoded(HostPath_FromProgramPath(programPath), programPath, text, found, error))
        return false;
    // Line end facts, for callers that write the text back.
    lineEndFacts(text, found);
    if (format)
        *format = found;
    return true;
}

bool TextFile_ReadTextHost(const QString &hostPath, const QString &programPath, QString &text,
                           TextFileFormat *format, QString *error)
{
    TextFileFormat found;
    if (!readDecoded(hostPath, programPath, text, found, error))
        return false;
    if (format) {
        lineEndFacts(text, found);
        *format = found;
    }
    return true;
}

bool TextFile_ReadLines(const QString &programPath, QStringList &lines, TextFileFormat *format, QString *error)
{
    return TextFile_ReadLinesHost(HostPath_FromProgramPath(programPath), programPath, lines, format, error);
}

bool TextFile_ReadLinesHost(const QString &hostPath, const QString &programPath, QStringList &lines,
                            TextFileFormat *format, QString *error)
{
    lines.clear();
    QString text;
    TextFileFormat found;
    if (!readDecoded(hostPath, programPath, text, found, error))
        return false;
    lines = splitLines(text, found);
    if (format)
        *format = found;
    return true;
}

namespace {

// False, with the reason in error, for a format that cannot write the file
// back as it was.
bool writableFormat(const QString &programPath, const TextFileFormat &format, QString *error)
{
    if (format.unwritable.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("Cannot write \"%1\": %2, and writing it would change it")
                     .arg(programPath, format.unwritable);
    return false;
}

// The bytes of lines joined as joinLines joins them, in the format's
// encoding. Windows-1252 is encoded straight from the lines: a large file
// then needs neither the joined text nor a second pass over it.
QByteArray encodeLines(const QStringList &lines, const TextFileFormat &format)
{
    const bool mark = format.encoding == TextFileFormat::Windows1252Bom;
    if (!mark && format.encoding != TextFileFormat::Windows1252)
        return TextFile_Encode(joinLines(lines, format), format.encoding);
    const QByteArray end =
        TextFile_EncodeWindows1252(format.lineEnd.isEmpty() ? QStringLiteral("\r\n") : format.lineEnd);
    qsizetype size = mark ? 3 : 0;
    for (const QString &line : lines)
        size += line.size() + end.size();
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    if (mark)
        out = std::copy_n("\xEF\xBB\xBF", 3, out);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out = std::copy(end.cbegin(), end.cend(), out);
        out = encodeWindows1252(lines.at(i), out);
    }
    if (format.finalLineEnd && !lines.isEmpty())
        out = std::copy(end.cbegin(), end.cend(), out);
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace

bool TextFile_WriteText(const QString &programPath, const QString &text, const TextFileFormat &format,
                        QString *error)
{
    return writableFormat(programPath, format, error) &&
           TextFile_WriteBytesHost(HostPath_FromProgramPath(programPath),
                                   TextFile_Encode(text, format.encoding), error);
}

bool TextFile_WriteLines(const QString &programPath, const QStringList &lines, const TextFileFormat &format,
                         QString *error)
{
    return writableFormat(programPath, format, error) &&
           TextFile_WriteBytesHost(HostPath_FromProgramPath(programPath), encodeLines(lines, format), error);
}

quint64 TextFile_Reads_Count()
{
    return g_reads.load();
}

quint64 TextFile_Writes_Count()
{
    return g_writes.load();
}
