#pragma once

#include "ui/CFormBase.h"

#include <QPointer>

#include <memory>

class CAircraftPresentationManager;
class CFormKeyPreview;
class CFormSupport;
class ImageList;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;

// The aircraft window "Edit Aircraft": the simulator's aircraft variants as a
// list or a tree, the search, filter and status filter bars, the aircraft
// and panel pictures, and the details pane of the selected variant. The
// window holds only its controls (each named as the code reaches it) and
// hands them to its presenter, which handles their events. Its own code
// lays the controls out, rebuilds on activation after data changed
// elsewhere, maps the window's keys (seen before the focused control) to the
// presenter's commands and closes.
class frmAircraft_Edit : public CFormBase
{
    Q_OBJECT
public:
    explicit frmAircraft_Edit(QWidget *parent = nullptr);
    ~frmAircraft_Edit() override;

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Settings_Save() override;

    CAircraftPresentationManager *Presenter() const { return mCAircraftPresentationManager.get(); }
    CFormSupport *FormSupport() const { return mCFormSupport; }

    // The window's shortcuts (Qt key code; shift 1 Shift, 2 Ctrl, 4 Alt,
    // added). A key the window carries out comes back as 0.
    void Form_KeyDown(int &keyCode, int shift);
    // The OK button: offers to save edits, lets the pickers go and closes.
    void cmdOK_Click();
    // Activation: a data-change level left by another window rebuilds.
    void Form_Activate() override;
    // Levels 10, 20, 30 and 40 rebuild the aircraft list.
    void Form_ChangeLevel_Act() override;

    // Controls.
    QLabel *lblHeader = nullptr;
    QLabel *imageFlipBarToggler = nullptr, *imageSearchBar = nullptr, *imageFilterBar = nullptr,
           *imageStatusFilterBar = nullptr;
    QFrame *frameSearchBar = nullptr, *frameFilterBar = nullptr, *frameStatusFilterBar = nullptr;
    QLabel *lblSearchBarFindWhat = nullptr;
    QComboBox *cboSearchBarCriteria = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdResetSearchFilter = nullptr;
    QCheckBox *chkSearchBarMatchCase = nullptr, *chkSearchBarMatchWholeWord = nullptr;
    QComboBox *cboManufacturer = nullptr, *cboModel = nullptr, *cboVariation = nullptr;
    QPushButton *cmdResetFilter = nullptr;
    QComboBox *cboStatusFilter = nullptr;
    QPushButton *cmdResetStatusFilter = nullptr;
    ListView *lvwAircraft = nullptr;
    QTreeWidget *tvwAircraft = nullptr;
    QLabel *imageAircraft = nullptr, *imagePanel = nullptr;
    QTabBar *tabstripAircraft = nullptr;
    QFrame *frameAircraftConfiguration = nullptr, *frameAircraftDescription = nullptr,
           *frameAircraftIdentity = nullptr, *frameReport = nullptr;
    QLabel *lblAircraftConfigurationFileHdr = nullptr, *lblAircraftConfigurationFile = nullptr,
           *lblAircraftSectionHdr = nullptr, *lblAircraftSection = nullptr, *lblPanelHdr = nullptr,
           *lblPanelName = nullptr, *lblPanelAliasHdr = nullptr, *lblPanelAlias = nullptr, *lblPanelFileHdr = nullptr,
           *lblPanelFile = nullptr, *lblSoundHdr = nullptr, *lblSoundName = nullptr, *lblSoundAliasHdr = nullptr,
           *lblSoundAlias = nullptr, *lblSoundFileHdr = nullptr, *lblSoundFile = nullptr,
           *lblCfgButtonHeader = nullptr;
    QPushButton *cmdAircraftCfg = nullptr, *cmdPanelCfg = nullptr, *cmdSoundCfg = nullptr, *cmdModelCfg = nullptr,
                *cmdChecklistCfg = nullptr, *cmdReferenceList = nullptr, *cmdNotes = nullptr;
    QPlainTextEdit *txtAircraftDescription = nullptr, *txtAircraftPerformance = nullptr;
    QPushButton *cmdUndoAircraftDescription = nullptr, *cmdSaveAircraftDescription = nullptr;
    QLabel *lblIdentity_Title = nullptr, *lblIdentity_ATCID = nullptr, *lblIdentity_ATCAirline = nullptr,
           *lblIdentity_ATCFlightNumber = nullptr, *lblIdentity_Manufacturer = nullptr, *lblIdentity_Type = nullptr,
           *lblIdentity_Variation = nullptr, *lblAircraft_RoleHdr = nullptr, *lblAircraft_CreatedBy = nullptr,
           *lblAircraft_CatHdr = nullptr;
    QLineEdit *txtAircraftTitle = nullptr, *txtIdentity_ATCID = nullptr, *txtIdentity_ATCAirline = nullptr,
              *txtIdentity_ATCFlightNumber = nullptr, *txtIdentity_Manufacturer = nullptr,
              *txtIdentity_Type = nullptr, *txtAircraft_Identity_Variation = nullptr,
              *txtAircraft_Identity_Role = nullptr, *txtAircraft_CreatedBy = nullptr,
              *txtAircraft_Category = nullptr;
    QPushButton *cmdUndoAircraftIdentity = nullptr, *cmdSaveAircraftIdentity = nullptr;
    QPlainTextEdit *txtMessages = nullptr;
    QPushButton *cmdRepair = nullptr;
    QPushButton *cmdAircraft_ViewReport = nullptr, *cmdPanel_ViewReport = nullptr, *cmdSound_ViewReport = nullptr;
    QPushButton *cmdHelp = nullptr, *cmdRebuild = nullptr, *cmdAircraftAddons = nullptr, *cmdOK = nullptr;
    QTabBar *tabstrip_ViewType = nullptr;
    QLabel *lblHiddenUtility = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Controls_Create();
    void Form_Graphics_Load();
    void Form_Unload_Tasks();

    CFormSupport *mCFormSupport = nullptr;
    std::unique_ptr<CAircraftPresentationManager> mCAircraftPresentationManager;
    ImageList *imglst8By8 = nullptr;
    ImageList *mimglst32x32x256_Green = nullptr;
    bool m_unloaded = false;
    bool m_okClosing = false;
    // The window's keys before the focused control's.
    QPointer<CFormKeyPreview> m_keyPreview;
};

// Registers the window's factory: the main window opens it by name.
void frmAircraft_Edit_Register();
