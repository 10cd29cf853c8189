// Placement helpers, the data-change broadcast and the open-window list.
#include "UiTestSupport.h"

#include "common/modErrors.h"
#include "common/modWindowList.h"
#include "startup/modGlobals_App.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"
#include "ui/modRoutines_Form.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QPointer>

#include <memory>

namespace tarvo_test_WindowRoutines {

namespace {

using WindowRoutinesTest = UiTest;

std::unique_ptr<TestForm> shownWindow(qint32 width, qint32 height, const QString &name = "frmTest")
{
    auto window = std::make_unique<TestForm>(name);
    window->show();
    Form_Width_Put(window.get(), width);
    Form_Height_Put(window.get(), height);
    return window;
}

TEST_F(WindowRoutinesTest, SizeMenuOffersWhatTheWindowAllows)
{
    struct Case {
        const char *what;
        qint32 width, height;
        bool maximise;
        QStringList menu;
    };
    const Case cases[] = {
        {"normal", 9000, 7000, false, {"&Center", "&Default", "&Larger", "&Smaller"}},
        {"at default", 8010, 6000, false, {"&Center", "!&Default", "&Larger", "!&Smaller"}},
        {"maximised", 9000, 7000, true, {"!&Center", "&Default", "!&Larger", "&Smaller"}},
        {"at work area", AreaWidth, AreaHeight, false, {"&Center", "&Default", "!&Larger", "&Smaller"}},
    };
    answerPopups([](QMenu *) { return nullptr; });
    for (const Case &c : cases) {
        auto window = shownWindow(c.width, c.height);
        if (c.maximise)
            Form_WindowState_Set(window.get(), 2);
        bool sync = true;
        Form_SizeMenu_Show(window.get(), 2, 8010, 5010, 6000, 4005, sync, QString(), nullptr);
        ASSERT_FALSE(popups.isEmpty());
        EXPECT_EQ(popups.last(), c.menu) << c.what;
        EXPECT_TRUE(sync) << "without a sync item the flag is left alone";
    }
    // Only the right button opens it.
    auto window = shownWindow(9000, 7000);
    bool sync = false;
    const qsizetype before = popups.size();
    Form_SizeMenu_Show(window.get(), 1, 8010, 5010, 6000, 4005, sync, QString(), nullptr);
    EXPECT_EQ(popups.size(), before);
}

TEST_F(WindowRoutinesTest, SizeMenuCommands)
{
    // Default and Smaller return a maximised window to normal.
    auto window = shownWindow(9000, 7000);
    Form_WindowState_Set(window.get(), 2);
    choosePopupCaption("&Default");
    bool sync = false;
    Form_SizeMenu_Show(window.get(), 2, 8010, 5010, 6000, 4005, sync, QString(), nullptr);
    EXPECT_EQ(Form_WindowState_Get(window.get()), 0);
    EXPECT_EQ(Form_Width_Get(window.get()), 8010);
    EXPECT_EQ(Form_Left_Get(window.get()), (AreaWidth - 8010) / 2);

    // Larger stops at the work area; Smaller at the minimum.
    Form_Size_Set(window.get(), 15000, 12000);
    choosePopupCaption("&Larger");
    Form_SizeMenu_Show(window.get(), 2, 8010, 5010, 6000, 4005, sync, QString(), nullptr);
    EXPECT_EQ(Form_Width_Get(window.get()), AreaWidth);
    EXPECT_EQ(Form_Height_Get(window.get()), AreaHeight);

    Form_Size_Set(window.get(), 6000, 9000);
    choosePopupCaption("&Smaller");
    Form_SizeMenu_Show(window.get(), 2, 8010, 5010, 6000, 4005, sync, QString(), nullptr);
    EXPECT_EQ(Form_Width_Get(window.get()), 5010);
    EXPECT_EQ(Form_Height_Get(window.get()), 6030); // 9000 x 0.67
}

TEST_F(WindowRoutinesTest, PositionOverOwnerKeepsTheTitleBarOnTheScreen)
{
    auto owner = shownWindow(9000, 6000, "frmOwner");
    const qint32 screenHeight = Screen_Height_Get();
    // An owner near the bottom: the window's bottom edge stays on the screen.
    Form_Move(owner.get(), 600, screenHeight - 3000);
    auto window = shownWindow(4500, 3000);
    Form_PositionOverOwner(window.get(), owner.get());
    EXPECT_EQ(Form_Top_Get(window.get()), screenHeight - 3000);
    EXPECT_EQ(Form_Left_Get(window.get()), 600 + 4500 - 2250);

    // Taller than the screen: the top stays on the screen.
    Form_Height_Put(window.get(), screenHeight + 3000);
    Form_PositionOverOwner(window.get(), owner.get());
    EXPECT_EQ(Form_Top_Get(window.get()), 0); // 1 twip, as near as a pixel goes
}

TEST_F(WindowRoutinesTest, ChangeLevelBroadcast)
{
    struct Case { const char *name; const char *tag; const char *after; };
    const Case cases[] = {
        {"frmLower", "10", "10"},
        {"frmHigher", "30", "10"}, // a different pending level: everything rebuilds
        {"frmSame", "20", "20"},
        {"frmEmpty", "", "20"},
        {"frmZero", "0", "20"},
        {"frmWord", "busy", "busy"},
        {"frmSkipped", "", ""},
    };
    std::vector<std::unique_ptr<TestForm>> windows;
    QWidget *skipped = nullptr;
    for (const Case &c : cases) {
        windows.push_back(std::make_unique<TestForm>(c.name));
        windows.back()->Tag = c.tag;
        if (QLatin1String(c.name) == QLatin1String("frmSkipped"))
            skipped = windows.back().get();
    }
    frmContextMenus emptyHost, choiceHost;
    choiceHost.Tag = "&Validate";

    Forms_ChangeLevel_Set(20, skipped);
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(windows[i]->Tag, cases[i].after) << cases[i].name;
    EXPECT_EQ(emptyHost.Tag, "");
    EXPECT_EQ(choiceHost.Tag, "&Validate");

    // Without a window to skip, every empty Tag gets the level.
    Forms_ChangeLevel_Set(40);
    EXPECT_EQ(windows.back()->Tag, "40");
}

// A window that rebuilds on any pending level: it notes the level and empties
// its Tag; a rebuild may take the focus into one of its controls.
class LevelForm : public TestForm
{
  public:
    explicit LevelForm(const QString &name) : TestForm(name), box(new QLineEdit(this)) {}
    QLineEdit *box;
    QStringList acted;
    bool takesFocus = true;
    static inline QStringList order;
    void Form_ChangeLevel_Act() override
    {
        acted << Tag;
        order << objectName();
        Tag.clear();
        if (takesFocus)
            box->setFocus();
    }
};

TEST_F(WindowRoutinesTest, TheEndOfARunActsOnThePendingLevelOfEveryShownWindow)
{
    TestForm main("frmControl");
    main.resize(900, 700);
    QMdiArea area(&main);
    area.resize(900, 700);
    main.show();
    MdiArea_Install(&area);
    const auto uninstall = qScopeGuard([] { MdiArea_Install(nullptr); });
    auto *behind = new LevelForm("frmBehind");
    behind->setMDIChild(true);
    behind->Form_Show();
    auto *current = new LevelForm("frmCurrent");
    current->setMDIChild(true);
    current->Form_Show();
    // A loaded window that is not shown acts when it is.
    LevelForm hidden("frmHidden");
    // The run's own window outside the area (its results) is up meanwhile.
    auto results = std::make_unique<TestForm>("frmProcessResults");
    results->show();
    results->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(area.currentSubWindow()->widget(), current);
    current->acted.clear();
    behind->acted.clear();
    LevelForm::order.clear();
    // The user was in the current window's box; its rebuild leaves the focus
    // where it is, the rebuild behind takes it into its own box.
    current->box->setFocus();
    current->takesFocus = false;

    Forms_ChangeLevel_Set(10);
    results.reset();
    Forms_ChangeLevel_ActOnOpen();
    EXPECT_EQ(current->acted, QStringList{"10"});
    EXPECT_EQ(behind->acted, QStringList{"10"});
    // The window the user works in acts last and stays the current one.
    EXPECT_EQ(LevelForm::order, (QStringList{"frmBehind", "frmCurrent"}));
    EXPECT_EQ(area.currentSubWindow()->widget(), current);
    // The main window active again: the user is back in the box.
    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
    EXPECT_EQ(area.currentSubWindow()->widget(), current);
    EXPECT_EQ(QApplication::focusWidget(), current->box);
    EXPECT_TRUE(hidden.acted.isEmpty());
    EXPECT_EQ(hidden.Tag, "10");

    // Nothing pending any more: a second run end does nothing.
    Forms_ChangeLevel_ActOnOpen();
    EXPECT_EQ(current->acted.size(), 1);
    EXPECT_EQ(behind->acted.size(), 1);
}

TEST_F(WindowRoutinesTest, ErrorReportListsAnOpenMdiChild)
{
    OpenWindows_Install();
    TestForm main("frmControl");
    main.setWindowTitle("Tarvo! Pro");
    QMdiArea area(&main);
    MdiArea_Install(&area);
    EXPECT_FALSE(MDIChildren_Count());

    auto *child = new TestForm("frmAddons_WorkWith");
    child->setWindowTitle("Installed Addons");
    child->setMDIChild(true);
    child->Form_Show();
    EXPECT_TRUE(MDIChildren_Count());

    const QString report = Error_Report_Text(nullptr, 5, "Invalid procedure call or argument");
    EXPECT_TRUE(report.contains("\t1. frmControl (Tarvo! Pro)\r\n\t2. frmAddons_WorkWith (Installed Addons)\r\n"))
        << report.toStdString();

    // Unloaded, it leaves the list at once.
    child->Form_Unload();
    QStringList list;
    Forms_List_Get(list);
    EXPECT_EQ(list, QStringList{"1. frmControl (Tarvo! Pro)"});
    MdiArea_Install(nullptr);
    WindowList_Install(nullptr);
}

TEST_F(WindowRoutinesTest, UnloadAllButMain)
{
    auto *main = new TestForm(" FRMControl ");
    auto *keep = new TestForm("frmScenery_Edit");
    auto *other = new TestForm("frmAircraft_Edit");
    auto *hiding = new TestForm("frmColumns_Customize");
    hiding->setHidesOnClose(true);
    QPointer<QWidget> pMain(main), pKeep(keep), pOther(other), pHiding(hiding);

    Forms_UnloadAllButMain("  FRMSCENERY_EDIT ", false);
    processEvents();
    EXPECT_TRUE(pMain);
    EXPECT_TRUE(pKeep);
    EXPECT_FALSE(pOther);
    EXPECT_FALSE(pHiding) << "a dialog that hides is unloaded while all windows close";
    EXPECT_FALSE(ProgramUnloading);

    Forms_UnloadAllButMain(QString(), true);
    processEvents();
    EXPECT_FALSE(pMain);
    EXPECT_FALSE(pKeep);
}

TEST_F(WindowRoutinesTest, HidingDialogHidesUntilTrulyUnloaded)
{
    auto *dialog = new TestForm("frmColumns_Customize");
    QPointer<TestForm> guard(dialog);
    dialog->setHidesOnClose(true);
    dialog->show();
    dialog->close();
    processEvents();
    ASSERT_TRUE(guard);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->mboolExitTypeCancel);
    EXPECT_TRUE(OpenWindows_List().contains(dialog));

    dialog->setProperty("mboolForm_PerformTrueUnload", true);
    EXPECT_TRUE(dialog->mboolPerformTrueUnload);
    dialog->Form_Unload();
    processEvents();
    EXPECT_FALSE(guard);
}

TEST_F(WindowRoutinesTest, RestoringAMinimisedPlacementGivesBackTheFallback)
{
    auto window = shownWindow(9000, 7000);
    qint16 state = 1;
    qint32 width = 12000, height = 9000, top = 300, left = 600;
    Form_WindowState_Restore(window.get(), state, width, height, top, left, 8010, 6000, nullptr);
    EXPECT_EQ((QList<qint32>{state, width, height, top, left}), (QList<qint32>{0, 8010, 6000, 0, 0}));
    EXPECT_EQ(Form_WindowState_Get(window.get()), 0);
}

} // namespace

} // namespace tarvo_test_WindowRoutines
