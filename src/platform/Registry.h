#pragma once

#include <QString>
#include <QStringList>

// The program's registry: three root keys, each kept in its own text file in
// REGEDIT4 form (UTF-8; "\\", "\"" and line breaks escaped inside strings) in
// the user's configuration folder. Key and value names are compared without
// regard to letter case and keep the case they were created with. A value
// that holds the empty text is kept apart from a missing value. Every change
// rewrites the file whole through a temporary file and a rename.
//
// Reads under HKEY_LOCAL_MACHINE that find nothing in the program's own file
// fall back, read-only, to the Wine prefix's system.reg (for a key below
// "Software\", "Software\Wow6432Node\" is tried first), so that a Windows
// program installed under Wine is found without any set-up. Writes and
// deletions only ever touch the program's own files.
//
// A file that is there but cannot be read (permissions, not a regular file)
// is never written over: reads find nothing, changes fail, and the first time
// each such file is met a message naming it waits for
// Registry_Unreadable_Message_Take.
//
// Key paths separate their parts with "\"; leading, trailing and doubled
// separators are ignored. The value name "" is the key's default value.

// Root keys, numbered as the operating system numbers its predefined keys so
// that numbers stored or passed around keep their meaning.
using RegRootKey = quint32;
inline constexpr RegRootKey HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr RegRootKey HKEY_CURRENT_USER = 0x80000001u;
inline constexpr RegRootKey HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr RegRootKey HKEY_USERS = 0x80000003u;

// True for the three roots that are kept (classes root, current user, local machine).
bool Registry_Root_IsKept(RegRootKey root);

// The root's name as written in the files ("HKEY_CURRENT_USER"), "" for others.
QString Registry_Root_Name(RegRootKey root);

// True when the key exists (for the local machine also in Wine's system.reg).
bool Registry_Key_Exists(RegRootKey root, const QString &keyPath);

// Creates the key and every missing parent. False for a root that is not kept,
// an empty path or a failed write.
bool Registry_Key_Create(RegRootKey root, const QString &keyPath);

// Deletes the key. Fails when it is missing, when it still has subkeys, or when
// it is the root itself.
bool Registry_Key_Delete(RegRootKey root, const QString &keyPath);

// Names of the key's direct subkeys in the order they were created. False when
// the key does not exist.
bool Registry_SubKeys_List(RegRootKey root, const QString &keyPath, QStringList *names);

// Reads a value. False (and data emptied) when the key or the value is missing.
bool Registry_Value_Read(RegRootKey root, const QString &keyPath, const QString &valueName, QString *data);

// Writes a text value, creating the key and its parents.
bool Registry_Value_Write(RegRootKey root, const QString &keyPath, const QString &valueName, const QString &data);

// Deletes a value. False when the key or the value is missing.
bool Registry_Value_Delete(RegRootKey root, const QString &keyPath, const QString &valueName);

// The message about a file that cannot be read, once per file ("" when none
// waits). The caller shows it.
QString Registry_Unreadable_Message_Take();

// Batches many changes into one rewrite of each file: between Begin and End
// (which may nest) changes stay in memory and report success; the outermost
// End writes the changed files and returns False when one could not be
// written. Meanwhile the files are not read again.
void Registry_Batch_Begin();
bool Registry_Batch_End();
// True between the outermost Begin and its End.
bool Registry_Batch_Active();
// True when the root key's file was last met unreadable: its failed changes
// are told by the message of Registry_Unreadable_Message_Take.
bool Registry_Root_Unreadable(RegRootKey root);

// Host folder of the three files: QStandardPaths::AppConfigLocation unless
// set (in QStandardPaths' test mode, a temporary folder of the process).
QString Registry_Folder_Get();
// Points the registry at another host folder ("" restores the default); tests
// use a temporary folder.
void Registry_Folder_Set(const QString &hostFolder);

// Host path of the Wine hive read for the local machine: <prefix>/system.reg.
QString Registry_WineSystemHive_Get();
// Replaces that path ("" restores the prefix's own; a path that does not exist
// turns the fallback off).
void Registry_WineSystemHive_Set(const QString &hostPath);

// Reads one value of a Wine registry file (system.reg, user.reg): text values
// as their text, dword values as their decimal number. keyPath is relative to
// the hive's root ("Software\Wine\Drives"). False when the file, key or value
// is missing or the value is of another type.
bool WineRegistry_Value_Read(const QString &hostRegFile, const QString &keyPath, const QString &valueName,
                             QString *data);
