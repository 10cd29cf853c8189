/*
 * Builds the program's popup menus from one flat table and reports which entry was picked. The
 * constructor walks the table once, creating menus and actions and filling maps from lower-case
 * name to menu and action; lookups, extra mnuItems elements and the popups all work on what that
 * pass stored. A pick travels through the action's triggered signal into Tag, where the code that
 * opened the popup can read the caption. An installed runner can take the place of the on-screen
 * popup, and it is shared by all instances.
 */
#include "ui/frmContextMenus.h"

#include "common/TarvoError.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

// One row of the menu table. The name becomes the Qt object name and, in lower case, the lookup
// key, so it has to be unique: a second row with the same name would hide the first from lookups.
// An "&" in the caption marks the mnemonic letter.
struct MenuEntry {
    int level;
    const char *name;
    const char *caption;
};

// The menu tree: popup roots at level 0; an entry followed by deeper ones
// is a submenu; "-" is a separator.
const MenuEntry kMenuTree[] = {
    {0, "mnuBlank", "Blank"},
    {1, "mnuItems", "Items"},
    {0, "mnuEditAircraft", "Edit Aicraft"},
    {1, "mnuFlyNow", "Fly Now!"},
    {1, "mnuAircraftPicture", "Aircraft Picture"},
    {2, "mnuChangeAircraftPicture", "&Change Aircraft Picture..."},
    {2, "mnuCopyAircraftPicturetoClipboard", "Copy Aircraft Picture to Clipboard"},
    {2, "mnuSetAircraftPictureFromClipboard", "Paste Aircraft Picture from Clipboard"},
    {2, "mnuClearAircraftPicture", "Clear Aircraft Picture"},
    {1, "mnuAircraftVariant", "Aircraft Variant"},
    {2, "mnuAircraftVariant_Add", "Add..."},
    {2, "mnuAircraftVariant_Remove", "Remove"},
    {1, "mnuAircraftConfiguration", "Aircraft Configuration"},
    {2, "mnuEAExploreFolder", "E&xplore Folder"},
    {2, "mnuOpenAircraftCfg", "&Open Aircraft.cfg"},
    {2, "mnuOpenModelCfg", "Open Model.cfg"},
    {2, "mnuOpenChecklist", "Open Checklist"},
    {2, "mnuOpenReference", "Open Reference"},
    {2, "mnuViewEffectsFiles", "View Effects Files"},
    {2, "mnuSep5", "-"},
    {2, "mnuEASetAsDefault", "Set as &Default Aircraft"},
    {2, "mnuSep8", "-"},
    {2, "mnuShowAircraftConfigurationErrors", "Show Aircraft Configuration Errors"},
    {2, "mnuSuppressAircraftConfigurationErrors", "Suppress Aircraft Configuration Errors"},
    {1, "mnuOriginalAircraftConfiguration", "Original Aircraft Configuration"},
    {2, "mnuOpenOriginalAircraftConfiguration", "Open Original Aircraft Configuration"},
    {2, "mnuRestoreOriginalAircraftConfiguration", "Restore Original Aircraft Configuration"},
    {1, "mnuSep1", "-"},
    {1, "mnuPanelPicture", "Panel Picture"},
    {2, "mnuChangePanelPicture", "C&hange Panel Picture..."},
    {2, "mnuCopyPanelPicturetoClipboard", "Copy Panel Picture to Clipboard"},
    {2, "mnuSetPanelPictureFromClipboard", "Paste Panel Picture from Clipboard"},
    {2, "mnuClearPanelPicture", "Clear Panel Picture"},
    {1, "mnuChangePanel", "Change &Panel..."},
    {1, "mnuPanelConfiguration", "Panel Configuration"},
    {2, "mnuOpenPanelCfg", "Open Panel.cfg"},
    {2, "mnuViewGaugeFiles", "View Gauge Files"},
    {2, "mnuSep6", "-"},
    {2, "mnuShowPanelConfigurationErrors", "Show Panel Configuration Errors"},
    {2, "mnuSuppressPanelConfigurationErrors", "Suppress Panel Configuration Errors"},
    {1, "mnuOriginalPanelConfiguration", "Original Panel Configuration"},
    {2, "mnuOpenOriginalPanelConfiguration", "Open Original Panel Configuration"},
    {2, "mnuRestoreOriginalPanelConfiguration", "Restore Original Panel Configuration"},
    {1, "mnuSep2", "-"},
    {1, "mnuChangeSound", "Change &Sound..."},
    {1, "mnuSoundConfiguration", "Sound Configuration"},
    {2, "mnuOpenSoundCfg", "Open Sound.cfg"},
    {2, "mnuViewSoundFiles", "View Sound Files"},
    {2, "mnuSep7", "-"},
    {2, "mnuShowSoundConfigurationErrors", "Show Sound Configuration Errors"},
    {2, "mnuSuppressSoundConfigurationErrors", "Suppress Sound Configuration Errors"},
    {1, "mnuOriginalSoundConfiguration", "Original Sound Configuration"},
    {2, "mnuOpenOriginalSoundConfiguration", "Open Original Sound Configuration"},
    {2, "mnuRestoreOriginalSoundConfiguration", "Restore Original Sound Configuration"},
    {1, "mnuSep3", "-"},
    {1, "mnuHideAircraft", "&Hide"},
    {1, "mnuShowAircraft", "Sho&w"},
    {1, "mnuValidate", "&Validate"},
    {1, "mnuRenameFolder", "&Rename Folder..."},
    {1, "mnuAddon", "Addon"},
    {2, "mnuWorkWithAddons", "&Work With..."},
    {2, "mnuImportAddon", "&Import"},
    {2, "mnuEARepair", "Repair"},
    {1, "mnuSep4", "-"},
    {1, "mnuShowPictures", "Show Pictures"},
    {2, "mnuShowPicturesAuto", "Automatic"},
    {2, "mnuShowPicturesSidebySide", "Side by Side"},
    {2, "mnuShowPicturesOneAbovetheOther", "One Above the Other"},
    {1, "mnuAircraftReport", "Report"},
    {1, "mnuAutosizeColumns", "A&uto-size Columns"},
    {1, "mnuCustomizeColumns", "Customize Co&lumns..."},
    {1, "mnuShowIcons", "Sho&w Icons"},
    {1, "mnuExpandCollapseAll", "Expand All"},
    {1, "mnuCollapseAll", "Collapse All"},
    {0, "mnuEPEditPanels", "Edit Panels"},
    {1, "mnuEPPanelPicture", "Panel Picture"},
    {2, "mnuEPChangePanelPicture", "C&hange Panel Picture..."},
    {2, "mnuEPCopyPanelPicturetoClipboard", "Copy Panel Picture to Clipboard"},
    {2, "mnuEPPastePanelPicturefromClipboard", "Paste Panel Picture from Clipboard"},
    {2, "mnuEPClearPanelPicture", "Clear Panel Picture"},
    {1, "mnuEPPanelConfiguration", "Panel Configuration"},
    {2, "mnuEPExploreFolder", "E&xplore Folder"},
    {2, "mnuEPOpenPanelConfigurationFile", "&Open Panel.cfg"},
    {2, "mnuEPViewGaugeFiles", "View Panel Files"},
    {2, "mnuEPSep2", "-"},
    {2, "mnuEPShowPanelConfigurationErrors", "Show Panel Configuration Errors"},
    {2, "mnuEPSuppressPanelConfigurationErrors", "Suppress Panel Configuration Errors"},
    {1, "mnuEPSep1", "-"},
    {1, "mnuEPValidate", "&Validate"},
    {1, "mnuEPRenameMoveFolder", "&Rename/Move Folder..."},
    {1, "mnuEPAddon", "Addon"},
    {2, "mnuEPWorkWithAddons", "&Work With..."},
    {2, "mnuEPImportAddon", "&Import"},
    {2, "mnuEPRepair", "Repair"},
    {1, "mnuEPSep3", "-"},
    {1, "mnuEPPanelReport", "Report"},
    {1, "mnuEPAutosizeColumns", "A&uto-size Columns"},
    {1, "mnuEPCustomizeColumns", "Customize Co&lumns..."},
    {1, "mnuEPShowIcons", "Sho&w Icons"},
    {0, "mnuESEditSounds", "Edit Sounds"},
    {1, "mnuESSoundConfiguration", "Sound Configuration"},
    {2, "mnuESExploreFolder", "E&xplore Folder"},
    {2, "mnuESOpenSoundConfigurationFile", "&Open Sound.cfg"},
    {2, "mnuESViewSoundFiles", "View Sound Files"},
    {2, "mnuESSep4", "-"},
    {2, "mnuESShowSoundConfigurationErrors", "Show Sound Configuration Errors"},
    {2, "mnuESSuppressSoundConfigurationErrors", "Suppress Sound Configuration Errors"},
    {1, "mnuESSep2", "-"},
    {1, "mnuESValidate", "&Validate"},
    {1, "mnuESRenameMoveFolder", "&Rename/Move Folder..."},
    {1, "mnuESAddon", "Addon"},
    {2, "mnuESWorkWithAddons", "&Work With..."},
    {2, "mnuESImportAddon", "&Import"},
    {2, "mnuESRepair", "Repair"},
    {1, "mnuESSep3", "-"},
    {1, "mnuESSoundReport", "Report"},
    {1, "mnuESAutosizeColumns", "A&uto-size Columns"},
    {1, "mnuESCustomizeColumns", "Customize Co&lumns..."},
    {1, "mnuESShowIcons", "Sho&w Icons"},
    {0, "mnuEditScenery", "Edit Scenery"},
    {1, "mnuSceneryPicture", "Scenery Picture"},
    {2, "mnuChangeSceneryPicture", "&Change Scenery Picture..."},
    {2, "mnuCopySceneryPicturetoClipboard", "Copy Scenery Picture to Clipboard"},
    {2, "mnuSetSceneryPictureFromClipboard", "Paste Scenery Picture from Clipboard"},
    {2, "mnuClearSceneryPicture", "Clear Scenery Picture"},
    {1, "mnuSceneryExploreFolder", "E&xplore Folder"},
    {1, "mnuSceneryViewFiles", "View Scenery Files"},
    {1, "mnuESSep1", "-"},
    {1, "mnuSceneryMoveUp", "Move Up"},
    {1, "mnuSceneryMoveDown", "Move Down"},
    {1, "mnuSceneryMoveTo", "Move To..."},
    {1, "mnuSceneryEditArea", "Edit Area..."},
    {1, "mnuSceneryAddArea", "Add Area..."},
    {1, "mnuSceneryDeleteArea", "Delete Area"},
    {1, "mnuSceneryEnable", "Enable"},
    {1, "mnuSceneryDisable", "Disable"},
    {1, "mnuScenerySep1", "-"},
    {1, "mnuEditSceneryValidate", "&Validate"},
    {1, "mnuEditSceneryRenameMoveFolder", "&Rename/Move Folder..."},
    {1, "mnuSceneryAddon", "Addon"},
    {2, "mnuEditSceneryWorkWithAddons", "Wor&k With Addon(s)"},
    {2, "mnuSceneryImportAddon", "&Import Addon(s)"},
    {1, "mnuScenerySep2", "-"},
    {1, "mnuSceneryWorldConfiguration", "World Configuration"},
    {2, "mnuOpenSceneryCfg", "&Open Scenery.cfg"},
    {2, "mnuCreateSceneryCfgBackup", "Create Scenery.cfg Backup"},
    {2, "mnuRestoreSceneryCfgBackup", "Restore Scenery.cfg Backup"},
    {1, "mnuScenerySep3", "-"},
    {1, "mnuSceneryReport", "Report"},
    {1, "mnuEditSceneryAutosizeColumns", "A&uto-size Columns"},
    {1, "mnuEditSceneryCustomizeColumns", "Customize Co&lumns..."},
    {1, "mnuEditSceneryShowIcons", "Sho&w Icons"},
};

