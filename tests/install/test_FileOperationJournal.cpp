// The journal of file operations: intents written whole and read back in
// order, settled by kind, damaged and unwritable journals, the temporary
// files an interrupted copy leaves, and file identities.
#include "common/modMessages.h"
#include "fixtures/WinePrefixFixture.h"
#include "addonmodel/CAddon_Item.h"
#include "install/CFileOperationJournal.h"
#include "install/modAddonFileInstall.h"
#include "install/modRemovalRecovery.h"
#include "platform/HostFiles.h"
#include "startup/modGlobals_App.h"
#include "support/ChildProcess.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>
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
    // Builds an intent whose number is held twice, as the master key and as the value "n", beside
    // a list and a nested map. A mix-up between intents or a lost level of nesting therefore shows
    // when it is read back.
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
        // The path holds a blank, backslashes and a non-ASCII letter, so escaping and encoding are
        // tried along with the order.
        auto intent = Make(QStringLiteral("test-kind"), QStringLiteral("C:\\Target %1\\file Ä.txt").arg(n), n);
        ASSERT_TRUE(journal.Intent_Open(intent));
        // Intent_Open fills in the id of the intent passed to it, so the copy for the later
        // comparison is taken only afterwards.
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
    // Closing the middle one shows that the others stay and keep their order: the third intent
    // moves up to index 1.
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
    // The target holds a quote, a backslash, a tab and a control character, all of which JSON must
    // escape.
    CFileOperationJournal::Intent intent = Make(QStringLiteral("copy"), QStringLiteral("C:\\Quote\"d\\\tTab\x01.txt"), -7);
    intent.sKind = QStringLiteral("kind \"with\" quotes\\");
    // The blank after \x1f is needed: without it the e of "end" would be read as one more hex
    // digit.
    intent.values.insert(QStringLiteral("text"), QStringLiteral("Flughäfen \\ \"Zürich\" \r\n\b\f\x1f end"));
    intent.values.insert(QStringLiteral("empty"), QString());
    intent.values.insert(QStringLiteral("flags"), QVariantList{true, false});
    // 1 << 40 and 4294967295 do not fit a signed 32-bit number, so a writer that narrows integers
    // would fail here.
    intent.values.insert(QStringLiteral("numbers"), QVariantList{0, -1, qint64(1) << 40, 4294967295u, 2.5});
    intent.values.insert(QStringLiteral("names"), QStringList{QStringLiteral("a"), QStringLiteral("ä\"b")});
    intent.values.insert(QStringLiteral("nothing"), QVariant());
    intent.values.insert(QStringLiteral("files"),
                         QVariantList{QVariantMap{{QStringLiteral("target"), QStringLiteral("x")},
                                                  {QStringLiteral("before"), QVariantMap{{QStringLiteral("exists"), true}}}},
                                      QVariantMap()});
    // A list written as text joins them.
    intent.valueListsJson = {{QStringLiteral("listed"), QByteArray("1,\"ä\",{\"x\":true}")}};
    ASSERT_TRUE(journal.Intent_Open(intent));
    // Added only after the intent is written, to describe what should come back. Set earlier, the
    // same name would be given both as a value and as text. The text holds just the elements,
    // without the brackets of the list.
    intent.values.insert(QStringLiteral("listed"),
                         QVariantList{1, QStringLiteral("ä"), QVariantMap{{QStringLiteral("x"), true}}});

    const QList<CFileOperationJournal::Intent> back = journal.Intents_Open();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first().sKind, intent.sKind);
    EXPECT_EQ(back.first().sTarget, intent.sTarget);
    EXPECT_EQ(back.first().lngAddonMasterKey, -7);
    // JSON gives back its own types, for example a plain variant list for a QStringList. The
    // expected values therefore take the same way through QJsonObject before they are compared.
    EXPECT_EQ(back.first().values, QJsonObject::fromVariantMap(intent.values).toVariantMap());
    EXPECT_EQ(back.first().Text(QStringLiteral("text")), intent.Text(QStringLiteral("text")));
}

