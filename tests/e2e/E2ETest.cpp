/*
 * Runs the real program inside a test process, with its windows driven by code instead of a user.
 * SetUp points the settings at the demo and replaces whatever would wait for an answer: modal
 * windows, the file replacement question and confirmations. The other methods start the program,
 * walk through the install and removal wizards and read back what the database recorded. A modal
 * window is handled by a callback that must be in place before the click that opens it. TearDown
 * puts back every hook, as they hold a pointer to the test.
 */
#include "E2ETest.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "app/modProgramServices.h"
#include "app/modStartup.h"
#include "browser/IAddonRemover.h"
#include "browser/frmAddons_WorkWith.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "common/modFileReplace.h"
#include "common/modPathTokens.h"
#include "common/modWorkArea.h"
#include "database/engine/CDbEngine.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonMaster.h"
#include "install/frmInstall_SelectFiles.h"
#include "installwizard/frmInstall_Wizard.h"
#include "installwizard/modInstallWizardSteps.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/modMainWindowServices.h"
#include "plan/CAddonInstallationDetails.h"
#include "platform/Registry.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_SelectAddons.h"
#include "removal/frmRemove_Wizard.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormBase.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>

// processEvents does not deliver deferred deletions by itself, so they are sent explicitly. The
// second round catches windows that asked for deletion while the events ran.
void E2E_ProcessEvents()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Skips windows marked "e2eSeen". A wizard from an earlier step may still exist, and without the
// mark it could be returned in place of the new one.
template <class Window>
Window *E2E_Find()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *found = qobject_cast<Window *>(w); found && !found->property("e2eSeen").toBool())
            return found;
    return nullptr;
}

// Limited to 40 ticks, so a queue that keeps refilling cannot hang the test.
void E2E_Drain(frmInstall_SelectFiles *page)
{
    for (int i = 0; i < 40 && !page->timerProcessQueue_IsEmpty(); ++i)
        page->processQueue()->tick();
}

} // namespace

void E2ETest::SetUp()
{
    // Without a demo nothing after this line would have files to work on, so the test stops here.
    ASSERT_TRUE(world.isValid()) << world.error().toStdString();
    // Set before anything reads a setting, so the program finds the demo's settings and not those
    // of the user running the test.
    Registry_Folder_Set(world.settingsHost());
    Settings_Fields_Reset();
    // A fixed work area keeps window sizes independent of the screen the tests run on.
    Screen_WorkArea_Set(true, 19200, 14400);
    CommandLineFileToInstall.clear();
    ProgramUnloading = false;
    // Kept for TearDown, which puts these factories back.
    m_factories = Forms_Factories_Get();
    // Stands in for the modal loop, which would otherwise block. A window is offered to the test's
    // onModal first, then to the selection callbacks by name. Anything not handled by then is
    // closed as cancelled.
    CFormBase::ModalRunner_Install([this](CFormBase *window) {
        modalWindows.append(window->objectName());
        // Returning true means the test has dealt with the window, so nothing more is done to it.
        if (onModal && onModal(window))
            return;
        const QString name = window->objectName();
        if (name == QLatin1String("frmInstall_SelectFiles") && m_selectFiles) {
            m_selectFiles(window);
            return;
        }
        if (name == QLatin1String("frmRemove_SelectAddons") && m_selectAddons) {
            m_selectAddons(window);
            return;
        }
        // The text is collected before the window is closed below, as installWizard_Finish returns
        // it to the test.
        if (name == QLatin1String("frmProcessResults")) {
            QStringList texts;
            for (QPlainTextEdit *edit : window->findChildren<QPlainTextEdit *>())
                texts << edit->toPlainText();
            for (QTextEdit *edit : window->findChildren<QTextEdit *>())
                texts << edit->toPlainText();
            reports << window->windowTitle() + QStringLiteral(": ") + texts.join(QLatin1Char('\n'));
        }
        // Closed as Escape would.
        window->mboolExitTypeCancel = true;
        window->hide();
    });
    MainWindow_Services().exitRoutine = [](QWidget *w) { Application_Shutdown(w); };
    // Waiting times in the database code are skipped to keep the tests quick.
    AddonDatabase_Environment().pause = [](int) {};
    // Ending the program would end the whole test run, so it is recorded as a failure instead.
    AddonDatabase_Environment().programEnd = [] { ADD_FAILURE() << "the program was ended"; };
    // Keeps the result independent of what else runs on the machine.
    FlightSimulator_RunningProbe_Set([] { return false; });
    Program_Services_Install();
    // After the program's own: these windows would wait for a user.
    ReplaceQuestion_Install([this](const ReplaceQuestion &question, qint16 &yesMethod) -> qint16 {
        replaceQuestions << question.target;
        // The method comes from the stored setting, so a test can choose it by changing that
        // setting. The answer itself is always yes.
        yesMethod = Registry_YesFileReplacementMethod_Get(RegSection_FileRelated(), RegValue_YesFileReplacementMethod());
        return vbYes;
    });
    // The returned handler is the one in use before, which TearDown installs again.
    m_confirmBefore = ConfirmDialog_Window_Install([this](const ConfirmDialogQuestion &question) {
        confirmations << question.caption + QStringLiteral(": ") + question.message;
        ConfirmDialogAnswer answer;
        // Planned answers are used up in order. With one planned answer and two questions, the
        // second question gets its own initial button.
        answer.button = confirmAnswers.isEmpty() ? question.initialButton : confirmAnswers.takeFirst();
        answer.checkBoxValue = question.checkBoxDefault;
        return answer;
    });
}

