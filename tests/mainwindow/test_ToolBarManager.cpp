// The main tool bar's button layout.
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include "common/modTwips.h"
#include "mainwindow/CToolBarManager.h"
#include "platform/Registry.h"
#include "startup/modApp.h"
#include "startup/modRegistry_Manipulation.h"
#include "ui/ImageList.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace tarvo_test_ToolBarManager {

namespace {

// Checks how the tool bar manager turns a stored, comma-separated list of button names into a
// working tool bar and back. LoadButtons reads and validates the list, BuildButtons makes the
// actions from it, and SaveButtons writes it out again; the chooser can replace it in between.
// Initialize has to come first, as it hands the manager the bar, images and status bar it works
// on. The list below is the layout used when nothing valid is stored: 17 entries, 12 of them
// buttons and 5 separators.
const char *const Defaults =
    "Wizard,separator,Install,Remove,Import,separator,Customize,separator,Addons,History,separator,Aircraft,Panels,"
    "Scenery,Sounds,separator,Help";

// The manager is declared last and so is destroyed first, while the bar, images and status bar
// whose addresses it was given still exist.
class ToolBarManagerTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QToolBar toolbar;
    ImageList images;
    QStatusBar status;
    CToolBarManager manager;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Settings go to a folder of the test's own before the manager is set up, so the tests
        // neither read nor change real settings.
        Registry_Folder_Set(dir.filePath("config"));
        manager.Initialize(&toolbar, &images, &status);
    }
    void TearDown() override
    {
        // The installed chooser may hold references to local variables of a finished test, so it
        // must not stay behind for a later one.
        ColumnChooser_Install(nullptr);
        Registry_Folder_Set(QString());
    }
    static QString stored() { return Registry_GetSetting("Toolbar", "Buttons", "<none>"); }
    // Gives a button as key=caption, such as "install=Install", and a separator as "|", so one
    // comparison covers order, keys and captions.
    QStringList buttonTexts() const
    {
        QStringList texts;
        for (QAction *a : toolbar.actions())
            texts << (a->isSeparator() ? QStringLiteral("|") : a->property("Key").toString() + "=" + a->text());
        return texts;
    }
};

TEST_F(ToolBarManagerTest, StoredLayoutsAreValidatedWhole)
{
    struct Case { const char *stored; const char *saved; };
    // One bad entry rejects the whole list: "Install,Bogus" gives the full default layout, not
    // just "Install". Only separators may be repeated.
    const Case cases[] = {
        {nullptr, Defaults},
        {"", Defaults},
        {"Install,Bogus", Defaults},
        {"Install,Install", Defaults},          // a button twice would break every later start
        {"install, REMOVE", "install,REMOVE"},   // names in any case, blanks trimmed
        {"Help,separator,separator,Exit", "Help,separator,separator,Exit"},
    };
    for (const Case &c : cases) {
        if (c.stored) // the first case runs before anything is stored
            Registry_SaveSetting("Toolbar", "Buttons", c.stored);
        // Loading and saving at once writes back what the manager accepted, so the stored text
        // shows the result of the validation.
        manager.LoadButtons();
        manager.SaveButtons();
        EXPECT_EQ(stored(), c.saved) << (c.stored ? c.stored : "(missing)");
    }
}

TEST_F(ToolBarManagerTest, ButtonsAreBuiltFromTheTable)
{
    Registry_SaveSetting("Toolbar", "Buttons", "install, remove,separator,Addons");
    manager.LoadButtons();
    manager.BuildButtons(true);
    // The name in a layout and the key of its button can differ: "Addons" becomes the key "all
    // addons", and button() expects the key.
    EXPECT_EQ(buttonTexts(), (QStringList{"install=Install", "remove=Remove", "|", "all addons=Addons"}));
    QAction *addons = manager.button("all addons");
    ASSERT_NE(addons, nullptr);
    ASSERT_NE(addons->menu(), nullptr);
    QStringList items;
    for (QAction *a : addons->menu()->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"Work with Installed Addons", "Work with File Cabinet Addons", "Work with Addon History"}));
    EXPECT_EQ(addons->toolTip(), "Work with All Addons");
    // Only three buttons are shown, yet 16 images are loaded, so the image set does not depend on
    // the layout.
    EXPECT_EQ(images.count(), 16);

    // Both signals write to the same list: a button reports its key, a drop-down entry its text.
    QStringList clicked;
    QObject::connect(&manager, &CToolBarManager::buttonClicked, [&](const QString &key) { clicked << key; });
    QObject::connect(&manager, &CToolBarManager::dropDownClicked, [&](const QString &text) { clicked << text; });
    manager.button("remove")->trigger();
    addons->menu()->actions().at(1)->trigger();
    EXPECT_EQ(clicked, (QStringList{"remove", "Work with File Cabinet Addons"}));

    // Without sub-menus the list buttons are plain; a rebuild keeps one image set.
    manager.BuildButtons(false);
    // The button is fetched again by its key, because a pointer from before the rebuild may no
    // longer be valid.
    EXPECT_EQ(manager.button("all addons")->menu(), nullptr);
    EXPECT_EQ(images.count(), 16);
}

