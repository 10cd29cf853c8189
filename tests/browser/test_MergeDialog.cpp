// The merge question: which of two items the other merges into. Filled by
// InitializeForm, answered by its buttons, the close box or Esc, read by
// the caller after it hides.
#include "browser/frmMergeEntities.h"
#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvo_test_MergeDialog
{

// Replaces the installed help service for one test and keeps the requested topics in order, so the
// test can compare the whole list and notice an extra or missing request.
class MergeHelpRecorder : public IHelpService
{
  public:
    // A contents request is logged as 0, which keeps it distinct from the real topic number a test
    // expects.
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;
};

const QString MergeHeader = QStringLiteral("You are merging two addons to form one package. The addons will merge "
                                           "into the single addon you select below:");

// Gives each test a newly built dialog, not yet filled or shown; a test calls fill or
// InitializeForm itself before it checks any text or selection.
class MergeDialogTest : public ::testing::Test
{
  protected:
    // A QPointer turns null when its object is destroyed, so tests can tell a hidden dialog from a
    // deleted one.
    QPointer<frmMergeEntities> dialog;

    void SetUp() override { dialog = new frmMergeEntities; }
    void TearDown() override
    {
        // The shut-down test has already destroyed the dialog by this point, so the pointer may be
        // null.
        if (dialog) {
            dialog->mboolPerformTrueUnload = true;
            dialog->Form_Unload();
        }
        QApplication::processEvents();
        // This global outlives the test. Resetting it here also covers a test that stopped early,
        // so the next dialog does not close as if the program were ending.
        ProgramUnloading = false;
    }

    // Only the default selection varies; the fixed names and sizes are the ones the caption and
    // tip checks expect.
    void fill(qint16 defaultSelection)
    {
        dialog->InitializeForm(QStringLiteral("Merge Addons"), MergeHeader, QStringLiteral("Piper Cub"),
                               QStringLiteral("12 files, 3.4 MB"), QStringLiteral("Cub Repaints"),
                               QStringLiteral("3 files, 800 KB"), defaultSelection);
    }

    // The direction picture as the dialog shows the resource.
    static QImage arrow(const char *resource)
    {
        QLabel probe;
        Control_Picture_FromResource(&probe, &probe, QString::fromLatin1(resource), 16, 0, 255, 0);
        // Converted to QImage because its comparison looks at the pixels, which QPixmap does not
        // offer.
        return Control_Picture_Get(&probe).toImage();
    }
    QImage shownArrow() const { return Control_Picture_Get(dialog->imageDirection).toImage(); }
};

TEST_F(MergeDialogTest, InitializeFormFillsCaptionHeaderOptionsAndTips)
{
    fill(0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Merge Addons"));
    EXPECT_EQ(dialog->lblHeader->text(), MergeHeader);
    EXPECT_EQ(dialog->optEntity.at(0)->text(), QStringLiteral("Piper Cub"));
    EXPECT_EQ(dialog->optEntity.at(1)->text(), QStringLiteral("Cub Repaints"));
    EXPECT_EQ(Widget_ToolTip_Plain(dialog->optEntity.at(0)), QStringLiteral("12 files, 3.4 MB"));
    EXPECT_EQ(Widget_ToolTip_Plain(dialog->optEntity.at(1)), QStringLiteral("3 files, 800 KB"));
    EXPECT_EQ(dialog->cmdOK->text(), QStringLiteral("&Merge"));
    EXPECT_EQ(dialog->cmdCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(dialog->cmdHelp->text(), QStringLiteral("&Help!"));
    EXPECT_EQ(Widget_ToolTip_Plain(dialog->cmdOK), QStringLiteral("Combine the two items."));
    EXPECT_EQ(Widget_ToolTip_Plain(dialog->cmdCancel), QStringLiteral("Disregard changes and close."));
    EXPECT_EQ(Widget_ToolTip_Plain(dialog->cmdHelp), QStringLiteral("Get help using this window."));
    EXPECT_FALSE(dialog->windowIcon().isNull());
    EXPECT_FALSE(Control_Picture_Get(dialog->imageMerge).isNull());
}

TEST_F(MergeDialogTest, TheDefaultSelectionChoosesAnItemAndTheArrowPointsAtIt)
{
    const QImage up = arrow("CHEVRONUP_16X16"), down = arrow("CHEVRONDOWN_16X16");
    // Without this check, two resources that both failed to load would give equal null images, and
    // the arrow comparisons below would prove nothing.
    ASSERT_NE(up, down);
    struct Case {
        qint16 defaultSelection;
        qint16 chosen;
        bool upArrow;
    };
    // Selections count from 1. A default of 0 or 1 picks the first item, while 2 and the
    // out-of-range 7 pick the second.
    for (const Case &c : {Case{0, 1, true}, Case{1, 1, true}, Case{2, 2, false}, Case{7, 2, false}}) {
        fill(c.defaultSelection);
        EXPECT_EQ(dialog->intSelectedEntity, c.chosen) << c.defaultSelection;
        // The chosen number counts from 1 but the list from 0: for 2, at(1) must be checked and
        // at(2 - 2), the first option, must not.
        EXPECT_TRUE(dialog->optEntity.at(c.chosen - 1)->isChecked()) << c.defaultSelection;
        EXPECT_FALSE(dialog->optEntity.at(2 - c.chosen)->isChecked()) << c.defaultSelection;
        EXPECT_EQ(shownArrow(), c.upArrow ? up : down) << c.defaultSelection;
    }
}

TEST_F(MergeDialogTest, ChoosingTheSecondThenTheFirstEndsWithTheFirst)
{
    fill(0);
    dialog->show();
    // The first option is already selected after fill(0), so the second is clicked first to make
    // the later click on the first a real change.
    dialog->optEntity.at(1)->click();
    EXPECT_EQ(dialog->intSelectedEntity, 2);
    EXPECT_EQ(shownArrow(), arrow("CHEVRONDOWN_16X16"));
    dialog->optEntity.at(0)->click();
    EXPECT_EQ(dialog->intSelectedEntity, 1);
    EXPECT_EQ(shownArrow(), arrow("CHEVRONUP_16X16"));
    dialog->cmdOK->click();
    EXPECT_FALSE(dialog->mboolExitTypeCancel);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(dialog->intSelectedEntity, 1);
}

// Every way out but Merge is a cancel; each only hides the dialog, which
// stays loaded for the caller to read.
TEST_F(MergeDialogTest, OnlyMergeAnswersAndEveryOtherWayOutCancelsAndHides)
{
    struct Way {
        const char *name;
        std::function<void(frmMergeEntities *)> leave;
        bool cancelled;
    };
    // The Esc key is sent to an option button, not to the dialog, so the case also covers the key
    // being pressed while a child control has it.
    const QList<Way> ways = {
        {"Merge", [](frmMergeEntities *d) { d->cmdOK->click(); }, false},
        {"Cancel", [](frmMergeEntities *d) { d->cmdCancel->click(); }, true},
        {"close box", [](frmMergeEntities *d) { d->close(); }, true},
        {"Esc", [](frmMergeEntities *d) { QTest::keyClick(d->optEntity.at(0), Qt::Key_Escape); }, true},
    };
    for (const Way &way : ways) {
        fill(2);
        // A Merge of an earlier showing does not carry over into this one.
        dialog->mboolExitTypeCancel = !way.cancelled;
        // The flag now holds the opposite of the expected result, so showing or leaving must write
        // it: for Merge it starts true and has to end false.
        dialog->show();
        way.leave(dialog);
        QApplication::processEvents();
        // Checked after pending events have run, because the lines below dereference the pointer
        // and the next round refills the same dialog.
        ASSERT_TRUE(dialog) << way.name;
        EXPECT_TRUE(dialog->isHidden()) << way.name;
        EXPECT_EQ(dialog->mboolExitTypeCancel, way.cancelled) << way.name;
        EXPECT_EQ(dialog->intSelectedEntity, 2) << way.name;
    }
}

TEST_F(MergeDialogTest, ADialogUnloadedByTheShutDownReadsAsACancel)
{
    // Before any button, the answer is a cancel; the shut-down's unload
    // leaves it so and really unloads the dialog.
    fill(1);
    dialog->show();
    EXPECT_TRUE(dialog->mboolExitTypeCancel);
    // With this set, the same close() that only hid the dialog in the previous test now leads to
    // its deletion.
    ProgramUnloading = true;
    dialog->close();
    EXPECT_TRUE(dialog->mboolExitTypeCancel);
    // Deferred deletions wait for an event loop to handle them, so they are flushed explicitly
    // before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
}

TEST_F(MergeDialogTest, ShownModallyTheCallerReadsTheAnswerAfterItHides)
{
    // The runner takes the place of the modal wait and plays the user: it picks the second item
    // and presses Merge. A failing ASSERT inside it leaves only the lambda, not the test.
    const auto before = CFormBase::ModalRunner_Install([](CFormBase *window) {
        auto *merge = qobject_cast<frmMergeEntities *>(window);
        ASSERT_NE(merge, nullptr);
        merge->show();
        merge->optEntity.at(1)->click();
        merge->cmdOK->click();
    });
    auto *created = qobject_cast<frmMergeEntities *>(Forms_Create(QStringLiteral("frmMergeEntities")));
    // Creation by name yields null until the form is registered, so registration happens only when
    // the first attempt fails.
    if (!created) {
        frmMergeEntities_Register();
        created = qobject_cast<frmMergeEntities *>(Forms_Create(QStringLiteral("frmMergeEntities")));
    }
    ASSERT_NE(created, nullptr);
    QPointer<frmMergeEntities> merge(created);
    // Default 0 selects the first item, so the answer 2 read below can only come from the click in
    // the runner.
    merge->InitializeForm(QStringLiteral("Merge Addons"), MergeHeader, QStringLiteral("A"), QString(),
                          QStringLiteral("B"), QString(), 0);
    merge->Form_ShowModal();
    // Restored before the assertions below, since a failing ASSERT returns at once and would leave
    // this runner in place for later tests.
    CFormBase::ModalRunner_Install(before);
    ASSERT_TRUE(merge);
    EXPECT_FALSE(merge->mboolExitTypeCancel);
    EXPECT_EQ(merge->intSelectedEntity, 2);
    // This dialog is not the fixture's, so TearDown does not unload it.
    merge->mboolPerformTrueUnload = true;
    merge->Form_Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(merge);
}

TEST_F(MergeDialogTest, NamesFromAddonsAreShownAsTextAndHelpOpensItsTopic)
{
    MergeHelpRecorder help;
    IHelpService *before = HelpService_Install(&help);
    dialog->InitializeForm(QStringLiteral("Merge Addons"), QStringLiteral("<b>not bold</b>"),
                           QStringLiteral("Rock & Roll <i>Cub</i>"), QStringLiteral("<img src=x>"),
                           QStringLiteral("&Second"), QStringLiteral("a & b"), 0);
    EXPECT_EQ(dialog->lblHeader->textFormat(), Qt::PlainText);
    // An "&" of a name is a letter, never an access key.
    EXPECT_EQ(dialog->optEntity.at(0)->text(), QStringLiteral("Rock && Roll <i>Cub</i>"));
    // Qt draws "&&" on a button as one "&", so "&Second" has to be stored as "&&Second" to appear
    // unchanged.
    EXPECT_EQ(dialog->optEntity.at(1)->text(), QStringLiteral("&&Second"));
    EXPECT_EQ(Widget_ToolTip_Plain(dialog->optEntity.at(0)), QStringLiteral("<img src=x>"));
    dialog->cmdHelp->click();
    EXPECT_EQ(help.topics, QList<int>{1282});
    // The recorder lives on the stack, so the earlier service must be back before this scope ends.
    HelpService_Install(before);
}

} // namespace tarvo_test_MergeDialog
