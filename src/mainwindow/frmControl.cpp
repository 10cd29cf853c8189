/*
 * Builds the program's main window and carries it from start-up to the end of the event loop. The
 * constructor registers the window and its MDI area with the rest of the program, creates the
 * menus, tool bar and status bar, and then applies the stored settings to them. Menu entries come
 * from one static table whose names double as lookup keys and as the stems of the slots they run.
 * Mouse presses on the background, tool bar and status bar arrive through a single event filter.
 * Closing waits while a long run is busy; otherwise it unloads the other windows, saves the
 * settings and quits.
 */
#include "mainwindow/frmControl.h"

#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "common/modWorkArea.h"
#include "mainwindow/CToolBarManager.h"
#include "mainwindow/modMainWindowServices.h"
#include "platform/TerminationSignal.h"
#include "startup/modGlobals_App.h"
#include "startup/modProgramIcon.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CProgressBarEx.h"
#include "ui/CStatusBarService.h"
#include "ui/ImageList.h"
#include "ui/PictureBox.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modOpenWindows.h"
#include "ui/modResources.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QSessionManager>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// A QPointer turns null by itself when the window is destroyed, so a late frmControl_Get returns
// nullptr and not a dangling address.
QPointer<frmControl> g_main;

struct MenuEntry {
    // May rise by only one from an entry to the next, because buildMenus adds one parent per
    // level; it may fall by more than one.
    int level;
    // Serves as object name, as lookup key once lower-cased, and with "_Click()" added as the slot
    // to run. Renaming an entry means renaming the slot and the menuItem or menu calls that use
    // it.
    const char *name;
    const char *caption;
    bool hidden;  // hidden and disabled at design time
    // Also makes the item checkable; an entry with false here gets no check mark from the table.
    bool checked;
};

