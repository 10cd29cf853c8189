// The results window: category tabs, the "All" report, Save As, Copy and the
// "Show this report" box, reached through ProcessResults_Show.
#include "UiTestSupport.h"

#include "fixtures/WinePrefixFixture.h"
#include "common/modPaths.h"
#include "ui/frmProcessResults.h"
#include "ui/modCommonDialog.h"
#include "ui/modAddonItemTabs.h"

#include "common/modRunners.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTabBar>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace tarvo_test_ProcessResults {

namespace {

QStringList tabKeys(const QTabBar *tabs)
{
    QStringList keys;
    for (int i = 0; i < tabs->count(); ++i)
        keys << TabStrip_Tab_Key(tabs, i);
    return keys;
}

// What the window asked of the Save As dialog, with the suggested path split into folder and file
// name. The runner fills it by position, so the order of the fields matters.
struct SaveAsCall
{
    QString title, filter, folder, fileName;
    int filterIndex = 0;
};

class ProcessResultsTest : public UiTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first and is torn down last, so the runners below live inside its
        // lifetime.
        UiTest::SetUp();
        ProcessResults_Window_Install();
        CommonDialog_SaveAsRunner_Install(
            [this](const QString &title, const QString &filter, int &index, const QString &suggested) {
                // The braces follow SaveAsCall's field order, not the runner's parameter order:
                // index comes last although it is the third parameter.
                saveAs = {title, filter, Path_GetFolder(suggested), Path_GetFileName(suggested), index};
                // An empty target plays a cancelled dialog, which is what a test gets if it never
                // sets one.
                return target;
            });
    }
    void TearDown() override
    {
        // The runner holds this fixture's pointer, and each test has its own fixture object, so it
        // must be gone before the object is.
        CommonDialog_SaveAsRunner_Install(nullptr);
        ProcessResults_Install(nullptr);
        UiTest::TearDown();
    }

    // Runs ProcessResults_Show; the user's part is played by `user` on the open window.
    bool show(const QString &title, const QList<QStringList> &messages, bool blank, bool sort, bool checkBox,
              const QString &first, const QStringList &categories, std::function<void(frmProcessResults *)> user)
    {
        // Capturing by reference is enough here, because the window is run while
        // ProcessResults_Show below is still on the stack.
        CFormBase::ModalRunner_Install([&](CFormBase *window) {
            auto *results = qobject_cast<frmProcessResults *>(window);
            // A failed ASSERT leaves only this lambda, so the user's part is then skipped while
            // the test itself goes on.
            ASSERT_NE(results, nullptr);
            window->show();
            user(results);
            // OK comes after the user's part, so the returned value reflects the check box as the
            // callback left it.
            results->cmdOK->click();
        });
        return ProcessResults_Show(title, messages, blank, sort, checkBox, first, categories);
    }

    WinePrefixFixture fx;
    SaveAsCall saveAs;
    // The path the Save As runner returns, in Windows form with backslashes.
    QString target;
};

} // namespace

