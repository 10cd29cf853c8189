/*
 * Checks the file commands of a folder listing and the properties dialog against real files on the
 * test drive, with the program's own command windows installed in place of recording ones. A
 * listing is read from the folder, its commands run on items given by key, and the results are
 * read from the status bar and progress bar passed in. The dialog takes its path first, is then
 * prepared, and only needs showing where its layout is measured.
 */
#include "StatusBarWindow.h"
#include "common/CFileSystem_Folder.h"
#include "common/modFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"
#include "ui/frmFileProperties.h"
#include "ui/modFileWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvo_test_FileWindows {

namespace {

class FileWindowsTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        // The installed object is a member of this fixture, so the earlier one is kept and put
        // back in TearDown before the member is destroyed.
        previous = FileCommandWindows_Install(&windows);
    }
    void TearDown() override { FileCommandWindows_Install(previous); }

    FileCommandWindows windows;
    IFileCommandWindows *previous = nullptr;
};

TEST_F(FileWindowsTest, AListingsCommandsReportOnTheWindowsOwnBar)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Addon\\setup.exe", "MZ"));
    ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Addon\\shot.jpg", "x"));
    QString folder = "C:\\Addon\\";
    std::unique_ptr<CFileSystem_Folder> listing;
    File_GetAll(folder, listing);
    StatusBarWindow w;
    QString viewed;
    // The viewer holds a reference to the local string, so it is taken out again right after use.
    PictureViewer_Install([&](const QString &path) { viewed = path; });
    // Key 0 is the program file and key 1 the picture; just the picture may reach the viewer.
    listing->Items_ViewGroup({"0", "1"}, w.bar, w.progress.get());
    PictureViewer_Install({});
    EXPECT_EQ(viewed, "C:\\Addon\\shot.jpg");
    EXPECT_EQ(w.panel("Primary")->text(), QString()); // cleared at the end
    EXPECT_EQ(w.progress->Value(), w.progress->Run().minimum());

    // A refused program file leaves its reason in the window's own "Primary".
    ScriptedMsgBox boxes;
    // The panel was empty before, so the text found there comes from this refusal, which must not
    // raise a message box.
    listing->Items_OpenGroup({"0"}, w.bar, w.progress.get(), 0);
    EXPECT_EQ(w.panel("Primary")->text(), FileCommand_ProgramRefused_Text("setup.exe"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FileWindowsTest, ThePropertyDialogShowsTheFilesDetails)
{
    const QString path = "C:\\Addon\\Read Me.txt";
    ASSERT_TRUE(WinePrefixFixture::writeFile(path, QByteArray(3000, 'x')));
    ::chmod(QFile::encodeName(WinePrefixFixture::hostPath(path)).constData(), 0444);
    frmFileProperties dialog;
    dialog.msFile = path;
    // Reads the file named in msFile, so the path has to be set first.
    dialog.Form_PrepareToShow();
    EXPECT_EQ(dialog.lblName->text(), "Read Me.txt");
    EXPECT_EQ(dialog.lblFolder->text(), "C:\\Addon\\");
    // 3000 / 1024 is about 2.9, shown as 3 KB next to the exact count.
    EXPECT_EQ(dialog.lblSize->text(), "3 KB (3,000 bytes)");
    EXPECT_TRUE(dialog.chkReadOnly->isChecked());
    EXPECT_FALSE(dialog.chkHidden->isChecked());
    EXPECT_FALSE(dialog.lblModified->text().isEmpty());
}

TEST_F(FileWindowsTest, PropertiesOfADeepFileReadWholeAtTheWindowsSmallestSize)
{
    const QString path = "C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\"
                         "Lear45\\Aircraft.cfg";
    ASSERT_TRUE(WinePrefixFixture::writeFile(path, "[fltsim.0]"));
    frmFileProperties dialog;
    dialog.msFile = path;
    dialog.Form_PrepareToShow();
    dialog.show();
    // A size of 1 by 1 is held at the dialog's minimum, which gives its smallest layout.
    dialog.resize(1, 1);
    QApplication::processEvents();
    // The folder wraps to more lines; no row lies over another.
    ASSERT_GT(dialog.lblFolder->heightForWidth(dialog.lblFolder->width()), dialog.lblName->height());
    EXPECT_GE(dialog.lblFolder->height(), dialog.lblFolder->heightForWidth(dialog.lblFolder->width()));
    EXPECT_LE(dialog.lblFolder->geometry().bottom(), dialog.lblSize->y());
    const QPushButton *ok = dialog.findChild<QPushButton *>("cmdOK");
    // The button's position is mapped to the dialog, since its own coordinates count from its
    // direct parent.
    EXPECT_LE(dialog.chkArchive->geometry().bottom(), ok->mapTo(&dialog, QPoint()).y());
}

} // namespace

} // namespace tarvo_test_FileWindows
