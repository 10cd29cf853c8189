// Addons > Installed Addons left open while the add-on is installed through
// File > Install an Addon and removed through File > Remove an Addon: the
// list follows each run as soon as it ends, though the window is not the
// active one while the run's own windows are up.
#include "E2ETest.h"

#include "browser/frmAddons_WorkWith.h"
#include "common/modMessages.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "ui/CFormBase.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tarvo_test_OpenAddonList {

namespace {

// What a desktop does around each message box, which the offscreen platform
// leaves out: the box takes the activation and, as it closes, the main window
// gets it back, and with it the focus, which passes from a disabled window to
// the next one of the main window's area. Answers come from the script below.
class DesktopMessageBoxes : public IMessageService
{
public:
    explicit DesktopMessageBoxes(QWidget *mainWindow)
        : m_main(mainWindow), m_next(MessageService_Get()), m_before(MessageService_Install(this))
    {
    }
    ~DesktopMessageBoxes() override { MessageService_Install(m_before); }
    DesktopMessageBoxes(const DesktopMessageBoxes &) = delete;
    DesktopMessageBoxes &operator=(const DesktopMessageBoxes &) = delete;

    int msgBox(const QString &prompt, int style, const QString &title, int helpTopic) override
    {
        QWidget box;
        box.show();
        box.activateWindow();
        E2E_ProcessEvents();
        const int answer = m_next->msgBox(prompt, style, title, helpTopic);
        box.hide();
        if (m_main)
            m_main->activateWindow();
        E2E_ProcessEvents();
        return answer;
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                     bool *cancelled) override
    {
        return m_next->inputBox(prompt, title, defaultText, cancelled);
    }

private:
    QPointer<QWidget> m_main;
    IMessageService *m_next;
    IMessageService *m_before;
};

class OpenAddonListTest : public E2ETest
{
public:
    frmAddons_WorkWith *installedAddons_Open()
    {
        main->mnuInstalledAddons_Click();
        E2E_ProcessEvents();
        for (QWidget *w : QApplication::allWidgets())
            if (auto *list = qobject_cast<frmAddons_WorkWith *>(w))
                return list;
        return nullptr;
    }
    static QStringList listed(const frmAddons_WorkWith *list)
    {
        QStringList names;
        for (int r = 0; r < list->lvwAddons->count(); ++r)
            names << list->lvwAddons->item(r)->text();
        return names;
    }
    static QWidget *currentWindow()
    {
        QMdiSubWindow *sub = MdiArea_Get() ? MdiArea_Get()->currentSubWindow() : nullptr;
        return sub ? sub->widget() : nullptr;
    }
};

} // namespace

TEST_F(OpenAddonListTest, TheListShowsTheAddonOnceItsInstallationEndsAndDropsItOnceItsRemovalEnds)
{
    ASSERT_TRUE(startUp());
    frmAddons_WorkWith *list = installedAddons_Open();
    ASSERT_TRUE(list);
    EXPECT_TRUE(listed(list).isEmpty());

    // The install wizard is a window of its own, over the main window.
    frmInstall_Wizard *install = installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"));
    ASSERT_TRUE(install);
    const QString installed = installWizard_Finish(install);
    ASSERT_TRUE(installed.startsWith(QStringLiteral("Installation Results"))) << installed.toStdString();
    const QList<E2ERecordedAddon> addons = recordedAddons();
    ASSERT_EQ(addons.size(), 1);
    EXPECT_EQ(currentWindow(), list);
    EXPECT_EQ(listed(list), QStringList{addons.first().name});

    // The removal on its own, from a list that shows the add-on: the removal
    // wizard opens in the main window over the list and runs; the list comes
    // back to the fore while the run's boxes come and go.
    list->cmdRebuild->click();
    ASSERT_EQ(listed(list), QStringList{addons.first().name});
    ASSERT_GT(list->lvwAddonItems->count(), 0);
    main->activateWindow();
    E2E_ProcessEvents();
    const DesktopMessageBoxes desktop(main);
    bool listWasCurrent = true;
    beforeRemovalFinish = [&] { listWasCurrent = currentWindow() == list; };
    ASSERT_TRUE(remove(addons.first().key));
    EXPECT_FALSE(listWasCurrent);
    EXPECT_TRUE(recordedAddons().isEmpty());
    EXPECT_TRUE(listed(list).isEmpty()) << listed(list).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(list->lvwAddonItems->count(), 0);
}

} // namespace tarvo_test_OpenAddonList