void E2ETest::TearDown()
{
    // A test that already called shutDown has no main window left here.
    if (main) {
        ProgramUnloading = true;
        main->close();
        delete main.data();
    }
    E2E_ProcessEvents();
    // Forms that a test left open are deleted now, while the hooks they may call are still in
    // place.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<CFormBase *>(w))
            delete w;
    E2E_ProcessEvents();
    // From here on the hooks are cleared. Several of them captured this test object and must not
    // outlive it.
    MainWindow_Services() = MainWindowServices();
    Startup_Services() = StartupServices();
    AddonRemover_Factory_Install({});
    Forms_Factories_Set(m_factories);
    CFormBase::ModalRunner_Install(nullptr);
    ReplaceQuestion_Install({});
    ConfirmDialog_Window_Install(m_confirmBefore);
    FlightSimulator_RunningProbe_Set(nullptr);
    AddonDatabase_Environment_Reset();
    Screen_WorkArea_Reset();
    Settings_Fields_Reset();
    Registry_Folder_Set(QString());
    CommandLineFileToInstall.clear();
    ProgramUnloading = false;
    WindowsShuttingDown = false;
}

frmControl *E2ETest::startUp()
{
    // EXPECT is used because ASSERT cannot leave a function that returns a value. The caller
    // therefore gets a window pointer even after a failed start.
    EXPECT_TRUE(Application_Startup());
    main = frmControl_Get();
    E2E_ProcessEvents();
    return main;
}

void E2ETest::shutDown()
{
    ASSERT_TRUE(main);
    // Leaves through the menu like a user, so the program's own shutdown runs before the window is
    // deleted.
    main->mnuFile_MainExit_Click();
    E2E_ProcessEvents();
    delete main.data();
    E2E_ProcessEvents();
    // As the program does before it ends: the database's last close has
    // finished, so what a test reads or changes next meets a settled file.
    CDbEngine::Closes_Wait();
}

// Opens the install wizard and gets a file accepted on its selection page. With a folder, the file
// is picked from the list. With an empty folder, the file was handed over by the open function and
// the page must accept it alone. Failures are reported as test failures, and the result is null if
// no wizard appeared.
frmInstall_Wizard *E2ETest::installWizard_Open(const QString &folder, const QString &file,
                                               const std::function<void()> &open)
{
    bool accepted = false;
    // Captures local variables by reference, so it has to be removed before this method returns.
    m_selectFiles = [&](CFormBase *window) {
        auto *page = qobject_cast<frmInstall_SelectFiles *>(window);
        ASSERT_TRUE(page);
        page->show();
        E2E_Drain(page);
        if (!folder.isEmpty()) {
            // Changing the folder queues the listing, which is why the queue is drained before the
            // rows are searched.
            page->JamShellTree1_OnChange(folder);
            E2E_Drain(page);
        }
        if (!folder.isEmpty() && !file.isEmpty()) {
            QList<int> rows;
            for (int row = 0; row < page->lvwFiles->count(); ++row)
                if (page->lvwFiles->item(row)->text().compare(file, Qt::CaseInsensitive) == 0)
                    rows << row;
            // Exactly one row must match, so a missing file and a doubled entry are both caught.
            ASSERT_EQ(rows.size(), 1) << "not listed: " << file.toStdString();
            page->lvwFiles->setSelectedRows(rows);
            page->lvwFiles_Analyze();
            E2E_Drain(page);
        }
        // A handed-over file is accepted by the page itself.
        for (int i = 0; i < 40 && folder.isEmpty() && page->isVisible(); ++i)
            page->processQueue()->tick();
        // The page may already have accepted the file and hidden itself, in which case OK must not
        // be clicked again.
        if (!folder.isEmpty() && page->isVisible())
            page->cmdOK_Click();
        // A page that is still visible has refused the selection, and its status bar then says
        // why.
        accepted = !page->isVisible();
        if (!accepted)
            ADD_FAILURE() << "the selection page stays: "
                          << StatusBar_Panel(page->stsbarForm, QStringLiteral("Primary"))->text().toStdString();
        if (folder.isEmpty()) {
            EXPECT_EQ(page->msAddonZIPFilename, file);
        }
    };
    // A test can open the wizard in another way, for example with a file given at the start.
    // Otherwise the menu is used.
    if (open)
        open();
    else
        main->mnuFile_InstallAnAddon_Click();
    E2E_ProcessEvents();
    frmInstall_Wizard *wizard = nullptr;
    // The wizard may appear only after some turns of the event loop. 300 rounds of 10 ms give it
    // about three seconds.
    for (int i = 0; i < 300 && !(wizard = E2E_Find<frmInstall_Wizard>()); ++i) {
        QThread::msleep(10);
        E2E_ProcessEvents();
    }
    // What the wizard does from the event loop once it is open.
    for (int i = 0; i < 5 && !accepted; ++i)
        E2E_ProcessEvents();
    EXPECT_TRUE(wizard) << "no install wizard";
    // If the selection page did not come up by itself, its step button opens it, and the callback
    // above then runs.
    if (wizard && !accepted)
        wizard->StepButton(InstallWizardStep_SelectFiles_Caption())->click();
    E2E_ProcessEvents();
    m_selectFiles = nullptr;
    EXPECT_TRUE(accepted) << "the selection was not accepted";
    // Marked so that the next search does not return this wizard again.
    if (wizard)
        wizard->setProperty("e2eSeen", true);
    return wizard;
}

