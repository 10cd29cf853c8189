#pragma once

#include "simconfig/CSceneryCfgItem.h"

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class CAddonPictureManager;
class CControlMgr_lvwScenery;
class CFlipBarPresentationMgr;
class CFormBase;
class CFormSupport;
class CProcessQueue;
class CProgressBarEx;
class CSceneryMgr;
class frmContextMenus;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabBar;
class QWidget;

// The logic of the Edit Scenery window: the window lays out its controls
// and hands them over; the presenter fills them from the scenery library
// (scenery.cfg, held in memory by its CSceneryMgr), receives their events
// and carries out the commands. The list of areas is run by its
// CControlMgr_lvwScenery.
//
// Everything the window edits lives in the library in memory; scenery.cfg
// is written only by Save. boolEditableDataWasChanged says whether unsaved
// edits exist (cmdSave follows it); boolAllowChangesToAffectData is False
// while the presenter itself writes into the controls, so that their
// change events count as no edit. Every rebuild ends with the queued
// command "AllowChangesToAffectData", which starts the editing state clean.
class CSceneryPresentationManager : public QObject
{
    Q_OBJECT
public:
    explicit CSceneryPresentationManager(QObject *parent = nullptr);
    ~CSceneryPresentationManager() override;

    // --- Handed over by the window ------------------------------------------------
    QPointer<CFormBase> frmHost;
    QPointer<CFormSupport> mCFormSupport; // its section names the window's settings
    // The window's process queue and its timer.
    QPointer<CProcessQueue> colProcessQueue;
    QPointer<QLabel> picGraphic;
    QPointer<ListView> lvwScenery;
    QPointer<QLabel> lblHeader;
    QPointer<QFrame> frameConfiguration;
    QPointer<QLabel> lblSceneryTitle, lblSceneryLocation, lblSceneryLayer, lblSceneryArea;
    QPointer<QLineEdit> txtSceneryArea;
    QPointer<QLabel> lblSceneryParameters, lblSceneryParameters2, lblSceneryParameters3;
    QPointer<QFrame> frameGlobal;
    QPointer<QLabel> lblConfigurationFile;
    QPointer<QLineEdit> txtSceneryFile;
    QPointer<QLabel> lblWorldTitle, lblWorldDescription;
    QPointer<QFrame> frameReport;
    QPointer<QPlainTextEdit> txtMessages;
    QPointer<QPushButton> cmdOK;
    QPointer<QLabel> imageFlipBarToggler, imageSearchBar;
    QPointer<QFrame> frameSearchBar;
    QPointer<QLabel> lblSearchBarFindWhat;
    QPointer<QCheckBox> chkSearchBarMatchCase, chkSearchBarMatchWholeWord;
    QPointer<QStatusBar> stsbarForm; // the main window's; "Primary" carries the notices
    ::CProgressBarEx *CProgressBarEx = nullptr; // nullptr: the main window's shared bar
    QPointer<QLabel> lblHiddenUtility;
    QPointer<QPushButton> cmdMoveUp, cmdMoveDown, cmdMoveTo, cmdEditArea, cmdAddArea, cmdDeleteArea;
    QPointer<QLineEdit> txtSceneryLibraryTitle, txtSceneryLocation;
    QPointer<QPushButton> cmdSceneryLocation;
    QPointer<QLineEdit> txtSceneryLayer;
    QPointer<QCheckBox> chkSceneryActive, chkSceneryRequired;
    QPointer<QPlainTextEdit> txtSceneryParameters;
    QPointer<QLineEdit> txtWorldTitle, txtWorldDescription;
    QPointer<QCheckBox> chkCleanOnExit;
    QPointer<QLabel> imageScenery;
    QPointer<QPushButton> cmdScenery_ViewReport;
    QPointer<QTabBar> tabstripScenery;
    QPointer<QPushButton> cmdRebuild, cmdHelp, cmdOpen, cmdSave, cmdSceneryFileProperties, cmdResetSearchFilter;
    QPointer<QComboBox> cboSearchBarCriteria;
    QPointer<QPushButton> cmdSearch;
    // The Local and Remote option buttons, which the window keeps.
    std::array<QPointer<QRadioButton>, 2> optLocalRemote;

