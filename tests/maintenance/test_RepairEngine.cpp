// The repair engine: the item group, the search for same-named files, the
// choice of the newest, the copy into place and the record of the copy.
#include "RepairTestSupport.h"

#include "common/modAircraftPaths.h"
#include "maintenance/CRepairTool.h"
#include "simconfig/CPanel.h"
#include "support/AddonNameCases.h"
#include "support/ChildProcess.h"
#include "support/ForkedChild.h"
#include "support/QtTestPrinters.h"
#include "ui/CFormBase.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace tarvo_test_RepairEngine {

namespace {

// Lets the user "nobody" walk and read the whole fixture.
void repairOpenToOthers(const QString &root)
{
    QFile::setPermissions(root, QFileInfo(root).permissions() | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink())
            continue;
        QFile::setPermissions(info.filePath(), info.permissions() | QFileDevice::ReadOther |
                                                   (info.isDir() ? QFileDevice::ExeOther : QFileDevice::Permissions()));
    }
}

} // namespace

TEST(RepairItemGroup, KeysSearchAndUniqueAdds)
{
    CRepairItemGroup group;
    CRepairItem probe;
    probe.sName = QStringLiteral("x");
    qint32 key = -5;
    EXPECT_FALSE(group.Search(probe, key));
    EXPECT_EQ(key, -5);
    EXPECT_FALSE(group.IncludesAtLeastOneRepairableItem());
    group.Remove(1); // nothing to remove

    const QStringList names{QStringLiteral("gauge.gau"), QStringLiteral("panel.bmp"), QStringLiteral("GAUGE.GAU")};
    for (int i = 0; i < names.size(); ++i) {
        auto it = std::make_shared<CRepairItem>();
        it->sName = names.at(i);
        ASSERT_TRUE(group.Add(it, false, key));
        EXPECT_EQ(key, i + 1);
        EXPECT_EQ(group.colRepairItems.KeyAt(i), QString::number(i + 1));
    }
    EXPECT_TRUE(group.IncludesAtLeastOneRepairableItem()) << "a new item counts until the search says otherwise";

    probe.sName = QStringLiteral("Gauge.GAU");
    ASSERT_TRUE(group.Search(probe, key));
    EXPECT_EQ(key, 1) << "the first of the same name, letter case ignored";

    auto again = std::make_shared<CRepairItem>();
    again->sName = QStringLiteral("PANEL.bmp");
    ASSERT_TRUE(group.Add(again, true, key));
    EXPECT_EQ(key, 2);
    EXPECT_EQ(group.Count(), 3) << "a unique add of a present name adds nothing";

    auto clash = std::make_shared<CRepairItem>();
    EXPECT_FALSE(group.Add(clash, false, key, 2)) << "a key in use is refused";
    EXPECT_EQ(group.Count(), 3);

    for (const auto &entry : group.colRepairItems)
        entry.item->boolProcess = false;
    EXPECT_FALSE(group.IncludesAtLeastOneRepairableItem());
    group.Remove(2);
    EXPECT_EQ(group.Count(), 2);
}

// A deleted file keeps its own name through the repair: every name Windows
// allows is searched and restored. A name it forbids is neither searched nor
// copied, and the repair says so and does not count as done.
TEST_F(RepairTest, NamesWindowsAllowsAreRestoredAndForbiddenOnesAreTold)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    const qint32 owner = addon(QStringLiteral("Jet"));
    CRepairPresentationManager presenter;
    for (const QString &name : AddonNames_WindowsAllows()) {
        place(R + QStringLiteral("deep\\") + name, name.toUtf8(), QDate(2021, 1, 1));
        add(presenter, item(name, T, {R}));
    }
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    for (const auto &entry : presenter.CRepairItemGroup.colRepairItems) {
        EXPECT_TRUE(entry.item->boolProcess) << entry.item->sName.toStdString();
        EXPECT_EQ(entry.item->colFoldersOfMatches, QStringList{R + QStringLiteral("deep\\")});
    }
    EXPECT_EQ(presenter.RepairItems_Fix({QString::number(owner)}, {}), 1);
    EXPECT_EQ(boxes.count(), 0);
    for (const QString &name : AddonNames_WindowsAllows())
        EXPECT_EQ(WinePrefixFixture::readFile(T + name), name.toUtf8()) << name.toStdString();
    EXPECT_EQ(detailRows().size(), AddonNames_WindowsAllows().size());

    // Forbidden names beside one that is repaired: the repair is not done.
    for (const QString &name : AddonNames_WindowsForbids()) {
        SCOPED_TRACE(name.toStdString());
        CRepairPresentationManager hostile;
        place(R + QStringLiteral("plain.gau"), "plain", QDate(2021, 1, 1));
        add(hostile, item(QStringLiteral("plain.gau"), T, {R}));
        add(hostile, item(name, T, {R}));
        ASSERT_EQ(hostile.RepairItems_Analyze(), 1);
        const CRepairItemPtr refused = hostile.CRepairItemGroup.Item_AtPosition(2);
        EXPECT_FALSE(refused->boolProcess);
        EXPECT_TRUE(refused->colFoldersOfMatches.isEmpty());
        boxes.clear();
        EXPECT_EQ(hostile.RepairItems_Fix({QString::number(owner)}, {}), 0);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("Windows does not allow their names")))
            << boxes.last().prompt.toStdString();
        EXPECT_TRUE(boxes.last().prompt.contains(T + name)) << boxes.last().prompt.toStdString();
        EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("plain.gau")), QByteArray("plain"));
        ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(T + QStringLiteral("plain.gau"))));
    }
}

