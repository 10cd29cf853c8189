/*
 * Checks how the folder and file selection functions pass options to a picker and hand its result
 * back to their callers. The fixture installs a fake picker that records the options it receives,
 * then either throws or returns a prepared answer. Tests set that answer before a call and
 * afterwards compare the output arguments, the recorded options and, for remembered folders, the
 * stored settings.
 */
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "startup/CRegistry_Manipulation.h"
#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvo_test_FileSelect {

namespace {

class FileSelectTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Extract\\Here\\"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(Program_Folder_Get()));
        FileSystemPicker_Install([this](const FileSystemPickerOptions &options) {
            // Recorded before the possible throw, so the options can be inspected even when the
            // picker fails.
            seen << options;
            if (fail)
                throw std::runtime_error("picker failed");
            return answer;
        });
    }
    // The installed picker captures this fixture and must not outlive it.
    void TearDown() override { FileSystemPicker_Install({}); }

    QList<FileSystemPickerOptions> seen;
    // A default-constructed result counts as a cancel; a test that wants a selection must set
    // mboolExitTypeCancel to false.
    FileSystemPickerResult answer;
    bool fail = false;
};

TEST_F(FileSelectTest, DefaultsAreWrittenBackAndACancelGivesEmptyResults)
{
    // The outputs start with junk values, so the checks below show that a cancel really clears
    // them.
    QString caption, start, drive = "x", folder = "x";
    QStringList files{"x", "y"};
    bool cancelled = false, box = true;
    QImage picture(4, 4, QImage::Format_RGB32);
    FileSystem_SelectObject(caption, start, QString(), QString(), false, QString(), true, QString(), false,
                            QString(), box, drive, folder, files, cancelled, false, &picture);
    EXPECT_EQ(caption, "Select a Folder");
    EXPECT_EQ(start, Program_Folder_Get());
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(drive.isEmpty());
    EXPECT_TRUE(folder.isEmpty());
    // After a cancel the list holds one empty string; it is not an empty list, which matters to
    // code that tests its size.
    EXPECT_EQ(files, QStringList{QString()});
    EXPECT_TRUE(picture.isNull());
    EXPECT_TRUE(box); // not offered: untouched

    // Given without the final backslash, to show that the start folder is written back with one.
    start = "C:\\Extract";
    answer.mboolExitTypeCancel = false;
    answer.drive = "C:\\";
    answer.folder = "C:\\Extract\\Here\\";
    answer.files = {"a.zip"};
    answer.mboolGenericCheckboxValue = false;
    FileSystem_SelectObject(caption, start, "C:\\Extract\\", "Stay inside.", true, "One file.", false, QString(),
                            true, "Use folder names", box, drive, folder, files, cancelled, true);
    EXPECT_EQ(start, "C:\\Extract\\");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(folder, "C:\\Extract\\Here\\");
    EXPECT_EQ(files, QStringList{"a.zip"});
    EXPECT_FALSE(box);
    // The recorded options are a copy from the time of the call, so the checkbox there is still
    // true although the answer has since set box to false.
    const FileSystemPickerOptions &o = seen.last();
    EXPECT_EQ(o.msFolder_Constraint, "C:\\Extract\\");
    EXPECT_TRUE(o.mboolUserMustSelectSingleFile);
    EXPECT_TRUE(o.mboolBrowseFoldersMode);
    EXPECT_EQ(o.msGenericCheckboxCaption, "Use folder names");
    EXPECT_TRUE(o.mboolGenericCheckboxValue);
}

// An exception thrown by the picker must not reach the caller: it is reported in one message box,
// and the caller gets an empty path with cancelled set.
TEST_F(FileSelectTest, AFailureWhileShowingThePickerReadsAsCancelled)
{
    ScriptedMsgBox boxes;
    boxes.plan(vbCancel);
    fail = true;
    bool cancelled = false;
    QString start = "C:\\Extract\\";
    EXPECT_EQ(Folder_Select("Pick", start, QString(), QString(), cancelled), QString());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(FileSelectTest, TheExtractionAndRecreateFoldersAreRemembered)
{
    bool names = true;
    EXPECT_EQ(ExtractionFolder_Select(names, QString()), QString()); // cancelled: nothing remembered
    // The fallback "none" comes back only when nothing is stored, which proves that the cancelled
    // call wrote no setting.
    EXPECT_EQ(CRegistry_Manipulation().GetSetting("File Related", "Last Extaction Folder", "none"), "none");

    answer.mboolExitTypeCancel = false;
    answer.folder = "C:\\Extract\\Here\\";
    answer.mboolGenericCheckboxValue = false;
    EXPECT_EQ(ExtractionFolder_Select(names, QString()), "C:\\Extract\\Here\\");
    EXPECT_FALSE(names);
    EXPECT_EQ(seen.last().caption, "Select Extraction Folder");
    EXPECT_EQ(CRegistry_Manipulation().GetSetting("File Related", "Last Extaction Folder", ""), "C:\\Extract\\Here\\");
    // This call passes no folder of its own, so the default seen by the picker must come from the
    // setting stored by the previous call.
    ExtractionFolder_Select(names, QString());
    EXPECT_EQ(seen.last().msFolder_Default, "C:\\Extract\\Here\\");

    QString folder;
    EXPECT_TRUE(RecreateFolder_Select(folder));
    EXPECT_EQ(seen.last().caption, "Where do you want to recreate the addon(s)?");
    EXPECT_EQ(CRegistry_Manipulation().GetSetting("Addon Removal", "Recreate Last Folder", ""), folder);
    // Back to the default result, which is a cancel, so the function must return false.
    answer = FileSystemPickerResult();
    EXPECT_FALSE(RecreateFolder_Select(folder));
}

} // namespace

} // namespace tarvo_test_FileSelect
