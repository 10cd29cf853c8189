#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CControlMgr_lvwFSCFGFiles;
class CFSCFGManager;
class CFormBase;
class CFormSupport;
class CProcessQueue;
class CProgressBarEx;
class ListView;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// The logic of the configuration manager window: the window lays out its
// controls and hands them over; the presenter lists the simulator's
// configuration files (through its CFSCFGManager and the list manager),
// shows and keeps the selected file's description, enables the buttons
// for the selection and carries out Switch To, Use Once, New, Remove,
// Rename, Open, Explore Folder and Save. Results go to the main window's
// status panel "Primary" through the window's process queue.
//
// Typed descriptions live in the manager until Save writes them into the
// files. boolEditableDataWasChanged says whether unsaved descriptions
// exist (cmdSave follows it); boolAllowChangesToAffectData is False while
// the presenter itself fills the description box. Every command that
// lists the files anew asks first whether to save typed descriptions;
// Cancel, or a save that failed, stops it.
class CFSCFGFilesPresentationMgr : public QObject
{
    Q_OBJECT
public:
    explicit CFSCFGFilesPresentationMgr(QObject *parent = nullptr);
    ~CFSCFGFilesPresentationMgr() override;

    // --- Handed over by the window --------------------------------------------------
    QPointer<CFormBase> frmHost;
    QPointer<CProcessQueue> colProcessQueue;
    QPointer<QLabel> picGraphic;
    QPointer<ListView> lvwFSCFGFiles;
    QPointer<CFormSupport> mCFormSupport;
    QPointer<QLabel> lblHeader, lblDescriptionHeader;
    QPointer<QPushButton> cmdOK;
    QPointer<QStatusBar> stsbarForm; // the main window's; "Primary" carries the results
    ::CProgressBarEx *CProgressBarEx = nullptr;
    QPointer<QPlainTextEdit> txtFSCFGFileDescription;
    QPointer<QPushButton> cmdUseOnce, cmdAdd, cmdRename, cmdDelete, cmdOpen, cmdSave, cmdRebuild, cmdHelp,
        cmdSwitchTo;

    // --- Own objects ----------------------------------------------------------------
    ::CControlMgr_lvwFSCFGFiles *CControlMgr_lvwFSCFGFiles = nullptr;
    std::unique_ptr<::CFSCFGManager> CFSCFGManager;

    bool boolAllowChangesToAffectData = false;
    bool boolEditableDataWasChanged = false;

    // "FS Configuration Manager".
    static QString GetFSConfigurationManagerTitle();

    // --- Set-up and rebuild -------------------------------------------------------------
    void Setup();
    void Form_Settings_Load();
    void Form_Settings_Save();
    // Lists the files again. Asking first offers to save typed
    // descriptions; Cancel, or a save that failed, rebuilds nothing.
    void Form_Rebuild(bool boolPromptToSave);
    bool FSCFGs_Retrieve();
    void Form_Fields_Initialize();
    // True when no list event is in progress.
    bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const;
    // Takes over a new selection (keys of the selected files).
    void FSCFG_Selected(const QStringList &sarrayItems_Selected, qint32 lngItems_Selected_Total);
    void Form_Interface_Status_Set(qint32 lngItems_Selected_Total);
    void cmdSave_SetEnabledStatus();
    void EditableDataWasChanged();

    // --- Commands ---------------------------------------------------------------------
    bool CFG_SwitchTo();
    bool CFG_UseOnce();
    bool CFG_New();
    bool CFG_Remove();
    bool CFG_Rename();
    void CFG_Open();
    bool CFG_Save();
    void CFG_Explore();
    // The tick of a row's check box (the row's key): Switch To that file.
    void CFSCFGFiles_Check(qint32 key);
    // Writes the descriptions and lists the files again; False (the
    // descriptions kept, marked unsaved, the failure in the status panel)
    // when a file could not be written.
    bool Save();
    // -1 save, 0 do not save, 2 cancel, 3 nothing to save.
    int Save_PromptToSave();
    void cmdHelp_Click();
    void cmdRebuild_Click();

    // "Issue Message:" + text, shown by the queue in panel "Primary".
    void Message_Queue(const QString &text);

private:
    enum Action { Explore = 1, Open, Remove, UseOnce, SwitchTo, Rename, StoreDescription };
    bool FSCFG_Action(Action action);
    // Before a command that lists the files anew: True to go on (nothing
    // typed, saved, or the user let it go).
    bool Changes_Settle();
    void Form_InterfaceElements_Enable();
    void Form_Controls_ToolTipText_Set();
    void Events_Connect();
    void ProcessQueue_Commands_Register();
    void txtFSCFGFileDescription_Change();
    QString Section() const;

    bool m_queueCommandsRegistered = false;
};
