#pragma once

// What the tests of the real panel and sound windows share: the fixture
// simulator with its add-on database, a stand-in main window whose status
// bar the windows write to, a help service and an add-on window that record
// what they were asked, scripted popups and modal shows, and helpers that
// open a window, run its queue and select rows as the user would.
#include "PanelSoundWindowTest.h"

#include "common/modFileCommands.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modWorkArea.h"
#include "contentwindows/CPanelSoundPresentationManager.h"
#include "contentwindows/frmPanelSound_Window.h"
#include "database/modAddonDatabase.h"
#include "database/AddonContentFlags.h"
#include "database/engine/CDbRecordset.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "ui/CFormBase.h"
#include "ui/CProgressBarEx.h"
#include "ui/CStatusBarPanel.h"
#include "ui/CStatusBarService.h"
#include "ui/PictureBox.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormsByName.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

#include <functional>

// Records the help topics asked for.
class PanelSoundRecordingHelp : public IHelpService
{
public:
    void showContents() override { topics.append(0); }
    void showTopic(int topicId) override { topics.append(topicId); }
    QList<int> topics;
};

// Records what the desktop was asked to open and what was played.
class PanelSoundRecordingDesktop : public IFileCommandWindows
{
public:
    PanelSoundRecordingDesktop() { m_before = FileCommandWindows_Install(this); }
    ~PanelSoundRecordingDesktop() override { FileCommandWindows_Install(m_before); }
    PanelSoundRecordingDesktop(const PanelSoundRecordingDesktop &) = delete;
    PanelSoundRecordingDesktop &operator=(const PanelSoundRecordingDesktop &) = delete;
    void pictureShow(const QString &) override {}
    void archiveShow(const QString &) override {}
    void propertiesShow(const QString &, QWidget *) override {}
    bool soundPlay(const QString &path, bool) override
    {
        played.append(path);
        return true;
    }
    bool documentOpen(const QString &hostPath) override
    {
        opened.append(hostPath);
        return true;
    }
    QStringList played, opened;

private:
    IFileCommandWindows *m_before = nullptr;
};

// The add-on window as the Work With openers create it by name: it records
// the subset it was opened on.
class PanelSoundFakeWorkWith : public CFormBase
{
    Q_OBJECT
public:
    PanelSoundFakeWorkWith() : CFormBase(QStringLiteral("frmAddons_WorkWith")) { opened.append(this); }
    Q_INVOKABLE void Form_Subsetting_Set(qint32 status, qint32 addonType, const QStringList &keys)
    {
        this->status = status;
        this->addonType = addonType;
        this->keys = keys;
    }
    qint32 status = 0, addonType = 0;
    QStringList keys;
    inline static QList<QPointer<PanelSoundFakeWorkWith>> opened;
};

