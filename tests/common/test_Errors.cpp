/*
 * Checks the path of an error from a failing step to the user's answer. A guard runs a step, turns
 * an exception into a number and a text, and Error_Report writes the log entry, shows a Retry or
 * Cancel box and returns the answer. Retry runs the step again, and Cancel makes it count as
 * failed. CurrentProcedureName and ErrorReportAnswer are globals shared by all of this, so the
 * fixture resets them for each test and sends the log to a temporary folder.
 */
#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modWindowList.h"
#include "platform/Drives.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarvo_test_Errors {

namespace {

struct FakeWindows : IWindowList
{
    QList<OpenWindowInfo> list;
    QList<OpenWindowInfo> openWindows() const override { return list; }
};

// A fresh program folder (TARVO_HOME), no open windows, a scripted MsgBox.
class ErrorReporter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        previousHome = qgetenv("TARVO_HOME");
        qputenv("TARVO_HOME", home.path().toUtf8());
        // Keeps the former window list, because the fake one lives only as long as this fixture.
        previousWindows = WindowList_Install(&windows);
        CurrentProcedureName.clear();
        ErrorReportAnswer = 0;
    }
    void TearDown() override
    {
        // Has to happen before the windows member is destroyed, or the installed pointer would
        // dangle.
        WindowList_Install(previousWindows);
        qputenv("TARVO_HOME", previousHome);
    }
    QString logHostPath() const { return home.filePath("ERROR.LOG"); }
    QString readLog() const
    {
        QFile file(logHostPath());
        // A log that does not exist reads as empty text, so comparisons fail plainly instead of
        // crashing.
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir home;
    QByteArray previousHome;
    FakeWindows windows;
    IWindowList *previousWindows = nullptr;
    ScriptedMsgBox boxes;
};

// Wants a title that is not empty and a version of exactly three numbers.
const QRegularExpression kProgramLine(QStringLiteral("^Program:  \\S.* V\\d+\\.\\d+\\.\\d+$"));

} // namespace

TEST_F(ErrorReporter, ReportTextLineByLine)
{
    QWidget form;
    form.setObjectName("frmAddonBrowser");
    windows.list = {{"frmControl", "Tarvo! Pro"}, {"frmAddonBrowser", "Installed Add-ons"}};
    CurrentProcedureName = "Public Sub lvwFiles_SelectedItems_Get : ValidObject";

    // The blanks around the message are there to be trimmed before the full stop is added.
    const QStringList lines = Error_Report_Text(&form, 6, "  Overflow ").split("\r\n");
    ASSERT_EQ(lines.size(), 14); // the text ends with CR LF CR LF
    EXPECT_EQ(lines[0], "An unexpected error occurred.");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Error:  \t'Error #6: Overflow.'");
    EXPECT_EQ(lines[3], "Form:  \t'frmAddonBrowser'.");
    // Each open window takes one line, so the indexes from 6 on hold only for a list of two
    // windows.
    EXPECT_EQ(lines[4], "\t1. frmControl (Tarvo! Pro)");
    EXPECT_EQ(lines[5], "\t2. frmAddonBrowser (Installed Add-ons)");
    EXPECT_EQ(lines[6], "Routine:  \t'Public Sub lvwFiles_SelectedItems_Get : ValidObject'.");
    EXPECT_EQ(lines[7], "Program:  " + ProgramTitle_Get(1) + " V" + ProgramVersion_Get());
    EXPECT_TRUE(kProgramLine.match(lines[7]).hasMatch()) << lines[7].toStdString();
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "Error has been recorded in '" + Path_ErrorLog_Get() + "'.");
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "Choose Retry to try the operation again.");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], "");
    EXPECT_TRUE(Path_ErrorLog_Get().endsWith("\\ERROR.LOG"));
    EXPECT_EQ(QDir::cleanPath(HostPath_FromProgramPath(Path_ErrorLog_Get())), QDir::cleanPath(logHostPath()));
}

TEST_F(ErrorReporter, NoFormNoWindowsEmptyRoutine)
{
    const QStringList lines = Error_Report_Text(nullptr, -2147217900, "Bad SQL").split("\r\n");
    EXPECT_EQ(lines[2], "Error:  \t'Error #-2147217900: Bad SQL.'");
    EXPECT_EQ(lines[3], "Form:  \t(n/a)");
    EXPECT_EQ(lines[4], ""); // the empty window list leaves one empty line
    EXPECT_EQ(lines[5], "Routine:  \t''.");
}

