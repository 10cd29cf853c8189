// The rename dialog: the validator decides, Enter is OK, the close box is Cancel.
#include "UiTestSupport.h"

#include "ui/frmItem_Rename.h"
#include "ui/modStatusBar.h"

#include "common/TarvoError.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvo_test_ItemRename {

namespace {

// One call of the validator: the text as it reached it, and the name the dialog started with.
struct Call
{
    QString typed, original;
};

class ItemRenameTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        dialog = new frmItem_Rename;
        // The name comes with blanks around it to show where the dialog trims and where it does
        // not. The validator captures the fixture, so the dialog has to be unloaded before the
        // fixture goes.
        dialog->InitializeForm("  Old Name  ", "Rename Addon", "Enter a new name for this addon below.",
                               [this](QString &name, QString &message, QString &original) {
                                   // Noted before any decision, so that refused and throwing calls
                                   // are counted as well.
                                   calls.append({name, original});
                                   if (name.trimmed().isEmpty()) {
                                       message = "Please enter a name for this item.";
                                       return false;
                                   }
                                   if (name.contains("throw"))
                                       throw TarvoError(5, "Invalid procedure call");
                                   name = name + ".cfg"; // a validator may rewrite the name
                                   return true;
                               });
        dialog->show();
    }
    void TearDown() override
    {
        // The flag must be up before Form_Unload. Without it a closed dialog is merely hidden, as
        // the close box test shows, and would outlive the test.
        dialog->mboolPerformTrueUnload = true;
        dialog->Form_Unload();
        UiTest::TearDown();
    }

    QString statusText() const { return StatusBar_SimpleText(dialog->stsbarForm); }

    frmItem_Rename *dialog = nullptr;
    QList<Call> calls;
};

} // namespace

TEST_F(ItemRenameTest, InitialTextAndCancel)
{
    EXPECT_EQ(dialog->windowTitle(), "Rename Addon");
    EXPECT_EQ(dialog->lblHeader->text(), "Enter a new name for this addon below.");
    // The box shows the name as given, while sItemName already holds it trimmed. The whole text is
    // selected, so typing replaces it.
    EXPECT_EQ(dialog->txtItem->text(), "  Old Name  ");
    EXPECT_EQ(dialog->txtItem->selectedText(), "  Old Name  ");
    EXPECT_EQ(dialog->sItemName, "Old Name");
    EXPECT_EQ(dialog->txtItem->maxLength(), 255);
    EXPECT_EQ(StatusBar_Style(dialog->stsbarForm), 1);
    EXPECT_FALSE(dialog->windowIcon().isNull()); // the clipboard icon

    dialog->txtItem->setText("Something else");
    dialog->cmdCancel->click();
    EXPECT_TRUE(dialog->mboolExitTypeCancel);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(dialog->sItemName, "Old Name");
    // Cancel goes past the validator, and sItemName keeps the old name although the box holds
    // other text.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ItemRenameTest, RefusedThenAccepted)
{
    dialog->txtItem->setText("   ");
    dialog->cmdOK->click();
    EXPECT_FALSE(dialog->isHidden());
    EXPECT_EQ(statusText(), "Please enter a name for this item.");
    EXPECT_EQ(dialog->sItemName, "Old Name");

    dialog->txtItem->setText("  New Name ");
    dialog->cmdOK->click();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.last().typed, "  New Name "); // as typed, blanks and all
    EXPECT_EQ(calls.last().original, "Old Name");
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_FALSE(dialog->mboolExitTypeCancel);
    // The typed "  New Name " becomes "  New Name .cfg" in the validator. Trimming comes after
    // that, so the blank before the suffix stays.
    EXPECT_EQ(dialog->sItemName, "New Name .cfg"); // the validator's text, trimmed
    EXPECT_EQ(statusText(), "");
}

TEST_F(ItemRenameTest, EnterActsAsOK)
{
    dialog->txtItem->setText("");
    QTest::keyClick(dialog->txtItem, Qt::Key_Return);
    EXPECT_FALSE(dialog->isHidden());
    EXPECT_EQ(statusText(), "Please enter a name for this item.");
    dialog->txtItem->setText("Typed");
    // Key_Return is the main key and Key_Enter the keypad's. Qt tells them apart, so both have to
    // be tried.
    QTest::keyClick(dialog->txtItem, Qt::Key_Enter);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(dialog->sItemName, "Typed.cfg");
}

TEST_F(ItemRenameTest, CloseBoxIsCancelAndKeepsTheDialog)
{
    QPointer<frmItem_Rename> alive(dialog);
    // Set to false first, so that the true found below can come from nothing but the closing.
    dialog->mboolExitTypeCancel = false;
    dialog->close();
    processEvents();
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(dialog->mboolExitTypeCancel);
}

TEST_F(ItemRenameTest, AFailingValidatorRefuses)
{
    // The answer has to be planned before the click, as the error box opens while click() is still
    // running.
    boxes.plan(2); // the error report: Cancel
    dialog->txtItem->setText("throw");
    dialog->cmdOK->click();
    EXPECT_EQ(boxes.count(), 1);
    // The exception is reported inside the dialog and does not leave click(). The dialog stays
    // open with the old name, as after a refusal.
    EXPECT_FALSE(dialog->isHidden());
    EXPECT_EQ(dialog->sItemName, "Old Name");
}

} // namespace tarvo_test_ItemRename
