// The right-button menu of the panel and sound lists: the design-time menu
// of the popup host ("Edit Panels", "Edit Sounds") enabled and checked for
// the selection of the last analysis, and its commands, most of them
// carried out by the presenter.
#include "contentwindows/CControlMgr_lvwPanelSound.h"

#include "common/modFileCommands.h"
#include "common/modPaths.h"
#include "contentwindows/CPanelSoundPresentationManager.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"

#include <QAction>

namespace {

// The entries of one kind's menu, by their names in the popup host. The
// sound menu has no picture entries.
struct PanelSoundMenuNames
{
    // root names the menu itself; the other fields name its entries, written without the leading
    // "s" of their caption members.
    const char *root;
    // Null in a table means that the kind has no such entry.
    const char *change, *copy, *paste, *clear;
    const char *explore, *open, *viewFiles, *show, *suppress;
    const char *validate, *rename, *workWith, *import, *repair;
    const char *report, *autosize, *customize, *showIcons;
};

// Filled by position: the names must keep the order of the struct's fields, or an entry gets the
// rules and command of another.
const PanelSoundMenuNames PanelMenuNames{
    "mnuEPEditPanels",
    "mnuEPChangePanelPicture", "mnuEPCopyPanelPicturetoClipboard", "mnuEPPastePanelPicturefromClipboard",
    "mnuEPClearPanelPicture",
    "mnuEPExploreFolder", "mnuEPOpenPanelConfigurationFile", "mnuEPViewGaugeFiles",
    "mnuEPShowPanelConfigurationErrors", "mnuEPSuppressPanelConfigurationErrors",
    "mnuEPValidate", "mnuEPRenameMoveFolder", "mnuEPWorkWithAddons", "mnuEPImportAddon", "mnuEPRepair",
    "mnuEPPanelReport", "mnuEPAutosizeColumns", "mnuEPCustomizeColumns", "mnuEPShowIcons",
};

// The four nulls hold the places of change, copy, paste and clear, so that the later names still
// meet their fields.
const PanelSoundMenuNames SoundMenuNames{
    "mnuESEditSounds",
    nullptr, nullptr, nullptr, nullptr,
    "mnuESExploreFolder", "mnuESOpenSoundConfigurationFile", "mnuESViewSoundFiles",
    "mnuESShowSoundConfigurationErrors", "mnuESSuppressSoundConfigurationErrors",
    "mnuESValidate", "mnuESRenameMoveFolder", "mnuESWorkWithAddons", "mnuESImportAddon", "mnuESRepair",
    "mnuESSoundReport", "mnuESAutosizeColumns", "mnuESCustomizeColumns", "mnuESShowIcons",
};

// The caption of an entry ("" for an entry the kind lacks).
QString panelSoundMenu_Caption(const frmContextMenus &menus, const char *name)
{
    // The caption member is the entry's name with "s" before it: "mnuEPRepair" is looked up as
    // "smnuEPRepair".
    return name ? menus.smnu(QStringLiteral("s") + QString::fromLatin1(name)) : QString();
}

void panelSoundMenu_Enable(const frmContextMenus &menus, const char *name, bool enabled)
{
    // A null name or an entry the host does not find is passed over.
    if (QAction *entry = name ? menus.entry(QString::fromLatin1(name)) : nullptr)
        entry->setEnabled(enabled);
}

void panelSoundMenu_Check(const frmContextMenus &menus, const char *name, bool checked)
{
    if (QAction *entry = name ? menus.entry(QString::fromLatin1(name)) : nullptr)
        MenuItem_Checked_Set(entry, checked);
}

const PanelSoundMenuNames &CControlMgr_lvwPanelSound_MenuNames(bool sound)
{
    return sound ? SoundMenuNames : PanelMenuNames;
}

} // namespace

// Rules go by caption, since that is what a chosen command arrives with. An entry that none of the
// tests names is available as soon as one row is selected.
bool CControlMgr_lvwPanelSound::MenuItem_IsUnavailable(const frmContextMenus &menus, const QString &caption,
                                                       int count) const
{
    const PanelSoundMenuNames &n = CControlMgr_lvwPanelSound_MenuNames(m_kind.sound);
    if (count < 1)
        return true;
    // These act on a single package: available for a count of 1, unavailable from 2 on. The null
    // test keeps an entry the sound menu lacks from matching an empty caption.
    for (const char *single : {n.change, n.copy, n.paste, n.rename, n.explore, n.viewFiles})
        if (single && caption == panelSoundMenu_Caption(menus, single))
            return count >= 2;
    // Decided by the problem count of the presenter's current view, not by the number of rows:
    // with 3 rows selected and no problems there it stays unavailable.
    if (caption == panelSoundMenu_Caption(menus, n.repair))
        return !presenter || presenter->Current_Get().problems < 1;
    return false;
}