// The menu bar: top menus at level 0; an entry followed by deeper ones opens
// a submenu; "-" is a separator.
const MenuEntry kMenuBar[] = {
    {0, "mnuMainFile", "&File", false, false},
    {1, "mnuFile_InstallAnAddon", "&Install an Addon...", false, false},
    {1, "mnuFile_RemoveAnAddon", "&Remove an Addon...", false, false},
    {1, "mnuAddons_Import", "Imp&ort Addons...", false, false},
    {1, "FileSep3", "-", false, false},
    {1, "mnuFile_FSO_Browse", "&Browse Folders...", false, false},
    {1, "mnuFile_ProgramInfo", "&Program Info...", false, false},
    {1, "mnuToys", "Toys", true, false},
    {1, "FileSep1", "-", false, false},
    {1, "mnuFile_MainExit", "E&xit", false, false},
    {0, "mnuOptions", "&Options", false, false},
    {1, "mnuSettings", "&Customize...", false, false},
    {0, "mnuAddons", "&Addons", false, false},
    {1, "mnuAddonWizard", "Addon &Wizard...", false, false},
    {1, "AddonsSep3", "-", false, false},
    {1, "mnuWorkWithAllAddons", "&All Addons...", false, false},
    {1, "mnuInstalledAddons", "&Installed Addons...", false, false},
    {1, "mnuFileCabinet", "&File Cabinet...", false, false},
    {1, "mnuAddonHistory", "Addo&n History", false, false},
    {1, "AddonsSep1", "-", false, false},
    {1, "mnuAdventures", "A&dventures...", false, false},
    {1, "mnuAircraftHeader", "&Aircraft", false, false},
    {2, "mnuAddons_WorkWithAircraftAddons", "Work with Aircraft Addons...", false, false},
    {2, "mnuAircraftSkinsAndRepaints", "Work with Aircraft Skins and Repaints...", false, false},
    {2, "mnuEditAircraft", "Edit Aircraft...", false, false},
    {1, "mnuAITraffic", "A.I. T&raffic", false, false},
    {2, "mnuAIAirportAndFacilities", "Airport and Facilities...", false, false},
    {2, "mnuAIFlightPlans", "Flight Plans...", false, false},
    {1, "mnuWorkWithFlights", "&Flights...", false, false},
    {1, "mnuMissions", "&Missions...", false, false},
    {1, "mnuMovies", "&Movies...", false, false},
    {1, "mnuPanels", "&Panels", false, false},
    {2, "mnuWorkWithPanelAddons", "Work with Panel Addons...", false, false},
    {2, "mnuEditPanels", "Edit Panels...", false, false},
    {1, "mnuSceneryHeader", "&Scenery", false, false},
    {2, "mnuSceneryWorkWith", "Work with Scenery Addons...", false, false},
    {2, "mnuScenery", "Edit Scenery", false, false},
    {1, "mnuSounds", "S&ounds", false, false},
    {2, "mnuWorkWithSoundAddons", "Work with Sound Addons...", false, false},
    {2, "mnuEditSounds", "Edit Sounds...", false, false},
    {1, "mnuTextures", "&Textures...", false, false},
    {1, "mnuVideos", "&Videos...", false, false},
    {0, "mnuTools", "&Tools", false, false},
    {1, "mnuOptimizeDatabase", "&Optimize Database...", false, false},
    {1, "ToolSep2", "-", false, false},
    {1, "mnuFS9CFGManager", "FS &Configuration Manager", false, false},
    {1, "mnuAITrafficManager", "A.&I. Traffic Manager", true, false},
    {1, "mnuRunAFCAD", "Run &AFCAD", true, false},
    {1, "mnuTrafficTools", "&Traffic Tools", false, false},
    {2, "mnuTrafficTools_Run", "Run &Traffic Tools", false, false},
    {2, "mnuCompileAITraffic", "Co&mpile A.I. Traffic", false, false},
    {2, "mnuDecompileAITraffic", "&Decompile A.I. Traffic", false, false},
    {2, "mnuCollectAirports", "Co&llect Airports", false, false},
    {2, "ToolsSepTrafficTools", "-", false, false},
    {2, "mnuEditTrafficToolsAircraftSource", "Edit Aircraft.txt", false, false},
    {2, "mnuEditTrafficToolsAirportsSource", "Edit Airports.txt", false, false},
    {2, "mnuEditTrafficToolsFlightPlansSource", "Edit FlightPlans.txt", false, false},
    {2, "mnuEditTrafficToolsCollectAirportsSource", "Edit Airports_FS200x", false, false},
    {1, "ToolsSep1", "-", false, false},
    {1, "mnuClearDefaultPictures", "Clear Default Addon Pictures", false, false},
    {1, "mnuReloadDefaultPictures", "&Reload Default Addon Pictures", false, false},
    {1, "ToolsSep2", "-", false, false},
    {1, "mnuStartFlying", "&Start Flying!", false, false},
    {0, "mnuWindow", "&Window", false, false},
    {1, "mnuCascade", "&Cascade", false, false},
    {1, "mnuTile", "&Tile", false, false},
    {1, "mnuCloseAll", "Close &All", false, false},
    {1, "mnuWindowSep2", "-", false, false},
    {1, "mnuOpenMaximized", "Always Open &Maximized", false, false},
    {1, "mnuToolbar", "Toolbar", false, true},
    {0, "mnuHelp", "&Help", false, false},
    {1, "mnuHelpTopics", "&Help Topics", false, false},
    {1, "mnuHowToUseThisProgram", "&How to use This Program", false, false},
    {1, "mnuBugReport", "Report a Bug", false, false},
    {1, "HelpSep1", "-", false, false},
    {1, "HelpSep2", "-", false, false},
    {1, "mnuWebSite", "Tarvo! Pro Web Site", false, false},
    {1, "mnuFSWebSite", "FSWS", false, false},
    {1, "HelpSep3", "-", false, false},
    {1, "mnuAbout", "&About Tarvo! Pro...", false, false},
};

// The design client area, twips.
constexpr int DesignWidth = 13080;
constexpr int DesignHeight = 8565;
// The size menu's default and minimum size, twips.
constexpr int SizeMenuWidth = 13200;
constexpr int SizeMenuHeight = 9000;

} // namespace

frmControl *frmControl_Get()
{
    return g_main.data();
}