// Lists where the plan would put each file, before anything is installed.
QStringList E2ETest::plannedTargets(const frmInstall_Wizard &wizard)
{
    QStringList targets;
    if (!wizard.mCAddonInstallationDetails || !wizard.mCAddonInstallationDetails->CAddon_ItemGroup)
        return targets;
    for (const auto &e : wizard.mCAddonInstallationDetails->CAddon_ItemGroup->colAddonItems) {
        // Items not chosen for processing have no target and are left out.
        if (!e.item->boolProcess)
            continue;
        const QString folder = Path_Detokenize(e.item->sFolder_Installation);
        // A folder without a drive letter gives an empty entry and not a skipped one, so the list
        // still has one entry for each processed item. "C:\Sim\" and "a.cfg" give "C:\Sim\a.cfg".
        targets << (folder.contains(QLatin1Char(':')) ? folder + e.item->sName_Installation : QString());
    }
    return targets;
}

QString E2ETest::installWizard_Finish(frmInstall_Wizard *wizard)
{
    EXPECT_TRUE(wizard->cmdOK->isEnabled());
    CStatusBarPanel *primary = StatusBar_Panel(main->ControlStatusBar, QStringLiteral("Primary"));
    // Emptied first, so text found afterwards can only come from this run.
    primary->setText(QString());
    const qsizetype shown = reports.size();
    wizard->cmdOK->click();
    E2E_ProcessEvents();
    // A results window opened by this click has added a report, and that is returned. Without one,
    // the message went to the status bar.
    return reports.size() > shown ? reports.last() : primary->text();
}

// Does the same as remove, but sets the removal method just before the wizard finishes. It borrows
// the beforeRemovalFinish hook for this and still calls the test's own hook after it.
bool E2ETest::removeWith(qint32 key, qint32 method)
{
    const std::function<void()> before = beforeRemovalFinish;
    beforeRemovalFinish = [method, before] {
        // The wizard does not exist yet when this is set up, so it is looked up when the hook
        // runs.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *wizard = qobject_cast<frmRemove_Wizard *>(w); wizard && wizard->mCAddonRemover)
                wizard->mCAddonRemover->enumRemovalMethod = method;
        if (before)
            before();
    };
    const bool removed = remove(key);
    // Put back so that a later plain remove does not use this method again.
    beforeRemovalFinish = before;
    return removed;
}

