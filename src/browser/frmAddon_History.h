#pragma once

#include "browser/CAddonListWindow.h"

#include <QStringList>

#include <memory>

class CAddonPresentationManager;
class CFormSupport;
class CProcessQueue;
class ListView;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

// The log of add-on installations: one row for every time an add-on was
// installed or imported, also those removed since, with the details,
// authors, rating and description of the selected installation. The window
// holds only its controls and hands them to an add-on presenter of host
// kind 50, which fills the list from the history table, writes the user's
// edits of the selected row and runs the bars and the popup commands.
//
// Opened by Window_AddonHistory_Open with a status (1 installed, 2 File
// Cabinet, 3 removed, 20 all), a type (1 all, 2 to 14 one kind) and
// optionally a list of add-on keys (Form_Subsetting_Set), then shown; it
// prepares itself when first shown. Each command opens a further window.
class frmAddon_History : public CAddonListWindow
{
    Q_OBJECT
    Q_PROPERTY(bool boolClientAbortedProcess MEMBER boolClientAbortedProcess)
public:
    explicit frmAddon_History(QWidget *parent = nullptr);

    // The subset the window lists for its whole life; called before it is shown.
    Q_INVOKABLE void Form_Subsetting_Set(qint32 enumAddonInstallationCategory, qint32 enumAddonTypeCategory,
                                         const QStringList &sarrayAddonKeysToWorkWith);
    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_SetStartingConfiguration();

    CFormSupport *FormSupport() const { return mCFormSupport; }

    // The window's keys (Qt key code; shift 1 Shift, 2 Ctrl, 4 Alt), only
    // while no list is busy: F1 help, F5 rebuild, Ctrl+W the Work With
    // window on the selected rows' add-ons; the others go to the bars. A
    // handled key comes back as 0.
    void Form_KeyDown(int &keyCode, int shift);
    void cmdOK_Click();
    void cmdHelp_Click();

    // The window's request queue (made by Form_PrepareToShow).
    CProcessQueue *mcolProcessQueue = nullptr;
    // Set when the user aborts the first load; the window keeps what was loaded.
    bool boolClientAbortedProcess = false;

    // Controls (the bars' and the Details page's are CAddonListWindow's).
    QLabel *lblHeader = nullptr, *lblNoAddonsToWorkWith = nullptr;
    ListView *lvwAddons = nullptr;
    QTabBar *tabstripAddon = nullptr;
    QFrame *frameDetails = nullptr, *frameDescription = nullptr;
    QLabel *lblDateRemovedHdr = nullptr, *lblDateRemoved = nullptr;
    QPlainTextEdit *txtAddonHistoryDescription = nullptr;
    QLineEdit *txtHiddenUtility = nullptr;
    QPushButton *cmdOK = nullptr, *cmdHelp = nullptr, *cmdRebuild = nullptr;

protected:
    // Activation: a data-change level left by another window rebuilds once.
    void Form_Activate() override;

private:
    void Controls_Create();
    void Controls_SizeToFont();
    void Form_Load() override;

    CFormSupport *mCFormSupport = nullptr;
    qint32 m_status = 20;
    qint32 m_type = 1;
    QStringList m_keys;
};

// Registers the window by name, so that Window_AddonHistory_Open opens it.
void frmAddon_History_Register();
