// Saved placement, minimum size, size menu and centring of the windows that
// share CFormSupport.
#include "UiTestSupport.h"

#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormSupport.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include <memory>

namespace tarvo_test_FormSupport {

namespace {

// Each test stores a placement text if it needs one, builds a window with makeWindow, calls
// CommonPreparations and compares the result through placement. The stored text and the list share
// one order: state, width, height, top, left. State 0 is normal, 1 minimised and 2 maximised.
class FormSupportTest : public UiTest
{
protected:
    // A window with its CFormSupport, minimum 7095 x 4500, default 9000 x 6000.
    TestForm *makeWindow(const QString &section = QStringLiteral("frmTest"))
    {
        // The caller owns the window and must delete or unload it.
        auto *window = new TestForm;
        window->setWindowTitle(QStringLiteral("Test"));
        new QLineEdit(window); // a control that takes key presses
        support = new CFormSupport(window);
        support->lngForm_Width_Min = 7095;
        support->lngForm_Height_Min = 4500;
        support->lngForm_Width_Default = 9000;
        support->lngForm_Height_Default = 6000;
        support->sRegistrySection = section;
        // Comes last, when limits, defaults and section are set. A test can still change the
        // support's fields before it calls CommonPreparations.
        support->setFrmHost(window);
        return window;
    }
    static void store(const QString &text) { Registry_SaveSetting("frmTest", "Window State", text); }
    // The fallback text tells a value that was never saved from one saved empty.
    static QString stored() { return Registry_GetSetting("frmTest", "Window State", "<none>"); }
    static QList<qint32> placement(QWidget *w)
    {
        return {Form_WindowState_Get(w), Form_Width_Get(w), Form_Height_Get(w), Form_Top_Get(w), Form_Left_Get(w)};
    }

