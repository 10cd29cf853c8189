// The start-up sequence and the shut-down over a fixture prefix.
#include "AppTest.h"

#include "app/modStartup.h"
#include "common/modMessages.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Optimize.h"
#include "install/CFileOperationJournal.h"
#include "install/modInstallRecovery.h"
#include "mainwindow/frmControl.h"
#include "platform/DesktopEntry.h"
#include "platform/Drives.h"
#include "startup/modExplorerVerb.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"
#include "startup/modStartupFile.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <sqlite3.h>

namespace tarvo_test_Startup {

namespace {

QString host(const QString &programPath)
{
    return HostPath_FromProgramPath(programPath);
}

TEST_F(AppTest, AFirstStartMakesTheFoldersAndBackupsAndShowsTheMainWindow)
{
    Registry_SaveSetting("Startup", "Open With", "1"); // Install an Addon
    ASSERT_NE(startUp(), nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(SimulatorKind, 5);
    EXPECT_EQ(SimulatorFolder.toLower(), fx.simulatorFolder().toLower());
    const QString home = fx.programFolder();
    for (const char *folder : {"Originals", "Addons", "Backups", "Cabinet", "Images", "Settings", "Temp", "Temp\\GFO",
                               "Temp\\IFO", "Temp\\INA", "Temp\\RA"})
        EXPECT_TRUE(QFileInfo(host(home + folder + "\\")).isDir()) << folder;
    // The default aircraft filter file is written on the first start.
    EXPECT_TRUE(QFileInfo::exists(host(home + "Settings\\AExclude.txt")));
    // The supplied empty database took the missing one's place.
    EXPECT_EQ(DatabasePath, home + "Tarvopro.mdb");
    EXPECT_TRUE(QFileInfo::exists(host(DatabasePath)));
    // Backups of the configuration files that exist; Devices.cfg does not.
    EXPECT_EQ(QFile(host(home + "Backups\\fsx.cfg")).size(), QFile(host(fx.fsxCfgPath())).size());
    EXPECT_TRUE(QFileInfo::exists(host(home + "Backups\\Scenery.cfg")));
    EXPECT_FALSE(QFileInfo::exists(host(home + "Backups\\Devices.cfg")));
    // The splash showed; "Open With" 1 opened the install wizard.
    EXPECT_EQ(modalWindows, QStringList{"frmSplashFSX"});
    EXPECT_EQ(StandInWizard::opened, QStringList{"frmInstall_Wizard"});
    EXPECT_EQ(StatusBar_Panel(main->ControlStatusBar, "Primary")->text(), "Opening Install An Addon...");
    EXPECT_EQ(Registry_GetSetting("Startup", "Default Pictures Loaded", ""), "True");
    EXPECT_EQ(boxes.count(), 0) << boxes.last().prompt.toStdString();
}

TEST_F(AppTest, ALaterStartKeepsTheFirstBackups)
{
    ASSERT_NE(startUp(), nullptr);
    shutDown();
    const QByteArray first = WinePrefixFixture::readFile(fx.programFolder() + "Backups\\fsx.cfg");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.fsxCfgPath(), "[Main]\r\nchanged=1\r\n"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.simulatorFolder() + "Devices.cfg", "[Devices]\r\n"));
    ASSERT_NE(startUp(), nullptr);
    EXPECT_EQ(WinePrefixFixture::readFile(fx.programFolder() + "Backups\\fsx.cfg"), first);
    // A file that appeared since is backed up now.
    EXPECT_EQ(WinePrefixFixture::readFile(fx.programFolder() + "Backups\\Devices.cfg"), "[Devices]\r\n");
}

TEST_F(AppTest, ACommandLineFileSkipsTheSplashAndOpensTheInstallWizard)
{
    const QString file = fx.programFolder() + "Downloads\\Müller; a 'b'.zip";
    ASSERT_TRUE(WinePrefixFixture::writeFile(file, "PK"));
    Registry_SaveSetting("Startup", "Open With", "3"); // not consulted
    CommandLine_File_Get("-file=\"" + host(file) + "\"");
    ASSERT_EQ(CommandLineFileToInstall, file);
    ASSERT_NE(startUp(), nullptr);
    EXPECT_TRUE(modalWindows.isEmpty());
    EXPECT_EQ(StandInWizard::opened, QStringList{"frmInstall_Wizard"});
    EXPECT_EQ(StandInWizard::filesSeen, QStringList{file});
}

TEST_F(AppTest, OpenWithChoosesTheStartWindow)
{
    struct Case {
        QString openWith;
        QString status;
    };
    const Case cases[] = {
        {"12", ""}, // the A.I. Traffic Manager belongs to another simulator
        {"13", ""},
        {"-1", ""},
        {"10", "The addon history is not available in this version."},
        {"6", "Edit Aircraft is not available in this version."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.openWith.toStdString());
        Registry_SaveSetting("Startup", "Open With", c.openWith);
        Registry_SaveSetting("Startup", "Show Splash Screen", "False");
        ASSERT_NE(startUp(), nullptr);
        EXPECT_EQ(StatusBar_Panel(main->ControlStatusBar, "Primary")->text(), c.status);
        EXPECT_TRUE(StandInWizard::opened.isEmpty());
        shutDown();
    }
    EXPECT_EQ(StartWindow_StatusText(11), "Opening FS Configuration Manager...");
    EXPECT_EQ(StartWindow_StatusText(0), "Opening the Addon Wizard...");
}

// The Addon Wizard that opens at start has the keyboard, also when the main
// window's activation, asked for before the wizard opened, is carried out
// after the wizard's (as the window system does once the main window is mapped).
TEST_F(AppTest, TheAddonWizardOfTheStartHasTheKeyboard)
{
    Registry_SaveSetting("Startup", "Open With", "0");
    Registry_SaveSetting("Startup", "Show Splash Screen", "False");
    ASSERT_NE(startUp(), nullptr);
    auto *wizard = main->findChild<CFormBase *>("frmAddon_Wizard");
    ASSERT_TRUE(wizard);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == wizard; }));
    main->activateWindow();
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), wizard);
    auto *list = wizard->findChild<QListWidget *>("lstAddonWizard");
    ASSERT_TRUE(list);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
}

