// The bar area of the list windows: opening and closing the bars by image
// and shortcut, the starting state, the search history, and the layout of the
// images and the open bar.
#include "ListTestSupport.h"

#include "common/TarvoError.h"
#include "common/modTwips.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/ListView.h"
#include "ui/modFlipBarPictures.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A list window with every bar, laid out the way the windows do it.
class FlipBarHost : public QWidget
{
    Q_OBJECT
public:
    // As a member it is destroyed before the QWidget base deletes the child controls, so its
    // pointers do not outlive them during destruction.
    CFlipBarPresentationMgr mgr;
    QLabel *header = new QLabel(QStringLiteral("Addons"), this);
    ListView *list = new ListView(this);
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
    // Counts layout passes, so a test can tell how many the manager asked for.
    int layouts = 0;
    // A value that is neither null nor a real frame, so that a later nullptr proves the manager
    // wrote it. It serves for comparison and must not be dereferenced.
    QFrame *lastFrame = reinterpret_cast<QFrame *>(1);

    explicit FlipBarHost(bool withStatusBar = true)
    {
        // Sizes here are pixels, the manager's layout is in twips, at 15 twips to the pixel: 600
        // pixels give 9000.
        resize(600, 400); // 9000 twips
        header->setGeometry(5, 5, 300, 20);
        for (QPushButton *button : {resetSearch, resetFilter, resetStatus, resetDate})
            button->resize(21, 21); // 315 twips
        search->resize(75, 21);      // 1125 twips
        mgr.frmHost = this;
        mgr.lblHeader = header;
        mgr.lvwMain = list;
        mgr.frameSearchBar = frameSearch;
        mgr.cmdResetSearchFilter = resetSearch;
        mgr.lblSearchBarFindWhat = findWhat;
        mgr.cmdSearch = search;
        mgr.chkSearchBarMatchCase = matchCase;
        mgr.chkSearchBarMatchWholeWord = wholeWord;
        mgr.cboSearchBarCriteria = criteria;
        mgr.frameFilterBar = frameFilter;
        mgr.cmdResetFilter = resetFilter;
        mgr.cboAddonTypeCategory = category;
        mgr.cmdResetDateFilter = resetDate;
        mgr.cboAddonDateFilter = dates;
        mgr.imageFlipBarToggler = toggler;
        mgr.imageSearchBar = searchImage;
        mgr.imageFilterBar = filterImage;
        // Without the status bar the manager's four pointers for it stay unset. The widgets exist
        // as children in either case, so they are hidden to keep them out of the window.
        if (withStatusBar) {
            mgr.frameStatusFilterBar = frameStatus;
            mgr.cmdResetStatusFilter = resetStatus;
            mgr.cboStatusFilter = status;
            mgr.imageStatusFilterBar = statusImage;
        } else {
            frameStatus->hide();
            statusImage->hide();
        }
    }
    // Runs the steps in the order a window needs: bar contents, Setup, showing, then the layout. A
    // stored starting state or a bar set by hand must be in place before this call. Tests of mere
    // geometry pass false and do without a visible window.
    void prepare(bool show = true)
    {
        mgr.SearchBar_Initialize(resetSearch, findWhat, criteria, search, matchCase, wholeWord);
        mgr.FilterBar_Initialize(resetFilter);
        mgr.StatusFilterBar_Initialize(resetStatus);
        // 1 becomes the default bar, the one the toggler opens when no bar has been open before.
        mgr.Setup(1);
        if (show) {
            this->show();
            // The tests that show the window check keyboard focus or send keys and clicks, which
            // need an exposed and active window.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
            activateWindow();
        }
        Form_Resize_FinalPositions();
    }
    // Invokable so that it can be called by name through the meta-object. A shortcut or image
    // click leads here without a call by the test, which is what the layouts counter makes
    // visible.
    Q_INVOKABLE void Form_Resize_FinalPositions()
    {
        ++layouts;
        // The frame goes in as well as out: when the bar number is not valid, the manager leaves
        // the caller's frame as it was, so the last one has to be handed over.
        QFrame *frame = lastFrame;
        mgr.Form_Resize_FinalPositions(frame);
        lastFrame = frame;
    }
};

