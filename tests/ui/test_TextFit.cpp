// Shortening texts to their controls, and copying a label's text.
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include "startup/modSettingsLoadSave.h"
#include "support/ScriptedMsgBox.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace tarvo_test_TextFit {

namespace {

const QString LongFolder =
    "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\B737_800\\";

} // namespace

TEST(TextFit, EllipsisRules)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const int width = metrics.horizontalAdvance("C:\\Program Files\\Micro...\\B737_800\\");

    const QString path = Text_PathEllipsis(metrics, LongFolder, width);
    EXPECT_TRUE(path.startsWith("C:\\Program Files\\")) << path.toStdString();
    EXPECT_TRUE(path.endsWith("...\\B737_800\\")) << path.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(path), width);

    const QString file = Text_PathEllipsis(metrics, "C:\\Folder\\Sub\\Another\\readme.txt",
                                           metrics.horizontalAdvance("C:\\Fol...\\readme.txt"));
    EXPECT_TRUE(file.endsWith("...\\readme.txt")) << file.toStdString();

    const QString sentence = "The aircraft could not be loaded because its configuration file is damaged.";
    const QString cut = Text_EndEllipsis(metrics, sentence, width);
    EXPECT_TRUE(cut.endsWith("...")) << cut.toStdString();
    EXPECT_TRUE(sentence.startsWith(cut.chopped(3)));
    EXPECT_LE(metrics.horizontalAdvance(cut), width);

    // Texts that fit stay as they are; a last part too long for the width
    // is cut at its end.
    EXPECT_EQ(Text_PathEllipsis(metrics, "C:\\A\\", width), "C:\\A\\");
    const QString tiny = Text_PathEllipsis(metrics, "C:\\" + QString(200, 'x'), 60);
    EXPECT_TRUE(tiny.startsWith("...\\x") && tiny.endsWith("...")) << tiny.toStdString();
}

TEST(TextFit, CompactWritesBackAndSetsTheTooltip)
{
    QWidget window;
    auto *label = new QLabel(LongFolder, &window);
    label->resize(200, 20);
    Control_Text_Compact(label, &window, true, true);
    EXPECT_NE(label->text(), LongFolder);
    EXPECT_TRUE(label->text().endsWith("...\\B737_800\\"));
    EXPECT_EQ(Widget_ToolTip_Plain(label), LongFolder);

    auto *edit = new QLineEdit(LongFolder, &window);
    edit->resize(200, 24);
    Control_Text_Compact(edit, &window, false, true); // measured, not written back
    EXPECT_EQ(edit->text(), LongFolder);
    EXPECT_EQ(Widget_ToolTip_Plain(edit), LongFolder);

    // A text that fits clears an old tooltip, but only with tooltips on.
    edit->setText("Short");
    Control_Text_Compact(edit, &window, true, false);
    EXPECT_EQ(Widget_ToolTip_Plain(edit), LongFolder);
    const bool before = ActiveTooltips;
    ActiveTooltips = true;
    Control_Text_FitWithEllipsis(edit, &window, true);
    ActiveTooltips = before;
    EXPECT_EQ(edit->toolTip(), "");
    EXPECT_EQ(edit->text(), "Short");
}

TEST(TextFit, ListBoxesAreMeasuredOnlyWithOneSelectedEntry)
{
    QWidget window;
    auto *list = new QListWidget(&window);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->resize(120, 100);
    list->addItems({"  " + LongFolder, "C:\\Other\\Folder\\Somewhere\\Deep\\Inside\\Here\\"});

    QStringList selected;
    int index = 7;
    EXPECT_EQ(ListBox_SelectedItems_Get(list, selected, index), 0);
    EXPECT_EQ(index, -1);
    Control_Text_Compact(list, &window, true, true);
    EXPECT_EQ(list->toolTip(), "");

    list->item(0)->setSelected(true);
    selected.clear();
    EXPECT_EQ(ListBox_SelectedItems_Get(list, selected, index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(selected, QStringList{LongFolder}); // trimmed
    Control_Text_Compact(list, &window, true, true);
    EXPECT_EQ(Widget_ToolTip_Plain(list), LongFolder);
    EXPECT_EQ(list->item(0)->text(), "  " + LongFolder); // a list is never changed

    list->item(1)->setSelected(true);
    list->setToolTip("kept");
    selected = QStringList{"earlier"};
    EXPECT_EQ(ListBox_SelectedItems_Get(list, selected, index), 2);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(selected.size(), 3);
    Control_Text_Compact(list, &window, true, true);
    EXPECT_EQ(list->toolTip(), "kept");

    QListWidget empty;
    index = 5;
    EXPECT_EQ(ListBox_SelectedItems_Get(&empty, selected, index), 0);
    EXPECT_EQ(index, 5);
}

TEST(TextFit, LabelTextGoesToTheClipboardTrimmed)
{
    ScriptedMsgBox boxes;
    QLabel label("  N12345 Cessna   ");
    Label_Caption_CopyToClipboard(&label);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "N12345 Cessna");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "'  N12345 Cessna' copied to Windows clipboard.");
    EXPECT_EQ(boxes.last().title, "Done");
    EXPECT_EQ(boxes.last().icon, 64);
}

} // namespace tarvo_test_TextFit
