// The demo's aircraft as Edit Aircraft shows them: every aircraft of the demo
// simulator, and those its aircraft add-ons bring, has every file its
// configuration names, so the window finds no problem until the user changes
// something.
#include "E2ETest.h"

#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "contentwindows/frmAircraft_Edit.h"
#include "mainwindow/frmControl.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tarvo_test_DemoAircraft {

namespace {

frmAircraft_Edit *aircraftWindow_Find()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *found = qobject_cast<frmAircraft_Edit *>(w); found && !found->property("seen").toBool())
            return found;
    return nullptr;
}

class DemoAircraftTest : public E2ETest
{
public:
    // Every aircraft row of a new Edit Aircraft window with what its report
    // says, for those the window finds a problem with.
    QStringList aircraftProblems(QStringList *titles)
    {
        main->mnuEditAircraft_Click();
        E2E_ProcessEvents();
        frmAircraft_Edit *window = aircraftWindow_Find();
        if (!window) {
            ADD_FAILURE() << "no Edit Aircraft window";
            return {};
        }
        CProcessQueue &queue = *window->Presenter()->colProcessQueue;
        const auto drain = [&queue] {
            for (int i = 0; i < 60 && !queue.queue().isEmpty(); ++i)
                queue.tick();
        };
        window->setProperty("seen", true);
        drain();
        QStringList problems;
        ListView *list = window->lvwAircraft;
        for (int row = 0; row < list->count(); ++row) {
            const QString title = list->item(row)->text();
            titles->append(title);
            list->setSelectedRows({row});
            window->Presenter()->CControlMgr_lvwAircraft->mlvwAircraft_Click();
            drain();
            if (!window->cmdRepair->isHidden())
                problems << title + QStringLiteral(": ") + window->txtMessages->toPlainText();
        }
        window->Form_Unload();
        E2E_ProcessEvents();
        return problems;
    }
};

TEST_F(DemoAircraftTest, EveryDemoAircraftIsHealthyAndStaysSoWithTheDemoAircraftAddons)
{
    ASSERT_TRUE(world.isValid()) << world.error().toStdString();
    ASSERT_TRUE(startUp());
    QStringList titles;
    EXPECT_EQ(aircraftProblems(&titles), QStringList());
    for (const char *stock : {"Boeing 737-800 Demo", "Cessna 172 Skyhawk", "Bell 206"})
        EXPECT_TRUE(titles.contains(QLatin1String(stock)))
            << stock << " not listed: " << titles.join(", ").toStdString();

    // The repaint becomes a variant of the B737; the Skylane brings two.
    for (const char *addon : {"Demo B737 Repaint.zip", "Demo Cessna 182.zip"}) {
        frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), QString::fromLatin1(addon));
        ASSERT_TRUE(wizard) << addon;
        installWizard_Finish(wizard);
    }
    QStringList after;
    EXPECT_EQ(aircraftProblems(&after), QStringList());
    EXPECT_EQ(after.size(), titles.size() + 3) << after.join(", ").toStdString();
    shutDown();
}

} // namespace

} // namespace tarvo_test_DemoAircraft
