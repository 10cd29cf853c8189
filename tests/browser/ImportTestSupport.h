#pragma once

// What the import tests share: the fixture simulator with its database and a
// private registry, a scripted message box, a recording status bar, and
// helpers that add content, record groups and read the gathered list.
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "common/modPaths.h"
#include "fixtures/SimulatorFixture.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

// A status bar that can act when a given progress value shows under a given text.
class ImportStatusService : public RecordingStatusService
{
public:
    std::function<void(const QString &primary, qint64 value)> onValue;
    void progressValue(qint64 value, const QString &ownerKey) override
    {
        RecordingStatusService::progressValue(value, ownerKey);
        if (onValue)
            onValue(primary, value);
    }
};

class ImportTest : public ::testing::Test
{
protected:
    SimulatorFixture fx;
    ScriptedMsgBox boxes;
    ImportStatusService status;

    void SetUp() override
    {
        ASSERT_TRUE(fx.isValid());
        ASSERT_TRUE(fx.installDatabase());
        AbortRequested = false;
    }

    // A panel in an aircraft folder of its own, without any aircraft
    // configuration file ("Airplanes\<folder>\panel\panel.cfg").
    static QString addStandalonePanel(const QString &folder, const QString &windowTitle)
    {
        const QString path = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + folder) +
                             QStringLiteral("panel\\panel.cfg");
        EXPECT_TRUE(SimulatorFixture::writeText(path, QStringLiteral("[Window Titles]\nWindow00=%1\n\n"
                                                                     "[Window00]\nfile=panel.bmp\n")
                                                          .arg(windowTitle)));
        EXPECT_TRUE(WinePrefixFixture::writeFile(Path_GetFolder(path) + QStringLiteral("panel.bmp"), "BM"));
        return path;
    }

    // Records every file of the group (at its current place) under a new add-on.
    static void record(const CAddon_ItemGroup &group)
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr master, details;
        ASSERT_TRUE(AddonMaster_Table_Open(db, master));
        ASSERT_TRUE(AddonDetails_Table_Open(db, details));
        const qint32 key = AddonMaster_Record_Add(db, master, group.sGroupName, QString(), 1, AddonContentFlags{},
                                                  QString(), 0, QStringLiteral("imported"), 0, 2, 0);
        ASSERT_GT(key, 0);
        for (const auto &entry : group.colAddonItems) {
            const CAddon_Item &item = *entry.item;
            qint32 fileKey = 0;
            ASSERT_TRUE(AddonDetails_Record_Add(details, key, fileKey, item.sName, item.sFolder_Current, item.sName,
                                                item.sFolder_Current, item.sName, false, nullptr, nullptr));
        }
        details.reset();
        master.reset();
        Addon_Database_Close(db);
    }

    // The gathered groups of one type (0: all), in list order.
    static QList<std::shared_ptr<CAddon_ItemGroup>> groups(const CAddonImportMgr &manager, qint32 type = 0)
    {
        QList<std::shared_ptr<CAddon_ItemGroup>> list;
        for (const auto &entry : manager.CAddons_ItemGroups()->colAddonItemGroups)
            if (type == 0 || entry.item->enumAddonTypeCategory == type)
                list.append(entry.item);
        return list;
    }
    static QStringList names(const CAddonImportMgr &manager, qint32 type = 0)
    {
        QStringList list;
        for (const auto &group : groups(manager, type))
            list.append(group->sGroupName);
        return list;
    }
    // The group whose files include this one (folder and name, case ignored), or null.
    static std::shared_ptr<CAddon_ItemGroup> groupWith(const CAddonImportMgr &manager, const QString &path)
    {
        for (const auto &group : groups(manager))
            for (const auto &entry : group->colAddonItems)
                if ((entry.item->sFolder_Current + entry.item->sName).compare(path, Qt::CaseInsensitive) == 0)
                    return group;
        return nullptr;
    }

    // Every file and folder below the simulator with its size and times, to
    // show that nothing was written there.
    QStringList simulatorSnapshot() const
    {
        QStringList lines;
        QDirIterator it(WinePrefixFixture::hostPath(SimulatorFolder),
                        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            lines << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(
                         info.lastModified().toMSecsSinceEpoch());
        }
        lines.sort();
        return lines;
    }

    QStringList boxPrompts() const
    {
        QStringList list;
        for (const auto &call : boxes.calls())
            list << call.prompt;
        return list;
    }
};
