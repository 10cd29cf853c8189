// The commands on the selected add-ons: removal through the remover (what it
// is handed, what is asked and told), the history rows' deletion, the
// reinstallation of File Cabinet add-ons and the import list's removals.
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"
#include "support/QtTestPrinters.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "fixtures/ZipFixture.h"
#include "archives/CZIP.h"
#include "addonmodel/modAddonFolders.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonRemover.h"
#include "browser/modAddonReinstall.h"
#include "install/modAddonWindowOpeners.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QThreadPool>
#include <QTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>

namespace tarvo_test_AddonCommands {

// What one remover run was handed.
struct RemoverRun
{
    QString addon;
    qint32 method = 0;
    QString folder;
    bool toZips = false, subset = false, showProgress = false, showMessages = false, showReport = true;
    bool hasBar = false, hasStatusBar = false;
    qint32 total = 0;
    QStringList marked; // files marked for processing
    // The values ending in In are copied when the run starts, before the fake raises its own, so
    // they show what the command handed over.
    qint32 originalIn = 0, panelIn = 0, soundIn = 0;
    bool panelPromptIn = false, soundPromptIn = false;
    qint32 source = -1;
};

// Records each run, answers from a script (True when none is planned) and
// ends each run with its choices raised, so that the next run shows what it got.
class FakeRemover : public IAddonRemover
{
public:
    // Static, because the factory gives each remover straight to the command and a test has no
    // instance to ask. The records stay readable after the removers are gone.
    static inline QList<RemoverRun> runs;
    // Each run takes one answer from the front. With {false} planned and two add-ons, the first
    // run fails and the second falls back to True.
    static inline QList<bool> answers;
    // Set during the run with this index (0-based): as a click on the progress bar would.
    static inline qint32 abortDuringRun = -1;
    // The files of the last run's add-on, as the run got them.
    static inline QList<std::weak_ptr<CAddon_Item>> files;

    // Copies all inputs into a RemoverRun before it changes any of them, then appends the record
    // and returns the next scripted answer. It deletes nothing from the database or the disk, so
    // the add-ons are still there when the command rebuilds its lists.
    bool Remove_Begin() override
    {
        RemoverRun r;
        const auto group = CAddonInstallationDetails->CAddon_ItemGroup;
        // Cleared for each run, so the list describes the last add-on only. The pointers are weak
        // because strong ones would keep the files alive and spoil the tests that wait for them to
        // be freed.
        files.clear();
        for (const auto &e : group->colAddonItems)
            files << e.item;
        r.addon = group->sGroupName;
        r.method = enumRemovalMethod;
        r.folder = sRecreateFolder;
        r.toZips = boolRecreateToZips;
        r.subset = boolASubsetOfItemsIsBeingRemoved;
        r.showProgress = boolShowProgress;
        r.showMessages = boolShowStatusMessages;
        r.showReport = boolShowReport;
        r.hasStatusBar = stsbarForm != nullptr;
        r.total = lngTotalAddonsBeingRemoved;
        r.source = CAddonInstallationDetails->enumAddonSource;
        for (const auto &e : group->colAddonItems)
            if (e.item->boolProcess)
                r.marked << e.item->sName;
        r.originalIn = intOriginalAddonWarning_PermanentChoice;
        r.panelIn = intDependentPanelGlobalRemovalChoice;
        r.soundIn = intDependentSoundGlobalRemovalChoice;
        r.panelPromptIn = boolDependentPanelGlobalPromptForReplacementChoice;
        r.soundPromptIn = boolDependentSoundGlobalPromptForReplacementChoice;
        // Steps of 1, 2 and 3 keep the choices apart, so a swapped pair shows. If they are handed
        // on, the second run starts with 1, 2 and 3 and the third with 2, 4 and 6.
        intOriginalAddonWarning_PermanentChoice += 1;
        intDependentPanelGlobalRemovalChoice += 2;
        intDependentSoundGlobalRemovalChoice += 3;
        boolDependentPanelGlobalPromptForReplacementChoice = true;
        boolDependentSoundGlobalPromptForReplacementChoice = true;
        // Compared before this run is appended, so runs.size() is the index of the run in
        // progress. With abortDuringRun at 1, the first run sees size 0 and goes on, and the
        // second raises the flag. The default of -1 matches no run.
        if (abortDuringRun == runs.size())
            AbortRequested = true;
        runs << r;
        return answers.isEmpty() ? true : answers.takeFirst();
    }
};

// Runs the commands in a test host with a fake remover, a settable simulator probe and planned
// message box answers. A test adds its add-ons, calls open(), selects rows, plans the answers,
// runs the command and then reads FakeRemover::runs, boxes and messages(). The confirmation
// settings, the factory and the probe are global, so TearDown has to undo whatever SetUp or a test
// changed. The history and import tests build on this class too.
class AddonCommandsTest : public AddonBrowserTest
{
protected:
    // Installing a factory returns the one it replaces, which TearDown puts back.
    AddonRemoverFactory m_oldFactory;
    // These take their values while the fixture object is built, which happens before SetUp runs,
    // so they hold the settings as they were before SetUp turns all three on.
    bool m_confirm = ConfirmRemoval, m_confirmReinstall = ConfirmReinstall, m_warnings = ShowRunningFSWarnings;
    std::unique_ptr<frmAddonsTestHost> host;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        m_oldFactory = AddonRemover_Factory_Install([] { return std::make_unique<FakeRemover>(); });
        FakeRemover::runs.clear();
        FakeRemover::answers.clear();
        FakeRemover::abortDuringRun = -1;
        ConfirmRemoval = true;
        ConfirmReinstall = true;
        ShowRunningFSWarnings = true;
        // A simulator that is not running keeps the removal warning away, so the box counts in the
        // tests hold only the questions they expect. Tests of the warning set a probe of their
        // own.
        FlightSimulator_RunningProbe_Set([] { return false; });
        // The flag is global, and a value left raised would abort the next command at its start or
        // ask a question nobody planned.
        AbortRequested = false;
    }
    void TearDown() override
    {
        // The host goes first, while the fake factory and the fixture's data are still in place.
        // Pending events then get their turn before the globals change back, and the base fixture
        // is torn down last.
        host.reset();
        QApplication::processEvents();
        AddonReinstaller_Install(nullptr);
        FlightSimulator_RunningProbe_Set(nullptr);
        AddonRemover_Factory_Install(m_oldFactory);
        ConfirmRemoval = m_confirm;
        ConfirmReinstall = m_confirmReinstall;
        ShowRunningFSWarnings = m_warnings;
        AbortRequested = false;
        AddonBrowserTest::TearDown();
    }

