// The Edit Scenery presenter's operations on the library: marking it
// changed, saving it, and the area commands of the list and the buttons.
#include "contentwindows/CSceneryPresentationManager.h"

#include "common/modMessages.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"

#include <QPushButton>

void CSceneryPresentationManager::Scenery_EditableDataWasChanged()
{
    if (!boolAllowChangesToAffectData)
        return;
    boolEditableDataWasChanged = true;
    cmdSave_SetEnabledStatus();
}

int CSceneryPresentationManager::Save_PromptToSave()
{
    if (!boolEditableDataWasChanged)
        return 3;
    switch (MsgBox(QStringLiteral("Would you like to save the changes you made to the scenery configuration?"),
                   vbYesNoCancel + vbQuestion, QStringLiteral("Save Changes?"))) {
    case vbYes:
        return -1;
    case vbNo:
        return 0;
    default:
        return 2;
    }
}

bool CSceneryPresentationManager::Save()
{
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    if (!library.SceneryCfg_Save()) {
        Message_Queue(QStringLiteral("Could not save scenery information to the scenery configuration file."));
        return false;
    }
    Status_Set(QString());
    boolEditableDataWasChanged = false;
    Form_Rebuild(false, false);
    if (library.boolLayersWereChanged) {
        ListView_Items_SelectFirst(lvwScenery);
        library.boolLayersWereChanged = false;
    }
    Control_SetFocus(lvwScenery);
    return true;
}

void CSceneryPresentationManager::Scenery_Files_View()
{
    if (mCSceneryCfgItem)
        CSceneryMgr->Scenery_Files_View(*mCSceneryCfgItem);
}

// The area commands below change nothing yet: the list and the buttons
// already reach them.
void CSceneryPresentationManager::Scenery_AddArea() {}
void CSceneryPresentationManager::Scenery_EditArea() {}
void CSceneryPresentationManager::Scenery_DeleteArea() {}
void CSceneryPresentationManager::Scenery_MoveUp() {}
void CSceneryPresentationManager::Scenery_MoveDown() {}
void CSceneryPresentationManager::Scenery_MoveTo() {}
void CSceneryPresentationManager::Scenery_EnableArea(const QStringList &) {}
void CSceneryPresentationManager::Scenery_DisableArea(const QStringList &) {}
void CSceneryPresentationManager::Scenery_RenameFolder() {}
void CSceneryPresentationManager::Scenery_WorkWith(const QStringList &) {}
void CSceneryPresentationManager::Scenery_Import(const QStringList &) {}
bool CSceneryPresentationManager::Scenery_Data_UpdateSceneryLocation()
{
    return false;
}
void CSceneryPresentationManager::Scenery_Picture_Set(const QStringList &, bool, bool) {}
void CSceneryPresentationManager::Scenery_Picture_Get() {}
void CSceneryPresentationManager::Scenery_Picture_Clear(const QStringList &) {}
void CSceneryPresentationManager::Form_Fields_Display() {}
void CSceneryPresentationManager::Form_Configure() {}