// The order of the steps matters: widgets must exist before the code that fills or watches them,
// and MDIForm_PrepareToShow comes after them because it looks up menu items and hands the tool
// bar, image list and status bar to the tool-bar manager.
frmControl::frmControl()
{
    setObjectName(QStringLiteral("frmControl"));
    // Closing only hides the window. The object stays alive until its owner destroys it, and the
    // destructor then withdraws what is installed below.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Keeps a right click from opening QMainWindow's built-in menu for showing and hiding tool
    // bars.
    setContextMenuPolicy(Qt::PreventContextMenu);
    g_main = this;
    OpenWindows_Add(this);
    // Passes a function and not the pointer, so a lookup made through it goes by way of g_main and
    // gives nullptr once the window is gone.
    MainWindow_Install([] { return static_cast<QWidget *>(frmControl_Get()); });

    ProcedureGuard guard(this, QStringLiteral("Private Sub MDIForm_Load"));
    setWindowTitle(ProgramTitle_Get(2));
    // The child windows without an icon of their own show the main window's.
    setWindowIcon(ProgramIcon_Get());
    // A starting size only; Form_Size replaces it with the saved placement when there is one.
    resize(Pixels_FromTwips(DesignWidth), Pixels_FromTwips(DesignHeight));

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("MDIClient"));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    MdiArea_Install(mdiArea);
    // QMdiArea is a scroll area, so presses on its empty background go to the viewport; a filter
    // on the area itself would miss them.
    mdiArea->viewport()->installEventFilter(this);

    buildMenus();

    ControlToolbar = new QToolBar(this);
    ControlToolbar->setObjectName(QStringLiteral("ControlToolbar"));
    ControlToolbar->setMovable(false);
    ControlToolbar->setFloatable(false);
    // With this policy a right press reaches the tool bar as an ordinary mouse press, which
    // eventFilter turns into the "Choose Buttons" menu.
    ControlToolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    ControlToolbar->installEventFilter(this);
    addToolBar(Qt::TopToolBarArea, ControlToolbar);
    imagelistToolbar = new ImageList(this);
    imagelistToolbar->setObjectName(QStringLiteral("imagelistToolbar"));

    ControlStatusBar = new QStatusBar(this);
    ControlStatusBar->setObjectName(QStringLiteral("ControlStatusBar"));
    ControlStatusBar->setSizeGripEnabled(false);
    setStatusBar(ControlStatusBar);
    // The shared progress bar draws on a hidden surface inside a hidden container.
    picContainer_ControlProgressBar = new PictureBox(this);
    picContainer_ControlProgressBar->setObjectName(QStringLiteral("picContainer_ControlProgressBar"));
    picContainer_ControlProgressBar->hide();
    picControlProgressBar = new PictureBox(picContainer_ControlProgressBar);
    picControlProgressBar->setObjectName(QStringLiteral("picControlProgressBar"));
    guard.step([&] { StatusBar_Panels_Setup(ControlStatusBar); });
    guard.step([&] { ProgressBarEx_Create(m_progressBar, picControlProgressBar, ControlStatusBar); });
    // The service gets a bare pointer to the progress bar, which m_progressBar goes on owning.
    // Members are destroyed in reverse order of declaration, so the service, declared later, goes
    // before the bar it points to.
    m_statusService = std::make_unique<CStatusBarService>(ControlStatusBar, m_progressBar.get());
    m_statusService->install();
    // Runs after the panels and the progress bar have been set up, so widgets already in the bar
    // are covered here; later ones are picked up through ChildAdded in eventFilter.
    watchStatusBar(ControlStatusBar);

    MDIForm_PrepareToShow();

    // The desktop session ending and a termination request close the window
    // as Windows' shutdown would.
    // A menu open then runs a loop of its own inside the code that opened
    // it: it closes first, and the windows only once that loop has returned,
    // so that the code does not go on in a window already gone.
    const auto sessionEnds = [this] {
        WindowsShuttingDown = true;
        // The loop has a fixed limit so that a popup which refuses to close cannot hold up the
        // shutdown for ever.
        if (QApplication::activePopupWidget()) {
            // A submenu and the menus it opened from, each a popup.
            for (int open = 0; open < 16; ++open)
                if (QWidget *popup = QApplication::activePopupWidget())
                    popup->close();
            // Runs from the event loop after this handler has returned. Naming the window as
            // context drops the call if the window is destroyed first.
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        }
        close();
    };
    TerminationSignal_Install(sessionEnds);
    // The signal carries a session manager argument that the lambda does not take; Qt allows a
    // handler with fewer arguments, so the same one serves both sources.
    connect(qApp, &QGuiApplication::commitDataRequest, this, sessionEnds);
}

