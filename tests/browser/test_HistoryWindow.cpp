// The history window on a fixture database: what the opener shows, the
// starting filters, activation after other windows changed data, its keys,
// and damaged history rows.
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/frmAddon_History.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "install/modAddonWindowOpeners.h"
#include "support/ChildProcess.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modWizardSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include <sys/resource.h>

namespace tarvo_test_HistoryWindow
{

// Takes the place of the help service so that a test can read what was asked for. A request for
// the contents is kept as 0 and a topic as its number, in the order of the calls. The service is
// installed as a raw pointer, so a test puts the earlier one back before its recorder goes out of
// scope.
class HistoryHelpRecorder : public IHelpService
{
  public:
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;
};

// Work With windows opened by name are test hosts that keep their subset.
struct HistoryWorkWithRecorder {
    HistoryWorkWithRecorder()
    {
        // The registered function captures this recorder, so it may only be called while the
        // recorder lives. Each window goes both to the caller and into the list, where a test
        // reads its keys.
        Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), [this] {
            auto *window = new frmAddonsTestHost(AddonHost_WorkWith, QStringLiteral("Recorded Work With"));
            windows.append(window);
            return window;
        });
    }
    ~HistoryWorkWithRecorder()
    {
        // The empty function goes in first, so that no later request by name can reach a recorder
        // that is gone. Then the windows are deleted here, which means that a test must not delete
        // them itself: the list holds plain pointers.
        Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), {});
        qDeleteAll(windows);
    }
    QList<frmAddonsTestHost *> windows;
};

const QString HistoryHeader = QStringLiteral("The list below is a log of all addons installed and imported over "
                                             "time. Select an item then right-click for options.");

class HistoryWindowTest : public AddonBrowserTest
{
  protected:
    // A window may be gone before the test ends, as after OK. Its pointer is then null and the
    // delete in TearDown does nothing.
    QList<QPointer<frmAddon_History>> windows;

    // The database fixture is set up first, then the real history window is registered by name for
    // this one test; TearDown takes the registration back.
    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        frmAddon_History_Register();
    }
    void TearDown() override
    {
        // From here on no new history window can be made by name. The open ones are deleted and
        // their last events run while the fixture still stands, and only then is the base class
        // torn down.
        Forms_Factory_Register(QStringLiteral("frmAddon_History"), {});
        for (const auto &w : windows)
            delete w.data();
        QApplication::processEvents();
        AddonBrowserTest::TearDown();
    }

    // An add-on installed the given number of days ago.
    qint32 addInstalled(const QString &name, qint32 daysAgo, qint32 status = 1)
    {
        AddonFixtureRow row;
        row.name = name;
        row.status = status;
        // Dates count back from the fixture's own present, so a test says how old an installation
        // is instead of naming a day.
        row.installed = Fixture_Now().addDays(-daysAgo);
        return addAddon(row);
    }

    // Goes through the program's opener, not the constructor, so that the starting filters are
    // tested too. The default arguments give the unrestricted window titled "Show All Addons". The
    // answer is null when the opener returns no history window, which the tests check before they
    // use it.
    frmAddon_History *open(qint32 status = 20, qint32 type = 1, const QStringList &keys = {})
    {
        auto *w = qobject_cast<frmAddon_History *>(Window_AddonHistory_Open(status, type, keys));
        windows.append(w);
        if (w) {
            w->resize(900, 620);
            QApplication::processEvents();
        }
        return w;
    }

    static CAddonPresentationManager &presenter(frmAddon_History *w) { return *w->Presenter(); }
    static QStringList names(frmAddon_History *w)
    {
        QStringList shown;
        for (int r = 0; r < w->lvwAddons->count(); ++r)
            shown << w->lvwAddons->item(r)->text();
        // Sorted by name, so that an expected list does not depend on the order in which the
        // window happens to sort its rows.
        shown.sort();
        return shown;
    }
    static void activate(frmAddon_History *w)
    {
        // The event is sent, not posted: the window has handled it by the time this returns, and
        // no window system has to give the window the real focus.
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(w, &event);
    }
    static void selectAll(frmAddon_History *w)
    {
        QList<int> rows;
        for (int r = 0; r < w->lvwAddons->count(); ++r)
            rows << r;
        w->lvwAddons->setSelectedRows(rows);
        // The tests follow a selection made by code with this call, so that the window has taken
        // in the selected rows before the next check or key.
        presenter(w).CControlMgr_lvwAddons().lvwAddons_Analyze();
    }
    QStringList everyTable()
    {
        QStringList rows;
        // The master and history rows with both kinds of description. Dumped before and after an
        // action, they show whether it wrote anything there.
        for (const char *table : {"Addon_Master", "Addon_History", "Addon_Description", "Addon_History_Description"})
            rows += tableDump(QString::fromLatin1(table));
        return rows;
    }
};

