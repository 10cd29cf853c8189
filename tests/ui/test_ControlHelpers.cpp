// Combo boxes, text boxes, keys, trees and the pane splitter.
#include "UiTestSupport.h"

#include "common/modRunners.h"
#include "support/WidgetGeometry.h"
#include "ui/PictureLabel.h"
#include "ui/modRoutines_Control.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeWidget>

namespace tarvo_test_ControlHelpers {

namespace {

using ControlHelpersTest = UiTest;

TEST_F(ControlHelpersTest, ComboBoxLimitsAndDuplicates)
{
    // The last argument caps the count: with Entry 0 to Entry 9 already in the box, one more call
    // must leave the count at 10.
    QComboBox combo;
    for (int i = 0; i < 10; ++i)
        ComboBox_AddItem_Limited(&combo, QString("Entry %1").arg(i), false, 10);
    ComboBox_AddItem_Limited(&combo, "Eleventh", false, 10);
    EXPECT_EQ(combo.count(), 10);

    QComboBox sorted;
    // The wish for sorting is a dynamic property, set before the first text goes in. The order
    // ignores case: KSEA, egll, EDDF must become EDDF, egll, KSEA, whereas a plain comparison of
    // character codes would put KSEA before egll.
    sorted.setProperty("Sorted", true);
    for (const char *text : {"KSEA", "egll", "EDDF", "ksea"})
        ComboBox_AddItem_Limited(&sorted, text, true, 25);
    EXPECT_EQ(sorted.count(), 3) << "a text equal but for case is not added";
    EXPECT_EQ(sorted.itemText(0), "EDDF");
    EXPECT_EQ(sorted.itemText(1), "egll");
    EXPECT_FALSE(ComboBox_Item_Exists(&sorted, ""));

    ComboBox_FillFromCollection(&sorted, {});
    EXPECT_EQ(sorted.count(), 3) << "an empty list leaves the box alone";
    // A list with entries replaces what the box held, so three entries become one instead of four.
    ComboBox_FillFromCollection(&sorted, {"One"});
    EXPECT_EQ(sorted.count(), 1);
}

TEST_F(ControlHelpersTest, TextBoxLinesAndParagraphs)
{
    struct Case { const char *text, *after; };
    // Empty text gets no break at all, text that already ends its line gets one more, and an
    // unfinished line gets two. A lone line break counts as having no text before it and gets two
    // as well, so looking at the last character is not enough.
    const Case cases[] = {
        {"", ""},
        {"\n", "\n\n\n"},
        {"Installed.\n", "Installed.\n\n"},
        {"Installed.", "Installed.\n\n"},
    };
    QPlainTextEdit box;
    for (const Case &c : cases) {
        box.setPlainText(c.text);
        TextBox_ParagraphBreak_Append(&box);
        EXPECT_EQ(box.toPlainText(), c.after) << c.text;
    }

    const QStringList lines{"zulu", "Alpha", "mike"};
    box.setPlainText("Head\n");
    // With true, true, false the lines go in after "Head", sorted and each followed by a blank
    // line. With false, false, true further down, the old text is replaced, the caller's order
    // stays and each line gets a single break.
    TextBox_CollectionLines_Append(lines, &box, true, true, false);
    EXPECT_EQ(box.toPlainText(), "Head\nAlpha\n\nmike\n\nzulu\n\n");
    EXPECT_EQ(lines.first(), "zulu") << "the caller's list is not sorted";
    TextBox_CollectionLines_Append(lines, &box, false, false, true);
    EXPECT_EQ(box.toPlainText(), "zulu\nAlpha\nmike\n");
}

// An indented line that wraps goes on under its own text; the indent is kept
// for every text the box is given later, and a line without one is left be.
TEST_F(ControlHelpersTest, IndentedLinesWrapUnderTheirOwnText)
{
    QTextEdit box;
    box.resize(200, 300);
    TextBox_HangingIndents_Keep(&box);
    box.show();
    const QString path =
        "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes";
    const QString sentence = "A file can no longer be found and is listed below this rather long sentence:";
    for (const QString &indent : {QString("\t"), QString("    ")}) {
        box.setPlainText(sentence + "\n" + indent + path);
        // The line positions read below come from the text layout, so pending events are handled
        // first.
        QApplication::processEvents();
        const QTextBlock first = box.document()->firstBlock();
        const QTextBlock second = first.next();
        ASSERT_GT(first.layout()->lineCount(), 1);
        ASSERT_GT(second.layout()->lineCount(), 1);
        for (int i = 1; i < first.layout()->lineCount(); ++i)
            EXPECT_EQ(first.layout()->lineAt(i).x(), first.layout()->lineAt(0).x());
        // The x position just behind the indent, which is one character for the tab and four for
        // the spaces. It must lie right of the line's own start, or wrapped lines without any
        // hanging indent would pass the next check too.
        const qreal start = second.layout()->lineAt(0).cursorToX(int(indent.size()));
        EXPECT_GT(start, second.layout()->lineAt(0).x());
        for (int i = 1; i < second.layout()->lineCount(); ++i)
            EXPECT_NEAR(second.layout()->lineAt(i).x(), start, 1) << i;
        EXPECT_EQ(box.toPlainText(), sentence + "\n" + indent + path) << "the text itself is not changed";
    }
}

// A picture's place without a picture is blank, or says why in its frame.
TEST_F(ControlHelpersTest, APictureWithoutAPictureShowsItsBlankText)
{
    PictureLabel label;
    // The frame is set from the start, so the first check also covers that the frame is not drawn
    // while there is no blank text.
    label.setFrameShape(QFrame::StyledPanel);
    label.resize(200, 120);
    EXPECT_TRUE(Widget_DrawsNothing(label));
    label.setBlankText("No picture");
    EXPECT_FALSE(Widget_DrawsNothing(label));
    // A disabled place has nothing to choose a picture for: it stays blank.
    label.setEnabled(false);
    EXPECT_TRUE(Widget_DrawsNothing(label));
}

TEST_F(ControlHelpersTest, KeysAndClipboard)
{
    QPlainTextEdit box;
    box.setPlainText("C:\\Addons\\scenery.zip");
    // Copying takes only the selection, so without this call the Ctrl+C below would have nothing
    // to copy.
    TextBox_Text_SelectAll(&box);
    QGuiApplication::clipboard()->setText("before");
    TextBox_CtrlC_Handle(&box, 67, 3); // Ctrl+Shift+C
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    TextBox_CtrlC_Handle(&box, 67, 2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "C:\\Addons\\scenery.zip");

    // The filter changes the key in place. Backspace (8), Return (13) and the codes 48 to 57 for
    // the digits 0 to 9 pass unchanged; minus, point and the letter A become 0, which cancels the
    // key.
    struct Key { qint16 in, out; };
    for (const Key k : {Key{8, 8}, Key{13, 13}, Key{48, 48}, Key{57, 57}, Key{45, 0}, Key{46, 0}, Key{65, 0}}) {
        qint16 key = k.in;
        KeyAscii_DigitsOnly_Filter(key);
        EXPECT_EQ(key, k.out) << k.in;
    }
}

TEST_F(ControlHelpersTest, TreeNodesByKeyAndIndex)
{
    QTreeWidget tree;
    TreeView_Initialize(&tree);
    auto *root = new QTreeWidgetItem(&tree, {"archive.zip"});
    TreeNode_Key_Set(root, "R");
    auto *inner = new QTreeWidgetItem(root, {"inner.zip"});
    TreeNode_Key_Set(inner, "Inner");
    auto *other = new QTreeWidgetItem(&tree, {"other.zip"});
    TreeNode_Key_Set(other, "Other");

    // The old value shows that the getter empties the key when no node is selected. Indexes count
    // from 1, so 0 is free to mean "none": archive.zip is 1, its child inner.zip is 2 and
    // other.zip is 3.
    QString key = "stale";
    EXPECT_EQ(TreeView_SelectedNode_Get(&tree, key), 0);
    EXPECT_EQ(key, "");
    // A key is found without regard to case, but the getter returns it as it was stored, "Inner".
    EXPECT_TRUE(TreeView_Node_SelectByKey(&tree, "INNER"));
    EXPECT_EQ(TreeView_SelectedNode_Get(&tree, key), 2);
    EXPECT_EQ(key, "Inner");
    EXPECT_EQ(TreeView_NodeIndex_Get(&tree, "Other"), 3);
    EXPECT_EQ(TreeView_NodeIndex_Get(&tree, "missing"), 0);
    TreeView_Nodes_SelectNone(&tree);
    EXPECT_EQ(TreeView_SelectedNode_Get(&tree, key), 0);

    TreeView_Initialize(&tree);
    EXPECT_FALSE(TreeView_Node_SelectByKey(&tree, "R")) << "an empty tree";
}

TEST_F(ControlHelpersTest, ExpandingLargeTreesShowsTheBusyPointer)
{
    // The root is one of the counted nodes, so the loop below adds count - 1 children. At 50 nodes
    // the pointer stays as it is; at 51 it goes busy once and back once.
    for (int count : {50, 51}) {
        QTreeWidget tree;
        auto *root = new QTreeWidgetItem(&tree, {"root"});
        for (int i = 1; i < count; ++i)
            new QTreeWidgetItem(root, {QString::number(i)});
        status.pointerChanges.clear();
        TreeView_Nodes_ExpandAll(&tree);
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(status.pointerChanges, count > 50 ? (QList<bool>{true, false}) : QList<bool>{}) << count;
        TreeView_Nodes_CollapseAll(&tree);
        EXPECT_FALSE(root->isExpanded());
    }
    EXPECT_EQ(HourglassCount, 0);
}

TEST_F(ControlHelpersTest, SplitterPanesKeepTheirMinimum)
{
    QSplitter splitter;
    SSSplitter_Appearance_Set(&splitter);
    // The resize calls find a pane by its object name. The splitter owns the panes once they are
    // added, so nothing is deleted here.
    for (const char *name : {"Pane A", "Pane B"}) {
        auto *pane = new QWidget;
        pane->setObjectName(name);
        splitter.addWidget(pane);
    }
    splitter.widget(0)->setMinimumWidth(40);
    splitter.resize(606, 200);
    splitter.show();
    splitter.setSizes({300, 300});

    // Positions are given in units of 15 to a pixel, so 150 asks for 10 pixels and the minimum of
    // 40 wins. The two panes share 600 of the 606 pixels, which leaves 560 for the other one.
    SSSplitter_Pane_Resize(&splitter, "Pane A", 150, 0); // 10 pixels: below the minimum
    EXPECT_EQ(splitter.sizes(), (QList<int>{40, 560}));
    SSSplitter_Pane_Resize(&splitter, "Pane A", 3000, 0);
    qint32 a = 0, b = 0;
    SSSplitter_Form_SplitterEndDrag(&splitter, a, b);
    // 3000 units are 200 pixels, leaving 400 for Pane B. The end of a drag reports each width in
    // units plus 55: 200 * 15 + 55 = 3055 and 400 * 15 + 55 = 6055.
    EXPECT_EQ(a, 3000 + 55);
    EXPECT_EQ(b, 15 * 400 + 55);
}

} // namespace

} // namespace tarvo_test_ControlHelpers