TEST_F(RepairTest, TheNewestFindIsCopiedAndRecordedForTheOwningAddon)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R1 = sim(QStringLiteral("Repair\\R1\\"));
    const QString R2 = sim(QStringLiteral("Repair\\R2\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R1 + QStringLiteral("g.gau"), "old", QDate(2020, 1, 1));
    place(R2 + QStringLiteral("sub\\G.GAU"), "new", QDate(2021, 1, 1));
    const qint32 owner = addon(QStringLiteral("Jet"));

    CRepairTool tool;
    CRepairPresentationManager &presenter = tool.Presenter();
    RepairToolGroup group;
    group.sGroupName = QStringLiteral("Jet panel");
    group.enumAddonItemCategory = 1;
    group.colRepairItems.append(RepairToolItem{QStringLiteral("g.gau"), T, {R1, R2}});
    ASSERT_EQ(tool.RepairItems_Analyze(group, nullptr), 1);

    const CRepairItemPtr found = presenter.CRepairItemGroup.Item_AtPosition(1);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->boolProcess);
    ASSERT_EQ(found->colFoldersOfMatches.size(), 2);
    EXPECT_EQ(found->colFoldersOfMatches.at(0), R1);
    EXPECT_TRUE(found->colFoldersOfMatches.at(1).compare(R2 + QStringLiteral("sub\\"), Qt::CaseInsensitive) == 0);
    EXPECT_EQ(found->lngIndexOfBestMatch, 2) << "counted over both roots";
    EXPECT_EQ(found->lngIndexOfSelectedMatch, 2);
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Searching for repair files...")));
    EXPECT_EQ(status.primary, QString());

    EXPECT_TRUE(tool.RepairDialog_Show()) << "\"Method\" 1 shows no window";
    ASSERT_EQ(tool.RepairItems_Fix({QString::number(owner)}, {QStringLiteral("3")}), 1);
    EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("g.gau")), QByteArray("new"));
    EXPECT_EQ(QFileInfo(WinePrefixFixture::hostPath(T + QStringLiteral("g.gau"))).lastModified(),
              QDateTime(QDate(2021, 1, 1), QTime(12, 0)));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Repairing...")));
    EXPECT_EQ(detailRows(), QStringList{QString::number(owner) + QStringLiteral("|[FS]\\Repair\\T\\|g.gau")});
    EXPECT_EQ(boxes.count(), 0);

    // A second repair of the same file takes over its row.
    CRepairTool again;
    ASSERT_EQ(again.RepairItems_Analyze(group, nullptr), 1);
    ASSERT_EQ(again.RepairItems_Fix({QString::number(owner)}, {}), 1);
    EXPECT_EQ(detailRows().size(), 1);
}