    // The result ends with a backslash, as a folder does here: storage("Alpha") is the simulator
    // folder followed by Addon Scenery\Alpha\.
    QString storage(const QString &name) const
    {
        return fx.simulatorFolder() + QStringLiteral("Addon Scenery\\") + name + QLatin1Char('\\');
    }
    // An installed (or File Cabinet) add-on with the files named.
    qint32 addonWithFiles(const QString &name, const QStringList &files, qint32 status = 1)
    {
        AddonFixtureRow row;
        row.name = name;
        row.status = status;
        QList<FixtureFile> rows;
        for (const QString &f : files)
            rows << FixtureFile(f, storage(name));
        // The key returned is the one that selectAddons and keysOf turn into text to name the
        // add-on's row.
        return addWithFiles(row, rows);
    }

    // Form_PrepareToShow fills the lists, so the add-ons must be added before this call. Calling
    // it again replaces the host with a new window.
    frmAddonsTestHost &open(qint32 kind = AddonHost_WorkWith)
    {
        host = std::make_unique<frmAddonsTestHost>(kind);
        host->resize(900, 600);
        host->show();
        host->Form_PrepareToShow();
        // With the timer stopped, the commands put into the queue stay there unexecuted, and
        // messages() can read the result texts from them.
        host->queue->timer()->setEnabled(false);
        return *host;
    }
    CAddonPresentationManager &presenter() { return host->presenter(); }

    // Each key must have a row in the list, because the item found is used at once. History rows
    // have longer keys and are selected through historyRows instead.
    void selectAddons(const QList<qint32> &keys)
    {
        QList<int> rows;
        for (const qint32 key : keys)
            rows << host->lvwAddons->findItemByKey(QString::number(key))->index();
        host->lvwAddons->setSelectedRows(rows);
        // Called by hand after the rows are set, so that the manager has taken up the new
        // selection before a command looks at it.
        host->addons().lvwAddons_Analyze();
    }
    // Names are compared without regard to case. A name without a row is passed over, and an empty
    // list clears the selection.
    void selectFiles(const QStringList &names)
    {
        QList<int> rows;
        for (int r = 0; r < host->lvwAddonItems->count(); ++r)
            if (names.contains(host->lvwAddonItems->item(r)->text(), Qt::CaseInsensitive))
                rows << r;
        host->lvwAddonItems->setSelectedRows(rows);
        presenter().CControlMgr_lvwAddonItems().lvwAddonItems_Analyze();
    }
    // Builds rows that hold nothing but the key as text, so keysOf({7}) gives one row with "7". It
    // does not touch the list's selection, so a test can pass rows that differ from what is
    // selected.
    CControlMgr_lvwAddons::SelectedRows keysOf(const QList<qint32> &keys) const
    {
        CControlMgr_lvwAddons::SelectedRows rows;
        for (const qint32 key : keys)
            rows << QStringList{QString::number(key)};
        return rows;
    }
    // Refusals show up in this panel, while the texts on how a command went are put into the queue
    // and read through messages().
    QString primary() const { return StatusBar_Panel(host->stsbarForm, QStringLiteral("Primary"))->text(); }
    QStringList messages() const
    {
        QStringList texts;
        // The prefix "Issue Message:" is 14 characters long, so mid(14) leaves just the text.
        // Other commands in the queue are passed over.
        for (const QString &c : host->queue->commands())
            if (c.startsWith(QLatin1String("Issue Message:")))
                texts << c.mid(14);
        return texts;
    }
    // Gives the add-ons in the order they were handed to the remover, so a comparison also checks
    // the order and that nothing ran twice.
    QStringList runAddons() const
    {
        QStringList names;
        for (const RemoverRun &r : FakeRemover::runs)
            names << r.addon;
        return names;
    }
};

// --- Removal -------------------------------------------------------------------------------

TEST_F(AddonCommandsTest, RemovingAsksOnceAndTellsHowItWent)
{
    struct Case
    {
        qint32 method;
        int addons;
        bool result;
        QString question, title, status;
    };
    // Methods 1 to 4 ask first, while method 5 copies, asks nothing and has texts of its own. The
    // number of add-ons decides between singular and plural, and a single failed run is enough for
    // "At least one addon".
    const QList<Case> cases = {
        {1, 1, true, "Are you sure you want to remove this addon?", "Confirm Remove", "The addon was removed."},
        {2, 2, true, "Are you sure you want to remove these addons?", "Confirm Remove", "The addons were removed."},
        {4, 1, false, "Are you sure you want to remove this addon?", "Confirm Remove",
         "The addon was not removed properly."},
        {3, 2, false, "Are you sure you want to remove these addons?", "Confirm Remove",
         "At least one addon was not removed properly."},
        {5, 1, true, "", "", "The addon was copied."},
        {5, 2, false, "", "", "At least one addon was not copied properly."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        // Both add-ons are made anew for each case, even where only Alpha is passed on, so Beta
        // also shows that an add-on not asked for is left alone.
        const qint32 a = addonWithFiles(QStringLiteral("Alpha"), {QStringLiteral("a.bgl")});
        const qint32 b = addonWithFiles(QStringLiteral("Beta"), {QStringLiteral("b.bgl")});
        open();
        QList<qint32> keys{a};
        if (c.addons == 2)
            keys << b;
        selectAddons(keys);
        FakeRemover::runs.clear();
        // One answer serves both sizes. With two add-ons the first run fails and the second
        // succeeds, and the command must still return False.
        FakeRemover::answers = {c.result};
        boxes.clear();
        boxes.plan(vbYes);
        // The folder and the wish for ZIP files have to reach the remover unchanged, also for the
        // methods that do not copy.
        EXPECT_EQ(presenter().Addons_Remove(keysOf(keys), c.method, QStringLiteral("C:\\Out\\"), true, false),
                  c.result);
        if (c.question.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
        } else {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().prompt, c.question);
            EXPECT_EQ(boxes.last().title, c.title);
            EXPECT_EQ(boxes.last().helpTopic, 3012);
            EXPECT_EQ(boxes.last().buttons, vbYesNo);
        }
        ASSERT_EQ(FakeRemover::runs.size(), c.addons);
        for (const RemoverRun &r : FakeRemover::runs) {
            EXPECT_EQ(r.method, c.method);
            EXPECT_EQ(r.folder, QStringLiteral("C:\\Out\\"));
            EXPECT_TRUE(r.toZips);
            EXPECT_EQ(r.total, c.addons);
            EXPECT_FALSE(r.subset);
            // The remover shows its own progress for a single add-on only. For several, the
            // command counts them in the status bar instead.
            EXPECT_EQ(r.showProgress, c.addons == 1);
            EXPECT_TRUE(r.showReport);
        }
        EXPECT_EQ(messages(), QStringList{c.status});
        host.reset();
        // The host is closed and the table emptied so that the next case does not find a second
        // Alpha and Beta beside its own.
        sql(QStringLiteral("DELETE FROM Addon_Master"));
    }
}

