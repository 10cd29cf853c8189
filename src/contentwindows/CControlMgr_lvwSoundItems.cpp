/*
 * Lists the audio entries of the package in CSound, one row for each entry that has a file name,
 * and plays or opens the selected ones. A row is tied to its entry by the index written into the
 * Order column; keys that come back from the selection are parsed to that index in Item_Path_Get.
 * Double-click and menu both go through Items_Paths_Get, which drops keys without a path and
 * refuses paths outside the package and the simulator's sound folder. Indexes are looked up in
 * CSound when the command runs, so the list must be rebuilt whenever CSound points to another
 * package.
 */
#include "contentwindows/CControlMgr_lvwSoundItems.h"

#include "common/modFileCommands.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modValues.h"
#include "simconfig/CSound.h"
#include "startup/modGlobals_App.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"

#include <QStatusBar>

namespace {

CListManagerFrame::Traits lvwSoundItemsFrameTraits()
{
    CListManagerFrame::Traits traits;
    // One entry at a time; choosing one asks the presenter nothing.
    traits.multiSelect = false;
    traits.analysis = false;
    return traits;
}

// Menu_Command recognises an entry by comparing its whole caption, ampersand included, so building
// and handling the menu must take the text from the same function.
QString soundItemsCaption_Open()
{
    return QStringLiteral("&Open");
}

QString soundItemsCaption_Play()
{
    return QStringLiteral("Pla&y");
}

QString soundItemsCaption_ShowIcons()
{
    return QStringLiteral("Sho&w Icons");
}

} // namespace

CControlMgr_lvwSoundItems::CControlMgr_lvwSoundItems(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwSoundItems"), lvwSoundItemsFrameTraits(), parent)
{
    ListViewSupport().Reporting().sTitle = QStringLiteral("Sound Events");
    ListViewSupport().sColumnHeadings_MainItemName = QStringLiteral("Name");
    // These headings are also the names FillControlWithItems passes to Column_Position; rename
    // them in both places.
    Columns_Rig({{QStringLiteral("Name"), QStringLiteral("1"), true, true},
                 {QStringLiteral("Sound Event"), QStringLiteral("1"), false, true}});
}

CControlMgr_lvwSoundItems::~CControlMgr_lvwSoundItems() = default;

void CControlMgr_lvwSoundItems::lvwSoundItems_Build()
{
    Rebuild(false);
}

// FillControlWithItems uses CSound without testing it, so it may run only when this has returned
// true.
bool CControlMgr_lvwSoundItems::Source_HasRecords() const
{
    return CSound && Value_HasContent(CSound->sarrayWAVItems());
}

void CControlMgr_lvwSoundItems::FillControlWithItems()
{
    const QStringList items = CSound->sarrayWAVItems();
    const QStringList events = CSound->sarrayWAVItemEvents();
    CListViewSupport &support = ListViewSupport();
    ListView *list = List();
    const bool typeIcons = support.boolShowIcons && support.boolShowSystemFileTypeIcons;
    if (support.boolShowIcons) {
        // The drawing canvas has to be ready before the loop, because each row's file type icon is
        // made with it.
        if (typeIcons)
            FileList_IconCanvas_Prepare(picGraphic, list);
        if (support.imglstRowImages)
            list->setSmallIcons(support.imglstRowImages);
    }
    const int namePosition = Column_Position(QStringLiteral("Name"));
    const int eventPosition = Column_Position(QStringLiteral("Sound Event"));
    const int orderPosition = Column_Position(ColumnHeading_Order());
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Skipped entries keep their number: "a.wav", "", "b.wav" give rows with Order 0 and 2,
        // and key 2 still finds "b.wav" in the package's array.
        if (items.at(i).isEmpty())
            continue;
        ListItem *row = list->addItem(String_Capitalize(items.at(i)));
        // value(i) yields an empty cell when there are fewer events than items.
        if (eventPosition > 0)
            FileList_ColumnText_Set(row, eventPosition, namePosition, events.value(i));
        if (orderPosition > 0)
            FileList_ColumnText_Set(row, orderPosition, namePosition, QString::number(i), qlonglong(i));
        if (typeIcons)
            FileList_RowIcon_Set(row, list, support, picGraphic, items.at(i), FileList_TypeName_Get(items.at(i)));
    }
}

// --- Entries ------------------------------------------------------------------------------------

