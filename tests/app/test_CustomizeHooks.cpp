// The options dialog acting on the main window through the hooks the program
// installs: tool-bar captions, style, submenus, visibility and buttons, and
// the background colour.
#include "AppTest.h"

#include "app/modProgramServices.h"
#include "mainwindow/CToolBarManager.h"
#include "mainwindow/frmControl.h"
#include "startup/modApp.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsLoadSave.h"
#include "mainwindow/CustomizeServices.h"
#include "mainwindow/frmCustomize.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace tarvo_test_CustomizeHooks {

namespace {

// Runs the options dialog against the hooks of Customize_MainWindowHooks_Install. The hooks are
// process-wide state, so SetUp installs them after the base fixture is ready and TearDown takes
// them away before the base fixture is torn down. The dialog is unloaded first, while the hooks it
// may call are still in place.
class CustomizeHooksTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Customize_MainWindowHooks_Install();
    }
    void TearDown() override
    {
        if (dialog) {
            dialog->mboolPerformTrueUnload = true;
            dialog->Form_Unload();
        }
        processEvents();
        // Besides the program's hooks this drops a colorPick set by a test, which holds a
        // reference to a local variable of that test and must not outlive it.
        Customize_Services() = CustomizeServices();
        ColumnChooser_Install(nullptr);
        AppTest::TearDown();
    }
    // The dialog is prepared but not shown by this helper, and the tests drive its controls
    // directly. The member holds only the latest dialog, so a test presses OK on one before it
    // opens the next.
    frmCustomize *open()
    {
        dialog = new frmCustomize;
        dialog->Form_PrepareToShow();
        return dialog;
    }
    // The tool bar's buttons: (key, flat, has a drop-down) in order.
    QStringList buttons() const
    {
        QStringList found;
        for (QAction *action : main->ControlToolbar->actions()) {
            if (action->isSeparator())
                continue;
            auto *tool = qobject_cast<QToolButton *>(main->ControlToolbar->widgetForAction(action));
            // Flat means the tool button has autoRaise set. A button for "all addons" with a
            // drop-down reads "all addons/flat/menu", and without autoRaise and menu it reads "all
            // addons/raised".
            found.append(action->property("Key").toString() + (tool && tool->autoRaise() ? "/flat" : "/raised") +
                         (action->menu() ? "/menu" : ""));
        }
        return found;
    }

    // A QPointer, so that a dialog that has already been deleted reads as null and TearDown leaves
    // it alone.
    QPointer<frmCustomize> dialog;
};