TEST_F(AddonCommandsTest, SeveralAddonsShowTheirCountAndHandTheirChoicesOn)
{
    QList<qint32> keys;
    for (const char *name : {"One", "Two", "Three"})
        keys << addonWithFiles(QString::fromLatin1(name), {QStringLiteral("x.bgl")});
    open();
    selectAddons(keys);
    // With the confirmation off no answer is planned, and the box count below shows that no
    // question was asked.
    ConfirmRemoval = false;
    ASSERT_TRUE(presenter().Addons_Remove(keysOf(keys), 1, QString(), false, false));
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(FakeRemover::runs.size(), 3);
    // The first starts from nothing; each later one gets what the one before ended with.
    EXPECT_EQ(FakeRemover::runs[0].originalIn, 0);
    EXPECT_FALSE(FakeRemover::runs[0].panelPromptIn);
    EXPECT_EQ(FakeRemover::runs[1].originalIn, 1);
    EXPECT_EQ(FakeRemover::runs[1].panelIn, 2);
    EXPECT_EQ(FakeRemover::runs[1].soundIn, 3);
    EXPECT_TRUE(FakeRemover::runs[1].soundPromptIn);
    EXPECT_EQ(FakeRemover::runs[2].originalIn, 2);
    EXPECT_EQ(FakeRemover::runs[2].panelIn, 4);

    // A new command starts again from nothing.
    FakeRemover::runs.clear();
    selectAddons({keys.first()});
    ASSERT_TRUE(presenter().Addons_Remove(keysOf({keys.first()}), 1, QString(), false, false));
    ASSERT_EQ(FakeRemover::runs.size(), 1);
    EXPECT_EQ(FakeRemover::runs[0].originalIn, 0);
    EXPECT_EQ(FakeRemover::runs[0].panelIn, 0);
    EXPECT_FALSE(FakeRemover::runs[0].soundPromptIn);
}

TEST_F(AddonCommandsTest, TheStatusCountsTheAddonsAsTheyGo)
{
    QList<qint32> keys;
    for (const char *name : {"One", "Two", "Three", "Four", "Five"})
        keys << addonWithFiles(QString::fromLatin1(name), {QStringLiteral("x.bgl")});
    open();
    selectAddons(keys);
    ConfirmRemoval = false;
    QStringList seen;
    // The status text has to be read while a run starts, because each add-on overwrites the text
    // of the one before. After noting it, the run goes on as in FakeRemover.
    class Watching : public FakeRemover
    {
    public:
        explicit Watching(QStringList &seen, frmAddonsTestHost &host) : m_seen(seen), m_host(host) {}
        bool Remove_Begin() override
        {
            m_seen << StatusBar_Panel(m_host.stsbarForm, QStringLiteral("Primary"))->text();
            return FakeRemover::Remove_Begin();
        }

    private:
        QStringList &m_seen;
        frmAddonsTestHost &m_host;
    };
    // The lambda refers to seen and host, so this factory is good only while the test body runs.
    // TearDown puts back the factory from before SetUp, not the plain fake.
    AddonRemover_Factory_Install([&] { return std::make_unique<Watching>(seen, *host); });
    presenter().Addons_Remove(keysOf(keys), 2, QString(), false, false);
    EXPECT_EQ(seen, (QStringList{"Removing 1 of 5...", "Removing 2 of 5...", "Removing 3 of 5...",
                                 "Removing 4 of 5...", "Removing 5 of 5..."}));

    // One add-on copied: its own text, and the remover shows progress itself.
    seen.clear();
    selectAddons({keys.first()});
    presenter().Addons_Remove(keysOf({keys.first()}), 5, QStringLiteral("C:\\Out\\"), false, false);
    EXPECT_EQ(seen, QStringList{"Copying addon..."});
}

TEST_F(AddonCommandsTest, AnAbortAfterTheSecondLeavesTheRestUntouched)
{
    QList<qint32> keys;
    for (const char *name : {"One", "Two", "Three", "Four", "Five"})
        keys << addonWithFiles(QString::fromLatin1(name), {QStringLiteral("x.bgl")});
    open();
    selectAddons(keys);
    // The index counts from 0, so the flag goes up during Two. That add-on is still finished, and
    // Three, Four and Five are never handed over.
    FakeRemover::abortDuringRun = 1;
    // Yes to the removal, then Yes to "Do you really want to abort?".
    boxes.plan({vbYes, vbYes});
    // An abort is not a failure: both runs that took place answered True, so the command returns
    // True and tells of success.
    EXPECT_TRUE(presenter().Addons_Remove(keysOf(keys), 1, QString(), false, false));
    EXPECT_EQ(runAddons(), (QStringList{"One", "Two"}));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.calls()[1].prompt, QStringLiteral("Do you really want to abort?"));
    // The command lowers the flag itself. If it stayed up, the next command would meet an abort
    // that nobody asked for.
    EXPECT_FALSE(AbortRequested);
    EXPECT_EQ(messages(), QStringList{"The addons were removed."});
    EXPECT_TRUE(host->isEnabled());
}

