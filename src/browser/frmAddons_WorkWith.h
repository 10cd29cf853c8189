#pragma once

#include "browser/CAddonBrowseWindow.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class CAddonPresentationManager;
class CFormSupport;
class CProcessQueue;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

// The "Work With" window: the recorded add-ons of a status (1 installed, 2
// File Cabinet, 20 all), of a type (1 all, 2 to 14 one kind) and optionally
// of a set of add-on keys, with the files, documents, details, description
// and health report of the selected add-on and the picture of a selected
// file. The window holds only its controls (each named as the code reaches
// it) and hands them to an add-on presenter of host kind 10, which handles
// their events and lays them out. Opened by Window_AddonsWorkWith_Open:
// created, given its subset (Form_Subsetting_Set), shown; it prepares itself
// when first shown. Several may be open at once.
class frmAddons_WorkWith : public CAddonBrowseWindow
{
    Q_OBJECT
    Q_PROPERTY(bool boolClientAbortedProcess MEMBER boolClientAbortedProcess)
  public:
    explicit frmAddons_WorkWith(QWidget *parent = nullptr);

    // The status category, the add-on type and the keys to list (none: every add-on).
    Q_INVOKABLE void Form_Subsetting_Set(qint32 enumAddonInstallationCategory, qint32 enumAddonTypeCategory,
                                         const QStringList &sarrayAddonKeysToWorkWith);
    Q_INVOKABLE void Form_PrepareToShow() override;
    Q_INVOKABLE void Form_Resize_FinalPositions() override;
    Q_INVOKABLE void Form_SetStartingConfiguration();

    CFormSupport *FormSupport() const { return mCFormSupport; }
    CProcessQueue *ProcessQueue() const { return mcolProcessQueue; }

    // The window's keys (Qt key code; shift 1 Shift, 2 Ctrl, 4 Alt): F1 help,
    // F5 rebuild, both only while no list is busy. A handled key comes back as 0.
    void Form_KeyDown(int &keyCode, int shift);
    void cmdOK_Click();
    void cmdHelp_Click();
    void cmdImportAddons_Click();

    // Set when the user aborts the first rebuild.
    bool boolClientAbortedProcess = false;

    // The layout's controls are CAddonBrowseWindow's.
    QPushButton *cmdImportAddons = nullptr;

  protected:
    // Activation: a data-change level left by another window rebuilds once.
    void Form_Activate() override;

  private:
    void Controls_Create();
    void Controls_SizeToFont();
    void Form_Load() override;

    CFormSupport *mCFormSupport = nullptr;
    CProcessQueue *mcolProcessQueue = nullptr;
    qint32 m_status = 20;
    qint32 m_type = 1;
    QStringList m_keys;
};

// Registers the window by name, so that Window_AddonsWorkWith_Open opens it.
void frmAddons_WorkWith_Register();
