#pragma once

#include "ui/CFormBase.h"

#include <QPointer>

class CFormSupport;
class CProcessQueue;
class CRepairPresentationManager;
class ListView;
class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;

// "Repair '<name>'": the modal window in which the user confirms or changes
// which found file replaces each missing or damaged file. The tree on the
// left names the files to repair, the list on the right shows the finds of
// the selected one with the chosen find checked. The window only lays out
// its controls; the repair presenter given to Initialize does the rest.
//
// Closing it any way but "&Repair" counts as Cancel; it hides until its
// caller sets mboolPerformTrueUnload and unloads it.
class frmRepairItems : public CFormBase
{
    Q_OBJECT
public:
    explicit frmRepairItems(QWidget *parent = nullptr);
    ~frmRepairItems() override;

    QLabel *lblHeader = nullptr;
    QTreeWidget *tvwRepairItems = nullptr;
    ListView *lvwRepairItems = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdAutoSelectItems = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdOK = nullptr;
    QStatusBar *stsbarForm = nullptr;
    CProcessQueue *timerProcessQueue = nullptr;

    void Form_Settings_Load();
    Q_INVOKABLE void Form_Settings_Save() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_PrepareToShow() override;
    // Keeps the presenter; call before Form_Load.
    void Initialize(CRepairPresentationManager *CRepairPresentationManagerIN);
    // Loads the window: placement, font and the preparation (which fills it
    // through the presenter).
    void Form_Load();

    CFormSupport *FormSupport() const { return mCFormSupport; }

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Activate() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Controls_Create();

    CFormSupport *mCFormSupport = nullptr;
    QPointer<CRepairPresentationManager> mCRepairPresentationManager;
};
