/*
 * Lists a folder through File_GetAll and checks the listing, its keys and the commands that work
 * on selected keys. A key is the text of a file's index in the listing, and methods turn keys back
 * into names before they tally, view, play or open the files. The fixture builds the same folder
 * and listing for each test, which looks up its keys by name. The last test needs no listing and
 * checks only that a selection can be emptied.
 */
#include "support/FakeFileCommandWindows.h"
#include "common/CFileSystem_Folder.h"
#include "common/CFileSystem_Items_Selected.h"
#include "common/modFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <gtest/gtest.h>

namespace tarvo_test_FileListing {

namespace {

const QString Folder = QStringLiteral("C:\\Addon\\");

class FileListingTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // A subfolder sorts first: keys count files only.
        ASSERT_TRUE(WinePrefixFixture::makeFolder(Folder + "0 Docs"));
        // Eight files of five bytes each, which gives the total size of 40 checked below.
        // photo.jpeg and noext are there to be listed without belonging to any counted kind.
        for (const char *name : {"Readme.TXT", "setup.EXE", "Plane.ZIP", "click.WAV", "shot.JPG", "a.rar",
                                 "photo.jpeg", "noext"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + QLatin1String(name), "12345"));
        // Given without a trailing backslash, although the listing is expected to report the
        // folder with one.
        QString folder = QStringLiteral("C:\\Addon");
        File_GetAll(folder, listing);
        // Fatal, because every test of this fixture dereferences the listing.
        ASSERT_TRUE(listing);
    }

    // The key text of a file of the listing.
    QString key(const char *name) const
    {
        // Keys depend on the listing order, so tests ask by name instead of writing numbers. The
        // comparison is exact in letter case.
        for (const auto &file : listing->Items())
            if (file->sName == QLatin1String(name))
                return QString::number(file->lngKey);
        // ASSERT macros return without a value and cannot be used in a function that returns one.
        // The failure is recorded and an empty key is returned.
        ADD_FAILURE() << "not listed: " << name;
        return QString();
    }

    std::unique_ptr<CFileSystem_Folder> listing;
};

TEST_F(FileListingTest, AFolderIsListedWithKeysEqualToIndexes)
{
    EXPECT_EQ(listing->sFolderName, Folder);
    ASSERT_EQ(listing->Count(), 8);
    // Keys run from 0 to 7 without gaps, even though the folder also holds a subfolder.
    for (int i = 0; i < listing->Count(); ++i)
        EXPECT_EQ(listing->Item(i).lngKey, i);
    EXPECT_EQ(listing->Item(0).sName, "a.rar"); // listing order, the folder skipped
    EXPECT_EQ(listing->dblTotalSize, 40.0);

    QString name = "unchanged";
    EXPECT_TRUE(listing->Item_Filename_GetUsingKey(3, name));
    EXPECT_EQ(name, listing->Item(3).sName);
    name = "unchanged";
    // 8 is the first key past the end. The method answers false and leaves the caller's text as it
    // was.
    EXPECT_FALSE(listing->Item_Filename_GetUsingKey(8, name));
    EXPECT_EQ(name, "unchanged");

    QStringList names;
    // Names come back in the order of the keys, not of the listing: a.rar is item 0 but stands
    // second here.
    listing->Items_Filenames_GetUsingKeys({key("shot.JPG"), key("a.rar")}, names);
    EXPECT_EQ(names, (QStringList{"shot.JPG", "a.rar"}));
    // The same list is passed again and must be replaced, not extended. An empty key gives one
    // empty name.
    listing->Items_Filenames_GetUsingKeys({QString()}, names);
    EXPECT_EQ(names, QStringList{QString()});
}

TEST_F(FileListingTest, AnEmptyFolderGivesAnEmptyListing)
{
    // The folder holds only a subfolder, so it is empty as far as files go, and even key 0 is out
    // of range.
    ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Empty\\Only\\"));
    QString folder = QStringLiteral("C:\\Empty");
    File_GetAll(folder, listing);
    EXPECT_EQ(listing->sFolderName, "C:\\Empty\\");
    EXPECT_EQ(listing->Count(), 0);
    EXPECT_EQ(listing->dblTotalSize, 0.0);
    QString name;
    EXPECT_FALSE(listing->Item_Filename_GetUsingKey(0, name));
}

