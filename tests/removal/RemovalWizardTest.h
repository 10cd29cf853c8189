/*
 * Lets tests drive the removal wizard without a person or a real removal. A test opens a wizard
 * and clicks its buttons; each modal window that follows goes to the installed runner, which
 * passes it to onModal or cancels it. When the wizard starts a removal, the installed factory
 * supplies a recorder that notes its settings and returns a preset answer. These replacements are
 * global, so SetUp installs them and TearDown takes them out again.
 */
#pragma once

// The removal wizard's tests: the browser's fixture database (add-on rows
// written directly), modal step windows played by a script, and a remover
// that records what Finish handed it and answers as told.
#include "AddonBrowserFixture.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/IAddonRemover.h"
#include "common/modRunners.h"
#include "plan/CAddonInstallationDetails.h"
#include "removal/frmRemove_ConfigureOptions.h"
#include "removal/frmRemove_SelectAddons.h"
#include "removal/frmRemove_Summary.h"
#include "removal/frmRemove_Wizard.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"
#include "ui/CStatusBarPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <functional>

// What one remover was handed when Finish ran it.
struct RecordedRemoval
{
    QString name;
    qint32 method = 0;
    QString folder;
    bool zip = false;
    bool subset = false;
};

// Stands in for the real remover and removes nothing. The factory makes a new object for each
// removal, so the records and the script are static: the test never holds the object itself, and
// reads them after it is gone.
class RecordingRemover : public IAddonRemover
{
public:
    static inline QList<RecordedRemoval> runs;
    static inline bool answer = true;
    // Runs inside Remove_Begin (a close, a second Finish).
    static inline std::function<void()> during;

    bool Remove_Begin() override
    {
        RecordedRemoval run;
        // With no details or no item group the run is still recorded, with an empty name.
        if (CAddonInstallationDetails && CAddonInstallationDetails->CAddon_ItemGroup)
            run.name = CAddonInstallationDetails->CAddon_ItemGroup->sGroupName;
        run.method = enumRemovalMethod;
        run.folder = sRecreateFolder;
        run.zip = boolRecreateToZips;
        run.subset = boolASubsetOfItemsIsBeingRemoved;
        // Recorded before the hook runs, so the hook can already see this run, and a second
        // removal started inside it is listed after this one.
        runs << run;
        if (during)
            during();
        // Read after the hook, which may therefore still change the answer.
        return answer;
    }
};

class RemovalWizardTest : public AddonBrowserTest
{
protected:
    // Both settings are global. They are saved when the fixture is constructed, before SetUp
    // changes anything, and put back in TearDown.
    bool m_confirm = ConfirmRemoval;
    bool m_report = ShowRemovalReport;
    AddonRemoverFactory m_factoryBefore;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(CabinetFolder));
        ConfirmRemoval = true;
        // Reports the simulator as not running, so the result does not depend on what runs on the
        // machine.
        FlightSimulator_RunningProbe_Set([] { return false; });
        RecordingRemover::runs.clear();
        RecordingRemover::answer = true;
        RecordingRemover::during = nullptr;
        m_factoryBefore = AddonRemover_Factory_Install([] { return std::make_unique<RecordingRemover>(); });
        // Takes the place of a modal loop, which would wait for a user. The window's name is noted
        // first, so modalShown also lists windows that were cancelled because no script was set.
        CFormBase::ModalRunner_Install([this](CFormBase *window) {
            modalShown << window->objectName();
            if (onModal) {
                onModal(window);
                return;
            }
            window->mboolExitTypeCancel = true;
            window->hide();
        });
    }
    void TearDown() override
    {
        // A wizard may have been deleted during the test. Its QPointer is then null, and deleting
        // null does nothing.
        for (const QPointer<frmRemove_Wizard> &wizard : wizards)
            delete wizard.data();
        // Objects given to deleteLater are destroyed now, while the runner, the factory and the
        // base fixture's state are still in place.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CFormBase::ModalRunner_Install(nullptr);
        AddonRemover_Factory_Install(m_factoryBefore);
        FlightSimulator_RunningProbe_Set(nullptr);
        RecordingRemover::during = nullptr;
        ConfirmRemoval = m_confirm;
        ShowRemovalReport = m_report;
        AddonBrowserTest::TearDown();
    }