// Which find is taken: the first of equal dates, never one whose date is
// unknown, none when nothing is found.
TEST_F(RepairTest, TheChoiceAmongFinds)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R1 = sim(QStringLiteral("Repair\\R1\\"));
    const QString R2 = sim(QStringLiteral("Repair\\R2\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R1 + QStringLiteral("same.gau"), "first", QDate(2020, 6, 1));
    place(R2 + QStringLiteral("same.gau"), "second", QDate(2020, 6, 1));
    place(R1 + QStringLiteral("deep.gau"), "top", QDate(2019, 1, 1));
    place(R1 + QStringLiteral("a\\b\\deep.gau"), "deepest", QDate(2022, 1, 1));
    place(R1 + QStringLiteral("z\\deep.gau"), "middle", QDate(2021, 1, 1));

    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("same.gau"), T, {R1, R2}));
    add(presenter, item(QStringLiteral("nothing.gau"), T, {R1, R2}));
    add(presenter, item(QStringLiteral("deep.gau"), T, {R1}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);

    const CRepairItemPtr same = presenter.CRepairItemGroup.Item_AtPosition(1);
    EXPECT_EQ(same->colFoldersOfMatches.size(), 2);
    EXPECT_EQ(same->lngIndexOfBestMatch, 1) << "equal dates: the first found stays best";
    const CRepairItemPtr nothing = presenter.CRepairItemGroup.Item_AtPosition(2);
    EXPECT_FALSE(nothing->boolProcess);
    EXPECT_TRUE(nothing->colFoldersOfMatches.isEmpty());
    EXPECT_EQ(nothing->lngIndexOfBestMatch, 0);
    EXPECT_EQ(nothing->lngIndexOfSelectedMatch, 0);
    // The root first, then its sub-folders in listing order, then theirs.
    const CRepairItemPtr deep = presenter.CRepairItemGroup.Item_AtPosition(3);
    EXPECT_EQ(deep->colFoldersOfMatches,
              QStringList({R1, R1 + QStringLiteral("z\\"), R1 + QStringLiteral("a\\b\\")}));
    EXPECT_EQ(deep->lngIndexOfBestMatch, 3);
    EXPECT_TRUE(presenter.CRepairItemGroup.IncludesAtLeastOneRepairableItem());

    // A file left missing says so, and the repair is not done.
    ASSERT_EQ(presenter.RepairItems_Fix({QString()}, {}), 0);
    EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("same.gau")), QByteArray("first"));
    EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("deep.gau")), QByteArray("deepest"));
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(T + QStringLiteral("nothing.gau"))));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("These files could not be repaired (no file of the same name was "
                             "found or chosen):\n\n") +
                  T + QStringLiteral("nothing.gau"));
    EXPECT_TRUE(detailRows().isEmpty()) << "a file of no recorded add-on is repaired, not recorded";
}

TEST_F(RepairTest, AnEmptyGroupDoesNothing)
{
    CRepairPresentationManager presenter;
    EXPECT_EQ(presenter.RepairItems_Analyze(), 0);
    EXPECT_EQ(presenter.RepairItems_Fix({QStringLiteral("1")}, {}), 0);
    EXPECT_TRUE(status.primaryTexts.isEmpty());
    EXPECT_EQ(status.starts, 0);
}

// A name from a configuration file that reaches into another folder finds
// nothing and copies nothing, even where such a file exists.
TEST_F(RepairTest, HostileNamesAreNeitherSearchedNorCopied)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(sim(QStringLiteral("Repair\\x.gau")), "outside", QDate(2021, 1, 1));
    place(R + QStringLiteral("a\\b.gau"), "inside", QDate(2021, 1, 1));
    place(R + QStringLiteral("x.gau"), "plain", QDate(2021, 1, 1));

    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("..\\x.gau"), T + QStringLiteral("sub\\"), {R}));
    add(presenter, item(QStringLiteral("a\\b.gau"), T, {R}));
    add(presenter, item(QStringLiteral("a/b.gau"), T, {R}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    for (const auto &entry : presenter.CRepairItemGroup.colRepairItems) {
        EXPECT_FALSE(entry.item->boolProcess) << entry.item->sName.toStdString();
        EXPECT_TRUE(entry.item->colFoldersOfMatches.isEmpty());
    }
    // A choice set by hand is refused as well.
    const CRepairItemPtr first = presenter.CRepairItemGroup.Item_AtPosition(1);
    first->boolProcess = true;
    first->colFoldersOfMatches = {R};
    first->lngIndexOfSelectedMatch = 1;
    EXPECT_EQ(presenter.RepairItems_Fix({QString()}, {}), 0);
    EXPECT_EQ(WinePrefixFixture::readFile(sim(QStringLiteral("Repair\\x.gau"))), QByteArray("outside"));
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(T + QStringLiteral("b.gau"))));
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(T + QStringLiteral("a"))));
}