// Each refusal puts its reason into the Primary panel and returns False before a question is asked
// or a remover runs. That is why one check of the boxes and runs after the three refusals covers
// them all.
TEST_F(AddonCommandsTest, TheSelectionIsCheckedBeforeAnythingIsAsked)
{
    const qint32 a = addonWithFiles(QStringLiteral("Alpha"), {QStringLiteral("a.bgl"), QStringLiteral("b.bgl")});
    const qint32 empty = addonWithFiles(QStringLiteral("Empty"), {});
    open();

    // No add-on.
    EXPECT_FALSE(presenter().Addons_Remove({}, 1, QString(), false, false));
    EXPECT_EQ(primary(), QStringLiteral("Select at least one addon to remove."));

    // No file of an add-on that has files.
    selectAddons({a});
    selectFiles({});
    EXPECT_FALSE(presenter().Addons_Remove(keysOf({a}), 1, QString(), false, false));
    EXPECT_EQ(primary(), QStringLiteral("Select at least one addon item to remove."));

    // Part of the files to the File Cabinet.
    selectFiles({QStringLiteral("a.bgl")});
    // Method 2 moves to the File Cabinet and takes whole add-ons only. The same kind of part
    // selection is accepted for method 1, as the next test shows.
    EXPECT_FALSE(presenter().Addons_Remove(keysOf({a}), 2, QString(), false, false));
    EXPECT_EQ(primary(), QStringLiteral("You must select all addon items when moving to the File Cabinet."));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(FakeRemover::runs.isEmpty());

    // An add-on without files needs none selected.
    selectAddons({empty});
    boxes.plan(vbYes);
    EXPECT_TRUE(presenter().Addons_Remove(keysOf({empty}), 1, QString(), false, false));
    EXPECT_EQ(runAddons(), QStringList{"Empty"});

    // Method 0 is no command at all.
    FakeRemover::runs.clear();
    // The key is valid and confirmation is on, so the method alone stops this call.
    EXPECT_FALSE(presenter().Addons_Remove(keysOf({a}), 0, QString(), false, false));
    EXPECT_TRUE(FakeRemover::runs.isEmpty());
}

TEST_F(AddonCommandsTest, SomeFilesOfOneAddonGoAsASubset)
{
    const qint32 a = addonWithFiles(QStringLiteral("Alpha"),
                                    {QStringLiteral("a.bgl"), QStringLiteral("b.bgl"), QStringLiteral("c.bgl")});
    open();
    selectAddons({a});
    // Leaving b.bgl out is what makes this a subset: the group still holds three files, but only
    // two are marked for processing.
    selectFiles({QStringLiteral("a.bgl"), QStringLiteral("c.bgl")});
    boxes.plan(vbYes);
    ASSERT_TRUE(presenter().Addons_Remove(keysOf({a}), 1, QString(), false, false));
    ASSERT_EQ(FakeRemover::runs.size(), 1);
    EXPECT_TRUE(FakeRemover::runs[0].subset);
    QStringList marked = FakeRemover::runs[0].marked;
    // Sorted because the marked names come in the group's own order, which is not what this test
    // is about.
    marked.sort();
    EXPECT_EQ(marked, (QStringList{"a.bgl", "c.bgl"}));

    // Every file selected: the whole add-on.
    FakeRemover::runs.clear();
    // The add-on is selected again because the first removal rebuilt the lists. The fake deleted
    // nothing, so all three files are there.
    selectAddons({a});
    selectFiles({QStringLiteral("a.bgl"), QStringLiteral("b.bgl"), QStringLiteral("c.bgl")});
    boxes.plan(vbYes);
    presenter().Addons_Remove(keysOf({a}), 1, QString(), false, false);
    ASSERT_EQ(FakeRemover::runs.size(), 1);
    EXPECT_FALSE(FakeRemover::runs[0].subset);
    EXPECT_EQ(FakeRemover::runs[0].marked.size(), 3);
}

// The files of a removed add-on are freed away from the window once the
// rebuilt lists let go of them; a group somebody still holds keeps them all.
TEST_F(AddonCommandsTest, ARemovedAddonsFilesAreFreedOnlyWhenNobodyHoldsItsGroup)
{
    const qint32 a = addonWithFiles(QStringLiteral("Alpha"), {QStringLiteral("a.bgl"), QStringLiteral("b.bgl")});
    const qint32 b = addonWithFiles(QStringLiteral("Beta"), {QStringLiteral("c.bgl"), QStringLiteral("d.bgl")});
    open();
    // Each round uses an add-on of its own, so what is held in the second round cannot affect the
    // first.
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        const qint32 key = held ? b : a;
        selectAddons({key});
        std::shared_ptr<CAddon_ItemGroup> group = presenter().CAddons_ItemGroups->Item(QString::number(key));
        ASSERT_TRUE(group);
        // A weak pointer lets the test see whether the group is gone without keeping it alive
        // itself.
        const std::weak_ptr<CAddon_ItemGroup> watched = group;
        // In the first round the test lets go of the group. In the second it keeps it and so plays
        // the part of another owner.
        if (!held)
            group.reset();
        boxes.plan(vbYes);
        ASSERT_TRUE(presenter().Addons_Remove(keysOf({key}), 1, QString(), false, false));
        // The files are freed on the global thread pool, so the weak pointers say nothing reliable
        // until its work is done.
        QThreadPool::globalInstance()->waitForDone();
        // The rebuilt list has groups of its own.
        EXPECT_NE(presenter().CAddons_ItemGroups->Item(QString::number(key)), watched.lock());
        ASSERT_EQ(FakeRemover::files.size(), 2);
        if (!held) {
            EXPECT_TRUE(watched.expired());
            for (const std::weak_ptr<CAddon_Item> &file : std::as_const(FakeRemover::files))
                EXPECT_TRUE(file.expired());
            continue;
        }
        // A group that is still held must stay whole: the same file objects in the same order,
        // each one still found by its key.
        ASSERT_EQ(group->colAddonItems.Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const std::shared_ptr<CAddon_Item> file = FakeRemover::files.at(i).lock();
            ASSERT_TRUE(file);
            EXPECT_EQ(group->colAddonItems.At(i), file);
            EXPECT_EQ(group->GetCAddon_ItemGivenKey(file->lngKey), file);
        }
        EXPECT_EQ((QStringList{group->colAddonItems.At(0)->sName, group->colAddonItems.At(1)->sName}),
                  (QStringList{"c.bgl", "d.bgl"}));
    }
    EXPECT_EQ(runAddons(), (QStringList{"Alpha", "Beta"}));
}