// Withdraws the installed hooks while the window is still whole. The termination handler captures
// this window, so it goes first; the child widgets are destroyed only after this body, by the base
// classes.
frmControl::~frmControl()
{
    TerminationSignal_Install(nullptr);
    if (m_statusService)
        m_statusService->uninstall();
    MdiArea_Install(nullptr);
    MainWindow_Install(nullptr);
    OpenWindows_Remove(this);
}

// Walks the table once, with parents holding the chain of menus open at that point, so that an
// entry of level n is added to the menu at index n - 1. Must run once only, before anything calls
// menuItem or menu.
void frmControl::buildMenus()
{
    QList<QMenu *> parents;
    const int count = int(std::size(kMenuBar));
    for (int i = 0; i < count; ++i) {
        const MenuEntry &e = kMenuBar[i];
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromLatin1(e.caption);
        // Looks one entry ahead: a deeper next entry makes this one a submenu. Level 0 entries
        // become menus whether or not anything follows them.
        const bool hasChildren = i + 1 < count && kMenuBar[i + 1].level > e.level;
        // Drops the menus that ended. After the level 2 Aircraft items the list is mnuAddons,
        // mnuAircraftHeader; mnuAITraffic at level 1 cuts it to mnuAddons, adds itself there and
        // is then appended as the new parent for its own items.
        parents.resize(e.level);
        QAction *action = nullptr;
        if (hasChildren || e.level == 0) {
            QMenu *menu = e.level == 0 ? menuBar()->addMenu(caption) : parents.last()->addMenu(caption);
            menu->setObjectName(name);
            // The action that stands for the menu in its parent. Storing it in m_items lets
            // callers hide or disable a whole submenu, such as mnuTrafficTools, just like a single
            // item.
            action = menu->menuAction();
            m_menus.insert(name.toLower(), menu);
            parents.append(menu);
        } else if (caption == QLatin1String("-")) {
            action = parents.last()->addSeparator();
        } else {
            action = parents.last()->addAction(caption);
            // Each item runs the command named after it.
            const QByteArray slot = QByteArray(e.name) + "_Click()";
            // The lookup needs the full signature, for example "mnuCascade_Click()". An entry with
            // no such slot is added to the menu but gets no connection here, and no error is
            // raised.
            if (metaObject()->indexOfSlot(slot.constData()) >= 0) {
                // invokeMethod wants the bare method name, so the last two characters, the
                // brackets, are cut off: "mnuCascade_Click()" becomes "mnuCascade_Click".
                connect(action, &QAction::triggered, this, [this, slot] {
                    QMetaObject::invokeMethod(this, slot.left(slot.size() - 2).constData());
                });
            }
        }
        action->setObjectName(name);
        if (e.hidden) {
            action->setVisible(false);
            action->setEnabled(false);
        }
        if (e.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // Names must be unique without regard to case, since a second insert under the same key
        // would replace the first action.
        m_items.insert(name.toLower(), action);
    }
    menuItem(QStringLiteral("mnuOpenMaximized"))->setCheckable(true);
    menuItem(QStringLiteral("mnuToolbar"))->setCheckable(true);
    // The list of open windows is rebuilt each time the menu is about to open, so nothing has to
    // update it when child windows open, close or change title.
    connect(menu(QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this, &frmControl::windowMenu_Fill);
}

// Finds submenus as well as plain items. The callers in this class use the result without a null
// test, so a name they pass must be present in kMenuBar.
QAction *frmControl::menuItem(const QString &name) const
{
    return m_items.value(name.toLower());
}

// Holds only entries that open a menu; the name of a plain item or separator gives nullptr.
QMenu *frmControl::menu(const QString &name) const
{
    return m_menus.value(name.toLower());
}

// Applies the stored settings in dependent order: the tool-bar manager exists before
// Toolbar_Configure uses it, and the saved placement is read before Form_Size applies it.
void frmControl::MDIForm_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Sub MDIForm_PrepareToShow"));
    guard.step([&] {
        clsToolBarManager = new CToolBarManager(this);
        clsToolBarManager->Initialize(ControlToolbar, imagelistToolbar, ControlStatusBar);
        clsToolBarManager->LoadButtons();
        connect(clsToolBarManager, &CToolBarManager::buttonClicked, this, &frmControl::ControlToolbar_ButtonClick);
        connect(clsToolBarManager, &CToolBarManager::dropDownClicked, this,
                &frmControl::ControlToolbar_ButtonMenuClick);
    });
    // Fills savedState and the four saved sizes, which Form_Size reads further down.
    guard.step([&] { Form_Settings_Load(); });
    guard.step([&] { mdiArea->setBackground(Color_FromStored(MDIBackgroundColor)); });
    guard.step([&] {
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
    });
    guard.step([&] { menuItem(QStringLiteral("mnuToolbar"))->setChecked(ToolbarOn); });
    guard.step([&] { Toolbar_Configure(); });
    guard.step([&] { menuItem(QStringLiteral("mnuFSWebSite"))->setText(SimulatorName_Get(2) + QStringLiteral(" Web Site")); });
    guard.step([&] { Form_Size(); });
    guard.step([&] { setWindowTitle(ProgramTitle_Get(2)); });
    guard.step([&] {
        QAction *missions = menuItem(QStringLiteral("mnuMissions"));
        // Kind 4 has no Missions item. The other kinds show it and have the three traffic entries
        // disabled; this comes after Toolbar_Configure, which has already set the visibility of
        // mnuRunAFCAD and mnuTrafficTools.
        if (SimulatorKind == 4) {
            missions->setVisible(false);
            missions->setEnabled(false);
        } else {
            missions->setVisible(true);
            missions->setEnabled(true);
            for (const char *name : {"mnuAITrafficManager", "mnuRunAFCAD", "mnuTrafficTools"})
                menuItem(QString::fromLatin1(name))->setEnabled(false);
        }
        for (const char *name : {"mnuAdventures", "mnuVideos", "mnuWorkWithFlights"}) {
            menuItem(QString::fromLatin1(name))->setVisible(true);
            menuItem(QString::fromLatin1(name))->setEnabled(true);
        }
    });
}

void frmControl::Form_Settings_Load()
{
    Registry_WindowState_Get(QStringLiteral("Startup"), QStringLiteral("Window State"), 0, 0, savedState, savedWidth,
                             savedHeight, savedTop, savedLeft);
}

// Stores the placement in twips, the unit Form_Size later hands back to Form_WindowState_Restore.
void frmControl::Form_Settings_Save()
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Settings_Save");
    qint16 state = Form_WindowState_Get(this);
    qint32 width = Form_Width_Get(this), height = Form_Height_Get(this);
    qint32 top = Form_Top_Get(this), left = Form_Left_Get(this);
    // In state 0 the current size and place are the ones to keep. In another state they describe
    // the maximized or minimized window, and saving them would lose the normal size.
    if (state != 0) {
        // The size and place the window comes back to when it is made normal.
        const QRect normal = normalGeometry();
        // Without a valid normal rectangle the current measurements read above are saved instead.
        if (normal.isValid()) {
            width = Twips_FromPixels(normal.width());
            height = Twips_FromPixels(normal.height());
            top = Twips_FromPixels(normal.top());
            left = Twips_FromPixels(normal.left());
        }
    }
    Registry_WindowState_Save(QStringLiteral("Startup"), QStringLiteral("Window State"), 0, 0, state, width, height,
                              top, left);
}