class PanelSoundEditTest : public PanelSoundWindowTest
{
protected:
    void SetUp() override
    {
        PanelSoundWindowTest::SetUp();
        Screen_WorkArea_Set(true, 19200, 14400);
        main.resize(900, 700);
        bar = new QStatusBar(&main);
        bar->setObjectName(QStringLiteral("ControlStatusBar"));
        main.setStatusBar(bar);
        StatusBar_Panels_Setup(bar);
        picture = new PictureBox(&main);
        ProgressBarEx_Create(progress, picture, bar);
        status = std::make_unique<CStatusBarService>(bar, progress.get());
        status->install();
        MainWindow_Install([this] { return static_cast<QWidget *>(&main); });
        frmPanelSound_Windows_Register();
        Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), [] { return new PanelSoundFakeWorkWith; });
        m_helpBefore = HelpService_Install(&help);
        PanelSoundFakeWorkWith::opened.clear();
    }

    void TearDown() override
    {
        frmContextMenus::PopupRunner_Install(nullptr);
        CFormBase::ModalRunner_Install(nullptr);
        for (const QPointer<CFormBase> &w : std::as_const(windows)) {
            if (w) {
                w->mboolPerformTrueUnload = true;
                delete w.data();
            }
        }
        for (const QPointer<PanelSoundFakeWorkWith> &w : std::as_const(PanelSoundFakeWorkWith::opened))
            delete w.data();
        PanelSoundFakeWorkWith::opened.clear();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HelpService_Install(m_helpBefore);
        Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), nullptr);
        MainWindow_Install(nullptr);
        status.reset();
        Screen_WorkArea_Reset();
        PanelSoundWindowTest::TearDown();
    }

    static QString formName(bool sound, bool picker)
    {
        return QStringLiteral("frm%1_%2").arg(sound ? "Sound" : "Panel", picker ? "Select" : "Edit");
    }

    // Creates the window by name as its users do; an edit window is shown as
    // the main window's command shows it, a picker stays loaded and hidden.
    frmPanelSound_Window *openWindow(bool sound, bool picker = false)
    {
        auto *w = qobject_cast<frmPanelSound_Window *>(Forms_Create(formName(sound, picker)));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        windows.append(w);
        if (!picker) {
            w->Form_Show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        drain(*w);
        return w;
    }

    // Runs the window's queued commands as its timer would.
    static void drain(frmPanelSound_Window &w)
    {
        CProcessQueue *queue = w.Presenter()->colProcessQueue();
        for (int i = 0; i < 50 && !queue->queue().isEmpty(); ++i)
            queue->tick();
    }

    static ListView &listOf(frmPanelSound_Window &w) { return *w.controls.lvwItems; }
    static CControlMgr_lvwPanelSound &managerOf(frmPanelSound_Window &w) { return *w.Presenter()->listManager(); }

    // Selects the rows with these names ("Airplanes\C172\panel\"), clicks and lets the queue run.
    static void selectNames(frmPanelSound_Window &w, const QStringList &names)
    {
        QList<int> rows;
        for (const QString &name : names) {
            const int row = rowOf(&listOf(w), name);
            EXPECT_GE(row, 0) << name.toStdString();
            if (row >= 0)
                rows.append(row);
        }
        listOf(w).setSelectedRows(rows);
        managerOf(w).List_Click();
        drain(w);
    }

    QString primary() const { return StatusBar_Panel(bar, QStringLiteral("Primary"))->text(); }

    // Answers the next popups with the entry of that caption ("" closes
    // them); records every entry of each popup with its submenus ("!"
    // before a disabled entry, "*" before a checked one).
    void answerPopups(const QString &choose)
    {
        frmContextMenus::PopupRunner_Install([this, choose](QMenu *menu) -> QAction * {
            QStringList entries;
            QAction *chosen = nullptr;
            std::function<void(QMenu *)> walk = [&](QMenu *m) {
                for (QAction *a : m->actions()) {
                    if (a->isSeparator())
                        continue;
                    entries << (a->isEnabled() ? QString() : QStringLiteral("!")) +
                                   (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
                    if (!choose.isEmpty() && a->text() == choose)
                        chosen = a;
                    if (a->menu())
                        walk(a->menu());
                }
            };
            walk(menu);
            popups.append(entries);
            return chosen;
        });
    }

    // Opens the list's menu as the right button does.
    static void rightClick(frmPanelSound_Window &w)
    {
        managerOf(w).MouseDown(2, 0, 0, 0);
        drain(w);
    }

    // Records a panel or sound configuration file as a file that an add-on
    // installed; returns the add-on's master key.
    static qint32 record(const QString &addonName, const QString &configurationFile)
    {
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db));
        if (!db)
            return 0;
        CDbRecordsetPtr master = db->OpenRecordset(QStringLiteral("Addon_Master"), dbOpenTable);
        const qint32 addon = AddonMaster_Record_Add(db, master, addonName, QStringLiteral("About"), 1,
                                                    AddonContentFlags{}, QStringLiteral("Ann"), 0,
                                                    QStringLiteral("src.zip"), 10, 1, 1);
        CDbRecordsetPtr details;
        EXPECT_TRUE(AddonDetails_Table_Open(db, details));
        qint32 fileKey = 0;
        const QString folder = Path_GetFolder(configurationFile);
        const QString file = Path_GetFileName(configurationFile);
        EXPECT_TRUE(AddonDetails_Record_Add(details, addon, fileKey, file, folder, file, folder, file, false, nullptr,
                                            nullptr));
        details->Close();
        master->Close();
        Addon_Database_Close(db);
        return addon;
    }

    QMainWindow main;
    QStatusBar *bar = nullptr;
    PictureBox *picture = nullptr;
    std::unique_ptr<CProgressBarEx> progress;
    std::unique_ptr<CStatusBarService> status;
    PanelSoundRecordingHelp help;
    QList<QPointer<CFormBase>> windows;
    QList<QStringList> popups;

private:
    IHelpService *m_helpBefore = nullptr;
};
