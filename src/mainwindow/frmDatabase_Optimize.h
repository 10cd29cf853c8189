#pragma once

#include "ui/CFormBase.h"

class QCheckBox;
class QLabel;
class QPushButton;

// "Optimize Database": compacts the add-on database now (optionally after a
// thorough repair) and turns the automatic optimisation at exit on or off.
// Every other window is closed first, after asking, because the database may
// not be in use while it is compacted. Opened modally.
class frmDatabase_Optimize : public CFormBase
{
    Q_OBJECT
public:
    frmDatabase_Optimize();

    QLabel *imageOptimizeIcon = nullptr;
    QLabel *lblOptimizeHeader = nullptr;
    QLabel *lblOptimizeDescription = nullptr;
    QLabel *lblOptimizeWarning = nullptr;
    QCheckBox *chkAutoOptimize = nullptr;
    QCheckBox *chkRepair = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Controls_ToolTipText_Set() override;

    // The choice the Begin button stores.
    bool autoOptimizeChoice() const { return m_autoOptimize; }

    void chkAutoOptimize_Click();
    void chkRepair_Click();
    void cmdCancel_Click();
    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_ready = false;
    bool m_autoOptimize = false;
};

// Registers the window so the main window's command can open it by name.
void frmDatabase_Optimize_Register();