// Needs Form_Settings_Load to have run. Places the window from the saved values, or by screen
// width when none are saved.
void frmControl::Form_Size()
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Size");
    // All four must be 0 to count as unsaved, so a window saved in the top left corner, with top
    // and left 0 but a real width, is still restored.
    if (savedWidth == 0 && savedHeight == 0 && savedTop == 0 && savedLeft == 0) {
        // Dividing by TwipsPerPixel gives the width in pixels. A screen 1024 pixels wide gets a
        // centred window; at 800 or less the window is put in state 2 instead.
        if (Screen_Width_Get() / TwipsPerPixel > 800)
            Form_CenterOnOwner(this, nullptr);
        else
            Form_WindowState_Set(this, 2);
        return;
    }
    Form_WindowState_Restore(this, savedState, savedWidth, savedHeight, savedTop, savedLeft, 0, 0, nullptr);
}

// Changes only the widget and the check mark, not ToolbarOn, so a later Toolbar_Configure sets the
// visibility from that setting again.
void frmControl::Toolbar_Visible_Set(bool visible)
{
    ControlToolbar->setVisible(visible);
    menuItem(QStringLiteral("mnuToolbar"))->setChecked(visible);
}

// Reads the current settings on each call. The buttons are built first because the style and
// captions are then applied to them.
void frmControl::Toolbar_Configure()
{
    ProcedureGuard guard(this, QStringLiteral("Sub Toolbar_Configure"));
    guard.step([&] { clsToolBarManager->BuildButtons(); });
    guard.step([&] {
        ControlToolbar->setVisible(ToolbarOn);
        // The stored style is applied only to a visible bar and for kinds other than 4; it counts
        // as true when nothing is stored.
        if (ToolbarOn && SimulatorKind != 4)
            clsToolBarManager->ButtonStyle_Set(
                Registry_GetBoolean(QStringLiteral("Toolbar"), QStringLiteral("Standard Toolbar Style"), true));
    });
    guard.step([&] {
        if (ToolbarCaptions)
            clsToolBarManager->TurnOnCaptions();
        else
            clsToolBarManager->TurnOffCaptions();
    });
    // These four entries are shown and enabled together for kind 4 and hidden and disabled for the
    // rest. This is also what reveals mnuRunAFCAD, which the table creates hidden.
    const bool kind4 = SimulatorKind == 4;
    for (const char *name : {"mnuRunAFCAD", "mnuTrafficTools", "mnuCompileAITraffic", "mnuDecompileAITraffic"}) {
        menuItem(QString::fromLatin1(name))->setVisible(kind4);
        menuItem(QString::fromLatin1(name))->setEnabled(kind4);
    }
    if (kind4) {
        menuItem(QStringLiteral("mnuTrafficTools_Run"))->setVisible(true);
        menuItem(QStringLiteral("mnuTrafficTools_Run"))->setEnabled(true);
        menuItem(QStringLiteral("mnuAIAirportAndFacilities"))->setVisible(false);
        menuItem(QStringLiteral("mnuAIAirportAndFacilities"))->setEnabled(false);
        menuItem(QStringLiteral("mnuAddonHistory"))->setVisible(true);
        menuItem(QStringLiteral("mnuAddonHistory"))->setEnabled(true);
    }
}