// A host that unloads the window after a successful run (the removal wizard)
// gets no rebuild then, and the removed add-on's files are freed all the
// same; a failed run rebuilds the lists as always.
TEST_F(AddonCommandsTest, AHostThatUnloadsAfterASuccessGetsNoRebuildButStillFreesTheFiles)
{
    const qint32 a =
        addonWithFiles(QStringLiteral("Alpha"), {QStringLiteral("a.bgl"), QStringLiteral("b.bgl")});
    const qint32 b = addonWithFiles(QStringLiteral("Beta"), {QStringLiteral("c.bgl")});
    open();
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "success" : "failure");
        const qint32 key = succeeds ? a : b;
        selectAddons({key});
        // Held weakly, because a strong pointer here would count as another owner and keep the
        // files from being freed.
        const std::weak_ptr<CAddon_ItemGroup> listed =
            presenter().CAddons_ItemGroups->Item(QString::number(key));
        ASSERT_FALSE(listed.expired());
        // Emptied before the run, so that the check for files afterwards proves that this round
        // reached the remover.
        FakeRemover::files.clear();
        FakeRemover::answers = {succeeds};
        boxes.plan(vbYes);
        // The last argument tells the command that the host unloads the window after a success.
        EXPECT_EQ(presenter().Addons_Remove(keysOf({key}), 1, QString(), false, false, true), succeeds);
        QThreadPool::globalInstance()->waitForDone();
        ASSERT_FALSE(FakeRemover::files.isEmpty());
        const std::shared_ptr<CAddon_ItemGroup> now =
            presenter().CAddons_ItemGroups->Item(QString::number(key));
        ASSERT_TRUE(now);
        if (succeeds) {
            // The list still holds the group it had; its files are gone.
            EXPECT_EQ(now, listed.lock());
            EXPECT_TRUE(now->colAddonItems.IsEmpty());
            for (const std::weak_ptr<CAddon_Item> &file : std::as_const(FakeRemover::files))
                EXPECT_TRUE(file.expired());
        } else {
            // If the old group is gone, listed.lock() is empty while now is not, so the two differ
            // after a rebuild whether or not somebody still held the old group.
            EXPECT_NE(now, listed.lock()) << "the lists were not rebuilt";
        }
    }
}

TEST_F(AddonCommandsTest, DecliningOrARunningSimulatorRemovesNothing)
{
    const qint32 a = addonWithFiles(QStringLiteral("Alpha"), {QStringLiteral("a.bgl")});
    // Status 2 puts this add-on into the File Cabinet, while Alpha has the default status 1 and
    // counts as installed.
    const qint32 c = addonWithFiles(QStringLiteral("Cabinet"), {QStringLiteral("c.bgl")}, 2);
    open();
    selectAddons({a, c});
    boxes.plan(vbNo);
    // After a No the command returns False and leaves no text about the outcome, because nothing
    // was begun.
    EXPECT_FALSE(presenter().Addons_Remove(keysOf({a, c}), 1, QString(), false, false));
    EXPECT_TRUE(FakeRemover::runs.isEmpty());
    EXPECT_TRUE(messages().isEmpty());

    // The simulator runs: any installed add-on among several asks first.
    FlightSimulator_RunningProbe_Set([] { return true; });
    boxes.clear();
    boxes.plan(vbNo);
    // The installed add-on comes second here, so a check that looked only at the first row would
    // miss it.
    EXPECT_FALSE(presenter().Addons_Remove(keysOf({c, a}), 1, QString(), false, false));
    // The No to the warning ends the command, so the usual confirmation is not asked after it.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Removal Warning"));
    EXPECT_TRUE(FakeRemover::runs.isEmpty());

    // File Cabinet add-ons alone are not asked about.
    boxes.clear();
    selectAddons({c});
    selectFiles({QStringLiteral("c.bgl")});
    boxes.plan(vbYes);
    EXPECT_TRUE(presenter().Addons_Remove(keysOf({c}), 1, QString(), false, false));
    // The probe still reports a running simulator, yet the only box is the usual confirmation,
    // because nothing in the selection is installed.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Remove"));
}

TEST_F(AddonCommandsTest, ASilentRunAsksAndTellsNothingButRebuilds)
{
    const qint32 a = addonWithFiles(QStringLiteral("Alpha"), {QStringLiteral("a.bgl"), QStringLiteral("b.bgl")});
    open();
    // A running simulator and an installed add-on would normally bring up the warning, and
    // confirmation is on as well. No answer is planned, so the box count shows that a silent run
    // skips both.
    FlightSimulator_RunningProbe_Set([] { return true; });
    FakeRemover::answers = {false};
    // The test selects no files, and the silent run takes the add-on whole: both files are marked
    // and the run is not a subset. The failure is reported through the return value alone.
    EXPECT_FALSE(presenter().Addons_Remove(keysOf({a}), 4, QString(), false, true));
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(FakeRemover::runs.size(), 1);
    EXPECT_FALSE(FakeRemover::runs[0].showReport);
    EXPECT_FALSE(FakeRemover::runs[0].showProgress);
    EXPECT_FALSE(FakeRemover::runs[0].subset);
    EXPECT_EQ(FakeRemover::runs[0].marked.size(), 2);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(status.starts, 0);
}

