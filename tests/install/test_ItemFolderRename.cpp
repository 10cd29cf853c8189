// The naming rules of aircraft, panel, sound and scenery folders, the rename
// dialog around them and the rename on disk.
#include "InstallerTestFixture.h"

#include "install/modItemFolderRename.h"
#include "simconfig/IContentManagerServices.h"
#include "simconfig/ISceneryFolderRenamer.h"
#include "startup/modApp.h"
#include "ui/frmItem_Rename.h"
#include "ui/modStatusBar.h"

#include "common/modFiles.h"
#include "platform/Drives.h"
#include "support/ForkedChild.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>

#include <QLineEdit>
#include <QPushButton>

namespace tarvo_test_ItemFolderRename {

// Scripts the modal rename dialog so that a prompt runs from start to end without a user. SetUp
// installs a runner that takes the place of the modal loop, feeds it one entry of typed per dialog
// and records what the dialog showed. Tests fill typed first, call Prompt or the prompt function
// itself, then compare the results, dialogs, refusals and the recorded status text.
class ItemFolderRenameTest : public InstallerTest
{
protected:
    // What the user types into each rename dialog, in order; "" cancels.
    QStringList typed;
    // Each dialog: title, header and initial text; and each refusal it showed.
    QStringList dialogs;
    // A text lands here only when the dialog is still open after OK was clicked. An accepted or
    // cancelled dialog adds nothing.
    QStringList refusals;

    // The base fixture is set up before anything is installed here and torn down last, so the
    // runner and the probe exist only while its environment does.
    void SetUp() override
    {
        InstallerTest::SetUp();
        // A fixed answer keeps the results independent of what runs on the machine. The scenery
        // test replaces it with one that says true.
        FlightSimulator_RunningProbe_Set([] { return false; });
        // Installing returns the runner that was in place before, which TearDown needs to put
        // back.
        m_runner = CFormBase::ModalRunner_Install([this](CFormBase *window) {
            // A window of another type fails the test, but the assertion leaves only this lambda;
            // the test body goes on after it.
            auto *dialog = qobject_cast<frmItem_Rename *>(window);
            ASSERT_NE(dialog, nullptr);
            // Recorded before the script changes the text box, so the third part is the name the
            // dialog itself offered, such as panel\.
            dialogs << dialog->windowTitle() + QStringLiteral("|") + dialog->lblHeader->text() + QStringLiteral("|")
                           + dialog->txtItem->text();
            // The visibility check below tells a refusal from an acceptance. A dialog that was not
            // shown would not be visible in either case, and no refusal would be recorded.
            dialog->show();
            // A script that has run out counts as a cancel, so a prompt the test did not expect
            // ends at once instead of waiting for input.
            const QString text = typed.isEmpty() ? QString() : typed.takeFirst();
            if (text.isEmpty()) {
                dialog->cmdCancel->click();
                return;
            }
            dialog->txtItem->setText(text);
            dialog->cmdOK->click();
            // An accepted name closes the dialog. If it is still open, its status bar holds the
            // reason, which must be read before Cancel ends the dialog. Each run therefore uses up
            // exactly one entry of typed, refused or not.
            if (dialog->isVisible()) {
                refusals << StatusBar_SimpleText(dialog->stsbarForm);
                dialog->cmdCancel->click();
            }
        });
    }
    void TearDown() override
    {
        // The installed lambda holds a pointer to this fixture, so it must not outlive it.
        CFormBase::ModalRunner_Install(m_runner);
        FlightSimulator_RunningProbe_Set(nullptr);
        InstallerTest::TearDown();
    }