// QPixmap has no comparison of contents; QImage has, so pictures are compared as images.
QImage pictureOf(const QLabel *image)
{
    return image->pixmap().toImage();
}

class FlipBarTest : public ListSettingsTest
{
protected:
    void TearDown() override
    {
        // The offset is a global that one test sets to 60. Restoring it here, not in that test,
        // also covers a test that ends early on a failure.
        glngFormRightOffset = 175;
        ListSettingsTest::TearDown();
    }
};

} // namespace

TEST_F(FlipBarTest, AStoredFilterBarOpensAndCtrlGClosesIt)
{
    store(QStringLiteral("Addons"), QStringLiteral("Flip Bar"), QStringLiteral("2"));
    FlipBarHost host;
    // Reading the stored state sets the flag and the bar number; the frames are shown later, in
    // prepare(). Bars are numbered 1 search, 2 filter, 3 status.
    host.mgr.FlipBar_StartingState_Get(QStringLiteral("Addons"), QStringLiteral("Flip Bar"));
    EXPECT_TRUE(host.mgr.boolShowFlipBar);
    host.prepare();
    EXPECT_EQ(host.mgr.enumFlipBar, 2);
    EXPECT_FALSE(host.frameFilter->isHidden());
    EXPECT_TRUE(host.frameSearch->isHidden());
    EXPECT_EQ(host.lastFrame, host.frameFilter);
    EXPECT_EQ(pictureOf(host.toggler), FlipBarPicture_Get(FlipBarPicture_ChevronUp()).toImage());
    EXPECT_EQ(host.toggler->toolTip(), QStringLiteral("Click to hide the flip bar."));
    EXPECT_EQ(host.filterImage->toolTip(), QStringLiteral("Click to show the filter bar."));

    // The key code is passed by reference and set to 0 when the manager has used it, which is how
    // the caller learns not to handle it again. The 2 is the mask for Ctrl alone.
    int key = Qt::Key_G;
    // Taken after prepare(), which lays out too, so the later difference of one belongs to the
    // shortcut.
    const int layouts = host.layouts;
    host.mgr.Form_KeyDown(key, 2);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(host.mgr.boolShowFlipBar);
    EXPECT_EQ(host.mgr.enumFlipBar, 0);
    EXPECT_TRUE(host.frameFilter->isHidden());
    EXPECT_EQ(host.layouts, layouts + 1);
    EXPECT_EQ(host.lastFrame, nullptr);
    EXPECT_EQ(host.toggler->toolTip(), QStringLiteral("Click to show the flip bar."));
    EXPECT_EQ(pictureOf(host.toggler), FlipBarPicture_Get(FlipBarPicture_ChevronDown()).toImage());

    key = Qt::Key_G;
    // The mask is compared as a whole: 3 contains Ctrl but is not Ctrl alone, so the key code is
    // left as it was and the bar stays closed.
    host.mgr.Form_KeyDown(key, 3); // Ctrl+Shift+G
    EXPECT_EQ(key, int(Qt::Key_G));
    EXPECT_EQ(host.mgr.enumFlipBar, 0);

    // Closing with a bar open stores it for the next start.
    key = Qt::Key_T;
    // Ctrl+T opens the status bar, number 3, and the number of the open bar is what gets stored.
    host.mgr.Form_KeyDown(key, 2);
    host.mgr.FlipBar_StartingState_Set(QStringLiteral("Addons"), QStringLiteral("Flip Bar"));
    EXPECT_EQ(stored(QStringLiteral("Addons"), QStringLiteral("Flip Bar")), QStringLiteral("3"));
}

