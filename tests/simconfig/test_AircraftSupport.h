#pragma once

// Shared set-up of the aircraft tests: a fixture prefix with the fixture
// aircraft, a private settings registry and, on demand, a fresh add-on
// database.
#include "common/modAircraftPaths.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "fixtures/AircraftFixture.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "simconfig/CAircraft.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class AircraftTest : public WinePrefixTest
{
protected:
    AircraftFixture ac;
    QString m_oldRegistry;

    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(ac.build());
        AircraftFolders_Load();
        m_oldRegistry = Registry_Folder_Get();
        const QString reg = fx.rootHostPath() + QStringLiteral("/registry");
        QDir().mkpath(reg);
        Registry_Folder_Set(reg);
    }
    void TearDown() override
    {
        AddonDatabase_Environment_Reset();
        Registry_Folder_Set(m_oldRegistry);
    }

    // A loaded entry of a configuration file.
    static std::unique_ptr<CAircraft> loaded(const QString &cfg, const QString &header, bool minimum = false)
    {
        auto a = std::make_unique<CAircraft>();
        a->sConfigurationFile = cfg;
        a->sHeader = header;
        a->Load(minimum);
        return a;
    }

    CDbDatabasePtr openDatabase()
    {
        EXPECT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
        AddonDatabase_Environment().pause = [](int) {};
        EXPECT_TRUE(Addon_Database_Supplied_Install());
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db));
        return db;
    }

    // The file's text with CR LF read as LF.
    static QString text(const QString &programPath)
    {
        return QString::fromLatin1(WinePrefixFixture::readFile(programPath)).replace(QStringLiteral("\r\n"),
                                                                                      QStringLiteral("\n"));
    }
    static bool exists(const QString &programPath)
    {
        return QFile::exists(HostPath_FromProgramPath(programPath));
    }
    // Moves the file's last-change time so that the change check sees an
    // outside edit even within the same second.
    static void touch(const QString &programPath, int secondsForward)
    {
        QFile f(HostPath_FromProgramPath(programPath));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QDateTime t = f.fileTime(QFileDevice::FileModificationTime).addSecs(secondsForward);
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
    }
};
