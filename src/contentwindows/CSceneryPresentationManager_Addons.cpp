// The Edit Scenery presenter's work with the add-ons behind the areas:
// recording selected areas as add-ons (the program's import of content
// found on disk) and the picture of the add-on that owns the selected area.
// Neither touches scenery.cfg or the window's changed mark.
#include "contentwindows/CSceneryPresentationManager.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modText.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "database/modAddonDatabase.h"
#include "install/modAddonImport.h"
#include "pictures/CAddonPictureManager.h"
#include "pictures/modAircraftPanelPictures.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormBase.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QLabel>

namespace {

// What the status bar's "Primary" panel shows now.
QString sceneryAddons_PrimaryText(const QStatusBar *bar)
{
    if (!bar)
        return QString();
    const CStatusBarPanel *panel = StatusBar_Panel(bar, QStringLiteral("Primary"));
    return panel ? panel->text() : StatusBar_SimpleText(bar);
}

// The add-on key held as text; 0 when there is none.
qint32 sceneryAddonKey(const QStringList &keys)
{
    bool number = false;
    const qint32 key = keys.value(0).trimmed().toInt(&number);
    return number ? key : 0;
}

} // namespace

// --- Import ----------------------------------------------------------------------------------------------

void CSceneryPresentationManager::Scenery_Import(const QStringList &sarrayItems_Selected)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Public Sub Scenery_Import"));
    const double n = double(sarrayItems_Selected.size());
    const ::CSceneryCfgMgr &library = *CSceneryMgr->CSceneryCfgMgr;
    // The areas to import go to a library of their own as copies: adding an
    // area gives it that library's next key, and the window's areas must
    // keep theirs.
    ::CSceneryMgr temporary;
    temporary.CSceneryCfgMgr->sSceneryConfigurationFile_Set(library.sSceneryConfigurationFile());
    // A database that cannot be opened ends the import here, with its
    // message, instead of once for every step that reads or writes it.
    {
        CDbDatabasePtr database;
        if (!Addon_Database_Open(database))
            return;
        Addon_Database_Close(database);
    }
    qint32 recorded = 0, toImport = 0;
    guard.step([&] {
        HourglassScope hourglass;
        recorded = toImport = 0;
        temporary.CSceneryCfgMgr->colSceneryItems()->Clear();
        const CSceneryCfgItemsPtr items = library.colSceneryItems();
        if (!items)
            return;
        for (const QString &key : sarrayItems_Selected) {
            const CSceneryCfgItemPtr area = items->Item(key.trimmed());
            if (!area)
                continue;
            QStringList addonKeys;
            if (CSceneryMgr->SceneryItem_IsInDatabase(*area, addonKeys)) {
                ++recorded;
                continue;
            }
            ++toImport;
            qint32 added = 0;
            temporary.CSceneryCfgMgr->SceneryItem_Add(area->Clone(), false, added);
        }
    });
    if (!guard.ok())
        return;
    if (toImport == 0) {
        if (recorded > 0)
            Outcome_Tell(QStringLiteral("The scenery ") + Plural_IsAre(n) + QStringLiteral(" already in ") +
                         ProgramTitle_Get(0) + QStringLiteral("'s database."));
        return;
    }

    CAddonImportMgr importer;
    bool aborted = false;
    guard.step([&] {
        importer.ImportOptions_Load();
        // Every file the area's folder holds; the recorded areas are left out already.
        importer.boolImportAllFoldersAndFiles = true;
        importer.boolDoNotImportPreviouslyImportedAddons = false;
        aborted = false;
        importer.Addons_Import_GatherAddons_GetScenery(temporary, aborted, true);
    });
    if (!guard.ok() || aborted)
        return;
    bool ran = false;
    guard.step([&] {
        const std::shared_ptr<::CAddons_ItemGroups> groups = importer.CAddons_ItemGroups();
        ran = groups && Addon_Install_ImportGroups(*groups, CProgressBarEx, false);
    });
    if (!ran)
        return;
    // The recording goes through every group whatever becomes of each: the
    // areas were imported only when one of them is recorded now.
    bool imported = false;
    guard.step([&] {
        imported = false;
        for (const CSceneryCfgItemPtr &area : *temporary.CSceneryCfgMgr->colSceneryItems()) {
            QStringList addonKeys;
            if (area && CSceneryMgr->SceneryItem_IsInDatabase(*area, addonKeys)) {
                imported = true;
                break;
            }
        }
    });
    if (!imported)
        return;
    Forms_ChangeLevel_Set(10, frmHost);
    Outcome_Tell(QStringLiteral("The scenery ") + Plural_WasWere(n) + QStringLiteral(" imported."));
}