public:
    // Makes and shows a wizard and lets pending events run, so it is laid out before the test
    // reads or clicks it. TearDown deletes it, so the caller need not.
    frmRemove_Wizard *open()
    {
        auto *wizard = new frmRemove_Wizard;
        wizards << wizard;
        wizard->resize(480, 420);
        wizard->show();
        QApplication::processEvents();
        return wizard;
    }

    // The rows of the add-ons (by key) selected in the selection window's list.
    static void selectAddons(frmRemove_SelectAddons *window, const QList<qint32> &keys)
    {
        ListView *list = window->lvwAddons;
        QList<int> rows;
        // The key is matched as text in the Order column, whose cell index is one less than the
        // number columnFind gives. A key without a row is passed over silently.
        const int order = list->columnFind(QStringLiteral("Order"));
        for (int r = 0; r < list->count(); ++r)
            for (qint32 key : keys)
                if (list->item(r)->cell(order - 1) == QString::number(key))
                    rows.append(r);
        list->setSelectedRows(rows);
        // The analysis is called directly after the rows are set, so the window has taken in the
        // selection before OK is clicked.
        window->CAddonPresentationManager()->CControlMgr_lvwAddons().lvwAddons_Analyze();
    }
    // The files' rows selected by name.
    static void selectFiles(frmRemove_SelectAddons *window, const QStringList &names)
    {
        ListView *list = window->lvwAddonItems;
        QList<int> rows;
        for (int r = 0; r < list->count(); ++r)
            if (names.contains(list->item(r)->text(), Qt::CaseInsensitive))
                rows.append(r);
        list->setSelectedRows(rows);
        window->CAddonPresentationManager()->CControlMgr_lvwAddonItems().lvwAddonItems_Analyze();
    }

    // The selection window's part: the add-ons (and files) selected, then OK.
    std::function<void(CFormBase *)> choose(const QList<qint32> &keys, const QStringList &files = {},
                                            bool filesToo = false)
    {
        // The script runs later, when the window opens, so it captures its arguments by value.
        // With filesToo set and no files given, the file selection is cleared; with it unset, the
        // files are left as the window has them.
        return [keys, files, filesToo](CFormBase *window) {
            auto *select = qobject_cast<frmRemove_SelectAddons *>(window);
            ASSERT_TRUE(select);
            select->show();
            selectAddons(select, keys);
            if (filesToo)
                selectFiles(select, files);
            select->cmdOK->click();
        };
    }

    // Accepts a selection of the add-ons through the current-step button.
    void accept(frmRemove_Wizard *wizard, const QList<qint32> &keys)
    {
        // click() runs the button's handler before it returns, so the script is needed only for
        // that call. Taking it away afterwards means a later unexpected window is cancelled, not
        // fed this selection.
        onModal = choose(keys);
        wizard->cmdCurrentStep->click();
        onModal = nullptr;
    }

    // Chooses the removal method of the option button at index and accepts
    // the options window.
    void chooseMethod(frmRemove_Wizard *wizard, int index)
    {
        onModal = [index](CFormBase *window) {
            auto *options = qobject_cast<frmRemove_ConfigureOptions *>(window);
            ASSERT_TRUE(options);
            options->optRemovalMethod[index]->click();
            options->cmdOK->click();
        };
        wizard->cmdConfigureOptions->click();
        onModal = nullptr;
    }

    static QString tag(const QLabel *mark) { return mark->property("Tag").toString(); }
    // The captions of the step buttons shown, top to bottom.
    static QStringList shownSteps(const frmRemove_Wizard &wizard)
    {
        QList<QPushButton *> shown;
        // isHidden asks whether the button itself was hidden, so the result holds even when the
        // wizard's window is not on screen.
        for (QPushButton *b : {wizard.cmdSelectAddons, wizard.cmdConfigureOptions, wizard.cmdRemovalSummary})
            if (!b->isHidden())
                shown << b;
        // The list above has a fixed order, so the buttons are sorted by their position to show
        // the order a user sees.
        std::sort(shown.begin(), shown.end(), [](QPushButton *a, QPushButton *b) { return a->y() < b->y(); });
        QStringList captions;
        for (QPushButton *b : shown)
            captions << b->text();
        return captions;
    }

    // The script for the next modal windows. While it is empty, each one is cancelled and hidden.
    std::function<void(CFormBase *)> onModal;
    QStringList modalShown;
    QList<QPointer<frmRemove_Wizard>> wizards;
};

// Three recorded add-ons: an installed aircraft with two files, an installed
// add-on without files and a File Cabinet add-on.
class RemovalWizardAddonsTest : public RemovalWizardTest
{
protected:
    // The keys of the three add-ons, set in SetUp and used to select their rows.
    qint32 cub = 0, hangar = 0, lake = 0;

    void SetUp() override
    {
        RemovalWizardTest::SetUp();
        AddonFixtureRow row;
        row.name = QStringLiteral("Piper Cub");
        const QString folder = fx.simulatorFolder() + QStringLiteral("SimObjects\\Airplanes\\Cub\\");
        cub = addWithFiles(row, {FixtureFile(QStringLiteral("aircraft.cfg"), folder),
                                 FixtureFile(QStringLiteral("cub.mdl"), folder)});
        row.name = QStringLiteral("Hangar Doors");
        hangar = addAddon(row);
        // The same row is filled in again for each add-on, so a value set once stays for the next.
        // The status is changed only here, after the two installed add-ons have been added.
        row.name = QStringLiteral("Lake Scenery");
        row.status = 2;
        lake = addAddon(row);
    }

    static QString primary(QStatusBar *bar) { return StatusBar_Panel(bar, QStringLiteral("Primary"))->text(); }
};