    // --- Own objects ----------------------------------------------------------------
    ::CControlMgr_lvwScenery *CControlMgr_lvwScenery = nullptr;
    std::shared_ptr<::CSceneryMgr> CSceneryMgr;
    std::unique_ptr<::CAddonPictureManager> CAddonPictureManager;
    ::CFlipBarPresentationMgr *CFlipBarPresentationMgr = nullptr;

    // --- State ------------------------------------------------------------------------
    bool boolAllowChangesToAffectData = false;
    bool boolPositionToReportTab = false;
    bool boolEditableDataWasChanged = false;
    // The selected area; a new empty one when none or several are selected.
    CSceneryCfgItemPtr mCSceneryCfgItem;
    const QString sTAB_CONFIGURATION = QStringLiteral("Configuration");
    const QString sTAB_GLOBAL = QStringLiteral("World");
    const QString sTAB_REPORT = QStringLiteral("Report");

    // --- Set-up, rebuild and area retrieval ---------------------------------------------
    // Wires the list manager, the picture, the tabs and the search bar.
    void Setup();
    void Form_Settings_Load();
    // Reloads (or, refresh-only, redraws the list from memory) and ends
    // with a clean editing state. Asking first offers to save unsaved edits;
    // Cancel, or a save that failed, leaves everything as it was. A
    // refresh-only rebuild that does not ask keeps the edits and their mark.
    void Form_Rebuild(bool boolRefreshOnly, bool boolAskToCommitChanges);
    // Reads scenery.cfg again into the library; False when it could not.
    bool Scenery_Retrieve();
    void Form_Fields_Initialize();
    // Takes over a new selection (keys of the selected areas).
    void Scenery_Selected(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport);
    void cmdSave_SetEnabledStatus();
    // True when the list is not busy.
    bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const;
    void tabstripScenery_Click();

    // --- Commands, queue and settings ------------------------------------------------------
    void Class_Close();
    void Form_Settings_Save();
    void cmdHelp_Click();
    // Applies the search bar: redraws the list from memory.
    void cmdSearch_Click();
    void cmdResetSearchFilter_Click();
    void cmdRebuild_Click();
    void cmdSave_Click();
    void cmdAddArea_Click();
    void cmdOpen_Click();
    // "Issue Message:" + text, shown by the queue in panel "Primary".
    void Message_Queue(const QString &text);

    // --- Area operations -----------------------------------------------------------------
    // Marks the library changed (only while edits count).
    void Scenery_EditableDataWasChanged();
    // -1 save, 0 do not save, 2 cancel, 3 nothing to save.
    int Save_PromptToSave();
    // Writes scenery.cfg and reloads the window; False when nothing was
    // written (the edits stay, marked changed).
    bool Save();
    void Scenery_Files_View();
    // True when an area was added; only an added area marks the library changed.
    bool Scenery_AddArea();
    void Scenery_EditArea();
    void Scenery_DeleteArea();
    void Scenery_MoveUp();
    void Scenery_MoveDown();
    void Scenery_MoveTo();
    void Scenery_EnableArea(const QStringList &sarrayItems_Selected);
    void Scenery_DisableArea(const QStringList &sarrayItems_Selected);
    void Scenery_RenameFolder();
    // Chooses another scenery configuration file and loads it.
    void Scenery_ConfigurationFile_Open(bool boolAskToCommitChanges);
    void Scenery_WorkWith(const QStringList &sarrayItems_Selected);
    // Records the selected areas that the add-on database lacks as add-ons
    // (no file copied); the library and scenery.cfg stay as they are.
    void Scenery_Import(const QStringList &sarrayItems_Selected);
    // The setters the field handlers use; they change nothing while edits
    // do not count. True when the area (or library) changed.
    bool Scenery_Data_AddSceneryLocation(const QString &sSceneryLocation, qint32 &lngKey);
    bool Scenery_Data_UpdateSceneryLocation();
    bool Scenery_Data_UpdateSceneryActive(bool boolSceneryActive);
    bool Scenery_Data_UpdateSceneryRequired(bool boolSceneryRequired);
    bool Scenery_Data_UpdateCleanOnExit(bool boolCleanOnExit);
    void Scenery_Data_UpdateSceneryParameters(const QStringList &colParameters);
    // The pictures are those of the add-on that owns the selected area: an
    // area outside the database shows none, and setting one first offers
    // to import it. True when a picture was set.
    bool Scenery_Picture_Set(const QStringList &sarrayItems_Selected, bool boolSetFromClipboard,
                             bool boolShowErrorDialogs);
    // Shows the picture for a single selection and lays the window out around it.
    void Scenery_Picture_Get();
    // Clears the primary pictures of the add-ons behind the selected areas.
    void Scenery_Picture_Clear(const QStringList &sarrayItems_Selected);
    // Checks the selected areas; with the report flag and several areas,
    // each of them, with progress, ending with the summary report.
    void Scenery_Validate(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport);
    // Enables the area commands and fields for the selection.
    void Form_Configure();

