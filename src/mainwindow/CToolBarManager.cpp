/*
 * Holds the tool bar's layout as a list of button names and turns that list into actions on a
 * QToolBar. LoadButtons reads the names from the settings, BuildButtons replaces the bar's content
 * with them, and SaveButtons writes them back; changing the list alone leaves the bar as it was
 * until the next build. A name picks its row in a fixed table, and that row's key then identifies
 * the finished action and travels with its click signal. Initialize has to come before the first
 * build, because without a bar there is nothing to fill.
 */
#include "mainwindow/CToolBarManager.h"

#include "common/modTwips.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "ui/ImageList.h"
#include "ui/modImages.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString Section = QStringLiteral("Toolbar");
// This word is an entry of the name lists and part of the stored text. The constructor spells it
// out in its lists, so both places have to change together.
const QString Separator = QStringLiteral("separator");

// The tool bar's least height by caption state (twips); a larger font or
// caption makes it as high as its buttons need.
constexpr int HeightCaptions = 840;
constexpr int HeightPlain = 630;

// Holds the image name of each row in Buttons(). A new button needs its picture here too, since
// BuildButtons loads the image list from this array and then looks icons up by the table's name.
const char *const kPictures[] = {
    "ADDONS_32X32X256",        "AddonHistory_32x32x256", "AIRCRAFT_32X32X256", "CUSTOMIZE_32X32X256",
    "FILECABINET_32X32X256",   "Exit_32x32x256",         "HELP_32X32X256",     "InstalledAddons_32x32x256",
    "ImportAddons_32x32x256",  "INSTALL_32X32X256",      "PANELS_32X32X256",   "REMOVE_32X32X256",
    "SCENERY_32X32X256",       "SOUNDS_32X32X256",       "WIZARD_32X32X256",   "FLYNOW_32X32X256",
};

} // namespace

const QList<CToolBarManager::Button> &CToolBarManager::Buttons()
{
    // Built once and kept for the whole run. The name is what layouts store and captions show, the
    // key is what signals and button() use; renaming a button therefore makes stored layouts with
    // the old name fail validation.
    static const QList<Button> table = {
        {"Wizard", "wizard", "WIZARD_32X32X256", {}},
        {"Install", "install", "INSTALL_32X32X256", {}},
        {"Remove", "remove", "REMOVE_32X32X256", {}},
        {"Import", "import", "ImportAddons_32x32x256", {}},
        {"Customize", "customize", "CUSTOMIZE_32X32X256", {}},
        {"Addons", "all addons", "ADDONS_32X32X256",
         {QStringLiteral("Work with Installed Addons"), QStringLiteral("Work with File Cabinet Addons"),
          QStringLiteral("Work with Addon History")}},
        {"Installed", "installed addons", "InstalledAddons_32x32x256", {}},
        {"Cabinet", "file cabinet", "FILECABINET_32X32X256", {}},
        {"History", "history", "AddonHistory_32x32x256", {}},
        {"Aircraft", "aircraft", "AIRCRAFT_32X32X256",
         {QStringLiteral("Work with Aircraft Addons"), QStringLiteral("Work with Aircraft Skins and Repaints")}},
        {"Panels", "panels", "PANELS_32X32X256", {QStringLiteral("Work with Panel Addons")}},
        {"Scenery", "scenery", "SCENERY_32X32X256", {QStringLiteral("Work with Scenery Addons")}},
        {"Sounds", "sounds", "SOUNDS_32X32X256", {QStringLiteral("Work with Sound Addons")}},
        {"Fly Now", "fs", "FLYNOW_32X32X256", {}},
        {"Help", "help", "HELP_32X32X256", {}},
        {"Exit", "exit", "Exit_32x32x256", {}},
    };
    return table;
}

QString CToolBarManager::ToolTip(const QString &key)
{
    static const QHash<QString, QString> tips = {
        {QStringLiteral("wizard"), QStringLiteral("Open Addon Wizard")},
        {QStringLiteral("install"), QStringLiteral("Install an Addon")},
        {QStringLiteral("remove"), QStringLiteral("Remove an addon")},
        {QStringLiteral("import"), QStringLiteral("Import addons")},
        {QStringLiteral("customize"), QStringLiteral("Customize the program")},
        {QStringLiteral("all addons"), QStringLiteral("Work with All Addons")},
        {QStringLiteral("installed addons"), QStringLiteral("Work with Installed Addons")},
        {QStringLiteral("file cabinet"), QStringLiteral("Work with Addons in the File Cabinet")},
        {QStringLiteral("history"), QStringLiteral("Addon history")},
        {QStringLiteral("aircraft"), QStringLiteral("Edit aircraft")},
        {QStringLiteral("panels"), QStringLiteral("Edit panels")},
        {QStringLiteral("scenery"), QStringLiteral("Edit Scenery")},
        {QStringLiteral("sounds"), QStringLiteral("Edit sounds")},
        {QStringLiteral("help"), QStringLiteral("Get help!")},
        {QStringLiteral("exit"), QStringLiteral("Exit the program")},
    };
    // Kept out of the static table so that the simulator's name is read at each call. A key found
    // in neither place gives an empty text.
    if (key == QLatin1String("fs"))
        return QStringLiteral("Start ") + SimulatorName_Get(1);
    return tips.value(key);
}

