#pragma once

#include "ui/CListManagerWindow.h"

#include <memory>

class CFSCFGFilesPresentationMgr;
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
class frmFSCFGManager : public CListManagerWindow
{
    Q_OBJECT
public:
    explicit frmFSCFGManager(QWidget *parent = nullptr);
    ~frmFSCFGManager() override;

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Settings_Save() override;

    CFSCFGFilesPresentationMgr *Presenter() const { return m_presenter.get(); }

    // The controls, named as their object names (the header is
    // CListManagerWindow's).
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
    // F1 opens the help, F5 rebuilds.
    void Form_KeyDown(int &keyCode, int shift) override;

    // Level 10 lists the files again (asking first about unsaved descriptions).
    void Form_ChangeLevel_Act() override;

protected:
    void Form_Activate() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Controls_Create();
    void Presenter_Create();

    std::unique_ptr<CFSCFGFilesPresentationMgr> m_presenter;
};

// Registers the window with the windows opened by name.
void frmFSCFGManager_Register();
