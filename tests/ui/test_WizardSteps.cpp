// Wizard step navigation and the small caption and list utilities.
#include "ui/modWizardSteps.h"

#include "UiTestSupport.h"

#include "common/modFileSelect.h"
#include "ui/ImageList.h"
#include "ui/modImages.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tarvo_test_WizardSteps {

// Each row names the current step and what should come out: an empty name where there is no
// neighbour, and a disabled button on that side. With four steps, "Panels" at index 2 gives
// "Aircraft" and "Finish". A name that is not in the list gives no neighbours and turns both
// buttons off, yet it is still handed back as the current step.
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
        // Starting from "stale" shows that the call overwrites both names, even when the answer is
        // an empty string.
        QString previous = "stale", following = "stale", current;
        // The buttons are shared by all rows, so they are switched on again here. A button found
        // disabled afterwards was then disabled by this call and not by the row before.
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
    // One label serves all rows and keeps its state between calls, so the order of the rows
    // matters. Status 0 must come first, while the tooltip is still "design tip", and the two rows
    // with status 2 and keep set differ just in what the label showed before them.
    QWidget window;
    auto *mark = new QLabel(&window);
    mark->setToolTip("design tip");
    struct Case
    {
        qint32 status;
        // With keep set, a 2 that follows a shown 1 is turned back into 1; a 2 that follows a
        // shown 2 stays 2.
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
        // The call may rewrite the status it is given, as when 2 becomes 1, so it gets a copy that
        // can be compared with the expected value afterwards.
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
    // Both characters of a doubled ampersand go too, so no literal "&" is left and the two spaces
    // around it stay side by side.
    EXPECT_EQ(Caption_Ampersands_Remove("Save && E&xit"), "Save  Exit");

    QLabel label;
    QComboBox combo;
    // Filling an empty combo box selects its first entry, so "1" is current here and the singular
    // is expected.
    combo.addItems({"1", "10"});
    RecentItems_RememberCaption_Set(&label, &combo);
    EXPECT_EQ(label.text(), "item.");
    combo.setCurrentIndex(1);
    RecentItems_RememberCaption_Set(&label, &combo);
    EXPECT_EQ(label.text(), "items.");

    // The list starts with one blank pair. The first add fills that blank, so the size stays 1;
    // the second finds no blank and appends.
    QList<StringPair> pairs(1);
    StringPairArray_Add("Title", "Cessna", pairs);
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs.first().value, "Cessna");
    StringPairArray_Add("Model", "172", pairs);
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs.last().key, "Model");

    // Halves go to the even neighbour: 7.5 goes up to 8 but 6.5 goes down to 6. A negative width
    // still gives 1, the least number of drives.
    EXPECT_EQ(MiniDriveButtons_MaxDrives(3000, 323), 8); // 7.5 rounds to 8
    EXPECT_EQ(MiniDriveButtons_MaxDrives(2600, 323), 6); // 6.5 rounds to 6
    EXPECT_EQ(MiniDriveButtons_MaxDrives(-3000, 323), 1);
}

// The wizard pages' picture and button helpers.
class WizardPagePictures : public UiTest
{
};

TEST_F(WizardPagePictures, PreviewCopyMenuButtonsAndTheCabinetFolder)
{
    // Preview off clears and hides the picture; on leaves it alone.
    QLabel preview;
    // A new pixmap has undefined contents, so it is filled before use.
    QPixmap red(8, 8);
    red.fill(Qt::red);
    Control_Picture_Set(&preview, red);
    // The label is shown first; otherwise the later check that it is hidden would pass without the
    // call doing anything.
    preview.show();
    QCheckBox box;
    // The flag starts opposite to the unchecked box, so the false that follows must have been
    // written by the call.
    bool showPreview = true;
    chkImagePreview_Apply(&box, showPreview, &preview);
    EXPECT_FALSE(showPreview);
    EXPECT_TRUE(Control_Picture_Get(&preview).isNull());
    EXPECT_FALSE(preview.isVisible());
    box.setChecked(true);
    chkImagePreview_Apply(&box, showPreview, &preview);
    EXPECT_TRUE(showPreview);

    // The right button offers one item; choosing it copies the picture.
    QLabel picture;
    Control_Picture_Set(&picture, red);
    // An emptied clipboard makes sure the red pixel found later was put there by the menu choice.
    QGuiApplication::clipboard()->clear();
    Picture_PopupMenu_Show(&picture, &picture, 1, 0, 0, 0);
    EXPECT_TRUE(popups.isEmpty()); // the left button shows nothing
    // The choice has to be set up before the menu call, because the copy is expected to be done
    // when that call returns.
    choosePopupCaption(QStringLiteral("Copy to Clipboard"));
    Picture_PopupMenu_Show(&picture, &picture, 2, 0, 3, 3);
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups.first(), QStringList{QStringLiteral("Copy to Clipboard")});
    EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(1, 1), QColor(Qt::red));

    // The delete and trash-can images come from the image list.
    ImageList images;
    QPixmap cyanSquare(16, 16);
    cyanSquare.fill(QColor(0, 255, 255));
    images.add(QStringLiteral("DELETE_16X16X256"), cyanSquare);
    QPushButton button;
    CommandButton_DeleteIcon_Set(&button, images);
    EXPECT_FALSE(button.icon().isNull());

    // The pointer over a picture that opens the viewer.
    QLabel viewed;
    Image_MagnifierPointer_Set(&viewed, &viewed);
    // This shape means that the cursor was built from a picture and is not one of the stock
    // pointers.
    EXPECT_EQ(viewed.cursor().shape(), Qt::BitmapCursor);

    // The File Cabinet folder picker: its caption, and "" when cancelled.
    QString caption;
    bool cancel = false;
    FileSystemPicker_Install([&](const FileSystemPickerOptions &o) {
        caption = o.caption;
        FileSystemPickerResult r;
        r.mboolExitTypeCancel = cancel;
        r.folder = cancel ? QString() : QStringLiteral("C:\\Cabinet\\");
        return r;
    });
    EXPECT_EQ(AddonSourceZip_TargetFolder_Select(QStringLiteral("C:\\")), QStringLiteral("C:\\Cabinet\\"));
    EXPECT_EQ(caption, QStringLiteral("Select a Folder to Place Addon Source Zip File after Successful Installation"));
    cancel = true;
    EXPECT_EQ(AddonSourceZip_TargetFolder_Select(QStringLiteral("C:\\")), QString());
    // The picker refers to local variables, so it has to be removed before they go out of scope.
    FileSystemPicker_Install(nullptr);
}

} // namespace tarvo_test_WizardSteps
