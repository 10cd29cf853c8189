#pragma once

// A fixture for the installation plan's tests: the Wine prefix fixture with
// its simulator folder, a registry of the test's own, scripted message boxes,
// and helpers that make add-on files and write small text files.
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/CFileSystem_Folder.h"
#include "common/modAircraftPaths.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Registry.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

class PlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.isValid());
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
        // The program's temporary folders, made at start-up.
        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_GFO));
        m_oldRegistry = Registry_Folder_Get();
        const QString reg = fx.rootHostPath() + QStringLiteral("/registry");
        QDir().mkpath(reg);
        Registry_Folder_Set(reg);
        AircraftFolders_Load();
    }
    void TearDown() override { Registry_Folder_Set(m_oldRegistry); }

public:
    // A file of an add-on from an archive: its name and archive folder.
    static std::shared_ptr<CAddon_Item> File(const QString &name, const QString &zipFolder = QString(),
                                             qint32 zipKey = 1)
    {
        auto item = std::make_shared<CAddon_Item>();
        item->sName = name;
        item->sName_Installation = name;
        item->sName_PreferredInstallation = name;
        item->sZIPFolderEntry = zipFolder;
        item->lngKey_AssociatedZip = zipKey;
        item->boolProcess = true;
        return item;
    }

    // A plan whose add-on holds the files (keys 1, 2, ...), analysed for its
    // content flags.
    static std::unique_ptr<CAddonInstallationDetails> PlanOf(const QList<std::shared_ptr<CAddon_Item>> &files)
    {
        auto plan = std::make_unique<CAddonInstallationDetails>();
        plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
        for (const auto &f : files) {
            qint32 key = 0;
            plan->CAddon_ItemGroup->Add(f, false, key);
        }
        plan->CAddon_ItemGroup->Analyze(false);
        return plan;
    }

    // An add-on from a folder: the files are written into it, listed and all
    // selected.
    static std::unique_ptr<CAddonInstallationDetails> FolderPlanOf(const QString &folder,
                                                                   const QList<std::pair<QString, QByteArray>> &files)
    {
        auto listing = std::make_shared<CFileSystem_Folder>();
        listing->sFolderName = folder;
        QStringList keys;
        for (int i = 0; i < files.size(); ++i) {
            EXPECT_TRUE(WinePrefixFixture::writeFile(folder + files.at(i).first, files.at(i).second));
            auto f = std::make_unique<CFileSystem_File>();
            f->lngKey = i;
            f->sName = files.at(i).first;
            f->dblSize = files.at(i).second.size();
            listing->Item_Add(std::move(f));
            keys << QString::number(i);
        }
        auto plan = std::make_unique<CAddonInstallationDetails>();
        plan->CFileSystem_Folder = listing;
        plan->AddonItemGroup_Create(keys);
        return plan;
    }

    // Writes text with CR LF line ends as Windows-1252.
    static void writeText(const QString &programPath, const QString &text)
    {
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(programPath, crlf.toLatin1())) << programPath.toStdString();
    }

protected:
    WinePrefixFixture fx;
    ScriptedMsgBox boxes;

private:
    QString m_oldRegistry;
};