    // Gathers the return value and the three output parameters of the prompt, so that a test can
    // check them after one call.
    struct Prompted {
        bool result = false;
        QString parent, renamable, newFolder;
    };
    // Runs the prompt with the real naming rules as its validator. Kind and standalone go to both
    // the validator and the prompt, so the two judge the same sort of folder.
    Prompted Prompt(const QString &itemPath, qint32 kind, bool standalone = false)
    {
        Prompted p;
        p.result = ItemFolder_NewName_Prompt(
            itemPath, kind,
            [kind, standalone](QString &name, QString &message, QString &original) {
                // The validator takes the flag by reference and may clear it, as it does for
                // aircraft. The copy lets every call start from the value the test gave.
                bool s = standalone;
                return ItemFolder_NewName_Validate(kind, s, name, message, original);
            },
            standalone, nullptr, p.parent, p.renamable, p.newFolder);
        return p;
    }

private:
    // The runner that was active before SetUp, held only to be restored.
    CFormBase::ModalRunner m_runner;
};

// Runs the validator alone, without a dialog, over pairs of an old and a new name. Kind 0 is an
// aircraft, 1 a panel and 4 a sound folder.
TEST_F(ItemFolderRenameTest, TheNamingRulesByKind)
{
    const QString mustName = QStringLiteral("You must name the panel folder 'PANEL', or 'PANEL.x' where x is 1, 2, 3, etc.");
    const QString cannotMove = QStringLiteral("You cannot move the folder.");
    const QString branch = QStringLiteral("The folder must exist under FS X's \\Aircraft branch.");
    // The column rules tells whether a message box with the naming rules must appear. It goes with
    // every refusal but the last row: B7*37 holds a character no folder name may have, which gives
    // a message and no box. A standalone folder may take a new path below its branch, as
    // Panels\Deep\Mine does, but not climb out of it with .. or start at a drive or a backslash.
    const struct {
        qint32 kind;
        bool standalone;
        const char *name;
        const char *old;
        bool ok;
        QString message;
        bool rules;
    } cases[] = {
        {1, false, "panel.2", "panel\\", true, {}, false},
        {1, false, "PANEL.IFR", "panel\\", true, {}, false},
        {1, false, "Panel", "panel.1\\", true, {}, false},
        {4, false, "sound.3\\", "sound\\", true, {}, false},
        {1, false, "mypanel", "panel\\", false, mustName, true},
        {1, false, "panel.2\\extra", "panel\\", false, cannotMove, true},
        {0, false, "B737 Mine", "B737\\", true, {}, false},
        {0, true, "Sub\\NewName", "B737\\", false, cannotMove, true},
        {0, false, "..", "B737\\", false, cannotMove, true},
        {0, false, ".", "B737\\", false, cannotMove, true},
        {0, false, "C:\\Elsewhere", "B737\\", false, cannotMove, true},
        // Names of dots and blanks alone are no names: Windows drops them.
        {0, false, "...", "B737\\", false, cannotMove, true},
        {0, false, " . .", "B737\\", false, cannotMove, true},
        {4, true, "Sounds\\...\\x", "Sounds\\Old\\", false, branch, true},
        {1, false, "..", "panel\\", false, cannotMove, true},
        {1, true, "Panels\\Deep\\Mine", "Panels\\Old\\", true, {}, false},
        {1, true, "Mine/Sub", "Old\\", true, {}, false},
        {4, true, "..\\..\\x", "Sounds\\Old\\", false, branch, true},
        {4, true, "\\Sounds\\x", "Sounds\\Old\\", false, branch, true},
        {4, true, "Sounds\\\\x", "Sounds\\Old\\", false, branch, true},
        {1, true, "D:\\Panels", "Panels\\Old\\", false, branch, true},
        {0, false, "   ", "B737\\", false, QStringLiteral("Enter a valid folder name."), true},
        {0, false, "B7*37", "B737\\", false, QStringLiteral("Please enter a valid folder name."), false},
    };
    for (const auto &c : cases) {
        // Names the row in a failure report, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Flag, name and message are passed by reference and changed, so each row needs fresh
        // ones.
        bool standalone = c.standalone;
        QString name = QString::fromUtf8(c.name), message;
        EXPECT_EQ(ItemFolder_NewName_Validate(c.kind, standalone, name, message, QString::fromUtf8(c.old)), c.ok);
        EXPECT_EQ(message, c.message);
        // The count is exact: an accepted name must show no box, and a refused one no more than
        // one.
        EXPECT_EQ(boxes.count(), c.rules ? 1 : 0);
        // The check above does not stop the test, so the count is tested again before last() reads
        // from a list that could be empty.
        if (c.rules && boxes.count() == 1) {
            EXPECT_EQ(boxes.last().title, QStringLiteral("Naming Rules"));
            EXPECT_EQ(boxes.last().icon, vbInformation);
        }
        if (c.ok) {
            EXPECT_TRUE(name.endsWith(QLatin1Char('\\')));
        }
        // Aircraft folders have no standalone form. The row Sub\NewName goes in with the flag set
        // and must come out with it cleared, although the name is refused.
        if (c.kind == 0) {
            EXPECT_FALSE(standalone);
        }
    }

    // The rules of a panel of an aircraft, word for word.
    boxes.clear();
    // A panel that is not standalone gets the text for panels inside an aircraft; the flag chooses
    // the wording.
    bool standalone = false;
    QString name = QStringLiteral("mypanel"), message;
    ItemFolder_NewName_Validate(1, standalone, name, message, QStringLiteral("panel\\"));
    // Must stop the test on failure, because the next line reads the last box.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("For panels defined as part of an aircraft:\r\n\r\n- You cannot move the "
                                                  "folder.\r\n- You must name the panel folder 'PANEL', or 'PANEL.x' "
                                                  "where x is 1, 2, 3, etc."));
}

