// The removal entries of the add-on and file lists' popup menus.
#include "browser/modAddonRemovalMenu.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/IAddonRemover.h"
#include "common/modFileSelect.h"

namespace {

struct RemovalMenuEntry
{
    QString caption;
    qint32 method;  // 0: the reinstallation
    bool askFolder; // the target folder is chosen first
    bool toZip;
};

// This one table feeds both the caption list and the command lookup, so a new entry shows up in
// the menu and works at once. Its methods must differ from 0, or AddonRemovalMenu_Run would start
// a reinstallation instead.
const QList<RemovalMenuEntry> &removalMenu_Entries()
{
    static const QList<RemovalMenuEntry> entries = {
        {QStringLiteral("&Delete"), RemovalMethod_Delete, false, false},
        {QStringLiteral("Move to File &Cabinet"), RemovalMethod_FileCabinet, false, false},
        {QStringLiteral("Move to Folder..."), RemovalMethod_Recreate, true, false},
        {QStringLiteral("Move to Zip File..."), RemovalMethod_Recreate, true, true},
        {QStringLiteral("Copy to &Folder..."), RemovalMethod_Copy, true, false},
        {QStringLiteral("Copy to &Zip File..."), RemovalMethod_Copy, true, true},
        {QStringLiteral("Remove Addon Record&s"), RemovalMethod_RecordsOnly, false, false},
        {QStringLiteral("&Reinstall"), 0, false, false},
    };
    return entries;
}

} // namespace

const QStringList &AddonRemovalMenu_Captions()
{
    static const QStringList captions = [] {
        QStringList list;
        for (const RemovalMenuEntry &e : removalMenu_Entries())
            list << e.caption;
        return list;
    }();
    return captions;
}

bool AddonRemovalMenu_Run(CAddonPresentationManager &presenter, const QString &caption,
                          const QList<QStringList> &selectedAddons)
{
    for (const RemovalMenuEntry &e : removalMenu_Entries()) {
        // Captions match exactly, ampersand and dots included.
        if (e.caption != caption)
            continue;
        if (e.method == 0) {
            // The reinstallation gets no rows from here: selectedAddons goes unused on this path.
            presenter.Addons_Reinstall();
            return true;
        }
        QString folder;
        // Without a chosen folder nothing is removed, yet the result is true, because the caption
        // was a removal entry.
        if (e.askFolder && !RecreateFolder_Select(folder))
            return true;
        // "Copy to &Zip File..." arrives here as RemovalMethod_Copy with a folder and toZip true;
        // "&Delete" passes an empty folder.
        presenter.Addons_Remove(selectedAddons, e.method, folder, e.toZip, false);
        return true;
    }
    return false;
}
