#pragma once

// A fixture simulator for the aircraft variant and verification tests: the
// Wine prefix fixture, a fresh add-on database, scripted message boxes and
// small helpers to write aircraft files and load entries.
#include "common/modAircraftPaths.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "simconfig/CAircraft.h"
#include "startup/modGlobals_App.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

class AircraftVariantsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.isValid());
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
        m_oldRegistry = Registry_Folder_Get();
        const QString reg = fx.rootHostPath() + QStringLiteral("/registry");
        QDir().mkpath(reg);
        Registry_Folder_Set(reg);
        AddonDatabase_Environment().pause = [](int) {};
        ASSERT_TRUE(Addon_Database_Supplied_Install());
        AircraftFolders_Load();
    }
    void TearDown() override
    {
        AddonDatabase_Environment_Reset();
        Registry_Folder_Set(m_oldRegistry);
    }

    // Program path of an aircraft folder below Airplanes ("Var Test" gives
    // "...\SimObjects\Airplanes\Var Test\").
    static QString aircraft(const QString &name) { return AirplanesFolder + name + QStringLiteral("\\"); }

    // Writes text with CR LF line ends as Windows-1252.
    static void writeText(const QString &programPath, const QString &text)
    {
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(programPath, crlf.toLatin1())) << programPath.toStdString();
    }
    // The file's text with LF line ends.
    static QString readText(const QString &programPath)
    {
        return QString::fromLatin1(WinePrefixFixture::readFile(programPath)).replace(QStringLiteral("\r\n"),
                                                                                    QStringLiteral("\n"));
    }
    static bool exists(const QString &programPath)
    {
        return QFile::exists(WinePrefixFixture::hostPath(programPath));
    }

    // A fully loaded entry of the file's section.
    static std::unique_ptr<CAircraft> entry(const QString &configurationFile, const QString &header)
    {
        auto a = std::make_unique<CAircraft>();
        a->sConfigurationFile = configurationFile;
        a->sHeader = header;
        a->Load(false);
        a->LoadManufacturerDetails();
        a->LoadTVTextureAddonMasterKey();
        return a;
    }

    // An aircraft folder with a panel definition in Panel\, a sound
    // definition in Sound\, a model and a texture.
    static void writeAircraftFolders(const QString &folder)
    {
        writeText(folder + QStringLiteral("Panel\\Panel.cfg"),
                  QStringLiteral("[Window Titles]\nWindow00=Main Panel\n\n[Window00]\nBACKGROUND_COLOR=0,0,0\n"));
        writeText(folder + QStringLiteral("Sound\\Sound.cfg"),
                  QStringLiteral("[fltsim]\n\n[ENGINE_STARTUP]\nfilename=start\n"));
        writeText(folder + QStringLiteral("Model\\Model.cfg"), QStringLiteral("[models]\nnormal=plane\n"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Model\\plane.mdl"), "MDL"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("Texture\\plane_t.bmp"), "BM"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("VarTest.air"), "AIR"));
    }

    WinePrefixFixture fx;
    ScriptedMsgBox boxes;

private:
    QString m_oldRegistry;
};
