// The install wizard at the keyboard alone: each page opens with the keys in
// its own list or box, Enter in the options page's name box is OK, and a page
// left without OK gives the keys back to its step's button in the wizard.
#include "InstallWizardTest.h"

#include "common/HTMLHelp.h"
#include "installwizard/frmInstall_ConfigureOptions.h"
#include "installwizard/modInstallWizardForms.h"
#include "support/KeyboardUser.h"
#include "ui/ListView.h"

#include <QLineEdit>

namespace tarvo_test_WizardKeys {

namespace {

class RecordingHelp : public IHelpService
{
public:
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;
};

class WizardKeysTest : public InstallWizardTest
{
protected:
    void SetUp() override
    {
        InstallWizardTest::SetUp();
        InstallWizard_Forms_Register();
        registeredPages << QStringLiteral("frmInstall_Wizard");
        for (const InstallWizardStep &step : InstallWizardSteps())
            if (!step.pageName.isEmpty())
                registeredPages << step.pageName;
        helpBefore = HelpService_Install(&help);
        frame = open();
        ASSERT_TRUE(Window_ShownForUser(frame));
    }
    void TearDown() override
    {
        HelpService_Install(helpBefore);
        InstallWizardTest::TearDown();
    }

    RecordingHelp help;
    IHelpService *helpBefore = nullptr;
    frmInstall_Wizard *frame = nullptr;
};

TEST_F(WizardKeysTest, EveryPageOpensWithTheKeysInItsOwnListOrBox)
{
    takeIn(frame, aircraftAndSoundFolder());
    const QStringList pages = frame->msarraySteps.mid(1);
    ASSERT_EQ(pages, QStringList({"Configure &Aircraft", "Configure &Sound", "Installation &Options",
                                  "Installation S&ummary"}));
    for (const QString &caption : pages) {
        SCOPED_TRACE(caption.toStdString());
        QPointer<QWidget> focused;
        onModal = [&focused](CFormBase *page) {
            ASSERT_TRUE(Window_ShownForUser(page));
            focused = QApplication::focusWidget();
            page->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        };
        frame->StepButton(caption)->click();
        onModal = nullptr;
        CInstallWizardPage *page = frame->SubForm_Get(caption);
        ASSERT_TRUE(page && focused);
        EXPECT_TRUE(page->isAncestorOf(focused)) << focused->objectName().toStdString() << " in "
                                                 << focused->window()->objectName().toStdString();
        EXPECT_FALSE(qobject_cast<QPushButton *>(focused.data())) << focused->objectName().toStdString();
        if (auto *options = qobject_cast<frmInstall_ConfigureOptions *>(page)) {
            EXPECT_EQ(focused, options->txtAddonName);
        } else if (auto *items = page->findChild<ListView *>(QStringLiteral("lvwAddonItems"))) {
            EXPECT_TRUE(items->isAncestorOf(focused)) << focused->objectName().toStdString();
        }
    }

    // On the options page, opened afresh, Enter is OK.
    frame->SubForm_Unload(QStringLiteral("Installation &Options"));
    bool accepted = false;
    onModal = [&accepted](CFormBase *page) {
        ASSERT_TRUE(Window_ShownForUser(page));
        Keyboard_Type(Qt::Key_Return);
        accepted = !page->isVisible() && !page->mboolExitTypeCancel;
        page->hide();
    };
    frame->StepButton(QStringLiteral("Installation &Options"))->click();
    onModal = nullptr;
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(help.topics.isEmpty()) << help.topics.first();
}

TEST_F(WizardKeysTest, APageLeftWithoutOkGivesTheKeysBackToItsStepButton)
{
    // OK on the file selection, reached by Enter: the keys go to the step
    // made current.
    const QString folder = aircraftAndSoundFolder();
    onModal = [folder](CFormBase *window) {
        ASSERT_TRUE(Window_ShownForUser(window));
        acceptFolder(window, folder);
    };
    frame->cmdCurrentStep->setFocus();
    Keyboard_Type(Qt::Key_Return);
    onModal = nullptr;
    QPushButton *aircraft = frame->StepButton(QStringLiteral("Configure &Aircraft"));
    ASSERT_TRUE(frame->mCAddonInstallationDetails);
    EXPECT_TRUE(Window_ActiveSoon(frame));
    EXPECT_EQ(QApplication::focusWidget(), aircraft);

    // Left by Escape, by Cancel and by its close box, the page gives the
    // keys back to its step's button: Enter opens it again.
    const std::function<void(CFormBase *)> waysOut[] = {
        [](CFormBase *) { Keyboard_Type(Qt::Key_Escape); },
        [](CFormBase *page) { page->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); },
        [](CFormBase *page) { page->close(); },
    };
    int way = 0;
    for (const auto &out : waysOut) {
        SCOPED_TRACE(way++);
        modalShown.clear();
        onModal = [&out](CFormBase *page) {
            ASSERT_TRUE(Window_ShownForUser(page));
            out(page);
        };
        Keyboard_Type(Qt::Key_Return);
        onModal = nullptr;
        ASSERT_EQ(modalShown, QStringList{"frmInstall_ConfigureAircraft"});
        EXPECT_TRUE(frame->SubForm_Get(QStringLiteral("Configure &Aircraft"))->mboolExitTypeCancel);
        EXPECT_TRUE(Window_ActiveSoon(frame));
        EXPECT_EQ(QApplication::focusWidget(), aircraft);
    }
}

} // namespace

} // namespace tarvo_test_WizardKeys
