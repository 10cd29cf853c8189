// The wizard's last pages: other files with their renaming of colliding
// names, the installation options, and the summary.
#include "InstallWizardTest.h"

#include "common/modTwips.h"
#include "startup/modGlobals_App.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIPFile.h"
#include "common/modFileSelect.h"
#include "installwizard/frmInstall_ConfigureOptions.h"
#include "installwizard/frmInstall_ConfigureOther.h"
#include "installwizard/frmInstall_Summary.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modRegistry_Manipulation.h"
#include "ui/CStatusBarService.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"
#include "support/WidgetGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

namespace tarvo_test_OtherOptionsSummary {

namespace {

// ShowPage takes these captions to open a step's page, and StepStatusImage takes the summary's to
// find its image. The ampersand before the mnemonic letter is part of the text.
const QString Other = QStringLiteral("Configure Oth&er");
const QString Options = QStringLiteral("Installation &Options");
const QString Summary = QStringLiteral("Installation S&ummary");

// The fixture offers two ways to a page. Tests of one page give it a manager and a plan directly
// and call Form_Load. Tests of what passes between page and frame build a frame with frameWith and
// play the user in a script given to show.
class LastPagesTest : public InstallWizardTest
{
protected:
    void SetUp() override
    {
        // The base goes first, so the page factories and the status bar writer are added to a
        // wizard that is already set up.
        InstallWizardTest::SetUp();
        registeredPages << "frmInstall_ConfigureOther" << "frmInstall_ConfigureOptions" << "frmInstall_Summary";
        // A factory makes a new page at each call. Whether a page is used again is therefore up to
        // the frame, which the last test checks.
        Forms_Factory_Register("frmInstall_ConfigureOther", [] { return new frmInstall_ConfigureOther; });
        Forms_Factory_Register("frmInstall_ConfigureOptions", [] { return new frmInstall_ConfigureOptions; });
        Forms_Factory_Register("frmInstall_Summary", [] { return new frmInstall_Summary; });
        // The plan's messages reach the page's status bar, as in the program.
        SceneryStatusBar_Writer_Install();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the writer goes while the base's setup still
        // stands.
        SceneryStatusBar_Writer_Set({});
        InstallWizardTest::TearDown();
    }

    // The other-files page over a plan of colliding files that are not
    // renamed, shown at the size given and asked to validate: it shows its
    // problems.
    void problemsShown(frmInstall_ConfigureOther &page, const QList<InstallFileSpec> &files, const QSize &size)
    {
        // The caller owns the page and goes on measuring it after this returns. Renaming is
        // switched off before Form_Load, so files of one name and target folder stay in conflict
        // and Validate has something to refuse.
        auto plan = ArchivePlan(QStringLiteral("C:\\Downloads\\Cascades.zip"), QStringLiteral("Cascades"), files);
        plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames = false;
        page.mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
        page.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
        page.Form_Load();
        page.resize(size);
        page.show();
        // Lets the layout settle at the requested size before the problems are shown. The second
        // call, after Validate, does the same for the changed columns and message, so that widths
        // measured by the caller are final.
        QApplication::processEvents();
        // The answer to the message box has to be planned before Validate, which raises the box
        // while it runs.
        boxes.plan(vbOK);
        EXPECT_FALSE(page.Validate(false, true));
        QApplication::processEvents();
    }

    // A frame holding the plan, its steps listed.
    frmInstall_Wizard *frameWith(const std::shared_ptr<CAddonInstallationDetails> &plan)
    {
        // The need flags and the plan are put in place before the steps are reset and built, so
        // the Other and Options steps are there for show to open.
        frmInstall_Wizard *frame = open();
        plan->boolNeedOtherStep = true;
        plan->boolNeedOptionsStep = true;
        frame->mCAddonInstallationDetails = plan;
        frame->WizardSteps_Reset();
        frame->WizardSteps_Build(false);
        return frame;
    }
    // Opens the step's page; the script plays the user's part on it.
    template <class Page>
    void show(frmInstall_Wizard *frame, const QString &caption, const std::function<void(Page &)> &script)
    {
        // The script has finished when this returns. Tests rely on that when they read the frame's
        // plan straight afterwards, and when their scripts capture locals by reference. A script
        // has to close its page itself, by OK, Cancel or the close box.
        ShowPage<Page>(frame, caption, script);
    }

