// The main window's Edit Scenery command opens the scenery window in the
// document area, a new one on every use, with its list in the focus.
#include "AppTest.h"

#include "contentwindows/frmScenery_Edit.h"
#include "mainwindow/frmControl.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tarvo_test_SceneryWindowOpening {

TEST_F(AppTest, EditSceneryOpensANewSceneryWindowOnEveryUse)
{
    ASSERT_NE(startUp(), nullptr);
    frmScenery_Edit_Register();
    main->mnuScenery_Click();
    main->mnuScenery_Click();
    processEvents();

    QList<frmScenery_Edit *> windows;
    for (QMdiSubWindow *sub : main->mdiArea->subWindowList())
        if (auto *scenery = qobject_cast<frmScenery_Edit *>(sub->widget()))
            windows.append(scenery);
    ASSERT_EQ(windows.size(), 2);
    EXPECT_NE(windows[0]->Presenter(), windows[1]->Presenter());
    for (frmScenery_Edit *window : windows) {
        EXPECT_EQ(window->lvwScenery->count(), 2); // the fixture's library
        EXPECT_TRUE(window->windowTitle().startsWith("Edit Scenery - "));
    }
    EXPECT_TRUE(windows[1]->lvwScenery->isAncestorOf(windows[1]->focusWidget()));
    EXPECT_FALSE(StatusBar_Panel(main->ControlStatusBar, "Primary")->text().contains("not available"));
    Forms_Factory_Register(QStringLiteral("frmScenery_Edit"), nullptr);
}

} // namespace tarvo_test_SceneryWindowOpening
