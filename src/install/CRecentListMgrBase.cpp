/*
 * Keeps a group of stored paths in step with its data file and with an optional on-screen list. An
 * edit of the entries goes through changeFile, which reloads the group, runs the edit on it and
 * writes it back, while ClearAll skips the reload because nothing of the old content survives.
 * Column, sort and view settings travel separately, under a section and a key prefix. A free
 * function sorts a path into drive, folder or file. With no list the data work is the same and
 * just the display is left out.
 */
#include "install/CRecentListMgrBase.h"

#include "common/modFileOps.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "install/modRecentItemsFile.h"
#include "startup/modSettingsAccessors.h"
#include "ui/modStatusBar.h"

#include <QMetaObject>

void RecentListSettings::Load(const QString &section, const QString &prefix)
{
    sViewType = Registry_ViewType_Get(section, prefix + QStringLiteral("View Type"));
    sColumnHeadings_Sort_Column = Registry_SortBy_Get(section, prefix + QStringLiteral("Sort By"));
    boolColumnHeadings_Sort_Descending = Registry_SortDescending_Get(section, prefix + QStringLiteral("Sort Descending"));
    colColumnHeadings_Current =
        Registry_Columns_Get(section, prefix + QStringLiteral("Current Columns"), QStringLiteral("lvwRecentItems"));
}

void RecentListSettings::Save(const QString &section, const QString &prefix)
{
    Registry_Columns_Save(section, prefix + QStringLiteral("Current Columns"), colColumnHeadings_Current,
                          QStringLiteral("lvwRecentItems"));
    Registry_ViewType_Save(section, prefix + QStringLiteral("View Type"), sViewType);
    Registry_SortBy_Save(section, prefix + QStringLiteral("Sort By"), sColumnHeadings_Sort_Column);
    Registry_SortDescending_Save(section, prefix + QStringLiteral("Sort Descending"),
                                 boolColumnHeadings_Sort_Descending);
}

bool CRecentListMgrBase::HostIsFree() const
{
    // A host that has been destroyed counts as free too, since the QPointer is null by then.
    if (!frmHost)
        return true;
    bool free = true;
    // The direct connection runs the host's method before invokeMethod returns, so its answer is
    // already in free at the last line.
    if (!QMetaObject::invokeMethod(frmHost.data(), "Form_InterfaceElementsFree", Qt::DirectConnection,
                                   Q_RETURN_ARG(bool, free)))
        return true;
    return free;
}

bool CRecentListMgrBase::LoadFromDisk()
{
    return RecentItemsFile_Load(sDataFile, m_group);
}

bool CRecentListMgrBase::SaveToDisk() const
{
    if (sDataFile.isEmpty())
        return false;
    return RecentItemsFile_Save(sDataFile, m_group);
}

bool CRecentListMgrBase::changeFile(const std::function<bool(CRecentItemGroup &)> &change)
{
    if (!LoadFromDisk())
        return false; // a file that cannot be read is never overwritten
    // False from the change means there is nothing to write: the call still succeeds and the file
    // is left alone.
    if (!change(m_group))
        return true;
    return SaveToDisk();
}

void CRecentListMgrBase::primaryText(const QString &text) const
{
    if (stsbarForm)
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
    else
        ControlStatusBar_PanelText_Set(text);
}

void CRecentListMgrBase::rebuildList()
{
    if (list)
        list->Rebuild(m_group, settings);
}

void CRecentListMgrBase::ClearAll()
{
    // Taken before the group is emptied, because the message depends on it.
    const bool hadItems = m_group.Count() > 0;
    m_group.Clear();
    if (list)
        list->Clear();
    primaryText(hadItems ? QStringLiteral("All items were removed.") : QString());
    File_Delete(sDataFile, FileDelete_ClearAndDelete);
}

void CRecentListMgrBase::ClearInvalid()
{
    bool removed = false;
    changeFile([&](CRecentItemGroup &group) {
        const auto items = group.colRecentItems();
        // The walk runs over its own copy of the collection, so a removal does not shift the
        // indexes still to come.
        for (qsizetype i = items.size() - 1; i >= 0; --i) {
            if (!RecentItem_IsValid(items.at(i)->sRecentItem)) {
                group.Remove(items.at(i)->lngKey);
                removed = true;
            }
        }
        // True even when nothing was removed, so a file that could be read is written back in
        // either case.
        return true;
    });
    primaryText(removed ? QStringLiteral("Invalid items were removed.") : QString());
    Build();
}

void CRecentListMgrBase::ViewTypeMenu_Run()
{
    if (!list)
        return;
    const QString chosen = list->ViewTypeMenu_Show(settings);
    // The menu captions are not the stored names: "List View" is kept as "List". A dismissed menu
    // matches neither and changes nothing.
    if (chosen == QLatin1String("List View"))
        settings.sViewType = QStringLiteral("List");
    else if (chosen == QLatin1String("Details View"))
        settings.sViewType = QStringLiteral("Details");
    else
        return;
    list->ViewType_Apply(settings);
}

RecentItemTarget RecentItem_Target_Get(const QString &path)
{
    RecentItemTarget target;
    const QString p = PathText_Trim(path);
    target.kind = Path_Type_Get(p);
    if (target.kind == QLatin1String("Drive") || target.kind == QLatin1String("Folder")) {
        // "C:\Games" gives the folder "C:\Games\" and no file name.
        target.folder = Path_AddBackslash(p);
        target.exists = RecentItem_IsValid(p);
    } else if (target.kind == QLatin1String("File")) {
        target.exists = RecentItem_IsValid(p);
        target.folder = Path_GetFolder(p);
        target.fileName = Path_GetFileName(p);
    }
    // A path of another kind leaves exists False and so ends as "was not found."
    target.message = QLatin1Char('\'') + p + (target.exists ? QStringLiteral("' was selected.")
                                                            : QStringLiteral("' was not found."));
    return target;
}