void frmControl::windowMenu_Fill()
{
    QMenu *window = menu(QStringLiteral("mnuWindow"));
    // Takes out the entries of the previous opening, or the list would grow each time. The
    // pointers are cleared afterwards because the actions are about to be deleted.
    for (QAction *a : m_windowListItems) {
        window->removeAction(a);
        a->deleteLater();
    }
    m_windowListItems.clear();
    const QList<QMdiSubWindow *> children = mdiArea->subWindowList();
    if (children.isEmpty())
        return;
    // The separator is kept in the same list, so it is removed with the window entries at the next
    // fill.
    m_windowListItems.append(window->addSeparator());
    int number = 0;
    for (QMdiSubWindow *sub : children) {
        if (!sub->isVisible())
            continue;
        // Counts visible windows only: with the second of three hidden, the entries are numbered 1
        // and 2 without a gap.
        ++number;
        QString title = sub->windowTitle();
        // A single "&" would mark an access key and vanish from the text. Window 3 titled "Sun &
        // Sea" becomes "&3 Sun && Sea" and shows as "3 Sun & Sea", with 3 as its key.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = window->addAction(QStringLiteral("&%1 %2").arg(number).arg(title));
        item->setCheckable(true);
        item->setChecked(sub == mdiArea->activeSubWindow());
        // The child window may be destroyed before the item is clicked; the pointer is then null
        // and the click does nothing.
        QPointer<QMdiSubWindow> target(sub);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target)
                mdiArea->setActiveSubWindow(target);
        });
        m_windowListItems.append(item);
    }
}

// A press goes to the widget under the pointer, so the filter has to sit on the panels inside the
// bar and not only on the bar. Children that are not widgets, such as layouts, are passed over.
void frmControl::watchStatusBar(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children())
        if (child->isWidgetType())
            watchStatusBar(child);
}

