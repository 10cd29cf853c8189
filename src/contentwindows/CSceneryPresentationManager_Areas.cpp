// The Edit Scenery presenter's changes to the library in memory: the
// changed mark, the setters the fields use, and the area commands of the
// buttons, the list's menu and its keys. Nothing here writes scenery.cfg.
#include "contentwindows/CSceneryPresentationManager.h"

#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPathTokens.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A folder path as the library compares it: no trailing separator.
QString sceneryFolderText(QString path)
{
    path = path.trimmed();
    while (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The system's short date followed by its time with seconds.
QString sceneryGeneralDateText(const QDateTime &when)
{
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1Char('s'))) {
        const qsizetype minutes = timeFormat.indexOf(QStringLiteral("mm"));
        if (minutes >= 0)
            timeFormat.insert(minutes + 2, QStringLiteral(":ss"));
    }
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormat);
}

} // namespace

void CSceneryPresentationManager::Scenery_EditableDataWasChanged()
{
    if (!boolAllowChangesToAffectData)
        return;
    boolEditableDataWasChanged = true;
    cmdSave_SetEnabledStatus();
}

// --- Setters --------------------------------------------------------------------------------------

bool CSceneryPresentationManager::Scenery_Data_AddSceneryLocation(const QString &sSceneryLocation, qint32 &lngKey)
{
    const QString title = QStringLiteral("Scenery Area Added ") + sceneryGeneralDateText(QDateTime::currentDateTime());
    return CSceneryMgr->CSceneryCfgMgr->SceneryCfg_AddArea(title, sSceneryLocation, true,
                                                           std::make_shared<QStringList>(), lngKey) == -1;
}

bool CSceneryPresentationManager::Scenery_Data_UpdateSceneryLocation()
{
    if (!boolAllowChangesToAffectData || !mCSceneryCfgItem)
        return false;
    const QString typed = txtSceneryLocation ? Field_OneLine(txtSceneryLocation->text()) : QString();
    if (typed.isEmpty())
        return true;
    const QString relative = Path_Relative_Get(SimulatorFolder, typed);
    // Local unless Remote is chosen: an area that had neither gets a Local folder.
    const bool local = !(optLocalRemote[1] && optLocalRemote[1]->isChecked());
    CSceneryCfgItem &area = *mCSceneryCfgItem;
    const QString &stored = local ? area.sLocal : area.sRemote;
    // "Addon Scenery\Field" and "addon scenery\field\" name one folder.
    if (sceneryFolderText(relative).compare(sceneryFolderText(stored), Qt::CaseInsensitive) == 0 &&
        (local ? area.sRemote : area.sLocal).isEmpty())
        return false;
    if (local) {
        area.sLocal = relative;
        area.sRemote.clear();
    } else {
        area.sRemote = relative;
        area.sLocal.clear();
    }
    return true;
}

bool CSceneryPresentationManager::Scenery_Data_UpdateSceneryActive(bool boolSceneryActive)
{
    if (!boolAllowChangesToAffectData || !mCSceneryCfgItem || mCSceneryCfgItem->boolEnabled == boolSceneryActive)
        return false;
    mCSceneryCfgItem->boolEnabled = boolSceneryActive;
    CControlMgr_lvwScenery->lvwScenery_UpdateSelectedRow_SceneryActive(boolSceneryActive);
    return true;
}

bool CSceneryPresentationManager::Scenery_Data_UpdateSceneryRequired(bool boolSceneryRequired)
{
    if (!boolAllowChangesToAffectData || !mCSceneryCfgItem || mCSceneryCfgItem->boolRequired == boolSceneryRequired)
        return false;
    mCSceneryCfgItem->boolRequired = boolSceneryRequired;
    return true;
}

bool CSceneryPresentationManager::Scenery_Data_UpdateCleanOnExit(bool boolCleanOnExit)
{
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    if (!boolAllowChangesToAffectData || library.boolCleanOnExit() == boolCleanOnExit)
        return false;
    library.boolCleanOnExit_Set(boolCleanOnExit);
    return true;
}

void CSceneryPresentationManager::Scenery_Data_UpdateSceneryParameters(const QStringList &colParameters)
{
    if (!boolAllowChangesToAffectData || !mCSceneryCfgItem)
        return;
    // Lines left as they were keep their exact spelling.
    if (mCSceneryCfgItem->colOtherLines && *mCSceneryCfgItem->colOtherLines == colParameters)
        return;
    mCSceneryCfgItem->colOtherLines = std::make_shared<QStringList>(colParameters);
}

// --- Area commands ----------------------------------------------------------------------------------

bool CSceneryPresentationManager::Scenery_AddArea()
{
    CurrentProcedureName = QStringLiteral("Public Function Scenery_AddArea");
    QString start;
    if (CSceneryMgr->Scenery_Folder_DefaultInstallation_Get(start) && !Folder_Exists(start))
        Folder_Create(start);
    bool cancelled = true;
    const QString folder =
        Folder_Select(QStringLiteral("Add Scenery Area - Specify Scenery Folder"), start,
                      QString(), QStringLiteral("Select the folder for the scenery area you wish to add."), cancelled);
    // Cancelled, refused or declined: nothing to save, so nothing is marked.
    if (cancelled || folder.trimmed().isEmpty())
        return false;
    QString message;
    if (!CSceneryMgr->CSceneryCfgMgr->Validate_SceneryLocation(folder, message, 0)) {
        Status_Set(message);
        return false;
    }
    qint32 key = 0;
    if (!Scenery_Data_AddSceneryLocation(folder, key))
        return false;
    CControlMgr_lvwScenery->lvwScenery_Rebuild(true);
    CControlMgr_lvwScenery->lvwScenery_RestorePreviousSelections({QString::number(key)});
    List_Reanalyze();
    Scenery_EditableDataWasChanged();
    if (colProcessQueue) {
        colProcessQueue->add(QStringLiteral("TextBox_SelectAll(txtSceneryLibraryTitle)"), ProcessQueueInterval, false);
    }
    Message_Queue(QStringLiteral("Scenery area was added."));
    return true;
}