TEST_F(ItemFolderRenameTest, APanelOfAnAircraftOffersItsLastFolderAndKeepsTheAircraftInFront)
{
    const QString cfg = AirplanesFolder + QStringLiteral("B737\\panel\\panel.cfg");
    // Two entries for two prompts: the first is refused and cancelled, the second is accepted.
    typed << QStringLiteral("mypanel") << QStringLiteral("panel.1");
    Prompted p = Prompt(cfg, 1);
    // The refused name left the dialog open with the message; the user then
    // cancelled it in this script: a second prompt takes the good name.
    EXPECT_FALSE(p.result);
    // Compares the whole list, so the name must have been refused once and no more.
    EXPECT_EQ(refusals, QStringList{QStringLiteral(
                            "You must name the panel folder 'PANEL', or 'PANEL.x' where x is 1, 2, 3, etc.")});
    // A cancel after a refusal ends in the same state as a plain cancel: result false and this
    // text.
    EXPECT_EQ(status.primary, QStringLiteral("Rename aborted."));

    p = Prompt(cfg, 1);
    EXPECT_TRUE(p.result);
    EXPECT_EQ(p.parent, AirplanesFolder);
    EXPECT_EQ(p.renamable, QStringLiteral("B737\\panel\\"));
    EXPECT_EQ(p.newFolder, QStringLiteral("B737\\panel.1\\"));
    EXPECT_EQ(dialogs.last(), QStringLiteral("Rename/Move Folder|Enter a new folder name for this panel.|panel\\"));
}

TEST_F(ItemFolderRenameTest, AnAircraftPromptCutsItsParentWhereTheFolderEnds)
{
    // "Planes" also occurs inside "Airplanes": the parent stays the category folder.
    typed << QStringLiteral("Planes Two") << QStringLiteral("PLANES");
    Prompted p = Prompt(AirplanesFolder + QStringLiteral("Planes\\aircraft.cfg"), 0);
    EXPECT_TRUE(p.result);
    EXPECT_EQ(p.parent, AirplanesFolder);
    EXPECT_EQ(p.newFolder, QStringLiteral("Planes Two\\"));
    EXPECT_EQ(dialogs.last(), QStringLiteral("Rename Folder|Enter a new folder name for this aircraft.|Planes\\"));

    // The same name in other letter case changes nothing.
    p = Prompt(AirplanesFolder + QStringLiteral("Planes\\aircraft.cfg"), 0);
    // The prompt compares names without regard to case and treats PLANES as no change, although
    // the rename on disk is able to change letter case alone.
    EXPECT_FALSE(p.result);
    EXPECT_EQ(status.primary, QStringLiteral("Folder was not changed."));

    // Trailing dots and blanks never reach the disk: the new folder is the
    // name it will have there, and the old name with a dot is no change.
    typed << QStringLiteral("Planes Two. .") << QStringLiteral("Planes.");
    // The typed "Planes Two. ." loses its trailing dots and blanks and then gains the backslash,
    // giving Planes Two\.
    p = Prompt(AirplanesFolder + QStringLiteral("Planes\\aircraft.cfg"), 0);
    EXPECT_TRUE(p.result);
    EXPECT_EQ(p.newFolder, QStringLiteral("Planes Two\\"));
    // An earlier prompt left the very text expected below. Clearing it proves that the next prompt
    // sets it again.
    status.primary.clear();
    // Planes. is cut to Planes before the comparison, so it equals the old name.
    p = Prompt(AirplanesFolder + QStringLiteral("Planes\\aircraft.cfg"), 0);
    EXPECT_FALSE(p.result);
    EXPECT_EQ(status.primary, QStringLiteral("Folder was not changed."));
}