TEST_F(ErrorReporter, DescriptionGetsAFullStopOnlyWhenItHasNoClosingMark)
{
    // The text is trimmed first, then gets a full stop unless it ends in a full stop, question
    // mark or exclamation mark. A tab is neither trimmed nor a closing mark, so the full stop
    // follows it. An empty message leaves just the full stop.
    const struct { QString message; QString description; } cases[] = {
        {"Overflow", "Error #6: Overflow."},
        {"Is the disk full?", "Error #6: Is the disk full?"},
        {"Stop!", "Error #6: Stop!"},
        {"Done.", "Error #6: Done."},
        {"Done. ", "Error #6: Done."},       // trailing blank trimmed first
        {"\tTabbed\t", "Error #6: \tTabbed\t."}, // only spaces are trimmed
        {"", "Error #6: ."},
    };
    for (const auto &c : cases) {
        const QString line = Error_Report_Text(nullptr, 6, c.message).split("\r\n")[2];
        EXPECT_EQ(line, "Error:  \t'" + c.description + "'") << c.message.toStdString();
    }
}

TEST_F(ErrorReporter, ReportAppendsTheLogEntryBeforeAskingRetryOrCancel)
{
    bool logExistedWhenAsked = false;
    struct Spy : ScriptedMsgBox
    {
        std::function<void()> onAsk;
        int msgBox(const QString &p, int s, const QString &t, int h) override
        {
            // Looks at the disk before the scripted answer is given, which proves that the entry
            // is written before the user is asked.
            onAsk();
            return ScriptedMsgBox::msgBox(p, s, t, h);
        }
    } spy;
    spy.onAsk = [&] { logExistedWhenAsked = QFile::exists(logHostPath()); };
    spy.plan(vbRetry);

    CurrentProcedureName = "Private Sub Form_Load";
    EXPECT_EQ(Error_Report(nullptr, 53, "File not found: 'Zürich €.txt'"), vbRetry);
    EXPECT_TRUE(logExistedWhenAsked);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().title, "Error");
    EXPECT_EQ(spy.last().icon, vbCritical);
    EXPECT_EQ(spy.last().buttons, vbRetryCancel);
    // Cancel is the default button, so pressing Enter does not repeat the failed operation.
    EXPECT_EQ(spy.last().defaultAnswer, vbCancel);

    // Building the report a second time gives the same text only because CurrentProcedureName has
    // not changed since.
    const QString report = Error_Report_Text(nullptr, 53, "File not found: 'Zürich €.txt'");
    EXPECT_EQ(spy.last().prompt, report);
    // One entry: local date and time, " - ", the report, CR LF (UTF-8 on disk).
    const QString log = readLog();
    // The report contains line breaks itself, so the dot must match them too. The last CR LF
    // belongs to the entry, not to the captured report.
    const QRegularExpression entry("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) - (.*)\\r\\n$",
                                   QRegularExpression::DotMatchesEverythingOption);
    const auto match = entry.match(log);
    ASSERT_TRUE(match.hasMatch()) << log.toStdString();
    EXPECT_EQ(match.captured(2), report);
    EXPECT_TRUE(log.contains("Zürich €"));
    // Two of the three CR LF end the report, the third ends the entry.
    EXPECT_TRUE(log.endsWith("Choose Retry to try the operation again.\r\n\r\n\r\n"));
}

TEST_F(ErrorReporter, AnythingButRetryCountsAsCancel)
{
    // 0 is no button at all, and OK and Ignore are not offered by this box. Callers can rely on
    // getting only vbRetry or vbCancel.
    for (int answer : {int(vbCancel), 0, int(vbOK), int(vbIgnore)}) {
        boxes.plan(answer);
        EXPECT_EQ(Error_Report(nullptr, 5, "x"), vbCancel) << answer;
    }
}

TEST_F(ErrorReporter, TwoReportsGiveTwoEntriesAndDeleteClearsTheLog)
{
    boxes.plan({vbCancel, vbCancel});
    Error_Report(nullptr, 5, "first");
    Error_Report(nullptr, 5, "second");
    const QString log = readLog();
    // Entries are counted by their time stamp at the start of a line, since each one spans many
    // lines.
    EXPECT_EQ(log.count(QRegularExpression("(^|\\r\\n)\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - An unexpected")), 2);
    EXPECT_LT(log.indexOf("first"), log.indexOf("second"));

    // A read-only log is deleted too; a missing one is no error.
    QFile::setPermissions(logHostPath(), QFileDevice::ReadOwner);
    ErrorLog_Delete();
    EXPECT_FALSE(QFile::exists(logHostPath()));
    ErrorLog_Delete();
}

