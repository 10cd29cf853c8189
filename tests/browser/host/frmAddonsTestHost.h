#pragma once

#include "browser/CAddonPresentationManager.h"
#include "ui/CFormBase.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class CFormSupport;
class CProcessQueue;
class CProgressBarEx;
class ListView;
class PictureBox;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabBar;

// A window that hosts the add-on presenter as the real list windows do, for
// tests and pictures: it makes exactly the controls its host kind hands over
// (Work With 10, import 20, history 50, removal selection 60), under their
// names, and prepares the presenter in the hosts' order. Its settings go to
// the section given. Nothing here is part of the program.
//
//   frmAddonsTestHost host(AddonHost_History, "Addon History");
//   host.status = 3;
//   host.Form_PrepareToShow();      // Setup, settings, bars, first rebuild
//   host.presenter().Form_Rebuild(false, true);
class frmAddonsTestHost : public CFormBase
{
    Q_OBJECT
    Q_PROPERTY(bool boolClientAbortedProcess MEMBER boolClientAbortedProcess)
public:
    explicit frmAddonsTestHost(qint32 hostKind, const QString &section = QStringLiteral("Addon Browser Test"),
                               QWidget *parent = nullptr);
    ~frmAddonsTestHost() override;

    CAddonPresentationManager &presenter() { return *m_presenter; }
    ::CControlMgr_lvwAddons &addons() { return m_presenter->CControlMgr_lvwAddons(); }
    qint32 hostKind() const { return m_hostKind; }

    // Handed to the presenter by Form_PrepareToShow.
    qint32 status = AddonStatus_All;
    qint32 type = AddonType_All;
    QStringList keys;
    // Import window: the gathered add-ons to list at the first rebuild (none: gather).
    std::shared_ptr<CAddons_ItemGroups> preloaded;
    bool boolClientAbortedProcess = false;

    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Settings_Save() override;
    Q_INVOKABLE void Form_SetStartingConfiguration();
    Q_INVOKABLE void Form_Subsetting_Set(qint32 status, qint32 type, const QStringList &keys);

    // The controls (null where the host kind has none).
    CFormSupport *formSupport = nullptr;
    CProcessQueue *queue = nullptr;
    QStatusBar *stsbarForm = nullptr;
    PictureBox *progressCanvas = nullptr;
    std::unique_ptr<CProgressBarEx> progress;
    QLabel *lblHeader = nullptr, *lblNoAddonsToWorkWith = nullptr;
    QPushButton *cmdHelp = nullptr, *cmdOK = nullptr, *cmdRebuild = nullptr, *cmdImportAddons = nullptr,
                *cmdImportOptions = nullptr, *cmdSceneryParameters = nullptr;
    ListView *lvwAddons = nullptr, *lvwAddonItems = nullptr, *lvwDocumentItems = nullptr;
    QTabBar *tabstripAddon = nullptr;
    QFrame *frameAddonItems = nullptr, *frameDetails = nullptr, *frameDescription = nullptr, *frameReport = nullptr,
           *frameAddonItemDetails = nullptr, *frameSource = nullptr;
    QGroupBox *frameAddonGroup = nullptr;
    QPlainTextEdit *txtMessages = nullptr, *txtAddonDescription = nullptr, *txtAddonHistoryDescription = nullptr;
    QLineEdit *txtAuthors = nullptr, *txtAddonName = nullptr, *txtHiddenUtility = nullptr,
              *txtAddonItemCurrentFile = nullptr, *txtAddonItemPreferredFile = nullptr,
              *txtSceneryLibraryTitle = nullptr, *txtSceneryLibraryFolder = nullptr,
              *txtSceneryLibraryArea = nullptr, *txtSceneryLibraryLayer = nullptr;
    QCheckBox *chkSceneryLibraryEnabled = nullptr;
    QLabel *lblAuthors = nullptr, *lblDateInstalledHdr = nullptr, *lblDateInstalled = nullptr,
           *lblDateRemovedHdr = nullptr, *lblDateRemoved = nullptr, *lblRating = nullptr,
           *lblInstallationStatusHdr = nullptr, *imageLocation = nullptr, *lblSource_NameHdr = nullptr,
           *lblSource_Name = nullptr, *lblSource_SizeHdr = nullptr, *lblSource_Size = nullptr,
           *lblSource_TypeHdr = nullptr, *lblSource_Type = nullptr, *lblSource_Total_FilesHdr = nullptr,
           *lblSource_Total_Files = nullptr, *imagePicture = nullptr, *lblAddonName = nullptr,
           *lblAddonDescription = nullptr, *lblOptional = nullptr;
    QComboBox *cboAddonRating = nullptr;
    // The bars.
    QFrame *frameSearchBar = nullptr, *frameFilterBar = nullptr, *frameStatusFilterBar = nullptr;
    QLabel *imageFlipBarToggler = nullptr, *imageSearchBar = nullptr, *imageFilterBar = nullptr,
           *imageStatusFilterBar = nullptr, *lblSearchBarFindWhat = nullptr;
    QComboBox *cboSearchBarCriteria = nullptr, *cboAddonTypeCategory = nullptr, *cboAddonDateFilter = nullptr,
              *cboAddonInstallationCategory = nullptr;
    QCheckBox *chkSearchBarMatchCase = nullptr, *chkSearchBarMatchWholeWord = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdResetSearchFilter = nullptr, *cmdResetFilter = nullptr,
                *cmdResetDateFilter = nullptr, *cmdResetStatusFilter = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool has(std::initializer_list<qint32> kinds) const;
    void controls_Make();
    void controls_HandOver();
    void bars_Start();

    qint32 m_hostKind;
    std::unique_ptr<CAddonPresentationManager> m_presenter;
};
