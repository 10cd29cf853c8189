// The right-button menu of the aircraft list (and, forwarded, of the tree):
// the popup host's "Edit Aicraft" menu, its entries made available for the
// selection, and the command chosen carried out, most of them by the
// presenter.
#include "contentwindows/CControlMgr_lvwAircraft.h"

#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_tvwAircraft.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QAction>
#include <QTreeWidget>

#include <memory>

namespace {

// The caption of an entry of the popup host, by the entry's name.
QString aircraftMenu_Caption(const frmContextMenus &menus, const char *name)
{
    // The popup host keeps captions under the entry's name with an "s" in front, so "mnuFlyNow" is
    // looked up as "smnuFlyNow". The entry itself is found under the plain name.
    return menus.smnu(QStringLiteral("s") + QString::fromLatin1(name));
}

QAction *aircraftMenu_Entry(const frmContextMenus &menus, const char *name)
{
    return menus.entry(QString::fromLatin1(name));
}

void aircraftMenu_Set(const frmContextMenus &menus, const char *name, bool enabled)
{
    // A name for which the host returns no entry is skipped silently, here and in the two helpers
    // that follow, so a misspelt name shows up only as an entry that keeps its default state.
    if (QAction *entry = aircraftMenu_Entry(menus, name))
        entry->setEnabled(enabled);
}

void aircraftMenu_Check(const frmContextMenus &menus, const char *name, bool checked)
{
    if (QAction *entry = aircraftMenu_Entry(menus, name))
        MenuItem_Checked_Set(entry, checked);
}

void aircraftMenu_Show(const frmContextMenus &menus, const char *name, bool visible)
{
    if (QAction *entry = aircraftMenu_Entry(menus, name))
        entry->setVisible(visible);
}

// Entries that act on one aircraft only.
const char *const kAircraftMenuSingleItem[] = {
    "mnuFlyNow",          "mnuChangeAircraftPicture",   "mnuSetAircraftPictureFromClipboard",
    "mnuCopyAircraftPicturetoClipboard", "mnuChangePanel", "mnuChangePanelPicture",
    "mnuSetPanelPictureFromClipboard",   "mnuCopyPanelPicturetoClipboard", "mnuChangeSound",
    "mnuAircraftVariant_Add", "mnuRenameFolder", "mnuEAExploreFolder",
    "mnuEASetAsDefault",  "mnuViewEffectsFiles",        "mnuViewGaugeFiles",
    "mnuViewSoundFiles",
};

// Of those, the ones that need the panel or the sound of the aircraft shown.
const char *const kAircraftMenuNeedsPanel[] = {"mnuChangePanelPicture", "mnuSetPanelPictureFromClipboard",
                                               "mnuCopyPanelPicturetoClipboard", "mnuViewGaugeFiles"};

} // namespace

// Adapts the shared rule to a caller that knows only the caption, by testing each candidate name's
// caption against the one passed. The list of selected keys plays no part in the answer; only the
// count n does.
bool CControlMgr_lvwAircraft::ContextMenu_ItemUnavailable(const frmContextMenus &menus, const QString &caption,
                                                          const QStringList &, qint32 n) const
{
    return Entry_Unavailable([&](const char *name) { return caption == aircraftMenu_Caption(menus, name); },
                             n);
}

// The entry point for keys and for the Item_Aircraft_ commands, which ask by entry name and need
// no menu to exist.
bool CControlMgr_lvwAircraft::Command_Unavailable(const char *sEntryName)
{
    // Entry_Unavailable dereferences the presenter without a check of its own, so this test has to
    // come before it.
    if (!CAircraftPresentationManager)
        return true;
    // The analysis has to run before the rule is asked: lngSelectedItems_Total and the aircraft,
    // panel and sound the rule reads describe the last analysis, which may be of another row.
    Selection_AnalyzeIfStale();
    // The names are compared by content with qstrcmp, because comparing the two pointers would not
    // tell whether the texts are equal.
    return Entry_Unavailable([sEntryName](const char *name) { return qstrcmp(name, sEntryName) == 0; },
                             lngSelectedItems_Total);
}

