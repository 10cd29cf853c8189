// What every wizard page shares through its sub-form manager: sub-steps,
// the automatic advance, the Install box of a group, and the preparation
// for the next showing.
#include "InstallWizardTest.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "platform/Registry.h"
#include "startup/modSettingsAccessors.h"
#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QTabBar>

namespace tarvo_test_SubFormManager {

namespace {

// A page with sub-steps that records which one it was asked to show.
class SubStepPage : public InstallWizardTestPage
{
public:
    SubStepPage() : InstallWizardTestPage(QStringLiteral("frmInstall_ConfigurePanel")) {}
    // The request is recorded before the manager works out the neighbours, so `shown` keeps the
    // order in which sub-steps were asked for. The manager is used without a null check: SetUp has
    // to put it in place first.
    void Step_SetCurrent(const QString &sStepText) override
    {
        shown << sStepText;
        mCInstallWizardSubFormManager->Steps_Determine(sStepText);
    }
    QString FirstSubStep() const override { return QStringLiteral("framePanelType"); }
    QStringList shown;
};

// Fixture around one page and its sub-form manager. SetUp builds the objects; each test then calls
// setUp with the advance setting it wants before it uses the manager.
class SubFormManagerTest : public InstallWizardTest
{
protected:
    void SetUp() override
    {
        InstallWizardTest::SetUp();
        page = std::make_unique<SubStepPage>();
        // The controls are children of the page, so the page deletes them. The raw pointers kept
        // here are valid for as long as `page` is.
        previous = new QPushButton(page.get());
        next = new QPushButton(page.get());
        tabs = new QTabBar(page.get());
        list = new ListView(page.get());
        page->mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
        // Taken after the assignment above, because the page owns the manager and replacing it
        // would leave an older pointer dangling.
        manager = page->mCInstallWizardSubFormManager.get();
        manager->CAddonInstallationDetails = plan();
    }

