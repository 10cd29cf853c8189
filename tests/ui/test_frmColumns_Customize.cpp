// The column chooser: what it lists, required entries, moving, OK and Cancel,
// the close box, tool-bar mode, and the whole round through the list model.
#include "ListTestSupport.h"

#include "startup/modApp.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/frmColumns_Customize.h"
#include "ui/modListView.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace tarvo_test_frmColumns_Customize {

namespace {

// Returns the captions in row order, so one comparison checks both the contents and the order.
// With checkedOnly set, unchecked rows are skipped.
QStringList listed(const frmColumns_Customize &dialog, bool checkedOnly = false)
{
    QStringList result;
    for (int row = 0; row < dialog.lstColumns->count(); ++row) {
        const QListWidgetItem *item = dialog.lstColumns->item(row);
        if (!checkedOnly || item->checkState() == Qt::Checked)
            result.append(item->text());
    }
    return result;
}

void clickCheckBox(frmColumns_Customize &dialog, int row)
{
    // The user's click on an entry's box.
    QListWidgetItem *item = dialog.lstColumns->item(row);
    // Changing the state from code raises the list's itemChanged signal just as a mouse click
    // would, so the dialog can react to it. The current row is not touched, which matters to tests
    // that move an entry afterwards.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Prepares a dialog as the chooser runner does.
struct Chooser
{
    QStatusBar bar;
    frmColumns_Customize *dialog = new frmColumns_Customize;
    // The sets, the mode and the status bar are assigned before Form_PrepareToShow, which fills
    // the list from them. Assigning them later would leave the list built from empty sets.
    Chooser(const QStringList &all, const QStringList &shown, const QStringList &required, bool columns = true)
    {
        dialog->mcolColumnHeadings_AllPossible = all;
        dialog->mcolColumnHeadings = shown;
        dialog->mcolColumnHeadings_Required = required;
        dialog->boolShowingCustomizeColumns = columns;
        dialog->mstsbarForm = &bar;
        dialog->Form_PrepareToShow();
        dialog->show();
    }
    // The dialog is deleted in the destructor's body, before the members are destroyed, so the
    // status bar it points to outlives it.
    ~Chooser()
    {
        dialog->mboolPerformTrueUnload = true;
        delete dialog;
    }
};

// Plays the user's part while a modal window is shown.
struct ModalScript
{
    // The installed runner takes the place of the waiting modal loop: it shows the window, plays
    // the script and returns, so the opener continues at once. The script is captured by value and
    // stays valid for as long as the runner is installed.
    explicit ModalScript(std::function<void(frmColumns_Customize *)> play)
    {
        m_before = CFormBase::ModalRunner_Install([play](CFormBase *window) {
            window->show();
            play(qobject_cast<frmColumns_Customize *>(window));
        });
    }
    // Puts the former runner back. The tests wrap each script in its own block so that this
    // happens before the next script is installed.
    ~ModalScript() { CFormBase::ModalRunner_Install(m_before); }
    CFormBase::ModalRunner m_before;
};

class ChooserTest : public ListSettingsTest
{
protected:
    void SetUp() override
    {
        ListSettingsTest::SetUp();
        // The chooser is installed after the base set-up and taken out before the base tear-down,
        // so it is registered just while the base fixture is ready.
        frmColumns_Customize_Install();
    }
    void TearDown() override
    {
        ColumnChooser_Install({});
        ListSettingsTest::TearDown();
    }
};

} // namespace

// The window system cuts a title to the window's frame: the small dialog
// opens wide enough for its whole title, whichever caption it is given.
TEST_F(ChooserTest, TheDialogOpensWideEnoughForItsTitle)
{
    // An empty caption leaves the dialog with its own title. The width check reads windowTitle, so
    // it fits both cases.
    for (const QString &caption : {QString(), QStringLiteral("Customize Buttons of the Main Tool Bar")}) {
        SCOPED_TRACE(caption.toStdString());
        QStatusBar bar;
        auto *dialog = new frmColumns_Customize;
        dialog->sWindowCaption = caption;
        dialog->mcolColumnHeadings_AllPossible = {QStringLiteral("Name"), QStringLiteral("Size")};
        dialog->mcolColumnHeadings = {QStringLiteral("Name")};
        dialog->mstsbarForm = &bar;
        dialog->Form_PrepareToShow();
        dialog->show();
        // The title is measured in bold, which allows for a frame that draws it heavier than the
        // dialog's own text, with 60 pixels more for the rest of the title bar.
        QFont bold = dialog->font();
        bold.setBold(true);
        EXPECT_GT(dialog->width(), QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 60);
        // The list and its buttons follow the width.
        EXPECT_GT(dialog->cmdColumn_MoveUp->x(), dialog->width() / 2);
        dialog->mboolPerformTrueUnload = true;
        delete dialog;
    }
}

TEST_F(ChooserTest, ShownEntriesComeFirstCheckedAndOrderIsNeverListed)
{
    // "Order" is in both sets but must not appear in the list. Name and Size are shown and so come
    // first, checked; Date and Type follow unchecked in their original order.
    Chooser c(L({"Name", "Size", "Date", "Type", "Order"}), L({"Name", "Size", "Order"}), L({"Name"}));
    EXPECT_EQ(c.dialog->windowTitle(), QStringLiteral("Customize Columns"));
    EXPECT_EQ(listed(*c.dialog), L({"Name", "Size", "Date", "Type"}));
    EXPECT_EQ(listed(*c.dialog, true), L({"Name", "Size"}));
    EXPECT_EQ(c.dialog->lstColumns->currentRow(), 0);
    // Filling the list also sets check states, and that must not count as a change by the user.
    EXPECT_FALSE(c.dialog->mboolColumnsChanged);
    EXPECT_EQ(c.dialog->cmdOK->toolTip(), QStringLiteral("Accept changes and close."));
    EXPECT_EQ(c.dialog->cmdColumn_MoveUp->toolTip(), QStringLiteral("Move item up"));
}

TEST_F(ChooserTest, RequiredEntriesStayCheckedAndMovesStopAtTheEnds)
{
    Chooser c(L({"Name", "Size", "Date", "Type", "Order"}), L({"Name", "Size", "Order"}), L({"Name"}));
    StatusTexts status(&c.bar);
    // Name is required, so the dialog checks it again and says why in the status bar.
    clickCheckBox(*c.dialog, 0);
    EXPECT_EQ(c.dialog->lstColumns->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(status.texts.last(), QStringLiteral("Name is a required item."));
    clickCheckBox(*c.dialog, 1);
    // A click that is accepted clears the earlier message.
    EXPECT_EQ(status.texts.last(), QString());
    EXPECT_EQ(c.dialog->lstColumns->item(1)->checkState(), Qt::Unchecked);

    // Row 0 has been current since the dialog opened, so there is nowhere to move up to and the
    // order stays as it was.
    QTest::mouseClick(c.dialog->cmdColumn_MoveUp, Qt::LeftButton);
    EXPECT_EQ(status.texts.last(), QStringLiteral("Cannot move item any further."));
    EXPECT_EQ(listed(*c.dialog), L({"Name", "Size", "Date", "Type"}));

    // An unchecked entry keeps its state when it moves.
    c.dialog->lstColumns->setCurrentRow(3);
    // Type goes from row 3 to row 2 and then to row 1. The selection moves along with the entry,
    // which is why the second click moves Type again and not its neighbour.
    QTest::mouseClick(c.dialog->cmdColumn_MoveUp, Qt::LeftButton);
    QTest::mouseClick(c.dialog->cmdColumn_MoveUp, Qt::LeftButton);
    EXPECT_EQ(listed(*c.dialog), L({"Name", "Type", "Size", "Date"}));
    EXPECT_EQ(c.dialog->lstColumns->currentRow(), 1);
    EXPECT_EQ(c.dialog->lstColumns->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(status.texts.last(), QString());
    c.dialog->lstColumns->setCurrentRow(3);
    QTest::mouseClick(c.dialog->cmdColumn_MoveDown, Qt::LeftButton);
    EXPECT_EQ(status.texts.last(), QStringLiteral("Cannot move item any further."));

    // Type is now at row 1 and gets checked, while Size was unchecked earlier. OK therefore hands
    // back Name and Type, and puts the unlisted "Order" at the end of both sets.
    clickCheckBox(*c.dialog, 1);
    QTest::mouseClick(c.dialog->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(c.dialog->isHidden());
    EXPECT_EQ(c.dialog->mcolColumnHeadings_AllPossible, L({"Name", "Type", "Size", "Date", "Order"}));
    EXPECT_EQ(c.dialog->mcolColumnHeadings, L({"Name", "Type", "Order"}));
}

TEST_F(ChooserTest, OkNeedsOneCheckedEntryAndWithoutAChangeHandsNothingBack)
{
    Chooser c(L({"Open", "Save", "Print"}), L({"Open", "Save"}), {}, false);
    StatusTexts status(&c.bar);
    // No entry is required here, so both checked ones can be cleared. OK then refuses and the
    // dialog stays open until Print is checked.
    clickCheckBox(*c.dialog, 0);
    clickCheckBox(*c.dialog, 1);
    QTest::mouseClick(c.dialog->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(c.dialog->isHidden());
    EXPECT_EQ(status.texts.last(), QStringLiteral("Select at least one item."));

    clickCheckBox(*c.dialog, 2);
    QTest::mouseClick(c.dialog->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(c.dialog->isHidden());
    EXPECT_EQ(c.dialog->mcolColumnHeadings, L({"Print"})); // tool-bar mode: no "Order"

    // The list could be read back to the same result, but the flag must also stay false when OK is
    // pressed without a change.
    Chooser unchanged(L({"Name", "Size", "Order"}), L({"Name", "Order"}), L({"Name"}));
    QTest::mouseClick(unchanged.dialog->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(unchanged.dialog->mboolColumnsChanged);
    EXPECT_EQ(unchanged.dialog->mcolColumnHeadings, L({"Name", "Order"}));
}

TEST_F(ChooserTest, RepeatedSeparatorsAreListedOnceEachAsShown)
{
    // Five separators are possible but two are shown, so two are listed and the other three are
    // left out instead of appearing as unchecked rows.
    Chooser c(L({"Open", "separator", "Save", "separator", "separator", "separator", "separator"}),
              L({"Open", "separator", "Save", "separator"}), {}, false);
    EXPECT_EQ(listed(*c.dialog), L({"Open", "separator", "Save", "separator"}));
    c.dialog->lstColumns->setCurrentRow(3);
    c.dialog->cmdColumn_MoveUp_Click();
    c.dialog->cmdOK_Click();
    // The set is rebuilt from the listed rows. The second separator has moved above Save, and the
    // three unlisted separators are gone.
    EXPECT_EQ(c.dialog->mcolColumnHeadings_AllPossible, L({"Open", "separator", "separator", "Save"}));
}

TEST_F(ChooserTest, TheCloseBoxIsCancelAndTheOpenersSetsStay)
{
    ColumnModelList fixture;
    QStatusBar &bar = fixture.bar;
    CListViewSupport &model = fixture.model;

    {
        // The script ticks Date and then closes the window without OK. The opener must report
        // false, and its current set must not gain Date.
        ModalScript script([](frmColumns_Customize *dialog) {
            clickCheckBox(*dialog, 2); // Date on...
            dialog->close();           // ...and the close box
        });
        EXPECT_FALSE(ListView_Columns_Customize(model, &bar));
    }
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Name", "Size", "Order"}));

    {
        ModalScript script([](frmColumns_Customize *dialog) {
            EXPECT_TRUE(dialog->boolShowingCustomizeColumns);
            dialog->lstColumns->setCurrentRow(2);
            dialog->cmdColumn_MoveUp_Click(); // Date before Size
            // The move has put Date at row 1, so that is the row to check, not row 2 where it
            // started.
            clickCheckBox(*dialog, 1);
            dialog->cmdOK_Click();
        });
        EXPECT_TRUE(ListView_Columns_Customize(model, &bar));
    }
    EXPECT_EQ(model.colColumnHeadings_AllPossible, L({"Name", "Date", "Size", "Type", "Order"}));
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Name", "Date", "Size", "Order"}));
    // Rearranging the columns leaves the sort column as it was.
    EXPECT_EQ(model.sColumnHeadings_Sort_Column, QStringLiteral("Order"));

    // A caption given by the opener replaces the dialog's own.
    QStringList all = L({"Open", "Save"}), current = L({"Open"});
    QString caption;
    {
        // The title is read inside the script, while the dialog is still open, and kept for the
        // check after the call.
        ModalScript script([&](frmColumns_Customize *dialog) {
            caption = dialog->windowTitle();
            dialog->cmdCancel_Click();
        });
        EXPECT_FALSE(ColumnChooser_ShowModal(QStringLiteral("Customize Buttons"), false, all, current, {}, &bar));
    }
    EXPECT_EQ(caption, QStringLiteral("Customize Buttons"));
    // The opener's list is passed in directly and could be changed by OK; Cancel must leave it
    // alone.
    EXPECT_EQ(current, L({"Open"}));
}

} // namespace tarvo_test_frmColumns_Customize