TEST_F(RepairTest, AFolderLinkBackUpTheTreeIsWalkedOnce)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R + QStringLiteral("sub\\g.gau"), "x", QDate(2021, 1, 1));
    ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(R), WinePrefixFixture::hostPath(R + QStringLiteral("sub")) +
                                                              QStringLiteral("/loop")));
    Drives_Reload();

    // A file beside the folder the link leads back to is found once, not
    // again through the link.
    place(R + QStringLiteral("top.gau"), "t", QDate(2021, 1, 1));

    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("g.gau"), T, {R}));
    add(presenter, item(QStringLiteral("top.gau"), T, {R}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    const CRepairItemPtr it = presenter.CRepairItemGroup.Item_AtPosition(1);
    EXPECT_EQ(it->colFoldersOfMatches, QStringList{R + QStringLiteral("sub\\")});
    EXPECT_EQ(presenter.CRepairItemGroup.Item_AtPosition(2)->colFoldersOfMatches, QStringList{R});
}

// Targets that the user replaced by links out of the simulator: a link left
// where the missing file was, and a target folder that is itself a link.
// Nothing outside is written, each target is named as not repaired, and
// nothing is recorded.
TEST_F(RepairTest, ATargetBehindALinkOutOfTheSimulatorIsNotWritten)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R + QStringLiteral("dangling.gau"), "new", QDate(2021, 1, 1));
    place(R + QStringLiteral("kept.gau"), "new", QDate(2021, 1, 1));
    place(R + QStringLiteral("deep.gau"), "new", QDate(2021, 1, 1));
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile mine(outside.filePath(QStringLiteral("kept.gau")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
    mine.close();
    ASSERT_TRUE(QDir().mkpath(outside.filePath(QStringLiteral("panel"))));
    const QString tHost = WinePrefixFixture::hostPath(T);
    // A link to a file that does not exist yet counts as missing.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("made.gau")), tHost + QStringLiteral("/dangling.gau")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("kept.gau")), tHost + QStringLiteral("/kept.gau")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("panel")), tHost + QStringLiteral("/panel")));
    Drives_Reload();
    const qint32 owner = addon(QStringLiteral("Jet"));

    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("dangling.gau"), T, {R}));
    add(presenter, item(QStringLiteral("kept.gau"), T, {R}));
    add(presenter, item(QStringLiteral("deep.gau"), T + QStringLiteral("panel\\"), {R}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    boxes.plan(vbOK);
    EXPECT_EQ(presenter.RepairItems_Fix({QString::number(owner)}, {}), 0);

    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("made.gau"))));
    EXPECT_EQ(WinePrefixFixture::readFile(R + QStringLiteral("kept.gau")), QByteArray("new"));
    QFile after(outside.filePath(QStringLiteral("kept.gau")));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("mine"));
    EXPECT_EQ(QDir(outside.filePath(QStringLiteral("panel"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    ASSERT_EQ(boxes.count(), 1);
    for (const QString &name : {QStringLiteral("T\\dangling.gau"), QStringLiteral("T\\kept.gau"),
                                QStringLiteral("T\\panel\\deep.gau")})
        EXPECT_TRUE(boxes.last().prompt.contains(name)) << boxes.last().prompt.toStdString();
    EXPECT_TRUE(detailRows().isEmpty());
}

// A target that is one link of a loop running through a folder outside the
// simulator. The copy follows a target link to the file it names, so the
// loop alone decides where it would write: the target is refused and the
// links outside stay links.
TEST_F(RepairTest, ATargetInALoopOfLinksThroughAFolderOutsideIsNotWritten)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R + QStringLiteral("loop.gau"), "new", QDate(2021, 1, 1));
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString target = WinePrefixFixture::hostPath(T) + QStringLiteral("/loop.gau");
    const QString b = outside.filePath(QStringLiteral("b.gau")), c = outside.filePath(QStringLiteral("c.gau"));
    ASSERT_TRUE(QFile::link(b, target));
    ASSERT_TRUE(QFile::link(c, b));
    ASSERT_TRUE(QFile::link(target, c));
    Drives_Reload();
    const qint32 owner = addon(QStringLiteral("Jet"));

    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("loop.gau"), T, {R}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    boxes.plan(vbOK);
    EXPECT_EQ(presenter.RepairItems_Fix({QString::number(owner)}, {}), 0);

    for (const QString &link : {target, b, c})
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("b.gau"), QStringLiteral("c.gau")}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("T\\loop.gau"))) << boxes.last().prompt.toStdString();
    EXPECT_TRUE(detailRows().isEmpty());
}