TEST_F(FileListingTest, ASelectionOfKeysIsTalliedByKind)
{
    struct Case {
        QStringList keys;
        qint32 valid, waves, archives, images, programs;
        QStringList archiveNames, programNames;
    };
    // The same key given twice counts twice: shot.JPG two times makes 2 valid and 2 images. An
    // empty key and no keys at all both give zeros, and a list without names holds one empty
    // entry.
    const Case cases[] = {
        {{key("Readme.TXT"), key("setup.EXE"), key("Plane.ZIP"), key("click.WAV"), key("shot.JPG")},
         5, 1, 1, 1, 1, {"Plane.ZIP"}, {"setup.EXE"}},
        {{key("Plane.ZIP"), key("a.rar")}, 2, 0, 2, 0, 0, {"Plane.ZIP", "a.rar"}, {QString()}},
        {{key("photo.jpeg")}, 1, 0, 0, 0, 0, {QString()}, {QString()}},
        {{key("noext")}, 1, 0, 0, 0, 0, {QString()}, {QString()}},
        {{key("shot.JPG"), key("shot.JPG")}, 2, 0, 0, 2, 0, {QString()}, {QString()}},
        {{QString()}, 0, 0, 0, 0, 0, {QString()}, {QString()}},
        {{}, 0, 0, 0, 0, 0, {QString()}, {QString()}},
    };
    for (const Case &c : cases) {
        // The start values are wrong on purpose. They show that this method sets its results
        // afresh, whereas File_Kind_Append adds to what the caller passes.
        qint32 valid = -1, waves = -1, archives = -1, images = -1, programs = -1;
        QStringList archiveNames{"stale"}, programNames{"stale"};
        listing->Items_SelectedItems_TallyTypes(c.keys, valid, waves, archives, archiveNames, images, programs,
                                                programNames);
        const std::string what = c.keys.join(',').toStdString();
        EXPECT_EQ(valid, c.valid) << what;
        EXPECT_EQ(waves, c.waves) << what;
        EXPECT_EQ(archives, c.archives) << what;
        EXPECT_EQ(images, c.images) << what;
        EXPECT_EQ(programs, c.programs) << what;
        EXPECT_EQ(archiveNames, c.archiveNames) << what;
        EXPECT_EQ(programNames, c.programNames) << what;
    }
}

TEST_F(FileListingTest, AKeyOutsideTheListingIsReportedAndSkipped)
{
    ScriptedMsgBox boxes;
    // Two answers are planned, one for each bad key.
    boxes.plan({vbCancel, vbCancel});
    QStringList names;
    // "99" is a number outside the listing and "x" is no number, so they bring different errors.
    // The good key stands between them to show that the loop goes on after the first.
    listing->Items_Filenames_GetUsingKeys({"99", key("noext"), "x"}, names);
    EXPECT_EQ(names, QStringList{"noext"});
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.calls().at(0).prompt.contains("Subscript out of range"));
    EXPECT_TRUE(boxes.calls().at(1).prompt.contains("Type mismatch"));
}

TEST_F(FileListingTest, GroupCommandsRunTheFileCommandsOnTheKeysFiles)
{
    FakeFileCommandWindows windows;
    RecordingStatusService status;
    ScriptedMsgBox boxes;
    // The picture and the archive each get their own window, and Readme.TXT gets none. It still
    // moves the progress on, so the values reach 3 with only two calls.
    listing->Items_ViewGroup({key("shot.JPG"), key("Plane.ZIP"), key("Readme.TXT")}, nullptr, nullptr);
    EXPECT_EQ(windows.calls, (QStringList{"picture " + Folder + "shot.JPG", "archive " + Folder + "Plane.ZIP"}));
    EXPECT_TRUE(status.primaryTexts.contains("Viewing 'shot.JPG'..."));
    EXPECT_EQ(status.primary, QString());
    EXPECT_EQ(status.values, (QList<qint64>{1, 2, 3}));

    windows.calls.clear();
    // A single sound is played without "wait", as in the direct file commands.
    listing->Items_PlayGroup({key("click.WAV")}, nullptr, nullptr);
    EXPECT_EQ(windows.calls, QStringList{"play " + Folder + "click.WAV"});

    windows.calls.clear();
    listing->Items_OpenGroup({key("Readme.TXT")}, nullptr, nullptr, 0);
    EXPECT_EQ(windows.calls, QStringList{"desktop " + WinePrefixFixture::hostPath(Folder + "Readme.TXT")});

    windows.calls.clear();
    listing->Items_ShowPropertiesForGroup({key("noext")}, nullptr, nullptr, nullptr);
    EXPECT_EQ(windows.calls, QStringList{"properties " + Folder + "noext"});
    EXPECT_EQ(boxes.count(), 0);
}

TEST(FileSystemItemsSelected, ClearEmptiesKeysAndEveryTotal)
{
    CFileSystem_Items_Selected selected;
    // The key is added twice on purpose: the selection keeps duplicates and does not act as a set.
    selected.ItemKey_Add("3");
    selected.ItemKey_Add("3");
    selected.lngItems_Selected_Total_ProgramFiles = 2;
    selected.lngItems_Selected_Total_Images = 1;
    selected.lngItems_Selected_Total_Audio = 1;
    selected.lngItems_Selected_Total_Valid = 4;
    selected.lngItems_Selected_Total_ZIP = 1;
    EXPECT_EQ(selected.colItems, (QStringList{"3", "3"}));
    selected.ItemKeys_Clear();
    EXPECT_TRUE(selected.colItems.isEmpty());
    // Before the clear these totals add up to 9 (2 + 1 + 1 + 4 + 1), so one total left out of the
    // reset would show in the sum.
    EXPECT_EQ(selected.lngItems_Selected_Total_ProgramFiles + selected.lngItems_Selected_Total_Images
                  + selected.lngItems_Selected_Total_Audio + selected.lngItems_Selected_Total_Valid
                  + selected.lngItems_Selected_Total_ZIP,
              0);
}

} // namespace

} // namespace tarvo_test_FileListing
