#pragma once

#include "browser/IAddonDocumentList.h"
#include "ui/CListViewSupport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CAddon_Item;

// The document list of an add-on (lvwDocumentItems): the read-me, text, HTML
// and picture files among the add-on's files, or the files of the extensions
// the user names, beside the add-on's file list. It opens, views and shows
// the properties of the selected files (taking them out of the add-on's
// archive first when needed), offers these in its popup menu and keys, and
// tells its presenter which single file is selected so that the presenter can
// show its picture.
//
// Hosts: the windows of the add-on presenter (Work With, removal selection)
// reach it through IAddonDocumentList; an install wizard page sets the
// members below itself (CAddonInstallationDetails is then the plan whose
// source holds the files), hands over the list with lvwDocumentItems(),
// calls lvwDocumentItems_Rebuild for each add-on (or state of the plan) shown
// and Items_SelectNone when the page is shown again.
//
// The selection is reported only where the user acts (click, keys, the
// selection commands of the menu), never for the changes code makes while
// it fills, deselects or inverts the list. Opening never starts a program
// file, whatever the custom view lists: the file commands refuse them.
class CControlMgr_lvwDocItems : public QObject, public IAddonDocumentList
{
    Q_OBJECT
public:
    explicit CControlMgr_lvwDocItems(QObject *parent = nullptr);
    ~CControlMgr_lvwDocItems() override;

    // Set by the host before the list is built. --------------------------------
    // 0 documents, 1 pictures, 2 the extensions of sCustomViewCriteria. A
    // rebuild keeps the kind and the extensions.
    qint32 enumDocListViewType = 0;
    // Extensions separated by blanks ("jpg bmp").
    QString sCustomViewCriteria;
    std::shared_ptr<::CAddon_ItemGroup> CAddon_ItemGroup;
    // The install wizard's plan; its source archive or folder holds the files.
    std::shared_ptr<::CAddonInstallationDetails> CAddonInstallationDetails;
    QPointer<::CAddonPresentationManager> CAddonPresentationManager;
    // The add-on's archive in the browser's hosts (its File Cabinet archive).
    std::shared_ptr<::CZIP> CZIP;
    QPointer<QWidget> frmHost;
    ::CListViewSupport CListViewSupport_lvwDocumentItems;
    // The canvas the rows' file-type icons are drawn on.
    QPointer<QLabel> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr;
    // Shows the picture of the one selected file (null: none is shown) for a
    // host without a presenter; a presenter's own display takes precedence.
    std::function<void(CAddon_Item *item)> AddonItem_DisplayPicture;

    // Takes the list; its events reach this manager from then on.
    void lvwDocumentItems(ListView *list);
    ListView *lvwDocumentItems() const { return mlvwDocumentItems; }

    // Empties the list and sets it up: list view, kept sorted, the columns.
    void lvwDocumentItems_Initialize();
    // Initialises and fills the list with the add-on's files of the view kind.
    void lvwDocumentItems_Rebuild() override;
    // Hands the one selected file (or none) to the presenter.
    void lvwDocumentItems_Analyze();

    // The item keys ("Order") of the selected rows; returns their number.
    qint32 Items_Selected_Get(QStringList &sarrayItems_Selected) const;
    void Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition) const;
    // Select every row or none, then report the selection.
    void Items_SelectAll();
    void Items_SelectNone();
    // Inverts the selection; the picture shown stays as it was.
    void Items_InvertSelection();
    // The custom view's check of the typed extensions while the user types.
    bool ValidateItemName(QString &sNewItemName, QString &sValidationMessage, const QString &sOriginalItemName);

    // The list's events.
    void mlvwDocumentItems_Click();
    void mlvwDocumentItems_ItemClick();
    void mlvwDocumentItems_DblClick();
    void mlvwDocumentItems_KeyDown(int &keyCode, int shift);
    void mlvwDocumentItems_MouseDown(int button, int shift, int x, int y);

    // --- IAddonDocumentList -------------------------------------------------------
    void Controls_Set(QWidget *frmHost, ListView *lvwDocumentItems, QLabel *picGraphic, QStatusBar *stsbarForm,
                      ::CProgressBarEx *progressBar) override;
    void RowImages_Set(ImageList *images) override;
    void CZIP_Set(const std::shared_ptr<::CZIP> &zip) override { CZIP = zip; }
    std::shared_ptr<::CZIP> CZIP_Get() const override { return CZIP; }
    void Addon_Set(const std::shared_ptr<::CAddon_ItemGroup> &group,
                   const std::shared_ptr<::CAddonInstallationDetails> &plan,
                   ::CAddonPresentationManager *presenter) override;

private:
    void lvwDocumentItems_Load();
    // Makes each selected file available on disk (its own folder, an earlier
    // extraction, or a new one) and answers its full path. False, and
    // nothing more processed, when a file cannot be made available or no key
    // was given.
    bool lvwDocumentItems_SelectedItems_Extract(const QStringList &sarrayItems_Selected, QStringList &sarrayPaths);
    void lvwDocumentItems_SelectedItems_Open(const QStringList &sarrayItems_Selected, qint16 intOpenType);
    void lvwDocumentItems_SelectedItems_View(const QStringList &sarrayItems_Selected);
    void lvwDocumentItems_SelectedItems_ShowProperties(const QStringList &sarrayItems_Selected);
    void lvwDocumentItems_SelectedItems_TallyTypes(const QStringList &sarrayItems_Selected, qint32 &lngTotalWAVs,
                                                   qint32 &lngTotalImages, qint32 &lngTotalZips) const;
    // The file of an item key, or null.
    std::shared_ptr<CAddon_Item> item_Get(const QString &key) const;
    void picture_Display(CAddon_Item *item, qint32 count, qint32 key);
    void PopupMenu_Show(int shift);
    void PopupMenu_Command(const QString &caption, const QStringList &keys, qint32 count, int shift);

    QPointer<ListView> mlvwDocumentItems;
};