// Two items whose last copy fails: the first one is repaired and recorded,
// the failure is told, its file is not recorded, and the repair as a whole
// is not done.
TEST_F(RepairTest, AFailedCopyIsToldAndLeavesTheOthersRepaired)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R + QStringLiteral("one.gau"), "1", QDate(2021, 1, 1));
    place(R + QStringLiteral("two.gau"), "2", QDate(2021, 1, 1));
    const qint32 owner = addon(QStringLiteral("Jet"));

    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("one.gau"), T, {R}));
    add(presenter, item(QStringLiteral("two.gau"), sim(QStringLiteral("Repair\\Missing\\")), {R}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    boxes.plan(vbOK);
    EXPECT_EQ(presenter.RepairItems_Fix({QString::number(owner)}, {}), 0);
    EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("one.gau")), QByteArray("1"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("Repair\\Missing\\two.gau")));
    EXPECT_EQ(detailRows(), QStringList{QString::number(owner) + QStringLiteral("|[FS]\\Repair\\T\\|one.gau")});
}

// A batch over many aircraft gathers what each repair left missing: no box
// per item, one line per file naming its item and why, in the order told.
// Without a batch, each repair tells its own in one box.
TEST_F(RepairTest, ABatchGathersTheFilesLeftMissingInsteadOfABoxPerItem)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R + QStringLiteral("found.gau"), "f", QDate(2021, 1, 1));
    const auto repair = [&](const QString &group, const QString &missing) {
        CRepairPresentationManager presenter;
        presenter.CRepairItemGroup.sGroupName = group;
        add(presenter, item(QStringLiteral("found.gau"), T, {R}));
        add(presenter, item(missing, T, {R}));
        EXPECT_EQ(presenter.RepairItems_Analyze(), 1);
        return presenter.RepairItems_Fix({QString()}, {});
    };
    QStringList lines;
    {
        const RepairFailures_Gathering batch;
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(repair(QStringLiteral("Plane %1").arg(n), QStringLiteral("lost%1.gau").arg(n)), 0);
        EXPECT_EQ(repair(QStringLiteral("Odd"), QStringLiteral("CON.gau")), 0);
        lines = batch.Lines();
    }
    EXPECT_EQ(boxes.count(), 0);
    const QString notFound = QStringLiteral(" (no file of the same name was found or chosen)");
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Plane 1: ") + T + QStringLiteral("lost1.gau") + notFound,
                                  QStringLiteral("Plane 2: ") + T + QStringLiteral("lost2.gau") + notFound,
                                  QStringLiteral("Plane 3: ") + T + QStringLiteral("lost3.gau") + notFound,
                                  QStringLiteral("Odd: ") + T +
                                      QStringLiteral("CON.gau (Windows does not allow its name)")}));
    EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("found.gau")), QByteArray("f"));

    // The batch is over: a repair tells its own again.
    EXPECT_EQ(repair(QStringLiteral("Alone"), QStringLiteral("lost.gau")), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(T + QStringLiteral("lost.gau")))
        << boxes.last().prompt.toStdString();
}

// A file that may take several forms (a gauge is a .gau, .xml, .cab or .dll)
// is back when one of them is: the repair is done, and nothing is told of
// the forms it never had. When none is found it is told once, by its forms.
TEST_F(RepairTest, AFileOfSeveralFormsIsBackWhenOneOfThemIs)
{
    const QString jet = sim(QStringLiteral("SimObjects\\Airplanes\\Jet\\panel\\"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        jet + QStringLiteral("panel.cfg"),
        "[Window Titles]\r\nwindow00=Main\r\n[Window00]\r\ngauge00=dial,1,1\r\ngauge01=gone,2,2\r\n"));
    place(sim(QStringLiteral("SimObjects\\Airplanes\\Other\\panel\\dial.gau")), "dial", QDate(2021, 1, 1));
    AircraftFolders_Load();
    RepairTool_Install();
    struct Uninstall {
        ~Uninstall() { RepairTool_SetFactory({}); }
    } uninstall;

    CPanel panel;
    panel.sConfigurationFile = jet + QStringLiteral("panel.cfg");
    panel.Load();
    panel.boolRememberAddonIssues = true;
    EXPECT_FALSE(panel.Verify());
    EXPECT_FALSE(panel.Repair(false, nullptr));
    EXPECT_EQ(WinePrefixFixture::readFile(jet + QStringLiteral("dial.gau")), QByteArray("dial"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral(
                  "These files could not be repaired (no file of the same name was found or chosen):\n\n") +
                  jet + QStringLiteral("gone.gau or gone.xml or gone.cab or gone.dll"));

    // The last gauge found too: the panel is repaired, and nothing is told.
    place(sim(QStringLiteral("SimObjects\\Airplanes\\Other\\panel\\gone.xml")), "gone", QDate(2021, 1, 1));
    boxes.clear();
    EXPECT_FALSE(panel.Verify());
    EXPECT_TRUE(panel.Repair(false, nullptr));
    EXPECT_EQ(WinePrefixFixture::readFile(jet + QStringLiteral("gone.xml")), QByteArray("gone"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(panel.Verify());
}

// A target folder the user may not write to: nothing is copied, nothing
// recorded, and the user is told.
TEST_F(RepairTest, AReadOnlyTargetFolderFailsTheRepair)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R + QStringLiteral("g.gau"), "g", QDate(2021, 1, 1));
    const qint32 owner = addon(QStringLiteral("Jet"));
    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("g.gau"), T, {R}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);
    repairOpenToOthers(fx.rootHostPath());
    const QString target = WinePrefixFixture::hostPath(T);
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther));

    const int code = ForkedChild_Run(
        [&] {
            boxes.plan(vbOK);
            if (presenter.RepairItems_Fix({QString::number(owner)}, {}) != 0)
                return 2;
            if (boxes.count() != 1 || !boxes.last().prompt.contains(QStringLiteral("g.gau")))
                return 3;
            return 0;
        },
        true);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/g.gau")));
    EXPECT_TRUE(detailRows().isEmpty());
}