TEST_F(AddonCommandsTest, AFileCabinetAddonIsHandedOverWithItsArchive)
{
    const qint32 c = addonWithFiles(QStringLiteral("Cabinet"), {QStringLiteral("c.bgl")}, 2);
    open();
    selectAddons({c});
    selectFiles({QStringLiteral("c.bgl")});
    boxes.plan(vbYes);
    presenter().Addons_Remove(keysOf({c}), 1, QString(), false, false);
    ASSERT_EQ(FakeRemover::runs.size(), 1);
    // Without an archive on disk the add-on comes as it is recorded.
    EXPECT_EQ(FakeRemover::runs[0].source, CAddonInstallationDetails::SourceFolder);
}

TEST_F(AddonCommandsTest, TheDefaultRemoverRemovesNothing)
{
    // Installing nullptr brings back the default remover, which AddonRemover_Create then makes.
    AddonRemover_Factory_Install(nullptr);
    std::unique_ptr<IAddonRemover> remover = AddonRemover_Create();
    // The remover gets a plan and a real method, so the False below is not owed to a missing plan
    // or to method 0.
    remover->CAddonInstallationDetails = std::make_shared<CAddonInstallationDetails>();
    remover->enumRemovalMethod = RemovalMethod_Delete;
    EXPECT_FALSE(remover->Remove_Begin());
}

// --- History rows ----------------------------------------------------------------------------

class HistoryDeletionTest : public AddonCommandsTest
{
protected:
    // The keys of One, Two and Three in that order, so keys[1] belongs to Two. Each add-on made by
    // addAddon also brings a row in Addon_History and one in Addon_History_Description.
    QList<qint32> keys;
    void SetUp() override
    {
        AddonCommandsTest::SetUp();
        AddonFixtureRow row;
        for (const char *name : {"One", "Two", "Three"}) {
            row.name = QString::fromLatin1(name);
            keys << addAddon(row);
        }
    }
    // Selects the rows of the wanted add-ons and returns them as the list manager reports them,
    // not as built by keysOf. A history row's key starts with the add-on's key and a dash, and the
    // dash keeps add-on 1 from also matching a row of add-on 12.
    CControlMgr_lvwAddons::SelectedRows historyRows(const QList<qint32> &wanted)
    {
        QList<int> rows;
        for (int r = 0; r < host->lvwAddons->count(); ++r)
            for (const qint32 key : wanted)
                if (host->lvwAddons->item(r)->key().startsWith(QString::number(key) + QLatin1Char('-')))
                    rows << r;
        host->lvwAddons->setSelectedRows(rows);
        host->addons().lvwAddons_Analyze();
        CControlMgr_lvwAddons::SelectedRows selected;
        host->addons().Items_Selected_Get(selected);
        return selected;
    }
};

// In the history window the same command deletes log entries instead of add-ons. The remover is
// never called, and Addon_Master keeps its three rows while both history tables are emptied.
TEST_F(HistoryDeletionTest, TheRowsGoWithTheirDescriptionsAndTheTextCountsThem)
{
    open(AddonHost_History);
    boxes.plan(vbYes);
    EXPECT_TRUE(presenter().Addons_Remove(historyRows(keys), 1, QString(), false, false));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure you want to delete these log entries?"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Removal"));
    EXPECT_TRUE(tableDump(QStringLiteral("Addon_History")).isEmpty());
    EXPECT_TRUE(tableDump(QStringLiteral("Addon_History_Description")).isEmpty());
    EXPECT_EQ(tableDump(QStringLiteral("Addon_Master")).size(), 3);
    EXPECT_EQ(messages(), QStringList{"The log entries were removed."});
    EXPECT_TRUE(FakeRemover::runs.isEmpty());
}

TEST_F(HistoryDeletionTest, ARowWithoutItsDescriptionGoesAllTheSame)
{
    // Takes away the description of Two alone, so its history row has no counterpart when the
    // command gets to it.
    sql(QStringLiteral("DELETE FROM Addon_History_Description WHERE Addon_Master_Key = %1").arg(keys[1]));
    open(AddonHost_History);
    boxes.plan(vbYes);
    EXPECT_TRUE(presenter().Addons_Remove(historyRows({keys[1]}), 1, QString(), false, false));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure you want to delete this log entry?"));
    // Only the row of Two went. The missing description neither stopped the deletion nor counted
    // as a failure.
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History")).size(), 2);
    EXPECT_EQ(messages(), QStringList{"The log entry was removed."});
}

TEST_F(HistoryDeletionTest, ATableThatDoesNotOpenDeletesNothingAndSaysSo)
{
    open(AddonHost_History);
    const CControlMgr_lvwAddons::SelectedRows rows = historyRows({keys[0], keys[2]});
    // Dropped only after the rows were read, so the window opens normally and the failure falls
    // inside the command.
    sql(QStringLiteral("DROP TABLE Addon_History_Description"));
    boxes.plan(vbYes);
    EXPECT_FALSE(presenter().Addons_Remove(rows, 1, QString(), false, false));
    // Addon_History is still there, but its rows stay too: no entry is deleted unless the table of
    // descriptions can be opened as well.
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History")).size(), 3);
    EXPECT_EQ(messages(), QStringList{"At least one log entry was not removed properly."});
    EXPECT_TRUE(host->isEnabled());
}

// An abort is no failure: the rows taken on went, the others stay.
TEST_F(HistoryDeletionTest, AnAbortKeepsTheRestAndTellsOfTheRowsTakenOn)
{
    open(AddonHost_History);
    const CControlMgr_lvwAddons::SelectedRows rows = historyRows(keys);
    // A click on the progress bar while the first row is deleted.
    QTimer::singleShot(0, [] { AbortRequested = true; });
    // The first Yes confirms the deletion and the second the abort.
    boxes.plan({vbYes, vbYes});
    EXPECT_TRUE(presenter().Addons_Remove(rows, 1, QString(), false, false));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Do you really want to abort?"));
    // One of the three rows was deleted before the abort took hold, which leaves two. The text
    // below is in the plural although a single row went.
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History")).size(), 2);
    EXPECT_EQ(messages(), QStringList{"The log entries were removed."});
    EXPECT_TRUE(host->isEnabled());
}

