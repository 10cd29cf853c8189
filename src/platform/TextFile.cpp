#include "platform/TextFile.h"

#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

const QHash<char16_t, char> &reverseHighTable()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(kHighTable[i], char(0x80 + i));
        return t;
    }();
    return table;
}

qint64 g_failAfterBytes = -1;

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

// The line end a text was written with (CR LF; LF when it holds no CR LF;
// CR LF for a text without line ends) and whether it ends with one.
void lineEndFacts(const QString &text, TextFileFormat &format)
{
    const bool lf = !text.contains(QLatin1String("\r\n")) && text.contains(QLatin1Char('\n'));
    format.lineEnd = lf ? QStringLiteral("\n") : QStringLiteral("\r\n");
    format.finalLineEnd = text.isEmpty() || text.endsWith(format.lineEnd);
}

QStringList splitLines(const QString &text, TextFileFormat &format)
{
    lineEndFacts(text, format);
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(format.lineEnd);
    if (format.finalLineEnd)
        lines.removeLast();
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

} // namespace

QString TextFile_DecodeWindows1252(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighTable[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

QByteArray TextFile_EncodeWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const auto &rev = reverseHighTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        const auto it = rev.constFind(c);
        if (it != rev.constEnd()) {
            out.append(it.value());
            continue;
        }
        // A surrogate pair is one character: one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append('?');
    }
    return out;
}

TextFileFormat::Encoding TextFile_DetectEncoding(const QByteArray &bytes, QString *text)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (text)
            *text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
        return TextFileFormat::Utf8Bom;
    }
    bool nonAscii = false;
    for (const char c : bytes) {
        if (uchar(c) >= 0x80) {
            nonAscii = true;
            break;
        }
    }
    if (nonAscii) {
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString decoded = dec.decode(bytes);
        if (!dec.hasError()) {
            if (text)
                *text = decoded;
            return TextFileFormat::Utf8;
        }
    }
    if (text)
        *text = TextFile_DecodeWindows1252(bytes);
    return TextFileFormat::Windows1252;
}

QByteArray TextFile_Encode(const QString &text, TextFileFormat::Encoding encoding)
{
    switch (encoding) {
    case TextFileFormat::Utf8:
        return text.toUtf8();
    case TextFileFormat::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextFileFormat::Windows1252:
        break;
    }
    return TextFile_EncodeWindows1252(text);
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
    qint64 done = 0;
    while (done < toWrite) {
        const qint64 n = temp.write(bytes.constData() + done, toWrite - done);
        if (n <= 0)
            return abandon(temp.errorString());
        done += n;
    }
    if (injected)
        return abandon(QStringLiteral("write failed (test)"));
    if (!temp.flush())
        return abandon(temp.errorString());
    if (::fsync(temp.handle()) != 0 && errno != EINVAL)
        return abandon(systemError(errno));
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

// Reads and decodes a whole file; encoding receives what was found.
bool readDecoded(const QString &programPath, QString &text, TextFileFormat::Encoding &encoding, QString *error)
{
    text.clear();
    const QString host = HostPath_FromProgramPath(programPath);
    QFile file(host);
    QFileInfo fi(host);
    if (!fi.exists()) {
        if (error)
            *error = QStringLiteral("File not found: \"%1\"").arg(programPath);
        return false;
    }
    if (fi.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2")
                         .arg(programPath, fi.isDir() ? QStringLiteral("it is a folder") : file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(programPath, file.errorString());
        return false;
    }
    encoding = TextFile_DetectEncoding(bytes, &text);
    return true;
}

} // namespace

bool TextFile_ReadText(const QString &programPath, QString &text, TextFileFormat *format, QString *error)
{
    TextFileFormat found;
    if (!readDecoded(programPath, text, found.encoding, error))
        return false;
    // Line end facts, for callers that write the text back.
    lineEndFacts(text, found);
    if (format)
        *format = found;
    return true;
}

bool TextFile_ReadLines(const QString &programPath, QStringList &lines, TextFileFormat *format, QString *error)
{
    lines.clear();
    QString text;
    TextFileFormat found;
    if (!readDecoded(programPath, text, found.encoding, error))
        return false;
    lines = splitLines(text, found);
    if (format)
        *format = found;
    return true;
}

bool TextFile_WriteText(const QString &programPath, const QString &text, const TextFileFormat &format,
                        QString *error)
{
    return TextFile_WriteBytesHost(HostPath_FromProgramPath(programPath), TextFile_Encode(text, format.encoding),
                                   error);
}

bool TextFile_WriteLines(const QString &programPath, const QStringList &lines, const TextFileFormat &format,
                         QString *error)
{
    return TextFile_WriteText(programPath, joinLines(lines, format), format, error);
}
