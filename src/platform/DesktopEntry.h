#pragma once

#include <QString>
#include <QStringList>

// Desktop entries (the freedesktop.org ".desktop" files) in the user's
// applications folder, through which the desktop offers the program in the
// "Open With" menu of file types.

struct DesktopEntryInfo {
    QString name;            // shown in menus
    QString program;         // absolute path of the executable
    QStringList arguments;   // after the program; may hold field codes such as "%f"
    QStringList mimeTypes;
    QString icon;            // a picture's absolute path or an icon-theme name; "" none
    bool noDisplay = true;   // offered for its file types only, not in the application menus
};

// The user's applications folder (QStandardPaths::ApplicationsLocation)
// unless set (in QStandardPaths' test mode, a temporary folder of the process).
QString DesktopEntry_Folder_Get();
void DesktopEntry_Folder_Set(const QString &hostFolder); // "" restores the default

// The Exec line's quoting of one argument: the argument in double quotes, with
// ", `, $ and \ escaped by a backslash and % doubled.
QString DesktopEntry_QuoteArgument(const QString &argument);

// The file's text (the string escapes of the format applied to every value).
QString DesktopEntry_Text(const DesktopEntryInfo &entry);

// Writes <folder>/<fileName> through a temporary file; True when written.
bool DesktopEntry_Write(const QString &fileName, const DesktopEntryInfo &entry, QString *error = nullptr);
// Deletes it; True when it existed and is gone.
bool DesktopEntry_Remove(const QString &fileName);
bool DesktopEntry_Exists(const QString &fileName);

// The user's icon folder of the freedesktop.org icon theme ("icons" in the
// user's data folder; in QStandardPaths' test mode, a temporary folder of the
// process). Pictures go to hicolor/<size>x<size>/apps/ below it.
QString DesktopEntry_IconFolder_Get();
// Writes a PNG picture as the icon <name> of that size (an unchanged one is
// left alone); its absolute path, or "" when it could not be written.
QString DesktopEntry_Icon_Write(const QString &name, int size, const QByteArray &png, QString *error = nullptr);
// Deletes it; True when it existed and is gone.
bool DesktopEntry_Icon_Remove(const QString &name, int size);

// The program an entry starts: its TryExec, else the first word of its Exec
// line unquoted; "" when the entry is missing or names none.
QString DesktopEntry_Program(const QString &fileName);
