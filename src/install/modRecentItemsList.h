#pragma once

#include "install/IRecentItemsList.h"
#include "ui/modFilesList.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CListViewSupport;
class CProcessQueue;
class CRecentItemGroup;
class ImageList;
class ListView;
class QWidget;

// The recent-items and favourites lists (lvwRecentItems, lvwFavoriteItems):
// remembered drives, folders and files with a mark of their kind, crossed
// out when the path is gone; a click takes the window there.

// What a click on an entry needs of its window.
class IRecentItemsWindow : public virtual IFileRelatedWindow
{
public:
    // Remembers the file to select in the file list; analyseNow selects it at once.
    virtual void lvwFiles_Item_SelectFE(const QString &fileName, bool analyseNow) = 0;
};

QStringList lvwRecentItems_ColumnHeadings_AllPossible_Get();
QStringList lvwRecentItems_ColumnHeadings_Default_Get();
void lvwRecentItems_Initialize(ListView *list, CListViewSupport &support);
// Adds a row per entry ("Name" with its mark from the image list, "Date
// Added", "Order"); nothing for an empty group.
void lvwRecentItems_FillControlWithItems(ListView *list, const CRecentItemGroup &group, ImageList *images,
                                         CListViewSupport &support);
// The image key of a path's mark: "DRIVE98_16X16X256", "FOLDER98_..." or
// "ITEM98_...", the "_INVALID" form when the path is gone.
QString RecentItem_ImageKey_Get(const QString &path);
// Fills the image list with the six marks (keys as above).
void ImageList_RecentItemMarks_Load(ImageList &images);
// The view-type menu (right button only).
void lvwRecentItems_PopupMenu_Show(ListView *list, QWidget *window, CListViewSupport &support, int button);
// The click: switches the window to the entry's drive, folder or file and
// queues "'<path>' was selected." or "'<path>' was not found.".
void lvwRecentItems_SelectedItem_Open(IRecentItemsWindow &window, ListView *list, CProcessQueue *queue,
                                      QString &folder);

// The list control of a recent or favourites manager over a ListView.
class CRecentItemsListView : public IRecentItemsList
{
public:
    // images: the window's image list of the six marks (filled when empty).
    CRecentItemsListView(ListView *list, ImageList *images, QWidget *window);
    ~CRecentItemsListView() override;

    void Rebuild(const CRecentItemGroup &group, RecentListSettings &settings) override;
    void Clear() override;
    QStringList SelectedTexts() const override;
    void Sort(const QString &heading, RecentListSettings &settings) override;
    QString ViewTypeMenu_Show(const RecentListSettings &settings) override;
    void ViewType_Apply(const RecentListSettings &settings) override;

    CListViewSupport &Support() { return *m_support; }

private:
    void fromSettings(const RecentListSettings &settings);
    void toSettings(RecentListSettings &settings) const;
    QPointer<ListView> m_list;
    QPointer<ImageList> m_images;
    QPointer<QWidget> m_window;
    std::unique_ptr<CListViewSupport> m_support;
};