    // --- Field editing --------------------------------------------------------------------
    // The checks made when a box is left: False keeps the focus in the box
    // (the reason is in the status bar) and the area keeps its value.
    bool txtSceneryLibraryTitle_Validate();
    bool txtSceneryLocation_Validate();
    bool txtSceneryLayer_Validate();
    bool txtSceneryParameters_Validate();
    bool txtWorldTitle_Validate();
    bool txtWorldDescription_Validate();
    // A box's text reaches the library only when the box is left; a command
    // that saves, reloads, renames or closes first checks the box still
    // holding an unchecked edit. False (focus in that box) stops the command.
    bool Fields_Commit();
    void chkSceneryActive_Click();
    void chkSceneryRequired_Click();
    void chkCleanOnExit_Click();
    void cmdSceneryLocation_Click();
    void cmdSceneryFileProperties_Click();
    void cmdScenery_ViewReport_Click();
    void imageScenery_Click();
    void imageScenery_MouseDown(int button);

    // The master keys of the add-ons that own the selected area.
    const QStringList &AddonMasterKeys() const { return msarrayAddonMasterKeys; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_GlobalFields_Load();
    void Form_Controls_SetEnabledStatus();
    void tabstripScenery_Initialize();
    void Form_ToolTips_Set();
    void Form_Fields_Display();
    // Gives a multi-line box of the panel its text as setPlainText does; a box
    // that still holds, untouched, the text the panel gave it is left alone.
    void Field_PlainText_Show(QPlainTextEdit *box, const QString &text);
    void ProcessQueue_Commands_Register();
    void Events_Connect();
    void Status_Set(const QString &text);
    void Fields_Connect();
    // A never shown menu host whose captions the area buttons' rules read.
    frmContextMenus &MenuCaptions();
    void Field_Edited(QWidget *box);
    // A one-line box's text as the library may store it: a pasted line break
    // would start a line of its own in scenery.cfg (read back as another key
    // or a section), so each becomes a blank; then the text is trimmed.
    static QString Field_OneLine(QString text);
    bool Field_Validate(QWidget *box);
    void Scenery_Areas_SetEnabledStatus(const QStringList &sarrayItems_Selected, bool boolEnabled);
    void Scenery_Move(int step);
    void List_Reanalyze();
    // A result text shown after the selection's new analysis.
    void Outcome_Tell(const QString &text);
    void Scenery_AddonKeys_Get(const QStringList &sarrayItems_Selected, QStringList &sarrayAreaKeys,
                               QStringList &sarrayAllKeys, qint32 &lngCount, bool &boolAny);
    void Scenery_Import_Offer(const QStringList &sarrayItems_Selected, qint32 lngCount, QStringList &sarrayAllKeys,
                              bool &boolAccepted);

    QStringList msarrayAddonMasterKeys{QString()};
    bool m_queueCommandsRegistered = false;
    std::unique_ptr<frmContextMenus> m_menuCaptions;
    // Boxes edited since they were last checked.
    QList<QPointer<QWidget>> m_boxesUnchecked;
    // The status text shows a refusal of the parameters box.
    bool m_parametersRefused = false;
    // The text the panel last gave each multi-line box, while nothing else changed it.
    struct PlainTextShown
    {
        QString text;
        bool untouched = false;
    };
    QHash<const QPlainTextEdit *, PlainTextShown> m_plainTextShown;
};