CToolBarManager::CToolBarManager(QObject *parent) : QObject(parent)
{
    colToolBarButtons_All = {
        QStringLiteral("Wizard"),  QStringLiteral("separator"), QStringLiteral("Install"),   QStringLiteral("Remove"),
        QStringLiteral("Import"),  QStringLiteral("separator"), QStringLiteral("Customize"), QStringLiteral("separator"),
        QStringLiteral("Addons"),  QStringLiteral("Installed"), QStringLiteral("Cabinet"),   QStringLiteral("History"),
        QStringLiteral("separator"), QStringLiteral("Aircraft"), QStringLiteral("Panels"),  QStringLiteral("Scenery"),
        QStringLiteral("Sounds"),  QStringLiteral("separator"), QStringLiteral("Fly Now"),   QStringLiteral("Help"),
        QStringLiteral("Exit"),
    };
    colToolBarButtons_Default = {
        QStringLiteral("Wizard"),    QStringLiteral("separator"), QStringLiteral("Install"), QStringLiteral("Remove"),
        QStringLiteral("Import"),    QStringLiteral("separator"), QStringLiteral("Customize"),
        QStringLiteral("separator"), QStringLiteral("Addons"),    QStringLiteral("History"), QStringLiteral("separator"),
        QStringLiteral("Aircraft"),  QStringLiteral("Panels"),    QStringLiteral("Scenery"), QStringLiteral("Sounds"),
        QStringLiteral("separator"), QStringLiteral("Help"),
    };
    // A build without a preceding LoadButtons thus shows the default layout.
    colToolBarButtons_Current = colToolBarButtons_Default;
}

void CToolBarManager::Initialize(QToolBar *toolbar, ImageList *images, QStatusBar *statusBar)
{
    // The members are QPointers: they turn null when their object is destroyed, which the null
    // checks in the other methods rely on.
    toolbarToManage = toolbar;
    imagelistToolbar = images;
    stsbarForm = statusBar;
}

bool CToolBarManager::ValidateButtons() const
{
    if (colToolBarButtons_Current.isEmpty())
        return false;
    QStringList seen;
    for (const QString &entry : colToolBarButtons_Current) {
        const QString name = entry.trimmed();
        if (!colToolBarButtons_All.contains(name, Qt::CaseInsensitive))
            return false;
        // A button twice would break every later start: the layout is unusable.
        if (name.compare(Separator, Qt::CaseInsensitive) != 0) {
            // Only real buttons are remembered, so "Wizard,separator,Install,separator" passes
            // while "Wizard,Install,wizard" fails at its third entry.
            if (seen.contains(name, Qt::CaseInsensitive))
                return false;
            seen.append(name);
        }
    }
    return true;
}

void CToolBarManager::LoadButtons()
{
    const QString stored = Registry_GetSetting(Section, QStringLiteral("Buttons"), QString());
    colToolBarButtons_Current.clear();
    // "Wizard, Install" gives two trimmed names. "Wizard,,Install" gives an empty one in the
    // middle, which is no known button, so the whole list is dropped for the default. An empty
    // setting leaves the list empty and ends the same way.
    if (!stored.isEmpty())
        for (const QString &part : stored.split(QLatin1Char(',')))
            colToolBarButtons_Current.append(part.trimmed());
    if (!ValidateButtons())
        ResetButtons();
}

void CToolBarManager::SaveButtons()
{
    // An unusable list is replaced in memory as well as in the settings, so what is stored can be
    // read back by LoadButtons.
    if (!ValidateButtons())
        ResetButtons();
    Registry_SaveSetting(Section, QStringLiteral("Buttons"), colToolBarButtons_Current.join(QLatin1Char(',')));
}

void CToolBarManager::ResetButtons()
{
    colToolBarButtons_Current = colToolBarButtons_Default;
}

void CToolBarManager::BuildButtons()
{
    BuildButtons(Registry_GetBoolean(Section, QStringLiteral("Show Toolbar Submenus"), true));
}