TEST_F(ErrorReporter, UnwritableLogStillShowsTheBox)
{
    // The parent folder does not exist, so the log cannot be created. The failure must neither
    // raise a second error nor hide the box.
    qputenv("TARVO_HOME", home.filePath("missing/folder").toUtf8());
    boxes.plan(vbCancel);
    EXPECT_EQ(Error_Report(nullptr, 75, "Path/File access error"), vbCancel);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains("Error has been recorded in '"));
    EXPECT_FALSE(QFile::exists(home.filePath("missing/folder/ERROR.LOG")));
}

TEST_F(ErrorReporter, GuardRetriesTheStepUntilItSucceeds)
{
    int runs = 0;
    boxes.plan({vbRetry, vbRetry});
    const bool ok = Guard_Step(nullptr, [&] {
        // Runs 1 and 2 fail and run 3 succeeds, which makes three runs but only two boxes and two
        // log entries.
        if (++runs < 3)
            Error_Raise(70, "Permission denied");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(boxes.count(), 2); // a retried step that fails again asks again
    // The last answer stays in the global even though the step succeeded in the end.
    EXPECT_EQ(ErrorReportAnswer, vbRetry);
    EXPECT_EQ(readLog().count(" - An unexpected error occurred."), 2);
    EXPECT_TRUE(boxes.last().prompt.contains("'Error #70: Permission denied.'"));
}

TEST_F(ErrorReporter, CancelGoesOnWithTheNextStepOrEndsTheProcedure)
{
    // Independent steps: Cancel marks the failure and the next step runs.
    QStringList done;
    boxes.plan(vbCancel);
    ProcedureGuard guard(nullptr, "Public Function Files_Copy");
    // An exception that carries no number of its own, such as a plain runtime_error, is reported
    // as error 5.
    guard.step("First", [&] { throw std::runtime_error("disk error"); });
    // The guard joins procedure and step name with " : ", and the report shows the result as its
    // routine.
    EXPECT_EQ(CurrentProcedureName, "Public Function Files_Copy : First");
    guard.step("Second", [&] { done << "second"; });
    // One failed step is enough: the success of the second does not turn ok() back to true.
    EXPECT_FALSE(guard.ok());
    EXPECT_EQ(done, QStringList{"second"});
    EXPECT_EQ(ErrorReportAnswer, vbCancel);
    EXPECT_TRUE(boxes.last().prompt.contains("'Error #5: disk error.'"));
    EXPECT_TRUE(boxes.last().prompt.contains("Routine:  \t'Public Function Files_Copy : First'."));

    // Dependent steps: the caller ends on Cancel and later steps never run.
    auto copyThenDelete = [&]() -> bool {
        ProcedureGuard g(nullptr, "Public Function File_Move");
        // step returns false after Cancel. The caller has to test this itself, since the guard
        // alone would let the next step run and delete a source that was never copied.
        if (!g.step([&] { Error_Raise(61, "Disk full"); }))
            return false;
        done << "deleted source";
        return g.ok();
    };
    boxes.plan(vbCancel);
    EXPECT_FALSE(copyThenDelete());
    EXPECT_FALSE(done.contains("deleted source"));
}

TEST_F(ErrorReporter, ForeignExceptionsGetClassicNumbers)
{
    // The exception's own text is kept where there is one that helps; bad_alloc and the thrown int
    // get a fixed text. overflow_error derives from runtime_error but gets 6 instead of 5, so the
    // more specific type has to be recognised before its base.
    const struct { std::function<void()> thrower; QString description; } cases[] = {
        {[] { throw std::bad_alloc(); }, "Error #7: Out of memory."},
        {[] { throw std::out_of_range("index 12"); }, "Error #9: index 12."},
        {[] { throw std::overflow_error("Overflow"); }, "Error #6: Overflow."},
        {[] { throw 42; }, "Error #51: Internal error."},
    };
    for (const auto &c : cases) {
        boxes.plan(vbCancel);
        EXPECT_FALSE(Guard_Step(nullptr, c.thrower));
        EXPECT_TRUE(boxes.last().prompt.contains("'" + c.description + "'")) << c.description.toStdString();
    }
}

} // namespace tarvo_test_Errors