void CSceneryPresentationManager::Outcome_Tell(const QString &text)
{
    // The selection is analysed again after an import, and the analysis
    // empties the status panel: it runs first, then the text is shown.
    List_Reanalyze();
    Message_Queue(text);
}

// --- Pictures ----------------------------------------------------------------------------------------------

void CSceneryPresentationManager::Scenery_Picture_Get()
{
    CurrentProcedureName = QStringLiteral("Public Sub Scenery_Picture_Get");
    Control_Picture_Set(imageScenery, QPixmap());
    ::CAddonPictureManager &pictures = *CAddonPictureManager;
    // The window lays the picture out by the size of the one last shown.
    pictures.lngWidth = pictures.lngHeight = 0;
    const qint32 key = sceneryAddonKey(msarrayAddonMasterKeys);
    if (CControlMgr_lvwScenery->lngSelectedItems_Total != 1 || key < 1)
        return;
    pictures.Initialize(stsbarForm, CProgressBarEx, frmHost, key, 6);
    if (pictures.Pictures_Addon_Get(true) && pictures.lngWidth >= 1)
        Form_Member_Call(frmHost, "Form_Resize_FinalPositions");
}

bool CSceneryPresentationManager::Scenery_Picture_Set(const QStringList &sarrayItems_Selected,
                                                      bool boolSetFromClipboard, bool boolShowErrorDialogs)
{
    CurrentProcedureName = QStringLiteral("Public Function Scenery_Picture_Set");
    if (CControlMgr_lvwScenery->lngSelectedItems_Total != 1)
        return false;
    bool imported = false;
    if (sceneryAddonKey(msarrayAddonMasterKeys) < 1) {
        QStringList allKeys;
        bool accepted = false;
        Scenery_Import_Offer(sarrayItems_Selected, 1, allKeys, accepted);
        if (!accepted)
            return false;
        imported = true;
    }
    const qint32 key = sceneryAddonKey(msarrayAddonMasterKeys);
    // An import that recorded nothing has told the user already.
    if (key < 1)
        return false;
    ::CAddonPictureManager &pictures = *CAddonPictureManager;
    // An area imported just now has not been shown yet: the manager is set
    // up for its add-on first.
    if (pictures.lngAddonMasterKey != key || pictures.frmHost.data() != static_cast<QWidget *>(frmHost.data()) ||
        pictures.enumAddonTypeCategory != 6)
        pictures.Initialize(stsbarForm, CProgressBarEx, frmHost, key, 6);
    const QString shownBefore = sceneryAddons_PrimaryText(stsbarForm.data());
    const bool set =
        boolSetFromClipboard ? pictures.Picture_Addon_Set_FromClipboard() : pictures.Picture_Addon_Set_PromptForFile();
    // The import left the list's analysis, which empties the status panel,
    // and its own notice queued: what the picture store said follows them,
    // so that it stays the last word.
    if (imported && stsbarForm && colProcessQueue) {
        const QString shown = sceneryAddons_PrimaryText(stsbarForm.data());
        if (!shown.isEmpty() && shown != shownBefore)
            Message_Queue(shown);
    }
    if (boolShowErrorDialogs && !pictures.sErrorMessage.isEmpty())
        MsgBox(pictures.sErrorMessage, vbCritical + vbOKOnly, QStringLiteral("Addon Picture Error"));
    return set;
}

void CSceneryPresentationManager::Scenery_Picture_Clear(const QStringList &sarrayItems_Selected)
{
    CurrentProcedureName = QStringLiteral("Public Sub Scenery_Picture_Clear");
    if (!Pictures_Clear_Confirm(imageScenery, qint32(sarrayItems_Selected.size())))
        return;
    QStringList allKeys;
    qint32 count = 0;
    bool any = false;
    Scenery_AddonKeys_Get(sarrayItems_Selected, msarrayAddonMasterKeys, allKeys, count, any);
    if (allKeys.isEmpty())
        return;
    ::CAddonPictureManager &pictures = *CAddonPictureManager;
    qint32 cleared = 0;
    for (const QString &key : std::as_const(allKeys)) {
        pictures.lngAddonMasterKey = sceneryAddonKey({key});
        // Only an add-on that had a primary picture counts.
        bool primaryCleared = false;
        if (pictures.Pictures_Addon_Clear(true, nullptr, &primaryCleared) && primaryCleared)
            ++cleared;
    }
    if (cleared < 1)
        return;
    Scenery_Picture_Get();
    Control_Picture_Set(imageScenery, QPixmap());
    Status_Set(cleared == 1 ? QStringLiteral("Picture was cleared.") : QStringLiteral("Pictures were cleared."));
    Forms_ChangeLevel_Set(70, frmHost);
}
