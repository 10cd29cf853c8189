#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>

class CProgressBarEx;
class CStatusBarService;
class CToolBarManager;
class ImageList;
class PictureBox;
class QAction;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

// The program's main window: the MDI area every list window opens in, the
// menu bar whose commands are the program's entry points, the tool bar, the
// status bar whose "Primary" panel carries the program's one-line results
// and whose "Secondary" panel shows the shared progress bar. Closing it ends
// the program. One instance lives for the whole run (frmControl_Get).
class frmControl : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)

public:
    frmControl();
    ~frmControl() override;

    QString Tag;

    // The placement read from "Startup"\"Window State"; all four sizes 0: none saved.
    qint16 savedState = 0;
    qint32 savedWidth = 0, savedHeight = 0, savedTop = 0, savedLeft = 0;
    CToolBarManager *clsToolBarManager = nullptr;
    // While False, resizing does not redraw the background picture.
    bool boolBackgroundPictureReady = false;

    QToolBar *ControlToolbar = nullptr;
    QStatusBar *ControlStatusBar = nullptr;
    ImageList *imagelistToolbar = nullptr;
    QMdiArea *mdiArea = nullptr;
    CProgressBarEx *sharedProgressBar() const { return m_progressBar.get(); }

    // A menu item by name (case ignored); nullptr when there is none.
    QAction *menuItem(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // Shows or hides the tool bar, builds its buttons and captions, and sets
    // the simulator-dependent Traffic Tools items.
    void Toolbar_Configure();
    // Shows or hides the tool bar; the "Toolbar" menu item's check follows.
    void Toolbar_Visible_Set(bool visible);

    // A close requested while a long run is busy waits for the run to end.
    bool closePending() const { return m_closePending; }

public slots:
    void mnuAddonHistory_Click();
    void mnuAddons_Import_Click();
    void mnuAddons_WorkWithAircraftAddons_Click();
    void mnuAddonWizard_Click();
    void mnuAircraftSkinsAndRepaints_Click();
    void mnuAITrafficManager_Click();
    void mnuCascade_Click();
    void mnuEditAircraft_Click();
    void mnuEditPanels_Click();
    void mnuEditSounds_Click();
    void mnuFile_InstallAnAddon_Click();
    void mnuFile_MainExit_Click();
    void mnuFile_RemoveAnAddon_Click();
    void mnuFileCabinet_Click();
    void mnuFS9CFGManager_Click();
    void mnuHelpTopics_Click();
    void mnuInstalledAddons_Click();
    void mnuScenery_Click();
    void mnuSceneryWorkWith_Click();
    void mnuSettings_Click();
    void mnuStartFlying_Click();
    void mnuTile_Click();
    void mnuToys_Click();
    void mnuWebSite_Click();
    void mnuWorkWithAllAddons_Click();
    void mnuWorkWithPanelAddons_Click();
    void mnuWorkWithSoundAddons_Click();

    // Commands the menu reaches only through its items.
    void mnuFile_FSO_Browse_Click();
    void mnuFile_ProgramInfo_Click();
    void mnuAdventures_Click();
    void mnuWorkWithFlights_Click();
    void mnuMissions_Click();
    void mnuMovies_Click();
    void mnuTextures_Click();
    void mnuVideos_Click();
    void mnuAIFlightPlans_Click();
    void mnuAIAirportAndFacilities_Click();
    void mnuOptimizeDatabase_Click();
    void mnuClearDefaultPictures_Click();
    void mnuReloadDefaultPictures_Click();
    void mnuCloseAll_Click();
    void mnuOpenMaximized_Click();
    void mnuToolbar_Click();
    void mnuHowToUseThisProgram_Click();
    void mnuBugReport_Click();
    void mnuFSWebSite_Click();
    void mnuAbout_Click();
    void mnuRunAFCAD_Click();
    void mnuTrafficTools_Run_Click();
    void mnuCompileAITraffic_Click();
    void mnuDecompileAITraffic_Click();
    void mnuCollectAirports_Click();

    // Runs the command of a tool-bar button key or drop-down text.
    void ControlToolbar_ButtonClick(const QString &key);
    void ControlToolbar_ButtonMenuClick(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void MDIForm_PrepareToShow();
    void Form_Settings_Load();
    void Form_Settings_Save();
    void Form_Size();
    void windowMenu_Fill();
    void trafficToolsSource_Open(int source);
    void aiTool(const QString &operation);
    // Opens a window of a later module by name: modeless or modal, then the focus.
    void window_Open(const QString &formName, bool modal, const QString &focusControl, const QString &what);
    void notAvailable(const QString &what);
    void addonsOpen(qint32 status, qint32 addonType);
    void watchStatusBar(QObject *object);
    void unload();

    QMap<QString, QAction *> m_items; // lower-case name
    QMap<QString, QMenu *> m_menus;
    QList<QAction *> m_windowListItems;
    std::unique_ptr<CProgressBarEx> m_progressBar;
    std::unique_ptr<CStatusBarService> m_statusService;
    PictureBox *picContainer_ControlProgressBar = nullptr;
    PictureBox *picControlProgressBar = nullptr;
    bool m_closePending = false;
    bool m_unloaded = false;
};

// The main window, or nullptr before the start-up sequence creates it.
frmControl *frmControl_Get();