bool E2ETest::remove(qint32 key)
{
    // Runs when the removal wizard shows its selection window, and picks the add-on there by its
    // key.
    m_selectAddons = [key](CFormBase *window) {
        auto *select = qobject_cast<frmRemove_SelectAddons *>(window);
        ASSERT_TRUE(select);
        select->show();
        ListView *list = select->lvwAddons;
        // The Order column holds the add-on's key. The column number found is one higher than the
        // cell index, so column 3 is read from cell 2.
        const int order = list->columnFind(QStringLiteral("Order"));
        QList<int> rows;
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->cell(order - 1) == QString::number(key))
                rows << r;
        ASSERT_EQ(rows.size(), 1) << "the add-on is not listed for removal";
        list->setSelectedRows(rows);
        // Setting the rows alone is not enough: the analysis makes the window take note of the
        // selection before OK is clicked.
        select->CAddonPresentationManager()->CControlMgr_lvwAddons().lvwAddons_Analyze();
        select->cmdOK->click();
    };
    main->mnuFile_RemoveAnAddon_Click();
    E2E_ProcessEvents();
    auto *wizard = E2E_Find<frmRemove_Wizard>();
    EXPECT_TRUE(wizard) << "no removal wizard";
    if (!wizard)
        return false;
    wizard->setProperty("e2eSeen", true);
    // OK is enabled only once an add-on has been selected. If that has not happened yet, the step
    // button opens the selection.
    if (!wizard->cmdOK->isEnabled())
        wizard->cmdCurrentStep->click();
    E2E_ProcessEvents();
    m_selectAddons = nullptr;
    EXPECT_TRUE(wizard->cmdOK->isEnabled()) << "the selection was not accepted";
    if (!wizard->cmdOK->isEnabled())
        return false;
    // The last point at which a test can change the wizard or the files before the removal starts.
    if (beforeRemovalFinish)
        beforeRemovalFinish();
    wizard->cmdOK->click();
    E2E_ProcessEvents();
    // True says that the removal was started and its events handled. Whether the files are gone is
    // for the test to check.
    return true;
}

// Reads the database directly, without the program's windows. An empty list can mean no add-ons or
// a database that did not open.
QList<E2ERecordedAddon> E2ETest::recordedAddons()
{
    QList<E2ERecordedAddon> addons;
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return addons;
    // The keys are collected first and that recordset is closed, because the records are then read
    // one by one through another.
    QList<qint32> keys;
    CDbRecordsetPtr rs;
    if (Addon_Database_Table_OpenAs(db, QStringLiteral("Addon_Master"), dbOpenDynaset, rs)) {
        while (!rs->Eof()) {
            keys << rs->Field(QStringLiteral("Addon_Master_Key")).toInt();
            rs->MoveNext();
        }
        Addon_Database_Recordset_Close(rs);
    }
    if (AddonMaster_Table_Open(db, rs)) {
        for (qint32 key : keys) {
            CAddon_ItemGroup group;
            // A record that cannot be read is left out, so a test comparing the number of add-ons
            // notices it.
            if (!AddonItemGroup_MasterRecord_Read(rs, key, group, true))
                continue;
            E2ERecordedAddon addon;
            addon.key = key;
            addon.name = group.sGroupName;
            addon.typeCategory = group.enumAddonTypeCategory;
            addon.installationCategory = group.enumAddonInstallationCategory;
            // The installed path has its folder tokens replaced, so it can be compared with plain
            // paths such as those from plannedTargets.
            for (const auto &e : group.colAddonItems)
                addon.files << E2ERecordedFile{Path_Detokenize(e.item->sFolder_Installation) + e.item->sName_Installation,
                                               e.item->sName};
            addons << addon;
        }
        Addon_Database_Recordset_Close(rs);
    }
    Addon_Database_Close(db);
    return addons;
}

// Returns one line for each add-on shown, its name and the number of its files: "My Jet|12" for an
// add-on with twelve.
QStringList E2ETest::addonList(qint32 typeCategory)
{
    auto *window = new frmAddons_WorkWith;
    window->Form_Subsetting_Set(1, typeCategory, {});
    window->Form_Show();
    window->resize(900, 620);
    E2E_ProcessEvents();
    // Works off the window's queue, at most 50 ticks, as both the list and the files beside it are
    // filled through it.
    const auto drain = [window] {
        for (int i = 0; i < 50 && !window->ProcessQueue()->commands().isEmpty(); ++i)
            window->ProcessQueue()->tick();
        E2E_ProcessEvents();
    };
    drain();
    QStringList rows;
    ListView *list = window->lvwAddons;
    for (int r = 0; r < list->count(); ++r) {
        // The add-on selected, its files listed beside it.
        list->setSelectedRows({r});
        // Selecting a row only marks it. The file list is filled by this analysis and the drain
        // after it, so both must come before the count is read.
        window->Presenter()->CControlMgr_lvwAddons().lvwAddons_Analyze();
        drain();
        rows << list->item(r)->text() + QLatin1Char('|') + QString::number(window->lvwAddonItems->count());
    }
    // Has to be set before close, and the window is deleted here because this method created it.
    window->mboolPerformTrueUnload = true;
    window->close();
    delete window;
    E2E_ProcessEvents();
    return rows;
}
