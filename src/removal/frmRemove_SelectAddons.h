#pragma once

#include "browser/CAddonBrowseWindow.h"
#include "browser/CControlMgr_lvwAddons.h"

#include <QStringList>

class CAddonPresentationManager;
class CFormSupport;
class CProcessQueue;
class QPushButton;
class QStatusBar;

// The removal wizard's selection step "Select Addon(s) To Remove": the
// recorded add-ons in the browse layout, run by a presenter of host kind 60
// that the wizard takes over once a selection is accepted. The window checks
// the selection on OK, remembers the accepted one and puts it back on Cancel
// (the wizard reads the selection from the lists when it finishes). It hides
// instead of unloading until the wizard sets mboolPerformTrueUnload.
//
// mboolExitTypeCancel after a showing: False for an accepted OK whose
// selection is the first or a changed one, True for Cancel, the close box,
// and an OK that changed nothing.
class frmRemove_SelectAddons : public CAddonBrowseWindow
{
    Q_OBJECT
public:
    explicit frmRemove_SelectAddons(QWidget *parent = nullptr);
    ~frmRemove_SelectAddons() override;

    // The presenter the window made (null before it is loaded).
    ::CAddonPresentationManager *CAddonPresentationManager() const { return Presenter(); }

    QPushButton *cmdCancel = nullptr;
    QStatusBar *stsbarForm = nullptr;

    // True when neither add-on list is busy.
    bool Form_InterfaceElementsFree(bool boolShowDebugInformation);
    Q_INVOKABLE void Form_SetStartingConfiguration() { StartingConfiguration_Apply(); }
    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_Rebuild(bool boolFirstLoad);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    // F5 rebuild, F1 help, both only while no list is busy.
    void Form_KeyDown(int &keyCode, int shift) override;

    // 0 nothing remembered yet, 1 changed, 2 unchanged.
    qint32 Selections_Compare() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_PrepareForNextShow();
    bool Validate();
    void Selections_Read();
    void Selections_Snapshot();
    void Selections_Restore();

    ::CControlMgr_lvwAddons::SelectedRows msarraySelectedAddonKeys;
    ::CControlMgr_lvwAddons::SelectedRows msarraySelectedAddonKeys_Previous;
    QStringList msarraySelectedItemKeys;
    QStringList msarraySelectedItemKeys_Previous;
    qint32 mlngSelectedItemsCount = 0;
};