QMenu *CControlMgr_lvwPanelSound::Menu_Build(frmContextMenus &menus, const QStringList &, int count)
{
    const PanelSoundMenuNames &n = CControlMgr_lvwPanelSound_MenuNames(m_kind.sound);
    auto available = [&](const char *name) {
        if (name)
            panelSoundMenu_Enable(menus, name, !MenuItem_IsUnavailable(menus, panelSoundMenu_Caption(menus, name), count));
    };
    for (const char *name : {n.change, n.copy, n.paste, n.clear, n.explore, n.viewFiles, n.open})
        available(name);
    // Without a presenter a default view stands in, so the checks below need no null test.
    const PanelSoundCurrentView current = presenter ? presenter->Current_Get() : PanelSoundCurrentView();
    available(n.suppress);
    // Show takes over the state that suppress has just been given, so suppress must be set first.
    panelSoundMenu_Enable(menus, n.show, menus.entry(QString::fromLatin1(n.suppress))->isEnabled());
    // For one selected row exactly one of the two entries is checked; for none or several rows
    // neither is, since current describes a single package.
    panelSoundMenu_Check(menus, n.suppress, count == 1 && current.suppressed);
    panelSoundMenu_Check(menus, n.show, count == 1 && !current.suppressed);
    for (const char *name : {n.validate, n.rename, n.workWith})
        available(name);
    // Import has a second condition besides the selection: a package already in the database
    // cannot be imported again.
    const bool importUnavailable = MenuItem_IsUnavailable(menus, panelSoundMenu_Caption(menus, n.import), count);
    panelSoundMenu_Enable(menus, n.import, !importUnavailable && !(presenter && presenter->Current_IsInDatabase()));
    for (const char *name : {n.repair, n.autosize, n.customize, n.showIcons})
        available(name);
    panelSoundMenu_Check(menus, n.showIcons, ListViewSupport().boolShowIcons);
    // Noted for MouseDown_End, which has no access to the menu host and can compare captions only.
    m_menuCaptionsKeepingFocus = {panelSoundMenu_Caption(menus, n.report), panelSoundMenu_Caption(menus, n.workWith)};
    return menus.menu(QString::fromLatin1(n.root));
}

bool CControlMgr_lvwPanelSound::Menu_Command_IsForAll(const frmContextMenus &menus, const QString &caption) const
{
    const PanelSoundMenuNames &n = CControlMgr_lvwPanelSound_MenuNames(m_kind.sound);
    QList<const char *> forAll{n.explore, n.report, n.autosize, n.customize, n.showIcons};
    // The sound menu lists the current package's files before any question.
    if (m_kind.sound)
        forAll.append(n.viewFiles);
    // Neither table has a null among these names, so the captions are compared without a null
    // test. Any other caption is left to the base class.
    for (const char *name : forAll)
        if (caption == panelSoundMenu_Caption(menus, name))
            return true;
    return CListManagerFrame::Menu_Command_IsForAll(menus, caption);
}

// Picks the command by caption. Report, autosize, customize and show icons have no branch here and
// pass through without effect.
void CControlMgr_lvwPanelSound::Menu_Command(const frmContextMenus &menus, const QString &caption,
                                             const QStringList &selected, int)
{
    if (!presenter)
        return;
    CPanelSoundPresentationManager &p = *presenter;
    const PanelSoundMenuNames &n = CControlMgr_lvwPanelSound_MenuNames(m_kind.sound);
    // The null test matters for the sound menu: a missing entry has the caption "" and would
    // otherwise match an empty one.
    const auto is = [&](const char *name) { return name && caption == panelSoundMenu_Caption(menus, name); };

    if (is(n.change) || is(n.paste)) {
        // Change and paste share one call; the argument is true for paste and false for change.
        p.Item_Picture_Set(is(n.paste));
    } else if (is(n.copy)) {
        p.Item_Picture_Copy();
    } else if (is(n.clear)) {
        p.Item_Picture_Zap(selected);
    } else if (is(n.explore)) {
        // Opens the folder of the presenter's current package; the selected keys are not used.
        Folder_Explore(Path_GetFolder(p.Current_Get().configurationFile));
    } else if (is(n.open)) {
        p.Items_ConfigurationFile_Open(false);
    } else if (is(n.viewFiles)) {
        p.Items_Files_View();
    } else if (is(n.show) || is(n.suppress)) {
        QString message;
        p.Item_SuppressionStatus_Set(selected, is(n.suppress), message);
        // The rows and details are built again after the status has been written, so that they
        // show the new one.
        p.Form_Rebuild(false, false);
        Forms_ChangeLevel_Set(p.ChangeLevel(), frmHost);
        // Queued last: an analysis empties the status bar panel when it begins (Analyze_Begin),
        // and a message shown before the rebuild could be lost.
        p.Message_Queue(message);
    } else if (is(n.validate)) {
        // Set before the call so that it already holds while the selection is processed. The true
        // passed next sets this apart from Selection_Report, which passes false.
        p.boolPositionToReportTab = true;
        p.Item_Selected(selected, true);
    } else if (is(n.rename)) {
        p.Item_Folder_RenameMove();
    } else if (is(n.workWith)) {
        p.Item_WorkWith(selected);
    } else if (is(n.import)) {
        p.Items_Import(selected);
        // Handles the selection as if it had been clicked again, now that the import has returned;
        // repair does the same.
        Click();
    } else if (is(n.repair)) {
        p.Items_Repair(selected, true);
        Click();
    }
}

void CControlMgr_lvwPanelSound::MouseDown_End(int)
{
    // Report and Work With open windows of their own, which keep the focus.
    const QString &chosen = Menu_LastCaption();
    // With no command chosen the caption is empty and the list takes the focus, as it does after
    // every command not noted in Menu_Build.
    if (!chosen.isEmpty() && m_menuCaptionsKeepingFocus.contains(chosen))
        return;
    Control_SetFocus(List());
}