TEST_F(HistoryWindowTest, EachOpeningIsANewWindowWithEveryStatusAndTypeAndTheSixMonthFilter)
{
    // One installation on each side of the six months: 10 days ago is inside the starting filter,
    // 400 days ago is outside.
    addInstalled(QStringLiteral("Cub"), 10);
    addInstalled(QStringLiteral("Lear"), 400);
    frmAddon_History *first = open();
    frmAddon_History *second = open();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    for (frmAddon_History *w : {first, second}) {
        EXPECT_EQ(w->lblHeader->text(), HistoryHeader);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Addon History - Show All Addons"));
        EXPECT_EQ(w->cboAddonInstallationCategory->currentText(), QStringLiteral("Show All Addons"));
        EXPECT_EQ(w->cboAddonInstallationCategory->count(), 4);
        EXPECT_EQ(w->cboAddonTypeCategory->currentIndex(), 0);
        EXPECT_EQ(w->cboAddonDateFilter->currentText(),
                  QStringLiteral("Show Addons Installed Over The Past 6 Months"));
        EXPECT_EQ(w->lblInstallationStatusHdr->text(), QStringLiteral("Status:"));
        EXPECT_FALSE(w->windowIcon().isNull());
        // The installation of 400 days ago waits for the filter to be reset.
        EXPECT_EQ(names(w), QStringList{QStringLiteral("Cub")});
        EXPECT_TRUE(w->cmdResetDateFilter->isEnabled());
    }
    QStringList tabs;
    for (int i = 0; i < first->tabstripAddon->count(); ++i)
        tabs << first->tabstripAddon->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Details"), QStringLiteral("Description")}));

    // Only the first window's filter is reset. The second one still lists the Cub alone, which
    // shows that the two windows share no filter state.
    first->cmdResetDateFilter->click();
    EXPECT_EQ(first->cboAddonDateFilter->currentIndex(), 0);
    EXPECT_EQ(names(first), (QStringList{QStringLiteral("Cub"), QStringLiteral("Lear")}));
    EXPECT_EQ(names(second), QStringList{QStringLiteral("Cub")});
}

TEST_F(HistoryWindowTest, TheSubsetLimitsTheRowsByKeyAndByStatus)
{
    // The dates lie 3 and 20 days back, inside the starting date filter, so whatever is missing
    // from a list below was left out by key or by status.
    const qint32 cub = addInstalled(QStringLiteral("Cub"), 3);
    addInstalled(QStringLiteral("Lear"), 3);
    AddonFixtureRow removed;
    removed.name = QStringLiteral("Old Scenery");
    removed.installed = Fixture_Now().addDays(-20);
    removed.uninstalled = Fixture_Now().addDays(-5);
    addHistory(777, removed);

    // Status and type are the unrestricted defaults here; the key list alone narrows the rows, and
    // the title says so.
    frmAddon_History *keyed = open(20, 1, {QString::number(cub)});
    ASSERT_TRUE(keyed);
    EXPECT_EQ(names(keyed), QStringList{QStringLiteral("Cub")});
    EXPECT_EQ(keyed->windowTitle(), QStringLiteral("Addon History - Show a Custom Set of Addons"));

    // Status 3 is the removed installations, chosen in the status filter.
    frmAddon_History *gone = open(3, 1);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->cboAddonInstallationCategory->currentText(), QStringLiteral("Show Only Removed Addons"));
    EXPECT_EQ(names(gone), QStringList{QStringLiteral("Old Scenery")});
}