void CSceneryPresentationManager::Scenery_EditArea()
{
    cmdSceneryLocation_Click();
}

void CSceneryPresentationManager::Scenery_DeleteArea()
{
    CurrentProcedureName = QStringLiteral("Public Sub Scenery_DeleteArea");
    if (CControlMgr_lvwScenery->lngSelectedItems_Total != 1 || !mCSceneryCfgItem)
        return;
    if (MsgBox(QStringLiteral("Are you sure you wish to delete this scenery area?"),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirm Delete")) != vbYes)
        return;
    const CSceneryCfgItemPtr area = mCSceneryCfgItem;
    ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    if (!library.SceneryCfg_RemoveAreaByKey(area->lngKey))
        return;
    library.SceneryCfg_ReorderSequentially();
    CControlMgr_lvwScenery->lvwScenery_Rebuild(true);
    List_Reanalyze();
    Scenery_EditableDataWasChanged();
    Message_Queue(QStringLiteral("'") + area->sTitle + QStringLiteral("' was removed."));
}

void CSceneryPresentationManager::Scenery_Move(int step)
{
    if (CControlMgr_lvwScenery->lngSelectedItems_Total != 1 || !mCSceneryCfgItem)
        return;
    const int target = mCSceneryCfgItem->intLayer + step;
    // A step of one gives the areas on the target layer the moved area's
    // layer: with it, they are the only areas whose priority changes.
    QList<CSceneryCfgItemPtr> changed{mCSceneryCfgItem};
    if (const CSceneryCfgItemsPtr items = CSceneryMgr->CSceneryCfgMgr->colSceneryItems())
        for (const CSceneryCfgItemPtr &area : *items)
            if (area && area != mCSceneryCfgItem && area->intLayer == target)
                changed.append(area);
    // The library refuses a layer beyond the top or the bottom.
    if (!CSceneryMgr->CSceneryCfgMgr->SceneryItem_UpdateLayer(mCSceneryCfgItem, target))
        return;
    mCSceneryCfgItem->intLayer = target;
    // Only priorities changed: the rows are redrawn in place where they can be.
    if (!CControlMgr_lvwScenery->lvwScenery_Priorities_Refresh(changed))
        CControlMgr_lvwScenery->lvwScenery_Rebuild(true);
    List_Reanalyze();
    Scenery_EditableDataWasChanged();
}

void CSceneryPresentationManager::Scenery_MoveUp()
{
    Scenery_Move(1);
}

void CSceneryPresentationManager::Scenery_MoveDown()
{
    Scenery_Move(-1);
}

void CSceneryPresentationManager::Scenery_MoveTo()
{
    TextBox_Text_SelectAll(txtSceneryLayer);
    Control_SetFocus(txtSceneryLayer);
    Status_Set(QStringLiteral("Specify desired layer value in the Layer box."));
}

void CSceneryPresentationManager::Scenery_EnableArea(const QStringList &sarrayItems_Selected)
{
    Scenery_Areas_SetEnabledStatus(sarrayItems_Selected, true);
}

void CSceneryPresentationManager::Scenery_DisableArea(const QStringList &sarrayItems_Selected)
{
    Scenery_Areas_SetEnabledStatus(sarrayItems_Selected, false);
}

void CSceneryPresentationManager::Scenery_Areas_SetEnabledStatus(const QStringList &sarrayItems_Selected,
                                                                bool boolEnabled)
{
    const qint32 total = CControlMgr_lvwScenery->lngSelectedItems_Total;
    if (total == 1) {
        // The area itself, not the box: a box set by code raises no click,
        // and it may show a state the row's own box has changed since.
        if (Scenery_Data_UpdateSceneryActive(boolEnabled))
            Scenery_EditableDataWasChanged();
        const bool allowed = boolAllowChangesToAffectData;
        boolAllowChangesToAffectData = false;
        if (chkSceneryActive && mCSceneryCfgItem)
            chkSceneryActive->setChecked(mCSceneryCfgItem->boolEnabled);
        boolAllowChangesToAffectData = allowed;
        return;
    }
    if (total < 1)
        return;
    const CSceneryCfgItemsPtr items = CSceneryMgr->CSceneryCfgMgr->colSceneryItems();
    if (!items)
        return;
    for (const QString &key : sarrayItems_Selected)
        if (const CSceneryCfgItemPtr area = items->Item(key.trimmed()))
            area->boolEnabled = boolEnabled;
    Scenery_EditableDataWasChanged();
    CControlMgr_lvwScenery->lvwScenery_Rebuild(true);
    List_Reanalyze();
}

void CSceneryPresentationManager::List_Reanalyze()
{
    // A refill keeps the selection without a click: the detail panel and
    // the area buttons are brought up to date through the list's analysis.
    CControlMgr_lvwScenery->mlvwScenery_Click();
}
