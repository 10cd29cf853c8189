#pragma once

#include "browser/CAddonListWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Import Addons": the content found in the simulator's folders that the
// add-on database does not hold yet, one group per aircraft, panel, sound
// package, scenery area or mission, with the files of the selected group and
// its name and description for editing. Import records the groups the list
// shows (after its type and search filters) as add-ons. The window holds its
// controls and hands them to an add-on presenter of host kind 20, which
// gathers, fills, filters and handles their events; the window keeps its
// preparation, Import, Cancel, Help, activation, keys and layout.
//
// Opened without modality by the import manager (by name), which may hand
// over groups it gathered already: it sets boolUsePreloadedCAddons_ItemGroups
// and CAddonImportMgr before showing the window, and the window takes the
// groups while it loads (on first showing).
class frmAddons_Import : public CAddonListWindow
{
    Q_OBJECT
    Q_PROPERTY(bool boolUsePreloadedCAddons_ItemGroups MEMBER boolUsePreloadedCAddons_ItemGroups)
    Q_PROPERTY(QObject *CAddonImportMgr MEMBER CAddonImportMgr)
public:
    explicit frmAddons_Import(QWidget *parent = nullptr);

    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    // Records the listed groups; the window closes when that went through.
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // F1 help, F5 rebuild, Ctrl+W the Work With window on the recorded
    // add-ons of the selected groups. When the user aborted the gathering,
    // the first rebuild sets boolClientAbortedProcess; the import manager
    // then unloads the window.
    void Form_KeyDown(int &keyCode, int shift) override;
    // Level 10 gathers the candidates again.
    void Form_ChangeLevel_Act() override;

    // The import manager gathered the groups already: list its groups.
    bool boolUsePreloadedCAddons_ItemGroups = false;
    // The import manager that set the flag above (a CAddonImportMgr).
    QObject *CAddonImportMgr = nullptr;

    // Controls (the header's, the add-on list's, OK's, Help's, Rebuild's and
    // the search and filter bars' are CAddonListWindow's).
    ListView *lvwAddonItems = nullptr;
    QGroupBox *frameAddonGroup = nullptr;
    QLabel *lblAddonName = nullptr, *lblAddonDescription = nullptr, *lblOptional = nullptr;
    QLineEdit *txtAddonName = nullptr;
    QPlainTextEdit *txtAddonDescription = nullptr;
    QPushButton *cmdCancel = nullptr, *cmdImportOptions = nullptr;

protected:
    // Activation: a data-change level 10 left by another window rebuilds once.
    void Form_Activate() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Controls_Create();
    // The form support's preparation only; the list takes the focus when
    // the window is prepared.
    void Form_Load() override;

    // Import asks for a confirmation (from preparation on).
    bool mboolConfirmImport = false;
    // True while Import runs: the window is disabled and takes no second click.
    bool m_importing = false;
};

// Registers the window by name, so that the import manager opens it.
void frmAddons_Import_Register();
