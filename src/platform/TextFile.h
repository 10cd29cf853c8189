#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Byte-faithful text files: the simulator's files and the text files of
// add-ons are read and written back without changing a byte the program did
// not change.
//
// Reading: a byte-order mark, or valid UTF-8 holding non-ASCII bytes, means
// UTF-8; anything else is Windows-1252, decoded so that every byte (also the
// five the code page leaves undefined) comes back unchanged on writing. Lines
// split at CR LF, or at LF when the file holds no CR LF.
//
// Writing: the line end and encoding the file was read with (a new file gets
// CR LF and Windows-1252, characters outside it becoming "?"), through a
// temporary file beside the target and a rename; the target keeps its
// permissions, a symbolic link keeps pointing at its replaced target, and a
// failure leaves the original untouched. A read-only target is refused, as
// Windows refuses it.

struct TextFileFormat {
    enum Encoding { Windows1252, Utf8, Utf8Bom } encoding = Windows1252;
    QString lineEnd = QStringLiteral("\r\n");
    bool finalLineEnd = true; // the last line is followed by a line end
};

// Reads the file behind a program path into lines. format (optional) receives
// what was found, for writing the file back the same way.
bool TextFile_ReadLines(const QString &programPath, QStringList &lines, TextFileFormat *format = nullptr,
                        QString *error = nullptr);

// Writes lines to the file behind a program path (see above).
bool TextFile_WriteLines(const QString &programPath, const QStringList &lines, const TextFileFormat &format = {},
                         QString *error = nullptr);

// Whole-file forms of the two above (the text holds the line ends).
bool TextFile_ReadText(const QString &programPath, QString &text, TextFileFormat *format = nullptr,
                       QString *error = nullptr);
bool TextFile_WriteText(const QString &programPath, const QString &text, const TextFileFormat &format = {},
                        QString *error = nullptr);

// Decoding and encoding by the rules above, for callers that hold bytes.
QString TextFile_DecodeWindows1252(const QByteArray &bytes);
// Characters outside Windows-1252 become "?" (for new files the simulator or
// an outside tool reads).
QByteArray TextFile_EncodeWindows1252(const QString &text);
// Detects the encoding of raw file bytes; text receives the decoded content
// (without a byte-order mark).
TextFileFormat::Encoding TextFile_DetectEncoding(const QByteArray &bytes, QString *text = nullptr);
QByteArray TextFile_Encode(const QString &text, TextFileFormat::Encoding encoding);

// Writes bytes to the file behind a host path the same safe way (temporary
// file beside it, rename, permissions and symbolic links kept). Used by the
// text writers above and by anyone who rewrites a file whole.
bool TextFile_WriteBytesHost(const QString &hostPath, const QByteArray &bytes, QString *error = nullptr);

// Test hook: the next writes stop with a failure after this many bytes of the
// temporary file are written (-1, the default, turns it off).
void TextFile_SetWriteFailureAfterBytes(qint64 bytes);
