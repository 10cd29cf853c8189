/*
 * Exercises copying one file over another where the user may have to agree first. Each test runs
 * in its own Wine prefix that holds a source file and an empty target folder. A callback stands in
 * for the replace dialog: it records the question and returns the next queued answer. Tests
 * therefore fill the queue before the call, then check the result, the target's content and the
 * recorded questions.
 */
#include "common/modFileReplace.h"
#include "common/modFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo_test_FileReplace {

namespace {

const QString Source = QStringLiteral("C:\\Addon\\new.cfg");
const QString Target = QStringLiteral("C:\\Sim\\old.cfg");

class FileReplaceTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::writeFile(Source, "new content"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Sim\\"));
        // The callback captures this fixture, so it may stay installed only while the object
        // lives; TearDown replaces it with an empty one.
        ReplaceQuestion_Install([this](const ReplaceQuestion &question, qint16 &yesMethod) {
            questions << question;
            yesMethod = 0;
            // With no answer queued it returns 2, which refuses the copy, so an unplanned question
            // cannot replace the target.
            return answers.isEmpty() ? qint16(2) : answers.takeFirst();
        });
    }
    void TearDown() override { ReplaceQuestion_Install({}); }

    static void setReadOnly(const QString &path, bool readOnly)
    {
        ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(path)).constData(), readOnly ? 0444 : 0644);
    }

    ScriptedMsgBox boxes; // a failed copy reports; nothing may block
    QList<ReplaceQuestion> questions;
    QList<qint16> answers;
};

TEST_F(FileReplaceTest, AMissingTargetIsCopiedWithoutAsking)
{
    EXPECT_TRUE(File_CopyConfirmReplace(Source, Target));
    EXPECT_EQ(WinePrefixFixture::readFile(Target), "new content");
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(FileReplaceTest, OnlyYesAndYesToAllReplaceAndEveryCallAsks)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(Target, "old"));
    struct Case {
        qint16 answer;
        bool copied;
    };
    // The accepting answer 8 comes last on purpose: it leaves the 11 bytes of "new content" in the
    // target for the checks after the loop.
    for (const Case c : {Case{7, false}, Case{9, false}, Case{2, false}, Case{0, false}, Case{8, true}}) {
        // Written anew in each round, so that a copy made by an earlier answer cannot pass for the
        // result of this one.
        ASSERT_TRUE(WinePrefixFixture::writeFile(Target, "old"));
        answers = {c.answer};
        EXPECT_EQ(File_CopyConfirmReplace(Source, Target), c.copied) << c.answer;
        EXPECT_EQ(WinePrefixFixture::readFile(Target), c.copied ? "new content" : "old") << c.answer;
    }
    // After Yes to All the next call asks again.
    answers = {6};
    EXPECT_TRUE(File_CopyConfirmReplace(Source, Target));
    // Five answers in the loop and one after it make six questions, so no answer was carried over
    // to a later call.
    ASSERT_EQ(questions.size(), 6);
    const ReplaceQuestion &last = questions.last();
    EXPECT_EQ(last.target, Target);
    EXPECT_TRUE(last.cancelAllowed);
    EXPECT_TRUE(last.withDetails);
    EXPECT_EQ(last.sourceSize, 11);
    // The target is 11 bytes here, not the 3 of "old", because the round with answer 8 had already
    // replaced it.
    EXPECT_EQ(last.targetSize, 11);
    EXPECT_TRUE(last.sourceDateTime.isValid());
}

TEST_F(FileReplaceTest, YesOnAReadOnlyTargetCopiesNoLeavesItAlone)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(Target, "old"));
    setReadOnly(Target, true);
    answers = {7};
    EXPECT_FALSE(File_Copy_HandleReadOnly(Source, Target));
    EXPECT_EQ(WinePrefixFixture::readFile(Target), "old");
    // Bit 1 is the read-only attribute; a refusal must leave it set as well as the content.
    EXPECT_TRUE(File_Attributes_Get(Target) & 1);

    answers = {6};
    EXPECT_TRUE(File_Copy_HandleReadOnly(Source, Target));
    EXPECT_EQ(WinePrefixFixture::readFile(Target), "new content");
    EXPECT_FALSE(File_Attributes_Get(Target) & 1);

    // A writable target is replaced without a question.
    const int asked = int(questions.size());
    EXPECT_TRUE(File_Copy_HandleReadOnly(Source, Target));
    EXPECT_EQ(questions.size(), asked);
}

TEST_F(FileReplaceTest, AFailedCopyIsReportedAndReturnsFalse)
{
    boxes.plan(vbCancel);
    EXPECT_FALSE(File_CopyConfirmReplace(Source, "C:\\NoFolder\\x.cfg"));
    EXPECT_EQ(boxes.count(), 1);
}

// The file size limit imitates a full disk. It holds for a whole process, and a lowered hard limit
// cannot normally be raised again, so the copy runs in a forked child.
TEST_F(FileReplaceTest, AFullDiskKeepsTheReadOnlyTargetAsItWas)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(Source, QByteArray(64 * 1024, 'n')));
    ASSERT_TRUE(WinePrefixFixture::writeFile(Target, "old"));
    setReadOnly(Target, true);
    answers = {6};
    boxes.plan(vbCancel); // the error report of the failed copy
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Passing the limit raises SIGXFSZ, which would end the child; when ignored, the write
        // fails with an error the copy can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // The source has 64 KiB and the limit is 16 KiB, so the copy must break off partway.
        struct rlimit limit {16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool copied = File_CopyConfirmReplace(Source, Target);
        // The child's box count is not visible to the parent, so the exit code carries the
        // verdict. _exit also skips the normal exit handlers, which belong to the parent.
        _exit(!copied && boxes.count() == 1 ? 0 : 1);
    }
    int code = -1;
    waitpid(child, &code, 0);
    EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 0);
    EXPECT_EQ(WinePrefixFixture::readFile(Target), "old");
    EXPECT_TRUE(File_Attributes_Get(Target) & 1);
    // Hidden files are listed too, so a partial or temporary file left beside the target would
    // show.
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath("C:\\Sim\\")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"old.cfg"});
}

TEST_F(FileReplaceTest, WithoutADialogOrATargetNothingIsAskedOrCopied)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(Target, "old"));
    ReplaceQuestion_Install({});
    EXPECT_FALSE(File_CopyConfirmReplace(Source, Target));
    EXPECT_EQ(WinePrefixFixture::readFile(Target), "old");
    qint16 method = 5;
    // An empty target path gives 2, the same value as a refusal.
    EXPECT_EQ(File_ConfirmReplace(QString(), true, method), 2);
}

} // namespace

} // namespace tarvo_test_FileReplace
