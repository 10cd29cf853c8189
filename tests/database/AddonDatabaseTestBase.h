#pragma once

// A program folder with a fresh copy of the supplied empty database, a
// scripted message box, a recording status bar and a private registry.
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

class AddonDatabaseTest : public ::testing::Test
{
protected:
    WinePrefixFixture fx;
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    bool programEnded = false;
    QString oldRegistry;

    void SetUp() override
    {
        ASSERT_TRUE(fx.isValid());
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
        oldRegistry = Registry_Folder_Get();
        const QString reg = fx.rootHostPath() + QStringLiteral("/registry");
        QDir().mkpath(reg);
        Registry_Folder_Set(reg);
        AddonDatabaseEnvironment &env = AddonDatabase_Environment();
        env.pause = [](int) {};
        env.programEnd = [this] { programEnded = true; };
        ASSERT_TRUE(Addon_Database_Supplied_Install());
    }

    void TearDown() override
    {
        // The fixture's tree goes with the test.
        CDbEngine::Closes_Wait();
        AddonDatabase_Environment_Reset();
        Registry_Folder_Set(oldRegistry);
    }

    CDbDatabasePtr open()
    {
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db));
        return db;
    }

    // The titles and texts of the boxes shown so far.
    QStringList prompts() const
    {
        QStringList p;
        for (const auto &c : boxes.calls())
            p << c.prompt;
        return p;
    }
    QStringList titles() const
    {
        QStringList t;
        for (const auto &c : boxes.calls())
            t << c.title;
        return t;
    }

    // A file as it lies on the disk, once the database's closes are done.
    static QByteArray fileBytes(const QString &hostPath)
    {
        CDbEngine::Closes_Wait();
        QFile f(hostPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
