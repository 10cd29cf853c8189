// Where the analysis puts a mission: in the category its flight file's
// resource path names when the download names none, in the download's own
// category when it names one, else in the default category; a resource path
// that does not name the mission's own folder plainly, or that would leave
// the Missions folder, changes nothing.
#include "PlanTestFixture.h"

#include "fixtures/AddonShapeFixture.h"
#include "plan/CMissionGroups.h"

namespace tarvo_test_MissionFolders {

namespace {

using MissionFoldersTest = PlanTest;

// The mission shape with the flight file's bytes replaced.
QList<ZipSpec> WithFlight(QList<ZipSpec> entries, const QByteArray &flight)
{
    for (ZipSpec &e : entries)
        if (e.name.endsWith(".FLT"))
            e.data = flight;
    return entries;
}

// The shape below another folder of the archive ("Missions/Combat/").
QList<ZipSpec> Below(QList<ZipSpec> entries, const QByteArray &folder)
{
    for (ZipSpec &e : entries)
        e.name.prepend(folder);
    return entries;
}

QByteArray Crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

// The folder of the plan's one mission group, and that its files follow it.
QString MissionFolderOf(const CAddonInstallationDetails &plan)
{
    const auto &missions = plan.CMissionsMetaGroup->colMissionMetaGroup;
    if (missions.Count() != 1)
        return QStringLiteral("<%1 mission groups>").arg(missions.Count());
    const QString folder = missions.At(0)->sMissionDefaultFolder;
    for (const auto &e : plan.CAddon_ItemGroup->colAddonItems) {
        const QString name = e.item->sName;
        const QString expected = name.endsWith(QStringLiteral(".bmp")) ? folder + QStringLiteral("images\\")
                                 : name.endsWith(QStringLiteral(".wav")) ? folder + QStringLiteral("Sound\\")
                                                                         : folder;
        if (!name.endsWith(QStringLiteral(".htm")) && e.item->sFolder_Installation != expected)
            return QStringLiteral("<%1 in %2>").arg(name, e.item->sFolder_Installation);
    }
    return folder;
}

TEST_F(MissionFoldersTest, TheFlightFilesResourcePathNamesTheCategory)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    const QString military = MissionsFolder + QStringLiteral("military\\Night Strike\\");
    const QString byDefault = MissionsFolder + QStringLiteral("Pilot For Hire\\Night Strike\\");
    const QByteArray utf8 = "missions\\A\xc3\xa9rien\\Night Strike\\";
    const struct {
        const char *name;
        QByteArray path; // the "Path=" value, as bytes of the file
        QString folder;
    } cases[] = {
        {"as the simulator writes it", "missions\\military\\Night Strike\\", military},
        {"another case, forward slashes, no final separator", "MISSIONS/Military/night strike",
         MissionsFolder + QStringLiteral("Military\\Night Strike\\")},
        {"in quotes", "\"Missions\\military\\Night Strike\\\"", military},
        {"a category in Windows-1252", "Missions\\A\xe9rien\\Night Strike\\",
         MissionsFolder + QStringLiteral("A\u00e9rien\\Night Strike\\")},
        {"no resource path", "", byDefault},
        {"another mission's folder", "missions\\military\\Day Strike\\", byDefault},
        {"no mission folder", "missions\\military\\", byDefault},
        {"not below Missions", "Scenery\\military\\Night Strike\\", byDefault},
        {"a folder between", "missions\\military\\Set 1\\Night Strike\\", byDefault},
        {"a drive", "C:\\missions\\military\\Night Strike\\", byDefault},
        {"a leading separator", "\\missions\\military\\Night Strike\\", byDefault},
        {"an empty part", "missions\\\\military\\Night Strike\\", byDefault},
        {"a way up", "missions\\..\\Night Strike\\", byDefault},
        {"a way up as the category", "missions\\..\\..\\Night Strike\\", byDefault},
        {"a drive in the category", "missions\\C:military\\Night Strike\\", byDefault},
        {"a device name", "missions\\CON\\Night Strike\\", byDefault},
        {"a wildcard", "missions\\mil*\\Night Strike\\", byDefault},
        {"a trailing dot", "missions\\military.\\Night Strike\\", byDefault},
        {"a blank category", "missions\\ \\Night Strike\\", byDefault},
        {"a control character", "missions\\mili\x01tary\\Night Strike\\", byDefault},
        {"a name too long", "missions\\" + QByteArray(300, 'm') + "\\Night Strike\\", byDefault},
        // 200 letters, but more bytes than the host holds in a name.
        {"a name too long for the host, in UTF-8", "missions\\" + QByteArray("\xc3\xa9").repeated(200) + "\\Night Strike\\",
         byDefault},
        {"a name too long for the host, in Windows-1252", "missions\\" + QByteArray(200, '\xe9') + "\\Night Strike\\",
         byDefault},
        {"a name as long as the host holds", "missions\\" + QByteArray("\xc3\xa9").repeated(127) + "m\\Night Strike\\",
         MissionsFolder + QString(127, QChar(0xe9)) + QStringLiteral("m\\Night Strike\\")},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray flight = Crlf(AddonShape_MissionFlight("Night Strike", c.path));
        auto plan = PlanOfArchive(QStringLiteral("m%1.zip").arg(++n), WithFlight(AddonShape_Mission(), flight));
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(MissionFolderOf(*plan), c.folder);
    }

