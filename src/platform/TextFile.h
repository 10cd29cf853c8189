#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Byte-faithful text files: the simulator's files and the text files of
// add-ons are read and written back without changing a byte the program did
// not change.
//
// Reading: only regular files are read (a named pipe or a device is a failed
// read, never a wait). A UTF-16 or UTF-32 byte-order mark means that encoding;
// a UTF-8 mark followed by valid UTF-8, or valid UTF-8 holding non-ASCII
// bytes, means UTF-8; a UTF-8 mark followed by anything else is the mark and
// Windows-1252; the rest is Windows-1252, decoded so that every byte (also
// the five the code page leaves undefined) comes back unchanged on writing.
// Lines split at LF, a CR before the LF belonging to the line end; a lone CR
// stays inside its line.
//
// Writing: the encoding the file was read with and the line end most of its
// lines had (CR LF on a tie; a new file gets CR LF and Windows-1252,
// characters outside it becoming "?"), through a temporary file beside the
// target and a rename; the target keeps its permissions, a symbolic link keeps
// pointing at its replaced target, and a failure leaves the original
// untouched. A read-only target, or one that is not a regular file, is
// refused, as is a format read from a file that cannot be written back as it
// was (see TextFileFormat::unwritable). Temporary files that an earlier,
// crashed run left beside the target are removed first.

struct TextFileFormat {
    enum Encoding {
        Windows1252,
        Utf8,
        Utf8Bom,
        Windows1252Bom, // a UTF-8 mark followed by bytes that are not UTF-8
        Utf16LE,        // with its mark, as are the three below
        Utf16BE,
        Utf32LE,
        Utf32BE,
    } encoding = Windows1252;
    QString lineEnd = QStringLiteral("\r\n");
    bool finalLineEnd = true; // the last line is followed by a line end
    // Why the file read cannot be written back without changing bytes nobody
    // edited ("" when it can): writes with this format are refused.
    QString unwritable;
};

// Reads the file behind a program path into lines. format (optional) receives
// what was found, for writing the file back the same way.
bool TextFile_ReadLines(const QString &programPath, QStringList &lines, TextFileFormat *format = nullptr,
                        QString *error = nullptr);

// As TextFile_ReadLines, for a caller that knows the host path behind the
// program path already (the program path names the file in messages).
bool TextFile_ReadLinesHost(const QString &hostPath, const QString &programPath, QStringList &lines,
                            TextFileFormat *format = nullptr, QString *error = nullptr);

// Writes lines to the file behind a program path (see above).
bool TextFile_WriteLines(const QString &programPath, const QStringList &lines, const TextFileFormat &format = {},
                         QString *error = nullptr);

// Whole-file forms of the two above (the text holds the line ends).
bool TextFile_ReadText(const QString &programPath, QString &text, TextFileFormat *format = nullptr,
                       QString *error = nullptr);
// As TextFile_ReadText, for a caller that knows the host path behind the
// program path already (the program path names the file in messages).
bool TextFile_ReadTextHost(const QString &hostPath, const QString &programPath, QString &text,
                           TextFileFormat *format = nullptr, QString *error = nullptr);
bool TextFile_WriteText(const QString &programPath, const QString &text, const TextFileFormat &format = {},
                        QString *error = nullptr);

// Decoding and encoding by the rules above, for callers that hold bytes.
QString TextFile_DecodeWindows1252(const QByteArray &bytes);
// Characters outside Windows-1252 become "?" (for new files the simulator or
// an outside tool reads).
QByteArray TextFile_EncodeWindows1252(const QString &text);
// Detects the encoding of raw file bytes; text receives the decoded content
// (without a byte-order mark); unwritable, when given, why the bytes cannot
// come back unchanged from that text ("" when they can).
TextFileFormat::Encoding TextFile_DetectEncoding(const QByteArray &bytes, QString *text = nullptr,
                                                 QString *unwritable = nullptr);
// The bytes of a text in an encoding, its byte-order mark included.
QByteArray TextFile_Encode(const QString &text, TextFileFormat::Encoding encoding);

// Reads the whole file behind a host path, only when it is a regular file (a
// symbolic link to one is followed); opening never waits on a named pipe.
// error receives a short reason ("permission denied", "it is not a regular
// file"...); a missing file is "file not found".
bool TextFile_ReadBytesHost(const QString &hostPath, QByteArray &bytes, QString *error = nullptr);
// The same for a file from outside that may be of any size: one holding more
// than maxBytes is a failed read ("it is larger than <n> bytes"), and no more
// than maxBytes + 1 of its bytes are read.
bool TextFile_ReadBytesHostBounded(const QString &hostPath, qint64 maxBytes, QByteArray &bytes,
                                   QString *error = nullptr);
// The first bytes of a file from outside that may be of any size: no more
// than maxBytes are read, of a regular file only (as TextFile_ReadBytesHost).
bool TextFile_ReadBytesHostStart(const QString &hostPath, qint64 maxBytes, QByteArray &bytes,
                                 QString *error = nullptr);

// "The file "<name>" in the folder "<folder>" cannot be read: <reason>." for a
// program or host path, for the messages of callers that leave such a file
// alone.
QString TextFile_Unreadable_Text(const QString &programPath, const QString &reason);

// Writes bytes to the file behind a host path the same safe way (temporary
// file beside it, rename, permissions and symbolic links kept). Used by the
// text writers above and by anyone who rewrites a file whole.
bool TextFile_WriteBytesHost(const QString &hostPath, const QByteArray &bytes, QString *error = nullptr);

// Test hook: the next writes stop with a failure after this many bytes of the
// temporary file are written (-1, the default, turns it off).
void TextFile_SetWriteFailureAfterBytes(qint64 bytes);

// Test hook: how many whole files the readers above have read in this process.
quint64 TextFile_Reads_Count();

// How many files the writers above have replaced in this process, for
// callers that keep what they read and must forget it after any write (a
// replaced file's inode number may come back for the next one).
quint64 TextFile_Writes_Count();
