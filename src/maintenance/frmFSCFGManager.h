#pragma once

#include "ui/CFormBase.h"

#include <memory>

class CFSCFGFilesPresentationMgr;
class CFormSupport;
class CProcessQueue;
class ListView;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The configuration manager window: the simulator's configuration files
// with a description box and the file commands on the right, Help,
// Rebuild, Save and OK along the bottom. The window only places its
// controls and handles its keys and closing; its presenter
// (CFSCFGFilesPresentationMgr) fills them and carries out every command.
// Several windows may be open at once.
class frmFSCFGManager : public CFormBase
{
    Q_OBJECT
public:
    explicit frmFSCFGManager(QWidget *parent = nullptr);
    ~frmFSCFGManager() override;

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Settings_Save() override;

    CFSCFGFilesPresentationMgr *Presenter() const { return m_presenter.get(); }
    CFormSupport *FormSupport() const { return m_formSupport; }
    CProcessQueue *ProcessQueue() const { return m_queue; }

    // The controls, named as their object names.
    QLabel *lblHeader = nullptr;
    QFrame *frameMain = nullptr;
    ListView *lvwFSCFGFiles = nullptr;
    QLabel *lblDescriptionHeader = nullptr;
    QPlainTextEdit *txtFSCFGFileDescription = nullptr;
    QPushButton *cmdSwitchTo = nullptr;
    QPushButton *cmdUseOnce = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdRename = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdRebuild = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdOK = nullptr;

    void cmdOK_Click();

protected:
    void Form_Activate() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Controls_Create();
    void Presenter_Create();
    // The window's keys, seen before the focused control.
    bool Form_KeyDown(int keyCode);

    std::unique_ptr<CFSCFGFilesPresentationMgr> m_presenter;
    CFormSupport *m_formSupport = nullptr;
    CProcessQueue *m_queue = nullptr;
};

// Registers the window with the windows opened by name.
void frmFSCFGManager_Register();
