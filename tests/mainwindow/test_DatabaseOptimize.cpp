// The Optimize Database window: its settings rules, the closing of other
// windows, the repair question.
#include "MainWindowTest.h"

#include "database/modAddonDatabase_Optimize.h"
#include "database/modAddonDatabase_Supplied.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/frmDatabase_Optimize.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace tarvo_test_DatabaseOptimize {

namespace {

class DatabaseOptimizeTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Set after the base part, which resets and reloads the settings, so that each test starts
        // with the database in its own prefix.
        DatabasePath = fx.programFolder() + "Tarvopro.mdb";
        ASSERT_TRUE(Addon_Database_Supplied_InstallTo(DatabasePath));
    }
};

TEST_F(DatabaseOptimizeTest, BeginStoresTheAutomaticChoiceAndOptimises)
{
    struct Case {
        bool autoBefore;
        int factorBefore;
        bool choice;
        int factorAfter;
    };
    const Case cases[] = {
        {false, 0, true, 1}, // turned on from 0: 1
        {true, 2, true, 2},  // on at 2 stays 2
        {true, 3, false, 0}, // turned off: 0
        {false, 0, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.factorBefore);
        AutoOptimize = c.autoBefore;
        OptimizationFactor = qint16(c.factorBefore);
        // Any value but 0 would do: the 0 expected after OK then proves that the history was
        // reset.
        OptimizationHistory = 7;
        // The backup file is the sign of a finished run, so one left by the previous case has to
        // go first.
        QFile::remove(Addon_Database_BackupPath());
        // The window is destroyed after OK, and the QPointer shows it by turning null once the
        // events have been processed.
        QPointer<frmDatabase_Optimize> window = new frmDatabase_Optimize;
        // The box shows the setting and the choice follows it without a click.
        EXPECT_EQ(window->chkAutoOptimize->isChecked(), c.autoBefore);
        EXPECT_EQ(window->autoOptimizeChoice(), c.autoBefore);
        // A click toggles the box, so it is made only where the choice differs from the setting,
        // as in the first and third case.
        if (c.choice != c.autoBefore)
            window->chkAutoOptimize->click();
        EXPECT_EQ(window->autoOptimizeChoice(), c.choice);
        window->show();
        QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        EXPECT_EQ(AutoOptimize, c.choice);
        EXPECT_EQ(OptimizationFactor, c.factorAfter);
        EXPECT_EQ(OptimizationHistory, 0);
        EXPECT_TRUE(QFileInfo::exists(Addon_Database_BackupPath())) << "the database was compacted";
        processEvents();
        EXPECT_FALSE(window);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DatabaseOptimizeTest, OpenWindowsAreClosedOnlyWhenTheUserAgrees)
{
    AutoOptimize = false;
    OptimizationFactor = 2;
    OptimizationHistory = 5;
    auto *child = new StandInWindow("frmScenery_Edit");
    child->setMDIChild(true);
    child->Form_Show();
    QPointer<StandInWindow> childGuard(child);

    QPointer<frmDatabase_Optimize> window = new frmDatabase_Optimize;
    // The box is changed before cancelling, so that the unchanged settings below prove that Cancel
    // stores nothing. Without this click they would be the same either way.
    window->chkAutoOptimize->click();
    boxes.plan(vbCancel);
    window->cmdOK->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, " Close open windows?");
    EXPECT_EQ(boxes.last().prompt, "All other windows must be closed before optimizing the database.\r\n\r\n"
                                   "Select OK to close them now or select Cancel to abort.");
    processEvents();
    EXPECT_FALSE(window);
    // Cancel closes the optimize window alone; the other window stays open and no backup is
    // written.
    EXPECT_TRUE(childGuard);
    EXPECT_FALSE(AutoOptimize);
    EXPECT_EQ(OptimizationFactor, 2);
    EXPECT_EQ(OptimizationHistory, 5);
    EXPECT_FALSE(QFileInfo::exists(Addon_Database_BackupPath()));

    // The first window is gone, so the second answer needs a new one. The child is still open,
    // which brings up the question again.
    window = new frmDatabase_Optimize;
    boxes.plan(vbOK);
    window->cmdOK->click();
    processEvents();
    EXPECT_FALSE(childGuard);
    EXPECT_FALSE(window);
    EXPECT_TRUE(QFileInfo::exists(Addon_Database_BackupPath()));
}

TEST_F(DatabaseOptimizeTest, ThoroughRepairNeedsAYes)
{
    frmDatabase_Optimize window;
    // The answers are used in order: No for the first click, which leaves the box clear, and Yes
    // for the second. The third click clears the box, so the count stays at 2.
    boxes.plan({vbNo, vbYes});
    window.chkRepair->click();
    EXPECT_FALSE(window.chkRepair->isChecked());
    EXPECT_EQ(boxes.last().title, "Warning");
    EXPECT_EQ(boxes.last().helpTopic, 1290);
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    window.chkRepair->click();
    EXPECT_TRUE(window.chkRepair->isChecked());
    window.chkRepair->click(); // clearing asks nothing
    EXPECT_EQ(boxes.count(), 2);
    window.mboolPerformTrueUnload = true;
}

} // namespace

} // namespace tarvo_test_DatabaseOptimize
