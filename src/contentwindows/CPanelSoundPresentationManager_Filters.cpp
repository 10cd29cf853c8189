// The item filter, the search and the go-to-alias button, and the picker's
// positioning: the presenter's side of the controls that narrow or move the
// list (the rows themselves are built by the list manager).
#include "contentwindows/CPanelSoundPresentationManager.h"

#include "common/modAircraftPaths.h"
#include "common/modPaths.h"
#include "common/modTextCompare.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "ui/ListView.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"

#include <QComboBox>

#include <utility>

// Stores the chosen filter in enumItemFilter, then rebuilds either the whole form or the list
// alone, depending on the kind.
void CPanelSoundPresentationManager::cboItemFilter_Click()
{
    // While the window prepares, it sets the combo itself.
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree(false))
        return;
    cmdResetFilter_Configure();
    ComboBox_AliasFilter_Get(cboItemFilter, enumItemFilter);
    if (m_traits.filterRebuildsForm) {
        Form_Rebuild(true, false);
    } else {
        // The short way: after the rebuild the first row is selected and the list's click handling
        // is run explicitly for it.
        m_list->List_Rebuild(false);
        ListView_Items_SelectFirst(lvwItems);
        m_list->List_Click();
    }
}

void CPanelSoundPresentationManager::cmdResetFilter_Click()
{
    if (!cboItemFilter)
        return;
    // Setting the selection raises the combo's click, as a user's choice would.
    cboItemFilter->setCurrentIndex(0);
    // Qt reports no index change when the combo already stands at 0, so this direct call makes
    // sure the rebuild is still requested.
    cboItemFilter_Click();
}

// Always goes through the full form rebuild, whereas the filter may settle for the list.
void CPanelSoundPresentationManager::cmdSearch_Click()
{
    if (!boolAllowChangesToAffectData || !Form_InterfaceElementsFree(false))
        return;
    Form_Rebuild(true, false);
}

void CPanelSoundPresentationManager::cboSearchBarCriteria_KeyPress(int keyAscii)
{
    // 13 is the Enter key; other keys just edit the text.
    if (keyAscii == 13)
        cmdSearch_Click();
}

void CPanelSoundPresentationManager::cmdResetSearchFilter_Click()
{
    // Clears the typed text only; the combo's entries remain.
    if (cboSearchBarCriteria)
        cboSearchBarCriteria->setEditText(QString());
    cmdSearch_Click();
}

// Turns the current package's alias into a display name and selects the row by it. Without a name
// the selection stays where it is.
void CPanelSoundPresentationManager::cmdGotoAlias_Click()
{
    if (!Form_InterfaceElementsFree(false))
        return;
    const PanelSoundCurrentView current = Current_View();
    const QString name = Item_AliasTarget_Name(current.configurationFile, current.alias);
    if (name.isEmpty())
        return;
    m_list->Item_SelectByName(name, false);
}

// The alias resolves to a folder. Appending a backslash and the kind's configuration file name
// gives the file from which Item_Name_Get derives the name.
QString CPanelSoundPresentationManager::Item_AliasTarget_Name(const QString &configurationFile,
                                                              const QString &alias) const
{
    const QString target = AddonCfgPath_Resolve(configurationFile, alias);
    // Without this test a path would be built from no folder at all.
    if (target.isEmpty())
        return QString();
    return Item_Name_Get(Path_AddBackslash(target) + m_traits.configurationFileName());
}

// --- Picker ------------------------------------------------------------------------------------

void CPanelSoundPresentationManager::Item_Select_DiscardUnwantedItems()
{
    // Item_Select_AddBackDiscardedItems is the counterpart and rebuilds with false.
    m_list->List_Rebuild(true);
    if (frmHost)
        Control_SetFocus(frmHost->findChild<QWidget *>(QString(m_traits.listName)));
}

// Selects the first package whose configuration file matches the wanted path, ignoring surrounding
// blanks. If none matches, the selection is left alone.
void CPanelSoundPresentationManager::Item_Select_Positioner()
{
    const QString wanted = msPositioner_ItemConfigurationFile.trimmed();
    for (const QString &file : std::as_const(msarrayItemConfigurationFiles)) {
        // Empty entries are skipped first, so that an empty wanted path cannot match one of them.
        if (file.isEmpty() || !SameText(file.trimmed(), wanted))
            continue;
        m_list->Item_SelectByName(Item_Name_Get(file), false);
        return;
    }
}

void CPanelSoundPresentationManager::Item_Select_AddBackDiscardedItems()
{
    // Cleared before the rebuild, so that the rebuild runs with no remembered item.
    msParent_CurrentlySelectedItem.clear();
    m_list->List_Rebuild(false);
}

// All three values come from one view, so they describe the same package. Select_Choice_Clear
// empties the same three, and a field added here belongs there too.
void CPanelSoundPresentationManager::Select_Choice_Take()
{
    const PanelSoundCurrentView current = Current_View();
    msSelected_ItemName = current.name;
    msSelected_ItemConfigurationFile = current.configurationFile;
    msSelected_ItemAlias = current.alias;
}

void CPanelSoundPresentationManager::Select_Choice_Clear()
{
    msSelected_ItemName.clear();
    msSelected_ItemConfigurationFile.clear();
    msSelected_ItemAlias.clear();
}
