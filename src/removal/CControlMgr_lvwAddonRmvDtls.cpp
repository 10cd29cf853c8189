/*
 * Fills a report list with the add-ons chosen for removal and what will happen to each of them.
 * lvwAddonRemovalDetails_Rebuild fetches the current selection into mCAddons_ItemGroups and starts
 * the frame's rebuild; Source_HasRecords and FillControlWithItems then work from that member. The
 * action text is derived from the remover's settings at the moment of filling, so a changed method
 * or target folder shows only after another rebuild. The list and its column support must be set
 * before the rows are filled.
 */
#include "removal/CControlMgr_lvwAddonRmvDtls.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "addonmodel/modAddonFolders.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/modAddonBrowserCodes.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "removal/CAddonRemover.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"

namespace {

// These headings also serve as the keys for finding the columns again in FillControlWithItems, so
// rigging and lookup must use the same constants.
const QString RmvDtlsHeading_Name = QStringLiteral("Addon Name");
const QString RmvDtlsHeading_Action = QStringLiteral("Action");

} // namespace

CControlMgr_lvwAddonRmvDtls::CControlMgr_lvwAddonRmvDtls(QObject *parent)
    : CListManagerFrame(QStringLiteral("lvwAddonRemovalDetails"),
                        [] {
                            Traits traits;
                            // A list to look at: no selection is handed on.
                            traits.analysis = false;
                            traits.menuReportItem = false;
                            return traits;
                        }(),
                        parent)
{
    CListViewSupport &support = ListViewSupport();
    support.sColumnHeadings_MainItemName = RmvDtlsHeading_Name;
    support.boolShowIcons = true;
    Columns_Rig({{RmvDtlsHeading_Name, QStringLiteral("1"), true, true},
                 {RmvDtlsHeading_Action, QStringLiteral("1"), false, true}});
}

CControlMgr_lvwAddonRmvDtls::~CControlMgr_lvwAddonRmvDtls() = default;

void CControlMgr_lvwAddonRmvDtls::lvwAddonRemovalDetails(ListView *list)
{
    List_Set(list);
}

// Works only from its arguments, so it can be called without a list. Without a remover there is no
// method to describe and the text stays empty.
QString CControlMgr_lvwAddonRmvDtls::Action_Get(const CAddon_ItemGroup &group, const ::CAddonRemover *remover)
{
    if (!remover)
        return QString();
    switch (remover->enumRemovalMethod) {
    case RemovalMethod_Delete:
        return QStringLiteral("Delete");
    case RemovalMethod_FileCabinet: {
        // An add-on already in the File Cabinet is not moved there again.
        if (group.enumAddonInstallationCategory == AddonStatus_FileCabinet)
            return QString();
        // The call fills all three; only the archive path is shown.
        QString cabinetFolder, cabinetArchive, addonsFolder;
        AddonAndCabinetFolders_Get(group.sGroupName, group.lngKey, cabinetFolder, cabinetArchive, addonsFolder);
        return QStringLiteral("Move to ") + cabinetArchive;
    }
    // For the name "Alpha", key 12 and folder "C:\Out" the text is "Move to C:\Out\Alpha - 12.zip"
    // with zips on, and "Move to C:\Out\Alpha - 12\" with them off.
    case RemovalMethod_Recreate: {
        // The names the run gives: "<name> - <key>.zip", or the folder "<name> - <key>\".
        const QString target = Path_AddBackslash(remover->sRecreateFolder) +
                               ::CAddonRemover::RecreateName_Get(group.sGroupName, group.lngKey,
                                                                 remover->boolRecreateToZips);
        return QStringLiteral("Move to ") + target + (remover->boolRecreateToZips ? QString() : QStringLiteral("\\"));
    }
    case RemovalMethod_RecordsOnly:
        return QStringLiteral("Remove records");
    default:
        return QString();
    }
}

void CControlMgr_lvwAddonRmvDtls::lvwAddonRemovalDetails_Rebuild()
{
    // Held in a member because the fill runs later through the frame. Without a presentation
    // manager it becomes null, which drops the previous selection and counts as no records.
    mCAddons_ItemGroups = CAddonPresentationManager ? CAddonPresentationManager->Addons_SelectedAddonItemGroups_Get()
                                                    : nullptr;
    // The stored direction is turned by the sort that restores it.
    Rebuild(false);
}

bool CControlMgr_lvwAddonRmvDtls::Source_HasRecords() const
{
    return mCAddons_ItemGroups && mCAddons_ItemGroups->colAddonItemGroups.Count() > 0;
}

// Uses mCAddons_ItemGroups without a null check, so it may run only after Source_HasRecords has
// returned true.
void CControlMgr_lvwAddonRmvDtls::FillControlWithItems()
{
    ListView *list = List();
    CListViewSupport &support = ListViewSupport();
    if (support.boolShowIcons && support.imglstRowImages)
        list->setSmallIcons(support.imglstRowImages);
    // Looked up anew at each fill. A column with no position above 0 is skipped below, so the
    // action or order can be absent without harm to the row.
    const int nameAt = Column_Position(RmvDtlsHeading_Name);
    const int actionAt = Column_Position(RmvDtlsHeading_Action);
    const int orderAt = Column_Position(ColumnHeading_Order());
    for (const auto &entry : mCAddons_ItemGroups->colAddonItemGroups) {
        const CAddon_ItemGroup &group = *entry.item;
        ListItem *row = list->addItem(String_Capitalize(group.sGroupName), entry.key);
        if (actionAt > 0)
            ListView_ItemColumnText_Set(actionAt, nameAt, row, Action_Get(group, CAddonRemover.get()));
        // The key is passed as a number besides its text.
        if (orderAt > 0)
            ListView_ItemColumnText_Set(orderAt, nameAt, row, QString::number(group.lngKey), group.lngKey);
        if (!support.boolShowIcons)
            continue;
        // An add-on in neither state gets no icon.
        if (group.enumAddonInstallationCategory == AddonStatus_FileCabinet)
            row->setSmallIcon(QStringLiteral("TV_16X16"));
        else if (group.enumAddonInstallationCategory == AddonStatus_Installed)
            row->setSmallIcon(QStringLiteral("FS_16X16X256"));
    }
}

QMenu *CControlMgr_lvwAddonRmvDtls::Menu_Build(frmContextMenus &menus, const QStringList &selected, int count)
{
    QMenu *menu = CListManagerFrame::Menu_Build(menus, selected, count);
    // Counted after the base class has added its entries, so the icon switch goes behind them and
    // overwrites none.
    qint16 index = qint16(menus.mnuItems_Count());
    mnuItems_Item_Set(&menus, index, QStringLiteral("Sho&w Icons"), ListViewSupport().boolShowIcons, false);
    return menu;
}

void CControlMgr_lvwAddonRmvDtls::MouseDown_End(int button)
{
    CListManagerFrame::MouseDown_End(button);
    // After a click with the right button (2) the focus goes back to the list, once the base class
    // has finished its own handling.
    if (button == 2)
        Control_SetFocus(List());
}
