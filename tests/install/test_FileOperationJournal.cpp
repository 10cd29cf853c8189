// The journal of file operations: intents written whole and read back in
// order, settled by kind, damaged and unwritable journals, the temporary
// files an interrupted copy leaves, and file identities.
#include "common/modMessages.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CFileOperationJournal.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"
#include "support/ChildProcess.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace tarvo_test_FileOperationJournal {

class FileOperationJournalTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
    }
    QString JournalHost() const { return WinePrefixFixture::hostPath(fx.programFolder() + QStringLiteral("Journal\\")); }
    static CFileOperationJournal::Intent Make(const QString &kind, const QString &target, int n)
    {
        CFileOperationJournal::Intent intent;
        intent.sKind = kind;
        intent.lngAddonMasterKey = n;
        intent.sTarget = target;
        intent.values.insert(QStringLiteral("n"), n);
        intent.values.insert(QStringLiteral("paths"), QVariantList{target + QStringLiteral(".orig")});
        intent.values.insert(QStringLiteral("before"), QVariantMap{{QStringLiteral("exists"), false}});
        return intent;
    }
    ScriptedMsgBox boxes;
};

TEST_F(FileOperationJournalTest, IntentsComeBackWholeInTheOrderTheyWereOpened)
{
    CFileOperationJournal journal;
    QList<CFileOperationJournal::Intent> opened;
    for (int n = 1; n <= 3; ++n) {
        auto intent = Make(QStringLiteral("test-kind"), QStringLiteral("C:\\Target %1\\file Ä.txt").arg(n), n);
        ASSERT_TRUE(journal.Intent_Open(intent));
        EXPECT_FALSE(intent.sId.isEmpty());
        opened << intent;
    }
    QList<CFileOperationJournal::Intent> read = journal.Intents_Open();
    ASSERT_EQ(read.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].sId, opened[i].sId);
        EXPECT_EQ(read[i].sTarget, opened[i].sTarget);
        EXPECT_EQ(read[i].lngAddonMasterKey, i + 1);
        EXPECT_EQ(read[i].values.value(QStringLiteral("n")).toInt(), i + 1);
        EXPECT_EQ(read[i].values.value(QStringLiteral("paths")).toList().value(0).toString(),
                  opened[i].sTarget + QStringLiteral(".orig"));
    }
    ASSERT_TRUE(journal.Intent_Close(opened[1]));
    read = journal.Intents_Open();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].sId, opened[2].sId);
    // Only whole intents are in the folder.
    EXPECT_EQ(QDir(JournalHost()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")), QStringList{});
}

TEST_F(FileOperationJournalTest, EveryKindOfValueReadsBackAsTheJsonDocumentWouldGiveIt)
{
    CFileOperationJournal journal;
    CFileOperationJournal::Intent intent = Make(QStringLiteral("copy"), QStringLiteral("C:\\Quote\"d\\\tTab\x01.txt"), -7);
    intent.sKind = QStringLiteral("kind \"with\" quotes\\");
    intent.values.insert(QStringLiteral("text"), QStringLiteral("Flughäfen \\ \"Zürich\" \r\n\b\f\x1f end"));
    intent.values.insert(QStringLiteral("empty"), QString());
    intent.values.insert(QStringLiteral("flags"), QVariantList{true, false});
    intent.values.insert(QStringLiteral("numbers"), QVariantList{0, -1, qint64(1) << 40, 4294967295u, 2.5});
    intent.values.insert(QStringLiteral("names"), QStringList{QStringLiteral("a"), QStringLiteral("ä\"b")});
    intent.values.insert(QStringLiteral("nothing"), QVariant());
    intent.values.insert(QStringLiteral("files"),
                         QVariantList{QVariantMap{{QStringLiteral("target"), QStringLiteral("x")},
                                                  {QStringLiteral("before"), QVariantMap{{QStringLiteral("exists"), true}}}},
                                      QVariantMap()});
    ASSERT_TRUE(journal.Intent_Open(intent));

    const QList<CFileOperationJournal::Intent> back = journal.Intents_Open();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first().sKind, intent.sKind);
    EXPECT_EQ(back.first().sTarget, intent.sTarget);
    EXPECT_EQ(back.first().lngAddonMasterKey, -7);
    EXPECT_EQ(back.first().values, QJsonObject::fromVariantMap(intent.values).toVariantMap());
    EXPECT_EQ(back.first().Text(QStringLiteral("text")), intent.Text(QStringLiteral("text")));
}