// A batch of files is written as text, file by file: each file reads back
// as the intent of that one file would, whatever its name or folder holds,
// also where the files of a folder share what was worked out for the first
// of them and the walk comes back to a folder it left.
TEST_F(FileOperationJournalTest, ABatchOfFilesReadsBackAsTheirSingleIntents)
{
    const QString folder = SimulatorFolder + QStringLiteral("Gauges\\Batch\\");
    const QString other = SimulatorFolder + QStringLiteral("Gauges\\Bätch \"2\"\\");
    const QStringList names{QStringLiteral("plain.gau"), QStringLiteral("Flughäfen \"Zürich\".gau"),
                            QStringLiteral("tab\tand\x01.gau"), QStringLiteral("missing.gau"), QStringLiteral("replaced.gau"),
                            QStringLiteral("last.gau")};
    // The third and fourth file lie in the other folder.
    const auto folderOf = [&](qsizetype i) { return i == 2 || i == 3 ? other : folder; };
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The file at index 3 is never written, so its intent has to record that nothing was there
        // before.
        if (i == 3)
            continue;
        ASSERT_TRUE(WinePrefixFixture::writeFile(folderOf(i) + names.at(i), "x"));
    }
    // One file had replaced an original, which is kept.
    ASSERT_TRUE(WinePrefixFixture::writeFile(OriginalsFolder_ForPath_Get(folder) + names.at(4), "original"));

    CFileOperationJournal journal;
    CFileOperationJournal::Intent batch;
    // Sets the kind and master key of the batch. It counts as empty until the first file is added,
    // so a caller can tell whether there is anything to open.
    RemovalFilesIntent_Begin(batch, 42);
    EXPECT_TRUE(RemovalFilesIntent_IsEmpty(batch));
    QList<CFileOperationJournal::Intent> singles;
    // The first folder is held open: its files' entries are found there.
    const ResolvedFolder open(folder);
    // One object serves all the calls and carries folder results from file to file. The folders
    // run first, first, other, other, first, first, so results of one folder must not leak into
    // the next.
    RemovalBatchFolder shared;
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        CAddon_Item item;
        item.lngKey = qint32(i + 1);
        item.sFolder_Installation = folderOf(i);
        item.sName_Installation = names.at(i);
        // The flags vary by index: rows are deleted for 0, 2 and 4, and only index 1 is complete
        // and has a cabinet folder.
        const bool deleteRow = i % 2 == 0;
        const bool complete = i == 1;
        const QString cabinet = complete ? QStringLiteral("C:\\Cabinet\\Ä\\") : QString();
        // Starts with a wrong name, so the check below proves that the call clears the entry for a
        // file outside the open folder instead of leaving it untouched.
        ResolvedFolder::Entry entry{QStringLiteral("stale"), {}};
        RemovalFilesIntent_Add(batch, item, deleteRow, complete, cabinet, nullptr, &open, &shared, &entry);
        // Only an entry of the open folder is found and handed back.
        EXPECT_EQ(entry.name, folderOf(i) == folder ? names.at(i) : QString());
        EXPECT_EQ(entry.facts.exists, folderOf(i) == folder);
        CFileOperationJournal::Intent single;
        // The same arguments as for the batch, written as an intent of its own. These are the
        // reference the batch is compared with.
        ASSERT_TRUE(RemovalFileIntent_Open(journal, 42, item, deleteRow, complete, cabinet, single));
        singles << single;
    }
    EXPECT_FALSE(RemovalFilesIntent_IsEmpty(batch));
    // Opened after all the single intents, so it is the last one when the journal is read in
    // order.
    ASSERT_TRUE(journal.Intent_Open(batch));

    const QList<CFileOperationJournal::Intent> back = journal.Intents_Open();
    ASSERT_EQ(back.size(), names.size() + 1);
    const CFileOperationJournal::Intent &read = back.last();
    EXPECT_EQ(read.sKind, RemovalIntent_FileKind());
    EXPECT_EQ(read.lngAddonMasterKey, 42);
    const QVariantList files = read.values.value(QStringLiteral("files")).toList();
    const QVariantList paths = read.values.value(QStringLiteral("paths")).toList();
    ASSERT_EQ(files.size(), names.size());
    // Each file adds two paths, its target and the one path of its single intent: 6 files give 12.
    ASSERT_EQ(paths.size(), 2 * names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names.at(i).toStdString());
        // Turns a single intent into the shape of a batch entry. Its paths move out, because the
        // batch keeps them in one common list, and its target moves in, because a batch has no
        // single target.
        QVariantMap expected = back.at(i).values;
        const QVariantList singlePaths = expected.take(QStringLiteral("paths")).toList();
        expected.insert(QStringLiteral("target"), back.at(i).sTarget);
        EXPECT_EQ(files.at(i).toMap(), expected);
        // File i owns the paths at 2i and 2i + 1, so for i = 2 these are entries 4 and 5.
        EXPECT_EQ(paths.mid(2 * i, 2), QVariantList({back.at(i).sTarget}) + singlePaths);
        EXPECT_EQ(files.at(i).toMap().value(QStringLiteral("target")).toString(), folderOf(i) + names.at(i));
    }
    EXPECT_TRUE(files.at(4).toMap().value(QStringLiteral("originalBefore")).toBool());
    EXPECT_FALSE(files.at(3).toMap().value(QStringLiteral("before")).toMap().value(QStringLiteral("exists")).toBool());

    // Byte for byte, the batch is what the same files given as maps write.
    CFileOperationJournal::Intent asMaps;
    asMaps.sKind = RemovalIntent_FileKind();
    asMaps.lngAddonMasterKey = 42;
    QVariantList mapFiles, mapPaths;
    for (const CFileOperationJournal::Intent &single : std::as_const(singles)) {
        QVariantMap file = single.values;
        const QVariantList singlePaths = file.take(QStringLiteral("paths")).toList();
        file.insert(QStringLiteral("target"), single.sTarget);
        mapFiles << file;
        // Streaming a QVariantList into another appends its elements, so the paths stay one flat
        // list as in the batch.
        mapPaths << single.sTarget << singlePaths;
    }
    asMaps.values.insert(QStringLiteral("files"), mapFiles);
    asMaps.values.insert(QStringLiteral("paths"), mapPaths);
    ASSERT_TRUE(journal.Intent_Open(asMaps));
    // Gives empty bytes when the file cannot be opened. The check for empty content below keeps
    // two unreadable files from passing as equal.
    const auto bytesOf = [&](const CFileOperationJournal::Intent &intent) {
        QFile file(QDir(JournalHost()).filePath(intent.sId + QStringLiteral(".intent")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray written = bytesOf(batch);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written, bytesOf(asMaps));
}

TEST_F(FileOperationJournalTest, RecoverySettlesByKindInOrderAndKeepsWhatItCannotSettle)
{
    QStringList calls;
    // Settlers are registered for the class, not for one journal, so the journal created below
    // finds them. The number sets the order: 5 runs before 50.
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
    // The late intent is opened first on purpose: the order of the settlers has to win over the
    // order of opening. The last kind has no settler at all.
    for (const auto &[kind, n] : {std::pair{"test-late", 1}, std::pair{"test-early", 2}, std::pair{"test-early", 3},
                                  std::pair{"test-unknown", 4}}) {
        auto intent = Make(QString::fromLatin1(kind), QStringLiteral("C:\\T\\f%1.txt").arg(n), n);
        ASSERT_TRUE(journal.Intent_Open(intent));
    }
    // The result counts what stays open, here intent 2, whose settler left it, and intent 4, which
    // nobody settles.
    EXPECT_EQ(journal.Recover(), 2);
    // Within one kind the opening order holds, and an intent left open does not stop the ones
    // after it.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("early 2"), QStringLiteral("early 3"), QStringLiteral("late 1")}));
    QList<qint32> open;
    for (const auto &i : journal.Intents_Open())
        open << i.lngAddonMasterKey;
    EXPECT_EQ(open, (QList<qint32>{2, 4}));
    // Leaving intents open is no reason to disturb the user; a later recovery can try them again.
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
    // Broken off in the middle of the object, so it does not parse. The low number in its name
    // sorts it before the sound intent, which must be settled all the same.
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(JournalHost() + QStringLiteral("/0000000000001-0000001-00000001.intent"),
                                                 "{\"kind\": \"test-sound\", \"target\": "));
    // This one is well-formed JSON, but an array and not an object, so parsing alone does not make
    // an intent sound.
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(JournalHost() + QStringLiteral("/0000000000002-0000001-00000001.intent"),
                                                 "[1, 2, 3]"));
    // An intent whose writing was cut short never let its target be touched.
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(JournalHost() + QStringLiteral("/0000000000003-0000001-00000001.tmp"),
                                                 "{\"kind\""));
    // Damaged intents are not counted as open: one is settled, two are set aside, and the result
    // is 0.
    EXPECT_EQ(journal.Recover(), 0);
    EXPECT_EQ(settled, QStringList{QStringLiteral("C:\\T\\good.txt")});
    // The settled intent and the cut-off .tmp file are gone. The damaged ones are kept under a new
    // name that no longer ends in .intent.
    EXPECT_EQ(QDir(JournalHost()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("0000000000001-0000001-00000001.intent.damaged"),
                           QStringLiteral("0000000000002-0000001-00000001.intent.damaged")}));
    // One message covers both damaged files.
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
    // A refused intent gets no id, so it cannot be taken for an open one.
    EXPECT_TRUE(intent.sId.isEmpty());
    EXPECT_EQ(blocked.Recover(), 0);

    // A full disk: the intent cannot be written whole, and no part stays.
    const QString folder = fx.programFolder() + QStringLiteral("Journal2\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
    // Runs in a child process, so the write limit does not touch the test itself. The function
    // gives 1 if the intent was accepted and 0 if it was refused, so 0 is the good result.
    const int child = ChildProcess_Run({64, false}, [&] {
        CFileOperationJournal full(folder);
        // The long name makes sure the intent takes more than 200 bytes to write.
        auto big = Make(QStringLiteral("test-kind"), QStringLiteral("C:\\T\\") + QString(200, QLatin1Char('x')), 1);
        return full.Intent_Open(big) ? 1 : 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(FileOperationJournalTest, OnlyTheTemporariesOfTheFileItselfAreRemoved)
{
    const QString folder = SimulatorFolder + QStringLiteral("Effects\\Stray\\");
    // A stray copy is a dot, the file's name, a dot, some letters and ".tmp". The extraction
    // temporary does not carry the file's name and is known by its prefix.
    const QStringList stray{QStringLiteral(".fx_a.fx.k3j2z9.tmp"), QStringLiteral(".~tarvo-extract-Ab12Cd")};
    // Each of these misses the pattern in one way: the file itself, another file's temporary, no
    // leading dot, no part between name and ".tmp", or an unrelated name.
    const QStringList kept{QStringLiteral("fx_a.fx"), QStringLiteral(".fx_b.fx.k3j2z9.tmp"), QStringLiteral("fx_a.fx.tmp"),
                           QStringLiteral(".fx_a.fx.tmp"), QStringLiteral("notes.tmp")};
    for (const QString &name : stray + kept)
        ASSERT_TRUE(WinePrefixFixture::writeFile(folder + name, "x"));
    CFileOperationJournal::StrayTemporaries_Remove(folder + QStringLiteral("fx_a.fx"));
    // Names with a leading dot are hidden on the host, so without QDir::Hidden a stray file left
    // behind would go unnoticed.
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
    // Two looks at a file that is not there give the same identity, so "still missing" counts as
    // unchanged.
    EXPECT_TRUE(CFileOperationJournal::FileIdentity_Same(CFileOperationJournal::FileIdentity_Get(target),
                                                         CFileOperationJournal::FileIdentity_Get(target)));
    const QVariantMap missing = CFileOperationJournal::FileIdentity_Get(target);
    EXPECT_FALSE(missing.value(QStringLiteral("exists")).toBool());
    // Both files get the same content and length, so the check after the copy cannot pass merely
    // because the data differs.
    ASSERT_TRUE(WinePrefixFixture::writeFile(target, "same"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(source, "same"));
    const QVariantMap before = CFileOperationJournal::FileIdentity_Get(target);
    EXPECT_FALSE(CFileOperationJournal::FileIdentity_Same(missing, before));
    // The counterpart to the copy below: an untouched file keeps its identity from one look to the
    // next.
    EXPECT_TRUE(CFileOperationJournal::FileIdentity_Same(before, CFileOperationJournal::FileIdentity_Get(target)));
    // Copying over the target leaves its path and content alike, yet the identity must change,
    // which tells a finished replacement from one that never happened.
    ASSERT_TRUE(HostFile_Copy(WinePrefixFixture::hostPath(source), WinePrefixFixture::hostPath(target)));
    EXPECT_FALSE(CFileOperationJournal::FileIdentity_Same(before, CFileOperationJournal::FileIdentity_Get(target)));
    // A folder is no file.
    EXPECT_FALSE(CFileOperationJournal::FileIdentity_Get(SimulatorFolder + QStringLiteral("Gauges"))
                     .value(QStringLiteral("exists"))
                     .toBool());
}

} // namespace tarvo_test_FileOperationJournal
