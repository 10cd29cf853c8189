// Another panel, sound or texture folder for the aircraft the presenter
// shows: the panel and sound pickers (kept loaded between uses), the change
// that makes the aircraft's own panel.cfg or sound.cfg an alias of the
// chosen package, and the menu of the aircraft's texture folders that the
// add-variant dialog drops from its texture box.
#include "contentwindows/CAircraftPresentationManager.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "simconfig/IContentSelectDialog.h"
#include "startup/modGlobals_App.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCursor>
#include <QStatusBar>
#include <QWidget>

#include <memory>

namespace {

// A menu caption shows "&" as itself.
QString aircraftTextureMenu_Caption(const QString &folder)
{
    QString caption = folder;
    // Qt takes a single ampersand in a menu text as the mark of a shortcut key. A folder named
    // "Red&White" therefore gets the caption "Red&&White". Texture_Select has to undo this to get
    // the real folder name back.
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

} // namespace

// --- Panel and sound pickers -------------------------------------------------------------------------

bool CAircraftPresentationManager::Panel_Select(const QString &sSelectedAircraftTitle, bool boolApplyPanelChange)
{
    return Package_Select(true, sSelectedAircraftTitle, boolApplyPanelChange);
}

bool CAircraftPresentationManager::Sound_Select(const QString &sSelectedAircraftTitle, bool boolApplyPanelChange)
{
    return Package_Select(false, sSelectedAircraftTitle, boolApplyPanelChange);
}

bool CAircraftPresentationManager::Package_Select(bool boolPanel, const QString &sSelectedAircraftTitle,
                                                  bool boolApply)
{
    // In the aircraft window the pane's package is the selection's only with one row.
    if (CControlMgr_lvwAircraft->CAircraftPresentationManager && CControlMgr_lvwAircraft->lngSelectedItems_Total != 1)
        return false;
    // The pointer shows that the program is busy while the picker's list is loaded, and it is
    // reset before the picker opens for the user.
    MousePointer_Set(11);
    QString positioner;
    if (boolPanel) {
        Panels_LoadSelectPanelsForm();
        const CPanel &panel = *mclsPanel_Current;
        // The picker opens on the package really in use. If the panel file is only an alias, that
        // is the file the alias leads to; otherwise it is the panel's own file. The sound branch
        // follows the same rule.
        positioner = panel.sAlias.isEmpty() ? panel.sConfigurationFile
                                            : panel.Alias_ConfigurationFile_Determine(panel.sAlias);
    } else {
        Sounds_LoadSelectSoundsForm();
        const CSound &sound = *mclsSound_Current;
        positioner = sound.sAlias.isEmpty() ? sound.sConfigurationFile
                                            : sound.Alias_ConfigurationFile_Determine(sound.sAlias);
    }
    MousePointer_Set(0);
    IContentSelectDialog *picker = boolPanel ? PanelPicker() : SoundPicker();
    // No picker means no choice, so the caller gets the same false as when the user cancels.
    if (!picker)
        return false;

    bool chosen = false;
    if (boolPanel) {
        CPanelMgr manager;
        chosen = manager.Panel_Select(*picker, QStringLiteral("Select Panel for '") + sSelectedAircraftTitle +
                                                   QLatin1Char('\''),
                                      mclsPanel_Current->sName, positioner);
    } else {
        CSoundMgr manager;
        // The sound manager is initialized before use, here and in Sound_Change; the panel manager
        // is used without such a call.
        manager.Initialize();
        chosen = manager.Sound_Select(*picker, QStringLiteral("Select Sound for '") + sSelectedAircraftTitle +
                                                   QLatin1Char('\''),
                                      mclsSound_Current->sName, positioner);
    }
    if (!chosen)
        return false;
    // Without boolApply the files stay as they are, and the caller fetches the choice for itself.
    // With it, the chosen file becomes the target for the aircraft's own panel or sound file.
    if (boolApply) {
        const QString target = picker->Choice_Get().configurationFile;
        if (boolPanel)
            Panel_Change(mCAircraft_Selected->sPanelFile, target);
        else
            Sound_Change(mCAircraft_Selected->sSoundFile, target, false);
    }
    // The picker's list no longer matches the changed aliases.
    if (boolPanel)
        mboolNeedToLoadSelectPanelsForm = true;
    else
        mboolNeedToLoadSelectSoundsForm = true;
    // True means that the user chose something, not that the change worked: Panel_Change and
    // Sound_Change return nothing and report their outcome in the status bar.
    return true;
}

// --- Applying the choice ---------------------------------------------------------------------------

void CAircraftPresentationManager::Panel_Change(const QString &sAircraftPanelFile, const QString &sChosenPanelFile)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Private Sub Panel_Change"));
    // Declared outside the step so that it is still false if the step ends before the assignment.
    bool changed = false;
    guard.step([&] {
        CPanelMgr manager;
        changed = manager.Panel_Change(sAircraftPanelFile, sChosenPanelFile, *mclsPanel_Current, false);
    });
    // Both conditions are needed: the manager must report a change and the guard must have seen no
    // failure. The 30 is the change level for panels, the same one that restoring a panel backup
    // uses.
    Package_Changed(changed && guard.ok(), 30, QStringLiteral("Panel"));
}

