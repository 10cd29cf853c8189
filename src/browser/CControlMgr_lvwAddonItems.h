#pragma once

#include "ui/CListViewSupport.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class CAddonInstallationDetails;
class CAddonPresentationManager;
class CAddon_ItemGroup;
class CProcessQueue;
class CProgressBarEx;
class CZIP;
class ListView;
class QLabel;
class QStatusBar;
class QWidget;

// The file list of one add-on (lvwAddonItems): the files of CAddon_ItemGroup,
// one row per file keyed by the file's key in the hidden "Order" column.
// The add-on presenter hands it the host's controls in its Setup and gives it
// the selected add-on before each rebuild.
class CControlMgr_lvwAddonItems : public QObject
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwAddonItems(QObject *parent = nullptr);
    ~CControlMgr_lvwAddonItems() override;

    // The add-on whose files are listed (never null).
    std::shared_ptr<::CAddon_ItemGroup> CAddon_ItemGroup;
    std::shared_ptr<::CAddonInstallationDetails> CAddonInstallationDetails;
    // The archive the files come from (a File Cabinet add-on's), or null.
    std::shared_ptr<::CZIP> CZIP;
    ::CAddonPresentationManager *CAddonPresentationManager = nullptr;
    QPointer<QWidget> frmHost;
    ::CListViewSupport CListViewSupport;
    // Item category of the files shown; 99 every file.
    qint32 enumAddonItemCategory = 99;
    QPointer<QLabel> imagePicture;
    QPointer<QLabel> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr;
    QPointer<CProcessQueue> mcolProcessQueue;
    qint32 lngSelectedItems_Total = 0;
    // The selected file's key when exactly one row is selected, else 0.
    qint32 lngSelectedItemKey = 0;
    bool boolRightClickMenu_AllowChangeTargetFolder = false;
    bool boolRightClickMenu_AllowDoNotInstall = false;
    bool boolRightClickMenu_AllowInstall = false;

    qint32 enumHostClient() const { return m_hostClient; }
    void enumHostClient(qint32 host) { m_hostClient = host; }

    // Holds the list; its events reach the manager from then on.
    void lvwAddonItems(ListView *list);
    ListView *lvwAddonItems() const { return m_list; }

    // The column sets of the import window and of the Work With and
    // removal-selection windows.
    void ColumnHeadings_RigForImportAddons();
    void ColumnHeadings_RigForWorkWithAddons();

    // Refills the list from CAddon_ItemGroup.
    void lvwAddonItems_Rebuild(bool boolRestoreCurrentSelectionsAfterRebuild);
    void Items_SelectAll();

private:
    void columnSets_Set(const QStringList &all, const QStringList &defaults);

    QPointer<ListView> m_list;
    qint32 m_hostClient = 0;
};
