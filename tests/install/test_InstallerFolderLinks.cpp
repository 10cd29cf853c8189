// Installing an add-on chosen as a folder that holds symbolic links: a link
// inside the folder installs as its file; one that leads out of the folder,
// nowhere or round a loop is neither copied, recorded nor kept in the File
// Cabinet, and the report says why.
#include "InstallerTestFixture.h"

#include "common/CFileSystem_Folder.h"
#include "common/modFiles.h"
#include "common/modText.h"
#include "addonmodel/modAddonFolders.h"

#include <QFile>

#include <filesystem>

namespace tarvo_test_InstallerFolderLinks {

namespace {

// The link's own path is a program path and is translated; the target is stored as given, so it is
// a host path or a name relative to the link's folder. Creating a link does not check its target,
// which allows missing targets and loops. It fails, returning false, when something already exists
// at the link's path.
bool Link(const QString &linkProgramPath, const QString &target)
{
    std::error_code error;
    std::filesystem::create_symlink(QFile::encodeName(target).toStdString(),
                                    QFile::encodeName(WinePrefixFixture::hostPath(linkProgramPath)).toStdString(),
                                    error);
    return !error;
}

QStringList InstalledLocations(const QList<InstalledRow> &rows)
{
    QStringList locations;
    for (const InstalledRow &r : rows)
        locations << r.installedFolder + r.installedName;
    return locations;
}

const QString kNot = QStringLiteral(" was NOT installed due to an error. ");
const QString kOutside = QStringLiteral("It is a link to a place outside the addon's folder.");

} // namespace

// LinkedPlan goes through the steps of a real folder choice, listing the folder and making items
// from the listing, so links are judged as they are for a user. The tests then compare the report,
// the recorded rows and what reached the effects folder or archive.
class InstallerFolderLinksTest : public InstallerTest
{
protected:
    // Lies outside the source folder. The tests read it again after installing to show that
    // nothing was written through a link to it.
    const QString secret = QStringLiteral("C:\\Private\\id_key");

    void SetUp() override
    {
        InstallerTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::writeFile(secret, "PRIVATE KEY"));
    }

    // The source folder with a plain file, a link inside and links that
    // lead out; the plan the wizard makes of it,
    // every file selected and meant for the effects folder.
    std::shared_ptr<CAddonInstallationDetails> LinkedPlan(qint32 category)
    {
        const QString folder = sourceFolder();
        EXPECT_TRUE(WinePrefixFixture::writeFile(folder + QStringLiteral("real.fx"), "real"));
        // A relative target counts from the link's own folder, so this link stays inside.
        EXPECT_TRUE(Link(folder + QStringLiteral("inside.fx"), QStringLiteral("real.fx")));
        EXPECT_TRUE(Link(folder + QStringLiteral("readme.txt"), WinePrefixFixture::hostPath(secret)));
        // The direct target of chain.txt is inside the folder, but that is itself a link leading
        // out. Looking at the first step alone would let it through.
        EXPECT_TRUE(Link(folder + QStringLiteral("chain.txt"), QStringLiteral("readme.txt")));
        QString name = folder;
        std::unique_ptr<CFileSystem_Folder> listing;
        File_GetAll(name, listing);
        QStringList keys;
        // The keys are the positions 0 to Count() - 1 as text, which selects every entry. They
        // must be gathered before the listing is moved into the plan, since the pointer is null
        // afterwards.
        for (qsizetype i = 0; i < listing->Count(); ++i)
            keys << QString::number(i);
        auto plan = std::make_shared<CAddonInstallationDetails>();
        plan->CFileSystem_Folder = std::shared_ptr<CFileSystem_Folder>(std::move(listing));
        plan->AddonItemGroup_Create(keys);
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
            e.item->sFolder_Installation = EffectsFolder;
        plan->sAddonName = QStringLiteral("Linked Pack");
        plan->enumAddonInstallationCategory = category;
        return plan;
    }

    // Chain comes before Readme because the comparison is order-sensitive and the report is
    // expected in alphabetical order, not in the order the links were made.
    static QStringList LeftOutLines()
    {
        return {QStringLiteral("Chain.txt") + kNot + kOutside, QStringLiteral("Readme.txt") + kNot + kOutside};
    }
};