// Goes through four dialogs on one main window: style and colour, choice of buttons, hiding the
// bar, and back to the defaults. Each stage starts from what the one before left behind, so the
// order of the stages matters.
TEST_F(CustomizeHooksTest, OkOnTheAppearancePageChangesTheMainWindowsToolbarAndBackground)
{
    ASSERT_NE(startUp(), nullptr);
    QToolBar *bar = main->ControlToolbar;
    ASSERT_TRUE(main->clsToolBarManager);
    // The colour check further down needs a plain brush, because a background picture is kept when
    // the colour changes.
    ASSERT_EQ(main->mdiArea->background().style(), Qt::SolidPattern); // no background picture in the fixture
    EXPECT_TRUE(buttons().contains("all addons/flat/menu"));
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // Captions, submenus and modern style off, a new background colour.
    const QColor chosen(10, 120, 200);
    // Answers in place of a colour picker: it writes the chosen colour through the reference and
    // returns true for a choice that was made.
    Customize_Services().colorPick = [&chosen](QColor &color) {
        color = chosen;
        return true;
    };
    open();
    dialog->chkShowToolbarCaptions->setChecked(false);
    dialog->chkShowToolbarSubmenus->setChecked(false);
    dialog->chkStandardToolbarStyle->setChecked(false);
    dialog->colorSwatch_Click(dialog->frameMainBackgroundColor);
    dialog->cmdOK_Click();
    processEvents();
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(main->clsToolBarManager->CaptionsOn());
    const QStringList plain = buttons();
    // The loop below would pass on an empty list without checking a single button.
    ASSERT_FALSE(plain.isEmpty());
    // Ending in "/raised" covers two settings at once: the flat style is off, and no "/menu"
    // follows, so the submenus are gone too.
    for (const QString &button : plain)
        EXPECT_TRUE(button.endsWith("/raised")) << button.toStdString();
    EXPECT_EQ(main->mdiArea->background().color(), chosen);
    EXPECT_EQ(Registry_GetSetting("Toolbar", "Standard Toolbar Style", ""), "False");

    // The style stays through a rebuild of the buttons ("Choose Buttons").
    ColumnChooser_Install([](const QString &, bool, QStringList &, QStringList &current, const QStringList &,
                             QObject *) {
        // Replaces the current buttons and returns true as a confirmed choice. The separator
        // becomes no entry in buttons(), so three names give two results.
        current = {"Help", "separator", "Exit"};
        return true;
    });
    open();
    dialog->cmdChooseToolbarButtons->click();
    EXPECT_EQ(buttons(), (QStringList{"help/raised", "exit/raised"}));
    // The new buttons are on the bar before OK is pressed, and choosing them leaves nothing for
    // Apply to do.
    EXPECT_FALSE(dialog->cmdApply->isEnabled());

    // "Show toolbar" off hides the bar and unchecks its menu item.
    dialog->chkToolbar->setChecked(false);
    dialog->cmdOK_Click();
    processEvents();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(main->menuItem("mnuToolbar")->isChecked());
    EXPECT_FALSE(ToolbarOn);

    // The page's defaults rebuild the default buttons at once; OK brings the
    // bar back with captions, submenus and flat buttons.
    open();
    dialog->Form_Settings_LoadDefaults("Appearance Options");
    EXPECT_EQ(buttons().size(), 12);
    dialog->cmdOK_Click();
    processEvents();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(main->menuItem("mnuToolbar")->isChecked());
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    const QStringList modern = buttons();
    EXPECT_EQ(modern.size(), 12);
    EXPECT_TRUE(modern.contains("all addons/flat/menu"));
    // Tested with contains, as a flat button that has a drop-down ends in "/menu" and not in
    // "/flat".
    for (const QString &button : modern)
        EXPECT_TRUE(button.contains("/flat")) << button.toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

// Calls the colour hook directly, with no dialog. A brush made from a pixmap has the style
// TexturePattern, so that style still being there afterwards shows that the red did not replace
// the picture.
TEST_F(CustomizeHooksTest, ABackgroundPictureStaysWhenTheColourChanges)
{
    ASSERT_NE(startUp(), nullptr);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    main->mdiArea->setBackground(QBrush(QPixmap::fromImage(picture)));
    Customize_Services().mainBackColorSet(QColor(Qt::red));
    EXPECT_EQ(main->mdiArea->background().style(), Qt::TexturePattern);
}

// startUp() is not called, so frmControl_Get() gives null and each hook has to cope with that. The
// settings are loaded by hand for the same reason.
TEST_F(CustomizeHooksTest, WithoutAMainWindowTheHooksDoNothing)
{
    ASSERT_EQ(frmControl_Get(), nullptr);
    Registry_LoadSettings();
    const CustomizeServices &services = Customize_Services();
    services.toolbarReinitialize();
    services.toolbarCustomizeButtons();
    services.toolbarResetAndBuildButtons();
    services.toolbarCaptionsSet(true);
    services.toolbarConfigure();
    services.toolbarVisibleSet(false);
    services.mainBackColorSet(QColor(Qt::red));
    // And the dialog saves without one.
    open();
    // The choice must reach both the ToolbarOn global and the stored setting even though there is
    // no bar to hide.
    dialog->chkToolbar->setChecked(false);
    dialog->cmdOK_Click();
    EXPECT_FALSE(ToolbarOn);
    // The last prompt is read only when a box was recorded, so a failure shows its text and a pass
    // does not touch an empty record.
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().prompt.toStdString() : "");
    EXPECT_EQ(Registry_GetSetting("Toolbar", "On", ""), "False");
}

} // namespace

} // namespace tarvo_test_CustomizeHooks