TEST_F(ItemFolderRenameTest, SceneryOffersItsWholePathAndNothingIsAskedWhileTheSimulatorRuns)
{
    // Scenery is given as a folder, not as a file inside one, and is kind 2.
    const QString area = sim(QStringLiteral("Addon Scenery\\Lakes\\"));
    typed << sim(QStringLiteral("Addon Scenery\\Ponds"));
    bool standalone = false;
    QString parent, renamable, newFolder;
    // The validator is empty here, so the typed path is taken without naming rules. The parent
    // stays empty because both other results hold whole paths, and parent plus newFolder still
    // gives the full target.
    EXPECT_TRUE(ItemFolder_NewName_Prompt(area, 2, {}, standalone, nullptr, parent, renamable, newFolder));
    EXPECT_EQ(parent, QString());
    EXPECT_EQ(renamable, area);
    EXPECT_EQ(newFolder, sim(QStringLiteral("Addon Scenery\\Ponds\\")));
    EXPECT_EQ(dialogs.last(), QStringLiteral("Rename/Move Folder|Enter a new folder name for this scenery.|") + area);

    FlightSimulator_RunningProbe_Set([] { return true; });
    // The scenery prompt above has recorded a dialog, which would hide whether the next call opens
    // one.
    dialogs.clear();
    // A valid name is ready, so a prompt that did open would succeed and be noticed. It stays
    // unused, because the call ends before any dialog.
    typed << QStringLiteral("panel.1");
    const Prompted p = Prompt(AirplanesFolder + QStringLiteral("B737\\panel\\panel.cfg"), 1);
    EXPECT_FALSE(p.result);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(status.primary, QStringLiteral("Cannot rename folder when FS X is running."));
}