    // The file's encodings and line ends as add-ons ship them.
    const QByteArray flight = AddonShape_MissionFlight("Night Strike", utf8);
    const QString aerien = MissionsFolder + QStringLiteral("A\u00e9rien\\Night Strike\\");
    const QByteArray utf16 = [&] {
        QByteArray bytes("\xff\xfe", 2);
        const QString text = QString::fromUtf8(Crlf(flight));
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        return bytes;
    }();
    const struct {
        const char *name;
        QByteArray bytes;
    } encodings[] = {
        {"UTF-8, LF", flight},
        {"UTF-8 with its mark, CR LF", "\xef\xbb\xbf" + Crlf(flight)},
        {"UTF-16 with its mark", utf16},
    };
    for (const auto &e : encodings) {
        SCOPED_TRACE(e.name);
        auto plan = PlanOfArchive(QStringLiteral("m%1.zip").arg(++n), WithFlight(AddonShape_Mission(), e.bytes));
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(MissionFolderOf(*plan), aerien);
    }

    // A flight file larger than any real one is not read.
    QByteArray large = Crlf(AddonShape_MissionFlight("Night Strike", "missions\\military\\Night Strike\\"));
    large += "[Padding]\r\n";
    while (large.size() < 2 * 1024 * 1024)
        large += "; ......................................................................\r\n";
    auto big = PlanOfArchive(QStringLiteral("big.zip"), WithFlight(AddonShape_Mission(), large));
    big->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(MissionFolderOf(*big), byDefault);
}

// The category folder the simulator has already keeps its spelling, and a
// mission folder that is taken gives way to a free one, as the default
// category's does.
TEST_F(MissionFoldersTest, TheCategoryFolderOfTheSimulatorIsUsedAndTheMissionFolderMadeFree)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    ASSERT_TRUE(WinePrefixFixture::writeFile(MissionsFolder + QStringLiteral("Military\\Other\\other.flt"), "[Main]"));
    auto plan = PlanOfArchive(QStringLiteral("m1.zip"), AddonShape_Mission());
    plan->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(MissionFolderOf(*plan), MissionsFolder + QStringLiteral("Military\\Night Strike\\"));

