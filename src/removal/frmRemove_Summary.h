#pragma once

#include "ui/CFormBase.h"

#include <QPointer>

#include <memory>

class CAddonPresentationManager;
class CAddonRemover;
class CControlMgr_lvwAddonRmvDtls;
class CFormSupport;
class ListView;
class QLabel;
class QPushButton;
class QStatusBar;

// The removal wizard's summary step "Removal Summary": every add-on chosen in
// the selection step with the action the removal will take for it by the
// method chosen in the options step. It only shows. The wizard loads it anew
// whenever the other steps changed, so it always reflects their latest
// choices; closing it only hides it until the wizard sets
// mboolPerformTrueUnload. The list's settings are kept in "Remove - Summary"
// and saved at every close.
class frmRemove_Summary : public CFormBase
{
    Q_OBJECT
public:
    explicit frmRemove_Summary(QWidget *parent = nullptr);
    ~frmRemove_Summary() override;

    // --- Set by the wizard before loading --------------------------------------------------
    QPointer<::CAddonPresentationManager> CAddonPresentationManager;
    std::shared_ptr<CAddonRemover> mclsAddonRemover;

    void Form_Load();
    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Controls_ToolTipText_Set() override;

    QLabel *lblHeader = nullptr;
    ListView *lvwAddonRemovalDetails = nullptr;
    QPushButton *cmdOK = nullptr, *cmdHelp = nullptr;
    QStatusBar *stsbarForm = nullptr;

    CControlMgr_lvwAddonRmvDtls *ListManager() const { return mclsControlMgr_lvwAddonRmvDtls.get(); }

    void cmdOK_Click();
    void cmdHelp_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The first showing lays the window out too.
    void showEvent(QShowEvent *event) override;

private:
    void Form_PrepareForNextShow();
    void Settings_Save();

    CFormSupport *mCFormSupport = nullptr;
    std::unique_ptr<CControlMgr_lvwAddonRmvDtls> mclsControlMgr_lvwAddonRmvDtls;
};