    // Belongs to the window made last; use it only while that window lives.
    CFormSupport *support = nullptr;
};

TEST_F(FormSupportTest, SavedPlacementIsRestoredAndSavedOnUnload)
{
    // Reads as normal state, 11415 wide, 6885 high, top 300, left 600.
    store("0,11415,6885,300,600");
    // A guarded pointer, not an owning one, because Form_Unload leads to the window's destruction
    // and the test checks for it.
    QPointer<TestForm> window = makeWindow();
    support->CommonPreparations();
    EXPECT_EQ(placement(window), (QList<qint32>{0, 11415, 6885, 300, 600}));
    EXPECT_EQ(window->prepareToShow, 1);

    window->show();
    // Form_Move takes left before top, whereas the saved text has top before left: 1200, 450 is
    // stored as 450,1200.
    Form_Move(window, 1200, 450);
    Form_Width_Put(window, 12000);
    // Drops texts from the opening, so the last check sees only what unloading sends.
    status.primaryTexts.clear();
    window->Form_Unload();
    EXPECT_EQ(window->settingsSave, 1);
    processEvents();
    EXPECT_TRUE(window.isNull());
    // Width, top and left are the changed ones; the height 6885 was not touched and comes back as
    // it was read.
    EXPECT_EQ(stored(), "0,12000,6885,450,1200");
    // Unloading clears the main window's status text.
    EXPECT_EQ(status.primaryTexts, QStringList{QString()});
}

TEST_F(FormSupportTest, FirstOpeningAndDamagedValuesGiveTheDefaultSizeCentred)
{
    // No value, a value of the wrong shape, a minimised window: all open at
    // the default size, centred in the work area (no main window here).
    for (const char *value : {"", "1,2,3", "1,20000,9000,300,600"}) {
        if (*value)
            store(value);
        std::unique_ptr<TestForm> window(makeWindow());
        support->CommonPreparations();
        // The third value shows that a minimised state discards its size and position too: 20000 x
        // 9000 is not used.
        EXPECT_EQ(placement(window.get()),
                  (QList<qint32>{0, 9000, 6000, (AreaHeight - 6000) / 2, (AreaWidth - 9000) / 2}))
            << value;
    }
}

TEST_F(FormSupportTest, MaximisedStateReopensMaximised)
{
    store("2,9000,7000,300,600");
    std::unique_ptr<TestForm> window(makeWindow());
    support->CommonPreparations();
    EXPECT_EQ(Form_WindowState_Get(window.get()), 2);
}

TEST_F(FormSupportTest, PlacementIsKeptInsideTheWorkArea)
{
    // Too small, too large, and saved at the far right: the title bar comes
    // back inside the work area.
    struct Case { const char *value; QList<qint32> expected; };
    // In order: width 6000 rises to 7095 while height 5010 is above its minimum; an oversized
    // window shrinks to the area and its left moves from 600 to 0; left 19000 moves back until the
    // right edge fits; top 14300 moves up only until 450 twips remain in the area; negative
    // positions become 0. The bottom may stick out, as the second case keeps top 300 at full
    // height.
    const Case cases[] = {
        {"0,6000,5010,300,600", {0, 7095, 5010, 300, 600}},
        {"0,30000,20000,300,600", {0, AreaWidth, AreaHeight, 300, 0}},
        {"0,9000,6000,300,19000", {0, 9000, 6000, 300, AreaWidth - 9000}},
        {"0,9000,6000,14300,600", {0, 9000, 6000, AreaHeight - 450, 600}},
        {"0,9000,6000,-300,-600", {0, 9000, 6000, 0, 0}},
    };
    for (const Case &c : cases) {
        store(c.value);
        std::unique_ptr<TestForm> window(makeWindow());
        support->CommonPreparations();
        window->show();
        EXPECT_EQ(placement(window.get()), c.expected) << c.value;
        window->hide();
    }
}

TEST_F(FormSupportTest, EmptySectionNeitherReadsNorSaves)
{
    store("0,11415,6885,300,600");
    QPointer<TestForm> window = makeWindow(QString());
    support->CommonPreparations();
    // The default width of 9000, not the stored 11415, shows that the saved text was not read.
    EXPECT_EQ(Form_Width_Get(window), 9000);
    window->show();
    // A changed width makes sure that a save would alter the stored text.
    Form_Width_Put(window, 10005);
    window->Form_Unload();
    processEvents();
    EXPECT_EQ(stored(), "0,11415,6885,300,600");
}

TEST_F(FormSupportTest, MdiChildOpensMaximisedWhenTheSettingSaysSo)
{
    QMdiArea area;
    area.resize(900, 700);
    MdiArea_Install(&area);
    // The saved state is normal, so only the setting can make this window open maximised.
    store("0,9000,6000,300,600");
    MDIOpenMaximized = true;
    // Declared after the area and therefore destroyed before it, so the area cannot delete a
    // window that the unique_ptr still owns.
    std::unique_ptr<TestForm> window(makeWindow());
    window->setMDIChild(true);
    support->CommonPreparations();
    window->Form_Show();
    EXPECT_EQ(Form_WindowState_Get(window.get()), 2);
    // The area is a local, so it must be taken out before it goes out of scope.
    MdiArea_Install(nullptr);
}

TEST_F(FormSupportTest, MinimumSizeIsEnforcedOnResize)
{
    std::unique_ptr<TestForm> window(makeWindow());
    support->CommonPreparations();
    window->show();
    // Opening may already have counted layout passes; from here on only the resizes below count.
    window->resizeFinalPositions = 0;
    // Both values lie under the minimum, so the width goes from 6000 back to 7095 and the height
    // from 3000 to 4500.
    Form_Width_Put(window.get(), 6000);
    Form_Height_Put(window.get(), 3000);
    EXPECT_EQ(Form_Width_Get(window.get()), 7095);
    EXPECT_EQ(Form_Height_Get(window.get()), 4500);
    EXPECT_GT(window->resizeFinalPositions, 0);

    // With a minimum of 0 the size handling is off.
    support->lngForm_Width_Min = 0;
    Form_Width_Put(window.get(), 6000);
    EXPECT_EQ(Form_Width_Get(window.get()), 6000);
}

TEST_F(FormSupportTest, F11CentresAndF12OpensTheSizeMenu)
{
    std::unique_ptr<TestForm> window(makeWindow());
    support->CommonPreparations();
    window->show();
    // Starts off centre and at a width other than the default, so both F11 and the menu choice
    // have a visible effect.
    Form_Move(window.get(), 0, 0);
    Form_Width_Put(window.get(), 12000);
    auto *edit = window->findChild<QLineEdit *>();

    QTest::keyClick(edit, Qt::Key_F11);
    EXPECT_EQ(Form_Left_Get(window.get()), (AreaWidth - 12000) / 2);

    // The choice is set before the key press, because the menu is answered while the key is being
    // handled.
    choosePopupCaption("&Default");
    QTest::keyClick(edit, Qt::Key_F12);
    ASSERT_EQ(popups.size(), 1); // once, though the key passed through the edit box
    EXPECT_EQ(popups.at(0), (QStringList{"&Center", "&Default", "&Larger", "&Smaller"}));
    EXPECT_EQ(Form_Width_Get(window.get()), 9000);
    EXPECT_EQ(Form_Height_Get(window.get()), 6000);

    // Right click on the background opens it; on a control it does not.
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(window->width() - 2, window->height() - 2));
    EXPECT_EQ(popups.size(), 2);
    QTest::mouseClick(edit, Qt::RightButton);
    EXPECT_EQ(popups.size(), 2);

    // No minimum: F11, F12 and the right click do nothing.
    support->lngForm_Height_Min = 0;
    // Off centre again, so that an F11 that still worked would change the left position.
    Form_Move(window.get(), 0, 0);
    QTest::keyClick(edit, Qt::Key_F12);
    QTest::keyClick(edit, Qt::Key_F11);
    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(window->width() - 2, window->height() - 2));
    EXPECT_EQ(popups.size(), 2);
    EXPECT_EQ(Form_Left_Get(window.get()), 0);
}

TEST_F(FormSupportTest, SyncItemSynchronisesOnce)
{
    std::unique_ptr<TestForm> window(makeWindow());
    // A sync text adds a fifth entry to the four of the size menu.
    support->sSyncText = "Synchronize all Install Wizard window sizes";
    support->CommonPreparations();
    window->show();
    auto *edit = window->findChild<QLineEdit *>();

    choosePopupCaption("Synchronize all Install Wizard window sizes");
    QTest::keyClick(edit, Qt::Key_F12);
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups.at(0).size(), 5);
    EXPECT_EQ(window->syncSubFormSizes, 1);
    // The response flag is down again after the choice has been carried out; the keys below check
    // that the sync is not repeated.
    EXPECT_FALSE(support->boolSyncResponse);

    // Further keys do not write the pages' placements again.
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(window->syncSubFormSizes, 1);
}

} // namespace

} // namespace tarvo_test_FormSupport