// The one place that decides availability, for the menu and the keys alike. The caller's predicate
// says which entry is meant; the tests run from the single-aircraft entries down to the special
// cases, and the first group that matches gives the answer. It judges by the count n and by the
// aircraft, panel and sound now shown, not by looking at each selected row.
bool CControlMgr_lvwAircraft::Entry_Unavailable(const std::function<bool(const char *)> &is, qint32 n) const
{
    // With no row selected every entry is withheld, even one that acts on the list as a whole;
    // ContextMenu_Configure sets those that must stay usable itself, without this rule.
    if (n < 1)
        return true;
    const ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    const CAircraft *aircraft = owner.mCAircraft_Selected.get();
    const CPanel *panel = owner.mclsPanel_Current.get();
    const CSound *sound = owner.mclsSound_Current.get();
    // The details pane may show nothing (a variant that could not be read):
    // what needs it is then unavailable.
    const bool aircraftShown = aircraft && !aircraft->sConfigurationFile.isEmpty();

    for (const char *name : kAircraftMenuSingleItem) {
        if (!is(name))
            continue;
        // With three rows selected, for example, "mnuFlyNow" is unavailable whatever the pane
        // shows; with one row it still needs an aircraft with a configuration file.
        if (n > 1 || !aircraftShown)
            return true;
        // Passing the test for one shown aircraft is not enough for these names: the panel must
        // also have been loaded from a file. The return ends the search, as a name belongs to one
        // entry.
        for (const char *panelEntry : kAircraftMenuNeedsPanel)
            if (qstrcmp(name, panelEntry) == 0)
                return !panel || panel->sConfigurationFile.isEmpty();
        if (is("mnuViewSoundFiles"))
            return !sound || sound->sConfigurationFile.isEmpty();
        return false;
    }
    // The order of the tests matters: aircraftShown is checked before the backup file's name is
    // asked for, so a null aircraft is not dereferenced.
    if (is("mnuOpenOriginalAircraftConfiguration") || is("mnuRestoreOriginalAircraftConfiguration"))
        return n > 1 || !aircraftShown || !File_Exists(aircraft->AircraftMasterSourceTextFile_BackupFile());
    if (is("mnuOpenOriginalPanelConfiguration") || is("mnuRestoreOriginalPanelConfiguration"))
        return n > 1 || !panel || panel->sBackupConfigurationFile.isEmpty();
    if (is("mnuOpenOriginalSoundConfiguration") || is("mnuRestoreOriginalSoundConfiguration"))
        return n > 1 || !sound || sound->sBackupConfigurationFile.isEmpty();
    if (is("mnuAircraftVariant_Remove")) {
        if (n > 1 || !aircraftShown)
            return true;
        // The sections are counted from a fresh load of the file and not from the listed rows,
        // since the file may have changed after the list was built. Two aircraft sections allow a
        // removal; one, or none because nothing could be loaded, withholds it.
        CAircraft headers;
        headers.sConfigurationFile = aircraft->sConfigurationFile;
        headers.Headers_LoadAll();
        QStringList sections;
        headers.Headers_ReturnOnlyAircraftHeaders(sections);
        return sections.size() < 2;
    }
    // Repair needs at least one verification result among the aircraft, the panel and the sound
    // shown. It has no limit on n, so a selection of several rows can be repaired when the pane's
    // aircraft has a finding.
    if (is("mnuEARepair"))
        return (!aircraft || aircraft->colVerificationResults.isEmpty()) &&
               (!panel || panel->colVerificationResults.isEmpty()) &&
               (!sound || sound->colVerificationResults.isEmpty());
    // An entry no test above names, such as "mnuHideAircraft" or "mnuClearAircraftPicture", is
    // available for one row or more.
    return false;
}

