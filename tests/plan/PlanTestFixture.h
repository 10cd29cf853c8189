#pragma once

// A fixture for the installation plan's tests: the Wine prefix fixture with
// its simulator folder, a registry of the test's own, scripted message boxes,
// and helpers that make add-on files and write small text files.
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/CFileSystem_Folder.h"
#include "common/modAircraftPaths.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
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

    // An archive add-on held in memory: the files by archive folder and name.
    static std::unique_ptr<CAddonInstallationDetails> ArchivePlan(const QList<std::pair<QString, QString>> &files)
    {
        auto plan = std::make_unique<CAddonInstallationDetails>();
        plan->enumAddonSource = CAddonInstallationDetails::SourceArchive;
        plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
        for (const auto &[folder, name] : files) {
            qint32 key = 0;
            plan->CAddon_ItemGroup->Add(File(name, folder), false, key);
        }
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

    // A folder below the program folder for the test's own files.
    QString work(const QString &rest) const { return fx.programFolder() + QStringLiteral("Work\\") + rest; }

    // A plan over a ZIP archive written for the test into work(), every
    // entry selected.
    std::unique_ptr<CAddonInstallationDetails> PlanOfArchive(const QString &name, const QList<ZipSpec> &entries,
                                                             bool embedded = true)
    {
        const QString archive = work(name);
        EXPECT_TRUE(Zip_Write(WinePrefixFixture::hostPath(work(QString())) + QLatin1Char('/') + name, entries));
        auto zip = std::make_shared<CZIP>();
        zip->boolErrorMessages_Show = false;
        zip->boolImbeddedZIPs_Process = embedded;
        EXPECT_TRUE(WinePrefixFixture::makeFolder(work(QStringLiteral("Imb\\"))));
        zip->sImbeddedZIPs_ExtractionFolder = work(QStringLiteral("Imb\\"));
        zip->sZIPFile(archive);
        zip->GetItems();
        for (const auto &listing : zip->colZIPContents)
            listing->ZIPItems_Items_Selected_SetAll();
        auto plan = std::make_unique<CAddonInstallationDetails>();
        plan->CZIP = zip;
        plan->AddonItemGroup_Create({});
        return plan;
    }

    // The plan's file of that name (and archive folder, when one is given).
    static std::shared_ptr<CAddon_Item> Named(const CAddonInstallationDetails &plan, const QString &name,
                                              const QString &folder = QString())
    {
        for (const auto &e : plan.CAddon_ItemGroup->colAddonItems)
            if (e.item->sName == name && (folder.isEmpty() || e.item->sZIPFolderEntry == folder))
                return e.item;
        return nullptr;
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
