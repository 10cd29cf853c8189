// The Edit Scenery presenter's commands on the library as a whole: the save
// question, saving, opening another scenery configuration file, renaming an
// area's folder, listing an area's files and opening the add-ons that own
// the selected areas.
#include "contentwindows/CSceneryPresentationManager.h"

#include "common/modFileSelect.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "install/modAddonWindowOpeners.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormBase.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QPushButton>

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
    if (!Fields_Commit())
        return false;
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    CSceneryCfgItemsPtr areasBefore = library.colSceneryItems();
    // The list's rows stay with their areas through the renumbering and the
    // reading that follow.
    CControlMgr_lvwScenery->lvwScenery_Rows_Remember();
    if (!library.SceneryCfg_Save()) {
        // A write that failed after the library renumbered its areas leaves
        // the rows naming other areas by their keys: the list is drawn again.
        if (library.colSceneryItems() != areasBefore) {
            CControlMgr_lvwScenery->lvwScenery_Rebuild(true);
            List_Reanalyze();
        }
        Message_Queue(QStringLiteral("Could not save scenery information to the scenery configuration file."));
        return false;
    }
    // The areas as they were go when the reading below replaces them,
    // right after the save went through them all, not at the end of it.
    areasBefore.reset();
    CControlMgr_lvwScenery->lvwScenery_Rows_Renumbered();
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

void CSceneryPresentationManager::Scenery_ConfigurationFile_Open(bool boolAskToCommitChanges)
{
    CurrentProcedureName = QStringLiteral("Private Sub Scenery_ConfigurationFile_Open");
    if (boolAskToCommitChanges) {
        if (!Fields_Commit())
            return;
        if (boolEditableDataWasChanged) {
            const int answer = Save_PromptToSave();
            // A save that wrote nothing keeps the edits, as Cancel does.
            if (answer == 2 || (answer == -1 && !Save()))
                return;
        }
    }
    QString start = SimulatorFolder;
    QString folder;
    QStringList files;
    bool cancelled = true;
    FileSystem_SelectFiles(QStringLiteral("Select a scenery configuration file"), start, QString(), QString(), true,
                           QStringLiteral("Select a single scenery configuration file."), false, QString(), folder,
                           files, cancelled);
    if (cancelled || files.isEmpty() || files.first().trimmed().isEmpty())
        return;
    CSceneryMgr->CSceneryCfgMgr->sSceneryConfigurationFile_Set(Path_AddBackslash(folder) + files.first());
    Form_Rebuild(false, false);
}

// --- Folder rename -----------------------------------------------------------------------------------

void CSceneryPresentationManager::Scenery_RenameFolder()
{
    CurrentProcedureName = QStringLiteral("Public Sub Scenery_RenameFolder");
    if (CControlMgr_lvwScenery->lngSelectedItems_Total != 1 || !mCSceneryCfgItem)
        return;
    if (!Fields_Commit())
        return;
    // The area as the library holds it: a save before the rename reads the
    // library again, and the rename changes the areas it finds there.
    const QString folder = mCSceneryCfgItem->sLocal;
    const QString remote = mCSceneryCfgItem->sRemote;
    const QString title = mCSceneryCfgItem->sTitle;
    const auto current = [&]() -> CSceneryCfgItemPtr {
        const CSceneryCfgItemsPtr items = CSceneryMgr->CSceneryCfgMgr->colSceneryItems();
        if (items) {
            for (const CSceneryCfgItemPtr &area : *items)
                if (area && area->sLocal.compare(folder, Qt::CaseInsensitive) == 0 &&
                    area->sRemote.compare(remote, Qt::CaseInsensitive) == 0 && area->sTitle == title)
                    return area;
        }
        return mCSceneryCfgItem;
    };

    QString message;
    switch (Save_PromptToSave()) {
    case -1:
        // Not written: stop as on Cancel; the save said why.
        if (!Save())
            return;
        break;
    case 3:
        break;
    default:
        message = QStringLiteral("Rename cancelled.");
        break;
    }
    if (message.isEmpty()) {
        const CSceneryCfgItemPtr area = current();
        mCSceneryCfgItem = area;
        const QString before = area->sLocal;
        const qint16 code = CSceneryMgr->Scenery_Folder_Rename(*area, stsbarForm);
        // A failure after the folder moved still changed the library's
        // Local paths: scenery.cfg must name the folder where it now is.
        const bool moved = area->sLocal != before;
        if (code == 0 || moved) {
            if (Save()) {
                Forms_ChangeLevel_Set(70, frmHost);
                if (code == 0)
                    message = QStringLiteral("Folder was renamed.");
            } else {
                // The moved folder is in memory only: Save stays on offer.
                boolEditableDataWasChanged = true;
                cmdSave_SetEnabledStatus();
            }
        }
    }
    if (!message.isEmpty())
        Message_Queue(message);
}

