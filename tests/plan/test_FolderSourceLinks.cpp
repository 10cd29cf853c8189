// An add-on chosen as a folder may hold symbolic links: those that stay
// inside the folder are files of the add-on like any other; those that lead
// out of it, nowhere or round a loop are left out, never read, and said so.
#include "PlanTestFixture.h"

#include "common/CFileSystem_Folder.h"
#include "common/modFiles.h"

#include <QFile>

#include <filesystem>
#include <map>

namespace tarvo_test_FolderSourceLinks {

namespace {

// Makes a symbolic link at the program path to the target text as given
// (a relative target stays relative).
bool Link(const QString &linkProgramPath, const QString &target)
{
    std::error_code error;
    std::filesystem::create_symlink(QFile::encodeName(target).toStdString(),
                                    QFile::encodeName(WinePrefixFixture::hostPath(linkProgramPath)).toStdString(),
                                    error);
    return !error;
}

const QString kOutside = QStringLiteral("It is a link to a place outside the addon's folder.");
const QString kDangling = QStringLiteral("It is a link to a file that does not exist.");
const QString kLoop = QStringLiteral("It is a link that leads round a loop of links.");

} // namespace

class FolderSourceLinksTest : public PlanTest
{
protected:
    const QString pack = QStringLiteral("C:\\Downloads\\Linked Pack\\");
    const QString secret = QStringLiteral("C:\\Private\\id_key");

    void SetUp() override
    {
        PlanTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::writeFile(secret, "PRIVATE KEY\r\n"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(QStringLiteral("C:\\Private\\Docs\\")));
        ASSERT_TRUE(WinePrefixFixture::writeFile(pack + QStringLiteral("real.txt"), "real"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(pack + QStringLiteral("Docs\\manual.txt"), "manual"));
    }

    // The plan the wizard makes of the folder: listed from the disk, every
    // file selected.
    std::unique_ptr<CAddonInstallationDetails> Listed(const QString &folder)
    {
        QString name = folder;
        std::unique_ptr<CFileSystem_Folder> listing;
        File_GetAll(name, listing);
        QStringList keys;
        for (qsizetype i = 0; i < listing->Count(); ++i)
            keys << QString::number(i);
        auto plan = std::make_unique<CAddonInstallationDetails>();
        plan->CFileSystem_Folder = std::shared_ptr<CFileSystem_Folder>(std::move(listing));
        plan->AddonItemGroup_Create(keys);
        return plan;
    }
};

TEST_F(FolderSourceLinksTest, LinksLeadingOutOfTheChosenFolderAreLeftOutWithTheirReason)
{
    const QString host = WinePrefixFixture::hostPath(secret);
    ASSERT_TRUE(Link(pack + QStringLiteral("inside.txt"), QStringLiteral("real.txt")));
    ASSERT_TRUE(Link(pack + QStringLiteral("manual link.txt"), QStringLiteral("Docs/manual.txt")));
    ASSERT_TRUE(Link(pack + QStringLiteral("readme.txt"), host));
    ASSERT_TRUE(Link(pack + QStringLiteral("chain.txt"), QStringLiteral("readme.txt")));
    ASSERT_TRUE(Link(pack + QStringLiteral("up.txt"), QStringLiteral("../../Private/id_key")));
    ASSERT_TRUE(Link(pack + QStringLiteral("gone.txt"), QStringLiteral("missing.txt")));
    ASSERT_TRUE(Link(pack + QStringLiteral("loop.txt"), QStringLiteral("loop2.txt")));
    ASSERT_TRUE(Link(pack + QStringLiteral("loop2.txt"), QStringLiteral("loop.txt")));
    ASSERT_TRUE(Link(pack + QStringLiteral("private docs"), WinePrefixFixture::hostPath(QStringLiteral("C:\\Private\\Docs"))));
    // The folder the user chose may itself be reached through a link.
    ASSERT_TRUE(Link(QStringLiteral("C:\\Downloads\\Alias"), QStringLiteral("Linked Pack")));

    const std::map<QString, QString> leftOut = {
        {"chain.txt", kOutside},
        {"readme.txt", kOutside},
        {"up.txt", kOutside},
    };
    for (const QString &folder : {pack, QStringLiteral("C:\\Downloads\\Alias\\")}) {
        SCOPED_TRACE(folder.toStdString());
        auto plan = Listed(folder);
        ASSERT_TRUE(plan->CAddon_ItemGroup);
        // A link that leads nowhere or loops has nothing to list, and a link
        // to a folder is no file: the user cannot pick them.
        for (const auto &file : plan->CFileSystem_Folder->Items())
            EXPECT_FALSE(QStringList({"gone.txt", "loop.txt", "loop2.txt", "private docs"}).contains(file->sName))
                << file->sName.toStdString();
        QStringList kept;
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            kept << e.item->sName;
            EXPECT_EQ(e.item->sFolder_Current, folder);
        }
        EXPECT_EQ(kept, (QStringList{"inside.txt", "manual link.txt", "real.txt"}));
        std::map<QString, QString> reasons;
        for (const auto &file : plan->colSourceFilesLeftOut)
            reasons[file.sName] = file.sReason;
        EXPECT_EQ(reasons, leftOut);
        // The copies the wizard pages work on know them too.
        EXPECT_EQ(plan->Clone(false, false)->colSourceFilesLeftOut.size(), qsizetype(leftOut.size()));
    }

