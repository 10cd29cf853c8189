#pragma once

#include "install/CRecentItemGroup.h"
#include "install/IRecentItemsList.h"

#include <QPointer>
#include <QObject>
#include <QString>

#include <functional>

class QStatusBar;

// What the recent and favourites managers share: the group of entries, its
// data file, the list and its settings, the host window's busy test and the
// commands that clear entries. Every change re-reads the file, applies that
// one change and writes the file at once, so two windows sharing the file
// keep each other's changes; "clear all" deletes it.
class CRecentListMgrBase
{
public:
    virtual ~CRecentListMgrBase() = default;

    CRecentItemGroup &Group() { return m_group; }
    const CRecentItemGroup &Group() const { return m_group; }

    QString sDataFile;
    QPointer<QObject> frmHost;      // asked for Form_InterfaceElementsFree by name
    QStatusBar *stsbarForm = nullptr; // "Primary" takes the results; the main window's without one
    IRecentItemsList *list = nullptr; // not owned
    RecentListSettings settings;

    // The window's busy test: True when the host has no
    // Form_InterfaceElementsFree or it answers True.
    bool HostIsFree() const;

    // Reads the file and shows the list.
    virtual void Build() = 0;

    // Reads the file into the group; False when it is there but unreadable.
    virtual bool LoadFromDisk();
    bool SaveToDisk() const;

    // Clears the group and the list, deletes the file; "Primary" reads "All
    // items were removed." when there were entries, else is emptied.
    void ClearAll();
    // Removes the entries whose path no longer exists (RecentItem_IsValid),
    // last to first, saves and rebuilds; "Primary" reads "Invalid items were
    // removed." when one went, else is emptied.
    void ClearInvalid();

    // The list's view-type menu: the choice sets and applies the view type.
    void ViewTypeMenu_Run();

protected:
    // Re-reads the file, applies the change and saves when it returns True.
    bool changeFile(const std::function<bool(CRecentItemGroup &)> &change);
    void primaryText(const QString &text) const;
    virtual void rebuildList();

    CRecentItemGroup m_group;
};

// Where a click on a recent or favourite entry leads: kind is "Drive",
// "Folder" or "File" (by the form of the path) and exists whether the window
// can go there; folder is where it switches to (a trailing "\" added only
// when missing), fileName the file to select ("" for a drive or folder).
struct RecentItemTarget {
    QString kind;
    bool exists = false;
    QString folder;
    QString fileName;
    QString message; // "'<path>' was selected." or "'<path>' was not found."
};
RecentItemTarget RecentItem_Target_Get(const QString &path);