TEST_F(ItemFolderRenameTest, TheRenameOnDiskNeverMovesAFolderIntoAnother)
{
    // The two files differ in content, so the checks below can tell which folder ended up where.
    const QString b737 = AirplanesFolder + QStringLiteral("B737\\");
    const QString other = AirplanesFolder + QStringLiteral("Other\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(b737 + QStringLiteral("aircraft.cfg"), "b737"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(other + QStringLiteral("aircraft.cfg"), "other"));

    // The target exists and is another folder. The rename must fail with code 183 in the status
    // and leave both folders as they were.
    EXPECT_FALSE(ItemFolder_RenameOrMove(b737, other, nullptr));
    EXPECT_EQ(status.primary, QStringLiteral("Could not move or rename folder. Error code: 183"));
    EXPECT_EQ(Read(b737 + QStringLiteral("aircraft.cfg")), "b737");
    EXPECT_EQ(Read(other + QStringLiteral("aircraft.cfg")), "other");
    // A move that takes an existing target for a destination folder would put B737 inside Other;
    // this looks for that result.
    EXPECT_FALSE(Exists(other + QStringLiteral("B737\\aircraft.cfg")));

    // The folder itself in other letter case is a rename.
    EXPECT_TRUE(ItemFolder_RenameOrMove(b737, AirplanesFolder + QStringLiteral("B737-800"), nullptr));
    EXPECT_EQ(Read(AirplanesFolder + QStringLiteral("B737-800\\aircraft.cfg")), "b737");
    // Old and new name mean the same folder when letter case is ignored, so the refusal of an
    // existing target must not apply here.
    EXPECT_TRUE(ItemFolder_RenameOrMove(AirplanesFolder + QStringLiteral("B737-800\\"),
                                        AirplanesFolder + QStringLiteral("b737-800\\"), nullptr));
    // Looks at the host path directly, spelled in the new letter case, because a lookup by Windows
    // rules would accept the old spelling too.
    EXPECT_TRUE(QFileInfo::exists(fx.driveCHostPath() + QStringLiteral("/Program Files/Microsoft Games/Microsoft "
                                                                       "Flight Simulator X/SimObjects/Airplanes/b737-800/"
                                                                       "aircraft.cfg")));
}

// A folder linked in from elsewhere is renamed as the link it is: the folder
// it points to keeps its name, so the link never ends up pointing at nothing.
TEST_F(ItemFolderRenameTest, ALinkedInFolderIsRenamedAsALinkAndItsTargetKeepsItsName)
{
    // The real folder lies outside the simulator's tree, and only a symbolic link in Addon Scenery
    // leads to it.
    const QString outside = fx.rootHostPath() + QStringLiteral("/outside/Lakes");
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(outside + QStringLiteral("/area.bgl"), "bgl"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(sim(QStringLiteral("Addon Scenery\\"))));
    const QString scenery = WinePrefixFixture::hostPath(sim(QStringLiteral("Addon Scenery\\")));
    ASSERT_TRUE(QFile::link(outside, scenery + QStringLiteral("/Lakes")));
    Drives_Reload();

    // Letter case only, then a new name.
    EXPECT_TRUE(ItemFolder_RenameOrMove(sim(QStringLiteral("Addon Scenery\\Lakes\\")),
                                        sim(QStringLiteral("Addon Scenery\\LAKES\\")), nullptr));
    // The entry must still be a link; a real folder here would mean that the content was moved or
    // copied.
    EXPECT_TRUE(QFileInfo(scenery + QStringLiteral("/LAKES")).isSymLink());
    // The list is searched with regard to case, so a target renamed to LAKES along with its link
    // would fail here.
    EXPECT_TRUE(QDir(fx.rootHostPath() + QStringLiteral("/outside")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .contains(QStringLiteral("Lakes")));
    EXPECT_TRUE(ItemFolder_RenameOrMove(sim(QStringLiteral("Addon Scenery\\LAKES\\")),
                                        sim(QStringLiteral("Addon Scenery\\Ponds\\")), nullptr));
    EXPECT_TRUE(QFileInfo(scenery + QStringLiteral("/Ponds")).isSymLink());
    // Reads through the renamed link, which works only while the link still points to an existing
    // folder.
    EXPECT_EQ(Read(sim(QStringLiteral("Addon Scenery\\Ponds\\area.bgl"))), "bgl");
    // The whole list is compared: one folder, under its old name and with no copy beside it.
    EXPECT_EQ(QDir(fx.rootHostPath() + QStringLiteral("/outside")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Lakes")});
}

// Run as a user who may not write the aircraft folder's parent (tests run
// as root, who may): the rename fails, says so and moves nothing.
TEST_F(ItemFolderRenameTest, ARenameInAFolderTheUserCannotWriteFailsAndSaysSo)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(AirplanesFolder + QStringLiteral("Locked\\aircraft.cfg"), "locked"));
    // Visits hidden entries and all subfolders, since the other user must be able to reach the
    // locked folder through every level of the tree. Links are listed but not entered.
    QDirIterator it(fx.rootHostPath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The iterator yields only what is below the root, so the root itself is opened here.
    QFile::setPermissions(fx.rootHostPath(), QFile::permissions(fx.rootHostPath()) | QFileDevice::ReadOther
                                                 | QFileDevice::ExeOther);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Changing permissions follows a link and would alter its target, so links are left out.
        // Others gain reading, and on folders also the right to enter them. They gain no write
        // permission, which is what makes the rename fail.
        if (!info.isSymLink())
            QFile::setPermissions(info.filePath(), info.permissions() | QFileDevice::ReadOther
                                                       | (info.isDir() ? QFileDevice::ExeOther : QFileDevice::Permissions()));
    }
    // Checks that fail in a child process do not reach this one, so the child reports by its
    // return value: 2 if the rename succeeded, 3 if the status lacks the error text, 0 if both
    // went as expected.
    const int code = ForkedChild_Run(
        [this] {
            if (ItemFolder_RenameOrMove(AirplanesFolder + QStringLiteral("Locked\\"),
                                        AirplanesFolder + QStringLiteral("Opened\\"), nullptr))
                return 2;
            // Only the start is compared; the code behind it is left open.
            if (!status.primary.startsWith(QStringLiteral("Could not move or rename folder. Error code: ")))
                return 3;
            return 0;
        },
        true);
    EXPECT_EQ(code, 0);
    // The disk is shared with the child, so its effect, or the lack of one, can be checked from
    // here.
    EXPECT_EQ(Read(AirplanesFolder + QStringLiteral("Locked\\aircraft.cfg")), "locked");
    EXPECT_FALSE(Exists(AirplanesFolder + QStringLiteral("Opened\\")));
}

TEST_F(ItemFolderRenameTest, TheInstalledRulesServeTheContentManagers)
{
    // The renamer and the validator are shared by the whole program. Both are remembered before
    // the install replaces them and put back at the end, so that later tests find them as they
    // were.
    ISceneryFolderRenamer *before = SceneryFolderRenamer_Get();
    auto validateBefore = ContentManagerServices_Get().ItemFolder_NewName_Validate;
    ItemFolderRenamer_Install();
    // Must stop the test on failure, since the renamer is called through this pointer below.
    ASSERT_NE(SceneryFolderRenamer_Get(), nullptr);
    QString name = QStringLiteral(".."), message;
    // The flag is a plain true here, and the aircraft rules still refuse the name as a move.
    EXPECT_FALSE(ContentManagerServices_Get().ItemFolder_NewName_Validate(0, true, name, message,
                                                                          QStringLiteral("B737\\")));
    EXPECT_EQ(message, QStringLiteral("You cannot move the folder."));

    typed << QStringLiteral("panel.1");
    QString parent, current, next;
    EXPECT_TRUE(SceneryFolderRenamer_Get()->ItemFolder_NewName_Prompt(
        AirplanesFolder + QStringLiteral("B737\\panel\\panel.cfg"), 1,
        [](const QString &proposed, QString &m, const QString &old) {
            // The proposed name is constant in this signature while the rules rewrite theirs, so
            // they work on a copy and their changes are lost to the caller.
            QString n = proposed;
            bool s = false;
            return ItemFolder_NewName_Validate(1, s, n, m, old);
        },
        false, nullptr, parent, current, next));
    EXPECT_EQ(parent + next, AirplanesFolder + QStringLiteral("B737\\panel.1\\"));

    // The managers' validators judge a copy of the typed text: a "/" the user
    // typed must still come back as "\", since the managers store the path.
    const ISceneryFolderRenamer::NameValidator standaloneRules = [](const QString &proposed, QString &m,
                                                                    const QString &old) {
        QString n = proposed;
        bool s = true;
        return ItemFolder_NewName_Validate(1, s, n, m, old);
    };
    // One entry for each of the two prompts below: a new path with a slash, then the old name in
    // other letter case with a slash at its end.
    typed << QStringLiteral("Mine/Sub") << QStringLiteral("mypanel/");
    EXPECT_TRUE(SceneryFolderRenamer_Get()->ItemFolder_NewName_Prompt(
        AirplanesFolder + QStringLiteral("MyPanel\\panel.cfg"), 1, standaloneRules, true, nullptr, parent, current,
        next));
    // The validator changed only its copy, so the prompt itself must have turned Mine/Sub into
    // Mine\Sub\.
    EXPECT_EQ(parent + next, AirplanesFolder + QStringLiteral("Mine\\Sub\\"));
    // The same folder with a "/" at its end is no new name.
    EXPECT_FALSE(SceneryFolderRenamer_Get()->ItemFolder_NewName_Prompt(
        AirplanesFolder + QStringLiteral("MyPanel\\panel.cfg"), 1, standaloneRules, true, nullptr, parent, current,
        next));
    EXPECT_EQ(status.primary, QStringLiteral("Folder was not changed."));
    SceneryFolderRenamer_Install(before);
    ContentManagerServices_Get().ItemFolder_NewName_Validate = validateBefore;
}

} // namespace tarvo_test_ItemFolderRename
