#pragma once

class CPanelSoundPresentationManager;
class ListView;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabBar;
class QWidget;

// The controls of a panel or sound window (edit window or picker), made on
// the window with their own names and captions and the sizes that the
// layout does not set. A window makes them once, then hands them to its
// presenter (Presenter_Bind) before it calls the presenter's
// Form_Settings_Load and Setup. Controls a window kind lacks stay null.
struct CPanelSoundWindowControls
{
    ListView *lvwItems = nullptr;      // lvwPanels, lvwSounds
    ListView *lvwSoundItems = nullptr; // sound windows
    QLabel *imagePanel = nullptr;      // panel windows
    QLabel *lblHeader = nullptr;
    QFrame *frameSearchBar = nullptr;
    QLabel *lblSearchBarFindWhat = nullptr;
    QComboBox *cboSearchBarCriteria = nullptr;
    QPushButton *cmdSearch = nullptr;
    QCheckBox *chkSearchBarMatchCase = nullptr;
    QCheckBox *chkSearchBarMatchWholeWord = nullptr;
    QPushButton *cmdResetSearchFilter = nullptr;
    QFrame *frameFilterBar = nullptr;
    QComboBox *cboItemFilter = nullptr; // cboPanelFilter, cboSoundFilter
    QPushButton *cmdResetFilter = nullptr;
    QLabel *imageFlipBarToggler = nullptr;
    QLabel *imageSearchBar = nullptr;
    QLabel *imageFilterBar = nullptr;
    QTabBar *tabstripItems = nullptr; // tabstripPanels, tabstripSounds
    QFrame *frameItemConfiguration = nullptr;
    QFrame *frameReport = nullptr;
    QLabel *lblCfgButtonHeader = nullptr;
    QLabel *lblItemNameHdr = nullptr;
    QLabel *lblItemFolderHdr = nullptr;
    QLabel *lblConfigurationFile = nullptr;
    QLabel *lblAlias = nullptr;
    QPushButton *cmdItemCfg = nullptr; // cmdPanelCfg, cmdSoundCfg
    QPushButton *cmdGotoAlias = nullptr;
    QPushButton *cmdItem_ViewReport = nullptr;
    QPushButton *cmdRepair = nullptr;
    QWidget *txtMessages = nullptr;
    QLabel *lblHiddenUtility = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;    // pickers
    QPushButton *cmdRebuild = nullptr;   // edit windows
    QPushButton *cmdItemAddons = nullptr; // edit windows: cmdPanelAddons, cmdSoundAddons

    static CPanelSoundWindowControls Create(QWidget *window, bool sound, bool picker);
    // Hands every control to the presenter's member of the same role.
    void Presenter_Bind(CPanelSoundPresentationManager &presenter) const;
};
