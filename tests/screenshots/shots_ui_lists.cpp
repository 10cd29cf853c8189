// Pictures of the list machinery: a list window in report and icon views with
// its bar area (filter bar open), and the column chooser.
#include "Screenshots.h"

#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/frmColumns_Customize.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

namespace {

// A list window as the content windows build theirs: a header, the bar area
// and the list below it.
class ListShotWindow : public QWidget
{
    Q_OBJECT
public:
    // Works on the widgets declared below through plain pointers, which the constructor hands over
    // before any bar is initialized.
    CFlipBarPresentationMgr bars;
    CListViewSupport columns;
    // The list receives pointers to the first two, so they are members and not locals of fill().
    ImageList smallIcons, largeIcons, arrows;
    QLabel *header = new QLabel(QStringLiteral("Addons"), this);
    ListView *list = new ListView(this);
    // Members are initialized in the order they are declared, and the buttons, boxes and labels
    // below take these frames as parents. Moving the frames further down would pass them pointers
    // that are not set yet.
    QFrame *frameSearch = new QFrame(this), *frameFilter = new QFrame(this), *frameStatus = new QFrame(this);
    QPushButton *resetSearch = new QPushButton(frameSearch), *search = new QPushButton(frameSearch);
    QLabel *findWhat = new QLabel(frameSearch);
    QComboBox *criteria = new QComboBox(frameSearch);
    QCheckBox *matchCase = new QCheckBox(frameSearch), *wholeWord = new QCheckBox(frameSearch);
    QPushButton *resetFilter = new QPushButton(frameFilter), *resetDate = new QPushButton(frameFilter);
    QComboBox *category = new QComboBox(frameFilter), *dates = new QComboBox(frameFilter);
    QPushButton *resetStatus = new QPushButton(frameStatus);
    QComboBox *status = new QComboBox(frameStatus);
    QLabel *toggler = new QLabel(this), *searchImage = new QLabel(this), *filterImage = new QLabel(this),
           *statusImage = new QLabel(this);

    // Wires up the bars first, then fills the combo boxes, initializes each bar, and adds the rows
    // last.
    ListShotWindow()
    {
        Form_HeaderLabel_Style(header);
        header->setGeometry(10, 6, 300, 26);
        for (QPushButton *button : {resetSearch, resetFilter, resetStatus, resetDate}) {
            button->resize(21, 21);
            button->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
        }
        // The windows give the search button its caption, as here.
        search->setText(QStringLiteral("Search"));
        search->resize(75, 23);
        bars.frmHost = this;
        bars.lblHeader = header;
        bars.lvwMain = list;
        bars.frameSearchBar = frameSearch;
        bars.cmdResetSearchFilter = resetSearch;
        bars.lblSearchBarFindWhat = findWhat;
        bars.cmdSearch = search;
        bars.chkSearchBarMatchCase = matchCase;
        bars.chkSearchBarMatchWholeWord = wholeWord;
        bars.cboSearchBarCriteria = criteria;
        bars.frameFilterBar = frameFilter;
        bars.cmdResetFilter = resetFilter;
        bars.cboAddonTypeCategory = category;
        bars.cmdResetDateFilter = resetDate;
        bars.cboAddonDateFilter = dates;
        bars.frameStatusFilterBar = frameStatus;
        bars.cmdResetStatusFilter = resetStatus;
        bars.cboStatusFilter = status;
        bars.imageFlipBarToggler = toggler;
        bars.imageSearchBar = searchImage;
        bars.imageFilterBar = filterImage;
        bars.imageStatusFilterBar = statusImage;
        // The boxes need their entries before the loop below can select the first one in each.
        ComboBox_CategoryFilter_Fill(category);
        ComboBox_DateFilter_Fill(dates);
        ComboBox_AddonStatusFilter_Fill(status, true);
        for (QComboBox *combo : {category, dates, status})
            combo->setCurrentIndex(0);
        bars.SearchBar_Initialize(resetSearch, findWhat, criteria, search, matchCase, wholeWord);
        bars.FilterBar_Initialize(resetFilter);
        bars.StatusFilterBar_Initialize(resetStatus);
        bars.boolShowFlipBar = true;
        // Starts on the filter bar, which the first picture of ListView_Views shows; that function
        // later clicks over to the search bar.
        bars.enumFlipBar = CFlipBarPresentationMgr::FilterBar;
        bars.Setup(CFlipBarPresentationMgr::SearchBar);
        fill();
    }