void CToolBarManager::BuildButtons(bool enableSubMenus)
{
    // The pictures are reloaded first because the icons are taken from this list further down.
    if (imagelistToolbar) {
        imagelistToolbar->clear();
        for (const char *picture : kPictures)
            ImageList_ResourceImage_Add(*imagelistToolbar, QString::fromLatin1(picture), 32, 128, 64, 64);
    }
    if (!toolbarToManage)
        return;
    QToolBar *bar = toolbarToManage;
    // actions() returns a list of its own, so removing from the bar does not disturb the loop.
    // deleteLater keeps an action alive until control is back in the event loop, which matters
    // when the rebuild was started by that action's own click.
    for (QAction *action : bar->actions()) {
        bar->removeAction(action);
        action->deleteLater();
    }
    bar->setIconSize(QSize(32, 32));
    for (const QString &entry : colToolBarButtons_Current) {
        const QString name = entry.trimmed();
        if (name.compare(Separator, Qt::CaseInsensitive) == 0) {
            bar->addSeparator();
            continue;
        }
        // Case does not matter here, as in ValidateButtons; a name without a table row adds
        // nothing to the bar.
        for (const Button &b : Buttons()) {
            if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) != 0)
                continue;
            const QString key = QString::fromLatin1(b.key);
            auto *action = new QAction(QString::fromLatin1(b.name), bar);
            action->setObjectName(QStringLiteral("ControlToolbar_") + key);
            action->setProperty("Key", key);
            action->setToolTip(ToolTip(key));
            if (imagelistToolbar)
                action->setIcon(imagelistToolbar->icon(QString::fromLatin1(b.image)));
            // The key is captured by value because the local variable is gone when the click
            // arrives.
            connect(action, &QAction::triggered, this, [this, key] { emit buttonClicked(key); });
            if (enableSubMenus && !b.dropDown.isEmpty()) {
                auto *menu = new QMenu(bar);
                for (const QString &text : b.dropDown) {
                    QAction *item = menu->addAction(text);
                    connect(item, &QAction::triggered, this, [this, text] { emit dropDownClicked(text); });
                }
                action->setMenu(menu);
            }
            bar->addAction(action);
            // The bar creates the tool button in addAction, so this cannot move further up. With a
            // menu the button is split: its face still triggers the action and its arrow opens the
            // list.
            if (auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
                tool->setPopupMode(action->menu() ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
            break;
        }
    }
    // The tool buttons are new after each build and know nothing of the style chosen earlier, so
    // it is applied again from m_flatButtons.
    applyButtonStyle();
    // Captions show until the caller applies the caption option.
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void CToolBarManager::ButtonStyle_Set(bool flat)
{
    m_flatButtons = flat;
    applyButtonStyle();
}

void CToolBarManager::applyButtonStyle()
{
    if (!toolbarToManage)
        return;
    // The cast skips separators, whose widgets are not tool buttons.
    for (QAction *action : toolbarToManage->actions())
        if (auto *tool = qobject_cast<QToolButton *>(toolbarToManage->widgetForAction(action)))
            tool->setAutoRaise(m_flatButtons);
}

bool CToolBarManager::CaptionsOn() const
{
    // Read from the bar itself, so it answers true after each build until captions are turned off
    // again.
    return toolbarToManage && toolbarToManage->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

QAction *CToolBarManager::button(const QString &key) const
{
    if (!toolbarToManage)
        return nullptr;
    for (QAction *action : toolbarToManage->actions())
        if (action->property("Key").toString() == key)
            return action;
    return nullptr;
}

void CToolBarManager::TurnOnCaptions()
{
    setCaptions(true);
}

void CToolBarManager::TurnOffCaptions()
{
    setCaptions(false);
}

void CToolBarManager::setCaptions(bool on)
{
    if (!toolbarToManage)
        return;
    // Walks the whole table, but button() returns null for those not in the current layout.
    for (const Button &b : Buttons())
        if (QAction *action = button(QString::fromLatin1(b.key)))
            action->setIconText(on ? QString::fromLatin1(b.name) : QString());
    toolbarToManage->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // At 96 dpi a pixel is 15 twips, so the minimum is 840 / 15 = 56 pixels with captions and 630
    // / 15 = 42 without. The open maximum lets the bar grow beyond that.
    toolbarToManage->setMinimumHeight(Pixels_FromTwips(on ? HeightCaptions : HeightPlain));
    toolbarToManage->setMaximumHeight(QWIDGETSIZE_MAX);
    toolbarToManage->update();
}

void CToolBarManager::CustomizeButtons()
{
    // The dialog works on copies, so cancelling leaves both lists untouched. Accepting rebuilds
    // the bar, which also brings the captions back, but writes nothing to the settings; that takes
    // a call of SaveButtons.
    QStringList all = colToolBarButtons_All;
    QStringList current = colToolBarButtons_Current;
    if (ColumnChooser_ShowModal(QStringLiteral("Customize Buttons"), false, all, current, QStringList(),
                                stsbarForm.data())) {
        colToolBarButtons_All = all;
        colToolBarButtons_Current = current;
        BuildButtons();
    }
}
