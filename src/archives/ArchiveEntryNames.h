#pragma once

#include <QString>

// Entry names of archives are outside input. In the program they use "\"
// between folders; "/" is read as "\" too. These routines turn an entry name
// into the relative path that an extraction may write.

// The name with every "/" read as "\".
QString ArchiveEntry_Name_Normalize(const QString &name);

// The folder part of an entry name as the archive holds it, with its trailing
// "\" ("" for an entry at the top); a leading separator is kept, so that the
// folder and the file name give the entry's full name again.
QString ArchiveEntry_Folder(const QString &name);

// The file-name part of an entry name as an extraction writes it: the text
// after the last separator, without trailing dots and blanks; "" when that
// leaves no usable name ("", ".", "..").
QString ArchiveEntry_FileName(const QString &name);

// The path an extraction with folder names writes, relative to its target:
// empty, "." and ".." parts, drive parts ("C:") and leading separators are
// dropped, each part loses its trailing dots and blanks. False when nothing is
// left or a part holds a character no Windows name can hold (: * ? " < > |
// or a control character) or is a name Windows keeps for a device (CON, NUL,
// COM1... with any extension). A folder entry (ending with a separator) gives
// its folder path with a trailing "\".
bool ArchiveEntry_RelativePath(const QString &name, QString &relative);

// True when the name's extension is zip or rar, letter case ignored.
bool ArchiveName_IsArchive(const QString &name);
bool ArchiveName_IsRar(const QString &name);
// True when the name ends in ".htm" or "html", letter case ignored.
bool ArchiveName_IsHtml(const QString &name);