TEST_F(HistoryWindowTest, AnAnnouncedChangeRebuildsOnActivationForItsLevelsOnly)
{
    addInstalled(QStringLiteral("First"), 1);
    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->lvwAddons->count(), 1);
    struct Case {
        const char *tag;
        bool rebuilds;
    };
    int total = 1;
    // The cases share one window and build on each other. Tag 50 adds a second add-on but the list
    // stays at 1; tag 20 adds a third and the rebuild jumps to 3, picking up the skipped one as
    // well. The text "abc" is no level and must be passed over like 50 and 60.
    for (const Case &c : {Case{"50", false}, Case{"20", true}, Case{"60", false}, Case{"40", true},
                          Case{"70", true}, Case{"10", true}, Case{"30", true}, Case{"abc", false}}) {
        // Read before the new add-on is stored, as this is the count a window that does not
        // rebuild must keep.
        const int shownBefore = w->lvwAddons->count();
        addInstalled(QStringLiteral("Addon %1").arg(QLatin1String(c.tag)), 1);
        ++total;
        w->Tag = QLatin1String(c.tag);
        activate(w);
        EXPECT_EQ(w->lvwAddons->count(), c.rebuilds ? total : shownBefore) << c.tag;
        // A rebuild uses up the mark, so the next activation does not repeat it. A level that is
        // not handled here stays in the tag as it was.
        EXPECT_EQ(w->Tag, c.rebuilds ? QString() : QString::fromLatin1(c.tag)) << c.tag;
    }
}

TEST_F(HistoryWindowTest, F5RebuildsOnlyWhileTheListIsFreeAndF1OpensTheWindowsHelp)
{
    HistoryHelpRecorder help;
    IHelpService *before = HelpService_Install(&help);
    addInstalled(QStringLiteral("First"), 1);
    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    // Stored after the window was filled, so the list shows 1 row until it is rebuilt; the count
    // therefore tells whether F5 did its work.
    addInstalled(QStringLiteral("Second"), 1);

    // Text in the list's tag marks it as busy. While it is there both keys are ignored, and the
    // key code comes back unchanged instead of as 0, which would mean that the window had used it.
    w->lvwAddons->setTag(QStringLiteral("click event in progress"));
    for (int busyKey : {int(Qt::Key_F5), int(Qt::Key_F1)}) {
        int key = busyKey;
        w->Form_KeyDown(key, 0);
        EXPECT_EQ(key, busyKey);
    }
    EXPECT_EQ(w->lvwAddons->count(), 1);
    EXPECT_TRUE(help.topics.isEmpty());

    w->lvwAddons->setTag(QString());
    int key = Qt::Key_F5;
    w->Form_KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w->lvwAddons->count(), 2);
    // Works off by hand what the rebuild put in the queue, so that nothing is still waiting when
    // F1 is pressed.
    while (!w->mcolProcessQueue->commands().isEmpty())
        w->mcolProcessQueue->tick();

    key = Qt::Key_F1;
    w->Form_KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    w->cmdHelp->click();
    // Once from the key and once from the button, both for the same topic. The two presses on the
    // busy list left no entry.
    EXPECT_EQ(help.topics, (QList<int>{1225, 1225}));
    HelpService_Install(before);
}