TEST_F(ProcessResultsTest, InstallationReportTabsAndSavedFile)
{
    target = fx.programFolder() + "Reports\\install.txt";
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder() + "Reports\\"));
    // Proves that the callback ran; without it the expectations inside could be skipped unnoticed.
    bool seen = false;
    const bool result =
        show("Installation Results - 'Demo'", {{"b.cfg", "a.cfg"}, {"c.dll"}}, false, true, false, "Not Installed",
             {"Installed", "Not Installed"}, [&](frmProcessResults *w) {
                 seen = true;
                 EXPECT_EQ(w->windowTitle(), "Installation Results - 'Demo'");
                 EXPECT_FALSE(w->tabstripMessageCategories->isHidden());
                 EXPECT_EQ(tabKeys(w->tabstripMessageCategories), (QStringList{"Installed", "Not Installed", "All"}));
                 EXPECT_EQ(TabStrip_SelectedKey(w->tabstripMessageCategories), "Not Installed");
                 // Every report line ends in a newline in the text box, the last one included.
                 EXPECT_EQ(w->txtMessages->toPlainText(), "c.dll\n");
                 EXPECT_TRUE(w->txtMessages->isReadOnly());
                 EXPECT_TRUE(w->chkShowReport->isHidden());
                 w->tabstripMessageCategories->setCurrentIndex(0);
                 EXPECT_EQ(w->txtMessages->toPlainText(), "a.cfg\nb.cfg\n"); // sorted
                 w->cmdSave->click(); // whatever tab is selected, the whole report
             });
    EXPECT_TRUE(seen);
    EXPECT_FALSE(result); // no check box offered
    EXPECT_EQ(saveAs.fileName, "Installation Results - 'Demo'.txt");
    EXPECT_EQ(saveAs.title, "Save Report As");
    EXPECT_EQ(saveAs.filter, "All Files (*.*)|*.*|Text Files (*.txt)|*.txt");
    // The index counts from 1, so 2 is the second pair, the text files.
    EXPECT_EQ(saveAs.filterIndex, 2);
    // With categories the file is sorted as on screen: b.cfg was passed first, yet a.cfg is
    // written first. Lines end in CR LF, and an empty line separates the title and the categories.
    EXPECT_EQ(WinePrefixFixture::readFile(target),
              "Installation Results - 'Demo'\r\n\r\nInstalled:\r\n--------------\r\na.cfg\r\nb.cfg\r\n\r\n"
              "Not Installed:\r\n--------------------\r\nc.dll\r\n");
    // primaryTexts is searched for a message shown earlier, while primary is the text that is left
    // at the end.
    EXPECT_TRUE(status.primaryTexts.contains("Report was saved to file."));
    EXPECT_EQ(status.primary, ""); // cleared when the window is gone
    // The folder is remembered for the next report.
    EXPECT_EQ(Registry_LastFolder_Get("Process Results", "Last Folder").toUpper(),
              (fx.programFolder() + "Reports\\").toUpper());
}

TEST_F(ProcessResultsTest, ShowThisReportBoxIsTheResult)
{
    EXPECT_TRUE(show("Removal Results - 'Demo'", {{"a"}}, false, false, true, "", {"Processed"},
                     [](frmProcessResults *w) {
                         EXPECT_FALSE(w->chkShowReport->isHidden());
                         EXPECT_EQ(w->chkShowReport->text(), "Show this report");
                         EXPECT_TRUE(w->chkShowReport->isChecked());
                         EXPECT_FALSE(w->windowIcon().isNull()); // the report's document icon
                     }));
    // Same call as above with the box cleared before OK, so only the box can account for the
    // different result.
    EXPECT_FALSE(show("Removal Results - 'Demo'", {{"a"}}, false, false, true, "", {"Processed"},
                      [](frmProcessResults *w) { w->chkShowReport->setChecked(false); }));
    // The close box instead of OK: the box is read as it stood.
    CFormBase::ModalRunner_Install([](CFormBase *window) {
        window->show();
        window->close();
        EXPECT_TRUE(window->isHidden());
    });
    // Called directly, since show() would install its own runner over this one and press OK.
    EXPECT_TRUE(ProcessResults_Show("Import Results", {{"x"}}, false, false, true, "", {"Imported"}));
}

TEST_F(ProcessResultsTest, EnterAndEscapePressOK)
{
    // OK is the default and the only way out: Enter and Escape press it, from
    // the report's text and from the tabs; the box is read as it stands.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        for (const bool inTabs : {false, true}) {
            SCOPED_TRACE(std::to_string(key) + (inTabs ? " in the tabs" : " in the text"));
            bool hidden = false;
            CFormBase::ModalRunner_Install([&](CFormBase *window) {
                auto *results = qobject_cast<frmProcessResults *>(window);
                ASSERT_NE(results, nullptr);
                window->show();
                window->activateWindow();
                // Keyboard focus needs an active window, so the key is sent only once activation
                // has arrived.
                ASSERT_TRUE(QTest::qWaitForWindowActive(window));
                // The box starts checked, so a false result shows that its current state was read.
                results->chkShowReport->setChecked(false);
                // The cast gives both branches a common pointer type, which the conditional
                // operator needs.
                QWidget *focus = inTabs ? static_cast<QWidget *>(results->tabstripMessageCategories)
                                        : results->txtMessages;
                focus->setFocus();
                QTest::keyClick(focus, key);
                // Nothing here clicks OK, so a hidden window can only be the key's doing. If an
                // ASSERT above leaves early, hidden stays false and the test fails.
                hidden = window->isHidden();
            });
            EXPECT_FALSE(ProcessResults_Show("Installation Results - 'Demo'", {{"a"}}, false, false, true, "",
                                             {"Installed"}));
            EXPECT_TRUE(hidden);
        }
    }
}