// Sets enabled, checked and visible states on a menu host that was just created, before it is
// shown. The general rule is applied first and the special cases after it, so a later line may
// withdraw what the rule granted; moving a byRule call below its exception would undo the
// exception.
void CControlMgr_lvwAircraft::ContextMenu_Configure(const frmContextMenus &menus, const QStringList &selected,
                                                    qint32 n)
{
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    // Goes through the caption so that the menu gets its answer from the same function that is
    // offered to callers who hold only a caption.
    const auto byRule = [&](const char *name) {
        aircraftMenu_Set(menus, name,
                         !ContextMenu_ItemUnavailable(menus, aircraftMenu_Caption(menus, name), selected, n));
    };
    for (const char *name :
         {"mnuFlyNow", "mnuChangeAircraftPicture", "mnuCopyAircraftPicturetoClipboard",
          "mnuSetAircraftPictureFromClipboard", "mnuClearAircraftPicture", "mnuAircraftVariant_Add",
          "mnuAircraftVariant_Remove", "mnuEAExploreFolder", "mnuOpenAircraftCfg", "mnuOpenModelCfg",
          "mnuOpenChecklist", "mnuOpenReference", "mnuEASetAsDefault", "mnuViewEffectsFiles"})
        byRule(name);

    // Suppress and Show of one kind share their availability; the one
    // that matches the aircraft's setting is checked.
    const auto suppression = [&](const char *suppress, const char *show, const bool *suppressed) {
        byRule(suppress);
        // Show copies the enabled state just given to Suppress, so byRule must run first. The
        // entry is used here without a null check: the Suppress name has to exist in the host's
        // menu.
        aircraftMenu_Set(menus, show, aircraftMenu_Entry(menus, suppress)->isEnabled());
        // The check marks describe the one aircraft, panel or sound shown. With several rows, or
        // nothing loaded (a null pointer), neither entry of the pair is touched, as one setting
        // could not speak for all the rows.
        if (n == 1 && suppressed) {
            aircraftMenu_Check(menus, suppress, *suppressed);
            aircraftMenu_Check(menus, show, !*suppressed);
        }
    };
    const CAircraft *aircraft = owner.mCAircraft_Selected.get();
    const CPanel *panel = owner.mclsPanel_Current.get();
    const CSound *sound = owner.mclsSound_Current.get();
    suppression("mnuSuppressAircraftConfigurationErrors", "mnuShowAircraftConfigurationErrors",
                aircraft ? &aircraft->boolSuppressErrors : nullptr);
    for (const char *name :
         {"mnuOpenOriginalAircraftConfiguration", "mnuRestoreOriginalAircraftConfiguration",
          "mnuChangePanelPicture", "mnuCopyPanelPicturetoClipboard", "mnuSetPanelPictureFromClipboard",
          "mnuClearPanelPicture", "mnuChangePanel", "mnuOpenOriginalPanelConfiguration",
          "mnuRestoreOriginalPanelConfiguration", "mnuOpenPanelCfg", "mnuViewGaugeFiles"})
        byRule(name);
    suppression("mnuSuppressPanelConfigurationErrors", "mnuShowPanelConfigurationErrors",
                panel ? &panel->boolSuppressErrors : nullptr);
    for (const char *name : {"mnuChangeSound", "mnuOpenOriginalSoundConfiguration",
                             "mnuRestoreOriginalSoundConfiguration", "mnuOpenSoundCfg"})
        byRule(name);
    suppression("mnuSuppressSoundConfigurationErrors", "mnuShowSoundConfigurationErrors",
                sound ? &sound->boolSuppressErrors : nullptr);
    byRule("mnuViewSoundFiles");

    // With no aircraft loaded this is false, so the entries below are then treated as for a shown
    // aircraft.
    const bool hidden = aircraft && aircraft->State_Get() == CAircraft::StateHidden;
    byRule("mnuHideAircraft");
    byRule("mnuShowAircraft");
    // For one row only the change of state is offered: a hidden aircraft loses Hide and keeps
    // Show, a shown one the reverse. Several rows may be mixed, so both stay as the rule left
    // them.
    if (n == 1) {
        if (hidden)
            aircraftMenu_Set(menus, "mnuHideAircraft", false);
        else
            aircraftMenu_Set(menus, "mnuShowAircraft", false);
    }
    for (const char *name : {"mnuValidate", "mnuRenameFolder", "mnuWorkWithAddons", "mnuImportAddon"})
        byRule(name);
    // An aircraft found in the database is not offered for import again. This has to follow the
    // byRule loop above, which would otherwise enable the entry once more. The two lists are
    // outputs the call requires; only its result is used.
    if (aircraft && !aircraft->sConfigurationFile.isEmpty()) {
        QStringList addons, files;
        if (aircraft->Database_AircraftIsInDatabase(addons, files))
            aircraftMenu_Set(menus, "mnuImportAddon", false);
    }
    byRule("mnuEARepair");

    // The values 0, 1 and 2 are the ones ContextMenu_Dispatch stores when one of these three
    // entries is chosen; both places must agree.
    const qint32 layout = owner.enumAircraftPanelPicturePresentation;
    aircraftMenu_Check(menus, "mnuShowPicturesAuto", layout == 0);
    aircraftMenu_Check(menus, "mnuShowPicturesSidebySide", layout == 1);
    aircraftMenu_Check(menus, "mnuShowPicturesOneAbovetheOther", layout == 2);

    // View style 1 is the tree. Columns and the report belong to the list and are hidden there,
    // while expand and collapse are shown only there.
    const bool tree = owner.enumViewStyle == 1;
    for (const char *name : {"mnuAutosizeColumns", "mnuCustomizeColumns"}) {
        byRule(name);
        aircraftMenu_Show(menus, name, !tree);
    }
    // Set without the rule, so the report can be run from the list with no row selected.
    aircraftMenu_Set(menus, "mnuAircraftReport", !tree);
    aircraftMenu_Show(menus, "mnuAircraftReport", !tree);
    byRule("mnuShowIcons");
    aircraftMenu_Check(menus, "mnuShowIcons", CListViewSupport->boolShowIcons);
    for (const char *name : {"mnuExpandCollapseAll", "mnuCollapseAll"}) {
        // Enabled without the rule as well: expanding or collapsing the tree needs no selected
        // row.
        aircraftMenu_Set(menus, name, true);
        aircraftMenu_Show(menus, name, tree);
    }
}