TEST_F(ToolBarManagerTest, CaptionsAndTheChooser)
{
    manager.BuildButtons(true);
    manager.TurnOffCaptions();
    // At 15 twips per pixel, 630 twips are 42 pixels and the 840 used with captions are 56. Both
    // divide evenly, so the conversion loses nothing.
    EXPECT_EQ(Twips_FromPixels(toolbar.minimumHeight()), 630);
    EXPECT_EQ(toolbar.toolButtonStyle(), Qt::ToolButtonIconOnly);
    manager.TurnOnCaptions();
    EXPECT_EQ(Twips_FromPixels(toolbar.minimumHeight()), 840);
    EXPECT_EQ(toolbar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(manager.button("install")->iconText(), "Install");

    // The chooser gets every button and the layout; its answer rebuilds the bar.
    QString caption;
    ColumnChooser_Install([&](const QString &c, bool columns, QStringList &all, QStringList &current,
                              const QStringList &required, QObject *) {
        caption = c;
        EXPECT_FALSE(columns);
        EXPECT_EQ(all.size(), 21);
        EXPECT_EQ(current.size(), 17);
        EXPECT_TRUE(required.isEmpty());
        // The answer goes back through the same list that brought in the current layout, and
        // returning true makes the manager use it.
        current = {"Fly Now", "Exit"};
        return true;
    });
    manager.CustomizeButtons();
    EXPECT_EQ(caption, "Customize Buttons");
    EXPECT_EQ(buttonTexts(), (QStringList{"fs=Fly Now", "exit=Exit"}));
    EXPECT_EQ(manager.button("fs")->toolTip(), "Start Flight Simulator");
}

// Every shown button of a bar in a main window is as high as its icon and
// caption need, and lies inside the bar.
void expectWholeButtons(const QToolBar *bar, const char *when)
{
    int shown = 0;
    for (QAction *action : bar->actions()) {
        // A separator has a widget of another type, so the cast gives null and it is skipped, as
        // is a button that is not visible.
        const auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        if (!button || !button->isVisible())
            continue;
        ++shown;
        EXPECT_GE(button->height(), button->sizeHint().height()) << when << ": " << action->text().toStdString();
        EXPECT_TRUE(bar->contentsRect().contains(button->geometry())) << when << ": " << action->text().toStdString();
    }
    // Without this count, a bar whose buttons were all hidden would pass unchecked. The default
    // layout has 12 buttons, so none may be missing.
    EXPECT_GE(shown, 12) << when;
}

TEST_F(ToolBarManagerTest, TheBarIsAsHighAsItsCaptionsNeedAtAnyFont)
{
    // The font applies to the whole application and would reach later tests, so it is put back at
    // the end.
    const QFont before = QApplication::font();
    for (const int points : {9, 15, 22}) {
        QFont font = before;
        font.setPointSize(points);
        QApplication::setFont(font);
        const std::string at = std::to_string(points) + " points";
        {
            QMainWindow window;
            auto *bar = new QToolBar(&window);
            window.addToolBar(Qt::TopToolBarArea, bar);
            window.setCentralWidget(new QWidget(&window));
            CToolBarManager m;
            m.Initialize(bar, &images, &status);
            m.BuildButtons(true);
            m.TurnOnCaptions();
            // Wide enough for all the buttons even with large captions. In a narrow window Qt
            // hides those that do not fit, and the count of 12 would fail.
            window.resize(3000, 500);
            window.show();
            QApplication::processEvents();
            EXPECT_GE(Twips_FromPixels(bar->height()), 840) << at;
            expectWholeButtons(bar, at.c_str());
            const int captioned = bar->height();

            // Without captions the bar is lower, never below its least height.
            m.TurnOffCaptions();
            QApplication::processEvents();
            EXPECT_LT(bar->height(), captioned) << at;
            EXPECT_GE(Twips_FromPixels(bar->height()), 630) << at;
            expectWholeButtons(bar, (at + ", no captions").c_str());

            // A larger font chosen later (the display font) grows the bar with it.
            m.TurnOnCaptions();
            QFont larger = font;
            larger.setPointSize(points + 8);
            // Set on the window and not on the application, so the bar receives it by inheritance
            // while it is already shown. The largest size tried is 22 + 8 = 30 points.
            window.setFont(larger);
            QApplication::processEvents();
            expectWholeButtons(bar, (at + ", then larger").c_str());
        }
    }
    QApplication::setFont(before);
}

} // namespace

} // namespace tarvo_test_ToolBarManager
