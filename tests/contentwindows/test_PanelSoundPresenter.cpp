// The panel and sound presenters' frame: settings by window kind, the list
// built through filter, search and picker exclusion, go-to-alias, the picker's
// positioning, reselection after a full reload, the process queue and the
// double-click.
#include "PanelSoundWindowTest.h"

#include "contentwindows/IPanelSoundItemCommands.h"
#include "platform/Drives.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>

namespace tarvo_test_PanelSoundPresenter {

// Adds nothing to the base fixture but gives these tests a suite name of their own. The helpers
// used throughout, such as open, runQueue, rows and selected, are inherited.
class PanelSoundPresenterTest : public PanelSoundWindowTest
{
};

// The stored 7 matches no filter the window accepts. A picker then falls back to 1, which shows
// originals only, and an editing window to 0, which shows everything. The combo box and the reset
// button have to agree with the value adopted, not with the stored one.
TEST_F(PanelSoundPresenterTest, StoredItemFilterOutsideItsRangeFallsBackByWindowKind)
{
    struct Case {
        bool sound, picker;
        const char *section;
        qint32 filter;
    };
    const Case cases[] = {
        {false, true, "Select Panel", 1},
        {false, false, "Edit Panels", 0},
        {true, true, "Select Sound", 1},
        {true, false, "Edit Sounds", 0},
    };
    for (const Case &c : cases) {
        // Stored before the window is opened, because opening it is what reads the settings.
        Registry_SaveSetting(QString::fromLatin1(c.section), QStringLiteral("Item Filter"), QStringLiteral("7"));
        auto host = open(c.sound, c.picker);
        EXPECT_EQ(host->presenter->enumItemFilter, c.filter) << c.section;
        EXPECT_EQ(host->controls.cboItemFilter->currentIndex(), c.filter) << c.section;
        // Filter 0 is the unfiltered state, so there is nothing to reset and the button is off.
        EXPECT_EQ(host->controls.cmdResetFilter->isEnabled(), c.filter != 0) << c.section;
        EXPECT_EQ(host->controls.lblHeader->text(),
                  c.picker ? QStringLiteral("Select a %1 from the list below.").arg(c.sound ? "sound" : "panel")
                           : QStringLiteral("Select one or more %1 from the list below then right-click to access "
                                            "functions.")
                                 .arg(c.sound ? "sounds" : "panels"))
            << c.section;
    }
}

// Each window kind has its own registry section, so the values must be looked up under the section
// of the window that saved them. Lists of columns are stored as one comma-separated text, switches
// as "True" and views by name.
TEST_F(PanelSoundPresenterTest, SettingsAreWrittenUnderTheWindowsSection)
{
    {
        // The inner block closes the window before the registry is read, so the checks see only
        // what was really written.
        auto host = open(false, false);
        host->controls.cboItemFilter->setCurrentIndex(2); // "Show Only Alias Panels"
        // The handler is called directly after the combo box is set, and the queue is run before
        // saving so that the change is complete by then.
        host->presenter->cboItemFilter_Click();
        runQueue(*host);
        host->presenter->Form_Settings_Save();
    }
    const QString panels = QStringLiteral("Edit Panels");
    EXPECT_EQ(Registry_GetSetting(panels, QStringLiteral("Item Filter"), QString()), QStringLiteral("2"));
    EXPECT_EQ(Registry_GetSetting(panels, QStringLiteral("Current Columns"), QString()),
              QStringLiteral("Name,Folder Date,Order"));
    EXPECT_EQ(Registry_GetSetting(panels, QStringLiteral("Show Icons"), QString()), QStringLiteral("True"));
    EXPECT_EQ(Registry_GetSetting(panels, QStringLiteral("View Type"), QString()), QStringLiteral("Details"));

    // The sound window keeps its entries list's values beside its own.
    {
        auto host = open(true, true);
        host->presenter->Form_Settings_Save();
    }
    const QString sounds = QStringLiteral("Select Sound");
    // The test never chose a filter in this window: 1 is the value the picker started with.
    EXPECT_EQ(Registry_GetSetting(sounds, QStringLiteral("Item Filter"), QString()), QStringLiteral("1"));
    EXPECT_EQ(Registry_GetSetting(sounds, QStringLiteral("Current Columns"), QString()),
              QStringLiteral("Name,Folder Date,Order"));
    // Both lists save to the same section. The "Sound Items" prefix keeps the entries list's
    // columns and view from overwriting those of the main list.
    EXPECT_EQ(Registry_GetSetting(sounds, QStringLiteral("Sound Items Current Columns"), QString()),
              QStringLiteral("Name,Sound Event,Order"));
    EXPECT_EQ(Registry_GetSetting(sounds, QStringLiteral("Sound Items View Type"), QString()), QStringLiteral("Details"));
}

// Three packages given to the presenter directly: an original, an alias of
// it and an original whose folder name holds "abc".
void givePackages(CPanelSoundPresentationManager &p)
{
    // The three arrays run in parallel: one index means the same package in each of them, so they
    // must keep equal lengths and the same order.
    p.msarrayItemNames = {QStringLiteral("Alpha\\panel"), QStringLiteral("Bravo\\panel"),
                          QStringLiteral("Jet\\panel.abc")};
    p.msarrayItemConfigurationFiles = {QStringLiteral("C:\\Gone\\Alpha\\panel\\panel.cfg"),
                                       QStringLiteral("C:\\Gone\\Bravo\\panel\\panel.cfg"),
                                       QStringLiteral("C:\\Gone\\Jet\\panel.abc\\panel.cfg")};
    // An empty alias marks an original. Only Bravo has one, which is what filters 1 and 2 tell
    // apart below.
    p.msarrayItemAliases = {QString(), QStringLiteral("Alpha\\panel"), QString()};
}

// Works on the given arrays instead of packages found on disk, so the expected rows are known
// exactly. The steps build on each other: each one starts with the search text, filter and
// selection the previous one left.
TEST_F(PanelSoundPresenterTest, FilterSearchAndPickerExclusionOverGivenPackages)
{
    auto host = open(false, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    ListView *list = p.lvwItems;
    givePackages(p);
    p.listManager()->ListViewSupport().colColumnHeadings_Current_Set({QStringLiteral("Name"), QStringLiteral("Order")});

    // Without "match case" the capitals still find "panel.abc"; with it, further down, the same
    // text finds nothing.
    host->controls.cboSearchBarCriteria->setEditText(QStringLiteral("ABC"));
    p.cmdSearch_Click();
    runQueue(*host);
    EXPECT_EQ(rows(list), QStringList{QStringLiteral("Jet\\panel.abc")});
    // The Order column shows the package's index in the loaded arrays, not its row: Jet stands
    // alone in row 0 but has index 2.
    EXPECT_EQ(column(list, QStringLiteral("Order")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(selected(list), QStringList{QStringLiteral("Jet\\panel.abc")});

    host->controls.chkSearchBarMatchCase->setChecked(true);
    p.cmdSearch_Click();
    runQueue(*host);
    EXPECT_TRUE(rows(list).isEmpty());

    // Enter in an emptied search box lists every package the filter lets through.
    host->controls.cboSearchBarCriteria->setEditText(QString());
    // 13 is the key code of Enter.
    p.cboSearchBarCriteria_KeyPress(13);
    runQueue(*host);
    EXPECT_EQ(rows(list).size(), 3);

    struct FilterCase {
        int code;
        QStringList shown;
    };
    // Filter 1 keeps the packages without an alias and filter 2 those with one. The search box is
    // empty at this point, so the filter alone decides.
    for (const FilterCase &c : {FilterCase{1, {QStringLiteral("Alpha\\panel"), QStringLiteral("Jet\\panel.abc")}},
                                FilterCase{2, {QStringLiteral("Bravo\\panel")}}}) {
        host->controls.cboItemFilter->setCurrentIndex(c.code);
        p.cboItemFilter_Click();
        runQueue(*host);
        EXPECT_EQ(rows(list), c.shown) << c.code;
        EXPECT_TRUE(host->controls.cmdResetFilter->isEnabled());
    }

    // Go to alias under the alias-only filter: the message, the selection kept.
    runQueue(*host);
    ASSERT_EQ(selected(list), QStringList{QStringLiteral("Bravo\\panel")});
    // Alpha is loaded but has no row under filter 2, so it cannot be selected. The user gets the
    // message, and Bravo has to stay selected.
    p.listManager()->Item_SelectByName(QStringLiteral("Alpha\\panel"), false);
    EXPECT_EQ(host->primaryText(), QStringLiteral("Cannot reposition to the alias panel due to filtering. Set the "
                                                  "filter to 'Show All Panels' then try again."));
    EXPECT_EQ(selected(list), QStringList{QStringLiteral("Bravo\\panel")});

    p.cmdResetFilter_Click();
    runQueue(*host);
    EXPECT_EQ(p.enumItemFilter, 0);
    EXPECT_EQ(rows(list).size(), 3);
    EXPECT_FALSE(host->controls.cmdResetFilter->isEnabled());

    // While the window prepares or the list is busy, neither filter nor search acts.
    host->controls.cboItemFilter->setCurrentIndex(2);
    p.boolAllowChangesToAffectData = false;
    p.cboItemFilter_Click();
    EXPECT_EQ(rows(list).size(), 3);
    // Allowed again before the next attempt, so that the list's tag is the only remaining reason
    // to refuse.
    p.boolAllowChangesToAffectData = true;
    // The list's tag doubles as a busy flag: a text in it means that a click or a load is still
    // being worked on, and an empty one that the list is idle. It is emptied again at the end of
    // the test.
    list->setTag(QStringLiteral("click event in progress"));
    p.cboItemFilter_Click();
    EXPECT_EQ(rows(list).size(), 3);
    list->setTag(QString());
}

// An alias entry names its package's folder relative to its own ("Alpha\panel"
// from Airplanes\Bravo\panel\), never as the list names it.
TEST_F(PanelSoundPresenterTest, PickerLeavesTheCallersPackageAndThePackagesAliasingItOut)
{
    // The packages are written before any window is opened, because the lists are filled from disk
    // on opening.
    write(panelCfg(QStringLiteral("Alpha")), "[Window Titles]\nwindow00=Main\n");
    write(panelCfg(QStringLiteral("Bravo")), "[fltsim]\nalias=Alpha\\panel\n");
    // Leads elsewhere, though its last part is the same.
    write(panelCfg(QStringLiteral("Charlie")), "[fltsim]\nalias=Lear45\\panel\n");
    // In leftOut are rows that must disappear, in kept rows that are easily removed by mistake. An
    // alias of an alias is kept: choosing C172 leaves out Piper Cub Addon, which names it
    // directly, but not Cub Repaint, which names Piper Cub Addon.
    struct Case {
        bool sound;
        QString parent;
        QStringList leftOut, kept;
    };
    const Case cases[] = {
        {false,
         nameOf(QStringLiteral("Alpha\\panel")),
         {nameOf(QStringLiteral("Alpha\\panel")), nameOf(QStringLiteral("Bravo\\panel"))},
         {nameOf(QStringLiteral("Charlie\\panel")), nameOf(QStringLiteral("Lear45\\panel"))}},
        // Cub Repaint aliases Piper Cub Addon's panel, itself an alias of C172's.
        {false,
         nameOf(QStringLiteral("C172\\panel")),
         {nameOf(QStringLiteral("C172\\panel")), nameOf(QStringLiteral("Piper Cub Addon\\panel"))},
         {nameOf(QStringLiteral("Cub Repaint\\panel")), nameOf(QStringLiteral("Alpha\\panel"))}},
        {true,
         nameOf(QStringLiteral("c172\\SOUND")),
         {nameOf(QStringLiteral("C172\\sound")), nameOf(QStringLiteral("Piper Cub Addon\\sound"))},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parent.toStdString());
        auto host = open(c.sound, true);
        CPanelSoundPresentationManager &p = *host->presenter;
        ListView *list = p.lvwItems;
        // A picker starts with originals only, which would hide the alias packages these cases are
        // about.
        host->controls.cboItemFilter->setCurrentIndex(0);
        p.cboItemFilter_Click();
        runQueue(*host);
        EXPECT_FALSE(list->multiSelect());
        const QStringList all = rows(list);
        // Every named package must be present beforehand. Otherwise a row that was never listed
        // would count as left out.
        for (const QString &name : c.leftOut + c.kept)
            ASSERT_TRUE(all.contains(name)) << name.toStdString();

        // The caller's package has to be set first, since the discard compares the rows with it.
        // The sound case writes it as "c172\SOUND", so the comparison must ignore letter case.
        p.msParent_CurrentlySelectedItem = c.parent;
        p.Item_Select_DiscardUnwantedItems();
        QStringList expected = all;
        for (const QString &name : c.leftOut)
            expected.removeAll(name);
        // Compares the whole list in order, not just the named rows, so removing one row too many
        // fails as well.
        EXPECT_EQ(rows(list), expected);

        // Undoes the discard completely: the rows return to their old places and the caller's
        // package is forgotten, which leaves the window ready for another caller.
        p.Item_Select_AddBackDiscardedItems();
        EXPECT_EQ(rows(list), all);
        EXPECT_TRUE(p.msParent_CurrentlySelectedItem.isEmpty());
    }
}

// The same search is made twice, with the Folder Date column and without it. It finds the package
// only while the column is among the current ones.
TEST_F(PanelSoundPresenterTest, SearchMatchesTheFolderDateWhileItsColumnIsShown)
{
    auto host = open(false, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    const QString lear = panelCfg(QStringLiteral("Lear45"));
    // Takes the date from the list manager's own formatting function, so the test depends neither
    // on when the file was written nor on the date format.
    const QString date = CControlMgr_lvwPanelSound::FolderDate_Text(lear);
    // An empty date would be an empty search, which lists every package and proves nothing.
    ASSERT_FALSE(date.isEmpty());
    // Lear points to a real configuration file and Gone to a path without one, which gives one
    // readable and one unreadable folder date.
    p.msarrayItemNames = {QStringLiteral("Lear"), QStringLiteral("Gone")};
    p.msarrayItemConfigurationFiles = {lear, QStringLiteral("C:\\Nowhere\\panel\\panel.cfg")};
    p.msarrayItemAliases = {QString(), QString()};

    host->controls.cboSearchBarCriteria->setEditText(date);
    p.cmdSearch_Click();
    runQueue(*host);
    EXPECT_EQ(rows(p.lvwItems), QStringList{QStringLiteral("Lear")});

    // A folder whose date cannot be read has an empty cell of its own.
    host->controls.cboSearchBarCriteria->setEditText(QString());
    p.cmdSearch_Click();
    runQueue(*host);
    EXPECT_EQ(column(p.lvwItems, QStringLiteral("Folder Date")), (QStringList{date, QString()}));

    // Removes the Folder Date column; the search text and the packages stay as they were.
    p.listManager()->ListViewSupport().colColumnHeadings_Current_Set({QStringLiteral("Name"), QStringLiteral("Order")});
    host->controls.cboSearchBarCriteria->setEditText(date);
    p.cmdSearch_Click();
    runQueue(*host);
    EXPECT_TRUE(rows(p.lvwItems).isEmpty());
}

TEST_F(PanelSoundPresenterTest, GoToAliasSelectsThePackageTheAliasNames)
{
    auto host = open(false, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    // "Piper Cub Addon" uses C172's panel.
    p.listManager()->Item_SelectByName(nameOf(QStringLiteral("Piper Cub Addon\\panel")), false);
    // Makes sure the jump starts from the alias package. If C172 were already selected, the check
    // after the click would pass without any jump.
    ASSERT_EQ(selected(p.lvwItems), QStringList{nameOf(QStringLiteral("Piper Cub Addon\\panel"))});
    EXPECT_TRUE(host->controls.cmdGotoAlias->isEnabled());
    p.cmdGotoAlias_Click();
    EXPECT_EQ(selected(p.lvwItems), QStringList{nameOf(QStringLiteral("C172\\panel"))});
    // C172 has no alias of its own, so the pane shows "(None)" and the button that led here turns
    // itself off.
    EXPECT_EQ(p.DetailText_Alias(), QStringLiteral("(None)"));
    EXPECT_FALSE(host->controls.cmdGotoAlias->isEnabled());
}

// Three outcomes are told apart: a package with a row is selected, an unknown file leaves the
// selection alone, and a package that is loaded but has no row clears it.
TEST_F(PanelSoundPresenterTest, PickerPositionsOnAConfigurationFile)
{
    auto host = open(false, true);
    CPanelSoundPresentationManager &p = *host->presenter;
    host->controls.cboItemFilter->setCurrentIndex(0);
    p.cboItemFilter_Click();
    runQueue(*host);
    runQueue(*host);

    // Found in any letter case and with blanks around it: its row, analysed.
    p.msPositioner_ItemConfigurationFile = QStringLiteral(" ") + panelCfg(QStringLiteral("lear45")).toUpper();
    p.Item_Select_Positioner();
    EXPECT_EQ(selected(p.lvwItems), QStringList{nameOf(QStringLiteral("Lear45\\panel"))});
    // The count is checked without running the queue in between, so the positioner itself must
    // have brought the manager's total up to date.
    EXPECT_EQ(p.listManager()->lngSelectedItems_Total, 1);

    // Not among the packages: the selection stays.
    p.msPositioner_ItemConfigurationFile = panelCfg(QStringLiteral("Removed Since"));
    p.Item_Select_Positioner();
    EXPECT_EQ(selected(p.lvwItems), QStringList{nameOf(QStringLiteral("Lear45\\panel"))});

    // Loaded but left out as the caller's own: nothing is selected.
    p.msParent_CurrentlySelectedItem = nameOf(QStringLiteral("Lear45\\panel"));
    p.Item_Select_DiscardUnwantedItems();
    p.msPositioner_ItemConfigurationFile = panelCfg(QStringLiteral("Lear45"));
    p.Item_Select_Positioner();
    EXPECT_TRUE(selected(p.lvwItems).isEmpty());
    EXPECT_EQ(p.listManager()->lngSelectedItems_Total, 0);
}

// The selection has to be restored by package and not by row number, because a full reload can
// shift the rows.
TEST_F(PanelSoundPresenterTest, FullReloadSelectsTheSamePackagesAgain)
{
    auto host = open(false, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    ListView *list = p.lvwItems;
    const QString lear = nameOf(QStringLiteral("Lear45\\panel"));
    p.listManager()->Item_SelectByName(lear, false);
    ASSERT_EQ(selected(list), QStringList{lear});
    // The count tells whether a rebuild took place: it stays the same while the list is busy and
    // grows by one when the new package is read.
    const int before = list->count();

    // A package that the walk finds before the selected one moves every index.
    write(panelCfg(QStringLiteral("AAA First")), "[Window Titles]\nwindow00=Main\n");
    // Busy: the rebuild waits for the click's analysis.
    list->setTag(QStringLiteral("click event in progress"));
    p.cmdRebuild_Click();
    EXPECT_EQ(list->count(), before);
    list->setTag(QString());

    p.cmdRebuild_Click();
    runQueue(*host);
    EXPECT_EQ(list->count(), before + 1);
    EXPECT_EQ(selected(list), QStringList{lear});
    runQueue(*host);
    // The selection is already right after the first run of the queue; the detail text is read
    // only after another one.
    EXPECT_EQ(p.DetailText_ConfigurationFile(), panelCfg(QStringLiteral("Lear45")));

    // The package itself gone: the first row.
    const QString gone = WinePrefixFixture::hostPath(panelCfg(QStringLiteral("Lear45")));
    ASSERT_TRUE(QFile::remove(gone));
    // The file was removed directly on the host, so what is cached for its path is dropped before
    // the rebuild looks for it again.
    Drives_Cache_Invalidate(gone);
    p.cmdRebuild_Click();
    runQueue(*host);
    // With no package left to reselect, the list falls back to row 0 instead of having nothing
    // selected.
    EXPECT_EQ(list->selectedRows(), QList<int>{0});
}

// One tick leaves neither copy of the repeated message, only the command that nobody knows. The
// next tick drops that one too, so an unknown command cannot stay in the queue for good.
TEST_F(PanelSoundPresenterTest, QueueRunsItsCommandsAndDropsWhatNobodyCarriesOut)
{
    auto host = open(false, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    // Empties the queue of what opening the window left there, so that commands() shows only what
    // this test adds.
    runQueue(*host);
    CProcessQueue &queue = *p.colProcessQueue();
    queue.add(QStringLiteral("Issue Message:Panels changed."), false);
    queue.add(QStringLiteral("Issue Message:Panels changed."), false);
    queue.add(QStringLiteral("Refresh Everything"), false);
    queue.tick();
    EXPECT_EQ(host->primaryText(), QStringLiteral("Panels changed."));
    EXPECT_EQ(queue.commands(), QStringList{QStringLiteral("Refresh Everything")});
    queue.tick();
    EXPECT_TRUE(queue.commands().isEmpty());

    p.lvwItems->setTag(QStringLiteral("load event in progress"));
    // This command clears the busy flag of the main list. Its text says "lvwPanels", though the
    // control is lvwItems.
    queue.add(QStringLiteral("Clear lvwPanels.Tag"), true);
    queue.tick();
    EXPECT_TRUE(p.lvwItems->tag().isEmpty());
}

TEST_F(PanelSoundPresenterTest, EmptyListDisablesTheDetailsUntilAFullReloadFindsRows)
{
    auto host = open(false, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    const CPanelSoundWindowControls &c = host->controls;
    // Reads the six controls afresh on each call, always in the same order, so one comparison
    // covers the whole group.
    auto enabled = [&] {
        return QList<bool>{c.lvwItems->isEnabled(), c.imagePanel->isEnabled(), c.lblConfigurationFile->isEnabled(),
                           c.lblAlias->isEnabled(), c.cmdGotoAlias->isEnabled(), c.cmdItem_ViewReport->isEnabled()};
    };
    // The window must start with rows, or the change to an empty list would not be a change.
    ASSERT_GT(c.lvwItems->count(), 0);

    c.cboSearchBarCriteria->setEditText(QStringLiteral("no package is called this"));
    p.cmdRebuild_Click();
    runQueue(*host);
    EXPECT_EQ(c.lvwItems->count(), 0);
    EXPECT_EQ(enabled(), QList<bool>(6, false));

    // The rows come back; the pane then decides on "Go to" for the selected package.
    c.cboSearchBarCriteria->setEditText(QString());
    p.cmdRebuild_Click();
    EXPECT_GT(c.lvwItems->count(), 0);
    // Checked before the queue runs: the reload itself enables all six controls, "go to" included,
    // and only the queued work then settles whether that button stays on.
    EXPECT_EQ(enabled(), QList<bool>(6, true));
    runQueue(*host);
    // A text starting with a bracket, such as "(None)", stands for the absence of an alias, so
    // there is nowhere to go and the button must be off.
    EXPECT_EQ(c.cmdGotoAlias->isEnabled(), !p.DetailText_Alias().startsWith(QLatin1Char('(')));
}

// Stands in for the item commands and records which were called and in what order. For the default
// command it also notes which file the detail pane showed at that moment, so a test can tell
// whether the pane had been updated before the command ran.
class RecordingCommands : public IPanelSoundItemCommands
{
public:
    QStringList calls;
    QString currentFile;
    // Not owned. It must be set before the default command is called, since that command reads the
    // pane through it.
    CPanelSoundPresentationManager *presenter = nullptr;
    void List_DefaultCommand() override
    {
        calls << QStringLiteral("default");
        currentFile = presenter->DetailText_ConfigurationFile();
    }
    void Item_Folder_RenameMove() override { calls << QStringLiteral("rename"); }
    void Item_ConfigurationFile_Open() override { calls << QStringLiteral("open"); }
};

// A double-click can arrive while its own first click is still queued. The pane then still
// describes the row before, C172, so the click's work has to be finished first or the action would
// hit the wrong package.
TEST_F(PanelSoundPresenterTest, DoubleClickActsOnTheRowItWasMadeOn)
{
    for (const bool picker : {true, false}) {
        auto host = open(false, picker);
        CPanelSoundPresentationManager &p = *host->presenter;
        RecordingCommands commands;
        commands.presenter = &p;
        p.ItemCommands = &commands;
        // Shows all packages, so that both rows exist in the picker and in the editing window
        // alike.
        host->controls.cboItemFilter->setCurrentIndex(0);
        p.cboItemFilter_Click();
        runQueue(*host);
        runQueue(*host);
        ListView *list = p.lvwItems;
        const int c172 = rowOf(list, nameOf(QStringLiteral("C172\\panel")));
        const int lear = rowOf(list, nameOf(QStringLiteral("Lear45\\panel")));
        // Both rows must have been found, because their numbers are used as selections below.
        ASSERT_GE(c172, 0);
        ASSERT_GE(lear, 0);
        click(*host, {c172});

        // The second click is still waiting in the queue when the double-click comes.
        list->setSelectedRows({lear});
        p.listManager()->List_Click();
        // Confirms the situation under test: the click on Lear45 has been taken but not yet
        // carried out.
        ASSERT_EQ(list->tag(), QStringLiteral("click event in progress"));
        p.listManager()->List_DblClick();
        // A picker answers the double-click like its OK button and hands over the chosen file; an
        // editing window runs the default command instead. Neither may do both.
        if (picker) {
            EXPECT_EQ(host->okClicks, 1);
            EXPECT_EQ(p.msSelected_ItemConfigurationFile, panelCfg(QStringLiteral("Lear45")));
            EXPECT_TRUE(commands.calls.isEmpty());
        } else {
            EXPECT_EQ(commands.calls, QStringList{QStringLiteral("default")});
            EXPECT_EQ(commands.currentFile, panelCfg(QStringLiteral("Lear45")));
        }

        // A selection changed without a click (by code) is analysed first too.
        list->setSelectedRows({c172});
        // Forgets the earlier call before the second double-click.
        commands.calls.clear();
        p.listManager()->List_DblClick();
        EXPECT_EQ(p.DetailText_ConfigurationFile(), panelCfg(QStringLiteral("C172"))) << picker;
        // The recorder is declared after the window and is therefore destroyed first, so the
        // presenter must let go of its pointer before this round ends.
        p.ItemCommands = nullptr;
    }
}

// The handler takes the key by reference and sets it to 0 once it has dealt with it, which is why
// variables are passed and not constants.
TEST_F(PanelSoundPresenterTest, CtrlASelectsEveryRowAndF2AsksForTheRename)
{
    auto host = open(true, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    RecordingCommands commands;
    commands.presenter = &p;
    p.ItemCommands = &commands;
    CControlMgr_lvwPanelSound &list = *p.listManager();

    int key = Qt::Key_A;
    // A without Ctrl must not select everything; this is the counterpart to the call with 2, the
    // mask for Ctrl.
    list.KeyDown(key, 0);
    EXPECT_LT(list.lngSelectedItems_Total, p.lvwItems->count());
    // Set again because the call before may have changed the variable.
    key = Qt::Key_A;
    list.KeyDown(key, 2);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(list.lngSelectedItems_Total, p.lvwItems->count());
    // With a single row, selecting all would look the same as an ordinary selection.
    EXPECT_GT(p.lvwItems->count(), 1);

    int f2 = Qt::Key_F2;
    list.KeyDown(f2, 0);
    // Comparing the whole record also shows that F2 triggers no second command beside the rename.
    EXPECT_EQ(commands.calls, QStringList{QStringLiteral("rename")});
    p.ItemCommands = nullptr;
}

} // namespace tarvo_test_PanelSoundPresenter