TEST_F(HistoryWindowTest, CtrlWOpensWorkWithOnTheSelectedRowsAndOtherLettersPassOn)
{
    HistoryWorkWithRecorder recorder;
    const qint32 cub = addInstalled(QStringLiteral("Cub"), 2);
    const qint32 lear = addInstalled(QStringLiteral("Lear"), 2);
    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    selectAll(w);
    while (!w->mcolProcessQueue->commands().isEmpty())
        w->mcolProcessQueue->tick();

    struct Press {
        int keyCode, shift;
    };
    // The second number is the state of the modifier keys, in which 2 stands for Ctrl. The value 3
    // contains Ctrl together with another key and is still refused, so the match is exact, not a
    // test of one bit. Q with Ctrl shows that the letter counts too.
    for (const Press &p : {Press{Qt::Key_W, 0}, Press{Qt::Key_W, 1}, Press{Qt::Key_W, 3}, Press{Qt::Key_Q, 2}}) {
        int key = p.keyCode;
        w->Form_KeyDown(key, p.shift);
        EXPECT_EQ(key, p.keyCode) << p.keyCode << " " << p.shift;
    }
    EXPECT_TRUE(recorder.windows.isEmpty());

    int key = Qt::Key_W;
    w->Form_KeyDown(key, 2);
    // The key was used, so it comes back as 0 and is not typed anywhere else.
    EXPECT_EQ(key, 0);
    ASSERT_EQ(recorder.windows.size(), 1);
    QStringList keys = recorder.windows.first()->keys;
    keys.sort();
    QStringList expected{QString::number(cub), QString::number(lear)};
    // Both lists are sorted as text, since the order in which the keys are handed over is not part
    // of the promise.
    expected.sort();
    EXPECT_EQ(keys, expected);
}