// A disk that fills during the copy: the damaged file stays as it was, no
// half-written file is left beside it, nothing is recorded and the user is
// told.
TEST_F(RepairTest, AFullDiskLeavesTheDamagedFileAndRecordsNothing)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    place(T + QStringLiteral("big.gau"), "damaged", QDate(2019, 1, 1));
    place(R + QStringLiteral("big.gau"), QByteArray(256 * 1024, 'g'), QDate(2021, 1, 1));
    const qint32 owner = addon(QStringLiteral("Jet"));
    CRepairPresentationManager presenter;
    add(presenter, item(QStringLiteral("big.gau"), T, {R}));
    ASSERT_EQ(presenter.RepairItems_Analyze(), 1);

    ChildProcessLimits limits;
    limits.fileSizeLimit = 16 * 1024;
    const int code = ChildProcess_Run(limits, [&] {
        boxes.plan(vbOK);
        if (presenter.RepairItems_Fix({QString::number(owner)}, {}) != 0)
            return 2;
        return boxes.count() == 1 && boxes.last().prompt.contains(QStringLiteral("big.gau")) ? 0 : 3;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(T + QStringLiteral("big.gau")), QByteArray("damaged"));
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath(T)).entryList(QDir::Files | QDir::Hidden), QStringList{"big.gau"});
    EXPECT_TRUE(detailRows().isEmpty());
}

// "Method" 0 shows the window; leaving it by Cancel (or its close box) ends
// the repair before anything is copied or recorded.
TEST_F(RepairTest, CancelInTheWindowCopiesNothing)
{
    const QString T = sim(QStringLiteral("Repair\\T\\"));
    const QString R = sim(QStringLiteral("Repair\\R\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(T));
    place(R + QStringLiteral("g.gau"), "g", QDate(2021, 1, 1));
    const qint32 owner = addon(QStringLiteral("Jet"));
    method(0);
    RepairTool_Install();
    int shown = 0;
    QString caption;
    CFormBase::ModalRunner before = CFormBase::ModalRunner_Install([&](CFormBase *window) {
        ++shown;
        caption = window->windowTitle();
        window->close(); // the close box
    });

    std::unique_ptr<IRepairTool> tool = RepairTool_Create();
    ASSERT_TRUE(tool);
    RepairToolGroup group;
    group.sGroupName = QStringLiteral("Jet");
    group.colRepairItems.append(RepairToolItem{QStringLiteral("g.gau"), T, {R}});
    ASSERT_EQ(tool->RepairItems_Analyze(group, nullptr), 1);
    const bool goOn = tool->RepairDialog_Show();
    CFormBase::ModalRunner_Install(before);
    RepairTool_SetFactory({});

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, QStringLiteral("Repair 'Jet'"));
    EXPECT_FALSE(goOn);
    // The callers stop here: nothing was copied, nothing recorded.
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(T + QStringLiteral("g.gau"))));
    EXPECT_TRUE(detailRows().isEmpty());
    Q_UNUSED(owner);
}

} // namespace tarvo_test_RepairEngine