TEST_F(FlipBarTest, ShortcutsReachTheManagerWhicheverControlHasTheFocus)
{
    FlipBarHost host(false);
    host.prepare();
    host.list->setFocus();
    int listKeys = 0;
    QObject::connect(host.list, &ListView::keyDown, [&](int *code, Qt::KeyboardModifiers) {
        if (*code >= Qt::Key_A && *code <= Qt::Key_Z) // not the modifier keys themselves
            ++listKeys;
    });
    // Sent to the inner view, the widget that holds the focus, and not to the ListView around it.
    // The manager must catch the key there for the shortcut to work while the list is in use.
    QTest::keyClick(host.list->currentView(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(host.mgr.enumFlipBar, 2);
    EXPECT_EQ(listKeys, 0); // consumed before the list saw it

    // No status filter bar: Ctrl+T changes nothing but is consumed.
    QTest::keyClick(host.list->currentView(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(host.mgr.enumFlipBar, 2);
    EXPECT_EQ(listKeys, 0);
    // With Shift added the shortcut is not the manager's, so this press does reach the list and is
    // the first one counted.
    QTest::keyClick(host.list->currentView(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(host.mgr.enumFlipBar, 2);
    EXPECT_EQ(listKeys, 1);

    // A window of its own is left alone.
    QWidget other;
    // The edit box sits in a separate top-level window, so keys typed there must not open or close
    // a bar of the host.
    QLineEdit *edit = new QLineEdit(&other);
    other.show();
    QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(host.mgr.enumFlipBar, 2);
}

TEST_F(FlipBarTest, TheTogglerReopensTheLastBarOrTheDefault)
{
    FlipBarHost host;
    // Nothing was stored under this name in this test, so the window starts collapsed, with the
    // focus in the list instead of in a bar.
    host.mgr.FlipBar_StartingState_Get(QStringLiteral("New Window"), QStringLiteral("Flip Bar"));
    host.prepare();
    EXPECT_EQ(host.mgr.enumFlipBar, 0);
    EXPECT_EQ(pictureOf(host.toggler), FlipBarPicture_Get(FlipBarPicture_ChevronDown()).toImage());
    EXPECT_TRUE(host.list->currentView()->hasFocus());

    QTest::mouseClick(host.toggler, Qt::LeftButton);
    EXPECT_EQ(host.mgr.enumFlipBar, 1); // the default
    EXPECT_FALSE(host.frameSearch->isHidden());
    EXPECT_TRUE(host.criteria->hasFocus());

    // An image of another bar switches straight over, without closing the open bar first.
    QTest::mouseClick(host.filterImage, Qt::LeftButton);
    EXPECT_EQ(host.mgr.enumFlipBar, 2);
    QTest::mouseClick(host.toggler, Qt::LeftButton);
    EXPECT_EQ(host.mgr.enumFlipBar, 0);
    QTest::mouseClick(host.toggler, Qt::LeftButton);
    EXPECT_EQ(host.mgr.enumFlipBar, 2); // remembered, not the default
    // Clicking the image of the bar that is already open closes it, as the toggler would. The next
    // click then opens the status bar from the collapsed state.
    QTest::mouseClick(host.filterImage, Qt::LeftButton);
    EXPECT_FALSE(host.mgr.boolShowFlipBar);
    QTest::mouseClick(host.statusImage, Qt::LeftButton);
    EXPECT_EQ(host.mgr.enumFlipBar, 3);
    EXPECT_EQ(host.lastFrame, host.frameStatus);
}

TEST_F(FlipBarTest, AStoredStateOutsideTheBarsStartsCollapsed)
{
    // One number above the range 1 to 3, one below it, and one text that is no number. None is an
    // error: the window just starts with bar 0.
    for (const char *text : {"7", "-1", "two"}) {
        store(QStringLiteral("W"), QStringLiteral("Flip Bar"), QString::fromLatin1(text));
        // A new manager for each text, so that no value read in an earlier round can hide a
        // failure.
        CFlipBarPresentationMgr mgr;
        mgr.FlipBar_StartingState_Get(QStringLiteral("W"), QStringLiteral("Flip Bar"));
        EXPECT_EQ(mgr.enumFlipBar, 0) << text;
        EXPECT_FALSE(mgr.boolShowFlipBar) << text;
    }
}

TEST_F(FlipBarTest, SearchHistoryNewestFirstAtMostFiftyNoneTwice)
{
    FlipBarHost host;
    host.prepare(false);
    EXPECT_EQ(host.findWhat->text(), QStringLiteral("Find what:"));
    EXPECT_EQ(host.matchCase->text(), QStringLiteral("Match case"));
    EXPECT_EQ(host.wholeWord->text(), QStringLiteral("Match whole words"));
    EXPECT_EQ(host.resetFilter->toolTip(), QStringLiteral("Reset filter bar."));
    EXPECT_EQ(host.resetStatus->toolTip(), QStringLiteral("Reset status filter bar."));

    // Sets the edit text without adding an entry, as typing does, then runs the step that follows
    // a search. Whatever lands in the list was put there by the manager.
    auto searchFor = [&](const QString &text) {
        host.criteria->setEditText(text);
        host.mgr.SearchBar_ConfigureAfterASearch();
    };
    // Blanks alone count as no search: nothing is stored and the reset button stays disabled.
    searchFor(QStringLiteral("   "));
    EXPECT_FALSE(host.resetSearch->isEnabled());
    EXPECT_EQ(host.criteria->count(), 0);
    searchFor(QStringLiteral(" Cessna 172 "));
    EXPECT_TRUE(host.resetSearch->isEnabled());
    // The entry is stored trimmed, while the edit field keeps its blanks.
    EXPECT_EQ(host.criteria->itemText(0), QStringLiteral("Cessna 172"));
    EXPECT_EQ(host.criteria->currentText(), QStringLiteral(" Cessna 172 ")); // left as typed
    searchFor(QStringLiteral("Boeing"));
    // Compared without regard to case, this is the known "Cessna 172". It is neither added nor
    // moved to the top, and the first spelling stays.
    searchFor(QStringLiteral("CESSNA 172"));
    EXPECT_EQ(host.criteria->count(), 2);
    EXPECT_EQ(host.criteria->itemText(0), QStringLiteral("Boeing"));
    // Two entries exist, so searches 3 to 50 fill the list to fifty. Searches 51 to 55 are then
    // not added, which leaves "search 50" on top and "Cessna 172", the oldest, at the end.
    for (int i = 3; i <= 55; ++i)
        searchFor(QStringLiteral("search %1").arg(i));
    EXPECT_EQ(host.criteria->count(), 50);
    EXPECT_EQ(host.criteria->itemText(0), QStringLiteral("search 50"));
    EXPECT_EQ(host.criteria->itemText(49), QStringLiteral("Cessna 172"));
}

// Reset buttons with a caption are wider than the designed picture buttons:
// the type and date lists give up the difference, so the date list still
// ends inside the bar.
TEST_F(FlipBarTest, WideResetButtonsKeepTheDateFilterInsideTheFilterBar)
{
    FlipBarHost host;
    host.mgr.enumFlipBar = 2;
    host.mgr.boolShowFlipBar = true;
    host.prepare(false);
    // Kept as a number before the buttons grow, since the next layout replaces these values.
    const int designedRight = host.mgr.LastLayout().dateFilter.right();
    for (QPushButton *reset : {host.resetFilter, host.resetDate})
        reset->resize(80, 21); // 1200 twips
    host.Form_Resize_FinalPositions();
    const CFlipBarPresentationMgr::Layout &layout = host.mgr.LastLayout();
    // Each button grows from 315 to 1200 twips, 885 more. Two buttons cost 1770, split evenly
    // between two lists, so each list gives up 885.
    EXPECT_EQ(layout.typeCategory.width(), 3475 - 885);
    EXPECT_EQ(layout.dateFilter.width(), layout.typeCategory.width());
    // The right edge comes out the same: the date list now starts at 15 + 1200 + 90 + 2590 + 150 +
    // 1200 + 90 = 5335, and 5335 + 2590 equals the former 4450 + 3475 = 7925.
    EXPECT_EQ(layout.dateFilter.right(), designedRight);
    EXPECT_LE(layout.dateFilter.right(), layout.frame.width());
}

TEST_F(FlipBarTest, ImagesAndTheOpenBarAreLaidOutAsTheWindowWidthSays)
{
    FlipBarHost host;
    host.mgr.enumFlipBar = 2;
    host.mgr.boolShowFlipBar = true;
    host.prepare(false);
    const CFlipBarPresentationMgr::Layout &layout = host.mgr.LastLayout();
    // The images are placed from the right edge leftwards in steps of 315, the image width:
    // toggler 8410, search 8095, status 7780, filter 7465.
    EXPECT_EQ(layout.toggler, QRect(8410, 75, 315, 315));
    EXPECT_EQ(layout.searchImage.left(), 8095);
    EXPECT_EQ(layout.statusImage.left(), 7780);
    EXPECT_EQ(layout.filterImage.left(), 7465);
    EXPECT_EQ(layout.frame.left(), 105);
    EXPECT_EQ(layout.frame.size(), QSize(8550, 445));
    // The layout is kept in twips and converted when applied: 75 twips become 5 pixels, 315 become
    // 21.
    EXPECT_EQ(host.toggler->geometry(), QRect(Pixels_FromTwips(8410), 5, 21, 21));
    // The add-on filter bar: type and date lists share the width.
    EXPECT_EQ(layout.cmdReset, QRect(15, 75, 315, 315));
    EXPECT_EQ(layout.typeCategory.width(), 3475);
    EXPECT_EQ(layout.typeCategory.left(), 15 + 315 + 90);
    EXPECT_EQ(layout.resetDate.left(), 420 + 3475 + 150);
    EXPECT_EQ(layout.dateFilter.left(), 4045 + 315 + 90);
    EXPECT_EQ(layout.dateFilter.width(), 3475);
    // The date list and its reset button are optional. Without them the type list takes the freed
    // width, going from 3475 to 7805.
    host.mgr.cboAddonDateFilter = nullptr;
    host.mgr.cmdResetDateFilter = nullptr;
    host.Form_Resize_FinalPositions();
    EXPECT_EQ(host.mgr.LastLayout().typeCategory.width(), 7805);

    // Hidden status image: the filter image takes its place.
    host.statusImage->hide();
    host.Form_Resize_FinalPositions();
    EXPECT_EQ(host.mgr.LastLayout().filterImage.left(), 7780);
    EXPECT_EQ(host.mgr.LastLayout().searchImage.left(), 8095);

    // An earlier Windows version's offset.
    glngFormRightOffset = 60;
    host.Form_Resize_FinalPositions();
    EXPECT_EQ(host.mgr.LastLayout().toggler.left(), 8525);
    EXPECT_EQ(host.mgr.LastLayout().frame.width(), 8665);
}

// The open bar overlaps the header's lower edge by 60 twips, where a header
// as drawn by the designer has nothing but room; it never covers the text.
TEST_F(FlipBarTest, TheOpenBarOverlapsTheHeadersEdgeButNeverItsText)
{
    FlipBarHost host;
    host.mgr.enumFlipBar = 1;
    host.mgr.boolShowFlipBar = true;
    // A header little higher than its line, the line centred in it (as the
    // content windows have theirs in a larger font): its text reaches into
    // the 60 twips the bar overlaps.
    const int line = host.header->fontMetrics().height();
    // Two pixels more than the line leaves one above and one below, so the text ends at 5 + 1 +
    // line. An overlap of 60 twips, 4 pixels, would start the bar at line + 3 and cut into it; the
    // bar has to move down.
    host.header->setGeometry(5, 5, 300, line + 2);
    host.prepare(false);
    EXPECT_GE(host.frameSearch->y(), 5 + 1 + line);
    EXPECT_LE(host.frameSearch->y(), 5 + line + 2);

    // A taller header whose line stands at its top keeps the designed overlap.
    host.header->setGeometry(5, 5, 300, 30);
    host.header->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    host.Form_Resize_FinalPositions();
    // The header ends at pixel 35, or 525 twips, so the bar starts at 465. The alignment counts as
    // well as the height: text at the top leaves the lower edge free.
    EXPECT_EQ(host.mgr.LastLayout().frame.top(), Twips_FromPixels(35) - 60);
}

TEST_F(FlipBarTest, SearchAndStatusBarContentsAndTheCollapsedArea)
{
    FlipBarHost host;
    host.mgr.enumFlipBar = 1;
    host.mgr.boolShowFlipBar = true;
    host.prepare(false);
    const CFlipBarPresentationMgr::Layout &layout = host.mgr.LastLayout();
    // The rules' widths, or the captions' own where they need more.
    const auto atLeast = [](const QWidget *control, int width) {
        return qMax(width, Twips_FromPixels(control->sizeHint().width()));
    };
    // Measured from the controls, so the expected numbers hold for whatever font the test runs
    // with.
    const int label = atLeast(host.findWhat, 800), wholeWord = atLeast(host.wholeWord, 1800),
              matchCase = atLeast(host.matchCase, 1300);
    // The label's height is taken from the result, so this line checks its position and width.
    EXPECT_EQ(layout.label, QRect(15 + 315 + 115, 120, label, layout.label.height()));
    EXPECT_EQ(layout.matchWholeWord.left(), 8550 - wholeWord);
    EXPECT_EQ(layout.matchWholeWord.width(), wholeWord + 100);
    EXPECT_EQ(layout.matchCase.left(), 8550 - wholeWord - matchCase);
    // The row is worked out from the right edge. With short captions: 8550 - 1800 = 6750 for whole
    // words, 6750 - 1300 = 5450 for match case, 5450 - 1125 - 160 = 4165 for the search button.
    EXPECT_EQ(layout.search.left(), 8550 - wholeWord - matchCase - 1125 - 160);
    EXPECT_EQ(layout.criteria.left(), 445 + label + 60);
    // The criteria box takes what is left between the label and the button. With a label of 800 it
    // starts at 1305 and is 4165 - 130 - 1305 = 2730 wide.
    EXPECT_EQ(layout.criteria.width(), layout.search.left() - 130 - layout.criteria.left());
    // With short captions the rules stand as they are.
    if (label == 800 && wholeWord == 1800 && matchCase == 1300) {
        EXPECT_EQ(layout.matchCase.left(), 6750 - 1300);
        EXPECT_EQ(layout.criteria.width(), 4165 - 1305 - 130);
    }

    host.mgr.enumFlipBar = 3;
    host.Form_Resize_FinalPositions();
    EXPECT_EQ(host.lastFrame, host.frameStatus);
    EXPECT_EQ(host.mgr.LastLayout().statusFilter.left(), 420);
    // The status list starts where the type list does and ends at 420 + 7805 = 8225, which leaves
    // 325 free at the right of the bar.
    EXPECT_EQ(host.mgr.LastLayout().statusFilter.width(), 8550 - 745);

    // Open without a valid bar: the caller's frame stays; collapsed: nothing.
    host.mgr.enumFlipBar = 9;
    host.Form_Resize_FinalPositions();
    EXPECT_EQ(host.lastFrame, host.frameStatus);
    // Remembered before collapsing, to show that a closed bar is not moved, while the frame handed
    // back does become null.
    const QRect frameBefore = host.frameSearch->geometry();
    host.mgr.boolShowFlipBar = false;
    host.mgr.enumFlipBar = 0;
    host.Form_Resize_FinalPositions();
    EXPECT_EQ(host.lastFrame, nullptr);
    EXPECT_EQ(host.frameSearch->geometry(), frameBefore);
}

TEST_F(FlipBarTest, AMissingControlIsAReportedFailureNotACrash)
{
    FlipBarHost host;
    host.mgr.enumFlipBar = 1;
    host.mgr.boolShowFlipBar = true;
    host.mgr.Setup(1);
    // Cleared after Setup, so the missing button is met by the layout. Unlike the date list, the
    // search button is required.
    host.mgr.cmdSearch = nullptr;
    QFrame *frame = nullptr;
    // Caught by hand instead of with EXPECT_THROW, because the error number is checked too. FAIL()
    // covers the case that nothing is thrown.
    try {
        host.mgr.Form_Resize_FinalPositions(frame);
        FAIL() << "no failure reported";
    } catch (const TarvoError &error) {
        EXPECT_EQ(error.number(), 91);
    }
    EXPECT_THROW(host.mgr.FilterBar_Initialize(nullptr), TarvoError);
    EXPECT_THROW(host.mgr.SearchBar_Initialize(host.resetSearch, nullptr, host.criteria, host.search,
                                               host.matchCase, host.wholeWord),
                 TarvoError);

    // Without a host nothing is set up, and a window without a status bar
    // ignores its image click.
    CFlipBarPresentationMgr bare;
    bare.Setup(1);
    // Even without a host, Setup records the default bar.
    EXPECT_EQ(bare.enumFlipBarDefault, 1);
    bare.imageStatusFilterBar_Click();
    EXPECT_EQ(bare.enumFlipBar, 0);
}

#include "test_CFlipBarPresentationMgr.moc"

namespace tarvo_test_CFlipBarPresentationMgr {

} // namespace tarvo_test_CFlipBarPresentationMgr