TEST_F(HistoryWindowTest, AnEmptyHistoryFocusesOKAndOKClosesTheWindow)
{
    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    activate(w);
    EXPECT_TRUE(w->lblNoAddonsToWorkWith->isVisible());
    EXPECT_FALSE(w->lvwAddons->isVisible());
    // Asks the window which of its children holds the focus, an answer that does not need the
    // window to be the active one on the test machine.
    EXPECT_EQ(w->focusWidget(), w->cmdOK);

    QPointer<frmAddon_History> alive(w);
    w->cmdOK->click();
    // Qt keeps a deferred deletion waiting until control is back in the event loop. Sending these
    // events here carries it out at once, and the null pointer then proves that the window is
    // really gone, not just hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

// A row without its description row, one without a date and one whose name
// is markup: all listed as text, and looking at them writes nothing.
TEST_F(HistoryWindowTest, DamagedHistoryRowsAreListedAsTextAndNothingIsWritten)
{
    // Key 501 gets a history row without a description, 502 has tags in both its name and its
    // description, and 503 is stored with a date that the statement below empties.
    AddonFixtureRow bare;
    bare.name = QStringLiteral("No Description");
    bare.installed = Fixture_Now().addDays(-1);
    bare.withDescription = false;
    addHistory(501, bare);
    AddonFixtureRow markup;
    markup.name = QStringLiteral("<b>Bold</b> & <img src=x>");
    markup.installed = Fixture_Now().addDays(-2);
    markup.description = QStringLiteral("<i>kept as typed</i>");
    addHistory(502, markup);
    AddonFixtureRow undated;
    undated.name = QStringLiteral("Undated");
    undated.installed = Fixture_Now().addDays(-3);
    addHistory(503, undated);
    sql(QStringLiteral("UPDATE Addon_History SET Date_Installed = '' WHERE Addon_Master_Key = 503"));
    // Taken after the damage is done, so the comparison at the end covers only what the window
    // itself does.
    const QStringList before = everyTable();

    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    // Without a date the row cannot pass a date filter; every date shows it.
    w->cmdResetDateFilter->click();
    const QStringList shown = names(w);
    EXPECT_TRUE(shown.contains(QStringLiteral("No Description")));
    EXPECT_TRUE(shown.contains(QStringLiteral("<b>Bold</b> & <img src=x>")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Undated")));
    // Selecting a row is what fills the description box, so each row is visited. A missing
    // description must leave the box empty, also right after a row that had one, and tags must
    // come back letter for letter, which they would not had they been read as formatting.
    for (int r = 0; r < w->lvwAddons->count(); ++r) {
        w->lvwAddons->setSelectedRows({r});
        presenter(w).CControlMgr_lvwAddons().lvwAddons_Analyze();
        const QString name = w->lvwAddons->item(r)->text();
        if (name == QLatin1String("No Description")) {
            EXPECT_TRUE(w->txtAddonHistoryDescription->toPlainText().isEmpty());
        } else if (name.startsWith(QLatin1String("<b>"))) {
            EXPECT_EQ(w->txtAddonHistoryDescription->toPlainText(), QStringLiteral("<i>kept as typed</i>"));
        }
    }
    // Activation is the other path on which the window may read its data again, so it is taken
    // once before the tables are compared.
    activate(w);
    EXPECT_EQ(everyTable(), before);
}

TEST_F(HistoryWindowTest, TheUsersEditOfTheDescriptionIsWrittenToTheSelectedInstallation)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Cub");
    row.installed = Fixture_Now().addDays(-4);
    row.description = QStringLiteral("Old text");
    const qint32 key = addAddon(row);
    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    w->lvwAddons->setSelectedRows({0});
    presenter(w).CControlMgr_lvwAddons().lvwAddons_Analyze();
    ASSERT_EQ(w->txtAddonHistoryDescription->toPlainText(), QStringLiteral("Old text"));
    // The installation date goes along with the key here, because the history may hold more than
    // one installation of the same add-on.
    EXPECT_EQ(field(QStringLiteral("Addon_History_Description"), key, QStringLiteral("Description"), row.installed),
              QStringLiteral("Old text"));

    w->txtAddonHistoryDescription->setFocus();
    w->txtAddonHistoryDescription->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->txtAddonHistoryDescription, QStringLiteral(", new"));
    // Nothing is saved or left between typing and reading: the text reaches the table as it is
    // typed.
    EXPECT_EQ(field(QStringLiteral("Addon_History_Description"), key, QStringLiteral("Description"), row.installed),
              QStringLiteral("Old text, new"));
    // The add-on's own description is another table's and stays.
    EXPECT_EQ(field(QStringLiteral("Addon_Description"), key, QStringLiteral("Description")),
              QStringLiteral("Old text"));
}

// A full disk: the first keystroke that cannot be written says so, the
// next ones of the same add-on do not ask again; another add-on's edit is
// tried afresh.
TEST_F(HistoryWindowTest, ADescriptionThatCannotBeWrittenIsToldOncePerSelection)
{
    AddonFixtureRow row;
    row.name = QStringLiteral("Cub");
    row.installed = Fixture_Now().addDays(-4);
    row.description = QStringLiteral("Old text");
    const qint32 key = addAddon(row);
    addInstalled(QStringLiteral("Extra"), 2);
    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->lvwAddons->count(), 2);
    const auto select = [&](int r) {
        w->lvwAddons->setSelectedRows({r});
        presenter(w).CControlMgr_lvwAddons().lvwAddons_Analyze();
    };
    // More answers than the run can use up: 2 rows with 5 typed characters and 2 boxes each make
    // 20 at the worst. A run that tells too often is thus counted, not stopped by a lack of
    // answers.
    for (int i = 0; i < 40; ++i)
        boxes.plan(vbOK);
    // The size limit below holds for a whole process and would hit the test program's own files,
    // so this part runs in a child. Checks made there would not reach this process; the result
    // comes back as a number instead: 0 is success, 1 a box without text, 10 no box at all, and 13
    // three boxes for one row.
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        // With files limited to one byte, the database cannot write its changes.
        const rlimit limit{1, 1};
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int r = 0; r < 2; ++r) {
            select(r);
            // Counted anew for each row, because the second add-on's edit must be reported again
            // although the first one already was.
            const int before = boxes.count();
            w->txtAddonHistoryDescription->setFocus();
            w->txtAddonHistoryDescription->moveCursor(QTextCursor::End);
            QTest::keyClicks(w->txtAddonHistoryDescription, QStringLiteral(", new"));
            const int told = boxes.count() - before;
            // One failed write: the database's box and the reporter's, once.
            if (told == 0 || told > 2)
                return 10 + told;
            if (boxes.last().prompt.isEmpty())
                return 1;
        }
        return 0;
    });
    EXPECT_EQ(child, 0);
    // Nothing was written, nothing damaged.
    EXPECT_EQ(field(QStringLiteral("Addon_History_Description"), key, QStringLiteral("Description"), row.installed),
              QStringLiteral("Old text"));
}

