// Wizard step navigation and the small caption and list utilities.
#include "ui/modWizardSteps.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(WizardSteps, NavigationEnablesTheNeighbours)
{
    QPushButton back, next;
    const QStringList steps{"Select", "Aircraft", "Panels", "Finish"};
    struct Case
    {
        const char *current;
        const char *previous, *following;
        bool backOn, nextOn;
    } cases[] = {
        {"Select", "", "Aircraft", false, true},
        {"Panels", "Aircraft", "Finish", true, true},
        {"Finish", "Panels", "", true, false},
        {"Sounds", "", "", false, false},
        {"panels", "", "", false, false}, // names compare exactly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.current);
        QString previous = "stale", following = "stale", current;
        back.setEnabled(true);
        next.setEnabled(true);
        WizardSteps_Navigation_Set(c.current, previous, following, current, &back, &next, steps);
        EXPECT_EQ(previous, c.previous);
        EXPECT_EQ(following, c.following);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(back.isEnabled(), c.backOn);
        EXPECT_EQ(next.isEnabled(), c.nextOn);
    }
}

TEST(WizardSteps, StatusMarks)
{
    QWidget window;
    auto *mark = new QLabel(&window);
    mark->setToolTip("design tip");
    struct Case
    {
        qint32 status;
        bool keep;
        qint32 shown;
        const char *tag;
        bool picture;
        const char *tip;
    } cases[] = {
        {0, false, 0, "0", false, "design tip"}, // no picture, tooltip as it was
        {1, false, 1, "1", true, "This step is configured properly."},
        {2, true, 1, "1", true, "This step is configured properly."}, // once green, stays green
        {2, false, 2, "2", true, "Some items in this step may require customization."},
        {2, true, 2, "2", true, "Some items in this step may require customization."},
        {3, true, 3, "3", true, "This step is not configured properly. Press the button to the right to continue."},
        {5, false, 5, "5", true, "This step is not configured properly. Press the button to the right to continue."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        qint32 status = c.status;
        WizardStep_StatusGraphic_Set(status, mark, &window, c.keep);
        EXPECT_EQ(status, c.shown);
        EXPECT_EQ(mark->property("Tag").toString(), c.tag);
        EXPECT_EQ(!mark->pixmap().isNull(), c.picture);
        EXPECT_EQ(mark->toolTip(), c.tip);
    }
}

TEST(WizardSteps, CaptionsAndLists)
{
    EXPECT_EQ(Caption_Ampersands_Remove("Prop&erties"), "Properties");
    EXPECT_EQ(Caption_Ampersands_Remove("Save && E&xit"), "Save  Exit");

    QLabel label;
    QComboBox combo;
    combo.addItems({"1", "10"});
    RecentItems_RememberCaption_Set(&label, &combo);
    EXPECT_EQ(label.text(), "item.");
    combo.setCurrentIndex(1);
    RecentItems_RememberCaption_Set(&label, &combo);
    EXPECT_EQ(label.text(), "items.");

    QList<StringPair> pairs(1);
    StringPairArray_Add("Title", "Cessna", pairs);
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs.first().value, "Cessna");
    StringPairArray_Add("Model", "172", pairs);
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.last().key, "Model");

    EXPECT_EQ(MiniDriveButtons_MaxDrives(3000, 323), 8); // 7.5 rounds to 8
    EXPECT_EQ(MiniDriveButtons_MaxDrives(2600, 323), 6); // 6.5 rounds to 6
    EXPECT_EQ(MiniDriveButtons_MaxDrives(-3000, 323), 1);
}