void CControlMgr_lvwAircraft::mlvwAircraft_MouseDown(int Button, int Shift, float, float)
{
    if (!CAircraftPresentationManager)
        return;
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    // Cleared on each press, so that an earlier menu command that kept the focus does not affect
    // this one.
    m_menuKeepsFocus = false;
    // Other buttons leave the focus where the press put it.
    if (Button != 2)
        return;
    // The press of the right button selects the row under it without a
    // click: the menu is built for that row, not for the one analysed
    // before.
    Selection_AnalyzeIfStale();
    if (!owner.Form_InterfaceElementsFree(false))
        return;
    // The keys and their count are taken once, after the analysis, and handed to both the
    // configuration and the dispatch, so the command acts on the rows the menu was built for.
    QStringList selected;
    const qint32 n = Items_Selected_Get(selected);
    std::unique_ptr<frmContextMenus> menus(new frmContextMenus);
    // The unique_ptr owns the menu host. Deletion on close would free it a second time, and its
    // Tag and captions are still read after the popup has gone.
    menus->setAttribute(Qt::WA_DeleteOnClose, false);
    ContextMenu_Configure(*menus, selected, n);
    // An empty Tag after the popup means that nothing was chosen; otherwise it holds the caption
    // of the entry, which the dispatch compares.
    menus->Tag.clear();
    menus->PopupMenu_Show(frmHost ? frmHost.data() : m_list.data(), menus->mnuEditAircraft);
    CListViewSupport->boolSkipItemClickEvent = false;
    const QString chosen = menus->Tag;
    // Report and Work With open windows of their own, which keep the focus.
    m_menuKeepsFocus = chosen == aircraftMenu_Caption(*menus, "mnuWorkWithAddons") ||
                       chosen == aircraftMenu_Caption(*menus, "mnuAircraftReport");
    if (!chosen.isEmpty())
        ContextMenu_Dispatch(*menus, chosen, selected, n, qint16(Shift));
    if (m_menuKeepsFocus)
        return;
    // The tree forwards its right clicks to this handler, so the focus goes back to whichever of
    // the two views is in use.
    if (owner.enumViewStyle == 1)
        Control_SetFocus(owner.tvwAircraft);
    else
        Control_SetFocus(m_list);
}