// --- Add-ons of the selected areas ---------------------------------------------------------------------

void CSceneryPresentationManager::Scenery_AddonKeys_Get(const QStringList &sarrayItems_Selected,
                                                       QStringList &sarrayAreaKeys, QStringList &sarrayAllKeys,
                                                       qint32 &lngCount, bool &boolAny)
{
    sarrayAreaKeys = QStringList{QString()};
    const CSceneryCfgItemsPtr items = CSceneryMgr->CSceneryCfgMgr->colSceneryItems();
    if (!items)
        return;
    for (const QString &key : sarrayItems_Selected) {
        const CSceneryCfgItemPtr area = items->Item(key.trimmed());
        if (!area)
            continue;
        QStringList found;
        if (!CSceneryMgr->SceneryItem_IsInDatabase(*area, found))
            continue;
        boolAny = true;
        ++lngCount;
        sarrayAreaKeys = found.isEmpty() ? QStringList{QString()} : found;
        for (const QString &master : std::as_const(found)) {
            const QString trimmed = master.trimmed();
            if (!trimmed.isEmpty() && !sarrayAllKeys.contains(trimmed))
                sarrayAllKeys.append(trimmed);
        }
    }
}

void CSceneryPresentationManager::Scenery_WorkWith(const QStringList &sarrayItems_Selected)
{
    CurrentProcedureName = QStringLiteral("Public Sub Scenery_WorkWith");
    if (sarrayItems_Selected.isEmpty() ||
        (sarrayItems_Selected.size() == 1 && sarrayItems_Selected.first().trimmed().isEmpty()))
        return;
    QStringList areaKeys, allKeys;
    qint32 count = 0;
    bool any = false;
    Scenery_AddonKeys_Get(sarrayItems_Selected, areaKeys, allKeys, count, any);
    bool accepted = false;
    if (count != sarrayItems_Selected.size())
        Scenery_Import_Offer(sarrayItems_Selected, count, allKeys, accepted);
    if (count != sarrayItems_Selected.size() && !accepted)
        return;
    // Without a key the add-on window would list every add-on.
    if (!allKeys.isEmpty())
        Window_AddonsWorkWith_Open(20, 1, allKeys);
}

void CSceneryPresentationManager::Scenery_Import_Offer(const QStringList &sarrayItems_Selected, qint32 lngCount,
                                                      QStringList &sarrayAllKeys, bool &boolAccepted)
{
    sarrayAllKeys.clear();
    const double selected = double(sarrayItems_Selected.size());
    const QString notice = String_Capitalize(Plural_TheSome(double(lngCount))) +
                           QStringLiteral(" scenery must first be imported into ") + ProgramTitle_Get(0) +
                           QStringLiteral("'s database.");
    Status_Set(notice);
    const int answer = MsgBox(notice + QStringLiteral(" Would you like to import ") + Plural_ItThem(selected) +
                                  QStringLiteral(" now?"),
                              vbYesNo + vbQuestion + vbMsgBoxHelpButton,
                              QStringLiteral("Import Addon") + Plural_Suffix(selected) + QLatin1Char('?'), 3010);
    if (answer != vbYes) {
        boolAccepted = false;
        return;
    }
    boolAccepted = true;
    Scenery_Import(sarrayItems_Selected);
    qint32 count = 0;
    bool any = false;
    Scenery_AddonKeys_Get(sarrayItems_Selected, msarrayAddonMasterKeys, sarrayAllKeys, count, any);
}
