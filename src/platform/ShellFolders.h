#pragma once

#include <QString>

// The special folders of the Wine prefix, as program paths ending in "\".
// Each is read from the prefix's own registry first ("Shell Folders" under
// Software\Microsoft\Windows\CurrentVersion\Explorer: "AppData" and
// "Personal" in user.reg, "Common AppData" in system.reg; "SystemRoot" under
// Software\Microsoft\Windows NT\CurrentVersion in system.reg), else the
// defaults "C:\ProgramData\", "C:\users\<user>\AppData\Roaming\",
// "C:\users\<user>\Documents\" and "C:\windows\".

// Folder ids as the shell numbers them.
enum SpecialFolderId : int {
    SpecialFolder_Personal = 5,
    SpecialFolder_AppData = 26,
    SpecialFolder_CommonAppData = 35,
    SpecialFolder_Windows = 36,
};

QString SpecialFolder_CommonAppData_Get();
QString SpecialFolder_AppData_Get();
QString SpecialFolder_Personal_Get();
QString SpecialFolder_Windows_Get();

// By shell id; "" for an id not listed above.
QString SpecialFolder_ProgramPath_Get(int folderId);

// The user name Wine uses for the prefix's user folder (the login name).
QString WineUserName_Get();

// A value of a Wine registry file of the prefix ("user.reg", "system.reg"):
// key without the root (backslash-separated, any case), value name (any case).
// Plain strings only; False when the file, key or value is missing.
bool WineRegistryFile_String_Get(const QString &fileName, const QString &key, const QString &valueName,
                                 QString &value);