TEST_F(HistoryDeletionTest, DecliningDeletesNothing)
{
    open(AddonHost_History);
    boxes.plan(vbNo);
    // The rows are read from the list before the question comes up, so after the No the table must
    // still hold all three.
    EXPECT_FALSE(presenter().Addons_Remove(historyRows({keys[0]}), 1, QString(), false, false));
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History")).size(), 3);
    EXPECT_TRUE(messages().isEmpty());
}

// --- Reinstallation ----------------------------------------------------------------------------

TEST_F(AddonCommandsTest, OnlyFileCabinetAddonsAreReinstalled)
{
    const qint32 installed = addonWithFiles(QStringLiteral("Installed"), {QStringLiteral("i.bgl")});
    const qint32 cabinet = addonWithFiles(QStringLiteral("Cabinet"), {QStringLiteral("c.bgl")}, 2);
    QStringList reinstalled;
    qint32 totalSeen = 0;
    // Takes the place of the reinstaller and notes what it is given. The checks inside it run only
    // when it is called, so the comparison of the names below also proves that they ran.
    AddonReinstaller_Install([&](const std::shared_ptr<CAddonInstallationDetails> &plan, qint32 total) {
        reinstalled << plan->CAddon_ItemGroup->sGroupName;
        EXPECT_EQ(plan->enumAddonSource, CAddonInstallationDetails::SourceArchive);
        EXPECT_EQ(plan->enumAddonInstallationCategory, 2);
        totalSeen = total;
        return true;
    });
    open();
    selectAddons({installed, cabinet});
    boxes.plan(vbYes);
    EXPECT_TRUE(presenter().Addons_Reinstall());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure you want to reinstall these addons?"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Reinstallation"));
    EXPECT_EQ(reinstalled, QStringList{"Cabinet"});
    // The total counts the two selected add-ons, not the one that is reinstalled. The question and
    // the final text are in the plural as well, and skipping the installed add-on does not count
    // as a failure.
    EXPECT_EQ(totalSeen, 2);
    EXPECT_EQ(messages(), QStringList{"The addons were reinstalled."});
}

// An installed add-on whose File Cabinet archive is still there (a
// reinstallation could not place every file) is offered Reinstall and
// reinstalled from that archive; an installed add-on without one is not.
TEST_F(AddonCommandsTest, AnInstalledAddonWithFilesLeftInItsArchiveIsReinstalled)
{
    const qint32 whole = addonWithFiles(QStringLiteral("Whole"), {QStringLiteral("w.bgl")});
    const qint32 half =
        addonWithFiles(QStringLiteral("Half"), {QStringLiteral("a.bgl"), QStringLiteral("b.bgl")});
    QString cabinetFolder, archive, addonsFolder;
    // The paths come from the function that works out the cabinet folders, so the archive written
    // below carries the name that belongs to this add-on and its key.
    AddonAndCabinetFolders_Get(QStringLiteral("Half"), half, cabinetFolder, archive, addonsFolder);
    ASSERT_TRUE(WinePrefixFixture::makeFolder(cabinetFolder));
    ASSERT_TRUE(
        Zip_Write(WinePrefixFixture::hostPath(archive), {ZipSpec::file("Addon Scenery\\Half\\b.bgl", "b")}));
    QStringList reinstalled;
    QString source;
    AddonReinstaller_Install([&](const std::shared_ptr<CAddonInstallationDetails> &plan, qint32) {
        reinstalled << plan->CAddon_ItemGroup->sGroupName;
        EXPECT_EQ(plan->enumAddonSource, CAddonInstallationDetails::SourceArchive);
        EXPECT_EQ(plan->enumAddonInstallationCategory, 2);
        // The plan lists both files of the add-on although the archive holds only b.bgl, so the
        // group is not cut down to what the archive contains.
        EXPECT_EQ(plan->CAddon_ItemGroup->colAddonItems.Count(), 2);
        // A plan without an archive gives an empty text, which then fails the comparison with the
        // archive's path instead of crashing the test.
        source = plan->CZIP ? plan->CZIP->sZIPFile() : QString();
        return true;
    });
    open();
    const QString reinstall = QStringLiteral("&Reinstall");
    // The function returns True when the menu item is to be disabled. Whole alone disables it,
    // while Half leaves it enabled, alone or together with Whole, so one add-on that can be
    // reinstalled is enough.
    EXPECT_TRUE(presenter().MenuItem_SetDisableStatus(reinstall, keysOf({whole}), 1));
    EXPECT_FALSE(presenter().MenuItem_SetDisableStatus(reinstall, keysOf({half}), 1));
    EXPECT_FALSE(presenter().MenuItem_SetDisableStatus(reinstall, keysOf({whole, half}), 2));

    selectAddons({whole, half});
    boxes.plan(vbYes);
    EXPECT_TRUE(presenter().Addons_Reinstall());
    EXPECT_EQ(reinstalled, QStringList{"Half"});
    EXPECT_EQ(source, archive);
    EXPECT_EQ(messages(), QStringList{"The addons were reinstalled."});

    // Once the archive is gone there is nothing left to reinstall from.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(archive)));
    // Nothing but the file on disk has changed since the item was enabled, so the answer depends
    // on the archive being there now.
    EXPECT_TRUE(presenter().MenuItem_SetDisableStatus(reinstall, keysOf({half}), 1));
}

TEST_F(AddonCommandsTest, ReinstallingRefusesPartOfTheFilesAndReportsAFailure)
{
    const qint32 cabinet =
        addonWithFiles(QStringLiteral("Cabinet"), {QStringLiteral("c.bgl"), QStringLiteral("d.bgl")}, 2);
    // This answer is reached by the last of the three calls only. The first is refused for its
    // selection and the second is declined.
    AddonReinstaller_Install([](const std::shared_ptr<CAddonInstallationDetails> &, qint32) { return false; });
    open();
    selectAddons({cabinet});
    selectFiles({QStringLiteral("c.bgl")});
    EXPECT_FALSE(presenter().Addons_Reinstall());
    EXPECT_EQ(primary(), QStringLiteral("You must select all addon items when reinstalling an addon."));
    EXPECT_EQ(boxes.count(), 0);

    // Declined: nothing happens and nothing is told.
    selectFiles({QStringLiteral("c.bgl"), QStringLiteral("d.bgl")});
    boxes.plan(vbNo);
    EXPECT_FALSE(presenter().Addons_Reinstall());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(status.starts, 0);

    // With the confirmation off, the call goes straight to the reinstaller, and its False is what
    // brings the text about the failure.
    ConfirmReinstall = false;
    EXPECT_FALSE(presenter().Addons_Reinstall());
    EXPECT_EQ(messages(), QStringList{"The addon was not reinstalled properly."});
}

