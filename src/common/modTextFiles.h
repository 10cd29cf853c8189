#pragma once

#include "platform/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole files at once: the text, the bytes or the lines of a file, lines
// written back, the title and description of an add-on's readme, and the
// files an HTML page links to. Text follows the program's encoding rules
// (Windows-1252 byte for byte, UTF-8 kept as UTF-8; see platform/TextFile.h).
// Read and write failures other than a missing file go to the error
// reporter: Retry runs the step again, Cancel gives the result False.

bool File_ReadAll(const QString &path, QString &text);
bool File_ReadBytes(const QString &path, QByteArray &bytes);

// Lines without their line ends. A file that ends with a line end gives a
// last element that is empty; an empty or missing file gives one empty
// element. format (optional) receives the file's encoding and line end.
bool File_ReadLines(const QString &path, QStringList &lines, TextFileFormat *format = nullptr);

// Writes the lines, each followed by the line end. keepEmpty: only an empty
// last element is left out; otherwise every empty element is. The file is
// replaced whole through a temporary file (a failure leaves it as it was);
// a read-only file is refused. Without a format, an existing file keeps its
// encoding and line end, and a new one is Windows-1252 with CR LF. Lines
// without content become one empty element in the caller's array.
bool File_WriteLines(const QString &path, QStringList &lines, bool keepEmpty, const TextFileFormat *format = nullptr);

// A title and a description for an add-on from its readme file.
bool ReadmeFile_TitleAndDescription_Get(const QString &path, QString &title, QString &description);

// The plain file names an HTML page links to by "src=" and "href=".
bool HtmlFile_LinkedFiles_Get(const QString &path, QStringList &folders, QStringList &files);