QString CControlMgr_lvwSoundItems::Item_Path_Get(const QString &key) const
{
    if (!CSound)
        return QString();
    bool number = false;
    // Text that is no number, or too large for an int, leaves number False and so names no entry,
    // as does a negative or too large index.
    const int index = key.trimmed().toInt(&number);
    const QStringList items = CSound->sarrayWAVItems();
    if (!number || index < 0 || index >= items.size() || items.at(index).isEmpty())
        return QString();
    return Path_AddBackslash(CSound->sarrayWAVFolders().value(index)) + items.at(index);
}

bool CControlMgr_lvwSoundItems::Item_IsInsidePackage(const QString &path) const
{
    if (!CSound || path.isEmpty())
        return false;
    // The entries of an alias come from the package it points to.
    const QString defining =
        CSound->sAlias.isEmpty() ? CSound->sConfigurationFile : CSound->Alias_ConfigurationFile_Determine(CSound->sAlias);
    // The package folder is found by climbing twice from the configuration file:
    // "C:\Planes\X\sound\sound.cfg" gives "C:\Planes\X\sound\", and with the closing backslash
    // chopped off the next step gives "C:\Planes\X\". chopped(1) needs at least one character,
    // hence the test for an empty folder.
    const QString soundFolder = Path_GetFolder(defining);
    const QString packageFolder = soundFolder.isEmpty() ? QString() : Path_GetFolder(soundFolder.chopped(1));
    // An empty folder is passed over, so an unset SoundFolder or an unknown package never admits a
    // path.
    return (!packageFolder.isEmpty() && Path_IsUnderFolder(path, packageFolder)) ||
           (!SoundFolder.isEmpty() && Path_IsUnderFolder(path, Path_AddBackslash(SoundFolder)));
}

// The verb completes the status bar text, as in "was not played". One refused entry does not stop
// the others, and the order of the keys is kept.
QStringList CControlMgr_lvwSoundItems::Items_Paths_Get(const QStringList &keys, const QString &verb) const
{
    QStringList paths;
    for (const QString &key : keys) {
        const QString path = Item_Path_Get(key);
        if (path.isEmpty())
            continue;
        if (!Item_IsInsidePackage(path)) {
            StatusBar_PanelText_Set(QStringLiteral("'") + path + QStringLiteral("' was not ") + verb +
                                        QStringLiteral(" because it lies outside its sound package."),
                                    stsbarForm, QStringLiteral("Primary"));
            continue;
        }
        paths.append(path);
    }
    return paths;
}

void CControlMgr_lvwSoundItems::Items_Selected_Play(const QStringList &keys)
{
    for (const QString &path : Items_Paths_Get(keys, QStringLiteral("played")))
        File_Play(path, false);
}

void CControlMgr_lvwSoundItems::Items_Selected_Open(const QStringList &keys)
{
    for (const QString &path : Items_Paths_Get(keys, QStringLiteral("opened")))
        File_OpenWithAssociatedProgram(path, 0);
}

void CControlMgr_lvwSoundItems::DblClick()
{
    QStringList keys;
    // What is played is the selection, not the row under the pointer; with nothing selected the
    // double-click does nothing.
    if (Items_Selected_Get(keys) > 0)
        Items_Selected_Play(keys);
}

// --- Menu ---------------------------------------------------------------------------------------

void CControlMgr_lvwSoundItems::Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &, int count)
{
    mnuItems_Item_Set(&menus, index, soundItemsCaption_Open(), false, count < 1);
    mnuItems_Item_Set(&menus, index, soundItemsCaption_Play(), false, count < 1);
    mnuItems_Item_Set(&menus, index, QStringLiteral("-"), false, false);
}

QMenu *CControlMgr_lvwSoundItems::Menu_Build(frmContextMenus &menus, const QStringList &selected, int count)
{
    QMenu *root = CListManagerFrame::Menu_Build(menus, selected, count);
    // Show Icons takes the position after the last entry of the finished frame menu, so the
    // frame's part must be built first.
    qint16 index = qint16(menus.mnuItems_Count());
    mnuItems_Item_Set(&menus, index, soundItemsCaption_ShowIcons(), ListViewSupport().boolShowIcons, false);
    return root;
}

void CControlMgr_lvwSoundItems::Menu_Command(const frmContextMenus &, const QString &caption,
                                             const QStringList &selected, int)
{
    if (caption == soundItemsCaption_Open())
        Items_Selected_Open(selected);
    else if (caption == soundItemsCaption_Play())
        Items_Selected_Play(selected);
}