    // A plan of two panels' files and a document.
    std::shared_ptr<CAddonInstallationDetails> plan()
    {
        auto result = FolderPlan(QStringLiteral("Panels"), {{"panel.cfg", "p", sim("Panel1\\")},
                                                            {"gauge.gau", "g", sim("Gauges\\")},
                                                            {"other.cfg", "p", sim("Panel2\\")},
                                                            {"readme.txt", "r", sim("Docs\\")}});
        // Panel numbers are matched to the files by position: panel.cfg and gauge.gau belong to
        // panel 1, other.cfg to panel 2, and readme.txt gets 0 for no panel. Reordering the files
        // above without this list would change what the Install box test marks.
        const QList<qint32> panels = {1, 1, 2, 0};
        int i = 0;
        for (const auto &e : result->CAddon_ItemGroup->colAddonItems)
            e.item->lngKey_AssociatedPanel = panels.value(i++);
        return result;
    }
    // Differs from the fixture's SetUp only in case. The registry value is written first because
    // Setup reads it into the manager; written later, it would not reach the manager of this test.
    void setUp(bool autoAdvance)
    {
        Registry_SaveBoolean(QStringLiteral("Addon Installation"),
                             QStringLiteral("Advance Addon Installation Wizard steps automatically"), autoAdvance);
        manager->frmHost = page.get();
        manager->enumAddonItemCategory = 1;
        manager->cmdPrevious = previous;
        manager->cmdNext = next;
        manager->lvwAddonItems = list;
        manager->stsbarForm = page->bar;
        // Creates the panels of the page's bar, among them "Primary", which the tests write to and
        // read back by name.
        StatusBar_Panels_Setup(page->bar);
        manager->Setup();
    }
    // Names of the files still marked for processing, in the order of the plan, so that a test can
    // compare them with a plain list.
    QStringList processed() const
    {
        QStringList names;
        for (const auto &e : manager->CAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
            if (e.item->boolProcess)
                names << e.item->sName;
        return names;
    }

    std::unique_ptr<SubStepPage> page;
    QPushButton *previous = nullptr, *next = nullptr;
    QTabBar *tabs = nullptr;
    ListView *list = nullptr;
    CInstallWizardSubFormManager *manager = nullptr;
};

TEST_F(SubFormManagerTest, SubStepsEnablePreviousAndNextByTheirNeighbours)
{
    setUp(false);
    // In this list frameDestinationFolder is at index 1, so its neighbours are index 0
    // (framePanelType) and index 2 (frameSetPicture) and both buttons are on. The first entry has
    // no previous step and the last no next one, which turns that button off.
    const QStringList three = {"framePanelType", "frameDestinationFolder", "frameSetPicture"};
    const struct
    {
        QStringList steps;
        QString current;
        QString previousStep, nextStep;
    } cases[] = {
        {{"framePanelType"}, "framePanelType", "", ""},
        {three, "framePanelType", "", "frameDestinationFolder"},
        {three, "frameDestinationFolder", "framePanelType", "frameSetPicture"},
        {three, "frameSetPicture", "frameDestinationFolder", ""},
        {three, "framesetpicture", "", ""}, // names are compared exactly
    };
    for (const auto &c : cases) {
        // Steps_Build replaces the list left by the round before; Steps_Determine then looks the
        // name up in the new one, so the two calls cannot be swapped.
        manager->Steps_Build(c.steps);
        manager->Steps_Determine(c.current);
        // The current step takes the name as given even when the list does not hold it, as
        // "framesetpicture" shows; just the neighbours stay empty.
        EXPECT_EQ(manager->sCurrentStep, c.current);
        EXPECT_EQ(manager->sPreviousStep, c.previousStep) << c.current.toStdString();
        EXPECT_EQ(manager->sNextStep, c.nextStep) << c.current.toStdString();
        EXPECT_EQ(previous->isEnabled(), !c.previousStep.isEmpty()) << c.current.toStdString();
        EXPECT_EQ(next->isEnabled(), !c.nextStep.isEmpty()) << c.current.toStdString();
    }
    // No sub-steps: the buttons keep their state.
    previous->setEnabled(true);
    // The last case left Previous disabled, so it is enabled by hand first. Otherwise a button
    // that stays as it was could not be told from one that was switched off.
    manager->Steps_Build({});
    EXPECT_TRUE(previous->isEnabled());
    // Without sub-steps the result is a list holding one empty name, not an empty list, so a loop
    // over it still runs once.
    EXPECT_EQ(manager->SubSteps(), QStringList{QString()});

    // Next and Previous show the neighbour and clear the page's status text.
    manager->Steps_Build(three);
    page->Step_SetCurrent("framePanelType");
    StatusBar_PanelText_Set("hint", page->bar, "Primary");
    // QPushButton::click does nothing on a disabled button, so this also depends on the step set
    // above having enabled Next. The hint written before it makes the clearing visible.
    next->click();
    EXPECT_EQ(page->shown.last(), "frameDestinationFolder");
    EXPECT_EQ(StatusBar_Panel(page->bar, "Primary")->text(), "");
    previous->click();
    EXPECT_EQ(page->shown.last(), "framePanelType");
}

TEST_F(SubFormManagerTest, TheAutomaticAdvanceFollowsTheSetting)
{
    const QStringList steps = {"framePanelType", "frameDestinationFolder"};
    setUp(true);
    EXPECT_TRUE(manager->boolAutoAdvanceInstallationWizardSteps); // read by Setup
    manager->Steps_Build(steps);
    page->Step_SetCurrent("framePanelType");

    // Off: a choice never moves on, nor accepts the page.
    manager->boolAutoAdvanceInstallationWizardSteps = false;
    // The argument tells a plain choice (false), which moves to the next sub-step, from the one
    // that completes the page (true), which accepts it. Both are tried here with the setting off.
    manager->Form_AutomaticallyAdvanceWizardToNextStep(false);
    manager->Form_AutomaticallyAdvanceWizardToNextStep(true);
    EXPECT_EQ(page->shown, QStringList{"framePanelType"});
    EXPECT_TRUE(page->validations.isEmpty());

    // On: the next sub-step, nothing past the last, and the last accepts the page.
    manager->boolAutoAdvanceInstallationWizardSteps = true;
    manager->Form_AutomaticallyAdvanceWizardToNextStep(false);
    EXPECT_EQ(manager->sCurrentStep, "frameDestinationFolder");
    // A second call at the last sub-step finds no next one and has to leave the current step
    // alone.
    manager->Form_AutomaticallyAdvanceWizardToNextStep(false);
    EXPECT_EQ(manager->sCurrentStep, "frameDestinationFolder");
    page->show();
    // The page is shown and flagged as cancelled beforehand, so acceptance has to change both: the
    // flag is cleared and the page hidden, after one validation.
    page->mboolExitTypeCancel = true;
    manager->Form_AutomaticallyAdvanceWizardToNextStep(true);
    EXPECT_FALSE(page->mboolExitTypeCancel);
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(page->validations, (QList<std::pair<bool, bool>>{{false, true}}));
}

TEST_F(SubFormManagerTest, TheInstallBoxMarksTheGroupsFilesAndShowsTheActionColumn)
{
    setUp(false);
    // The tabs of the page's two panels (the plan holds no panel group).
    TabStrip_Tabs_Clear(tabs);
    TabStrip_Tab_Add(tabs, "Panel 1", "Panel 1");
    TabStrip_Tab_Add(tabs, "Panel 2", "Panel 2");
    tabs->setCurrentIndex(0);
    manager->tabstripAddonItems = tabs;
    manager->CControlMgr_lvwAddonItems->ColumnHeadings_RigForStandardInstallationWizardWindow();
    ::CListViewSupport &columns = manager->CControlMgr_lvwAddonItems->CListViewSupport;
    // The list starts without "Action", so finding that column later proves that the status update
    // added it.
    QStringList current = {"Name", "Order"};
    columns.colColumnHeadings_Current_Set(current);
    QCheckBox install;
    install.setChecked(false);
    // Starts out true while the box is unticked. The two disagree on purpose: a call that is held
    // off must leave the value true, and one that goes through must turn it false.
    bool groupInstalled = true;
    QString message;

    // Held off while the page fills its controls, and for no group.
    manager->Status_UpdateForCurrentStep(1, false, 1, groupInstalled, &install, message);
    // The call before this is stopped by its second argument, this one by group number 0. Neither
    // may touch the message, the group's state or a file.
    manager->Status_UpdateForCurrentStep(1, true, 0, groupInstalled, &install, message);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(groupInstalled);
    EXPECT_EQ(processed().size(), 4);

    // Unticking the box for group 1 unmarks panel.cfg and gauge.gau, whose panel number is 1. The
    // file of panel 2 and the document with number 0 stay marked.
    manager->Status_UpdateForCurrentStep(1, true, 1, groupInstalled, &install, message);
    EXPECT_EQ(message, "Do not install files for 'Panel 1'.");
    EXPECT_FALSE(groupInstalled);
    EXPECT_EQ(processed(), (QStringList{"other.cfg", "readme.txt"}));
    EXPECT_TRUE(columns.colColumnHeadings_Current().contains("Action"));
    EXPECT_TRUE(manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser);

    install.setChecked(true);
    manager->Status_UpdateForCurrentStep(1, true, 1, groupInstalled, &install, message);
    EXPECT_EQ(message, "Install files for 'Panel 1'.");
    EXPECT_TRUE(groupInstalled);
    EXPECT_EQ(processed().size(), 4);

    // A kind without a status operation marks no file but still tells and counts.
    manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
    install.setChecked(false);
    // Reset to true against an unticked box, as before. With kind 0 the value stays true and all
    // four files stay marked, while the message and the changed flag, cleared above, are still
    // set.
    groupInstalled = true;
    manager->Status_UpdateForCurrentStep(0, true, 1, groupInstalled, &install, message);
    EXPECT_EQ(message, "Do not install files for 'Panel 1'.");
    EXPECT_TRUE(groupInstalled);
    EXPECT_EQ(processed().size(), 4);
    EXPECT_TRUE(manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser);
}

TEST_F(SubFormManagerTest, PreparingForTheNextShowingStartsAtTheFirstSubStepWithACleanCopy)
{
    setUp(false);
    manager->Steps_Build({"framePanelType", "frameDestinationFolder"});
    // Everything the preparation has to undo is set up first: a later sub-step, a text in the
    // page's bar, one in the main status bar and the changed flag.
    page->Step_SetCurrent("frameDestinationFolder");
    StatusBar_PanelText_Set("hint", page->bar, "Primary");
    ControlStatusBar_PanelText_Set("main");
    manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
    page->Form_PrepareForNextShow();
    EXPECT_EQ(page->shown.last(), "framePanelType");
    EXPECT_EQ(StatusBar_Panel(page->bar, "Primary")->text(), "");
    EXPECT_EQ(status.primary, "");
    EXPECT_FALSE(manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser);

    // A page without sub-steps (the summary) shows none.
    page->shown.clear();
    // Set again because the preparation above cleared it. With an empty first step the flag must
    // still be reset although no sub-step is shown.
    manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
    manager->Form_PrepareForNextShow(QString());
    EXPECT_TRUE(page->shown.isEmpty());
    EXPECT_FALSE(manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser);
}

TEST_F(SubFormManagerTest, TheItemsListShowsTheFilesWithNothingSelected)
{
    setUp(false);
    // Overrides the category given by setUp, so the list takes all four files whatever their panel
    // number.
    manager->enumAddonItemCategory = 99; // the summary's list: every file
    manager->AddonItems_BuildDisplay();
    EXPECT_EQ(manager->CControlMgr_lvwAddonItems->enumHostClient(), AddonItemsHost_WizardPage);
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->selectedCount(), 0);
    // The plan's own messages go to the page.
    EXPECT_EQ(manager->CAddonInstallationDetails->stsbarForm, page->bar);
    // Pages without a picture step have no candidates to show.
    manager->AddonPictureItems_BuildDisplay();
}

} // namespace

} // namespace tarvo_test_SubFormManager