TEST_F(ProcessResultsTest, AllReportHeadingsAndBlankLines)
{
    frmProcessResults w;
    // The title is the first line of the whole report, so it is set before the lines are fetched.
    w.setWindowTitle("Removal Results - 'Demo'");
    w.Form_Messages_Add({{"z", "y"}, {}, {"s"}, {"f"}}, true, false,
                        {"Processed", "Not Processed", "Special Actions", "Failed Special Actions"});
    const QStringList all = w.Report_Lines_Get("All", true);
    // The underlines match one and a half times the category name without its colon, halves going
    // to the even number: 9 letters give 13.5 and so 14, 13 give 19.5 and so 20, 15 give 22.5 and
    // so 22, 22 give 33. An empty category keeps its heading.
    EXPECT_EQ(all, (QStringList{"Removal Results - 'Demo'", "", "Processed:", QString(14, '-'), "z", "y", "",
                                "Not Processed:", QString(20, '-'), "", "Special Actions:", QString(22, '-'), "s", "",
                                "Failed Special Actions:", QString(33, '-'), "f"}));
    // The category is found although the case of its name differs.
    EXPECT_EQ(w.Report_Lines_Get("special actions", true), QStringList{"s"}); // no heading for one category
    EXPECT_TRUE(w.Report_Lines_Get("Unknown", false).isEmpty());

    // With the blank-line flag the text box shows an empty line after every line.
    w.tabstripMessageCategories->setCurrentIndex(4);
    // Four categories come before it, so index 4 is the "All" tab.
    ASSERT_EQ(TabStrip_SelectedKey(w.tabstripMessageCategories), "All");
    // The four newlines after y are y's own line end and its added empty line, then the same pair
    // for the separator line between categories.
    EXPECT_TRUE(w.txtMessages->toPlainText().startsWith("Processed:\n\n--------------\n\nz\n\ny\n\n\n\nNot Processed:"));
}