TEST_F(AppTest, ShutDownEmptiesTempAndSavesTheSettings)
{
    ASSERT_NE(startUp(), nullptr);
    ASSERT_TRUE(WinePrefixFixture::writeFile(TempFolder + "INA\\left over.txt", "x"));
    const QString temp = host(TempFolder);
    shutDown();
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_TRUE(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_EQ(Registry_GetSetting("Program Identity", "Version", ""), ProgramVersion_Get());
}

TEST_F(AppTest, AnInterruptedInstallationIsSettledAtTheNextStart)
{
    ASSERT_NE(startUp(), nullptr);
    shutDown();
    // A run died after it kept an effects file's original and before it
    // placed its own: the kept copy goes, the effects file stays.
    const QString target = SimulatorFolder + "Effects\\fx_left.fx";
    const QString original = OriginalsFolder + "Effects\\fx_left.fx";
    ASSERT_TRUE(WinePrefixFixture::writeFile(target, "stock"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(original, "stock"));
    CFileOperationJournal journal;
    CFileOperationJournal::Intent intent;
    intent.sKind = InstallIntent_FileKind();
    intent.lngAddonMasterKey = 1;
    intent.sTarget = target;
    intent.values.insert("before", CFileOperationJournal::FileIdentity_Get(target));
    intent.values.insert("original", original);
    intent.values.insert("originalBefore", false);
    intent.values.insert("record", true);
    ASSERT_TRUE(journal.Intent_Open(intent));
    ASSERT_NE(startUp(), nullptr);
    EXPECT_TRUE(journal.Intents_Open().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(host(original)));
    EXPECT_EQ(WinePrefixFixture::readFile(target), "stock");
}

// Another program's database kept at the damage question: what an
// interrupted installation left waits for a start with this program's
// database, and a due optimisation at exit leaves the file as it was.
TEST_F(AppTest, AnotherProgramsDatabaseKeptAtStartIsNeitherSettledIntoNorOptimised)
{
    ASSERT_NE(startUp(), nullptr);
    shutDown();
    const QString target = SimulatorFolder + "Effects\\fx_left.fx";
    const QString original = OriginalsFolder + "Effects\\fx_left.fx";
    ASSERT_TRUE(WinePrefixFixture::writeFile(target, "stock"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(original, "stock"));
    CFileOperationJournal journal;
    CFileOperationJournal::Intent intent;
    intent.sKind = InstallIntent_FileKind();
    intent.lngAddonMasterKey = 1;
    intent.sTarget = target;
    intent.values.insert("before", CFileOperationJournal::FileIdentity_Get(target));
    intent.values.insert("original", original);
    intent.values.insert("originalBefore", false);
    intent.values.insert("record", true);
    ASSERT_TRUE(journal.Intent_Open(intent));

    const QString database = host(DatabasePath);
    ASSERT_TRUE(QFile::remove(database));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(a TEXT);", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const QByteArray foreign = WinePrefixFixture::readFile(DatabasePath);
    boxes.clear();
    boxes.plan(vbNo); // keep it
    ASSERT_NE(startUp(), nullptr);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_TRUE(boxes.calls().first().prompt.contains("database appears to be damaged"));
    EXPECT_EQ(journal.Intents_Open().size(), 1);
    EXPECT_EQ(WinePrefixFixture::readFile(original), "stock");

    AutoOptimize = true;
    OptimizationFactor = 3;
    OptimizationHistory = 50;
    shutDown();
    EXPECT_FALSE(QFileInfo::exists(Addon_Database_BackupPath()));
    EXPECT_EQ(WinePrefixFixture::readFile(DatabasePath), foreign);
}

TEST_F(AppTest, ADueAutomaticOptimisationRunsAtExit)
{
    ASSERT_NE(startUp(), nullptr);
    AutoOptimize = true;
    OptimizationFactor = 3;
    OptimizationHistory = 50;
    shutDown();
    EXPECT_TRUE(QFileInfo::exists(Addon_Database_BackupPath()));
    EXPECT_EQ(Registry_GetSetting("Database", "History", ""), "0");
}

TEST_F(AppTest, ADamagedDatabaseBringsTheDamageQuestion)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.programFolder() + "Tarvopro.mdb", QByteArray(4096, 'x')));
    boxes.plan(vbNo); // go on without repairing
    ASSERT_NE(startUp(), nullptr);
    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.calls().first().title, "Database Error");
    EXPECT_TRUE(boxes.calls().first().prompt.contains("database appears to be damaged"));
    EXPECT_TRUE(main->isVisible());
}

