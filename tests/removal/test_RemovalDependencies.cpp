// Removing a panel or sound package that other aircraft alias: who counts as
// a borrower, the question, the remembered answers of a batch, the
// replacement and the restore; and the warning before one of the
// simulator's own add-ons goes.
#include "RemovalSafeguardsFixture.h"

#include "common/modFiles.h"
#include "startup/modIniEngine.h"

namespace tarvo_test_RemovalDependencies {

// Runs CAddonRemover against real files with its dialogs scripted. A test installs a package,
// writes a borrower whose cfg aliases the package's folder, queues replies in answers and removes
// the package. It then compares the questions asked, the report lines, the files and the
// borrower's alias with what the replies should lead to. The lists questions, reports and
// pickerCaptions collect across removals, so tests that loop clear them on each pass, while others
// count the total on purpose. Button codes run through the whole file: 6 is Yes, 7 No, 8 Yes to
// All and 9 No to All.
class RemovalDependenciesTest : public RemovalSafeguardsTest
{
protected:
    QString PackPanel() const { return Airplane(QStringLiteral("PackJet")) + QStringLiteral("panel\\"); }
    // The capital P matters: the question's text is compared exactly, and it lists the borrower by
    // this path.
    QString BorrowerPanel() const { return Airplane(QStringLiteral("Borrower")) + QStringLiteral("panel\\Panel.cfg"); }
    QString OtherPanel() const { return Airplane(QStringLiteral("Other")) + QStringLiteral("panel\\panel.cfg"); }

    // "Pack Panel": a panel of its own and its background.
    qint32 PanelPack(const QString &name = QStringLiteral("Pack Panel"), const QString &folder = QStringLiteral("PackJet"))
    {
        // The folder is a parameter so that a test can install a second package which no
        // borrower's alias leads to.
        const QString target = Airplane(folder) + QStringLiteral("panel\\");
        return InstallAddon(name, {{QStringLiteral("panel.cfg"), FullPanel("Pack"), target},
                                   {QStringLiteral("pack_bg.bmp"), "bitmap", target}});
    }

    // Reads as an empty string when the cfg has no alias, which is how the cases below recognise a
    // borrower that has its own full panel back.
    static QString AliasOf(const QString &cfg)
    {
        return INI_Profile_ReadKey(QStringLiteral("fltsim"), QStringLiteral("alias"), QString(), 255, cfg);
    }

