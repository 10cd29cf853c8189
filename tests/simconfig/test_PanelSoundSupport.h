#pragma once

// A fresh copy of the supplied empty add-on database in the fixture's program
// folder, for the panel and sound tests that store settings or look up owners.
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>

#include <gtest/gtest.h>

class PanelSoundDatabase
{
public:
    explicit PanelSoundDatabase(WinePrefixFixture &fx)
    {
        EXPECT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
        m_oldRegistry = Registry_Folder_Get();
        const QString reg = fx.rootHostPath() + QStringLiteral("/registry");
        QDir().mkpath(reg);
        Registry_Folder_Set(reg);
        AddonDatabase_Environment().pause = [](int) {};
        EXPECT_TRUE(Addon_Database_Supplied_Install());
    }
    ~PanelSoundDatabase()
    {
        AddonDatabase_Environment_Reset();
        Registry_Folder_Set(m_oldRegistry);
    }
    PanelSoundDatabase(const PanelSoundDatabase &) = delete;
    PanelSoundDatabase &operator=(const PanelSoundDatabase &) = delete;

    CDbDatabasePtr open()
    {
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db)) << prompts().join(QLatin1Char('\n')).toStdString();
        return db;
    }

    // Boxes are answered by script (never shown); their texts, in order.
    QStringList prompts() const
    {
        QStringList p;
        for (const auto &c : boxes.calls())
            p << c.prompt;
        return p;
    }

    ScriptedMsgBox boxes;

private:
    QString m_oldRegistry;
};