    // Places the bars first and then gives the list whatever height is left. Q_INVOKABLE also lets
    // it be called by name through Qt's meta-object system.
    Q_INVOKABLE void Form_Resize_FinalPositions()
    {
        // Starts as null and may stay so, which is why it is tested before use.
        QFrame *frame = nullptr;
        bars.Form_Resize_FinalPositions(frame);
        // Without a visible bar the list starts below the header: the header covers 26 pixels from
        // 6, so its bottom is 31 and top becomes 39. In a window of 860 by 360 the list is then
        // 840 wide and 360 - 39 - 10 = 311 high. A frame does not count as visible until its
        // window is shown.
        const int top = frame && frame->isVisible() ? frame->geometry().bottom() + 6 : header->geometry().bottom() + 8;
        list->setGeometry(10, top, width() - 20, height() - top - 10);
    }

protected:
    void resizeEvent(QResizeEvent *) override { Form_Resize_FinalPositions(); }

private:
    void fill()
    {
        ImageList_AddonTypeIcons_Load(smallIcons);
        ImageList_AddonTypeIcons_Load(largeIcons);
        ImageList_SortArrows_Load(arrows);
        list->setSmallIcons(&smallIcons);
        list->setIcons(&largeIcons);
        columns.lvwHost_Set(list);
        // The columns are set up before any row is added, since the rows fill them by position:
        // Name is 0, Type 1, Size 2, Date Installed 3, Author 4 and Order 5. Changing this order
        // means changing the numbers in the loop below.
        columns.colColumnHeadings_AllPossible = {"Name", "Type", "Size", "Date Installed", "Author", "Order"};
        columns.colColumnHeadings_Required = {"Name"};
        columns.colColumnHeadings_Current_Set({"Name", "Type", "Size", "Date Installed", "Author", "Order"});
        ListView_Columns_Build(list, columns.colColumnHeadings_Current(), QStringLiteral("Name"));
        struct Row
        {
            const char *name, *type, *icon, *author;
            qint64 bytes;
            int daysAgo;
        };
        const Row rows[] = {
            {"Beechcraft Baron 58 \"Classic\"", "Aircraft", "AIRCRAFT_16X16", "J. Müller", 48'213'504, 3},
            {"Cessna 172 Panel Upgrade", "Panel", "PANELS_16X16", "Avionics Lab", 2'405'376, 12},
            {"Turboprop Sound Pack", "Sound", "SOUNDS_16X16", "R. O'Neil", 17'932'288, 40},
            {"Lake Tahoe Photoreal Scenery", "Scenery", "SCENERY_16X16", "SierraSim", 812'646'400, 95},
            {"Airline Liveries Vol. 2", "Texture", "TEXTURE_16X16", "Repaint Guild", 96'468'992, 160},
            {"Approach Charts (PDF)", "Document", "DOCUMENT_16x16", "Nav Notes", 640'000, 365},
        };
        // A fixed moment in place of the current time, so that the dates in the pictures stay the
        // same from run to run.
        const QDateTime now(QDate(2026, 12, 13), QTime(14, 30));
        int order = 1;
        for (const Row &row : rows) {
            // The keys run from K1 to K6, as order starts at 1, and stay unique as rows are added.
            ListItem *item = list->addItem(QString::fromUtf8(row.name), QStringLiteral("K%1").arg(order),
                                           QString::fromLatin1(row.icon));
            item->setIcon(QString::fromLatin1(row.icon));
            const QDateTime when = now.addDays(-row.daysAgo);
            ListView_ItemText_Set(list, item->index(), 1, QString::fromLatin1(row.type));
            // The raw byte count goes along with the text, because the text does not sort by size:
            // 17.10 MiB would come before 2.29 MiB. The date and order columns pass their raw
            // values in the same way.
            item->setSubItem(2, QLocale::system().formattedDataSize(row.bytes), row.bytes);
            item->setSubItem(3, when.toString(QStringLiteral("yyyy-MM-dd hh:mm")), when);
            // Read as UTF-8 because of the umlaut in the first author; the types and icon names
            // are plain ASCII.
            item->setSubItem(4, QString::fromUtf8(row.author));
            item->setSubItem(5, QString::number(order), order);
            ++order;
        }
        // Needs the rows in place, as the widths should suit their contents.
        columns.Columns_Autosize(QStringLiteral("Name"), this);
        QString heading = QStringLiteral("Size");
        // Sorting comes before the arrows, which are drawn from the heading and direction in use
        // after it.
        ListView_Items_Sort(list, columns, heading, nullptr);
        ListView_SortArrows_Set(list, heading, columns.boolColumnHeadings_Sort_Descending, &arrows);
        // Selected after sorting, so that the highlight belongs to a place in the final order.
        list->setSelected(1, true);
    }
};

} // namespace

// Uses one window for all three pictures, so each step starts from the state the one before left
// behind: report view with the filter bar, icon view with the same bar, then list view with the
// search bar.
TARVO_SCREENSHOT(ListView_Views)
{
    auto *w = shot.own(new ListShotWindow);
    w->list->setView(ListView::Report);
    shot.show(w, 860, 360);
    // Laid out again now that the window is visible; a layout made before that would have ignored
    // the bar and put the list right under the header.
    w->Form_Resize_FinalPositions();
    shot.save("ListView_Report_FilterBar", w);
    w->list->setView(ListView::Icon);
    shot.show(w, 860, 360);
    shot.save("ListView_Icon", w);
    // Goes through the same click handler as the bar's image, and the layout call further down
    // then makes room for the search bar.
    w->bars.imageSearchBar_Click();
    w->list->setView(ListView::List);
    shot.show(w, 860, 360);
    w->Form_Resize_FinalPositions();
    shot.save("ListView_List_SearchBar", w);
}

// Offers seven columns with four in use, so Date Installed, Author and Rating are the ones left to
// add, while Name is marked as required.
TARVO_SCREENSHOT(frmColumns_Customize)
{
    auto *w = shot.own(new frmColumns_Customize);
    w->sWindowCaption = QStringLiteral("Columns");
    w->boolShowingCustomizeColumns = true;
    w->mcolColumnHeadings_AllPossible = {"Name", "Type", "Size", "Date Installed", "Author", "Rating", "Order"};
    w->mcolColumnHeadings = {"Name", "Type", "Size", "Order"};
    w->mcolColumnHeadings_Required = {"Name"};
    // Called once the caption and all three column lists are set, and before the window's size is
    // read for showing it.
    w->Form_PrepareToShow();
    shot.show(w, w->width(), w->height());
    shot.save("frmColumns_Customize", w);
}

#include "shots_ui_lists.moc"