    // The caller owns the remover, so it can set the remembered choices before the run and read
    // them afterwards. Remove keeps no such object for the test.
    Outcome RemoveWith(qint32 key, qint32 method, CAddonRemover &remover)
    {
        remover.CAddonInstallationDetails = RemovalPlan(key);
        remover.enumRemovalMethod = method;
        // Each call is a removal of one add-on; a batch is played by copying the remembered choice
        // from one remover to the next.
        remover.lngTotalAddonsBeingRemoved = 1;
        Outcome o;
        o.result = remover.Remove_Begin();
        o.special = remover.Lines_SpecialActions();
        o.failedSpecial = remover.Lines_FailedSpecialActions();
        o.processed = remover.Lines_Processed();
        return o;
    }
};

// Each answer is followed through to its effects: add-on removed or kept, borrower re-pointed,
// restored or untouched, picker opened or not, report shown or not.
TEST_F(RemovalDependenciesTest, ABorrowedPanelAsksAndTheAnswerDecidesTheBorrowers)
{
    struct Case {
        const char *what;
        ScriptedAnswer answer;
        const char *picked; // the picker's choice: "" cancels
        bool removed;
        const char *alias;  // the borrower's alias afterwards, "" when restored
        const char *special;
    };
    // For example, {6, true} with "other" picked removes the package and writes the alias
    // "Other\panel", the picked cfg's folder as seen from Airplanes. With the box cleared or the
    // picker cancelled, the borrower gets its backup instead. The last case ticks the box on No to
    // All to show that the tick counts for nothing without a removal.
    const Case cases[] = {
        {"yes, re-pointed", {6, true}, "other", true, "Other\\panel",
         "Dependent panels were updated to reference the replacement panel you selected."},
        {"yes, box cleared", {6, false}, "other", true, "", nullptr},
        {"yes, picker cancelled", {6, true}, "", true, "", nullptr},
        {"yes to all", {8, false}, "", true, "", nullptr},
        {"no", {7, false}, "", false, "PackJet\\panel", nullptr},
        {"no to all", {9, true}, "", false, "PackJet\\panel", nullptr},
    };
    // The replacement has to exist before it can be picked. It is written once, as the clean-up at
    // the end of each pass leaves it alone.
    ASSERT_TRUE(WinePrefixFixture::writeFile(OtherPanel(), FullPanel("Other")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 key = PanelPack();
        ASSERT_GT(key, 0);
        // Written anew on each pass, because the previous answer may have re-pointed or restored
        // it.
        Borrower(QStringLiteral("Borrower"), QStringLiteral("panel"), "PackJet\\panel");
        questions.clear();
        reports.clear();
        // With reports on, their count below tells a finished removal (1) from a refused one (0).
        ShowRemovalReport = true;
        pickerCaptions.clear();
        answers = {c.answer};
        pickerChoice = QString::fromLatin1(c.picked) == QLatin1String("other") ? OtherPanel() : QString();

        const Outcome o = Remove(key, 1);
        EXPECT_EQ(o.result, c.removed);
        // An assertion, not an expectation: first() below must not be called on an empty list.
        ASSERT_EQ(questions.size(), 1);
        const ConfirmDialogQuestion &q = questions.first();
        EXPECT_EQ(q.caption, QStringLiteral("Confirm Panel Removal"));
        EXPECT_EQ(q.message, QStringLiteral("Another addon uses the panel you are removing. Continue anyway?\r\n\r\n"
                                            "The following addon(s) make use of the panel being removed:\r\n\r\n\t")
                                 + BorrowerPanel()
                                 + QStringLiteral("\r\n\r\nIf you remove this panel, the addons listed above will no "
                                                  "longer function properly. You can correct this problem by "
                                                  "assigning new panel references for these addons.\r\n\r\n"
                                                  "Select Yes to remove the panel. Select No to abort."));
        EXPECT_EQ(q.showMode, 2);
        EXPECT_EQ(q.checkBoxText, QStringLiteral("Assign new panel references now"));
        EXPECT_TRUE(q.checkBoxDefault);
        EXPECT_EQ(q.windowHeight, 4000);

        EXPECT_EQ(Exists(PackPanel() + QStringLiteral("panel.cfg")), !c.removed);
        const QString alias = AliasOf(BorrowerPanel());
        EXPECT_EQ(alias, QString::fromLatin1(c.alias));
        // An empty alias alone could also mean a damaged file, so the whole content is compared
        // with the borrower's own panel.
        if (!*c.alias) {
            EXPECT_EQ(Read(BorrowerPanel()), FullPanel("Borrower")) << "restored from Panel.tvb";
        }
        if (c.special) {
            EXPECT_TRUE(o.special.contains(QString::fromLatin1(c.special)));
        }
        // The picker opens only for a ticked Yes.
        EXPECT_EQ(pickerCaptions.size(), c.answer.ticked && c.removed ? 1 : 0);
        if (!pickerCaptions.isEmpty()) {
            EXPECT_EQ(pickerCaptions.first(), QStringLiteral("Select a panel to replace 'Airplanes\\PackJet\\panel\\'"));
        }
        // A refusal shows no report and keeps the add-on.
        EXPECT_EQ(reports.size(), c.removed ? 1 : 0);
        bool master = false;
        Master(key, &master);
        EXPECT_EQ(master, !c.removed);
        // A refused add-on is still listed. Method 4 drops its records only, and the folder
        // deletions below then clear its files, so the next pass can install the same package
        // again.
        if (!c.removed)
            Remove(key, 4);
        Folder_Contents_Delete(Airplane(QStringLiteral("Borrower")), true);
        Folder_Contents_Delete(PackPanel(), true);
    }
}

// What counts is the folder an alias leads to, resolved from the Airplanes folder, and not how the
// alias is spelled.
TEST_F(RemovalDependenciesTest, OnlyFoldersThatAreTheRemovedPanelCountAsBorrowers)
{
    struct Case {
        const char *what;
        QByteArray content;
        bool asks;
    };
    // "..\Airplanes\PackJet\panel" leaves Airplanes and comes back to the package, so it asks;
    // "..\PackJet\panel" ends one level above Airplanes and does not. "PackJet\panel.2" begins
    // with the removed folder's name but is another folder, so comparing beginnings would be
    // wrong. The cut and empty files have no alias to follow and must not stop the removal.
    const QList<Case> cases = {
        {"plain", Alias("PackJet\\panel"), true},
        {"slashes and case", Alias("packjet/PANEL"), true},
        {"dots", Alias("PackJet\\.\\panel\\..\\panel"), true},
        {"from the category folder", Alias("..\\Airplanes\\PackJet\\panel"), true},
        {"a parent too many", Alias("..\\PackJet\\panel"), false},
        {"a sibling folder", Alias("PackJet\\panel.2"), false},
        {"itself", Alias("Borrower\\panel"), false},
        {"cut", QByteArray("[fltsim]\r\nalia"), false},
        {"empty", QByteArray(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint32 key = PanelPack();
        // Only the cfg is written, with no backup beside it, so the cases that ask check the
        // question and not a restore.
        ASSERT_TRUE(WinePrefixFixture::writeFile(BorrowerPanel(), c.content));
        questions.clear();
        // Queued for every case, even those that should not ask. Assigning the list afresh drops a
        // reply the previous pass did not use.
        answers = {{6, false}};
        const Outcome o = Remove(key, 1);
        EXPECT_TRUE(o.result);
        EXPECT_EQ(questions.size(), c.asks ? 1 : 0);
        if (!c.asks) {
            EXPECT_EQ(Read(BorrowerPanel()), c.content) << "nothing re-pointed or restored";
        }
        Folder_Contents_Delete(Airplane(QStringLiteral("Borrower")), true);
    }
}

// The add-on brings both the panel and a second folder that aliases it. Whether that second folder
// is a borrower depends on whether it goes in the same removal.
TEST_F(RemovalDependenciesTest, ABorrowerOfTheSameAddonAsksOnlyWhenItStays)
{
    const QString target = PackPanel();
    const QString ownBorrower = Airplane(QStringLiteral("PackJet")) + QStringLiteral("panel.1\\");
    const qint32 key = InstallAddon(QStringLiteral("Pack Jet"), {{QStringLiteral("panel.cfg"), FullPanel("Pack"), target},
                                                                 {QStringLiteral("panel.cfg"), Alias("PackJet\\panel"), ownBorrower}});
    ASSERT_GT(key, 0);
    // Its own borrower that stays while the panel goes is a borrower.
    auto plan = RemovalPlan(key);
    // Marks only the items in the panel's own folder. The backslash is added before comparing so
    // that the stored form of the folder does not matter, and "panel.1\" stays unmarked.
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        e.item->boolProcess = Path_AddBackslash(e.item->sFolder_Installation).compare(target, Qt::CaseInsensitive) == 0;
    // The No leaves the installation whole, so the full removal below starts from the same state.
    answers = {{7, false}};
    Outcome o = Remove(plan, 1, QString(), false, true);
    EXPECT_FALSE(o.result);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(Exists(target + QStringLiteral("panel.cfg")));

    questions.clear();
    // With both folders going, nobody is left to lose the panel, and the removal runs unasked.
    o = Remove(key, 1);
    EXPECT_TRUE(o.result);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(Exists(ownBorrower + QStringLiteral("panel.cfg")));
}

TEST_F(RemovalDependenciesTest, SomeFilesAskOnlyForThePanelTheyTake)
{
    // One add-on, two removals of some of its files: its background alone,
    // then its panel.cfg.
    const qint32 key = PanelPack();
    ASSERT_GT(key, 0);
    // Set up once for both passes: the first must leave the borrower as it is, and the second
    // needs it still aliasing the panel.
    Borrower(QStringLiteral("Borrower"), QStringLiteral("panel"), "PackJet\\panel");
    struct Case {
        const char *file;
        bool asks;
    };
    // The order matters: the background goes first while panel.cfg stays, so the second pass still
    // has a panel to ask about.
    const Case cases[] = {{"pack_bg.bmp", false}, {"panel.cfg", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        questions.clear();
        answers = {{6, false}};
        // Read afresh on each pass, as the first removal has already taken one of the add-on's
        // files.
        auto plan = RemovalPlan(key);
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
            e.item->boolProcess = e.item->sName.compare(QString::fromLatin1(c.file), Qt::CaseInsensitive) == 0;
        const Outcome o = Remove(plan, 1, QString(), false, true);
        EXPECT_TRUE(o.result);
        EXPECT_EQ(questions.size(), c.asks ? 1 : 0);
        EXPECT_FALSE(Exists(PackPanel() + QString::fromLatin1(c.file)));
        if (!c.asks) {
            EXPECT_TRUE(Exists(PackPanel() + QStringLiteral("panel.cfg")));
            EXPECT_EQ(AliasOf(BorrowerPanel()), QStringLiteral("PackJet\\panel")) << "the panel stays: nothing restored";
        } else {
            EXPECT_EQ(Read(BorrowerPanel()), FullPanel("Borrower"));
        }
    }
}

// All questions come before any change to a borrower. One No refuses the whole add-on, including
// the panel already answered with Yes.
TEST_F(RemovalDependenciesTest, ALaterNoChangesNoBorrower)
{
    // Two panels of one add-on, each borrowed: Yes at the first, No at the second.
    const QString second = Airplane(QStringLiteral("PackJet")) + QStringLiteral("panel.2\\");
    const qint32 key = InstallAddon(QStringLiteral("Two Panels"), {{QStringLiteral("panel.cfg"), FullPanel("One"), PackPanel()},
                                                                   {QStringLiteral("panel.cfg"), FullPanel("Two"), second}});
    ASSERT_GT(key, 0);
    Borrower(QStringLiteral("Borrower"), QStringLiteral("panel"), "PackJet\\panel");
    Borrower(QStringLiteral("Borrower2"), QStringLiteral("panel"), "PackJet\\panel.2");
    // Replies are used in order, one for each borrowed panel.
    answers = {{6, false}, {7, false}};
    reports.clear();
    const Outcome o = Remove(key, 1);
    EXPECT_FALSE(o.result);
    EXPECT_EQ(questions.size(), 2);
    // Acting on the first Yes at once would have restored this borrower although the panel it uses
    // stays.
    EXPECT_EQ(AliasOf(BorrowerPanel()), QStringLiteral("PackJet\\panel")) << "the first Yes changed nothing";
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(Exists(PackPanel() + QStringLiteral("panel.cfg")));
}

// The same rule across two kinds of question: the borrower question comes first, the original
// add-on warning second, and a No to the warning must leave the borrower untouched.
TEST_F(RemovalDependenciesTest, AnOriginalAddonWarningNoChangesNoBorrower)
{
    const qint32 key = PanelPack();
    Borrower(QStringLiteral("Borrower"), QStringLiteral("panel"), "PackJet\\panel");
    auto plan = RemovalPlan(key);
    // Set on the plan by hand, since the test's installation does not mark its add-on as one of
    // the simulator's own.
    plan->CAddon_ItemGroup->boolOriginalFSAddon = true;
    answers = {{6, false}, {7, false}};
    const Outcome o = Remove(plan, 1);
    EXPECT_FALSE(o.result);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions.at(1).caption, QStringLiteral("Confirm Removal of Original Flight Simulator Addon"));
    EXPECT_EQ(AliasOf(BorrowerPanel()), QStringLiteral("PackJet\\panel"));
    EXPECT_EQ(o.failedSpecial, QStringList{QStringLiteral("'Pack Panel' was not removed.")});
}

TEST_F(RemovalDependenciesTest, RememberedAnswersCarryThroughABatch)
{
    // No to All refuses the next add-on with a borrower unasked, and removes one without.
    const qint32 first = PanelPack();
    Borrower(QStringLiteral("Borrower"), QStringLiteral("panel"), "PackJet\\panel");
    answers = {{9, false}};
    CAddonRemover one;
    EXPECT_FALSE(RemoveWith(first, 1, one).result);
    // The choice stays in the remover as the button's code, for the caller to pass on.
    EXPECT_EQ(one.intDependentPanelGlobalRemovalChoice, 9);

    CAddonRemover two;
    two.intDependentPanelGlobalRemovalChoice = one.intDependentPanelGlobalRemovalChoice;
    // The same add-on serves again, because the refusal left it installed and its borrower still
    // aliasing it. No reply is queued for this run.
    EXPECT_FALSE(RemoveWith(first, 1, two).result);
    EXPECT_EQ(questions.size(), 1) << "not asked again";

    const qint32 lone = PanelPack(QStringLiteral("Lone Panel"), QStringLiteral("LoneJet"));
    CAddonRemover three;
    three.intDependentPanelGlobalRemovalChoice = 9;
    EXPECT_TRUE(RemoveWith(lone, 1, three).result) << "no borrower, nothing to refuse";

    // Yes to All with the box clear restores the next add-on's borrowers unasked.
    CAddonRemover four;
    four.intDependentPanelGlobalRemovalChoice = 8;
    four.boolDependentPanelGlobalPromptForReplacementChoice = false;
    EXPECT_TRUE(RemoveWith(first, 1, four).result);
    // The questions are not cleared in this test, so 1 is the total over all four removers: only
    // the first one asked.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(Read(BorrowerPanel()), FullPanel("Borrower"));
}

// A failed restore does not fail the removal: the result is true, the borrower is listed among the
// failed actions, and its alias goes on naming the removed folder.
TEST_F(RemovalDependenciesTest, ABorrowerWithoutBackupIsListed)
{
    const qint32 key = PanelPack();
    Borrower(QStringLiteral("Borrower"), QStringLiteral("panel"), "PackJet\\panel", false);
    answers = {{6, false}};
    const Outcome o = Remove(key, 1);
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.failedSpecial, QStringList{QStringLiteral("Dependent panel could NOT be restored from its backup: '")
                                           + BorrowerPanel() + QStringLiteral("'.")});
    EXPECT_EQ(AliasOf(BorrowerPanel()), QStringLiteral("PackJet\\panel"));
}

// The package consists of sound.cfg alone, so the cfg has to be enough to recognise it as a sound
// package.
TEST_F(RemovalDependenciesTest, ASoundPackageWithoutAudioFilesStillFindsItsBorrowers)
{
    const QString target = Airplane(QStringLiteral("PackJet")) + QStringLiteral("sound\\");
    const qint32 key = InstallAddon(QStringLiteral("Pack Sound"), {{QStringLiteral("sound.cfg"), FullSound("pack"), target}});
    ASSERT_GT(key, 0);
    Borrower(QStringLiteral("Borrower"), QStringLiteral("sound"), "PackJet\\sound", true, true);
    const QString borrower = Airplane(QStringLiteral("Borrower")) + QStringLiteral("sound\\Sound.cfg");
    answers = {{6, false}};
    const Outcome o = Remove(key, 1);
    EXPECT_TRUE(o.result);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first().caption, QStringLiteral("Confirm Sound Removal"));
    // Unlike the panel question, this one lists the borrower without a tab in front of its path.
    EXPECT_TRUE(questions.first().message.contains(QStringLiteral("being removed:\r\n\r\n") + borrower + QStringLiteral("\r\n")));
    EXPECT_EQ(questions.first().checkBoxText, QStringLiteral("Assign new sound references now"));
    EXPECT_EQ(Read(borrower), FullSound("Borrower"));
}

// The warning depends on both method and content: deleting (1) asks with or without scenery,
// moving to the File Cabinet (2) asks only when there is scenery, and dropping the records (4)
// does not ask even then.
TEST_F(RemovalDependenciesTest, TheSimulatorsOwnAddonsAreConfirmed)
{
    struct Case {
        const char *what;
        qint32 method;
        bool scenery;
        bool asks;
        qint16 answer;
        bool result;
    };
    const Case cases[] = {
        {"scenery to the File Cabinet", 2, true, true, 6, true},
        {"no scenery to the File Cabinet", 2, false, false, 6, true},
        {"no scenery deleted", 1, false, true, 6, true},
        {"no", 1, true, true, 7, false},
        {"records only", 4, true, false, 6, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<InstallFileSpec> files{{QStringLiteral("readme.txt"), "read me", sim(QStringLiteral("Docs\\Stock\\"))}};
        // The .bgl file is what makes the add-on count as scenery, which also adds a sentence to
        // the warning.
        if (c.scenery)
            files.append({QStringLiteral("stock.bgl"), "bgl", sim(QStringLiteral("Scenery\\World\\scenery\\"))});
        const qint32 key = InstallAddon(QStringLiteral("Stock World"), files);
        ASSERT_GT(key, 0);
        auto plan = RemovalPlan(key);
        plan->CAddon_ItemGroup->boolOriginalFSAddon = true;
        questions.clear();
        answers = {{c.answer, false}};
        const Outcome o = Remove(plan, c.method);
        EXPECT_EQ(o.result, c.result);
        ASSERT_EQ(questions.size(), c.asks ? 1 : 0);
        if (c.asks) {
            const ConfirmDialogQuestion &q = questions.first();
            EXPECT_EQ(q.caption, QStringLiteral("Confirm Removal of Original Flight Simulator Addon"));
            // Without the scenery sentence, the texts on either side each bring their own space,
            // so the expected message has two in a row.
            EXPECT_EQ(q.message, QStringLiteral("'Stock World' is an original Flight Simulator addon. ")
                                     + (c.scenery ? QStringLiteral("This original scenery may be vital to the proper "
                                                                   "operation of Flight Simulator.")
                                                  : QString())
                                     + QStringLiteral(" Are you sure you want to remove it?"));
            EXPECT_EQ(q.showMode, 1);
            // The dialog starts on No, so that confirming it without reading keeps the add-on.
            EXPECT_EQ(q.initialButton, 7);
        }
        if (!c.result) {
            EXPECT_EQ(o.failedSpecial, QStringList{QStringLiteral("'Stock World' was not removed.")});
            EXPECT_TRUE(Exists(sim(QStringLiteral("Docs\\Stock\\readme.txt"))));
            // Drops the refused add-on's records, so that the next pass does not find it still
            // listed.
            Remove(key, 4);
        }
        // Refused and records-only removals leave the files on disk; they are cleared here for the
        // next installation.
        File_Remove(sim(QStringLiteral("Docs\\Stock\\readme.txt")));
        File_Remove(sim(QStringLiteral("Scenery\\World\\scenery\\stock.bgl")));
    }
}

} // namespace tarvo_test_RemovalDependencies
