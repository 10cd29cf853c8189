#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's loaded windows, as the error reporter lists them. The window
// layer installs a provider that knows the program's windows (MDI children
// included); without one, the application's named top-level widgets are used.

struct OpenWindowInfo
{
    QString name;    // the window's object name ("frmControl")
    QString caption; // its title
};

class IWindowList
{
public:
    virtual ~IWindowList() = default;
    // Loaded windows in the order of the application's window collection.
    virtual QList<OpenWindowInfo> openWindows() const = 0;
};

// Installs a provider (not owned); nullptr restores the default. Returns the one before.
IWindowList *WindowList_Install(IWindowList *provider);

// Resets the list to one empty element, then appends one entry per loaded
// window: its position from 1, ". ", its name, " (", its caption, ")".
void Forms_List_Get(QStringList &list);