// The tab asked for first shows what it shows when the first tab is shown
// and then that tab is chosen: the same text, cursor, scroll ranges and
// selection, for a long report in every arrangement.
TEST_F(ProcessResultsTest, TheTabShownFirstLooksAsIfTheFirstTabHadBeenShownBefore)
{
    QStringList removed, failed;
    // Every seventh line is 60 characters longer, so line widths differ and wrapping has something
    // to do.
    for (int i = 0; i < 3000; ++i)
        removed << QStringLiteral("[FS]\\SimObjects\\Airplanes\\Jet\\texture.%1\\T%2.bmp").arg(i % 20).arg(i) +
                       QString(i % 7 == 0 ? 60 : 0, QLatin1Char('x'));
    // Numbered downwards from 39 to 0, so that sorting really changes the order.
    for (int i = 0; i < 40; ++i)
        failed << QStringLiteral("Failed \u00C4rger %1").arg(39 - i);
    const QList<QStringList> messages{removed, {}, failed, {QStringLiteral("one")}};
    const QStringList categories{"Processed", "Not Processed", "Failed", "Special Actions"};
    // One arrangement: the tab asked for, the two flags of Form_Messages_Add, and whether "All"
    // stands first. The cases include no tab, a name in another case and a name that matches
    // nothing.
    struct Case
    {
        QString first;
        bool blank, sort, allFirst;
    };
    for (const Case &c : {Case{"", false, false, false}, Case{"Failed", false, true, false},
                          Case{"not processed", true, false, false}, Case{"All", false, false, false},
                          Case{"All", true, true, true}, Case{"Processed", false, false, true},
                          Case{"Unknown", false, false, false}, Case{"Special Actions", true, false, true}}) {
        SCOPED_TRACE(c.first.toStdString() + (c.blank ? " blank" : "") + (c.sort ? " sorted" : "") +
                     (c.allFirst ? " all first" : ""));
        // Saved before either window is built, so both work under the same setting.
        Registry_SaveBoolean(RegSection_AddonInstallation(), RegValue_ShowAllTabFirst(), c.allFirst);
        frmProcessResults shown, stepped;
        // Set before the messages are added, because the tab is already chosen when
        // Form_Messages_Add returns.
        shown.sTabToShowFirst = c.first;
        shown.Form_Messages_Add(messages, c.blank, c.sort, categories);
        stepped.Form_Messages_Add(messages, c.blank, c.sort, categories);
        // The second window opens on its default tab and only then moves to the tab the first one
        // chose.
        stepped.tabstripMessageCategories->setCurrentIndex(shown.tabstripMessageCategories->currentIndex());
        for (frmProcessResults *w : {&shown, &stepped}) {
            // Wrapping and scroll ranges depend on the size, so both windows get the same one.
            w->resize(600, 400);
            w->show();
        }
        QCoreApplication::processEvents();
        QPlainTextEdit *a = shown.txtMessages;
        QPlainTextEdit *b = stepped.txtMessages;
        EXPECT_EQ(TabStrip_SelectedKey(shown.tabstripMessageCategories),
                  TabStrip_SelectedKey(stepped.tabstripMessageCategories));
        EXPECT_EQ(a->toPlainText(), b->toPlainText());
        EXPECT_EQ(a->blockCount(), b->blockCount());
        EXPECT_EQ(a->textCursor().position(), b->textCursor().position());
        // The block under the top left corner is the first visible line, which compares the scroll
        // position.
        EXPECT_EQ(a->cursorForPosition(QPoint(0, 0)).blockNumber(), b->cursorForPosition(QPoint(0, 0)).blockNumber());
        EXPECT_EQ(a->verticalScrollBar()->maximum(), b->verticalScrollBar()->maximum());
        EXPECT_EQ(a->horizontalScrollBar()->maximum(), b->horizontalScrollBar()->maximum());
        // Filling in the report must leave no undo step behind.
        EXPECT_FALSE(a->document()->isUndoAvailable());
        // Scrolled to the end and everything selected, the two still agree.
        for (QPlainTextEdit *t : {a, b}) {
            t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
            t->selectAll();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(a->cursorForPosition(QPoint(0, 0)).blockNumber(), b->cursorForPosition(QPoint(0, 0)).blockNumber());
        EXPECT_EQ(a->horizontalScrollBar()->maximum(), b->horizontalScrollBar()->maximum());
        EXPECT_EQ(a->textCursor().selectedText(), b->textCursor().selectedText());
    }
    // Written out: the removal's report opens on its processed files.
    frmProcessResults w;
    w.sTabToShowFirst = "Processed";
    w.Form_Messages_Add(messages, false, false, categories);
    EXPECT_TRUE(w.txtMessages->toPlainText().startsWith(removed.first() + "\n"));
    // 3000 lines, plus the empty block after the last newline.
    EXPECT_EQ(w.txtMessages->blockCount(), 3001);
}

// The report box scrolls only up and down: a line longer than the box
// (a deep file path) wraps at its width and is read without scrolling sideways.
TEST_F(ProcessResultsTest, ALongLineWrapsAtTheBoxWidth)
{
    // The path has 201 characters and no space, so the wrap has to break inside a word.
    const QString path = QStringLiteral("[FS]\\SimObjects\\Airplanes\\") + QString(40, QLatin1Char('J')) +
                         QStringLiteral("\\texture.1\\") + QString(120, QLatin1Char('t')) + QStringLiteral(".bmp");
    frmProcessResults w;
    w.Form_Messages_Add({{QStringLiteral("short"), path}}, false, false, {});
    w.resize(500, 300);
    w.show();
    QCoreApplication::processEvents();
    // Blocks count from 0, so this is the second line.
    const QTextBlock block = w.txtMessages->document()->findBlockByNumber(1);
    ASSERT_TRUE(block.isValid());
    ASSERT_EQ(block.text(), path);
    // Counts the lines as laid out, which needs the window shown at its size and the events
    // processed first.
    EXPECT_GT(block.layout()->lineCount(), 1);
    EXPECT_EQ(w.txtMessages->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(w.txtMessages->horizontalScrollBar()->isVisible());
    // Wrapping is display only: no newline enters the text.
    EXPECT_EQ(w.txtMessages->toPlainText(), "short\n" + path + "\n");
}

TEST_F(ProcessResultsTest, PlainLinesAreSortedOnlyOnScreen)
{
    target = fx.programFolder() + "plain.txt";
    show("Aircraft Configuration Report for 'B737'", {{"zulu", "alpha"}}, false, true, false, "", {},
         [](frmProcessResults *w) {
             EXPECT_TRUE(w->tabstripMessageCategories->isHidden());
             EXPECT_EQ(w->txtMessages->toPlainText(), "alpha\nzulu\n");
             w->cmdCopyToClipboard->click();
             w->cmdSave->click();
         });
    // Without categories, copy and file keep the order passed in, zulu before alpha, although the
    // screen shows them sorted.
    const QString copied = "Aircraft Configuration Report for 'B737'\r\n\r\nzulu\r\nalpha\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
    EXPECT_EQ(WinePrefixFixture::readFile(target), copied.toUtf8());
    EXPECT_TRUE(status.primaryTexts.contains("Report was copied to Clipboard."));
}

TEST_F(ProcessResultsTest, AllTabFirstAndFileNameCleaning)
{
    Registry_SaveBoolean(RegSection_AddonInstallation(), RegValue_ShowAllTabFirst(), true);
    show("Scenery Files for 'A/B: C'", {{"a.bgl"}, {"t.dds"}}, false, false, false, "", {"Scenery", "Textures"},
         [](frmProcessResults *w) {
             EXPECT_EQ(tabKeys(w->tabstripMessageCategories), (QStringList{"All", "Scenery", "Textures"}));
             // No tab was asked for, so the window opens on the first one, which is now "All".
             EXPECT_EQ(TabStrip_SelectedKey(w->tabstripMessageCategories), "All");
             w->cmdSave->click(); // cancelled: nothing written
         });
    // The slash and the colon are dropped, not replaced: A/B: C becomes AB C.
    EXPECT_EQ(saveAs.fileName, "Scenery Files for 'AB C'.txt");
    EXPECT_FALSE(status.primaryTexts.contains("Report was saved to file."));
}

TEST_F(ProcessResultsTest, FailedSaveIsReported)
{
    // A folder that is not there, and a disk that is full.
    target = fx.programFolder() + "Missing\\Deeper\\report.txt";
    // Planned before the call, because the box comes up while the window is still running.
    boxes.plan(2); // the error report: Cancel
    show("Results", {{"a"}}, false, false, false, "", {}, [](frmProcessResults *w) { w->cmdSave->click(); });
    EXPECT_TRUE(status.primaryTexts.contains("Report could not be saved."));

    target = fx.programFolder() + "full.txt";
    const auto fullDisk = [&] {
        // By default a write past the file size limit ends the process with this signal; ignored,
        // the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit of 16 bytes; the title alone has 33, so the report cannot fit.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        boxes.plan(2);
        show("A title longer than sixteen bytes", {{"line"}}, false, false, false, "", {},
             [](frmProcessResults *w) { w->cmdSave->click(); });
        const bool reported = status.primaryTexts.contains("Report could not be saved.");
        // Leaves at once without running destructors, so the child does not clean up what the
        // parent's fixture still owns.
        std::_Exit(reported ? 0 : 1);
    };
    // The statement runs in a child process, so the file size limit and the ignored signal end
    // with it and do not touch later tests.
    EXPECT_EXIT(fullDisk(), ::testing::ExitedWithCode(0), "");
}

} // namespace tarvo_test_ProcessResults