TEST_F(AppTest, AMissingSimulatorEndsTheStart)
{
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(fx.programHostPath() + "/SimPath.txt", "C:\\Not A Sim\\\r\n"));
    startUp(false);
    processEvents();
    EXPECT_EQ(frmControl_Get(), nullptr);
    EXPECT_GE(boxes.count(), 1);
}

// SIGTERM while the splash is up: the main window unloads from the event loop
// and the rest of the start (main window shown, start window) does not run.
TEST_F(AppTest, ATerminationDuringTheSplashEndsTheStart)
{
    Registry_SaveSetting("Startup", "Open With", "1"); // Install an Addon
    CFormBase::ModalRunner_Install([this](CFormBase *window) {
        modalWindows.append(window->objectName());
        if (window->objectName() == QLatin1String("frmSplashFSX")) {
            QPointer<CFormBase> splash = window;
            std::raise(SIGTERM);
            processEvents();
            // The main window's unload took the other windows with it.
            EXPECT_TRUE(splash.isNull());
            return;
        }
        window->mboolPerformTrueUnload = true;
        window->Form_Unload();
    });
    ASSERT_NE(startUp(), nullptr);
    ASSERT_TRUE(modalWindows.contains("frmSplashFSX"));
    EXPECT_TRUE(ProgramUnloading);
    EXPECT_TRUE(WindowsShuttingDown);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(StandInWizard::opened.isEmpty());
    EXPECT_EQ(Registry_GetSetting("Program Identity", "Version", ""), ProgramVersion_Get());
}