    ASSERT_TRUE(
        WinePrefixFixture::writeFile(MissionsFolder + QStringLiteral("Military\\Night Strike\\old.flt"), "[Main]"));
    auto taken = PlanOfArchive(QStringLiteral("m2.zip"), AddonShape_Mission());
    taken->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(MissionFolderOf(*taken), MissionsFolder + QStringLiteral("Military\\Night Strike_1\\"));
}

// A download laid out from the simulator's folder names its own category,
// whatever its flight file says; a wrapper folder does not; a mission from a
// folder is read from there.
TEST_F(MissionFoldersTest, ACategoryOfTheDownloadStaysAndAFolderIsReadInPlace)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    auto laidOut = PlanOfArchive(QStringLiteral("m1.zip"), Below(AddonShape_Mission(), "Missions/Combat/"));
    laidOut->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(MissionFolderOf(*laidOut), MissionsFolder + QStringLiteral("Combat\\Night Strike\\"));

    // A folder the download wraps its mission in is no category: the flight
    // file's stands. Without a resource path the wrapper stays the category.
    auto wrapped = PlanOfArchive(QStringLiteral("m2.zip"), Below(AddonShape_Mission(), "Night Strike v1.2/"));
    wrapped->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(MissionFolderOf(*wrapped), MissionsFolder + QStringLiteral("military\\Night Strike\\"));
    auto wrappedPlain = PlanOfArchive(QStringLiteral("m3.zip"),
                                      Below(AddonShape_Mission("Night Strike", QByteArray()), "Night Strike v1.2/"));
    wrappedPlain->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(MissionFolderOf(*wrappedPlain), MissionsFolder + QStringLiteral("Night Strike v1.2\\Night Strike\\"));
    // A mission folder straight below "Missions" names no category either.
    auto uncategorised = PlanOfArchive(QStringLiteral("m4.zip"), Below(AddonShape_Mission(), "Missions/"));
    uncategorised->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(MissionFolderOf(*uncategorised), MissionsFolder + QStringLiteral("military\\Night Strike\\"));

    const QByteArray flight = Crlf(AddonShape_MissionFlight("Night Strike", "missions\\military\\Night Strike\\"));
    auto folder = FolderPlanOf(work(QStringLiteral("Night Strike\\")), {{QStringLiteral("Night Strike.FLT"), flight},
                                                                        {QStringLiteral("Night Strike.WX"), "WX"},
                                                                        {QStringLiteral("overview.bmp"), "BM"}});
    folder->AddonItemGroup_AnalyzeForWizard();
    ASSERT_EQ(folder->CMissionsMetaGroup->colMissionMetaGroup.Count(), 1);
    EXPECT_EQ(folder->CMissionsMetaGroup->colMissionMetaGroup.At(0)->sMissionDefaultFolder,
              MissionsFolder + QStringLiteral("military\\Night Strike\\"));
    EXPECT_EQ(Named(*folder, QStringLiteral("overview.bmp"))->sFolder_Installation,
              MissionsFolder + QStringLiteral("military\\Night Strike\\"));

    // Picked as its folder without a resource path, it is that folder in the
    // default category, as in an archive.
    const QByteArray plain = Crlf(AddonShape_MissionFlight("Day Strike", QByteArray()));
    auto plainFolder = FolderPlanOf(work(QStringLiteral("Day Strike\\")), {{QStringLiteral("Day Strike.FLT"), plain},
                                                                            {QStringLiteral("Day Strike.WX"), "WX"},
                                                                            {QStringLiteral("overview.bmp"), "BM"}});
    plainFolder->AddonItemGroup_AnalyzeForWizard();
    ASSERT_EQ(plainFolder->CMissionsMetaGroup->colMissionMetaGroup.Count(), 1);
    EXPECT_EQ(plainFolder->CMissionsMetaGroup->colMissionMetaGroup.At(0)->sMissionDefaultFolder,
              MissionsFolder + QStringLiteral("Pilot For Hire\\Day Strike\\"));
}

} // namespace

} // namespace tarvo_test_MissionFolders