void CAircraftPresentationManager::Sound_Change(const QString &sAircraftSoundFile, const QString &sChosenSoundFile,
                                                bool boolSkipErrorChecks)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Private Sub Sound_Change"));
    bool changed = false;
    guard.step([&] {
        CSoundMgr manager;
        manager.Initialize();
        changed = manager.Sound_Change(sAircraftSoundFile, sChosenSoundFile, *mclsSound_Current, boolSkipErrorChecks);
    });
    // Sounds use change level 40, as the restore of a sound backup does.
    Package_Changed(changed && guard.ok(), 40, QStringLiteral("Sound"));
}

void CAircraftPresentationManager::Package_Changed(bool boolChanged, qint32 lngChangeLevel, const QString &sKind)
{
    // Without a change neither the pane is read again nor the other windows are told; the only
    // trace is the status text.
    if (!boolChanged) {
        StatusBar_PanelText_Set(sKind + QStringLiteral(" may not have been changed."), stsbarForm,
                                QStringLiteral("Primary"));
        return;
    }
    // The pane shows the changed files.
    if (CControlMgr_lvwAircraft->CAircraftPresentationManager)
        CControlMgr_lvwAircraft->lvwAircraft_Analyze();
    Forms_ChangeLevel_Set(lngChangeLevel, frmHost);
    // Written last, after the pane has been read again, so the message is the final text this
    // method sets.
    StatusBar_PanelText_Set(sKind + QStringLiteral(" was changed."), stsbarForm, QStringLiteral("Primary"));
}

// --- Texture folders -------------------------------------------------------------------------------------

bool CAircraftPresentationManager::Texture_Select(QString &sSelectedTextureFolder, bool)
{
    // Emptied first, so that each return of false also leaves no folder behind.
    sSelectedTextureFolder.clear();
    QStringList folders;
    mCAircraft_Selected->Folder_AircraftTexture_LoadAll(folders, false);
    // Empty names would give blank menu rows, and choosing one could not be told apart from
    // choosing nothing.
    folders.removeAll(QString());
    if (folders.isEmpty())
        return false;
    QStringList captions;
    std::unique_ptr<frmContextMenus> host(new frmContextMenus);
    // The unique_ptr owns this window, and its Tag is read after the menu has closed. If Qt
    // deleted the window on closing, that read would touch freed memory and the reset would delete
    // it a second time.
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    qint16 n = 0;
    for (const QString &folder : std::as_const(folders)) {
        captions.append(aircraftTextureMenu_Caption(folder));
        mnuItems_Item_Set(host.get(), n, captions.last(), false, false);
    }
    // The menu drops just below the dialog's texture box.
    QPoint at = QCursor::pos();
    QWidget *host_window = frmHost;
    if (host_window && host_window->objectName() == QLatin1String("frmAircraft_Variant_Add"))
        if (QWidget *anchor = host_window->findChild<QWidget *>(QStringLiteral("txtTexture")))
            at = anchor->mapToGlobal(QPoint(0, 2 * anchor->height()));
    host->PopupMenu_Show(host_window, host->mnuBlank, at);
    const QString chosen = host->Tag;
    host.reset();
    if (chosen.isEmpty())
        return false;
    // Captions and folders have the same order, so the index of the caption leads back to the
    // folder without the doubled ampersands. A text that is not among the captions is taken as it
    // is.
    const qsizetype index = captions.indexOf(chosen);
    sSelectedTextureFolder = index >= 0 ? folders.value(index) : chosen;
    return !sSelectedTextureFolder.isEmpty();
}