// SIGTERM while a context menu is open: the menu closes and the windows wait
// until its loop has returned, so that the code that opened it does not go on
// in a window already gone; then the program ends.
TEST_F(AppTest, ATerminationWhileAMenuIsOpenClosesTheMenuFirst)
{
    Registry_SaveSetting("Startup", "Open With", "0");
    ASSERT_NE(startUp(), nullptr);
    processEvents();
    QMenu menu;
    menu.addAction(QStringLiteral("Rename/Move Folder..."));
    QTimer::singleShot(100, [] { std::raise(SIGTERM); });
    bool stayedOpen = false;
    QTimer::singleShot(5000, &menu, [&] { // never hang
        stayedOpen = true;
        menu.close();
    });
    bool windowsShownWhenTheMenuClosed = false;
    QObject::connect(&menu, &QMenu::aboutToHide, [&] { windowsShownWhenTheMenuClosed = main && main->isVisible(); });
    menu.exec(QPoint(20, 20));
    EXPECT_FALSE(stayedOpen) << "the windows closed under a menu that stayed open";
    EXPECT_TRUE(windowsShownWhenTheMenuClosed);
    processEvents();
    EXPECT_TRUE(WindowsShuttingDown);
    EXPECT_TRUE(ProgramUnloading);
    EXPECT_TRUE(main.isNull() || !main->isVisible());
}

// SIGTERM while a question of the start is open (the damaged database's, in a
// real message box): the box is answered as Escape would (Cancel: the
// program's end) instead of keeping the program running, and the rest of the
// start (here the start window) does not run.
TEST_F(AppTest, ATerminationDuringAStartQuestionEndsTheStart)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.programFolder() + "Tarvopro.mdb", QByteArray(4096, 'x')));
    Registry_SaveSetting("Startup", "Open With", "1"); // Install an Addon
    Registry_SaveSetting("Startup", "Show Splash Screen", "False");
    bool ended = false;
    AddonDatabase_Environment().programEnd = [&] { ended = true; };
    WindowMessageService windowBoxes;
    MessageService_Install(&windowBoxes);
    int asked = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (++asked == 1) {
            std::raise(SIGTERM);
        } else if (asked > 100) {
            // Still open long after the request to end: fail instead of hanging.
            ADD_FAILURE() << "the question stayed open";
            box->done(0);
        }
    });
    watch.start(20);
    startUp();
    watch.stop();
    MessageService_Install(&boxes);
    EXPECT_GE(asked, 1);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(ProgramUnloading);
    EXPECT_TRUE(StandInWizard::opened.isEmpty());
    EXPECT_EQ(Registry_GetSetting("Program Identity", "Version", ""), ProgramVersion_Get());
}

// The archive entry in the desktop's menus: each start writes it while the
// option is on; with the option off only an entry whose program is gone (a
// deleted build folder) is removed.
TEST_F(AppTest, TheStartWritesTheDesktopEntryOnlyWhenTheOptionIsOn)
{
    QTemporaryDir applications;
    ASSERT_TRUE(applications.isValid());
    DesktopEntry_Folder_Set(applications.path());
    struct Restore {
        ~Restore() { DesktopEntry_Folder_Set(QString()); }
    } restore;
    const QString entry = applications.filePath(QStringLiteral("tarvopro.desktop"));
    const auto writeEntryFor = [&](const QString &program) {
        DesktopEntryInfo info;
        info.name = ExplorerContextMenu_Caption();
        info.program = program;
        info.arguments = {QStringLiteral("-file=%f")};
        ASSERT_TRUE(DesktopEntry_Write(QStringLiteral("tarvopro.desktop"), info));
    };

    // Off: another copy's entry stays as it is; one whose program is gone goes.
    Registry_SaveSetting("File Related", "Windows Explorer Context Menu", "False");
    const QString other = QCoreApplication::applicationFilePath() + QStringLiteral(".other");
    {
        QFile program(other);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    }
    writeEntryFor(other);
    ASSERT_NE(startUp(), nullptr);
    EXPECT_EQ(DesktopEntry_Program(QStringLiteral("tarvopro.desktop")), other);
    shutDown();
    ASSERT_TRUE(QFile::remove(other));
    ASSERT_NE(startUp(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(entry));
    shutDown();

    // On: the entry names this program.
    Registry_SaveSetting("File Related", "Windows Explorer Context Menu", "True");
    ASSERT_NE(startUp(), nullptr);
    EXPECT_EQ(DesktopEntry_Program(QStringLiteral("tarvopro.desktop")),
              QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath());
}

} // namespace

} // namespace tarvo_test_Startup