TEST_F(InstallerFolderLinksTest, OnlyTheFilesInsideTheFolderAreInstalledAndTheOthersAreReported)
{
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = LinkedPlan(1);
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(installer.Lines_NotInstalled(), LeftOutLines());
    EXPECT_EQ(installer.Lines_Installed(),
              (QStringList{QStringLiteral("Inside.fx was installed."), QStringLiteral("Real.fx was installed.")}));
    EXPECT_EQ(InstalledLocations(Rows()),
              (QStringList{QStringLiteral("[FS]\\Effects\\inside.fx"), QStringLiteral("[FS]\\Effects\\real.fx")}));
    // The installed file has the content of the link's target.
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("inside.fx")), "real");
    for (const char *name : {"readme.txt", "chain.txt"})
        EXPECT_FALSE(Exists(EffectsFolder + QString::fromLatin1(name))) << name;
    EXPECT_EQ(Read(secret), "PRIVATE KEY");
}

TEST_F(InstallerFolderLinksTest, TheFileCabinetArchiveHoldsOnlyTheFilesInsideTheFolder)
{
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = LinkedPlan(2);
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(installer.Lines_NotInstalled(), LeftOutLines());
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty()) << installer.Lines_FailedSpecialActions().join('\n').toStdString();
    QString cabinet, zip, addons;
    // The archive's path depends on the add-on's key, which is known only after the installation
    // has run.
    AddonAndCabinetFolders_Get(QStringLiteral("Linked Pack"), installer.AddonMasterKey(), cabinet, zip, addons);
    QStringList entries;
    for (const auto &entry : Zip_EntryFlags(WinePrefixFixture::hostPath(zip)))
        entries << QString::fromUtf8(entry.first);
    // Entries are named by their place below the simulator folder, with forward slashes. The links
    // that were left out must be missing here and also from the rows.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Effects/inside.fx"), QStringLiteral("Effects/real.fx")}));
    EXPECT_EQ(Rows().size(), 2);
}

TEST_F(InstallerFolderLinksTest, AFileThatBecameABadLinkAfterTheAnalysisIsNotRead)
{
    // All four are plain files while the plan is made, and three are swapped for links afterwards.
    // The installer must therefore check again when it reads a file. a.fx is not swapped and shows
    // that the rest still installs.
    auto plan = FolderPlan(QStringLiteral("Swapped"), {{QStringLiteral("a.fx"), "a", EffectsFolder},
                                                       {QStringLiteral("b.fx"), "b", EffectsFolder},
                                                       {QStringLiteral("c.fx"), "c", EffectsFolder},
                                                       {QStringLiteral("d.fx"), "d", EffectsFolder}});
    // One case for each reason: b.fx leads out of the folder, c.fx names a file that is not there,
    // and d.fx points at itself, the shortest loop.
    const struct {
        const char *name;
        QString target;
        QString reason;
    } swaps[] = {
        {"b.fx", WinePrefixFixture::hostPath(secret), kOutside},
        {"c.fx", QStringLiteral("missing.fx"), QStringLiteral("It is a link to a file that does not exist.")},
        {"d.fx", QStringLiteral("d.fx"), QStringLiteral("It is a link that leads round a loop of links.")},
    };
    QStringList lines;
    for (const auto &swap : swaps) {
        const QString path = sourceFolder() + QString::fromLatin1(swap.name);
        // The plain file has to go first, because a link cannot be created over an existing file.
        ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(path)));
        ASSERT_TRUE(Link(path, swap.target));
        // The expected lines are collected in the order of the swaps, which is also the order of
        // the files in the plan.
        lines << String_Capitalize(QString::fromLatin1(swap.name)) + kNot + swap.reason;
    }
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_EQ(installer.Lines_NotInstalled(), lines);
    EXPECT_EQ(InstalledLocations(Rows()), QStringList{QStringLiteral("[FS]\\Effects\\a.fx")});
    for (const auto &swap : swaps)
        EXPECT_FALSE(Exists(EffectsFolder + QString::fromLatin1(swap.name))) << swap.name;
    EXPECT_EQ(Read(secret), "PRIVATE KEY");
}

} // namespace tarvo_test_InstallerFolderLinks
