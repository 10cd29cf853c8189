#pragma once

// Shared set-up of the Edit Scenery tests: a Wine prefix with the fixture
// simulator, a private settings store, a stand-in main window whose status
// bar the window writes to, an add-on database that knows no area, scripted
// message boxes and popups, and helpers that open the window on a library
// written by the test and run its process queue.
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "contentwindows/frmScenery_Edit.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include "common/modWorkArea.h"
#include "platform/Registry.h"
#include "simconfig/ISceneryDatabase.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormsByName.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

// Knows no area: every area counts as not recorded.
class SceneryEditNoDatabase : public ISceneryDatabase
{
public:
    SceneryEditNoDatabase() { m_before = SceneryDatabase_Install(this); }
    ~SceneryEditNoDatabase() override { SceneryDatabase_Install(m_before); }
    SceneryEditNoDatabase(const SceneryEditNoDatabase &) = delete;
    SceneryEditNoDatabase &operator=(const SceneryEditNoDatabase &) = delete;
    bool Addon_Database_IsAlreadyIn(const CAddon_ItemGroup &, QStringList &keys, bool) override
    {
        keys.clear();
        return false;
    }
    bool Addon_Database_FolderPath_Replace(const QString &, const QString &, int) override { return false; }

private:
    ISceneryDatabase *m_before = nullptr;
};

// One area of a library the test writes.
struct SceneryEditArea
{
    QString title;
    QString local; // relative to the simulator folder
    int layer = 1;
    bool active = true;
};

class SceneryEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.isValid());
        ASSERT_TRUE(settings.isValid());
        Registry_Folder_Set(settings.filePath(QStringLiteral("config")));
        Registry_WineSystemHive_Set(settings.filePath(QStringLiteral("none.reg")));
        Settings_Fields_Reset();
        Screen_WorkArea_Set(true, 19200, 14400);
        glngFormLeftOffset = 30;
        glngFormRightOffset = 175;
        main.resize(900, 700);
        bar = new QStatusBar(&main);
        bar->setObjectName(QStringLiteral("ControlStatusBar"));
        main.setStatusBar(bar);
        StatusBar_Panels_Setup(bar);
        MainWindow_Install([this] { return static_cast<QWidget *>(&main); });
    }

    void TearDown() override
    {
        frmContextMenus::PopupRunner_Install(nullptr);
        CFormBase::ModalRunner_Install(nullptr);
        delete window.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindow_Install(nullptr);
        Screen_WorkArea_Reset();
        Settings_Fields_Reset();
        Registry_Folder_Set(QString());
        Registry_WineSystemHive_Set(QString());
    }

    // "Area 1" ... "Area n" at layers 1 ... n, each with its own folder under
    // Addon Scenery (created on disk), all active.
    static QList<SceneryEditArea> areas(int n)
    {
        QList<SceneryEditArea> list;
        for (int i = 1; i <= n; ++i)
            list.append({QStringLiteral("Area %1").arg(i), QStringLiteral("Addon Scenery\\Area %1").arg(i), i, true});
        return list;
    }

    // Writes scenery.cfg (Windows-1252, CR LF) with the areas in list order.
    void write(const QList<SceneryEditArea> &list, bool makeFolders = true)
    {
        QByteArray text = "[General]\r\nTitle=FSX World Scenery\r\nDescription=FSX Scenery Data\r\nClean_on_Exit=TRUE\r\n";
        int number = 0;
        for (const SceneryEditArea &area : list) {
            ++number;
            text += QStringLiteral("\r\n[Area.%1]\r\nTitle=%2\r\nLocal=%3\r\nLayer=%4\r\nActive=%5\r\nRequired=FALSE\r\n")
                        .arg(number, 3, 10, QLatin1Char('0'))
                        .arg(area.title, area.local)
                        .arg(area.layer)
                        .arg(area.active ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                        .toLatin1();
            if (makeFolders && !area.local.isEmpty()) {
                ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.simulatorFolder() + area.local + QStringLiteral("\\")));
            }
        }
        ASSERT_TRUE(WinePrefixFixture::writeFile(fx.sceneryCfgPath(), text));
    }

    // Opens the window as the main window's command does, and lets it settle.
    frmScenery_Edit *open()
    {
        window = new frmScenery_Edit;
        window->Form_Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        drain();
        return window;
    }

    // Runs the queued commands one per tick until none is left.
    void drain()
    {
        if (!window)
            return;
        CProcessQueue *queue = window->ProcessQueue();
        for (int i = 0; i < 50 && !queue->queue().isEmpty(); ++i)
            queue->tick();
    }

    CSceneryPresentationManager &presenter() const { return *window->Presenter(); }
    CControlMgr_lvwScenery &manager() const { return *presenter().CControlMgr_lvwScenery; }
    ListView &list() const { return *window->lvwScenery; }
    QString primary() const { return StatusBar_Panel(bar, QStringLiteral("Primary"))->text(); }

    // Selects the rows whose titles are given, as the user would, and lets
    // the presenter take the selection over.
    void select(const QStringList &titles)
    {
        QList<int> rows;
        for (int row = 0; row < list().count(); ++row)
            if (titles.contains(list().item(row)->text()))
                rows.append(row);
        list().setSelectedRows(rows);
        manager().mlvwScenery_Click();
        drain();
    }

    // Answers the next popups; records every entry of each popup with its
    // submenus ("!" before a disabled entry, "*" before a checked one).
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

    // The entry as the last popup showed it ("!" prefix when disabled).
    QString shown(const QString &caption) const
    {
        for (const QString &entry : popups.last()) {
            QString plain = entry;
            while (plain.startsWith(QLatin1Char('!')) || plain.startsWith(QLatin1Char('*')))
                plain.remove(0, 1);
            if (plain == caption)
                return entry;
        }
        return QStringLiteral("<missing>");
    }

    WinePrefixFixture fx;
    QTemporaryDir settings;
    ScriptedMsgBox boxes;
    SceneryEditNoDatabase database;
    QMainWindow main;
    QStatusBar *bar = nullptr;
    QPointer<frmScenery_Edit> window;
    QList<QStringList> popups;
};