    // The user is told which files were left out, and why.
    auto plan = Listed(pack);
    const QString text = plan->SourceFilesLeftOut_Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("These selected files are left out of the addon and will not be installed:")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\treadme.txt: ") + kOutside)) << text.toStdString();
    EXPECT_TRUE(Listed(QStringLiteral("C:\\Downloads\\Linked Pack\\Docs\\"))->SourceFilesLeftOut_Text().isEmpty());

    // The judgement the installation repeats on each file it reads.
    const std::map<QString, QString> judged = {
        {"real.txt", QString()}, {"inside.txt", QString()}, {"readme.txt", kOutside}, {"chain.txt", kOutside},
        {"gone.txt", kDangling}, {"loop.txt", kLoop},       {"no such.txt", QString()},
    };
    for (const auto &[name, reason] : judged)
        EXPECT_EQ(CAddonInstallationDetails::SourceFile_LeftOutReason_Get(pack, name), reason) << name.toStdString();
}

TEST_F(FolderSourceLinksTest, TheAnalysisReadsNoFileOutsideTheChosenFolder)
{
    // A description file that would name and describe the add-on.
    ASSERT_TRUE(WinePrefixFixture::writeFile(QStringLiteral("C:\\Private\\notes.diz"), "Private Notes\r\nPRIVATE KEY\r\n"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(pack + QStringLiteral("Docs\\id.diz"), "Linked Plane\r\nA fine plane.\r\n"));
    struct Case {
        const char *target;
        const char *name;
        const char *description;
    };
    const Case cases[] = {
        {"../../Private/notes.diz", "Linked Pack", ""},
        {"Docs/id.diz", "Linked Plane", "A fine plane."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        QFile::remove(WinePrefixFixture::hostPath(pack + QStringLiteral("FILE_ID.diz")));
        ASSERT_TRUE(Link(pack + QStringLiteral("FILE_ID.diz"), QString::fromUtf8(c.target)));
        auto plan = Listed(pack);
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(plan->sAddonName, QString::fromUtf8(c.name));
        const QString description = QString::fromUtf8(c.description);
        if (description.isEmpty())
            EXPECT_TRUE(plan->sAddonDescription.isEmpty()) << plan->sAddonDescription.toStdString();
        else
            EXPECT_TRUE(plan->sAddonDescription.startsWith(description)) << plan->sAddonDescription.toStdString();
        ASSERT_TRUE(plan->colAddonNamePossibilities);
        for (const QString &candidate : *plan->colAddonNamePossibilities)
            EXPECT_FALSE(candidate.contains(QStringLiteral("Private"))) << candidate.toStdString();
    }
}

} // namespace tarvo_test_FolderSourceLinks