// Submenu headers that carry a caption member of their own.
const char *const kHeaderMembers[] = {"mnuEPPanelConfiguration", "mnuESSoundConfiguration"};

// Holds the runner in a local static, which is created on first use and starts out empty; an empty
// runner means popups are shown on screen.
frmContextMenus::PopupRunner &popupRunner()
{
    static frmContextMenus::PopupRunner runner;
    return runner;
}

} // namespace

// The menus are built here, so entry(), menu() and the root members can be used as soon as the
// object exists.
frmContextMenus::frmContextMenus() : CFormBase(QStringLiteral("frmContextMenus"))
{
    setWindowTitle(QStringLiteral("Context Menus"));
    build();
}

frmContextMenus::~frmContextMenus()
{
    // The roots were created without a parent, so nothing else in this class deletes them.
    // Submenus, actions and the elements added by mnuItems_Load are children of a root and go with
    // it. A new level 0 row needs a member and a place in this list.
    for (QMenu *root : {mnuBlank, mnuEditAircraft, mnuEPEditPanels, mnuESEditSounds, mnuEditScenery})
        delete root;
}

// Turns the flat table into a tree by looking one row ahead and remembering the menus open at
// present. The order of the rows is the order on screen. The first row has to be at level 0, and a
// row may be at most one level deeper than the row before it; otherwise there would be no parent
// menu to add it to.
void frmContextMenus::build()
{
    const int count = int(std::size(kMenuTree));
    QList<QMenu *> parents; // the open menu of each level
    for (int i = 0; i < count; ++i) {
        const MenuEntry &e = kMenuTree[i];
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        // mnuAircraftPicture at level 1 is followed by a level 2 row and becomes a submenu;
        // mnuClearAircraftPicture is followed by a level 1 row and becomes a plain item.
        const bool hasChildren = i + 1 < count && kMenuTree[i + 1].level > e.level;
        // Closes the menus at this level and deeper. After mnuClearAircraftPicture the list holds
        // the root and the picture submenu; mnuAircraftVariant at level 1 cuts it to the root
        // alone, which then is its parent.
        parents.resize(e.level);
        if (e.level == 0) {
            // Popup roots are never shown themselves (and have no parent
            // widget, as a popup of any window).
            auto *root = new QMenu(caption);
            root->setObjectName(name);
            // The menu's own action carries the name too, since that action is what entry()
            // returns for a root or submenu.
            root->menuAction()->setObjectName(name);
            // Roots and submenus go into both maps: menu() finds the QMenu, entry() the action
            // that stands for it. Plain items are in the second map only.
            m_menus.insert(name.toLower(), root);
            m_entries.insert(name.toLower(), root->menuAction());
            parents.append(root);
            continue;
        }
        QMenu *parent = parents.value(e.level - 1);
        if (hasChildren) {
            QMenu *sub = parent->addMenu(caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            m_menus.insert(name.toLower(), sub);
            m_entries.insert(name.toLower(), sub->menuAction());
            parents.append(sub);
            continue;
        }
        // A separator also gets its name and an entry in the map, so callers can reach it by name
        // like an item.
        QAction *action = caption == QLatin1String("-") ? parent->addSeparator() : parent->addAction(caption);
        action->setObjectName(name);
        // This item is element 0 of a numbered group and the pattern that mnuItems_Load copies. It
        // gets an index instead of a stored caption.
        if (name == QLatin1String("mnuItems")) {
            action->setProperty("Index", 0);
            m_items.insert(0, action);
        } else if (!action->isSeparator()) {
            // Stores the table's caption under the name with an "s" in front: mnuFlyNow leaves
            // "Fly Now!" in the property smnuFlyNow. Submenu headers take the branch above and get
            // no such property here.
            setProperty(("s" + name).toLatin1().constData(), caption);
        }
        m_entries.insert(name.toLower(), action);
        wire(action);
    }
    // These keys bypass the lower-casing in menu(), so they must be written in lower case and
    // match a level 0 name of the table; a mismatch would leave a null root.
    mnuBlank = m_menus.value(QStringLiteral("mnublank"));
    mnuEditAircraft = m_menus.value(QStringLiteral("mnueditaircraft"));
    mnuEPEditPanels = m_menus.value(QStringLiteral("mnuepeditpanels"));
    mnuESEditSounds = m_menus.value(QStringLiteral("mnueseditsounds"));
    mnuEditScenery = m_menus.value(QStringLiteral("mnueditscenery"));
    // Runs after the loop because it reads the finished entries. Each listed name must occur in
    // the table, since the result of entry() is used without a null test.
    for (const char *header : kHeaderMembers)
        setProperty((QByteArray("s") + header).constData(), entry(QString::fromLatin1(header))->text());
}

// Makes a pick visible to the opener of the popup through Tag. The text is read when the action
// fires, not when it is connected, so a caption changed in the meantime is the one reported.
void frmContextMenus::wire(QAction *action)
{
    // The clicked item's caption as displayed, "&" and tab text included.
    connect(action, &QAction::triggered, this, [this, action] { Tag = action->text(); });
}

// Upper and lower case do not matter here; an unknown name gives null.
QAction *frmContextMenus::entry(const QString &name) const
{
    return m_entries.value(name.toLower());
}

QMenu *frmContextMenus::menu(const QString &name) const
{
    return m_menus.value(name.toLower());
}

// Takes the full member name with its leading "s", as in "smnuFlyNow", and unlike entry() it is
// case-sensitive. An unknown name gives an empty string. The value is the caption stored by
// build(), so changing an action's text later does not alter it.
QString frmContextMenus::smnu(const QString &memberName) const
{
    return property(memberName.toLatin1().constData()).toString();
}

// Gives null for an index that has not been loaded; index 0 exists from construction on.
QAction *frmContextMenus::mnuItems(int index) const
{
    return m_items.value(index);
}

// Adds one element to the numbered group, taking its caption and its checkable, checked, enabled
// and separator states from element 0 as they are at that moment. Indexes need not be consecutive.
// The caller gets a pointer to the action, which remains owned by mnuBlank.
QAction *frmContextMenus::mnuItems_Load(int index)
{
    // Accepts 0 to 32767, the non-negative range of a signed 16-bit number.
    if (index < 0 || index > 32767)
        throw TarvoError(6, QStringLiteral("Overflow"));
    // Index 0 is refused here as well, because build() has already put it in the map.
    if (m_items.contains(index))
        throw TarvoError(360, QStringLiteral("Object already loaded"));
    QAction *first = m_items.value(0);
    auto *action = new QAction(first->text(), mnuBlank);
    action->setObjectName(QStringLiteral("mnuItems"));
    action->setProperty("Index", index);
    action->setCheckable(first->isCheckable());
    action->setChecked(first->isChecked());
    action->setEnabled(first->isEnabled());
    action->setSeparator(first->isSeparator());
    // Visibility is not copied: a new element shows even when element 0 has been hidden.
    action->setVisible(true);
    // Elements stand in the menu in the order of their indexes.
    const auto next = m_items.upperBound(index);
    // The action goes before the element with the next higher index. With 0, 2 and 5 present,
    // index 3 lands before 5; index 7 finds none higher, and inserting before null appends it.
    mnuBlank->insertAction(next == m_items.end() ? nullptr : next.value(), action);
    m_items.insert(index, action);
    // Without this the new element would appear in the menu but picking it would not set Tag.
    wire(action);
    return action;
}

// Opens the menu at the mouse pointer's present position.
void frmContextMenus::PopupMenu_Show(QWidget *caller, QMenu *root)
{
    PopupMenu_Show(caller, root, QCursor::pos());
}

// Shows the popup and returns when it is over; a null root does nothing. By then the handlers of a
// picked action have run, so Tag holds its caption. If nothing is picked, Tag keeps its earlier
// value, so a caller that must tell the two apart has to clear it beforehand.
void frmContextMenus::PopupMenu_Show(QWidget *caller, QMenu *root, const QPoint &globalPosition)
{
    if (!root)
        return;
    Q_UNUSED(caller);
    if (popupRunner()) {
        // The runner gets the root menu and returns the action to pick, or null for none. Choices
        // a user could not make on screen, such as disabled, hidden, separator or submenu entries,
        // are ignored. trigger() raises the same signal as a real click, so Tag and other
        // connected handlers behave alike.
        QAction *chosen = popupRunner()(root);
        if (chosen && chosen->isEnabled() && chosen->isVisible() && !chosen->isSeparator() && !chosen->menu())
            chosen->trigger();
        // With a runner installed the menu is not shown and the position goes unused.
        return;
    }
    // exec blocks in its own event loop until the menu closes.
    root->exec(globalPosition);
}

// Hands back the runner that was in force, so a caller can put it back when done. Installing an
// empty runner returns to on-screen menus.
frmContextMenus::PopupRunner frmContextMenus::PopupRunner_Install(PopupRunner runner)
{
    PopupRunner before = std::move(popupRunner());
    popupRunner() = std::move(runner);
    return before;
}