TEST_F(FileOperationJournalTest, RecoverySettlesByKindInOrderAndKeepsWhatItCannotSettle)
{
    QStringList calls;
    CFileOperationJournal::Settler_Register(QStringLiteral("test-late"), 50, [&](const CFileOperationJournal::Intent &i) {
        calls << QStringLiteral("late %1").arg(i.lngAddonMasterKey);
        return CFileOperationJournal::Settlement::Closed;
    });
    CFileOperationJournal::Settler_Register(QStringLiteral("test-early"), 5, [&](const CFileOperationJournal::Intent &i) {
        calls << QStringLiteral("early %1").arg(i.lngAddonMasterKey);
        // The second one's database is out of reach.
        return i.lngAddonMasterKey == 2 ? CFileOperationJournal::Settlement::LeftOpen
                                        : CFileOperationJournal::Settlement::Closed;
    });
    CFileOperationJournal journal;
    for (const auto &[kind, n] : {std::pair{"test-late", 1}, std::pair{"test-early", 2}, std::pair{"test-early", 3},
                                  std::pair{"test-unknown", 4}}) {
        auto intent = Make(QString::fromLatin1(kind), QStringLiteral("C:\\T\\f%1.txt").arg(n), n);
        ASSERT_TRUE(journal.Intent_Open(intent));
    }
    EXPECT_EQ(journal.Recover(), 2);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("early 2"), QStringLiteral("early 3"), QStringLiteral("late 1")}));
    QList<qint32> open;
    for (const auto &i : journal.Intents_Open())
        open << i.lngAddonMasterKey;
    EXPECT_EQ(open, (QList<qint32>{2, 4}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FileOperationJournalTest, ADamagedIntentIsSetAsideAndTheUserIsToldOnce)
{
    QStringList settled;
    CFileOperationJournal::Settler_Register(QStringLiteral("test-sound"), 1, [&](const CFileOperationJournal::Intent &i) {
        settled << i.sTarget;
        return CFileOperationJournal::Settlement::Closed;
    });
    CFileOperationJournal journal;
    auto good = Make(QStringLiteral("test-sound"), QStringLiteral("C:\\T\\good.txt"), 1);
    ASSERT_TRUE(journal.Intent_Open(good));
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(JournalHost() + QStringLiteral("/0000000000001-0000001-00000001.intent"),
                                                 "{\"kind\": \"test-sound\", \"target\": "));
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(JournalHost() + QStringLiteral("/0000000000002-0000001-00000001.intent"),
                                                 "[1, 2, 3]"));
    // An intent whose writing was cut short never let its target be touched.
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(JournalHost() + QStringLiteral("/0000000000003-0000001-00000001.tmp"),
                                                 "{\"kind\""));
    EXPECT_EQ(journal.Recover(), 0);
    EXPECT_EQ(settled, QStringList{QStringLiteral("C:\\T\\good.txt")});
    EXPECT_EQ(QDir(JournalHost()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("0000000000001-0000001-00000001.intent.damaged"),
                           QStringLiteral("0000000000002-0000001-00000001.intent.damaged")}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("0000000000002-0000001-00000001.intent.damaged")));
    // Set aside, it is not reported again.
    EXPECT_EQ(journal.Recover(), 0);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(FileOperationJournalTest, AJournalThatCannotBeWrittenRefusesTheIntent)
{
    // Its folder is taken by a file.
    ASSERT_TRUE(WinePrefixFixture::writeFile(fx.programFolder() + QStringLiteral("Journal"), "a file"));
    CFileOperationJournal blocked;
    auto intent = Make(QStringLiteral("test-kind"), QStringLiteral("C:\\T\\f.txt"), 1);
    EXPECT_FALSE(blocked.Intent_Open(intent));
    EXPECT_TRUE(intent.sId.isEmpty());
    EXPECT_EQ(blocked.Recover(), 0);

    // A full disk: the intent cannot be written whole, and no part stays.
    const QString folder = fx.programFolder() + QStringLiteral("Journal2\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
    const int child = ChildProcess_Run({64, false}, [&] {
        CFileOperationJournal full(folder);
        auto big = Make(QStringLiteral("test-kind"), QStringLiteral("C:\\T\\") + QString(200, QLatin1Char('x')), 1);
        return full.Intent_Open(big) ? 1 : 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(FileOperationJournalTest, OnlyTheTemporariesOfTheFileItselfAreRemoved)
{
    const QString folder = SimulatorFolder + QStringLiteral("Effects\\Stray\\");
    const QStringList stray{QStringLiteral(".fx_a.fx.k3j2z9.tmp"), QStringLiteral(".~tarvo-extract-Ab12Cd")};
    const QStringList kept{QStringLiteral("fx_a.fx"), QStringLiteral(".fx_b.fx.k3j2z9.tmp"), QStringLiteral("fx_a.fx.tmp"),
                           QStringLiteral(".fx_a.fx.tmp"), QStringLiteral("notes.tmp")};
    for (const QString &name : stray + kept)
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + name, "x"));
    CFileOperationJournal::StrayTemporaries_Remove(folder + QStringLiteral("fx_a.fx"));
    QStringList left = QDir(WinePrefixFixture::hostPath(folder)).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    // A file of a folder that does not exist, and a folder, are no harm.
    CFileOperationJournal::StrayTemporaries_Remove(SimulatorFolder + QStringLiteral("Nowhere\\x.fx"));
    CFileOperationJournal::StrayTemporaries_Remove(folder);
}

TEST_F(FileOperationJournalTest, AFileReplacedByACopyHasANewIdentity)
{
    const QString target = SimulatorFolder + QStringLiteral("Gauges\\a.gau");
    const QString source = SimulatorFolder + QStringLiteral("Gauges\\b.gau");
    EXPECT_TRUE(CFileOperationJournal::FileIdentity_Same(CFileOperationJournal::FileIdentity_Get(target),
                                                         CFileOperationJournal::FileIdentity_Get(target)));
    const QVariantMap missing = CFileOperationJournal::FileIdentity_Get(target);
    EXPECT_FALSE(missing.value(QStringLiteral("exists")).toBool());
    ASSERT_TRUE(WinePrefixFixture::writeFile(target, "same"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(source, "same"));
    const QVariantMap before = CFileOperationJournal::FileIdentity_Get(target);
    EXPECT_FALSE(CFileOperationJournal::FileIdentity_Same(missing, before));
    EXPECT_TRUE(CFileOperationJournal::FileIdentity_Same(before, CFileOperationJournal::FileIdentity_Get(target)));
    ASSERT_TRUE(HostFile_Copy(WinePrefixFixture::hostPath(source), WinePrefixFixture::hostPath(target)));
    EXPECT_FALSE(CFileOperationJournal::FileIdentity_Same(before, CFileOperationJournal::FileIdentity_Get(target)));
    // A folder is no file.
    EXPECT_FALSE(CFileOperationJournal::FileIdentity_Get(SimulatorFolder + QStringLiteral("Gauges"))
                     .value(QStringLiteral("exists"))
                     .toBool());
}

} // namespace tarvo_test_FileOperationJournal