TEST_F(HistoryWindowTest, AtItsSmallestSizeTheHeaderWrapsAboveTheOpenBarAndTheList)
{
    addInstalled(QStringLiteral("Cub"), 1);
    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    // Opens the filter bar, so that the header, the bar and the list all compete for the height.
    presenter(w).CFlipBarPresentationMgr().imageFilterBar_Click();
    // The larger size comes first; the step down to the smallest one then makes the header
    // narrower and its text may need more lines.
    for (const QSize size : {QSize(1000, 640), w->minimumSize()}) {
        w->resize(size);
        QApplication::processEvents();
        const QRect header = w->lblHeader->geometry();
        // Where the label draws its lines within its height.
        const int text = w->lblHeader->heightForWidth(header.width());
        const Qt::Alignment align = w->lblHeader->alignment();
        // The label can be taller than its text, so the text's own top depends on the alignment.
        // With a label at 10 that is 40 high and a text of 20, it is 30 at the bottom, 20 in the
        // middle and 10 at the top. The 1 is added because bottom() is the last row inside the
        // rectangle.
        const int textTop = align & Qt::AlignBottom    ? header.bottom() + 1 - text
                            : align & Qt::AlignVCenter ? header.top() + (header.height() - text) / 2
                                                       : header.top();
        const int textBottom = textTop + text;
        EXPECT_GE(header.height(), text) << size.width();
        // The text's bottom is the first row after the text, so the bar may begin exactly there.
        EXPECT_GE(w->frameFilterBar->geometry().top(), textBottom) << size.width();
        EXPECT_GT(w->lvwAddons->geometry().top(), w->frameFilterBar->geometry().bottom()) << size.width();
    }
}

TEST_F(HistoryWindowTest, AtItsSmallestSizeTheFiltersShowTheirWholeTextsAndTheSelectedRowStaysInSight)
{
    // Forty add-ons, one a day, all within the six months. The numbers have two digits, so that
    // they sort by name as they do by number.
    for (int day = 1; day <= 40; ++day)
        addInstalled(QStringLiteral("Addon %1").arg(day, 2, 10, QLatin1Char('0')), day);
    frmAddon_History *w = open();
    ASSERT_TRUE(w);
    presenter(w).CFlipBarPresentationMgr().imageFilterBar_Click();
    w->resize(1000, 640);
    QApplication::processEvents();
    const int row = 6;
    w->lvwAddons->setSelectedRows({row});
    QTreeView *view = w->lvwAddons->reportView();
    // Both rectangles are in the viewport's coordinates. The first cell must lie wholly inside; a
    // row that is cut off at the edge does not count as visible.
    const auto inSight = [&] {
        return view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 0)));
    };
    // The row must be in sight at the larger size already, otherwise the check after shrinking
    // would say nothing about keeping it there.
    ASSERT_TRUE(inSight());

    w->resize(w->minimumSize());
    QApplication::processEvents();
    // The smallest size is laid down in twips, 1440 to the inch. At 96 dots per inch that is 15 to
    // a pixel, or 761 by 459 pixels.
    ASSERT_EQ(Twips_FromPixels(w->size()), QSize(11415, 6885));
    EXPECT_TRUE(inSight());
    const QRect bar = w->frameFilterBar->rect();
    for (QComboBox *combo : {w->cboAddonTypeCategory, w->cboAddonDateFilter}) {
        // The combo is as wide as its longest entry needs, inside the bar.
        EXPECT_GE(combo->width(), combo->sizeHint().width()) << combo->currentText().toStdString();
        EXPECT_TRUE(bar.contains(combo->geometry())) << combo->currentText().toStdString();
    }
    // From left to right: the type filter, the reset button, the date filter. right() is the last
    // column inside a control, so a smaller value means that they do not share even one.
    EXPECT_LT(w->cboAddonTypeCategory->geometry().right(), w->cmdResetDateFilter->x());
    EXPECT_LT(w->cmdResetDateFilter->geometry().right(), w->cboAddonDateFilter->x());
}

} // namespace tarvo_test_HistoryWindow