// Runs the command whose caption was chosen. Commands on the list, the layout or the folder come
// first and return at once; the rest pass the question about several items and then one chain of
// tests. The branches dereference the shown aircraft, panel or sound without checks and rely on
// ContextMenu_Configure having disabled the entry when the object is absent.
void CControlMgr_lvwAircraft::ContextMenu_Dispatch(const frmContextMenus &menus, const QString &caption,
                                                   const QStringList &selected, qint32 n, qint16 Shift)
{
    ::CAircraftPresentationManager &owner = *CAircraftPresentationManager;
    // Commands are told apart by caption alone, so the first branch with a matching caption is the
    // one that runs.
    const auto is = [&](const char *name) { return caption == aircraftMenu_Caption(menus, name); };

    // Commands on the list itself: no question about several items.
    if (is("mnuAutosizeColumns")) {
        CListViewSupport->Columns_Autosize(QStringLiteral("Name"), frmHost);
        return;
    }
    if (is("mnuCustomizeColumns")) {
        CListViewSupport->ColumnsStructure_SyncWithControl();
        // The list is rebuilt only when the dialog returns true, and the current selection is then
        // restored.
        if (CListViewSupport->Columns_Customize_ShowDialog(stsbarForm))
            lvwAircraft_Rebuild(true);
        return;
    }
    if (is("mnuShowIcons")) {
        CListViewSupport->boolShowIcons = !CListViewSupport->boolShowIcons;
        lvwAircraft_Rebuild(true);
        return;
    }
    if (is("mnuExpandCollapseAll") || is("mnuCollapseAll")) {
        // The presenter may have no tree manager; the command then does nothing.
        if (owner.CControlMgr_tvwAircraft) {
            if (is("mnuExpandCollapseAll"))
                owner.CControlMgr_tvwAircraft->tvwAircraft_Nodes_ExpandAll();
            else
                owner.CControlMgr_tvwAircraft->tvwAircraft_Nodes_CollapseAll();
        }
        return;
    }
    if (is("mnuEAExploreFolder")) {
        Folder_Explore(Path_GetFolder(owner.mCAircraft_Selected->sConfigurationFile));
        return;
    }
    if (is("mnuAircraftReport")) {
        CListViewSupport->Reporting().ListViewToBasicReport();
        return;
    }
    if (is("mnuShowPicturesAuto") || is("mnuShowPicturesSidebySide") || is("mnuShowPicturesOneAbovetheOther")) {
        // The layout is stored first, because the form's resize routine called next is what puts
        // it into effect.
        owner.enumAircraftPanelPicturePresentation = is("mnuShowPicturesAuto") ? 0 : is("mnuShowPicturesSidebySide") ? 1 : 2;
        Form_Member_Call(frmHost, "Form_Resize_FinalPositions");
        return;
    }

    // Asked once, before anything is changed; answering no drops the whole command and not just
    // some of the rows.
    if (n > 1 && GroupAction_Confirm() == vbNo)
        return;

    if (is("mnuFlyNow") || is("mnuEASetAsDefault")) {
        // A copy is taken because showing a hidden aircraft rebuilds the form, and with it
        // possibly the presenter's selected aircraft. The copy keeps the state and path from
        // before that step.
        const std::unique_ptr<CAircraft> aircraft = owner.mCAircraft_Selected->Clone();
        if (aircraft->State_Get() == CAircraft::StateHidden) {
            Items_Aircraft_HideOrShow(CAircraft::StateShown);
            // An aircraft that is still hidden is not made the startup
            // flight's: the simulator could not find it.
            const QString folder = Path_GetFolder(aircraft->sConfigurationFile);
            // A folder that bears the file's name does not count as the file.
            const auto usable = [&folder](const QString &name) {
                return File_Exists(folder + name) && !Folder_Exists(folder + name);
            };
            // If only the hidden configuration file is there after the attempt to show the
            // aircraft, it is still hidden and the command ends. If the aircraft or sim
            // configuration file exists beside it, the command goes on.
            if (usable(FileName_HiddenCfg()) && !usable(FileName_AircraftCfg()) && !usable(FileName_SimCfg()))
                return;
        }
        // The simulator starts only when the last argument is 0. "Set as default" passes 1 and so
        // never starts it, and "Fly Now!" with Ctrl held passes 2 and does not either.
        owner.Aircraft_FlyNow(*aircraft, is("mnuFlyNow") ? Shift : qint16(1));
    } else if (is("mnuViewEffectsFiles")) {
        owner.Aircraft_Effects_View();
    } else if (is("mnuChangeAircraftPicture") || is("mnuSetAircraftPictureFromClipboard")) {
        owner.Aircraft_Picture_Set(is("mnuSetAircraftPictureFromClipboard"));
    } else if (is("mnuClearAircraftPicture")) {
        owner.Aircraft_Picture_Clear(selected);
    } else if (is("mnuCopyAircraftPicturetoClipboard")) {
        Picture_CopyToClipboard(owner.imageAircraft);
    } else if (is("mnuAircraftVariant_Add")) {
        // Add, Remove and Rename repeat the availability check in their own methods, since keys
        // reach those methods without a menu.
        Item_Aircraft_AddVariant();
    } else if (is("mnuAircraftVariant_Remove")) {
        Item_Aircraft_RemoveVariant();
    } else if (is("mnuOpenOriginalAircraftConfiguration")) {
        Files_Open({owner.mCAircraft_Selected->AircraftMasterSourceTextFile_BackupFile()}, FileOpenType_Get(Shift),
                   stsbarForm, CProgressBarEx);
    } else if (is("mnuRestoreOriginalAircraftConfiguration")) {
        // A restore that failed changed nothing; a rebuild would wipe its
        // error from the status bar.
        if (owner.Aircraft_RestoreBackupConfigurationFile(frmHost)) {
            // The list is reset before the message is queued, because a rebuild clears the status
            // bar and would take an earlier message with it.
            lvwAircraft_ResetAfterUpdate();
            Forms_ChangeLevel_Set(20, frmHost);
            owner.Message_Queue(QStringLiteral("Original aircraft configuration was restored."), false);
        }
    } else if (is("mnuOpenAircraftCfg") || is("mnuOpenModelCfg") || is("mnuOpenChecklist") ||
               is("mnuOpenReference") || is("mnuOpenPanelCfg") || is("mnuOpenSoundCfg")) {
        // The final 5 can only mean the sound file: the condition above lets in just these six
        // entries, and five of them are tested first.
        const qint32 file = is("mnuOpenAircraftCfg") ? 0
                            : is("mnuOpenModelCfg")  ? 1
                            : is("mnuOpenChecklist") ? 2
                            : is("mnuOpenReference") ? 3
                            : is("mnuOpenPanelCfg")  ? 4
                                                     : 5;
        owner.Aircraft_Configuration_OpenFile(file, false);
    } else if (is("mnuSuppressAircraftConfigurationErrors") || is("mnuShowAircraftConfigurationErrors") ||
               is("mnuSuppressPanelConfigurationErrors") || is("mnuShowPanelConfigurationErrors") ||
               is("mnuSuppressSoundConfigurationErrors") || is("mnuShowSoundConfigurationErrors")) {
        const bool suppress = is("mnuSuppressAircraftConfigurationErrors") ||
                              is("mnuSuppressPanelConfigurationErrors") || is("mnuSuppressSoundConfigurationErrors");
        QString message;
        // The level passed on depends on what was changed: 20 for the aircraft, 30 for the panel,
        // 40 for the sound. The reset and the message that follow are common to all three.
        qint32 level = 20;
        if (is("mnuSuppressAircraftConfigurationErrors") || is("mnuShowAircraftConfigurationErrors")) {
            owner.Aircraft_SuppressionStatus_Set(selected, suppress, message);
        } else if (is("mnuSuppressPanelConfigurationErrors") || is("mnuShowPanelConfigurationErrors")) {
            owner.Panel_SuppressionStatus_Set(selected, suppress, message);
            level = 30;
        } else {
            owner.Sound_SuppressionStatus_Set(selected, suppress, message);
            level = 40;
        }
        lvwAircraft_ResetAfterUpdate();
        Forms_ChangeLevel_Set(level, frmHost);
        owner.Message_Queue(message, false);
    } else if (is("mnuViewGaugeFiles")) {
        owner.Panel_Gauges_View();
    } else if (is("mnuChangePanel")) {
        owner.Panel_Select(owner.mCAircraft_Selected->sTitle, true);
    } else if (is("mnuChangePanelPicture") || is("mnuSetPanelPictureFromClipboard")) {
        owner.Panel_Picture_Set(is("mnuSetPanelPictureFromClipboard"));
    } else if (is("mnuCopyPanelPicturetoClipboard")) {
        Picture_CopyToClipboard(owner.imagePanel);
    } else if (is("mnuClearPanelPicture")) {
        // Gets the selected keys and so covers several rows, unlike the picture commands for one
        // aircraft, which work on what the presenter shows.
        owner.Panel_Picture_Zap(selected, true);
    } else if (is("mnuViewSoundFiles")) {
        owner.Sound_Files_View();
    } else if (is("mnuChangeSound")) {
        owner.Sound_Select(owner.mCAircraft_Selected->sTitle, true);
    } else if (is("mnuOpenOriginalPanelConfiguration")) {
        // The menu offers this entry only for one row whose panel has a backup file name, which is
        // why the panel is used here without a check.
        Files_Open({owner.mclsPanel_Current->sBackupConfigurationFile}, FileOpenType_Get(Shift), stsbarForm,
                   CProgressBarEx);
    } else if (is("mnuRestoreOriginalPanelConfiguration")) {
        owner.Panel_RestoreBackupConfigurationFile(frmHost);
    } else if (is("mnuOpenOriginalSoundConfiguration")) {
        Files_Open({owner.mclsSound_Current->sBackupConfigurationFile}, FileOpenType_Get(Shift), stsbarForm,
                   CProgressBarEx);
    } else if (is("mnuRestoreOriginalSoundConfiguration")) {
        owner.Sound_RestoreBackupConfigurationFile(frmHost);
    } else if (is("mnuHideAircraft") || is("mnuShowAircraft")) {
        // The method fetches the selected keys itself, after making sure the analysis is current,
        // so the list held here is not passed.
        Items_Aircraft_HideOrShow(is("mnuHideAircraft") ? CAircraft::StateHidden : CAircraft::StateShown);
    } else if (is("mnuValidate")) {
        // Set before the call, so that the flag already holds while the selected aircraft are
        // processed.
        owner.boolPositionToReportTab = true;
        owner.Aircraft_Selected(selected, true);
    } else if (is("mnuRenameFolder")) {
        Item_Aircraft_RenameFolder();
    } else if (is("mnuWorkWithAddons")) {
        owner.Aircraft_WorkWith(selected);
    } else if (is("mnuImportAddon")) {
        bool refresh = false;
        owner.Aircraft_Import(selected, refresh);
        // Treated like a click on the list: a new analysis is queued, so the details are read
        // again after the import.
        mlvwAircraft_Click();
    } else if (is("mnuEARepair")) {
        bool rebuild = false;
        owner.Aircraft_Repair(selected, true, rebuild);
        // A repair that asks for a rebuild resets the list and raises the change level; otherwise
        // the rows stand and only a new analysis is queued.
        if (rebuild) {
            lvwAircraft_ResetAfterUpdate();
            Forms_ChangeLevel_Set(20, frmHost);
        } else {
            mlvwAircraft_Click();
        }
    }
}