// Handles new status bar children and mouse presses. Presses are acted on but not swallowed: the
// base class result is returned, so the widget still receives them.
bool frmControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded && watched->isWidgetType() &&
        (watched == ControlStatusBar || ControlStatusBar->isAncestorOf(static_cast<QWidget *>(watched)))) {
        // The child may still be under construction when this event arrives, so it is treated only
        // as a plain object or widget here, not as its final class.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
            watchStatusBar(child);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QMainWindow::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (watched == mdiArea->viewport()) {
        // The size menu on the background.
        bool sync = false;
        // The right button is passed as 2 and every other button as 1. Each size is given twice,
        // as default and as minimum.
        Form_SizeMenu_Show(this, mouse->button() == Qt::RightButton ? 2 : 1, SizeMenuWidth, SizeMenuWidth,
                           SizeMenuHeight, SizeMenuHeight, sync, QString(), nullptr);
    } else if (watched == ControlToolbar && mouse->button() == Qt::RightButton) {
        std::unique_ptr<frmContextMenus> host(new frmContextMenus);
        // The unique_ptr owns the menu host; if closing it also deleted it, it would be freed
        // twice.
        host->setAttribute(Qt::WA_DeleteOnClose, false);
        qint16 n = 0;
        mnuItems_Item_Set(host.get(), n, QStringLiteral("&Choose Buttons"), false, false);
        host->PopupMenu_Show(this, host->mnuBlank);
        // The chosen caption is read back from Tag, so this text must match the caption set above.
        // With nothing chosen the comparison fails and no dialog opens.
        if (host->Tag == QLatin1String("&Choose Buttons"))
            clsToolBarManager->CustomizeButtons();
    } else if (watched->isWidgetType() &&
               (watched == ControlStatusBar || ControlStatusBar->isAncestorOf(static_cast<QWidget *>(watched)))) {
        // A click on the status bar asks the running long operation to stop.
        AbortRequested = true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmControl::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Qt holds back the resize event of a window not yet shown, so the resize in the constructor
    // does not get here before the status bar exists.
    StatusBar_PanelWidths_Fit(ControlStatusBar, true);
    if (isVisible() && boolBackgroundPictureReady)
        MDIForm_BackgroundPicture_Set(this);
}

// Three outcomes: accept when already unloaded, refuse and wait while a long run is busy, or
// unload now and accept.
void frmControl::closeEvent(QCloseEvent *event)
{
    // A further close after unload has begun must not save or quit a second time.
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (BusyGuard::active()) {
        // A long run is busy: ask it to stop, and close once it has returned.
        AbortRequested = true;
        event->ignore();
        // Repeated close requests during one run share a single timer.
        if (!m_closePending) {
            m_closePending = true;
            auto *wait = new QTimer(this);
            // Checks about ten times a second: a run that ends after 250 ms is noticed at the tick
            // near 300 ms.
            wait->setInterval(100);
            connect(wait, &QTimer::timeout, this, [this, wait] {
                if (BusyGuard::active())
                    return;
                // The timer is the sender of the signal being handled, and deleting it on the spot
                // would destroy the lambda while it runs.
                wait->deleteLater();
                // Cleared before close is called, so that if another run has started by then,
                // closeEvent can set up a new wait.
                m_closePending = false;
                close();
            });
            wait->start();
        }
        return;
    }
    unload();
    event->accept();
}

// Ends the program's work in order: other windows, exit routine or settings, this window's
// placement, tool-bar buttons, event loop. Called only from closeEvent, once no run is busy.
void frmControl::unload()
{
    CurrentProcedureName = QStringLiteral("Private Sub MDIForm_Unload");
    // Set before anything else, so a close that comes in during the steps below is accepted at
    // once and does not start them again.
    m_unloaded = true;
    ProgramUnloading = true;
    // The other windows go first: they hold database handles and temporary files.
    Forms_UnloadAllButMain(objectName(), false);
    // Carries out pending deleteLater calls now. Otherwise the closed windows would keep their
    // handles and files until the event loop ran again, after the exit routine.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An installed exit routine takes the place of the plain settings save; only one of the two
    // runs.
    if (MainWindow_Services().exitRoutine)
        MainWindow_Services().exitRoutine(this);
    else
        Registry_SaveSettings();
    // The close has not been accepted yet, so the window still has the state and size the user
    // left it with.
    Form_Settings_Save();
    if (clsToolBarManager)
        clsToolBarManager->SaveButtons();
    // Ends the event loop explicitly, without relying on Qt to find that the last window has
    // closed.
    QCoreApplication::quit();
}