    // Files of an archive, each with the target folder of the documents.
    static std::shared_ptr<CAddonInstallationDetails> documents(const QStringList &entries)
    {
        // Each entry's own path serves as its contents. So "readme.txt" and "Cub/readme.txt" both
        // aim at readme.txt in the Docs folder but hold different bytes, which makes them a real
        // conflict and not two copies of one file.
        QList<InstallFileSpec> files;
        for (const QString &entry : entries)
            files.append({entry, entry.toUtf8(), sim("Docs\\")});
        auto plan = ArchivePlan(QStringLiteral("C:\\Downloads\\Docs Pack.zip"), QStringLiteral("Docs Pack"), files);
        // Apply renames files from an archive only, so the source is set here. The test of a
        // folder source overrides it afterwards.
        plan->enumAddonSource = CAddonInstallationDetails::SourceArchive;
        return plan;
    }
    // The names come in the order of the plan's collection, so an expected list also fixes which
    // of several colliding files keeps its plain name.
    static QStringList installationNames(const CAddonInstallationDetails &plan)
    {
        QStringList names;
        for (const auto &e : plan.CAddon_ItemGroup->colAddonItems)
            names << e.item->sName_Installation;
        return names;
    }
    static QString primary(QStatusBar *bar) { return StatusBar_Panel(bar, "Primary")->text(); }
};

// --- Other files -------------------------------------------------------------------------------------

TEST_F(LastPagesTest, ApplyRenamesCollidingDocumentsOnlyWhileTheBoxIsTicked)
{
    // Three files want the name readme.txt in one folder. The first keeps it, and the others are
    // numbered from 2, giving readme_2.txt and readme_3.txt.
    auto plan = documents({"readme.txt", "Cub/readme.txt", "Cub/Extra/readme.txt"});
    plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames = true;
    frmInstall_Wizard *frame = frameWith(plan);
    show<frmInstall_ConfigureOther>(frame, Other, [&](frmInstall_ConfigureOther &p) {
        EXPECT_TRUE(p.chkAutomaticallyFixNamingProblems->isChecked());
        EXPECT_EQ(p.windowTitle(), "Configure Other Files");
        p.cmdAutomaticallyFixProblems->click();
        // The page works on a copy of the plan held by its manager. Apply changes this copy, and
        // the frame's plan is looked at only after OK.
        const CAddonInstallationDetails &copy = *p.mCInstallWizardSubFormManager->CAddonInstallationDetails;
        EXPECT_EQ(installationNames(copy), (QStringList{"readme.txt", "readme_2.txt", "readme_3.txt"}));
        EXPECT_TRUE(copy.boolAddonInstallationWasChangedByUser);
        QStringList shown;
        for (int i = 0; i < p.lvwAddonItems->count(); ++i)
            shown << p.lvwAddonItems->item(i)->text();
        // Sorted, so the check covers which names the list shows and not the order of its rows.
        shown.sort();
        EXPECT_EQ(shown, (QStringList{"readme.txt", "readme_2.txt", "readme_3.txt"}));
        p.cmdOK->click();
        EXPECT_FALSE(p.isVisible());
    });
    // OK has carried the renamed copy over to the frame, so the second showing below starts from
    // the numbered names.
    EXPECT_EQ(installationNames(*frame->mCAddonInstallationDetails),
              (QStringList{"readme.txt", "readme_2.txt", "readme_3.txt"}));

    // Cleared: Apply gives the source names back, and OK is refused.
    show<frmInstall_ConfigureOther>(frame, Other, [&](frmInstall_ConfigureOther &p) {
        p.chkAutomaticallyFixNamingProblems->click();
        EXPECT_EQ(installationNames(*p.mCInstallWizardSubFormManager->CAddonInstallationDetails),
                  (QStringList{"readme.txt", "readme_2.txt", "readme_3.txt"})); // the box alone renames nothing
        p.cmdAutomaticallyFixProblems->click();
        EXPECT_EQ(installationNames(*p.mCInstallWizardSubFormManager->CAddonInstallationDetails),
                  (QStringList{"readme.txt", "readme.txt", "readme.txt"}));
        // Emptied so that the count below covers the boxes raised by OK alone.
        boxes.clear();
        p.cmdOK->click();
        EXPECT_TRUE(p.isVisible());
        // A failed assertion leaves the script here, before last() is asked for a box that does
        // not exist.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Addon File Problem");
        EXPECT_TRUE(boxes.last().prompt.startsWith(
            "A file you are installing has the same name and target folder as another file."));
        EXPECT_EQ(primary(p.stsbarForm), "Some names and target folders are identical. See Problem Details column.");
        // The refused OK left the page open, so the script still has to close it.
        p.cmdCancel->click();
    });
}

TEST_F(LastPagesTest, APageOpenedOnARedStepChecksItselfOnce)
{
    // With renaming off, these two files stay in conflict, and the delayed check is bound to raise
    // one box.
    auto plan = documents({"readme.txt", "Cub/readme.txt"});
    plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames = false;
    frmInstall_ConfigureOther page;
    page.mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
    page.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
    // Set before Form_Load and show. By the time show returns, the request has moved from this
    // flag to the process queue, and no message box has come up yet.
    page.mboolImmediatelyShowFileProblems = true;
    page.Form_Load();
    page.show();
    EXPECT_FALSE(page.mboolImmediatelyShowFileProblems);
    EXPECT_EQ(page.mcolProcessQueue->commands(), QStringList{"Call Validate"});
    EXPECT_EQ(page.mcolProcessQueue->timer()->Interval(), 1000);
    EXPECT_EQ(boxes.count(), 0);
    // The timer is ticked by hand, so the test need not wait out the interval. Going on to three
    // ticks shows that the check is not repeated: there is still one box, and the queue is empty.
    for (int i = 0; i < 3; ++i)
        page.mcolProcessQueue->tick();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Addon File Problem");
    EXPECT_EQ(primary(page.stsbarForm), "Some names and target folders are identical. See Problem Details column.");
    EXPECT_TRUE(page.mcolProcessQueue->commands().isEmpty());
}

TEST_F(LastPagesTest, TheProblemDetailsAndTheirMessageAreSeenWholeWithoutScrolling)
{
    // Long names and a long target folder, as a real add-on has them.
    QList<InstallFileSpec> files;
    // Both files get this one folder, and their entries end in the same file name. That gives the
    // conflict its long texts in the name, folder and details columns together.
    const QString folder = sim("Addon Scenery\\Pacific Northwest Cascades Photoreal Tour\\Documentation\\");
    for (const char *entry : {"Cascades Photoreal Tour - Read Me First.txt", "Extras/Cascades Photoreal Tour - Read Me First.txt"})
        files.append({QString::fromLatin1(entry), QByteArray(entry), folder}); // unlike contents: a real conflict
    frmInstall_ConfigureOther page;
    problemsShown(page, files, QSize(800, 540));
    EXPECT_TRUE(Column_RightEdgeVisible(*page.lvwAddonItems, "Problem Details"));
    EXPECT_TRUE(Column_RightEdgeVisible(*page.lvwAddonItems, "Item Number"));
    // The target folder is in sight too, each keeping its last folder whole.
    EXPECT_TRUE(Column_RightEdgeVisible(*page.lvwAddonItems, "Target Folder"));
    for (int row = 0; row < page.lvwAddonItems->count(); ++row) {
        // The path may be shortened to fit the column, but not at its end, where the folder that
        // tells most about the target stands.
        const QString shown = Cell_ShownText(*page.lvwAddonItems, row, "Target Folder");
        EXPECT_TRUE(shown.endsWith("\\Documentation\\")) << shown.toStdString();
    }
    const CStatusBarPanel *message = StatusBar_Panel(page.stsbarForm, "Primary");
    ASSERT_EQ(message->text(), "Some names and target folders are identical. See Problem Details column.");
    EXPECT_TRUE(message->isVisible());
    // A panel narrower than its content would cut the message, even though text() still returned
    // all of it. The width has to be compared as well.
    EXPECT_GE(message->width(), message->contentWidth());
}

// At the page's opening size, with the problem details shown, the storage
// folder that files share stays in sight: the names, the archive folders and
// the notes give way before it, each down to 16 average characters, while
// the action and the item numbers stay whole.
TEST_F(LastPagesTest, ASharedStorageFolderStaysInSightBesideItsProblemDetails)
{
    // Three entries with one file name share the storage folder. The apostrophe and blanks belong
    // to the name and have to be shown like other characters.
    QList<InstallFileSpec> files;
    for (const char *entry : {"Pilot's Operating Handbook.txt", "Manuals/Pilot's Operating Handbook.txt",
                              "Repaints/Pilot's Operating Handbook.txt"})
        files.append({QString::fromLatin1(entry), QByteArray(entry), UiText_StorageFolder_Get()});
    frmInstall_ConfigureOther page;
    // At 96 dpi a pixel is 15 twips, so 11415 by 6885 twips come to 761 by 459 pixels.
    problemsShown(page, files, Pixels_FromTwips(QSize(11415, 6885))); // the size a page opens at
    // The details column takes its width from the others, so without it the checks below would
    // pass too easily.
    ASSERT_GT(page.lvwAddonItems->columnFind(QStringLiteral("Problem Details")), 0);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // faults found.
    EXPECT_EQ(ListTexts_Faults(*page.lvwAddonItems, {"Name", "Zip Folder Entry", "Archive File", "Problem Details",
                                                     "Target Folder"}),
              QStringList());
    EXPECT_TRUE(Column_RightEdgeVisible(*page.lvwAddonItems, "Target Folder"));
    // These two columns must be visible over their full width, while the target folder above is
    // asked only for its right edge.
    EXPECT_TRUE(Column_WholeInSight(*page.lvwAddonItems, "Item Number"));
    EXPECT_TRUE(Column_WholeInSight(*page.lvwAddonItems, "Action"));
}

TEST_F(LastPagesTest, TheRenameChoiceBecomesTheDefaultWhenTheWizardCloses)
{
    // The stored default starts as the opposite of the choice made below, so reading "False" at
    // the end proves that it was written.
    Registry_SaveSetting("Install - Resolve Conflicts", "Automatically Rename", "True");
    auto plan = documents({"readme.txt", "manual.htm"});
    plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames = true;
    frmInstall_Wizard *frame = frameWith(plan);
    // A showing that is cancelled comes first, so the choice has to work on a page opened for the
    // second time.
    show<frmInstall_ConfigureOther>(frame, Other, [](frmInstall_ConfigureOther &p) { p.cmdCancel->click(); });
    show<frmInstall_ConfigureOther>(frame, Other, [](frmInstall_ConfigureOther &p) {
        p.chkAutomaticallyFixNamingProblems->click();
        // The choice alone is no change of the add-on.
        EXPECT_FALSE(p.mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser);
        p.cmdOK->click();
    });
    frame->cmdCancel->click();
    // Qt holds deferred deletions back until control returns to the event loop, and processEvents
    // alone does not run them. Sending them here completes the closing of the frame before the
    // setting is read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Registry_GetSetting("Install - Resolve Conflicts", "Automatically Rename", QString()), "False");
}

TEST_F(LastPagesTest, TheRenameBoxHoldsOnTheNextShowing)
{
    // The box cleared and OK, which alone changes nothing of the add-on; the
    // next showing brings a fresh copy of the plan, still set to rename.
    auto plan = documents({"readme.txt", "Cub/readme.txt", "Cub/Extra/readme.txt"});
    plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames = true;
    frmInstall_Wizard *frame = frameWith(plan);
    show<frmInstall_ConfigureOther>(frame, Other, [](frmInstall_ConfigureOther &p) {
        p.chkAutomaticallyFixNamingProblems->click();
        p.cmdOK->click();
    });
    // The close box keeps the choice shown as the default.
    show<frmInstall_ConfigureOther>(frame, Other, [](frmInstall_ConfigureOther &p) {
        // The plan still says to rename, so a cleared box here shows that the choice is kept apart
        // from the plan.
        EXPECT_FALSE(p.chkAutomaticallyFixNamingProblems->isChecked());
        p.close();
    });
    EXPECT_EQ(Registry_GetSetting("Install - Resolve Conflicts", "Automatically Rename", QString()), "False");
    // Apply follows the box shown.
    show<frmInstall_ConfigureOther>(frame, Other, [&](frmInstall_ConfigureOther &p) {
        // Had Apply followed the plan's own setting, the names would now be readme.txt,
        // readme_2.txt and readme_3.txt. With the cleared box they stay equal, and OK is refused
        // with one message.
        p.cmdAutomaticallyFixProblems->click();
        EXPECT_EQ(installationNames(*p.mCInstallWizardSubFormManager->CAddonInstallationDetails),
                  (QStringList{"readme.txt", "readme.txt", "readme.txt"}));
        boxes.clear();
        p.cmdOK->click();
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(boxes.count(), 1);
        p.cmdCancel->click();
    });
}

TEST_F(LastPagesTest, ApplyRenamesOnlyThisPagesFilesAndOnlyFromAnArchive)
{
    // Each case gives the entries, whether they come from an archive, and the names expected after
    // Apply, in the order of the entries.
    const struct
    {
        QStringList entries;
        bool archive;
        QStringList names;
    } cases[] = {
        // Names without an extension are texture files: not this page's.
        {{"README", "Docs/README", "readme.txt", "Docs/readme.txt"},
         true,
         {"README", "README", "readme.txt", "readme_2.txt"}},
        // From a folder nothing is renamed.
        {{"readme.txt", "Docs/readme.txt"}, false, {"readme.txt", "readme.txt"}},
    };
    // No frame takes part here, so the page works on this very plan and not on a copy. The result
    // can be read from plan without an OK.
    for (const auto &c : cases) {
        auto plan = documents(c.entries);
        if (!c.archive)
            plan->enumAddonSource = CAddonInstallationDetails::SourceFolder;
        plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames = true;
        frmInstall_ConfigureOther page;
        page.mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
        page.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
        page.Form_Load();
        page.cmdAutomaticallyFixProblems->click();
        EXPECT_EQ(installationNames(*plan), c.names) << c.entries.join(' ').toStdString();
    }
}

// --- Options -------------------------------------------------------------------------------------------------

TEST_F(LastPagesTest, TheOptionsReachThePlanAsTyped)
{
    // One frame serves four steps in turn: a refused name, accepted edits, cancelled edits, and a
    // showing that reads the accepted values back.
    auto plan = documents({"readme.txt"});
    plan->sAddonName = "Docs Pack";
    frmInstall_Wizard *frame = frameWith(plan);
    show<frmInstall_ConfigureOptions>(frame, Options, [](frmInstall_ConfigureOptions &p) {
        EXPECT_EQ(p.windowTitle(), "Set Installation Options");
        EXPECT_EQ(p.txtAddonName->text(), "Docs Pack");
        EXPECT_EQ(p.optInstallTo.at(0)->text(), "Flight Simulator X");
        EXPECT_TRUE(p.optInstallTo.at(0)->isChecked());
        // A name of blanks is refused like an empty one.
        p.txtAddonName->setText("   ");
        p.cmdOK->click();
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(primary(p.stsbarForm), "Enter a name for this addon.");

        // Ampersands and tags are what Qt may read as mnemonics or rich text. They have to reach
        // the plan as plain characters, and so does the line break in the description.
        p.txtAddonName->setText("Tom & Jerry's <b>Cub</b>");
        p.txtAuthors->setText("A & B <i>Team</i>");
        // The index in the list is itself the rating, so entry 7 arrives in the plan as 7.
        p.cboAddonRating->setCurrentIndex(7);
        p.txtAddonDescription->setPlainText("Line one\n<html>two</html>");
        // The second button stands for the cabinet alone, the first for the simulator.
        p.optInstallTo.at(1)->setChecked(true);
        p.cmdOK->click();
        EXPECT_FALSE(p.isVisible());
    });
    // This refers to the plan object the frame holds after the first OK. It is last read after the
    // cancelled showing and before the next OK, so nothing rests on whether an OK puts another
    // object in its place.
    const CAddonInstallationDetails &taken = *frame->mCAddonInstallationDetails;
    EXPECT_EQ(taken.sAddonName, "Tom & Jerry's <b>Cub</b>");
    EXPECT_EQ(taken.CAddon_ItemGroup->sAuthors, "A & B <i>Team</i>");
    EXPECT_EQ(taken.CAddon_ItemGroup->lngRating, 7);
    EXPECT_EQ(taken.sAddonDescription, "Line one\n<html>two</html>");
    EXPECT_EQ(taken.enumAddonInstallationCategory, CAddonInstallationDetails::InstallToCabinetOnly);

    // Cancelled edits leave the plan; the next showing shows the plan again.
    show<frmInstall_ConfigureOptions>(frame, Options, [](frmInstall_ConfigureOptions &p) {
        p.txtAddonName->setText("Something else");
        // The button empties the description on the page only. After Cancel, the next showing has
        // both lines again.
        p.cmdClearDescription->click();
        EXPECT_TRUE(p.txtAddonDescription->toPlainText().isEmpty());
        p.cmdCancel->click();
    });
    EXPECT_EQ(taken.sAddonName, "Tom & Jerry's <b>Cub</b>");
    show<frmInstall_ConfigureOptions>(frame, Options, [](frmInstall_ConfigureOptions &p) {
        EXPECT_EQ(p.txtAddonName->text(), "Tom & Jerry's <b>Cub</b>");
        EXPECT_EQ(p.txtAddonDescription->toPlainText(), "Line one\n<html>two</html>");
        EXPECT_TRUE(p.optInstallTo.at(1)->isChecked());
        // Enter in the name box is OK.
        QTest::keyClick(p.txtAddonName, Qt::Key_Return);
        EXPECT_FALSE(p.isVisible());
    });
}

TEST_F(LastPagesTest, AnArchiveHoldingARarCanOnlyGoIntoTheSimulator)
{
    // The two runs differ only in the extension of the inner archive. The zip run shows that it is
    // the rar, and not an inner archive as such, that disables the second choice.
    for (const char *inner : {"extra.rar", "extra.zip"}) {
        auto plan = documents({"readme.txt"});
        auto listing = std::make_shared<CZIPFile>();
        listing->sFilename = QString::fromLatin1(inner);
        // The inner archive is added to the contents of the plan's archive before Form_Load, which
        // sets up the choices.
        plan->CZIP->colZIPContents.append(listing);
        plan->enumAddonInstallationCategory = CAddonInstallationDetails::InstallIntoSimulator;
        frmInstall_ConfigureOptions page;
        page.mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
        page.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
        page.Form_Load();
        const bool rar = QString::fromLatin1(inner).endsWith("rar");
        EXPECT_TRUE(page.optInstallTo.at(0)->isChecked()) << inner;
        EXPECT_EQ(page.optInstallTo.at(1)->isEnabled(), !rar) << inner;
        EXPECT_EQ(page.optInstallTo.at(1)->text(), ProgramTitle_Get(0) + " File Cabinet");
    }
}

TEST_F(LastPagesTest, TheArchiveChoiceBecomesTheDefaultAlsoWhenTheInstallationIsCancelled)
{
    // The trailing backslash matters, as the plan and the registry are both compared with exactly
    // this text.
    const QString kept = QStringLiteral("C:\\Addon Archive\\Kept\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(kept));
    // Stands in for the folder dialog and answers as if the user had picked the folder. The path
    // is captured by value, so the function does not depend on the local variable.
    FileSystemPicker_Install([kept](const FileSystemPickerOptions &) {
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = false;
        result.drive = "C:";
        result.folder = kept;
        return result;
    });
    // Starting from "False" means the box opens cleared, and one click ticks it.
    Registry_SaveSetting("Addon Installation", "Archive Addon Zip File", "False");

    // A folder source offers no archiving.
    auto folderPlan = FolderPlan("Loose", {{"readme.txt", "r", sim("Docs\\")}});
    frmInstall_Wizard *loose = frameWith(folderPlan);
    show<frmInstall_ConfigureOptions>(loose, Options, [](frmInstall_ConfigureOptions &p) {
        EXPECT_FALSE(p.chkArchiveAddonZipFile->isEnabled());
        EXPECT_FALSE(p.cmdArchiveAddonZip_ChangeFolder->isEnabled());
        p.cmdCancel->click();
    });

    // The close box of the page saves them too (it only hides the page).
    frmInstall_Wizard *frame = frameWith(documents({"readme.txt"}));
    // The click and the close box change the stored default to "True", while the plan gets
    // nothing, since no OK was given.
    show<frmInstall_ConfigureOptions>(frame, Options, [&](frmInstall_ConfigureOptions &p) {
        p.chkArchiveAddonZipFile->click();
        p.close();
    });
    EXPECT_EQ(Registry_GetSetting("Addon Installation", "Archive Addon Zip File", QString()), "True");
    show<frmInstall_ConfigureOptions>(frame, Options, [&](frmInstall_ConfigureOptions &p) {
        EXPECT_TRUE(p.chkArchiveAddonZipFile->isEnabled());
        // The plan still has no archiving, so the box opens cleared although the default is now
        // "True", and the folder button is off. The click below ticks the box and so enables the
        // button.
        EXPECT_FALSE(p.cmdArchiveAddonZip_ChangeFolder->isEnabled());
        p.chkArchiveAddonZipFile->click();
        EXPECT_TRUE(p.cmdArchiveAddonZip_ChangeFolder->isEnabled());
        p.cmdArchiveAddonZip_ChangeFolder->click();
        EXPECT_EQ(primary(p.stsbarForm), "The addon source zip archive folder has been updated.");
        p.cmdOK->click();
    });
    FileSystemPicker_Install({});
    EXPECT_EQ(frame->mCAddonInstallationDetails->sArchiveAddonZipFileAfterInstallation_ArchiveFolder, kept);
    // The wizard is given up after OK on the page. Both the choice and the folder must outlive it
    // in the registry, although nothing was installed.
    frame->cmdCancel->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Registry_GetSetting("Addon Installation", "Archive Addon Zip File", QString()), "True");
    EXPECT_EQ(Registry_GetSetting("Addon Installation", "Archive Addon Zip File Folder", QString()), kept);
}

// --- Summary -----------------------------------------------------------------------------------------------

TEST_F(LastPagesTest, OnTheSmallestSummaryRowsGoingToDifferentFoldersLookDifferent)
{
    // An aircraft's files go to folders below its own, which lies deep.
    const QString aircraft = sim("SimObjects\\Airplanes\\Cessna 182 Skylane RG Float Amphibian\\");
    auto plan = ArchivePlan(QStringLiteral("C:\\Downloads\\C182.zip"), QStringLiteral("C182"),
                            {{"aircraft.cfg", "a", aircraft},
                             {"panel/panel.cfg", "p", aircraft + "panel\\"},
                             {"sound/sound.cfg", "s", aircraft + "sound\\"},
                             {"texture/c182_t.bmp", "t", aircraft + "texture\\"}});
    frmInstall_Summary page;
    page.mCInstallWizardSubFormManager = std::make_unique<CInstallWizardSubFormManager>();
    page.mCInstallWizardSubFormManager->CAddonInstallationDetails = plan;
    page.Form_Load();
    page.show();
    // Far below what the page allows, so the list is measured at the page's smallest width
    // whatever that is in pixels.
    page.resize(100, 100); // springs back to the smallest page
    QApplication::processEvents();
    const ListView &list = *page.lvwAddonItems;
    ASSERT_EQ(list.count(), 4);
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown << Cell_ShownText(list, row, "Target Folder");
    // Four rows with four different texts leave four after this. Two folders shortened to the same
    // text would leave fewer.
    shown.removeDuplicates();
    EXPECT_EQ(shown.size(), 4) << shown.join(" | ").toStdString();
    EXPECT_TRUE(Column_RightEdgeVisible(list, "Target Folder"));
}

TEST_F(LastPagesTest, TheSummaryIsBuiltAfreshAfterAnyOtherPage)
{
    frmInstall_Wizard *frame = frameWith(documents({"readme.txt", "manual.htm"}));
    // A QPointer turns null when its object is destroyed, so it can tell a page that is merely
    // hidden from one that is gone.
    QPointer<frmInstall_Summary> first;
    show<frmInstall_Summary>(frame, Summary, [&](frmInstall_Summary &p) {
        first = &p;
        EXPECT_EQ(p.windowTitle(), "Installation Summary");
        EXPECT_EQ(p.lvwAddonItems->count(), 2);
        EXPECT_EQ(p.lvwAddonItems->selectedCount(), 0);
        EXPECT_TRUE(p.Validate(false, true));
        p.cmdCancel->click();
    });
    show<frmInstall_Summary>(frame, Summary, [&](frmInstall_Summary &p) {
        // Cancel only hid the page: with no other page opened in between, the same object is shown
        // again.
        EXPECT_EQ(&p, first.data());
        p.cmdOK->click(); // never refused
        EXPECT_FALSE(p.isVisible());
    });
    EXPECT_EQ(frame->StepStatusImage(Summary)->property("Tag").toString(), "1");
    // Opening another page is enough to discard the summary, even if that page is cancelled. The
    // deletion is deferred, so it is sent before the pointer is checked.
    show<frmInstall_ConfigureOther>(frame, Other, [](frmInstall_ConfigureOther &p) { p.cmdCancel->click(); });
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    // With the old page destroyed, this showing has to come from a new one, built from the plan as
    // it now stands.
    show<frmInstall_Summary>(frame, Summary, [&](frmInstall_Summary &p) {
        EXPECT_NE(&p, first.data());
        p.cmdCancel->click();
    });
}

} // namespace

} // namespace tarvo_test_OtherOptionsSummary
