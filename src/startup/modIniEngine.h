#pragma once

#include "platform/TextFile.h"
#include "startup/modIniProfile.h"

#include <QString>
#include <QStringList>

// The INI line engine: a text file of sections ("[fltsim.0]"), key=value
// lines and comments, held in memory as an array of lines (no line ends),
// read and changed by the operations below, and written back whole. The
// engine keeps no state: every operation works on the caller's array.
//
// Terms used below:
// - An array "holds nothing" when it has no element or one empty element.
// - Comment markers are "/", ";" and "'" (see INI_Line_SplitComment for when
//   they start a comment).
// - The "text" of a line is the line without its comment, tabs and CR
//   characters, trimmed of spaces. Trimming removes spaces only, never tabs.
// - A section header is a text that begins with "[" and holds a "]"; its name
//   is what stands between them, without tabs and brackets, trimmed.
// - A key line holds "=" after its first character; the key is what stands
//   before the first such "=" without spaces and tabs, the value what follows
//   it, trimmed.
// - Section names and keys compare without regard to letter case; the
//   caller's section and key are compared as passed.
// - The key operations recognise headers on the text of each line; the section
//   operations on each line trimmed of spaces.

// Reads a file into lines. The array is one empty element at first; a file
// that ends with a line end gives a last element that is empty (so an empty
// file gives one empty element). format, when given, receives the file's
// encoding and line end for writing it back. False when the file is missing
// or cannot be read.
bool INI_File_ReadToArray(const QString &path, QStringList &lines, TextFileFormat *format = nullptr);

// Writes the lines, each followed by a line end, except that an empty last
// element is not written; the file is replaced through a temporary file. The
// encoding and line end are format's when given, else those of the file being
// replaced (so an unedited file comes back byte for byte), else Windows-1252
// with CR LF.
bool INI_File_WriteFromArray(const QString &path, const QStringList &lines,
                             const TextFileFormat *format = nullptr);

// Every "[" and "]" removed (no trimming).
QString INI_Section_StripBrackets(const QString &name);
// "[" + name + "]" unless the name already holds "[".
QString INI_Section_AddBrackets(const QString &name);
// True for "/", ";" and "'".
bool INI_Char_IsComment(const QString &character);
// True when the first character is "[".
bool INI_Line_IsSectionStart(const QString &line);
// True when text is a section header; name receives its name ("" otherwise).
bool INI_Line_GetSectionName(const QString &text, QString &name);
// True when text is a key line; key and value receive its parts ("" otherwise).
bool INI_Line_SplitKeyValue(const QString &text, QString &key, QString &value);

// Splits a line into its text and its comment. ";" always starts a comment;
// "'" does at the start of the line or after a space (not inside a word such
// as "Pilot's"; a pair of apostrophes is skipped); "/" does at the start of
// the line or with a space or tab beside it, and a "/" that comes first
// without one means the line has no comment at all ("path=c:/x;y"). comment
// (marker included, trimmed) is filled only when wantComment is true.
void INI_Line_SplitComment(bool wantComment, const QString &line, QString &text, QString &comment);

// The blank and comment lines above the first header, each trimmed. True when
// there is at least one.
bool INI_File_GetLeadingComments(const QStringList &lines, QStringList &comments);

// The value of the first line of key in any occurrence of section. With
// useRawLine the line is taken as stored, so the value keeps its trailing
// comment. False and "" when not found.
bool INI_Array_GetKeyValue(const QStringList &lines, const QString &section, const QString &key, bool useRawLine,
                           QString &value);

// Sets key in a section the array holds: the first key line gets the new
// value, or a new line "key=newValue" goes right after the section's first
// header. False and no change when the array holds nothing or lacks the section.
bool INI_Array_SetKeyInSection(QStringList &lines, const QString &section, const QString &key,
                               const QString &newValue, bool useRawLine);

// Sets key, adding the section (with the key) at the end of the file when it
// is missing. False and no change when the array holds nothing.
bool INI_Array_SetKey(QStringList &lines, const QString &section, const QString &key, bool useRawLine,
                      const QString &newValue);

// The key search behind the three operations above. In setting mode a key
// line with a value becomes key=newValue (the key as in the file; spaces and
// any comment go); a key line with an empty value gets newValue right after
// its "=" (a trailing comment stays behind it).
bool INI_Array_FindKey(QStringList &lines, const QString &section, const QString &key, bool useRawLine,
                       QString &value, bool setMode, const QString &newValue);

// Removes the first line of key in section; other lines stay as they are.
void INI_Array_RemoveKey(QStringList &lines, const QString &section, const QString &key);

// The lines of the first occurrence of section, header included, as stored,
// up to the next header of another name. False and one empty element when
// the name is empty, the array holds nothing or the section is missing.
bool INI_Array_GetSectionLines(const QStringList &lines, const QString &section, QStringList &block);

// The names of all headers in file order, repeats included.
bool INI_Array_ListSectionNames(const QStringList &lines, QStringList &names);
bool INI_Array_GetFirstSectionName(const QStringList &lines, QString &name);

// Removes every occurrence of the section (header and lines up to the next
// header of another name). When every line goes the array becomes one empty
// element. False and no change when nothing matched.
bool INI_Section_Remove(QStringList &lines, const QString &section);

// Renames the first header of oldName. True also when the names differ only
// in letter case (no change).
bool INI_Array_RenameSection(QStringList &lines, const QString &oldName, const QString &newName);

// Adds the block's lines, trimmed, at the end of every occurrence of section.
// Under the empty name the block goes at the end of the lines above the first
// header. Nothing changes when the section does not occur.
void INI_Array_AppendLinesToSection(QStringList &lines, const QStringList &block, const QString &section);

// Removes the section and adds the block at the end of the section listed
// before it (above the first header when it was the first).
bool INI_Array_RemoveSection_AppendToPrevious(const QString &section, const QStringList &block,
                                              QStringList &lines);

// Single-key access straight on a file, with the profile functions'
// semantics (see modIniProfile.h). Each call reads the file.
void INI_Profile_GetSectionNames(const QString &file, QStringList &names);
// The key's value up to bufferSize - 1 characters, then without its comment,
// tabs and CR characters, trimmed. A missing key gives the default treated so.
QString INI_Profile_ReadKey(const QString &section, const QString &key, const QString &defaultText, int bufferSize,
                            const QString &file);
// The same two on a file read once, for a caller that reads many keys of it.
void INI_Profile_GetSectionNames(const ProfileSnapshot &file, QStringList &names);
QString INI_Profile_ReadKey(const QString &section, const QString &key, const QString &defaultText, int bufferSize,
                            const ProfileSnapshot &file);
// The same on one section of such a file, found once for several keys.
QString INI_Profile_ReadKey(const ProfileSnapshot::SectionKeys &section, const QString &key,
                            const QString &defaultText, int bufferSize);
// Writes the key; an empty value ("") writes "key=", an absent value
// (a null QString()) deletes the key. True when done.
bool INI_Profile_WriteKey(const QString &section, const QString &key, const QString &value, const QString &file);
