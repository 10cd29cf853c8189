// The details pane of the panel and sound windows: what a selection shows on
// the Configuration and Report tabs, the Validate command, and damaged
// packages that are listed with their problem and never written.
#include "PanelSoundWindowTest.h"
#include "support/WidgetGeometry.h"

#include "common/modPaths.h"
#include "common/modRunners.h"
#include "database/modAddonDatabase.h"
#include "contentwindows/CPanelSoundPresentationManager_Models.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "support/ChildProcess.h"
#include "startup/modGlobals_App.h"
#include "ui/modRoutines_Control.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>

#include <sys/stat.h>

namespace tarvo_test_PanelSoundDetails {

// Builds aircraft packages on disk, opens the panel or sound window on them and checks what the
// details pane shows for the selected rows. A test writes its configuration files first, because
// the window reads them into its list when it opens; it then selects by name through the list
// manager, or by row with a click, and reads the pane's controls. Tests that need suppressed
// packages share one set of good, aliased, faulty and suppressed ones. Most tests run the same
// steps for panels and sounds, so a change to one window is held against the other.
class PanelSoundDetailsTest : public PanelSoundWindowTest
{
protected:
    // Original, alias, broken and suppressed packages of each kind.
    void writePackages()
    {
        // The entry says main while the bitmap on disk is MAIN.bmp, so Clean only passes if files
        // are matched without regard to letter case. Its gauge asi is met by asi.gau in the gauges
        // folder.
        write(panelCfg(QStringLiteral("Clean")), "[Window Titles]\nwindow00=Main\n[Window00]\nfile=main\ngauge00=asi,1,1\n");
        write(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Clean")) + QStringLiteral("panel\\MAIN.bmp"), "B");
        write(GaugesFolder + QStringLiteral("asi.gau"), "G");
        // An alias package has no windows or gauges of its own; whatever it is judged by comes
        // from Clean.
        write(panelCfg(QStringLiteral("Alias One")), "[fltsim]\nalias=Clean\\panel\n");
        // No file is written for the gauge nothere, and that is the fault the report has to find.
        write(panelCfg(QStringLiteral("Broken")), "[Window Titles]\nwindow00=Main\n[Window00]\ngauge00=nothere,1,1\n");
        // Same text as Broken. Only the suppression saved below sets the two apart.
        write(panelCfg(QStringLiteral("Quiet")), "[Window Titles]\nwindow00=Main\n[Window00]\ngauge00=nothere,1,1\n");
        // Nothing here names a missing file, so Calm is a package with no fault that is suppressed
        // all the same.
        write(panelCfg(QStringLiteral("Calm")), "[Window Titles]\nwindow00=Main\n");

        // The file name is given without an extension and in lower case; E.WAV has to satisfy it.
        write(soundCfg(QStringLiteral("Clean")), "[fltsim]\n[ENGINE]\nfilename=e\n");
        write(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Clean")) + QStringLiteral("sound\\E.WAV"), "W");
        write(soundCfg(QStringLiteral("Alias One")), "[fltsim]\nalias=Clean\\sound\n");
        write(soundCfg(QStringLiteral("Broken")), "[fltsim]\n[ENGINE]\nfilename=gone\n");
        // The same missing audio file as in Broken, again hidden only by suppression.
        write(soundCfg(QStringLiteral("Quiet")), "[fltsim]\n[ENGINE]\nfilename=gone\n");
        write(soundCfg(QStringLiteral("Calm")), "[fltsim]\n[ENGINE]\nfilename=e\n");
        // Calm gets an audio file of its own, so its sound entry is met and suppression is the
        // only thing special about it.
        write(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Calm")) + QStringLiteral("sound\\E.WAV"), "W");

        // Suppression is kept in the database and not in the package, so it has to be saved there
        // before a test opens its window.
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        for (const QString &aircraft : {QStringLiteral("Quiet"), QStringLiteral("Calm")}) {
            CPanel panel;
            // The file path has to be set before Load, which takes no argument and works from this
            // field.
            panel.sConfigurationFile = panelCfg(aircraft);
            panel.Load();
            ASSERT_TRUE(panel.SuppressionStatus_Save(db, true, true));
            CSound sound;
            sound.sConfigurationFile = soundCfg(aircraft);
            sound.Load();
            ASSERT_TRUE(sound.SuppressionStatus_Save(db, true, true));
        }
        Addon_Database_Close(db);
    }

    static bool highlighted(const PanelSoundTestHost &host)
    {
        // The tab is found by its caption, so the check does not depend on where Report stands in
        // the strip.
        QTabBar *tabs = host.controls.tabstripItems;
        return PanelSound_Tab_IsHighlighted(tabs, PanelSound_Tab_Find(tabs, QStringLiteral("Report")));
    }
    // Compares with pure red exactly; another shade of red counts as not red.
    static bool red(const QLabel *label) { return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
};

TEST_F(PanelSoundDetailsTest, PaneShowsWhatTheSelectedPackageHolds)
{
    writePackages();
    // The two fixed texts are compared in full. A report varies with the package, so only its
    // opening words are checked, and that the all-clear sentence is absent from it.
    enum Messages { NoProblems, Notice, Report };
    struct Case {
        const char *aircraft;
        bool alias;
        bool problems; // report tab highlighted, labels red, status text
        bool repairPanel, repairSound;
        Messages messages;
    };
    // Quiet has a fault and Calm has none, yet both expect the same: suppression hides the result
    // either way, so the tab and labels stay plain and the notice replaces the report. The windows
    // differ in one point: for a suppressed package the panel window still offers Repair and the
    // sound window does not.
    const Case cases[] = {
        {"Clean", false, false, false, false, NoProblems},
        {"Alias One", true, false, false, false, NoProblems},
        {"Broken", false, true, true, true, Report},
        {"Quiet", false, false, true, false, Notice},
        {"Calm", false, false, true, false, Notice},
    };
    // The second argument of open chooses the picker form of the window; here it is the ordinary
    // one.
    for (const bool sound : {false, true}) {
        auto host = open(sound, false);
        CPanelSoundPresentationManager &p = *host->presenter;
        const CPanelSoundWindowControls &c = host->controls;
        const QString kind = sound ? QStringLiteral("sound") : QStringLiteral("panel");
        const QString status = sound ? QStringLiteral("This Sound may have a configuration problem. View the Report for details.")
                                     : QStringLiteral("This panel may have a configuration problem. View the Report for details.");
        const QString noProblems = sound ? QStringLiteral("No Sound configuration problems were detected.")
                                         : QStringLiteral("No panel configuration problems were detected.");
        // A single arg call fills all four %1 marks, since QString::arg replaces each occurrence
        // of the lowest numbered mark.
        const QString notice = QStringLiteral("%1 configuration errors are being suppressed. To show them, right click in "
                                              "the %1 list then select %1 Configuration followed by Show %1 "
                                              "Configuration Errors.")
                                   .arg(sound ? "Sound" : "Panel");
        // Stops at the opening quote, so the check does not depend on how the report names the
        // package.
        const QString reportStart = QStringLiteral("%1 Configuration Report for '").arg(sound ? "Sound" : "Panel");
        for (const Case &k : cases) {
            const QString aircraft = QString::fromLatin1(k.aircraft);
            // Names the package and kind in each failure message, as the same checks run for ten
            // combinations.
            const std::string what = (aircraft + QLatin1Char(' ') + kind).toStdString();
            p.listManager()->Item_SelectByName(nameOf(aircraft + QLatin1Char('\\') + kind), false);
            // Stops here if the name was not found, since the checks below would then describe
            // some other state of the pane.
            ASSERT_EQ(p.listManager()->lngSelectedItems_Total, 1) << what;
            EXPECT_EQ(p.DetailText_ConfigurationFile(), sound ? soundCfg(aircraft) : panelCfg(aircraft)) << what;
            // The pane adds a closing backslash: the file says Clean\panel and the text shown is
            // Clean\panel\. Without an alias it shows (None) instead of an empty text.
            EXPECT_EQ(p.DetailText_Alias(), k.alias ? QStringLiteral("Clean\\") + kind + QLatin1Char('\\') : QStringLiteral("(None)")) << what;
            EXPECT_EQ(c.cmdGotoAlias->isEnabled(), k.alias) << what;
            EXPECT_EQ(highlighted(*host), k.problems) << what;
            EXPECT_EQ(red(c.lblConfigurationFile), k.problems) << what;
            EXPECT_EQ(red(c.lblAlias), k.problems) << what;
            EXPECT_EQ(host->primaryText(), k.problems ? status : QString()) << what;
            const bool repair = sound ? k.repairSound : k.repairPanel;
            // isHidden tells whether the button itself was hidden. isVisible would also be false
            // whenever a parent is not on screen, for instance with the Report tab in front.
            EXPECT_EQ(!c.cmdRepair->isHidden(), repair) << what;
            EXPECT_EQ(c.cmdRepair->isEnabled(), repair) << what;
            const QString messages = TextBox_Text_Get(c.txtMessages);
            switch (k.messages) {
            case NoProblems: EXPECT_EQ(messages, noProblems) << what; break;
            case Notice: EXPECT_EQ(messages, notice) << what; break;
            case Report:
                EXPECT_TRUE(messages.startsWith(reportStart)) << messages.toStdString();
                EXPECT_FALSE(messages.contains(noProblems));
                break;
            }
            EXPECT_TRUE(c.txtMessages->isEnabled());
            EXPECT_TRUE(c.cmdOK->isEnabled());
        }
        // The configuration file gone since the list was loaded.
        p.listManager()->Item_SelectByName(nameOf(QStringLiteral("Clean\\") + kind), false);
        const QString cleanFile = sound ? soundCfg(QStringLiteral("Clean")) : panelCfg(QStringLiteral("Clean"));
        // QFile works on the host's file system, so the simulator's path is translated before the
        // rename.
        const QString host_path = WinePrefixFixture::hostPath(cleanFile);
        ASSERT_TRUE(QFile::rename(host_path, host_path + QStringLiteral(".away")));
        // The rename is done with QFile behind the application's back, so the cached view of this
        // folder is dropped before the pane looks for the file again.
        Drives_Cache_Invalidate(host_path);
        // This row is already the selected one. Choosing it again must still look at the disk, or
        // the pane would go on showing the old path.
        p.listManager()->Item_SelectByName(nameOf(QStringLiteral("Clean\\") + kind), false);
        EXPECT_EQ(p.DetailText_ConfigurationFile(), QStringLiteral("(Configuration file does not exist.)"));
        EXPECT_TRUE(highlighted(*host));
        // Puts the file back and drops the cache a second time, so the tree is whole again for the
        // next pass.
        ASSERT_TRUE(QFile::rename(host_path + QStringLiteral(".away"), host_path));
        Drives_Cache_Invalidate(host_path);
    }
}

TEST_F(PanelSoundDetailsTest, SoundEntriesFollowTheSelectedPackage)
{
    writePackages();
    auto host = open(true, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    p.listManager()->Item_SelectByName(nameOf(QStringLiteral("Clean\\sound")), false);
    // The configuration says e and the disk holds E.WAV, but the row is expected to read E.wav,
    // which is neither spelling taken over as it stands.
    EXPECT_EQ(rows(host->controls.lvwSoundItems), QStringList{QStringLiteral("E.wav")});
    EXPECT_EQ(column(host->controls.lvwSoundItems, QStringLiteral("Sound Event")), QStringList{QStringLiteral("ENGINE")});
    EXPECT_TRUE(host->controls.lvwSoundItems->isEnabled());
    // An alias lists its target's entries.
    p.listManager()->Item_SelectByName(nameOf(QStringLiteral("Alias One\\sound")), false);
    // Alias One has no ENGINE section and no audio file, so this row can only have come from
    // Clean.
    EXPECT_EQ(rows(host->controls.lvwSoundItems), QStringList{QStringLiteral("E.wav")});
}

TEST_F(PanelSoundDetailsTest, SeveralOrNoRowsEmptyThePaneAndOnlyThePickerNeedsOne)
{
    writePackages();
    for (const bool sound : {false, true}) {
        // Two kinds of window, each as ordinary window and as picker, give four runs.
        for (const bool picker : {false, true}) {
            auto host = open(sound, picker);
            CPanelSoundPresentationManager &p = *host->presenter;
            const CPanelSoundWindowControls &c = host->controls;
            // The handler is called directly after the index is set and the queue is then run, so
            // the list has settled before a row is looked up by name.
            host->controls.cboItemFilter->setCurrentIndex(0);
            p.cboItemFilter_Click();
            runQueue(*host);
            const QString kind = sound ? QStringLiteral("sound") : QStringLiteral("panel");
            // Starts from Broken because it fills the pane, colours it and shows Repair. Each
            // emptiness check below therefore has something that must have been cleared.
            p.listManager()->Item_SelectByName(nameOf(QStringLiteral("Broken\\") + kind), false);
            ASSERT_TRUE(!c.cmdRepair->isHidden());
            // The one panel's picture place says it has none.
            if (!sound) {
                // The pixmap is null here and also once the pane is emptied, so it cannot tell the
                // two states apart. What the widget draws can: something for a panel without a
                // picture, nothing when there is no single panel.
                ASSERT_TRUE(c.imagePanel->pixmap().isNull());
                EXPECT_FALSE(Widget_DrawsNothing(*c.imagePanel));
            }
            // The picker stands for the case of no rows and the ordinary window for the case of
            // several, here the first two rows.
            if (picker)
                p.listManager()->Items_SelectNone();
            else
                click(*host, {0, 1});
            EXPECT_TRUE(p.DetailText_ConfigurationFile().isEmpty());
            EXPECT_TRUE(p.DetailText_Alias().isEmpty());
            EXPECT_TRUE(TextBox_Text_Get(c.txtMessages).isEmpty());
            EXPECT_TRUE(host->primaryText().isEmpty());
            EXPECT_FALSE(highlighted(*host));
            // The casts give the list one element type, which the loop needs to deduce it;
            // txtMessages is a plain QWidget pointer already.
            for (QWidget *w : {static_cast<QWidget *>(c.lblItemNameHdr), static_cast<QWidget *>(c.lblConfigurationFile),
                               static_cast<QWidget *>(c.lblItemFolderHdr), static_cast<QWidget *>(c.lblAlias),
                               static_cast<QWidget *>(c.lblCfgButtonHeader), static_cast<QWidget *>(c.cmdItemCfg),
                               static_cast<QWidget *>(c.cmdItem_ViewReport), c.txtMessages,
                               static_cast<QWidget *>(c.cmdGotoAlias)})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_FALSE(!c.cmdRepair->isHidden());
            // The picker has to hand back a package, so OK goes off when none is chosen. The
            // ordinary window's OK stays on whatever is selected.
            EXPECT_EQ(c.cmdOK->isEnabled(), !picker) << sound << picker;
            if (sound) {
                EXPECT_FALSE(c.lvwSoundItems->isEnabled());
                EXPECT_EQ(c.lvwSoundItems->count(), 0);
            } else {
                EXPECT_TRUE(c.imagePanel->pixmap().isNull());
                EXPECT_TRUE(Widget_DrawsNothing(*c.imagePanel)) << "no panel to give a picture to";
            }
        }
    }
}

TEST_F(PanelSoundDetailsTest, ValidateCommandOpensTheReportAndSummarisesSeveral)
{
    writePackages();
    struct Shown {
        QString title;
        QStringList categories;
        QList<QStringList> names;
    };
    // Filled by the handler installed below, which holds it by reference. The handler must be
    // taken out again before this list goes out of scope.
    QList<Shown> shown;
    // Stands in for the results window: it records title, categories and names, and ignores the
    // other arguments.
    ProcessResults_Install([&](const QString &title, const QList<QStringList> &messages, bool, bool, bool,
                               const QString &, const QStringList &categories) {
        shown.append({title, categories, messages});
        return false;
    });
    auto host = open(false, false);
    CPanelSoundPresentationManager &p = *host->presenter;
    QTabBar *tabs = host->controls.tabstripItems;

    // One row: verified, the Report tab, no summary.
    p.listManager()->Item_SelectByName(nameOf(QStringLiteral("Clean\\panel")), false);
    // The window must start on the first tab, or the move to Report would prove nothing.
    ASSERT_EQ(tabs->currentIndex(), 0);
    QStringList keys;
    p.listManager()->Items_Selected_Get(keys);
    // The flag is set before Item_Selected, which reads it: for a single row it brings the Report
    // tab to the front and clears the flag.
    p.boolPositionToReportTab = true;
    p.Item_Selected(keys, true);
    EXPECT_EQ(tabs->currentIndex(), PanelSound_Tab_Find(tabs, QStringLiteral("Report")));
    // isVisibleTo asks whether the frame would show if the host did, so the check does not need
    // the host to be on screen.
    EXPECT_TRUE(host->controls.frameReport->isVisibleTo(host.get()));
    EXPECT_FALSE(host->controls.frameItemConfiguration->isVisibleTo(host.get()));
    EXPECT_FALSE(p.boolPositionToReportTab);
    EXPECT_TRUE(shown.isEmpty());
    // Goes back to the first tab, which has to swap the frames again.
    tabs->setCurrentIndex(0);
    EXPECT_TRUE(host->controls.frameItemConfiguration->isVisibleTo(host.get()));

    // Three rows: one of each outcome, a summary; the pane shows none of them.
    const QList<int> three{rowOf(p.lvwItems, nameOf(QStringLiteral("Clean\\panel"))),
                           rowOf(p.lvwItems, nameOf(QStringLiteral("Broken\\panel"))),
                           rowOf(p.lvwItems, nameOf(QStringLiteral("Quiet\\panel")))};
    click(*host, three);
    // All three rows must be selected, as the count in the summary's title depends on it.
    ASSERT_EQ(p.listManager()->lngSelectedItems_Total, 3);
    p.listManager()->Items_Selected_Get(keys);
    p.boolPositionToReportTab = true;
    p.Item_Selected(keys, true);
    // One summary for the whole selection, not one for each row. It also guards the at(0) calls
    // below.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).title, QStringLiteral("Validation Summary Report for 3 panels"));
    EXPECT_EQ(shown.at(0).categories, (QStringList{QStringLiteral("Passed Validation"), QStringLiteral("May Contain Errors"),
                                                   QStringLiteral("Not Checked (suppressed)")}));
    // Runs parallel to the categories: the first list holds the names that passed, the second
    // those with errors, the third those suppressed.
    EXPECT_EQ(shown.at(0).names, (QList<QStringList>{{nameOf(QStringLiteral("Clean\\panel"))},
                                                     {nameOf(QStringLiteral("Broken\\panel"))},
                                                     {nameOf(QStringLiteral("Quiet\\panel"))}}));
    EXPECT_TRUE(p.boolPositionToReportTab); // kept for the next single selection
    EXPECT_TRUE(p.DetailText_ConfigurationFile().isEmpty());
    // Removes the handler while the list it writes to still exists.
    ProcessResults_Install(nullptr);
}

TEST_F(PanelSoundDetailsTest, DamagedPackagesAreListedWithTheirProblemAndNothingIsWritten)
{
    // Three loops of aliases: Self leads to itself, and Ring A and Ring B lead to each other.
    // Following them has to end, and with a problem to report.
    write(panelCfg(QStringLiteral("Self")), "[fltsim]\nalias=Self\\panel\n");
    write(panelCfg(QStringLiteral("Ring A")), "[fltsim]\nalias=Ring B\\panel\n");
    write(panelCfg(QStringLiteral("Ring B")), "[fltsim]\nalias=Ring A\\panel\n");
    // Written with its own line ends and broken off in the middle of a gauge entry, without a last
    // line end. The two literals join to [Window00]; the section name itself is whole.
    ASSERT_TRUE(WinePrefixFixture::writeFile(panelCfg(QStringLiteral("Cut")), "[Window Titles]\r\nwindow00=Main\r\n[Wind"
                                                                             "ow00]\r\ngauge00=Cessna!Altim"));
    write(soundCfg(QStringLiteral("Self")), "[fltsim]\nalias=Self\\sound\n");
    write(soundCfg(QStringLiteral("Ring A")), "[fltsim]\nalias=Ring B\\sound\n");
    write(soundCfg(QStringLiteral("Ring B")), "[fltsim]\nalias=Ring A\\sound\n");
    // Ends without a line end, and no audio file is written for the name miss.
    ASSERT_TRUE(WinePrefixFixture::writeFile(soundCfg(QStringLiteral("Cut")), "[fltsim]\r\n[ENGINE]\r\nfilename=miss"));

    // Every file below the simulator, with its bytes and its time.
    auto snapshot = [&] {
        QStringList lines;
        // Hidden and system files are included, so that a stray file with a leading dot would show
        // up as well.
        QDirIterator it(WinePrefixFixture::hostPath(SimulatorFolder), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            // Size and bytes show a changed file. The time, to the millisecond, also shows one
            // rewritten with the same content.
            lines << path + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ') +
                         info.lastModified().toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
                         QString::fromLatin1(WinePrefixFixture::readFile(
                                                 SimulatorFolder + path.mid(WinePrefixFixture::hostPath(SimulatorFolder).size()))
                                                 .toHex());
        }
        // QDirIterator promises no order, so the lines are sorted to make two snapshots
        // comparable.
        lines.sort();
        return lines;
    };
    // Taken after the last package is written and before the first window opens, so any difference
    // comes from the windows.
    const QStringList before = snapshot();
    for (const bool sound : {false, true}) {
        auto host = open(sound, false);
        CPanelSoundPresentationManager &p = *host->presenter;
        const QString kind = sound ? QStringLiteral("sound") : QStringLiteral("panel");
        for (const QString &aircraft : {QStringLiteral("Self"), QStringLiteral("Ring A"), QStringLiteral("Ring B"),
                                        QStringLiteral("Cut")}) {
            const QString name = nameOf(aircraft + QLatin1Char('\\') + kind);
            ASSERT_GE(rowOf(p.lvwItems, name), 0) << name.toStdString();
            p.listManager()->Item_SelectByName(name, false);
            ASSERT_EQ(selected(p.lvwItems), QStringList{name});
            EXPECT_TRUE(highlighted(*host)) << name.toStdString();
            const QString messages = TextBox_Text_Get(host->controls.txtMessages);
            // Both all-clear sentences begin with "No ", so this one test rules them out for
            // panels and sounds.
            EXPECT_FALSE(messages.contains(QStringLiteral("No "))) << name.toStdString() << messages.toStdString();
        }
        // Every package at once, as the Validate command would.
        click(*host, {});
        p.listManager()->Items_SelectAll();
        QStringList keys;
        p.listManager()->Items_Selected_Get(keys);
        // Several keys lead to a summary, which is swallowed here; its content does not matter to
        // this test.
        ProcessResults_Install([](const QString &, const QList<QStringList> &, bool, bool, bool, const QString &,
                                  const QStringList &) { return false; });
        p.Item_Selected(keys, true);
        ProcessResults_Install(nullptr);
        // Rebuilding the form belongs to the actions that must leave the disk alone.
        host->presenter->Form_Rebuild(false, true);
    }
    // Compared once, after both windows have listed, validated and rebuilt everything.
    EXPECT_EQ(snapshot(), before);
}

// A named pipe or a folder where the configuration file should be is never
// opened for reading (a pipe would block the window): it is listed as a
// package whose file is not valid.
TEST_F(PanelSoundDetailsTest, PipesAndFoldersNamedLikeAConfigurationFileAreListedAsInvalid)
{
    // Both kinds are prepared before a window is opened, so each window finds its pipe and its
    // folder.
    for (const bool sound : {false, true}) {
        const QString pipe = sound ? soundCfg(QStringLiteral("Pipe")) : panelCfg(QStringLiteral("Pipe"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(Path_GetFolder(pipe)));
        // mkfifo does not create missing parent folders, which is why the folder is made first. It
        // returns 0 on success.
        ASSERT_EQ(mkfifo(QFile::encodeName(WinePrefixFixture::hostPath(pipe)).constData(), 0644), 0);
        // Here the configuration file's own path becomes a folder, not the path of its parent.
        ASSERT_TRUE(WinePrefixFixture::makeFolder(sound ? soundCfg(QStringLiteral("Folder")) : panelCfg(QStringLiteral("Folder"))));
    }
    for (const bool sound : {false, true}) {
        auto host = open(sound, false);
        CPanelSoundPresentationManager &p = *host->presenter;
        for (const QString &aircraft : {QStringLiteral("Pipe"), QStringLiteral("Folder")}) {
            const QString name = nameOf(aircraft + (sound ? QStringLiteral("\\sound") : QStringLiteral("\\panel")));
            ASSERT_GE(rowOf(p.lvwItems, name), 0) << name.toStdString();
            p.listManager()->Item_SelectByName(name, false);
            EXPECT_TRUE(highlighted(*host)) << name.toStdString();
            EXPECT_TRUE(TextBox_Text_Get(host->controls.txtMessages).contains(QStringLiteral(" is not valid.")))
                << name.toStdString();
        }
    }
}

// Another user's view of the tree: every folder open to read and enter.
void openTreeToOthers(const QString &hostRoot)
{
    // Mode 0755: the owner may do everything, all others may read and enter but not write.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    // The iterator returns only what lies below the root, so the root is opened separately.
    QFile::setPermissions(hostRoot, open);
    QDirIterator it(hostRoot, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Setting permissions follows a link and would change its target, which may lie outside
        // the tree. Plain files get the folder mode without the execute bits, that is 0644.
        if (!info.isSymLink())
            QFile::setPermissions(info.filePath(), info.isDir() ? open : open & ~QFileDevice::Permissions(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    }
}

TEST_F(PanelSoundDetailsTest, UnreadableFilesAndFoldersLeaveTheRestListed)
{
    // A configuration file nobody may read, a folder whose list nobody may
    // read (its file can still be opened) and a folder nobody may enter.
    for (const QString &aircraft : {QStringLiteral("Locked File"), QStringLiteral("Search Only"), QStringLiteral("Locked Folder")}) {
        write(panelCfg(aircraft), "[Window Titles]\nwindow00=Main\n");
        write(soundCfg(aircraft), "[fltsim]\n[ENGINE]\nfilename=e\n");
        write(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + aircraft) + QStringLiteral("sound\\E.WAV"), "W");
    }
    // Has to come before the locks below, which it would otherwise undo.
    openTreeToOthers(fx.rootHostPath());
    auto folderOf = [](const QString &file) { return QFileInfo(WinePrefixFixture::hostPath(file)).path(); };
    // An empty set of permissions is mode 0.
    for (const QString &file : {panelCfg(QStringLiteral("Locked File")), soundCfg(QStringLiteral("Locked File"))})
        ASSERT_TRUE(QFile::setPermissions(WinePrefixFixture::hostPath(file), {}));
    // With only the execute bits, a file inside can be opened by its name but the folder cannot be
    // listed.
    for (const QString &file : {panelCfg(QStringLiteral("Search Only")), soundCfg(QStringLiteral("Search Only"))})
        ASSERT_TRUE(QFile::setPermissions(folderOf(file), QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    for (const QString &file : {panelCfg(QStringLiteral("Locked Folder")), soundCfg(QStringLiteral("Locked Folder"))})
        ASSERT_TRUE(QFile::setPermissions(folderOf(file), {}));

    // Root is not held back by permission bits, so the locks only mean something in a child that
    // runs as another user.
    ChildProcessLimits nobody;
    nobody.asNobody = true;
    // Each failed check names itself by a bit of the child's result.
    const int result = ChildProcess_Run(nobody, [&] {
        // Panels use the bits 1, 2 and 4, and sounds the same shifted by four: 16, 32 and 64. A
        // result of 32 thus means that the Search Only sound failed, and the highest possible
        // result is 119.
        int failed = 0;
        for (const bool sound : {false, true}) {
            QStringList names, files, aliases, titles;
            if (sound)
                CSoundMgr().Sounds_All_Load(names, files, aliases, nullptr);
            else
                CPanelMgr().Panels_All_Load(names, files, aliases, titles, nullptr);
            // Gives the position in names, or -1 if the package is not listed. The same position
            // is used in files, as the lists run parallel.
            auto find = [&](const QString &aircraft) {
                return names.indexOf(nameOf(aircraft + (sound ? QStringLiteral("\\sound") : QStringLiteral("\\panel"))));
            };
            // Validates without a database, so no saved suppression plays a part.
            auto problem = [&](int i) {
                return sound ? PanelSound_Item_Validate<CSound>(files.at(i), CDbDatabasePtr(), nullptr).problem
                             : PanelSound_Item_Validate<CPanel>(files.at(i), CDbDatabasePtr(), nullptr).problem;
            };
            const int shift = sound ? 4 : 0;
            const int locked = find(QStringLiteral("Locked File"));
            // An unreadable file must not drop its package: it stays listed and has a problem.
            if (locked < 0 || !problem(locked))
                failed |= 1 << shift;
            // (A sound's audio file named in another letter case is not found
            // where the folder cannot be listed: that is its problem then.)
            const int searchOnly = find(QStringLiteral("Search Only"));
            // The test for a negative index comes first, because the checks after it use the index
            // to read from files.
            if (searchOnly < 0 || (!sound && problem(searchOnly)) ||
                CControlMgr_lvwPanelSound::FolderDate_Text(files.at(searchOnly)).isEmpty())
                failed |= 2 << shift;
            // A folder that cannot be entered gives no package at all. C172, which this test does
            // not lock, must still be there, so an empty list does not pass.
            if (find(QStringLiteral("Locked Folder")) >= 0 || find(QStringLiteral("C172")) < 0)
                failed |= 4 << shift;
        }
        return failed;
    });
    // Zero means that no check failed for either kind; otherwise the bits tell which ones did.
    EXPECT_EQ(result, 0);
    // Root, the test's own user, lists and shows the same packages.
    auto host = open(false, false);
    EXPECT_GE(rowOf(host->presenter->lvwItems, nameOf(QStringLiteral("Search Only\\panel"))), 0);
}

} // namespace tarvo_test_PanelSoundDetails