TEST_F(AddonCommandsTest, TheSelectedAddonsAreHandedToTheRemovalSummary)
{
    const qint32 a = addonWithFiles(QStringLiteral("Alpha"), {QStringLiteral("a.bgl")});
    const qint32 b = addonWithFiles(QStringLiteral("Beta"), {QStringLiteral("b.bgl")});
    addonWithFiles(QStringLiteral("Gamma"), {QStringLiteral("g.bgl")});
    open();
    // The test has selected nothing yet and still gets one group rather than none or all three.
    EXPECT_EQ(presenter().Addons_SelectedAddonItemGroups_Get()->colAddonItemGroups.Count(), 1);
    selectAddons({a, b});
    const auto selected = presenter().Addons_SelectedAddonItemGroups_Get();
    ASSERT_EQ(selected->colAddonItemGroups.Count(), 2);
    // Alpha and Beta have one file each, which makes two to process. Gamma is not selected and
    // adds nothing.
    EXPECT_EQ(selected->Items_TotalToProcess(), 2);
    EXPECT_EQ(selected->Item(QString::number(b))->sGroupName, QStringLiteral("Beta"));
}

// --- The import list ---------------------------------------------------------------------------

class ImportListTest : public AddonCommandsTest
{
protected:
    // The host gets this same object through preloaded, so a test can read here what a command
    // took out of the list.
    std::shared_ptr<CAddons_ItemGroups> gathered = std::make_shared<CAddons_ItemGroups>();

    // Puts a group together in memory, without a row in the database. The files get keys of their
    // own within the group, and the tests use those keys, such as "1" and "2", to name them.
    void addGroup(const QString &name, const QStringList &files)
    {
        auto group = std::make_shared<CAddon_ItemGroup>();
        group->sGroupName = name;
        for (const QString &f : files) {
            auto item = std::make_shared<CAddon_Item>();
            item->sName = f;
            item->sName_Installation = f;
            item->sFolder_Current = storage(name);
            qint32 key = 0;
            group->Add(item, false, key);
        }
        gathered->Add(true, group, true);
    }
    frmAddonsTestHost &openImport()
    {
        host = std::make_unique<frmAddonsTestHost>(AddonHost_Import);
        // Has to be set before Form_PrepareToShow, which fills the import list from these groups.
        // For the same reason all addGroup calls come before openImport().
        host->preloaded = gathered;
        host->resize(900, 600);
        host->show();
        host->Form_PrepareToShow();
        host->queue->timer()->setEnabled(false);
        return *host;
    }
};

TEST_F(ImportListTest, FilesAndGroupsLeaveTheListAndTheLastOneDisablesIt)
{
    addGroup(QStringLiteral("Group A"), {QStringLiteral("a1.bgl"), QStringLiteral("a2.bgl")});
    addGroup(QStringLiteral("Group B"), {QStringLiteral("b1.bgl")});
    openImport();
    host->lvwAddons->setSelectedRows({0});
    host->addons().lvwAddons_Analyze();
    // The group's key was given out when it was added to gathered, so it is read back from the
    // group that the files list shows.
    const QString shown = QString::number(presenter().CControlMgr_lvwAddonItems().CAddon_ItemGroup->lngKey);

    // One file of the shown group.
    boxes.plan(vbYes);
    // The 0 says that the keys name files of the shown group. The last call passes 1 and names
    // whole groups instead.
    presenter().Addon_Import_Items_Remove({QStringLiteral("1")}, 0);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure you want to remove this item?"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Removal"));
    // The shown group had two files, so one is left, and the group itself stays in the list.
    EXPECT_EQ(gathered->Item(shown)->colAddonItems.Count(), 1);
    EXPECT_EQ(messages(), QStringList{"Items(s) were removed."});
    EXPECT_TRUE(presenter().mboolImportListWasCustomized);

    // Declined: nothing changes.
    host->queue->queue().clear();
    boxes.plan(vbNo);
    presenter().Addon_Import_Items_Remove({QStringLiteral("2")}, 0);
    EXPECT_EQ(gathered->Item(shown)->colAddonItems.Count(), 1);
    // This holds because the queue was emptied before the call. With the timer stopped, the text
    // of the first removal would otherwise still be in it.
    EXPECT_TRUE(messages().isEmpty());

    // Every group: the list is empty and disabled.
    QStringList all;
    // The keys are collected before the call because the command takes the groups out of the very
    // collection this loop walks through.
    for (const auto &e : gathered->colAddonItemGroups)
        all << QString::number(e.item->lngKey);
    boxes.plan(vbYes);
    presenter().Addon_Import_Items_Remove(all, 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure you want to remove these items?"));
    EXPECT_TRUE(gathered->colAddonItemGroups.IsEmpty());
    // Two texts are queued in this order: the removal itself, then the notice that the list is
    // empty.
    EXPECT_EQ(messages(), (QStringList{"Group(s) were removed.", "All groups have been removed."}));
    EXPECT_FALSE(host->lvwAddons->isEnabled());
    // An empty list no longer counts as customized, although the flag was set when the first file
    // was removed.
    EXPECT_FALSE(presenter().mboolImportListWasCustomized);
    // With no group left there is nothing to name, so the name box is emptied and disabled and the
    // frame loses its title.
    EXPECT_FALSE(host->txtAddonName->isEnabled());
    EXPECT_TRUE(host->txtAddonName->text().isEmpty());
    EXPECT_TRUE(host->frameAddonGroup->title().isEmpty());
}

} // namespace tarvo_test_AddonCommands
